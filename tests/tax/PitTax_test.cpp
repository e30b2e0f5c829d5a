// The tax computation of a monthly record, to the grosz: the progressive scale and the flat rate over tables of
// cases (income and loss, the two base rules, the rounding of the base and of the advance, the brackets, the
// tax-reducing amount, a negative amount to pay), and the calculated fields of a real month table.
#include "PitTax.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "TempFolder.h"
#include "db/table.h"

namespace {

using Amounts = std::map<std::string, double>;

PitStoredAmount From(const Amounts& a) {
  return [a](std::string_view f) {
    const auto it = a.find(std::string(f));
    return it == a.end() ? 0.0 : it->second;
  };
}

// Brackets at 10 000 and 20 000, rates 10, 20 and 30 %, 100 off the scale tax.
const PitTaxScale kScale{10000, 20000, 10, 20, 30, 100};

struct ScaleCase {
  const char* name;
  Amounts in;
  double I44PODST, J45PODAT, J53ZALMC, J62DOZAPL;
};

class Pit5Cases : public testing::TestWithParam<ScaleCase> {};

TEST_P(Pit5Cases, BaseTaxAndAdvance) {
  const ScaleCase& c = GetParam();
  const PitComputed r = ComputePit5(From(c.in), kScale);
  EXPECT_DOUBLE_EQ(r.I44PODST, c.I44PODST);
  EXPECT_DOUBLE_EQ(r.J45PODAT, c.J45PODAT);
  EXPECT_DOUBLE_EQ(r.J53ZALMC, c.J53ZALMC);
  EXPECT_DOUBLE_EQ(r.J62DOZAPL, c.J62DOZAPL);
}

INSTANTIATE_TEST_SUITE_P(
    Scale, Pit5Cases,
    testing::Values(
        // Revenue equal to costs: no income, no loss, the third base rule: nothing to pay.
        ScaleCase{"RevenueEqualsCosts", {{"K1PRZYCH", 1000}, {"K1KOSZTY", 1000}, {"I43KWZWPOD", 5000}}, 0, 0, 0, 0},
        // A loss of 100 and exempt income of exactly 100: not greater, the base is H42DOCH (-100: 0).
        ScaleCase{"ExemptEqualToLoss",
                  {{"K1PRZYCH", 900}, {"K1KOSZTY", 1000}, {"G41DOCHZW", 100}, {"I43KWZWPOD", 5000}},
                  0,
                  0,
                  0,
                  0},
        // Exempt income of 100.01: H42DOCH + I43KWZWPOD - loss = -100.01 + 5000 - 100 = 4799.99 -> 4800.
        ScaleCase{"ExemptAboveLoss",
                  {{"K1PRZYCH", 900}, {"K1KOSZTY", 1000}, {"G41DOCHZW", 100.01}, {"I43KWZWPOD", 5000}},
                  4800,
                  380,
                  380,
                  380},
        // A loss of exactly 100 made of figures that differ from 100 in binary: still not greater.
        ScaleCase{"LossToTheGrosz",
                  {{"K1PRZYCH", 100.7}, {"K1KOSZTY", 200.7}, {"G41DOCHZW", 100}, {"I43KWZWPOD", 5000}},
                  0,
                  0,
                  0,
                  0},
        ScaleCase{"BaseHalfUp", {{"K1PRZYCH", 1234.5}}, 1235, 23.5, 24, 24},
        ScaleCase{"NegativeBase", {{"K1PRZYCH", 100}, {"E34UBSPMC", 1334.5}}, 0, 0, 0, 0},
        ScaleCase{"BaseBelowHalf", {{"K1PRZYCH", 0.4}}, 0, 0, 0, 0},
        ScaleCase{"BaseAtFirstBound", {{"K1PRZYCH", 10000}}, 10000, 900, 900, 900},
        ScaleCase{"BaseAtSecondBound", {{"K1PRZYCH", 20000}}, 20000, 2900, 2900, 2900},
        ScaleCase{"ThirdBracket", {{"K1PRZYCH", 25000}}, 25000, 4400, 4400, 4400},
        // 500 at 10 % is 50, less than the 100 off: no tax, no advance.
        ScaleCase{"ReliefAboveTax", {{"K1PRZYCH", 500}}, 500, 0, 0, 0},
        ScaleCase{"AdvanceHalf", {{"K1PRZYCH", 10000}, {"J52ODPOCZR", 899.5}}, 10000, 900, 1, 1},
        ScaleCase{"AdvanceBelowHalf", {{"K1PRZYCH", 10000}, {"J52ODPOCZR", 899.51}}, 10000, 900, 0, 0},
        ScaleCase{"RealisedAboveAdvance", {{"K1PRZYCH", 10000}, {"J59KWDOZR", 1000}}, 10000, 900, 900, -100}),
    [](const testing::TestParamInfo<ScaleCase>& i) { return std::string(i.param.name); });

TEST(Pit5, EveryStepOfTheFormInOrder) {
  const PitComputed r = ComputePit5(
      From({{"K1PRZYCH", 30000},  {"K1KOSZTY", 10000},  {"K2PRZYCH", 1000}, {"K2KOSZTY", 1500}, {"M1PRZYCH", 500},
            {"M1KOSZT", 200},     {"M2PRZYCH", 100},    {"M2KOSZT", 300},   {"D31DOCHZW", 100}, {"D32STRUB", 500},
            {"E34UBSPROK", 1000}, {"E34UBSPMC", 500},   {"E35ODLICZ", 100}, {"E37WYDMIE", 50},  {"E39INNE", 50},
            {"G41DOCHZW", 300},   {"J46ZDRROK", 200},   {"J46ZDRMC", 77.5}, {"J47ULGIINW", 10}, {"J48ULGUCZN", 20},
            {"J50INNEOD", 30},    {"J52ODPOCZR", 1000}, {"J59KWDOZR", 23},  {"J61REMLIKW", 5}}),
      kScale);
  EXPECT_EQ(r.K1DOCHOD, 20000);
  EXPECT_EQ(r.K1STRATA, 0);
  EXPECT_EQ(r.K2DOCHOD, 0);
  EXPECT_EQ(r.K2STRATA, 500);
  EXPECT_EQ(r.C19PRZYCH, 31000);
  EXPECT_EQ(r.C20KOSZTY, 11500);
  EXPECT_EQ(r.C21DOCHOD, 19500);
  EXPECT_EQ(r.C22STRATA, 0);
  EXPECT_EQ(r.M1DOCH, 300);
  EXPECT_EQ(r.M2STRATA, 200);
  EXPECT_EQ(r.C23PRZYCH, 600);
  EXPECT_EQ(r.C24KOSZTY, 500);
  EXPECT_EQ(r.C25DOCHOD, 100);
  EXPECT_EQ(r.C26STRATA, 0);
  EXPECT_EQ(r.C27RAZPRZ, 31600);
  EXPECT_EQ(r.C28RAZKOSZ, 12000);
  EXPECT_EQ(r.C29RAZDOCH, 19600);
  EXPECT_EQ(r.C30RAZSTR, 0);
  EXPECT_EQ(r.D33DOCHODL, 19000);
  EXPECT_EQ(r.CALCE34ROK, 1500);
  EXPECT_EQ(r.H42DOCH, 17000);
  EXPECT_EQ(r.I44PODST, 17300);  // income: H42DOCH + G41DOCHZW
  EXPECT_EQ(r.J45PODAT, 2360);   // 1000 + 7300 x 20 % - 100
  EXPECT_EQ(r.CALCZDRROK, 277.5);
  EXPECT_EQ(r.J51PODPOCZ, 2022.5);
  EXPECT_EQ(r.J53ZALMC, 1023);  // 1022.5 up
  EXPECT_EQ(r.CALCZALROK, 2023);
  EXPECT_EQ(r.J60ZALPOOG, 1000);
  EXPECT_EQ(r.J62DOZAPL, 1005);
}

struct FlatCase {
  const char* name;
  Amounts in;
  double I44PODST, J45PODAT, J53ZALMC;
};

class Pit5LCases : public testing::TestWithParam<FlatCase> {};

TEST_P(Pit5LCases, BaseTaxAndAdvance) {
  const FlatCase& c = GetParam();
  const PitComputed r = ComputePit5L(From(c.in), 19);
  EXPECT_DOUBLE_EQ(r.I44PODST, c.I44PODST);
  EXPECT_DOUBLE_EQ(r.J45PODAT, c.J45PODAT);
  EXPECT_DOUBLE_EQ(r.J53ZALMC, c.J53ZALMC);
}

INSTANTIATE_TEST_SUITE_P(
    Flat, Pit5LCases,
    testing::Values(
        FlatCase{"RevenueEqualsCosts", {{"K1PRZYCH", 1000}, {"K1KOSZTY", 1000}}, 0, 0, 0},
        // A loss of 100 with I43KWZWPOD equal to it: the second rule gives 0; below it, the third gives 0.
        FlatCase{"IncreaseEqualToLoss", {{"K1PRZYCH", 900}, {"K1KOSZTY", 1000}, {"I43KWZWPOD", 100}}, 0, 0, 0},
        FlatCase{"IncreaseBelowLoss", {{"K1PRZYCH", 900}, {"K1KOSZTY", 1000}, {"I43KWZWPOD", 99.99}}, 0, 0, 0},
        FlatCase{"IncreaseAboveLoss", {{"K1PRZYCH", 900}, {"K1KOSZTY", 1000}, {"I43KWZWPOD", 150}}, 50, 9.5, 10},
        FlatCase{"BaseHalfUp", {{"K1PRZYCH", 1234.5}}, 1235, 234.65, 235},
        FlatCase{"NegativeBase", {{"K1PRZYCH", 100}, {"E34UBSPMC", 1334.5}}, 0, 0, 0},
        FlatCase{"BaseBelowHalf", {{"K1PRZYCH", 0.4}}, 0, 0, 0},
        FlatCase{"AdvanceHalf", {{"K1PRZYCH", 1000}, {"J52ODPOCZR", 189.5}}, 1000, 190, 1},
        FlatCase{"AdvanceBelowHalf", {{"K1PRZYCH", 1000}, {"J52ODPOCZR", 189.51}}, 1000, 190, 0}),
    [](const testing::TestParamInfo<FlatCase>& i) { return std::string(i.param.name); });

TEST(Pit5L, EveryStepOfTheFormInOrder) {
  const PitComputed r = ComputePit5L(From({{"K1PRZYCH", 30000},
                                           {"K1KOSZTY", 10000},
                                           {"E34UBSPROK", 1000},
                                           {"E34UBSPMC", 500},
                                           {"D32STRUB", 500},
                                           {"I43KWZWPOD", 250},
                                           {"J46ZDRROK", 200},
                                           {"J46ZDRMC", 77.5},
                                           {"J52ODPOCZR", 1000},
                                           {"J59KWDOZR", 2500},
                                           {"J61REMLIKW", 7}}),
                                     19);
  EXPECT_EQ(r.C21DOCHOD, 20000);
  EXPECT_EQ(r.CALCE34ROK, 1500);
  EXPECT_EQ(r.D33DOCHODL, 18000);
  EXPECT_EQ(r.I44PODST, 18250);
  EXPECT_DOUBLE_EQ(r.J45PODAT, 3467.5);
  EXPECT_EQ(r.CALCZDRROK, 277.5);
  EXPECT_EQ(r.J51PODPOCZ, 3190);
  EXPECT_EQ(r.J53ZALMC, 2190);
  EXPECT_EQ(r.CALCZALROK, 3190);
  EXPECT_EQ(r.J60ZALPOOG, -310);
  EXPECT_EQ(r.J62DOZAPL, -303);
  EXPECT_EQ(r.H42DOCH, 0);  // not on the flat-rate form
}

// The month table shows the computation as calculated fields of every record, following each change of a field,
// and stores none of them.
TEST(Pit5TCalcFields, ComputedOnFetchAndChangeNeverStored) {
  TempFolder dir;
  for (PitKind kind : {PitKind::Pit5, PitKind::Pit5L}) {
    db::Table t(dir.path(), PitRecordLayout(kind).fileName);
    t.create(PitRecordLayout(kind));
    PitRates rates;
    rates.scale = kScale;
    rates.citRate = 19;
    InstallPit5TCalcFields(t, kind, rates);
    t.open("");
    t.append();
    t.setField("FOLDNIPMC", "F_1_01");
    t.setField("K1PRZYCH", 1234.5);
    t.post();
    EXPECT_EQ(t.field("I44PODST").asFloat(), 1235);
    EXPECT_DOUBLE_EQ(t.field("J62DOZAPL").asFloat(), kind == PitKind::Pit5 ? 24 : 235);
    t.edit();
    t.setField("K1KOSZTY", 1234.5);
    EXPECT_EQ(t.field("J62DOZAPL").asFloat(), 0);  // while the record is edited
    t.post();
    EXPECT_EQ(t.displayText("C21DOCHOD"), "0,00");
    EXPECT_EQ(t.definition().fieldIndex("J62DOZAPL"), -1);
    EXPECT_EQ(t.definition().fields.size(), PitRecordLayout(kind).fields.size());
  }
}

}  // namespace
