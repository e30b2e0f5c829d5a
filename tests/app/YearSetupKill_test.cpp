// Kill tests of the year set-up: a child process runs the set-up and is killed before its n-th file operation
// (the table engine's file-operation hook), for every n; the set-up is then run again, as the next start of
// the program does. Every file afterwards - table rows and layouts, old files gone, nothing left over - equals
// what one uninterrupted set-up gives, the year's counters agree, and SQLite finds every table file sound.
// Two years: one built from a previous year and from an earlier version's files, one whose parameters have
// the old layout. The kill points are spread over a few test cases so that CTest runs them side by side.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

#include <sqlite3.h>

#include "CompanyYearEdge.h"
#include "TempFolder.h"
#include "YearSetup.h"
#include "db/faults.h"
#include "db/table.h"
#include "db/transaction.h"
#include "dbtest.h"
#include "qjTables.h"
#include "qjTyp.h"

namespace {

namespace fs = std::filesystem;
using db::Value;
using YearSetupKillRows = std::vector<std::vector<std::pair<const char*, Value>>>;

constexpr int Shards = 2;

using dbtest::makeTable;

db::TableDef renamedYearSetupKill(db::TableDef def, const char* file) {
  def.fileName = file;
  return def;
}

// The program folder's data root as the start finds it.
enum class Fixture { FromPreviousYearAndOldFiles, OldParameterLayout };

void makeFixture(Fixture which, const std::string& root) {
  const std::string system = root + "/SYSTEM", param = root + "/-PARAM-", company = root + "/FIRMA";
  const std::string year = company + "/2019", prev = company + "/2018";
  fs::create_directories(param);
  fs::create_directories(system);
  for (const char* shipped : {"Kontaqj1.db", "Kontaqj2.db", "Kontsyntqj.db", "Miastau.db"})
    fs::copy_file(fs::path(QJP_BIN_DIR) / "FK" / "SYSTEM" / shipped, fs::path(system) / shipped);
  makeTable(company + "/WSPOLNY", qjTables::Lataksqj(), {{{"Rok", 2019}, {"Transmisja", 0}}});

  if (which == Fixture::OldParameterLayout) {
    db::TableDef old = qjTables::Paramqj();
    old.fields.pop_back();  // no NrRejMc
    makeTable(year, old,
              {{{"ROK", "2019"},
                {"STVAT22", 23.0},
                {"STCIT", 9.0},
                {"KTOODBIOR", "204"},
                {"VATKWART", 1},
                {"DataBO", "2019-04-01"},
                {"MaskaKont", 2}}});
    makeTable(year, qjTables::Kontaqj(), {{{"SYMBOL", "100"}, {"NAZWA", "KASA"}}});
    return;
  }

  makeTable(prev, qjTables::Paramqj(),
            {{{"ROK", "2018"},
              {"STVAT22", 23.0},
              {"STCIT", 9.0},
              {"KTOZAK", "310"},
              {"DataBO", "2018-01-01"},
              {"MaskaKont", 1},
              {"NrRejMc", "1"}}});
  YearSetupKillRows accounts, contractors, lines, headers;
  for (int i = 0; i < 40; ++i)
    accounts.push_back({{"SYMBOL", "4" + std::to_string(10 + i) + "-0" + std::to_string(i % 7)},
                        {"NAZWA", "KONTO " + std::to_string(i)},
                        {"STANWN", i * 10.0},
                        {"Nrmaski", 1}});
  for (int i = 0; i < 20; ++i)
    contractors.push_back({{"SYMBOLKL", "Kontrahent " + std::to_string(i)},
                           {"NAZWASKR", "Firma " + std::to_string(i)},
                           {"NIP", std::to_string(1000000000 + i)}});
  makeTable(prev, qjTables::Kontaqj(), accounts);
  makeTable(prev, qjTables::Klienciqj(), contractors);
  makeTable(prev, qjTables::Kontsyntqj(), {{{"SSYMBOL", "410"}, {"SNAZWA", "ZUŻYCIE"}, {"GRP", "04"}}});
  makeTable(prev, qjTables::Dzienniqj(), {{{"Numer", 0}, {"Nazwadz", "Główny"}}, {{"Numer", 1}, {"Nazwadz", "Bank"}}});
  makeTable(prev, qjTables::Dopisz(), {{{"DOPISZ", "CZYNSZ"}}, {{"DOPISZ", "PALIWO"}}});
  makeTable(prev, qjTables::Miastau(), {{{"KOD", "90-001"}, {"POCZTA", "Łódź"}}});
  makeTable(prev, qjTables::Kprwlas(), {{{"ID", 3}, {"FOLDER", "FIRMA"}, {"NAZWISKO", "Kowalski"}}});

  // An earlier version's files of the year, the system and the parameter folder.
  for (int i = 1; i <= 60; ++i)
    lines.push_back({{"IDNOTY", i},
                     {"DOWOD", "10-01-0000" + std::to_string(1 + i / 10)},
                     {"LP", i % 10},
                     {"KONTO1", "410-01"},
                     {"KWOTA", i * 1.25}});
  for (int i = 1; i <= 6; ++i)
    headers.push_back({{"NRLP", i},
                       {"DOWOD", "10-01-0000" + std::to_string(i)},
                       {"DATAD", "2019-01-1" + std::to_string(i)},
                       {"DSYMBOLKL", "KONT1"},
                       {"DFAKTZ", "FV " + std::to_string(i)}});
  makeTable(year, renamedYearSetupKill(qjTables::Notyqj(), "Notya.db"), lines);
  makeTable(year, renamedYearSetupKill(qjTables::Rejestrqj(), "Notyreja.db"), headers);
  makeTable(year, renamedYearSetupKill(qjTables::Dopisz(), "Dopisek.db"), {{{"DOPISZ", "STARY OPIS"}}});
  makeTable(year, renamedYearSetupKill(qjTables::Fakt_kontrahn(), "Fakt_kontrah.db"), {});
  makeTable(system, renamedYearSetupKill(qjTables::Uzytk_QJ(), "FkUz7.db"),
            {{{"FOLDER", "FIRMA"}, {"NAZWASKR", "Firma"}}});
  makeTable(system, renamedYearSetupKill(qjTables::Miastau(), "Miastauz.db"),
            {{{"KOD", "11-111"}, {"POCZTA", "Stare"}}});
  makeTable(param, renamedYearSetupKill(qjTables::Skalapodqj(), "Skalapod.db"), {{{"ROK", "2006"}, {"PROC1", 19.0}}});
}

// What the set-up showed; the counters it left.
struct Outcome {
  std::vector<std::string> shown;
  std::string counters;
};

Outcome runSetUp(const std::string& root) {
  ResetProgramState();
  qj.DataRoot = root + "/";
  qj.SystemFolderName = "SYSTEM";
  qj.CompanyFolder = root + "/FIRMA";
  qj.CurrentYear = 2019;
  qj.YearText = "2019";
  Outcome out;
  YearSetupPrompts p;
  p.warning = [&](const std::string& c, const std::string& t) { out.shown.push_back("warning " + c + ": " + t); };
  p.askYesNo = [&](const std::string&, const std::string& t) {
    out.shown.push_back("ask " + t);
    return true;
  };
  p.failed = [&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& x) {
      out.shown.push_back(std::string("failed ") + x.what());
    }
  };
  RunYearSetup(p);
  out.counters = std::to_string(qj.NrlpCounter) + "/" + std::to_string(qj.NrlpDataCounter) + "/" + qj.LastDocNumber +
                 "/" + qj.LastDocDate + "/" + std::to_string(qj.PostingIdCounter);
  return out;
}

