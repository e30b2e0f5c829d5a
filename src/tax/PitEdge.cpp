// The tax-advance windows' reads and writes of the program-wide state.
#include "PitEdge.h"

#include "AnalyticsRules.h"
#include "qjTyp.h"

PitOpeningInputs PitOpeningInputsOfProgramState() {
  PitOpeningInputs in;
  in.paramFolder = ParamFolderPath();
  in.companyFolder = qj.CompanyFolder;
  in.companySymbol = qj.CompanySymbol;
  in.yearText = qj.YearText;
  in.currentMonth = qj.CurrentMonth;
  return in;
}

void LeavePitPeriod(const PitSession& s) {
  qj.CurrentMonth = s.period.CurrentMonth;
  qj.WorkMonthText = s.period.WorkMonthText;
  qj.DaysInMonthText = s.period.DaysInMonthText;
  qj.DateFrom = s.period.DateFrom;
  qj.DateTo = s.period.DateTo;
  // Any other kind leaves the program's CitRate as it was.
  if (s.kind == PitKind::Pit5L) qj.CitRate = s.rates.citRate;
}

// The period goes out through LeavePitPeriod, so a load leaves the same values as the creation and
// the account range besides.
void LeavePitLoad(const PitSession& s) {
  LeavePitPeriod(s);
  qj.AccountFrom = std::string(LowestAccount);
  qj.AccountTo = std::string(HighestAccount);
}

// The month comes as a parameter because s.period still holds the window's month. The dates and
// the day count are not put back here.
void RestoreOpeningMonth(const PitSession& s, int openingMonth) {
  qj.WorkMonthText = s.period.WorkMonthText;
  qj.CurrentMonth = openingMonth;
}
