// Timing of the journal on generated years (bench/yeargen), in one program.
//
// The settlement rebuild, on a year of 100,000 documents from the seed (sales and purchases with their VAT
// headers on 3,000 contractors' receivable and payable accounts, bank and cash documents paying them, other
// documents; about 2.5 posting lines a document):
//
//   BareSqliteRead   sqlite3_step over every column of every row of Rejestrqj.db and Notyqj.db (the yardstick)
//   FirstRebuild     the settlement rebuild of the year without settlement tables (each run on a fresh copy)
//   SecondRebuild    the rebuild of the same year again, with nothing new
//
// The rebuild is held to at most 8 times the bare read the first time and 3 times the second.
//
// The document window, created, shown and closed with its write (the lines taken off the balances and written
// with the header, put back, posted and the document written whole over its five table files) on the same
// three-line document in a year of 1,000,000 posting lines and in a year of 1,000 lines over the same chart of
// accounts. The small year is the yardstick: the window must not take more than three times as long on the
// large year. The years are loaded into the data module as the main window loads them; the loading is not
// measured, nor the journal's refresh around the window.
//
// Each group's years are generated when its first step runs (not timed), so --benchmark_filter=Rebuild|Bare
// or =DocumentWindow generates only what it measures. The program ends with one table per group: the steps,
// their time (the mean of the runs) and their ratio to the group's yardstick.
//
//   journal_bench [--lines N] [--documents N] [--contractors N] [--seed S] ... [benchmark flags]
//   (--lines sets the document window's large year; --documents and --contractors the settlement year)
//
// Build with -DQJP_BENCH=ON -DCMAKE_BUILD_TYPE=Release in a build folder of its own; run build/bin/journal_bench.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CompanyYear.h"
#include "CompanyYearEdge.h"
#include "DocumentGroups.h"
#include "QJ_DM.h"
#include "QJ_Dowod.h"
#include "Settlements.h"
#include "YearGenerator.h"
#include "db/table.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "text/numfmt.h"
#include "ui/modalform.h"
#include "ui/scripthost.h"

namespace {

namespace fs = std::filesystem;

std::string g_root;                 // the program folder of every generated company
yeargen::Options g_settlementYear;  // the settlement year's generator options
yeargen::Options g_largeYear;       // the document window's large year

// ---- The settlement rebuild ----------------------------------------------------------------------------------

std::string g_year;      // the year folder the rebuilds work on
std::string g_pristine;  // its tables as generated
int g_yearNumber = 0;

// Generates the settlement year once; then sets the loaded company and year as the settlement window finds
// them (the generated year parameters: prefixes 200 and 201, a VAT payer).
void loadSettlementYear() {
  if (g_year.empty()) {
    std::printf("Generating %lld documents on %d contractors (seed %llu) in %s ...\n", g_settlementYear.documents,
                g_settlementYear.contractors, static_cast<unsigned long long>(g_settlementYear.seed), g_root.c_str());
    const yeargen::Summary summary = yeargen::generate(g_settlementYear);
    const auto& year = summary.years.front();
    std::printf("%lld documents, %lld posting lines, %d accounts\n", year.documents, year.lines, summary.accounts);
    g_year = year.folder;
    g_yearNumber = year.year;
    g_pristine = g_root + "/pristine";
    fs::create_directories(g_pristine);
    fs::copy_file(g_year + "/Notyqj.db", g_pristine + "/Notyqj.db", fs::copy_options::overwrite_existing);
  }
  ResetProgramState();
  qj.CompanyFolder = fs::path(g_year).parent_path().string();
  qj.YearText = std::to_string(g_yearNumber);
  qj.ReceivablesPrefix = "200";
  qj.PayablesPrefix = "201";
  qj.VatPayerCode = "0";
  qj.DeductionRatio = 100;
}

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
  SettlementYear year;
  year.yearFolder = g_year;
  year.receivablesPrefix = "200";
  year.payablesPrefix = "201";
  year.vatPayerCode = "0";
  year.deductionRatio = 100;
  Settlements s({c.TransRozT, c.cdsTransRozT, c.RozliczT, c.cdsRozliczT}, year);
  SettlementPrompts prompts;
  prompts.warning = [&](const std::string&, const std::string& text) { state.SkipWithError(text.c_str()); };
  prompts.askYesNo = [](const std::string&, const std::string&) { return true; };
  s.RefreshSettlements(prompts);
  transactions = s.counters.LastTransactionNo;
  settlements = s.counters.LastSettlementId;
}

