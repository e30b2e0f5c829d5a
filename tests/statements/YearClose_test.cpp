// The year close's rules on real files: which rows of Reja.db make the closing-balance file (the four bounds as
// texts, the 0.001 threshold, only the accounts' own "B.Z." rows), the file read back as the next year's
// opening-balance import reads it, outside December nothing written, and a save that fails keeps the previous
// file and is said as a failed table operation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "StatementsEdge.h"
#include "TempFolder.h"
#include "PlainNumbers.h"
#include "TurnoverBalance.h"
#include "YearClose.h"
#include "db/dataset.h"
#include "db/packet.h"
#include "db/table.h"
#include "db/transaction.h"
#include "qjTyp.h"
#include "sys/files.h"

namespace {

namespace fs = std::filesystem;

TEST(YearCloseRules, TheBoundsAreCompared) {
  struct Case {
    const char* konto;
    bool taken;
  };
  const Case cases[] = {
      {"010-01", true}, {"201-01", true},   {"399-ZZ", true},     {"400", true},  // "400" < "400-*"
      {"400-*", false}, {"400-01", false},  {"501-01", false},    {"599-*", false},
      {"599-01", true}, {"599-ZZ", true},   {"600-01", true},     {"699-98-01", true},
      {"699-99", true}, {"699-99*", false}, {"699-99-01", false}, {"700-01", false},
      {"799-*", false}, {"799-01", true},   {"800-01", true},     {"860-01-001", true},
  };
  for (const Case& c : cases) EXPECT_EQ(OutsideResultAccounts(c.konto), c.taken) << c.konto;

  EXPECT_TRUE(IsClosingBalanceRow("B.Z.", "201-01", 0.0, 0.002));
  EXPECT_TRUE(IsClosingBalanceRow("B.Z.", "201-01", 0.01, 0.0));
  EXPECT_FALSE(IsClosingBalanceRow("B.Z.", "201-01", 0.001, 0.001)) << "not above 0.001";
  EXPECT_FALSE(IsClosingBalanceRow("B.Z.", "201-01", 0.0, 0.0));
  EXPECT_FALSE(IsClosingBalanceRow("SYNT.B.Z.", "201", 10.0, 0.0));
  EXPECT_FALSE(IsClosingBalanceRow("Saldo B.Z.", "201-01", 10.0, 0.0));
  EXPECT_FALSE(IsClosingBalanceRow("B.Z.", "700-01", 10.0, 0.0));
}

TEST(YearCloseRules, Texts) {
  EXPECT_EQ(ClosingBalanceFileName("2019"), "BZ_2019.XML");
  EXPECT_EQ(ClosingBalancePath("/d/FK/FIRMA", "2019"), "/d/FK/FIRMA/2019/BZ_2019.XML");
  EXPECT_EQ(YearCloseDoneCaption("2019"), "Koniec zapisu BZ za rok : 2019");
  EXPECT_EQ(YearCloseDoneText(2019),
            "-Otwórz nowy rok : 2020\r-Otwórz i wczytaj dokument BO.\r-Kliknij w przycisk <ImportBZ> \r"
            "aby wczytać dane z bilansu zamknięcia bieżącego roku.");
  EXPECT_EQ(YearCloseNotDecemberText(),
            "Program wymaga wybrania miesiąca grudnia.\r-procedura zamknięcia roku nie została wykonana.");
}

class YearClose : public testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    qj.CompanyFolder = dir.path() + "/FIRMA";
    qj.YearText = "2019";
    qj.CurrentYear = 2019;
    qj.CurrentMonth = 12;
    qj.YearCloseMode = true;
    fs::create_directories(qj.CompanyFolder + "/2019");
    // A Reja.db as a code-154 run leaves it, rows written out of KONTO order.
    db::Table reja(qj.CompanyFolder, RejaFileName);
    reja.create(RejaTable());
    reja.open();
    db::Transaction tx(reja);
    struct Row {
      const char* konto;
      double l3, l4;
      const char* kind;
    };
    const Row rows[] = {
        {"800-01", 0, 1500, "B.Z."},
        {"201-01-001", 0, 200.5, "B.Z."},
        {"201-01-001", 0, 200.5, "ROK"},
        {"201", 0, 200.5, "SYNT.B.Z."},
        {"201-01   ", 0, 200.5, "SYNT.B.Z."},
        {"100-01", 990.25, 0, "B.Z."},
        {"130-01", 0, 0, "B.Z."},  // balance rounded to 0.00
        {"400-01", 10, 0, "B.Z."},
        {"501-01", 10, 0, "B.Z."},
        {"599-01", 7, 0, "B.Z."},
        {"699-99-01", 3, 0, "B.Z."},
        {"700-01", 0, 500, "B.Z."},
        {"799-01", 0, 4, "B.Z."},
        {"100-01", 990.25, 0, "Saldo B.Z."},
        {"ABCDEFGHIJ-123456789", 1.5, 0, "B.Z."},
    };
    for (const Row& r : rows) {
      reja.append();
      reja.setField("KONTO", r.konto);
      reja.setField("LICZBA3", r.l3);
      reja.setField("LICZBA4", r.l4);
      reja.setField("TEKST3", r.kind);
      reja.post();
    }
    tx.commit();
  }

  std::string file() const { return ClosingBalancePath(qj.CompanyFolder, "2019"); }

  // The file read back as the opening-balance import reads it: "Konto|Liczba3|Liczba4|Tekst3" per row.
  std::vector<std::string> readBack(db::Dataset& bz) const {
    db::loadPacket(bz, file());
    std::vector<std::string> out;
    for (bz.first(); !bz.eof(); bz.next())
      out.push_back(bz.field("Konto").asString() + "|" + testnum::fixedText(bz.field("Liczba3").asFloat(), 6) + "|" +
                    testnum::fixedText(bz.field("Liczba4").asFloat(), 6) + "|" + bz.field("Tekst3").asString());
    return out;
  }

  TempFolder dir;
};

