// The audit-file run without its window: the kinds' values, the file names and previews, the creation stamp and
// the date check, the purpose number the schemas admit, and the two queries over real year tables (posted
// documents only, the group bounds, the line date against the header's date, the folder suffix, the order).
#include "JpkRun.h"

#include "JpkKrInput.h"
#include "JpkKrRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "ParDll.h"
#include "TempFolder.h"
#include "TurnoverBalance.h"
#include "db/table.h"
#include "db/transaction.h"
#include "dbtest.h"
#include "qjTables.h"

namespace {

JpkRunInput Input(int mode, const std::string& companyFolder = "/tmp/FIRMA") {
  return JpkRunInput{mode, "2019-01-01", "2019-03-31", "FIRMA", companyFolder, "/tmp/FK/-PARAM-"};
}

TEST(JpkRunValues, EachKindCarriesItsFormCodesAndFirstPurposeNumber) {
  const JpkRun kr(Input(JpkModeKr));
  EXPECT_EQ(kr.JpkKind, "JPK_KR");
  EXPECT_EQ(kr.JpkSystemCode, "JPK_KR (1)");
  EXPECT_EQ(kr.JpkSchemaVersion, "1-0");
  EXPECT_EQ(kr.JpkVariant, 1);
  EXPECT_EQ(kr.JpkPurposeNo, 1);
  EXPECT_EQ(kr.PresetPurposeNo(), 1);

  const JpkRun vat(Input(JpkModeVat));
  EXPECT_EQ(vat.JpkKind, "JPK_VAT");
  EXPECT_EQ(vat.JpkSystemCode, "JPK_VAT (3)");
  EXPECT_EQ(vat.JpkSchemaVersion, "1-1");
  EXPECT_EQ(vat.JpkVariant, 3);
  EXPECT_EQ(vat.JpkPurposeNo, 0);
  EXPECT_EQ(vat.PresetPurposeNo(), 0);

  for (const JpkRun* run : {&kr, &vat}) {
    EXPECT_EQ(run->ZoisCount + run->JpkRowCount + run->KontoZapisCount, 0);
    EXPECT_TRUE(run->MemRejKR.isOpen() && run->MemRejKR.isEmpty());
    EXPECT_TRUE(run->MemRejVAT.isOpen() && run->MemRejVAT.isEmpty());
  }
  EXPECT_THROW(JpkRun(Input(2)), std::invalid_argument);
}

TEST(JpkRunNames, FileNamesPreviewsAndCaptions) {
  EXPECT_EQ(JpkFileNameOf("JPK_KR", "FIRMA", "1", "2019-01-01", "2019-03-31", ".xml"),
            "JPK_KR_FIRMA_1_20190101_20190331.xml");

  JpkRun kr(Input(JpkModeKr));
  EXPECT_EQ(kr.FileNamePreview(), "JPK_KR_FIRMA_X_20190101_20190331.xml   (gdzie za X wstawi nr celu złożenia)");
  EXPECT_EQ(kr.FileNameLabel(), "JPK_KR_FIRMA_1_20190101_20190331.xml");
  EXPECT_EQ(kr.OutputFolder(), "/tmp/FK/-PARAM-/JPK");

  JpkRun vat(Input(JpkModeVat));
  vat.JpkPurposeNo = 12;
  EXPECT_EQ(vat.FileNameFor("12", ".xml"), "JPK_VAT_FIRMA_12_20190101_20190331.xml");
  EXPECT_EQ(vat.FileNameFor("12", ".csv"), "JPK_VAT_FIRMA_12_20190101_20190331.csv");
  EXPECT_EQ(vat.FileNameLabel(),
            "JPK_VAT_FIRMA_12_20190101_20190331.xml   oraz   JPK_VAT_FIRMA_12_20190101_20190331.csv");
  EXPECT_EQ(vat.FileNamePreview(),
            "JPK_VAT_FIRMA_X_20190101_20190331.xml   oraz   JPK_VAT_FIRMA_X_20190101_20190331.csv   "
            "(gdzie za X wstawi nr celu złożenia)");

  // The caption names the company by the parameter record's NAZWAU.
  NewParDllRecord(vat.cdsDll);
  vat.cdsDll.setField("NAZWAU", "Firma Handlowa Żuraw");
  vat.cdsDll.post();
  EXPECT_EQ(vat.WindowCaption(), "  JPK_VAT za okres od: 2019-01-01  do: 2019-03-31  dla: FIRMA  Firma Handlowa Żuraw");
  EXPECT_EQ(kr.WindowCaption(), "  JPK_KR za okres od: 2019-01-01  do: 2019-03-31  dla: FIRMA  ");
  EXPECT_EQ(kr.CounterDescription(), "   1- pierwszorazowa wysyłka  /  2,3,4.. numery dotyczące kolejnych korekt   ");
  EXPECT_EQ(vat.CounterDescription(), "   0- pierwszorazowa wysyłka  /  1,2,3.. numery dotyczące kolejnych korekt   ");
}

TEST(JpkRunStamp, StampFormAndThePeriodsEndComparedAsText) {
  EXPECT_EQ(JpkCreatedStampOf(text::DateTime{{2019, 6, 5}, 9, 4, 7}), "2019-06-05T09:04:07");
  JpkRun run(Input(JpkModeVat));
  run.StampCreation(text::DateTime{{2019, 3, 31}, 23, 59, 59});
  EXPECT_EQ(run.JpkCreatedStamp, "2019-03-31T23:59:59");
  EXPECT_FALSE(run.DateToAfterStamp()) << "an end equal to today's date is a prefix of the stamp";

  const std::string stamp = "2019-06-15T12:00:00";
  EXPECT_TRUE(JpkDateToAfterStamp("2019-06-16", stamp));
  EXPECT_FALSE(JpkDateToAfterStamp("2019-06-15", stamp));
  EXPECT_FALSE(JpkDateToAfterStamp("2019-06-14", stamp));
  // The notice agrees with the run, which makes the file: the dates as the user reads them under pl_PL.
  FixedEnvironment polish(2019, 6, 15, "%d.%m.%Y");
  EXPECT_STREQ(JpkDateWarningCaption, "Uwaga !");
  EXPECT_EQ(JpkDateWarningText("2019-06-16", stamp),
            " Data Do dnia : 16.06.2019\r Data wytworzenia JPK : 15.06.2019 12:00:00\r\r"
            " Okres pliku kończy się po dacie jego wytworzenia: plik obejmie tylko zapisy wprowadzone do dziś.\r"
            " Przed wysyłką utwórz plik ponownie po zakończeniu okresu.");
}

TEST(JpkRunPurpose, JpkKrAdmitsOneOnlyAndJpkVatTheWholeCounter) {
  struct Case {
    int mode, number;
    bool accepted;
  };
  for (const Case& c :
       {Case{JpkModeKr, 1, true}, Case{JpkModeKr, 0, false}, Case{JpkModeKr, 2, false}, Case{JpkModeKr, 255, false},
        Case{JpkModeVat, 0, true}, Case{JpkModeVat, 1, true}, Case{JpkModeVat, 255, true}})
    EXPECT_EQ(JpkPurposeAccepted(c.mode, c.number), c.accepted) << c.mode << " " << c.number;
}

TEST(JpkRunNotice, OverwriteNoticeHasItsTwelveLines) {
  const std::string text = JpkOverwriteNoticeText("/k/FK/-PARAM-/JPK", "JPK_KR_FIRMA_1_20190101_20190331.xml");
  EXPECT_EQ(text,
            "Plik w lokalizacji : \r/k/FK/-PARAM-/JPK\r\ro nazwie : \rJPK_KR_FIRMA_1_20190101_20190331.xml\r\r"
            "dla tego samego okresu Od..Do oraz\r"
            "o tym samym numerze celu złożenia już istnieje i zostanie nadpisany.\r\r"
            "- Pomiń to ostrzeżenie w sytuacji braku wysyłki takiego pliku lub \r"
            "- 1. Kliknij w przycisk <Utwórz plik>\r"
            "- 2. Wybierz kolejny numer celu złożenia i kliknij <Wykonaj>");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 11);
}

