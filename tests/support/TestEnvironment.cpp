// The environment every test process runs in: Qt's offscreen platform (no display needed), the users' locale,
// and under the sanitizers the options and the leak-suppression file tests/lsan.supp. The sanitizer runtimes
// call the __*_default_options hooks at start-up; variables already set in the environment win over them.
//
// Locale: the program's users run Polish systems, so every test runs under LANG=pl_PL.UTF-8 with the C
// library's locale taken from it (as the application object does), and a conversion that depends on the
// locale (a decimal comma where a point is read, or the reverse) fails a test. QJP_TEST_LANG names another
// locale for a run ("C" to compare). A test that needs a locale of its own sets it and puts it back.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" {
const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=0:strict_string_checks=1"; }
const char* __lsan_default_options() { return "suppressions=" QJP_LSAN_SUPPRESSIONS ":print_suppressions=0"; }
const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
}

namespace {

// Runs before main(): tests that create widgets find the offscreen platform, every test the users' locale.
const bool kEnvironmentSet = [] {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("QJP_SOURCE_DIR", QJP_SOURCE_DIR, 0);
  setenv("QJP_BIN_DIR", QJP_BIN_DIR, 0);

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
