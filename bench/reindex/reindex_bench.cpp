// Re-index and archive copy on a generated year (bench/yeargen; default 1,000,000 posting lines with their
// headers, about 1,000 accounts and 5,000 contractors). Each line prints its seconds and its ratio to the bare
// copy measured in the same run: for every table copied, a new SQLite file with the table's CREATE statements
// and one INSERT ... SELECT from the attached source file, one transaction per table.
//
//   bare-copy tables=N s=...                    the bare copy of the tables of the re-index (4) or archive (9)
//   reindex s=... x_bare=...                    read, backup and build in place (one pass a table), then the walk
//                                               of lines without header
//   archive s=... x_bare=...                    read, backup and build into the dated archive folder (one pass)
//
// Build with -DQJP_BENCH=ON -DCMAKE_BUILD_TYPE=Release in a build folder of its own; run build/bin/reindex_bench
// (--help lists the generator's flags; --keep keeps the generated folder).
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "BenchTiming.h"
#include "MainTableCopy.h"
#include "YearGenerator.h"
#include "db/dataset.h"
#include "db/table.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "text/numfmt.h"

namespace {

using bench::seconds;

namespace fs = std::filesystem;

double bestOfTwo(const std::function<void()>& f) {
  double best = 1e300;
  for (int i = 0; i < 2; ++i) best = std::min(best, seconds(f));
  return best;
}

void exec(sqlite3* h, const std::string& sql) {
  char* err = nullptr;
  if (sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", sql.c_str(), err ? err : "?");
    sqlite3_free(err);
    std::exit(1);
  }
}

// The bare copy of one table file: its CREATE statements, then INSERT ... SELECT, in one transaction.
void bareCopy(const std::string& from, const std::string& to, const std::string& table) {
  fs::remove(to);
  sqlite3* h = nullptr;
  sqlite3_open(to.c_str(), &h);
  exec(h, "ATTACH DATABASE '" + from + "' AS src");
  std::vector<std::string> creates;
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(h, "SELECT sql FROM src.sqlite_master WHERE sql IS NOT NULL ORDER BY type DESC", -1, &s, nullptr);
  while (sqlite3_step(s) == SQLITE_ROW) creates.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  sqlite3_finalize(s);
  exec(h, "BEGIN");
  for (const auto& c : creates) exec(h, c);
  exec(h, "INSERT INTO main.\"" + table + "\" SELECT * FROM src.\"" + table + "\"");
  exec(h, "COMMIT");
  sqlite3_close(h);
}

double bareCopyAll(const std::string& yearFolder, const std::vector<MainTable>& tables, const std::string& target) {
  fs::create_directories(target);
  return seconds([&] {
    for (const MainTable& t : tables)
      bareCopy(yearFolder + "/" + t.fileName, target + "/" + t.fileName, db::tableNameOf(t.fileName));
  });
}

}  // namespace

int main(int argc, char** argv) {
  yeargen::Options options;
  options.contractors = 5000;
  std::vector<std::string> rest;
  std::string error;
  if (!yeargen::parseOptions(argc, argv, options, rest, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  bool keep = false;
  for (const auto& a : rest) {
    if (a == "--keep") {
      keep = true;
    } else {
      std::fprintf(stderr, "reindex_bench [--keep]\n%s", yeargen::optionsHelp().c_str());
      return a == "--help" ? 0 : 2;
    }
  }
  const bool ownRoot = options.root.empty();
  if (ownRoot) {
    options.root = (fs::temp_directory_path() / ("reindex_bench." + std::to_string(::getpid()))).string();
    fs::create_directories(options.root);
  }
  yeargen::Summary summary;
  const double generated = seconds([&] { summary = yeargen::generate(options); });
  const auto& year = summary.years.front();
  std::printf("generated lines=%lld documents=%lld accounts=%d contractors=%d s=%s\n", year.lines, year.documents,
              summary.accounts, summary.contractors, text::strFixed(generated, 0, 2).c_str());
  // The year's other archived tables, empty as in a year without those records yet.
  for (const db::TableDef* def : {&qjTables::Fakt_kontrahn(), &qjTables::NrRejMc(), &qjTables::Dok_wewn()}) {
    db::Table t(year.folder, def->fileName);
    t.create(*def);
  }

  qj.CompanyFolder = summary.companyFolder;
  qj.YearText = std::to_string(year.year);
  CopyPrompts quiet;
  quiet.warning = [](const std::string&, const std::string& t) { std::fprintf(stderr, "warning: %s\n", t.c_str()); };
  quiet.askYesNo = [](const std::string&, const std::string&) { return false; };
  std::vector<MainTable> present;
  for (const MainTable& t : ArchiveTables())
    if (fs::exists(year.folder + "/" + t.fileName)) present.push_back(t);

  const std::string bareFolder = options.root + "/bare";
  double bareReindex = 1e300, bareArchive = 1e300;
  for (int i = 0; i < 2; ++i) {
    bareReindex = std::min(bareReindex, bareCopyAll(year.folder, ReindexTables(), bareFolder));
    bareArchive = std::min(bareArchive, bareCopyAll(year.folder, present, bareFolder));
  }
  std::printf("bare-copy tables=%zu s=%s\n", ReindexTables().size(), text::strFixed(bareReindex, 0, 3).c_str());
  std::printf("bare-copy tables=%zu s=%s\n", present.size(), text::strFixed(bareArchive, 0, 3).c_str());

  // Each table as the program copies it: through its component (with the index the data module opens it on),
  // read forward, backed up and built in one pass.
  const auto copyAll = [&](const std::vector<MainTable>& tables, const std::string& target) {
    for (const MainTable& t : tables) {
      db::Table component;
      if (t.fileName == "Rejestrqj.db") component.setIndexName("LSTDOWX");
      if (t.fileName == "Notyqj.db") component.setIndexName("DOWODX");
      const BuildResult r = CopyMainTable(component, year.folder, t, ReadFailureText::MainTable, target, quiet);
      if (!r.created) {
        std::fprintf(stderr, "%s: %s\n", t.fileName.c_str(), r.errorText.c_str());
        std::exit(1);
      }
    }
  };
  const double reindex = bestOfTwo([&] {
    copyAll(ReindexTables(), year.folder);
    RepairLinesWithoutHeader(year.folder, "00", quiet);
  });
  double walk = 0;
  std::printf("reindex lines=%lld s=%s x_bare=%s\n", year.lines, text::strFixed(reindex, 0, 3).c_str(),
              text::strFixed(reindex / bareReindex, 0, 2).c_str());
  walk = seconds([&] { RepairLinesWithoutHeader(year.folder, "00", quiet); });
  std::printf("walk-lines-without-header s=%s\n", text::strFixed(walk, 0, 3).c_str());
  std::fflush(stdout);
  const std::string archive = summary.companyFolder + "/ARCHIWUM/" + qj.YearText + "/2019-12-31";
  fs::create_directories(archive);
  const double archived = bestOfTwo([&] { copyAll(present, archive); });
  std::printf("archive lines=%lld tables=%zu s=%s x_bare=%s\n", year.lines, present.size(),
              text::strFixed(archived, 0, 3).c_str(), text::strFixed(archived / bareArchive, 0, 2).c_str());

  if (keep) std::printf("kept %s\n", options.root.c_str());
  else if (ownRoot) fs::remove_all(options.root);
  return 0;
}
