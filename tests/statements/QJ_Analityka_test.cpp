// The account analytics window on real widgets over a small real year: a run whose work table cannot be made
// previews nothing and leaves the turnover-and-balance statement as it was (the audit file must not be built
// from the rows of an earlier run), while a run that succeeds marks it done. The year close of a December run:
// none after a failed run, and a save that fails is said, keeps the previous file and shows no success box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "CompanyYear.h"
#include "QJ_Analityka.h"
#include "QJ_DM.h"
#include "TempFolder.h"
#include "YearClose.h"
#include "db/packet.h"
#include "WidgetTestApp.h"
#include "db/faults.h"
#include "db/table.h"
#include "dbtest.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "ui/scripthost.h"

namespace {

namespace s = ui::script;

class AnalyticsWindow : public testing::Test, public uitest::WithApplication {
 protected:
  void SetUp() override {
    ResetProgramState();
    qj.CompanyFolder = dir.path() + "/FIRMA";
    qj.YearText = "2019";
    qj.CurrentYear = 2019;
    qj.CurrentMonth = 3;
    qj.MonthText = qj.WorkMonthText = "03";
    qj.DaysInMonthText = "31";
    qj.FiscalStartMonth = 1;
    qj.CalendarFiscalYear = true;
    qj.OpeningBalanceDate = "2019-01-01";
    qj.PrevOpeningBalanceDate = "2018-01-01";
    qj.AccountFrom = "000-";
    qj.AccountTo = "999-ZZZZZZZZZZ";
    qj.DateFrom = "2019-03-01";
    qj.DateTo = "2019-03-31";
    qj.PrintCode = 154;
    const std::string year = YearFolderPath();
    std::filesystem::create_directories(year);
    for (const db::TableDef* def :
         {&qjTables::Rejestrqj(), &qjTables::Notyqj(), &qjTables::Kontsyntqj(), &qjTables::Konta_maski_gr()}) {
      db::Table t(year, def->fileName);
      t.create(*def);
    }
    db::Table h(year, "Rejestrqj.db");
    h.open();
    h.append();
    h.setField("NRLP", 1);
    h.setField("DOWOD", "10-03-00001-SPV");
    h.setField("DATAD", "2019-03-12");
    h.setField("KSIEGN", 1);
    h.setField("SUMAD", 500.0);
    h.post();
    db::Table n(year, "Notyqj.db");
    n.open();
    n.append();
    n.setField("IDNOTY", 1);
    n.setField("DOWOD", "10-03-00001-SPV");
    n.setField("LP", 1);
    n.setField("DATA", "2019-03-12");
    n.setField("KONTO1", "200-01");
    n.setField("KONTO2", "700-01");
    n.setField("KWOTA", 500.0);
    n.post();
    db::Table k(year, "Kontaqj.db");
    k.create(qjTables::Kontaqj());
    k.open();
    for (const char* symbol : {"200-01", "700-01"}) {
      k.append();
      k.setField("SYMBOL", symbol);
      k.setField("NAZWA", "Konto");
      k.post();
    }
    SetTableFolder(DM->KontaT, year);
    DM->OpenClient(DM->cdsKontaT);
  }

  // Opens the window with the scripted host playing `steps`; "" when everything happened as written.
  std::string open(s::Items steps) {
    ui::ScriptHost host({s::window("TOAnalitH", std::move(steps))});
    ui::HostScope scope(host);
    {
      auto form = ui::create<TOAnalitH>();
      ui::host().showModal(*form);
    }
    return host.finish();
  }

  std::string reja() const { return qj.CompanyFolder + "/Reja.db"; }

