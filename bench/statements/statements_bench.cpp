// Statements benchmarks on a generated year (bench/yeargen, default 1,000,000 posting lines). Every figure is a
// ratio to a bare baseline measured in the same run, warm, best of three:
//
//   bare-scan lines=N s=...                      SELECT SUM(KWOTA) FROM Notyqj through the SQLite C API
//   collect-turnovers lines=N s=... x_bare=...   CollectTurnovers over the whole year
//   statement-import-200 lines=N positions=P s=... x_collect=...
//                                                the by-function statement's import over the whole year with
//                                                the shipped set (the program folder's FK/SYSTEM): the turnover
//                                                collection and the walk of every position's formula, against
//                                                the collection alone (target: at most 1.2)
//   analytics-150 lines=N rows=R engine_s=... bare_write_s=... x_bare_write=... peak_mib=...
//                                                code 150 over the whole year and the full range (the chart's
//                                                totals refreshed) against inserting R rows of the Reja.db layout
//                                                with its two indexes into a fresh file in one transaction
//   chart-refresh-150 lines=N pages=P s=... engine_s=... x_engine=... layout_s=... layout_x_engine=... peak_mib=...
//                                                the chart's balance refresh as the analytics window's auto-run
//                                                does it (code 150, whole year, full range, the summary record)
//                                                with its printout laid out for the preview (the work table read
//                                                forward, the pages spooled): time against the engine's own
//                                                code-150 run above, the layout alone (its best) against it, the peak
//                                                memory of a child process doing only that
//   journal-check lines=N s=... x_bare=...       the detailed check of December, asked for although the sums agree
//   cash-report-156 lines=N s=... x_bare=... movements=M kp=.. kw=.. c01=... c05=... messages=...
//                                                the cash report of December (prefix 100, days 01 to 31) as the
//                                                window runs it: the year's headers and cash lines read, the sums
//                                                brought forward from 1 January, the movements of December put into
//                                                MemDrukRKT and the summary record filled
//   budget-realisation lines=N accounts=50 s=... x_bare=... postings=P plan=... realised=... percent=...
//                                                the realisation of an income plan of 50 accounts (the first 50
//                                                accounts of the generated chart beginning with "7", then any)
//                                                over the whole year, as "&Realizacja" runs it: the memory copy
//                                                loaded, the matching lines read once and counted (target: at most
//                                                4 times the bare scan)
//   trial-balance-154 lines=N engine_s=... bare_s=... ledger_s=...|n/a x_bare=... x_ledger=...|n/a peak_mib=...
//                     ledger_peak_mib=...|n/a group_by_s=... messages=M crosscheck=ok|FAILED
//                                                code 154 as the window starts it (without the preview) over
//                                                2019-07-01..2019-12-31 with December loaded, calendar fiscal year,
//                                                full range, messages counted by a callback; `ledger -f FILE bal` on
//                                                the same postings where the program is installed (wall time and the
//                                                child's maximum resident size); an SQL GROUP BY trial balance for
//                                                reference; then the cross-check of the rows, the chart and the sums
//                                                against plain SQL sums (exit 1 when it fails)
//
// peak_mib is the maximum resident size of a child process that runs only the engine on the generated year (this
// program started again with --engine-only CODE).
//
// Build with -DQJP_BENCH=ON -DCMAKE_BUILD_TYPE=Release in a build folder of its own; run build/bin/statements_bench
// (--help lists the generator's flags; --keep DIR generates into DIR and leaves DIR/FK/BENCH/2019 and the Reja.db
// of the last code-154 run; --reuse with --root takes a year generated there before; --cash-report-only measures
// the bare scan and the cash report alone; --budget-only the bare scan and the budget realisation alone).
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "AnalyticsPrintouts.h"
#include "AnalyticsRules.h"
#include "BenchTiming.h"
#include "BudgetPlan.h"
#include "CashReport.h"
#include "FormulaLanguage.h"
#include "StatementSets.h"
#include "StatementVariants.h"
#include "StatementsEdge.h"
#include "TrialBalanceCheck.h"
#include "TurnoverBalance.h"
#include "TurnoverTable.h"
#include "YearGenerator.h"
#include "db/dataset.h"
#include "db/table.h"
#include "qjTyp.h"
#include "report/DatasetSource.h"
#include "report/PageStore.h"
#include "report/Render.h"
#include "report/TableSource.h"
#include "text/numfmt.h"

