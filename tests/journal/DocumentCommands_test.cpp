// The journal's edit command with the running main window: the first run of the start company up to June 2019,
// a few documents of June, and the command opening the current one in the document window.
#include "DocumentCommands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeView>

#include "MainWindowFixture.h"
#include "QJMain.h"
#include "QJ_DM.h"
#include "dbtest.h"
#include "qjTyp.h"

namespace {

namespace s = ui::script;

class EditCommand : public apptest::RunningMainWindowTest {
 protected:
  EditCommand() { qj.CostSettlementAccount = "000"; }
  // A June sale or bank document of one line with its contractor and number, kept in the datasets until the
  // test applies them.
  static void addDocument(int nrlp, const char* dowod, const char* datad, const char* dstranspoz, int transr) {
    dbtest::appendRow(DM->cdsNotyRejT, {{"NRLP", nrlp},
                                        {"NRLPDATA", nrlp},
                                        {"DOWOD", dowod},
                                        {"DATAD", datad},
                                        {"KSIEGN", 0},
                                        {"DSTRANSPOZ", dstranspoz},
                                        {"TRANSR", transr},
                                        {"TEKST", "SPRZEDAŻ"},
                                        {"DSYMBOLKL", "DOMYSLNY"},
                                        {"DFAKTZ", dowod}});
    dbtest::appendRow(
        DM->cdsNotyT,
        {{"IDNOTY", 100 + nrlp}, {"DOWOD", dowod}, {"KONTO1", "100-01"}, {"KONTO2", "130-01"}, {"KWOTA", 10.0}});
  }
};

TEST_F(EditCommand, OpensTheCurrentDocumentWithItsDefaultsAndReturnsToIt) {
  addDocument(1, "10-06-00001-SPV", "2019-06-03", "", 2010);
  addDocument(2, "30-06-00002-BNK", "2019-06-05", "", 0);
  DM->cdsNotyRejT.applyUpdates(-1);
  DM->cdsNotyT.applyUpdates(-1);
  window_->ApplyMonthFilter();
  ASSERT_TRUE(DM->cdsNotyRejT.locate("DOWOD", db::Value("10-06-00001-SPV")));

  host_.expect({s::window("TODowRRH", {s::caption("Dowód rejestru VAT : 10 SPRZEDAŻ - za m-c CZERWIEC     dla firmy "
                                                  ": WZOR - FIRMA STARTOWA"),
                                       s::check("LayDopisek", "Dowód gr. 10-  SPRZEDAŻ VAT "), s::click("ZapisDow")})});
  journal::WprowadzBtnClick(*window_);
  EXPECT_EQ(host_.finish(), "");
  EXPECT_EQ(qj.DocGroup, 10);
  EXPECT_EQ(qj.JournalNo, 0);
  EXPECT_FALSE(qj.NewDocument);
  // The sale got its type and the default journal, its invoice row, and was posted; the journal stands on it.
  EXPECT_EQ(stored("Rejestrqj.db",
                   "SELECT DSTRANSPOZ, TRANSR, KSIEG, KSIEGN FROM Rejestrqj WHERE DOWOD = "
                   "'10-06-00001-SPV'"),
            "000|0|+|1");
  EXPECT_EQ(stored("Fakt_kontrahn.db", "SELECT Dowod, DataD FROM Fakt_kontrahn"), "10-06-00001-SPV|2019-06-03");
  EXPECT_EQ(DM->cdsNotyRejT.field("DOWOD").asString(), "10-06-00001-SPV");
  EXPECT_EQ(window_->focusWidget(), window_->Journal().GridMaster->view());
}

TEST_F(EditCommand, DoesNothingInTheCriticalState) {
  qj.CriticalDataFlag = true;
  journal::WprowadzBtnClick(*window_);  // no window is expected
  EXPECT_EQ(host_.finish(), "");
  qj.CriticalDataFlag = false;
}

}  // namespace
