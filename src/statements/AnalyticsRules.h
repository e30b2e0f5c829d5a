// The rules of the account analytics window (QJ_Analityka) that carry texts and numbers, as plain functions the
// window and the tests call: the checks of the statement period when the window opens, the opening-balance
// listing's date, the window's caption and the printout's title per print code, the report number NrWDR, the
// account bounds taken from the two edits, and the dashes an account symbol gets from its class mask while it
// is typed (also used by the cash report's account edit).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The lowest and the highest account bound.
inline constexpr std::string_view LowestAccount = "000-";
inline constexpr std::string_view HighestAccount = "999-ZZZZZZZZZZ";

// The caption of every message of the period checks.
inline constexpr std::string_view PeriodMessageCaption = "Uwaga !";

// What the period checks read.
struct PeriodRules {
  std::string yearText;                // the loaded year "YYYY"
  std::string daysInMonthText;         // the days of the loaded month ("31")
  bool calendarFiscalYear = true;      // the fiscal year is the calendar year
  std::string prevOpeningBalanceDate;  // the start of the fiscal year that began in the previous calendar year
};

// The period after the checks, with the messages shown on the way (texts with lines joined by "\r"; each shown
// with the caption PeriodMessageCaption and the warning icon), in the order they are shown.
struct CheckedPeriod {
  std::string dateFrom;
  std::string dateTo;
  std::vector<std::string> messages;
};

// The four checks of the period of codes 150, 152, 154, 252 and 253, in order: a start not on the 1st (hint),
// a start before the loaded year (moved to 1 January with a calendar fiscal year, else to the fiscal year's
// start when it lies before it), an end whose day is not the loaded month's last (hint), an end after the
// loaded year (moved to 31 December). Dates are "YYYY-MM-DD".
CheckedPeriod CheckAnalyticsPeriod(std::string_view dateFrom, std::string_view dateTo, const PeriodRules& rules);

// Whether the print code's period is checked when the window opens (150, 152, 154, 252, 253).
bool ChecksPeriod(int printCode);

// The date of the opening-balance listing (code 158): 1 January of the year with a calendar fiscal year, else
// the fiscal year's opening-balance date.
std::string OpeningListingDate(std::string_view yearText, bool calendarFiscalYear, std::string_view openingBalanceDate);

// The window's caption for the print code: its text with the period (158: with the year only); empty for a code
// the window does not print.
std::string AnalyticsCaption(int printCode, std::string_view dateFrom, std::string_view dateTo,
                             std::string_view yearText);

// The opening-balance date the printouts name: the previous fiscal year's while a month before the fiscal
// year's first month is loaded, else this one's.
std::string OpeningBalanceTextDate(int currentMonth, int fiscalStartMonth, std::string_view prevOpeningBalanceDate,
                                   std::string_view openingBalanceDate);

// The title of the printout (ReportTitle) for the print code: its text with the period and "     BO: " with
// `boDate`; 158 "  BILANS  OTWARCIA  na: " + the year + " r.". Empty for another code.
std::string AnalyticsReportTitle(int printCode, std::string_view periodFrom, std::string_view periodTo,
                                 std::string_view yearText, std::string_view boDate);

// The report number of the synthetic printout: "152", "154", "252a" (code 252) or "252b" (253); nothing for
// another code.
std::optional<std::string> AnalyticsReportNumber(int printCode);

// The account bound an edit's text gives: the text without any blank; "-" alone gives LowestAccount ("Od") or
// HighestAccount ("Do").
std::string AccountFromBound(std::string_view editText);
std::string AccountToBound(std::string_view editText);

// One row of the class-mask table Konta_maski_gr.db: the account class (the first digit of a symbol) and its
// mask number (0: no two-digit segment, 1: one, 2: two).
struct ClassMask {
  int Grkont = 0;
  long long NrMaski = 0;
};

// What InsertAccountHyphens gives.
struct HyphenatedAccount {
  std::string text;       // the new text of the edit
  int caretMoves = 0;     // dashes inserted: the caret moves this many places to the right
  long long nrMaski = 0;  // the mask number to remember for the next key release
};

// The dashes a typed account symbol gets from its class mask (the text counted in characters): (1) a text of
// more than 3 characters that begins with a digit takes the mask number of its class when the class has a row
// in `masks`, and then "-" goes before its 4th character unless that is "-"; (2) a text of more than 6
// characters that begins with "-" or a digit gets "-" before its 7th character when the remembered mask number
// is above 0; (3) one of more than 9 characters before its 10th when the mask number is 2. Nothing else is
// changed: no dash is removed, a text beginning with a letter stays as it is, a class without a row keeps the
// remembered mask number `nrMaski`.
HyphenatedAccount InsertAccountHyphens(std::string_view text, const std::vector<ClassMask>& masks, long long nrMaski);

// The mask number InsertAccountHyphens last gave while an account was typed: it lasts across key releases and
// across windows, as the analytics' and the cash report's account edits share the rule.
long long& RememberedMaskNumber();
