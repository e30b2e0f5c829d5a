// Kill test of the year close: a child process (this test binary started again) runs the year close through the
// analytics window's run - code 154 in December with YearCloseMode 1, the scripted host answering the window -
// on a generated year of 4,000 posting lines (100,000 with QJP_LONG_TESTS=1), and is killed: from the table
// engine's file-operation hook at a spread of operations (while Reja.db is written, at the start of the
// chart's apply, while the closing-balance file is written, at its flush, its rename and right after it is in
// place), each from the previous year close's state, and by SIGKILL from the parent at a spread of moments, one
// after another on the same folder, as a user would start the program again after each.
// After every kill: every table of the year folder passes PRAGMA integrity_check and holds the rows it held
// (the chart differs at most in STANWN and STANMA, each account as before or as refreshed), Reja.db is the
// previous complete table or the new one, BZ_2019.XML the previous complete file or the new one, never a part of
// one; and the year close run at the end completes with the reference result.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "CompanyYear.h"
#include "LongRuns.h"
#include "QJ_Analityka.h"
#include "QJ_DM.h"
#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "YearClose.h"
#include "qjTables.h"
#include "db/faults.h"
#include "db/packet.h"
#include "db/table.h"
#include "dbtest.h"
#include "qjTyp.h"
#include "sys/files.h"
#include "ui/scripthost.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace s = ui::script;

constexpr const char* ChildFolder = "QJP_YEARCLOSE_CHILD";  // the company folder of the child's run
constexpr const char* ChildStop = "QJP_YEARCLOSE_STOP";     // file operation at which the child kills itself
constexpr const char* ChildCount = "QJP_YEARCLOSE_COUNT";   // file where the child writes its operation counts
constexpr const char* ChildRange = "QJP_YEARCLOSE_TO";      // AccountTo of the run (default the whole chart)

// ---- the child ------------------------------------------------------------------------------------------------

class YearCloseChild : public testing::Test, public uitest::WithApplication {};

// Disabled: runs only when the parent starts the binary for it, by name.
TEST_F(YearCloseChild, DISABLED_Run) {
  const char* folder = std::getenv(ChildFolder);
  ASSERT_NE(folder, nullptr) << "started by YearCloseKill only, with " << ChildFolder << " set";
  const char* stop = std::getenv(ChildStop);
  const char* count = std::getenv(ChildCount);
  const char* to = std::getenv(ChildRange);
  ResetProgramState();
  qj.CompanyFolder = folder;
  qj.YearText = "2019";
  qj.CurrentYear = 2019;
  qj.CurrentMonth = 12;
  qj.MonthText = qj.WorkMonthText = "12";
  qj.DaysInMonthText = "31";
  qj.FiscalStartMonth = 1;
  qj.CalendarFiscalYear = true;
  qj.OpeningBalanceDate = "2019-01-01";
  qj.PrevOpeningBalanceDate = "2018-01-01";
  qj.AccountFrom = "000-";
  qj.AccountTo = to != nullptr ? to : "999-ZZZZZZZZZZ";
  qj.DateFrom = "2019-12-01";
  qj.DateTo = "2019-12-31";
  qj.PrintCode = 154;
  qj.YearCloseMode = true;
  db::faults::setSkipSyncs(true);  // processes are killed, not the machine
  DataModuleScope dataModule;
  SetTableFolder(DM->KontaT, YearFolderPath());
  DM->OpenClient(DM->cdsKontaT);

  const std::string bz = ClosingBalancePath(qj.CompanyFolder, qj.YearText);
  // The closing-balance file's own operations are those at which its temporary file stands: its writes, its
  // flush and its rename (the last of them); the folder flush follows the rename.
  int operations = 0, packetFirst = 0, packetLast = 0;
  std::vector<int> applyStarts;
  if (stop != nullptr) {
    const int at = std::atoi(stop);
    db::faults::setFileOperationHook([at](int n) {
      if (n == at) ::raise(SIGKILL);
    });
  } else if (count != nullptr) {
    db::faults::setFileOperationHook([&](int n) {
      operations = n;
      if (fs::exists(bz + ".tmp")) {
        if (packetFirst == 0) packetFirst = n;
        packetLast = n;
      }
    });
    db::faults::setApplyHook([&](int rows) {
      if (rows == 1) applyStarts.push_back(operations + 1);
    });
  }
  // The generated year's result accounts are not closed: the notice is the warning of a closing balance that
  // does not balance, written only for checking.
  ui::ScriptHost host({s::window(
      "TOAnalitH",
      {s::click("OKBtn"),
       s::containing(s::warning(YearCloseDoneCaption("2019"), YearCloseCheckOnlyText("2019") + "\r\rUWAGA !")),
       s::window("ReportPreview", {s::click("CloseBtn")}), s::close()})});
  {
    ui::HostScope scope(host);
    auto form = ui::create<TOAnalitH>();
    ui::host().showModal(*form);
  }
  db::faults::setFileOperationHook({});
  db::faults::setApplyHook({});
  EXPECT_EQ(host.finish(), "");
  if (count != nullptr) {
    std::ofstream out(count);
    out << operations << ' ' << packetFirst << ' ' << packetLast;
    for (int a : applyStarts) out << ' ' << a;
  }
}

