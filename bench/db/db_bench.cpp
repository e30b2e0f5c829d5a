// Timing of the table engine on a year with 1,000,000 posting lines (the layout of Notyqj.db): a bare SQLite
// read of every row with sqlite3_step as the yardstick, the load of the rows into a cached dataset, the apply
// of 100,000 changed rows, a month filter over the dataset, and the XML packet written and read back. At the
// end the ratios to the bare read are printed side by side.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "db/dataset.h"
#include "db/packet.h"
#include "db/table.h"
#include "text/numfmt.h"

namespace {

// All steps share one table file: main generates it once into g_folder, then the benchmarks run on
// it in the order they are registered. The order matters, because ApplyChanged stores new amounts
// in that file, so the steps after it work on changed KWOTA values, and PacketRead loads the
// packet that PacketWrite leaves behind. RatioReporter collects the times as the runs end and sets
// them against BareSqliteRead.
constexpr int kRows = 1'000'000;
// ApplyChanged spreads its edits with the stride kRows / kChanged, here 10, so this must not
// exceed kRows; otherwise the stride is 0 and one row takes all the edits.
constexpr int kChanged = 100'000;

std::string g_folder;

// The field order is relied on by position elsewhere: generate binds parameters 1 to 10 in this
// order, BareSqliteRead loops over 10 columns, and ApplyChanged writes KWOTA by its zero-based
// index 6.
db::TableDef linesLayout() {
  using namespace db;
  return {"Notyqj.db",
          {i32("IDNOTY"), str("DOWOD", 15), i32("LP"), str("DATA", 10), str("KONTO1", 20), str("KONTO2", 20),
           flt("KWOTA"), str("OPIS", 80), str("ROZRACH", 1), i32("NRTRANS")},
          {{"DOWODX", {"DOWOD"}, false, true}}};
}

// A year of posting lines: documents of 2 to 8 lines in the groups of the journal, over twelve months.
void generate(const std::string& folder) {
  db::Table t(folder, "Notyqj.db");
  t.create(linesLayout());
  sqlite3* h = nullptr;
  sqlite3_open((folder + "/Notyqj.db").c_str(), &h);
  // The file is thrown away after the run, so rollback and syncing are given up for speed. The
  // single BEGIN spares a commit for each inserted row.
  sqlite3_exec(h, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(h, "INSERT INTO Notyqj VALUES (?,?,?,?,?,?,?,?,?,?)", -1, &s, nullptr);
  // The fixed seed gives repeated runs of one build the same rows, so their times can be compared.
  std::mt19937 rng(2019);
  const char* groups[] = {"10", "11", "20", "21", "30", "40", "60", "70"};
  const char* words[] = {"Sprzedaż",      "towaru", "usługi", "zapłata", "faktura",  "przelew", "zakup",  "materiałów",
                         "wynagrodzenie", "czynsz", "za",     "marzec",  "kwiecień", "Łódź",    "korekta"};
  int id = 1, doc = 0;
  char buf[128];
  while (id <= kRows) {
    ++doc;
    const int month = 1 + static_cast<int>(rng() % 12), day = 1 + static_cast<int>(rng() % 28);
    const char* g = groups[rng() % 8];
    char dowod[16], data[11];
    std::snprintf(dowod, sizeof dowod, "%s-%02d-%05d", g, month, doc % 100000);
    std::snprintf(data, sizeof data, "2019-%02d-%02d", month, day);
    const int lines = 2 + static_cast<int>(rng() % 7);
    // The second condition cuts the last document short, so the table ends with exactly kRows rows
    // whatever length was drawn.
    for (int lp = 1; lp <= lines && id <= kRows; ++lp, ++id) {
      sqlite3_bind_int(s, 1, id);
      sqlite3_bind_text(s, 2, dowod, -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(s, 3, lp);
      sqlite3_bind_text(s, 4, data, -1, SQLITE_TRANSIENT);
      std::snprintf(buf, sizeof buf, "%03u-%02u-%04u", static_cast<unsigned>(100 + rng() % 800),
                    static_cast<unsigned>(rng() % 100), static_cast<unsigned>(rng() % 10000));
      // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed here: buf is overwritten
      // with KONTO2 before the row is stepped. The explicit null in the other branch is needed
      // too, since sqlite3_reset keeps the bindings and the account of the row before would stay.
      if (rng() % 4) sqlite3_bind_text(s, 5, buf, -1, SQLITE_TRANSIENT);
      else sqlite3_bind_null(s, 5);
      std::snprintf(buf, sizeof buf, "%03u-%02u", static_cast<unsigned>(100 + rng() % 800),
                    static_cast<unsigned>(rng() % 100));
      if (rng() % 4) sqlite3_bind_text(s, 6, buf, -1, SQLITE_TRANSIENT);
      else sqlite3_bind_null(s, 6);
      sqlite3_bind_double(s, 7, static_cast<double>(rng() % 10'000'000) / 100.0);
      std::string opis;
      for (int w = 0, n = 2 + static_cast<int>(rng() % 5); w < n; ++w)
        opis += std::string(w ? " " : "") + words[rng() % 15];
      sqlite3_bind_text(s, 8, opis.c_str(), -1, SQLITE_TRANSIENT);
      if (rng() % 3 == 0) sqlite3_bind_text(s, 9, "1", -1, SQLITE_STATIC);
      else sqlite3_bind_null(s, 9);
      if (rng() % 2) sqlite3_bind_int(s, 10, static_cast<int>(rng() % 5000));
      else sqlite3_bind_null(s, 10);
      sqlite3_step(s);
      sqlite3_reset(s);
    }
  }
  sqlite3_finalize(s);
  sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(h);
}

// The second number of statm is the count of resident pages; with pages of 4096 bytes each counts
// as 4 KB. If the file cannot be read the result is 0.
long residentKb() {
  std::ifstream f("/proc/self/statm");
  long pages = 0, resident = 0;
  f >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// DatasetLoad times this load; ApplyChanged, MonthFilter and PacketWrite call it outside their
// timed part.
void openCached(db::Dataset& ds) {
  db::Table t(g_folder, "Notyqj.db");
  ds.setProvider(t);
  ds.open();
}

// Opening, preparing and closing are inside the timed loop, as the dataset's load also opens its
// table each time.
void BareSqliteRead(benchmark::State& state) {
  for (auto _ : state) {
    sqlite3* h = nullptr;
    sqlite3_open_v2((g_folder + "/Notyqj.db").c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(h, "SELECT * FROM Notyqj", -1, &s, nullptr);
    long rows = 0;
    double sum = 0;
    std::size_t bytes = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
      for (int c = 0; c < 10; ++c) {
        switch (sqlite3_column_type(s, c)) {
          case SQLITE_INTEGER: sum += static_cast<double>(sqlite3_column_int64(s, c)); break;
          case SQLITE_FLOAT: sum += sqlite3_column_double(s, c); break;
          case SQLITE_TEXT:
            // Fetching the text pointer makes the read touch the value itself; the comparison adds
            // 1 per text, so an 11-byte DOWOD adds 12. The total only serves to keep the work from
            // being optimized away.
            bytes += static_cast<std::size_t>(sqlite3_column_bytes(s, c)) + (sqlite3_column_text(s, c) != nullptr);
            break;
          default: break;
        }
      }
      ++rows;
    }
    sqlite3_finalize(s);
    sqlite3_close(h);
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(bytes);
    state.counters["rows"] = static_cast<double>(rows);
  }
}

void DatasetLoad(benchmark::State& state) {
  for (auto _ : state) {
    const long before = residentKb();
    db::Dataset ds;
    openCached(ds);
    state.counters["rows"] = ds.recordCount();
    // Measured while the dataset is still alive. The counter keeps the last iteration's figure,
    // which can be lower than the first when the allocator reuses memory freed by an earlier one.
    state.counters["MB"] = static_cast<double>(residentKb() - before) / 1024.0;
  }
}

void ApplyChanged(benchmark::State& state) {
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    db::Dataset ds;
    openCached(ds);
    // The amount differs in each pass, 1001 and then 1002, because the first pass has already
    // stored its values in the file and the second must still bring real changes.
    ++round;
    ds.disableControls();
    for (int i = 0; i < kChanged; ++i) {
      // Record numbers start at 1, so the edits fall on rows 1, 11, 21 and so on up to 999991.
      ds.setRecNo(1 + i * (kRows / kChanged));
      ds.edit();
      ds.setField(6, 1000.0 + round);  // KWOTA
      ds.post();
    }
    ds.enableControls();
    state.ResumeTiming();
    const int failed = ds.applyUpdates(-1);
    benchmark::DoNotOptimize(failed);
    state.counters["rows"] = kChanged;
  }
}

void MonthFilter(benchmark::State& state) {
  db::Dataset ds;
  openCached(ds);
  // Dates are stored as year-month-day text, so comparing them as strings follows the calendar.
  ds.setFilter("[DATA] >= '2019-03-01' and [DATA] <= '2019-03-31'");
  for (auto _ : state) {
    ds.setFiltered(true);
    state.counters["rows"] = ds.recordCount();
    // Switching the filter off is timed as well; it makes the next iteration start from the full
    // set again.
    ds.setFiltered(false);
  }
}

void PacketWrite(benchmark::State& state) {
  db::Dataset ds;
  openCached(ds);
  for (auto _ : state) db::savePacket(ds, g_folder + "/cdsNotyT.xml");
  state.counters["MB file"] = static_cast<double>(std::filesystem::file_size(g_folder + "/cdsNotyT.xml")) / 1048576.0;
}

// Needs the packet file written by PacketWrite, so a --benchmark_filter that picks this step must
// pick that one too.
void PacketRead(benchmark::State& state) {
  for (auto _ : state) {
    db::Dataset ds;
    db::loadPacket(ds, g_folder + "/cdsNotyT.xml");
    state.counters["rows"] = ds.recordCount();
  }
}

// Keeps every run's time so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // Only plain iteration runs are kept, not aggregates such as means. The adjusted time is in
    // the benchmark's own unit, so the division by 1e3 gives seconds only while every step is
    // registered in milliseconds.
    for (const auto& r : runs)
      if (r.run_type == Run::RT_Iteration) seconds_[r.benchmark_name()] = r.GetAdjustedRealTime() / 1e3;
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    double bare = 0;
    // The library adds the iteration count to the name, as in "BareSqliteRead/iterations:3", so
    // the yardstick is found by prefix and the table cuts names at the slash.
    for (const auto& [name, s] : seconds_)
      if (name.rfind("BareSqliteRead", 0) == 0) bare = s;
    // Without a bare read, for example when a filter leaves it out, there is nothing to divide by
    // and no table is printed.
    if (bare <= 0) return;
    std::printf("\n%-24s %10s %8s\n", "step", "seconds", "x bare");
    for (const auto& [name, s] : seconds_)
      std::printf("%-24s %s %s\n", name.substr(0, name.find('/')).c_str(), text::strFixed(s, 10, 3).c_str(),
                  text::strFixed(s / bare, 8, 2).c_str());
  }

 private:
  // Keyed by full name, so the table comes out in alphabetical order, not in the order of the
  // runs, and a repeated run replaces the earlier time.
  std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  // The process id keeps runs going on at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("qjp_db_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  g_folder = dir.string();
  std::printf("Generating %d posting lines in %s ...\n", kRows, g_folder.c_str());
  generate(g_folder);
  // Fixed iteration counts stop the library from choosing its own, which keeps these long steps to
  // a few passes.
  benchmark::RegisterBenchmark("BareSqliteRead", BareSqliteRead)->Unit(benchmark::kMillisecond)->Iterations(3);
  benchmark::RegisterBenchmark("DatasetLoad", DatasetLoad)->Unit(benchmark::kMillisecond)->Iterations(3);
  benchmark::RegisterBenchmark("ApplyChanged100k", ApplyChanged)->Unit(benchmark::kMillisecond)->Iterations(2);
  benchmark::RegisterBenchmark("MonthFilter", MonthFilter)->Unit(benchmark::kMillisecond)->Iterations(5);
  benchmark::RegisterBenchmark("PacketWrite", PacketWrite)->Unit(benchmark::kMillisecond)->Iterations(2);
  benchmark::RegisterBenchmark("PacketRead", PacketRead)->Unit(benchmark::kMillisecond)->Iterations(2);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::error_code ec;
  // With the error code passed in, a failed cleanup does not throw and the run still ends with 0.
  std::filesystem::remove_all(dir, ec);
  return 0;
}
