// The environment every test process runs in: Qt's offscreen platform (no display needed), the users' locale,
// and under the sanitizers the options and the leak-suppression file tests/lsan.supp. The sanitizer runtimes
// call the __*_default_options hooks at start-up; variables already set in the environment win over them.
//
// Locale: the program's users run Polish systems, so every test runs under LANG=pl_PL.UTF-8 with the C
// library's locale taken from it (as the application object does), and a conversion that depends on the
// locale (a decimal comma where a point is read, or the reverse) fails a test. QJP_TEST_LANG names another
// locale for a run ("C" to compare). A test that needs a locale of its own sets it and puts it back.
//
// The end of the run (RunEnd.h): the file QJP_RUN_END names is taken at the start and the variable removed.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "RunEnd.h"

extern "C" {
const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=0:strict_string_checks=1"; }
const char* __lsan_default_options() { return "suppressions=" QJP_LSAN_SUPPRESSIONS ":print_suppressions=0"; }
const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
}

namespace {

// The file of the run's end and the process that may write it (RunEnd.h).
struct RunEndFile {
  std::string path;
  pid_t owner = 0;
};

RunEndFile& runEndFile() {
  static RunEndFile file;
  return file;
}

// Runs before main(): tests that create widgets find the offscreen platform, every test the users' locale.
const bool kEnvironmentSet = [] {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("QJP_SOURCE_DIR", QJP_SOURCE_DIR, 0);
  setenv("QJP_BIN_DIR", QJP_BIN_DIR, 0);
  if (const char* end = std::getenv("QJP_RUN_END"); end != nullptr && *end != '\0') {
    runEndFile() = {end, ::getpid()};
    unsetenv("QJP_RUN_END");
  }

  const char* chosen = std::getenv("QJP_TEST_LANG");
  const std::string lang = chosen != nullptr && *chosen != '\0' ? chosen : "pl_PL.UTF-8";
  for (const char* category :
       {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_CTYPE", "LC_MONETARY", "LC_MESSAGES", "LANGUAGE"})
    unsetenv(category);
  setenv("LANG", lang.c_str(), 1);
  if (std::setlocale(LC_ALL, "") == nullptr) {
    std::fprintf(stderr,
                 "The locale %s is not installed (scripts/setup generates pl_PL.UTF-8); the tests run under the "
                 "users' locale and cannot start without it.\n",
                 lang.c_str());
    std::exit(2);
  }
  return true;
}();

}  // namespace

void qjtest::ReportRunEnd(int cases) {
  const RunEndFile& file = runEndFile();
  if (file.path.empty() || file.owner != ::getpid()) return;
  FILE* out = std::fopen(file.path.c_str(), "w");
  if (out == nullptr) return;  // the wrapper then reports a run that did not end
  const std::string text = std::to_string(cases) + "\n";
  std::fwrite(text.data(), 1, text.size(), out);
  std::fclose(out);
}
