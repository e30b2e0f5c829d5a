// The journal with postings over a whole generated year (bench/yeargen, default 1,000,000 posting lines): the
// program's build of its two work tables NotyrejaMaster.db and NotyDetail.db (the two queries on the year's table
// files, the tables re-created, every row copied) against a bare baseline measured in the same run, warm, best of
// three: the empty tables of the same layouts and indexes created by the table engine, then filled by one
// INSERT ... SELECT each through the SQLite C API from the year's files attached.
//
//   journal-126 lines=N headers=H copied_lines=L engine_s=... bare_s=... x_bare=...
//
// Build with -DQJP_BENCH=ON -DCMAKE_BUILD_TYPE=Release in a build folder of its own; run
// build/bin/journal_print_bench (--help lists the generator's flags).
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "JournalPrintouts.h"
#include "QJ_DM.h"
#include "YearGenerator.h"
#include "db/table.h"
#include "qjTyp.h"
#include "text/numfmt.h"

namespace {

using bench::bestOfThree;
using bench::seconds;

namespace fs = std::filesystem;

void exec(sqlite3* h, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "%s\n%s\n", sql.c_str(), error ? error : "");
    std::exit(3);
  }
}

// The bare baseline: fresh tables of the work tables' layouts (made by the engine), filled by INSERT ... SELECT.
void bareBuild(const std::string& workFolder, const std::string& yearFolder, const std::string& from,
               const std::string& to) {
  db::Table(workFolder, NotyrejaMasterDef().fileName).create(NotyrejaMasterDef());
  db::Table(workFolder, NotyDetailDef().fileName).create(NotyDetailDef());
  sqlite3* h = nullptr;
  sqlite3_open((workFolder + "/" + NotyrejaMasterDef().fileName).c_str(), &h);
  exec(h, "ATTACH '" + workFolder + "/" + NotyDetailDef().fileName + "' AS d");
  exec(h, "ATTACH '" + yearFolder + "/Rejestrqj.db' AS r");
  exec(h, "ATTACH '" + yearFolder + "/Notyqj.db' AS n");
  exec(h, "BEGIN");
  exec(h,
       "INSERT INTO main.NotyrejaMaster(ID, DOWOD, SUMAD, DATAD, TEKST, DATAR, DFAKTZ, DYSP, NRLPDATA) "
       "SELECT row_number() OVER (ORDER BY DATAD, NRLPDATA), DOWOD, SUMAD, DATAD, TEKST, DATAR, DFAKTZ, DYSP, NRLPDATA "
       "FROM r.Rejestrqj WHERE DATAD >= '" +
           from + "' AND DATAD <= '" + to +
           "' AND KSIEGN = 1 "
           "ORDER BY DATAD, NRLPDATA");
  exec(h,
       "INSERT INTO d.NotyDetail(ID, DOWOD, LP, DATA, KONTO1, KONTO2, KWOTA, OPIS) "
       "SELECT row_number() OVER (ORDER BY DOWOD, LP), DOWOD, LP, DATA, KONTO1, KONTO2, KWOTA, OPIS "
       "FROM n.Notyqj WHERE DATA >= '" +
           from + "' AND DATA <= '" + to +
           "' AND (KONTO1 <> '' OR KONTO2 <> '') "
           "ORDER BY DOWOD, LP");
  exec(h, "COMMIT");
  sqlite3_close(h);
}

}  // namespace

int main(int argc, char** argv) {
  yeargen::Options options;
  std::vector<std::string> rest;
  std::string error;
  if (!yeargen::parseOptions(argc, argv, options, rest, error)) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), yeargen::optionsHelp().c_str());
    return 2;
  }
  for (const auto& a : rest)
    if (a == "--help") {
      std::printf("journal_print_bench [generator flags]\n%s", yeargen::optionsHelp().c_str());
      return 0;
    }
  const bool ownRoot = options.root.empty();
  const fs::path root = ownRoot ? fs::temp_directory_path() / ("journal_print_bench." + std::to_string(::getpid()))
                                : fs::path(options.root);
  if (ownRoot) fs::remove_all(root);
  fs::create_directories(root / "FK");
  options.root = root.string();
  const yeargen::Summary summary = yeargen::generate(options);
  const yeargen::YearSummary& year = summary.years.front();
  const std::string from = std::to_string(year.year) + "-01-01", to = std::to_string(year.year) + "-12-31";

  DataModuleScope dataModule;
  JournalWorkTables filled;
  const double engine = bestOfThree(
      [&] { filled = FillJournalWorkTables(dataModule.dm(), year.folder, summary.companyFolder, from, to, {}); });
  const fs::path bareFolder = root / "bare";
  fs::create_directories(bareFolder);
  const double bare = bestOfThree([&] { bareBuild(bareFolder.string(), year.folder, from, to); });

  // The same rows on both sides.
  long long bareHeaders = 0, bareLines = 0;
  {
    db::Table m(bareFolder.string(), NotyrejaMasterDef().fileName), d(bareFolder.string(), NotyDetailDef().fileName);
    m.open("");
    d.open("");
    bareHeaders = m.recordCount();
    bareLines = d.recordCount();
  }
  std::printf("journal-126 lines=%lld headers=%d copied_lines=%d engine_s=%s bare_s=%s x_bare=%s%s\n", year.lines,
              filled.headers, filled.lines, text::strFixed(engine, 0, 3).c_str(), text::strFixed(bare, 0, 3).c_str(),
              text::strFixed(engine / bare, 0, 2).c_str(),
              bareHeaders == filled.headers && bareLines == filled.lines ? "" : " rows=DIFFER");
  if (ownRoot) fs::remove_all(root);
  return bareHeaders == filled.headers && bareLines == filled.lines ? 0 : 1;
}
