// Layout of reports into pages: template texts, paging in two passes, groups, master and detail, sums, line
// numbers, shading, fitting of texts, and the CSV rows. Text is measured with FixedMetrics (2 mm a character and
// 5 mm a line at 10 pt), so positions can be checked exactly.
#include <gtest/gtest.h>

#include <ostream>

#include "FixedMetrics.h"
#include "PlainNumbers.h"
#include "TempFolder.h"
#include "report/CompanyHeader.h"
#include "report/Csv.h"
#include "report/Layout.h"
#include "report/MemorySource.h"
#include "sys/files.h"
#include "text/polish.h"

namespace {

using report::Document;
using report::MemorySource;
using report::Report;
using report::TextRun;
using report::Value;

// At 10 pt a text of n characters takes 2n mm, so the positions, cuts and page counts expected in
// these tests can be worked out by hand. Tests lay reports out through lay(), which passes this
// one object.
const FixedMetrics metrics;

Document lay(const Report& r) { return report::layoutReport(r, metrics); }

// The texts of all objects of a page, in placing order.
std::vector<std::string> texts(const Document& d, std::size_t page) {
  // at() throws for a page that was not laid out, so a missing page fails the test instead of
  // reading past the end of the vector.
  std::vector<std::string> out;
  for (const auto& t : d.pages.at(page).texts) out.push_back(t.plain());
  return out;
}

// A report with one static band holding one text object; sources bound by the caller.
struct OneText {
  Report r;
  // Points at the text object held by a band of r, so that a test can still set a mask or bold
  // after construction. It may be used only while this r lives.
  report::TextObject* object;
  explicit OneText(const std::string& content, double w = 150) {
    object = &r.addBand(10).text(0, 0, w, 10, content);
    // At this size a character takes 2 mm. With 1 mm of padding off the default 150 mm, 74
    // characters fit on a line, enough for the template texts tested here to stay uncut.
    object->size(10);
  }
  // Lays the report out anew on each call, so masks, variables and handlers must be set before it.
  std::string printed() const { return lay(r).pages.at(0).texts.at(0).plain(); }
};

struct TextCase {
  const char* name;
  const char* templateText;
  // An empty mask leaves numbers in their plain form: 12.5 prints as "12,5" and 7 as "7", without
  // padded decimals.
  const char* mask;
  const char* expected;
  // gtest prints a failed parameter through this operator; without it the struct would be shown as
  // raw bytes.
  friend std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << c.name; }
};

class TemplateText : public ::testing::TestWithParam<TextCase> {};

TEST_P(TemplateText, PrintsVariablesFieldsAndPageValues) {
  FixedEnvironment env(2019, 6, 30);
  const TextCase& c = GetParam();
  // Declared before the report that reads it, so it is destroyed after it.
  MemorySource ds({"KWOTA", "OPIS", "LICZBA"});
  // KWOTA has three decimals, so a two-decimal mask has to round it (,891 becomes ,89). OPIS
  // contains tags to show that data from a field is printed literally and does not switch the
  // font.
  ds.addRow({Value(1234567.891), Value("Zapłata <b>za</b> fakturę"), Value(7)});
  OneText t(c.templateText);
  t.object->mask(c.mask);
  t.r.bind("ds", ds);
  // "Own" is known only here. "Answered" is set here and answered by the handler with a different
  // text, so the printed value tells which of the two was asked first.
  t.r.setVariable("Own", Value("własna"));
  t.r.setVariable("Answered", Value("z szablonu"));
  // std::nullopt means that the handler does not know the name: the report's own variable is then
  // used, and if there is none the brackets print as nothing. The handler itself compares names
  // without regard to case, as templates may spell them in any way.
  t.r.onGetValue([](std::string_view name) -> std::optional<Value> {
    if (text::equalNoCase(name, "NrWDR")) return Value("145");
    if (text::equalNoCase(name, "Answered")) return Value("z programu");
    if (text::equalNoCase(name, "Ratio")) return Value(12.5);
    return std::nullopt;
  });
  EXPECT_EQ(t.printed(), c.expected);
}

