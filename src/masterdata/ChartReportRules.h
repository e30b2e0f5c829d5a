// The plain rules behind the chart of accounts' running-totals commands and printouts (TKontaHO, its part
// ChartStatesMenu and ChartPrintouts): the account range and the date-range labels the analytics window is opened
// with, the filter of the "Stany kont" list, the titles of the printouts by print code, their messages, and the
// balance confirmations at the end of the fiscal year:
//
//   - the run goes on only in the last month of the fiscal year (December, or the correction month 13, in a
//     calendar year; the month before the opening-balance month otherwise);
//   - the period is the whole fiscal year up to the last day of that month;
//   - the chart is filtered to the receivables accounts (all of them, or only those with a non-zero total);
//   - one row per account goes into the work table Potwsald.db of the company folder, addressed to the first
//     contractor whose KONTODBIO names the account, with the balance on the side where it lies.
//
// Potwsald.db (re-created on every run; read in the order of "Kontox"):
//
//   | field       | type         | meaning                                                       |
//   |-------------|--------------|---------------------------------------------------------------|
//   | ID          | autoincrement| primary key                                                   |
//   | Konto       | string 20    | account symbol; index "Kontox", case-insensitive              |
//   | Nazwakta    | string 50    | account name (NAZWA of the chart, cut to 50)                  |
//   | Saldown     | float        | debit balance (0 when the balance is on the credit side)      |
//   | Saldoma     | float        | credit balance (0 when the balance is on the debit side)      |
//   | Nazwa       | string 50    | addressee's name (NAZWA1 of the contractor, cut to 50)        |
//   | Adres       | string 50    | addressee's address line                                      |
//   | Nipadresata | string 14    | addressee's NIP                                               |
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "db/schema.h"

namespace db {
class Dataset;
class Error;
class Table;
}  // namespace db

// ---- the analytics window's range ------------------------------------------------------------------------

// The whole chart, as the analytics window is asked to cover it.
inline constexpr std::string_view WholeChartFrom = "000-";
inline constexpr std::string_view WholeChartTo = "999-ZZZZZZZZZZ";

// The labels of the date-range dialog: the refresh and the printouts 150, 152, 154; the turnover of one account.
inline constexpr std::string_view TurnoverRangeLabel = "OBROTY za okres Od ... Do ";
inline constexpr std::string_view AnalyticsRangeLabel = "ANALITYKA za okres Od ... Do ";

// ---- "Stany kont" (180) ----------------------------------------------------------------------------------

// The chart's filter of the accounts with a non-zero debit or credit total.
inline constexpr std::string_view NonZeroTotalsFilter = "[Stanwn] <> '0' or [Stanma] <> '0'";

inline constexpr std::string_view StatesInfoCaption = "INFORMACJA";
inline constexpr std::string_view StatesInfoText =
    "Stany można drukować za dowolny miesiąc ale należy to poprzedzić\rwyborem miesiąca i wydrukiem analityki "
    "(WDR 150)za ten okres.\rNa koniec wybierz analitykę za ostatni miesiąc rozliczeniowy aby odświeżyć bieżące "
    "stany kont.";
inline constexpr std::string_view StatesNoDataCaption = "Uwaga !";
inline constexpr std::string_view StatesNoDataText =
    "Brak danych do wydruku.\rSprawdź czy analityka była wykonywana za okres wcześniejszy niż ostatni miesiąc "
    "rozliczeniowy.\rDla okresów wcześniejszych niż ostatni miesiąc, program zeruje obroty.\rWybierz analitykę za "
    "ostatni miesiąc rozliczeniowy aby odświeżyć bieżące stany kont.";

// ---- the printouts' titles -------------------------------------------------------------------------------

// OPISWDR of the chart's printouts by print code: 180 the current totals of the loaded month, 185 the chart,
// 186 the synthetic accounts, 190 the balance confirmations; nothing for another code.
std::optional<std::string> ChartReportTitle(int printCode, int currentMonth, std::string_view yearText);

// ---- balance confirmations (190) ---------------------------------------------------------------------------

// The loaded month is the last of the fiscal year: in a calendar year month 12 or later (13 is the opening-balance
// correction), otherwise the month before the opening-balance month.
bool IsLastMonthOfFiscalYear(bool calendarFiscalYear, int fiscalStartMonth, int currentMonth);

