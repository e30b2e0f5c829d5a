// Posting templates without widgets: the amount of each kind, the old kind codes, the account swap, the template
// tables made on real year folders (first year, carried from the previous year, converted from an earlier
// version's files, a failure while filling), and the lines a template gives a document of a real year.
#include "PostingTemplates.h"

#include <gtest/gtest.h>

#include "JournalYear.h"
#include "QJ_DM.h"
#include "TempFolder.h"
#include "db/faults.h"
#include "db/table.h"
#include "dbtest.h"
#include "qjTyp.h"
#include "sys/paths.h"

namespace {

// ---- amounts, old codes, the swap ------------------------------------------------------------------------------

TEST(TemplateAmounts, EachKindTakesItsAmountFromTheHeader) {
  // The values are given by position, so the order of the fields matters. All five differ, which
  // makes a kind that reads the wrong field visible in its amount.
  const TemplateHeaderAmounts a{/*SUMBRUTTO*/ 123.00, /*SUMNETTO*/ 100.00, /*SUMVAT*/ 23.00, /*D1NETTO00*/ 10.00,
                                /*D1NETTOZW*/ 7.50};
  struct Case {
    const char* bnvi;
    int group;
    const char* payer;
    bool editAllowed;
    double amount;
  };
  // The net amount is the one kind here that depends on group and payer code. In group 22 the 0 %
  // net is taken off: 100 - 10 = 90 with code "0", and 123 - 10 = 113 with code "1", where the
  // gross stands in for the net. In group 10 the code changes nothing. An unknown or empty kind
  // gives 0, as does any listed kind when editing is not allowed.
  const Case cases[] = {
      {"00_BRUTTO", 10, "0", true, 123.00},
      {"01_NETTO", 10, "0", true, 100.00},
      {"01_NETTO", 10, "1", true, 100.00},
      {"01_NETTO", 22, "0", true, 90.00},
      {"01_NETTO", 22, "1", true, 113.00},
      {"02_VAT", 20, "0", true, 23.00},
      {"03_INNE", 10, "0", true, 0},
      {"04_NKUP", 22, "0", true, 10.00},
      {"05_ZW", 10, "0", true, 7.50},
      {"06_XX", 10, "0", true, 0},
      {"", 10, "0", true, 0},
      {"00_BRUTTO", 10, "0", false, 0},
      {"05_ZW", 22, "1", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bnvi) + " group " + std::to_string(c.group) + " payer " + c.payer);
    EXPECT_DOUBLE_EQ(TemplateAmount(c.bnvi, a, c.group, c.payer, c.editAllowed), c.amount);
  }
  // Amounts are kept to the cent, whatever the header's totals hold.
  EXPECT_DOUBLE_EQ(TemplateAmount("01_NETTO", {0, 33.3349, 0, 0, 0}, 10, "0", true), 33.33);
  // Rounding is applied to the result of the subtraction: 0.1 + 0.2 is slightly more than 0.30 in
  // binary, less 0.105 that leaves about 0.195, which is kept as 0.20.
  EXPECT_DOUBLE_EQ(TemplateAmount("01_NETTO", {0.1 + 0.2, 0, 0, 0.105, 0}, 22, "1", true), 0.20);
  // The descriptions a position shows.
  EXPECT_EQ(TemplateKindDescription("00_BRUTTO"), "Razem BRUTTO");
  // This text is separate from the list of kinds in Szabl_bnvi.db, where the same kind reads
  // "Inne-bez kwoty", so changing one does not change the other.
  EXPECT_EQ(TemplateKindDescription("03_INNE"), "Inne-bez kwot");
  // A kind that is not known has no description and is not treated as an error.
  EXPECT_EQ(TemplateKindDescription("06_XX"), "");
}

