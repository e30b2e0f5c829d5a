// Big reports: a report of many pages read forward from a table file (TableSource) and laid out page by page
// into the temporary-file spool (PageSpool) gives the same pages, the same CSV and the same PDF text as the
// whole-document path over a loaded dataset; the preview over a spool pages, finds and exports; the forward
// source's order, restriction and errors.
#include <gtest/gtest.h>

#include <QLabel>
#include <algorithm>
#include <QToolButton>

#include "FixedMetrics.h"
#include "PdfText.h"
#include "TempFolder.h"
#include "db/error.h"
#include "db/multiwrite.h"
#include "db/table.h"
#include "report/Csv.h"
#include "report/DatasetSource.h"
#include "report/PageStore.h"
#include "report/PreviewDialog.h"
#include "report/Render.h"
#include "report/TableSource.h"
#include "sys/files.h"
#include "text/encoding.h"
#include "text/polish.h"

namespace {

// A work table of postings written out of account order (accounts in mixed case, so that the case-insensitive
// index puts "abc-1" with "ABC-1" in the order the rows were written), and a chart of the accounts.
class PagedReport : public testing::Test {
 protected:
  PagedReport() {
    // One write, so that the fixture is quick.
    db::MultiWrite w(dir.path(), {"Zapisy.db", "Konta.db"});
    w.create("Zapisy.db", {"Zapisy.db",
                           {db::i32("ID"), db::str("KONTO", 20), db::str("OPIS", 120), db::flt("KWOTA"), db::i32("LP")},
                           {{"KTOX", {"KONTO"}, false, true}}});
    w.create("Konta.db", {"Konta.db", {db::str("SYMBOL", 20), db::str("NAZWA", 60)}, {}});
    const char* accounts[] = {"201-1", "ABC-1", "100", "abc-1", "750-02", "Abc-2"};
    for (int i = 1; i <= 700; ++i) {
      std::string opis = "Zapłata faktury nr " + std::to_string(i) + " żółć";
      // Every ninth row has a long text that wraps and stretches its row; every 31st has none.
      if (i % 9 == 0) opis += " oraz odsetki za zwłokę naliczone do dnia zapłaty według noty";
      add(w, "Zapisy.db",
          {i, accounts[(i * 7) % 6], i % 31 == 0 ? db::Value() : db::Value(opis), 10.5 * i,
           i % 13 == 0 ? db::Value() : db::Value(i)});
    }
    for (const char* s : {"100", "201-1", "750-02", "999"}) add(w, "Konta.db", {s, std::string("Konto ") + s});
    w.commit();
  }

  static void add(db::MultiWrite& w, const char* file, std::vector<db::Value> values) { w.appendRow(file, values); }

  // A report with every kind of band: a page header and footer with "Strona N z M", a repeated column head,
  // groups by account with sums, shaded rows, stretching texts, a chart with its postings as a detail band and
  // a summary.
  static report::Report make() {
    report::Report r;
    r.name = "Zapisy";
    r.pageHeader.height = 10;
    r.pageHeader.text(0, 0, 190, 6, "Zestawienie zapisów").size(12).makeBold();
    r.pageFooter.height = 6;
    r.pageFooter.line(0, 0.5, 190, 0.5);
    r.pageFooter.text(120, 1, 70, 5, "Strona [Page#] z [TotalPages#]").right();
    auto& z = r.data("Z");
    z.addHeader(6, true).text(0, 0, 190, 6, "Konto  Opis  Kwota").makeBold().box().shade();
    auto& g = z.groupBy("KONTO");
    g.header.height = 6;
    g.header.text(0, 0, 60, 6, "Konto [Z.\"KONTO\"]").makeBold();
    g.footer.height = 6;
    g.footer.text(100, 0, 90, 6, "Razem [Z.\"KONTO\"]: [SUM(Z.\"KWOTA\")]").right();
    z.shadeEverySecondRow = true;
    auto& row = z.addRow(5);
    row.text(0, 0, 12, 5, "[Z.\"LP\"]").right();
    row.text(12, 0, 30, 5, "[Z.\"KONTO\"]");
    row.text(42, 0, 110, 5, "[Z.\"OPIS\"]").wrap(true);
    row.text(152, 0, 38, 5, "[Z.\"KWOTA\"]").amount();
    z.addFooter(7).text(100, 1, 90, 6, "Ogółem: [SUM(Z.\"KWOTA\")]").right().makeBold();
    auto& k = r.data("K");
    k.addRow(6).text(0, 0, 100, 6, "[K.\"SYMBOL\"] [K.\"NAZWA\"]").makeBold();
    auto& d = k.addDetail("D", "SYMBOL", "KONTO");
    d.addRow(4).text(20, 0, 100, 4, "[D.\"ID\"] [D.\"KWOTA\"]").size(7);
    d.addFooter(5).text(20, 0, 100, 5, "Suma konta [SUM(D.\"KWOTA\")]").size(7);
    r.summary(10).text(0, 2, 190, 6, "Koniec zestawienia").center();
    return r;
  }

