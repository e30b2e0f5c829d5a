// The new-number dialog on real widgets over a real year, played by the scripted host: the proposal of March's
// counter of group 10 kept, lowered and raised, completed and emptied, letters ignored, and a number of the
// month refused with its warning while the box keeps the focus.
#include "QJ_NrRejMc.h"

#include <gtest/gtest.h>

#include "JournalCommands.h"
#include "JournalView.h"
#include "JournalYear.h"
#include "WidgetTestApp.h"
#include "ShellEntryPoints.h"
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
    qj.CompanySymbol = "WZOR";
    qj.CompanyShortName = "FIRMA STARTOWA";
    qj.CompanyName1 = "FIRMA STARTOWA SP. Z O.O.";
    qj.CompanyAddress = "00-950 WARSZAWA";
  }
  // Plays the dialog over the request of March's sale (the stored counter of March is 7: the proposal is 8); its
  // steps end with a click on one of its buttons. What it left.
  NewNumberResult play(s::Items steps) {
    host.expect({s::window("TODowRR2H", std::move(steps))});
    const NewNumberResult r = AskNewNumber(nullptr, {"10-03- 0008-SPV", 8, "10-  SPRZEDAŻ VAT ", 10, 3});
    EXPECT_EQ(host.finish(), "");
    return r;
  }

  JournalYear y;
  ui::ScriptHost host;
  ui::HostScope scope{host};
};

TEST_F(NewNumberDialog, TheProposalKeptShowsItsPiecesAndCaption) {
  const NewNumberResult r = play(
      {s::caption("Rejestr : 10 - za m-c MARZEC     dla firmy : WZOR - FIRMA STARTOWA"), s::check("cxTextGr", "10"),
       s::check("cxTextMM", "03"), s::check("cxTextNrDow", "0008"), s::check("cxTextKod", "-SPV"),
       s::check("cxLicznik", "8"), s::disabled("cxLicznik"), s::disabled("UpDown1"),
       s::check("LabNazwa", "10-  SPRZEDAŻ VAT "), s::check("LabNazwaFirmy", "FIRMA STARTOWA SP. Z O.O."),
       s::check("GroupNr", "&1  Nr kolejny"), s::focused("cxTextNrDow"), s::hidden("HelpBtn"), s::click("ZapisDow")});
  EXPECT_TRUE(r.accepted);
  EXPECT_EQ(r.number, "10-03- 0008-SPV");
  EXPECT_EQ(r.registerCounter, 8);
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
    const NewNumberResult r = play({s::keys("cxTextNrDow", c.keys), s::check("cxTextNrDow", c.box),
                                    s::check("cxLicznik", c.shown), s::click("ZapisDow")});
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(r.number, c.number);
    EXPECT_EQ(r.registerCounter, c.counter);
  }
}

TEST_F(NewNumberDialog, ANumberOfTheMonthIsRefusedAndTheBoxKeepsTheFocus) {
  const std::string warning =
      "Podany symbol dokumentu <10-03- 0002-SPV> już istnieje.\rSprawdź dowód : 10-03- 0002-SPV\rZ dnia: "
      "2019-03-04\rWprowadź inny numer dokumentu. ";
  const NewNumberResult r =
      play({s::keys("cxTextNrDow", "2{Enter}"), s::warning("UWAGA !", warning), s::focused("cxTextNrDow"),
            // "&Dalej" with the refused number still in the box: leaving the box checks it again, and the dialog
            // stays open.
            s::click("ZapisDow"), s::warning("UWAGA !", warning), s::focused("cxTextNrDow"),
            // Typed again and left: refused again.
            s::keys("cxTextNrDow", "0002{Enter}"), s::warning("UWAGA !", warning), s::focused("cxTextNrDow"),
            s::keys("cxTextNrDow", "4{Enter}"), s::click("ZapisDow")});
  EXPECT_EQ(r.number, "10-03- 0004-SPV");
  EXPECT_EQ(r.registerCounter, 7);
}

TEST_F(NewNumberDialog, CancelLeavesTheDialogNotAcceptedWithTheNumberAndCounterItReached) {
  const NewNumberResult r = play({s::keys("cxTextNrDow", "0012{Enter}"), s::click("AnulujBtn")});
  EXPECT_FALSE(r.accepted);
  EXPECT_EQ(r.number, "10-03- 0012-SPV");
  EXPECT_EQ(r.registerCounter, 12);
}

TEST_F(NewNumberDialog, TheNewDocumentCommandReachesItThroughItsTypedEntry) {
  shell::CommandTableScope commands;
  shell::clearCommands();
  const NewNumberRequest request{"10-03- 0008-SPV", 8, "10-  SPRZEDAŻ VAT ", 10, 3};
  EXPECT_FALSE(shell::run(cmd::AskNewNumber, nullptr, request));
  RegisterJournalCommands();
  host.expect({s::window("TODowRR2H", {s::keys("cxTextNrDow", "9{Enter}"), s::click("ZapisDow")})});
  const std::optional<NewNumberResult> r = shell::run(cmd::AskNewNumber, nullptr, request);
  EXPECT_EQ(host.finish(), "");
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->accepted);
  EXPECT_EQ(r->number, "10-03- 0009-SPV");
  EXPECT_EQ(r->registerCounter, 9);
}

}  // namespace