TEST(JpkRunReview, ReviewTablesHoldEveryFieldAndStartAgainEmpty) {
  JpkRun run(Input(JpkModeKr));
  EXPECT_EQ(run.MemRejKR.fieldCount(), 39);
  EXPECT_EQ(run.MemRejVAT.fieldCount(), 54);
  EXPECT_EQ(run.MemRejKR.displayFormat(run.MemRejKR.fieldIndex("KwotaWN")), JpkAmountFormat);
  EXPECT_EQ(run.MemRejVAT.displayFormat(run.MemRejVAT.fieldIndex("K50")), JpkAmountFormat);
  run.MemRejKR.append();
  run.MemRejKR.setField("Grupa", 3);
  run.MemRejKR.post();
  run.SummaryBoxes[0] = "1";
  run.EmptyReviewTable();
  EXPECT_TRUE(run.MemRejKR.isOpen() && run.MemRejKR.isEmpty());
  EXPECT_EQ(run.SummaryBoxes[0], "");
  run.MemRejKR.append();
  run.MemRejKR.post();
  EXPECT_EQ(run.MemRejKR.field("ID").asInteger(), 1) << "the numbering starts again";
}

// ---- the queries over real year tables ---------------------------------------------------------------------

using dbtest::Row;

struct Header {
  const char* dowod;
  const char* datad;
  const char* datar;  // "" none
  int ksiegn;
  int nrlpdata;
};

