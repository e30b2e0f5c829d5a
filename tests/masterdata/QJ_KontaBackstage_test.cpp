// The chart of accounts' backstage view on real widgets over a generated year (bench/yeargen: the shipped
// simplified chart, a few thousand posting lines and the snapshots of the last close): the postings of an account,
// the tree and its pop-up entries, the pivot over the snapshot against an independent SQL GROUP BY, the workbook
// exports of every view in both formats read back by the export tests' reader, and the import of accounts. The
// scripted host plays the user; the table files are read back through SQLite and checked at the end.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QTreeView>
#include <cmath>
#include <filesystem>
#include <map>

#include "AccountImport.h"
#include "CompanyYearSetUp.h"
#include "PlainNumbers.h"
#include "AccountPostings.h"
#include "ChartOfAccounts.h"
#include "CompanyYear.h"
#include "QJ_DM.h"
#include "QJ_Konta.h"
#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "YearGenerator.h"
#include "db/table.h"
#include "db/transaction.h"
#include "dbtest.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "readback.h"
#include "ui/backstage.h"
#include "ui/gridexport.h"
#include "ui/pivotgrid.h"
#include "ui/scripthost.h"

namespace {

namespace fs = std::filesystem;
namespace s = ui::script;
using db::Value;
using QJKontaBackstageRows = std::vector<std::string>;

const char* const Account = "999-TEST";

// Lets a step take the concrete window in place of QDialog. The cast is to a reference, so a
// window of another type throws std::bad_cast instead of handing the step a null pointer. The step
// returns "" when all is well and otherwise the text to report.
template <class Window>
s::Item stepQJKontaBackstage(std::string what, std::function<std::string(Window&)> fn) {
  return s::run(std::move(what), [fn = std::move(fn)](QDialog& d) { return fn(dynamic_cast<Window&>(d)); });
}

s::Item chartStep(std::string what, std::function<std::string(TKontaHO&)> fn) {
  return stepQJKontaBackstage<TKontaHO>(std::move(what), std::move(fn));
}

// Amounts are compared as text with two decimals, the form that printf('%.2f') gives in the SQL
// query, so rounding noise in the floating-point sums does not count.
std::string cents(double x) { return testnum::fixedText(x, 2); }

// The constructor works in a fixed order: generate the year, take the sums that the pivot must
// show, then add accounts and posting lines. Anything added before the sums were read would be in
// the expectation but not in the snapshot.
class ChartBackstage : public testing::Test {
 protected:
  ChartBackstage() {
    // Qt needs its application object before the first widget is made.
    uitest::ensureApplication();
    ResetProgramState();
    yeargen::Options o;
    o.root = root.path();
    o.company = "FIRMA";
    o.lines = 600;
    o.contractors = 4;
    // The pivot reads the snapshot of the last close and not the posting table, so without this
    // option it would have nothing to sum.
    o.snapshots = true;
    o.chartFile = (fs::path(QJP_BIN_DIR) / "FK" / "SYSTEM" / "Kontaqj2.db").string();
    yeargen::generate(o);
    testyear::NameCompanyYear(root.path());
    qj.CompanyCaption = "FIRMA - TESTOWA";
    fs::create_directories(qj.DataRoot + "SYSTEM");
    fs::create_directories(qj.DataRoot + "Dokumenty");
    fs::copy_file(fs::path(QJP_BIN_DIR) / "FK" / "SYSTEM" / "Konta_typ.db",
                  fs::path(qj.DataRoot) / "SYSTEM" / "Konta_typ.db");

    // The pivot's expectation: the posting lines as the last close left them.
    snapshotSums = dbtest::rows(
        YearFolderPath() + "/Notyqj.db",
        "SELECT ifnull(KONTO1, ''), substr(DOWOD, 4, 2), CASE WHEN wn IS NULL THEN 'NULL' ELSE printf('%.2f', wn) END, "
        "CASE WHEN ma IS NULL THEN 'NULL' ELSE printf('%.2f', ma) END FROM (SELECT KONTO1, DOWOD, SUM(CASE WHEN "
        "ifnull(KONTO1, '') <> '' THEN "
        "KWOTA END) AS wn, SUM(CASE WHEN ifnull(KONTO2, '') <> '' THEN KWOTA END) AS ma FROM Notyqj "
        "WHERE ifnull(KONTO1, '') <> '' OR ifnull(KONTO2, '') <> '' GROUP BY ifnull(KONTO1, ''), substr(DOWOD, 4, 2)) "
        "ORDER BY 1, 2");

    // The test's own accounts and, entered after that close, the lines of one of them.
    {
      // The surrounding braces end this table's life before the data module opens the same chart
      // further down.
      db::Table chart(YearFolderPath(), "Kontaqj.db");
      chart.open("");
      // The synthetic accounts' own rows, under which the tree nests the analytic ones.
      for (const char* symbol : {Account, "999-PUSTE", "100-", "201-"}) {
        chart.append();
        chart.setField("SYMBOL", Value(symbol));
        chart.setField("NAZWA", Value("KONTO TESTOWE ŁĄCZNIKOWE"));
        chart.setField("STANWN", Value(0.0));
        chart.setField("STANMA", Value(0.0));
        chart.setField("GRP", Value("00"));
        chart.post();
      }
    }
    db::Table lines(YearFolderPath(), "Notyqj.db");
    lines.open("");
    // New lines continue after the highest number in the file: if that is 600, the three lines get
    // 601, 602 and 603.
    const long long first =
        std::stoll(dbtest::rows(YearFolderPath() + "/Notyqj.db", "SELECT MAX(IDNOTY) FROM Notyqj").front()) + 1;
    // The lines are entered out of order, 00902 before 00901, so the grid has to sort them.
    // Between them they put the account on the first side, on both sides and on the second side.
    const struct {
      const char *dowod, *data, *konto1, *konto2;
      double kwota;
    } added[] = {{"80-06-00902", "2019-06-21", Account, "409-12-34-ABCDEFGHIJ", 100.0},
                 {"80-06-00901", "2019-06-20", Account, Account, 250.0},
                 {"80-06-00903", "2019-06-22", "100-", Account, 40.0}};
    // The three lines are written as one transaction and reach the file with the commit below.
    db::Transaction together(lines);
    long long id = first;
    for (const auto& a : added) {
      lines.append();
      lines.setField("IDNOTY", Value(id++));
      lines.setField("DOWOD", Value(a.dowod));
      lines.setField("LP", Value(1));
      lines.setField("DATA", Value(a.data));
      lines.setField("KONTO1", Value(a.konto1));
      lines.setField("KONTO2", Value(a.konto2));
      lines.setField("KWOTA", Value(a.kwota));
      lines.setField("OPIS", Value("ZAPIS TESTOWY"));
      lines.post();
    }
    together.commit();
    lines.close();

    // The folder must be set before the client dataset is opened, since that reads the chart
    // through this table.
    SetTableFolder(DM->KontaT, YearFolderPath());
    DM->OpenClient(DM->cdsKontaT);
  }

