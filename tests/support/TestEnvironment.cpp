// The environment every test process runs in: Qt's offscreen platform (no display needed), and under the
// sanitizers the options and the leak-suppression file tests/lsan.supp. The sanitizer runtimes call the
// __*_default_options hooks at start-up; variables already set in the environment win over them.
#include <cstdlib>

extern "C" {
const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=0:strict_string_checks=1"; }
const char* __lsan_default_options() { return "suppressions=" QJP_LSAN_SUPPRESSIONS ":print_suppressions=0"; }
const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
}

namespace {

// Runs before main(): tests that create widgets find the offscreen platform.
const bool kEnvironmentSet = [] {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("QJP_SOURCE_DIR", QJP_SOURCE_DIR, 0);
  setenv("QJP_BIN_DIR", QJP_BIN_DIR, 0);
  return true;
}();

}  // namespace
