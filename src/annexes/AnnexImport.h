// The balance sheet from the books: the workbenches' "&Import" fills the end-of-year column of an annex from the
// posting lines of the period. In this order:
//   1. the warning "UWAGA " (OK only; the import always goes on);
//   2. the period's debit and credit turnovers per account into the window's turnover table (TurnoverTable.h),
//      posted and unposted documents alike, a line without KONTO2 feeding the empty symbol;
//   3. every stored position of the end-of-year row set to 0 (ID kept; an empty table gets its row here), so a
//      typed value of a position without a formula is lost;
//   4. the formulas in WIERSZX order, each through the formula language's position loop with its WIERSZ as text
//      for the label of the messages; the running sum is stored after every term into the position that the row
//      number maps to (a total row and a number outside the map store nothing). An invalid code ends its row
//      with the sum of the terms before it and the walk goes on; a bracket error ends the walk, so the later
//      positions stay 0;
//   5. the end: after a bracket error FormulaError is cleared, the window shows its formulas ("&Drukuj"
//      disabled, the tab "&3  FORMUŁY   " with its grid focused) and then "Uwaga błąd !" is shown; otherwise the
//      window enables and focuses "&Drukuj" and shows its first tab.
// The start-of-year row is never written. The zeroing and every store reach the end-of-year file in one
// transaction committed when the walk ends (a bracket error included), so an import that fails part-way leaves
// the row as it was before.
//
// Which lines are read: the loaded year's folder for DateFrom..DateTo when the fiscal year is the calendar year.
// A fiscal year that is not the calendar year spans two year folders: its balance sheet reads the folders and
// dates the trial balance reads for the same period end (FiscalYearReadRanges), so that its totals equal the
// trial balance's closing balances.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "AnnexPositions.h"
#include "CompanyYear.h"
#include "FormulaLanguage.h"
#include "TurnoverBalance.h"
#include "TurnoverTable.h"

namespace db {
class Dataset;
class Table;
}  // namespace db

// The period of the import and the loaded company-year it belongs to.
struct AnnexImportPeriod {
  AnalyticsYear year;    // CompanyFolder, YearText and the fiscal year of the loaded company-year
  std::string DateFrom;  // "YYYY-MM-DD"
  std::string DateTo;
};

// What the window does at the end of an import (either may be left empty).
struct AnnexImportEffects {
  std::function<void()> showFormulas;  // after a bracket error: "&Drukuj" disabled, the formulas tab and its grid
  std::function<void()> enablePrint;   // otherwise: "&Drukuj" enabled and focused, the first tab shown
};

enum class AnnexImportOutcome {
  Printable,     // every formula was read: the balance sheet may be printed
  BracketError,  // a bracket error ended the walk: printing stays disabled until an import without one
};

struct AnnexImportResult {
  AnnexImportOutcome outcome = AnnexImportOutcome::Printable;
  int evaluated = 0;  // formula rows whose formula was run
};

// The warning shown first (caption "UWAGA ", with its blank), YearText in it.
std::string AnnexImportWarning(std::string_view yearText);
inline constexpr const char* AnnexImportCaption = "UWAGA ";
// The box shown after a bracket error.
inline constexpr const char* AnnexBracketErrorCaption = "Uwaga błąd !";
std::string AnnexBracketErrorText();

// The year folders and dates whose lines make the balance sheet of the period (see above).
std::vector<TurnoverPeriod> AnnexTurnoverPeriods(const AnnexImportPeriod& period);

// The import above for `annex`: FormulyT is the annex's formula table (open; walked in WIERSZX order and left on
// its first row), Bil_rokT its end-of-year table (open), MemDrukAT the window's turnover table (made afresh and
// closed at the end), `evaluation` the window's formula state. `warning` shows every box of the import (the
// formula messages included). Raises db::Error when the posting lines or the end-of-year table cannot be read
// or written; the end-of-year row then stays as it was.
AnnexImportResult ImportAnnexFromBooks(const AnnexDef& annex, const AnnexImportPeriod& period, db::Dataset& FormulyT,
                                       db::Table& Bil_rokT, db::Dataset& MemDrukAT, FormulaEvaluation& evaluation,
                                       const WarningPrompt& warning, const AnnexImportEffects& effects);