  ~ChartBackstage() override {
    // The tables are closed first, so the check below sees the files as they were left on disk.
    // The folder is a member and is destroyed after this body, so the files are still there.
    DM->cdsKontaT.close();
    DM->KontaT.close();
    for (const auto& e : fs::recursive_directory_iterator(root.path()))
      if (e.path().extension() == ".db") {
        // EXPECT is used because GoogleTest does not allow its fatal assertions in a destructor.
        EXPECT_EQ(dbtest::integrity(e.path().string()), "ok") << e.path();
      }
  }

  // Plays `items` on the chart opened by F4 on `symbol`; "" when the script went as written.
  std::string playChart(const std::string& symbol, s::Items steps) {
    // The host plays the steps on the window when it opens, so the whole script has to be handed
    // over before ShowTKontaHO is called.
    ui::ScriptHost host({s::window("TKontaHO", std::move(steps))});
    ui::HostScope scope(host);
    // The symbol goes in through the global qj, where the window also leaves its answer; the
    // postings test reads it there afterwards.
    qj.AccountSymbol = symbol;
    qj.OpenMode = 0;
    qj.MainWindowReady = false;
    ShowTKontaHO(nullptr);
    qj.MainWindowReady = true;
    // The file requests and the messages are copied into the fixture because the host ends with
    // this method, while the tests look at them later.
    requests = host.fileRequests();
    shown = host.shown();
    return host.finish();
  }

  // Reads the file itself and not the open dataset, so it shows what was really saved. A row is
  // its columns joined by "|", for example "999-TEST|KONTO TESTOWE ŁĄCZNIKOWE|0.0|0.0|00". The
  // condition goes into the SQL as it stands.
  QJKontaBackstageRows chartFile(const std::string& where) const {
    return dbtest::rows(YearFolderPath() + "/Kontaqj.db",
                        "SELECT SYMBOL, NAZWA, STANWN, STANMA, GRP FROM Kontaqj WHERE " + where + " ORDER BY SYMBOL");
  }