  // The whole-document path over loaded datasets.
  report::Document wholeDocument(const report::TextMetrics* metrics) {
    db::Table z(dir.path(), "Zapisy.db"), d(dir.path(), "Zapisy.db"), k(dir.path(), "Konta.db");
    z.open("KTOX");
    d.open("KTOX");
    k.open();
    report::DatasetSource zs(z), ds(d), ks(k);
    report::Report r = make();
    r.bind("Z", zs);
    r.bind("D", ds);
    r.bind("K", ks);
    return metrics ? report::layoutReport(r, *metrics) : report::layoutReport(r);
  }

  // The big-report path: the table files read forward, the pages spooled.
  std::unique_ptr<report::PageSpool> spooled(const report::TextMetrics* metrics) {
    report::TableSource zs(dir.path(), "Zapisy.db", "KTOX"), ds(dir.path(), "Zapisy.db", "KTOX"),
        ks(dir.path(), "Konta.db");
    report::Report r = make();
    r.bind("Z", zs);
    r.bind("D", ds);
    r.bind("K", ks);
    auto spool = std::make_unique<report::PageSpool>();
    const std::size_t n = metrics ? report::layoutReport(r, *metrics, *spool) : report::layoutReport(r, *spool);
    EXPECT_EQ(n, spool->pageCount());
    return spool;
  }