TEST(TemplateAmounts, OldKindCodesAreConvertedByTextComparison) {
  // The limits are "02", "09" and "13", and a code equal to a limit stays as it is. Codes between
  // the first two become net, between the last two VAT, and those above "13" become 03_INNE. As
  // text, "02A" comes after "02", "08Z" before "09", and "A" after all the digits. "00_BRUTTO"
  // sorts below "02" and so is left alone.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},           {"01", "01"},
      {"02", "02"},       {"02A", "01_NETTO"},
      {"03", "01_NETTO"}, {"08Z", "01_NETTO"},
      {"09", "09"},       {"09A", "02_VAT"},
      {"12", "02_VAT"},   {"13", "13"},
      {"13A", "03_INNE"}, {"20", "03_INNE"},
      {"A", "03_INNE"},   {"00_BRUTTO", "00_BRUTTO"},
  };
  for (const auto& [old, converted] : cases) EXPECT_EQ(ConvertOldTemplateKind(old), converted) << old;
}

// The swap replaces the whole account and not just its beginning: with prefix 200, "200-01"
// becomes "200-0012" and its own ending is lost.
TEST(TemplateAmounts, TheSettlementAccountGivesWayToTheContractorsAccount) {
  struct Case {
    const char* account;
    const char* work;
    const char* prefix;
    const char* result;
  };
  // Two conditions have to hold: the account begins with the prefix, and there is a contractor's
  // account to put in its place. "20" is shorter than the prefix and stays, "201" and "700" begin
  // differently, and "200" with no contractor's account stays "200".
  const Case cases[] = {
      {"200", "200-0012", "200", "200-0012"},
      {"200-01", "200-0012", "200", "200-0012"},
      {"201", "200-0012", "200", "201"},
      {"700", "200-0012", "200", "700"},
      {"", "200-0012", "200", ""},
      {"200", "", "200", "200"},
      {"20", "200-0012", "200", "20"},
      {"201-05", "201-KOWALSKI", "201", "201-KOWALSKI"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TemplateAccountSwap(c.account, c.work, c.prefix), c.result) << c.account << " / " << c.work;
}

// ---- the tables on real folders --------------------------------------------------------------------------------

class TemplateTables : public testing::Test {
 protected:
  // Both year folders exist but are empty, so a test decides by the files it puts there where the
  // templates are to come from.
  TemplateTables() {
    sys::forceDirectories(year());
    sys::forceDirectories(previous());
  }
  std::string year() const { return company.file("2019"); }
  std::string previous() const { return company.file("2018"); }
  // Reads the file with plain SQL, apart from the code that wrote it. The fields of a row are
  // joined with "|", and an empty field appears as NULL.
  std::vector<std::string> rows(const std::string& folder, const std::string& file, const std::string& sql) {
    return dbtest::rows(sys::joinPath(folder, file), sql);
  }
  // Makes a table with the given records. It is closed before returning, so the code under test
  // finds a finished file that is not held open here.
  static void make(const std::string& folder, const db::TableDef& def,
                   const std::vector<std::vector<std::pair<std::string, db::Value>>>& records) {
    db::Table t(folder, def.fileName);
    t.create(def);
    t.open("");
    for (const auto& r : records) dbtest::appendRow(t, r);
    t.close();
  }
  // An earlier version's header and position files.
  static db::TableDef oldHeaders(const char* name) { return {name, {db::i32("NSZABLNR"), db::str("NSZOPIS", 50)}, {}}; }
  // There is no index on the template number here, unlike in the current layout. The autoincrement
  // ID keeps the order in which the positions were added, which the tests rely on when they sort
  // by it.
  static db::TableDef oldPositions(const char* name) {
    return {name,
            {db::autoinc("ID"), db::i32("SZABLNR"), db::str("SZWN", 20), db::str("SZMA", 20), db::str("BNVI", 12)},
            {}};
  }
  // The four kinds cover the outcomes of the conversion: "01" stays, "05" becomes net, "10" VAT
  // and "14" 03_INNE. Template 0 is called "Ręczne" and not "Ręczne księgowanie", so its name
  // tells whether the row was carried over or made new.
  void makeOldSales(const std::string& folder) {
    make(folder, oldHeaders("Szabls.db"),
         {{{"NSZABLNR", 0}, {"NSZOPIS", "Ręczne"}}, {{"NSZABLNR", 1}, {"NSZOPIS", "TOWARY"}}});
    make(folder, oldPositions("Szablons.db"),
         {{{"SZABLNR", 1}, {"SZWN", "200"}, {"SZMA", ""}, {"BNVI", "01"}},
          {{"SZABLNR", 1}, {"SZWN", ""}, {"SZMA", "700"}, {"BNVI", "05"}},
          {{"SZABLNR", 1}, {"SZWN", ""}, {"SZMA", "221"}, {"BNVI", "10"}},
          {{"SZABLNR", 1}, {"SZWN", "490"}, {"SZMA", ""}, {"BNVI", "14"}}});
  }
  TempFolder company;
};

TEST_F(TemplateTables, AFirstYearGetsTheKindsAndTemplateZeroWithOneEmptyPosition) {
  make(year(), {"Bnvi_a.db", {db::str("PARAM", 12)}, {}}, {{{"PARAM", "01"}}});
  // The previous year's folder is there but holds no templates, so everything has to be made from
  // the built-in contents.
  EXPECT_EQ(PrepareTemplateTables(year(), previous(), 10), std::vector<Notice>{});
  // Sorting by rowid gives the order in which the kinds were inserted, so the sequence is checked
  // along with the texts.
  EXPECT_EQ(rows(year(), "Szabl_bnvi.db", "SELECT PARAM, OPIS FROM Szabl_bnvi ORDER BY rowid"),
            (std::vector<std::string>{"00_BRUTTO|Brutto RAZEM", "01_NETTO|Netto RAZEM", "02_VAT|Vat RAZEM",
                                      "03_INNE|Inne-bez kwoty", "04_NKUP|NKUP - 0%", "05_ZW|ZW"}));
  // The earlier list of kinds is removed and its contents are not carried over: the six rows above
  // do not include its "01".
  EXPECT_FALSE(sys::fileExists(sys::joinPath(year(), "Bnvi_a.db")));
  EXPECT_EQ(rows(year(), "Szabl_10_Nagl.db", "SELECT * FROM Szabl_10_Nagl"),
            std::vector<std::string>{"0|Ręczne księgowanie"});
  // Template 0 has a position although there is nothing in it: just the template number is set,
  // both accounts and the kind are NULL.
  EXPECT_EQ(rows(year(), "Szabl_10.db", "SELECT SZABLNR, SZWN, SZMA, BNVI FROM Szabl_10"),
            std::vector<std::string>{"0|NULL|NULL|NULL"});
  // The positions' layout: the autoincrement key and the case-insensitive index on the template number.
  const db::TableDef def = db::Table(year(), "Szabl_10.db").definition();
  EXPECT_EQ(def.fields, TemplatePositionTable(true).fields);
  // The test has to stop here if there is no index, as the next lines read the first element.
  ASSERT_EQ(def.indexes.size(), 1u);
  EXPECT_EQ(def.indexes[0].name, "SZABLNRX");
  EXPECT_TRUE(def.indexes[0].caseInsensitive);
  // The purchase side is left alone by a sales opening.
  EXPECT_FALSE(sys::fileExists(sys::joinPath(year(), "Szabl_20.db")));
  for (const char* f : {"Szabl_bnvi.db", "Szabl_10_Nagl.db", "Szabl_10.db"})
    EXPECT_EQ(dbtest::integrity(sys::joinPath(year(), f)), "ok") << f;
}

TEST_F(TemplateTables, TheKindsAreRebuiltEveryTimeAndKeptTemplatesAreNotRefilled) {
  // Groups 21 here and 20 below lead to the same purchase tables, so the second call meets the
  // ones made by the first.
  ASSERT_EQ(PrepareTemplateTables(year(), previous(), 21), std::vector<Notice>{});
  {
    // Two rows are added by hand, one that should vanish and one that should survive. The block
    // closes both tables before they are prepared again.
    db::Table kinds(year(), "Szabl_bnvi.db");
    kinds.open("");
    dbtest::appendRow(kinds, {{"PARAM", "09_OBCY"}, {"OPIS", "obcy"}});
    db::Table headers(year(), "Szabl_20_Nagl.db");
    headers.open("");
    dbtest::appendRow(headers, {{"NSZABLNR", 1}, {"NSZOPIS", "PALIWO"}});
  }
  ASSERT_EQ(PrepareTemplateTables(year(), previous(), 20), std::vector<Notice>{});
  // The added "09_OBCY" would sort above "05_ZW", so the highest code and the count of six
  // together show that it is gone.
  EXPECT_EQ(rows(year(), "Szabl_bnvi.db", "SELECT COUNT(*), MAX(PARAM) FROM Szabl_bnvi"),
            std::vector<std::string>{"6|05_ZW"});
  // The added template is still there, and template 0 has not been inserted a second time.
  EXPECT_EQ(rows(year(), "Szabl_20_Nagl.db", "SELECT NSZABLNR, NSZOPIS FROM Szabl_20_Nagl ORDER BY 1"),
            (std::vector<std::string>{"0|Ręczne księgowanie", "1|PALIWO"}));
}

TEST_F(TemplateTables, ANewYearCopiesThePreviousYearsTemplatesAsTheyAre) {
  // Template 3 follows 0 directly, so a copy that renumbered the templates would show up in the
  // result.
  make(previous(), TemplateHeaderTable(false),
       {{{"NSZABLNR", 0}, {"NSZOPIS", "Ręczne księgowanie"}}, {{"NSZABLNR", 3}, {"NSZOPIS", "PALIWO"}}});
  make(previous(), TemplatePositionTable(false),
       {{{"SZABLNR", 0}},
        {{"SZABLNR", 3}, {"SZWN", "402"}, {"SZMA", "201"}, {"BNVI", "01_NETTO"}},
        {{"SZABLNR", 3}, {"SZWN", "221"}, {"SZMA", ""}, {"BNVI", "10"}}});
  // An earlier version's file there loses to the new table of that year.
  make(previous(), oldHeaders("Szablz.db"), {{{"NSZABLNR", 7}, {"NSZOPIS", "STARY"}}});
  // Group 25 is a purchase group, which is why the tables involved are the ones numbered 20 and
  // the earlier file is Szablz.db.
  ASSERT_EQ(PrepareTemplateTables(year(), previous(), 25), std::vector<Notice>{});
  // Template 7, "STARY", from the earlier version's file is absent: once the previous year has a
  // current table, that file is not read.
  EXPECT_EQ(rows(year(), "Szabl_20_Nagl.db", "SELECT * FROM Szabl_20_Nagl ORDER BY 1"),
            (std::vector<std::string>{"0|Ręczne księgowanie", "3|PALIWO"}));
  // A new table's kind codes are copied unchanged ("10" stays).
  EXPECT_EQ(rows(year(), "Szabl_20.db", "SELECT SZABLNR, SZWN, SZMA, BNVI FROM Szabl_20 ORDER BY ID"),
            (std::vector<std::string>{"0|NULL|NULL|NULL", "3|402|201|01_NETTO", "3|221|NULL|10"}));
  // The previous year keeps its tables.
  EXPECT_TRUE(sys::fileExists(sys::joinPath(previous(), "Szabl_20.db")));
  // The earlier file stays as well, although it was passed over: files of the previous year are
  // not deleted.
  EXPECT_TRUE(sys::fileExists(sys::joinPath(previous(), "Szablz.db")));
}

TEST_F(TemplateTables, EarlierVersionFilesAreConvertedThenDeletedFromTheYearAndKeptInThePreviousYear) {
  makeOldSales(year());
  // The previous year's new tables lose to the year's own earlier files.
  make(previous(), TemplateHeaderTable(true), {{{"NSZABLNR", 5}, {"NSZOPIS", "INNY"}}});
  // Group 70 works on the sales tables, just as group 10 does.
  ASSERT_EQ(PrepareTemplateTables(year(), previous(), 70), std::vector<Notice>{});
  // The name "Ręczne" shows that even template 0 comes from the year's own file, and the absence
  // of number 5 that the previous year was not consulted.
  EXPECT_EQ(rows(year(), "Szabl_10_Nagl.db", "SELECT * FROM Szabl_10_Nagl ORDER BY 1"),
            (std::vector<std::string>{"0|Ręczne", "1|TOWARY"}));
  // The kinds 01, 05, 10 and 14 after conversion, in their original order.
  EXPECT_EQ(rows(year(), "Szabl_10.db", "SELECT SZWN, SZMA, BNVI FROM Szabl_10 ORDER BY ID"),
            (std::vector<std::string>{"200|NULL|01", "NULL|700|01_NETTO", "NULL|221|02_VAT", "490|NULL|03_INNE"}));
  EXPECT_FALSE(sys::fileExists(sys::joinPath(year(), "Szabls.db")));
  EXPECT_FALSE(sys::fileExists(sys::joinPath(year(), "Szablons.db")));

  // In the previous year's folder they are converted too, and stay.
  TempFolder other;
  // A second pair of folders is needed because the first year now has its tables, and tables that
  // exist are not filled again.
  const std::string y2 = other.file("2020"), y1 = other.file("2019");
  sys::forceDirectories(y2);
  sys::forceDirectories(y1);
  makeOldSales(y1);
  ASSERT_EQ(PrepareTemplateTables(y2, y1, 10), std::vector<Notice>{});
  EXPECT_EQ(dbtest::rows(sys::joinPath(y2, "Szabl_10.db"), "SELECT BNVI FROM Szabl_10 ORDER BY ID"),
            (std::vector<std::string>{"01", "01_NETTO", "02_VAT", "03_INNE"}));
  EXPECT_TRUE(sys::fileExists(sys::joinPath(y1, "Szabls.db")));
  EXPECT_TRUE(sys::fileExists(sys::joinPath(y1, "Szablons.db")));
}

TEST_F(TemplateTables, AFailureWhileFillingLeavesNoHalfTableAndTheNextOpeningCompletesIt) {
  makeOldSales(year());
  std::vector<Notice> notices;
  {
    // The fault lasts until the end of the block, so the second attempt further down runs with the
    // disk working again.
    db::faults::ScopedFault diskFull(0, db::faults::Fault::DiskFull);
    notices = PrepareTemplateTables(year(), previous(), 10);
  }
  // The three tables are tried independently: a failure of the first does not keep the others from
  // being tried and reported. The count must be right before the loop uses the numbers as indexes.
  ASSERT_EQ(notices.size(), 3u);
  for (const auto& [n, table] : {std::pair{0, "Szabl_bnvi.db"}, {1, "Szabl_10_Nagl.db"}, {2, "Szabl_10.db"}}) {
    EXPECT_EQ(notices[n].caption, "Uwaga !");
    const std::string tail = "\r\rProblem podczas próby utworzenia zbioru : " + std::string(table);
    // The text begins with the error's own wording, which is not compared; it must merely be
    // there, so the message has to be longer than its fixed ending.
    EXPECT_TRUE(notices[n].text.size() > tail.size() && notices[n].text.ends_with(tail)) << notices[n].text;
  }
  for (const char* f : {"Szabl_bnvi.db", "Szabl_10_Nagl.db", "Szabl_10.db"})
    EXPECT_FALSE(db::Table(year(), f).exists()) << f;
  // The earlier version's templates are still there to be read.
  EXPECT_TRUE(sys::fileExists(sys::joinPath(year(), "Szabls.db")));
  EXPECT_TRUE(sys::fileExists(sys::joinPath(year(), "Szablons.db")));

  // The same call again, with no repair in between. The four positions come from the earlier
  // version's file, which could be read a second time because it had not been deleted.
  ASSERT_EQ(PrepareTemplateTables(year(), previous(), 10), std::vector<Notice>{});
  EXPECT_EQ(rows(year(), "Szabl_10.db", "SELECT COUNT(*) FROM Szabl_10"), std::vector<std::string>{"4"});
  // The source is deleted after its contents have been taken over, never after a failed attempt.
  EXPECT_FALSE(sys::fileExists(sys::joinPath(year(), "Szablons.db")));
}

TEST_F(TemplateTables, AnOldFileThatCannotBeDeletedIsReportedAndTheTablesAreMadeAll) {
  // A folder in the place of the earlier version's list cannot be deleted as a file.
  sys::forceDirectories(sys::joinPath(year(), "Bnvi_a.db/x"));
  // The subfolder x keeps Bnvi_a.db from being an empty folder, which some delete functions would
  // remove.
  const auto notices = PrepareTemplateTables(year(), previous(), 10);
  // The failed deletion gives one message and stops nothing: the kinds, the names and the
  // positions are all made.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].caption, "Uwaga !");
  EXPECT_TRUE(notices[0].text.ends_with("\r\rWystąpił błąd podczas usuwania pliku Bnvi_a.db")) << notices[0].text;
  for (const char* f : {"Szabl_bnvi.db", "Szabl_10_Nagl.db", "Szabl_10.db"})
    EXPECT_TRUE(db::Table(year(), f).exists()) << f;
}

// ---- applying a template to a document of a real year ----------------------------------------------------------

class TemplateApply : public testing::Test {
 protected:
  // The state of a new document: a header and one line with no accounts and no amount. The context
  // must agree with it, so LastLineNo is 1. The counter starts at 900, far from the existing
  // line's ID of 1, which makes the lines added by a template easy to tell: they get 901 and 902.
  void SetUp() override {
    y.addHeader({{"DOWOD", "10-06-00001-FVS"}, {"DATAD", "2019-06-10"}, {"TEKST", "SPRZEDAŻ TOWARÓW"}});
    y.addLine("10-06-00001-FVS", "", "", 0, "SPRZEDAŻ TOWARÓW");
    y.applyAll();
    y.select("10-06-00001-FVS");
    ctx.DocNumber = "10-06-00001-FVS";
    ctx.DocDate = "2019-06-10";
    ctx.DescriptionText = "SPRZEDAŻ TOWARÓW";
    ctx.SettlementPrefix = "200";
    ctx.amounts = {123.00, 100.00, 23.00, 0, 0};
    ctx.docGroup = 10;
    ctx.vatPayerCode = "0";
    ctx.LastLineNo = 1;
    ctx.PostingIdCounter = 900;
  }
  // Reads the dataset in memory, so changes are seen before they are written. Empty accounts are
  // therefore empty texts here and not the NULL of the SQL queries. The loop leaves the dataset at
  // its end.
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    db::Dataset& l = y.dm().cdsNotyT;
    for (l.first(); !l.eof(); l.next())
      out.push_back(l.field("IDNOTY").asString() + "|" + l.field("LP").asString() + "|" + l.field("DOWOD").asString() +
                    "|" + l.field("DATA").asString() + "|" + l.field("KONTO1").asString() + "|" +
                    l.field("KONTO2").asString() + "|" + l.field("KWOTA").asString() + "|" +
                    l.field("OPIS").asString());
    return out;
  }
  JournalYear y;
  TemplateApplyContext ctx;
};

