// The statements windows' edge with the program-wide state: the engines' inputs read, their variables left.
#include "StatementsEdge.h"

#include "AnalyticsRules.h"
#include "BooksReader.h"
#include "qjTyp.h"
#include "sys/paths.h"

namespace {

// An empty optional means the run never reached the value, so the variable keeps its old content;
// an engaged one overwrites it, even with an empty text.
template <typename T>
void leave(T& variable, const std::optional<T>& value) {
  if (value) variable = *value;
}

}  // namespace

std::vector<BooksFolder> TurnoverFoldersOfProgramState() {
  std::vector<BooksFolder> folders = FiscalPeriodFolders(BooksYearOf(LoadedAnalyticsYear()), qj.DateFrom, qj.DateTo);
  // A fiscal year begun before the first year kept in the program: the previous year has no folder to read.
  if (folders.size() == 2 && !BooksReader::HasLines(folders.front().yearFolder)) folders.erase(folders.begin());
  // Only the first of two folders can be dropped: a single folder is returned even when it has no
  // lines.
  return folders;
}

void CollectWindowTurnovers(db::Dataset& table, AccountRange range) {
  // Set overwrites the bounds before the collection starts, so they stay changed even if it fails.
  // The range is not passed to CollectTurnovers.
  if (range == AccountRange::Set) {
    qj.AccountFrom = std::string(LowestAccount);
    qj.AccountTo = std::string(HighestAccount);
  }
  CollectTurnovers(table, BooksReader(TurnoverFoldersOfProgramState()));
}

AnalyticsYear LoadedAnalyticsYear() {
  AnalyticsYear y;
  y.CompanyFolder = qj.CompanyFolder;
  y.YearText = qj.YearText;
  y.CurrentYear = qj.CurrentYear;
  y.CurrentMonth = qj.CurrentMonth;
  y.FiscalStartMonth = qj.FiscalStartMonth;
  y.CalendarFiscalYear = qj.CalendarFiscalYear;
  y.OpeningBalanceDate = qj.OpeningBalanceDate;
  y.PrevOpeningBalanceDate = qj.PrevOpeningBalanceDate;
  return y;
}

TurnoverBalanceInputs TurnoverBalanceInputsOfProgramState(const AnalyticsPeriod& period) {
  TurnoverBalanceInputs in;
  in.PrintCode = qj.PrintCode;
  // The run compares both bounds as exact texts: only "000-" to "999-ZZZZZZZZZZ" counts as the
  // whole chart, which turns on the journal check and, for code 150, the zeroing of the totals.
  in.AccountFrom = qj.AccountFrom;
  in.AccountTo = qj.AccountTo;
  in.period = period;
  in.year = LoadedAnalyticsYear();
  return in;
}

void LeaveTurnoverBalanceVariables(const TurnoverBalanceVariables& v) {
  leave(qj.DocNumber, v.DocNumber);
  leave(qj.DocDate, v.DocDate);
  leave(qj.DescriptionText, v.DescriptionText);
  // These three are assigned without a test: after a run that found no document, LinkedDocNumber
  // is empty.
  qj.DocTotal = v.DocTotal;
  qj.LinkedDocNumber = v.LinkedDocNumber;
  qj.FormulaTermPrefix = v.FormulaTermPrefix;
  leave(qj.InputText, v.InputText);
  // A code 158 run sets neither date, so the program's period survives it.
  leave(qj.DateFrom, v.DateFrom);
  leave(qj.DateTo, v.DateTo);
}

YearCloseOutcome CloseYearOfProgramState() {
  qj.YearCloseMode = false;
  return CloseYear(LoadedAnalyticsYear());
}

SetFolders CurrentSetFolders() {
  // The order is positional: loaded year, previous year, system folder. With CurrentYear 2024 the
  // second path ends in "2023".
  return {sys::joinPath(qj.CompanyFolder, qj.YearText),
          sys::joinPath(qj.CompanyFolder, std::to_string(qj.CurrentYear - 1)),
          sys::joinPath(qj.DataRoot, qj.SystemFolderName)};
}

void LeaveCashReportVariables(const CashReportVariables& v) {
  leave(qj.DocNumber, v.DocNumber);
  leave(qj.DescriptionText, v.DescriptionText);
  leave(qj.DocDate, v.DocDate);
  leave(qj.LinkedDocNumber, v.LinkedDocNumber);
  leave(qj.FormulaTermPrefix, v.FormulaTermPrefix);
  // Unlike the values above, VatDate is copied without a test.
  qj.VatDate = v.VatDate;
}
