// The copy of one main table on real table files in a temporary year folder: the route it is read by (table,
// snapshot, backup), the backup written at every read, the row filters of each table, the date check of headers,
// repeated keys skipped and reported, a build that fails leaving the old file whole, and the walk of posting
// lines whose header is missing. Every table written is checked by SQLite.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "MainTableCopy.h"
#include "ReindexFixture.h"
#include "db/error.h"
#include "db/faults.h"
#include "db/table.h"
#include "qjTables.h"
#include "qjTyp.h"

namespace {

namespace fs = std::filesystem;
using namespace reindextest;
using db::Value;

const MainTable& tableOf(const std::string& file) {
  for (const MainTable& t : ArchiveTables())
    if (t.fileName == file) return t;
  throw std::logic_error(file);
}

const MainTable& reindexTableOf(const std::string& file) {
  for (const MainTable& t : ReindexTables())
    if (t.fileName == file) return t;
  throw std::logic_error(file);
}

class MainTableCopy : public testing::Test {
 protected:
  TempFolder root;
  std::string year = root.path() + "/FIRMA/2019";
  std::string target = root.path() + "/FIRMA/ARCHIWUM/2019/2019-03-31";
  Recorder rec;

  void SetUp() override {
    fs::create_directories(year);
    fs::create_directories(target);
  }

  // Reads and builds one table into `folder` as both callers do.
  BuildResult copy(const MainTable& t, const std::string& folder, ReadFailureText kind = ReadFailureText::MainTable) {
    db::Table component;
    auto rows = ReadMainTable(component, year, t, kind, rec.prompts());
    SaveBackup(*rows, year, t);
    return BuildMainTable(*rows, t, folder, rec.prompts());
  }

