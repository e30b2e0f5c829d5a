// The company-year's adapters over the program-wide state: the only place the company-year opening, its close,
// the company's editing and the year set-up read and leave it (CompanyYearEdge.h says which values and why).
#include "CompanyYearEdge.h"

#include "CompanyEditing.h"
#include "ProgramStart.h"
#include "Wfkproc.h"
#include "qjTyp.h"
#include "sys/paths.h"

// The month indexes MonthNames directly, so it has to be a valid position in that table.
// DaysInMonthText also depends on qj.CurrentYear: set the year first, and call this again after a
// year change, since February has 28 days in 2019 and 29 in 2020.
void SetCurrentMonth(int month) {
  qj.CurrentMonth = month;
  qj.MonthName = MonthNames[static_cast<std::size_t>(month)];
  qj.MonthText = MonthTextOf(month);
  qj.DaysInMonthText = DaysInMonthOf(month, qj.CurrentYear);
}

std::string MainWindowCaption() {
  return MainWindowCaptionOf(qj.SystemCaption, qj.YearText, qj.CurrentMonth, qj.CompanyCaption);
}

// Gathers the place from the state as it stands now. The strings are copies, so a later change of
// qj does not reach a place already taken.
CompanyYearPlace LoadedCompanyYear() {
  CompanyYearPlace place;
  place.companySymbol = qj.CompanySymbol;
  place.companyFolder = qj.CompanyFolder;
  place.systemFolder = SystemFolderPath();
  place.yearText = qj.YearText;
  place.currentYear = qj.CurrentYear;
  place.monthText = qj.MonthText;
  place.todayText = qj.TodayText;
  place.vatPayerCode = qj.VatPayerCode;
  return place;
}

// The caption is built from qj.CompanySymbol, not from the row, so the symbol must already be that
// of the row's company. Without withCaption the old caption stays, even when the short name
// changes.
void LeaveCompanyRow(const CompanyRow& row, bool withCaption) {
  qj.CompanyShortName = row.CompanyShortName;
  if (withCaption) qj.CompanyCaption = qj.CompanySymbol + " - " + row.CompanyShortName;
  qj.CompanyNip = row.CompanyNip;
  qj.CompanyRegon = row.CompanyRegon;
  qj.CompanyBankAccount = row.CompanyBankAccount;
  qj.CompanyName1 = row.CompanyName1;
  qj.CompanyName2 = row.CompanyName2;
  qj.CompanyCity = row.CompanyCity;
  qj.CompanyPostCode = row.CompanyPostCode;
  qj.CompanyAddress = row.CompanyAddress;
  qj.VatOfficeName = row.VatOfficeName;
  qj.VatOfficeAccount = row.VatOfficeAccount;
  qj.CitOfficeName = row.CitOfficeName;
  qj.CitOfficeAccount = row.CitOfficeAccount;
  qj.VatPayerCode = row.VatPayerCode;
}

// The counterpart of LeaveYearParameters; keep both field lists the same.
// WriteYearParametersOnClose sends the values through both, so a field left out here would come
// back as its struct default, for example CitRate as 19.
YearParameterValues LoadedYearParameters() {
  YearParameterValues v;
  v.CostSettlementAccount = qj.CostSettlementAccount;
  v.CashAccountPrefix = qj.CashAccountPrefix;
  v.BankAccountPrefix = qj.BankAccountPrefix;
  v.ReceivablesPrefix = qj.ReceivablesPrefix;
  v.PayablesPrefix = qj.PayablesPrefix;
  v.DeductionRatio = qj.DeductionRatio;
  v.PurchaseVatAccount = qj.PurchaseVatAccount;
  v.SalesVatAccount = qj.SalesVatAccount;
  v.YearCitRate = qj.YearCitRate;
  v.CitRate = qj.CitRate;
  v.QuarterlyVat = qj.QuarterlyVat;
  v.NumberingMode = qj.NumberingMode;
  v.fiscal.OpeningBalanceDate = qj.OpeningBalanceDate;
  v.fiscal.FiscalStartMonth = qj.FiscalStartMonth;
  v.fiscal.PrevOpeningBalanceDate = qj.PrevOpeningBalanceDate;
  v.fiscal.CalendarFiscalYear = qj.CalendarFiscalYear;
  return v;
}

void LeaveYearParameters(const YearParameterValues& v) {
  qj.CostSettlementAccount = v.CostSettlementAccount;
  qj.CashAccountPrefix = v.CashAccountPrefix;
  qj.BankAccountPrefix = v.BankAccountPrefix;
  qj.ReceivablesPrefix = v.ReceivablesPrefix;
  qj.PayablesPrefix = v.PayablesPrefix;
  qj.DeductionRatio = v.DeductionRatio;
  qj.PurchaseVatAccount = v.PurchaseVatAccount;
  qj.SalesVatAccount = v.SalesVatAccount;
  qj.YearCitRate = v.YearCitRate;
  qj.CitRate = v.CitRate;
  qj.QuarterlyVat = v.QuarterlyVat;
  qj.NumberingMode = v.NumberingMode;
  LeaveFiscalYear(v.fiscal);
}

// The four values are set together because they describe one fiscal year: the flag and the start
// month must match the dates.
void LeaveFiscalYear(const FiscalYearDates& fiscal) {
  qj.OpeningBalanceDate = fiscal.OpeningBalanceDate;
  qj.FiscalStartMonth = fiscal.FiscalStartMonth;
  qj.PrevOpeningBalanceDate = fiscal.PrevOpeningBalanceDate;
  qj.CalendarFiscalYear = fiscal.CalendarFiscalYear;
}

