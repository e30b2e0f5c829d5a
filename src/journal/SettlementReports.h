// The settlement reports without their window: the five lists of transactions with their settlements that the
// settlement window prints (open, closed and all transactions of one account; the open transactions of a range
// of settlement accounts due in a period; those overdue by at least a number of days on the print date).
//
// A report selects its transactions and settlements from Transroz.db and Rozlicz.db of the year folder (values
// as bound parameters, dates and account symbols compared as text), copies them into the work tables
// TransMast.db and RozliczDet.db of the year folder, re-created for every report, and prints those. The overdue
// list first copies the open transactions due by the print date into Transroz_rob.db with their due date as a
// date and the whole days from it to the print date, and selects from there.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "db/dataset.h"
#include "db/query.h"
#include "db/schema.h"

// The print codes of the reports.
namespace SettlementReportCode {
inline constexpr int Open = 140;      // open transactions of the window's account
inline constexpr int Closed = 141;    // closed transactions of the window's account
inline constexpr int All = 142;       // all transactions of the window's account
inline constexpr int DueRange = 145;  // open transactions due in a date range, for an account range
inline constexpr int Overdue = 146;   // open transactions overdue by at least a number of days
}  // namespace SettlementReportCode

namespace SettlementReportTexts {
inline constexpr const char* InfoCaption = "Informacja";
inline constexpr const char* NoData = "Brak danych do wydruku.";
inline constexpr const char* WarningCaption = "Uwaga !";
inline constexpr const char* DateRangeLabel = "Termin płatności Od ... Do";
inline constexpr const char* AccountRangeLabel = "Zakres kont rozrachunkowych od ... do";
inline constexpr const char* NoAccountName = "Brak nazwy konta";
inline constexpr const char* CreationFailed = "Wystąpił błąd przy tworzeniu zbioru : ";
}  // namespace SettlementReportTexts

// The account-range preset of the range reports for the receivables prefix `r` and the payables prefix `p`:
// from the lower prefix and "-" to the higher one, "-" and 16 "Z" when the payables prefix is the higher,
// 15 "Z" when the receivables prefix is.
struct AccountRange {
  std::string from, to;
};
AccountRange SettlementReportAccountPreset(const std::string& r, const std::string& p);

// The print date `printDate`, written in the user's order (year first or day first), as YYYY-MM-DD.
std::string SettlementReportAsOfDate(const std::string& printDate, bool yearFirst);

// The whole number of days of the overdue report as text ("120").
std::string SettlementReportDaysText(double daysLimit);

// What a report selects.
struct SettlementReportSelection {
  int code = SettlementReportCode::Open;
  std::string account;                 // 140 to 142: the window's account
  std::string dateFrom, dateTo;        // 145: the due dates, YYYY-MM-DD
  std::string accountFrom, accountTo;  // 145, 146
  std::string asOfDate;                // 146: YYYY-MM-DD
  double printDateValue = 0;           // 146: the print date as a day count
  long long days = 0;                  // 146: the least number of days overdue
};

// The work table layouts, with the indexes of the report `code`.
db::TableDef TransMastTable(int code);
db::TableDef RozliczDetTable();
db::TableDef TransrozRobTable();

// The index TransMast.db is read in for the report `code`.
std::string TransMastOrder(int code);

// The warning of a transaction whose due date cannot be read.
std::string BadDueDateWarning(const std::string& konto, const std::string& dowod, long long nrtrans);

// Reports that go to the user: a warning box (caption, text).
using SettlementReportWarn = std::function<void(const std::string& caption, const std::string& text)>;

// Opens `transactions` on the transactions the report selects in `yearFolder`. For 146 it first re-creates
// Transroz_rob.db from the open transactions due by the as-of date (a due date that begins with a blank or is
// no date gets BadDueDateWarning and stays out; an empty one stays out silently) and then selects its rows
// overdue by at least the days. Raises db::Error when a table cannot be read, and std::runtime_error with the
// engine's text, "\r" and the creation failure naming Transroz_rob.db when that table cannot be written.
void SelectSettlementTransactions(db::Query& transactions, const std::string& yearFolder,
                                  const SettlementReportSelection& sel, const SettlementReportWarn& warn);

// Opens `settlements` on the settlements the report selects in `yearFolder`. Raises db::Error.
void SelectSettlementRows(db::Query& settlements, const std::string& yearFolder, const SettlementReportSelection& sel);

// Looks an account's name up in the chart: the name, or std::nullopt when the chart has no such account.
using AccountNameLookup = std::function<std::optional<std::string>(const std::string& symbol)>;

// A look-up of names in the chart Kontaqj.db of `yearFolder`, opened on first use and closed with the object.
class ChartNameLookup {
 public:
  explicit ChartNameLookup(std::string yearFolder);
  ~ChartNameLookup();
  std::optional<std::string> operator()(const std::string& symbol);

 private:
  struct Impl;
  std::string folder_;
  std::unique_ptr<Impl> impl_;
};

// Re-creates TransMast.db and RozliczDet.db in `yearFolder` from the selected `transactions` and `settlements`
// of the report `code`. For 145 and 146 only transactions numbered above 0 are copied, each with its account's
// name (looked up through `lookup` only when its account differs from the previous row's) and SORTR "0". A table
// that cannot be created gets the warning with the engine's text and its name, and the work goes on with the
// other. True when both tables were written.
bool BuildSettlementReportTables(const std::string& yearFolder, int code, db::Dataset& transactions,
                                 db::Dataset& settlements, const AccountNameLookup& lookup,
                                 const SettlementReportWarn& warn);
