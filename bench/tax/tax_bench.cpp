// The audit file of the books on a generated year (yeargen, --audit-ready): the trial balance of code 154 over
// the whole year with December loaded, as the JPK_KR command runs it, then the JPK_KR writer on the Reja.db that
// run left. One line:
//
//   jpk-kr lines=N tb_s=... kr_s=... x_tb=... cpu_s=... xmllint_s=... x_xmllint=... x_xmllint_cpu=...
//          check_s=... xmllint_schema_s=... x_xmllint_schema=... x_xmllint_schema_cpu=... schema=valid|...
//          peak_mib=... kr_peak_mib=... file_mib=... crosscheck=ok|FAILED
//
// tb_s     code 154 over YYYY-01-01..YYYY-12-31 (RunTurnoverBalance, the chart as the data module holds it)
// kr_s     the command as "&Wykonaj" runs it: from WriteJpkKrHeader to the closed file checked against its shipped
//          schema, the messages answered by a callback that counts them; like every figure of these lines but tb_s,
//          the least of three runs after one that warms the caches (BenchTiming.h), the baselines alike
// x_tb     kr_s / tb_s, both measured in this run
// cpu_s    the user and system seconds of the writer's run, all its threads (threads may shorten kr_s, not the work)
// xmllint_s  `xmllint --stream --noout` of the written file in this run, the baseline: reading the file once
//          (skipped with a note when xmllint is missing); x_xmllint = kr_s / xmllint_s, x_xmllint_cpu = cpu_s /
//          xmllint's own user and system seconds
// check_s  the program's check of the written file alone (xml::CheckFile against the shipped schema)
// xmllint_schema_s  `xmllint --stream --noout --nonet --schema` of the same file with the same schema set (its
//          catalog), the baseline of writing and checking together: x_xmllint_schema = kr_s / xmllint_schema_s,
//          x_xmllint_schema_cpu = cpu_s / xmllint's own user and system seconds
// schema   what the command's check found (valid, or the state and the first element refused)
// peak_mib the peak resident size of a child process (this program again with --run-only) that runs code 154
//          and then the writer on the generated year
// kr_peak_mib  the same of a child (--run-only-kr) that runs the writer alone: the writer's own memory, where
//          peak_mib may be code 154's
// file_mib the file's size
// crosscheck  the file re-read in one streaming pass, every amount read as whole grosze from its text (JpkKrCheck):
//          every ZOiS against integer-grosze sums by SQLite over the posted lines of its account (never Reja.db,
//          which the run under test wrote); the number of journal rows against the posted headers of the year;
//          the three control sums against the sums of the file's own elements and against SQL sums in integer
//          grosze over the posted headers and lines; every count element against the elements counted.
//
// and a second line, the partners' tax-advance load of December over the same year (the revenue formula on the
// sales accounts, the cost formula on the costs by kind and the financial costs):
//
//   pit-load lines=N s=... collect_s=... x_collect=...
//
// s          the load of the month (LoadPitMonth: the turnovers of the year to 31 December, both formula rows, the
//            partner's record written), the best of two runs
// collect_s  CreateTurnoverTable and CollectTurnovers of the same period alone, the best of two runs
// x_collect  s / collect_s, both measured in this run
//
// and a third line, the VAT-records audit file of the same year (generated with --vat-registers: every register
// group, transaction code and purchase type, EU identifiers, the proportion 85):
//
//   jpk-vat rows=N tb_s=... vat_s=... x_tb=... cpu_s=... xmllint_s=... x_xmllint=... x_xmllint_cpu=...
//          check_s=... xmllint_schema_s=... x_xmllint_schema=... x_xmllint_schema_cpu=... schema=valid|...
//          peak_mib=... crosscheck=ok|FAILED
//
// rows       the sales and purchase rows of the file
// vat_s      from the call of WriteJpkVatHeader to both files in place and the XML file checked against its shipped
//            schema, the questions answered by a callback
// x_tb       vat_s / tb_s (the tb_s of the jpk-kr line)
// cpu_s, xmllint_s, x_xmllint, x_xmllint_cpu, check_s, xmllint_schema_s, x_xmllint_schema, x_xmllint_schema_cpu,
// schema     as on the jpk-kr line, of the XML file
// peak_mib   the peak resident size of a child process (--run-only-vat) that runs only this writer
// crosscheck the file re-read in one streaming pass (JpkVatCheck): every row count and both control sums against
//            the file's own elements and against SQL over the register by an independent formula
//
// Options: the generator's (--lines N, default 1,000,000; --seed S ...) and --keep DIR (the year, Reja.db and the
// files stay under DIR/FK; the JPK_VAT pair is DIR/FK/-PARAM-/JPK/JPK_VAT_BENCH_0_<from>_<to>.xml and .csv). Build with -DQJP_BENCH=ON in a Release build without sanitizers; run build/bin/tax_bench.
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "JpkRun.h"
#include "JpkKrCheck.h"
#include "JpkKrRun.h"
#include "JpkVatCheck.h"
#include "JpkVatWriter.h"
#include "ParDll.h"
#include "PitMonth.h"
#include "TaxSchemas.h"
#include "TurnoverBalance.h"
#include "TurnoverTable.h"
#include "Wfkproc.h"
#include "YearGenerator.h"
#include "db/dataset.h"
#include "db/table.h"
#include "qjTyp.h"
#include "text/numfmt.h"
#include "xml/schemacheck.h"

