// The document window's purchase side on real widgets and a real year, played by the scripted host: the
// cost-share box of group 22 with its keys, the purchase-type box's rules and keys, and the split of the nets of
// groups 22, 23, 26 and 27 with its warnings, reports and question Q, read back from the table files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTreeView>
#include <cmath>

#include "CheckedScriptHost.h"
#include "DocumentWindowSteps.h"
#include "JournalYear.h"
#include "QJ_Dowod.h"
#include "PurchaseTypes.h"
#include "VatSplit.h"
#include "WidgetTestApp.h"
#include "Wfkproc.h"
#include "qjTyp.h"
#include "ui/scripthost.h"

namespace {

namespace s = ui::script;
using docwindow::amount;
using docwindow::amounts;
using docwindow::leave;
using docwindow::step;

// The window left without its close (the close and its checks of the postings are no part of these tests).
// The purchase type the window's row holds.
s::Item purchaseType(std::string wanted) {
  return step("DZTYP", [wanted](TODowRRH&) {
    const std::string held = DM->cdsNotyRejT.field("DZTYP").asString();
    return held == wanted ? std::string() : "DZTYP " + held;
  });
}

// The template command ran on a document with lines: the focus is on the posting lines or the description.
s::Item templateCommandRan() {
  return step("template command", [](TODowRRH& w) {
    QWidget* f = QApplication::focusWidget();
    if (f == static_cast<QWidget*>(w.Lines.GridNoty->view()) || f == w.Header.edtSlowka) return std::string();
    return "focus on " + (f != nullptr ? f->objectName().toStdString() : std::string("nothing"));
  });
}

s::Item infoOf(const Notice& n) { return s::info(n.caption, n.text); }
s::Item askOf(const Notice& n, bool yes) { return s::ask(ui::Icon::Information, n.caption, n.text, yes); }

// The split context of a case, as the window builds it.
SplitContext context(int group, bool payer, const char* type, double ratio, int choice) {
  SplitContext c;
  c.group = group;
  c.year = 2019;
  c.vatPayer = payer;
  c.purchaseType = type;
  c.deductionRatio = ratio;
  c.carCostChoice = choice;
  c.carCostShare = group == 22 ? CarCostShareOf(choice, 0) : 0;
  return c;
}

// The register of the window's row adds up to `gross`.
s::Item registerGross(double gross) {
  return step("register gross", [gross](TODowRRH&) {
    double sum = amount("D1NETTO00") + amount("D1NETTOZW");
    for (int i = 0; i < VatSlotCount; ++i) sum += amount(VatSlotOf(i).net) + amount(VatSlotOf(i).vat);
    return std::fabs(sum - gross) < 0.0001 ? std::string() : "register " + std::to_string(sum);
  });
}

// The close of a document whose register does not match its postings.
const s::Item NotPosted = s::containing(s::warning("UWAGA !", "D A N E     N I E P O P R A W N E"));

class PurchaseSide : public testing::Test, public uitest::WithApplication {
 protected:
  PurchaseSide() {
    qj.CostSettlementAccount = "000";
    qj.VatPayerCode = "0";
    qj.DeductionRatio = 100;
    y.addContractor("ALFA", 0, 0);
    y.setAccount("401-01", 0, 0);
    y.setAccount("201-ALFA", 0, 0);
  }
  ~PurchaseSide() override {
    qj.VatPayerCode = "0";
    qj.DeductionRatio = 100;
  }
  void play(const std::string& dowod, s::Items steps) {
    y.select(dowod);
    qj.NewDocument = 0;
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
    JournalYear::Fields f{
        {"DOWOD", dowod}, {"DATAD", "2019-06-10"}, {"DZTYP", type}, {"DSYMBOLKL", "ALFA"}, {"DFAKTZ", "FV " + dowod}};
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
        // Enter moves to the first net, whose entry warns how the chosen share is split.
        s::keys("cxComboBox1", "{Enter}"), infoOf(*EntryWarning(context(22, true, "2", 100, 1)).notice),
        s::focused("cxDBNetto22"),
        // Down is taken as Enter and does not change the choice; Up goes back to the invoice number.
        s::keys("cxComboBox1", "{Down}"), infoOf(*EntryWarning(context(22, true, "2", 100, 1)).notice),
        s::focused("cxDBNetto22"),
        s::check("cxComboBox1", " 75%  w koszt podatk.- sam.osob.-     JEST ŚRODKIEM TRWAŁYM"),
        s::keys("cxComboBox1", "{Up}"), s::focused("cxDBDFAKTZ"),
        s::set("cxComboBox1", "100% w koszt podatk. - RATY LEASINGOWE - umowy do 2018r."),
        step("third item",
             [](TODowRRH& w) { return w.CarCostChoice == 2 && qj.CarCostShare == 1.0 ? "" : "choice or share"; }),
        s::close(), NotPosted});
}

