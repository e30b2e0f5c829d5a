// The template of the budget printout.
#include "BudgetPrintout.h"

#include <string>

namespace {

constexpr double BodyWidth = 190;  // A4 portrait within 10 mm margins
constexpr const char* AmountMask = "### ### ##0.00";
constexpr const char* PercentMask = "# ### ##0.00";

// The columns: line, account, name, plan, realisation, percentage.
constexpr double LpW = 10, SymbolW = 32, NameW = 74, AmountW = 27,
                 PercentW = BodyWidth - LpW - SymbolW - NameW - 2 * AmountW;
constexpr double SymbolX = LpW, NameX = SymbolX + SymbolW, PlanX = NameX + NameW, RealX = PlanX + AmountW,
                 PercentX = RealX + AmountW;

std::string Field(const char* field) { return "[" + std::string(BudgetDetailSourceName) + ".\"" + field + "\"]"; }

void PageHeader(report::Report& r) {
  report::Band& h = r.pageHeader;
  h.height = 36;
  h.text(0, 0, 125, 5, "[NazwaUPar1]").size(10).makeBold();
  h.text(125, 0, BodyWidth - 125, 5, "[MiastoWDR]").size(8).right();
  h.text(0, 5, 125, 4, "[AdresUPar]").size(8);
  h.text(125, 5, BodyWidth - 125, 4, "WDR : [NrWDR]").size(8).makeBold().right();
  h.text(0, 12, BodyWidth, 7, "[OPISWDR]").size(13).makeBold().center();
  h.text(0, 19, BodyWidth, 5, "za okres : [MIESODDO]").size(9).center();
  const double y = 28;
  auto head = [&](double x, double w, const char* text) {
    h.text(x, y, w, 8, text).size(8).makeBold().center().box().shade();
  };
  head(0, LpW, "LP");
  head(SymbolX, SymbolW, "Symbol");
  head(NameX, NameW, "Nazwa ");
  head(PlanX, AmountW, "Plan");
  head(RealX, AmountW, "Realizacja");
  head(PercentX, PercentW, "% Wyk.");
}

void PageFooter(report::Report& r) { report::StandardPageFooter(r, BodyWidth, "Druk : [DataWydr] [SystemPar]"); }

void Rows(report::Report& r) {
  report::DataBand& rows = r.data(BudgetDetailSourceName);
  rows.shadeEverySecondRow = true;
  report::Band& row = rows.addRow(5);
  row.text(0, 0, LpW, 5, "[Line#]").size(8).right();
  row.text(SymbolX + 2, 0, SymbolW - 2, 5, Field("SYMBOL")).size(8);
  row.text(NameX + 1, 0, NameW - 1, 5, Field("NAZWA")).size(8);
  row.text(PlanX, 0, AmountW, 5, Field("KWOTAPLAN")).size(8).mask(AmountMask).right();
  row.text(RealX, 0, AmountW, 5, Field("KWOTAREAL")).size(8).mask(AmountMask).right();
  row.text(PercentX, 0, PercentW, 5, Field("PROCWYK")).size(8).mask(PercentMask).right();
}

void Summary(report::Report& r) {
  report::Band& s = r.summary(8);
  s.line(0, 0.5, BodyWidth, 0.5, 0.3);
  const std::string sum = std::string("[SUM(") + BudgetDetailSourceName + ".\"";
  s.text(NameX, 1.5, NameW, 5.5, "Razem :").size(8.5).makeBold().right();
  s.text(PlanX, 1.5, AmountW, 5.5, sum + "KWOTAPLAN\")]").size(8.5).makeBold().mask(AmountMask).right().box();
  s.text(RealX, 1.5, AmountW, 5.5, sum + "KWOTAREAL\")]").size(8.5).makeBold().mask(AmountMask).right().box();
  s.text(PercentX, 1.5, PercentW, 5.5, "[ProcWyk]").size(8.5).makeBold().mask(PercentMask).right().box();
}

}  // namespace

report::Report frxReportBudz220() {
  report::Report r("Plan roczny", report::Orientation::Portrait);
  PageHeader(r);
  PageFooter(r);
  Rows(r);
  Summary(r);
  return r;
}
