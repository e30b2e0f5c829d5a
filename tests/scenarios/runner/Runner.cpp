// The scenario runner: the built-in commands and the playing of a file.
#include "Runner.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "PdfText.h"
#include "ProgramVariables.h"
#include "ScenarioFile.h"
#include "TempFolder.h"
#include "qjTyp.h"
#include "sys/environment.h"
#include "sys/files.h"
#include "sys/paths.h"
#include "text/dates.h"
#include "text/encoding.h"
#include "text/numfmt.h"
#include "ui/application.h"

namespace scenario {

namespace {

// Plays a scenario file by running its parsed commands one after another until one reports a
// problem. A "start" line is looked up among the entry points and run under the script host, which
// is told beforehand what to expect; other verbs go to the command handlers. Both registries, like
// the list of cleanups, are function-local statics shared by the whole process. Handlers return a
// problem as text, while Args throws UsageError when a line does not fit its usage;
// runScenarioFile puts file and line before either.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Serves both registries: addEntryPoint fills `entry` and leaves `command` empty, addCommand does
// the reverse. The parser asks for `withBlock` before any command runs.
struct Registered {
  std::string usage;
  EntryPoint entry;
  CommandHandler command;
  bool withBlock = false;
};

// Built on first use, so registering does not depend on the order in which static objects are
// initialised.
std::map<std::string, Registered>& entryPoints() {
  static std::map<std::string, Registered> m;
  return m;
}

std::map<std::string, Registered>& commands() {
  static std::map<std::string, Registered> m;
  return m;
}

// Filled by atScenarioEnd and emptied by ScenarioEnd.
std::vector<std::function<void()>>& cleanups() {
  static std::vector<std::function<void()>> c;
  return c;
}

// Runs the cleanups of the scenario when it ends, whichever way.
struct ScenarioEnd {
  // The list is taken out before anything runs, so a cleanup that calls atScenarioEnd cannot
  // disturb the loop. The last one registered runs first, so what was started later ends before
  // what it may rest on. A cleanup must not let an exception out: leaving a destructor that way
  // terminates the process.
  ~ScenarioEnd() {
    auto run = std::move(cleanups());
    cleanups().clear();
    for (auto it = run.rbegin(); it != run.rend(); ++it) (*it)();
  }
};

// With the program folder "/tmp/p", "out/a.txt" becomes "/tmp/p/out/a.txt", while "/data/a.txt"
// stays as it is.
std::string inFolder(const Context& c, const std::string& path) {
  return !path.empty() && path[0] == '/' ? path : c.programFolder + "/" + path;
}

// Binary, so that line ends reach the comparison unchanged. A file that cannot be opened reads as
// empty text, which is why callers first check that it exists.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void registerBuiltIns() {
  addCommand("var", "var NAME VALUE", [](const Args& a, Context&) {
    a.expectCount(2);
    return setVariable(a.text(0), a.text(1));
  });
  addCommand("expect", "expect NAME VALUE", [](const Args& a, Context&) {
    a.expectCount(2);
    return checkVariable(a.text(0), a.text(1));
  });
  addCommand("today", "today YYYY-MM-DD", [](const Args& a, Context&) -> std::string {
    a.expectCount(1);
    const auto d = text::parseIso(a.text(0));
    if (!d) return "\"" + a.text(0) + "\" is not a date YYYY-MM-DD";
    sys::setToday(*d);
    return {};
  });
  addCommand("now", "now YYYY-MM-DDThh:mm:ss", [](const Args& a, Context&) -> std::string {
    a.expectCount(1);
    const auto t = text::parseIsoDateTime(a.text(0));
    if (!t) return "\"" + a.text(0) + "\" is not a moment YYYY-MM-DDThh:mm:ss";
    sys::setNow(*t);
    return {};
  });
  addCommand("locale", "locale SHORTDATEFORMAT DECIMALSEPARATOR", [](const Args& a, Context&) -> std::string {
    a.expectCount(2);
    if (a.text(1).size() != 1) return "the decimal separator is one character";
    sys::setLocale(sys::Locale{a.text(0), a.text(1)[0]});
    return {};
  });
  addCommand("file", "file PATH [cp1250] TEXT", [](const Args& a, Context& c) -> std::string {
    // The encoding word counts only when a text follows it: "file a.txt cp1250" has two arguments
    // and writes the text "cp1250" itself.
    const bool cp1250 = a.size() == 3 && a.text(1) == "cp1250";
    if (!cp1250) a.expectCount(2);
    const std::string path = inFolder(c, a.text(0));
    // A stream creates the file but not its folders, so "file out/x/a.txt ..." needs them made
    // first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << (cp1250 ? text::toCp1250(a.text(2)) : a.text(1));
    return out ? std::string() : "cannot write " + path;
  });
  addCommand("expect-file", "expect-file PATH exists|missing|TEXT|contains TEXT",
             [](const Args& a, Context& c) -> std::string {
               // The count is already known not to be 2, so expectCount(2) throws the usage here.
               if (a.size() < 2 || a.size() > 3) a.expectCount(2);
               const std::string path = inFolder(c, a.text(0));
               const bool exists = std::filesystem::is_regular_file(path);
               // With two arguments, "exists" and "missing" are taken as questions about the file
               // and never as its expected content.
               if (a.size() == 2 && a.text(1) == "exists") return exists ? "" : a.text(0) + " does not exist";
               if (a.size() == 2 && a.text(1) == "missing") return exists ? a.text(0) + " exists" : "";
               // The remaining forms compare content, so a missing file is reported as such
               // instead of as an empty one. A folder of that name counts as missing too.
               if (!exists) return a.text(0) + " does not exist";
               const std::string content = readAll(path);
               if (a.size() == 3) {
                 // Three arguments without "contains" fit no form; the count is 3 here, so this
                 // throws the usage.
                 if (a.text(1) != "contains") a.expectCount(2);
                 return content.find(a.text(2)) != std::string::npos
                            ? ""
                            : a.text(0) + " does not contain " + ui::script::quoted(a.text(2));
               }
               // The whole content has to match byte for byte, including a line end at its end.
               return content == a.text(1) ? "" : a.text(0) + " holds " + ui::script::quoted(content);
             });
  // A PDF the program wrote, read back through the poppler tools.
  addCommand("expect-pdf", "expect-pdf PATH contains TEXT | holds N TEXT | page PAPER",
             [](const Args& a, Context& c) -> std::string {
               // "contains" and "page" take three arguments, "holds" four; each form checks its
               // own count once its word is known.
               if (a.size() < 3 || a.size() > 4) a.expectCount(3);
               const std::string path = inFolder(c, a.text(0));
               if (!std::filesystem::is_regular_file(path)) return a.text(0) + " does not exist";
               if (a.text(1) == "page") {
                 a.expectCount(3);
                 const PdfPageInfo info = PdfInfo(path);
                 // The name and the orientation form one argument, so a scenario has to quote
                 // them. A page 842 wide and 595 high whose name is A4 gives "A4 landscape"; equal
                 // sides count as portrait.
                 const std::string paper = info.name + (info.width > info.height ? " landscape" : " portrait");
                 return paper == a.text(2) ? "" : a.text(0) + " has " + paper + " pages, not " + a.text(2);
               }
               // Words in columns are compared with one blank between them.
               std::string text;
               // The pages are joined into one text, so the search and the count cover the whole
               // document. The expected text goes through the same blank rule below, otherwise two
               // blanks in it could not match.
               for (const std::string& page : PdfPages(path)) text += OneBlankBetweenWords(page);
               if (a.text(1) == "contains") {
                 a.expectCount(3);
                 if (text.find(OneBlankBetweenWords(a.text(2))) != std::string::npos) return "";
                 return a.text(0) + " does not contain " + ui::script::quoted(a.text(2)) + "; its text:\n" + text;
               }
               if (a.text(1) != "holds") a.fail("contains, holds or page");
               // The order is PATH holds N TEXT, so the number is argument 2 and the text argument
               // 3.
               a.expectCount(4);
               const int times = CountOf(text, OneBlankBetweenWords(a.text(3)));
               if (times == a.whole(2)) return "";
               return a.text(0) + " holds " + ui::script::quoted(a.text(3)) + " " + std::to_string(times) +
                      " times, not " + a.text(2) + "; its text:\n" + text;
             });
}

// The temporary program folder: FK/ beside the program, with the shipped SYSTEM folder when the build has one.
void prepareProgramFolder(const std::string& folder) {
  // Reset before the folders are set, so that it cannot undo them.
  ResetProgramState();
  // The program's own variable ends with "/", unlike Context::programFolder; DataRoot is built by
  // appending to it.
  qj.ProgramFolder = folder + "/";
  qj.DataRoot = qj.ProgramFolder + "FK/";
  // Must exist before the copy below, which creates the SYSTEM folder itself but not the folders
  // above it.
  std::filesystem::create_directories(qj.DataRoot);
  if (const char* bin = std::getenv("QJP_BIN_DIR")) {
    // Copied rather than used in place, so a scenario can change these files without touching the
    // build's.
    const std::filesystem::path shipped = std::filesystem::path(bin) / "FK" / "SYSTEM";
    if (std::filesystem::is_directory(shipped))
      std::filesystem::copy(shipped, qj.DataRoot + "SYSTEM", std::filesystem::copy_options::recursive);
  }
  // The installation provides the SYSTEM folder, shipped files or not.
  std::filesystem::create_directories(qj.DataRoot + "SYSTEM");
  // A fixed day and locale unless the scenario sets others.
  sys::setToday({2019, 6, 15});
  sys::setLocale(sys::Locale{"%Y-%m-%d", ','});
}

}  // namespace