  FixedEnvironment env{2019, 3, 31};
  TempFolder dir;
  FixedMetrics fixed;
};

// The rows written for account number `k` of the fixture's list (row i has account i % 6).
int rowsOf(int k) {
  int n = 0;
  for (int i = 1; i <= 700; ++i) n += i % 6 == k;
  return n;
}

void expectSamePage(const report::Page& a, const report::Page& b, std::size_t page) {
  SCOPED_TRACE("page " + std::to_string(page + 1));
  ASSERT_EQ(a.texts.size(), b.texts.size());
  for (std::size_t k = 0; k < a.texts.size(); ++k) {
    const report::PlacedText &x = a.texts[k], &y = b.texts[k];
    ASSERT_EQ(x.plain(), y.plain()) << "text " << k;
    EXPECT_TRUE(x.box.x == y.box.x && x.box.y == y.box.y && x.box.w == y.box.w && x.box.h == y.box.h) << x.plain();
    EXPECT_EQ(x.fontSize, y.fontSize);
    EXPECT_EQ(x.lineHeight, y.lineHeight);
    EXPECT_TRUE(x.align == y.align && x.valign == y.valign && x.fill == y.fill);
    EXPECT_TRUE(x.frame.left == y.frame.left && x.frame.top == y.frame.top && x.frame.right == y.frame.right &&
                x.frame.bottom == y.frame.bottom && x.frame.width == y.frame.width);
    ASSERT_EQ(x.lines.size(), y.lines.size());
    for (std::size_t l = 0; l < x.lines.size(); ++l) EXPECT_EQ(x.lines[l].runs, y.lines[l].runs);
  }
  ASSERT_EQ(a.fills.size(), b.fills.size());
  for (std::size_t k = 0; k < a.fills.size(); ++k)
    EXPECT_TRUE(a.fills[k].box.y == b.fills[k].box.y && a.fills[k].box.h == b.fills[k].box.h &&
                a.fills[k].colour == b.fills[k].colour);
  ASSERT_EQ(a.lines.size(), b.lines.size());
  for (std::size_t k = 0; k < a.lines.size(); ++k) EXPECT_EQ(a.lines[k].y1, b.lines[k].y1);
}

TEST_F(PagedReport, SpoolOverTheTableFileGivesTheWholeDocumentsPagesAndCsv) {
  const report::Document doc = wholeDocument(&fixed);
  const auto spool = spooled(&fixed);
  ASSERT_GE(doc.pages.size(), 20u);
  ASSERT_EQ(spool->pageCount(), doc.pages.size());
  EXPECT_EQ(spool->title(), "Zapisy");
  report::Page scratch;
  for (std::size_t p = 0; p < doc.pages.size(); ++p) expectSamePage(doc.pages[p], spool->page(p, scratch), p);
  // Read out of order, a page is still the same.
  expectSamePage(doc.pages[3], spool->page(3, scratch), 3);

  // The totals on every page are right although the pages were first counted without setting any text.
  const std::string last = "Strona " + std::to_string(doc.pages.size()) + " z " + std::to_string(doc.pages.size());
  EXPECT_NE(report::pageText(*spool, doc.pages.size() - 1).find(last), std::string::npos);
  EXPECT_NE(report::pageText(*spool, 0).find("Strona 1 z " + std::to_string(doc.pages.size())), std::string::npos);

  const std::string csv = report::csvText(*spool);
  EXPECT_EQ(csv, report::csvText(doc));
  // The rows, the chart's accounts and under them their postings (accounts 201-1, 100 and 750-02).
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 700 + 4 + rowsOf(0) + rowsOf(2) + rowsOf(4));
  EXPECT_NE(csv.find("Konto 999"), std::string::npos);
  const std::string out = dir.file("zapisy.csv");
  report::writeCsv(*spool, out);
  EXPECT_EQ(sys::readFileBytes(out), text::toCp1250(report::csvText(doc)));
}

TEST_F(PagedReport, PdfOfTheSpoolReadsBackAsTheWholeDocumentsPdf) {
  const report::Document doc = wholeDocument(nullptr);
  const auto spool = spooled(nullptr);
  const std::string a = dir.file("caly.pdf"), b = dir.file("strony.pdf");
  report::writePdf(doc, a);
  report::writePdf(*spool, b);
  const std::vector<std::string> pa = PdfPages(a), pb = PdfPages(b);
  ASSERT_EQ(pa.size(), doc.pages.size());
  ASSERT_GE(pa.size(), 10u);
  EXPECT_EQ(pa, pb);
  EXPECT_NE(pb.back().find("Koniec zestawienia"), std::string::npos);
  EXPECT_NE(pb[1].find("Zapłata faktury"), std::string::npos);
  EXPECT_NE(pb[1].find("żółć"), std::string::npos);
}

TEST_F(PagedReport, PreviewOfASpoolPagesFindsAndExports) {
  const report::Document doc = wholeDocument(nullptr);
  std::optional<std::string> nextFile;
  report::PreviewActions actions;
  actions.exportFileName = [&](report::ExportKind) { return nextFile; };
  std::vector<std::string> errors;
  actions.showError = [&](const std::string& m) { errors.push_back(m); };
  report::PreviewDialog preview(spooled(nullptr), actions);
  preview.show();
  const std::size_t pages = doc.pages.size();
  EXPECT_EQ(preview.pages().pageCount(), pages);
  EXPECT_EQ(preview.findChild<QLabel*>("PageCountLabel")->text(), QString("z %1").arg(pages));
  EXPECT_TRUE(preview.document().pages.empty());
  EXPECT_EQ(preview.document().title, "Zapisy");
  preview.findChild<QToolButton*>("LastPageBtn")->click();
  EXPECT_EQ(preview.pageIndex(), static_cast<int>(pages) - 1);

  // Find walks the pages from the one after the last hit and wraps round.
  ASSERT_TRUE(preview.findNext("Koniec zestawienia"));
  EXPECT_EQ(preview.pageIndex(), static_cast<int>(pages) - 1);
  ASSERT_TRUE(preview.findNext("Strona 2 z"));
  EXPECT_EQ(preview.pageIndex(), 1);
  EXPECT_EQ(preview.lastHit(), report::findNext(doc, "Strona 2 z", std::nullopt));
  EXPECT_FALSE(preview.findNext("Gdynia"));

  nextFile = dir.file("podglad.pdf");
  ASSERT_TRUE(preview.exportTo(report::ExportKind::Pdf));
  EXPECT_EQ(PdfPages(*nextFile).size(), pages);
  nextFile = dir.file("podglad.csv");
  ASSERT_TRUE(preview.exportTo(report::ExportKind::Csv));
  EXPECT_EQ(sys::readFileBytes(*nextFile), text::toCp1250(report::csvText(doc)));
  EXPECT_TRUE(errors.empty());
}