TEST_F(PurchaseSide, Group23SplitsTheFirstEntryAndAsksBeforeAChangedNet) {
  qj.DeductionRatio = 80;
  purchase("23-06-00001-ZAV", "1");
  y.applyAll();
  const SplitContext c = context(23, true, "1", 80, 0);
  SplitAmounts typed;
  typed.net[0] = 1000;
  const SplitOutcome split = SplitNetExit(c, 0, 23, 0, typed, {});
  SplitAmounts changed = split.after;
  changed.net[0] = 900;
  const Notice q = *SplitNetExit(c, 0, 23, 800, changed, {}).question;
  play(
      "23-06-00001-ZAV",
      {s::keys("cxDBNetto22", "1000{Enter}"), infoOf(*EntryWarning(c).notice), infoOf(*split.report),
       s::focused("cxDBNetto22"), amounts({{"D1NETTO22", 800}, {"D1VAT22", 184}, {"D1NETTOZW", 246}, {"D1NETTO00", 0}}),
       step("totals",
            [](TODowRRH&) {
              return amount("SUMNETTO") == 1046 && amount("SUMVAT") == 184 && amount("SUMBRUTTO") == 1230 ? "" : "sums";
            }),
       // Leaving it unchanged splits nothing again.
       s::keys("cxDBNetto22", "{Enter}"), s::focused("cxDBNetto07"), amounts({{"D1NETTOZW", 246}}),
       // A changed net asks Q: No puts 800.00 back.
       s::keys("cxDBNetto22", "900{Enter}"), askOf(q, false), s::focused("cxDBNetto22"),
       amounts({{"D1NETTO22", 800}, {"D1VAT22", 184}, {"D1NETTOZW", 246}}),
       // Yes empties the ten amounts; the first net entered again warns again.
       s::keys("cxDBNetto22", "900{Enter}"), askOf(q, true), infoOf(*EntryWarning(c).notice), s::focused("cxDBNetto22"),
       amounts({{"D1NETTO22", 0}, {"D1VAT22", 0}, {"D1NETTOZW", 0}, {"D1NETTO00", 0}}), leave()});
}

TEST_F(PurchaseSide, Group22From2019SplitsByTheChosenShareAndLocksIt) {
  purchase("22-06-00001-ZVP", "2");
  y.applyAll();
  const SplitContext c = context(22, true, "2", 100, 1);
  SplitAmounts typed;
  typed.net[0] = 1000;
  const SplitOutcome split = SplitNetExit(c, 0, 23, 0, typed, {});
  SplitAmounts changed = split.after;
  changed.net[0] = 900;
  const Notice q = *SplitNetExit(c, 0, 23, 500, changed, {}).question;
  play("22-06-00001-ZVP",
       {s::set("cxComboBox1", " 75%  w koszt podatk.- sam.osob.-     JEST ŚRODKIEM TRWAŁYM"),
        s::keys("cxDBNetto22", "1000{Enter}"), infoOf(*EntryWarning(c).notice), infoOf(*split.report),
        amounts({{"D1NETTO22", 500}, {"D1VAT22", 115}, {"D1NETTOZW", 336.25}, {"D1NETTO00", 278.75}}),
        registerGross(1230), s::disabled("cxComboBox1"),
        // Yes to Q empties the amounts and gives the cost share back, focused.
        s::keys("cxDBNetto22", "900{Enter}"), askOf(q, true), s::enabled("cxComboBox1"), s::visible("LayProcKosztow"),
        s::focused("cxComboBox1"), amounts({{"D1NETTO22", 0}, {"D1VAT22", 0}, {"D1NETTOZW", 0}, {"D1NETTO00", 0}}),
        leave()});
}