inline constexpr std::string_view WrongMonthCaption = "Uwaga !";
// The warning of a run in another month; it names December, or the month before the opening-balance month.
std::string WrongMonthText(bool calendarFiscalYear, int fiscalStartMonth, std::string_view yearText);

// The period of the confirmations, which the chart's window leaves in the program-wide state for the analytics
// run that follows.
struct ConfirmationRange {
  std::string DateFrom, DateTo;
  std::string DaysInMonthText;
  std::optional<std::string> WorkMonthText;  // set for a fiscal year other than the calendar year only
};
// The period of the confirmations of the loaded year and month: a calendar year DateFrom yearText-01-01, DateTo
// yearText-12-31, DaysInMonthText "31"; another fiscal year DateFrom prevOpeningBalanceDate, WorkMonthText the
// loaded month in two digits, DaysInMonthText its days and DateTo yearText-WorkMonthText-DaysInMonthText.
ConfirmationRange BalanceConfirmationRange(bool calendarFiscalYear, std::string_view yearText,
                                           std::string_view prevOpeningBalanceDate, int currentMonth);

inline constexpr std::string_view ConfirmationQuestionCaption = "Pytanie ?";
inline constexpr std::string_view ConfirmationQuestionText =
    "TAK - pokaż wszystkie konta rozrachunkowe (także z zerowymi obrotami)\r\rNIE - pokaż tylko te,które wymagają "
    "wydrukowania potwierdzenia salda.";

// The chart's filter of the receivables accounts (symbols from the prefix to prefix + "-ZZZZZZZZZZ"): every one
// of them (allAccounts, the answer Yes) or only those with a non-zero debit or credit total (No).
std::string ReceivablesFilter(std::string_view receivablesPrefix, bool allAccounts);

// The work table's file name and layout: ID primary, "Kontox" on Konto without regard to case.
inline constexpr std::string_view PotwsaldFileName = "Potwsald.db";
const db::TableDef& PotwsaldDef();

inline constexpr std::string_view PotwsaldCreateFailedCaption = "Uwaga !";
// The warning of a failed creation: the error's text, then the table named.
std::string PotwsaldCreateFailedText(const db::Error& error);

// The balance of a letter: the difference STANWN - STANMA rounded to cents (SplitBalance) on the side where it
// lies, 0 on the other; both 0 when it rounds to 0.
struct ConfirmationBalance {
  double saldown = 0;
  double saldoma = 0;
};
ConfirmationBalance SplitConfirmationBalance(double stanwn, double stanma);

// The addressee's address line: KOD, MIASTO, ULICA and NRDOM each followed by a blank, then "/" + NRLOK when
// there is a flat number.
std::string AddresseeAddress(std::string_view kod, std::string_view miasto, std::string_view ulica,
                             std::string_view nrdom, std::string_view nrlok);

// The addressee of an account's letter: the first contractor of the dataset's view whose KONTODBIO equals the
// symbol without regard to case.
struct Addressee {
  bool found = false;
  std::string nazwa, adres, nip;
};
Addressee FindAddressee(const db::Dataset& contractors, std::string_view symbol);

inline constexpr std::string_view NoAddresseeCaption = "Uwaga !";
// The warning for an account that no contractor names.
std::string NoAddresseeText(std::string_view symbol);

// What the confirmations wrote: the rows, and the last account with its addressee's NIP (AccountSymbol and
// ContractorNip follow each account; none when the view was empty).
struct ConfirmationRun {
  int written = 0;
  std::optional<std::string> AccountSymbol;
  std::optional<std::string> ContractorNip;
};
// Writes one row per account of the chart's view (its filter, in SYMBOL order) into the open work table, in one
// transaction: Konto, Nazwakta, the balance split, and the addressee found among the contractors. `noAddressee`
// is called once for each account no contractor names; its row is written all the same. The chart's cursor ends
// on its last row.
ConfirmationRun CollectBalanceConfirmations(db::Dataset& chart, const db::Dataset& contractors, db::Table& potwsald,
                                            const std::function<void(const std::string& symbol)>& noAddressee);

inline constexpr std::string_view NoConfirmationDataCaption = "Uwaga !";
inline constexpr std::string_view NoConfirmationDataText = "Brak danych do wydruku w wybranym okresie.";
