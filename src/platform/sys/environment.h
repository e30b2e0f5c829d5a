// What the program reads from its surroundings: today's date and the time of day, the system short-date format
// and decimal separator, and the beep. Each can be fixed by a test (set...) and put back (reset...), so that no
// test depends on the day or the moment it runs or on the machine's locale.
#pragma once

#include <clocale>
#include <functional>
#include <locale.h>
#include <optional>
#include <string>

#include "text/dates.h"

namespace sys {

struct Locale {
  // The short-date format as strftime spells it ("%Y-%m-%d", "%d.%m.%Y", "%m/%d/%y").
  std::string shortDateFormat = "%Y-%m-%d";
  char decimalSep = ',';
};

// The machine's locale (LC_TIME and LC_NUMERIC of the environment), read once.
const Locale& systemLocale();

// The locale in force: the machine's, or the one a test set.
const Locale& locale();
void setLocale(const Locale& l);
void resetLocale();

// While it lives, the C library's number formatting and reading on this thread use the "C" locale (decimal
// point "."), whatever the process locale is: for libraries that write numbers with printf, such as the
// workbook writer. The program's own conversions never depend on the locale; this guards what it calls.
class CNumericScope {
 public:
  CNumericScope();
  ~CNumericScope();
  CNumericScope(const CNumericScope&) = delete;
  CNumericScope& operator=(const CNumericScope&) = delete;

 private:
  locale_t c_;
  locale_t previous_;
};

// The date formatted with the locale's short-date format.
std::string formatShortDate(const text::Date& d, const Locale& l);

// Today: the machine's local date, or the day a test set (by setToday or setNow).
text::Date today();
// Fixes today; the time of day then reads as 12:00:00.
void setToday(const text::Date& d);
// Puts the machine's clock back, for the date and the time alike.
void resetToday();

// Now: the machine's local date and time, or the moment a test set; after setToday alone, that day at 12:00:00.
text::DateTime now();
// Fixes today and the time of day.
void setNow(const text::DateTime& t);
void resetNow();

// A short signal sound; the UI installs the real one, the default does nothing.
void beep();
void setBeepHandler(std::function<void()> handler);

}  // namespace sys
