// The workbenches' computations without widgets: the dates they show, store and print, and the sections of the
// balance-sheet tab over the annex's rows.
#include "AnnexWorkbench.h"

#include <gtest/gtest.h>

namespace {

TEST(AnnexWorkbenchDates, EachPrintedDayKeepsItsOwnYear) {
  // A fiscal year from July 2018 opened in 2019: its first day prints with 2018.
  EXPECT_EQ(PrintedDay("2018-07-01"), "01-07-2018");
  EXPECT_EQ(PrintedPeriod("2018-07-01", "2019-06-30"), "od 01-07-2018   do 30-06-2019");
}

TEST(AnnexWorkbenchDates, ShownDatesInEitherSystemOrder) {
  struct Case {
    bool yearFirst;
    const char* shown;
    const char* iso;
  };
  for (const Case& c : {Case{true, "2019-03-01", "2019-03-01"}, Case{false, "01-03-2019", "2019-03-01"},
                        Case{false, "01.03.2019", "2019-03-01"}, Case{true, "2019/03/01", "2019-03-01"}}) {
    EXPECT_EQ(IsoOfShownDate(c.shown, c.yearFirst).value_or("?"), c.iso) << c.shown;
  }
  EXPECT_FALSE(IsoOfShownDate("2019-03", true));
  EXPECT_EQ(ShownDateOfIso("2019-03-01", false, "."), "01.03.2019");
  EXPECT_EQ(ShownDateOfIso("2019-03-01", true, "-"), "2019-03-01");
}

TEST(AnnexWorkbenchSections, EverySectionLiesInsideItsParentAndTheRowsOfTheAnnex) {
  for (const AnnexWorkbenchDef* w : {&WorkbenchInneZ1(), &WorkbenchMikroZ4(), &WorkbenchOPZ6()}) {
    SCOPED_TRACE(w->formClass);
    std::vector<const BalanceSection*> open;
    for (const BalanceSection& s : w->sections) {
      EXPECT_LE(s.first, s.last) << s.heading;
      EXPECT_GE(s.first, w->annex->rows.front().row);
      EXPECT_LE(s.last, w->annex->rows.back().row);
      open.resize(static_cast<std::size_t>(s.level));
      if (s.level > 0) {
        ASSERT_FALSE(open.empty()) << s.heading;
        EXPECT_GE(s.first, open.back()->first) << s.heading;
        EXPECT_LE(s.last, open.back()->last) << s.heading;
      }
      open.push_back(&s);
    }
    // Every row lies in a section; "PASYWA" heads a row of the annex.
    for (const AnnexRow& r : w->annex->rows) {
      bool in = false;
      for (const BalanceSection& s : w->sections) in = in || (s.first <= r.row && r.row <= s.last);
      EXPECT_TRUE(in) << r.row;
    }
    ASSERT_LE(static_cast<std::size_t>(w->liabilitiesFirstRow), w->annex->rows.size());
    EXPECT_EQ(w->annex->rows[static_cast<std::size_t>(w->liabilitiesFirstRow - 1)].caption,
              std::string_view("PASYWA RAZEM (A+B)"));
  }
}

}  // namespace
