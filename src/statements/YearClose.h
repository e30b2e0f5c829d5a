// The year close: the closing balances of the year written to the file "BZ_" + year + ".XML" of the year folder,
// which the next year's opening-balance document imports. It runs inside a code-150 or code-154 run of the
// analytics window that the year-close command started (YearCloseMode = 1; the window clears it first), right
// after the run wrote Reja.db, and works on that table alone.
//
// The file is a client-dataset XML data packet (db/packet.h), UTF-8, one row per account in KONTO order:
//
//   Konto    string(20)  analytic account symbol
//   Liczba3  float       closing debit balance (rounded to cents)
//   Liczba4  float       closing credit balance (rounded to cents)
//   Tekst3   string(25)  always "B.Z."
//
// The rows are the "B.Z." rows of Reja.db (one per analytic account of the run; synthetic and group rows are
// "SYNT.B.Z." and never taken) with a balance above 0.001 on either side, leaving out the result accounts: a
// symbol is taken when it sorts below "400-*" or above "599-*", and below "699-99*" or above "799-*", compared
// byte by byte (symbols are digits, capital letters and "-").
//
// The file is written whole under a temporary name, flushed and put in place, so an existing file is only ever
// replaced by a complete one; a save that fails is said as a failed table operation and keeps the previous file.
//
// The rows of a year whose result was closed to the financial result balance; when the result accounts still
// hold balances the file does not, and the next year's opening balance could not be posted. The file is written
// as it is all the same (the user may book the result and close again), and the closing message says by how much
// it is out and why.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "TurnoverBalance.h"

namespace db {
class Dataset;
struct FieldDef;
}  // namespace db

// True when the account symbol lies outside the two bands of result accounts the closing balance leaves out.
bool OutsideResultAccounts(std::string_view konto);

// True when a row of Reja.db goes into the closing-balance file: a "B.Z." row with a balance above 0.001 on
// either side whose account lies outside the result accounts.
bool IsClosingBalanceRow(std::string_view tekst3, std::string_view konto, double liczba3, double liczba4);

// "BZ_" + yearText + ".XML".
std::string ClosingBalanceFileName(const std::string& yearText);

// companyFolder/yearText/BZ_yearText.XML.
std::string ClosingBalancePath(const std::string& companyFolder, const std::string& yearText);

// The fields of the closing-balance file, in their order.
const std::vector<db::FieldDef>& ClosingBalanceFields();

// The debit and credit totals of the closing-balance rows.
struct ClosingBalanceTotals {
  double debit = 0;
  double credit = 0;
  // The totals differ by more than half a grosz.
  bool unbalanced() const;
};

// Fills `cdsBZ` (made anew as a memory table with ClosingBalanceFields) with the closing-balance rows of the
// Reja.db in `companyFolder`, in KONTO order, and gives their totals. Raises db::Error when the table cannot be
// read.
ClosingBalanceTotals SelectClosingBalances(const std::string& companyFolder, db::Dataset& cdsBZ);

// The texts of the year close.
inline constexpr const char* YearCloseWarningCaption = "Uwaga !";
// "Program wymaga wybrania miesiąca grudnia." CR "-procedura zamknięcia roku nie została wykonana."
std::string YearCloseNotDecemberText();
// "Koniec zapisu BZ za rok : " + yearText.
std::string YearCloseDoneCaption(const std::string& yearText);
// The four lines telling how the next year imports the file.
std::string YearCloseDoneText(int currentYear);
// What the closing message adds for a file that does not balance: its totals, the difference and that the result
// accounts hold balances not closed to the financial result.
std::string YearCloseUnbalancedText(const ClosingBalanceTotals& totals);
// What the closing message of a file that does not balance says first: the file of `yearText` was written only
// for checking, and is to be written again once the result accounts are closed to the financial result.
std::string YearCloseCheckOnlyText(const std::string& yearText);

// What the year close did and the one message it has to show.
struct YearCloseOutcome {
  enum class Kind { NotDecember, Written, SaveFailed } kind;
  std::string caption;  // of the message box: a warning for NotDecember, SaveFailed and an unbalanced file
  std::string text;
  int rows = 0;                 // rows written
  ClosingBalanceTotals totals;  // of the rows written
  bool isWarning() const { return kind != Kind::Written || totals.unbalanced(); }
};

// The year close of a run that has just written Reja.db, for the loaded company-year `year`: outside December
// (its CurrentMonth) nothing is written; in December the rows are selected and saved as
// ClosingBalancePath(CompanyFolder, YearText); the message of a file whose totals differ begins with
// YearCloseCheckOnlyText and YearCloseUnbalancedText, and the done text follows after "Po ponownym zapisie :". A save that fails (or a Reja.db that cannot be read) gives
// SaveFailed with the error's text, an empty line, "Problem podczas próby utworzenia zbioru : " and the file's
// path; the previous file is then kept. Raises nothing but what no table operation raises.
YearCloseOutcome CloseYear(const AnalyticsYear& year);
