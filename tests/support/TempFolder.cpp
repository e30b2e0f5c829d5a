/*
 * Gives tests a private folder on disk and a pinned date and locale, each undone by its
 * destructor.
 */
#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "sys/environment.h"

TempFolder::TempFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string templ = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/qjp-test-XXXXXX";
  // mkdtemp replaces the six X's inside templ itself, so path_ may be taken from it only
  // afterwards.
  if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
  path_ = templ;
}

TempFolder::~TempFolder() {
  if (std::getenv("QJP_KEEP_TEMP") != nullptr) return;
  std::error_code ec;
  // The error_code overload reports a failed removal through ec, which is ignored, instead of
  // throwing from a destructor.
  std::filesystem::remove_all(path_, ec);
}

std::string TempFolder::file(const std::string& name) const { return path_ + "/" + name; }

FixedEnvironment::FixedEnvironment(int year, int month, int day, const std::string& shortDateFormat, char decimalSep) {
  sys::setToday(text::Date{year, month, day});
  sys::setLocale(sys::Locale{shortDateFormat, decimalSep});
}

// The object stores no earlier values; undoing rests on the sys resets.
FixedEnvironment::~FixedEnvironment() {
  sys::resetToday();
  sys::resetLocale();
}