namespace {

using bench::bestOfThree;
using bench::seconds;

namespace fs = std::filesystem;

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

// The loaded company-year as the analytics window sees it: December of a calendar fiscal year, the full range.
void loadYear(const std::string& companyFolder, int year) {
  ResetProgramState();
  qj.CompanyFolder = companyFolder;
  qj.CurrentYear = year;
  qj.YearText = std::to_string(year);
  qj.CurrentMonth = 12;
  qj.WorkMonthText = "12";
  qj.DaysInMonthText = "31";
  qj.FiscalStartMonth = 1;
  qj.CalendarFiscalYear = true;
  qj.OpeningBalanceDate = qj.YearText + "-01-01";
  qj.PrevOpeningBalanceDate = std::to_string(year - 1) + "-01-01";
  qj.AccountFrom = "000-";
  qj.AccountTo = "999-ZZZZZZZZZZ";
}

struct EngineRun {
  int messages = 0;
  std::vector<std::pair<std::string, double>> sums;
};

// One run of the code as the window starts it: the chart loaded as the data module holds it, the summary record,
// messages counted (questions answered No).
EngineRun runEngine(const std::string& companyFolder, int year, int code, const char* from, const char* to) {
  loadYear(companyFolder, year);
  qj.PrintCode = code;
  db::Dataset chart;
  {
    db::Table t(companyFolder + "/" + std::to_string(year), "Kontaqj.db");
    chart.setProvider(t);
  }
  chart.open();
  chart.setIndexFieldNames("SYMBOL");
  db::Dataset summary;
  EngineRun r;
  AnalyticsPrompts prompts;
  prompts.warning = [&](const std::string&, const std::string&) { ++r.messages; };
  prompts.askYesNo = [&](const std::string&, const std::string&) { return ++r.messages, false; };
  if (!RunTurnoverBalance(TurnoverBalanceInputsOfProgramState({from, to}), chart, {nullptr, &summary}, prompts).written)
    std::exit(3);
  for (const char* f :
       {"PBOWN", "PBOMA", "PPOCZWN", "PPOCZMA", "PMCWN", "PMCMA", "P4WN", "P4MA", "P490WN", "P490MA", "P5WN", "P5MA"})
    r.sums.emplace_back(f, summary.field(f).asFloat());
  return r;
}

// The chart's balance refresh of the analytics window's auto-run: code 150 over the whole year with the
// window's tables (the summary record), then the printout laid out for the preview as the window does it
// (Reja.db read forward, the pages spooled to a temporary file). Returns the number of pages; `layoutSeconds` receives the time of the
// layout alone.
std::size_t chartRefresh(const std::string& companyFolder, int year, double& layoutSeconds) {
  loadYear(companyFolder, year);
  qj.PrintCode = 150;
  const std::string from = std::to_string(year) + "-01-01", to = std::to_string(year) + "-12-31";
  db::Dataset chart;
  {
    db::Table t(companyFolder + "/" + std::to_string(year), "Kontaqj.db");
    chart.setProvider(t);
  }
  chart.open();
  chart.setIndexFieldNames("SYMBOL");
  db::Dataset summary;
  AnalyticsPrompts prompts;
  prompts.warning = [](const std::string&, const std::string&) {};
  prompts.askYesNo = [](const std::string&, const std::string&) { return false; };
  if (!RunTurnoverBalance(TurnoverBalanceInputsOfProgramState({from, to}), chart, {nullptr, &summary}, prompts).written)
    std::exit(3);
  qj.ReportTitle = AnalyticsReportTitle(
      150, from, to, qj.YearText,
      OpeningBalanceTextDate(qj.CurrentMonth, qj.FiscalStartMonth, qj.PrevOpeningBalanceDate, qj.OpeningBalanceDate));
  report::Report r = frxReport150();
  report::TableSource rows(companyFolder, RejaFileName, "RKTOX");
  report::DatasetSource sums(summary);
  r.bind(RejaSourceName, rows);
  r.bind(SummarySourceName, sums);
  r.onGetValue(frxReport150GetValue);
  report::PageSpool spool;
  std::size_t pages = 0;
  layoutSeconds = seconds([&] { pages = report::layoutReport(r, spool); });
  return pages;
}

const char* periodFrom(int code) { return code == 154 ? "-07-01" : "-01-01"; }

// Wall time and maximum resident size (MiB) of a child process; false when it could not be started or failed.
bool child(const std::vector<std::string>& argv, bool quiet, double& wall, double& peakMib) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    if (quiet) {
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
    }
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  peakMib = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool ledgerInstalled() {
  double w, p;
  return child({"ledger", "--version"}, true, w, p);
}

// The rows of the Reja.db layout written by a bare insert: `rows` rows taken in turn from `pool`, into a fresh
// file with the primary and the RKTOX index, in one transaction.
struct RejaRow {
  std::string konto, dowod, tekst1, tekst2, tekst3, ktoprzec;
  double l[4];
  bool hasL34, hasLp;
  int lp;
};

std::vector<RejaRow> rejaPool(const std::string& file, int n) {
  std::vector<RejaRow> pool;
  sqlite3* h = nullptr;
  sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(h,
                     "SELECT KONTO, DOWOD, TEKST1, TEKST2, TEKST3, KTOPRZEC, LICZBA1, LICZBA2, LICZBA3, LICZBA4, LPDOW "
                     "FROM Reja ORDER BY ID LIMIT ?",
                     -1, &s, nullptr);
  sqlite3_bind_int(s, 1, n);
  auto t = [&](int i) {
    const unsigned char* x = sqlite3_column_text(s, i);
    return x ? std::string(reinterpret_cast<const char*>(x)) : std::string();
  };
  while (sqlite3_step(s) == SQLITE_ROW) {
    RejaRow r{t(0), t(1), t(2), t(3), t(4), t(5), {}, false, false, 0};
    for (int i = 0; i < 4; ++i) r.l[i] = sqlite3_column_double(s, 6 + i);
    r.hasL34 = sqlite3_column_type(s, 8) != SQLITE_NULL;
    r.hasLp = sqlite3_column_type(s, 10) != SQLITE_NULL;
    r.lp = sqlite3_column_int(s, 10);
    pool.push_back(std::move(r));
  }
  sqlite3_finalize(s);
  sqlite3_close(h);
  return pool;
}

void bareWrite(const std::string& file, const std::vector<RejaRow>& pool, long long rows) {
  fs::remove(file);
  sqlite3* h = nullptr;
  sqlite3_open(file.c_str(), &h);
  sqlite3_exec(
      h,
      "BEGIN; CREATE TABLE Reja(ID AUTOINC INTEGER, KONTO VARCHAR(20), DOWOD VARCHAR(15), DATA VARCHAR(10), "
      "TEKST1 VARCHAR(80), TEKST2 VARCHAR(95), LICZBA1 DOUBLE, LICZBA2 DOUBLE, LICZBA3 DOUBLE, LICZBA4 DOUBLE, "
      "TEKST3 VARCHAR(25), LPDOW INTEGER, KTOPRZEC VARCHAR(20)); CREATE UNIQUE INDEX _primary ON Reja(ID); "
      "CREATE INDEX RKTOX ON Reja(KONTO COLLATE NOCASE);",
      nullptr, nullptr, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(h, "INSERT INTO Reja VALUES(?,?,?,NULL,?,?,?,?,?,?,?,?,?)", -1, &s, nullptr);
  auto text = [&](int i, const std::string& v) {
    if (v.empty()) sqlite3_bind_null(s, i);
    else sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
  };
  for (long long i = 0; i < rows; ++i) {
    const RejaRow& r = pool[static_cast<std::size_t>(i) % pool.size()];
    sqlite3_bind_int64(s, 1, i + 1);
    text(2, r.konto);
    text(3, r.dowod);
    text(4, r.tekst1);
    text(5, r.tekst2);
    sqlite3_bind_double(s, 6, r.l[0]);
    sqlite3_bind_double(s, 7, r.l[1]);
    if (r.hasL34) {
      sqlite3_bind_double(s, 8, r.l[2]);
      sqlite3_bind_double(s, 9, r.l[3]);
    } else {
      sqlite3_bind_null(s, 8);
      sqlite3_bind_null(s, 9);
    }
    text(10, r.tekst3);
    if (r.hasLp) sqlite3_bind_int(s, 11, r.lp);
    else sqlite3_bind_null(s, 11);
    text(12, r.ktoprzec);
    sqlite3_step(s);
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(h);
}

long long count(const std::string& file, const char* sql) {
  sqlite3* h = nullptr;
  sqlite3_open_v2(file.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(h, sql, -1, &s, nullptr);
  long long n = 0;
  if (sqlite3_step(s) == SQLITE_ROW) n = sqlite3_column_int64(s, 0);
  sqlite3_finalize(s);
  sqlite3_close(h);
  return n;
}

// The SQL GROUP BY trial balance over the same files, for reference.
void groupByTrialBalance(const std::string& folder, const std::string& from, const std::string& to) {
  sqlite3* h = nullptr;
  sqlite3_open_v2((folder + "/Notyqj.db").c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_exec(h, ("ATTACH DATABASE '" + folder + "/Rejestrqj.db' AS r").c_str(), nullptr, nullptr, nullptr);
  const std::string side =
      " FROM Notyqj l JOIN r.Rejestrqj h ON h.DOWOD = l.DOWOD WHERE h.KSIEGN = 1 AND h.DATAD <= ?2 "
      "AND l.DATA <= ?2 AND ";
  const std::string cls = "CASE WHEN l.DOWOD = '00-00-00000-BO' THEN 0 WHEN h.DATAD < ?1 THEN 1 ELSE 2 END";
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(
      h,
      ("SELECT k, c, sum(wn), sum(ma) FROM (SELECT l.KONTO1 AS k, l.KWOTA AS wn, 0.0 AS ma, " + cls + " AS c" + side +
       "l.KONTO1 <> '' UNION ALL SELECT l.KONTO2, 0.0, l.KWOTA, " + cls + side + "l.KONTO2 <> '') GROUP BY k, c")
          .c_str(),
      -1, &s, nullptr);
  sqlite3_bind_text(s, 1, from.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 2, to.c_str(), -1, SQLITE_TRANSIENT);
  while (sqlite3_step(s) == SQLITE_ROW) {}
  sqlite3_finalize(s);
  sqlite3_close(h);
}

// The symbols of an income plan of `n` accounts: the chart's accounts beginning with "7" in symbol order, then
// the others.
std::vector<std::string> budgetAccounts(const std::string& chartFile, int n) {
  std::vector<std::string> out;
  sqlite3* h = nullptr;
  sqlite3_open_v2(chartFile.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(h, "SELECT SYMBOL FROM Kontaqj ORDER BY substr(SYMBOL, 1, 1) <> '7', SYMBOL", -1, &s, nullptr);
  while (static_cast<int>(out.size()) < n && sqlite3_step(s) == SQLITE_ROW)
    out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  sqlite3_finalize(s);
  sqlite3_close(h);
  return out;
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
  bool keep = false, reuse = false, refreshOnly = false, cashOnly = false, budgetOnly = false;
  int engineOnly = 0;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const std::string& a = rest[i];
    if (a == "--keep" && i + 1 < rest.size()) {
      keep = true;
      options.root = rest[++i];
    } else if (a == "--reuse") {
      reuse = true;
    } else if (a == "--cash-report-only") {
      cashOnly = true;
    } else if (a == "--budget-only") {
      budgetOnly = true;
    } else if (a == "--chart-refresh-only") {
      refreshOnly = true;
    } else if (a == "--engine-only" && i + 1 < rest.size()) {
      engineOnly = std::atoi(rest[++i].c_str());
    } else {
      std::fprintf(stderr, "statements_bench [--keep DIR] [--reuse] [--cash-report-only] [--budget-only]\n%s",
                   yeargen::optionsHelp().c_str());
      return a == "--help" ? 0 : 2;
    }
  }
  const bool ownRoot = options.root.empty();
  if (ownRoot) {
    options.root = (fs::temp_directory_path() / ("statements_bench." + std::to_string(::getpid()))).string();
  }
  fs::create_directories(options.root);
  const std::string company = options.root + "/FK/" + options.company;
  const int y = options.firstYear;
  const std::string Y = std::to_string(y);
  const std::string yearFolder = company + "/" + Y;

  if (engineOnly) {  // the child that measures the engine's peak memory
    runEngine(company, y, engineOnly, (Y + periodFrom(engineOnly)).c_str(), (Y + "-12-31").c_str());
    return 0;
  }
  // The report font is measured through Qt, without a display.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  if (refreshOnly) {  // the child that measures the chart refresh's peak memory
    double layout = 0;
    chartRefresh(company, y, layout);
    return 0;
  }

  yeargen::Summary summary;
  double generated = 0;
  if (options.ledgerFile.empty()) options.ledgerFile = options.root + "/bench.ledger";
  if (reuse && fs::exists(yearFolder + "/Notyqj.db")) {
    summary.companyFolder = company;
    yeargen::YearSummary ys;
    ys.year = y;
    ys.folder = yearFolder;
    ys.lines = count(yearFolder + "/Notyqj.db", "SELECT count(*) FROM Notyqj");
    ys.documents = count(yearFolder + "/Rejestrqj.db", "SELECT count(*) FROM Rejestrqj");
    summary.years.push_back(ys);
  } else {
    generated = seconds([&] { summary = yeargen::generate(options); });
  }
  const auto& year = summary.years.front();
  std::printf("generated lines=%lld documents=%lld accounts=%d contractors=%d s=%s folder=%s\n", year.lines,
              year.documents, summary.accounts, summary.contractors, text::strFixed(generated, 0, 2).c_str(),
              year.folder.c_str());

  const std::string notyqj = year.folder + "/Notyqj.db";
  double bareSum = 0;
  const double bare = bestOfThree([&] { bareSum = bareScan(notyqj); });
  std::printf("bare-scan lines=%lld s=%s sum=%s\n", year.lines, text::strFixed(bare, 0, 3).c_str(),
              text::strFixed(bareSum, 0, 2).c_str());

  // The cash report of December over the whole year.
  auto cashReport = [&] {
    CashReportResult cash;
    int cashMessages = 0;
    const double cashS = bestOfThree([&] {
      loadYear(company, y);
      CashReportPrompts prompts;
      cashMessages = 0;
      prompts.warning = [&](const std::string&, const std::string&) { ++cashMessages; };
      long long progress = 0;
      prompts.progress = [&](long long n) { progress = n; };
      cash = RunCashReport({yearFolder, Y, "100", "100-", Y + "-12-01", Y + "-12-31"}, prompts);
      db::Dataset MemDrukRKT, MemSumujM;
      CreateCashDetailTable(MemDrukRKT);
      FillCashDetailTable(MemDrukRKT, cash.movements);
      CreateCashSummaryTable(MemSumujM);
      SetCashSums(MemSumujM, cash);
    });
    const CashBalances cashBalances = ComputeCashBalances(cash.PPOCZWN, cash.PPOCZMA, cash.PODDOWN, cash.PODDOMA);
    std::printf(
        "cash-report-156 lines=%lld s=%s x_bare=%s movements=%zu kp=%d kw=%d c01=%s c02=%s c05=%s c06=%s messages=%d\n",
        year.lines, text::strFixed(cashS, 0, 3).c_str(), text::strFixed(cashS / bare, 0, 2).c_str(),
        cash.movements.size(), cash.KP, cash.KW, text::strFixed(cashBalances.C01, 0, 2).c_str(),
        text::strFixed(cashBalances.C02, 0, 2).c_str(), text::strFixed(cashBalances.C05, 0, 2).c_str(),
        text::strFixed(cashBalances.C06, 0, 2).c_str(), cashMessages);
    std::fflush(stdout);
  };
  // The realisation of an income plan of 50 accounts over the whole year.
  auto budget = [&] {
    const std::vector<std::string> accounts = budgetAccounts(year.folder + "/Kontaqj.db", 50);
    db::Dataset plan;
    plan.setFields({db::autoinc("ID"), db::str("SYMBOL", 20), db::flt("KWOTAPLAN")});
    plan.createDataSet();
    for (const std::string& a : accounts) {
      plan.append();
      plan.setField("SYMBOL", a);
      plan.setField("KWOTAPLAN", 100000.0);
      plan.post();
    }
    BudgetRun run;
    std::size_t postings = 0;
    const double budgetS = bestOfThree([&] {
      db::Dataset memory;
      run = RunBudgetRealisation(memory, plan, BudgetKind::Income, yearFolder, Y + "-01-01", Y + "-12-31");
    });
    postings = ReadBudgetPostings(yearFolder, accounts, Y + "-01-01", Y + "-12-31").size();
    std::printf(
        "budget-realisation lines=%lld accounts=%zu s=%s x_bare=%s postings=%zu plan=%s realised=%s percent=%s\n",
        year.lines, accounts.size(), text::strFixed(budgetS, 0, 3).c_str(),
        text::strFixed(budgetS / bare, 0, 2).c_str(), postings, text::strFixed(run.planTotal, 0, 2).c_str(),
        text::strFixed(run.realisedTotal, 0, 2).c_str(), text::strFixed(run.percent, 0, 2).c_str());
    std::fflush(stdout);
  };
  if (budgetOnly) {
    budget();
    if (ownRoot && !keep) fs::remove_all(options.root);
    return 0;
  }
  if (cashOnly) {
    cashReport();
    if (ownRoot && !keep) fs::remove_all(options.root);
    return 0;
  }

  // CollectTurnovers over the whole year, the way a profit-and-loss window calls it.
  loadYear(company, y);
  qj.DateFrom = Y + "-01-01";
  qj.DateTo = Y + "-12-31";
  std::size_t turnoverRows = 0;
  const double collect = bestOfThree([&] {
    db::Dataset MemDrukARKT;
    CreateTurnoverTable(MemDrukARKT);
    CollectWindowTurnovers(MemDrukARKT, AccountRange::Set);
    turnoverRows = static_cast<std::size_t>(MemDrukARKT.recordCount());
  });
  std::printf("collect-turnovers lines=%lld s=%s x_bare=%s rows=%zu\n", year.lines,
              text::strFixed(collect, 0, 3).c_str(), text::strFixed(collect / bare, 0, 2).c_str(), turnoverRows);
  std::fflush(stdout);

  const std::string self = fs::read_symlink("/proc/self/exe").string();

  // The by-function import: the shipped set copied into a folder of its own, then the collection and the walk.
  {
    const StatementVariant& v = ByFunctionVariant();
    const std::string setFolder = options.root + "/rzis";
    fs::create_directories(setFolder);
    const std::string shipped = (fs::path(self).parent_path() / "FK" / "SYSTEM").string();
    fs::copy_file(shipped + "/" + v.positionsFile, setFolder + "/" + v.positionsFile,
                  fs::copy_options::overwrite_existing);
    db::Table positions(setFolder, v.positionsFile);
    positions.open();
    int walked = 0;
    const double import = bestOfThree([&] {
      db::Dataset MemDrukARKT;
      CreateTurnoverTable(MemDrukARKT);
      CollectWindowTurnovers(MemDrukARKT, AccountRange::Set);
      const FormulaWindow window{&MemDrukARKT, [](const std::string&, const std::string&) {}};
      FormulaEvaluation evaluation;
      walked = ImportStatementPositions(positions, evaluation, window, v.importZeroesFirst).evaluated;
    });
    std::printf("statement-import-200 lines=%lld positions=%d s=%s x_collect=%s\n", year.lines, walked,
                text::strFixed(import, 0, 3).c_str(), text::strFixed(import / collect, 0, 2).c_str());
    std::fflush(stdout);
  }
  auto enginePeak = [&](int code) {
    double wall = 0, peak = 0;
    if (!child({self, "--root", options.root, "--company", options.company, "--first-year", Y, "--reuse",
                "--engine-only", std::to_string(code)},
               false, wall, peak))
      return -1.0;
    return peak;
  };

  // Code 150 over the whole year against a bare write of as many rows.
  const double a150 = bestOfThree([&] { runEngine(company, y, 150, (Y + "-01-01").c_str(), (Y + "-12-31").c_str()); });
  const std::string reja = company + "/Reja.db";
  const long long rows150 = count(reja, "SELECT count(*) FROM Reja");
  const std::vector<RejaRow> pool = rejaPool(reja, 20000);
  const std::string bareFile = options.root + "/bare_write.db";
  const double write = bestOfThree([&] { bareWrite(bareFile, pool, rows150); });
  fs::remove(bareFile);
  std::printf("analytics-150 lines=%lld rows=%lld engine_s=%s bare_write_s=%s x_bare_write=%s peak_mib=%s\n",
              year.lines, rows150, text::strFixed(a150, 0, 3).c_str(), text::strFixed(write, 0, 3).c_str(),
              text::strFixed(a150 / write, 0, 2).c_str(), text::strFixed(enginePeak(150), 0, 0).c_str());
  std::fflush(stdout);

  // The chart's balance refresh with its printout laid out for the preview, against the engine's code-150 run.
  std::size_t pages = 0;
  double layout = 0, bestLayout = 1e300;
  const double refresh = bestOfThree([&] {
    pages = chartRefresh(company, y, layout);
    bestLayout = std::min(bestLayout, layout);
  });
  double refreshWall = 0, refreshPeak = -1;
  if (!child({self, "--root", options.root, "--company", options.company, "--first-year", Y, "--reuse",
              "--chart-refresh-only"},
             false, refreshWall, refreshPeak))
    refreshPeak = -1;
  std::printf(
      "chart-refresh-150 lines=%lld pages=%zu s=%s engine_s=%s x_engine=%s layout_s=%s layout_x_engine=%s "
      "peak_mib=%s\n",
      year.lines, pages, text::strFixed(refresh, 0, 3).c_str(), text::strFixed(a150, 0, 3).c_str(),
      text::strFixed(refresh / a150, 0, 2).c_str(), text::strFixed(bestLayout, 0, 3).c_str(),
      text::strFixed(bestLayout / a150, 0, 2).c_str(), text::strFixed(refreshPeak, 0, 0).c_str());
  std::fflush(stdout);

  // The detailed check of December over the whole year.
  int checkMessages = 0;
  const double check = bestOfThree([&] {
    loadYear(company, y);
    qj.DateFrom = Y + "-01-01";
    qj.DateTo = Y + "-12-31";
    AnalyticsPrompts prompts;
    checkMessages = 0;
    prompts.warning = [&](const std::string&, const std::string&) { ++checkMessages; };
    CheckJournalMonth(
        JournalMonthOf(LoadedAnalyticsYear(), yearFolder, qj.DateFrom, qj.DateTo, qj.AccountFrom, qj.AccountTo),
        prompts);
  });
  std::printf("journal-check lines=%lld s=%s x_bare=%s messages=%d\n", year.lines, text::strFixed(check, 0, 3).c_str(),
              text::strFixed(check / bare, 0, 2).c_str(), checkMessages);
  std::fflush(stdout);

  cashReport();
  budget();

  // Code 154, ledger, the GROUP BY reference, the cross-check.
  const std::string from = Y + "-07-01", to = Y + "-12-31";
  const double groupBy = bestOfThree([&] { groupByTrialBalance(yearFolder, from, to); });
  double ledgerWall = 0, ledgerPeak = 0;
  const bool ledger =
      ledgerInstalled() && child({"ledger", "-f", options.ledgerFile, "bal"}, true, ledgerWall, ledgerPeak);
  EngineRun last;
  const double e154 = bestOfThree([&] { last = runEngine(company, y, 154, from.c_str(), to.c_str()); });
  const double peak154 = enginePeak(154);
  last = runEngine(company, y, 154, from.c_str(), to.c_str());
  yeargen::TrialBalanceCheck tb{company, y, from, to, {}};
  for (const auto& [f, v] : last.sums) tb.summary[f] = v;
  const auto diffs = yeargen::CrossCheckTrialBalance(tb);
  std::string ledgerS = "n/a", xLedger = "n/a", ledgerMib = "n/a";
  if (ledger) {
    ledgerS = text::strFixed(ledgerWall, 0, 3);
    xLedger = text::strFixed(e154 / ledgerWall, 0, 3);
    ledgerMib = text::strFixed(ledgerPeak, 0, 0);
  }
  std::printf(
      "trial-balance-154 lines=%lld engine_s=%s bare_s=%s ledger_s=%s x_bare=%s x_ledger=%s peak_mib=%s "
      "ledger_peak_mib=%s group_by_s=%s x_group_by=%s messages=%d crosscheck=%s\n",
      year.lines, text::strFixed(e154, 0, 3).c_str(), text::strFixed(bare, 0, 3).c_str(), ledgerS.c_str(),
      text::strFixed(e154 / bare, 0, 2).c_str(), xLedger.c_str(), text::strFixed(peak154, 0, 0).c_str(),
      ledgerMib.c_str(), text::strFixed(groupBy, 0, 3).c_str(), text::strFixed(e154 / groupBy, 0, 2).c_str(),
      last.messages, diffs.empty() ? "ok" : "FAILED");
  for (std::size_t i = 0; i < diffs.size() && i < 10; ++i) std::printf("  %s\n", diffs[i].c_str());

  if (keep) std::printf("kept %s\n", options.root.c_str());
  else if (ownRoot) fs::remove_all(options.root);
  return diffs.empty() ? 0 : 1;
}
