// The line editor's rules as tables of cases: the dashes typed into a symbol by the class masks, the check of a
// typed symbol, the prefix rules of both boxes, the settlement-link matrix, the two-decimal test, the side the
// settlements command hands over; adding and deleting lines on a real year.
#include "PostingLines.h"

#include <gtest/gtest.h>

#include <map>

#include "JournalYear.h"
#include "Wfkproc.h"
#include "db/value.h"
#include "qjTyp.h"

namespace {

// ---- dashes by class mask ------------------------------------------------------------------------------------

// Types `keys` one by one at the end of the text, as the key-up handler sees each; "\b" is Backspace.
std::string typeSymbol(const std::string& keys, const ClassMaskLookup& masks, int& maskNumber) {
  std::string text;
  for (char k : keys) {
    if (k == '\b') {
      if (!text.empty()) text.pop_back();
    } else {
      text += k;
    }
    text = AutoDashAccountSymbol(text, static_cast<int>(text.size()), masks, maskNumber).text;
  }
  return text;
}

ClassMaskLookup masksOf(std::map<int, int> table) {
  return [table](int c) -> std::optional<int> {
    const auto it = table.find(c);
    return it == table.end() ? std::nullopt : std::optional<int>(it->second);
  };
}

TEST(AutoDashAccountSymbol, TypingDigitsGivesTheFormOfTheClassMask) {
  struct Case {
    int mask;
    const char* keys;
    const char* shown;
  };
  const Case cases[] = {
      {0, "2011", "201-1"},                // the dash after the fourth key
      {0, "20112345678", "201-12345678"},  // and no more with mask 0
      {1, "2010155", "201-01-55"},
      {1, "201015567890", "201-01-5567890"},
      {2, "20101015", "201-01-01-5"},
      {2, "201-01-01-5", "201-01-01-5"},    // dashes typed are kept, none doubled
      {1, "201", "201"},                    // three characters get nothing
      {2, "AB1234567890", "AB1234567890"},  // a text beginning with a letter never changes
      {1, "2011\b\b", "201"},               // back to three characters: nothing inserted
  };
  for (const Case& c : cases) {
    int maskNumber = 0;
    EXPECT_EQ(typeSymbol(c.keys, masksOf({{2, c.mask}}), maskNumber), c.shown) << c.keys << " mask " << c.mask;
  }
}

TEST(AutoDashAccountSymbol, TheDashDeletedWithBackspaceComesBackAndTheCaretFollows) {
  int maskNumber = 0;
  const ClassMaskLookup masks = masksOf({{2, 0}});
  // 201-1 with the caret after the dash: Backspace leaves 2011 with the caret after 201; the release dashes it.
  EXPECT_EQ(AutoDashAccountSymbol("2011", 3, masks, maskNumber), (DashedSymbol{"201-1", 4}));
  // A pasted symbol already dashed is left as it is, caret included.
  EXPECT_EQ(AutoDashAccountSymbol("201-01", 6, masksOf({{2, 1}}), maskNumber), (DashedSymbol{"201-01", 6}));
  // Two dashes inserted at once move the caret twice.
  EXPECT_EQ(AutoDashAccountSymbol("2010155", 7, masksOf({{2, 1}}), maskNumber), (DashedSymbol{"201-01-55", 9}));
}

TEST(AutoDashAccountSymbol, AClassWithoutAMaskRowKeepsTheLastMaskNumber) {
  int maskNumber = 0;
  const ClassMaskLookup masks = masksOf({{2, 2}});
  EXPECT_EQ(typeSymbol("2010101", masks, maskNumber), "201-01-01");
  EXPECT_EQ(maskNumber, 2);
  // Class 4 has no row: no dash after its third digit, yet the mask of class 2 still dashes the 7th place.
  EXPECT_EQ(typeSymbol("40101015", masks, maskNumber), "401010-15");
  EXPECT_EQ(maskNumber, 2);
  // A known class sets it again.
  EXPECT_EQ(typeSymbol("2011234", masksOf({{2, 0}}), maskNumber), "201-1234");
  EXPECT_EQ(maskNumber, 0);
}

// ---- the typed symbol before the chart is searched -------------------------------------------------------------

TEST(CheckTypedAccountSymbol, ShortOrNonNumericSymbolsAreDropped) {
  EXPECT_EQ(CheckTypedAccountSymbol("20"), (TypedAccountCheck{"", false, false}));
  EXPECT_EQ(CheckTypedAccountSymbol(" 2 0 "), (TypedAccountCheck{"", false, false}));
  EXPECT_EQ(CheckTypedAccountSymbol("AB1-01"), (TypedAccountCheck{"", true, false}));
  EXPECT_EQ(CheckTypedAccountSymbol("20A-01"), (TypedAccountCheck{"", true, false}));
  EXPECT_EQ(CheckTypedAccountSymbol(" 409-99 "), (TypedAccountCheck{"409-99", false, true}));
  EXPECT_EQ(CheckTypedAccountSymbol("409"), (TypedAccountCheck{"409", false, true}));
  EXPECT_EQ(CheckTypedAccountSymbol(""), (TypedAccountCheck{"", false, false}));
}

// ---- prefix rules ----------------------------------------------------------------------------------------------

const std::string Sales =
    "Transakcja SPRZEDAŻY. \r\rProgram dopuszcza poniższe zapisy księgowe.\rKonto WN : 200-xxxx - transakcja "
    "SPRZEDAŻY\rKonto MA : 200-xxxx - rozliczenie transakcji SPRZEDAŻY.";
const std::string Purchase =
    "Transakcja ZAKUPU. \r\rProgram dopuszcza poniższe zapisy księgowe.\rKonto MA : 201-xxxx - transakcja "
    "ZAKUPU\rKonto WN : 201-xxxx - rozliczenie transakcji ZAKUPU.";

TEST(ApplyPrefixRules, AllSixRowsWithTheirCaptionsAndTexts) {
  using K = Notice::Kind;
  struct Case {
    AccountBox box;
    int group;
    const char* account;
    const char* stored;
    std::vector<Notice> notices;
  };
  const Case cases[] = {
      {AccountBox::Wn, 10, "201-001", "200-", {{K::Information, "Uwaga usunięto konto związane z ZAKUPAMI !", Sales}}},
      {AccountBox::Wn, 70, "201-XX", "200-", {{K::Information, "Uwaga usunięto konto związane z ZAKUPAMI !", Sales}}},
      {AccountBox::Wn, 20, "200-001", "", {{K::Information, "Uwaga usunięto konto związane ze SPRZEDAŻĄ !", Purchase}}},
      {AccountBox::Wn,
       27,
       "201-001",
       "201-001",
       {{K::Information, "Zapis WN dotyczy rozliczenia transakcji ZAKUPU !", Purchase}}},
      {AccountBox::Ma,
       15,
       "201-001",
       "",
       {{K::Information, "Informacja", "Uwaga usunięto konto związane z ZAKUPAMI !\r\r" + Sales}}},
      {AccountBox::Ma,
       11,
       "200-001",
       "200-001",
       {{K::Information, "Informacja", "Zapis MA dotyczy rozliczenia transakcji SPRZEDAŻY !\r\r" + Sales}}},
      {AccountBox::Ma,
       21,
       "200-001",
       "201-",
       {{K::Information, "Informacja", "Uwaga usunięto konto związane ze SPRZEDAŻĄ !\r\r" + Purchase}}},
      // Accounts of other prefixes, other groups and an empty account: nothing.
      {AccountBox::Wn, 10, "200-001", "200-001", {}},
      {AccountBox::Ma, 20, "201-001", "201-001", {}},
      {AccountBox::Wn, 24, "200-001", "200-001", {}},
      {AccountBox::Ma, 30, "201-001", "201-001", {}},
      {AccountBox::Wn, 10, "", "", {}},
      {AccountBox::Wn, 20, "402-01", "402-01", {}},
  };
  for (const Case& c : cases) {
    const PrefixRuleResult r = ApplyPrefixRules(c.box, c.group, c.account, "200", "201");
    EXPECT_EQ(r.account, c.stored) << c.group << " " << c.account;
    EXPECT_EQ(r.notices, c.notices) << c.group << " " << c.account;
  }
}

TEST(ApplyPrefixRules, EqualPrefixesApplyNoRule) {
  const PrefixRuleResult wn = ApplyPrefixRules(AccountBox::Wn, 10, "200-001", "200", "200");
  EXPECT_EQ(wn.account, "200-001");
  EXPECT_TRUE(wn.notices.empty());
  EXPECT_TRUE(ApplyPrefixRules(AccountBox::Ma, 20, "200-001", "200", "200").notices.empty());
}

// ---- the settlement link and the amount ------------------------------------------------------------------------

TEST(SettlementLink, WhatALineMayStillChange) {
  struct Case {
    db::Value nrtrans;
    bool accounts, amount, deletion;
  };
  const Case cases[] = {
      {db::Value(), true, true, true},    {db::Value(-1), true, true, true},   {db::Value(-2), true, true, false},
      {db::Value(0), false, true, false}, {db::Value(7), false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LineAccountsEditable(c.nrtrans), c.accounts) << c.nrtrans.asString();
    EXPECT_EQ(LineAmountEditable(c.nrtrans), c.amount) << c.nrtrans.asString();
    EXPECT_EQ(LineDeletable(c.nrtrans), c.deletion) << c.nrtrans.asString();
  }
  EXPECT_EQ(LinkedLineWarning().caption, "Uwaga !");
  EXPECT_EQ(DeleteLinkedLineRefusal().caption, "Informacja !");
}

TEST(AmountDecimalsWarning, OnlyAmountsToTheCentPass) {
  for (double ok : {12.34, 12.3401, 0.0, -5.5, 1234567.89, 100.0004})
    EXPECT_FALSE(AmountDecimalsWarning(ok).has_value()) << ok;
  for (double bad : {12.345, 12.3449, 0.001, -7.125}) EXPECT_TRUE(AmountDecimalsWarning(bad).has_value()) << bad;
  const Notice n = *AmountDecimalsWarning(12.3449);
  EXPECT_EQ(n.caption, "UWAGA BŁĄD!");
  EXPECT_EQ(n.text,
            "Sprawdź wprowadzoną kwotę :          12.345\rMaksymalna liczba cyfr po przecinku nie może przekroczyć "
            "2\rProgram wyświetla liczby z dwoma miejscami po przecinku.\r\rWpisz ponownie wprowadzaną "
            "kwotę,nawet gdy widzisz poprawną wartość.");
}

// ---- the settlements command -----------------------------------------------------------------------------------

TEST(FindSettlementSide, TheSideByGroupAndItsMessages) {
  const std::string noEntry =
      "\r\rW dowodzie należy ustawiać się na kolejnych pozycjach, w których istnieją zapisy na \rkontach "
      "rozrachunkowch (np 200-xx,201-xx) a następnie uruchomić rozrachunki.";
  // A sale on the receivables account: that account.
  SettlementSide s = FindSettlementSide(10, "200-ALFA", "700-01", 123, "200", "201");
  EXPECT_TRUE(s.matched);
  EXPECT_TRUE(s.wnSide);
  EXPECT_EQ(s.account, "200-ALFA");
  EXPECT_TRUE(s.notices.empty());
  // A sale on another Wn account: both messages in order, nothing matched.
  s = FindSettlementSide(10, "100-01", "200-ALFA", 123, "200", "201");
  EXPECT_FALSE(s.matched);
  EXPECT_EQ(s.account, "100-01");
  EXPECT_EQ(s.notices,
            (std::vector<Notice>{
                {Notice::Kind::Information, "Uwaga !",
                 "Program szuka zapisów : 200-xxxx po stronie WN\rBrak transakcji sprzedaży."},
                {Notice::Kind::Warning, "Uwaga !", "Brak zapisu dla kont rozrachunkowych grupy : 200" + noEntry}}));
  // A purchase needs its payables account on Ma.
  s = FindSettlementSide(22, "201-BETA", "402-01", 10, "200", "201");
  EXPECT_FALSE(s.matched);
  ASSERT_EQ(s.notices.size(), 2u);
  EXPECT_EQ(s.notices[0].text, "Program szuka zapisów : 201-xxxx po stronie MA\rBrak transakcji zakupu.");
  EXPECT_TRUE(FindSettlementSide(22, "402-01", "201-BETA", 10, "200", "201").matched);
  // A bank document: the payables account on Ma, also when Wn holds a receivables account (Ma wins).
  s = FindSettlementSide(30, "130-01", "201-BETA", 50, "200", "201");
  EXPECT_TRUE(s.matched);
  EXPECT_FALSE(s.wnSide);
  EXPECT_EQ(s.account, "201-BETA");
  s = FindSettlementSide(30, "200-ALFA", "201-BETA", 50, "200", "201");
  EXPECT_EQ(s.account, "201-BETA");
  EXPECT_EQ(s.prefix, "200 lub 201");
  s = FindSettlementSide(30, "130-01", "100-01", 50, "200", "201");
  EXPECT_FALSE(s.matched);
  EXPECT_FALSE(s.account.has_value());
  EXPECT_EQ(s.notices, (std::vector<Notice>{{Notice::Kind::Warning, "Uwaga !",
                                             "Brak zapisu dla kont rozrachunkowych grupy : 200 lub 201" + noEntry}}));
  // No amount: the one message.
  s = FindSettlementSide(10, "200-ALFA", "", 0, "200", "201");
  EXPECT_FALSE(s.matched);
  EXPECT_EQ(s.notices, (std::vector<Notice>{{Notice::Kind::Warning, "Uwaga !", "Brak kwoty do rozliczenia."}}));
}

// ---- adding and deleting lines on a real year ------------------------------------------------------------------

class LineOperations : public testing::Test {
 protected:
  void SetUp() override {
    y.addHeader({{"DOWOD", "30-06-00001-BAN"}, {"DATAD", "2019-06-10"}, {"TEKST", "WYCIĄG 12"}});
    y.applyAll();
    y.select("30-06-00001-BAN");
  }
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    db::Dataset& l = y.dm().cdsNotyT;
    for (l.first(); !l.eof(); l.next())
      out.push_back(l.field("LP").asString() + "|" + l.field("KONTO1").asString() + "|" + l.field("KONTO2").asString() +
                    "|" + l.field("OPIS").asString());
    return out;
  }
  JournalYear y;
};

