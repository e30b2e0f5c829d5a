// The template of the cash report's printout and its value handler.
#include "CashReportPrintout.h"

#include <string>
#include <vector>

#include "PrintedCompany.h"
#include "qjTyp.h"
#include "text/polish.h"

namespace {

// Builds the page layout of the printed report and answers the variables named in its texts.
// frxRepRapKas156 puts together header, footer, data row and summary, which hold bracketed
// expressions instead of values. The bound source supplies the rows and the column sums, while
// frxRepRapKas156GetValue takes the rest from `qj` and CashReportValues. Both sides must therefore
// describe the same run, and the title and the two days must be in `qj` before the variables are
// asked.
constexpr double CashBodyWidth = 190;  // A4 portrait within 10 mm margins
constexpr const char* CashAmountMask = "# ### ##0.00";

// The columns: running number, document, date, description, the two amounts.
constexpr double LpW = 10, DowodW = 32, DataW = 20, TrescW = 68, AmountW = 30;
// Each column starts where the one before it ends: 10, 42, 62, 130 and 160, and 160 + 30 gives
// CashBodyWidth. A column made wider must take its space from another, or the table no longer ends
// at the body's edge.
constexpr double DowodX = LpW, DataX = DowodX + DowodW, TrescX = DataX + DataW, WnX = TrescX + TrescW,
                 MaX = WnX + AmountW;

// For "DDATA" this gives [frxDBMemDrukRKT."DDATA"], so the argument must be a column of the bound
// table.
std::string CashField(const char* field) { return "[" + std::string(CashDetailSourceName) + ".\"" + field + "\"]"; }

// The column heads start at 29 and are 11 high, so they end at 40 and the height of 40.5 leaves a
// small gap before the first row. Moving them means changing the height too.
void CashPageHeader(report::Report& r) {
  report::Band& h = r.pageHeader;
  h.height = 40.5;
  report::CompanyPageHeader(h, CashBodyWidth);
  h.text(125, 9, CashBodyWidth - 125, 4, "WDR : [NrWdr]").size(8).makeBold().right();
  h.text(0, 15, CashBodyWidth, 7, "[OPISWDR]").size(13).makeBold().center();
  h.text(0, 22, CashBodyWidth, 5, "[MIESODDO]").size(9).center();
  // Column heads: the amounts under one head of two rows.
  const double y = 29;
  auto head = [&](double x, double yy, double w, double hh, const char* text) {
    h.text(x, yy, w, hh, text).size(7.5).makeBold().center().box().shade();
  };
  head(0, y, LpW, 11, "LP");
  head(DowodX, y, DowodW, 11, "Dowód");
  head(DataX, y, DataW, 11, "Data");
  head(TrescX, y, TrescW, 11, "TREŚĆ");
  head(WnX, y, 2 * AmountW, 5.5, "OBROTY (wybrany okres)");
  head(WnX, y + 5.5, AmountW, 5.5, "WN-PRZYCHÓD");
  head(MaX, y + 5.5, AmountW, 5.5, "MA-ROZCHÓD");
}

void CashPageFooter(report::Report& r) {
  report::StandardPageFooter(r, CashBodyWidth, "Druk : [DataWydr]   [SystemPar]");
}

// The cells use the same X and width constants as the column heads, which keeps the two aligned
// when a width changes.
void Rows(report::Report& r) {
  report::DataBand& rows = r.data(CashDetailSourceName);
  rows.shadeEverySecondRow = true;
  report::Band& row = rows.addRow(5);
  row.text(0, 0, LpW, 5, "[Line#]").size(8).right();
  row.text(DowodX, 0, DowodW, 5, CashField("DDOWOD")).size(8);
  row.text(DataX, 0, DataW, 5, CashField("DDATA")).size(8);
  row.text(TrescX, 0, TrescW, 5, CashField("DUWAGI1")).size(8);
  row.text(WnX, 0, AmountW, 5, CashField("DKWOTAWN")).size(8).mask(CashAmountMask).right();
  row.text(MaX, 0, AmountW, 5, CashField("DKWOTAMA")).size(8).mask(CashAmountMask).right();
}

// The summary: turnovers, balances, totals, the attachments and the signature boxes.
void CashSummary(report::Report& r) {
  report::Band& s = r.summary(78);
  s.line(0, 0.5, CashBodyWidth, 0.5, 0.3);
  const std::string sum = std::string("[SUM(") + CashDetailSourceName + ".\"";
  // Gives back a pointer because the deduced return type would otherwise copy the item, and
  // ->right() or ->shade() would then style only the copy.
  auto label = [&](double x, double y, double w, const char* text) {
    return &s.text(x, y, w, 5.5, text).size(8.5).makeBold().box();
  };
  auto amount = [&](double x, double y, const std::string& text) {
    s.text(x, y, AmountW, 5.5, text).size(8.5).makeBold().mask(CashAmountMask).right().box();
  };
  double y = 2;
  label(TrescX, y, TrescW, "Obroty")->right();
  amount(WnX, y, sum + "DKWOTAWN\")]");
  amount(MaX, y, sum + "DKWOTAMA\")]");
  y += 5.5;
  s.text(DataX, y, DataW, 11, "Stan").size(8.5).makeBold().center().box();
  // The previous balance stands in the debit column and the current one in the credit column, so
  // that the two totals meet. With a debit balance of 100 brought forward, receipts of 50 and
  // payments of 30, the closing balance is 120: 50 + 100 = 150 on the left and 30 + 120 = 150 on
  // the right.
  label(TrescX, y, TrescW, " poprzedni");
  amount(WnX, y, "[StanPoprzWN]");
  // The empty text is there for its box, which keeps the grid closed.
  amount(MaX, y, "");
  y += 5.5;
  label(TrescX, y, TrescW, " obecny");
  amount(WnX, y, "");
  amount(MaX, y, "[StanObecnMA]");
  y += 5.5;
  label(TrescX, y, TrescW, "Suma")->right().shade();
  amount(WnX, y, "[SumaWN]");
  amount(MaX, y, "[SumaMA]");

  // Attachments on the left of the totals.
  const double ay = 2;
  s.text(0, ay, DataX, 5.5, "Liczba załączników").size(8).makeBold().center().box().shade();
  s.text(0, ay + 5.5, DowodX + 10, 5.5, "KP").size(8).makeBold().center().box();
  s.text(DowodX + 10, ay + 5.5, DataX - DowodX - 10, 5.5, "[LiczbaKP]").size(8).center().box();
  s.text(0, ay + 11, DowodX + 10, 5.5, "KW").size(8).makeBold().center().box();
  s.text(DowodX + 10, ay + 11, DataX - DowodX - 10, 5.5, "[LiczbaKW]").size(8).center().box();

  // Signatures: who made and checked it, and the booking.
  const double py = 30;
  s.text(0, py, 80, 5.5, "PODPISY").size(8).makeBold().center().box().shade();
  s.text(0, py + 5.5, 40, 5.5, "Sporządził").size(8).center().box();
  s.text(40, py + 5.5, 40, 5.5, "Sprawdził").size(8).center().box();
  s.text(0, py + 11, 40, 20, "").box();
  s.text(40, py + 11, 40, 20, "").box();
  // The booking block takes the right 100 of the width in four boxes of 25. Its lowest boxes end
  // at 30 + 11 + 20 = 61, inside the band's 78.
  const double kx = 90, kw = CashBodyWidth - kx;
  s.text(kx, py, kw, 5.5, "KSIĘGOWANO").size(8).makeBold().center().box().shade();
  const char* heads[] = {"Dzień", "Strona", "Pozycja", "Podpis"};
  for (int i = 0; i < 4; ++i) {
    s.text(kx + kw / 4 * i, py + 5.5, kw / 4, 5.5, heads[i]).size(8).center().box();
    s.text(kx + kw / 4 * i, py + 11, kw / 4, 20, "").box();
  }
}

}  // namespace

