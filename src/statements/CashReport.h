// The cash report (print code 156) and the bank statement (157) without a window: the movements of the cash or
// bank accounts over a range of days of the loaded month, the turnover brought forward from 1 January of the
// calendar year up to the day before the range, and the closing balance. The window TODrukMH (QJ_Rapkasa) asks
// the account, the number and the two days, calls RunCashReport and shows what it gives; the tests call the
// rules and the run directly.
//
// What the run reads (the journal files of CompanyFolder/YearText, forward only): the headers of Rejestrqj.db
// dated from YearText-01-01 to DateTo, and only when there is one, the lines of Notyqj.db dated in the same
// range whose KONTO1 or KONTO2 lies from the typed account to the typed account + "999" (text comparisons).
// Lines are walked in DOWOD order (LP, then the file's order within a document); a line's document is found among
// those headers by its exact number, else without regard to case (of several numbers that differ only in case,
// the first in DOWOD order). A line counts when its document's header is posted and dated up to DateTo; its debit side (KONTO1, when not empty) and then its
// credit side (KONTO2) are each used only when the first three characters of the side's account are the prefix
// of the code, whatever account was typed: a transfer between two cash accounts gives two movements.
//
//   class "0"  the opening-balance document "00-00-00000-BO"   -> brought forward (PPOCZWN, PPOCZMA)
//   class "1"  dated before DateFrom                            -> brought forward
//   class "2"  dated DateFrom .. DateTo                         -> a movement: PODDOWN/PODDOMA, KP or KW, a row
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace db {
class Dataset;
}

// ---- the two codes -----------------------------------------------------------------------------------------

// The window's caption: "Raport KASOWY za wybrany okres" (156) or "Wyciąg BANKOWY za wybrany okres" (157).
std::string CashReportCaption(int printCode);
// The prefix of the code: the cash accounts' (156) or the bank accounts' (157), CashAccountPrefix and
// BankAccountPrefix of the year's parameters.
std::string CashReportPrefix(int printCode, std::string_view cashPrefix, std::string_view bankPrefix);
// The printout's title with the report's number: "RAPORT  KASOWY  nr " or "WYCIĄG  BANKOWY  nr " + number.
std::string CashReportTitle(int printCode, std::string_view number);
// The report number NrWdr: "156" or "157".
std::string CashReportNumber(int printCode);

// ---- the edits ---------------------------------------------------------------------------------------------

// The account of a run from the "Konto" text: the text without blanks; "-" alone gives the prefix + "-".
std::string CashAccountFromEdit(std::string_view editText, std::string_view prefix);
// A day edit left with one character: "0" put in front; any other text stays as it is.
std::string PadDay(std::string_view day);
// The "do dnia" text when the edit is left: padded as PadDay, then lowered to the last day of the month (of the
// Gregorian calendar) when it is above it as a text.
std::string CorrectLastDay(std::string_view day, std::string_view monthText, std::string_view yearText);

// ---- the rules of the computation ---------------------------------------------------------------------------

// The period class of a counted line: '0' for the opening-balance document, '1' dated before `dateFrom`, else '2'.
char CashPeriodClass(std::string_view dowod, std::string_view docDate, std::string_view dateFrom);
// Whether a side's account belongs to the report: its first three characters are the prefix.
bool CashSideUsed(std::string_view account, std::string_view prefix);
// Whether a movement is a receipt (KP): its debit amount exceeds its credit amount; otherwise a payment (KW).
inline bool IsReceipt(double debit, double credit) { return debit > credit; }