TEST_F(LineOperations, NewLinesCarryTheDescriptionAndTheEmptyLastLineIsReused) {
  db::Dataset& lines = y.dm().cdsNotyT;
  int lastLp = 0, id = 500;
  std::string carried = "UNCHANGED";
  NewLineContext ctx{"30-06-00001-BAN", "2019-06-10", 80, "NAGŁÓWEK"};
  ASSERT_TRUE(AddPostingLine(lines, ctx, lastLp, id, carried));  // no line: one is added
  EXPECT_EQ(lines.field("IDNOTY").asInteger(), 501);
  EXPECT_EQ(lines.field("DATA").asString(), "2019-06-10");
  EXPECT_EQ(lines.field("KWOTA").asFloat(), 0.0);
  // Its description is empty: the last line has no account, so it is reused.
  carried = "UNCHANGED";
  EXPECT_FALSE(AddPostingLine(lines, ctx, lastLp, id, carried));
  EXPECT_EQ(carried, "UNCHANGED");
  lines.edit();
  lines.setField("KONTO1", db::Value("130-01"));
  lines.setField("OPIS", db::Value("OPŁATA"));
  lines.post();
  ASSERT_TRUE(AddPostingLine(lines, ctx, lastLp, id, carried));
  EXPECT_EQ(carried, "OPŁATA");
  // Groups 30 and 60 take the header's text instead.
  lines.edit();
  lines.setField("KONTO2", db::Value("100-01"));
  lines.post();
  ctx.DocGroup = 30;
  ASSERT_TRUE(AddPostingLine(lines, ctx, lastLp, id, carried));
  EXPECT_EQ(rows(), (std::vector<std::string>{"1|130-01||OPŁATA", "2||100-01|OPŁATA", "3|||NAGŁÓWEK"}));
  EXPECT_EQ(lastLp, 3);
  EXPECT_EQ(id, 503);
}

