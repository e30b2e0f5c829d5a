// The numbering of documents, shared by every folder that makes or deletes documents (the document commands, the
// clone list, the imports): the number of both numbering modes, and the monthly counters of NrRejMc.db in the
// year folder - read when a number is proposed, raised after a new document was edited, lowered when the
// document holding a month's highest number is deleted. Plain functions of their inputs (the year folder, the
// mode, the group, the month); the program-wide state is the callers' business.
//
// Numbering mode "1" numbers every group from 1 in every month ("20-03- 0007-ZAV"); every other mode numbers by
// the year's running header key ("20-03-00042-ZAV"). A number is always 15 characters; the opening balance is
// "00-00-00000-BO".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace db {
class MultiWrite;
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

// ---- the monthly counters of NrRejMc.db ------------------------------------------------------------------------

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

// The sequence part of the next number of `group` (NextRegisterNumber): in mode "1" the month's counter of
// NrRejMc.db in `yearFolder` plus one (a missing group row is created; at the limit the counter stays and
// `capped` is set); in any other mode the running number `nrlpCounter`, the register counter left as it was.
struct NextRegisterNumberInput {
  std::string yearFolder;
  std::string mode;
  int group = 0;
  int month = 0;
  int nrlpCounter = 0;
  int registerCounter = 0;  // the counter in memory, kept in mode "0"
};
struct NextNumber {
  std::string sequenceText;  // the sequence as text (InputText)
  int registerCounter = 0;   // the month's sequence in mode "1", the counter in memory otherwise
  bool capped = false;       // the stored counter is at 9999 or above: the proposal stays there
};
// Raises db::Error naming NrRejMc.db when the table cannot be opened or written.
NextNumber NextRegisterNumber(const NextRegisterNumberInput& in);

// Raises the month counter of `group` in `month` of NrRejMc.db in `yearFolder` to `counter` (never lowers it; a
// missing group row is left alone). True when it was raised. Raises db::Error naming the table.
bool StoreRegisterCounter(const std::string& yearFolder, int group, int month, int counter);

// The same inside a write over several table files that holds NrRejMc.db (a document written with its month
// counter, or none of them). False when the file holds no table or no row of the group, or the counter stands
// at `counter` or above.
bool StoreRegisterCounter(db::MultiWrite& write, int group, int month, int counter);

// The sequence of a number of the numbering from 1 in every group and month: characters 7 to 11 without blanks,
// when they are four digits ("20-03- 0007-ZAV" gives 7); nothing for any other number.
std::optional<int> MonthSequenceOf(std::string_view number);

// The month counter a deletion lowers in NrRejMc.db: the group's counter of the number's month, which holds the
// deleted sequence and goes back to one less.
struct MonthCounterDrop {
  int group = 0;
  int month = 0;
  int sequence = 0;
};
// The month counter to lower for the deleted number `number` in numbering mode `mode`: only in mode "1", for a
// four-digit sequence above 0 whose group row exists in NrRejMc.db of `yearFolder` and whose month counter
// equals the sequence. Nothing otherwise (a missing or unreadable counter table included).
std::optional<MonthCounterDrop> MonthCounterToLower(const std::string& yearFolder, std::string_view mode,
                                                    std::string_view number);
