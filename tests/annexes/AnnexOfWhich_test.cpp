// The check of annex 5's 'of which' positions on the records of its two amount tables: the parent raised to the
// signed sum of its two items only when that sum exceeds it in absolute value, on its own record only, with the
// totals following.
#include "AnnexOfWhich.h"

#include <gtest/gtest.h>

#include "PlainNumbers.h"
#include "db/dataset.h"

namespace {

// Annex 5, taken when a test runs: a definition made during this file's static initialisation could miss the
// values it copies from the definitions' own file.
struct {
  const AnnexDef* operator->() const { return &AnnexMaleZ5(); }
} const Z5;

// One amount record of annex 5 with its totals, as the workbench's tables have it.
void MakeRecord(db::Dataset& d) {
  d.setFields(Z5->startOfYearLayout.fields);
  AddAnnexTotals(AnnexMaleZ5(), d);
  d.createDataSet();
  d.append();
  d.post();
}

TEST(AnnexOfWhich, TheParentTakesTheSignedSumOnlyWhenTheItemsExceedIt) {
  struct Case {
    double parent, first, second;
    bool raised;  // the parent becomes first + second
  };
  const Case cases[] = {
      {100, 30, 50, false},
      {100, 70, 50, true},
      {-100, -60, -50, true},  // by their absolute values: -110
      {100, 60, 40, false},    // equal passes
      {-100, 60, 40, false},
      {0, 0, 0, false},
      {100, -70, -50, true},   // a larger sum of the other sign: the parent takes that sign
      {0, 0.01, 0, true},      // one cent is enough
      {0.3, 0.1, 0.2, false},  // equal to the cent, although 0.1 + 0.2 is not 0.3 in binary
      {1234567.89, 1000000.01, 234567.88, false},
  };
  for (const auto& check : Z5->ofWhichChecks) {
    for (const Case& c : cases) {
      db::Dataset start, end;
      MakeRecord(start);
      MakeRecord(end);
      for (db::Dataset* d : {&start, &end}) {
        d->edit();
        d->setField("Aktywa_A_I", 1000.0);
        d->setField(check.parent, c.parent);
        d->setField(check.first, c.first);
        d->setField(check.second, c.second);
        d->post();
      }
      // The item left last has reached the record, in edit as a typed value is.
      start.edit();
      start.setField(check.second, c.second);
      const double expected = c.raised ? c.first + c.second : c.parent;
      const std::string what = std::string(check.parent) + " " + testnum::fixedText(c.parent, 2) + " " +
                               testnum::fixedText(c.first, 2) + " " + testnum::fixedText(c.second, 2);
      EXPECT_EQ(CheckOfWhich(check, start), c.raised) << what;
      EXPECT_DOUBLE_EQ(start.field(check.parent).asFloat(), expected) << what;
      // Raised: posted, and the totals follow (the items enter none).
      EXPECT_EQ(start.editing(), !c.raised) << what;
      if (c.raised) {
        EXPECT_DOUBLE_EQ(start.field("CALCAA").asFloat(), 1000 + expected) << what;
      }
      // The other column is never touched.
      EXPECT_DOUBLE_EQ(end.field(check.parent).asFloat(), c.parent);
      EXPECT_FALSE(end.editing());
    }
  }
  EXPECT_EQ(OfWhichExcess(100, 60, 40), std::nullopt);
  EXPECT_EQ(OfWhichExcess(-100, 60, 40), std::nullopt);
  EXPECT_EQ(OfWhichExcess(100, 70, 50), 120);
}

TEST(AnnexOfWhich, NullItemsCountAsZeroAndTheOtherItemsAreFree) {
  // A new year's row: appended, never posted.
  db::Dataset d;
  d.setFields(Z5->startOfYearLayout.fields);
  AddAnnexTotals(AnnexMaleZ5(), d);
  d.createDataSet();
  d.append();
  const OfWhichCheck& fixed = Z5->ofWhichChecks.front();
  d.setField(fixed.first, 40.0);
  // The parent and the second item are still null: 40 exceeds 0.
  EXPECT_TRUE(CheckOfWhich(fixed, d));
  EXPECT_DOUBLE_EQ(d.field(fixed.parent).asFloat(), 40);
  EXPECT_DOUBLE_EQ(d.field("CALCA").asFloat(), 40);
  // Only rows 05/06 and 09/10 are checked.
  ASSERT_EQ(Z5->ofWhichChecks.size(), 2u);
  EXPECT_STREQ(Z5->ofWhichChecks[1].parent, "Aktywa_A_IV");
  EXPECT_STREQ(Z5->ofWhichChecks[1].second, "Aktywa_A_IV_2");
}

}  // namespace