  std::string file(const std::string& name) const { return qj.DataRoot + "Dokumenty/" + name; }

  // Members are destroyed in reverse order, so the folder goes before the data module. This is why
  // the destructor's body closes the module's tables itself.
  DataModuleScope dataModule;
  TempFolder root;
  QJKontaBackstageRows snapshotSums;
  std::vector<ui::FileRequest> requests;
  std::vector<std::string> shown;
};

// The steps that open the view on an account with postings (the snapshot is there: no message).
s::Items openView() { return {s::command("BackstageView"), s::visible("BackstageKonta")}; }

// ---- postings ------------------------------------------------------------------------------------------------

TEST_F(ChartBackstage, PostingsOfTheFocusedAccountWithBothSidesTheirSumsAndRedAmounts) {
  const auto postings = chartStep("postings", [](TKontaHO& w) -> std::string {
    const ui::DataGrid& g = *w.Backstage().cxGridZapisy;
    // The number is checked first because the loop below reads exactly three rows.
    if (g.recordCount() != 3) return "the postings grid shows " + std::to_string(g.recordCount());
    QJKontaBackstageRows got;
    for (int i = 0; i < 3; ++i) {
      // A row of the grid need not be the same row of the dataset, since the grid may sort; the
      // index has to be translated before values are read from the dataset.
      const int row = g.model()->datasetRow(g.model()->index(i, 0));
      const db::Dataset& q = w.Backstage().QryNoty;
      got.push_back(q.value(row, q.fieldIndex("DOWOD")).asString() + "|" +
                    cents(q.value(row, q.fieldIndex("CalcWN")).asFloat()) + "|" +
                    cents(q.value(row, q.fieldIndex("CalcMA")).asFloat()) + "|" +
                    q.value(row, q.fieldIndex("CalcKontoPrz")).asString());
    }
    // The line with the account on both sides shows 250.00 twice and no counter-account. The
    // others show the amount on the account's side, 0.00 on the other, and the opposite account.
    const QJKontaBackstageRows want{"80-06-00901|250.00|250.00|", "80-06-00902|100.00|0.00|409-12-34-ABCDEFGHIJ",
                                    "80-06-00903|0.00|40.00|100-"};
    if (got != want) return "the postings are " + testing::PrintToString(got);
    // The debit side is 250 + 100 = 350 and the credit side 250 + 40 = 290. These whole numbers
    // are exact in floating point, so a plain comparison will do.
    if (g.summaryValue("CalcWN") != 350 || g.summaryValue("CalcMA") != 290) return "wrong footer sums";
    if (g.summaryText("CalcKontoPrz") != "Suma 3")
      return "the count reads " + g.summaryText("CalcKontoPrz").toStdString();
    // A zero amount is red, a positive one is not.
    const QVariant zero = g.model()->index(1, g.columnIndex("CalcMA")).data(Qt::ForegroundRole);
    // Row 1 is 80-06-00902, with 100.00 on one side and 0.00 on the other, so one row gives both
    // the red and the plain case.
    const QVariant plain = g.model()->index(1, g.columnIndex("CalcWN")).data(Qt::ForegroundRole);
    if (zero.value<QColor>() != ui::alertColour() || plain.value<QColor>() == ui::alertColour()) return "red amounts";
    return {};
  });
  const auto ribbonGroupsHidden = chartStep("groups", [](TKontaHO& w) {
    // The groups must be hidden while the view is open; a later step in the script expects them
    // back after Esc.
    return w.Ribbon->findChild<QStackedWidget*>("RibbonPages")->isVisible() ? "the ribbon's groups show" : "";
  });
  s::Items steps = openView();
  steps.insert(steps.end(),
               {s::check("cxLabelZapisy",
                         "Zapisy dla konta : 999-TEST  KONTO TESTOWE ŁĄCZNIKOWE                     "
                         "<Esc> lub kliknij w zakładkę / Plan kont / aby wrócić do głównego okna"),
                s::hidden("LabelCzekaj"), s::focused("cxGridZapisyView"), postings, ribbonGroupsHidden,
                chartStep("state",
                          [](TKontaHO& w) {
                            return w.Backstage().BackstageOpen() &&
                                           w.Backstage().CurrentExportSource() == ChartBackstageView::ExportPostings
                                       ? ""
                                       : "state";
                          }),
                s::keys("{Esc}"), s::hidden("BackstageKonta"), s::focused("gvKontaView"),
                chartStep("closed",
                          [](TKontaHO& w) {
                            if (w.Backstage().BackstageOpen() ||
                                w.Backstage().CurrentExportSource() != ChartBackstageView::ExportAccounts)
                              return "state";
                            // Leaving the view has to close both of its datasets, the postings and
                            // the snapshot.
                            if (w.Backstage().QryNoty.isOpen() || DM->cdsNotyAnaliza.isOpen()) return "still open";
                            if (!w.Ribbon->findChild<QStackedWidget*>("RibbonPages")->isVisible())
                              return "groups hidden";
                            // The chart must still stand on the account it was opened with, so
                            // that work goes on where it was left.
                            return DM->cdsKontaT.field("SYMBOL").asString() == Account ? "" : "not on the account";
                          }),
                s::command("BtnZamknij")});
  EXPECT_EQ(playChart(Account, steps), "");
  EXPECT_EQ(qj.AccountSymbol, Account);
}

TEST_F(ChartBackstage, AnAccountWithoutPostingsAndAMissingSnapshotLeaveBothViewsEmpty) {
  // The snapshot is removed before the window opens, so the view meets a year without one and has
  // to say so.
  fs::remove(YearFolderPath() + "/cdsNotyT.xml");
  // This step is played twice, once after the messages on opening and again on the pivot's tab, so
  // neither view may fill up in between.
  const auto empty = chartStep("empty", [](TKontaHO& w) -> std::string {
    if (w.Backstage().cxGridZapisy->recordCount() != 0) return "postings shown";
    if (w.Backstage().cxPivotAnaliza->model()->rowCount() != 0) return "the pivot is not empty";
    return {};
  });
  EXPECT_EQ(playChart("999-PUSTE",
                      {s::command("BackstageView"), s::info("Informacja !", "Brak danych w wybranym okresie. \r"),
                       s::info("Uwaga !",
                               "Brak zbioru : cdsNotyT.xml\rZamknij program i uruchom ponownie aby utworzyć szukany "
                               "plik."),
                       empty, s::click("TabAnaliza"),
                       s::info(std::string(PivotNoticeCaption), std::string(PivotNoticeText)), empty,
                       // The ribbon's tab "Plan kont" returns to the chart.
                       chartStep("tab",
                                 [](TKontaHO& w) {
                                   auto* bar = w.Ribbon->findChild<QTabBar*>("RibbonTabs");
                                   // Emitting the signal directly stands in for a mouse click on
                                   // the ribbon's first tab.
                                   emit bar->tabBarClicked(0);
                                   return std::string();
                                 }),
                       s::hidden("BackstageKonta"), s::command("BtnZamknij")}),
            "");
}

// ---- the pivot ---------------------------------------------------------------------------------------------------

TEST_F(ChartBackstage, PivotSumsTheLastCloseAndAgreesWithSqlGroupBy) {
  const auto sums = chartStep("pivot", [this](TKontaHO& w) -> std::string {
    // The second amount is moved into the data area by hand, so that a cell carries both sums:
    // index 0 is the debit and index 1 the credit.
    w.Backstage().cxPivotAnaliza->moveField("CMA", ui::PivotArea::Data);
    const ui::PivotTable& t = w.Backstage().cxPivotAnaliza->model()->table();
    // The reading below relies on this layout: one row field, one column field and two amounts.
    if (t.rowFieldCount() != 1 || t.columnFieldCount() != 1 || t.dataFieldCount() != 2) return "layout";
    QJKontaBackstageRows got;
    for (int r = 0; r < static_cast<int>(t.rows().size()); ++r) {
      const auto& row = t.rows()[static_cast<std::size_t>(r)];
      // Total rows are skipped, and total columns below too, because the query returns plain
      // groups without totals.
      if (row.total) continue;
      for (int c = 0; c < static_cast<int>(t.columns().size()); ++c) {
        const auto& col = t.columns()[static_cast<std::size_t>(c)];
        if (col.total) continue;
        const auto wn = t.value(r, c, 0), ma = t.value(r, c, 1);
        // The pivot has a cell for every pair of account and column, the query a row just for
        // pairs that occur, so cells without any amount are left out.
        if (!wn && !ma) continue;
        // Builds the same text as the query's rows: account, the two characters of DOWOD from the
        // fourth on ("06" in "80-06-00902"), debit, credit. A missing sum reads NULL and so stays
        // distinct from 0.00.
        got.push_back(t.rowValueText(0, row.values[0]) + "|" + t.columnValueText(0, col.values[0]) + "|" +
                      (wn ? cents(*wn) : "NULL") + "|" + (ma ? cents(*ma) : "NULL"));
      }
    }
    // On a difference the first row that does not match is reported from both sides; "(end)" means
    // that one list stopped earlier.
    if (got != snapshotSums) {
      std::size_t i = 0;
      while (i < got.size() && i < snapshotSums.size() && got[i] == snapshotSums[i]) ++i;
      return "the pivot differs from GROUP BY at " + std::to_string(i) + ": " + (i < got.size() ? got[i] : "(end)") +
             " against " + (i < snapshotSums.size() ? snapshotSums[i] : "(end)");
    }
    // The lines entered since the close are not there.
    for (const auto& g : got)
      if (g.rfind(Account, 0) == 0) return std::string("a line entered after the close is summed");
    return {};
  });
  // Guards the comparison itself: if the query found nothing, an empty pivot would agree with it
  // and the test would prove nothing.
  ASSERT_GT(snapshotSums.size(), 50u);
  s::Items steps = openView();
  steps.insert(
      steps.end(),
      {s::click("TabAnaliza"), s::info(std::string(PivotNoticeCaption), std::string(PivotNoticeText)),
       chartStep("source",
                 [](TKontaHO& w) {
                   return w.Backstage().CurrentExportSource() == ChartBackstageView::ExportPivot ? "" : "export source";
                 }),
       sums, s::click("TabZapisy"),
       chartStep("postings",
                 [](TKontaHO& w) {
                   // The postings read the file: the new lines are there.
                   return w.Backstage().cxGridZapisy->recordCount() == 3 ? "" : "postings";
                 }),
       s::keys("{Esc}"), s::command("BtnZamknij")});
  EXPECT_EQ(playChart(Account, steps), "");
}

// ---- the tree ----------------------------------------------------------------------------------------------------

TEST_F(ChartBackstage, TreeEntriesShowOnlyOverTheTreeAndActOnAllOrOneNode) {
  // Gives the dataset row of an account, or -1 if the chart has none. The tree is asked by dataset
  // row, not by its own position on screen.
  const auto rowOf = [](const char* symbol) {
    db::Dataset& c = DM->cdsKontaT;
    for (int r = 0; r < c.rowCount(); ++r)
      if (c.value(r, c.fieldIndex("SYMBOL")).asString() == symbol) return r;
    return -1;
  };
  const auto expanded = [rowOf](const char* symbol, bool want) {
    // The row is looked up when the step is played and not when the script is built, since no
    // chart window is open at that point.
    return chartStep(std::string("expanded ") + symbol, [=](TKontaHO& w) {
      return w.Backstage().cxTreeKonta->isRowExpanded(rowOf(symbol)) == want ? ""
                                                                             : std::string("wrong state of ") + symbol;
    });
  };
  // Moves the chart's cursor. The entries for a single group act on the current account, so this
  // decides which node they open or close.
  const auto goTo = [](const char* symbol) {
    return s::run(std::string("go to ") + symbol, [symbol](QDialog&) {
      return DM->cdsKontaT.locate("SYMBOL", Value(symbol)) ? std::string() : std::string("no ") + symbol;
    });
  };
  s::Items steps = openView();
  // Everything is closed first to give a known start. Then 201- is opened while 100- must stay
  // closed, which shows that the group entry touches one node, and last both open together.
  steps.insert(
      steps.end(),
      {chartStep("entries",
                 [](TKontaHO& w) {
                   // The view opens on the postings, so the entries of the tree must not be
                   // offered yet.
                   for (const char* n : {"PopRozwinWszystko", "PopZwinGrupe"})
                     if (w.Grids().PopupKonta->findChild<QAction*>(n)->isVisible()) return std::string(n) + " shows";
                   return std::string();
                 }),
       s::click("TabDrzewo"),
       chartStep("source",
                 [](TKontaHO& w) {
                   return w.Backstage().CurrentExportSource() == ChartBackstageView::ExportTree ? "" : "source";
                 }),
       s::command("PopZwinWszystko"), expanded("100-", false), expanded("201-", false), goTo("201-"),
       s::command("PopRozwinGrupe"), expanded("201-", true), expanded("100-", false), s::command("PopZwinGrupe"),
       expanded("201-", false), s::command("PopRozwinWszystko"), expanded("100-", true), expanded("201-", true),
       chartStep("no editing",
                 [](TKontaHO& w) {
                   // Editing is not offered while the tree is current, and the step after Esc
                   // expects it back.
                   return w.Grids().PopupKonta->findChild<QAction*>("PopEdytuj")->isVisible() ? "PopEdytuj shows" : "";
                 }),
       s::keys("{Esc}"),
       chartStep("entries after",
                 [](TKontaHO& w) {
                   if (w.Grids().PopupKonta->findChild<QAction*>("PopRozwinGrupe")->isVisible())
                     return "a tree entry shows";
                   return w.Grids().PopupKonta->findChild<QAction*>("PopEdytuj")->isVisible() ? "" : "PopEdytuj hidden";
                 }),
       s::command("BtnZamknij")});
  EXPECT_EQ(playChart(Account, steps), "");
}

// ---- the workbook exports ----------------------------------------------------------------------------------------

class ChartExports : public ChartBackstage, public testing::WithParamInterface<bool> {
 protected:
  // After the export of `name`: the file read back holds what `view` shows.
  template <class View>
  s::Item writes(const std::string& name, std::function<const View&(TKontaHO&)> view) {
    return chartStep("export " + name, [this, name, view](TKontaHO& w) -> std::string {
      // The file is compared with the sheet that the same view gives at this moment, so the step
      // has to follow its export directly, before the view changes.
      const ReadBack read = readBack(file(name));
      const sheet::Sheet written = ui::gridSheet(view(w));
      expectSameSheet(written, read);
      // Outline levels in the file mean nested rows. The result is kept by file name for a later
      // step that compares the tree's workbook with the account grid's.
      nested[name] = !read.levels.empty();
      // HasFailure covers the whole test so far, so after one difference the later export steps
      // report one too; the first message is the one to read.
      return testing::Test::HasFailure() ? "the workbook " + name + " differs" : "";
    });
  }
  // Workbooks read back, by name: whether their rows nest (outline levels).
  std::map<std::string, bool> nested;
};

TEST_P(ChartExports, EveryViewIsWrittenAsShownAndOpened) {
  // The parameter chooses the format: true writes .xls and false .xlsx, each through its own
  // pop-up entry.
  const bool old = GetParam();
  const std::string ext = old ? ".xls" : ".xlsx";
  const std::string cmd = old ? "PopExcelOld" : "PopExcel";
  using G = ui::DataGrid;
  const auto treeNotGrid = s::run("tree", [this, ext](QDialog&) {
    // Exporting while the tree is current writes the tree: its accounts nest under their synthetic accounts,
    // where the account grid's rows do not.
    return nested["drzewo" + ext] && !nested["konta" + ext] ? "" : "the tree was not written as a tree";
  });
  // The two grids of the chart window are exported before the view is opened. The first BtnZamknij
  // leaves the synthetic accounts and the last one closes the window, so their places in the list
  // matter.
  s::Items steps{
      s::command(old ? "PopExcelOld" : "BtnExcel"), s::saveFile(file("konta" + ext)),
      writes<G>("konta" + ext, [](TKontaHO& w) -> const G& { return *w.Grids().gvKonta; }),
      s::command("BtnSyntetyczne"), s::command(old ? "PopExcelOld" : "BtnExcel"), s::saveFile(file("synt" + ext)),
      writes<G>("synt" + ext, [](TKontaHO& w) -> const G& { return *w.Grids().cxGridKontaSyntet; }),
      s::command("BtnZamknij"), s::command("BackstageView"), s::visible("BackstageKonta"), s::command(cmd),
      s::saveFile(file("zapisy" + ext)),
      writes<G>("zapisy" + ext, [](TKontaHO& w) -> const G& { return *w.Backstage().cxGridZapisy; }),
      s::click("TabDrzewo"), s::command(cmd), s::saveFile(file("drzewo" + ext)),
      writes<G>("drzewo" + ext, [](TKontaHO& w) -> const G& { return *w.Backstage().cxTreeKonta; }), treeNotGrid,
      s::click("TabAnaliza"), s::info(std::string(PivotNoticeCaption), std::string(PivotNoticeText)), s::command(cmd),
      s::saveFile(file("analiza" + ext)),
      writes<ui::PivotGrid>("analiza" + ext,
                            [](TKontaHO& w) -> const ui::PivotGrid& { return *w.Backstage().cxPivotAnaliza; }),
      // A file that cannot be written is reported by its name.
      s::command(cmd), s::saveFile(qj.DataRoot + "Brak/analiza" + ext),
      s::info("Uwaga !", "Wystąpił błąd przy tworzeniu zbioru : " + qj.DataRoot + "Brak/analiza" + ext),
      // Cancelled: nothing is written.
      s::command(cmd), s::saveFile(std::nullopt), s::keys("{Esc}"), s::command("BtnZamknij")};
  EXPECT_EQ(playChart(Account, steps), "");
  // The dialogs start in Dokumenty with the view's name, the written files are opened by the desktop.
  ASSERT_EQ(requests.size(), 7u);
  // These are the names the dialogs offer, not the names the script saves under. The postings
  // offer "Konta" again, as the account grid does.
  EXPECT_EQ(requests[0].fileName, "Konta" + ext);
  EXPECT_EQ(requests[1].fileName, "KontaSynt" + ext);
  EXPECT_EQ(requests[2].fileName, "Konta" + ext);
  for (const auto& r : requests) {
    EXPECT_EQ(r.folder, qj.DataRoot + "Dokumenty");
    EXPECT_EQ(r.filter, "Nazwa pliku|*" + ext);
    // The default extension goes without its dot: ".xls" gives "xls".
    EXPECT_EQ(r.defaultExtension, ext.substr(1));
  }
  int opened = 0;
  for (const auto& line : shown)
    if (line.rfind("shell-open", 0) == 0) ++opened;
  // Of the seven dialogs five end in a written file; the path that cannot be written and the
  // cancelled dialog must open nothing.
  EXPECT_EQ(opened, 5);
  // A failed export must not create the missing folder either.
  EXPECT_FALSE(fs::exists(qj.DataRoot + "Brak"));
}

INSTANTIATE_TEST_SUITE_P(Formats, ChartExports, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Xls" : "Xlsx"; });

// ---- the import of accounts --------------------------------------------------------------------------------------

class ChartImport : public ChartBackstage {
 protected:
  ChartImport() {
    // The source is a chart of another company and an earlier year under the same data root, which
    // is where the import's file dialog starts.
    other = qj.DataRoot + "INNA/2018";
    fs::create_directories(other);
    db::Table t(other, "Kontaqj.db");
    t.create(qjTables::Kontaqj());
    t.open("");
    // Each row tries one rule: 100- exists already, 760-Żółw must arrive as 760-ZOLW, 999-test
    // meets the existing 999-TEST, and 777-01 is simply new.
    const std::tuple<const char*, const char*, double, const char*> accounts[] = {
        {"100-", "KASA INNEJ FIRMY", 5.0, "01"},
        {"760-Żółw", "POZOSTAŁE PRZYCHODY", 9.0, "05"},
        {"999-test", "INNY TEST", 1.0, "00"},
        {"777-01", "ZYSKI NADZWYCZAJNE", 0.0, "05"}};
    for (const auto& [symbol, name, wn, grp] : accounts) {
      t.append();
      t.setField("SYMBOL", Value(symbol));
      t.setField("NAZWA", Value(name));
      // The totals differ from zero in three of the four accounts, so totals carried over from the
      // other company would show up in the checks.
      t.setField("STANWN", Value(wn));
      t.setField("STANMA", Value(wn));
      t.setField("OSTDATA", Value("2018-12-31"));
      t.setField("GRP", Value(grp));
      t.post();
    }
  }
  std::string other;
};

TEST_F(ChartImport, RefusedFromTheOpenYearInAnyCaseAndDoneFromAnotherCompanyKeepingWhatWasTyped) {
  // An account added in the window and not yet in the file.
  ASSERT_TRUE(AddAnalyticAccount(DM->cdsKontaT, "999-NOWE", "< BRAK NAZWY >"));
  // This names the chart of the open year with the letter case of folder and file changed; the
  // import must still recognise it as its own table and refuse.
  const std::string own = qj.DataRoot + "firma/2019/KONTAQJ.db";
  const auto inChart = chartStep("re-read", [](TKontaHO& w) -> std::string {
    db::Dataset& c = DM->cdsKontaT;
    // The import must leave the chart open and in its order by SYMBOL, or the window would be left
    // without data or with shuffled rows.
    if (!c.isOpen() || c.indexFieldNames() != "SYMBOL") return "the chart is not open by SYMBOL";
    if (!c.locate("SYMBOL", Value("760-ZOLW"))) return "the imported account is not in the chart";
    // The source has 9.0 in both totals of this account. The import brings name and group but
    // starts the totals at zero.
    if (c.field("STANWN").asFloat() != 0 || c.field("GRP").asString() != "05") return "imported with totals";
    return w.Grids().gvKonta->recordCount() == c.recordCount() ? "" : "the grid does not show the chart";
  });
  s::Items steps = openView();
  // Three attempts run in one window: the own table is refused, the cancelled dialog does nothing,
  // and the other company's chart is imported. The focus returns to the button, so the user can
  // try again at once.
  steps.insert(steps.end(), {s::click("TabImport"), s::click("BtnImportujKonta"), s::openFile(own),
                             s::warning("Uwaga !", "Import z bieżącej tabeli niedozwolony.\rZmień folder"),
                             s::focused("BtnImportujKonta"), s::click("BtnImportujKonta"), s::openFile(std::nullopt),
                             s::click("BtnImportujKonta"), s::openFile(other + "/Kontaqj.db"),
                             s::warning("Informacja", "Import kont zakończony."), s::focused("BtnImportujKonta"),
                             inChart, s::keys("{Esc}"), s::command("BtnZamknij")});
  // The row is read before the import because the source has its own 100- with another name and
  // totals of 5.0; an overwritten account would differ afterwards.
  const QJKontaBackstageRows before = chartFile("SYMBOL = '100-'");
  EXPECT_EQ(playChart(Account, steps), "");
  EXPECT_EQ(requests.at(0).filter, "Nazwa pliku|Kontaqj.db");
  EXPECT_EQ(requests.at(0).fileName, "Kontaqj.db");
  // The dialog starts at the data root and not in the open year's folder, so the other companies'
  // folders are at hand.
  EXPECT_EQ(requests.at(0).folder, qj.DataRoot);
  EXPECT_EQ(
      chartFile("SYMBOL IN ('760-ZOLW', '777-01', '999-NOWE', '999-TEST')"),
      (QJKontaBackstageRows{"760-ZOLW|POZOSTAŁE PRZYCHODY|0.0|0.0|05", "777-01|ZYSKI NADZWYCZAJNE|0.0|0.0|05",
                            "999-NOWE|< BRAK NAZWY >|0.0|0.0|00", "999-TEST|KONTO TESTOWE ŁĄCZNIKOWE|0.0|0.0|00"}));
  // An account that exists already keeps its own name, totals and group.
  EXPECT_EQ(chartFile("SYMBOL = '100-'"), before);
}

TEST_F(ChartImport, ADamagedSourceStopsWithTheWarningAndTheEndIsStillReported) {
  // A table of another layout under the chart's name.
  const std::string bad = qj.DataRoot + "ZLA/2018";
  fs::create_directories(bad);
  // Creates a valid table file whose columns belong to a different table, so the file opens but
  // cannot be read as a chart.
  db::Table(bad, "Kontaqj.db").create(qjTables::Kontsyntqj());
  // The engine's own error text for this source, as the import meets it.
  db::Table scratch(other, "Kontaqj.db");
  // The import is run once outside the window, into the other company's chart, to learn the error
  // text that the window must show. The open year's chart is not touched by this.
  const std::optional<std::string> error = ImportAccounts(scratch, bad + "/Kontaqj.db").error;
  // Stops here when the import gave no error, because the script below dereferences it.
  ASSERT_TRUE(error.has_value());
  // The condition 1 = 1 selects the whole chart, so the comparison at the end covers every
  // account.
  const QJKontaBackstageRows before = chartFile("1 = 1");
  s::Items steps = openView();
  steps.insert(steps.end(),
               {s::click("TabImport"), s::click("BtnImportujKonta"), s::openFile(bad + "/Kontaqj.db"),
                s::warning("Uwaga !", ImportErrorText(*error, "Kontaqj.db", bad + "/Kontaqj.db")),
                s::warning("Informacja", "Import kont zakończony."), s::keys("{Esc}"), s::command("BtnZamknij")});
  EXPECT_EQ(playChart(Account, steps), "");
  // A failed import must leave no partly imported accounts behind: the file holds the same rows as
  // before.
  EXPECT_EQ(chartFile("1 = 1"), before);
}

}  // namespace