// The arithmetic case works out as 7 + 1 - (2 - 0.5) = 6.5. The percent sign in a mask is plain
// text: 12.5 prints as "12,50 %" and is not multiplied by 100. Case names become test names, so
// they must be unique and hold no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateText,
    ::testing::Values(TextCase{"HandlerAnswersWithoutRegardToCase", "WDR : [nrwdr]", "", "WDR : 145"},
                      TextCase{"HandlerComesBeforeTheReportsOwnValue", "[ANSWERED]", "", "z programu"},
                      TextCase{"ReportsOwnValueWhenHandlerDoesNotKnow", "[own]", "", "własna"},
                      TextCase{"UnknownVariablePrintsEmpty", "<[Nobody]>", "", "<>"},
                      TextCase{"FieldWithAmountMask", "[ds.\"KWOTA\"]", "# ### ##0.00", "1 234 567,89"},
                      TextCase{"FieldNameUnquotedAnyCase", "[DS.kwota]", "# ### ##0.00", "1 234 567,89"},
                      TextCase{"NumberWithoutMask", "[Ratio] / [ds.\"LICZBA\"]", "", "12,5 / 7"},
                      TextCase{"MaskAppliesToVariablesToo", "[Ratio]", "0.00 %", "12,50 %"},
                      TextCase{"Arithmetic", "[ds.\"LICZBA\" + 1 - (2 - 0.5)]", "", "6,5"},
                      TextCase{"FieldValueTagsStayText", "[ds.\"OPIS\"]", "", "Zapłata <b>za</b> fakturę"},
                      TextCase{"BlankBracketsAndUnclosedBracketAreText", "[ ] a [b", "", "[ ] a [b"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TemplateTags, BoldPartsFollowTheTagsInTemplateTextAndVariables) {
  // A bold object whose label is switched to regular by "</b>", the value bold again.
  OneText t("</b>Nazwa : <b>[Firma]</b> [Tytul]");
  // Bold here is the state the object's text starts in; the tags switch it from there.
  t.object->makeBold();
  // Unlike the field value in the TemplateText cases, the value of a variable has its tags obeyed:
  // "146" comes out bold and the rest regular.
  t.r.onGetValue([](std::string_view name) -> std::optional<Value> {
    if (text::equalNoCase(name, "Firma")) return Value("Żuraw");
    if (text::equalNoCase(name, "Tytul")) return Value("<b>146</b> na dzień");
    return std::nullopt;
  });
  const Document d = lay(t.r);
  const auto& line = d.pages[0].texts[0].lines.at(0);
  // The blank after "</b>" is regular, so it forms a run of its own between two bold ones.
  // Comparing runs checks the splitting and the bold flags, which plain() would not show.
  const std::vector<TextRun> expected{
      {"Nazwa : ", false}, {"Żuraw", true}, {" ", false}, {"146", true}, {" na dzień", false}};
  EXPECT_EQ(line.runs, expected);
}

struct ErrorCase {
  const char* name;
  const char* templateText;
  bool inRow;  // the text stands in the data band's row (else in the summary)
  // A part of the expected message, not the whole of it.
  const char* message;
  friend std::ostream& operator<<(std::ostream& os, const ErrorCase& c) { return os << c.name; }
};

class TemplateFault : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(TemplateFault, IsReportedWhenTheReportIsLaidOut) {
  const ErrorCase& c = GetParam();
  // "spare" is bound and has the field, but no band prints it, which is what the last case needs:
  // a sum over it would have no rows to add up.
  MemorySource ds({"KWOTA"}), spare({"KWOTA"});
  // One row is needed so that the data band's row is printed and its text worked out.
  ds.addRow({Value(1.0)});
  Report r;
  r.bind("ds", ds);
  r.bind("spare", spare);
  auto& data = r.data("ds");
  // When the faulty text belongs in the summary, the row gets a correct one, so the error can come
  // only from the text under test.
  data.addRow(5).text(0, 0, 50, 5, c.inRow ? c.templateText : "[ds.\"KWOTA\"]");
  if (!c.inRow) r.summary(5).text(0, 0, 50, 5, c.templateText);
  try {
    lay(r);
    // FAIL() records the failure and returns from the test; it does not throw, so the handler
    // below cannot swallow it.
    FAIL() << "no error";
  } catch (const report::ReportError& e) {
    // The error names the whole template text, not just the part in brackets, so the object at
    // fault can be found in the report.
    EXPECT_EQ(e.where(), c.templateText);
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateFault,
    ::testing::Values(ErrorCase{"UnboundSource", "[other.\"KWOTA\"]", false, "no data source \"other\""},
                      ErrorCase{"UnknownField", "[ds.\"KWOTAX\"]", false, "has no field \"KWOTAX\""},
                      ErrorCase{"MissingParenthesis", "[SUM(ds.\"KWOTA\"]", false, "\")\" is missing"},
                      ErrorCase{"UnknownFunction", "[AVG(ds.\"KWOTA\")]", false, "unknown function AVG"},
                      ErrorCase{"TrailingText", "[ds.\"KWOTA\" x]", false, "unexpected"},
                      ErrorCase{"SumInARow", "[SUM(ds.\"KWOTA\")]", true, "only in a footer"},
                      ErrorCase{"SumWithoutField", "[SUM(2)]", false, "needs a field"},
                      ErrorCase{"SumOverSourceNoBandPrints", "[SUM(spare.\"KWOTA\")]", false,
                                "which no data band prints"}),
    [](const auto& info) { return std::string(info.param.name); });

// A list of n rows of 10 mm under a 20 mm page header, with a 10 mm page footer: 24 rows fit the 247 mm body.
Report listReport(MemorySource& src) {
  Report r;
  // The report is returned by value but goes on reading the caller's src, which must therefore
  // outlive it.
  r.bind("rows", src);
  r.pageHeader = report::Band(20);
  r.pageHeader.text(0, 0, 190, 10, "NAGŁÓWEK");
  r.pageFooter = report::Band(10);
  // The total is known only when the last page has been laid out, which is why a footer like this
  // needs the second pass.
  r.pageFooter.text(100, 2, 90, 6, "Strona [Page#] z [TotalPages#]").right();
  auto& d = r.data("rows");
  d.addRow(10).text(0, 0, 20, 10, "[Line#]. [rows.\"N\"]");
  return r;
}

TEST(Paging, EveryPageHasItsHeaderAndFooterAndTheFooterKnowsThePageCount) {
  MemorySource src({"N"});
  // Values are ten times the row number, so a line number printed in place of the field, or the
  // other way round, would show.
  for (int k = 1; k <= 50; ++k) src.addRow({Value(k * 10)});
  const Document d = lay(listReport(src));
  ASSERT_EQ(d.pages.size(), 3u);  // 24 + 24 + 2
  for (std::size_t p = 0; p < 3; ++p) {
    const auto t = texts(d, p);
    EXPECT_EQ(t.front(), "NAGŁÓWEK");
    EXPECT_EQ(t.back(), "Strona " + std::to_string(p + 1) + " z 3");
    const auto& footer = d.pages[p].texts.back();
    // Page height 297, less the 10 mm margin and the 10 mm footer, plus the text's own 2 mm
    // offset: 279 mm, the same on the short last page as on the full ones.
    EXPECT_DOUBLE_EQ(footer.box.y, 297 - 10 - 10 + 2);
  }
  const auto& first = d.pages[0].texts[1];
  EXPECT_EQ(first.plain(), "1. 10");
  // The 10 mm margin and the 20 mm header come first.
  EXPECT_DOUBLE_EQ(first.box.y, 30);
  // Index 0 is the page header's text, so index k is the k-th row of the page. Row 24 ends at 30 +
  // 240 = 270 mm; a 25th would end at 280, past the footer's top at 277.
  EXPECT_EQ(d.pages[0].texts[24].plain(), "24. 240");
  EXPECT_LE(d.pages[0].texts[24].box.bottom(), 297 - 10 - 10);
  EXPECT_EQ(d.pages[1].texts[1].plain(), "25. 250");
  EXPECT_EQ(d.pages[2].texts[2].plain(), "50. 500");
  // Headers and footers give no CSV rows, and the two passes do not write the data rows twice.
  EXPECT_EQ(d.csvRows.size(), 50u);
}

TEST(Paging, AReportWithoutRowsStillHasOnePage) {
  MemorySource src({"N"});
  Report r = listReport(src);
  r.data("rows");  // a second, empty band
  const Document d = lay(r);
  ASSERT_EQ(d.pages.size(), 1u);
  EXPECT_EQ(texts(d, 0), (std::vector<std::string>{"NAGŁÓWEK", "Strona 1 z 1"}));
  EXPECT_TRUE(d.csvRows.empty());
}

// The company's lines every list printout starts its pages with, filled by the company variables whatever the
// letter case a template spells them in.
TEST(CompanyPageHeader, PrintsTheCompanysLinesFromItsVariables) {
  report::CompanyVariables company;
  company.name = "FIRMA \"ŁAD\" SP. Z O.O. ODDZIAŁ";
  company.city = "Łódź";
  company.printDate = "31.01.2019";
  company.address = "90-001 Łódź, ul. Piotrkowska 1";
  company.nip = "725-000-00-00";
  Report r;
  report::CompanyPageHeader(r.pageHeader, 190);
  // The three names are spelled in different letter cases. Only the first has a value set above,
  // so the other two print as nothing and leave the bare separators.
  r.pageHeader.text(0, 14, 190, 4, "[nipupar]|[NAZSKRUPAR]|[RachUPar]");
  // Set after the company's lines are added, to make room for the extra text, which ends at 14 + 4
  // = 18 mm.
  r.pageHeader.height = 20;
  // Captures company by reference, so it must still exist when the report is laid out.
  r.onGetValue([&](std::string_view name) { return report::CompanyVariable(company, name); });
  const Document d = lay(r);
  // The report has no data band, yet its page header is printed on one page. The company's own
  // lines come first because they were added first.
  EXPECT_EQ(texts(d, 0),
            (std::vector<std::string>{"FIRMA \"ŁAD\" SP. Z O.O. ODDZIAŁ", "Łódź, dnia 31.01.2019",
                                      "90-001 Łódź, ul. Piotrkowska 1", "NIP : 725-000-00-00", "725-000-00-00||"}));
  // A foreign name gives no value rather than an empty text, so a caller can tell "not mine" from
  // "known but blank" and go on to its own names.
  EXPECT_FALSE(report::CompanyVariable(company, "NrWDR").has_value());
}

// Transactions grouped by account, each with its settlements; sums per settlement list, per account and over
// the report.
struct Ledger {
  MemorySource trans{{"KONTO", "NR", "WN"}};
  MemorySource settl{{"NR", "KW"}};
  // Declared after the sources it is bound to, so it is destroyed before them.
  Report r;
  report::DataBand* master;
  Ledger() {
    trans.addRow({"201-01", 1, 100.0});
    trans.addRow({"201-01", 2, 50.5});
    trans.addRow({"201-02", 3, 20.0});
    // The settlements of transaction 1 are split by one of transaction 3, so the detail rows must
    // be picked by key and not by reading on until the key changes.
    settl.addRow({1, 30.0});
    settl.addRow({3, 5.0});
    settl.addRow({1, 70.0});
    r.bind("T", trans);
    r.bind("S", settl);
    auto& m = r.data("T");
    master = &m;
    m.addHeader(5).text(0, 0, 50, 5, "Transakcje");
    auto& g = m.groupBy("KONTO");
    g.header = report::Band(5);
    g.header.text(0, 0, 50, 5, "Konto [T.\"KONTO\"]");
    g.footer = report::Band(5);
    // Sums a field of the master and a field of its detail in one footer; both must cover just the
    // rows of this account.
    g.footer.text(0, 0, 50, 5, "Razem [T.\"KONTO\"]: [SUM(T.\"WN\")] / [SUM(S.\"KW\")]");
    m.addRow(5).text(0, 0, 50, 5, "[Line#] T[T.\"NR\"] [T.\"WN\"]");
    // The master's field comes first, then the detail's field that must equal it; here both have
    // the same name.
    auto& s = m.addDetail("S", "NR", "NR");
    s.addRow(5).text(10, 0, 50, 5, "[Line#] S[S.\"NR\"] [S.\"KW\"]");
    s.addFooter(5).text(10, 0, 50, 5, "rozliczono [SUM(S.\"KW\")]");
    // Sums can be parts of an expression: 170.5 - 105 = 65.5.
    m.addFooter(5).text(0, 0, 50, 5, "Wszystkie [SUM(T.\"WN\") - SUM(S.\"KW\")]");
    r.summary(5).text(0, 0, 50, 5, "Podsumowanie [SUM(T.\"WN\")]");
  }
};

TEST(Bands, GroupsDetailsAndSumsPrintInOrderWithTheirScopes) {
  FixedEnvironment env(2019, 6, 30);
  Ledger l;
  const Document d = lay(l.r);
  ASSERT_EQ(d.pages.size(), 1u);
  const std::vector<std::string> expected{
      "Transakcje",
      "Konto 201-01",
      "1 T1 100",
      "1 S1 30",  // the detail rows of transaction 1, numbered from 1
      "2 S1 70",
      "rozliczono 100",
      "2 T2 50,5",                  // transaction 2 has no settlements: no detail rows, no detail footer
      "Razem 201-01: 150,5 / 100",  // the group footer shows its last row's account
      "Konto 201-02",
      "3 T3 20",  // line numbers run on across groups
      "1 S3 5",
      "rozliczono 5",
      "Razem 201-02: 20 / 5",
      "Wszystkie 65,5",
      "Podsumowanie 170,5"};
  EXPECT_EQ(texts(d, 0), expected);
  // CSV takes the rows of the master and of the detail in printing order, and leaves out headers,
  // footers and the summary.
  const std::vector<std::vector<std::string>> csv{{"1 T1 100"},  {"1 S1 30"}, {"2 S1 70"},
                                                  {"2 T2 50,5"}, {"3 T3 20"}, {"1 S3 5"}};
  EXPECT_EQ(d.csvRows, csv);
  // The engine leaves no restriction behind.
  l.settl.first();
  // Were the restriction to the last transaction still on, only its single settlement would be
  // counted.
  int rows = 0;
  for (; !l.settl.eof(); l.settl.next()) ++rows;
  EXPECT_EQ(rows, 3);
}

TEST(Bands, SecondPassGivesTheSameSumsAsTheFirst) {
  // Sums start from zero in every pass: laying out twice (two passes each) must not double them.
  FixedEnvironment env(2019, 6, 30);
  Ledger l;
  const Document a = lay(l.r);
  const Document b = lay(l.r);
  // The whole page's text is compared, so line numbers and group order are checked along with the
  // sums.
  EXPECT_EQ(a.pageText(0), b.pageText(0));
}

TEST(Bands, EverySecondRowIsShadedAcrossItsObjects) {
  MemorySource src({"N"});
  for (int k = 1; k <= 5; ++k) src.addRow({Value(k)});
  Report r;
  r.bind("rows", src);
  auto& d = r.data("rows");
  d.shadeEverySecondRow = true;
  d.addRow(6).text(20, 0, 30, 6, "[rows.N]");
  // Leaves a gap from 50 to 60 mm after the first object, which the shading has to cover too.
  d.row.text(60, 0, 40, 6, "x");
  const Document doc = lay(r);
  ASSERT_EQ(doc.pages[0].fills.size(), 2u);  // rows 2 and 4
  const auto& f = doc.pages[0].fills[0].box;
  // The fill runs from the left edge of the first object (20) to the right edge of the last (60 +
  // 40 = 100), hence 80 mm wide; x also includes the 10 mm margin.
  EXPECT_DOUBLE_EQ(f.x, 10 + 20);
  EXPECT_DOUBLE_EQ(f.w, 80);
  EXPECT_DOUBLE_EQ(f.y, 10 + 6);
  EXPECT_DOUBLE_EQ(f.h, 6);
  // Row 4 starts below three rows of 6 mm.
  EXPECT_DOUBLE_EQ(doc.pages[0].fills[1].box.y, 10 + 18);
}

TEST(Bands, OnePagePerRecord) {
  MemorySource src({"N"});
  for (int k = 1; k <= 3; ++k) src.addRow({Value(k)});
  Report r;
  r.bind("rows", src);
  auto& d = r.data("rows");
  // Three rows of 20 mm would easily share a page, so the breaks come from this flag alone.
  // Exactly three pages also means no blank one before the first row or after the last.
  d.pagePerRow = true;
  d.addRow(20).text(0, 0, 50, 10, "List [rows.N]");
  const Document doc = lay(r);
  ASSERT_EQ(doc.pages.size(), 3u);
  for (std::size_t p = 0; p < 3; ++p)
    EXPECT_EQ(texts(doc, p), std::vector<std::string>{"List " + std::to_string(p + 1)});
}

TEST(Bands, HeaderMovesToTheNextPageWithItsFirstRowAndRepeatsWhereAsked) {
  // A 277 mm body; 53 rows of 5 mm fill 265 mm, leaving 12 mm: room for a 5 mm group header, not for it and
  // a 10 mm row.
  MemorySource filler({"N"}), rows({"G", "N"});
  for (int k = 0; k < 53; ++k) filler.addRow({Value(k)});
  for (int k = 0; k < 20; ++k) rows.addRow({"A", k});
  Report r;
  r.bind("filler", filler);
  r.bind("rows", rows);
  // The filler rows hold no text; they only use up height.
  r.data("filler").addRow(5);
  auto& d = r.data("rows");
  // The second argument asks for the header to be repeated on the pages that follow.
  d.addHeader(4, true).text(0, 0, 50, 4, "Kolumny");
  auto& g = d.groupBy("G");
  g.header = report::Band(5);
  g.header.text(0, 0, 50, 5, "Grupa [rows.G]");
  d.addRow(10).text(0, 0, 50, 10, "[rows.N]");
  const Document doc = lay(r);
  ASSERT_EQ(doc.pages.size(), 2u);
  // Both headers together (4 + 5 = 9 mm) would fit in the 12 mm left, but with the first row they
  // need 19. They must move along with it and not stay behind alone.
  EXPECT_TRUE(doc.pages[0].texts.empty());
  const auto t = texts(doc, 1);
  EXPECT_EQ(t[0], "Kolumny");
  EXPECT_EQ(t[1], "Grupa A");
  EXPECT_DOUBLE_EQ(doc.pages[1].texts[1].box.y, 14);
  // 60 rows of 10 mm take three pages: the column heads come again on each.
  MemorySource more({"G", "N"});
  for (int k = 0; k < 60; ++k) more.addRow({"A", k});
  // Binding a name again replaces its source; the bands stay as they are.
  r.bind("rows", more);
  const Document longer = lay(r);
  // One page of filler, then 26 rows under both headers (277 - 9 = 268 mm) and at most 27 on the
  // next page, so 60 rows need a third.
  ASSERT_EQ(longer.pages.size(), 4u);
  for (std::size_t p = 2; p < 4; ++p) EXPECT_EQ(texts(longer, p).front(), "Kolumny");
}

TEST(Bands, FixedFormReadsOneRowSourcesAndBreaksPagesWhereAsked) {
  FixedEnvironment env(2019, 6, 30);
  MemorySource bil({"A1", "A2"});
  bil.addRow({Value(1500.0), Value(-20.25)});
  Report r;
  r.bind("frxDBBilrokT", bil);
  r.pageHeader = report::Band(10);
  // No data band moves this source: page header and static bands read its one row directly. The
  // mask formats the value in brackets and leaves the word before it alone.
  r.pageHeader.text(0, 0, 100, 10, "Bilans [frxDBBilrokT.\"A1\"]").mask("# ##0.00");
  r.addBand(50).text(0, 0, 100, 10, "A.I [frxDBBilrokT.\"A1\"]").mask("# ##0.00");
  // Two bands of 50 mm would fit on one page; the second argument forces the break before this
  // one.
  r.addBand(50, true).text(0, 0, 100, 10, "A.II [frxDBBilrokT.\"A2\"]").mask("# ##0.00");
  const Document d = lay(r);
  ASSERT_EQ(d.pages.size(), 2u);
  EXPECT_EQ(texts(d, 0), (std::vector<std::string>{"Bilans 1 500,00", "A.I 1 500,00"}));
  EXPECT_EQ(texts(d, 1), (std::vector<std::string>{"Bilans 1 500,00", "A.II -20,25"}));
}

struct FitCase {
  const char* name;
  const char* content;
  double width;  // box width, mm (less 1 mm of padding: 2 mm a character at 10 pt)
  double height;
  // stretch counts only together with wrap. numeric makes content a number, printed through a
  // variable as an amount.
  bool wrap, stretch, numeric;
  std::vector<std::string> lines;
  double fontSize;
  double boxHeight;
  friend std::ostream& operator<<(std::ostream& os, const FitCase& c) { return os << c.name; }
};

class Fitting : public ::testing::TestWithParam<FitCase> {};

// A width of 11 leaves 10 mm, or five characters: "Przedsiębiorstwo" is cut to "Przed", while "i
// psa" just fits on one line. Polish letters count as one character each, though they take two
// bytes in UTF-8.
TEST_P(Fitting, TextIsWrappedCutOrShrunkToItsBox) {
  FixedEnvironment env(2019, 6, 30);
  const FitCase& c = GetParam();
  Report r;
  // Kept at 5 mm in each case although some boxes are up to 20 mm high, so the band has to grow
  // for them too.
  auto& band = r.addBand(5);
  auto& t = band.text(0, 0, c.width, c.height, c.numeric ? "[Amount]" : c.content).size(10);
  if (c.wrap) t.wrap(c.stretch);
  if (c.numeric) t.amount();
  // Answers any name, but only the numeric cases have brackets in their text, so the other
  // contents are never parsed as numbers.
  r.onGetValue([&](std::string_view) -> std::optional<Value> { return Value(testnum::plainDouble(c.content)); });
  r.addBand(5).text(0, 0, 10, 5, "next");
  const Document d = lay(r);
  const auto& p = d.pages[0].texts[0];
  std::vector<std::string> lines;
  for (const auto& l : p.lines) lines.push_back(l.plain());
  EXPECT_EQ(lines, c.lines);
  // Only amounts are shrunk, and not below half the size: at 5 pt a character takes 1 mm, so 9 mm
  // of room gives nine hashes. Texts that are too long keep their size and are cut.
  EXPECT_DOUBLE_EQ(p.fontSize, c.fontSize);
  EXPECT_DOUBLE_EQ(p.box.h, c.boxHeight);
  // The band below starts under the (stretched) band.
  EXPECT_DOUBLE_EQ(d.pages[0].texts[1].box.y, 10 + std::max(5.0, c.boxHeight));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, Fitting,
    ::testing::Values(
        FitCase{"ShortTextAsItIs", "Ala ma kota", 30, 5, false, false, false, {"Ala ma kota"}, 10, 5},
        FitCase{"LongTextCutAtTheEnd", "Przedsiębiorstwo", 11, 5, false, false, false, {"Przed"}, 10, 5},
        FitCase{"LineBreaksMakeLines", "Łódź\r\nul. Długa\nX", 30, 15, false, false, false, {"Łódź", "ul. Długa", "X"}, 10, 15},
        FitCase{"LinesBeyondTheBoxAreDropped", "a\nb\nc", 30, 10, false, false, false, {"a", "b"}, 10, 10},
        FitCase{"WrapAtBlanks", "Ala ma kota i psa", 11, 20, true, false, false, {"Ala", "ma", "kota", "i psa"}, 10, 20},
        FitCase{"WrapBreaksALongWord", "Konstantynopolitańczyk", 21, 15, true, false, false, {"Konstantyn", "opolitańcz", "yk"}, 10, 15},
        FitCase{"WrapClipsToTheBox", "Ala ma kota i psa", 11, 10, true, false, false, {"Ala", "ma"}, 10, 10},
        FitCase{"StretchShowsEveryLineAndGrowsTheBand", "Ala ma kota i psa", 11, 5, true, true, false, {"Ala", "ma", "kota", "i psa"}, 10, 20},
        FitCase{"AmountThatFits", "1234.5", 19, 5, false, false, true, {"1 234,50"}, 10, 5},
        // 12 characters need 24 mm; 17 mm of room: printed at 17/24 of the size, whole.
        FitCase{"AmountTooWideIsPrintedSmaller", "1234567.891", 18, 5, false, false, true, {"1 234 567,89"}, 10 * 17.0 / 24.0, 5},
        // At half the size 12 characters need 12 mm; 9 mm of room: no amount rather than a wrong one.
        FitCase{"AmountFarTooWideShowsHashes", "1234567.891", 10, 5, false, false, true, {"#########"}, 5, 5}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(Csv, FieldsLeftToRightQuotedWhereNeededInCp1250) {
  FixedEnvironment env(2019, 6, 30);
  MemorySource src({"OPIS", "KWOTA"});
  // Holds both the separator and quotation marks: the field must be quoted and its inner quotes
  // doubled.
  src.addRow({"Zapłata; część \"A\"", 1234.5});
  src.addRow({"Łódź", -2.0});
  Report r;
  r.bind("ds", src);
  auto& row = r.data("ds").addRow(5);
  // The right-hand object is added first on purpose; CSV columns must follow the x position, not
  // the order of adding.
  row.text(100, 0, 30, 5, "[ds.KWOTA]").amount();
  row.text(0, 0, 100, 5, "[Line#]. [ds.OPIS]");
  const Document d = lay(r);
  // The blank in "1 234,50" does not call for quotes. Lines end in CR LF, the last one included.
  EXPECT_EQ(report::csvText(d), "\"1. Zapłata; część \"\"A\"\"\";1 234,50\r\n2. Łódź;-2,00\r\n");
  TempFolder tmp;
  report::writeCsv(d, tmp.file("r.csv"));
  // csvText() gives UTF-8; the conversion to Cp1250 happens only on writing the file.
  EXPECT_EQ(sys::readFileBytes(tmp.file("r.csv")), text::toCp1250(report::csvText(d)));
  try {
    // The folder does not exist, so the file cannot be created; the error must carry the path that
    // was asked for.
    report::writeCsv(d, tmp.file("no/such/folder/r.csv"));
    FAIL() << "no error";
  } catch (const report::ReportError& e) {
    EXPECT_EQ(e.where(), tmp.file("no/such/folder/r.csv"));
  }
}

TEST(Find, FindsObjectsInTurnWithoutRegardToCaseAndWrapsRound) {
  MemorySource src({"N"});
  // The third text differs from the first in the case of Polish letters too, which a comparison of
  // ASCII letters alone would miss.
  for (const char* s : {"Łódź", "Kraków", "ŁÓDŹ Bałuty"}) src.addRow({s});
  Report r;
  r.bind("rows", src);
  auto& d = r.data("rows");
  d.addRow(5).text(0, 0, 50, 5, "[rows.N]");
  // Puts each text on a page of its own, so the hits below differ in page number while the
  // object's index stays 0.
  d.pagePerRow = true;
  const Document doc = lay(r);
  auto hit = report::findNext(doc, "łódź", std::nullopt);
  ASSERT_TRUE(hit);
  EXPECT_EQ(*hit, (report::FindHit{0, 0}));
  // Passing the last hit makes the search go on after it; the page with "Kraków" is skipped.
  hit = report::findNext(doc, "łódź", hit);
  ASSERT_TRUE(hit);
  EXPECT_EQ(*hit, (report::FindHit{2, 0}));
  // No match follows the last page's, so the search starts over and returns the first hit again.
  hit = report::findNext(doc, "łódź", hit);
  EXPECT_EQ(*hit, (report::FindHit{0, 0}));
  EXPECT_FALSE(report::findNext(doc, "Gdańsk", std::nullopt));
  // An empty text finds nothing, rather than matching the first object it meets.
  EXPECT_FALSE(report::findNext(doc, "", std::nullopt));
}

}  // namespace