TEST_F(LineOperations, DeletingKeepsTheNumbersAndTheOnlyLineIsBlanked) {
  y.addLine("30-06-00001-BAN", "130-01", "", 10, "A");
  y.addLine("30-06-00001-BAN", "", "100-01", 10, "B");
  y.addLine("30-06-00001-BAN", "131-01", "", 5, "C");
  db::Dataset& lines = y.dm().cdsNotyT;
  int lp = 1;
  for (lines.first(); !lines.eof(); lines.next(), ++lp) {
    lines.edit();
    lines.setField("LP", db::Value(lp));
    lines.post();
  }
  int lastLp = 3;
  lines.first();
  EXPECT_EQ(DeletePostingLine(lines, lastLp), 2);  // LP 1 gone, the others keep 2 and 3
  EXPECT_EQ(lastLp, 3);
  EXPECT_EQ(rows(), (std::vector<std::string>{"2||100-01|B", "3|131-01||C"}));
  lines.last();
  EXPECT_EQ(DeletePostingLine(lines, lastLp), 1);  // the last LP: LastLineNo follows
  EXPECT_EQ(lastLp, 2);
  EXPECT_EQ(DeletePostingLine(lines, lastLp), 1);  // the only line: blanked as LP 1
  EXPECT_EQ(rows(), (std::vector<std::string>{"1|||"}));
  EXPECT_EQ(lines.field("KWOTA").asFloat(), 0.0);
}

}  // namespace
