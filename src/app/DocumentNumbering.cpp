// The numbering of documents and the monthly counters of NrRejMc.db.
#include "DocumentNumbering.h"

#include <cctype>

#include "DocumentGroups.h"
#include "Wfkproc.h"
#include "db/error.h"
#include "db/multiwrite.h"
#include "db/table.h"

namespace {

// Builds document numbers and looks after the monthly counters that mode "1" draws its sequences
// from. NextRegisterNumber only proposes: it reads the counter and adds one, and the higher value
// reaches the table when a StoreRegisterCounter overload is called afterwards. Two proposals with
// no store between them therefore give the same number. MonthCounterToLower goes the other way,
// from a deleted number back to its counter, and reports the drop without writing it.
constexpr const char* CountersFile = "NrRejMc.db";

}  // namespace

bool PerMonthNumbering(std::string_view mode) { return mode == "1"; }

std::string BuildDocumentNumber(std::string_view mode, int group, std::string_view monthText, int runningNumber,
                                int registerCounter, std::string_view suffix) {
  // Group 20, month "03", counter 7 and suffix "-ZAV" give "20-03- 0007-ZAV" in mode "1". The
  // blank before the four digits fills the place of the fifth, so the suffix starts at the same
  // position in both modes.
  std::string number = PadLeftWith(std::to_string(group), 2, "0") + "-" + std::string(monthText);
  if (PerMonthNumbering(mode)) number += "- " + PadLeftWith(std::to_string(registerCounter), 4, "0");
  else number += "-" + PadLeftWith(std::to_string(runningNumber), 5, "0");
  return number + std::string(suffix);
}

std::string RegisterCounterField(int month) { return "GrDow" + PadLeftWith(std::to_string(month), 2, "0"); }

// Reading can write: a group without a row gets one here, which StoreRegisterCounter relies on,
// since it never creates a row itself.
int ReadRegisterCounter(db::Table& counters, int group, int month) {
  if (counters.locate("GrDow", db::Value(static_cast<long long>(group))))
    return static_cast<int>(counters.field(RegisterCounterField(month)).asInteger());
  counters.append();
  counters.setField("GrDow", static_cast<long long>(group));
  for (int m = 1; m <= 12; ++m) counters.setField(RegisterCounterField(m), 0LL);
  counters.post();
  return 0;
}

RegisterSequence NextRegisterSequence(int stored) {
  // A stored 9998 gives 9999, not capped; a stored 9999 is returned unchanged with the capped flag
  // set.
  if (stored > RegisterCounterLimit - 1) return {stored, true};
  return {stored + 1, false};
}

bool StoreRegisterCounter(db::Table& counters, int group, int month, int counter) {
  if (!counters.locate("GrDow", db::Value(static_cast<long long>(group)))) return false;
  const std::string field = RegisterCounterField(month);
  // With 12 stored, saving document 9 late changes nothing, so the next proposal is still 13.
  if (counters.field(field).asInteger() >= counter) return false;
  counters.edit();
  counters.setField(field, static_cast<long long>(counter));
  counters.post();
  return true;
}

NextNumber NextRegisterNumber(const NextRegisterNumberInput& in) {
  if (!PerMonthNumbering(in.mode)) return {std::to_string(in.nrlpCounter), in.registerCounter, false};
  db::Table counters(in.yearFolder, CountersFile);
  counters.open("");
  const int stored = ReadRegisterCounter(counters, in.group, in.month);
  counters.close();
  const RegisterSequence next = NextRegisterSequence(stored);
  return {std::to_string(next.counter), next.counter, next.capped};
}

bool StoreRegisterCounter(const std::string& yearFolder, int group, int month, int counter) {
  db::Table counters(yearFolder, CountersFile);
  counters.open("");
  const bool raised = StoreRegisterCounter(counters, group, month, counter);
  counters.close();
  return raised;
}

bool StoreRegisterCounter(db::MultiWrite& write, int group, int month, int counter) {
  if (!write.holdsTable(CountersFile)) return false;
  const std::string field = RegisterCounterField(month);
  // The columns come back in the order asked for: [0] is the group, used as the key of the update,
  // and [1] is the month's counter.
  const auto rows = write.rowsWhere(CountersFile, "GrDow", db::Value(static_cast<long long>(group)), {"GrDow", field});
  if (rows.empty() || rows.front()[1].asInteger() >= counter) return false;
  write.update(CountersFile, rows.front()[0], {{field, db::Value(static_cast<long long>(counter))}});
  return true;
}

std::optional<int> MonthSequenceOf(std::string_view number) {
  if (number.size() < 11) return std::nullopt;
  int sequence = 0, digits = 0;
  // Takes the five characters after the second dash: " 0007" has four digits and gives 7, while
  // "00042" has five and is rejected below as a yearly number.
  for (char c : number.substr(6, 5)) {
    if (c == ' ') continue;
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    sequence = sequence * 10 + (c - '0');
    ++digits;
  }
  if (digits != 4) return std::nullopt;
  return sequence;
}

std::optional<MonthCounterDrop> MonthCounterToLower(const std::string& yearFolder, std::string_view mode,
                                                    std::string_view number) {
  if (!PerMonthNumbering(mode)) return std::nullopt;
  const std::optional<int> sequence = MonthSequenceOf(number);
  if (!sequence || *sequence <= 0) return std::nullopt;
  const int group = DocumentGroupOf(number);
  int month = 0;
  // If either character is not a digit, the month stays 0 and the range check below rejects the
  // number.
  if (number.size() >= 5 && std::isdigit(static_cast<unsigned char>(number[3])) &&
      std::isdigit(static_cast<unsigned char>(number[4])))
    month = (number[3] - '0') * 10 + (number[4] - '0');
  if (month < 1 || month > 12) return std::nullopt;
  try {
    db::Table counters(yearFolder, CountersFile);
    if (!counters.exists()) return std::nullopt;
    counters.open("");
    const bool found = counters.locate("GrDow", db::Value(static_cast<long long>(group)));
    const long long stored = found ? counters.field(RegisterCounterField(month)).asInteger() : -1;
    counters.close();
    // Only the highest number may be given back. With 9 stored and 7 deleted, lowering to 6 would
    // propose 7 and then 8, which may still be in use.
    if (!found || stored != *sequence) return std::nullopt;
  } catch (const db::Error&) {
    // An unreadable counter table lowers nothing: the deletion goes on, and the next number skips a value.
    return std::nullopt;
  }
  return MonthCounterDrop{group, month, *sequence};
}