// The year as generated: no settlement tables, the lines not read.
void restoreYear() {
  for (const char* f : {"Transroz.db", "Rozlicz.db"}) fs::remove(g_year + "/" + f);
  fs::copy_file(g_pristine + "/Notyqj.db", g_year + "/Notyqj.db", fs::copy_options::overwrite_existing);
}

void BareSqliteRead(benchmark::State& state) {
  loadSettlementYear();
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
            case SQLITE_TEXT:
              bytes += static_cast<std::size_t>(sqlite3_column_bytes(s, c)) + (sqlite3_column_text(s, c) != nullptr);
              break;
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
  loadSettlementYear();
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
  loadSettlementYear();
  int transactions = 0, settlements = 0;
  restoreYear();
  rebuild(state, transactions, settlements);
  const int before = transactions + settlements;
  for (auto _ : state) rebuild(state, transactions, settlements);
  if (transactions + settlements != before) state.SkipWithError("the second rebuild added rows");
  state.counters["transactions"] = transactions;
  state.counters["settlements"] = settlements;
}

// ---- The document window -------------------------------------------------------------------------------------

const std::string Document = "80-12-99999-NOR";

// A generated year made ready for the document window: the tables the generator does not write (the phrases,
// the journals, the invoice numbers of the year's sales and purchases), and the measured three-line document.
void prepareYear(const std::string& folder, const std::vector<std::string>& accounts) {
  for (const db::TableDef* def : {&qjTables::Dopisz(), &qjTables::Dzienniqj(), &qjTables::Fakt_kontrahn(),
                                  &qjTables::Dok_wewn(), &qjTables::Konta_maski_gr()})
    if (!db::Table(folder, def->fileName).exists()) db::Table(folder, def->fileName).create(*def);
  sqlite3* h = nullptr;
  sqlite3_open((folder + "/Fakt_kontrahn.db").c_str(), &h);
  const std::string sql =
      "ATTACH '" + folder +
      "/Rejestrqj.db' AS r; BEGIN;"
      "INSERT OR IGNORE INTO Fakt_kontrahn (Dowod, DataD, Symbolkl, Faktura) SELECT DOWOD, DATAD, DSYMBOLKL, DFAKTZ "
      "FROM r.Rejestrqj WHERE substr(DOWOD, 1, 2) BETWEEN '10' AND '27'; COMMIT; DETACH r;";
  sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(h);
  db::Table journals(folder, "Dzienniqj.db");
  journals.open("");
  if (journals.isEmpty()) {
    journals.append();
    journals.setField("Numer", 0);
    journals.setField("Nazwadz", "Dziennik domyślny");
    journals.post();
  }
  journals.close();
  db::Table headers(folder, "Rejestrqj.db");
  headers.open("");
  headers.last();
  const long long nrlp = headers.field("NRLP").asInteger() + 1;
  headers.append();
  headers.setField("NRLP", nrlp);
  headers.setField("NRLPDATA", nrlp);
  headers.setField("DOWOD", Document);
  headers.setField("DATAD", "2019-12-30");
  headers.setField("TEKST", "ROZLICZENIE KOSZTÓW GRUDNIA");
  headers.setField("KSIEGN", 0);
  headers.setField("TRANSR", 0);
  headers.post();
  headers.close();
  db::Table lines(folder, "Notyqj.db");
  lines.open("");
  lines.last();
  long long id = lines.field("IDNOTY").asInteger();
  for (int i = 0; i < 3; ++i) {
    lines.append();
    lines.setField("IDNOTY", ++id);
    lines.setField("DOWOD", Document);
    lines.setField("LP", i + 1);
    lines.setField("DATA", "2019-12-30");
    lines.setField("KONTO1", accounts[static_cast<std::size_t>(i)]);
    lines.setField("KONTO2", accounts[static_cast<std::size_t>(i + 3)]);
    lines.setField("KWOTA", 100.0 * (i + 1) + 0.25);
    lines.setField("OPIS", "PRZENIESIENIE");
    lines.post();
  }
  lines.close();
}

