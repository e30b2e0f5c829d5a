// Chart-of-accounts benchmarks on a generated year (bench/yeargen, default 1,000,000 posting lines, with the
// snapshots of a close): each line prints its seconds and its ratio to a bare SQLite statement measured in the same
// run, through the SQLite C API on the generated file, in the same process, warm, best of three.
//
//   account-postings lines=N account=A rows=R s=... bare=... x_bare=...
//       LoadAccountPostings of the busiest account (the account on the most lines, either side) against the bare
//       run of the same statement stepping every row and reading every column
//   account-postings-sums s=... x_bare=...
//       the same with the postings grid's footer: the calculated sides of every row summed
//   pivot-account-month lines=N cells=C s=... bare=... x_bare=...
//       the pivot of the backstage over the snapshot's posting lines (the data module's cdsNotyAnaliza with its
//       filter, loaded before the timing) by debit account and month of the document number, both amounts summed
//       (PivotTable::compute, subtotals and totals included), against a bare GROUP BY of the same rows
//
// Build with -DQJP_BENCH=ON -DCMAKE_BUILD_TYPE=Release in a build folder of its own; run build/bin/masterdata_bench
// (--help lists the generator's flags; --keep keeps the generated folder and prints where it is; --reuse with
// --root takes a year generated there before instead of generating it again).
#include <sqlite3.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "AccountPostings.h"
#include "BenchTiming.h"
#include "CompanyYear.h"
#include "QJ_DM.h"
#include "YearGenerator.h"
#include "db/query.h"
#include "qjTyp.h"
#include "text/numfmt.h"
#include "ui/pivottable.h"

namespace {

using bench::bestOfThree;
using bench::seconds;

// Steps every row of `sql` on the file (parameter 1 bound to `param` when given), reading every column.
long long bareRun(const std::string& file, const std::string& sql, const std::string& param = {}) {
  sqlite3* h = nullptr;
  sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(h, sql.c_str(), -1, &s, nullptr);
  if (!param.empty()) sqlite3_bind_text(s, 1, param.c_str(), -1, SQLITE_TRANSIENT);
  long long rows = 0;
  double sink = 0;
  const int columns = sqlite3_column_count(s);
  while (sqlite3_step(s) == SQLITE_ROW) {
    ++rows;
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
  }
  sqlite3_finalize(s);
  sqlite3_close(h);
  return rows + (sink < 0 ? 1 : 0);
}

std::string busiestAccount(const std::string& file) {
  sqlite3* h = nullptr;
  sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(h,
                     "SELECT k, count(*) FROM (SELECT KONTO1 AS k FROM Notyqj UNION ALL SELECT KONTO2 FROM Notyqj "
                     "WHERE KONTO2 IS NOT KONTO1) WHERE k IS NOT NULL GROUP BY k ORDER BY 2 DESC LIMIT 1",
                     -1, &s, nullptr);
  std::string account;
  if (sqlite3_step(s) == SQLITE_ROW) account = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  sqlite3_finalize(s);
  sqlite3_close(h);
  return account;
}

}  // namespace