void Args::expectCount(std::size_t n) const {
  if (values_.size() != n) throw UsageError("usage: " + usage_);
}

const std::string& Args::text(std::size_t i) const {
  // Reading past the end is a usage error as well, so a handler may read an argument before it
  // checks the count.
  if (i >= values_.size()) throw UsageError("usage: " + usage_);
  return values_[i];
}

void Args::fail(const std::string& what) const { throw UsageError(what + "; usage: " + usage_); }

// Goes through text(), so a missing argument and one that is not a number both end in the usage
// message.
int Args::whole(std::size_t i) const {
  const auto n = text::parseInt(text(i));
  if (!n) throw UsageError("\"" + text(i) + "\" is not a whole number; usage: " + usage_);
  return static_cast<int>(*n);
}

// A name registered again replaces the earlier entry.
void addEntryPoint(const std::string& name, const std::string& usage, EntryPoint entry) {
  entryPoints()[name] = Registered{usage, std::move(entry), {}};
}

void addCommand(const std::string& verb, const std::string& usage, CommandHandler handler, bool withBlock) {
  commands()[verb] = Registered{usage, {}, std::move(handler), withBlock};
}

void atScenarioEnd(std::function<void()> cleanup) { cleanups().push_back(std::move(cleanup)); }

std::string runScenarioFile(const std::string& path) {
  // The built-ins leave the registry filled, so this happens once in the process. The program's
  // own registrations come second and would replace a built-in of the same verb.
  if (commands().empty()) {
    registerBuiltIns();
    registerEntryPoints();
  }
  // The order of these locals matters, since they are destroyed in reverse: the cleanups of
  // scenarioEnd run while the host is still in place and the folder still exists, then the host
  // goes, and the folder last.
  TempFolder program;
  prepareProgramFolder(program.path());
  ui::ScriptHost host;
  ui::HostScope scope(host);
  const ScenarioEnd scenarioEnd;
  Context context{program.path(), host};
  const std::string name = std::filesystem::path(path).filename().string();

  std::vector<Command> script;
  try {
    if (!std::filesystem::is_regular_file(path)) return path + ": no such scenario file";
    // The whole file is parsed before its first command runs, so a mistake in the last line stops
    // the scenario before it has done anything. The parser asks the registry which verbs take a
    // block, so registration has to come first.
    script = parseScenario(readAll(path), name, program.path(), [](const std::string& verb) {
      const auto it = commands().find(verb);
      return it != commands().end() && it->second.withBlock;
    });
  } catch (const ScenarioError& e) {
    return e.what();
  }

  for (const Command& c : script) {
    const std::string at = name + ":" + std::to_string(c.line) + ": ";
    try {
      if (c.verb == "start") {
        // args[0] is there: the parser refuses a "start" without a name.
        const auto it = entryPoints().find(c.args[0]);
        if (it == entryPoints().end()) return at + "no entry point " + c.args[0];
        // Handed over before the entry point runs, because its windows and messages are answered
        // while the call below is still going on.
        host.expect(c.interactions);
        // The entry point's own name is left out, so its text(0) is the first word after the name.
        const Args args(std::vector<std::string>(c.args.begin() + 1, c.args.end()), it->second.usage);
        // As in the running program, an exception that escapes is shown by the application's handling.
        try {
          it->second.entry(args);
        } catch (const UsageError&) {
          // A usage error is a mistake in the scenario, not in the program, so it must be caught
          // before the general handler. The host is finished and its report dropped; the outer
          // catch reports the usage.
          host.finish();
          throw;
        } catch (...) {
          ui::handleException(std::current_exception());
        }
        // Asked for after the entry point has returned; a report that is not empty ends the
        // scenario at this line.
        const std::string report = host.finish();
        if (!report.empty()) return at + "start " + c.args[0] + ":\n" + report;
        continue;
      }
      const auto it = commands().find(c.verb);
      if (it == commands().end()) return at + "unknown command \"" + c.verb + "\"";
      const std::string problem = it->second.command(Args(c.args, it->second.usage, c.block), context);
      if (!problem.empty()) return at + problem;
    } catch (const UsageError& e) {
      return at + e.what();
    }
  }
  sys::resetToday();
  sys::resetLocale();
  return {};
}

}  // namespace scenario