// One template serves both codes, since the title on the page is the variable OPISWDR and not the
// name given here.
report::Report frxRepRapKas156() {
  report::Report r("Raport kasowy", report::Orientation::Portrait);
  CashPageHeader(r);
  CashPageFooter(r);
  Rows(r);
  CashSummary(r);
  return r;
}

std::optional<report::Value> frxRepRapKas156GetValue(std::string_view name, const CashReportValues& values) {
  const auto is = [&](const char* n) { return text::equalNoCaseAscii(name, n); };
  // Company variables are tried first, so a name answered there does not reach the tests below.
  if (auto company = report::CompanyVariable(CompanyVariablesOf(qj), name)) return company;
  if (is("OPISWDR")) return report::Value(qj.ReportTitle);
  if (is("MIESODDO")) return report::Value(" od " + qj.DateFrom + "  do " + qj.DateTo);
  if (is("StanPoprzWN")) return report::Value(values.StanPoprzWN);
  if (is("StanObecnMA")) return report::Value(values.StanObecnMA);
  if (is("SumaWN")) return report::Value(values.SumaWN);
  if (is("SumaMA")) return report::Value(values.SumaMA);
  if (is("NrWdr")) return report::Value(values.NrWdr);
  if (is("LiczbaKP")) return report::Value(values.LiczbaKP);
  if (is("LiczbaKW")) return report::Value(values.LiczbaKW);
  return std::nullopt;
}
