// The split of purchases in groups 22, 23, 26 and 27 as tables of worked cases, each checked to the cent with the
// register's gross unchanged; the warnings on entering the first net, the reports after a split and question Q
// with their exact texts; the purchase-type and cost-share rules.
#include "VatSplit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "PurchaseTypes.h"
#include "Wfkproc.h"

namespace {

// `text` holds `piece`.
::testing::AssertionResult Holds(const std::string& text, const std::string& piece) {
  // Returning an AssertionResult instead of a bool makes a failed EXPECT_TRUE print both strings,
  // so the reader sees the whole message the piece was looked for in.
  if (text.find(piece) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << piece << "\" not in \"" << text << "\"";
}

// Expected texts take their grouped amounts from the formatter itself, so they check which amount
// stands where, not how grouping looks. The R3 test spells two amounts out and so pins the format
// as well.
std::string G(double x) { return FormatAmountGrouped(x); }

// Builds the settings SplitNetExit and EntryWarning read. The ratio is in percent, 80 for 80 %,
// while the cost share is a fraction. Choices 0, 1 and 2 mean 20 %, 75 % and 100 %, as
// CostShareList checks at the end.
SplitContext ctx(int group, int year, bool payer, std::string type, double ratio, int choice) {
  SplitContext c;
  c.group = group;
  c.year = year;
  c.vatPayer = payer;
  c.purchaseType = std::move(type);
  c.deductionRatio = ratio;
  c.carCostChoice = choice;
  // As the window leaves it: group 22 from 2019 by the choice, 1.0 otherwise.
  c.carCostShare = group == 22 && year > 2018 ? CarCostShareOf(choice, 0.0) : 1.0;
  return c;
}

// The sum a split must keep: both cost positions and the net and VAT of each slot. For 1000.00 at
// 23 % split by 80 % it is 800 + 184 + 246 = 1230.00, the gross of the invoice.
double registerGross(const SplitAmounts& a) {
  double s = a.net00 + a.netZw;
  for (int i = 0; i < VatSlotCount; ++i) s += a.net[static_cast<std::size_t>(i)] + a.vat[static_cast<std::size_t>(i)];
  return s;
}

// The base is taken by value, so a case can put a net on top of a shared starting state without
// changing it. The VAT of the slot stays as the base has it, zero by default, which is what makes
// a later VAT count as changed.
SplitAmounts typed(int slot, double net, SplitAmounts base = {}) {
  base.net[static_cast<std::size_t>(slot)] = net;
  return base;
}

// ---- the worked cases ----------------------------------------------------------------------------------------

struct SplitCase {
  // Shown by SCOPED_TRACE, as every case runs through the same assertions and a failure would
  // otherwise not tell which row it came from.
  const char* name;
  SplitContext c;
  int slot;
  // In percent, 23 for 23 %, as SplitNetExit takes it.
  double rate;
  SplitAmounts before;  // the typed net in its slot, the rest as the header holds it
  // The full invoice gross each slot was split from, zero for a slot not yet split. The row with
  // an earlier first slot passes 1230 here, because that slot itself holds just 200 + 46 by then.
  SlotGrosses grosses;
  double net, vat, netZw, net00;  // the slot's net and VAT, D1NETTOZW and D1NETTO00 after the split
  double invoiceGross;            // what the register must add up to after the split
  // None means the split is made without a message, as for group 22 in 2018 with a taxpayer that
  // is not a VAT payer.
  SplitReportId report;
};

// Groups 23 and 27 keep the ratio's part of net and VAT and move the rest to netZw: 1000.00 at 23
// % and 80 % keeps 800 and 184 and moves 200 + 46 = 246. A ratio of 0 moves the whole 1230.
// Negative nets give the same figures with the signs turned.
TEST(VatSplit, WorkedCasesToTheCent) {
  // The state of the header when a second slot follows a split one: 200 + 46 + 984 = 1230. The
  // second net, 100.00 at 8 %, keeps 20 and 1.60 and adds the remaining 86.40 of its 108.00 to
  // net00, giving 1070.40. The earlier 984 must survive.
  SplitAmounts firstSlotSplit;  // group 22 from 2019, not a payer, 20 %: 1000.00 at 23 % already split
  firstSlotSplit.net[0] = 200;
  firstSlotSplit.vat[0] = 46;
  firstSlotSplit.net00 = 984;
  // clang-format off
  const SplitCase cases[] = {
      {"group23_ratio80", ctx(23, 2019, true, "2", 80, 0), 0, 23, typed(0, 1000), {}, 800, 184, 246, 0, 1230,
       SplitReportId::R1},
      {"group27_ratio80_second_slot", ctx(27, 2019, true, "2", 80, 0), 1, 8, typed(1, 100), {}, 80, 6.4, 21.6, 0, 108,
       SplitReportId::R1},
      {"group22_2019_payer_type2_share20", ctx(22, 2019, true, "2", 100, 0), 0, 23, typed(0, 1000), {}, 500, 115, -277,
       892, 1230, SplitReportId::R4},
      {"group22_2019_notPayer_share75", ctx(22, 2019, false, "2", 100, 1), 0, 23, typed(0, 1000), {}, 750, 172.5, 0,
       307.5, 1230, SplitReportId::R3},
      {"group22_2019_notPayer_share20_second_slot", ctx(22, 2019, false, "2", 100, 0), 1, 8, typed(1, 100, firstSlotSplit),
       {1230, 0, 0, 0}, 20, 1.6, 0, 1070.4, 1338, SplitReportId::R3},
      {"group22_2019_notPayer_second_slot_alone", ctx(22, 2019, false, "2", 100, 0), 1, 8, typed(1, 100), {}, 20, 1.6,
       0, 86.4, 108, SplitReportId::R3},
      {"group22_2018_payer", ctx(22, 2018, true, "2", 100, 0), 0, 23, typed(0, 1000), {}, 500, 115, 615, 0, 1230,
       SplitReportId::R2},
      {"group22_2018_notPayer", ctx(22, 2018, false, "2", 100, 0), 0, 23, typed(0, 1000), {}, 1000, 230, 0, 0, 1230,
       SplitReportId::None},
      {"group22_2019_payer_type1_ratio80", ctx(22, 2019, true, "1", 80, 0), 0, 23, typed(0, 1000), {}, 400, 92, -172.4,
       910.4, 1230, SplitReportId::R7},
      {"group22_2019_notPayer_type1", ctx(22, 2019, false, "1", 80, 0), 0, 23, typed(0, 1000), {}, 200, 46, 0, 984,
       1230, SplitReportId::R5},
      {"group22_2019_payer_share100", ctx(22, 2019, true, "2", 100, 2), 0, 23, typed(0, 1000), {}, 500, 115, 615, 0,
       1230, SplitReportId::R2},
      {"group23_ratio0_whole_gross_to_zw", ctx(23, 2019, true, "2", 0, 0), 0, 23, typed(0, 1000), {}, 0, 0, 1230, 0,
       1230, SplitReportId::None},
      {"group26_notPayer_nothing_moves", ctx(26, 2019, false, "2", 100, 0), 0, 23, typed(0, 1000), {}, 1000, 230, 0, 0,
       1230, SplitReportId::R2},
      {"group26_payer_type1_ratio80", ctx(26, 2019, true, "1", 80, 0), 0, 23, typed(0, 1000), {}, 400, 92, 738, 0,
       1230, SplitReportId::R8},
      {"group26_2018_payer_type1", ctx(26, 2018, true, "1", 100, 0), 2, 8, typed(2, 100), {}, 50, 4, 54, 0, 108,
       SplitReportId::R9},
      {"group23_negative_net", ctx(23, 2019, true, "2", 80, 0), 0, 23, typed(0, -1000), {}, -800, -184, -246, 0, -1230,
       SplitReportId::R1},
      {"group22_2019_payer_negative_net", ctx(22, 2019, true, "2", 100, 0), 0, 23, typed(0, -1000), {}, -500, -115, 277,
       -892, -1230, SplitReportId::R4},
  };
  // clang-format on
  for (const SplitCase& t : cases) {
    // In group 22 from 2019 a payer keeps half: 500 and 115 of 1000.00 at 23 %. The cost part is
    // 20 % of 1000 plus the 115 not deducted, 223, so netZw becomes 223 - 500 = -277. The other 80
    // %, 892, goes to net00, and the register still adds up to 1230.
    SCOPED_TRACE(t.name);
    // The zero is the net on entering the box. It makes each row a first entry, which is split at
    // once; any other previous net would lead to the question instead.
    const SplitOutcome out = SplitNetExit(t.c, t.slot, t.rate, 0, t.before, t.grosses);
    ASSERT_EQ(out.action, SplitAction::Split);
    const auto k = static_cast<std::size_t>(t.slot);
    EXPECT_DOUBLE_EQ(out.after.net[k], t.net);
    EXPECT_DOUBLE_EQ(out.after.vat[k], t.vat);
    // A negative netZw beside a positive net is right for payers in group 22 from 2019. With type
    // 1 and a ratio of 80 the kept net is 400, the cost part is 20 % of 1000 + 138, that is
    // 227.60, and 227.60 - 400 = -172.40.
    EXPECT_DOUBLE_EQ(out.after.netZw, t.netZw);
    EXPECT_DOUBLE_EQ(out.after.net00, t.net00);
    // The tolerance covers the binary rounding of up to ten added doubles and is far below a cent,
    // so a grosz lost in the split still fails.
    EXPECT_NEAR(registerGross(out.after), t.invoiceGross, 0.0001);
    EXPECT_EQ(out.reportId, t.report);
    // The id and the message must agree: a report id without a text, or a text under None, would
    // pass the line above unnoticed.
    EXPECT_EQ(out.report.has_value(), t.report != SplitReportId::None);
  }
}

// In group 22 the split writes 108, the gross of 100.00 at 8 %, into the entry of its own slot.
// The 7 in the second slot fits no amount there, so finding it afterwards proves the entry was
// carried over and not worked out again.
TEST(VatSplit, CarSlotsRememberTheirGrossAndNoOtherSlotChanges) {
  SplitAmounts before = typed(2, 100);
  before.net[0] = 500;
  before.vat[0] = 115;
  const SplitOutcome out = SplitNetExit(ctx(22, 2019, true, "2", 100, 0), 2, 8, 0, before, {1230, 7, 0, 0});
  EXPECT_EQ(out.grosses, (SlotGrosses{1230, 7, 108, 0}));
  EXPECT_DOUBLE_EQ(out.after.net[0], 500);
  EXPECT_DOUBLE_EQ(out.after.vat[0], 115);
  // Groups 23 and 27 keep no grosses.
  EXPECT_EQ(SplitNetExit(ctx(23, 2019, true, "2", 80, 0), 0, 23, 0, typed(0, 1000), {}).grosses, (SlotGrosses{}));
}

// The report tells of a changed VAT, not of the split. With an empty VAT the same input gives R1,
// as the worked cases show, while here 246 still moves to netZw without a message.
TEST(VatSplit, ReportOnlyWhenTheVatBeforeDiffers) {
  // A VAT typed before the exit equal to the VAT kept: the split is made, no report.
  SplitAmounts before = typed(0, 1000);
  before.vat[0] = 184;
  const SplitOutcome out = SplitNetExit(ctx(23, 2019, true, "2", 80, 0), 0, 23, 0, before, {});
  EXPECT_EQ(out.action, SplitAction::Split);
  EXPECT_DOUBLE_EQ(out.after.netZw, 246);
  EXPECT_FALSE(out.report.has_value());
}

// ---- when the split runs, and question Q ---------------------------------------------------------------------

TEST(VatSplit, WhenTheExitSplitsOrAsks) {
  // Each row gives the net on entering the box, the net on leaving it and the VAT of the first
  // slot, which decide between doing nothing, splitting and asking.
  struct Case {
    const char* name;
    int group, slot;
    double netOnEnter, net, firstVat;
    SplitAction action;
  };
  // A net of zero before means a first entry and is split. A net that replaces an earlier one is
  // asked about. An equal net does nothing, except in the first slot of group 23, where an empty
  // VAT beside a net counts as a change. Differences of 0.0005 are taken as equal.
  const Case cases[] = {
      {"unchanged_net_group22", 22, 0, 1000, 1000, 115, SplitAction::None},
      {"unchanged_net_group23_second_slot", 23, 1, 100, 100, 0, SplitAction::None},
      {"group23_first_slot_empty_vat_counts_as_changed", 23, 0, 1000, 1000, 0, SplitAction::Question},
      {"group23_first_entry_with_empty_vat", 23, 0, 0, 0, 0, SplitAction::Split},
      {"group22_first_slot_empty_vat_is_no_change", 22, 0, 1000, 1000, 0, SplitAction::None},
      {"changed_net_group23", 23, 0, 1000, 900, 184, SplitAction::Question},
      {"changed_net_group26", 26, 3, 1000, 900, 0, SplitAction::Question},
      {"first_entry_group27", 27, 3, 0, 50, 0, SplitAction::Split},
      {"change_within_a_tenth_of_a_cent", 22, 1, 100, 100.0005, 0, SplitAction::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SplitAmounts a = typed(c.slot, c.net);
    // The VAT goes into the first slot whichever slot is left. The row for the second slot of
    // group 23 thus has an empty first VAT and an unchanged net, and shows that the empty-VAT rule
    // does not reach beyond the first slot.
    a.vat[0] = c.firstVat;
    EXPECT_EQ(SplitNetExit(ctx(c.group, 2019, true, "2", 80, 0), c.slot, 23, c.netOnEnter, a, {}).action, c.action);
  }
}

// The amounts are a net overtyped from 1000 to 900 beside the VAT and netZw that 1000.00 gives at
// 80 %. SplitNetExit merely returns the question; the caller shows it and then applies
// RestoreSlotNet for No or EmptyRegisterAmounts for Yes.
TEST(VatSplit, QuestionQTextsAndAnswers) {
  SplitAmounts a = typed(0, 900);
  a.vat[0] = 184;
  a.netZw = 246;
  const SplitOutcome q23 = SplitNetExit(ctx(23, 2019, true, "2", 80, 0), 0, 23, 1000, a, {});
  ASSERT_EQ(q23.action, SplitAction::Question);
  EXPECT_EQ(q23.after, a);  // nothing written before the answer
  EXPECT_EQ(q23.question->caption, "Zmiana zapisów VAT     23 %  dla    80.00 % Netto");
  // In group 23 the nets are padded to twelve characters with a decimal point and no grouping, so
  // the blanks before 900.00 and 1000.00 are part of the text. The ratio is padded to eight.
  EXPECT_EQ(q23.question->text,
            "Zmiana istniejącej kwoty Netto : \r\r      900.00  - Kwota Netto ( wprowadzona ) \r     1000.00  - Kwota "
            "Netto ( poprzednia ) \r\rProgram wyzeruje wszystkie zapisy aby \rponownie wyliczyć różnice NETTO i VAT "
            "\rdodawane do pozycji VAT ZW \rwynikające ze współczynnika proporcji =    80.00 %\r\rWprowadź ponownie "
            "kwoty NETTO dla odpowiednich stawek VAT. ");
  // Groups 22 and 26 show the two nets grouped.
  const SplitOutcome q22 = SplitNetExit(ctx(22, 2019, true, "2", 100, 0), 0, 23, 1000, a, {});
  EXPECT_TRUE(Holds(q22.question->text, "\r\r" + G(900) + "  - Kwota Netto ( wprowadzona ) \r" + G(1000) +
                                            "  - Kwota Netto ( poprzednia ) \r"));
  // The lock comes with the question too, before it is answered, because a net already stands in
  // the register at that moment.
  EXPECT_TRUE(q22.lockCostShare);
  // No puts the previous net back and keeps the rest; Yes empties the ten amounts.
  const SplitAmounts no = RestoreSlotNet(a, 0, 1000);
  // The value put back is the net on entering, which the caller must have kept: the amounts handed
  // back with the question hold the newly typed 900.
  EXPECT_DOUBLE_EQ(no.net[0], 1000);
  EXPECT_DOUBLE_EQ(no.vat[0], 184);
  EXPECT_DOUBLE_EQ(no.netZw, 246);
  EXPECT_EQ(EmptyRegisterAmounts(), SplitAmounts{});
}

// The first call leaves the net at 5, the same as on entering, so the lock depends on a net being
// there and not on a split being made. A zero net leaves the share open, and group 26 does not
// lock it even with 1000 typed.
TEST(VatSplit, CostShareLockedOnceANetExistsInGroup22Only) {
  EXPECT_TRUE(SplitNetExit(ctx(22, 2019, true, "2", 100, 0), 2, 8, 5, typed(2, 5), {}).lockCostShare);
  EXPECT_FALSE(SplitNetExit(ctx(22, 2019, true, "2", 100, 0), 2, 8, 0, typed(2, 0), {}).lockCostShare);
  EXPECT_FALSE(SplitNetExit(ctx(26, 2019, true, "2", 100, 0), 0, 23, 0, typed(0, 1000), {}).lockCostShare);
}

// ---- the warnings on entering the first net -------------------------------------------------------------------

TEST(VatSplitEntry, WarningSelectionTable) {
  // The last field is the share the entry hands back. Entering the first net sets the share as
  // well as choosing the warning, so both are checked in one row.
  struct Case {
    const char* name;
    int group, year;
    double ratio;
    bool payer;
    int choice;
    EntryWarningId warning;
    double share;  // CarCostShare after the entry
  };
  // In group 22 a ratio of 100 leads to W1, W3 or W4 and a lower one to W2 or W5. The rows for
  // 2018 ignore the choice. From 2019 choice 2 gives W1 or W2, and a smaller share gives W3 to a
  // non-payer and W4 or W5 to a payer. Non-payers with a ratio of 80 get no warning.
  const Case cases[] = {
      {"g22_2018_ratio100_payer", 22, 2018, 100, true, 0, EntryWarningId::W1, 1.0},
      {"g22_2018_ratio80_payer", 22, 2018, 80, true, 1, EntryWarningId::W2, 1.0},
      {"g22_2018_notPayer", 22, 2018, 80, false, 0, EntryWarningId::None, 1.0},
      {"g22_2019_ratio100_notPayer_choice2", 22, 2019, 100, false, 2, EntryWarningId::W1, 1.0},
      {"g22_2019_ratio100_notPayer_choice0", 22, 2019, 100, false, 0, EntryWarningId::W3, 0.2},
      {"g22_2019_ratio100_payer_choice2", 22, 2019, 100, true, 2, EntryWarningId::W1, 1.0},
      {"g22_2019_ratio100_payer_choice1", 22, 2019, 100, true, 1, EntryWarningId::W4, 0.75},
      {"g22_2019_ratio80_payer_choice2", 22, 2019, 80, true, 2, EntryWarningId::W2, 1.0},
      {"g22_2019_ratio80_payer_choice0", 22, 2019, 80, true, 0, EntryWarningId::W5, 0.2},
      {"g22_2019_ratio80_notPayer", 22, 2019, 80, false, 1, EntryWarningId::None, 0.75},
      {"g22_2019_no_choice_keeps_share", 22, 2019, 100, true, -1, EntryWarningId::W4, 0.5},
      {"g26_ratio100", 26, 2019, 100, false, 0, EntryWarningId::W6, 0.5},
      {"g26_ratio80", 26, 2015, 80, true, 0, EntryWarningId::W7, 0.5},
      {"g23", 23, 2019, 100, true, 0, EntryWarningId::W8, 0.5},
      {"g27", 27, 2010, 40, false, 2, EntryWarningId::W8, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SplitContext sc = ctx(c.group, c.year, c.payer, "2", c.ratio, c.choice);
    sc.carCostShare = 0.5;  // as the previous document left it
    const EntryOutcome out = EntryWarning(sc);
    EXPECT_EQ(out.warning, c.warning);
    // The 0.5 set above belongs to none of the three choices, so it shows when the share is left
    // alone: in groups 23, 26 and 27 and with no choice made. Group 22 before 2019 resets it to
    // 1.0, even where no warning is given.
    EXPECT_DOUBLE_EQ(out.carCostShare, c.share);
    // The id and the notice must agree here as well. The assertion stops the test on a mismatch,
    // before the caption and kind are compared.
    ASSERT_EQ(out.notice.has_value(), c.warning != EntryWarningId::None);
    if (out.notice) {
      EXPECT_EQ(out.notice->caption, "Informacja");
      EXPECT_EQ(out.notice->kind, Notice::Kind::Information);
    }
  }
}

// The messages differ in small blanks that must be kept. W1, W3, W4 and W6 have a blank before the
// line break in their last sentence and W2, W5, W7 and W8 have none, while W6 to W8 also lack the
// blank after the last comma.
TEST(VatSplitEntry, WarningTexts) {
  const std::string head22 = "Uwaga. Zmiana obliczenia VAT.\r\rGr. 22";
  // Shared by W1, W2, W4 and W5. W3 goes to a non-payer and leaves out the 50 % VAT, so its
  // heading is written out in its own entry.
  const std::string fuel = " - 50% VAT Wydatki na paliwo i inne-sam.osob.";
  // Shared by the three warnings that join the half with the ratio, W2, W5 and W7. The blanks
  // before 80.00 are the padding of the ratio to eight characters.
  const std::string ratioLines =
      "Program wyliczy 50% wprowadzonej kwoty Netto. \r\rDla typu zakupów związanych ze sprzedażą Opod.i "
      "Zwolnioną\rprogram dodatkowo wyliczy zmniejszenie kwoty Netto \ruwzględniając współczynnik zmniejszający    "
      "80.00 %\r\rWprowadź 100% kwoty netto z faktury.\r\rW uzupełnieniu kosztów\r";
  const std::map<EntryWarningId, std::string> expected = {
      {EntryWarningId::W1,
       head22 + fuel +
           "\r\rWprowadź 100% kwoty netto z faktury.\rProgram wyliczy 50% wprowadzonej kwoty Netto. \r\rW uzupełnieniu "
           "kosztów\rNetto ZW zwiększone o różnice Netto + VAT\r\rZmiana kwoty netto powoduje wyzerowanie wszystkich "
           "\rskładników VAT, aby ponownie wyliczyć prawidłowe dane."},
      {EntryWarningId::W2, head22 + fuel + "\r\r" + ratioLines +
                               "Netto ZW zwiększone o różnice Netto + VAT\r\rZmiana kwoty netto powoduje wyzerowanie "
                               "wszystkich\rskładników VAT, aby ponownie wyliczyć prawidłowe dane."},
      {EntryWarningId::W3,
       head22 +
           " -Wydatki na paliwo i inne-sam.osob.\r\rWprowadź 100% kwoty netto z faktury.\rProgram wyliczy 75% "
           "wprowadzonej kwoty Netto. \r\rW uzupełnieniu kosztów\rNetto NKUP=0% skorygowane o różnice Netto + "
           "VAT\rwyliczoną do wysokości 75% wartości faktury wg wzoru \r75% (Brutto)\r\rZmiana kwoty netto powoduje "
           "wyzerowanie wszystkich \rskładników VAT, aby ponownie wyliczyć prawidłowe dane."},
      {EntryWarningId::W4,
       head22 + fuel +
           "\r\rWprowadź 100% kwoty netto z faktury.\rProgram wyliczy 50% wprowadzonej kwoty Netto. \r\rW uzupełnieniu "
           "kosztów\rNetto ZW skorygowane o różnice Netto + VAT\rwyliczoną do wysokości 75% wartości faktury wg wzoru "
           "\r75% (Netto + nieodliczony VAT)\r\rZmiana kwoty netto powoduje wyzerowanie wszystkich \rskładników VAT, "
           "aby ponownie wyliczyć prawidłowe dane."},
      {EntryWarningId::W5,
       head22 + fuel + "\r\r" + ratioLines +
           "Netto ZW skorygowane o różnice Netto + VAT\rwyliczoną do wysokości 75% wartości faktury "
           "wg wzoru \r75% (Netto + nieodliczony VAT)\r\rZmiana kwoty netto powoduje wyzerowanie "
           "wszystkich\rskładników VAT, aby ponownie wyliczyć prawidłowe dane."},
  };
  // One set of arguments serves all five texts. The ratio of 80 appears in W2 and W5, and the 75 %
  // in W3, W4 and W5; the others must come out without them, so a value printed in the wrong
  // message fails here.
  for (const auto& [id, text] : expected) EXPECT_EQ(EntryWarningText(id, 22, 80, "75%"), text) << static_cast<int>(id);

  const std::string head26 = "Uwaga. Zmiana obliczenia VAT.\r\rGr. 26 - 50% VAT ZAKUP ŚRODKÓW TRW.-zakup sam.osob.";
  // The share text is empty for groups 23 and 26, whose messages do not mention a cost share.
  EXPECT_EQ(EntryWarningText(EntryWarningId::W6, 26, 100, ""),
            head26 +
                "\r\rWprowadź 100% kwoty netto z faktury.\rProgram wyliczy 50% wprowadzonej kwoty Netto. \r\rW "
                "uzupełnieniu kosztów\rNetto ZW skorygowane o różnice Netto + VAT\r\rZmiana kwoty netto powoduje "
                "wyzerowanie wszystkich \rskładników VAT,aby ponownie wyliczyć prawidłowe dane.");
  EXPECT_EQ(EntryWarningText(EntryWarningId::W7, 26, 80, ""),
            head26 + "\r\r" + ratioLines +
                "Netto ZW skorygowane o różnice Netto + VAT\r\rZmiana kwoty netto powoduje wyzerowanie "
                "wszystkich\rskładników VAT,aby ponownie wyliczyć prawidłowe dane.");
  // The group number is printed in the heading, so W8 reads differently in 23 and 27. The text for
  // 23 is the one checked.
  EXPECT_EQ(EntryWarningText(EntryWarningId::W8, 23, 80, ""),
            "Uwaga. Zmiana obliczenia VAT.\r\rGr. 23 - ZAKUPY-związane ze sprzedażą Opod.i Zwolnioną.\r\rWprowadź 100% "
            "kwoty netto z faktury.\r\rProgram wyliczy zmniejszenie kwoty Netto \ruwzględniając współczynnik "
            "zmniejszający    80.00 %\r\rW uzupełnieniu kosztów\rNetto ZW skorygowane o różnice Netto + VAT\r\rZmiana "
            "kwoty netto powoduje wyzerowanie wszystkich\rskładników VAT,aby ponownie wyliczyć prawidłowe dane.");
}

// ---- the reports ---------------------------------------------------------------------------------------------

TEST(VatSplitReports, SelectionTable) {
  // The year, payer, purchase type and choice together pick the report. The typed amounts play no
  // part, so SplitReportFor can be asked with the settings alone.
  struct Case {
    const char* name;
    int group, year;
    bool payer;
    const char* type;
    int choice;
    SplitReportId report;
  };
  // Types 2, 3 and empty share one branch and type 1 has its own; groups 23 and 27 give R1
  // whatever the type. In 22 and 26 before 2019 a payer gets R2 or R9 and a non-payer nothing.
  // From 2019 type 1 for a non-payer in 22 is R5 even with choice 2, while group 26 gives R8
  // without a payer too.
  const Case cases[] = {
      {"type2_g22_2019_notPayer_choice2", 22, 2019, false, "2", 2, SplitReportId::R2},
      {"type2_g22_2019_notPayer_choice0", 22, 2019, false, "2", 0, SplitReportId::R3},
      {"type2_g22_2019_payer_choice2", 22, 2019, true, "2", 2, SplitReportId::R2},
      {"type2_g22_2019_payer_choice1", 22, 2019, true, "2", 1, SplitReportId::R4},
      {"type2_g26_2019_notPayer", 26, 2019, false, "2", 0, SplitReportId::R2},
      {"type3_g26_2019_payer", 26, 2019, true, "3", 0, SplitReportId::R2},
      {"type2_g22_2018_payer", 22, 2018, true, "2", 0, SplitReportId::R2},
      {"type2_g26_2018_payer", 26, 2018, true, "2", 1, SplitReportId::R2},
      {"type1_g22_2019_notPayer", 22, 2019, false, "1", 2, SplitReportId::R5},
      {"type1_g22_2019_payer_choice2", 22, 2019, true, "1", 2, SplitReportId::R6},
      {"type1_g22_2019_payer_choice0", 22, 2019, true, "1", 0, SplitReportId::R7},
      {"type1_g26_2019", 26, 2019, false, "1", 0, SplitReportId::R8},
      {"type1_g22_2018_payer", 22, 2018, true, "1", 0, SplitReportId::R9},
      {"type1_g26_2018_payer", 26, 2018, true, "1", 0, SplitReportId::R9},
      {"type1_g22_2018_notPayer", 22, 2018, false, "1", 0, SplitReportId::None},
      {"type2_g26_2018_notPayer", 26, 2018, false, "2", 0, SplitReportId::None},
      {"empty_type_g22_2019_payer", 22, 2019, true, "", 0, SplitReportId::R4},
      {"g23", 23, 2019, false, "1", 0, SplitReportId::R1},
      {"g27", 27, 2018, true, "2", 0, SplitReportId::R1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SplitReportFor(ctx(c.group, c.year, c.payer, c.type, 80, c.choice)), c.report) << c.name;
}

TEST(VatSplitReports, R1OfTheCoefficientSplit) {
  const SplitOutcome out = SplitNetExit(ctx(23, 2019, true, "2", 80, 0), 0, 23, 0, typed(0, 1000), {});
  ASSERT_TRUE(out.report);
  EXPECT_EQ(out.report->kind, Notice::Kind::Information);
  EXPECT_EQ(out.report->caption, "Zmiana VAT     23 %  dla    80.00 % Netto");
  EXPECT_EQ(out.report->text,
            "Zmiana kwoty Netto : \r\r     1000.00  - Kwota Netto ( wprowadzona ) \r       230.00  - Kwota VAT ( "
            "wyliczona wstępnie ) \r\rProgram obliczył    80.00 % wprowadzonej kwoty Netto\r      800.00  - Kwota "
            "Netto ( do wyliczeń ) \r      200.00  - Różnica kwoty Netto do ZW \r\rProgram dokona ponownego "
            "wyliczenia VAT\r      184.00  - Kwota VAT ( z wyliczenia) \r       46.00  - Różnica kwoty VAT do ZW "
            "\r\rProgram zapisał zmianę VAT wynikającą z wyliczenia.\rW uzupełnieniu kosztów\rNetto ZW skorygowane o "
            "różnice Netto + VAT\r\r      246.00  - Różnice kwot Netto + VAT przeniesione do ZW \r\rSprawdź czy kwota "
            "Brutto jest zgodna z fakturą.");
}

// For a non-payer the share is taken from the gross: 75 % of 1230.00 is 922.50, which equals the
// kept 750 + 172.50, and the remaining 307.50 goes to net00. Nothing goes to netZw.
TEST(VatSplitReports, R3ShowsTheCostPartAndNkup) {
  const SplitOutcome out = SplitNetExit(ctx(22, 2019, false, "2", 100, 1), 0, 23, 0, typed(0, 1000), {});
  ASSERT_TRUE(out.report);
  EXPECT_EQ(out.report->caption, "Zmiana VAT     23 %  dla Netto do 75% rozl.kosztów");
  // The last two amounts are written out with a decimal comma and their blanks instead of through
  // G, which fixes the form of a grouped amount independently of the formatter.
  EXPECT_EQ(out.report->text,
            "Zmiana kwoty Netto : \r\r" + G(1000) + "  - Kwota Netto ( wprowadzona ) \r" + G(230) +
                "  - Kwota VAT ( wyliczona wstępnie ) \r\rProgram obliczył 75% wprowadzonej kwoty netto\r" + G(750) +
                "  - Kwota Netto ( do wyliczeń ) \r\rWyliczenie VAT do rozliczenia\r" + G(172.5) +
                "  - Kwota VAT ( z wyliczenia) \rProgram zapisał zmianę VAT wynikającą z wyliczenia.\r\rW uzupełnieniu "
                "kosztów\rNetto NKUP skorygowane o różnice Netto i VAT do wysokości :\r75% (Brutto) =          "
                "922,50\r\r         307,50  - NKUP (Koszty niestanowiące) przeniesione do 0%\r\rSprawdź czy kwota "
                "Brutto jest zgodna z fakturą.");
}

// Each notice is read without first asserting that it is there. A selection change that yields no
// report would make these lines read an empty optional, so add an assertion when changing the
// inputs.
TEST(VatSplitReports, R2R4AndR5Texts) {
  const SplitOutcome r2 = SplitNetExit(ctx(22, 2018, true, "2", 100, 0), 0, 23, 0, typed(0, 1000), {});
  EXPECT_EQ(r2.report->caption, "Zmiana VAT     23 %  dla 50% Netto");
  EXPECT_EQ(r2.report->text,
            "Zmiana kwoty Netto : \r\r" + G(1000) + "  - Kwota Netto ( wprowadzona ) \r" + G(230) +
                "  - Kwota VAT ( wyliczona wstępnie ) \r\rProgram obliczył 50% wprowadzonej kwoty netto\r" + G(500) +
                "  - Kwota 50% Netto ( do wyliczeń ) \r" + G(500) +
                "  - Różnica kwoty Netto do ZW \r\rWyliczenie VAT do rozliczenia\r" + G(115) +
                "  - Kwota VAT ( z wyliczenia) \r" + G(115) +
                "  - Różnica kwoty VAT do ZW \r\rProgram zapisał zmianę VAT wynikającą z wyliczenia.\rW uzupełnieniu "
                "kosztów\rNetto ZW skorygowane o różnice Netto i VAT\r\r" +
                G(615) +
                "  - Różnice kwot Netto i VAT przeniesione do ZW \r\rSprawdź czy kwota Brutto jest zgodna z fakturą.");

  // The same payer settings as the worked case with a 20 % share: 20 % of 1000 + 115 is 223, and
  // 223 less the 500 kept gives the -277 shown for ZW. Unlike R1 to R3, this report ends after the
  // NKUP line, without the request to check the gross.
  const SplitOutcome r4 = SplitNetExit(ctx(22, 2019, true, "2", 100, 0), 0, 23, 0, typed(0, 1000), {});
  EXPECT_EQ(r4.report->caption, "Zmiana VAT     23 %  dla  50% Netto do 20% rozl.kosztów");
  EXPECT_EQ(r4.report->text,
            "Zmiana kwoty Netto : \r\r" + G(1000) + "  - Kwota Netto ( wprowadzona ) \r" + G(230) +
                "  - Kwota VAT ( wyliczona wstępnie ) \r\rProgram obliczył 50% wprowadzonej kwoty netto\r" + G(500) +
                "  - Kwota Netto ( do wyliczeń ) \r\rWyliczenie VAT do rozliczenia\r" + G(115) +
                "  - Kwota VAT ( z wyliczenia) \r" + G(115) +
                "  - Kwota VAT ( nieodliczona ) \r\rProgram zapisał zmianę VAT wynikającą z wyliczenia.\r\rW "
                "uzupełnieniu kosztów\rNetto ZW skorygowane o różnice Netto i VAT do wysokości :\r20% (Netto + "
                "nieodliczony VAT) = " +
                G(223) + "\r\r" + G(-277) + "  - Różnice kwot Netto i VAT przeniesione do ZW \r\r" + G(892) +
                "  - NKUP (Koszty niestanowiące) przeniesione do 0%");

  // R5 tells of settings that do not fit together, type 1 with a ratio for a non-payer, and names
  // no amounts. The split is still made, as the worked cases show for the same input: 200, 46 and
  // 984.
  const SplitOutcome r5 = SplitNetExit(ctx(22, 2019, false, "1", 80, 0), 0, 23, 0, typed(0, 1000), {});
  EXPECT_EQ(r5.report->caption, "UWAGA BŁĄD");
  EXPECT_EQ(r5.report->text,
            "Sprawdź ustawienia w zakładce <Firma> \r\r- Zmień ustawienia na TAK-płatnik podatku VAT\r- Zmień błędny "
            "współczynnik    80.00 %\r- Wprowadź 100%\r\r- Na koniec wróć do ustawień jako NIEvatowiec.");
}

// The places where the four slots word their reports differently.
TEST(VatSplitReports, SlotWordingTable) {
  // One row checks one wording in all four slots. The settings of the row choose the report, and
  // the slot chooses the variant of its text.
  struct Case {
    const char* name;
    SplitContext c;
    std::array<const char*, 4> expected;  // a piece of the report of each slot
    bool caption;                         // the piece is looked for in the caption, else in the text
  };
  // A blank more or less is a real difference here. In R6 the second slot has one blank fewer
  // before the rate, and in R7 the first has a narrower ratio. Rows with four equal pieces, such
  // as R2 from 2019 and R8, pin that those reports do not vary, so the slots cannot be made to
  // share one wording.
  const Case cases[] = {
      {"R1_zw_line",
       ctx(23, 2019, true, "2", 80, 0),
       {"\rNetto ZW skorygowane o różnice Netto + VAT\r", "\rNetto ZW zwiększone o różnice Netto + VAT\r",
        "\rNetto ZW zwiększone o różnice Netto + VAT\r", "\rNetto ZW zwiększone o różnice Netto + VAT\r"},
       false},
      {"R2_before_2019_zw_line",
       ctx(22, 2018, true, "2", 100, 0),
       {"\rNetto ZW skorygowane o", "\rNetto ZW zwiększone o", "\rNetto ZW skorygowane o", "\rNetto ZW zwiększone o"},
       false},
      {"R2_from_2019_zw_line",
       ctx(26, 2019, true, "2", 100, 0),
       {"\rNetto ZW skorygowane o", "\rNetto ZW skorygowane o", "\rNetto ZW skorygowane o", "\rNetto ZW skorygowane o"},
       false},
      {"R6_zw_line",
       ctx(22, 2019, true, "1", 80, 2),
       {"\rNetto ZW zwiększone o różnice Netto i VAT\r", "\rNetto ZW zwiększone o", "\rNetto ZW skorygowane o",
        "\rNetto ZW skorygowane o"},
       false},
      {"R8_zw_line",
       ctx(26, 2019, true, "1", 80, 0),
       {"\rNetto ZW skorygowane o", "\rNetto ZW skorygowane o", "\rNetto ZW skorygowane o", "\rNetto ZW skorygowane o"},
       false},
      {"R9_zw_line",
       ctx(22, 2018, true, "1", 80, 0),
       {"\rNetto ZW skorygowane o", "\rNetto ZW zwiększone o", "\rNetto ZW zwiększone o", "\rNetto ZW skorygowane o"},
       false},
      {"R6_caption",
       ctx(22, 2019, true, "1", 80, 2),
       {"Zmiana VAT      8 %  dla  50% Netto * współczynnik   80.00 %",
        "Zmiana VAT     8 %  dla  50% Netto * współczynnik   80.00 %",
        "Zmiana VAT      8 %  dla  50% Netto * współczynnik   80.00 %",
        "Zmiana VAT      8 %  dla  50% Netto * współczynnik   80.00 %"},
       true},
      {"R7_caption_ratio_width",
       ctx(22, 2019, true, "1", 80, 1),
       {"Zmiana VAT      8 %  dla  50% Netto*współcz. 80.00 %  do 75% rozl.kosztów",
        "Zmiana VAT      8 %  dla  50% Netto*współcz.   80.00 %  do 75% rozl.kosztów",
        "Zmiana VAT      8 %  dla  50% Netto*współcz.   80.00 %  do 75% rozl.kosztów",
        "Zmiana VAT      8 %  dla  50% Netto*współcz.   80.00 %  do 75% rozl.kosztów"},
       true},
      {"R7_empty_line_before_vat",
       ctx(22, 2019, true, "1", 80, 1),
       {"( do wyliczeń ) \r\rWyliczenie VAT do rozliczenia", "( do wyliczeń ) \rWyliczenie VAT do rozliczenia",
        "( do wyliczeń ) \rWyliczenie VAT do rozliczenia", "( do wyliczeń ) \rWyliczenie VAT do rozliczenia"},
       false},
      {"R8_caption",
       ctx(26, 2019, true, "1", 80, 0),
       {"Zmiana VAT      8 %  dla  50% Netto * współczynnik   80.00 %",
        "Zmiana VAT      8 %  dla  50% Netto * współczynnik   80.00 %",
        "Zmiana VAT      8 %  dla  50% Netto * współczynnik   80.00 %",
        "Zmiana VAT      8 %  dla  50% Netto * współczynnik   80.00 %"},
       true},
      {"R9_caption_without_blank",
       ctx(22, 2018, true, "1", 80, 0),
       {"Zmiana VAT     8 %  dla  50% Netto * współczynnik   80.00 %",
        "Zmiana VAT     8 %  dla  50% Netto * współczynnik   80.00 %",
        "Zmiana VAT     8 %  dla  50% Netto * współczynnik   80.00 %",
        "Zmiana VAT     8 %  dla  50% Netto * współczynnik   80.00 %"},
       true},
  };
  for (const Case& c : cases) {
    for (int slot = 0; slot < VatSlotCount; ++slot) {
      SCOPED_TRACE(std::string(c.name) + " slot " + std::to_string(slot + 1));
      // A first entry of 100.00 at 8 % with an empty VAT, so each row yields a report. The single
      // digit of the rate also shows the padding in front of it.
      const SplitOutcome out = SplitNetExit(c.c, slot, 8, 0, typed(slot, 100), {});
      ASSERT_TRUE(out.report);
      const std::string& where = c.caption ? out.report->caption : out.report->text;
      // Captions are compared whole, since their differences are in the blanks; a text is searched
      // for the piece that varies.
      if (c.caption) EXPECT_EQ(where, c.expected[static_cast<std::size_t>(slot)]);
      else EXPECT_TRUE(Holds(where, c.expected[static_cast<std::size_t>(slot)]));
    }
  }
  // R6's and R8's texts begin their ratio line alike.
  const SplitOutcome r6 = SplitNetExit(ctx(22, 2019, true, "1", 80, 2), 0, 23, 0, typed(0, 1000), {});
  // 400 is 1000.00 times 80 % times 50 %, the net a payer keeps with type 1.
  EXPECT_TRUE(Holds(r6.report->text, "\rProgram obliczył    80.00 % * 50% wprowadzonej kwoty Netto\r" + G(400) +
                                         "  - Kwota Netto ( do wyliczeń ) \r"));
}

// ---- the purchase-type list and the cost-share list ------------------------------------------------------------

struct Played {
  // Records the questions and the plain messages apart, so a test can tell that a code merely
  // informed the user or had to ask.
  std::vector<Notice> asked;
  std::vector<Notice> shown;
  bool answer = true;
  // The function returned refers to this object and reads the answer when the question is asked.
  // The object must therefore outlive the call it is passed to and must not be moved meanwhile.
  QuestionAsk ask() {
    return [this](const Notice& n) {
      asked.push_back(n);
      return answer;
    };
  }
  NoticeSink notify() {
    return [this](const Notice& n) { shown.push_back(n); };
  }
};

// Nets, VATs and both cost positions are filled, so clearing the wrong group of amounts is
// noticed. The nets with net00 and netZw add up to 1225 and the VATs to 123.80; the non-zero net
// sum and the positive VAT sum decide the branches for the correction codes.
SplitAmounts someAmounts() {
  SplitAmounts a;
  a.net = {500, 100, 0, 10};
  a.vat = {115, 8, 0, 0.8};
  a.net00 = 892;
  a.netZw = -277;
  return a;
}

// Code 7 carries just the VAT, so the nets, net00 and netZw go to zero and the VAT stays. Its sum
// of 123.80 is above zero, which adds the second message and moves the focus to the first VAT box
// for correction.
TEST(PurchaseTypes, Code7ClearsTheNetsKeepsAPositiveVatAndFocusesIt) {
  Played p;
  std::string code = "7";
  SplitAmounts a = someAmounts();
  const PurchaseTypeOutcome out = ClosePurchaseType(20, 100, code, a, p.ask(), p.notify());
  EXPECT_FALSE(out.editingEnabled);
  EXPECT_TRUE(out.headerChanged);
  EXPECT_EQ(a.net, (std::array<double, 4>{0, 0, 0, 0}));
  EXPECT_EQ(a.net00, 0);
  EXPECT_EQ(a.netZw, 0);
  EXPECT_EQ(a.vat, someAmounts().vat);
  // The order matters: first what the code means, then the complaint about the positive VAT.
  ASSERT_EQ(p.shown.size(), 2u);
  EXPECT_EQ(p.shown[0].caption, "Informacja !");
  EXPECT_EQ(p.shown[0].text,
            "Zapisy z tym kodem nie wchodzą do rejestru zakupów VAT.\r\rPrzenoszona jest tylko suma VAT wprowadzona "
            "wyżej do deklaracji VAT-7. ");
  EXPECT_EQ(p.shown[1].text, "Dla tego kodu suma VAT NIE MOŻE być wartością DODATNIĄ.");
  EXPECT_EQ(out.focus, PurchaseTypeFocus::FirstVat);
  EXPECT_TRUE(p.asked.empty());
}

// Codes 5, 6 and 8 clear the nets when their sum is not zero and give one message. Code 7 reports
// a changed header even where there was no net to clear. The first row keeps a positive VAT under
// code 5 without a second message, so the sign check belongs to code 7.
TEST(PurchaseTypes, CorrectionCodesTable) {
  struct Case {
    const char* name;
    const char* code;
    SplitAmounts before;
    bool changed;
    size_t messages;
    PurchaseTypeFocus focus;
  };
  SplitAmounts negativeVat;
  negativeVat.vat[0] = -50;
  SplitAmounts zeroTotal;  // nets that add up to zero are left alone by 5, 6 and 8
  zeroTotal.net[0] = 100;
  zeroTotal.netZw = -100;
  const Case cases[] = {
      {"code5_with_nets", "5", someAmounts(), true, 1, PurchaseTypeFocus::PurchaseBox},
      {"code6_without_nets", "6", negativeVat, false, 1, PurchaseTypeFocus::PurchaseBox},
      {"code8_nets_adding_to_zero", "8", zeroTotal, false, 1, PurchaseTypeFocus::PurchaseBox},
      {"code7_negative_vat", "7", negativeVat, true, 1, PurchaseTypeFocus::PurchaseBox},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Played p;
    std::string code = c.code;
    SplitAmounts a = c.before;
    const PurchaseTypeOutcome out = ClosePurchaseType(21, 100, code, a, p.ask(), p.notify());
    EXPECT_FALSE(out.editingEnabled);
    EXPECT_EQ(out.headerChanged, c.changed);
    EXPECT_EQ(p.shown.size(), c.messages);
    EXPECT_EQ(out.focus, c.focus);
    // The VAT survives in each row, also where the nets are cleared, since a correction of the VAT
    // alone is still to be entered.
    EXPECT_EQ(a.vat, c.before.vat);
    if (c.changed) {
      EXPECT_EQ(a.net[0], 0);
    }
  }
}

// The question points to the register that applies the ratio, 27 for group 25 and 23 for groups 20
// and 21. It touches no amounts, whatever the answer, as these groups are not split.
TEST(PurchaseTypes, Code1InGroups20_21_25) {
  for (int group : {20, 21, 25}) {
    for (bool yes : {true, false}) {
      SCOPED_TRACE(std::to_string(group) + (yes ? " Yes" : " No"));
      Played p;
      p.answer = yes;
      std::string code = "1";
      SplitAmounts a = someAmounts();
      const PurchaseTypeOutcome out = ClosePurchaseType(group, 80, code, a, p.ask(), p.notify());
      ASSERT_EQ(p.asked.size(), 1u);
      EXPECT_EQ(p.asked[0].caption, "Uwaga - Zmiana !");
      EXPECT_EQ(p.asked[0].text,
                std::string("Dla Kodu Zakupu = 1 uwzględniającego współczynnik proporcji\rprzewidziany jest nowy "
                            "rejestr z grupy ") +
                    (group == 25 ? "27" : "23") +
                    ".\r\rKod zakupu = 1 jest dostępny ze względu na konieczność \ruwzględnienia zapisów we "
                    "wcześniejszych wersjach programu.\r\rCzy chcesz zmienić Kod zakupu ?");
      // Yes keeps the picked code 1 with a beep and no header change. No writes 2 into the
      // caller's string, and that replacement is what marks the header as changed.
      EXPECT_EQ(code, yes ? "1" : "2");
      EXPECT_EQ(out.beep, yes);
      EXPECT_EQ(out.headerChanged, !yes);
      EXPECT_EQ(a, someAmounts());
      EXPECT_TRUE(out.editingEnabled);
      EXPECT_FALSE(out.firstNetCaption);
    }
  }
}

// Switching between codes 1 and 2 changes how the kept net is worked out, so amounts from the
// other code cannot stay. Yes keeps the picked code, empties all amounts and moves to the first
// net to type them again. No puts the other code in and leaves amounts and focus alone.
TEST(PurchaseTypes, Codes1And2InTheCarGroups) {
  struct Case {
    const char* name;
    int group;
    const char* code;
    bool yes;
    const char* codeAfter;
    const char* caption;
  };
  const Case cases[] = {
      {"g22_code1_yes", 22, "1", true, "1", "Netto 50% * współcz."},
      {"g22_code1_no", 22, "1", false, "2", "Netto 50%"},
      {"g26_code2_yes", 26, "2", true, "2", "Netto 50%"},
      {"g26_code2_no", 26, "2", false, "1", "Netto 50% * współcz."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Played p;
    p.answer = c.yes;
    std::string code = c.code;
    SplitAmounts a = someAmounts();
    const PurchaseTypeOutcome out = ClosePurchaseType(c.group, 75, code, a, p.ask(), p.notify());
    ASSERT_EQ(p.asked.size(), 1u);
    EXPECT_EQ(code, c.codeAfter);
    EXPECT_EQ(out.amountsEmptied, c.yes);
    EXPECT_EQ(a, c.yes ? SplitAmounts{} : someAmounts());
    EXPECT_EQ(out.focus, c.yes ? PurchaseTypeFocus::FirstNet : PurchaseTypeFocus::Stay);
    // The caption follows the code after the answer, not the one picked: code 1 refused in group
    // 22 ends as 2 and shows the plain 50 % caption.
    EXPECT_EQ(out.firstNetCaption.value_or(""), c.caption);
    EXPECT_EQ(out.firstVatCaption.value_or(""), "VAT");
    // The header counts as changed for No as well, although the amounts stay, because the code or
    // the caption has been set.
    EXPECT_TRUE(out.headerChanged);
  }
  // The ratio in the code-1 question: 75 as three blanks and "75.00", then " %".
  EXPECT_EQ(CarPurchaseCode1Question(75).text,
            "Dla Kodu Zakupu = 1 uwzględniającego współczynnik proporcji\rkonieczne jest ponowne wyliczenie VAT 50% * "
            "współczynnik.\r\rProgram wyzeruje wszystkie zapisy aby \rponownie móc wyliczyć różnice NETTO i VAT "
            "\rdodawane do pozycji VAT ZW \rwynikające ze współczynnika proporcji =    75.00 %\r\rWprowadź ponownie "
            "kwoty NETTO dla odpowiednich stawek VAT. \r\rCzy chcesz zmienić Kod zakupu ?");
  // This question takes no ratio, as code 2 works with the half alone.
  EXPECT_EQ(CarPurchaseCode2Question().text,
            "Dla Kodu Zakupu = 2 NIE uwzględnia się współczynnika proporcji\rkonieczne jest ponowne wyliczenie VAT "
            "50%.\r\rProgram wyzeruje wszystkie zapisy aby \rponownie móc wyliczyć 50% NETTO i VAT \rWprowadź "
            "ponownie kwoty NETTO dla odpowiednich stawek VAT. \r\rCzy chcesz zmienić Kod zakupu ?");
}

// Codes that neither ask nor inform must leave the code, the header flag and the editing buttons
// as they were. Code 2 is silent in groups 20 and 23.
TEST(PurchaseTypes, RegisterCodesThatAskNothing) {
  for (const char* c : {"", "2", "3", "4"}) {
    for (int group : {20, 22, 23, 26}) {
      // Left out because code 2 raises a question in the car groups, covered by the test above.
      if ((group == 22 || group == 26) && std::string(c) == "2") continue;
      Played p;
      std::string code = c;
      SplitAmounts a = someAmounts();
      const PurchaseTypeOutcome out = ClosePurchaseType(group, 80, code, a, p.ask(), p.notify());
      EXPECT_TRUE(p.asked.empty()) << c << " " << group;
      EXPECT_TRUE(p.shown.empty());
      EXPECT_FALSE(out.headerChanged);
      EXPECT_TRUE(out.editingEnabled);
      EXPECT_EQ(code, c);
    }
  }
}

// The old share of 0.42 matches none of the three choices, so the row with index -1 proves that
// closing the list without a choice keeps the previous share instead of setting a default.
TEST(PurchaseTypes, CostShareList) {
  struct Case {
    int index;
    int choice;
    double share;
  };
  for (const Case& c : {Case{0, 0, 0.2}, Case{1, 1, 0.75}, Case{2, 2, 1.0}, Case{-1, -1, 0.42}}) {
    const CostShareChoice r = CloseCostShare(c.index, 0.42);
    EXPECT_EQ(r.choice, c.choice);
    EXPECT_DOUBLE_EQ(r.share, c.share);
  }
  // The text is the share as messages print it, for instance in the R3 caption. Without a choice
  // it is empty, not a share of zero.
  EXPECT_EQ(CarCostText(1), "75%");
  EXPECT_EQ(CarCostText(-1), "");
}

}  // namespace
