// The numbering of new documents and the rules around it, as plain code without widgets: the document number of
// both numbering modes, the monthly counters of NrRejMc.db, the next keys of a new header and its first posting
// line, the booking day of a new document, and the texts of the questions and warnings of the new-document
// commands. The commands themselves (questions, the new-number dialog, the document window) are the main
// window's (NewDocumentCommands.h).
//
// Numbering mode "1" numbers every group from 1 in every month ("20-03- 0007-ZAV"); every other mode numbers by
// the year's running header key ("20-03-00042-ZAV"). A number is always 15 characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace db {
class Dataset;
class Table;
}  // namespace db

// The highest sequence of a group's month in numbering mode "1", and the highest running number of mode "0".
inline constexpr int RegisterCounterLimit = 9999;
inline constexpr int RunningNumberLimit = 99999;

// Whether `mode` numbers every group from 1 in every month (mode "1"); any other mode numbers by the year.
bool PerMonthNumbering(std::string_view mode);

// The number of a new document of `group` in `monthText` ("03"): group, "-", month, "-", the running number
// padded with "0" to 5 and `suffix` (DocumentNumberSuffix); in mode "1" group, "-", month, "- ", the month's
// sequence padded to 4 and the suffix.
std::string BuildDocumentNumber(std::string_view mode, int group, std::string_view monthText, int runningNumber,
                                int registerCounter, std::string_view suffix);

// The counter column of `month` in NrRejMc.db: "GrDow01" ... "GrDow12".
std::string RegisterCounterField(int month);

// The stored counter of `group` in `month` from the open table `counters`; a missing group row is appended with
// its twelve counters 0 (and 0 returned).
int ReadRegisterCounter(db::Table& counters, int group, int month);

// The proposal after the stored counter: one more, except at 9999 or above, where it stays (capped).
struct RegisterSequence {
  int counter = 0;
  bool capped = false;
};
RegisterSequence NextRegisterSequence(int stored);

// Raises the stored counter of `group` in `month` of the open table `counters` to `counter`; never lowers it. A
// missing group row is left alone. True when the row was raised.
bool StoreRegisterCounter(db::Table& counters, int group, int month, int counter);

// The highest value of the integer field over every row of `ds` (whatever its filter or range shows), 0 for none.
int HighestValue(db::Dataset& ds, std::string_view field);

// The key of the next new header: one above the highest of the running counter and the keys the headers hold.
int NextHeaderKey(int nrlpCounter, db::Dataset& headers);

// The IDNOTY of a new posting line: one above the last row of Notyqj.db in `yearFolder` and above every line of
// `lines`, pending ones included. db::Error when the table cannot be opened.
int NextPostingId(const std::string& yearFolder, db::Dataset& lines);

// The booking day of a new document of the loaded month: the day of `docDate` (of `printDate` when `docDate` is
// empty), the month's last day when the month is shorter; year and month those loaded.
std::string NewDocumentDate(std::string_view docDate, std::string_view printDate, int year, int month);

// DATAD of the header whose DOWOD is `number` among every row of `headers`; nothing when there is none.
std::optional<std::string> FindDocumentNumber(db::Dataset& headers, std::string_view number);

// The new-document command asks about opening the month when the month lists no document, or only the opening
// balance in January.
bool MonthAwaitsFirstDocument(int documentsInMonth, int month);

// ---- texts -------------------------------------------------------------------------------------------------
std::string RegisterLimitText(int counter);
std::string DuplicateNumberText(std::string_view number);
std::string NumberingFullText();
std::string PostingTableErrorText(std::string_view error, std::string_view fileName);
std::string SettingsAdviceText(std::string_view monthName);
std::string OpenMonthQuestionText(std::string_view monthName, std::string_view mode);
std::string LinkedPurchaseInfoText(std::string_view saleNumber);
std::string LinkedPurchaseQuestionText(std::string_view saleNumber, double deductionRatio);
