// The add-on commands of the main window on real widgets: how each leaves the journal and the ribbon (a search
// filter of the whole year cleared and the booking month back, "Księgowość" in front after the buttons of the
// add-ons tab only, the list let go after a VAT register), and the add-ons tab with its buttons.
#include <gtest/gtest.h>

#include <filesystem>

#include "AddonPrograms.h"
#include "MainWindowFixture.h"
#include "QJMain.h"
#include "QJ_DM.h"
#include "qjTyp.h"
#include "ui/scripthost.h"

namespace {

namespace fs = std::filesystem;
using namespace ui::script;
using apptest::FirstRun;

class MainAddonsTest : public apptest::ProgramFolderTest {
 protected:
  // The journal searched over the whole year for "X": a grid filter of the search box is active.
  static void searchWholeYear(TfrmMain& window) {
    window.Journal().edtSzukajEnter();
    window.Journal().edtSzukaj->setText("X");
    window.Journal().edtSzukajKeyUp();
    ASSERT_TRUE(window.Journal().GridMaster->viewFilterActive());
    ASSERT_FALSE(DM->cdsNotyRejT.filtered());
  }
  bool markerExists() const { return fs::exists(program_.path() + "/Wywolaj.log"); }
};

TEST_F(MainAddonsTest, TheAddonsTabHoldsTheAddonsAndTheSiblingProgramsByName) {
  host_.expect(FirstRun());
  TfrmMain window(program_.path());
  ASSERT_EQ(host_.finish(), "");
  EXPECT_EQ(window.itemCaption("RibkaTabDodatki"), "Dodatki");
  EXPECT_EQ(window.itemCaption("RibBtnDodAmort"), "Amortyzacja <F6>");
  EXPECT_EQ(window.itemCaption("RibBtnDodWyposaz"), "Wyposażenie <F7>");
  EXPECT_EQ(window.itemCaption("RibBtnDodKalkOds"), "Kalkulator odsetkowy");
  for (const SiblingProgramInfo& p : SiblingPrograms()) {
    EXPECT_TRUE(window.itemVisible(p.button)) << p.button;
    EXPECT_EQ(window.itemCaption(p.button), QString::fromUtf8(p.name));
  }
  host_.expect({apptest::ArchiveQuestion(program_.path())});
  window.close();
}

TEST_F(MainAddonsTest, AnAddonCommandPutsTheJournalBackOnItsMonth) {
  host_.expect(FirstRun());
  TfrmMain window(program_.path());
  ASSERT_EQ(host_.finish(), "");
  window.show();

  // A button of the add-ons tab: the whole-year search is cleared, the month is back, "Księgowość" in front.
  searchWholeYear(window);
  window.Ribbon->setCurrentTab("RibkaTabDodatki");
  // The program folder holds no add-on: the user is told which one is missing, the marker stays.
  host_.expect({containing(warning("Uwaga !", "Brak dodatku : Kalkulator odsetkowy"))});
  window.RunCommand("RibBtnDodKalkOds");
  ASSERT_EQ(host_.finish(), "");
  EXPECT_TRUE(markerExists());
  EXPECT_FALSE(window.Journal().GridMaster->viewFilterActive());
  EXPECT_TRUE(DM->cdsNotyRejT.filtered());
  EXPECT_EQ(DM->cdsNotyRejT.filter(), "[DATAD] = '2019-06*'");
  EXPECT_EQ(window.Ribbon->currentTab(), "RibkaTabKsiegowosc");

  // A VAT register: the list frozen while the add-on is handed over is let go; the tab stays where it was.
  searchWholeYear(window);
  window.Ribbon->setCurrentTab("RibkaTabDodatki");
  host_.expect({ui::script::window("TDataQueryDlgH", {click("OkBtn")}),
                containing(warning("Uwaga !", "Brak dodatku : Rejestr sprzedaży VAT"))});
  window.RunCommand("BtnSubMenuSprz170");
  ASSERT_EQ(host_.finish(), "");
  EXPECT_FALSE(markerExists());  // the second add-on command only cleared the marker
  EXPECT_EQ(qj.AddonGroup, 10);
  EXPECT_FALSE(DM->cdsNotyRejT.controlsDisabled());
  EXPECT_FALSE(window.Journal().GridMaster->viewFilterActive());
  EXPECT_TRUE(DM->cdsNotyRejT.filtered());
  EXPECT_EQ(window.Ribbon->currentTab(), "RibkaTabDodatki");

  // The sales register cancelled: group and marker as they were.
  qj.AddonGroup = 25;
  host_.expect({ui::script::window("TDataQueryDlgH", {click("CancelBtn")})});
  window.RunCommand("BtnSubMenuSprz170");
  ASSERT_EQ(host_.finish(), "");
  EXPECT_EQ(qj.AddonGroup, 25);
  EXPECT_FALSE(markerExists());

  // A sibling program refused leaves the journal's search alone.
  searchWholeYear(window);
  qj.OperatorSymbol = "01";
  host_.expect({containing(warning("Uwaga !", "Opcja dostępna tylko dla Administratora."))});
  window.RunCommand("RibBtnDodKPiR");
  ASSERT_EQ(host_.finish(), "");
  EXPECT_TRUE(window.Journal().GridMaster->viewFilterActive());
  qj.OperatorSymbol = "00";

  host_.expect({apptest::ArchiveQuestion(program_.path())});
  window.close();
}

}  // namespace
