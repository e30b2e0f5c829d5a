// The new-number dialog on real widgets over a real year, played by the scripted host: the proposal of March's
// counter of group 10 kept, lowered and raised, completed and emptied, letters ignored, and a number of the
// month refused with its warning while the box keeps the focus.
#include "QJ_NrRejMc.h"

#include <gtest/gtest.h>

#include "JournalView.h"
#include "JournalYear.h"
#include "WidgetTestApp.h"
#include "qjTyp.h"
#include "ui/scripthost.h"

namespace {

namespace s = ui::script;

class NewNumberDialog : public testing::Test, public uitest::WithApplication {
 protected:
  NewNumberDialog() {
    y.addHeader({{"DOWOD", "10-03- 0002-SPV"}, {"DATAD", "2019-03-04"}});
    y.addHeader({{"DOWOD", "10-03- 0007-SPV"}, {"DATAD", "2019-03-20"}});
    DM->cdsNotyRejT.setFilter(MonthFilterText("2019", "03"));
    DM->cdsNotyRejT.setFiltered(true);
    qj.CurrentMonth = 3;
    qj.DocGroup = 10;
    qj.DocGroupCaption = "10-  SPRZEDAŻ VAT ";
    qj.CompanySymbol = "WZOR";
    qj.CompanyShortName = "FIRMA STARTOWA";
    qj.CompanyName1 = "FIRMA STARTOWA SP. Z O.O.";
    qj.CompanyAddress = "00-950 WARSZAWA";
    // The stored counter of March is 7: the proposal is 8.
    qj.DocNumber = "10-03- 0008-SPV";
    qj.RegisterCounter = 8;
  }
  // Plays the dialog; its steps end with a click on one of its buttons.
  void play(s::Items steps) {
    host.expect({s::window("TODowRR2H", std::move(steps))});
    ShowTODowRR2H(nullptr);
    EXPECT_EQ(host.finish(), "");
  }

  JournalYear y;
  ui::ScriptHost host;
  ui::HostScope scope{host};
};

TEST_F(NewNumberDialog, TheProposalKeptShowsItsPiecesAndCaption) {
  play({s::caption("Rejestr : 10 - za m-c MARZEC     dla firmy : WZOR - FIRMA STARTOWA"), s::check("cxTextGr", "10"),
        s::check("cxTextMM", "03"), s::check("cxTextNrDow", "0008"), s::check("cxTextKod", "-SPV"),
        s::check("cxLicznik", "8"), s::disabled("cxLicznik"), s::disabled("UpDown1"),
        s::check("LabNazwa", "10-  SPRZEDAŻ VAT "), s::check("LabNazwaFirmy", "FIRMA STARTOWA SP. Z O.O."),
        s::check("GroupNr", "&1  Nr kolejny"), s::focused("cxTextNrDow"), s::hidden("HelpBtn"), s::click("ZapisDow")});
  EXPECT_TRUE(qj.DialogAccepted);
  EXPECT_EQ(qj.DocNumber, "10-03- 0008-SPV");
  EXPECT_EQ(qj.RegisterCounter, 8);
}

TEST_F(NewNumberDialog, TypedNumbersDecideTheNumberAndTheCounterLeft) {
  struct Case {
    const char* keys;
    const char* box;
    const char* number;
    const char* shown;  // the counter row
    int counter;
  };
  const Case cases[] = {
      {"0005{Enter}", "0005", "10-03- 0005-SPV", "8", 7},         // a gap filled: the stored 7 stays
      {"0012{Enter}", "0012", "10-03- 0012-SPV", "12", 12},       // higher: the counter moves on
      {"3{Enter}", "0003", "10-03- 0003-SPV", "8", 7},            // completed to four digits
      {"{Backspace}{Enter}", "0008", "10-03- 0008-SPV", "8", 8},  // emptied: the proposal back
      {"1a", "0001", "10-03- 0001-SPV", "8", 7},                  // a letter acts as Enter and is not typed
      {"0000{Down}", "0008", "10-03- 0008-SPV", "8", 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    qj.DocNumber = "10-03- 0008-SPV";
    qj.RegisterCounter = 8;
    play({s::keys("cxTextNrDow", c.keys), s::check("cxTextNrDow", c.box), s::check("cxLicznik", c.shown),
          s::click("ZapisDow")});
    EXPECT_TRUE(qj.DialogAccepted);
    EXPECT_EQ(qj.DocNumber, c.number);
    EXPECT_EQ(qj.RegisterCounter, c.counter);
  }
}

TEST_F(NewNumberDialog, ANumberOfTheMonthIsRefusedAndTheBoxKeepsTheFocus) {
  const std::string warning =
      "Podany symbol dokumentu <10-03- 0002-SPV> już istnieje.\rSprawdź dowód : 10-03- 0002-SPV\rZ dnia: "
      "2019-03-04\rWprowadź inny numer dokumentu. ";
  play({s::keys("cxTextNrDow", "2{Enter}"), s::warning("UWAGA !", warning), s::focused("cxTextNrDow"),
        // "&Dalej" with the refused number still in the box: leaving the box checks it again, and the dialog
        // stays open.
        s::click("ZapisDow"), s::warning("UWAGA !", warning), s::focused("cxTextNrDow"),
        // Typed again and left: refused again.
        s::keys("cxTextNrDow", "0002{Enter}"), s::warning("UWAGA !", warning), s::focused("cxTextNrDow"),
        s::keys("cxTextNrDow", "4{Enter}"), s::click("ZapisDow")});
  EXPECT_EQ(qj.DocNumber, "10-03- 0004-SPV");
  EXPECT_EQ(qj.RegisterCounter, 7);
}

TEST_F(NewNumberDialog, CancelLeavesTheDialogNotAccepted) {
  play({s::keys("cxTextNrDow", "0012{Enter}"), s::click("AnulujBtn")});
  EXPECT_FALSE(qj.DialogAccepted);
}

}  // namespace