  std::vector<std::string> rowsOf(const std::string& folder, const std::string& file, const std::string& cols,
                                  const std::string& order) {
    const std::string path = folder + "/" + file;
    EXPECT_EQ(dbtest::integrity(path), "ok") << path;
    return dbtest::rows(path, "SELECT " + cols + " FROM " + db::tableNameOf(file) + " ORDER BY " + order);
  }
};

// Headers from a snapshot: an empty number is dropped, repeated NRLP or DOWOD are skipped and reported once
// with the backup named, wrong dates are reported by number and date and kept; the headers after a wrong one
// are reported only for their own dates.
TEST_F(MainTableCopy, HeadersFilteredDatesCheckedRepeatedKeysSkipped) {
  makePacket(year + "/cdsNotyRejT.xml", qjTables::Rejestrqj(),
             {{{"NRLP", 1}, {"DOWOD", "10-01-00001"}, {"DATAD", "2019-01-05"}},
              {{"NRLP", 2}, {"DOWOD", ""}, {"DATAD", "2019-01-06"}},
              {{"NRLP", 3}, {"DOWOD", "10-06-00002"}, {"DATAD", "2019/06/03"}},
              {{"NRLP", 4}, {"DOWOD", "10-06-00003"}, {"DATAD", "2019-6-3"}},
              {{"NRLP", 5}, {"DOWOD", "10-06-00004"}, {"DATAD", "2019-06-04"}},
              {{"NRLP", 5}, {"DOWOD", "10-06-00009"}, {"DATAD", "2019-06-05"}},
              {{"NRLP", 6}, {"DOWOD", "10-01-00001"}, {"DATAD", "2019-06-06"}}});
  const BuildResult r = copy(tableOf("Rejestrqj.db"), target);
  ASSERT_TRUE(r.created) << r.errorText;
  EXPECT_EQ(r.rowsWritten, 4);
  EXPECT_EQ(rowsOf(target, "Rejestrqj.db", "NRLP, DOWOD, DATAD", "NRLP"),
            (std::vector<std::string>{"1|10-01-00001|2019-01-05", "3|10-06-00002|2019/06/03", "4|10-06-00003|2019-6-3",
                                      "5|10-06-00004|2019-06-04"}));
  ASSERT_EQ(rec.shown.size(), 4u);
  // The table could not be opened (there is none), then the snapshot served.
  EXPECT_EQ(rec.shown[1], "warning Uwaga !: Błędna data dowodu : 10-06-00002  z dnia : 2019/06/03");
  EXPECT_EQ(rec.shown[2], "warning Uwaga !: Błędna data dowodu : 10-06-00003  z dnia : 2019-6-3");
  EXPECT_EQ(rec.shown[3],
            "warning Uwaga !: W zbiorze Rejestrqj.db pominięto wiersze o powtórzonym lub pustym kluczu (2) :"
            "\rNRLP 5\rDOWOD 10-01-00001\r\rWszystkie wczytane wiersze zawiera kopia zapasowa kopiacdsNotyRejT.xml.");
  // The backup holds every row read, the skipped ones included.
  EXPECT_EQ(packetRows(year + "/kopiacdsNotyRejT.xml", {"NRLP"}).size(), 7u);
  // The unique index on the number is there.
  EXPECT_EQ(dbtest::rows(target + "/Rejestrqj.db", "SELECT name FROM sqlite_master WHERE name = 'LSTDOWX'").size(), 1u);
}

// Lines with a null or negative IDNOTY are dropped (0 is a key like any other); contractors keep the first row of
// a repeated symbol without a word and take the symbol for an empty NIP; accounts keep every row.
TEST_F(MainTableCopy, RowFiltersOfLinesContractorsAndAccounts) {
  makeTable(year, qjTables::Notyqj(),
            {{{"IDNOTY", 0}, {"DOWOD", "10-01-00001"}, {"KWOTA", 1.0}},
             {{"IDNOTY", -1}, {"DOWOD", "10-01-00001"}, {"KWOTA", 2.0}},
             {{"IDNOTY", 5}, {"DOWOD", "10-01-00001"}, {"KWOTA", 3.0}}});
  makePacket(year + "/cdsKlienciT.xml", qjTables::Klienciqj(),
             {{{"SYMBOLKL", "ABC"}, {"NAZWASKR", "pierwszy"}, {"NIP", ""}},
              {{"SYMBOLKL", "ABC"}, {"NAZWASKR", "drugi"}, {"NIP", "123"}},
              {{"SYMBOLKL", "XYZ"}, {"NAZWASKR", "trzeci"}, {"NIP", "555-11"}}});
  makeTable(year, qjTables::Kontaqj(),
            {{{"SYMBOL", "100"}, {"NAZWA", "KASA"}}, {{"SYMBOL", "200-01"}, {"NAZWA", "ODB"}}});

  db::Table lines;
  auto read = ReadMainTable(lines, year, reindexTableOf("Notyqj.db"), ReadFailureText::MainTable, rec.prompts());
  BuildResult r = BuildMainTable(*read, reindexTableOf("Notyqj.db"), target, rec.prompts());
  ASSERT_TRUE(r.created) << r.errorText;
  EXPECT_EQ(rowsOf(target, "Notyqj.db", "IDNOTY, KWOTA", "IDNOTY"), (std::vector<std::string>{"0|1.0", "5|3.0"}));

  r = copy(reindexTableOf("Klienciqj.db"), target, ReadFailureText::MainTable);
  ASSERT_TRUE(r.created) << r.errorText;
  EXPECT_EQ(rowsOf(target, "Klienciqj.db", "SYMBOLKL, NAZWASKR, NIP", "SYMBOLKL"),
            (std::vector<std::string>{"ABC|pierwszy|ABC", "XYZ|trzeci|555-11"}));

  r = copy(reindexTableOf("Kontaqj.db"), target);
  ASSERT_TRUE(r.created) << r.errorText;
  EXPECT_EQ(rowsOf(target, "Kontaqj.db", "SYMBOL", "SYMBOL"), (std::vector<std::string>{"100", "200-01"}));

  // Only the contractors' missing table was told about; no repeated key was reported.
  ASSERT_EQ(rec.shown.size(), 1u);
  EXPECT_NE(rec.shown[0].find("Brak lub uszkodzony podstawowy zbiór Klienciqj.db"), std::string::npos);
}

// The route: a table that cannot be opened is read from its snapshot, a missing snapshot from the backup, and the
// backup is rewritten at every read - also when the table opened. Nothing readable raises the backup's error.
TEST_F(MainTableCopy, TableThenSnapshotThenBackupAndTheBackupRewritten) {
  const MainTable& konta = reindexTableOf("Kontaqj.db");
  makePacket(year + "/kopiacdsKontaT.xml", qjTables::Kontaqj(), {{{"SYMBOL", "STARY"}}});

  // 1. The table opens: no warning, its rows; the old backup is replaced by them.
  makeTable(year, qjTables::Kontaqj(), {{{"SYMBOL", "Z-TABELI"}}});
  db::Table component;
  auto rows = ReadMainTable(component, year, konta, ReadFailureText::MainTableWithRestart, rec.prompts());
  SaveBackup(*rows, year, konta);
  EXPECT_TRUE(rec.shown.empty());
  EXPECT_EQ(packetRows(year + "/kopiacdsKontaT.xml", {"SYMBOL"}), std::vector<std::string>{"Z-TABELI"});
  EXPECT_FALSE(component.isOpen());
  EXPECT_EQ(component.folder(), year);

  // 2. The table is damaged: the warning with the line on starting again, then the snapshot.
  makeDamaged(year + "/Kontaqj.db");
  makePacket(year + "/cdsKontaT.xml", qjTables::Kontaqj(), {{{"SYMBOL", "Z-MIGAWKI"}}});
  rows = ReadMainTable(component, year, konta, ReadFailureText::MainTableWithRestart, rec.prompts());
  ASSERT_EQ(rec.shown.size(), 1u);
  const std::string& w = rec.shown[0];
  EXPECT_EQ(w.rfind("warning Uwaga !: ", 0), 0u);
  const std::string tail =
      "\r\rWystąpił poważny błąd.\rBrak lub uszkodzony podstawowy zbiór Kontaqj.db\r"
      "Program spróbuje odtworzyć bazę z kopii zapasowej.\rJeżeli kopia nie jest aktualna możesz utracić część "
      "danych.\r\rPo zakończonej indeksacji - zakończ i uruchom program ponownie.\r"
      "Sprawdź poprawność zwłaszcza ostatnio wprowadzanych danych.";
  EXPECT_EQ(w.substr(w.size() - tail.size()), tail);
  EXPECT_EQ(rows->value(0, rows->fieldIndex("SYMBOL")).asString(), "Z-MIGAWKI");

  // 3. No snapshot: the backup.
  fs::remove(year + "/cdsKontaT.xml");
  rows = ReadMainTable(component, year, konta, ReadFailureText::MainTable, rec.prompts());
  EXPECT_EQ(rows->value(0, rows->fieldIndex("SYMBOL")).asString(), "Z-TABELI");

  // 4. Nothing readable: the backup's error.
  makeDamaged(year + "/kopiacdsKontaT.xml");
  EXPECT_THROW(ReadMainTable(component, year, konta, ReadFailureText::MainTable, rec.prompts()), db::Error);
}

// A table whose file opens is copied in one pass: the backup holds every row read, the new table the rows its
// filter keeps, wrong dates are reported in the order of the component's index; a file of an older layout
// without the unique index may repeat a number, which is skipped and reported. A table that cannot be built
// still leaves the backup rewritten; a backup that cannot be written ends the copy before the table is touched.
TEST_F(MainTableCopy, OnePassFromTheTableFile) {
  db::TableDef older = qjTables::Rejestrqj();
  older.indexes.clear();
  makeTable(year, older,
            {{{"NRLP", 1}, {"DOWOD", "10-02-00001"}, {"DATAD", "2019/02/01"}},
             {{"NRLP", 2}, {"DOWOD", "10-01-00001"}, {"DATAD", "2019-1-5"}},
             {{"NRLP", 3}, {"DOWOD", ""}, {"DATAD", "2019-01-07"}},
             {{"NRLP", 4}, {"DOWOD", "10-02-00001"}, {"DATAD", "2019-02-02"}},
             {{"NRLP", 5}, {"DOWOD", "10-01-00002"}, {"DATAD", "2019-01-08"}}});
  const MainTable& headers = tableOf("Rejestrqj.db");
  db::Table component;
  component.setIndexName("LSTDOWX");
  BuildResult r = CopyMainTable(component, year, headers, ReadFailureText::MainTable, target, rec.prompts());
  ASSERT_TRUE(r.created) << r.errorText;
  EXPECT_EQ(r.rowsWritten, 3);
  EXPECT_FALSE(component.isOpen());
  EXPECT_EQ(component.folder(), year);
  EXPECT_EQ(rowsOf(target, "Rejestrqj.db", "NRLP, DOWOD", "NRLP"),
            (std::vector<std::string>{"1|10-02-00001", "2|10-01-00001", "5|10-01-00002"}));
  EXPECT_EQ(rec.shown,
            (std::vector<std::string>{
                "warning Uwaga !: Błędna data dowodu : 10-01-00001  z dnia : 2019-1-5",
                "warning Uwaga !: Błędna data dowodu : 10-02-00001  z dnia : 2019/02/01",
                "warning Uwaga !: W zbiorze Rejestrqj.db pominięto wiersze o powtórzonym lub pustym kluczu (1) :"
                "\rDOWOD 10-02-00001\r\rWszystkie wczytane wiersze zawiera kopia zapasowa kopiacdsNotyRejT.xml."}));
  EXPECT_EQ(packetRows(year + "/kopiacdsNotyRejT.xml", {"NRLP"}).size(), 5u);
  EXPECT_EQ(rowsOf(year, "Rejestrqj.db", "NRLP", "NRLP").size(), 5u);  // the source as it was

  // The table's place in the target is taken: no table, the backup rewritten all the same.
  rec.shown.clear();
  const std::string blocked = root.path() + "/blocked";
  fs::create_directories(blocked + "/Rejestrqj.db");
  fs::remove(year + "/kopiacdsNotyRejT.xml");
  r = CopyMainTable(component, year, headers, ReadFailureText::MainTable, blocked, rec.prompts());
  EXPECT_FALSE(r.created);
  EXPECT_FALSE(r.errorText.empty());
  EXPECT_TRUE(rec.shown.empty());
  EXPECT_EQ(packetRows(year + "/kopiacdsNotyRejT.xml", {"NRLP"}).size(), 5u);

  // The backup cannot be written: its error, and the table copied before stays as it was.
  fs::create_directories(year + "/kopiacdsNotyRejT.xml.tmp/x");
  try {
    CopyMainTable(component, year, headers, ReadFailureText::MainTable, target, rec.prompts());
    ADD_FAILURE() << "the copy went on without its backup";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.tableFile(), "kopiacdsNotyRejT.xml");
  }
  EXPECT_EQ(rowsOf(target, "Rejestrqj.db", "NRLP", "NRLP"), (std::vector<std::string>{"1", "2", "5"}));
  EXPECT_FALSE(fs::exists(target + "/Rejestrqj.db.build"));
}