struct Line {
  const char* dowod;
  int lp;
  const char* data;
  double kwota;
};

class JpkQueriesTest : public testing::Test {
 protected:
  // A first quarter with an opening balance, two sales of one register day entered in reverse, an unposted
  // purchase, an off-balance document of group 99, a bank statement of April with a line of 31 March, and a
  // note of February with a line of April.
  void WriteYear(const std::string& yearFolderName) {
    const std::string folder = company + "/" + yearFolderName;
    std::filesystem::create_directories(folder);
    const Header headers[] = {
        {"00-00-00000-BO", "2019-01-01", "", 1, 1},           {"10-01-00001-FV", "2019-01-10", "2019-01-12", 1, 3},
        {"10-01-00002-FV", "2019-01-05", "2019-01-12", 1, 2}, {"10-02-00001-FV", "2019-02-03", "2019-02-03", 1, 4},
        {"20-01-00001-FZ", "2019-01-20", "2019-01-20", 0, 0}, {"99-01-00001-PK", "2019-01-25", "", 1, 6},
        {"30-04-00001-WB", "2019-04-02", "", 1, 7},           {"40-02-00001-PK", "2019-02-28", "", 1, 5},
    };
    std::vector<Row> rows;
    int nrlp = 0;
    for (const Header& h : headers)
      rows.push_back({{"NRLP", ++nrlp},
                      {"DOWOD", h.dowod},
                      {"DATAD", h.datad},
                      {"DATAR", h.datar},
                      {"KSIEGN", h.ksiegn},
                      {"NRLPDATA", h.nrlpdata},
                      {"SUMAD", 100.0}});
    dbtest::appendRows(folder, qjTables::Rejestrqj(), rows);
    const Line lines[] = {
        {"00-00-00000-BO", 1, "2019-01-01", 500}, {"00-00-00000-BO", 2, "2019-01-01", 300},
        {"10-01-00001-FV", 2, "2019-01-10", 23},  {"10-01-00001-FV", 1, "2019-01-10", 100},
        {"10-01-00002-FV", 1, "2019-01-05", 50},  {"10-02-00001-FV", 1, "2019-02-03", 10},
        {"20-01-00001-FZ", 1, "2019-01-20", 70},  {"99-01-00001-PK", 1, "2019-01-25", 9},
        {"30-04-00001-WB", 1, "2019-03-31", 40},  {"30-04-00001-WB", 2, "2019-04-02", 41},
        {"40-02-00001-PK", 1, "2019-02-28", 5},   {"40-02-00001-PK", 2, "2019-04-15", 6},
    };
    rows.clear();
    int id = 0;
    for (const Line& l : lines)
      rows.push_back({{"IDNOTY", ++id},
                      {"DOWOD", l.dowod},
                      {"LP", l.lp},
                      {"DATA", l.data},
                      {"KONTO1", "100-01"},
                      {"KONTO2", "800-01"},
                      {"KWOTA", l.kwota},
                      {"OPIS", std::string("opis ") + l.dowod}});
    dbtest::appendRows(folder, qjTables::Notyqj(), rows);
  }

  std::vector<std::string> Documents(db::Query& q) {
    std::vector<std::string> out;
    for (q.first(); !q.eof(); q.next()) out.push_back(q.field("DOWOD").asString());
    return out;
  }

  // The books' audit file's input also needs the trial balance and the synthetic accounts: empty here.
  void WriteEmptyAccounts(const std::string& yearFolderName) {
    dbtest::appendRows(company, RejaTable(), {});
    dbtest::appendRows(company + "/" + yearFolderName, qjTables::Kontsyntqj(), {});
  }

  static std::vector<std::string> JournalOf(const JpkKrInput& in) {
    std::vector<std::string> out;
    for (const std::uint32_t k : in.journal) out.push_back(std::string(in.document(k).dowod));
    return out;
  }

  // "DOWOD LP NRLPDATA DATAD" of the lines in the file's order.
  static std::vector<std::string> LinesOf(JpkKrLines& q) {
    std::vector<std::string> out;
    q.open();
    while (q.next())
      out.push_back(std::string(q.dowod()) + " " + std::to_string(q.lp()) + " " + std::to_string(q.number()) + " " +
                    std::string(q.documentDate()));
    return out;
  }

  TempFolder dir;
  std::string company = dir.path() + "/FIRMA";
};