// ---- the parent -----------------------------------------------------------------------------------------------

// Starts this binary for the child's run with the given variables; returns its pid.
pid_t startChild(const std::vector<std::string>& vars) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  for (const std::string& v : vars) env.push_back(v);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string self = fs::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=YearCloseChild.DISABLED_Run";
  std::string disabled = "--gtest_also_run_disabled_tests";
  char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
  return pid;
}

// Waits for the child; "exit N" or "signal N".
std::string waitChild(pid_t pid) {
  int status = 0;
  for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; ++waited) {
    if (waited == 1200) {  // two minutes: a child that hangs is stopped and reported
      ::kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return "hung";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (WIFEXITED(status)) return "exit " + std::to_string(WEXITSTATUS(status));
  return "signal " + std::to_string(WTERMSIG(status));
}

std::string runChild(const std::string& company, std::vector<std::string> vars = {}) {
  vars.push_back(std::string(ChildFolder) + "=" + company);
  return waitChild(startChild(vars));
}

std::string bytesOr(const std::string& path, const std::string& missing) {
  return fs::exists(path) ? sys::readFileBytes(path) : missing;
}

// What the kill test compares: the tables of the year folder (the chart without its running totals), the
// chart's totals per account, Reja.db, the closing-balance file.
struct Books {
  std::map<std::string, std::string> tables;  // file -> bytes (the chart: its rows without STANWN, STANMA)
  std::map<std::string, std::string> totals;  // account -> "STANWN|STANMA"
  std::vector<std::string> reja;
  std::string bz;
};

// PRAGMA integrity_check of a table file opened as the program opens it (read-write), so that the journal a
// killed process left is rolled back first.
std::string integrity(const std::string& path) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW) out += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    else out = sqlite3_errmsg(db);
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

Books read(const std::string& company) {
  Books b;
  const std::string year = company + "/2019";
  for (const auto& e : fs::directory_iterator(year)) {
    const std::string name = e.path().filename().string();
    if (e.path().extension() != ".db") continue;
    EXPECT_EQ(integrity(e.path().string()), "ok") << name;
    if (name == "Kontaqj.db") {
      for (const std::string& r : dbtest::rows(e.path().string(), "SELECT SYMBOL, STANWN, STANMA FROM Kontaqj"))
        b.totals[r.substr(0, r.find('|'))] = r.substr(r.find('|') + 1);
      const auto rows =
          dbtest::rows(e.path().string(), "SELECT SYMBOL, NAZWA, OSTDATA, GRP FROM Kontaqj ORDER BY rowid");
      std::string all;
      for (const std::string& r : rows) all += r + "\n";
      b.tables[name] = all;
    } else {
      b.tables[name] = sys::readFileBytes(e.path().string());
    }
  }
  const std::string reja = company + "/Reja.db";
  if (fs::exists(reja)) {
    EXPECT_EQ(integrity(reja), "ok");
    b.reja = dbtest::rows(reja, "SELECT * FROM Reja ORDER BY ID");
  }
  b.bz = bytesOr(ClosingBalancePath(company, "2019"), "(brak)");
  return b;
}

class YearCloseKill : public testing::Test {
 protected:
  TempFolder dir;
};