// A table file that opens but fails to read half-way (a damaged page among many rows): the copy made of the
// rows read so far is dropped, the warning is shown once, and the table and its backup come from the snapshot.
TEST_F(MainTableCopy, AReadFailingHalfWayFallsBackToTheSnapshot) {
  Rows many;
  for (int i = 0; i < 3000; ++i)
    many.push_back({{"SYMBOL", "K" + std::to_string(100000 + i)}, {"NAZWA", std::string(60, 'n')}});
  makeTable(year, qjTables::Kontaqj(), many);
  {
    // A page in the middle of the file overwritten with rubbish.
    const auto size = fs::file_size(year + "/Kontaqj.db");
    std::FILE* f = std::fopen((year + "/Kontaqj.db").c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fseek(f, static_cast<long>(size / 2 / 4096 * 4096), SEEK_SET);
    const std::string rubbish(4096, '\xff');
    std::fwrite(rubbish.data(), 1, rubbish.size(), f);
    std::fclose(f);
  }
  makePacket(year + "/cdsKontaT.xml", qjTables::Kontaqj(), {{{"SYMBOL", "Z-MIGAWKI"}}});
  db::Table component;
  const BuildResult r =
      CopyMainTable(component, year, reindexTableOf("Kontaqj.db"), ReadFailureText::MainTable, target, rec.prompts());
  ASSERT_TRUE(r.created) << r.errorText;
  ASSERT_EQ(rec.shown.size(), 1u);
  EXPECT_NE(rec.shown[0].find("Brak lub uszkodzony podstawowy zbiór Kontaqj.db"), std::string::npos) << rec.shown[0];
  EXPECT_EQ(rowsOf(target, "Kontaqj.db", "SYMBOL", "SYMBOL"), std::vector<std::string>{"Z-MIGAWKI"});
  EXPECT_EQ(packetRows(year + "/kopiacdsKontaT.xml", {"SYMBOL"}), std::vector<std::string>{"Z-MIGAWKI"});
  EXPECT_FALSE(fs::exists(target + "/Kontaqj.db.build"));
  EXPECT_FALSE(fs::exists(year + "/kopiacdsKontaT.xml.tmp"));
}

TEST(MainTableCopyTexts, ReadFailureTextsByKind) {
  EXPECT_EQ(ReadFailureMessage("E", "NrRejMc.db", ReadFailureText::OtherTable),
            "E\r\rWystąpił poważny błąd.\rBrak lub uszkodzony zbiór NrRejMc.db\r"
            "Program spróbuje odtworzyć bazę z kopii zapasowej.\rJeżeli kopia nie jest aktualna możesz utracić część "
            "danych.\r\rSprawdź poprawność zwłaszcza ostatnio wprowadzanych danych.");
  EXPECT_EQ(ReadFailureMessage("E", "Klienciqj.db", ReadFailureText::MainTable).find("Po zakończonej"),
            std::string::npos);
  for (const auto& [date, ok] : std::vector<std::pair<std::string, bool>>{{"2019-06-03", true},
                                                                          {"2019/06/03", false},
                                                                          {"2019-6-3", false},
                                                                          {"", false},
                                                                          {"2019-06-03x", true},
                                                                          {"2019-06-0 ", false}}) {
    EXPECT_EQ(IsWellFormedDocDate(date), ok) << date;
  }
}

// A table that cannot be built leaves the file it was to replace exactly as it was, and says why.
TEST_F(MainTableCopy, FailedBuildKeepsTheOldFile) {
  makeTable(year, qjTables::Kontaqj(), {{{"SYMBOL", "100"}}});
  makePacket(year + "/cdsKontaT.xml", qjTables::Kontaqj(), {{{"SYMBOL", "NOWE"}}});
  // Something that is no folder stands where the table would be built.
  {
    std::FILE* f = std::fopen((year + "/Kontaqj.db.build").c_str(), "wb");
    std::fclose(f);
  }
  db::Dataset rows;
  db::loadPacket(rows, year + "/cdsKontaT.xml");
  const BuildResult r = BuildMainTable(rows, reindexTableOf("Kontaqj.db"), year, rec.prompts());
  EXPECT_FALSE(r.created);
  EXPECT_FALSE(r.errorText.empty());
  EXPECT_EQ(rowsOf(year, "Kontaqj.db", "SYMBOL", "SYMBOL"), std::vector<std::string>{"100"});
}

// A re-index killed while it fills a table leaves the old table whole; the next run builds it and leaves nothing
// of the killed one behind.
TEST_F(MainTableCopy, AKilledCopyLeavesTheOldTableWhole) {
  makeTable(year, qjTables::Kontaqj(),
            {{{"SYMBOL", "100"}, {"NAZWA", "KASA"}}, {{"SYMBOL", "130"}, {"NAZWA", "BANK"}}, {{"SYMBOL", "200"}}});
  const std::vector<std::string> before = rowsOf(year, "Kontaqj.db", "SYMBOL, NAZWA", "SYMBOL");
  const MainTable& konta = reindexTableOf("Kontaqj.db");
  for (int stopAt : {1, 3}) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      db::faults::setApplyHook([stopAt](int n) {
        if (n == stopAt) _exit(3);
      });
      db::Table component;
      CopyMainTable(component, year, konta, ReadFailureText::MainTable, year, CopyPrompts{});
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << "stopped at row " << stopAt;
    EXPECT_EQ(rowsOf(year, "Kontaqj.db", "SYMBOL, NAZWA", "SYMBOL"), before);
  }
  db::Table component;
  const BuildResult r = CopyMainTable(component, year, konta, ReadFailureText::MainTable, year, rec.prompts());
  ASSERT_TRUE(r.created) << r.errorText;
  EXPECT_EQ(rowsOf(year, "Kontaqj.db", "SYMBOL, NAZWA", "SYMBOL"), before);
  EXPECT_FALSE(fs::exists(year + "/Kontaqj.db.build"));
  EXPECT_TRUE(rec.shown.empty());
}

