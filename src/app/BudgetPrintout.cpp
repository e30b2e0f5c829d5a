// The template of the budget printout.
#include "BudgetPrintout.h"

#include <string>

namespace {

// Builds the report template by filling four parts in turn: page header, page footer, the detail
// row and the summary. No amount is calculated here: texts in square brackets are expressions that
// get their values when the report is printed, from variables, dataset fields or sums. One set of
// column offsets serves the heads, the rows and the sums, which keeps them aligned.
constexpr double BudgetBodyWidth = 190;  // A4 portrait within 10 mm margins
constexpr const char* BudgetAmountMask = "### ### ##0.00";
constexpr const char* BudgetPercentMask = "# ### ##0.00";

// The columns: line, account, name, plan, realisation, percentage.
constexpr double LpW = 10, SymbolW = 32, NameW = 74, AmountW = 27,
                 PercentW = BudgetBodyWidth - LpW - SymbolW - NameW - 2 * AmountW;
// Each column starts where the one before it ends: 10, 42, 116, 143 and 170. The percentage column
// takes what is left, 190 - 10 - 32 - 74 - 54 = 20, so widening another column narrows it.
constexpr double SymbolX = LpW, NameX = SymbolX + SymbolW, PlanX = NameX + NameW, RealX = PlanX + AmountW,
                 PercentX = RealX + AmountW;

// The double quotes are part of the expression: SYMBOL becomes [frxDBBudzetDetT."SYMBOL"].
std::string BudgetField(const char* field) { return "[" + std::string(BudgetDetailSourceName) + ".\"" + field + "\"]"; }

void BudgetPageHeader(report::Report& r) {
  report::Band& h = r.pageHeader;
  h.height = 36;
  h.text(0, 0, 125, 5, "[NazwaUPar1]").size(10).makeBold();
  h.text(125, 0, BudgetBodyWidth - 125, 5, "[MiastoWDR]").size(8).right();
  h.text(0, 5, 125, 4, "[AdresUPar]").size(8);
  h.text(125, 5, BudgetBodyWidth - 125, 4, "WDR : [NrWDR]").size(8).makeBold().right();
  h.text(0, 12, BudgetBodyWidth, 7, "[OPISWDR]").size(13).makeBold().center();
  h.text(0, 19, BudgetBodyWidth, 5, "za okres : [MIESODDO]").size(9).center();
  // The heads are 8 high, so from 28 they end at 36, exactly the height of the band; moving them
  // means changing that height too.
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

void BudgetPageFooter(report::Report& r) {
  report::StandardPageFooter(r, BudgetBodyWidth, "Druk : [DataWydr] [SystemPar]");
}

void BudgetRows(report::Report& r) {
  report::DataBand& rows = r.data(BudgetDetailSourceName);
  rows.shadeEverySecondRow = true;
  report::Band& row = rows.addRow(5);
  row.text(0, 0, LpW, 5, "[Line#]").size(8).right();
  row.text(SymbolX + 2, 0, SymbolW - 2, 5, BudgetField("SYMBOL")).size(8);
  row.text(NameX + 1, 0, NameW - 1, 5, BudgetField("NAZWA")).size(8);
  row.text(PlanX, 0, AmountW, 5, BudgetField("KWOTAPLAN")).size(8).mask(BudgetAmountMask).right();
  row.text(RealX, 0, AmountW, 5, BudgetField("KWOTAREAL")).size(8).mask(BudgetAmountMask).right();
  row.text(PercentX, 0, PercentW, 5, BudgetField("PROCWYK")).size(8).mask(BudgetPercentMask).right();
}

void BudgetSummary(report::Report& r) {
  report::Band& s = r.summary(8);
  s.line(0, 0.5, BudgetBodyWidth, 0.5, 0.3);
  // Left open: each use appends its field name and the closing quote and brackets.
  const std::string sum = std::string("[SUM(") + BudgetDetailSourceName + ".\"";
  s.text(NameX, 1.5, NameW, 5.5, "Razem :").size(8.5).makeBold().right();
  s.text(PlanX, 1.5, AmountW, 5.5, sum + "KWOTAPLAN\")]").size(8.5).makeBold().mask(BudgetAmountMask).right().box();
  s.text(RealX, 1.5, AmountW, 5.5, sum + "KWOTAREAL\")]").size(8.5).makeBold().mask(BudgetAmountMask).right().box();
  // Percentages of lines cannot be added up, so the total is the variable ProcWyk and not a SUM
  // over PROCWYK. Plans of 100 and 300 realised at 100% and 50% give 250 of 400, which is 62.5%,
  // not 150%.
  s.text(PercentX, 1.5, PercentW, 5.5, "[ProcWyk]").size(8.5).makeBold().mask(BudgetPercentMask).right().box();
}

}  // namespace

report::Report frxReportBudz220() {
  report::Report r("Plan roczny", report::Orientation::Portrait);
  BudgetPageHeader(r);
  BudgetPageFooter(r);
  BudgetRows(r);
  BudgetSummary(r);
  return r;
}
