// The statements windows' edge with the program-wide state (qjTyp.h). The engines of this folder take their
// inputs as arguments and give back their results; the statement, analytics and cash-report windows read those
// inputs from the program-wide state here and write back only what the engines leave for later steps:
//   * AccountFrom and AccountTo, left at the collection's bounds by the profit-and-loss and tax windows;
//   * DateFrom and DateTo after an analytics run, which the openers that release the window unshown keep;
//   * the document variables a run walks through (DocNumber, DocDate, DescriptionText, DocTotal,
//     LinkedDocNumber, InputText, VatDate), which the document window and the new-document dialog read
//     afterwards without setting them first, and FormulaTermPrefix;
//   * YearCloseMode, the year-close command's request, used up by the year close.
#pragma once

#include "CashReport.h"
#include "StatementSets.h"
#include "TurnoverBalance.h"
#include "TurnoverTable.h"
#include "YearClose.h"

// ---- the turnover collection ----------------------------------------------------------------------------

// The year folders of the period DateFrom..DateTo of the loaded fiscal year (FiscalPeriodFolders): the loaded
// year's folder with a calendar fiscal year; otherwise also the previous year's folder while the loaded month
// lies before the fiscal year's first month, so that the profit and loss of a fiscal year that spans two
// calendar years takes both, as the balance sheet does.
std::vector<BooksFolder> TurnoverFoldersOfProgramState();

// Whether a statement window's collection leaves AccountFrom and AccountTo at the collection's bounds (the
// profit-and-loss and tax windows) or leaves them alone (the balance-sheet windows).
enum class AccountRange { Set, Keep };

// The collection of a statement window: CollectTurnovers over TurnoverFoldersOfProgramState(), with the account
// range left as `range` says.
void CollectWindowTurnovers(db::Dataset& table, AccountRange range);

// ---- the turnover-and-balance run and the year close ------------------------------------------------------

// The loaded company-year: CompanyFolder, YearText, CurrentYear, CurrentMonth (the month loaded in the main window),
// FiscalStartMonth, CalendarFiscalYear, OpeningBalanceDate and PrevOpeningBalanceDate.
AnalyticsYear LoadedAnalyticsYear();

// The inputs of the analytics window's run over `period`: PrintCode, AccountFrom, AccountTo and the loaded year.
TurnoverBalanceInputs TurnoverBalanceInputsOfProgramState(const AnalyticsPeriod& period);

// Leaves a run's working variables where the run leaves them: DateFrom and DateTo (the read range of the last
// year folder read), DocNumber, DocDate, DescriptionText, DocTotal, LinkedDocNumber, FormulaTermPrefix and
// InputText. A value the run did not touch stays as it was.
void LeaveTurnoverBalanceVariables(const TurnoverBalanceVariables& variables);

// The year close the analytics window runs after a code-150 or code-154 run asked for by YearCloseMode:
// YearCloseMode := 0 first (the request is used up whatever happens), then CloseYear of the loaded year.
YearCloseOutcome CloseYearOfProgramState();

// ---- the statements' definition sets -------------------------------------------------------------------------

// SetFolders of the loaded company-year (CompanyFolder, YearText, CurrentYear, DataRoot, SystemFolderName).
SetFolders CurrentSetFolders();

// ---- the cash report -------------------------------------------------------------------------------------

// Leaves a cash report's working variables: DocNumber, DescriptionText, DocDate, LinkedDocNumber,
// FormulaTermPrefix and VatDate. A value the run did not touch stays as it was.
void LeaveCashReportVariables(const CashReportVariables& variables);