// The year's datasets in the data module, as the main window opens a company-year.
void openYear(TDM& d, const std::string& folder) {
  SetTableFolder(d.NotyRejT, folder);
  d.NotyRejT.setIndexName("LSTDOWX");
  d.cdsNotyRejT.setIndexFieldNames("Nrlpdata");
  d.OpenClient(d.cdsNotyRejT);
  SetTableFolder(d.NotyT, folder);
  d.NotyT.setIndexName("DOWODX");
  d.cdsNotyT.setIndexFieldNames("");
  d.cdsNotyT.setMasterSource(&d.cdsNotyRejT, "DOWOD");
  d.OpenClient(d.cdsNotyT);
  for (db::Table* t : {&d.KontaT, &d.KlienciT, &d.Fakt_kontrahT, &d.Dok_wewnT}) {
    SetTableFolder(*t, folder);
    t->setIndexName("");
  }
  d.OpenClient(d.cdsKontaT);
  d.OpenClient(d.cdsKlienciT);
  d.OpenClient(d.cdsFakt_kontrahT);
  d.OpenClient(d.cdsDok_wewnT);
  LoadYearParameters(d.ParamT, folder);
}

struct Year {
  std::string company;
  std::string folder;
  long long lines = 0;
};

// Opens the measured document in the window, as the edit command does, and closes it with "&Zapisz".
void openAndClose(ui::ScriptHost& host) {
  db::Dataset& h = DM->cdsNotyRejT;
  h.locate("DOWOD", db::Value(Document));
  qj.DocNumber = Document;
  qj.DocDate = h.field("DATAD").asString();
  qj.SettlementYearText = qj.DocDate.substr(0, 4);
  qj.DescriptionText = h.field("TEKST").asString();
  qj.EditAllowed = true;
  qj.DocGroup = 80;
  qj.DocGroupCaption = DocumentGroupCaption(80, qj.VatPayerCode, qj.CurrentYear).value_or("");
  host.expect({ui::script::window("TODowRRH", {ui::script::click("ZapisDow")})});
  auto w = ui::create<TODowRRH>();
  host.showModal(*w);
}

std::map<std::string, Year> g_years;

// Generates the large and the small year once, over the same chart, with the measured document in each.
void generateDocumentYears() {
  if (!g_years.empty()) return;
  yeargen::Options small = g_largeYear;
  small.company = "MALA";
  small.lines = 1'000;
  small.documents = 0;
  for (const yeargen::Options& o : {g_largeYear, small}) {
    std::printf("Generating %lld posting lines of %s in %s ...\n", o.lines, o.company.c_str(), g_root.c_str());
    const yeargen::Summary s = yeargen::generate(o);
    const std::string folder = s.years.front().folder;
    // The same accounts in both years: the chart is the generator's by seed.
    db::Table chart(folder, "Kontaqj.db");
    chart.open("");
    std::vector<std::string> accounts;
    for (chart.first(); !chart.eof() && accounts.size() < 6; chart.next())
      accounts.push_back(chart.field("SYMBOL").asString());
    chart.close();
    prepareYear(folder, accounts);
    g_years[o.company == g_largeYear.company ? "large" : "small"] = Year{o.company, folder, s.years.front().lines + 3};
  }
}

void DocumentWindow(benchmark::State& state, const std::string& which) {
  generateDocumentYears();
  const Year& y = g_years.at(which);
  ResetProgramState();
  qj.DataRoot = g_root + "/FK/";
  qj.SystemFolderName = "SYSTEM";
  qj.CompanySymbol = y.company;
  qj.CompanyShortName = y.company;
  qj.CompanyFolder = qj.DataRoot + y.company;
  qj.CurrentYear = 2019;
  qj.YearText = "2019";
  qj.CurrentMonth = 12;
  qj.MonthText = "12";
  qj.VatPayerCode = "0";
  qj.OperatorSymbol = "00";
  qj.DateYearFirst = true;
  qj.DateSeparatorText = "-";
  DataModuleScope scope;
  openYear(scope.dm(), y.folder);
  qj.CostSettlementAccount = "000";
  ui::ScriptHost host;
  ui::HostScope hostScope(host);
  openAndClose(host);  // warms the caches of the files as the user's first opening does
  for (auto _ : state) openAndClose(host);
  if (const std::string failure = host.finish(); !failure.empty()) state.SkipWithError(failure.c_str());
  state.counters["lines"] = static_cast<double>(y.lines);
}

