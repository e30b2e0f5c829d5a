// Calendar dates. Tables keep dates as the text YYYY-MM-DD; windows show them in the system order. A date value
// (PrintDateValue and the date fields) is a day count with day 0 = 1899-12-30, the desktop convention, so that
// day differences and stored values agree with what the books were kept with.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text {

struct Date {
  int year = 0, month = 0, day = 0;
  friend bool operator==(const Date&, const Date&) = default;
  friend auto operator<=>(const Date&, const Date&) = default;
};

// A local date and time of day, to the second.
struct DateTime {
  Date date;
  int hour = 0, minute = 0, second = 0;
  friend bool operator==(const DateTime&, const DateTime&) = default;
  friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

bool isLeapYear(int year);

// Days of a month of the Gregorian calendar; 0 for a month outside 1..12.
int daysInMonthOf(int year, int month);

bool isValidDate(const Date& d);

// The day counts of 0001-01-01 and 9999-12-31: the days a date of the program can be.
inline constexpr long long MinSerial = -693593;
inline constexpr long long MaxSerial = 2958465;

// The day count is one of a calendar day from 0001-01-01 to 9999-12-31.
bool isValidSerial(long long serial);

// Day count since 1899-12-30 (negative for earlier dates); any year, month and day give a count without
// overflow, but only a valid date gives a valid one.
long long toSerial(const Date& d);
// The day of a count; a count outside MinSerial..MaxSerial gives Date{0, 0, 0}, which is no calendar day.
Date fromSerial(long long serial);

// The day `days` after d (before it when negative); Date{0, 0, 0} when that falls outside the calendar's range
// or d is no valid date.
Date addDays(const Date& d, long long days);

// "YYYY-MM-DD".
std::string isoText(const Date& d);

// "YYYYMMDD".
std::string compactText(const Date& d);

// Reads "YYYY-MM-DD" (exactly ten characters, a real calendar day); anything else gives std::nullopt.
std::optional<Date> parseIso(std::string_view s);

// "YYYY-MM-DDThh:mm:ss" (the date, the letter T, the time with two-digit hours, minutes and seconds).
std::string isoDateTimeText(const DateTime& t);

// Reads "YYYY-MM-DDThh:mm:ss" (a real calendar day, hours 0-23, minutes and seconds 0-59); anything else gives
// std::nullopt.
std::optional<DateTime> parseIsoDateTime(std::string_view s);

// The date written in the system order: year-first "YYYY<sep>MM<sep>DD", day-first "DD<sep>MM<sep>YYYY".
std::string displayText(const Date& d, bool yearFirst, char sep);

// Reads a date typed in the system order with any of the separators "-", "." or "/"; the day and month may have
// one or two digits. std::nullopt when it is not a real calendar day.
std::optional<Date> parseDisplay(std::string_view s, bool yearFirst);

}  // namespace text