namespace fs = std::filesystem;

namespace {

using bench::seconds;

// The loaded company-year: December of a calendar fiscal year, the whole year, the full account range.
void loadYear(const std::string& companyFolder, int year) {
  ResetProgramState();
  qj.CompanyFolder = companyFolder;
  qj.CompanySymbol = "BENCH";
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
  qj.PrintCode = 154;
}

// Code 154 over the year as the JPK_KR command starts it.
void runTrialBalance(const std::string& companyFolder, int year) {
  loadYear(companyFolder, year);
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
  TurnoverBalanceInputs inputs;
  inputs.PrintCode = qj.PrintCode;
  inputs.AccountFrom = qj.AccountFrom;
  inputs.AccountTo = qj.AccountTo;
  inputs.period = {from, to};
  inputs.year.CompanyFolder = qj.CompanyFolder;
  inputs.year.YearText = qj.YearText;
  inputs.year.CurrentYear = qj.CurrentYear;
  inputs.year.CurrentMonth = qj.CurrentMonth;
  inputs.year.FiscalStartMonth = qj.FiscalStartMonth;
  inputs.year.CalendarFiscalYear = qj.CalendarFiscalYear;
  inputs.year.OpeningBalanceDate = qj.OpeningBalanceDate;
  inputs.year.PrevOpeningBalanceDate = qj.PrevOpeningBalanceDate;
  if (!RunTurnoverBalance(inputs, chart, {nullptr, &summary}, prompts).written) std::exit(3);
}

// The schemas the build lays out beside this program (FK/SYSTEM/Schematy), as the program's own.
std::string shippedSchemas() {
  return (fs::canonical("/proc/self/exe").parent_path() / "FK" / "SYSTEM" / "Schematy").string();
}

struct WriterRun {
  std::string file;
  int messages = 0;
  bool written = false;
  JpkRun::FileState state = JpkRun::FileState::None;
};

// The writer as "&Wykonaj" calls it, its messages counted.
WriterRun runWriter(const std::string& root, const std::string& companyFolder, int year) {
  JpkRunInput in;
  in.mode = JpkModeKr;
  in.dateFrom = std::to_string(year) + "-01-01";
  in.dateTo = std::to_string(year) + "-12-31";
  in.companySymbol = "BENCH";
  in.companyFolder = companyFolder;
  in.paramFolder = root + "/FK/-PARAM-";
  in.schemaFolder = shippedSchemas();
  in.currentYear = year;
  in.nipDigits = "7251801126";
  in.receivablesPrefix = "200";
  in.payablesPrefix = "201";
  JpkRun run(in);
  if (!LoadParDll(run.cdsDll, in.paramFolder)) std::exit(4);
  run.TakeParameterRecord();
  run.StampCreation(text::DateTime{{year + 1, 1, 15}, 12, 0, 0});
  fs::create_directories(run.OutputFolder());
  run.EmptyReviewTable();
  WriterRun r;
  const auto count = [&](const std::string&, const std::string&) { ++r.messages; };
  WriteJpkKrHeader(run, {count, count});
  r.file = run.JpkFileName;
  r.written = run.JpkFileWritten;
  r.state = run.JpkFileState;
  return r;
}

// The JPK_VAT writer as "&Wykonaj" calls it for the whole year, its questions answered Yes.
WriterRun runVatWriter(const std::string& root, const std::string& companyFolder, int year) {
  JpkRunInput in;
  in.mode = JpkModeVat;
  in.dateFrom = std::to_string(year) + "-01-01";
  in.dateTo = std::to_string(year) + "-12-31";
  in.companySymbol = "BENCH";
  in.companyFolder = companyFolder;
  in.paramFolder = root + "/FK/-PARAM-";
  in.schemaFolder = shippedSchemas();
  in.currentYear = year;
  in.nipDigits = "7251801126";
  JpkRun run(in);
  if (!LoadParDll(run.cdsDll, in.paramFolder)) std::exit(4);
  run.TakeParameterRecord();
  run.StampCreation(text::DateTime{{year + 1, 1, 15}, 12, 0, 0});
  fs::create_directories(run.OutputFolder());
  run.EmptyReviewTable();
  WriterRun r;
  const auto count = [&](const std::string&, const std::string&) { ++r.messages; };
  JpkVatRun vat(run);
  WriteJpkVatHeader(vat, {count, count, [&](const std::string&, const std::string&) {
                            ++r.messages;
                            return true;
                          }});
  r.file = run.JpkFileName;
  r.written = run.JpkFileWritten;
  r.state = run.JpkFileState;
  return r;
}

// The partner's window opened on December with November's record in place, as the month-by-month rule needs.
struct PitBench {
  double loadSeconds = 0, collectSeconds = 0;
  bool loaded = false;
};

PitBench runPitLoad(const std::string& root, const std::string& companyFolder, int year) {
  const std::string paramFolder = root + "/FK/-PARAM-PIT";
  const std::string yearFolder = companyFolder + "/" + std::to_string(year);
  fs::create_directories(paramFolder);
  db::Dataset cdsDll;
  NewParDllRecord(cdsDll);
  cdsDll.setField("NRMC", 12);
  cdsDll.setField("NAZWWSP", "KOWALSKI  JAN");
  cdsDll.setField("FOLDERNIP", "BENCH_7251801126");
  cdsDll.setField("NIPWSP", "7251801126");
  cdsDll.setField("UDZIAL", 50.0);
  cdsDll.setField("STCIT", 19.0);
  cdsDll.setField("SCIEZKABAZ", yearFolder);
  SaveParDll(cdsDll, paramFolder);
  BuildMissingPitTable(
      yearFolder, PitRecordLayout(PitKind::Pit5L),
      {{{"FOLDNIPMC", db::Value("BENCH_7251801126_11")}, {"NRMC", db::Value(11)}, {"K1NIP", db::Value("7251801126")}}});

  const WarningPrompt quiet = [](const std::string&, const std::string&) {};
  PitSession session(PitKind::Pit5L);
  PitUnitState& unit = PitStateOf(PitKind::Pit5L);
  PitBench b;
  if (OpenPitWindow(session, unit, {paramFolder, companyFolder, "BENCH", std::to_string(year), 12}, quiet) !=
      PitOpening::Opened)
    return b;
  const auto formula = [&](const char* symb, const char* text) {
    session.Pit5FormT.findKey({db::Value(symb)});
    session.Pit5FormT.edit();
    session.Pit5FormT.setField("FORMULA", text);
    session.Pit5FormT.post();
  };
  formula("C1", "[OMA700][OMA730][OMA750]");
  formula("C2", "[OWN40][OWN751]");

  const TurnoverPeriod period{companyFolder, std::to_string(year), std::to_string(year) + "-01-01",
                              std::to_string(year) + "-12-31"};
  b.loadSeconds = b.collectSeconds = 1e300;
  for (int run = 0; run < 2; ++run) {
    b.collectSeconds = std::min(b.collectSeconds, seconds([&] {
                                  db::Dataset turnovers;
                                  CreateTurnoverTable(turnovers);
                                  CollectTurnovers(turnovers, period);
                                }));
    b.loadSeconds =
        std::min(b.loadSeconds, seconds([&] { b.loaded = LoadPitMonth(session, unit, 12, quiet).printEnabled; }));
  }
  b.loaded = b.loaded && unit.CompanyRevenue > 0 && unit.CompanyCosts > 0;
  ClosePitWindow(session, unit, quiet);
  return b;
}

// Runs `argv` in a child (in `folder` when given, with `env` added to its environment) and waits for it.
bool child(const std::vector<std::string>& argv, double& peakMib, double* cpuSeconds = nullptr,
           const std::string& folder = {}, const std::vector<std::pair<std::string, std::string>>& env = {}) {
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) _exit(126);
    for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  peakMib = static_cast<double>(usage.ru_maxrss) / 1024.0;
  if (cpuSeconds)
    *cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The user and system seconds of this process so far, all its threads.
double processCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The wall and CPU seconds of `f` (its own process's, all threads), each the least of three runs after one that
// warms the caches, as BenchTiming.h times a figure and its baseline.
struct BestRun {
  double seconds = 1e300, cpuSeconds = 1e300;
};
BestRun bestOfThreeRuns(const std::function<void()>& f) {
  f();
  BestRun b;
  for (int i = 0; i < 3; ++i) {
    const double cpu0 = processCpuSeconds();
    b.seconds = std::min(b.seconds, seconds(f));
    b.cpuSeconds = std::min(b.cpuSeconds, processCpuSeconds() - cpu0);
  }
  return b;
}

// `xmllint --stream --noout` of a file: its wall and CPU seconds; false when xmllint is missing or fails.
struct XmllintRun {
  bool ran = false;
  double seconds = 0, cpuSeconds = 0;
};

std::string xmllintTool() {
  const char* candidates[] = {"/usr/bin/xmllint", "/usr/local/bin/xmllint"};
  std::string tool;
  for (const char* c : candidates)
    if (::access(c, X_OK) == 0) tool = c;
  return tool;
}

// The least wall and CPU seconds of three runs of xmllint after one that warms the caches.
XmllintRun bestXmllint(const std::vector<std::string>& argv, const std::string& folder = {},
                       const std::vector<std::pair<std::string, std::string>>& env = {}) {
  XmllintRun r;
  r.seconds = r.cpuSeconds = 1e300;
  double peak = 0, cpu = 0;
  r.ran = child(argv, peak, &cpu, folder, env);
  for (int i = 0; i < 3 && r.ran; ++i) {
    r.seconds = std::min(r.seconds, seconds([&] { r.ran = child(argv, peak, &cpu, folder, env); }));
    r.cpuSeconds = std::min(r.cpuSeconds, cpu);
  }
  return r;
}

XmllintRun runXmllint(const std::string& file) {
  const std::string tool = xmllintTool();
  if (tool.empty()) return {};
  return bestXmllint({tool, "--stream", "--noout", file});
}

// `xmllint --stream --noout --nonet --schema` of a file against `schema`, in the set's folder with its catalog.
XmllintRun runXmllintSchema(const std::string& file, const xml::Schema& schema) {
  const std::string tool = xmllintTool();
  if (tool.empty()) return {};
  return bestXmllint({tool, "--stream", "--noout", "--nonet", "--schema", schema.main, fs::absolute(file).string()},
                     schema.folder, {{"XML_CATALOG_FILES", schema.folder + "/catalog.xml"}});
}

// The xmllint figures of a line: "cpu_s=... xmllint_s=... x_xmllint=... x_xmllint_cpu=...", then the check's:
// "check_s=... xmllint_schema_s=... x_xmllint_schema=... x_xmllint_schema_cpu=... schema=...".
std::string xmllintFigures(double wall, double cpu, const XmllintRun& x, double check, const XmllintRun& xs,
                           const xml::SchemaVerdict& verdict) {
  const auto fixed = [](double v, int decimals) { return text::formatFixedWidth(v, 0, decimals); };
  std::string s = "cpu_s=" + fixed(cpu, 3);
  if (!x.ran) s += " xmllint_s=skipped(no xmllint)";
  else
    s += " xmllint_s=" + fixed(x.seconds, 3) + " x_xmllint=" + fixed(wall / x.seconds, 2) +
         " x_xmllint_cpu=" + fixed(cpu / x.cpuSeconds, 2);
  s += " check_s=" + fixed(check, 3);
  if (!xs.ran) s += " xmllint_schema_s=skipped(xmllint missing or refused the file)";
  else
    s += " xmllint_schema_s=" + fixed(xs.seconds, 3) + " x_xmllint_schema=" + fixed(wall / xs.seconds, 2) +
         " x_xmllint_schema_cpu=" + fixed(cpu / xs.cpuSeconds, 2);
  std::string state = "valid";
  if (verdict.refused())
    state = "refused(" + (verdict.faults.empty() ? std::string() : verdict.faults.front().element) + ")";
  else if (!verdict.valid())
    state = "unchecked(" + verdict.reason + ")";
  return s + " schema=" + state;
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
  options.auditReady = true;
  options.vatRegisters = true;
  bool keep = false, runOnly = false, runOnlyVat = false, runOnlyKr = false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == "--keep" && i + 1 < rest.size()) {
      keep = true;
      options.root = rest[++i];
    } else if (rest[i] == "--run-only") {
      runOnly = true;
    } else if (rest[i] == "--run-only-kr") {
      runOnlyKr = true;
    } else if (rest[i] == "--run-only-vat") {
      runOnlyVat = true;
    } else {
      std::fprintf(stderr, "tax_bench [--keep DIR]\n%s", yeargen::optionsHelp().c_str());
      return rest[i] == "--help" ? 0 : 2;
    }
  }
  const bool ownRoot = options.root.empty();
  if (ownRoot) options.root = (fs::temp_directory_path() / ("tax_bench." + std::to_string(::getpid()))).string();
  const std::string company = options.root + "/FK/" + options.company;
  const int y = options.firstYear;

