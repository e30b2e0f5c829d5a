// Calendar dates and their texts.
#include <gtest/gtest.h>

#include <climits>

#include "text/dates.h"

namespace {

using text::Date;

// Day 0 is 1899-12-30, so 1900-01-01 is 2. As 0 belongs to a real date, it cannot stand for a
// missing one.
TEST(Dates, SerialDayCountUsesTheDesktopEpoch) {
  EXPECT_EQ(text::toSerial(Date{1899, 12, 30}), 0);
  EXPECT_EQ(text::toSerial(Date{1900, 1, 1}), 2);
  EXPECT_EQ(text::toSerial(Date{2019, 3, 5}), 43529);
  EXPECT_EQ(text::fromSerial(43529), (Date{2019, 3, 5}));
  // Days are added across the ends of months and years, with the leap day counted in 2024.
  EXPECT_EQ(text::addDays(Date{2024, 2, 28}, 1), (Date{2024, 2, 29}));
  EXPECT_EQ(text::addDays(Date{2023, 12, 31}, 1), (Date{2024, 1, 1}));
}

// The calendar runs from year 1 to year 9999, both ends included. Outside it the answer is the
// default Date{}, which callers can compare against.
TEST(Dates, DayCountsOutsideTheCalendarGiveNoDate) {
  EXPECT_EQ(text::toSerial(Date{1, 1, 1}), text::MinSerial);
  EXPECT_EQ(text::toSerial(Date{9999, 12, 31}), text::MaxSerial);
  EXPECT_EQ(text::fromSerial(text::MinSerial), (Date{1, 1, 1}));
  EXPECT_EQ(text::fromSerial(text::MaxSerial), (Date{9999, 12, 31}));
  // The first two counts lie one day outside the range. Those at the ends of long long must be
  // refused without arithmetic that overflows, which is undefined for signed integers.
  for (const long long serial : {text::MinSerial - 1, text::MaxSerial + 1, 3000000LL, LLONG_MAX, LLONG_MIN,
                                 LLONG_MAX - 719468 + 1, -LLONG_MAX}) {
    EXPECT_FALSE(text::isValidSerial(serial)) << serial;
    EXPECT_EQ(text::fromSerial(serial), Date{}) << serial;
  }
  // The start is a valid date with the serial 43466, so adding LLONG_MAX to it unchecked would
  // overflow.
  EXPECT_EQ(text::addDays(Date{2019, 1, 1}, LLONG_MAX), Date{});
  EXPECT_EQ(text::addDays(Date{2019, 1, 1}, LLONG_MIN), Date{});
  EXPECT_EQ(text::addDays(Date{9999, 12, 31}, 1), Date{});
  // A start that is no date gives no date; 30 February does not roll over into March.
  EXPECT_EQ(text::addDays(Date{2019, 2, 30}, 1), Date{});
  // Any fields give a count without overflow.
  for (const Date d : {Date{INT_MIN, 1, 1}, Date{INT_MAX, 12, 31}, Date{2019, INT_MIN, INT_MAX}, Date{0, 0, 0}})
    EXPECT_FALSE(text::isValidSerial(text::toSerial(d))) << d.year << "-" << d.month << "-" << d.day;
}

TEST(Dates, IsoTextIsStrict) {
  EXPECT_EQ(text::isoText(Date{2019, 3, 5}), "2019-03-05");
  EXPECT_EQ(text::parseIso("2024-02-29"), (Date{2024, 2, 29}));
  // "2019-02-29" has the right shape but 2019 is no leap year, and "abcd-ef-gh" has its dashes in
  // place but no digits.
  for (const char* bad : {"", "2019-3-5", "2019-02-29", "2019-13-01", "2019/03/05", "abcd-ef-gh"})
    EXPECT_FALSE(text::parseIso(bad).has_value()) << bad;
}

// The "T" is required, a blank in its place is refused, and the hours end at 23.
TEST(Dates, IsoDateTimeHasTwoDigitFieldsAndIsStrict) {
  EXPECT_EQ(text::isoDateTimeText(text::DateTime{Date{2019, 3, 5}, 7, 4, 9}), "2019-03-05T07:04:09");
  EXPECT_EQ(text::parseIsoDateTime("2019-12-31T23:59:59"), (text::DateTime{Date{2019, 12, 31}, 23, 59, 59}));
  for (const char* bad : {"", "2019-03-05", "2019-03-05 07:04:09", "2019-03-05T7:04:09", "2019-03-05T24:00:00",
                          "2019-03-05T12:60:00", "2019-02-29T12:00:00", "2019-03-05T12:00:0x"})
    EXPECT_FALSE(text::parseIsoDateTime(bad).has_value()) << bad;
}

TEST(Dates, DisplayOrderBothWays) {
  EXPECT_EQ(text::displayText(Date{2019, 3, 5}, true, '-'), "2019-03-05");
  EXPECT_EQ(text::displayText(Date{2019, 3, 5}, false, '.'), "05.03.2019");
  EXPECT_EQ(text::parseDisplay("05.03.2019", false), (Date{2019, 3, 5}));
  // The display reader takes fields without their leading zero, which parseIso refuses.
  EXPECT_EQ(text::parseDisplay("2019-3-5", true), (Date{2019, 3, 5}));
  EXPECT_FALSE(text::parseDisplay("31.02.2019", false).has_value());
  // The flag fixes the order of the fields; the reader does not guess it from the text.
  EXPECT_FALSE(text::parseDisplay("2019-03-05", false).has_value());
  // An unfilled entry mask, just blanks and dashes, is no date.
  EXPECT_FALSE(text::parseDisplay("    -  -  ", true).has_value());
}

}  // namespace
