// The rules of the year's constants on memory tables of the parameter, scale, journal and header layouts: the
// rates a year's row is completed with, the fixed scale limits, the note of the second bracket, the number of a
// new journal and the document booked in a journal.
#include <gtest/gtest.h>

#include <array>

#include "YearConstants.h"
#include "db/dataset.h"
#include "qjTables.h"

namespace {

using db::Value;

// Uses only the field list of the definition; its file name plays no part. The layout has to be
// set before createDataSet, and the table starts with no record, so a test appends one before it
// sets a field.
std::unique_ptr<db::Dataset> memoryTable(const db::TableDef& def) {
  auto ds = std::make_unique<db::Dataset>();
  ds->setFields(def.fields);
  ds->createDataSet();
  return ds;
}

// A stored 0 stands for an empty slot. `rates` and `completedCit` are what the row must hold after
// completion, `rates` in the same column order as `stored`.
struct RateCase {
  const char* name;
  int year;
  std::array<double, 4> stored;  // STVAT22, STVAT07, STVAT05, STVAT03
  double cit;
  std::array<double, 4> rates;
  double completedCit;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of RateCase;
// failures then show the case's name instead of its raw bytes.
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class CompleteRates : public testing::TestWithParam<RateCase> {};

TEST_P(CompleteRates, EachEmptySlotGetsTheRateOfTheYear) {
  const RateCase& c = GetParam();
  auto param = memoryTable(qjTables::Paramqj());
  param->append();
  param->setField("ROK", std::to_string(c.year));
  // The order must match the columns of `stored` and `rates`, since all three share the index i.
  const char* rateFields[] = {"STVAT22", "STVAT07", "STVAT05", "STVAT03"};
  for (int i = 0; i < 4; ++i) param->setField(rateFields[i], c.stored[i]);
  // A non-zero start value, so that the 0 expected below proves the field is overwritten.
  param->setField("STVAT00", 5.0);
  param->setField("STCIT", c.cit);
  CompleteYearRates(*param, c.year);
  param->post();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(param->field(rateFields[i]).asFloat(), c.rates[i]) << rateFields[i];
  EXPECT_EQ(param->field("STVAT00").asFloat(), 0);
  EXPECT_EQ(param->field("STVATZW").asFloat(), 0);  // empty before
  EXPECT_EQ(param->field("STCIT").asFloat(), c.completedCit);
}

// Y2019OthersKept shows the rule: stored 0, 8, 0, 4 becomes 23, 8, 7, 4, so only the zero slots
// are filled, and a CIT of 9 stays. The years 2008 to 2011 pin the changes: the third rate goes
// from 5 to 6 in 2009 and to 7 in 2011, when the first goes from 22 to 23.
INSTANTIATE_TEST_SUITE_P(Years, CompleteRates,
                         testing::Values(RateCase{"Y2019BasicRateKept", 2019, {23, 0, 0, 0}, 0, {23, 8, 7, 5}, 19},
                                         RateCase{"Y2019OthersKept", 2019, {0, 8, 0, 4}, 9, {23, 8, 7, 4}, 9},
                                         RateCase{"Y2011", 2011, {0, 0, 0, 0}, 0, {23, 8, 7, 5}, 19},
                                         RateCase{"Y2010", 2010, {0, 0, 0, 0}, 0, {22, 7, 6, 3}, 19},
                                         RateCase{"Y2009", 2009, {0, 0, 0, 0}, 19, {22, 7, 6, 3}, 19},
                                         RateCase{"Y2008", 2008, {0, 0, 0, 0}, 0, {22, 7, 5, 3}, 19}),
                         [](const testing::TestParamInfo<RateCase>& i) { return std::string(i.param.name); });

// Here the rate fields are never set at all, while the parameterised cases write explicit zeros.
// gtest registers those under Years/CompleteRates, so the two suites do not clash.
TEST(CompleteRates, AnEmptyRateCountsAsZero) {
  auto param = memoryTable(qjTables::Paramqj());
  param->append();
  param->setField("ROK", "2019");
  CompleteYearRates(*param, 2019);
  EXPECT_EQ(param->field("STVAT22").asFloat(), 23);
  EXPECT_EQ(param->field("STCIT").asFloat(), 19);
}

// The result is an optional message, and no message means the rate is accepted: exactly 99 and an
// empty value both pass.
TEST(VatRate, AtMost99) {
  EXPECT_FALSE(VatRateRefusal(Value(99.0)));
  EXPECT_FALSE(VatRateRefusal(Value()));
  EXPECT_EQ(VatRateRefusal(Value(120.0)).value_or(""), "Stawka VAT 120 % jest większa od 99 %.");
}

TEST(ScaleLimits, FixedFrom2008To2019AndTheTaxReductionOnlyWhenEmpty) {
  EXPECT_FALSE(ScaleLimitsFixed(2007));
  EXPECT_TRUE(ScaleLimitsFixed(2008));
  EXPECT_TRUE(ScaleLimitsFixed(2019));
  EXPECT_FALSE(ScaleLimitsFixed(2020));

  auto scale = memoryTable(qjTables::Skalapodqj());
  scale->append();
  // A differing limit, which must be replaced even though it is filled in.
  scale->setField("PROG1", 50000.0);
  FixScaleLimits(*scale);
  EXPECT_EQ(scale->field("PROG1").asFloat(), 85528);
  EXPECT_EQ(scale->field("PROG2").asFloat(), 999999);
  EXPECT_DOUBLE_EQ(scale->field("ULGAPOD12X").asFloat(), 556.02);
  // A filled reduction survives the second call, whereas the empty one was set to 556.02 by the
  // first.
  scale->setField("ULGAPOD12X", 525.12);
  FixScaleLimits(*scale);
  EXPECT_DOUBLE_EQ(scale->field("ULGAPOD12X").asFloat(), 525.12);
}

// Notes are compared character for character, so the brackets and the runs of spaces, which differ
// between years, count too.
TEST(SecondBracketNote, ByYear) {
  const std::pair<int, const char*> cases[] = {
      {2006, "% nadwyżki ponad  85 528,00 zł + 15 394,04 zł"},
      {2007, "[ % ]  nadwyżki ponad  43 405,00 zł   +   7 674,41 zł"},
      {2008, "[ % ]  nadwyżki ponad  44 490,00 zł   +   7 866,25 zł"},
      {2009, "[ % ] nadwyżki ponad  85 528,00 zł   + 15 394,04 zł"},
      {2019, "[ % ] nadwyżki ponad  85 528,00 zł   + 15 394,04 zł"},
      {2020, "% nadwyżki ponad  85 528,00 zł + 15 394,04 zł"},
  };
  for (const auto& [year, note] : cases) EXPECT_EQ(SecondBracketNote(year), note) << year;
}

TEST(Journals, ANewJournalTakesTheFirstFreeNumber) {
  // A gap is filled first (0, 1, 3 gives 2), row order does not matter (3, 1, 0, 2 gives 4), and
  // an empty table gives 0.
  const std::pair<std::vector<int>, int> cases[] = {{{0}, 1}, {{0, 1, 3}, 2}, {{3, 1, 0, 2}, 4}, {{}, 0}};
  for (const auto& [numbers, expected] : cases) {
    auto journals = memoryTable(qjTables::Dzienniqj());
    for (int n : numbers) {
      journals->append();
      journals->setField("Numer", n);
      journals->post();
    }
    // The list sizes all differ, so the size is enough to identify a failing case.
    EXPECT_EQ(FirstFreeJournalNumber(*journals), expected) << numbers.size();
  }
}

TEST(Journals, TheDocumentOfAJournalIsFoundInTheDatasetsView) {
  auto headers = memoryTable(qjTables::Rejestrqj());
  const std::pair<const char*, int> rows[] = {{"00-00-00000-BO", 0}, {"10-02-00001", 3}, {"10-06-00002", 1}};
  for (const auto& [dowod, transr] : rows) {
    headers->append();
    headers->setField("DOWOD", dowod);
    headers->setField("TRANSR", transr);
    headers->post();
  }
  EXPECT_EQ(DocumentOfJournal(*headers, 3).value_or(""), "10-02-00001");
  // No row has TRANSR 2, so the result is empty rather than a neighbouring journal's document.
  EXPECT_FALSE(DocumentOfJournal(*headers, 2));
}

}  // namespace
