// The re-index and the archive copy as the program runs them: the unshown forms created over a company folder in
// a temporary folder, the data module's table components, and the message boxes answered by the scripted host.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "CompanyYear.h"
#include "QJ_DM.h"
#include "ReindexFixture.h"
#include "ShellEntryPoints.h"
#include "AppCommands.h"
#include "WidgetTestApp.h"
#include "qjIdx.h"
#include "qjIdx_Archiwum.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "ui/scripthost.h"

namespace {

namespace fs = std::filesystem;
namespace s = ui::script;
using namespace reindextest;

const std::string Reindexed = "Indeksacja zbiorów zakończona.\rWczytaj ponownie dane roczne dla wybranej firmy.";

class Reindex : public testing::Test, public uitest::WithApplication {
 protected:
  TempFolder root;
  DataModuleScope dm;
  std::string company = root.path() + "/FIRMA";
  std::string year = company + "/2019";

  void SetUp() override {
    ResetProgramState();
    qj.CompanyFolder = company;
    qj.YearText = "2019";
    qj.TodayText = "2019-03-31";
    qj.OperatorSymbol = "01";
    qj.OpenMode = 0;
    makeTable(year, qjTables::Rejestrqj(),
              {{{"NRLP", 1}, {"DOWOD", "10-01-00001"}, {"DATAD", "2019-01-05"}, {"NRLPDATA", 0}}});
    makeTable(year, qjTables::Notyqj(), {{{"IDNOTY", 1}, {"DOWOD", "10-01-00001"}, {"DATA", "2019-01-05"}}});
    makeTable(year, qjTables::Kontaqj(), {{{"SYMBOL", "100"}, {"NAZWA", "KASA"}}});
    makeTable(year, qjTables::Klienciqj(), {{{"SYMBOLKL", "ABC"}, {"NIP", "111"}}});
    makeTable(year, qjTables::Fakt_kontrahn(), {{{"Dowod", "10-01-00001"}}});
    makeTable(year, qjTables::NrRejMc(), {{{"GrDow", "10"}}});
    makeTable(year, qjTables::Dok_wewn(), {{{"Dowod", "20-01-00001-WNT"}}});
  }

  std::string archive(const std::string& day = "2019-03-31") { return company + "/ARCHIWUM/2019/" + day; }

  std::vector<std::string> rowsOf(const std::string& folder, const std::string& file, const std::string& cols) {
    const std::string path = folder + "/" + file;
    EXPECT_EQ(dbtest::integrity(path), "ok") << path;
    return dbtest::rows(path, "SELECT " + cols + " FROM " + db::tableNameOf(file) + " ORDER BY 1");
  }

  // Every file of the year folder except the backups, with its bytes.
  std::map<std::string, std::string> yearFiles() {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(year)) {
      const std::string name = e.path().filename().string();
      if (name.rfind("kopia", 0) == 0 || !e.is_regular_file()) continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      files[name] = bytes.str();
    }
    return files;
  }
};

std::string archiveDone(const std::string& archive, const std::string& year) {
  return "Archiwizacja zbiorów zakończona.\r\rZbiory zapisano w folderze :\r" + archive +
         "\r\rW sytuacji awaryjnej należy zakończyć pracę programu a następnie \r"
         "skopiować wszystkie pliki z tej lokalizacji do folderu rocznego :\r\r" +
         year;
}

const s::Item NoTransroz =
    s::warning("Uwaga !", "Brak zbioru Transroz.db\rNie przeniesiono transakcji rozrachunków do archiwum.");
const s::Item NoRozlicz =
    s::warning("Uwaga !", "Brak zbioru Rozlicz.db\rNie przeniesiono rozliczeń transakcji rozrachunków do archiwum.");

// A sound year: the four tables are built again with their rows and the backups written; the only box is the
// closing information. A critical flag set when the year was opened stays set.
TEST_F(Reindex, SoundYearRebuiltAndBackedUpFlagNeverCleared) {
  qj.CriticalDataFlag = true;
  makePacket(year + "/kopiacdsKontaT.xml", qjTables::Kontaqj(), {{{"SYMBOL", "STARY"}}});
  ui::ScriptHost host({s::info("Informacja", Reindexed)});
  ui::HostScope hs(host);
  CreateTOBfkidxH(nullptr);
  EXPECT_EQ(host.finish(), "");
  EXPECT_TRUE(qj.CriticalDataFlag);
  EXPECT_EQ(rowsOf(year, "Rejestrqj.db", "NRLP, DOWOD"), std::vector<std::string>{"1|10-01-00001"});
  EXPECT_EQ(rowsOf(year, "Notyqj.db", "IDNOTY"), std::vector<std::string>{"1"});
  EXPECT_EQ(rowsOf(year, "Kontaqj.db", "SYMBOL"), std::vector<std::string>{"100"});
  EXPECT_EQ(rowsOf(year, "Klienciqj.db", "SYMBOLKL, NIP"), std::vector<std::string>{"ABC|111"});
  EXPECT_EQ(packetRows(year + "/kopiacdsKontaT.xml", {"SYMBOL"}), std::vector<std::string>{"100"});
  for (const char* b : {"kopiacdsNotyRejT.xml", "kopiacdsNotyT.xml", "kopiacdsKlienciT.xml"})
    EXPECT_TRUE(fs::exists(year + "/" + b)) << b;
  EXPECT_FALSE(DM->NotyRejT.isOpen());
  EXPECT_FALSE(fs::exists(year + "/Kontaqj.db.build"));
}