TEST_F(YearClose, DecemberWritesTheClosingBalancesReadBackAsTheNextYearReadsThem) {
  const YearCloseOutcome done = CloseYearOfProgramState();
  EXPECT_EQ(done.kind, YearCloseOutcome::Kind::Written);
  EXPECT_EQ(done.caption, "Koniec zapisu BZ za rok : 2019");
  EXPECT_EQ(done.rows, 6);
  EXPECT_FALSE(qj.YearCloseMode);
  // The result accounts of this year were never closed: the file is written as it is and the message says it
  // does not balance (998,75 against 1 704,50).
  EXPECT_DOUBLE_EQ(done.totals.debit, 998.75);
  EXPECT_DOUBLE_EQ(done.totals.credit, 1704.5);
  EXPECT_TRUE(done.isWarning());
  // The file written only for checking comes first; the way to the next year after its writing again.
  EXPECT_EQ(done.text, YearCloseCheckOnlyText("2019") + "\r\r" + YearCloseUnbalancedText(done.totals) +
                           "\r\rPo ponownym zapisie :\r" + YearCloseDoneText(2019));
  EXPECT_EQ(YearCloseCheckOnlyText("2019"),
            "Zbiór BZ_2019.XML zapisano tylko do sprawdzenia - nie jest to jeszcze bilans otwarcia następnego roku.\r"
            "Zapisz go ponownie (powtórz zamknięcie roku) po przeksięgowaniu kont wynikowych na wynik finansowy.");

  db::Dataset bz;
  EXPECT_EQ(readBack(bz), (std::vector<std::string>{
                              "100-01|990.250000|0.000000|B.Z.",
                              "201-01-001|0.000000|200.500000|B.Z.",
                              "599-01|7.000000|0.000000|B.Z.",
                              "799-01|0.000000|4.000000|B.Z.",
                              "800-01|0.000000|1500.000000|B.Z.",
                              "ABCDEFGHIJ-123456789|1.500000|0.000000|B.Z.",
                          }));
  ASSERT_EQ(bz.fieldCount(), 4);
  const auto& f = bz.fields();
  EXPECT_EQ(f[0].name, "Konto");
  EXPECT_EQ(f[0].type, db::FieldType::String);
  EXPECT_EQ(f[0].size, 20);
  EXPECT_EQ(f[1].name, "Liczba3");
  EXPECT_EQ(f[1].type, db::FieldType::Float);
  EXPECT_EQ(f[2].name, "Liczba4");
  EXPECT_EQ(f[2].type, db::FieldType::Float);
  EXPECT_EQ(f[3].name, "Tekst3");
  EXPECT_EQ(f[3].type, db::FieldType::String);
  EXPECT_EQ(f[3].size, 25);

  const std::string bytes = sys::readFileBytes(file());
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0u);
  EXPECT_NE(bytes.find("<FIELD attrname=\"Konto\" fieldtype=\"string\" WIDTH=\"20\"/>"), std::string::npos);
  EXPECT_FALSE(fs::exists(file() + ".tmp"));
}