// A missing row is no error here: the returned row then carries the defaults, and those are left
// in the state.
YearParameterRow LoadYearParameters(db::Table& ParamT, const std::string& yearFolder) {
  try {
    YearParameterRow row = LoadYearParameters(ParamT, yearFolder, qj.YearText, qj.CurrentYear);
    LeaveYearParameters(row.values);
    return row;
  } catch (const db::Error&) {
    // The year goes on with the defaults; the caller shows the error.
    LeaveYearParameters(DefaultYearParameters(qj.YearText, qj.CurrentYear));
    // Passes on the same exception after the defaults are in place, so the state does not keep the
    // parameters of the year loaded before.
    throw;
  }
}

// On false the state still holds the values of the company loaded before; a db::Error from the
// register passes through with the same effect.
bool LoadCompanyRow(db::Table& UzytkowT, db::Table& MiastauT, const std::string& systemFolder,
                    const std::string& yearFolder) {
  const std::optional<CompanyRow> row = LoadCompanyRow(UzytkowT, MiastauT, systemFolder, yearFolder, qj.CompanySymbol);
  if (!row) return false;
  LeaveCompanyRow(*row, true);
  return true;
}

// The symbol, folder, year and month must be in qj before the call, because LoadedCompanyYear
// reads them from there.
CompanyYearOpening OpenCompanyYearData(TDM& dm, const WarningPrompt& warn, const ErrorReport& report) {
  qj.CriticalDataFlag = false;
  qj.SettlementYearText = qj.YearText;
  const CompanyYearOpening opening = OpenCompanyYearData(dm, LoadedCompanyYear(), warn, report);
  // Returns before any company or parameter value is left, so those in the state stay as they
  // were.
  if (opening.failed) {
    qj.CriticalDataFlag = true;
    return opening;
  }
  // Without a register row the former values remain, VatPayerCode among them, which was also
  // handed over in the place.
  if (opening.company) LeaveCompanyRow(*opening.company, true);
  LeaveYearParameters(opening.parameters.values);
  qj.JournalNo = 0;
  qj.AnalyticsAutoRun = false;
  return opening;
}

void CloseCompanyYearData(TDM& dm, const WarningPrompt& warn) {
  // Filled by position, so the order must follow the members of YearListCounters. qj must still
  // describe the year being closed: call this before switching company or year.
  const YearListCounters counters{qj.CurrentYear, qj.NrlpDataCounter, qj.LastDocNumber, qj.LastDocDate};
  CloseCompanyYearData(dm, qj.CompanyFolder, YearFolderPath(), counters, warn);
}

// With 2019 loaded, "2019-07-01" gives start month 7 and the previous date "2018-07-01";
// "2019-01-01" gives the calendar year.
void SetFiscalYearVariables(const std::string& date) {
  LeaveFiscalYear(FiscalYearOf(date, qj.YearText, qj.CurrentYear));
}

std::string WriteYearParametersOnClose(db::Table& ParamT, bool quarterly) {
  YearParameterValues values = LoadedYearParameters();
  const std::string citPit = WriteYearParametersOnClose(ParamT, qj.YearText, qj.CurrentYear, quarterly, values);
  // Reached only when the write did not throw; otherwise the parameters in the state stay
  // untouched.
  LeaveYearParameters(values);
  return citPit;
}

void TakeCompanyValues(const db::Dataset& UzytkowT, std::string_view postOffice) {
  LeaveCompanyRow(CompanyRowOf(UzytkowT, qj.CompanySymbol, postOffice), false);
}

void TakeCurrentDocument(const db::Dataset& headers) {
  qj.DocNumber = headers.isOpen() ? headers.field("DOWOD").asString() : std::string();
  // A closed dataset or an empty DOWOD clears only DocNumber; the other values still belong to the
  // former document, so check DocNumber before using them.
  if (qj.DocNumber.empty()) return;
  qj.DescriptionText = headers.field("TEKST").asString();
  qj.DocDate = headers.field("DATAD").asString();
  // A document dated "2019-03-15" gives "2019"; an empty date gives an empty text, without an
  // exception.
  qj.SettlementYearText = qj.DocDate.substr(0, 4);
  qj.ContractorSymbol = headers.field("DSYMBOLKL").asString();
  qj.EditAllowed = headers.field("KSIEGN").asInteger() == 0;
  qj.DocTotal = headers.field("SUMAD").asFloat();
  qj.VatDate = headers.field("DATAR").asString();
  qj.PaymentDate = headers.field("DATAZ").asString();
  qj.DocSaleType = headers.field("DSTRANSPOZ").asString();
}

void RunYearSetup(const YearSetupPrompts& prompts) {
  const YearSetupPlace place{qj.CompanyFolder, qj.YearText, qj.CurrentYear, SystemFolderPath(), ParamFolderPath()};
  // A repeated call for the same year only makes the folders and leaves the counters alone, so
  // numbers counted on since then are not overwritten.
  if (qj.InitialisedYear == qj.CurrentYear) {
    MakeYearFolders(place);
    return;
  }
  // Marked before the set-up runs, so a further call for this year takes the short branch even if
  // the set-up threw.
  qj.InitialisedYear = qj.CurrentYear;
  qj.WorkYear = WorkYearOf(qj.YearText);
  const YearSetupCounters counters = RunYearSetup(place, prompts);
  // The header counters and the posting counter are optional independently of each other; one that
  // is absent leaves its present value in the state.
  if (counters.headers) {
    qj.NrlpCounter = counters.headers->NrlpCounter;
    qj.NrlpDataCounter = counters.headers->NrlpDataCounter;
    qj.LastDocNumber = counters.headers->LastDocNumber;
    qj.LastDocDate = counters.headers->LastDocDate;
  }
  if (counters.PostingIdCounter) qj.PostingIdCounter = *counters.PostingIdCounter;
}
