// Journal benchmarks on a generated year (bench/yeargen, by default 100,000 documents from seed 1: sales and
// purchases with their VAT headers on 3,000 contractors' receivable and payable accounts, bank and cash
// documents paying them, other documents; about 2.5 posting lines a document). In one run it times
//
//   BareSqliteRead   sqlite3_step over every column of every row of Rejestrqj.db and Notyqj.db (the yardstick)
//   FirstRebuild     the settlement rebuild of the year without settlement tables (each run on a fresh copy)
//   SecondRebuild    the rebuild of the same year again, with nothing new
//
// and ends with a table of the steps, their seconds (the mean of the runs) and their ratio to the bare read.
// The rebuild is held to at most 8 times the bare read the first time and 3 times the second.
//
// Build with -DQJP_BENCH=ON -DCMAKE_BUILD_TYPE=Release in a build folder of its own; run build/bin/journal_bench
// (--help lists the generator's flags; other flags go to the benchmark library).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Settlements.h"
#include "YearGenerator.h"
#include "db/table.h"
#include "qjTyp.h"

namespace {

namespace fs = std::filesystem;

std::string g_year;      // the year folder the rebuilds work on
std::string g_pristine;  // its tables as generated

// The data module's settlement components as the settlement window hands them over.
struct Components {
  db::Table TransRozT{"", "Transroz.db"};
  db::Table RozliczT{"", "Rozlicz.db"};
  db::Dataset cdsTransRozT, cdsRozliczT;
  Components() {
    RozliczT.setIndexName("NRTRANSX");
    cdsRozliczT.setMasterSource(&cdsTransRozT, "NRTRANS");
  }
};

// One rebuild, the question answered Yes; a warning stops the benchmark.
void rebuild(benchmark::State& state, int& transactions, int& settlements) {
  Components c;
  Settlements s({c.TransRozT, c.cdsTransRozT, c.RozliczT, c.cdsRozliczT});
  SettlementPrompts prompts;
  prompts.warning = [&](const std::string&, const std::string& text) { state.SkipWithError(text.c_str()); };
  prompts.askYesNo = [](const std::string&, const std::string&) { return true; };
  s.RefreshSettlements(prompts);
  transactions = qj.LastTransactionNo;
  settlements = qj.LastSettlementId;
}

// The year as generated: no settlement tables, the lines not read.
void restoreYear() {
  for (const char* f : {"Transroz.db", "Rozlicz.db"}) fs::remove(g_year + "/" + f);
  fs::copy_file(g_pristine + "/Notyqj.db", g_year + "/Notyqj.db", fs::copy_options::overwrite_existing);
}

void BareSqliteRead(benchmark::State& state) {
  for (auto _ : state) {
    long rows = 0;
    double sum = 0;
    std::size_t bytes = 0;
    for (const char* table : {"Rejestrqj", "Notyqj"}) {
      sqlite3* h = nullptr;
      sqlite3_open_v2((g_year + "/" + table + ".db").c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
      sqlite3_stmt* s = nullptr;
      sqlite3_prepare_v2(h, (std::string("SELECT * FROM ") + table).c_str(), -1, &s, nullptr);
      const int columns = sqlite3_column_count(s);
      while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
          switch (sqlite3_column_type(s, c)) {
            case SQLITE_INTEGER: sum += static_cast<double>(sqlite3_column_int64(s, c)); break;
            case SQLITE_FLOAT: sum += sqlite3_column_double(s, c); break;
            case SQLITE_TEXT: bytes += static_cast<std::size_t>(sqlite3_column_bytes(s, c)) + (sqlite3_column_text(s, c) != nullptr); break;
            default: break;
          }
        }
        ++rows;
      }
      sqlite3_finalize(s);
      sqlite3_close(h);
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(bytes);
    state.counters["rows"] = static_cast<double>(rows);
  }
}

void FirstRebuild(benchmark::State& state) {
  int transactions = 0, settlements = 0;
  for (auto _ : state) {
    state.PauseTiming();
    restoreYear();
    state.ResumeTiming();
    rebuild(state, transactions, settlements);
  }
  state.counters["transactions"] = transactions;
  state.counters["settlements"] = settlements;
}

void SecondRebuild(benchmark::State& state) {
  int transactions = 0, settlements = 0;
  restoreYear();
  rebuild(state, transactions, settlements);
  const int before = transactions + settlements;
  for (auto _ : state) rebuild(state, transactions, settlements);
  if (transactions + settlements != before) state.SkipWithError("the second rebuild added rows");
  state.counters["transactions"] = transactions;
  state.counters["settlements"] = settlements;
}

// Keeps every run's time so that the ratios can be printed at the end, in the order the steps ran.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      const std::string name = r.benchmark_name().substr(0, r.benchmark_name().find('/'));
      if (!seconds_.count(name)) order_.push_back(name);
      seconds_[name] = r.GetAdjustedRealTime() / 1e3;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto bare = seconds_.find("BareSqliteRead");
    if (bare == seconds_.end() || bare->second <= 0) return;
    std::printf("\n%-24s %10s %8s\n", "step", "seconds", "x bare");
    for (const auto& name : order_)
      std::printf("%-24s %10.3f %8.2f\n", name.c_str(), seconds_[name], seconds_[name] / bare->second);
  }

 private:
  std::map<std::string, double> seconds_;
  std::vector<std::string> order_;
};

}  // namespace

int main(int argc, char** argv) {
  yeargen::Options options;
  options.documents = 100'000;
  options.contractors = 3'000;
  options.unposted = 0;
  std::vector<std::string> rest;
  std::string error;
  if (!yeargen::parseOptions(argc, argv, options, rest, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  for (const auto& a : rest) {
    if (a == "--help") {
      std::printf("journal_bench [generator flags] [benchmark flags]\n%s", yeargen::optionsHelp().c_str());
      return 0;
    }
  }
  const bool ownRoot = options.root.empty();
  if (ownRoot) options.root = (fs::temp_directory_path() / ("journal_bench." + std::to_string(::getpid()))).string();
  fs::create_directories(options.root);
  std::printf("Generating %lld documents on %d contractors (seed %llu) in %s ...\n", options.documents,
              options.contractors, static_cast<unsigned long long>(options.seed), options.root.c_str());
  const yeargen::Summary summary = yeargen::generate(options);
  const auto& year = summary.years.front();
  std::printf("%lld documents, %lld posting lines, %d accounts\n", year.documents, year.lines, summary.accounts);
  g_year = year.folder;
  g_pristine = options.root + "/pristine";
  fs::create_directories(g_pristine);
  fs::copy_file(g_year + "/Notyqj.db", g_pristine + "/Notyqj.db");

  // The loaded company and year, with the generated year parameters (prefixes 200 and 201, a VAT payer).
  qj.CompanyFolder = summary.companyFolder;
  qj.YearText = std::to_string(year.year);
  qj.ReceivablesPrefix = "200";
  qj.PayablesPrefix = "201";
  qj.VatPayerCode = "0";
  qj.DeductionRatio = 100;

  benchmark::RegisterBenchmark("BareSqliteRead", BareSqliteRead)->Unit(benchmark::kMillisecond)->Iterations(5);
  benchmark::RegisterBenchmark("FirstRebuild", FirstRebuild)->Unit(benchmark::kMillisecond)->Iterations(3);
  benchmark::RegisterBenchmark("SecondRebuild", SecondRebuild)->Unit(benchmark::kMillisecond)->Iterations(3);
  std::vector<char*> args{argv[0]};
  for (auto& a : rest) args.push_back(a.data());
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (ownRoot) fs::remove_all(options.root);
  return 0;
}