int main(int argc, char** argv) {
  yeargen::Options options;
  options.snapshots = true;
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
      std::fprintf(stderr, "masterdata_bench [--keep] [--reuse]\n%s", yeargen::optionsHelp().c_str());
      return a == "--help" ? 0 : 2;
    }
  }
  // The pivot reads the data module's analysis dataset; the data module needs the application object.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  namespace fs = std::filesystem;
  const bool ownRoot = options.root.empty();
  if (ownRoot) {
    options.root = (fs::temp_directory_path() / ("masterdata_bench." + std::to_string(::getpid()))).string();
    fs::create_directories(options.root);
  }
  options.snapshots = true;
  const std::string company = options.root + "/FK/" + options.company;
  const std::string yearFolder = company + "/" + std::to_string(options.firstYear);
  double generated = 0;
  if (!(reuse && !ownRoot && fs::exists(yearFolder + "/cdsNotyT.xml"))) {
    yeargen::Summary summary;
    generated = seconds([&] { summary = yeargen::generate(options); });
    std::printf("generated lines=%lld documents=%lld accounts=%d s=%s folder=%s\n", summary.years.front().lines,
                summary.years.front().documents, summary.accounts, text::strFixed(generated, 0, 2).c_str(),
                yearFolder.c_str());
  }
  qj.CompanyFolder = company;
  qj.YearText = std::to_string(options.firstYear);
  const std::string notyqj = yearFolder + "/Notyqj.db";
  const long long lines = bareRun(notyqj, "SELECT IDNOTY FROM Notyqj");

  // ---- the postings of the busiest account ----
  const std::string account = busiestAccount(notyqj);
  const std::string bareSql =
      "SELECT * FROM Notyqj where ((Notyqj.Konto1 = ?1) OR (Notyqj.Konto2 = ?1)) ORDER BY Notyqj.DATA,Notyqj.DOWOD";
  long long bareRows = 0;
  const double bare = bestOfThree([&] { bareRows = bareRun(notyqj, bareSql, account); });
  db::Query qryNoty;
  const double load = bestOfThree([&] { LoadAccountPostings(qryNoty, yearFolder, account); });
  std::printf("account-postings lines=%lld account=%s rows=%d s=%s bare=%s x_bare=%s\n", lines, account.c_str(),
              qryNoty.recordCount(), text::strFixed(load, 0, 3).c_str(), text::strFixed(bare, 0, 3).c_str(),
              text::strFixed(load / bare, 0, 2).c_str());
  if (qryNoty.recordCount() != bareRows) std::printf("  rows differ: bare %lld\n", bareRows);
  double wn = 0, ma = 0;
  const double withSums = bestOfThree([&] {
    LoadAccountPostings(qryNoty, yearFolder, account);
    wn = ma = 0;
    const int w = qryNoty.fieldIndex("CalcWN"), m = qryNoty.fieldIndex("CalcMA");
    for (int r = 0; r < qryNoty.rowCount(); ++r) {
      wn += qryNoty.value(r, w).asFloat();
      ma += qryNoty.value(r, m).asFloat();
    }
  });
  std::printf("account-postings-sums s=%s x_bare=%s wn=%s ma=%s\n", text::strFixed(withSums, 0, 3).c_str(),
              text::strFixed(withSums / bare, 0, 2).c_str(), text::strFixed(wn, 0, 2).c_str(),
              text::strFixed(ma, 0, 2).c_str());
  qryNoty.close();

  // ---- the pivot by account and month ----
  {
    DataModuleScope dataModule;
    db::Dataset& analysis = DM->cdsNotyAnaliza;
    const double loaded = seconds([&] {
      LoadYearSnapshot(analysis, PostingsSnapshotName);
      analysis.setFilter(PivotLinesFilter);
      analysis.setFiltered(true);
    });
    const std::string groupBy =
        "SELECT KONTO1, substr(DOWOD, 4, 2), SUM(CASE WHEN KONTO1 <> '' THEN KWOTA END), "
        "SUM(CASE WHEN KONTO2 <> '' THEN KWOTA END) FROM Notyqj WHERE KONTO1 <> '' OR KONTO2 <> '' "
        "GROUP BY KONTO1, substr(DOWOD, 4, 2)";
    long long groups = 0;
    const double bareGroupBy = bestOfThree([&] { groups = bareRun(notyqj, groupBy); });
    const std::vector<ui::PivotField> offered{ui::PivotField("KONTO1", " Konto WN"), ui::PivotField("MCREJ", "Mc rej."),
                                              ui::PivotField("CWN", " Kwota WN  "),
                                              ui::PivotField("CMA", " Kwota MA  ")};
    const ui::PivotLayout layout{{"KONTO1"}, {"MCREJ"}, {"CWN", "CMA"}};
    ui::PivotTable pivot;
    const double computed = bestOfThree([&] { pivot.compute(analysis, offered, layout); });
    std::printf(
        "pivot-account-month lines=%lld records=%lld groups=%lld rows=%zu columns=%zu s=%s bare=%s x_bare=%s "
        "snapshot-load=%s\n",
        lines, pivot.recordCount(), groups, pivot.rows().size(), pivot.columns().size(),
        text::strFixed(computed, 0, 3).c_str(), text::strFixed(bareGroupBy, 0, 3).c_str(),
        text::strFixed(computed / bareGroupBy, 0, 2).c_str(), text::strFixed(loaded, 0, 2).c_str());
    analysis.close();
  }

  if (keep) std::printf("kept %s\n", options.root.c_str());
  else if (ownRoot) fs::remove_all(options.root);
  return 0;
}
