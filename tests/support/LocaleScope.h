// The C library's locale of a test: set for a scope and put back after it. The suite runs under the users'
// locale (TestEnvironment.cpp); a test that must show the same figures under another one ("C") runs its body in
// a LocaleScope of each.
#pragma once

#include <clocale>
#include <string>

namespace testlocale {

// The locales every locale-independence test compares: the users' and the C library's default.
inline constexpr const char* Polish = "pl_PL.UTF-8";
inline constexpr const char* Plain = "C";

class LocaleScope {
 public:
  explicit LocaleScope(const char* name) : previous_(std::setlocale(LC_ALL, nullptr)) {
    ok_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~LocaleScope() { std::setlocale(LC_ALL, previous_.c_str()); }
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;

  // Whether the locale could be set (scripts/setup generates pl_PL.UTF-8).
  bool ok() const { return ok_; }
  // The decimal point the C library now writes: "," under the Polish locale.
  static char decimalPoint() { return *std::localeconv()->decimal_point; }

 private:
  std::string previous_;
  bool ok_ = false;
};

// A readable test-name suffix of a locale name ("pl_PL_UTF_8", "C").
inline std::string paramName(const std::string& locale) {
  std::string s;
  for (char c : locale) s += (c == '.' || c == '-') ? '_' : c;
  return s;
}

}  // namespace testlocale