// A table that cannot be created sets the critical flag and the re-index goes on with the next tables; a damaged
// table was read from its snapshot.
TEST_F(Reindex, TableThatCannotBeCreatedSetsTheCriticalFlag) {
  qj.CriticalDataFlag = false;
  { std::ofstream(year + "/Kontaqj.db.build") << "x"; }
  makeDamaged(year + "/Klienciqj.db");
  makePacket(year + "/cdsKlienciT.xml", qjTables::Klienciqj(), {{{"SYMBOLKL", "ZMIGAWKI"}}});
  std::string damaged;
  try {
    db::Table t(year, "Klienciqj.db");
    t.open();
  } catch (const std::exception& e) {
    damaged = e.what();
  }
  ui::ScriptHost host({s::warning("Uwaga !",
                                  "Nie można utworzyć zbioru Kontaqj.db: nie można utworzyć folderu "
                                  "roboczego.\r\rProblem podczas próby utworzenia zbioru : Kontaqj.db"),
                       s::warning("Uwaga !", ReadFailureMessage(damaged, "Klienciqj.db", ReadFailureText::MainTable)),
                       s::info("Informacja", Reindexed)});
  ui::HostScope hs(host);
  CreateTOBfkidxH(nullptr);
  EXPECT_EQ(host.finish(), "");
  EXPECT_TRUE(qj.CriticalDataFlag);
  EXPECT_EQ(rowsOf(year, "Kontaqj.db", "SYMBOL"), std::vector<std::string>{"100"});  // the old file, untouched
  EXPECT_EQ(rowsOf(year, "Klienciqj.db", "SYMBOLKL, NIP"), std::vector<std::string>{"ZMIGAWKI|ZMIGAWKI"});
}

// Nothing readable for a table ends the run with the engine's error, shown by the application's handling; the
// tables done before it are whole.
TEST_F(Reindex, NothingReadableEndsTheRunTablesBeforeStayWhole) {
  makeDamaged(year + "/Kontaqj.db");
  std::string damaged;
  try {
    db::Table t(year, "Kontaqj.db");
    t.open();
  } catch (const std::exception& e) {
    damaged = e.what();
  }
  ui::ScriptHost host;
  ui::HostScope hs(host);
  host.expect(
      {s::warning("Uwaga !", ReadFailureMessage(damaged, "Kontaqj.db", ReadFailureText::MainTableWithRestart))});
  CreateTOBfkidxH(nullptr);
  // The last box is the error of the missing backup, shown by the application's exception handling.
  const auto& shown = host.shown();
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("kopiacdsKontaT.xml"), std::string::npos) << shown.back();
  host.finish();
  EXPECT_EQ(rowsOf(year, "Rejestrqj.db", "NRLP"), std::vector<std::string>{"1"});
  EXPECT_EQ(rowsOf(year, "Notyqj.db", "IDNOTY"), std::vector<std::string>{"1"});
  EXPECT_TRUE(fs::exists(year + "/kopiacdsNotyT.xml"));
}

// A year without settlement tables: seven tables in the archive, the two messages and the closing information;
// the backups of the year folder hold the data as archived and nothing else of the year folder changed.
TEST_F(Reindex, ArchiveOfAYearWithoutSettlements) {
  makePacket(year + "/kopiacdsDok_wewnT.xml", qjTables::Dok_wewn(), {{{"Dowod", "STARY"}}});
  const auto before = yearFiles();
  ui::ScriptHost host({NoTransroz, NoRozlicz, s::info("Informacja", archiveDone(archive(), year))});
  ui::HostScope hs(host);
  CreateTOidxArchH(nullptr);
  EXPECT_EQ(host.finish(), "");

  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(archive())) files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"Dok_wewn.db", "Fakt_kontrahn.db", "Klienciqj.db", "Kontaqj.db",
                                             "Notyqj.db", "NrRejMc.db", "Rejestrqj.db"}));
  EXPECT_EQ(rowsOf(archive(), "Dok_wewn.db", "Dowod"), std::vector<std::string>{"20-01-00001-WNT"});
  EXPECT_EQ(rowsOf(archive(), "NrRejMc.db", "GrDow"), std::vector<std::string>{"10"});
  EXPECT_EQ(rowsOf(archive(), "Rejestrqj.db", "DOWOD"), std::vector<std::string>{"10-01-00001"});
  EXPECT_EQ(packetRows(year + "/kopiacdsDok_wewnT.xml", {"Dowod"}), std::vector<std::string>{"20-01-00001-WNT"});
  EXPECT_EQ(packetRows(year + "/kopiaNrRejMcT.xml", {"GrDow"}), std::vector<std::string>{"10"});
  EXPECT_EQ(yearFiles(), before);
  // The components stay on the year folder.
  EXPECT_EQ(DM->KontaT.folder(), year);
  EXPECT_EQ(DM->Dok_wewnT.folder(), year);
}

