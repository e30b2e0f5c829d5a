// The document window's purchase side on real widgets and a real year, played by the scripted host: the
// cost-share box of group 22 with its keys, the purchase-type box's rules and keys, and the split of the nets of
// groups 22, 23, 26 and 27 with its warnings, reports and question Q, read back from the table files.
#include <gtest/gtest.h>

#include <QComboBox>

#include "CheckedScriptHost.h"
#include "JournalYear.h"
#include "QJ_Dowod.h"
#include "VatSplit.h"
#include "WidgetTestApp.h"
#include "Wfkproc.h"
#include "qjTyp.h"
#include "ui/scripthost.h"

namespace {

namespace s = ui::script;

s::Item step(std::string what, std::function<std::string(TODowRRH&)> fn) {
  return s::run(std::move(what), [fn = std::move(fn)](QDialog& d) { return fn(dynamic_cast<TODowRRH&>(d)); });
}

// The close of a document whose register does not match its postings.
const s::Item NotPosted = s::containing(s::warning("UWAGA !", "D A N E     N I E P O P R A W N E"));

class PurchaseSide : public testing::Test, public uitest::WithApplication {
 protected:
  PurchaseSide() {
    qj.CostSettlementAccount = "000";
    y.addContractor("ALFA", 0, 0);
    y.setAccount("401-01", 0, 0);
    y.setAccount("201-ALFA", 0, 0);
  }
  void play(const std::string& dowod, s::Items steps) {
    y.select(dowod);
    host.expect({s::window("TODowRRH", std::move(steps))});
    {
      auto w = ui::create<TODowRRH>();
      host.showModal(*w);
    }
    EXPECT_EQ(host.finish(), "");
  }
  std::string header(const std::string& dowod, const std::string& fields) {
    return y.stored("Rejestrqj.db", "SELECT " + fields + " FROM Rejestrqj WHERE DOWOD = '" + dowod + "'");
  }
  // A purchase of June 2019 without amounts, with its contractor, invoice and type, one line 401-01 / 201-ALFA.
  void purchase(const std::string& dowod, const std::string& type, const JournalYear::Fields& more = {}) {
    JournalYear::Fields f{{"DOWOD", dowod}, {"DATAD", "2019-06-10"}, {"DZTYP", type}, {"DSYMBOLKL", "ALFA"},
                          {"DFAKTZ", "FV " + dowod}};
    f.insert(f.end(), more.begin(), more.end());
    y.addHeader(f);
    y.addLine(dowod, "401-01", "201-ALFA", 1230.0);
  }

  JournalYear y;
  uitest::CheckedScriptHost host;
};

TEST_F(PurchaseSide, TheCostShareListSetsTheChoiceAndTheShareAndItsKeysMoveOn) {
  purchase("22-06-00001-ZVP", "2");
  y.applyAll();
  qj.CarCostShare = 0;
  play("22-06-00001-ZVP",
       {step("shown with the first item",
             [](TODowRRH& w) { return w.CarCostChoice == 0 && qj.CarCostShare == 0.2 ? "" : "choice or share"; }),
        s::set("cxComboBox1", " 75%  w koszt podatk.- sam.osob.-     JEST ŚRODKIEM TRWAŁYM"),
        step("second item",
             [](TODowRRH& w) { return w.CarCostChoice == 1 && qj.CarCostShare == 0.75 ? "" : "choice or share"; }),
        s::keys("cxComboBox1", "{Enter}"), s::focused("cxDBNetto22"),
        // Down is taken as Enter and does not change the choice; Up goes back to the invoice number.
        s::keys("cxComboBox1", "{Down}"), s::focused("cxDBNetto22"),
        s::check("cxComboBox1", " 75%  w koszt podatk.- sam.osob.-     JEST ŚRODKIEM TRWAŁYM"),
        s::keys("cxComboBox1", "{Up}"), s::focused("cxDBDFAKTZ"),
        s::set("cxComboBox1", "100% w koszt podatk. - RATY LEASINGOWE - umowy do 2018r."),
        step("third item",
             [](TODowRRH& w) { return w.CarCostChoice == 2 && qj.CarCostShare == 1.0 ? "" : "choice or share"; }),
        s::close(), NotPosted});
}

}  // namespace