// Every file under the root: a table file as its integrity report, its layout and its rows (sorted), anything
// else by its bytes. Each table file is opened once.
std::map<std::string, std::vector<std::string>> contents(const std::string& root) {
  std::map<std::string, std::vector<std::string>> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(e.path(), root).string();
    if (e.is_directory()) {
      out[name + "/"] = {};
      continue;
    }
    std::vector<std::string>& c = out[name];
    if (e.path().extension() != ".db") {
      std::ifstream in(e.path(), std::ios::binary);
      c.push_back(std::string(std::istreambuf_iterator<char>(in), {}));
      continue;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(e.path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      c.push_back("cannot open");
      sqlite3_close(db);
      continue;
    }
    const auto query = [&](const std::string& sql) {
      std::vector<std::string> rows;
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        return std::vector<std::string>{sqlite3_errmsg(db)};
      while (sqlite3_step(st) == SQLITE_ROW) {
        std::string row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
          const auto* t = sqlite3_column_text(st, i);
          row += (i ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "NULL");
        }
        rows.push_back(std::move(row));
      }
      sqlite3_finalize(st);
      return rows;
    };
    c = query("PRAGMA integrity_check");
    for (std::string& r : query("SELECT type || ' ' || name || ': ' || sql FROM sqlite_master ORDER BY name"))
      c.push_back(r);
    std::vector<std::string> rows;
    for (const std::string& table : query("SELECT name FROM sqlite_master WHERE type='table'"))
      for (std::string& r : query("SELECT * FROM \"" + table + "\"")) rows.push_back(std::move(r));
    std::sort(rows.begin(), rows.end());
    c.insert(c.end(), rows.begin(), rows.end());
    sqlite3_close(db);
  }
  return out;
}