  if (runOnly) {  // the child whose peak memory is taken: code 154, then the writer
    runTrialBalance(company, y);
    return runWriter(options.root, company, y).written ? 0 : 5;
  }

  if (runOnlyKr) return runWriter(options.root, company, y).written ? 0 : 5;
  if (runOnlyVat) return runVatWriter(options.root, company, y).written ? 0 : 5;

  fs::create_directories(options.root);
  const yeargen::Summary summary = yeargen::generate(options);
  const long long lines = summary.years.front().lines;

  const double tb = seconds([&] { runTrialBalance(company, y); });
  WriterRun run;
  const BestRun krRuns = bestOfThreeRuns([&] { run = runWriter(options.root, company, y); });
  const double kr = krRuns.seconds, krCpu = krRuns.cpuSeconds;
  const XmllintRun krLint = run.written ? runXmllint(run.file) : XmllintRun{};
  const xml::Schema krSchema = JpkKrSchemaSet(shippedSchemas());
  const XmllintRun krSchemaLint = run.written ? runXmllintSchema(run.file, krSchema) : XmllintRun{};
  xml::SchemaVerdict krVerdict;
  const double krCheckSeconds = bench::bestOfThree([&] { krVerdict = xml::CheckFile(run.file, krSchema); });
  const JpkKrCheck krCheck =
      run.written ? CheckJpkKrFile(run.file, company + "/" + std::to_string(y), y) : JpkKrCheck{};
  // The generated year is complete: its file must be called ready.
  bool checked = krCheck.ok && run.state == JpkRun::FileState::Ready;
  const std::string why = krCheck.why;
  const double fileMib = run.written ? static_cast<double>(fs::file_size(run.file)) / (1024.0 * 1024.0) : 0;