TEST_F(TemplateApply, TheSalesInvoiceGetsThreeLinesWithTheContractorsAccount) {
  // This is the contractor's account that takes the place of 200, the prefix set in the context.
  ctx.DocWorkText = "200-0012";
  const std::vector<TemplatePosition> positions = {
      {"200", "", "00_BRUTTO"}, {"", "221", "02_VAT"}, {"", "700", "01_NETTO"}};
  EXPECT_EQ(ApplyTemplate(y.dm().cdsNotyT, positions, ctx), std::vector<Notice>{});
  const std::string tail = "10-06-00001-FVS|2019-06-10|";
  // The first position goes into the existing line, which keeps its ID 1, and gets 200-0012 for
  // 200. The accounts 221 and 700 do not begin with the prefix and are used as they stand.
  EXPECT_EQ(lines(), (std::vector<std::string>{"1|1|" + tail + "200-0012||123|SPRZEDAŻ TOWARÓW",
                                               "901|2|" + tail + "|221|23|SPRZEDAŻ TOWARÓW",
                                               "902|3|" + tail + "|700|100|SPRZEDAŻ TOWARÓW"}));
  // The context is also a result: both counters have moved by the two lines appended, not by the
  // three positions.
  EXPECT_EQ(ctx.LastLineNo, 3);
  EXPECT_EQ(ctx.PostingIdCounter, 902);
  // Written with the document: the lines reach the file.
  y.applyAll();
  // 123 + 23 + 100 = 246, read from the file, so none of the three lines was lost or written
  // twice.
  EXPECT_EQ(y.stored("Notyqj.db", "SELECT SUM(KWOTA) FROM Notyqj WHERE DOWOD = '10-06-00001-FVS'"), "246.0");
}

