// The analytics window's rules: the period checks with their messages, captions and titles per print code, the
// account bounds of the edits and the dashes of the class mask.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnalyticsRules.h"

namespace {

const std::string FromHint =
    "Jeżeli data OD jest różna od 1-go dnia miesiąca przyjmuje się, że :\r"
    "\"Stan początkowy m-ca\" obejmuje zapisy do tego dnia.\r"
    "\"Obroty MIESIĄC\" dotyczą zapisów z okresu Od..Do, który może obejmować kilka miesięcy.\r"
    "Zapisy dowodów o dacie \"większej\" niż data DO są pomijane.";
const std::string ToHint =
    "Jeżeli data DO jest różna od ostatniego dnia miesiąca przyjmuje się, że:\r"
    "\"Obroty ROK\" obejmuje zapisy do tego dnia.\r"
    "\"Obroty MIESIĄC\" dotyczą zapisów z okresu Od..Do, który może obejmować kilka miesięcy.\r"
    "Zapisy dowodów o dacie \"większej\" niż data DO są pomijane.";

TEST(AnalyticsPeriod, ChecksInOrderWithTheirMessages) {
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    bool calendar;
    const char* days;
    const char* wantFrom;
    const char* wantTo;
    std::vector<std::string> messages;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"whole month, nothing said", "2019-03-01", "2019-03-31", true, "31", "2019-03-01", "2019-03-31", {}},
      {"both hints, dates kept", "2019-03-05", "2019-03-20", true, "31", "2019-03-05", "2019-03-20", {FromHint, ToHint}},
      {"calendar year: start moved", "2018-12-01", "2019-03-31", true, "31", "2019-01-01", "2019-03-31",
       {"Dane mogą obejmować tylko wybrany rok rozrachunkowy\rProgram domyślnie zmieni datę na :2019-01-01"}},
      {"end moved to 31 December", "2019-01-01", "2020-01-31", true, "31", "2019-01-01", "2019-12-31",
       {"Dane mogą obejmować tylko wybrany rok rozrachunkowy.\rProgram domyślnie zmieni datę na :2019-12-31"}},
      {"fiscal year: start within it kept", "2018-10-01", "2019-03-31", false, "31", "2018-10-01", "2019-03-31", {}},
      {"fiscal year: start before it moved", "2018-05-01", "2019-03-31", false, "31", "2018-07-01", "2019-03-31",
       {"Dane nie mogą obejmować okresu wcześniejszego nż data BO.\rProgram domyślnie zmieni datę na :2018-07-01"}},
      {"the loaded month's days decide the end hint", "2019-02-01", "2019-02-28", true, "31", "2019-02-01",
       "2019-02-28", {ToHint}},
      {"moved start on the 5th: hint first, then the move", "2018-12-05", "2019-03-31", true, "31", "2019-01-01",
       "2019-03-31",
       {FromHint, "Dane mogą obejmować tylko wybrany rok rozrachunkowy\rProgram domyślnie zmieni datę na :2019-01-01"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    const CheckedPeriod p = CheckAnalyticsPeriod(c.from, c.to, {"2019", c.days, c.calendar, "2018-07-01"});
    EXPECT_EQ(p.dateFrom, c.wantFrom) << c.name;
    EXPECT_EQ(p.dateTo, c.wantTo) << c.name;
    EXPECT_EQ(p.messages, c.messages) << c.name;
  }
}

TEST(AnalyticsPeriod, CodesCheckedAndOpeningListingDate) {
  for (int code : {150, 152, 154, 252, 253}) EXPECT_TRUE(ChecksPeriod(code)) << code;
  EXPECT_FALSE(ChecksPeriod(158));
  EXPECT_EQ(OpeningListingDate("2019", true, "2018-07-01"), "2019-01-01");
  EXPECT_EQ(OpeningListingDate("2019", false, "2019-07-01"), "2019-07-01");
}

TEST(AnalyticsTexts, CaptionTitleAndReportNumberPerCode) {
  struct Case {
    int code;
    const char* caption;
    const char* title;
    const char* number;  // nullptr: none
  };
  const std::vector<Case> cases = {
      {150, "  ANALITYKA  od 2019-03-01  do 2019-03-31",
       " ANALITYKA  Od  2019-03-01  Do  2019-03-31     BO: 2019-01-01", nullptr},
      {152, "  SYNTETYKA  kont  od  2019-03-01   do  2019-03-31",
       " SYNTETYKA KONT Od  2019-03-01 Do  2019-03-31     BO: 2019-01-01", "152"},
      {154, " SYNTETYKA - Zestawienie Obrotów i Sald  od  2019-03-01  do  2019-03-31",
       " Zestawienie Obrotów i Sald  Od  2019-03-01  Do  2019-03-31     BO: 2019-01-01", "154"},
      {252, " OBROTY KONT- MIESIĘCZNE - od  2019-03-01  do  2019-03-31",
       " OBROTY-MIESIĘCZNE - Od  2019-03-01 Do  2019-03-31     BO: 2019-01-01", "252a"},
      {253, " OBROTY KONT-NARASTAJĄCO (bez BO)-  od  2019-03-01  do 2019-03-31",
       "OBROTY-NARASTAJĄCO (bez BO) - Od  2019-03-01 Do  2019-03-31     BO: 2019-01-01", "252b"},
      {158, "  BO na rok 2019", "  BILANS  OTWARCIA  na: 2019 r.", nullptr},
      {151, "", "", nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnalyticsCaption(c.code, "2019-03-01", "2019-03-31", "2019"), c.caption) << c.code;
    EXPECT_EQ(AnalyticsReportTitle(c.code, "2019-03-01", "2019-03-31", "2019", "2019-01-01"), c.title) << c.code;
    EXPECT_EQ(AnalyticsReportNumber(c.code), c.number ? std::optional<std::string>(c.number) : std::nullopt) << c.code;
  }
  // The opening balance named: the previous fiscal year's while a month before the fiscal start is loaded.
  EXPECT_EQ(OpeningBalanceTextDate(3, 7, "2018-07-01", "2019-07-01"), "2018-07-01");
  EXPECT_EQ(OpeningBalanceTextDate(7, 7, "2018-07-01", "2019-07-01"), "2019-07-01");
  EXPECT_EQ(OpeningBalanceTextDate(3, 1, "2018-01-01", "2019-01-01"), "2019-01-01");
}

TEST(AnalyticsTexts, AccountBoundsOfTheEdits) {
  EXPECT_EQ(AccountFromBound("-"), "000-");
  EXPECT_EQ(AccountToBound("-"), "999-ZZZZZZZZZZ");
  EXPECT_EQ(AccountFromBound("  -  "), "000-");
  EXPECT_EQ(AccountToBound(" - "), "999-ZZZZZZZZZZ");
  EXPECT_EQ(AccountFromBound("201 - 01"), "201-01");
  EXPECT_EQ(AccountToBound(""), "");
  EXPECT_EQ(AccountFromBound("--"), "--");
}

TEST(AccountHyphens, ClassMaskDashes) {
  const std::vector<ClassMask> masks = {{2, 1}, {3, 2}, {4, 0}};
  struct Case {
    const char* text;
    long long remembered;
    const char* want;
    int moves;
    long long nrMaski;
  };
  const std::vector<Case> cases = {
      {"201", 0, "201", 0, 0},                   // three characters: nothing yet
      {"2010", 0, "201-0", 1, 1},                // class 2, mask 1
      {"201-010", 1, "201-01-0", 1, 1},          // the second dash with mask 1
      {"201-01-01-5", 1, "201-01-01-5", 0, 1},   // already dashed: left as it is
      {"201-01-0155", 1, "201-01-0155", 0, 1},   // no tenth-character dash with mask 1
      {"301-01-0155", 0, "301-01-01-55", 1, 2},  // with mask 2 it comes
      {"3010101", 0, "301-01-01", 2, 2},         // two dashes in one release
      {"4011234", 0, "401-1234", 1, 0},          // mask 0: only the first dash
      {"9011234", 0, "9011234", 0, 0},           // a class without a row: no dash, the mask number kept ...
      {"9011234", 2, "901123-4", 1, 2},          // ... and the later dashes follow the one remembered
      {"-010101", 1, "-01010-1", 1, 1},          // a text beginning with a dash still gets the later dashes
      {"ABCDEFGHIJK", 2, "ABCDEFGHIJK", 0, 2},   // a letter first: never changed
      {"201-ĄĆ0101", 1, "201-ĄĆ-0101", 1, 1},    // counted in characters, not bytes
  };
  for (const Case& c : cases) {
    const HyphenatedAccount r = InsertAccountHyphens(c.text, masks, c.remembered);
    EXPECT_EQ(r.text, c.want) << c.text;
    EXPECT_EQ(r.caretMoves, c.moves) << c.text;
    EXPECT_EQ(r.nrMaski, c.nrMaski) << c.text;
  }
}

TEST(AccountHyphens, TypingKeyByKey) {
  // What the edit holds after each key release, typing the digits alone.
  const auto type = [](const std::vector<ClassMask>& masks, const std::string& keys) {
    std::string text;
    long long nr = 0;
    for (char k : keys) {
      text += k;
      const HyphenatedAccount r = InsertAccountHyphens(text, masks, nr);
      text = r.text;
      nr = r.nrMaski;
    }
    return text;
  };
  EXPECT_EQ(type({{2, 0}}, "20111234"), "201-11234");
  EXPECT_EQ(type({{2, 1}}, "2010155"), "201-01-55");
  EXPECT_EQ(type({{2, 2}}, "20101015"), "201-01-01-5");
}

}  // namespace