  TempFolder dir;
  DataModuleScope dataModule;
};

TEST_F(AnalyticsWindow, FailedRunPreviewsNothingAndLeavesTheStatementUndone) {
  // A first run succeeds: its preview is shown and the statement counts as done.
  ASSERT_EQ(open({s::click("OKBtn"), s::window("ReportPreview", {s::click("CloseBtn")}), s::close()}), "");
  EXPECT_TRUE(qj.TurnoverStatementDone);
  const auto before = dbtest::rows(reja(), "SELECT KONTO, TEKST3 FROM Reja ORDER BY ID");

  // The audit file's command clears the mark; this run cannot make its table: said, nothing previewed.
  qj.TurnoverStatementDone = false;
  const std::string result = open({
      s::run("disk full",
             [](QDialog&) {
               db::faults::failWritesAfter(0, db::faults::Fault::DiskFull);
               return std::string();
             }),
      s::click("OKBtn"),
      s::warning("Uwaga !",
                 "Nie można utworzyć zbioru Reja.db: brak miejsca na dysku.\r\r"
                 "Problem podczas próby utworzenia zbioru : " +
                     reja()),
      s::run("writes again",
             [](QDialog&) {
               db::faults::clear();
               return std::string();
             }),
      s::enabled("OKBtn"),
      s::hidden("LabCzekac"),
      s::hidden("cxProgressBar1"),
      s::close(),
  });
  db::faults::clear();
  EXPECT_EQ(result, "") << "no preview after the message";
  EXPECT_FALSE(qj.TurnoverStatementDone);
  EXPECT_EQ(dbtest::rows(reja(), "SELECT KONTO, TEKST3 FROM Reja ORDER BY ID"), before);
}

TEST_F(AnalyticsWindow, AFailedYearCloseSaveIsSaidKeepsThePreviousFileAndShowsNoSuccess) {
  qj.CurrentMonth = 12;
  qj.MonthText = qj.WorkMonthText = "12";
  qj.DateFrom = "2019-12-01";
  qj.DateTo = "2019-12-31";
  const std::string bz = YearFolderPath() + "/BZ_2019.XML";
  const std::string previous = "poprzedni zbiór BZ\r\n";
  std::ofstream(bz, std::ios::binary) << previous;
  // The temporary file's place is taken by a folder: the save fails even for root.
  std::filesystem::create_directory(bz + ".tmp");
  qj.YearCloseMode = true;
  EXPECT_EQ(open({s::click("OKBtn"),
                  s::warning("Uwaga !",
                             "Nie można zapisać pliku BZ_2019.XML.\r\r"
                             "Problem podczas próby utworzenia zbioru : " +
                                 bz),
                  s::window("ReportPreview", {s::click("CloseBtn")}), s::close()}),
            "")
      << "the warning and the printout, no \"Koniec zapisu BZ\" box";
  EXPECT_FALSE(qj.YearCloseMode);
  std::ifstream in(bz, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), previous);

  // A run that cannot make its work table closes no year from the stale Reja.db.
  std::filesystem::remove(bz + ".tmp");
  std::filesystem::remove(bz);
  qj.YearCloseMode = true;
  EXPECT_EQ(open({
                s::run("disk full",
                       [](QDialog&) {
                         db::faults::failWritesAfter(0, db::faults::Fault::DiskFull);
                         return std::string();
                       }),
                s::click("OKBtn"),
                s::warning("Uwaga !",
                           "Nie można utworzyć zbioru Reja.db: brak miejsca na dysku.\r\r"
                           "Problem podczas próby utworzenia zbioru : " +
                               reja()),
                s::run("writes again",
                       [](QDialog&) {
                         db::faults::clear();
                         return std::string();
                       }),
                s::close(),
            }),
            "");
  db::faults::clear();
  EXPECT_FALSE(std::filesystem::exists(bz));
  EXPECT_FALSE(qj.YearCloseMode) << "cleared when the window closed";

  // The year close of a new run writes the file; the sale's revenue account was never closed to the financial
  // result, so the file does not balance and the notice is a warning that says so.
  qj.YearCloseMode = true;
  EXPECT_EQ(open({s::click("OKBtn"),
                  s::warning("Koniec zapisu BZ za rok : 2019",
                             YearCloseCheckOnlyText("2019") + "\r\r" + YearCloseUnbalancedText({500.0, 0.0}) +
                                 "\r\rPo ponownym zapisie :\r" + YearCloseDoneText(2019)),
                  s::window("ReportPreview", {s::click("CloseBtn")}), s::close()}),
            "");
  db::Dataset file;
  db::loadPacket(file, bz);
  ASSERT_EQ(file.recordCount(), 1);
  EXPECT_EQ(file.field("Konto").asString(), "200-01");
  EXPECT_EQ(file.field("Liczba3").asFloat(), 500.0);
}

}  // namespace