  double peak = 0;
  std::vector<std::string> args = {fs::canonical("/proc/self/exe").string(),
                                   "--root",
                                   options.root,
                                   "--lines",
                                   std::to_string(options.lines),
                                   "--run-only"};
  if (!child(args, peak)) peak = -1;
  double krPeak = 0;
  args.back() = "--run-only-kr";
  if (!child(args, krPeak)) krPeak = -1;

  const auto fixed = [](double x, int decimals) { return text::formatFixedWidth(x, 0, decimals); };
  std::printf("jpk-kr lines=%lld tb_s=%s kr_s=%s x_tb=%s %s peak_mib=%s kr_peak_mib=%s file_mib=%s crosscheck=%s\n",
              lines, fixed(tb, 3).c_str(), fixed(kr, 3).c_str(), fixed(kr / tb, 2).c_str(),
              xmllintFigures(kr, krCpu, krLint, krCheckSeconds, krSchemaLint, krVerdict).c_str(),
              fixed(peak, 0).c_str(), fixed(krPeak, 0).c_str(), fixed(fileMib, 1).c_str(), checked ? "ok" : "FAILED");
  if (!checked)
    std::fprintf(stderr, "cross-check: %s (messages %d)\n",
                 !run.written                              ? "file not written"
                 : run.state != JpkRun::FileState::Ready ? "the file was not called ready"
                                                         : why.c_str(),
                 run.messages);

