// Calendar dates and their texts.
#include <gtest/gtest.h>

#include "text/dates.h"

namespace {

using text::Date;

TEST(Dates, SerialDayCountUsesTheDesktopEpoch) {
  EXPECT_EQ(text::toSerial(Date{1899, 12, 30}), 0);
  EXPECT_EQ(text::toSerial(Date{1900, 1, 1}), 2);
  EXPECT_EQ(text::toSerial(Date{2019, 3, 5}), 43529);
  EXPECT_EQ(text::fromSerial(43529), (Date{2019, 3, 5}));
  EXPECT_EQ(text::addDays(Date{2024, 2, 28}, 1), (Date{2024, 2, 29}));
  EXPECT_EQ(text::addDays(Date{2023, 12, 31}, 1), (Date{2024, 1, 1}));
}

TEST(Dates, IsoTextIsStrict) {
  EXPECT_EQ(text::isoText(Date{2019, 3, 5}), "2019-03-05");
  EXPECT_EQ(text::parseIso("2024-02-29"), (Date{2024, 2, 29}));
  for (const char* bad : {"", "2019-3-5", "2019-02-29", "2019-13-01", "2019/03/05", "abcd-ef-gh"})
    EXPECT_FALSE(text::parseIso(bad).has_value()) << bad;
}

TEST(Dates, DisplayOrderBothWays) {
  EXPECT_EQ(text::displayText(Date{2019, 3, 5}, true, '-'), "2019-03-05");
  EXPECT_EQ(text::displayText(Date{2019, 3, 5}, false, '.'), "05.03.2019");
  EXPECT_EQ(text::parseDisplay("05.03.2019", false), (Date{2019, 3, 5}));
  EXPECT_EQ(text::parseDisplay("2019-3-5", true), (Date{2019, 3, 5}));
  EXPECT_FALSE(text::parseDisplay("31.02.2019", false).has_value());
  EXPECT_FALSE(text::parseDisplay("2019-03-05", false).has_value());
  EXPECT_FALSE(text::parseDisplay("    -  -  ", true).has_value());
}

}  // namespace
