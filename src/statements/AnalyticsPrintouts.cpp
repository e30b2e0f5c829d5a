// The templates of the account analytics printouts and their value handler.
#include "AnalyticsPrintouts.h"

#include <string>
#include <vector>

#include "AnalyticsRules.h"
#include "PrintedCompany.h"
#include "qjTyp.h"
#include "text/polish.h"

namespace {

// The column widths of each printout below, and of each of its head rows, add up to this (150: 18
// + 30 + 8 + 28 + 24 + 24 + 58 = 190). Nothing checks the sum, so a column made wider must take
// its width from another one.
constexpr double BodyWidth = 190;  // A4 portrait within 10 mm margins
constexpr const char* AmountMask = "# ### ##0.00";

// Gives the bracketed expression that stands in a template, not the value: source X and field
// KONTO become [X."KONTO"].
std::string Field(const char* source, const char* field) { return "[" + std::string(source) + ".\"" + field + "\"]"; }

// One list type serves both heads and rows: PageHeader prints `head` and never looks at `field`,
// Row does the opposite, so either may be left empty where only the other is used. `amount`
// centres a head, and gives a row's cell the amount mask and right alignment.
struct Column {
  double width;
  const char* head;
  const char* field;
  bool amount = false;
};

// The page header: the company on the left, the town and print date on the right, the report number with the
// title, and the column heads (one or two rows) from y = 24.
void PageHeader(report::Report& r, const std::string& number, const std::vector<std::vector<Column>>& heads) {
  report::Band& h = r.pageHeader;
  // The height follows the number of head rows: one gives 24 + 5.5 + 0.5 = 30, two give 35.5. The
  // 24 here and the starting y of the heads below must change together.
  h.height = 24 + 5.5 * static_cast<double>(heads.size()) + 0.5;
  report::CompanyPageHeader(h, BodyWidth);
  h.text(0, 15, 28, 7, "WDR : " + number).size(11).makeBold();
  h.text(28, 15, BodyWidth - 28, 7, "[OPISWDR]").size(9).makeBold();
  double y = 24;
  for (const std::vector<Column>& row : heads) {
    double x = 0;
    for (const Column& c : row) {
      report::TextObject& t = h.text(x, y, c.width, 5.5, c.head).size(7.5).makeBold().box().shade();
      if (c.amount) t.center();
      x += c.width;
    }
    y += 5.5;
  }
}

void PageFooter(report::Report& r) { report::StandardPageFooter(r, BodyWidth, "Druk : [DataWydr]   [SystemPar]"); }

// One row of the columns over `source`.
void Row(report::Band& row, const char* source, const std::vector<Column>& columns) {
  double x = 0;
  for (const Column& c : columns) {
    // The cell is as high as the band, so the band must have its height before this is called; the
    // callers pass it to addRow.
    report::TextObject& t = row.text(x, 0, c.width, row.height, Field(source, c.field)).size(7.5);
    if (c.amount) t.mask(AmountMask).right();
    x += c.width;
  }
}

// A group per account: KONTO and TEKST1 over its rows.
void AccountGroup(report::DataBand& rows) {
  report::Group& g = rows.groupBy("KONTO");
  g.header.height = 6;
  g.header.text(0, 0.5, 38, 5, Field(RejaSourceName, "KONTO")).size(8).makeBold();
  g.header.text(38, 0.5, BodyWidth - 38, 5, Field(RejaSourceName, "TEKST1")).size(8).makeBold();
  g.footer.height = 1.5;
  g.footer.line(0, 0.7, BodyWidth, 0.7, 0.1);
}

// The closing summary "PODSUMOWANIE KONT": the range and the eight lines of the summary record.
void Summary(report::Report& r) {
  report::DataBand& s = r.data(SummarySourceName);
  // The boxes OBROTY and SALDO end at 13.5 + 5.5 = 19, the height of this header, so they touch
  // the table drawn in the row band. Each is 65 wide and covers two of its 32.5 columns.
  report::Band& head = s.addHeader(19);
  head.text(0, 2, BodyWidth, 6, "PODSUMOWANIE KONT").size(11).makeBold().center();
  head.text(0, 8, BodyWidth, 5, "Konta od : [OdKonto]   do : [DoKonto]").size(8).center();
  head.text(60, 13.5, 65, 5.5, "OBROTY").size(8).makeBold().center().box().shade();
  head.text(125, 13.5, 65, 5.5, "SALDO").size(8).makeBold().center().box().shade();
  struct Line {
    const char* label;
    const char* fields[4];
  };
  // The four fields of a line go under WN, MA of OBROTY and then WN, MA of SALDO, so their order
  // here decides the column each amount is printed in.
  const Line lines[] = {
      {"B.O.", {"PBOWN", "PBOMA", "C01", "C02"}},
      {"Początek  miesiąca", {"PPOCZWN", "PPOCZMA", "C03", "C04"}},
      {"MIESIĘCZNIE", {"PMCWN", "PMCMA", "C05", "C06"}},
      {"ROK NARASTAJĄCO", {"CROKWN", "CROKMA", "C07", "C08"}},
      {"B.Z.  NARASTAJĄCO", {"CNARWN", "CNARMA", "C09", "C10"}},
      {"Suma ( 4.. 469 )", {"P4WN", "P4MA", "C11", "C12"}},
      {"Konto  490", {"P490WN", "P490MA", "C13", "C14"}},
      {"Suma  5..", {"P5WN", "P5MA", "C15", "C16"}},
  };
  // All eight lines stand in one band, as they are different fields of the same record and not
  // rows of their own. Nine times 5 is the WN/MA heads plus the eight lines, with 1 to spare;
  // another line needs a bigger factor.
  report::Band& row = s.addRow(5.0 * 9 + 1);
  const char* heads[] = {"WN", "MA", "WN", "MA"};
  for (int i = 0; i < 4; ++i) row.text(60 + 32.5 * i, 0, 32.5, 5, heads[i]).size(7.5).makeBold().center().box();
  double y = 5;
  for (const Line& l : lines) {
    row.text(0, y, 60, 5, l.label).size(8).box();
    for (int i = 0; i < 4; ++i)
      row.text(60 + 32.5 * i, y, 32.5, 5, Field(SummarySourceName, l.fields[i])).size(8).mask(AmountMask).right().box();
    y += 5;
  }
}

report::Report Base(const char* name) {
  report::Report r(name, report::Orientation::Portrait);
  PageFooter(r);
  return r;
}

}  // namespace

