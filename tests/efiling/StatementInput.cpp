// Reading the golden statements' input files and making rows of the annex layouts from them.
#include "StatementInput.h"

#include <gtest/gtest.h>

#include <charconv>
#include <sstream>

#include "sys/files.h"

namespace {

// The character after a backslash is consumed with it, so an escaped backslash followed by "n"
// gives a backslash and an "n", not a line break. A backslash at the very end is kept as it is.
std::string InputUnescaped(const std::string& v) {
  std::string out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i] == '\\' && i + 1 < v.size()) {
      const char c = v[++i];
      out += c == 'r' ? '\r' : c == 'n' ? '\n' : c;
    } else {
      out += v[i];
    }
  }
  return out;
}

}  // namespace

std::vector<StatementInputLine> ReadStatementInput(const std::string& file) {
  std::vector<StatementInputLine> lines;
  std::istringstream in(sys::readFileBytes(file));
  std::string line, section;
  // Lines are split at LF alone, so input files need plain LF endings; a CR would stay at the end
  // of the value.
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      // For "[Bil_rokT]" the bracket is found at 9, so 8 characters are taken from position 1.
      section = line.substr(1, line.find(']') - 1);
      continue;
    }
    // Only the first "=" separates, so a value may itself contain "=" or be empty.
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) {
      ADD_FAILURE() << file << ": " << line;
      continue;
    }
    lines.push_back({section, line.substr(0, eq), InputUnescaped(line.substr(eq + 1))});
  }
  return lines;
}

double InputNumber(const StatementInputLine& line) {
  double x = 0;
  const std::string& v = line.value;
  // from_chars takes a point as decimal sign whatever the locale. Checking the end pointer rejects
  // leftovers: "12,5" would stop at the comma.
  const auto r = std::from_chars(v.data(), v.data() + v.size(), x);
  EXPECT_TRUE(r.ec == std::errc() && r.ptr == v.data() + v.size()) << line.section << ": " << line.field << "=" << v;
  return x;
}

StatementRow LayoutRow(const db::TableDef& layout, const std::vector<StatementInputLine>& values) {
  StatementRow row;
  for (const db::FieldDef& f : layout.fields) {
    if (f.type == db::FieldType::AutoInc) row.set(f.name, db::Value(1));
    else if (db::isIntegerType(f.type) || f.type == db::FieldType::Float) row.set(f.name, db::Value(0));
    else row.set(f.name, db::Value(std::string()));
  }
  // Values replace the defaults in order, so the last line for a field wins.
  for (const StatementInputLine& v : values) {
    const int at = db::findField(layout.fields, v.field);
    if (at < 0) {
      ADD_FAILURE() << layout.fileName << " has no field " << v.field;
      continue;
    }
    const db::FieldDef& f = layout.fields[static_cast<std::size_t>(at)];
    // Integer fields also pass through a double, and a fraction is cut off: "2.7" gives 2.
    if (f.type == db::FieldType::Float) row.set(f.name, db::Value(InputNumber(v)));
    else if (db::isIntegerType(f.type)) row.set(f.name, db::Value(static_cast<long long>(InputNumber(v))));
    else row.set(f.name, db::Value(v.value));
  }
  return row;
}

StatementRow BalanceRow(const AnnexDef& annex, const std::vector<StatementInputLine>& values) {
  StatementRow row = LayoutRow(annex.endOfYearLayout, values);
  for (const auto& [field, total] : ComputeAnnexTotals(annex, [&](std::string_view f) { return row.amount(f); }))
    row.set(field, db::Value(total));
  return row;
}

std::vector<StatementInputLine> SectionOf(const std::vector<StatementInputLine>& lines, const std::string& section) {
  std::vector<StatementInputLine> out;
  for (const StatementInputLine& l : lines)
    if (l.section == section) out.push_back(l);
  return out;
}
