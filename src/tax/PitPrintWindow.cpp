// The print command of the tax-advance windows at their edge.
#include "PitPrintWindow.h"

#include "Messages.h"
#include "PitPrint.h"
#include "PitPrintReports.h"
#include "ReportPreview.h"
#include "qjTyp.h"
#include "report/DatasetSource.h"

namespace {

// Prints one loaded month in three steps: the month is written into a temporary print record, the
// user picks a layout, and the report is previewed. Box values reach the report through the bound
// record, while the payer and the rate come from the program-wide qj, read anew each time a
// handler is asked.
PitPrintVariables ProgramPartner() { return {qj.PartnerName, qj.PartnerAddress, qj.PartnerNip, qj.CitRate}; }

}  // namespace

std::optional<report::Value> frxRepPit5w1GetValue(std::string_view name) {
  return PitPrintVariable(PitKind::Pit5, ProgramPartner(), name);
}

std::optional<report::Value> frxRepPit5_Lw1GetValue(std::string_view name) {
  return PitPrintVariable(PitKind::Pit5L, ProgramPartner(), name);
}

void PrintPitMonth(PitSession& s, const PitUnitState& u, QWidget* owner) {
  const PitKind kind = s.kind;
  db::Dataset print;  // MemDrPIT5 / MemDrPIT5L
  CreatePitPrintTable(print, kind);
  FillPitPrintRecord(print, kind,
                     {s.period.CurrentMonth, s.in.yearText, &s.cdsDll, &s.Pit5T, u.CompanyRevenue, u.CompanyCosts});
  const PitPrintChoice q = PitPrintQuestion(kind);
  const bool simplified = AskYesNo(q.caption, q.text, ui::Icon::Information);
  report::Report r = simplified ? PitSimplifiedReport(kind) : PitExtendedReport(kind);
  report::DatasetSource source(print);
  r.bind(PitPrintSourceName(kind), source);
  // The same kind picks the table, question, layout, source name and handler, so the two forms
  // never mix.
  r.onGetValue(kind == PitKind::Pit5 ? frxRepPit5w1GetValue : frxRepPit5_Lw1GetValue);
  PreviewReport(r, owner, 1.0);  // the form at its real size
  print.close();
}
