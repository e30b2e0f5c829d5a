// The table-row commands of the scenario files.
#include "TableCommands.h"

#include <filesystem>

#include "Runner.h"
#include "db/table.h"
#include "qjTables.h"
#include "text/encoding.h"
#include "text/numfmt.h"
#include "ui/script.h"

namespace scenario {

namespace {

// The parts of a table's path kept apart, because db::Table is constructed from a folder and a
// file name.
struct TablePath {
  std::string folder, fileName;
};

// A path that begins with "/" is taken as it stands; any other is put under the program folder, so
// "FK/SYSTEM/Oper7.db" gives the folder FK/SYSTEM below it and the file name Oper7.db.
TablePath tablePath(const Context& c, const std::string& path) {
  std::filesystem::path p =
      !path.empty() && path[0] == '/' ? std::filesystem::path(path) : std::filesystem::path(c.programFolder) / path;
  return {p.parent_path().string(), p.filename().string()};
}

std::string rowText(const std::vector<std::string>& values) {
  std::string s;
  for (const auto& v : values) s += (s.empty() ? "" : " ") + ui::script::quoted(v);
  return s;
}

// The texts are compared first, then the field's type decides: "12.50" matches a Float of 12.5 by
// number, and "1" or "0" matches a Boolean. A null value can match by its text only.
bool sameValue(const db::Value& actual, const db::FieldDef& f, const std::string& expected) {
  if (actual.asString() == expected) return true;
  if (f.type == db::FieldType::Float || db::isIntegerType(f.type)) {
    // An expected text that does not parse as a number gives an empty result here, which makes the
    // values differ.
    const auto x = text::parseNumber(expected, '.');
    return x && !actual.isNull() && *x == actual.asFloat();
  }
  if (f.type == db::FieldType::Boolean && !actual.isNull())
    return (expected == "1" && actual.asBoolean()) || (expected == "0" && !actual.asBoolean());
  return false;
}

// Makes the table when it is missing, then appends the block's rows to whatever the table already
// holds; nothing is cleared first. An empty result means success, any other text is the failure to
// report.
std::string writeRows(const Args& a, Context& c) {
  if (a.size() != 1 && !(a.size() == 3 && a.text(1) == "like")) a.fail("wrong arguments");
  const TablePath where = tablePath(c, a.text(0));
  db::Table table(where.folder, where.fileName);
  if (!table.exists()) {
    const std::string layoutName = a.size() == 3 ? a.text(2) : where.fileName;
    const db::TableDef* layout = qjTables::SharedTableByFileName(layoutName);
    if (layout == nullptr) return "no shared table " + layoutName + " gives the layout of " + a.text(0);
    db::TableDef def = *layout;
    // The copied layout still carries its own file name, so it is renamed; otherwise "like
    // Operator.db" would not make Oper7.db.
    def.fileName = where.fileName;
    std::filesystem::create_directories(where.folder);
    table.create(def);
  }
  // A command without lines has still made the missing table by now, which is how a scenario gets
  // an empty one.
  if (a.block().empty()) return {};
  const std::vector<std::string>& names = a.block()[0];
  table.open();
  for (std::size_t r = 1; r < a.block().size(); ++r) {
    const auto& values = a.block()[r];
    if (values.size() != names.size())
      return "row " + std::to_string(r) + " has " + std::to_string(values.size()) + " values for " +
             std::to_string(names.size()) + " fields";
    // A text longer than its field would be cut without a word: the scenario would then check another value
    // than it wrote.
    for (std::size_t i = 0; i < names.size(); ++i) {
      const int f = table.findField(names[i]);
      if (f < 0) continue;
      const db::FieldDef& def = table.fields()[static_cast<std::size_t>(f)];
      const std::size_t length = text::length(values[i]);
      if (def.type == db::FieldType::String && def.size > 0 && length > static_cast<std::size_t>(def.size)) {
        table.close();
        return "row " + std::to_string(r) + ": the value of " + names[i] + " is " + std::to_string(length) +
               " characters long, the field holds " + std::to_string(def.size);
      }
    }
    table.append();
    for (std::size_t i = 0; i < names.size(); ++i) table.setField(names[i], db::Value(values[i]));
    table.post();
  }
  table.close();
  return {};
}

// Compares the rows the table shows with the block and returns an empty text when they agree,
// otherwise both lists in full.
std::string expectRows(const Args& a, Context& c) {
  if (a.size() != 3 || a.text(1) != "where") a.expectCount(1);
  const TablePath where = tablePath(c, a.text(0));
  db::Table table(where.folder, where.fileName);
  if (!table.exists()) return a.text(0) + " does not exist";
  table.open();
  // Only the rows that pass the filter, in the filter language of the program's tables.
  if (a.size() == 3) {
    table.setFilter(a.text(2));
    table.setFiltered(true);
  }
  const std::vector<std::string> names = a.block().empty() ? std::vector<std::string>() : a.block()[0];
  std::vector<int> fields;
  for (const auto& n : names) {
    const int f = table.findField(n);
    if (f < 0) return a.text(0) + " has no field " + n;
    fields.push_back(f);
  }
  const std::size_t expectedRows = a.block().empty() ? 0 : a.block().size() - 1;
  // A differing row count settles the result at once, but the loop below still runs to collect the
  // held rows for the message.
  bool same = static_cast<std::size_t>(table.rowCount()) == expectedRows;
  std::string held;
  for (int row = 0; row < table.rowCount(); ++row) {
    std::vector<std::string> values;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const db::Value v = table.value(row, fields[i]);
      values.push_back(v.asString());
      const std::size_t r = static_cast<std::size_t>(row) + 1;
      if (same && (r >= a.block().size() || a.block()[r].size() != names.size() ||
                   !sameValue(v, table.fields()[static_cast<std::size_t>(fields[i])], a.block()[r][i])))
        same = false;
    }
    // Without field names there are no values to print, yet each unexpected row should still show
    // in the message.
    held += "\n  " + (names.empty() ? std::string("(a row)") : rowText(values));
  }
  if (same) return {};
  std::string expected;
  for (std::size_t r = 1; r < a.block().size(); ++r) expected += "\n  " + rowText(a.block()[r]);
  return a.text(0) + " holds " + std::to_string(table.rowCount()) + " rows:" + held + "\nexpected " +
         std::to_string(expectedRows) + ":" + expected;
}

// A table error (a file that is no table, a value that does not fit) is what went wrong.
CommandHandler reportingTableErrors(std::string (*command)(const Args&, Context&)) {
  // Only db::Error becomes a failure text, led by the path from the command's first argument; any
  // other exception passes through to the caller.
  return [command](const Args& a, Context& c) -> std::string {
    try {
      return command(a, c);
    } catch (const db::Error& e) {
      return a.text(0) + ": " + e.what();
    }
  };
}

}  // namespace

void registerTableCommands() {
  addCommand("table", "table PATH [like LAYOUT.db], then FIELD... and VALUE... lines, end",
             reportingTableErrors(writeRows), true);
  addCommand("expect-rows", "expect-rows PATH [where FILTER], then FIELD... and VALUE... lines, end",
             reportingTableErrors(expectRows), true);
}

}  // namespace scenario
