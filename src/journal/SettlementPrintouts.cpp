// The templates of the settlement reports and their variables.
#include "SettlementPrintouts.h"

#include <vector>

#include "PrintedCompany.h"
#include "qjTyp.h"
#include "text/polish.h"

namespace {

// The column tables of both reports end exactly here: 162 + 28 in frxReport140 and 168 + 22 in
// frxReport145 both give 190. Widening one column means narrowing another and moving the x of the
// columns between them.
constexpr double BodyWidth = 190;  // A4 portrait within 10 mm margins
constexpr const char* SettlementPrintAmountMask = "# ### ##0.00";
constexpr double FontSize = 7.5;

// Field("TransMast", "OPIS") gives [TransMast."OPIS"], an expression the report evaluates for the
// current row. The names go in unescaped, so they must not contain a quote.
std::string Field(const char* source, const char* field) { return "[" + std::string(source) + ".\"" + field + "\"]"; }

// SUM(TransMast.f) + SUM(RozliczDet.f): the transactions printed and their settlements printed.
std::string Both(const char* field) {
  // Returned without the square brackets, because Total and Difference each put it inside a single
  // bracketed expression, Difference twice.
  return "SUM(" + std::string(TransMastSource) + ".\"" + field + "\") + SUM(" + RozliczDetSource + ".\"" + field +
         "\")";
}

std::string Total(const char* field) { return "[" + Both(field) + "]"; }

// The inner parentheses matter because Both is itself a sum. With WN 100 + 0 and MA 30 + 20 the
// result is 100 - (30 + 20) = 50; without them it would be 100 - 30 + 20 = 90.
std::string Difference() { return "[" + Both("KWOTAWN") + " - (" + Both("KWOTAMA") + ")]"; }

struct Column {
  double x, w;
  const char* head;
};

// The company lines and the report's number with its title, from the top of the page header; returns where the
// next line starts.
double CompanyLines(report::Band& h) {
  h.text(0, 0, 130, 5, "[NazwaUPar1]").size(10).makeBold();
  h.text(0, 5, 130, 4, "[AdresUPar]").size(8);
  h.text(0, 9, 130, 4, "NIP : [NipUPar]").size(8);
  h.text(0, 13, 130, 4, "[MiastoWDR]").size(8);
  h.text(0, 18, 22, 6, "WDR : [NrWDR]").size(10).makeBold();
  h.text(22, 18.8, BodyWidth - 22, 6, "[OpisWDR]").size(9).wrap();
  return 24.5;
}

// Also fixes the height of the band at 6 mm below `y`, so it has to come after the lines above it
// are placed. In frxReport140 `y` is 24.5 and the header becomes 30.5 high.
void Heads(report::Band& h, double y, const std::vector<Column>& columns, double size = FontSize) {
  for (const Column& c : columns) h.text(c.x, y, c.w, 5.5, c.head).size(size).makeBold().center().box().shade();
  h.height = y + 6;
}

void PageFooter(report::Report& r) { report::StandardPageFooter(r, BodyWidth, " Druk : [DataWydr]  [SystemPar]"); }

// A totals line: the label, WN and MA under their columns, and WN minus MA under `diff` (on the same line when
// `diff` stands right of MA, else on a second line under MA, headed "WN-MA" under WN).
void Totals(report::Band& b, const std::string& label, double labelX, double labelW, const Column& wn, const Column& ma,
            const Column* diff) {
  // The second line ends at 5.5 + 4.5 = 10, hence the taller band without `diff`. The heights the
  // callers give to addFooter and summary repeat these two values.
  b.height = diff ? 6.5 : 10.5;
  b.line(0, 0.5, BodyWidth, 0.5, 0.2);
  b.text(labelX, 1, labelW, 5, label).size(8).makeBold().right();
  b.text(wn.x, 1, wn.w, 5, Total("KWOTAWN")).size(FontSize).makeBold().mask(SettlementPrintAmountMask).right();
  b.text(ma.x, 1, ma.w, 5, Total("KWOTAMA")).size(FontSize).makeBold().mask(SettlementPrintAmountMask).right();
  if (diff) {
    b.text(diff->x, 1, diff->w, 5, Difference()).size(FontSize).makeBold().mask(SettlementPrintAmountMask).right();
  } else {
    b.text(wn.x, 5.5, wn.w, 4.5, "WN-MA").size(FontSize).makeBold().right();
    b.text(ma.x, 5.5, ma.w, 4.5, Difference()).size(FontSize).makeBold().mask(SettlementPrintAmountMask).right();
  }
}

// The common start of both templates, so that they share the orientation and the page footer.
report::Report Base(const char* name) {
  report::Report r(name, report::Orientation::Portrait);
  PageFooter(r);
  return r;
}

}  // namespace