// A year of `documents` two-line documents, all posted, over 66 accounts of classes 1 to 8 (result accounts and
// 699-99-NN included), made with the program's table layouts and filled by SQLite itself in one statement per table, so
// that a sanitizer build makes it in a moment. The chart holds the totals posting keeps.
std::string makeYear(const std::string& root, int documents) {
  const std::string company = root + "/FK/ROK", year = company + "/2019";
  fs::create_directories(year);
  for (const db::TableDef* def : {&qjTables::Rejestrqj(), &qjTables::Notyqj(), &qjTables::Kontaqj(),
                                  &qjTables::Kontsyntqj(), &qjTables::Konta_maski_gr()}) {
    db::Table t(year, def->fileName);
    t.create(*def);
  }
  std::string accounts =
      "WITH RECURSIVE k(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM k WHERE n < 65) "
      "SELECT n, CASE WHEN n % 16 = 11 THEN '699-99' ELSE "
      "substr('100130200201220300400401501599650699700730799800', 3 * (n % 16) + 1, 3) END "
      "|| '-' || printf('%02d', n / 16 + 1) AS s FROM k";
  auto exec = [](const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "") << "\n" << sql;
    sqlite3_free(err);
    sqlite3_close(db);
  };
  const std::string n = std::to_string(documents);
  exec(year + "/Rejestrqj.db", "WITH RECURSIVE d(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM d WHERE i < " + n +
                                   ") "
                                   "INSERT INTO Rejestrqj (NRLP, NRLPDATA, DOWOD, DATAD, KSIEGN, SUMAD) SELECT i, i, "
                                   "printf('10-%02d-%05d-SPV', 1 + (i - 1) * 12 / " +
                                   n +
                                   ", i), "
                                   "printf('2019-%02d-%02d', 1 + (i - 1) * 12 / " +
                                   n +
                                   ", 1 + i % 28), 1, "
                                   "((i * 37) % 100000 + 100) / 100.0 + ((i * 53) % 100000 + 100) / 100.0 FROM d");
  exec(year + "/Notyqj.db",
       "ATTACH '" + year +
           "/Rejestrqj.db' AS r; "
           "CREATE TEMP TABLE a AS " +
           accounts +
           "; "
           "INSERT INTO Notyqj (IDNOTY, DOWOD, LP, DATA, KONTO1, KONTO2, KWOTA, OPIS) "
           "SELECT 2 * h.NRLP - 1 + l.lp - 1, h.DOWOD, l.lp, h.DATAD, "
           "(SELECT s FROM a WHERE n = (h.NRLP * (l.lp * 7) + l.lp) % 66), "
           "(SELECT s FROM a WHERE n = (h.NRLP * (l.lp * 13) + 5) % 66), "
           "CASE l.lp WHEN 1 THEN ((h.NRLP * 37) % 100000 + 100) / 100.0 ELSE ((h.NRLP * 53) % 100000 + 100) / 100.0 "
           "END, "
           "'zapis ' || h.NRLP FROM r.Rejestrqj h, (SELECT 1 AS lp UNION ALL SELECT 2) l ORDER BY h.NRLP, l.lp");
  exec(year + "/Kontaqj.db",
       "ATTACH '" + year +
           "/Notyqj.db' AS t; "
           "CREATE TEMP TABLE a AS " +
           accounts +
           "; "
           "INSERT INTO Kontaqj (SYMBOL, NAZWA, STANWN, STANMA, GRP) SELECT s, 'Konto ' || s, "
           "(SELECT ifnull(sum(KWOTA), 0) FROM t.Notyqj WHERE KONTO1 = s), "
           "(SELECT ifnull(sum(KWOTA), 0) FROM t.Notyqj WHERE KONTO2 = s), '1' FROM a ORDER BY s");
  exec(year + "/Kontsyntqj.db",
       "INSERT INTO Kontsyntqj (SSYMBOL, SNAZWA) SELECT DISTINCT substr(s, 1, 3), 'Syntetyka ' || substr(s, 1, 3) "
       "FROM (" +
           accounts + ")");
  exec(year + "/Konta_maski_gr.db",
       "WITH RECURSIVE g(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM g WHERE n < 9) "
       "INSERT INTO Konta_maski_gr (Grkont, NrMaski, MaskaSchem) SELECT n, 0, '999-XXXXXXXXXXXXXXXX' FROM g");
  return company;
}

