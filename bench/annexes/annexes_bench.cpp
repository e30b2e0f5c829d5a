// The annex balance sheet from the books on a generated year (bench/yeargen, default 1,000,000 posting lines),
// against a bare read of the same posting lines measured in the same run, warm, best of three:
//
//   bare-read lines=N s=...                       every row's DATA, KONTO1, KONTO2 and KWOTA of Notyqj.db read
//                                                 through sqlite3_step
//   annex1-import lines=N formulas=F s=... x_bare=... cala=... calp=...
//                                                 the annex 1 import as "&Import" runs it over the whole year with
//                                                 the shipped template (the program folder's FK/SYSTEM): the
//                                                 turnovers collected, the end-of-year row zeroed, every formula
//                                                 walked and stored in one transaction (target: at most 3 times
//                                                 the bare read); the two totals of the row it leaves
//   annex1-pl-import lines=N s=... x_bare=... result=...
//                                                 the annex 1 comparative profit-and-loss statement as its window
//                                                 makes it with the shipped set: the turnovers collected, every
//                                                 position's formula imported, the groups computed and the result
//                                                 table stored; the net result it gives
//
// Build with -DQJP_BENCH=ON -DCMAKE_BUILD_TYPE=Release in a build folder of its own; run build/bin/annexes_bench
// (--help lists the generator's flags; without --chart the generated year posts on the shipped extended chart
// FK/SYSTEM/Kontaqj1.db; --keep DIR generates into DIR and leaves it).
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AnnexImport.h"
#include "AnnexStatements.h"
#include "AnnexTables.h"
#include "BenchTiming.h"
#include "StatementSets.h"
#include "TurnoverTable.h"
#include "YearGenerator.h"
#include "db/dataset.h"
#include "db/table.h"
#include "qjTyp.h"
#include "text/numfmt.h"

namespace {

using bench::bestOfThree;
using bench::seconds;

namespace fs = std::filesystem;

// Every row's DATA, KONTO1, KONTO2 and KWOTA, each column read so that nothing is skipped: the rows, the bytes
// of the three texts and the sum of the amounts.
long long bareRead(const std::string& file, long long& bytes, double& sum) {
  sqlite3* h = nullptr;
  sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(h, "SELECT DATA, KONTO1, KONTO2, KWOTA FROM Notyqj", -1, &s, nullptr);
  long long rows = 0;
  bytes = 0;
  sum = 0;
  while (sqlite3_step(s) == SQLITE_ROW) {
    ++rows;
    for (int c = 0; c < 3; ++c) {
      sqlite3_column_text(s, c);
      bytes += sqlite3_column_bytes(s, c);
    }
    sum += sqlite3_column_double(s, 3);
  }
  sqlite3_finalize(s);
  sqlite3_close(h);
  return rows;
}

std::string fixed(double x, int decimals) { return text::formatFixedWidth(x, 0, decimals); }

}  // namespace

