// The postings of one account, as the chart of accounts' backstage view lists them: every posting line of the
// year's Notyqj.db with the account on its debit (KONTO1) or credit (KONTO2) side, in the order of booking date
// and document, each with the amount on the account's side and the account on the other side.
//
// The window holds the query (QryNoty) and shows it in its postings grid; the rules here need no widgets, so the
// tests and the benchmark call them directly on real table files.
#pragma once

#include <string>
#include <string_view>

#include "db/value.h"

namespace db {
class Query;
}

// The sides of one posting line seen from `account`:
//   * both sides the account: the amount is debit and credit (wn = ma = KWOTA), there is no opposite account;
//   * the debit side: wn = KWOTA, ma = 0, the opposite account is KONTO2 (null when the line has none);
//   * the credit side: ma = KWOTA, wn = 0, the opposite account is KONTO1 (null when the line has none);
//   * neither side (not a line of the account): all three null.
struct PostingSides {
  db::Value wn;        // CalcWN
  db::Value ma;        // CalcMA
  db::Value opposite;  // CalcKontoPrz
};
PostingSides CalcPostingSides(const db::Value& konto1, const db::Value& konto2, const db::Value& kwota,
                              std::string_view account);

// Reads the posting lines of `account` (on either side, every field, by DATA and DOWOD) from the Notyqj.db of `yearFolder` into `qryNoty` (closed first), which then
// also carries the calculated fields CalcWN, CalcMA (float) and CalcKontoPrz (text of an account symbol) of
// CalcPostingSides seen from `account`. Returns whether the account has any posting line. Raises db::Error when
// Notyqj.db cannot be read.
bool LoadAccountPostings(db::Query& qryNoty, const std::string& yearFolder, const std::string& account);

// An amount of the postings grid drawn red: empty, zero, negative or at most 0.001.
bool PostingAmountInRed(const db::Value& amount);

// The postings tab's caption: "Zapisy dla konta : " + symbol + "  " + the first 48 characters of the name + the
// hint on how to return to the chart.
std::string PostingsTabCaption(std::string_view symbol, std::string_view name);

// ---- the texts of the backstage view ---------------------------------------------------------------------

inline constexpr std::string_view NoPostingsCaption = "Informacja !";
inline constexpr std::string_view NoPostingsText = "Brak danych w wybranym okresie. \r";
// The snapshot of the posting lines the pivot sums.
inline constexpr std::string_view PostingsSnapshotName = "cdsNotyT";
// The pivot's posting lines: those with an account on either side.
inline constexpr std::string_view PivotLinesFilter = "[KONTO1] <> '' OR [KONTO2] <> ''";
inline constexpr std::string_view PivotNoticeCaption = "Uwaga !";
inline constexpr std::string_view PivotNoticeText =
    "Analiza pokazuje stan po ostatnim zamknięciu programu\ri nie obejmuje świeżo wprowadzonych zmian.\r\r"
    "Zignoruj komunikat - jeżeli nie było zmian.\rAby odświeżyć zapisy, zamknij program i uruchom ponownie.";
inline constexpr std::string_view ExportErrorCaption = "Uwaga !";
// "Wystąpił błąd przy tworzeniu zbioru : " + the file's name.
std::string ExportErrorText(std::string_view fileName);