// Two copies on one day leave one folder holding the later copy; a copy on the next day makes a second folder.
// With OpenMode other than 0 only the folders are made.
TEST_F(Reindex, ArchiveFoldersByDay) {
  ui::ScriptHost host({NoTransroz, NoRozlicz, s::info("Informacja", archiveDone(archive(), year))});
  ui::HostScope hs(host);
  CreateTOidxArchH(nullptr);
  makeTable(year, qjTables::Kontaqj(), {{{"SYMBOL", "100"}}, {{"SYMBOL", "200"}}});
  host.expect({NoTransroz, NoRozlicz, s::info("Informacja", archiveDone(archive(), year))});
  CreateTOidxArchH(nullptr);
  EXPECT_EQ(rowsOf(archive(), "Kontaqj.db", "SYMBOL"), (std::vector<std::string>{"100", "200"}));
  EXPECT_EQ(std::distance(fs::directory_iterator(company + "/ARCHIWUM/2019"), fs::directory_iterator()), 1);

  qj.TodayText = "2019-04-01";
  host.expect({NoTransroz, NoRozlicz, s::info("Informacja", archiveDone(archive("2019-04-01"), year))});
  CreateTOidxArchH(nullptr);
  EXPECT_EQ(std::distance(fs::directory_iterator(company + "/ARCHIWUM/2019"), fs::directory_iterator()), 2);

  qj.TodayText = "2019-04-02";
  qj.OpenMode = 1;
  CreateTOidxArchH(nullptr);
  EXPECT_TRUE(fs::is_directory(archive("2019-04-02")));
  EXPECT_TRUE(fs::is_empty(archive("2019-04-02")));
  EXPECT_EQ(host.finish(), "");
}

// Settlement tables present are copied with their indexes; a change pending in the cached chart when the copy
// runs reaches the year's table at the close that follows, not the archive.
TEST_F(Reindex, ArchiveWithSettlementsAndAPendingChange) {
  makeTable(year, qjTables::Transroz(), {{{"NRTRANS", 0}}, {{"NRTRANS", 12}}});
  makeTable(year, qjTables::Rozlicz(), {{{"IDROZL", 1}, {"NRTRANS", 12}}});
  DM->KontaT.setLocation(year, "Kontaqj.db");
  DM->OpenClient(DM->cdsKontaT);
  DM->cdsKontaT.first();
  DM->cdsKontaT.edit();
  DM->cdsKontaT.setField("NAZWA", "KASA GŁÓWNA");
  DM->cdsKontaT.post();

  ui::ScriptHost host({s::info("Informacja", archiveDone(archive(), year))});
  ui::HostScope hs(host);
  shell::CommandTableScope commands;
  RegisterAppCommands();
  shell::run(cmd::CreateTOidxArchH, nullptr);
  EXPECT_EQ(host.finish(), "");
  EXPECT_EQ(rowsOf(archive(), "Transroz.db", "NRTRANS"), (std::vector<std::string>{"0", "12"}));
  EXPECT_EQ(rowsOf(archive(), "Rozlicz.db", "IDROZL, NRTRANS"), std::vector<std::string>{"1|12"});
  EXPECT_EQ(
      dbtest::rows(archive() + "/Rozlicz.db", "SELECT name FROM sqlite_master WHERE name IN ('IDNOTYX', 'NRTRANSX')")
          .size(),
      2u);
  EXPECT_EQ(rowsOf(archive(), "Kontaqj.db", "NAZWA"), std::vector<std::string>{"KASA"});

  EXPECT_TRUE(CloseCachedDataset(
      DM->cdsKontaT, DM->KontaT, "cdsKontaT", year, [](const std::string& m) { return m; },
      [](const std::string&, const std::string& t) { ADD_FAILURE() << t; }));
  EXPECT_EQ(rowsOf(year, "Kontaqj.db", "NAZWA"), std::vector<std::string>{"KASA GŁÓWNA"});
  EXPECT_EQ(rowsOf(archive(), "Kontaqj.db", "NAZWA"), std::vector<std::string>{"KASA"});
}

}  // namespace