  {
    WriterRun vat;
    const BestRun vatRuns = bestOfThreeRuns([&] { vat = runVatWriter(options.root, company, y); });
    const double vatSeconds = vatRuns.seconds, vatCpu = vatRuns.cpuSeconds;
    const XmllintRun vatLint = vat.written ? runXmllint(vat.file) : XmllintRun{};
    const xml::Schema vatSchema = JpkVatSchemaSet(shippedSchemas());
    const XmllintRun vatSchemaLint = vat.written ? runXmllintSchema(vat.file, vatSchema) : XmllintRun{};
    xml::SchemaVerdict vatVerdict;
    const double vatCheckSeconds = bench::bestOfThree([&] { vatVerdict = xml::CheckFile(vat.file, vatSchema); });
    const std::string from = std::to_string(y) + "-01-01", to = std::to_string(y) + "-12-31";
    const JpkVatCheck check =
        vat.written ? CheckJpkVatFile(vat.file, company + "/" + std::to_string(y), from, to, 85) : JpkVatCheck{};
    double vatPeak = 0;
    std::vector<std::string> vatArgs = {fs::canonical("/proc/self/exe").string(),
                                        "--root",
                                        options.root,
                                        "--lines",
                                        std::to_string(options.lines),
                                        "--run-only-vat"};
    if (!child(vatArgs, vatPeak)) vatPeak = -1;
    std::printf("jpk-vat rows=%lld tb_s=%s vat_s=%s x_tb=%s %s peak_mib=%s crosscheck=%s\n",
                check.salesRows + check.purchaseRows, fixed(tb, 3).c_str(), fixed(vatSeconds, 3).c_str(),
                fixed(vatSeconds / tb, 2).c_str(),
                xmllintFigures(vatSeconds, vatCpu, vatLint, vatCheckSeconds, vatSchemaLint, vatVerdict).c_str(),
                fixed(vatPeak, 0).c_str(), check.ok ? "ok" : "FAILED");
    if (!check.ok || vat.state != JpkRun::FileState::Ready)
      std::fprintf(stderr, "jpk-vat cross-check: %s (messages %d)\n",
                   check.ok ? "the file was not called ready" : check.why.c_str(), vat.messages);
    checked = checked && check.ok && vat.state == JpkRun::FileState::Ready;
  }

  const PitBench pit = runPitLoad(options.root, company, y);
  std::printf("pit-load lines=%lld s=%s collect_s=%s x_collect=%s%s\n", lines, fixed(pit.loadSeconds, 3).c_str(),
              fixed(pit.collectSeconds, 3).c_str(), fixed(pit.loadSeconds / pit.collectSeconds, 2).c_str(),
              pit.loaded ? "" : " load=FAILED");
  if (ownRoot && !keep) fs::remove_all(options.root);
  return checked && pit.loaded ? 0 : 1;
}