TEST_F(TemplateApply, ASecondSettlementAccountIsDroppedWithTheLinesMessage) {
  // The two prefixes say what counts as a settlement account, and the limit of one to a line is
  // judged by them.
  qj.ReceivablesPrefix = "200";
  qj.PayablesPrefix = "201";
  // The line had accounts of its own: they do not stand in the way of the template's.
  db::Dataset& l = y.dm().cdsNotyT;
  // The line is given an account on the second side, and the template's 200 has to replace it:
  // nothing of 201-01 may remain in the result.
  l.edit();
  l.setField("KONTO2", db::Value("201-01"));
  l.post();
  // The first position has a single settlement account, 200, and is used whole. The second has
  // two, 200 and 201, so it alone causes the message. No contractor's account is set in the
  // context, so 200 stays 200.
  const std::vector<TemplatePosition> positions = {{"402", "200", "01_NETTO"}, {"200", "201", "02_VAT"}};
  const auto notices = ApplyTemplate(l, positions, ctx);
  EXPECT_EQ(notices, (std::vector<Notice>{{Notice::Kind::Warning, "Uwaga !", OneSettlementAccountMessage}}));
  // The second line is still made, with its amount of 23 and its first account; it is the second
  // account that is left empty.
  EXPECT_EQ(lines(), (std::vector<std::string>{"1|1|10-06-00001-FVS|2019-06-10|402|200|100|SPRZEDAŻ TOWARÓW",
                                               "901|2|10-06-00001-FVS|2019-06-10|200||23|SPRZEDAŻ TOWARÓW"}));
}

