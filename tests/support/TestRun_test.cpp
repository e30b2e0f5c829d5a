// The suite's own machinery. A CTest test fails unless its program ran every case it was given to the end of its
// run (tests/run-every-case and the program's report of its end, RunEnd.h), whatever exit code an early end
// gives; and the CTest list made when a program is linked (tests/TestGroups.cmake) keeps every suite, whatever
// its name, and runs a disabled case in no group.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <tuple>

#include "ShellWord.h"
#include "TempFolder.h"
#include "sys/files.h"

namespace {

using testshell::ShellWord;

// ---- the cases the checks start in a child of this program, by name --------------------------------------------

TEST(RunEndChild, DISABLED_Passes) {}
TEST(RunEndChild, DISABLED_Fails) { FAIL() << "fails as it is meant to"; }
TEST(RunEndChild, DISABLED_Exit) { std::exit(0); }
TEST(RunEndChild, DISABLED_QuickExit) { std::quick_exit(0); }
TEST(RunEndChild, DISABLED_BareExit) { _exit(0); }
TEST(RunEndChild, DISABLED_After) {}

struct Outcome {
  int status = -1;  // the exit status, -1 when it did not exit
  std::string output;
};

// A shell command's exit status and output (both streams).
Outcome Shell(const std::string& command) {
  Outcome o;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (p == nullptr) return o;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) o.output.append(buf, n);
  const int status = pclose(p);
  if (status != -1 && WIFEXITED(status)) o.status = WEXITSTATUS(status);
  return o;
}

std::string Self() {
  char path[4096];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

// This program on the cases of `filter` through tests/run-every-case, told that they are `count`.
Outcome RunCases(const std::string& filter, int count) {
  return Shell("sh " + ShellWord(std::string(QJP_SOURCE_DIR) + "/tests/run-every-case") + " " + std::to_string(count) +
               " " + ShellWord(Self()) + " --gtest_also_run_disabled_tests " + ShellWord("--gtest_filter=" + filter));
}

std::string Cases(std::initializer_list<const char*> names) {
  std::string filter;
  for (const char* name : names)
    filter += (filter.empty() ? "RunEndChild.DISABLED_" : ":RunEndChild.DISABLED_") + std::string(name);
  return filter;
}

// A case that ends the process with exit code 0 before GoogleTest's end of the run fails the run, and the case
// after it is seen not to have run; so does a run of fewer cases than it was given. A run of every case passes,
// and a failing case keeps its own exit status.
TEST(RunEnd, AProcessEndingBeforeItsLastCaseFailsItsRun) {
  const struct {
    const char* what;
    std::string filter;
    int count;
    int status;
    const char* report;  // in the output; "" for none
  } cases[] = {
      {"every case", Cases({"Passes", "After"}), 2, 0, ""},
      {"a failing case", Cases({"Fails", "After"}), 2, 1, ""},
      {"exit(0)", Cases({"Exit", "After"}), 2, 1, "INCOMPLETE RUN: the program ended with exit code 0 before"},
      {"quick_exit(0)", Cases({"QuickExit", "After"}), 2, 1, "INCOMPLETE RUN: the program ended with exit code 0"},
      {"_exit(0)", Cases({"BareExit", "After"}), 2, 1, "INCOMPLETE RUN: the program ended with exit code 0"},
      {"a case short", Cases({"Passes"}), 2, 1, "INCOMPLETE RUN: the program ran 1 of the 2 cases given"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome o = RunCases(c.filter, c.count);
    EXPECT_EQ(o.status, c.status) << o.output;
    if (*c.report != '\0') {
      EXPECT_NE(o.output.find(c.report), std::string::npos) << o.output;
      EXPECT_EQ(o.output.find("[ RUN      ] RunEndChild.DISABLED_After"), std::string::npos) << o.output;
    } else {
      EXPECT_EQ(o.output.find("INCOMPLETE RUN"), std::string::npos) << o.output;
    }
  }
}

// ---- the CTest list of a program ------------------------------------------------------------------------------

// The CTest tests of the list TestGroups.cmake wrote, as (name, cases given, filter), apart for the grouped run
// and for a run of each case, and the names of the tests the list disables.
struct Listed {
  std::set<std::tuple<std::string, int, std::string>> grouped, each;
  std::set<std::string> disabled;
};

Listed ReadList(const std::string& file) {
  const std::string text = sys::readFileBytes(file);
  const std::size_t split = text.find("else()");
  const std::regex test(R"(add_test\(\[==\[([^\]]*)\]==\] sh \[==\[[^\]]*\]==\] (\d+) \[==\[[^\]]*\]==\] )"
                        R"(\[==\[--gtest_filter=([^\]]*)\]==\]\))");
  const std::regex disabled(R"(set_tests_properties\(\[==\[([^\]]*)\]==\] PROPERTIES DISABLED TRUE\))");
  Listed l;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), test); it != std::sregex_iterator(); ++it) {
    auto& into = static_cast<std::size_t>(it->position()) < split ? l.each : l.grouped;
    into.emplace((*it)[1], std::stoi((*it)[2]), (*it)[3]);
  }
  for (auto it = std::sregex_iterator(text.begin(), text.end(), disabled); it != std::sregex_iterator(); ++it)
    l.disabled.insert((*it)[1]);
  return l;
}

// Suites named No, Off and N (texts CMake reads as false) keep their cases; a suite longer than the group size
// is cut in parts; a case that runs alone has its own test; a disabled case is in no group, and run by name it is
// reported as disabled. Every test is told how many cases its filter names.
TEST(TestGroups, EverySuiteKeepsItsCasesAndADisabledCaseRunsInNoGroup) {
  const TempFolder dir;
  const std::string program = dir.file("lister");
  {
    std::ofstream out(program);
    out << "#!/bin/sh\ncat <<'EOF'\n"
           "No.\n  A\n  B\nOff.\n  A\nN.\n  A\n"
           "Big.\n  C1\n  C2\n  C3\n  C4\n  C5\n"
           "Kill.\n  Campaign\n  DISABLED_Child\n"
           "EOF\n";
  }
  ASSERT_EQ(Shell("chmod +x " + ShellWord(program)).status, 0);
  const std::string list = dir.file("list.cmake");
  const Outcome made = Shell(ShellWord(QJP_CMAKE_COMMAND) + " -D PROGRAM=" + ShellWord(program) +
                             " -D ALONE=Kill.Campaign -D GROUP_SIZE=4 -D RUNNER=run -D OUT=" + ShellWord(list) +
                             " -P " + ShellWord(std::string(QJP_SOURCE_DIR) + "/tests/TestGroups.cmake"));
  ASSERT_EQ(made.status, 0) << made.output;
  const Listed l = ReadList(list);
  using T = std::tuple<std::string, int, std::string>;
  EXPECT_EQ(l.grouped, (std::set<T>{{"No+Off+N", 4, "No.*:Off.*:N.*"},
                                    {"Big#1", 3, "Big.C1:Big.C2:Big.C3"},
                                    {"Big#2", 2, "Big.C4:Big.C5"},
                                    {"Kill.Campaign", 1, "Kill.Campaign"}}));
  std::set<T> each;
  for (const char* name : {"No.A", "No.B", "Off.A", "N.A", "Big.C1", "Big.C2", "Big.C3", "Big.C4", "Big.C5",
                           "Kill.Campaign", "Kill.DISABLED_Child"})
    each.emplace(name, 1, name);
  EXPECT_EQ(l.each, each);
  EXPECT_EQ(l.disabled, std::set<std::string>{"Kill.DISABLED_Child"});
}

}  // namespace
