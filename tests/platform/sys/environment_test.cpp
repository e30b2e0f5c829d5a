// The clock and locale seams.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "sys/environment.h"

namespace {

// Replaces the day, the moment, the locale and the beep, and checks that readers see the
// replacement until it is taken back. These settings are shared by the whole program, so each test
// undoes its own: by the end of a scope, by resetNow() or by a null handler.
TEST(Environment, TestsFixTodayAndTheLocale) {
  {
    FixedEnvironment env(2019, 3, 5, "%d.%m.%Y", ',');
    EXPECT_EQ(sys::today(), (text::Date{2019, 3, 5}));
    EXPECT_EQ(sys::formatShortDate(sys::today(), sys::locale()), "05.03.2019");
    EXPECT_EQ(sys::locale().decimalSep, ',');
  }
  EXPECT_NE(sys::today(), (text::Date{2019, 3, 5}));
}

TEST(Environment, TestsFixTheMomentAndADayAloneStandsAtNoon) {
  sys::setToday(text::Date{2019, 3, 5});
  EXPECT_EQ(sys::now(), (text::DateTime{{2019, 3, 5}, 12, 0, 0}));
  sys::setNow(text::DateTime{{2019, 12, 31}, 23, 59, 58});
  EXPECT_EQ(sys::today(), (text::Date{2019, 12, 31})) << "the moment fixes the day as well";
  EXPECT_EQ(sys::now(), (text::DateTime{{2019, 12, 31}, 23, 59, 58}));
  sys::setToday(text::Date{2020, 1, 2});
  EXPECT_EQ(sys::now(), (text::DateTime{{2020, 1, 2}, 12, 0, 0})) << "a later day alone drops the fixed time";
  sys::resetNow();
  // Read once, so that the date and the time checked below belong to the same moment.
  const text::DateTime clock = sys::now();
  EXPECT_NE(clock.date, (text::Date{2020, 1, 2}));
  EXPECT_TRUE(text::isValidDate(clock.date));
  EXPECT_LE(clock.hour, 23);
  EXPECT_LE(clock.second, 59);
}

TEST(Environment, ShortDateFormats) {
  const text::Date d{2019, 3, 5};
  EXPECT_EQ(sys::formatShortDate(d, sys::Locale{"%Y-%m-%d", ','}), "2019-03-05");
  EXPECT_EQ(sys::formatShortDate(d, sys::Locale{"%d/%m/%Y", '.'}), "05/03/2019");
}

TEST(Environment, BeepGoesToTheInstalledHandler) {
  int beeps = 0;
  sys::setBeepHandler([&] { ++beeps; });
  sys::beep();
  sys::setBeepHandler(nullptr);
  // The handler is gone by now, so this beep must leave the count at 1.
  sys::beep();
  EXPECT_EQ(beeps, 1);
}

}  // namespace