TEST_F(YearCloseKill, TheClosedYearIsNeverLost) {
  // Two posting lines a document; the chart is refreshed in one apply, after Reja.db is in place.
  const std::string company = makeYear(dir.path(), qjtest::suiteOrLong(2'000, 50'000));

  // The previous year close: over a narrowed range, so that its Reja.db and file differ from the new ones.
  ASSERT_EQ(runChild(company, {std::string(ChildRange) + "=299-ZZZZZZZZZZ"}), "exit 0");
  const Books before = read(company);
  ASSERT_NE(before.bz, "(brak)");

  // The reference: the whole year close on a copy, counting its file operations.
  const std::string ref = dir.path() + "/ref";
  fs::copy(company, ref, fs::copy_options::recursive);
  const std::string counts = dir.path() + "/counts.txt";
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(runChild(ref, {std::string(ChildCount) + "=" + counts}), "exit 0");
  const auto runTime = std::chrono::steady_clock::now() - t0;
  const Books after = read(ref);
  ASSERT_NE(after.bz, before.bz);
  ASSERT_NE(after.reja, before.reja);
  db::Dataset parsed;
  db::loadPacket(parsed, ClosingBalancePath(ref, "2019"));
  ASSERT_GT(parsed.recordCount(), 20);

  std::ifstream in(counts);
  int operations = 0, packetFirst = 0, packetLast = 0;
  in >> operations >> packetFirst >> packetLast;
  std::vector<int> applies;
  for (int a = 0; in >> a;) applies.push_back(a);
  ASSERT_GT(packetFirst, 0);
  ASSERT_GE(packetLast, packetFirst + 2);  // its write(s), flush, rename
  ASSERT_GE(operations, packetLast + 1);   // and the folder flush after the rename
  ASSERT_GE(applies.size(), 1u);

  // Each file as before or as after, never anything else.
  auto check = [&](const std::string& when) {
    const Books now = read(company);
    EXPECT_EQ(now.tables, before.tables) << when;
    for (const auto& [account, totals] : now.totals) {
      const auto b = before.totals.find(account), a = after.totals.find(account);
      EXPECT_TRUE((b != before.totals.end() && b->second == totals) || (a != after.totals.end() && a->second == totals))
          << when << ": " << account << " " << totals;
    }
    EXPECT_TRUE(now.reja == before.reja || now.reja == after.reja) << when << ": Reja.db rows " << now.reja.size();
    EXPECT_TRUE(now.bz == before.bz || now.bz == after.bz) << when << ": BZ_2019.XML " << now.bz.size() << " bytes";
  };

  // From the hook: a spread over the run, the starts of applies, the closing-balance file's steps (its creation,
  // its first write, the flush, the rename, the folder flush right after it is in place), counted from the
  // file's own operations, whatever the run writes after it.
  // Each from the previous year close's state, so that the operations are numbered as in the counted run.
  const std::string previous = dir.path() + "/previous";
  fs::copy(company, previous, fs::copy_options::recursive);
  const std::vector<int> stops{1,
                               operations / 2,
                               applies[applies.size() / 2],
                               packetFirst - 1,
                               packetFirst,
                               packetLast - 1,
                               packetLast,
                               packetLast + 1,
                               operations};
  for (int stop : stops) {
    fs::remove_all(company);
    fs::copy(previous, company, fs::copy_options::recursive);
    const std::string when = "killed at file operation " + std::to_string(stop) + " of " + std::to_string(operations);
    EXPECT_EQ(runChild(company, {std::string(ChildStop) + "=" + std::to_string(stop)}), "signal 9") << when;
    check(when);
  }
  // From the parent, at a spread of moments of the run, one after another on what the last kill left.
  for (double share : {0.3, 0.7, 0.95}) {
    const std::string when = "SIGKILL after " + std::to_string(share) + " of the run";
    const pid_t pid = startChild({std::string(ChildFolder) + "=" + company});
    std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::milliseconds>(runTime * share));
    ::kill(pid, SIGKILL);
    waitChild(pid);
    check(when);
  }

  // The year close run after the kills completes with the reference result.
  ASSERT_EQ(runChild(company), "exit 0");
  const Books last = read(company);
  EXPECT_EQ(last.bz, after.bz);
  EXPECT_EQ(last.reja, after.reja);
  EXPECT_EQ(last.totals, after.totals);
  EXPECT_FALSE(fs::exists(ClosingBalancePath(company, "2019") + ".tmp"));
  EXPECT_FALSE(fs::exists(company + "/Reja.db.build"));
}

}  // namespace