// Posting lines without their header: three lines of one document answered Yes each time are all deleted; the
// same answered No once get one header, and the other two lines are kept without more questions. A line linked
// to a settlement is warned about before the question.
TEST_F(MainTableCopy, LinesWithoutHeaderDeletedOrGivenAHeader) {
  for (bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    makeTable(year, qjTables::Rejestrqj(),
              {{{"NRLP", 7}, {"DOWOD", "10-01-00001"}, {"NRLPDATA", 0}},
               {{"NRLP", 9}, {"DOWOD", "10-01-00003"}, {"NRLPDATA", 1}}});
    makeTable(year, qjTables::Notyqj(),
              {{{"IDNOTY", 1}, {"DOWOD", "10-01-00001"}, {"DATA", "2019-01-02"}},
               {{"IDNOTY", 2}, {"DOWOD", "10-01-00002"}, {"DATA", "2019-01-20"}, {"NRTRANS", 12}},
               {{"IDNOTY", 3}, {"DOWOD", "10-01-00002"}, {"DATA", "2019-01-20"}},
               {{"IDNOTY", 4}, {"DOWOD", "10-01-00002"}, {"DATA", "2019-01-20"}},
               {{"IDNOTY", 5}, {"DOWOD", "10-01-00003"}, {"DATA", "2019-01-25"}}});
    rec = Recorder();
    rec.answers = yes ? std::vector<bool>{true, true, true} : std::vector<bool>{false};
    const LineRepair repair = RepairLinesWithoutHeader(year, "01", rec.prompts());
    EXPECT_EQ(repair.DocNumber, "10-01-00003");  // the last line looked at

    ASSERT_GE(rec.shown.size(), 2u);
    EXPECT_EQ(rec.shown[0],
              "warning UWAGA BŁĄD !: Program znalazł zapis w zbiorze Notyqj.db, dla którego brak nagłówka z dziennika."
              "\rW rekordzie istnieje zapis powiązania z rozrachunkami.\rRekord ten może zostać usunięty po "
              "zatwierdzeniu \"TAK\" przy następnym komunikacie.\r\rSprawdź rozrachunki dla nr transakcji: 12  dowód: "
              "10-01-00002\r\rPo wykonaniu indeksacji, odłącz i usuń zapis z rozrachunków");
    EXPECT_EQ(rec.shown[1],
              "ask Uwaga BŁĄD !: Program znalazł zapis w zbiorze Notyqj.db, dla którego brak nagłówka z dziennika."
              "\rProblem taki może powstać w sytuacjach awaryjnych lub przy niestabilnej pracy komputera \rpodczas "
              "usuwania niezaksięgowanych dowodów.\rUpewnij się, czy zapis w dowodzie < 10-01-00002 > pochodzi "
              "właśnie z usuwanego wcześniej dowodu.\r\rCzy usunąć nadmiarowy rekord w bazie : Notyqj.db\r<Tak>-kasuje "
              "rekord w bazie : Notyqj.db\r<Nie>-dodaje brakujący rekord nagłówkowy w bazie : Rejestrqj.db");
    if (yes) {
      EXPECT_EQ(rec.shown.size(), 4u);  // the other two lines are asked about (they carry no settlement)
      EXPECT_EQ(rowsOf(year, "Notyqj.db", "IDNOTY", "IDNOTY"), (std::vector<std::string>{"1", "5"}));
      EXPECT_EQ(rowsOf(year, "Rejestrqj.db", "NRLP", "NRLP"), (std::vector<std::string>{"7", "9"}));
    } else {
      EXPECT_EQ(rec.shown.size(), 2u);
      EXPECT_EQ(rowsOf(year, "Notyqj.db", "IDNOTY", "IDNOTY").size(), 5u);
      EXPECT_EQ(rowsOf(year, "Rejestrqj.db",
                       "NRLP, DOWOD, DATAD, DATAR, DATAZ, DATAU, TEKST, DYSP, NRLPDATA, KSIEGN, KSIEG, TRANSR, SUMAD, "
                       "D1VAT22",
                       "NRLP")
                    .back(),
                "10|10-01-00002|2019-01-20|2019-01-20|2019-01-20|2019-01-20|NULL|01|2|0|-|0|0.0|0.0");
      EXPECT_EQ(repair.NrlpCounter, 10);
      EXPECT_EQ(repair.NrlpDataCounter, 2);
    }
  }
}

}  // namespace