report::Report frxReport140() {
  report::Report r = Base("Rozrachunki konta");
  // The columns abut: each x is the x plus the width of the one before, for example 12 + 42 = 54
  // for `dowod`. The heads, the rows and the totals all take their positions from here.
  const Column trans{0, 12, "Trans"}, opis{12, 42, "Treść"}, dowod{54, 30, "Dowód"}, termin{84, 26, "Termin płatności"},
      wn{110, 26, "Winien"}, ma{136, 26, "MA"}, rozr{162, 28, "Rozrahunki"};
  Heads(r.pageHeader, CompanyLines(r.pageHeader), {trans, opis, dowod, termin, wn, ma, rozr});

  report::DataBand& rows = r.data(TransMastSource);
  report::Band& row = rows.addRow(4.5);
  // Draws the same cells for a transaction and for a settlement. Only the source, the weight and
  // the date column differ: a transaction shows its due date, a settlement its DATAD. The cells
  // take their height from the band, so the band must have its height first.
  const auto line = [&](report::Band& b, const char* src, const char* date, bool bold) {
    b.text(trans.x, 0, trans.w, b.height, Field(src, "NRTRANS")).size(FontSize).makeBold(bold).right();
    b.text(opis.x + 1, 0, opis.w - 1, b.height, Field(src, "OPIS")).size(FontSize).makeBold(bold);
    b.text(dowod.x, 0, dowod.w, b.height, Field(src, "DOWOD")).size(FontSize).makeBold(bold);
    b.text(termin.x, 0, termin.w, b.height, Field(src, date)).size(FontSize).makeBold(bold).center();
    b.text(wn.x, 0, wn.w, b.height, Field(src, "KWOTAWN"))
        .size(FontSize)
        .makeBold(bold)
        .mask(SettlementPrintAmountMask)
        .right();
    b.text(ma.x, 0, ma.w, b.height, Field(src, "KWOTAMA"))
        .size(FontSize)
        .makeBold(bold)
        .mask(SettlementPrintAmountMask)
        .right();
  };
  // A thin rule above each transaction sets it apart from the settlements of the one before.
  row.line(0, 0, BodyWidth, 0, 0.1);
  line(row, TransMastSource, "TERMINPL", true);
  // The settlements are matched to the transaction by NRTRANS on both sides, so the number has to
  // be present in both work tables.
  report::DataBand& settlements = rows.addDetail(RozliczDetSource, "NRTRANS", "NRTRANS");
  report::Band& srow = settlements.addRow(4.2);
  line(srow, RozliczDetSource, "DATAD", false);
  // A settlement row has this fixed word in the last column, which stays empty on a transaction
  // row.
  srow.text(rozr.x, 0, rozr.w, srow.height, "rozliczenie").size(6.5).center();

  // The label spans three columns, 42 + 30 + 26 = 98 from x 12, and so ends at 110 where WN
  // begins. Passing `rozr` puts the difference on the same line, in the column right of MA.
  Totals(rows.addFooter(6.5), "Razem WN-MA", opis.x, opis.w + dowod.w + termin.w, wn, ma, &rozr);
  Totals(r.summary(6.5), "Razem wszystkie transakcje WN-MA", opis.x, opis.w + dowod.w + termin.w, wn, ma, &rozr);
  return r;
}

