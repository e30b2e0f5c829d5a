// The entries of one contractor across year folders (CollectContractorEntries, the contractor register's report
// 212) against a bare SQLite read of the same headers with the same condition, measured in the same run, warm,
// best of three. By default three year folders of 400,000 headers each (bench/yeargen --documents 400000
// --years 3 --first-year 2017); the contractor is the one with the most headers in the first year.
//
//   contractor-entries years=Y headers=H contractor=C rows=R s=... bare=... x_bare=...
//       the range from 1 January of the first year to 31 December of the last; bare: for each year folder the
//       statement "SELECT * FROM Rejestrqj WHERE DSYMBOLKL = ?1 AND DATAD >= ?2 AND DATAD <= ?3" stepped through
//       every row, every column read, the posted ones counted
//
// Build with -DQJP_BENCH=ON -DCMAKE_BUILD_TYPE=Release in a build folder of its own; run
// build/bin/contractor_entries_bench (--help lists the generator's flags; --keep keeps the generated folders,
// --reuse with --root takes folders generated there before).
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "BenchTiming.h"
#include "ContractorHistory.h"
#include "YearGenerator.h"
#include "db/dataset.h"
#include "text/numfmt.h"

namespace {

using bench::bestOfThree;
using bench::seconds;

// The bare read of one year's headers of the contractor in the range; the posted rows counted.
long long bareYear(const std::string& file, const std::string& symbol, const std::string& from, const std::string& to) {
  sqlite3* h = nullptr;
  if (sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(h);
    return 0;
  }
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(h, "SELECT * FROM Rejestrqj WHERE DSYMBOLKL = ?1 AND DATAD >= ?2 AND DATAD <= ?3", -1, &s,
                     nullptr);
  sqlite3_bind_text(s, 1, symbol.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 2, from.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 3, to.c_str(), -1, SQLITE_TRANSIENT);
  const int columns = sqlite3_column_count(s);
  int posted = -1;
  for (int c = 0; c < columns; ++c)
    if (std::string(sqlite3_column_name(s, c)) == "KSIEGN") posted = c;
  long long rows = 0;
  double sink = 0;
  while (sqlite3_step(s) == SQLITE_ROW) {
    for (int c = 0; c < columns; ++c) {
      switch (sqlite3_column_type(s, c)) {
        case SQLITE_INTEGER: sink += static_cast<double>(sqlite3_column_int64(s, c)); break;
        case SQLITE_FLOAT: sink += sqlite3_column_double(s, c); break;
        case SQLITE_TEXT:
          sink += sqlite3_column_bytes(s, c);
          (void)sqlite3_column_text(s, c);
          break;
        default: break;
      }
    }
    if (posted >= 0 && sqlite3_column_int(s, posted) == 1) ++rows;
  }
  sqlite3_finalize(s);
  sqlite3_close(h);
  return rows + (sink < 0 ? 1 : 0);
}

std::string busiestContractor(const std::string& file) {
  sqlite3* h = nullptr;
  sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(h,
                     "SELECT DSYMBOLKL FROM Rejestrqj WHERE DSYMBOLKL IS NOT NULL GROUP BY DSYMBOLKL "
                     "ORDER BY count(*) DESC LIMIT 1",
                     -1, &s, nullptr);
  std::string symbol;
  if (sqlite3_step(s) == SQLITE_ROW) symbol = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  sqlite3_finalize(s);
  sqlite3_close(h);
  return symbol;
}

}  // namespace

int main(int argc, char** argv) {
  yeargen::Options options;
  options.firstYear = 2017;
  options.years = 3;
  options.documents = 400'000;
  options.contractors = 200;
  std::vector<std::string> rest;
  std::string error;
  if (!yeargen::parseOptions(argc, argv, options, rest, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  bool keep = false, reuse = false;
  for (const auto& a : rest) {
    if (a == "--keep") {
      keep = true;
    } else if (a == "--reuse") {
      reuse = true;
    } else {
      std::fprintf(stderr, "contractor_entries_bench [--keep] [--reuse]\n%s", yeargen::optionsHelp().c_str());
      return a == "--help" ? 0 : 2;
    }
  }
  namespace fs = std::filesystem;
  const bool ownRoot = options.root.empty();
  if (ownRoot) {
    options.root = (fs::temp_directory_path() / ("contractor_entries_bench." + std::to_string(::getpid()))).string();
    fs::create_directories(options.root);
  }
  const std::string company = options.root + "/FK/" + options.company;
  const int lastYear = options.firstYear + options.years - 1;
  const std::string firstFile = company + "/" + std::to_string(options.firstYear) + "/Rejestrqj.db";
  if (!(reuse && !ownRoot && fs::exists(company + "/" + std::to_string(lastYear) + "/Rejestrqj.db"))) {
    yeargen::Summary summary;
    const double generated = seconds([&] { summary = yeargen::generate(options); });
    std::printf("generated years=%d documents=%lld s=%s\n", options.years, summary.years.front().documents,
                text::strFixed(generated, 0, 1).c_str());
  }
  const std::string symbol = busiestContractor(firstFile);
  const std::string from = std::to_string(options.firstYear) + "-01-01";
  const std::string to = std::to_string(lastYear) + "-12-31";
  long long bareRows = 0;
  const double bare = bestOfThree([&] {
    bareRows = 0;
    for (int y = options.firstYear; y <= lastYear; ++y)
      bareRows += bareYear(company + "/" + std::to_string(y) + "/Rejestrqj.db", symbol, from, to);
  });
  db::Dataset memtbl;
  int rows = 0;
  const double collected =
      bestOfThree([&] { rows = CollectContractorEntries(memtbl, company, symbol, from, to).rows; });
  std::printf("contractor-entries years=%d headers=%lld contractor=%s rows=%d s=%s bare=%s x_bare=%s\n", options.years,
              options.documents, symbol.c_str(), rows, text::strFixed(collected, 0, 3).c_str(),
              text::strFixed(bare, 0, 3).c_str(), text::strFixed(collected / bare, 0, 2).c_str());
  if (rows != bareRows) std::printf("  rows differ: bare %lld\n", bareRows);
  if (keep) std::printf("kept %s\n", options.root.c_str());
  else if (ownRoot) fs::remove_all(options.root);
  return rows == bareRows ? 0 : 1;
}
