// The journal's edit command with the running main window: the first run of the start company up to June 2019,
// a few documents of June, and the command opening the current one in the document window.
#include "DocumentCommands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeView>
#include <filesystem>

#include "QJMain.h"
#include "QJ_DM.h"
#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "dbtest.h"
#include "qjTyp.h"
#include "ui/scripthost.h"

namespace {

namespace fs = std::filesystem;
namespace s = ui::script;

s::Items firstRun() {
  return {s::window("TOPaswH", {s::window("TW_operHO", {s::click("OKBtn")}), s::keys("Password", "1{Enter}")}),
          s::window("TORokH", {s::set("cxCombMcKsieg", "CZERWIEC"), s::click("DalejBtn")}),
          s::ask(ui::Icon::Warning, "Uwaga !",
                 "Brak zbioru kont. Wybierz systemowy plan kont.\r\rTak - ROZSZERZONY \rNie - UPROSZCZONY", false),
          s::warning("Pierwsze uruchomienie.",
                     "Program wczyta domyślną firmę \"WZOR \"\r\r- Kliknij w zakładkę <Firma> \r- <OBSŁUGA FIRMY> aby "
                     "wybrać nową firmę\r- <Esc> lub kliknij w dowolną zakładkę aby przejść do głównego okna.")};
}

class EditCommand : public testing::Test, public uitest::WithApplication {
 protected:
  EditCommand() {
    ResetProgramState();
    fs::create_directories(program_.path() + "/FK");
    fs::copy(fs::path(QJP_BIN_DIR) / "FK" / "SYSTEM", program_.path() + "/FK/SYSTEM", fs::copy_options::recursive);
    host_.expect(firstRun());
    window_ = std::make_unique<TfrmMain>(program_.path());
    EXPECT_EQ(host_.finish(), "");
    uitest::showActive(*window_);
    qj.CostSettlementAccount = "000";
  }
  ~EditCommand() override {
    host_.expect({s::ask(ui::Icon::Information, "Uwaga !",
                         "Wykonanie kopii głównych baz programu\r\rw folderze firmy : \r" + program_.path() +
                             "/FK/WZOR/ARCHIWUM/2019/2019-06-15\r\rCzy chcesz wykonać archiwizowanie głównych baz "
                             "danych ?",
                         false)});
    window_->close();
    window_.reset();
    host_.finish();
    ResetProgramState();
  }
  void addDocument(int nrlp, const char* dowod, const char* datad, const char* dstranspoz, int transr) {
    db::Dataset& h = DM->cdsNotyRejT;
    h.append();
    h.setField("NRLP", nrlp);
    h.setField("NRLPDATA", nrlp);
    h.setField("DOWOD", dowod);
    h.setField("DATAD", datad);
    h.setField("KSIEGN", 0);
    h.setField("DSTRANSPOZ", dstranspoz);
    h.setField("TRANSR", transr);
    h.setField("TEKST", "SPRZEDAŻ");
    h.post();
    db::Dataset& l = DM->cdsNotyT;
    l.append();
    l.setField("IDNOTY", 100 + nrlp);
    l.setField("DOWOD", dowod);
    l.setField("KONTO1", "100-01");
    l.setField("KONTO2", "130-01");
    l.setField("KWOTA", 10.0);
    l.post();
  }
  std::string stored(const std::string& file, const std::string& sql) {
    const auto r = dbtest::rows(program_.path() + "/FK/WZOR/2019/" + file, sql);
    return r.empty() ? "(none)" : r.front();
  }

  TempFolder program_;
  FixedEnvironment env_{2019, 6, 15};
  ui::ScriptHost host_;
  ui::HostScope scope_{host_};
  DataModuleScope dataModule_;
  std::unique_ptr<TfrmMain> window_;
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
  EXPECT_EQ(window_->focusWidget(), window_->GridMaster->view());
}

TEST_F(EditCommand, DoesNothingInTheCriticalState) {
  qj.CriticalDataFlag = true;
  journal::WprowadzBtnClick(*window_);  // no window is expected
  EXPECT_EQ(host_.finish(), "");
  qj.CriticalDataFlag = false;
}

}  // namespace