TEST_F(PagedReport, SpoolStartedAgainDropsItsPages) {
  report::PageSpool spool;
  report::Page p;
  p.texts.push_back(report::PlacedText{});
  report::TextLine line;
  line.runs.push_back(report::TextRun{"pierwsza", false});
  p.texts.back().lines.push_back(line);
  spool.begin("A", report::PageSetup{});
  spool.addPage(report::Page(p));
  spool.addPage(report::Page(p));
  spool.addCsvRow({"a;b", "c"});
  spool.begin("B", report::PageSetup::a4(report::Orientation::Landscape));
  p.texts.back().lines.back().runs = {{"nowa ", false}, {"gruba", true}};
  spool.addPage(report::Page(p));
  spool.addCsvRow({"x"});
  ASSERT_EQ(spool.pageCount(), 1u);
  EXPECT_EQ(spool.title(), "B");
  EXPECT_EQ(spool.pageSetup().orientation(), report::Orientation::Landscape);
  report::Page scratch;
  EXPECT_EQ(spool.page(0, scratch).texts.at(0).lines.at(0).runs, p.texts[0].lines[0].runs);
  EXPECT_EQ(report::csvText(spool), "x\r\n");
}

TEST_F(PagedReport, TableSourceReadsInIndexOrderRestrictsAndReportsAMissingFileOrIndex) {
  report::TableSource s(dir.path(), "Zapisy.db", "ktox");
  s.first();
  std::vector<std::string> konta;
  long long lastId = 0;
  std::string lastKonto;
  int rows = 0;
  for (; !s.eof(); s.next(), ++rows) {
    const std::string k = s.value("konto").text();
    if (konta.empty() || !text::equalNoCaseAscii(konta.back(), k)) {
      konta.push_back(k);
      lastId = 0;
    }
    const long long id = static_cast<long long>(s.value("ID").number());
    EXPECT_GT(id, lastId) << "rows of one key in the order they were written";
    lastId = id;
  }
  EXPECT_EQ(rows, 700);
  EXPECT_EQ(konta, (std::vector<std::string>{"100", "201-1", "750-02", "ABC-1", "Abc-2"}))
      << "ABC-1 and abc-1 are one key";
  EXPECT_TRUE(s.hasField("Opis"));
  EXPECT_FALSE(s.hasField("DATA"));

  s.restrict("KONTO", "750-02");
  int n = 0;
  for (; !s.eof(); s.next(), ++n) EXPECT_EQ(s.value("KONTO").text(), "750-02");
  EXPECT_EQ(n, rowsOf(4));
  s.restrict("LP", report::Value(7.0));
  ASSERT_FALSE(s.eof());
  EXPECT_EQ(s.value("ID").number(), 7);
  s.next();
  EXPECT_TRUE(s.eof());
  s.restrict("KONTO", "brak");
  EXPECT_TRUE(s.eof());
  s.clearRestriction();
  EXPECT_EQ(s.value("KONTO").text(), "100");

  EXPECT_THROW(report::TableSource(dir.path(), "Brak.db"), db::Error);
  EXPECT_THROW(report::TableSource(dir.path(), "Zapisy.db", "NIEMA"), db::Error);
}

}  // namespace
