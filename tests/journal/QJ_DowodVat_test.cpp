// The document window's VAT register block on real widgets and a real year, played by the scripted host: the nets
// and VATs typed box by box with their messages, the focus after the last VAT box, the keys of the amount boxes
// and of the sales type box, the sales type list and what it moves, and the layout of the block when the window
// is shown (captions, type tables, other-transactions items, window size by VAT status).
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTreeView>

#include "DocumentWindowSteps.h"
#include "JournalYear.h"
#include "QJ_Dowod.h"
#include "QJ_Linki.h"
#include "ShellCommands.h"
#include "TypeTables.h"
#include "VatRegister.h"
#include "VatSplit.h"
#include "WidgetTestApp.h"
#include "Wfkproc.h"
#include "dbtest.h"
#include "qjTyp.h"
#include "sys/paths.h"
#include "ui/focushighlight.h"
#include "ui/scripthost.h"

namespace {

namespace s = ui::script;
using docwindow::amount;
using docwindow::amounts;
using docwindow::leave;
using docwindow::step;

s::Item red(bool wanted) {
  return step("totals colour", [wanted](TODowRRH& w) {
    return w.grossTotalRed() == wanted ? std::string() : wanted ? "black, not red" : "red, not black";
  });
}

// The window left without its close (the close and its checks of the postings are no part of these tests).
s::Item noteOf(const Notice& n) {
  return n.kind == Notice::Kind::Information ? s::info(n.caption, n.text) : s::warning(n.caption, n.text);
}

class DocumentVat : public testing::Test, public uitest::WithApplication {
 protected:
  DocumentVat() {
    qj.CostSettlementAccount = "000";
    qj.VatPayerCode = "0";
    for (const char* a : {"200-ALFA", "201-ALFA", "700-01", "224-01", "223-01", "401-01"}) y.setAccount(a, 0, 0);
    y.addContractor("ALFA", 0, 0);
  }
  ~DocumentVat() override { qj.CurrentYear = 2019; }