// A year whose result was closed to the financial result: the rows balance and the message is the plain notice.
// Totals within half a grosz of each other count as balanced; a grosz does not.
TEST_F(YearClose, TheClosingMessageSaysWhetherTheFileBalances) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, double>> rows;  // account, signed balance (debit positive)
    bool unbalanced;
  };
  const Case cases[] = {
      {"result closed", {{"100-01", 1000.10}, {"201-01", -300.20}, {"860-01", -699.90}, {"700-01", 0}}, false},
      {"many tenths", {{"100-01", 0.1}, {"100-02", 0.2}, {"100-03", 0.7}, {"800-01", -1.0}}, false},
      {"one grosz out", {{"100-01", 100.01}, {"800-01", -100.0}}, true},
      {"result left", {{"100-01", 500}, {"800-01", -300}, {"700-01", -200}}, true},
  };
  for (const Case& c : cases) {
    {
      fs::remove(qj.CompanyFolder + "/" + RejaFileName);
      db::Table reja(qj.CompanyFolder, RejaFileName);
      reja.create(RejaTable());
      reja.open();
      db::Transaction tx(reja);
      for (const auto& [konto, balance] : c.rows) {
        reja.append();
        reja.setField("KONTO", konto);
        reja.setField("LICZBA3", balance > 0 ? balance : 0.0);
        reja.setField("LICZBA4", balance < 0 ? -balance : 0.0);
        reja.setField("TEKST3", "B.Z.");
        reja.post();
      }
      tx.commit();
    }
    const YearCloseOutcome done = CloseYearOfProgramState();
    ASSERT_EQ(done.kind, YearCloseOutcome::Kind::Written) << c.name;
    EXPECT_EQ(done.isWarning(), c.unbalanced) << c.name;
    EXPECT_EQ(done.text.find("nie bilansuje") != std::string::npos, c.unbalanced) << c.name;
    // A balanced file is done; one that does not balance was written for checking, which the message says first.
    EXPECT_EQ(done.text.rfind(c.unbalanced ? YearCloseCheckOnlyText("2019") : YearCloseDoneText(2019), 0), 0u)
        << c.name;
    EXPECT_TRUE(fs::exists(file())) << c.name;
  }
}

TEST(YearCloseRules, TheUnbalancedTextGivesTheTotalsAndTheDifference) {
  EXPECT_EQ(YearCloseUnbalancedText({1690.0, 1320.0}),
            "UWAGA ! Bilans zamknięcia nie bilansuje się.\rSuma Wn : 1 690,00    Suma Ma : 1 320,00\r"
            "Różnica : 370,00\r\rKonta wynikowe (od 400- do 599- oraz od 699-99 do 799-) mają salda,\r"
            "które nie zostały przeksięgowane na wynik finansowy.\r"
            "Przeksięguj salda kont wynikowych na wynik finansowy i powtórz zamknięcie roku.");
  EXPECT_NE(YearCloseUnbalancedText({0.0, 1234567.8}).find("Różnica : 1 234 567,80"), std::string::npos);
}