TEST_F(PurchaseSide, Group22NotAPayerCountsOnlyTheSlotGrossesOfItsOwnDocument) {
  qj.VatPayerCode = "1";
  purchase("22-06-00001-ZVP", "2");
  purchase("22-06-00002-ZVP", "2");
  y.applyAll();
  const SplitContext c = context(22, false, "2", 100, 0);
  SplitAmounts first;
  first.net[0] = 1000;
  SplitAmounts second;
  second.net[1] = 100;
  const SplitOutcome firstSplit = SplitNetExit(c, 0, 23, 0, first, {});
  SplitAmounts both = firstSplit.after;
  both.net[1] = 100;
  const SplitOutcome bothSplit = SplitNetExit(c, 1, 8, 0, both, firstSplit.grosses);
  const SplitOutcome secondAlone = SplitNetExit(c, 1, 8, 0, second, {});
  play("22-06-00001-ZVP",
       {s::keys("cxDBNetto22", "1000{Enter}"), infoOf(*EntryWarning(c).notice), infoOf(*firstSplit.report),
        amounts({{"D1NETTO22", 200}, {"D1VAT22", 46}, {"D1NETTO00", 984}}), s::keys("cxDBNetto07", "100{Enter}"),
        infoOf(*bothSplit.report), amounts({{"D1NETTO07", 20}, {"D1VAT07", 1.6}, {"D1NETTO00", 1070.4}}),
        registerGross(1338), leave()});
  // The next document enters only its second slot: the first document's gross is not in its 0 % net.
  play("22-06-00002-ZVP",
       {s::keys("cxDBNetto07", "100{Enter}"), infoOf(*secondAlone.report),
        amounts({{"D1NETTO07", 20}, {"D1VAT07", 1.6}, {"D1NETTO00", 86.4}}), registerGross(108), leave()});
}

TEST_F(PurchaseSide, Code7ClearsTheNetsAndFocusesAPositiveVat) {
  purchase("20-06-00001-ZAV", "2", {{"D1NETTO22", 1000.0}, {"D1VAT22", 230.0}, {"D1NETTO00", 10.0}});
  y.applyAll();
  play("20-06-00001-ZAV",
       {s::keys("cxDBLookupComboBox1", "7{Enter}"),
        s::info("Informacja !",
                "Zapisy z tym kodem nie wchodzą do rejestru zakupów VAT.\r\rPrzenoszona jest tylko suma VAT "
                "wprowadzona wyżej do deklaracji VAT-7. "),
        s::info("Informacja !", "Dla tego kodu suma VAT NIE MOŻE być wartością DODATNIĄ."), s::focused("cxDBVat22"),
        amounts({{"D1NETTO22", 0}, {"D1NETTO00", 0}, {"D1VAT22", 230}}), s::disabled("BtnSzabl"),
        s::disabled("NowyRekBtn"), s::check("cxDBLookupComboBox1", "7"), purchaseType("7"), leave()});
}

TEST_F(PurchaseSide, Code1InGroup21AnsweredNoAndYes) {
  purchase("21-06-00001-ZAV", "2");
  y.applyAll();
  const Notice q = PurchaseRegisterQuestion(23);
  play("21-06-00001-ZAV", {s::keys("cxDBLookupComboBox1", "1{Enter}"), askOf(q, false),
                           s::check("cxDBLookupComboBox1", "2"), purchaseType("2"), leave()});
  const int beeps = host.beeps();
  play("21-06-00001-ZAV", {s::keys("cxDBLookupComboBox1", "1{Enter}"), askOf(q, true),
                           s::check("cxDBLookupComboBox1", "1"), purchaseType("1"), leave()});
  EXPECT_EQ(host.beeps(), beeps + 1);
}

TEST_F(PurchaseSide, Code1InGroup22AnsweredYesEmptiesTheSlotsAndRecaptions) {
  qj.DeductionRatio = 75;
  purchase("22-06-00001-ZVP", "2",
           {{"D1NETTO22", 500.0}, {"D1VAT22", 115.0}, {"D1NETTOZW", -277.0}, {"D1NETTO00", 892.0}, {"D1NETTO07", 5.0}});
  y.applyAll();
  play("22-06-00001-ZVP",
       {s::check("LayNetto22", "Netto 50%"), s::keys("cxDBLookupComboBox1", "1{Enter}"),
        askOf(CarPurchaseCode1Question(75), true), infoOf(*EntryWarning(context(22, true, "1", 75, 0)).notice),
        s::focused("cxDBNetto22"),
        amounts({{"D1NETTO22", 0}, {"D1VAT22", 0}, {"D1NETTOZW", 0}, {"D1NETTO00", 0}, {"D1NETTO07", 0}}),
        s::check("LayNetto22", "Netto 50% * współcz."), s::check("cxDBLookupComboBox1", "1"), purchaseType("1"),
        leave()});
}

TEST_F(PurchaseSide, ThePurchaseBoxKeys) {
  purchase("20-06-00001-ZAV", "2");
  y.applyAll();
  // Up goes back to the fourth VAT box; Enter and Down run the template command, which - the document having its
  // lines - moves on to the posting lines or the header description.
  play("20-06-00001-ZAV",
       {s::keys("cxDBLookupComboBox1", "{Up}"), s::focused("cxDBVat03"), s::keys("cxDBLookupComboBox1", "{Enter}"),
        templateCommandRan(), s::keys("cxDBLookupComboBox1", "{Down}"), templateCommandRan(),
        s::check("cxDBLookupComboBox1", "2"), leave()});
}

}  // namespace
