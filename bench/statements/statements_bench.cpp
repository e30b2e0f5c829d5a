// Statements benchmarks on a generated year (bench/yeargen, default 1,000,000 posting lines): each line prints
// its seconds and its ratio to the bare scan measured in the same run, `SELECT SUM(KWOTA) FROM Notyqj` through
// the SQLite C API on the generated file, in the same process, warm, best of three.
//
//   collect-turnovers lines=N s=... x_bare=...   CollectTurnovers over the whole year (2019-01-01..2019-12-31)
//
// Build with -DQJP_BENCH=ON -DCMAKE_BUILD_TYPE=Release in a build folder of its own; run build/bin/statements_bench
// (--help lists the generator's flags; --keep keeps the generated folder and prints where it is; --reuse with
// --root takes a year generated there before instead of generating it again).
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unistd.h>
#include <string>
#include <vector>

#include "TurnoverTable.h"
#include "YearGenerator.h"
#include "db/dataset.h"
#include "qjTyp.h"

namespace {

double seconds(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Best of three runs, after one run that warms the caches.
double bestOfThree(const std::function<void()>& f) {
  f();
  double best = 1e300;
  for (int i = 0; i < 3; ++i) best = std::min(best, seconds(f));
  return best;
}

double bareScan(const std::string& file) {
  sqlite3* h = nullptr;
  sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(h, "SELECT SUM(KWOTA) FROM Notyqj", -1, &s, nullptr);
  double sum = 0;
  if (sqlite3_step(s) == SQLITE_ROW) sum = sqlite3_column_double(s, 0);
  sqlite3_finalize(s);
  sqlite3_close(h);
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  yeargen::Options options;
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
      std::fprintf(stderr, "statements_bench [--keep] [--reuse]\n%s", yeargen::optionsHelp().c_str());
      return a == "--help" ? 0 : 2;
    }
  }
  namespace fs = std::filesystem;
  const bool ownRoot = options.root.empty();
  if (ownRoot) {
    options.root = (fs::temp_directory_path() / ("statements_bench." + std::to_string(::getpid()))).string();
    fs::create_directories(options.root);
  }

  yeargen::Summary summary;
  double generated = 0;
  const std::string company = options.root + "/FK/" + options.company;
  const std::string reusedYear = company + "/" + std::to_string(options.firstYear);
  if (reuse && !ownRoot && fs::exists(reusedYear + "/Notyqj.db")) {
    summary.companyFolder = company;
    yeargen::YearSummary y;
    y.year = options.firstYear;
    y.folder = reusedYear;
    sqlite3* h = nullptr;
    sqlite3_open_v2((reusedYear + "/Notyqj.db").c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(h, "SELECT count(*), count(DISTINCT DOWOD) FROM Notyqj", -1, &s, nullptr);
    if (sqlite3_step(s) == SQLITE_ROW) {
      y.lines = sqlite3_column_int64(s, 0);
      y.documents = sqlite3_column_int64(s, 1);
    }
    sqlite3_finalize(s);
    sqlite3_close(h);
    summary.years.push_back(y);
  } else {
    generated = seconds([&] { summary = yeargen::generate(options); });
  }
  const auto& year = summary.years.front();
  std::printf("generated lines=%lld documents=%lld accounts=%d contractors=%d s=%.2f folder=%s\n", year.lines,
              year.documents, summary.accounts, summary.contractors, generated, year.folder.c_str());

  const std::string notyqj = year.folder + "/Notyqj.db";
  double bareSum = 0;
  const double bare = bestOfThree([&] { bareSum = bareScan(notyqj); });
  std::printf("bare-scan lines=%lld s=%.3f sum=%.2f\n", year.lines, bare, bareSum);

  // CollectTurnovers over the whole year, the way a profit-and-loss window calls it.
  qj.CompanyFolder = summary.companyFolder;
  qj.YearText = std::to_string(year.year);
  qj.DateFrom = qj.YearText + "-01-01";
  qj.DateTo = qj.YearText + "-12-31";
  std::size_t rows = 0;
  const double collect = bestOfThree([&] {
    db::Dataset MemDrukARKT;
    CreateTurnoverTable(MemDrukARKT);
    CollectTurnovers(MemDrukARKT, AccountRange::Set);
    rows = static_cast<std::size_t>(MemDrukARKT.recordCount());
  });
  std::printf("collect-turnovers lines=%lld s=%.3f x_bare=%.2f rows=%zu\n", year.lines, collect, collect / bare, rows);

  if (keep) std::printf("kept %s\n", options.root.c_str());
  else if (ownRoot) fs::remove_all(options.root);
  return 0;
}