// The summary of a run and the values the printout derives from it (each pair a one-sided balance in cents).
struct CashBalances {
  double PPOCZWN = 0, PPOCZMA = 0;  // turnover brought forward
  double PODDOWN = 0, PODDOMA = 0;  // turnover of the range
  double C01 = 0, C02 = 0;          // balance brought forward
  double C03 = 0, C04 = 0;          // balance of the range's turnover
  double CKONCWN = 0, CKONCMA = 0;  // closing turnover: brought forward + range
  double C05 = 0, C06 = 0;          // closing balance
  double StanPoprzWN = 0;           // C01 + C02
  double StanObecnMA = 0;           // C05 + C06
  double SumaWN = 0;                // PODDOWN + C01 + C02
  double SumaMA = 0;                // PODDOMA + C05 + C06
};
// The balances of the four sums (each through SplitBalance).
CashBalances ComputeCashBalances(double ppoczwn, double ppoczma, double poddown, double poddoma);
// The closing credit balance asks before printing when above this.
inline constexpr double CreditBalanceLimit = 0.009;

// ---- the run -----------------------------------------------------------------------------------------------

// One movement of the range, a row of MemDrukRKT.
struct CashMovement {
  std::string DKONTOKOD;  // account + "_" + period class
  std::string DKONTO;
  double DKWOTAWN = 0, DKWOTAMA = 0;
  std::string DDOWOD, DDATA, DUWAGI1;
};

struct CashReportQuery {
  std::string yearFolder;   // CompanyFolder/YearText
  std::string yearText;     // "YYYY"
  std::string prefix;       // of the code
  std::string accountFrom;  // the account typed (CashAccountFromEdit)
  std::string dateFrom, dateTo;
};

// The working variables of a run as the walk leaves them; a value left out was not touched by the run.
struct CashReportVariables {
  std::optional<std::string> DocNumber;          // the last line walked: its document
  std::optional<std::string> DescriptionText;    // its description
  std::optional<std::string> DocDate;            // its document's date, "9999-99-99" without a header
  std::optional<std::string> LinkedDocNumber;    // the last document whose header was found
  std::optional<std::string> FormulaTermPrefix;  // the account of the last side taken
  std::string VatDate;                           // the end of the range
};

struct CashReportResult {
  double PPOCZWN = 0, PPOCZMA = 0, PODDOWN = 0, PODDOMA = 0;
  int KP = 0, KW = 0;
  bool noData = true;                   // both range sums exactly 0
  std::vector<CashMovement> movements;  // in DDATA order, equal dates in the order of the walk
  CashReportVariables variables;
};

// How the run talks to the user: a warning box (caption, text with lines joined by "\r"), and optionally the
// progress, every 10 lines walked.
struct CashReportPrompts {
  std::function<void(const std::string& caption, const std::string& text)> warning;
  std::function<void(long long lines)> progress;
};

// The run over the year folder. A line whose document has no header among those read gives the two
// missing-header messages of the turnover computation when |KWOTA| > 0.005, and is left out. Gives back the
// working variables the walk leaves (CashReportVariables). Raises db::Error when a file cannot be read.
CashReportResult RunCashReport(const CashReportQuery& query, const CashReportPrompts& prompts);

// The no-data message (caption "Uwaga !").
std::string CashNoDataMessage();
// The question before printing with a closing credit balance (caption "Uwaga BŁĄD !!!").
std::string CashCreditBalanceQuestion();

// ---- the window's in-memory tables --------------------------------------------------------------------------

// Makes `table` the empty detail table MemDrukRKT ordered by DDATA: ID autoinc, DKONTOKOD string(22), DKONTO
// string(20), DKWOTAWN and DKWOTAMA float ("0.00"), DDOWOD string(15), DDATA string(10), DUWAGI1 string(50),
// DKOD string(1), DKONTOPRZ string(20), DLP int32 (the last three stay empty).
void CreateCashDetailTable(db::Dataset& table);
// Appends the movements to MemDrukRKT.
void FillCashDetailTable(db::Dataset& table, const std::vector<CashMovement>& movements);
// Makes `table`, once, the summary record MemSumujM with its one row of zeros: PPOCZWN, PPOCZMA, PODDOWN, PODDOMA, POST
// (floats shown "# ### ### ##0.00") and the calculated C01..C06, CKONCWN and CKONCMA.
void CreateCashSummaryTable(db::Dataset& table);
// Sets the four sums of MemSumujM.
void SetCashSums(db::Dataset& table, const CashReportResult& result);