TEST_F(TemplateApply, WithoutALineEveryPositionIsAppendedAndNoPositionsChangeNothing) {
  const std::vector<std::string> before = lines();
  // A template without positions gives no message and leaves the existing line and the line
  // counter as they were.
  EXPECT_EQ(ApplyTemplate(y.dm().cdsNotyT, {}, ctx), std::vector<Notice>{});
  EXPECT_EQ(lines(), before);
  EXPECT_EQ(ctx.LastLineNo, 1);

  // Group 22 of a company that is not a VAT payer: the net position takes gross minus the 0 % net.
  ctx.LastLineNo = 0;
  // With LastLineNo at 0 the document counts as having no line, so the position is appended even
  // though the dataset holds one. The code "1" together with group 22 selects the gross as the
  // base of the net position.
  ctx.docGroup = 22;
  ctx.vatPayerCode = "1";
  ctx.amounts = {123.00, 100.00, 23.00, 3.00, 0};
  ctx.DescriptionText = "ZAKUP";
  EXPECT_EQ(ApplyTemplate(y.dm().cdsNotyT, {{"402", "201", "01_NETTO"}}, ctx), std::vector<Notice>{});
  // 123 - 3 = 120. The old line is untouched, and the new one is numbered from the counter, 0 + 1,
  // so it also has LP 1. Its ID is 901, which shows that the empty template before it used up no
  // ID.
  EXPECT_EQ(lines(), (std::vector<std::string>{before[0], "901|1|10-06-00001-FVS|2019-06-10|402|201|120|ZAKUP"}));
  EXPECT_EQ(ctx.LastLineNo, 1);
}

}  // namespace