TEST_F(JpkQueriesTest, JpkKrTakesPostedDocumentsOfGroups00To98ByDocumentDateAndTheirLinesByLineDate) {
  WriteYear("2019");
  WriteEmptyAccounts("2019");
  JpkRun run(Input(JpkModeKr, company));
  JpkKrInput in = ReadJpkKrInput(run);
  // The opening balance is above "00", group 99 is not below "99"; the purchase is not posted; the bank
  // statement is dated in April. The order is the journal's.
  EXPECT_EQ(JournalOf(in), (std::vector<std::string>{"00-00-00000-BO", "10-01-00002-FV", "10-01-00001-FV",
                                                     "10-02-00001-FV", "40-02-00001-PK"}));
  // Lines dated in the period of posted headers, group 99 and the April statement's March line included, the
  // February note's April line left out; by the header's NRLPDATA, then LP, though stored otherwise.
  ASSERT_TRUE(in.lines);
  EXPECT_EQ(LinesOf(*in.lines),
            (std::vector<std::string>{
                "00-00-00000-BO 1 1 2019-01-01", "00-00-00000-BO 2 1 2019-01-01", "10-01-00002-FV 1 2 2019-01-05",
                "10-01-00001-FV 1 3 2019-01-10", "10-01-00001-FV 2 3 2019-01-10", "10-02-00001-FV 1 4 2019-02-03",
                "40-02-00001-PK 1 5 2019-02-28", "99-01-00001-PK 1 6 2019-01-25", "30-04-00001-WB 1 7 2019-04-02"}));
  EXPECT_TRUE(in.lines->sorted()) << "the stored order was found broken";
}

TEST_F(JpkQueriesTest, JpkVatTakesTheRegisterDateOrderedByDateThenNumberAndBuildsNoLines) {
  WriteYear("2019");
  JpkRun run(Input(JpkModeVat, company));
  run.OpenJpkQueries("2019", "10", "20");
  EXPECT_EQ(Documents(run.QryRej), (std::vector<std::string>{"10-01-00001-FV", "10-01-00002-FV", "10-02-00001-FV"}));
  run.OpenJpkQueries("2019", "20", "30");
  EXPECT_TRUE(run.QryRej.isEmpty()) << "the purchase is not posted";
}

TEST_F(JpkQueriesTest, NoPostedDocumentsInThePeriodGiveAnEmptyJournal) {
  WriteYear("2019");
  WriteEmptyAccounts("2019");
  JpkRun run(JpkRunInput{JpkModeKr, "2019-01-20", "2019-01-20", "FIRMA", company, "/tmp"});
  EXPECT_TRUE(ReadJpkKrInput(run).journal.empty());
}

TEST_F(JpkQueriesTest, TheParameterRecordsSuffixChoosesTheYearFolder) {
  WriteYear("2019_A");
  WriteEmptyAccounts("2019_A");
  JpkRun run(Input(JpkModeKr, company));
  NewParDllRecord(run.cdsDll);
  run.cdsDll.setField("Zprogramu", "QJP");
  run.cdsDll.setField("Rozsz", "_A");
  run.cdsDll.post();
  run.TakeParameterRecord();
  EXPECT_EQ(run.JpkSourceProgram, "QJP");
  EXPECT_EQ(run.JpkFolderSuffix, "_A");
  EXPECT_EQ(run.YearFolder("2019"), company + "/2019_A");
  EXPECT_EQ(ReadJpkKrInput(run).journal.size(), 5u);
  run.OpenJpkQueries("2019", "00", "99");
  run.Close();
  EXPECT_FALSE(run.QryRej.isOpen() || run.cdsDll.isOpen() || run.MemRejKR.isOpen());

  // Without the suffix the year folder is missing: the table's error, naming the file.
  JpkRun plain(Input(JpkModeKr, company));
  try {
    ReadJpkKrInput(plain);
    FAIL() << "no error for a missing year folder";
  } catch (const db::Error& e) {
    EXPECT_NE(std::string(e.what()).find("Rejestrqj"), std::string::npos) << e.what();
  }
}

// The lines are read after the headers: a lines' file that cannot be read is reported when they are read, which
// the writer does only after a journal row; an input without one reads without an error.
TEST_F(JpkQueriesTest, AnUnreadableLinesFileIsReportedOnlyWhenTheLinesAreRead) {
  WriteYear("2019");
  WriteEmptyAccounts("2019");
  std::filesystem::remove(company + "/2019/Notyqj.db");
  JpkRun run(Input(JpkModeKr, company));
  JpkKrInput in = ReadJpkKrInput(run);
  EXPECT_EQ(in.journal.size(), 5u) << "the headers were read";
  try {
    in.lines->open();
    FAIL() << "no error for a missing lines' file";
  } catch (const db::Error& e) {
    EXPECT_NE(std::string(e.what()).find("Notyqj"), std::string::npos) << e.what();
  }
  JpkRun empty(JpkRunInput{JpkModeKr, "2019-01-20", "2019-01-20", "FIRMA", company, "/tmp"});
  EXPECT_TRUE(ReadJpkKrInput(empty).journal.empty());
}

}  // namespace