// Keeps every run's time, in the order the steps ran, and ends with one table per group: the settlement steps
// against the bare read, the document window against the small year.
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
    table("BareSqliteRead", {"BareSqliteRead", "FirstRebuild", "SecondRebuild"}, "seconds", 1, "x bare",
          "(the first rebuild may take at most 8 x the bare read, the second 3 x)");
    table("DocumentWindowSmallYear", {"DocumentWindowSmallYear", "DocumentWindowLargeYear"}, "ms per run", 1e3,
          "x small", "(the large year may take at most 3 x the small one)");
  }

 private:
  void table(const std::string& base, const std::vector<std::string>& steps, const char* unit, double scale,
             const char* ratio, const char* rule) {
    const auto b = seconds_.find(base);
    if (b == seconds_.end() || b->second <= 0) return;
    std::printf("\n%-28s %12s %10s   %s\n", "step", unit, ratio, rule);
    for (const auto& name : order_)
      if (std::find(steps.begin(), steps.end(), name) != steps.end())
        std::printf("%-28s %s %s\n", name.c_str(), text::strFixed(seconds_[name] * scale, 12, 3).c_str(),
                    text::strFixed(seconds_[name] / b->second, 10, 2).c_str());
  }

  std::map<std::string, double> seconds_;
  std::vector<std::string> order_;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform tells of every window it cannot size as a desktop would; that is no news here.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
    if (!message.contains("propagateSizeHints")) std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  });
  QApplication app(argc, argv);
  yeargen::Options options;
  options.documents = 100'000;
  options.contractors = 3'000;
  std::vector<std::string> rest;
  std::string error;
  if (!yeargen::parseOptions(argc, argv, options, rest, error)) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), yeargen::optionsHelp().c_str());
    return 2;
  }
  for (const auto& a : rest) {
    if (a == "--help") {
      std::printf("journal_bench [generator flags] [benchmark flags]\n%s", yeargen::optionsHelp().c_str());
      return 0;
    }
  }
  const bool ownRoot = options.root.empty();
  const fs::path root =
      ownRoot ? fs::temp_directory_path() / ("journal_bench." + std::to_string(::getpid())) : fs::path(options.root);
  if (ownRoot) fs::remove_all(root);
  fs::create_directories(root / "FK");
  g_root = root.string();
  options.root = g_root;
  g_settlementYear = options;
  g_settlementYear.company = "ROZRACH";
  g_settlementYear.unposted = 0;
  g_largeYear = options;
  g_largeYear.company = "DUZA";
  g_largeYear.documents = 0;
  g_largeYear.contractors = yeargen::Options{}.contractors;

  benchmark::RegisterBenchmark("BareSqliteRead", BareSqliteRead)->Unit(benchmark::kMillisecond)->Iterations(5);
  benchmark::RegisterBenchmark("FirstRebuild", FirstRebuild)->Unit(benchmark::kMillisecond)->Iterations(3);
  benchmark::RegisterBenchmark("SecondRebuild", SecondRebuild)->Unit(benchmark::kMillisecond)->Iterations(3);
  benchmark::RegisterBenchmark("DocumentWindowSmallYear", DocumentWindow, std::string("small"))
      ->Unit(benchmark::kMillisecond)
      ->Iterations(20);
  benchmark::RegisterBenchmark("DocumentWindowLargeYear", DocumentWindow, std::string("large"))
      ->Unit(benchmark::kMillisecond)
      ->Iterations(20);
  std::vector<char*> args{argv[0]};
  for (auto& a : rest) args.push_back(a.data());
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (ownRoot) fs::remove_all(root);
  return 0;
}
