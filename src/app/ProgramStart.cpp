// The program start without windows.
#include "ProgramStart.h"

#include <cctype>

#include "Wfkproc.h"
#include "qjTyp.h"
#include "text/encoding.h"

std::string TodayTextOf(const text::Date& today) { return text::isoText(today); }

// Months 0 to 9 get a leading zero, so 3 gives "03" and 0 gives "00"; 12 stays "12".
std::string MonthTextOf(int month) { return (month < 10 ? "0" : "") + std::to_string(month); }

DateFormat DateFormatOf(std::string_view formattedToday) {
  DateFormat f;
  // A text shorter than five characters gives '\0' here, which is no digit, so it ends as year
  // first with an unsupported separator.
  const char fifth = formattedToday.size() >= 5 ? formattedToday[4] : '\0';
  // The cast matters because isdigit is undefined for negative char values, which bytes of
  // non-ASCII text can have.
  if (std::isdigit(static_cast<unsigned char>(fifth))) {
    f.yearFirst = false;
    f.separator = formattedToday.size() >= 3 ? formattedToday[2] : '\0';
  } else {
    f.yearFirst = true;
    f.separator = fifth;
  }
  f.supported = f.separator == '-' || f.separator == '.';
  return f;
}

std::string DateFormatWarningText(std::string_view formattedToday) {
  return "Data systemowa : " + std::string(formattedToday) +
         "\rProgram obsługuje daty w formatach : \rrrrr-MM-dd , dd-MM-rrrr lub\rrrrr.MM.dd , dd.MM.rrrr\r"
         "Separatorem daty jest znak \"-\" lub \".\"\r\rZmień ustawienia daty w Panelu sterowania.\r"
         "Panel sterowania -> Region -> Ustawienia dodatkowe -> Data";
}

std::string PrintDateOf(std::string_view todayText, bool yearFirst, std::string_view separator) {
  const std::string year = text::mid(todayText, 0, 4), month = text::mid(todayText, 5, 2);
  // The positions count from 0 and skip the dashes at 4 and 7: "2019-03-05" with "." and day first
  // gives "05.03.2019".
  const std::string day = text::mid(todayText, 8, 2);
  const std::string sep(separator);
  return yearFirst ? year + sep + month + sep + day : day + sep + month + sep + year;
}

std::string RejoinedDate(std::string_view shownDate, bool yearFirst, std::string_view separator) {
  const std::string sep(separator);
  if (yearFirst)
    return text::mid(shownDate, 0, 4) + sep + text::mid(shownDate, 5, 2) + sep + text::mid(shownDate, 8, 2);
  // Day first, the parts start at 0, 3 and 6, so "05.03.2019" with "-" gives "05-03-2019"; the
  // order of the parts is kept.
  return text::mid(shownDate, 0, 2) + sep + text::mid(shownDate, 3, 2) + sep + text::mid(shownDate, 6, 4);
}

std::string MainWindowCaptionOf(std::string_view systemCaption, std::string_view yearText, int month,
                                std::string_view companyCaption) {
  // Month 0 stands in for an index outside the table, so the lookup below stays within MonthNames.
  if (month < 0 || month >= static_cast<int>(MonthNames.size())) month = 0;
  return std::string(systemCaption) + "     - Zapisy za : " + std::string(yearText) +
         " r.      m-c rozliczeniowy : " + std::string(MonthNames[static_cast<std::size_t>(month)]) +
         "     dla: " + std::string(companyCaption);
}