int main(int argc, char** argv) {
  yeargen::Options options;
  std::vector<std::string> rest;
  std::string error;
  if (!yeargen::parseOptions(argc, argv, options, rest, error)) {
    std::fprintf(stderr, "annexes_bench: %s\n", error.c_str());
    return 2;
  }
  std::string keep;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == "--keep" && i + 1 < rest.size()) {
      keep = rest[++i];
    } else {
      std::fprintf(stderr, "annexes_bench [--keep DIR]\n%s", yeargen::optionsHelp().c_str());
      return rest[i] == "--help" ? 0 : 2;
    }
  }
  const fs::path program = fs::read_symlink("/proc/self/exe").parent_path();
  const std::string system = (program / "FK" / "SYSTEM").string();
  if (options.chartFile.empty()) options.chartFile = system + "/Kontaqj1.db";
  if (!keep.empty()) options.root = keep;
  const bool ownRoot = options.root.empty();
  if (ownRoot) options.root = (fs::temp_directory_path() / ("annexes_bench." + std::to_string(::getpid()))).string();
  fs::create_directories(options.root);

  yeargen::Summary summary;
  const double generated = seconds([&] { summary = yeargen::generate(options); });
  const yeargen::YearSummary& year = summary.years.front();
  std::printf("generated lines=%lld documents=%lld accounts=%d s=%s folder=%s\n", year.lines, year.documents,
              summary.accounts, fixed(generated, 2).c_str(), year.folder.c_str());

  const std::string notyqj = year.folder + "/Notyqj.db";
  double bareSum = 0;
  long long bareRows = 0, bareBytes = 0;
  const double bare = bestOfThree([&] { bareRows = bareRead(notyqj, bareBytes, bareSum); });
  std::printf("bare-read lines=%lld s=%s bytes=%lld sum=%s\n", bareRows, fixed(bare, 3).c_str(), bareBytes,
              fixed(bareSum, 2).c_str());

  // The annex 1 tables of the year, set up from the shipped template as the workbench does when it opens.
  ResetProgramState();
  RegisterAnnexLayouts();
  const AnnexDef& annex = AnnexInneZ1();
  const std::string yearText = std::to_string(year.year);
  const SetFolders folders{year.folder, summary.companyFolder + "/" + std::to_string(year.year - 1), system};
  db::Table FormulyT, Bil_rokT, Bil_poczT, MemT(year.folder, annex.prefix + "_Bil_Mem_v1_2.db");
  AnnexPrompts prompts;
  prompts.warning = [](const std::string& c, const std::string& t) {
    std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
  };
  prompts.askYesNo = [](const std::string&, const std::string&) { return false; };
  prompts.error = [](std::exception_ptr e) { std::rethrow_exception(e); };
  if (!OpenYearTables(annex, folders, yearText, {FormulyT, Bil_rokT, Bil_poczT, MemT}, prompts)) return 1;

  AnnexImportPeriod period;
  period.year.CompanyFolder = summary.companyFolder;
  period.year.YearText = yearText;
  period.year.CurrentYear = year.year;
  period.year.CurrentMonth = 12;
  period.DateFrom = yearText + "-01-01";
  period.DateTo = yearText + "-12-31";
  int messages = 0;
  const WarningPrompt warning = [&](const std::string&, const std::string&) { ++messages; };
  db::Dataset MemDrukAT;
  FormulaEvaluation evaluation;
  const double import =
      bestOfThree([&] { ImportAnnexFromBooks(annex, period, FormulyT, Bil_rokT, MemDrukAT, evaluation, warning, {}); });
  Bil_rokT.first();
  const auto totals = ComputeAnnexTotals(annex, [&](std::string_view f) { return Bil_rokT.field(f).asFloat(); });
  std::printf("annex1-import lines=%lld formulas=%d s=%s x_bare=%s cala=%s calp=%s messages=%d\n", year.lines,
              FormulyT.recordCount(), fixed(import, 3).c_str(), fixed(import / bare, 2).c_str(),
              fixed(totals.at("CALA"), 2).c_str(), fixed(totals.at("CALP"), 2).c_str(), messages);
  for (db::Table* t : {&FormulyT, &Bil_rokT, &Bil_poczT, &MemT}) t->close();

  // The annex 1 comparative profit-and-loss statement, over a copy of the shipped set in a folder of its own.
  const AnnexStatement& statement = *AnnexStatementOf(1, 0);
  const std::string setFolder = options.root + "/annex1-pl";
  fs::create_directories(setFolder);
  for (const std::string& f : {statement.variant.groupsFile, statement.variant.positionsFile})
    fs::copy_file(system + "/" + f, setFolder + "/" + f, fs::copy_options::overwrite_existing);
  MakeAnnexResultTable(statement, setFolder);
  db::Table groups(setFolder, statement.variant.groupsFile), positions(setFolder, statement.variant.positionsFile);
  groups.open();
  positions.open();
  db::Dataset turnovers;
  messages = 0;
  const double statementRun = bestOfThree([&] {
    CreateTurnoverTable(turnovers);
    CollectTurnovers(turnovers, {summary.companyFolder, yearText, period.DateFrom, period.DateTo});
    const FormulaWindow window{&turnovers, warning};
    FormulaEvaluation statementEvaluation;
    ImportStatementPositions(positions, statementEvaluation, window, statement.variant.importZeroesFirst);
    CalculateStatementGroups(statement.variant, groups, positions);
    StoreAnnexResults(statement, groups, positions, setFolder);
    turnovers.close();
  });
  const double netResult = groups.locate("GSYMB", db::Value(std::string("L"))) ? groups.field("GKWOTA").asFloat() : 0;
  std::printf("annex1-pl-import lines=%lld s=%s x_bare=%s result=%s messages=%d\n", year.lines,
              fixed(statementRun, 3).c_str(), fixed(statementRun / bare, 2).c_str(), fixed(netResult, 2).c_str(),
              messages);
  groups.close();
  positions.close();
  if (ownRoot) fs::remove_all(options.root);
  return 0;
}