// The set-up takes its company and year as arguments and returns its counters: two years set up one after the
// other with nothing of the program-wide state, each as the window's run through the program-wide state leaves
// it, and the program-wide state untouched.
TEST(YearSetupPlaceTest, TheSetUpRunsOnItsArgumentsAloneAndLeavesNothingProgramWide) {
  FixedEnvironment env{2019, 6, 15};
  TempFolder dir;
  const std::string viaState = dir.file("state"), first = dir.file("first"), second = dir.file("second");
  for (const std::string& root : {viaState, first, second}) makeFixture(Fixture::FromPreviousYearAndOldFiles, root);
  const Outcome reference = runSetUp(viaState);
  ASSERT_EQ(reference.counters, "6/5/10-01-00006/2019-01-16/60");

  ResetProgramState();
  std::vector<std::string> shown;
  YearSetupPrompts p;
  p.warning = [&](const std::string& c, const std::string& t) { shown.push_back(c + ": " + t); };
  p.askYesNo = [](const std::string&, const std::string&) { return true; };
  p.failed = [&](std::exception_ptr) { shown.push_back("failed"); };
  for (const std::string& root : {first, second}) {
    SCOPED_TRACE(root);
    const YearSetupPlace place{root + "/FIRMA", "2019", 2019, root + "/SYSTEM", root + "/-PARAM-"};
    const YearSetupCounters counters = RunYearSetup(place, p);
    ASSERT_TRUE(counters.headers);
    ASSERT_TRUE(counters.PostingIdCounter);
    EXPECT_EQ(counters.headers->NrlpCounter, 6);
    EXPECT_EQ(counters.headers->NrlpDataCounter, 5);
    EXPECT_EQ(counters.headers->LastDocNumber, "10-01-00006");
    EXPECT_EQ(counters.headers->LastDocDate, "2019-01-16");
    EXPECT_EQ(*counters.PostingIdCounter, 60);
    EXPECT_EQ(contents(root), contents(viaState));
  }
  EXPECT_EQ(shown, std::vector<std::string>{});
  // Nothing was read from or left in the program-wide state.
  EXPECT_EQ(qj.InitialisedYear, 0);
  EXPECT_EQ(qj.WorkYear, 0);
  EXPECT_EQ(qj.NrlpCounter, 0);
  EXPECT_EQ(qj.PostingIdCounter, 0);
  EXPECT_EQ(qj.LastDocNumber, "");
  EXPECT_EQ(qj.CompanyFolder, "");
}

struct KillCase {
  const char* name;
  Fixture fixture;
  int shard;
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class YearSetupKill : public testing::TestWithParam<KillCase> {
 protected:
  YearSetupKill() { db::faults::setSkipSyncs(true); }
  ~YearSetupKill() override { db::faults::setSkipSyncs(false); }
  FixedEnvironment env{2019, 6, 15};
  TempFolder dir;
};

TEST_P(YearSetupKill, ASetUpKilledBeforeAnyFileOperationIsFinishedByTheNextOne) {
  const KillCase& c = GetParam();
  const std::string start = dir.file("start"), work = dir.file("work");
  makeFixture(c.fixture, start);

  fs::copy(start, work, fs::copy_options::recursive);
  int operations = 0;
  db::faults::setFileOperationHook([&](int op) { operations = op; });
  const Outcome reference = runSetUp(work);
  db::faults::setFileOperationHook({});
  const auto expected = contents(work);
  ASSERT_EQ(reference.shown, std::vector<std::string>{});
  if (c.fixture == Fixture::FromPreviousYearAndOldFiles) {
    ASSERT_EQ(reference.counters, "6/5/10-01-00006/2019-01-16/60");
  }

  for (const auto& [name, lines] : expected) {
    if (name.ends_with(".db")) {
      ASSERT_EQ(lines.front(), "ok") << name;
    }
  }

  // Every file operation is a kill point when QJP_KILL_EVERY_OPERATION is set; by default every 11th (a prime,
  // so that the points fall on every kind of operation of every table), which keeps the suite quick.
  const int stride = std::getenv("QJP_KILL_EVERY_OPERATION") ? 1 : 11;
  int kills = 0;
  for (int n = 1 + stride * c.shard; n <= operations; n += stride * Shards) {
    SCOPED_TRACE("killed before file operation " + std::to_string(n));
    fs::remove_all(work);
    fs::copy(start, work, fs::copy_options::recursive);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      db::faults::setFileOperationHook([n](int op) {
        if (op == n) _exit(42);
      });
      runSetUp(work);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 42) << "the set-up ended before the kill";
    ++kills;
    const Outcome again = runSetUp(work);
    EXPECT_EQ(again.counters, reference.counters);
    EXPECT_EQ(again.shown, std::vector<std::string>{});
    EXPECT_EQ(contents(work), expected);  // integrity reports included: each "ok"
    if (HasFailure()) break;
  }
  EXPECT_GE(kills, operations / (stride * Shards));
  std::cout << "killed at " << kills << " of " << operations << " file operations\n";
}

INSTANTIATE_TEST_SUITE_P(
    Shards, YearSetupKill,
    testing::Values(KillCase{"FromPreviousYearAndOldFiles0", Fixture::FromPreviousYearAndOldFiles, 0},
                    KillCase{"FromPreviousYearAndOldFiles1", Fixture::FromPreviousYearAndOldFiles, 1},
                    KillCase{"OldParameterLayout0", Fixture::OldParameterLayout, 0},
                    KillCase{"OldParameterLayout1", Fixture::OldParameterLayout, 1}),
    [](const testing::TestParamInfo<KillCase>& i) { return std::string(i.param.name); });

}  // namespace
