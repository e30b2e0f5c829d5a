// The company-year at the edge of the program-wide state: the windows and entry points that open, close and edit
// the loaded company-year call these adapters, which read the company and year from the program-wide state, run
// the plain functions of CompanyYear.h / CompanyEditing.h / YearSetup.h with them as arguments and leave in the
// program-wide state only the values that later windows, printouts and files read:
//
//   * the company's values (CompanyShortName, CompanyCaption, CompanyNip, ..., VatPayerCode): the printouts'
//     headers, the declarations, the e-statement and audit files, the transfers and the VAT menus read them;
//   * the year's parameter values (the settlement and VAT accounts, the prefixes, DeductionRatio, the CIT rates,
//     NumberingMode, QuarterlyVat) and its fiscal year (OpeningBalanceDate, FiscalStartMonth,
//     PrevOpeningBalanceDate, CalendarFiscalYear): the document windows, the numbering, the settlements, the VAT
//     registers, the statements and the tax windows read them while the year is open;
//   * the opening's state (CriticalDataFlag, SettlementYearText, JournalNo, AnalyticsAutoRun): the main window's
//     commands and the settlement and analytics windows read them;
//   * the loaded month (CurrentMonth, MonthName, MonthText): every window of the month reads it;
//   * the year set-up's counters (NrlpCounter, NrlpDataCounter, LastDocNumber, LastDocDate, PostingIdCounter,
//     InitialisedYear, WorkYear): the new-document numbering, the posting ids and the years list at the close.
#pragma once

#include <string>

#include "CompanyYear.h"
#include "YearSetup.h"

namespace db {
class Dataset;
class Table;
}  // namespace db

// The loaded company-year as the program-wide state holds it (CompanySymbol, CompanyFolder, the system folder,
// YearText, CurrentYear, MonthText, TodayText, VatPayerCode).
CompanyYearPlace LoadedCompanyYear();

// Leaves the company's values in the program-wide state; CompanyCaption (symbol - short name) too when
// `withCaption`.
void LeaveCompanyRow(const CompanyRow& row, bool withCaption);

// The year's parameter values the program-wide state holds now, and leaving them there.
YearParameterValues LoadedYearParameters();
void LeaveYearParameters(const YearParameterValues& values);

// Leaves the fiscal year of an opening-balance date (OpeningBalanceDate, FiscalStartMonth,
// PrevOpeningBalanceDate, CalendarFiscalYear).
void LeaveFiscalYear(const FiscalYearDates& fiscal);

// CurrentMonth := month (0 .. 13), with the MonthName, MonthText and DaysInMonthText (of CurrentYear) that go
// with it: the days of the loaded month are known from whichever month the program starts in.
void SetCurrentMonth(int month);

// The main window's caption for the loaded period and company (MainWindowCaptionOf with SystemCaption, YearText,
// CurrentMonth and CompanyCaption).
std::string MainWindowCaption();

// ---- the same routines over the loaded company-year ------------------------------------------------------------

// LoadYearParameters for YearText/CurrentYear; the values (the defaults also when the table cannot be read, whose
// error is raised then) are left in the program-wide state.
YearParameterRow LoadYearParameters(db::Table& ParamT, const std::string& yearFolder);

// LoadCompanyRow for CompanySymbol; the row's values and CompanyCaption are left in the program-wide state (false,
// nothing changed, when the register has no such row).
bool LoadCompanyRow(db::Table& UzytkowT, db::Table& MiastauT, const std::string& systemFolder,
                    const std::string& yearFolder);

// Opens the loaded company-year (LoadedCompanyYear) and leaves what later windows read: CriticalDataFlag (the
// opening failed), SettlementYearText (the year), and, when the opening got past the datasets, JournalNo 0,
// AnalyticsAutoRun off, the company's values (row found) and the year's parameter values.
CompanyYearOpening OpenCompanyYearData(TDM& dm, const WarningPrompt& warn, const ErrorReport& report);

// Closes the loaded company-year, the years list taking the counters of the program-wide state (CurrentYear,
// NrlpDataCounter, LastDocNumber, LastDocDate).
void CloseCompanyYearData(TDM& dm, const WarningPrompt& warn);

// The fiscal-year variables of the opening-balance date `date` in the loaded year (FiscalYearOf).
void SetFiscalYearVariables(const std::string& date);

// WriteYearParametersOnClose for the loaded year; the row's values are left in the program-wide state. Returns
// CITPIT.
std::string WriteYearParametersOnClose(db::Table& ParamT, bool quarterly);

// Leaves the company values of the register's current row (CompanyRowOf for CompanySymbol; not the caption).
void TakeCompanyValues(const db::Dataset& UzytkowT, std::string_view postOffice);

// The document of the journal's current header as the document commands read it: DocNumber (empty when the
// headers are closed or have no current row, and then nothing else is taken), DescriptionText, DocDate,
// SettlementYearText, ContractorSymbol, EditAllowed (not posted), DocTotal, VatDate, PaymentDate, DocSaleType.
void TakeCurrentDocument(const db::Dataset& headers);

// The year set-up of the loaded company and year, once per company and year in a run (InitialisedYear): the
// folders are made at every call; the set-up runs when InitialisedYear is not CurrentYear, and leaves
// InitialisedYear, WorkYear and the counters it read.
void RunYearSetup(const YearSetupPrompts& prompts);