  // The document opened as the edit command opens it (or as a new one), the steps played, the close's messages
  // of `closing` expected after the steps.
  void play(const std::string& dowod, s::Items steps, bool isNew = false) {
    y.select(dowod);
    qj.NewDocument = isNew ? 1 : 0;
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
  // A sale of May 2019 to ALFA with its invoice and description, and lines for `gross` (net and VAT at 23 %).
  void sale(const std::string& dowod, const std::string& type, JournalYear::Fields more = {}, double net = 1000) {
    JournalYear::Fields f = {{"DOWOD", dowod},          {"DATAD", "2019-05-10"}, {"DSYMBOLKL", "ALFA"},
                             {"DFAKTZ", "FV " + dowod}, {"DSTRANSPOZ", type},    {"TEKST", "SPRZEDAŻ"}};
    for (auto& m : more) f.push_back(m);
    y.addHeader(f);
    y.addLine(dowod, "200-ALFA", "", net + VatFromNet(23, net));
    y.addLine(dowod, "", "700-01", net);
    y.addLine(dowod, "", "224-01", VatFromNet(23, net));
  }
  void purchase(const std::string& dowod, const std::string& type, JournalYear::Fields more = {}) {
    JournalYear::Fields f = {{"DOWOD", dowod},          {"DATAD", "2019-05-10"}, {"DSYMBOLKL", "ALFA"},
                             {"DFAKTZ", "FV " + dowod}, {"DZTYP", type},         {"TEKST", "ZAKUP"}};
    for (auto& m : more) f.push_back(m);
    y.addHeader(f);
    y.addLine(dowod, "401-01", "", 1000);
    y.addLine(dowod, "223-01", "", 230);
    y.addLine(dowod, "", "201-ALFA", 1230);
  }

  JournalYear y;
  ui::ScriptHost host;
  ui::HostScope scope{host};
  shell::CommandTableScope commands;
};

// ---- the amount boxes ------------------------------------------------------------------------------------------

TEST_F(DocumentVat, NetsAndVatsTypedBoxByBoxWithTheirMessages) {
  sale("10-05-00001-SPR", "000");
  y.applyAll();
  const Notice changed = *OrdinaryNetExit(23, 100, 200, 23).notice;
  const Notice changedAgain = *OrdinaryNetExit(23, 200, 1000, 46).notice;
  const Notice typed = *VatBoxExit(10, 23, 1000, 229.99).notice;
  play("10-05-00001-SPR",
       {red(true),
        // A first net: its VAT silently, on to the next box.
        s::keys("cxDBNetto22", "100{Enter}"), amounts({{"D1NETTO22", 100}, {"D1VAT22", 23}}), s::focused("cxDBNetto07"),
        // A changed net: the VAT computed again, the box, the focus back.
        s::keys("cxDBNetto22", "200{Enter}"), noteOf(changed), s::focused("cxDBNetto22"), amounts({{"D1VAT22", 46}}),
        // Unchanged: nothing.
        s::keys("cxDBNetto22", "{Enter}"), s::focused("cxDBNetto07"), s::keys("cxDBNetto22", "1000{Enter}"),
        noteOf(changedAgain), amounts({{"D1VAT22", 230}}), red(false),
        // A typed VAT unlike the computed one: told, kept.
        s::keys("cxDBVat22", "229,99{Enter}"), noteOf(typed), amounts({{"D1VAT22", 229.99}}), red(true),
        // Emptied: computed again.
        s::keys("cxDBVat22", "{Del}{Enter}"), amounts({{"D1VAT22", 230}}), red(false),
        // A third decimal: refused, the focus back, nothing computed; typed again it passes.
        s::keys("cxDBNetto07", "100,005{Enter}"), noteOf(*CheckTwoDecimals(100.005)), s::focused("cxDBNetto07"),
        amounts({{"D1VAT07", 0}}), s::keys("cxDBNetto07", "{Del}{Enter}"), amounts({{"D1NETTO07", 0}, {"D1VAT07", 0}}),
        // A VAT without a net: told, kept; the fourth box of an existing document runs the template command,
        // which (the document has its postings) only moves on to the grid.
        s::keys("cxDBVat03", "5{Enter}"), noteOf(*VatBoxExit(10, 5, 0, 5).notice), amounts({{"D1VAT03", 5}}),
        s::focused("gvNoty"), red(true),
        // Left upwards it only moves up (the third slot is no sale's).
        s::keys("cxDBVat03", "{Del}{Up}"), s::focused("cxDBVat07"), amounts({{"D1VAT03", 0}}), red(false),
        s::keys("cxDBNetto00", "0,001{Enter}"), noteOf(*CheckTwoDecimals(0.001)), s::focused("cxDBNetto00"),
        s::keys("cxDBNetto00", "{Del}{Enter}"), s::click("ZapisDow")});
  EXPECT_EQ(header("10-05-00001-SPR", "D1NETTO22, D1VAT22, D1VAT03, KSIEG"), "1000.0|230.0|0.0|+");
}

TEST_F(DocumentVat, TheFourthVatBoxMovesOnByNewDocumentAndMismatch) {
  sale("10-05-00001-SPR", "000", {{"D1NETTO22", 1000.0}, {"D1VAT22", 230.0}});
  purchase("20-05-00001-ZAV", "2", {{"D1NETTO22", 1000.0}, {"D1VAT22", 230.0}});
  purchase("23-05-00001-ZAV", "1", {{"D1NETTO22", 1000.0}, {"D1VAT22", 230.0}, {"D1NETTO03", 100.0}});
  y.applyAll();
  // A new sale: the sales type box; a new purchase: the purchase type box; upwards: the VAT above.
  play("10-05-00001-SPR",
       {s::keys("cxDBVat03", "{Enter}"), s::focused("cxDBLookupComboBox2"), s::keys("cxDBVat03", "{Up}"),
        s::focused("cxDBVat07"), leave()},
       true);
  play("20-05-00001-ZAV",
       {s::keys("cxDBVat03", "{Down}"), s::focused("cxDBLookupComboBox1"), s::keys("cxDBVat03", "{Up}"),
        s::focused("cxDBVat05"), leave()},
       true);
  // Group 23, new: the first mismatch of the last slot goes to the exempt net, the next one to the type box
  // (disabled there, so the template button); an existing document goes to the template button.
  const Notice mismatch = *VatBoxExit(23, 5, 100, 4).notice;
  const Notice mismatch2 = *VatBoxExit(23, 5, 100, 6).notice;
  play("23-05-00001-ZAV",
       {s::keys("cxDBVat03", "4{Enter}"), noteOf(mismatch), s::focused("cxDBNetto00Zw"),
        step("counted",
             [](TODowRRH& w) { return w.VatMismatchNoted && w.LastSlotMismatchCount == 1 ? "" : "not noted"; }),
        s::keys("cxDBVat03", "6{Enter}"), noteOf(mismatch2), s::focused("BtnSzabl"),
        step("count reset", [](TODowRRH& w) { return w.LastSlotMismatchCount == 0 ? "" : "still counted"; }),
        s::keys("cxDBVat03", "5{Enter}"), leave()},
       true);
  play("23-05-00001-ZAV", {s::keys("cxDBVat03", "4{Enter}"), noteOf(mismatch), s::focused("BtnSzabl"),
                           s::keys("cxDBVat03", "5{Enter}"), leave()});
}

TEST_F(DocumentVat, TheOtherTransactionsVatIsAtTheFirstRateOnlyWhenShownAndEmpty) {
  sale("10-05-00001-SPR", "IMT", {{"DSPOZOSN", 0.0}});
  sale("10-05-00002-SPR", "EXP");
  y.applyAll();
  play("10-05-00001-SPR",
       {s::visible("LabVatSp"), s::keys("cxDBNettoPoz", "1000{Enter}"), amounts({{"DSPOZOSV", 230}}),
        // A VAT typed is kept when the net changes.
        s::keys("cxDBVatPoz", "229{Enter}"), s::keys("cxDBNettoPoz", "1000,5{Enter}"), amounts({{"DSPOZOSV", 229}}),
        s::keys("cxDBNettoPoz", "1000,005{Enter}"), noteOf(*CheckTwoDecimals(1000.005)), s::focused("cxDBNettoPoz"),
        s::keys("cxDBNettoPoz", "1000{Enter}"), s::keys("cxDBVatPoz", "230{Enter}"), red(false), leave()});
  play("10-05-00002-SPR",
       {s::hidden("LabVatSp"), s::keys("cxDBNettoPoz", "1000{Enter}"), amounts({{"DSPOZOSV", 0}}), leave()});
}

TEST_F(DocumentVat, TheKeysOfTheAmountBoxes) {
  sale("10-05-00001-SPR", "000");
  sale("10-05-00002-SPR", "IMT");
  purchase("20-05-00001-ZAV", "2");
  y.addHeader({{"DOWOD", "22-05-00001-ZAV"},
               {"DATAD", "2019-05-10"},
               {"DSYMBOLKL", "ALFA"},
               {"DZTYP", "2"},
               {"DFAKTZ", "P 1"}});
  y.addLine("22-05-00001-ZAV", "", "", 0);
  y.addHeader({{"DOWOD", "70-05-00001-NOT"},
               {"DATAD", "2019-05-10"},
               {"DSYMBOLKL", "ALFA"},
               {"DSTRANSPOZ", "000"},
               {"DFAKTZ", "N 1"}});
  y.addLine("70-05-00001-NOT", "", "", 0);
  y.applyAll();
  // Up walks back by the table (the third slot is not shown in a sale); Enter and Down move on; Alt+Enter stays.
  play("10-05-00001-SPR",
       {s::keys("cxDBVat03", "{Up}"), s::focused("cxDBVat07"), s::keys("{Up}"), s::focused("cxDBVat22"),
        s::keys("{Up}"), s::focused("cxDBNetto00Zw"), s::keys("{Up}"), s::focused("cxDBNetto00"), s::keys("{Up}"),
        s::focused("cxDBNetto03"), s::keys("{Up}"), s::focused("cxDBNetto07"), s::keys("{Up}"),
        s::focused("cxDBNetto22"),
        step("left upwards", [](TODowRRH& w) { return w.VatBlock.LeftByUpArrow ? "" : "LeftByUpArrow not set"; }),
        s::keys("{Up}"), s::focused("cxDBDFAKTZ"), s::keys("cxDBNetto22", "{Enter}"), s::focused("cxDBNetto07"),
        s::keys("{Down}"), s::focused("cxDBNetto03"), s::keys("{Alt+Enter}"), s::focused("cxDBNetto03"),
        s::keys("cxDBVat22", "{Down}"), s::focused("cxDBVat07"),
        // Entering the fourth VAT box clears the mark: leaving it moves on (an existing document: the template
        // command, which only goes to the grid of a document with postings).
        s::keys("cxDBVat03", "{Enter}"), s::focused("gvNoty"),
        step("entering the fourth VAT box", [](TODowRRH& w) { return w.VatBlock.LeftByUpArrow ? "still set" : ""; }),
        leave()});
  play("10-05-00002-SPR", {s::keys("cxDBVatPoz", "{Up}"), s::focused("cxDBNettoPoz"), s::keys("{Up}"),
                           s::focused("cxDBLookupComboBox2"), leave()});
  play("20-05-00001-ZAV",
       {s::keys("cxDBNetto03", "{Up}"), s::focused("cxDBNetto05"), s::keys("{Up}"), s::focused("cxDBNetto07"),
        s::keys("cxDBVat03", "{Up}"), s::focused("cxDBVat05"), s::keys("{Up}"), s::focused("cxDBVat07"), leave()});
  // Group 22 of 2019 with an empty register: entering the first net warns how the car share is split; the net's
  // Up goes to the cost share.
  SplitContext car22;
  car22.group = 22;
  car22.year = 2019;
  car22.deductionRatio = qj.DeductionRatio;
  play("22-05-00001-ZAV", {s::visible("LayProcKosztow"), s::keys("cxDBNetto22", "{Up}"),
                           noteOf(*EntryWarning(car22).notice), s::focused("cxComboBox1"), leave()});
  play("70-05-00001-NOT", {s::keys("cxDBNetto00Zw2", "{Up}"), s::focused("cxDBDFAKTZ"), leave()});
}

// ---- the sales type box ----------------------------------------------------------------------------------------

TEST_F(DocumentVat, TheSalesTypeListMovesTheAmountsByTheTypesClass) {
  // A domestic sale with amounts in the first and the third slot.
  sale("10-05-00001-SPR", "000", {{"D1NETTO22", 1000.0}, {"D1VAT22", 230.0}, {"D1NETTO05", 500.0}, {"D1VAT05", 35.0}});
  y.applyAll();
  qj.CurrentYear = 2014;  // the shipped list, which holds every sales code
  const Notice refused = CloseSalesTypeList("WNT", "EXP", false, 10, {}).notices[0];
  const Notice soot = CloseSalesTypeList("SOOT", "EXP", false, 10, {}).notices[0];
  play(
      "10-05-00001-SPR",
      {s::check("LayGrVat", "&6   SPRZEDAŻ VAT ( krajowa )"), s::hidden("LabNettoSp"), s::hidden("LabVatSp"),
       s::check("cxMemo2", "Sprzedaż krajowa, bez szczególnego typu transakcji"),
       s::keys("cxDBLookupComboBox2", "EXP{Enter}"),
       amounts(
           {{"D1NETTO22", 0}, {"D1VAT22", 0}, {"D1NETTO05", 0}, {"D1VAT05", 0}, {"DSPOZOSN", 1500}, {"DSPOZOSV", 0}}),
       s::check("LayGrVat", "6   SPRZEDAŻ VAT"),
       step("collapsed", [](TODowRRH& w) { return w.VatBlock.LayGrVat->isCollapsed() ? "" : "not collapsed"; }),
       s::visible("LabNettoSp"), s::hidden("LabVatSp"), s::check("cxMemo2", "Eksport towarów"),
       s::focused("cxDBLookupComboBox2"), s::enabled("BtnSzabl"),
       // A linked-purchase type in an existing document: the warning, the previous type back.
       s::keys("cxDBLookupComboBox2", "WNT{Enter}"), noteOf(refused), s::check("cxDBLookupComboBox2", "EXP"),
       step("type", [](TODowRRH&) { return DM->cdsNotyRejT.field("DSTRANSPOZ").asString() == "EXP" ? "" : "not EXP"; }),
       s::enabled("NowyRekBtn"),
       // SOOT outside group 13: the warning, the type kept, the net sum not overwritten.
       s::keys("cxDBLookupComboBox2", "SOOT{Enter}"), noteOf(soot), s::focused("cxDBLookupComboBox2"),
       amounts({{"DSPOZOSN", 1500}}),
       // Back to the domestic type: the pair cleared, the rate group open with its totals.
       s::keys("cxDBLookupComboBox2", "000{Enter}"), amounts({{"DSPOZOSN", 0}, {"DSPOZOSV", 0}}),
       s::check("LayGrVat", "&6   SPRZEDAŻ VAT ( krajowa )"),
       step("expanded", [](TODowRRH& w) { return w.VatBlock.LayGrVat->isCollapsed() ? "collapsed" : ""; }),
       s::visible("LayRazemVAT"), s::hidden("LabNettoSp"), leave()});
}

TEST_F(DocumentVat, ASaleSwitchedToANetOnlyTypeStoresItsEmptyVatAsZero) {
  // The pair starts empty; the net moves over, the VAT stays 0 and is stored as 0, not left empty.
  y.addHeader({{"DOWOD", "10-05-00001-SPR"},
               {"DATAD", "2019-05-10"},
               {"DSYMBOLKL", "ALFA"},
               {"DFAKTZ", "FV 1"},
               {"DSTRANSPOZ", "000"},
               {"TEKST", "EKSPORT"},
               {"D1NETTO22", 1000.0}});
  y.addLine("10-05-00001-SPR", "200-ALFA", "700-01", 1000);
  // A net already in DSPOZOSN: no amount changes, the empty VAT is still stored as 0.
  y.addHeader({{"DOWOD", "10-05-00002-SPR"},
               {"DATAD", "2019-05-10"},
               {"DSYMBOLKL", "ALFA"},
               {"DFAKTZ", "FV 2"},
               {"DSTRANSPOZ", "IMT"},
               {"TEKST", "EKSPORT"},
               {"DSPOZOSN", 1000.0}});
  y.addLine("10-05-00002-SPR", "200-ALFA", "700-01", 1000);
  y.applyAll();
  qj.CurrentYear = 2014;  // the shipped list, which holds every sales code
  for (const char* dowod : {"10-05-00001-SPR", "10-05-00002-SPR"}) {
    ASSERT_EQ(header(dowod, "DSPOZOSV IS NULL"), "1") << dowod;
    play(dowod, {s::keys("cxDBLookupComboBox2", "EXP{Enter}"), s::click("ZapisDow")});
    EXPECT_EQ(header(dowod, "DSTRANSPOZ, D1NETTO22, DSPOZOSN, DSPOZOSV"), "EXP|0.0|1000.0|0.0") << dowod;
  }
}

TEST_F(DocumentVat, ALinkedTypeInANewSaleDisablesTheLineEditing) {
  sale("10-05-00001-SPR", "000", {{"D1NETTO22", 1000.0}, {"D1VAT22", 230.0}});
  y.applyAll();
  qj.CurrentYear = 2014;
  play("10-05-00001-SPR",
       {s::keys("cxDBLookupComboBox2", "WNT{Enter}"), amounts({{"DSPOZOSN", 1000}, {"DSPOZOSV", 230}}),
        s::disabled("BtnSzabl"), s::disabled("NowyRekBtn"), s::disabled("LabEdycja"), s::visible("LabVatSp"),
        // IMT has no purchase document: the editing comes back; the pair stays.
        s::keys("cxDBLookupComboBox2", "IMT{Enter}"), s::enabled("BtnSzabl"), s::enabled("LabEdycja"),
        amounts({{"DSPOZOSN", 1000}, {"DSPOZOSV", 230}}), s::keys("cxDBLookupComboBox2", "SPIN{Enter}"),
        amounts({{"DSPOZOSN", 0}, {"DSPOZOSV", 230}}), s::hidden("LabNettoSp"), s::visible("LabVatSp"), leave()},
       true);
}

TEST_F(DocumentVat, TheKeysOfTheSalesTypeBox) {
  sale("10-05-00001-SPR", "IMT");
  sale("10-05-00002-SPR", "000");
  sale("10-05-00003-SPR", "SPIN");
  y.applyAll();
  play("10-05-00001-SPR",
       {s::keys("cxDBLookupComboBox2", "{Enter}"), s::focused("cxDBNettoPoz"),
        // The rate group is collapsed for this type: Up goes to the invoice number.
        s::keys("cxDBLookupComboBox2", "{Up}"), s::focused("cxDBDFAKTZ"), s::keys("cxDBLookupComboBox2", "{Down}"),
        s::focused("gvNoty"),
        // Alt+Down opens the list; while it is open the box is not yellow.
        s::keys("cxDBLookupComboBox2", "{Alt+Down}"),
        step("list open",
             [](TODowRRH& w) {
               if (!w.VatBlock.Sales.cxDBLookupComboBox2->listOpen()) return std::string("the list is closed");
               return w.VatBlock.Sales.cxDBLookupComboBox2->palette().color(QPalette::Base) == ui::FocusColour
                          ? std::string("yellow")
                          : std::string();
             }),
        s::keys("{Esc}"),
        step("list closed",
             [](TODowRRH& w) {
               if (w.VatBlock.Sales.cxDBLookupComboBox2->listOpen()) return std::string("the list is open");
               return w.VatBlock.Sales.cxDBLookupComboBox2->palette().color(QPalette::Base) == ui::FocusColour
                          ? std::string()
                          : std::string("not yellow");
             }),
        amounts({{"DSPOZOSN", 0}}), s::check("cxDBLookupComboBox2", "IMT"), leave()});
  // Only the VAT item shown (a VAT-only type): Enter goes to it, and its Up comes back to the type box.
  play("10-05-00003-SPR", {s::keys("cxDBLookupComboBox2", "{Enter}"), s::focused("cxDBVatPoz"), s::keys("{Up}"),
                           s::focused("cxDBLookupComboBox2"), leave()});
  // No other-transactions item shown: Enter runs the template command.
  play("10-05-00002-SPR", {s::keys("cxDBLookupComboBox2", "{Enter}"), s::focused("gvNoty"),
                           s::keys("cxDBLookupComboBox2", "{Up}"), s::focused("cxDBVat03"), leave()});
}

// ---- the layout when the window is shown -----------------------------------------------------------------------

TEST_F(DocumentVat, CaptionsAndItemsByGroupYearAndVatStatus) {
  purchase("22-05-00001-ZAV", "1");
  purchase("22-05-00002-ZAV", "2");
  purchase("23-05-00001-ZAV", "1");
  purchase("20-05-00001-ZAV", "6");
  sale("10-05-00001-SPR", "000");
  sale("12-05-00001-SPR", "000");
  sale("10-05-00002-SPR", "WNT");
  y.addHeader({{"DOWOD", "30-05-00001-WB"}, {"DATAD", "2019-05-10"}});
  y.addLine("30-05-00001-WB", "", "", 0);
  y.applyAll();
  play("22-05-00001-ZAV", {s::check("LayNetto22", "Netto 50% * współcz."), s::check("LayVAT22", "VAT"),
                           s::visible("LaycxDBNetto05"), s::visible("LayNKUP"), leave()});
  qj.CurrentYear = 2018;
  play("22-05-00002-ZAV",
       {s::check("LayNetto22", "Netto 50%"), s::hidden("LayNKUP"), s::hidden("LayProcKosztow"), leave()});
  qj.CurrentYear = 2019;
  play("23-05-00001-ZAV", {s::check("LayNetto22", "Netto*współcz."), s::disabled("LayTypZakupu"), leave()});
  // A correction type takes no postings.
  play("20-05-00001-ZAV",
       {s::disabled("BtnSzabl"), s::disabled("NowyRekBtn"), s::disabled("LabEdycja"),
        s::check("cxMemo1", std::string(BuiltInTypeRows("Typ_Zakupy17.db")[5].description)), leave()});
  play("10-05-00001-SPR",
       {s::check("LayNetto22", "Netto"), s::hidden("LaycxDBNetto05"), s::visible("ScrollSprz"), s::hidden("ScrollZak"),
        s::visible("PanVat"), s::visible("LayDatyVat"),
        step("size", [](TODowRRH& w) { return w.height() == 738 ? "" : "height " + std::to_string(w.height()); }),
        leave()});
  // An existing sale of a linked-purchase type: the line editing and the header locked.
  play("10-05-00002-SPR", {s::disabled("BtnSzabl"), s::disabled("LabEdycja"), s::disabled("LayDaneDokumentu"),
                           s::disabled("ScrollSprz"), s::visible("LabVatSp"), leave()});
  play("30-05-00001-WB", {s::hidden("BtnSzabl"), s::hidden("PanVat"), leave()});
  // A company that is not a VAT payer: smaller; a sale of group 10 without its type group, a sale of group 12
  // keeps it and hides the purchase group.
  qj.VatPayerCode = "1";
  play("10-05-00001-SPR",
       {s::hidden("ScrollSprz"),
        step("size",
             [](TODowRRH& w) {
               return w.height() == 675 && w.Header.Contractor.KontrahentBtn->width() == 103 ? "" : "size or button";
             }),
        leave()});
  play("12-05-00001-SPR", {s::visible("ScrollSprz"), s::hidden("ScrollZak"),
                           step("button",
                                [](TODowRRH& w) {
                                  return w.Header.Contractor.KontrahentBtn->width() == 90
                                             ? ""
                                             : "button " + std::to_string(w.Header.Contractor.KontrahentBtn->width());
                                }),
                           leave()});
  qj.VatPayerCode = "0";
}

TEST_F(DocumentVat, TheTypeTablesByYearCreatedWhenMissing) {
  sale("10-05-00001-SPR", "EXP");
  purchase("20-05-00001-ZAV", "3");
  y.applyAll();
  const std::string system = sys::joinPath(y.programFolder(), "FK/SYSTEM");
  ASSERT_FALSE(sys::fileExists(sys::joinPath(system, "Typ_sprzedaz17a.db")));
  play("10-05-00001-SPR", {s::check("cxMemo2", "22-Eksport TOWARÓW"), leave()});
  EXPECT_EQ(dbtest::rows(sys::joinPath(system, "Typ_sprzedaz17a.db"), "SELECT count(*) FROM Typ_sprzedaz17a"),
            (std::vector<std::string>{"12"}));
  // 2014 reads the shipped sales table, 2016 the shipped purchase table.
  qj.CurrentYear = 2014;
  play("10-05-00001-SPR", {s::check("cxMemo2", "Eksport towarów"), leave()});
  qj.CurrentYear = 2016;
  play("20-05-00001-ZAV",
       {s::check("cxMemo1", "Bez odliczenia: zakupy związane wyłącznie ze sprzedażą zwolnioną"), leave()});
  EXPECT_FALSE(sys::fileExists(sys::joinPath(system, "Typ_Zakupy17.db")));
}

}  // namespace
