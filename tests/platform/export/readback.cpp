// Read-back helpers of the workbook tests.
#include "readback.h"
#include "ShellWord.h"
#include "PlainNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "export/excel_format.h"

namespace {

// Splits at each tab and keeps empty fields, so a field's position never shifts: "a", tab, tab,
// "b" gives "a", "", "b". An empty line still gives one empty field, so readBack may look at f[0]
// without checking the size.
std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> f;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    f.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return f;
    start = tab + 1;
  }
}

// Undoes the backslash escapes that let a tab or line break inside a cell text travel in a
// line-based, tab-separated output. It has to run after splitTabs, or a restored tab would split
// the text. A character without a meaning of its own stands for itself, so two backslashes give
// one, and a lone backslash at the end is kept.
std::string unescape(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      const char n = s[++i];
      out += n == 'n' ? '\n' : n == 'r' ? '\r' : n == 't' ? '\t' : n;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

std::string pythonCommand() { return access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3"; }

// Only the script path is quoted here; args goes into the shell command as it stands, so the
// caller must quote it. On a failing exit the output read so far is still returned, next to the
// recorded test failure.
std::string runScript(const std::string& script, const std::string& args) {
  const std::string cmd =
      pythonCommand() + " " + testshell::ShellWord(std::string(EXPORT_TEST_DIR) + "/" + script) + " " + args;
  std::FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) {
    ADD_FAILURE() << "cannot run " << cmd;
    return {};
  }
  std::string out;
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // pclose waits for the child and gives its wait status, not the bare exit code: an exit with 1
  // shows as 256 in the message.
  const int status = pclose(p);
  if (status != 0) ADD_FAILURE() << cmd << " failed with status " << status;
  return out;
}

// Dispatches on the first field of each reader line. A cell line holds row, column, kind, value,
// bold flag and, for numbers, an optional format: fields cell, 2, 3, n, 1234.5, 0, #,##0.00 become
// the number 1234.5 at {2, 3}. A line that is too short makes at() throw, which ends the test
// instead of comparing half-read data.
ReadBack readBack(const std::string& path, bool summary) {
  ReadBack rb;
  std::istringstream in(runScript("read_workbook.py", testshell::ShellWord(path) + (summary ? " --summary" : "")));
  std::string line;
  while (std::getline(in, line)) {
    const auto f = splitTabs(line);
    if (f[0] == "sheet") {
      rb.sheetName = f.at(1);
    } else if (f[0] == "size") {
      rb.rows = std::stoi(f.at(1));
      rb.columns = std::stoi(f.at(2));
    } else if (f[0] == "width") {
      rb.widths[std::stoi(f.at(1))] = testnum::plainDouble(f.at(2));
    } else if (f[0] == "level") {
      rb.levels[std::stoi(f.at(1))] = std::stoi(f.at(2));
    } else if (f[0] == "cell") {
      ReadCell c;
      c.kind = f.at(3).at(0);
      if (c.kind == 'n') {
        c.number = testnum::plainDouble(f.at(4));
        c.format = f.size() > 6 ? f[6] : "";
      } else {
        c.text = unescape(f.at(4));
      }
      c.bold = f.at(5) == "1";
      rb.cells[{std::stoi(f.at(1)), std::stoi(f.at(2))}] = c;
    } else {
      ADD_FAILURE() << "unexpected reader line: " << line;
    }
  }
  return rb;
}

// Builds the expected cells in the reader's coordinates, then compares in both directions, so a
// lost cell and a surplus one are both reported.
void expectSameSheet(const sheet::Sheet& written, const ReadBack& read) {
  using sheet::Cell;
  EXPECT_EQ(read.sheetName, sheet::excelSheetName(written.name));
  std::map<std::pair<int, int>, ReadCell> expected;
  // Expectations pass through writtenCell, so they hold what a writer should store and not the raw
  // input. An empty cell leaves no entry, and the reverse check below then reports a cell read at
  // that place.
  auto want = [&](int r, int c, const Cell& original, bool bold) {
    const Cell cell = sheet::writtenCell(original);
    ReadCell e;
    e.bold = bold;
    if (cell.kind == Cell::Kind::Empty) return;
    if (cell.kind == Cell::Kind::Number) {
      e.kind = 'n';
      e.number = cell.number;
      const std::string fmt = sheet::excelNumberFormat(cell.format);
      // An empty translated format means the default one, which the reader reports by its name.
      e.format = fmt.empty() ? "General" : fmt;
    } else {
      e.kind = 's';
      e.text = cell.text;
    }
    expected[{r, c}] = e;
  };
  for (std::size_t c = 0; c < written.columns.size(); ++c)
    want(0, int(c), Cell::ofText(written.columns[c].caption), true);
  std::map<int, int> levels;
  std::map<int, double> widths;
  for (std::size_t r = 0; r < written.rows.size(); ++r) {
    const auto& row = written.rows[r];
    for (std::size_t c = 0; c < row.cells.size(); ++c) want(int(r + 1), int(c), row.cells[c], row.bold);
    // Only levels above 0 are entered, as in ReadBack::levels, so comparing the whole maps also
    // catches a level on a row that should have none.
    if (row.outlineLevel > 0) levels[int(r + 1)] = row.outlineLevel;
  }
  for (const auto& [pos, e] : expected) {
    SCOPED_TRACE("row " + std::to_string(pos.first) + ", column " + std::to_string(pos.second));
    auto it = read.cells.find(pos);
    if (it == read.cells.end()) {
      ADD_FAILURE() << "cell missing";
      continue;
    }
    const ReadCell& got = it->second;
    EXPECT_EQ(got.kind, e.kind);
    if (e.kind == 'n') {
      // An .xlsx cell holds a number as text of 16 significant digits (an .xls cell holds it exactly): a sum whose
      // last binary digits no decimal of 16 digits gives back reads within that.
      EXPECT_NEAR(got.number, e.number, std::abs(e.number) * 1e-15);
      EXPECT_EQ(got.format, e.format);
    } else {
      EXPECT_EQ(got.text, e.text);
    }
    EXPECT_EQ(got.bold, e.bold);
  }
  for (const auto& [pos, got] : read.cells) {
    if (expected.count(pos) == 0) ADD_FAILURE() << "unexpected cell at row " << pos.first << ", column " << pos.second;
  }
  EXPECT_EQ(read.levels, levels);
  for (std::size_t c = 0; c < written.columns.size(); ++c) {
    const double w = written.columns[c].width;
    if (w > 0) {
      // A missing width leaves the function here, so at() below cannot throw. A column of width 12
      // should read as about 12.71.
      ASSERT_EQ(read.widths.count(int(c)), 1u) << "width of column " << c;
      // Excel keeps a width with the cell padding of 5 pixels of a 7-pixel digit.
      EXPECT_NEAR(read.widths.at(int(c)), w + 5.0 / 7.0, 0.02) << "column " << c;
    } else {
      EXPECT_EQ(read.widths.count(int(c)), 0u) << "column " << c;
    }
  }
}
