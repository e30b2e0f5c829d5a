// The numbering of new documents as tables of cases: the number in both modes, the suffixes and the new
// headers' types, the month counter's proposal and its limit, the booking day, the texts of the questions; on a
// real year the counters of NrRejMc.db, the next header key and posting id above what the year holds, and the
// rules of the new-number dialog.
#include "NewDocument.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "DocumentGroups.h"
#include "JournalView.h"
#include "JournalYear.h"
#include "NewNumber.h"
#include "db/table.h"
#include "dbtest.h"
#include "qjTyp.h"

namespace {

TEST(NewDocumentNumber, BothModesAndTheirFifteenCharacters) {
  struct Case {
    const char* mode;
    int group;
    const char* month;
    int running, reg;
    const char* number;
  };
  const Case cases[] = {
      {"0", 20, "03", 42, 7, "20-03-00042-ZAV"},   {"1", 20, "03", 42, 7, "20-03- 0007-ZAV"},
      {"1", 10, "03", 1, 8, "10-03- 0008-SPV"},    {"2", 20, "03", 42, 7, "20-03-00042-ZAV"},
      {"", 10, "12", 99999, 1, "10-12-99999-SPV"}, {"1", 10, "01", 1, 9999, "10-01- 9999-SPV"},
      {"0", 93, "05", 3, 1, "93-05-00003IMPa"},
  };
  for (const Case& c : cases) {
    const std::string number =
        BuildDocumentNumber(c.mode, c.group, c.month, c.running, c.reg, DocumentNumberSuffix(c.group));
    EXPECT_EQ(number, c.number) << c.mode;
    EXPECT_EQ(number.size(), 15u) << number;
  }
  // The linked purchase is numbered in its stored group with the sale type's suffix.
  EXPECT_EQ(BuildDocumentNumber("1", 20, "03", 5, 2, DocumentNumberSuffix(LinkedPurchaseGroup("WNT"))),
            "20-03- 0002-WNT");
}

TEST(NewDocumentNumber, SuffixesTypesAndWorkingGroups) {
  const std::pair<int, const char*> suffixes[] = {
      {10, "-SPV"}, {11, "-SFK"}, {13, "-SOO"}, {14, "-TEU"}, {15, "-SZD"}, {20, "-ZAV"}, {21, "-ZVK"}, {22, "-ZVP"},
      {23, "-ZVW"}, {25, "-ZST"}, {26, "-ZSP"}, {27, "-ZSW"}, {30, "-BNK"}, {40, "-INE"}, {60, "-KSA"}, {70, "-NSP"},
      {80, "-NOR"}, {90, "-WNT"}, {91, "-WTT"}, {92, "-IMP"}, {93, "IMPa"}, {94, "DTUn"}, {0, ""},      {99, ""},
  };
  for (const auto& [group, suffix] : suffixes) EXPECT_EQ(DocumentNumberSuffix(group), suffix) << group;

  struct TypeCase {
    int group;
    double ratio;
    const char* field;
    const char* value;
  };
  const TypeCase types[] = {
      {10, 100, "DSTRANSPOZ", "000"}, {13, 100, "DSTRANSPOZ", "SOOT"}, {14, 100, "DSTRANSPOZ", "WNT"},
      {70, 100, "DSTRANSPOZ", "000"}, {20, 75, "DZTYP", "2"},          {22, 100, "DZTYP", "2"},
      {22, 99.99, "DZTYP", "1"},      {26, 75, "DZTYP", "1"},          {27, 100, "DZTYP", "1"},
  };
  for (const TypeCase& c : types) {
    const auto t = NewHeaderTypeCode(c.group, c.ratio);
    ASSERT_TRUE(t.has_value()) << c.group;
    EXPECT_EQ(t->field, c.field) << c.group;
    EXPECT_EQ(t->value, c.value) << c.group << " " << c.ratio;
  }
  for (int group : {30, 40, 60, 80}) EXPECT_FALSE(NewHeaderTypeCode(group, 100).has_value()) << group;

  const std::pair<const char*, int> linked[] = {{"WNT", 90},  {"WTT", 91}, {"IMP", 92}, {"IMPa", 93},
                                                {"DTUn", 94}, {"000", 0},  {"wnt", 0},  {"", 0}};
  for (const auto& [type, group] : linked) EXPECT_EQ(LinkedPurchaseGroup(type), group) << type;
}

TEST(NewDocumentNumber, TheMonthCounterStopsAt9999) {
  EXPECT_EQ(NextRegisterSequence(0).counter, 1);
  EXPECT_EQ(NextRegisterSequence(7).counter, 8);
  EXPECT_FALSE(NextRegisterSequence(9998).capped);
  EXPECT_EQ(NextRegisterSequence(9998).counter, 9999);
  EXPECT_TRUE(NextRegisterSequence(9999).capped);
  EXPECT_EQ(NextRegisterSequence(9999).counter, 9999);
  EXPECT_EQ(RegisterLimitText(9999),
            "Przekroczona maksymalna wartość nr rejestru w miesiącu : 9999\rProgram blokuje możliwość wprowadzania "
            "większych liczb.\r\rProgram zapamiętuje największy ostatnio wprowadzony numer.\rJeśli liczba 9999 "
            "została wprowadzona przypadkowo \rnumery nowych dowodów należy wprowadzić \"ręcznie\".");
}

TEST(NewDocumentNumber, BookingDayKeptOrClampedToTheMonth) {
  struct Case {
    const char* docDate;
    const char* printDate;
    int year, month;
    const char* date;
  };
  const Case cases[] = {
      {"2019-01-31", "2019-06-15", 2019, 2, "2019-02-28"}, {"2020-01-31", "", 2020, 2, "2020-02-29"},
      {"2019-05-31", "", 2019, 4, "2019-04-30"},           {"", "2019-06-15", 2019, 3, "2019-03-15"},
      {"2019-03-05", "2019-06-15", 2019, 3, "2019-03-05"}, {"2019-12-31", "", 2019, 12, "2019-12-31"},
  };
  for (const Case& c : cases) EXPECT_EQ(NewDocumentDate(c.docDate, c.printDate, c.year, c.month), c.date);
}

TEST(NewDocumentNumber, MonthQuestionsAndTheLinkedPurchaseTexts) {
  EXPECT_TRUE(MonthAwaitsFirstDocument(0, 3));
  EXPECT_FALSE(MonthAwaitsFirstDocument(1, 3));
  EXPECT_TRUE(MonthAwaitsFirstDocument(1, 1));  // the opening balance alone
  EXPECT_FALSE(MonthAwaitsFirstDocument(2, 1));
  EXPECT_EQ(OpenMonthQuestionText("MARZEC", "1"),
            "Nowy dowód za miesiąc MARZEC .\r\rNumeracja dowodów od 1 dla każdego rejestru w miesiącu. \r\rOtworzyć "
            "nowy miesiąc i dodać nowy dowód ?");
  EXPECT_EQ(OpenMonthQuestionText("MARZEC", "0"),
            "Nowy dowód za miesiąc MARZEC .\r\rDomyślna numeracja dowodów. \r\rOtworzyć nowy miesiąc i dodać nowy "
            "dowód ?");
  const std::string question = LinkedPurchaseQuestionText("14-03- 0001-TEU", 75);
  EXPECT_NE(question.find("współczynnik zmniejszający VAT=   75.00 %\r\r"), std::string::npos) << question;
  const std::string end = "<TAK>-utwórz dok.gr 23     <NIE>-utwórz dok.gr 20";
  EXPECT_EQ(question.substr(question.size() - end.size()), end);
  EXPECT_EQ(LinkedPurchaseInfoText("14-03- 0001-TEU"),
            "Zostanie utworzony dokument zakupu \rpowiązany z dok. 14-03- 0001-TEU\r\rUzupełnij go o zapisy "
            "księgowe.");
}

// ---- the new-number dialog's rules -----------------------------------------------------------------------

TEST(NewNumberDialogRules, PiecesCompletionAndTheCounterLeft) {
  const RegisterNumberPieces p = SplitRegisterNumber("10-03- 0008-SPV");
  EXPECT_EQ(p.group + "|" + p.month + "|" + p.sequence + "|" + p.suffix, "10|03|0008|-SPV");
  EXPECT_EQ(SplitRegisterNumber("93-03- 0001IMPa").suffix, "IMPa");

  const std::pair<const char*, const char*> completed[] = {{"3", "0003"}, {"12", "0012"}, {"0005", "0005"},
                                                           {"", "0008"},  {"0", "0008"},  {"0000", "0008"}};
  for (const auto& [typed, digits] : completed) EXPECT_EQ(CompleteSequence(typed, 8), digits) << typed;
  EXPECT_EQ(CandidateNumber(p, "0012"), "10-03- 0012-SPV");

  // Proposal 8 (stored 7): kept 8; a lower 5 leaves the stored 7; a higher 12 moves on; empty is the proposal.
  const std::pair<const char*, int> counters[] = {{"0008", 8}, {"0005", 7}, {"0012", 12}, {"", 8}, {"0001", 7}};
  for (const auto& [box, counter] : counters) EXPECT_EQ(CounterAfterDialog(8, box), counter) << box;

  EXPECT_EQ(ExistingNumberText("10-03- 0002-SPV", "10-03- 0002-SPV", "2019-03-04"),
            "Podany symbol dokumentu <10-03- 0002-SPV> już istnieje.\rSprawdź dowód : 10-03- 0002-SPV\rZ dnia: "
            "2019-03-04\rWprowadź inny numer dokumentu. ");
  EXPECT_EQ(NewNumberCaption(10, "MARZEC", "WZOR", "FIRMA STARTOWA"),
            "Rejestr : 10 - za m-c MARZEC     dla firmy : WZOR - FIRMA STARTOWA");
}

// ---- on a real year ------------------------------------------------------------------------------------------

class NumberingOnYear : public testing::Test {
 protected:
  JournalYear year_;
};

TEST_F(NumberingOnYear, TheMonthCountersAreCreatedReadAndOnlyRaised) {
  db::Table counters(year_.yearFolder(), "NrRejMc.db");
  counters.open("");
  // The year set-up made the rows of the groups; a group without one (a working group) gets its row at once.
  EXPECT_EQ(ReadRegisterCounter(counters, 90, 3), 0);
  EXPECT_EQ(year_.stored("NrRejMc.db", "SELECT GrDow01 + GrDow03 + GrDow12 FROM NrRejMc WHERE GrDow = 90"), "0");
  EXPECT_FALSE(StoreRegisterCounter(counters, 91, 3, 4));  // no row of group 91: left alone
  EXPECT_TRUE(StoreRegisterCounter(counters, 10, 3, 7));
  EXPECT_FALSE(StoreRegisterCounter(counters, 10, 3, 5));  // never lowered
  EXPECT_EQ(ReadRegisterCounter(counters, 10, 3), 7);
  EXPECT_EQ(ReadRegisterCounter(counters, 10, 4), 0);
  counters.close();
  EXPECT_EQ(year_.stored("NrRejMc.db", "SELECT GrDow03 FROM NrRejMc WHERE GrDow = 10"), "7");
  EXPECT_EQ(year_.stored("NrRejMc.db", "SELECT COUNT(*) FROM NrRejMc WHERE GrDow = 91"), "0");
}

TEST_F(NumberingOnYear, TheNextHeaderKeyAndPostingIdGoAboveWhatTheYearHolds) {
  year_.addHeader({{"DOWOD", "10-03-00001-SPV"}, {"DATAD", "2019-03-01"}});
  year_.addLine("10-03-00001-SPV", "200-01", "700", 10);
  year_.applyAll();
  // A renumbered year: a header of April keeps key 40 while the running counter says 2; a line of April is still
  // pending in the cache with a higher id than the table's last row.
  year_.addHeader({{"NRLP", 40}, {"DOWOD", "20-04-00040-ZAV"}, {"DATAD", "2019-04-02"}});
  dbtest::appendRow(year_.dm().cdsNotyT, {{"IDNOTY", 90}, {"DOWOD", "20-04-00040-ZAV"}, {"KWOTA", 1.0}});
  db::Dataset& headers = year_.dm().cdsNotyRejT;
  headers.setFilter(MonthFilterText("2019", "03"));
  headers.setFiltered(true);
  ASSERT_EQ(headers.recordCount(), 1);
  EXPECT_EQ(NextHeaderKey(2, headers), 41);
  EXPECT_EQ(NextHeaderKey(50, headers), 51);
  EXPECT_EQ(NextPostingId(year_.yearFolder(), year_.dm().cdsNotyT), 91);
  EXPECT_EQ(FindDocumentNumber(headers, "20-04-00040-ZAV").value_or("(none)"), "2019-04-02");
  EXPECT_FALSE(FindDocumentNumber(headers, "20-04-00041-ZAV").has_value());
  // The posting table gone: the engine's error for the caller's box.
  std::filesystem::rename(year_.table("Notyqj.db"), year_.table("Notyqj.bak"));
  EXPECT_THROW(NextPostingId(year_.yearFolder(), year_.dm().cdsNotyT), std::exception);
}

}  // namespace
