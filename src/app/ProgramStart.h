// The parts of the program start that need no window: today's texts, the reading of the system's short-date
// format, the date printed on reports, and the main window's caption.
#pragma once

#include <string>
#include <string_view>

#include "text/dates.h"

// Today as YYYY-MM-DD, always ten characters.
std::string TodayTextOf(const text::Date& today);

// A month as two digits ("03").
std::string MonthTextOf(int month);

// (The loaded month is left in the program-wide state by SetCurrentMonth, CompanyYearEdge.h.)

// What the system's short date (today formatted with it) says about the date order and separator. The 5th
// character decides: a digit means day first ("05.03.2019", separator the 3rd character), anything else year
// first ("2019-03-05", separator the 5th character). The program works with "-" and "." only.
struct DateFormat {
  bool yearFirst = true;
  char separator = '-';
  bool supported = true;  // the separator is "-" or "."
};
DateFormat DateFormatOf(std::string_view formattedToday);

// The warning "Uwaga błędny format daty !" about an unsupported system date format.
inline constexpr const char* DateFormatWarningCaption = "Uwaga błędny format daty !";
std::string DateFormatWarningText(std::string_view formattedToday);

// TodayText (YYYY-MM-DD) rearranged in the system order with the separator: year, month, day when year-first,
// else day, month, year.
std::string PrintDateOf(std::string_view todayText, bool yearFirst, std::string_view separator);

// The short date `shownDate` (the system's format) re-joined with `separator`: year-first characters 1-4, 6-7,
// 9-10; day-first 1-2, 4-5, 7-10.
std::string RejoinedDate(std::string_view shownDate, bool yearFirst, std::string_view separator);

// The main window's caption for a period and company: systemCaption + "     - Zapisy za : " + yearText
// + " r.      m-c rozliczeniowy : " + the name of `month` (of month 0 when outside 0 .. 13) + "     dla: " +
// companyCaption. (MainWindowCaption, CompanyYearEdge.h, gives it for the loaded ones.)
std::string MainWindowCaptionOf(std::string_view systemCaption, std::string_view yearText, int month,
                                std::string_view companyCaption);
