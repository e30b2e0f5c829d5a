// The settlements' prompts through the program's message boxes, and the loaded year from the program-wide state.
#include "SettlementPrompts.h"

#include "CompanyYear.h"
#include "Messages.h"
#include "qjTyp.h"

// Ties the settlement code to the running program: the message boxes and the loaded year held in
// qj are handed over as plain structs, and the last numbers used are written back to qj
// afterwards.
SettlementPrompts HostSettlementPrompts() {
  SettlementPrompts p;
  p.warning = [](const std::string& caption, const std::string& text) { ShowWarning(caption, text); };
  p.askYesNo = [](const std::string& caption, const std::string& text) {
    return AskYesNo(caption, text, ui::Icon::Information);
  };
  return p;
}

SettlementYear LoadedSettlementYear() {
  SettlementYear y;
  y.yearFolder = YearFolderPath();
  y.receivablesPrefix = qj.ReceivablesPrefix;
  y.payablesPrefix = qj.PayablesPrefix;
  y.vatPayerCode = qj.VatPayerCode;
  y.deductionRatio = qj.DeductionRatio;
  y.dateYearFirst = qj.DateYearFirst;
  y.dateSeparator = qj.DateSeparatorText;
  y.printDate = qj.PrintDate;
  return y;
}

// Both numbers replace those in qj without a comparison, so the counters passed must be the latest
// ones.
void HandBackSettlementCounters(const SettlementCounters& counters) {
  qj.LastTransactionNo = counters.LastTransactionNo;
  qj.LastSettlementId = counters.LastSettlementId;
}