TEST_F(YearClose, TheYearCloseWritesTheYearItIsGivenWhateverTheProgramWideState) {
  AnalyticsYear year;
  year.CompanyFolder = qj.CompanyFolder;
  year.YearText = "2019";
  year.CurrentYear = 2019;
  year.CurrentMonth = 12;
  ResetProgramState();
  qj.CompanyFolder = dir.path() + "/INNA";
  qj.CurrentMonth = 3;
  qj.YearCloseMode = true;
  const YearCloseOutcome done = CloseYear(year);
  EXPECT_EQ(done.kind, YearCloseOutcome::Kind::Written);
  EXPECT_EQ(done.rows, 6);
  EXPECT_TRUE(fs::exists(ClosingBalancePath(year.CompanyFolder, "2019")));
  EXPECT_TRUE(qj.YearCloseMode) << "the window's request is the window's to clear";
}

TEST_F(YearClose, OutsideDecemberNothingIsWrittenAndTheFileStaysByteForByte) {
  const std::string previous = "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\">poprzedni</DATAPACKET>";
  std::ofstream(file(), std::ios::binary) << previous;
  for (int month : {1, 11}) {
    qj.CurrentMonth = month;
    qj.YearCloseMode = true;
    const YearCloseOutcome done = CloseYearOfProgramState();
    EXPECT_EQ(done.kind, YearCloseOutcome::Kind::NotDecember);
    EXPECT_EQ(done.caption, "Uwaga !");
    EXPECT_EQ(done.text, YearCloseNotDecemberText());
    EXPECT_FALSE(qj.YearCloseMode);
    EXPECT_EQ(sys::readFileBytes(file()), previous);
  }
  // Without a file nothing appears.
  fs::remove(file());
  CloseYearOfProgramState();
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(YearClose, AFailedSaveIsSaidAndKeepsThePreviousFile) {
  ASSERT_EQ(CloseYearOfProgramState().kind, YearCloseOutcome::Kind::Written);
  const std::string previous = sys::readFileBytes(file());

  // Another year's balances in Reja.db; the save cannot make its temporary file (a folder stands there).
  {
    db::Table reja(qj.CompanyFolder, RejaFileName);
    reja.open();
    db::Transaction tx(reja);
    reja.append();
    reja.setField("KONTO", "202-01");
    reja.setField("LICZBA3", 5.0);
    reja.setField("TEKST3", "B.Z.");
    reja.post();
    tx.commit();
  }
  fs::create_directory(file() + ".tmp");
  qj.YearCloseMode = true;
  const YearCloseOutcome failed = CloseYearOfProgramState();
  EXPECT_EQ(failed.kind, YearCloseOutcome::Kind::SaveFailed);
  EXPECT_EQ(failed.caption, "Uwaga !");
  EXPECT_EQ(failed.text, "Nie można zapisać pliku BZ_2019.XML.\r\rProblem podczas próby utworzenia zbioru : " + file());
  EXPECT_FALSE(qj.YearCloseMode);
  EXPECT_EQ(sys::readFileBytes(file()), previous);

  // A Reja.db that cannot be read is no success either, and the file stays.
  fs::remove(file() + ".tmp");
  fs::remove(qj.CompanyFolder + "/Reja.db");
  const YearCloseOutcome noTable = CloseYearOfProgramState();
  EXPECT_EQ(noTable.kind, YearCloseOutcome::Kind::SaveFailed);
  EXPECT_NE(noTable.text.find("\r\rProblem podczas próby utworzenia zbioru : " + file()), std::string::npos);
  EXPECT_EQ(sys::readFileBytes(file()), previous);
}

}  // namespace
