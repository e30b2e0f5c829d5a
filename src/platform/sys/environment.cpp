// Clock, locale and beep, each replaceable by tests.
#include "environment.h"

#include <algorithm>
#include <clocale>
#include <ctime>
#include <langinfo.h>
#include <locale.h>

namespace sys {

namespace {

// Held inside a function, the override is built on first use, so even another file's static
// initialiser can set it.
std::optional<Locale>& localeOverride() {
  static std::optional<Locale> l;
  return l;
}

// The moment a test fixed: a day alone (setToday) stands at noon.
std::optional<text::DateTime>& nowOverride() {
  static std::optional<text::DateTime> t;
  return t;
}

std::function<void()>& beepHandler() {
  static std::function<void()> h;
  return h;
}

}  // namespace

const Locale& systemLocale() {
  static const Locale detected = [] {
    Locale l;
    // Query the environment's locale without making it the process locale (printf keeps its ".").
    locale_t loc = newlocale(LC_TIME_MASK | LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    // An environment naming a locale that is not installed falls back to "C", whose date format is
    // "%m/%d/%y" and radix "."; the defaults of Locale remain where a query gives nothing usable.
    if (loc == static_cast<locale_t>(0)) loc = newlocale(LC_TIME_MASK | LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    if (loc != static_cast<locale_t>(0)) {
      const char* fmt = nl_langinfo_l(D_FMT, loc);
      if (fmt != nullptr && *fmt != '\0') l.shortDateFormat = fmt;
      const char* radix = nl_langinfo_l(RADIXCHAR, loc);
      if (radix != nullptr && (*radix == ',' || *radix == '.')) l.decimalSep = *radix;
      freelocale(loc);
    }
    return l;
  }();
  return detected;
}

// A reference to the override ends with resetLocale, so callers must not keep it past that.
const Locale& locale() {
  if (localeOverride()) return *localeOverride();
  return systemLocale();
}

void setLocale(const Locale& l) { localeOverride() = l; }
void resetLocale() { localeOverride().reset(); }

// The base is a copy of the global locale, so only the numeric category is changed. c_ is declared
// first and must be built before previous_, whose initialiser installs it.
CNumericScope::CNumericScope()
    : c_(newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE))),
      previous_(c_ != static_cast<locale_t>(0) ? uselocale(c_) : static_cast<locale_t>(0)) {}

// The previous locale goes back before c_ is freed, as a locale in use must not be freed. Nested
// scopes must end in reverse order, on the thread that opened them.
CNumericScope::~CNumericScope() {
  if (c_ == static_cast<locale_t>(0)) return;
  uselocale(previous_);
  freelocale(c_);
}

std::string formatShortDate(const text::Date& d, const Locale& l) {
  std::tm tm{};
  tm.tm_year = d.year - 1900;
  tm.tm_mon = d.month - 1;
  tm.tm_mday = d.day;
  char buf[64];
  // strftime returns 0 when the result and its closing NUL do not fit in the buffer, and the text
  // is then empty.
  const std::size_t n = std::strftime(buf, sizeof buf, l.shortDateFormat.c_str(), &tm);
  return std::string(buf, n);
}

std::string shortDateText(std::string_view isoDate) {
  const auto d = text::parseIso(isoDate);
  return d ? formatShortDate(*d, locale()) : std::string(isoDate);
}

std::string shortDateTimeText(std::string_view isoDateTime) {
  if (!text::parseIsoDateTime(isoDateTime)) return std::string(isoDateTime);
  // The date is the first 10 characters and the time starts at 11, past the separator:
  // "2026-12-14T08:30:00" gives "14.12.2026 08:30:00" under "%d.%m.%Y".
  return shortDateText(isoDateTime.substr(0, 10)) + " " + std::string(isoDateTime.substr(11));
}

text::DateTime now() {
  if (nowOverride()) return *nowOverride();
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm counts years from 1900 and months from 0; a leap second, 60, is read as 59.
  return text::DateTime{text::Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday}, tm.tm_hour, tm.tm_min,
                        std::min(tm.tm_sec, 59)};
}

text::Date today() { return now().date; }

void setToday(const text::Date& d) { nowOverride() = text::DateTime{d, 12, 0, 0}; }
// Shares its state with resetNow: either one drops what setToday or setNow fixed.
void resetToday() { nowOverride().reset(); }

void setNow(const text::DateTime& t) { nowOverride() = t; }
void resetNow() { nowOverride().reset(); }

void beep() {
  if (beepHandler()) beepHandler()();
}

void setBeepHandler(std::function<void()> handler) { beepHandler() = std::move(handler); }

}  // namespace sys