report::Report frxReport145() {
  report::Report r = Base("Transakcje nierozliczone");
  constexpr double Size = 6.5;
  const Column lp{0, 6, "LP"}, nr{6, 11, "Nr trans."}, konto{17, 19, " Konto"}, nazwa{36, 28, " Nazwa konta"},
      dowod{64, 24, "Dowód"}, data{88, 16, "Data"}, termin{104, 17, " Termin płat."}, opis{121, 25, "Treść dokumentu"},
      wn{146, 22, "Suma WN"}, ma{168, 22, "Suma MA"};
  report::Band& h = r.pageHeader;
  // The subtitle goes at 24.5 and is 4.5 high, so it ends at 29; the heads follow at 24.5 + 5 =
  // 29.5 and the band becomes 35.5 high.
  const double y = CompanyLines(h);
  h.text(22, y, BodyWidth - 22, 4.5, "[OpisWDR2]").size(8);
  Heads(h, y + 5, {lp, nr, konto, nazwa, dowod, data, termin, opis, wn, ma}, 6);

  report::DataBand& rows = r.data(TransMastSource);
  rows.shadeEverySecondRow = true;
  report::Band& row = rows.addRow(4.5);
  // Returns the text object so that each call can go on to set its alignment, mask or weight, or
  // replace the size given here.
  const auto cell = [&](report::Band& b, const Column& c, const std::string& text) -> report::TextObject& {
    return b.text(c.x, 0, c.w, b.height, text).size(Size);
  };
  cell(row, lp, "[Line#]").right();
  cell(row, nr, Field(TransMastSource, "NRTRANS")).right();
  cell(row, konto, " " + Field(TransMastSource, "KONTO"));
  cell(row, nazwa, Field(TransMastSource, "NazwaKonta"));
  cell(row, dowod, Field(TransMastSource, "DOWOD"));
  cell(row, data, Field(TransMastSource, "DATAD")).center();
  cell(row, termin, Field(TransMastSource, "TERMINPL")).center().makeBold();
  cell(row, opis, Field(TransMastSource, "OPIS"));
  cell(row, wn, Field(TransMastSource, "KWOTAWN")).mask(SettlementPrintAmountMask).right();
  cell(row, ma, Field(TransMastSource, "KWOTAMA")).mask(SettlementPrintAmountMask).right();
  report::DataBand& settlements = rows.addDetail(RozliczDetSource, "NRTRANS", "NRTRANS");
  report::Band& srow = settlements.addRow(4.2);
  cell(srow, nr, Field(RozliczDetSource, "NRTRANS")).right();
  // RozliczDet has no account name, so this column carries the word that marks a settlement. The
  // running number, the account and the due date are left blank on these rows.
  cell(srow, nazwa, "   rozliczenie").size(6);
  cell(srow, dowod, Field(RozliczDetSource, "DOWOD"));
  cell(srow, data, Field(RozliczDetSource, "DATAD")).center();
  cell(srow, opis, Field(RozliczDetSource, "OPIS"));
  cell(srow, wn, Field(RozliczDetSource, "KWOTAWN")).mask(SettlementPrintAmountMask).right();
  cell(srow, ma, Field(RozliczDetSource, "KWOTAMA")).mask(SettlementPrintAmountMask).right();

  // MA already ends at the right edge of the body, so there is no column for the difference:
  // nullptr puts it on a second line, and the band needs 10.5. The label takes the whole width up
  // to WN, 146.
  Totals(rows.addFooter(10.5), "Do rozliczenia WN-MA", 0, wn.x, wn, ma, nullptr);
  Totals(r.summary(10.5), "Razem wszystkie transakcje WN-MA", 0, wn.x, wn, ma, nullptr);
  return r;
}

std::optional<report::Value> SettlementReportValue(std::string_view name, const std::string& subtitle) {
  // The case is ignored, so "[OpisWDR]" in the template finds "OPISWDR" here. Whole names are
  // compared, which keeps OPISWDR and OPISWDR2 apart.
  const auto is = [&](const char* n) { return text::equalNoCaseAscii(name, n); };
  // The company variables are asked first, so a name answered there never reaches the comparisons
  // below.
  if (auto company = report::CompanyVariable(CompanyVariablesOf(qj), name)) return company;
  if (is("NrWDR")) return report::Value(std::to_string(qj.PrintCode));
  if (is("OPISWDR")) return report::Value(qj.ReportTitle);
  if (is("OPISWDR2")) return report::Value(subtitle);
  return std::nullopt;
}