report::Report frxReport150() {
  report::Report r = Base("Analityka kont");
  const std::vector<Column> columns = {{18, "Data", "TEKST3"},      {30, "Dowód", "DOWOD"},
                                       {8, "Lp.", "LPDOW"},         {28, "Konto przeciwne", "KTOPRZEC"},
                                       {24, "WN", "LICZBA1", true}, {24, "MA", "LICZBA2", true},
                                       {58, "Treść", "TEKST2"}};
  // The first head row repeats the 38 and BodyWidth - 38 split of AccountGroup's header, the
  // second the widths of `columns`, where one head of 48 spans the two amounts of 24.
  PageHeader(r, "150",
             {{{38, "Konto", ""}, {BodyWidth - 38, " Nazwa konta", ""}},
              {{18, "Data", ""},
               {30, "Dowód", ""},
               {8, "Lp.", ""},
               {28, "Konto przeciwne", ""},
               {48, "Obroty   WN          MA", "", true},
               {58, "Treść", ""}}});
  report::DataBand& rows = r.data(RejaSourceName);
  AccountGroup(rows);
  report::Band& row = rows.addRow(4.5);
  Row(row, RejaSourceName, columns);
  Summary(r);
  return r;
}

report::Report frxReport152() {
  report::Report r = Base("Syntetyka kont");
  const std::vector<Column> columns = {{38, "", "KONTO"},           {56, "", "TEKST3"},
                                       {24, "WN", "LICZBA1", true}, {24, "MA", "LICZBA2", true},
                                       {24, "WN", "LICZBA3", true}, {24, "MA", "LICZBA4", true}};
  // The number is a variable here, not fixed text as in the other two printouts;
  // frxReport150GetValue works it out from the print code. In the second head row the blank 94
  // spans the 38 and 56 above it.
  PageHeader(r, "[NrWDR]",
             {{{38, "Konto", ""}, {56, " Nazwa konta", ""}, {48, "Obroty", "", true}, {48, "Saldo", "", true}},
              {{94, "", ""}, {24, "WN", "", true}, {24, "MA", "", true}, {24, "WN", "", true}, {24, "MA", "", true}}});
  report::DataBand& rows = r.data(RejaSourceName);
  AccountGroup(rows);
  report::Band& row = rows.addRow(4.5);
  // The row kind under the account's name; the account itself stands in the group's header.
  std::vector<Column> shown = columns;
  // Only the field is emptied; the width stays, so that TEKST3 still starts at 38, under its head.
  shown[0] = {38, "", ""};
  double x = 0;
  for (const Column& c : shown) {
    // Row has no such test and would print an expression with an empty field name, hence the
    // separate loop. The step in x below stays outside the test, so a skipped column keeps its
    // place.
    if (*c.field) {
      report::TextObject& t = row.text(x, 0, c.width, row.height, Field(RejaSourceName, c.field)).size(7.5);
      if (c.amount) t.mask(AmountMask).right();
    }
    x += c.width;
  }
  Summary(r);
  return r;
}

