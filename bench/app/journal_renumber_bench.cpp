// The renumbering of the journal over a year of 100,000 headers (default) whose running numbers all change: the
// program's walk (RenumberHeaders over the cached headers in booking-date order, the change log applied to the
// table file after every 21 changed headers and at the end) against a bare baseline measured in the same run:
// the same UPDATEs by document number through the SQLite C API on a copy of the same file, committed every 21
// rows. Each run works on a fresh copy of the generated file; loading and ordering the headers is not timed.
// Median of three runs each.
//
//   journal-renumber headers=N changed=C engine_s=... bare_s=... x_bare=...
//
// Build with -DQJP_BENCH=ON -DCMAKE_BUILD_TYPE=Release in a build folder of its own; run
// build/bin/journal_renumber_bench [HEADERS].
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "JournalRenumber.h"
#include "db/dataset.h"
#include "db/table.h"
#include "db/tablebuild.h"
#include "qjTables.h"
#include "text/numfmt.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void exec(sqlite3* h, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(h, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "%s\n%s\n", sql, error ? error : "");
    std::exit(3);
  }
}

std::string dowodOf(int i) {
  char text[32];
  std::snprintf(text, sizeof text, "10-%02d-%06d", 1 + i % 12, i);
  return text;
}

// The year's headers: dates scattered over the year against the order of entry, every NRLPDATA wrong.
void generate(const std::string& folder, int count) {
  db::TableBuild build(folder, qjTables::Rejestrqj());
  for (int i = 0; i < count; ++i) {
    const int day = static_cast<int>((static_cast<long long>(i) * 7919) % 365);
    char date[16];
    std::snprintf(date, sizeof date, "2019-%02d-%02d", 1 + day / 31 % 12, 1 + day % 28);
    std::vector<db::Value> row(qjTables::Rejestrqj().fields.size());
    const auto set = [&](const char* name, db::Value v) {
      const auto& f = qjTables::Rejestrqj().fields;
      for (std::size_t k = 0; k < f.size(); ++k)
        if (f[k].name == name) row[k] = std::move(v);
    };
    set("NRLP", i + 1);
    set("DOWOD", dowodOf(i));
    set("DATAD", std::string(date));
    set("NRLPDATA", 1000000 + i);
    set("KSIEGN", 1);
    build.appendRow(row);
  }
  build.commit();
}

double engineRun(const std::string& folder, int& changed, std::vector<std::string>& order) {
  db::Dataset headers;
  db::Table t(folder, "Rejestrqj.db");
  t.setIndexName("LSTDOWX");
  headers.setProvider(t);
  headers.open();
  headers.addIndex("DataDowodIdx", "DATAD;NRLP", true);
  headers.setIndexName("DataDowodIdx");
  order.clear();
  for (int row = 0; row < headers.rowCount(); ++row)
    order.push_back(headers.value(row, headers.fieldIndex("DOWOD")).asString());
  headers.first();
  const auto start = Clock::now();
  const RenumberOutcome out = RenumberHeaders(headers, [&] { headers.applyUpdates(0); });
  const double s = std::chrono::duration<double>(Clock::now() - start).count();
  changed = out.changed;
  if (headers.changeCount() != 0) {
    std::fprintf(stderr, "changes left pending\n");
    std::exit(4);
  }
  return s;
}

double bareRun(const std::string& file, const std::vector<std::string>& order) {
  sqlite3* h = nullptr;
  sqlite3_open(file.c_str(), &h);
  sqlite3_stmt* update = nullptr;
  sqlite3_prepare_v2(h, "UPDATE Rejestrqj SET NRLPDATA = ?1 WHERE DOWOD = ?2", -1, &update, nullptr);
  const auto start = Clock::now();
  int inBatch = 0;
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (inBatch == 0) exec(h, "BEGIN");
    sqlite3_bind_int(update, 1, static_cast<int>(k));
    sqlite3_bind_text(update, 2, order[k].c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(update) != SQLITE_DONE) std::exit(5);
    sqlite3_reset(update);
    if (++inBatch == RenumberApplyEvery) {
      exec(h, "COMMIT");
      inBatch = 0;
    }
  }
  if (inBatch > 0) exec(h, "COMMIT");
  const double s = std::chrono::duration<double>(Clock::now() - start).count();
  sqlite3_finalize(update);
  sqlite3_close(h);
  return s;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
  const fs::path root = fs::temp_directory_path() / ("journal_renumber_bench." + std::to_string(::getpid()));
  const fs::path source = root / "source", work = root / "work";
  fs::create_directories(source);
  generate(source.string(), count);
  std::vector<double> engine, bare;
  int changed = 0;
  std::vector<std::string> order;
  for (int run = 0; run < 3; ++run) {
    fs::remove_all(work);
    fs::create_directories(work);
    fs::copy_file(source / "Rejestrqj.db", work / "Rejestrqj.db");
    engine.push_back(engineRun(work.string(), changed, order));
    fs::remove(work / "Rejestrqj.db");
    fs::copy_file(source / "Rejestrqj.db", work / "Rejestrqj.db");
    bare.push_back(bareRun((work / "Rejestrqj.db").string(), order));
  }
  fs::remove_all(root);
  const double e = median(engine), b = median(bare);
  std::printf("journal-renumber headers=%d changed=%d engine_s=%s bare_s=%s x_bare=%s\n", count, changed,
              text::strFixed(e, 0, 3).c_str(), text::strFixed(b, 0, 3).c_str(), text::strFixed(e / b, 0, 2).c_str());
  return changed == count ? 0 : 1;
}
