// The main window on real widgets and table files: the first run up to the open company-year, and a close at
// which a change of the journal that the table refuses is reported with its table and key while the snapshot
// written at the close keeps it; after a failed open the close writes nothing and leaves the lock file alone.
#include "QJMain.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>

#include "MainWindowFixture.h"
#include "QJ_DM.h"
#include "db/table.h"
#include "db/transaction.h"
#include "dbtest.h"
#include "qjTyp.h"
#include "ui/screenfit.h"
#include "ui/scripthost.h"

namespace {

namespace fs = std::filesystem;
using namespace ui::script;
using apptest::FirstRun;

std::string readTextQJMain(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

using MainWindowTest = apptest::ProgramFolderTest;

TEST_F(MainWindowTest, AChangeTheTableRefusesAtCloseIsReportedAndKeptInTheSnapshot) {
  host_.expect(FirstRun());
  TfrmMain window(program_.path());
  ASSERT_EQ(host_.finish(), "");
  window.show();
  EXPECT_EQ(MainWindowOf(nullptr), &window);
  EXPECT_EQ(window.Journal().GridMaster->dataset(), &DM->cdsNotyRejT);

  // The user enters a June document; meanwhile another program writes record 5 into the year's headers.
  db::Dataset& headers = DM->cdsNotyRejT;
  headers.append();
  headers.setField("NRLP", 5);
  headers.setField("DOWOD", "10-06-00005-SPV");
  headers.setField("DATAD", "2019-06-03");
  headers.post();
  EXPECT_EQ(window.Journal().GridMaster->recordCount(), 1);
  {
    db::Table other(yearFolder(), "Rejestrqj.db");
    other.open("");
    other.append();
    other.setField("NRLP", 5);
    other.setField("DOWOD", "20-06-00005-ZAV");
    other.post();
  }

  // At the close the user sees which change did not reach the table and where it is kept; the close goes on.
  host_.expect({containing(warning("Uwaga !", "Zmiana nie została zapisana w zbiorze Rejestrqj.db.")),
                apptest::ArchiveQuestion(program_.path())});
  window.close();
  EXPECT_EQ(host_.finish(), "");
  std::string report;
  for (const std::string& line : host_.shown())
    if (line.find("Rejestrqj.db") != std::string::npos) report = line;
  EXPECT_NE(report.find("Klucz: 5."), std::string::npos) << report;
  EXPECT_NE(report.find("Zmiana nie została zapisana w zbiorze Rejestrqj.db."), std::string::npos) << report;
  EXPECT_NE(report.find("Zmiana jest zachowana w kopii " + yearFolder() + "/cdsNotyRejT.xml"), std::string::npos)
      << report;

  EXPECT_NE(readTextQJMain(yearFolder() + "/cdsNotyRejT.xml").find("DOWOD=\"10-06-00005-SPV\""), std::string::npos);
  EXPECT_EQ(dbtest::rows(yearFolder() + "/Rejestrqj.db", "SELECT DOWOD FROM Rejestrqj WHERE NRLP = 5"),
            (std::vector<std::string>{"20-06-00005-ZAV"}));
  EXPECT_EQ(readTextQJMain(lockFile()), "CLOSE\r\n");
  EXPECT_EQ(dbtest::integrity(yearFolder() + "/Rejestrqj.db"), "ok");
}

TEST_F(MainWindowTest, AfterAFailedOpenTheCloseWritesNothingAndKeepsTheLock) {
  host_.expect(FirstRun());
  TfrmMain window(program_.path());
  ASSERT_EQ(host_.finish(), "");
  window.show();

  // The year's contractors table turns out damaged: reopening the company-year enters the critical state.
  window.CloseCompanyYear();
  fs::remove(yearFolder() + "/Klienciqj.db");
  { std::ofstream(yearFolder() + "/Klienciqj.db") << "not a table"; }
  fs::remove(yearFolder() + "/cdsNotyRejT.xml");
  host_.expect({containing(warning("Uwaga !", "Brak lub uszkodzony podstawowy zbiór Klienciqj.db"))});
  window.OpenCompanyYear();
  EXPECT_EQ(host_.finish(), "");
  ASSERT_FALSE(host_.shown().empty());
  EXPECT_NE(host_.shown().back().find("Brak lub uszkodzony podstawowy zbiór Klienciqj.db"), std::string::npos)
      << host_.shown().back();
  EXPECT_EQ(window.OpenFailed(), 1);
  EXPECT_TRUE(qj.CriticalDataFlag);
  for (const char* name :
       {"RibBtnNowy", "Kontrahenci1", "Plankont1", "RibBtnSubItemWydruki", "LargeBtnNarzArchiwum",
        "dxBarLargeButtonOpcjeZamknijRok", "dxBarLargeButtonOpcjeJPK_SprzZak", "dxBarLargeButtonOpcjeJPK_KR"})
    EXPECT_FALSE(window.itemEnabled(name)) << name;
  // The failed open does not touch the lock: it stays as the close before left it.
  EXPECT_EQ(readTextQJMain(lockFile()), "CLOSE\r\n");

  // Closing the program saves nothing, offers no archive copy and leaves the lock as it is.
  host_.expect({});
  window.close();
  EXPECT_EQ(host_.finish(), "");
  EXPECT_EQ(host_.beeps(), 1);
  EXPECT_FALSE(fs::exists(yearFolder() + "/cdsNotyRejT.xml"));
  EXPECT_EQ(readTextQJMain(lockFile()), "CLOSE\r\n");
}

}  // namespace

namespace {

// A table file cut short after its first page and a half (the table's own pages lost): what a disk failure or an
// interrupted copy leaves.
void cutShort(const std::string& path) {
  ASSERT_GT(fs::file_size(path), 3 * 4096u);
  fs::resize_file(path, 4096 + 2048);
}

}  // namespace

// A damaged headers or posting-lines table is reported once, naming the file as damaged.
class DamagedTable : public MainWindowTest, public testing::WithParamInterface<const char*> {};

TEST_P(DamagedTable, IsReportedOnceNamingTheFile) {
  const std::string file = GetParam();
  host_.expect(FirstRun());
  TfrmMain window(program_.path());
  ASSERT_EQ(host_.finish(), "");
  window.show();
  {  // enough rows that the file has pages to lose
    db::Table t(yearFolder(), "Rejestrqj.db");
    t.open("");
    db::Table n(yearFolder(), "Notyqj.db");
    n.open("");
    db::Transaction tx(t), nx(n);
    for (int i = 1; i <= 100; ++i) {
      t.append();
      t.setField("NRLP", i);
      t.setField("DOWOD", "10-06-" + std::to_string(10000 + i) + "-SPV");
      t.setField("DATAD", "2019-06-03");
      t.post();
      n.append();
      n.setField("IDNOTY", i);
      n.setField("DOWOD", "10-06-" + std::to_string(10000 + i) + "-SPV");
      n.setField("OPIS", std::string(60, 'x'));
      n.post();
    }
    tx.commit();
    nx.commit();
  }
  window.CloseCompanyYear();
  fs::remove(yearFolder() + "/cdsNotyRejT.xml");
  fs::remove(yearFolder() + "/cdsNotyT.xml");
  cutShort(yearFolder() + "/" + file);

  const std::size_t before = host_.shown().size();
  host_.expect({warning("Uwaga !", "(critical)")});
  window.OpenCompanyYear();
  host_.finish();
  const std::vector<std::string> shown(host_.shown().begin() + static_cast<long>(before), host_.shown().end());
  ASSERT_EQ(shown.size(), 1u) << testing::PrintToString(shown);
  EXPECT_NE(shown[0].find("Nie można otworzyć zbioru " + file + ": zbiór uszkodzony."), std::string::npos) << shown[0];
  EXPECT_NE(shown[0].find("uszkodzony podstawowy zbiór " + file), std::string::npos) << shown[0];
  EXPECT_TRUE(qj.CriticalDataFlag);
}

INSTANTIATE_TEST_SUITE_P(Journal, DamagedTable, testing::Values("Rejestrqj.db", "Notyqj.db"),
                         [](const testing::TestParamInfo<const char*>& i) {
                           return std::string(i.param).substr(0, std::string(i.param).find('.'));
                         });

// A lock file that cannot be written (a read-only company folder): the company-year opens and closes as usual,
// and the user is told once.
TEST_F(MainWindowTest, ALockFileThatCannotBeWrittenIsToldOnce) {
  host_.expect(FirstRun());
  TfrmMain window(program_.path());
  ASSERT_EQ(host_.finish(), "");
  window.show();
  window.CloseCompanyYear();
  fs::remove(lockFile());
  fs::create_directories(lockFile());  // no file can be written there, even by a superuser
  const std::string told = "Nie można zapisać pliku blokady firmy " + program_.path() +
                           "/FK/WZOR/WSPOLNY/Open.log (folder firmy tylko do odczytu ?).\rFirma zostanie otwarta bez "
                           "blokady: program nie ostrzeże przed jej równoczesnym otwarciem na innym stanowisku.";
  host_.expect({warning("Uwaga !", told)});
  window.OpenCompanyYear();
  EXPECT_EQ(host_.finish(), "");
  EXPECT_FALSE(qj.CriticalDataFlag);
  host_.expect({});
  window.CloseCompanyYear();
  window.OpenCompanyYear();
  EXPECT_EQ(host_.finish(), "");
  EXPECT_FALSE(qj.CriticalDataFlag);
}

namespace {

// The main window on a screen smaller than its own size (the test screen is 800x600) opens maximised.
TEST_F(MainWindowTest, OnAScreenSmallerThanTheWindowItOpensMaximised) {
  host_.expect(FirstRun());
  TfrmMain window(program_.path());
  ASSERT_EQ(host_.finish(), "");
  const QRect area = ui::availableArea(window);
  ASSERT_TRUE(area.width() < 1240 || area.height() < 780) << "the test screen is larger than the window";
  window.show();
  EXPECT_TRUE(window.isMaximized());
  window.CloseCompanyYear();
}

}  // namespace