report::Report frxReport158() {
  report::Report r = Base("Bilans otwarcia");
  const std::vector<Column> columns = {{38, "Konto", "DKONTO"},
                                       {92, "Nazwa konta", "DNAZWAKTO"},
                                       {30, "Obroty WN", "DKWOTAWN", true},
                                       {30, "Obroty MA", "DKWOTAMA", true}};
  // Here a single list gives both the heads and the rows, so the two cannot drift apart.
  PageHeader(r, "158", {columns});
  report::DataBand& rows = r.data(DetailSourceName);
  rows.shadeEverySecondRow = true;
  report::Band& row = rows.addRow(4.5);
  Row(row, DetailSourceName, columns);
  report::Band& sums = rows.addFooter(6);
  sums.line(0, 0.5, BodyWidth, 0.5, 0.2);
  sums.text(38, 1, 92, 5, "Razem :").size(8).makeBold().right();
  // The sums sit under their columns by hand-set positions: 38 + 92 = 130 for WN and 130 + 30 =
  // 160 for MA. A changed width in `columns` has to be carried over here.
  sums.text(130, 1, 30, 5, "[SUM(" + std::string(DetailSourceName) + ".\"DKWOTAWN\")]")
      .size(8)
      .makeBold()
      .mask(AmountMask)
      .right();
  sums.text(160, 1, 30, 5, "[SUM(" + std::string(DetailSourceName) + ".\"DKWOTAMA\")]")
      .size(8)
      .makeBold()
      .mask(AmountMask)
      .right();
  Summary(r);
  return r;
}

// Besides the company's names it answers those in the shared parts: [OPISWDR] of PageHeader,
// [OdKonto] and [DoKonto] of Summary. The values are read from `qj` at the time of the call, not
// when the template is built.
std::optional<report::Value> frxReport150GetValue(std::string_view name) {
  const auto is = [&](const char* n) { return text::equalNoCaseAscii(name, n); };
  // The company's variables are asked first, so a name they answer never reaches the comparisons
  // below.
  if (auto company = report::CompanyVariable(CompanyVariablesOf(qj), name)) return company;
  if (is("OPISWDR")) return report::Value(qj.ReportTitle);
  if (is("OdKonto")) return report::Value(qj.AccountFrom);
  if (is("DoKonto")) return report::Value(qj.AccountTo);
  if (is("NrWDR")) {
    // A print code without a report number gives the same empty result as an unknown name.
    if (auto n = AnalyticsReportNumber(qj.PrintCode)) return report::Value(*n);
    return std::nullopt;
  }
  return std::nullopt;
}
