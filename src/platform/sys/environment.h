// What the program reads from its surroundings: today's date and the time of day, the system short-date format
// and decimal separator, and the beep. Each can be fixed by a test (set...) and put back (reset...), so that no
// test depends on the day or the moment it runs or on the machine's locale.
#pragma once

#include <clocale>
#include <functional>
#include <locale.h>
#include <optional>
#include <string>
#include <string_view>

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

// A date as the tables keep it ("2026-12-14") in the short-date form of the locale in force ("14.12.2026" under
// pl_PL): what the user reads. A text that is not such a date (empty, half typed) is given back as it is.
std::string shortDateText(std::string_view isoDate);
// A moment "YYYY-MM-DDThh:mm:ss" as the user reads it: the short date, a blank and "hh:mm:ss"; any other text as
// it is.
std::string shortDateTimeText(std::string_view isoDateTime);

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
