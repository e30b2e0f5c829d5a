// The partners tab of the company backstage view in the running main window, on the start company's real tables
// with CITPIT "1": a new partner with the company's data, the save of its key, the refusal of deleting the only
// partner and the deletion of another after the question, the partner's postal code added as typed, the
// tax-office look-up, and the keys that return to the grid.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QTreeView>

#include "CompanyBackstage.h"
#include "MainWindowFixture.h"
#include "QJMain.h"
#include "db/table.h"
#include "qjTyp.h"

namespace {

using namespace ui::script;

std::string tabText(const db::Dataset& ds, const char* field) {
  const db::Value v = ds.field(field);
  return v.isNull() ? std::string() : v.asString();
}

class PartnersTab : public apptest::RunningMainWindowTest {
 protected:
  PartnersTab() : RunningMainWindowTest(StartedByTheTest{}) {}
  // The main window with CITPIT "1" in the year's parameters and the partners tab of the company view open.
  void start() {
    startMainWindow();
    db::Table p(yearFolder(), "Paramqj.db");
    p.open("");
    ASSERT_TRUE(p.findKey({db::Value("2019")}));
    p.edit();
    p.setField("CITPIT", db::Value("1"));
    p.post();
    window_->RunCommand("BackstageView");
    view().View->setCurrentTab("TabWspolnicy");
  }
  CompanyBackstage& view() { return *window_->CompanyView(); }
  // Types `text` over the field's text, as the user does after entering it.
  static void type(QWidget* field, const QString& tabText) {
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, tabText);
  }
  // The partners as the file holds them, in FOLDNIP order: "FOLDNIP UDZIAL".
  std::vector<std::string> partners() {
    db::Table t(yearFolder(), "Kprwlas.db");
    t.open("FoldNipX");
    std::vector<std::string> rows;
    for (t.first(); !t.eof(); t.next()) rows.push_back(tabText(t, "FOLDNIP") + " " + tabText(t, "UDZIAL"));
    return rows;
  }
};

TEST_F(PartnersTab, NewPartnersTheSaveAndTheDeletion) {
  start();
  ASSERT_EQ(view().View->currentTab(), "TabWspolnicy");
  EXPECT_FALSE(view().GrDaneWspolnika->isEnabled());

  window_->RunCommand("EdytujBtnNowyUdz");
  EXPECT_TRUE(view().GrDaneWspolnika->isEnabled());
  EXPECT_EQ(view().LayGlownyUstawWspolnicyCaption->text().toStdString(), "&Zapisz");
  EXPECT_TRUE(view().WspUDZIAL->hasFocus());
  EXPECT_EQ(view().WspNIP->text().toStdString(), "");  // a person's NIP, not the company's
  EXPECT_EQ(view().WspMIEJSCE->text().toStdString(), "");
  EXPECT_EQ(partners(), std::vector<std::string>{"WZOR_ 100"});

  type(view().WspNIP, "1234567890");
  view().WspRegonW->setFocus(Qt::TabFocusReason);
  window_->RunCommand("LayGlownyUstawWspolnicyCaption");
  EXPECT_EQ(view().LayGlownyUstawWspolnicyCaption->text().toStdString(), "&Edytuj");
  EXPECT_FALSE(view().GrDaneWspolnika->isEnabled());
  EXPECT_EQ(partners(), std::vector<std::string>{"WZOR_1234567890 100"});

  host_.expect({warning("Uwaga !", "Nie można usunąć jedynego wspólnika.")});
  window_->RunCommand("EdytujBtnKasujUdz");
  ASSERT_EQ(host_.finish(), "");

  // Ins in the grid: a further partner with share 0.
  view().gvKprWlasT->view()->setFocus();
  QTest::keyClick(view().gvKprWlasT->view(), Qt::Key_Insert);
  type(view().WspNAZWISKO, "nowak");
  view().WspIMIE->setFocus(Qt::TabFocusReason);
  window_->RunCommand("LayGlownyUstawWspolnicyCaption");
  EXPECT_EQ(partners(), (std::vector<std::string>{"WZOR_ 0", "WZOR_1234567890 100"}));

  view().gvKprWlasT->view()->setFocus();
  view().KprWlasT.locate("NAZWISKO", db::Value("NOWAK"));
  host_.expect({ask(ui::Icon::Warning, "Uwaga !", "Czy kasować wybraną pozycję listy dla : \rNOWAK ", true)});
  QTest::keyClick(view().gvKprWlasT->view(), Qt::Key_Delete);
  ASSERT_EQ(host_.finish(), "");
  EXPECT_EQ(partners(), std::vector<std::string>{"WZOR_1234567890 100"});
  closeMainWindow();
}

TEST_F(PartnersTab, PostalCodeAddedAsTypedAndTheLastFieldsReturnToTheGrid) {
  start();
  window_->RunCommand("EdytujBtnNowyUdz");
  type(view().WspKODPOCZT, "12345");
  QTest::keyClick(view().WspKODPOCZT, Qt::Key_Return);  // Enter moves on as Tab
  EXPECT_FALSE(view().WspKODPOCZT->hasFocus());
  EXPECT_EQ(view().WspMIASTO->text().toStdString(), "");
  {
    db::Table codes(yearFolder(), "Miastau.db");
    codes.open("");
    EXPECT_TRUE(codes.locate("KOD", db::Value("12345")));
  }
  // The post office typed for the new code becomes the town when the town is empty.
  type(view().WspPOCZTA, "NOWE MIASTO");
  view().WspMIASTO->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(view().WspMIASTO->text().toStdString(), "NOWE MIASTO");

  // The tax-office look-up: leaving it writes the office's name.
  type(view().WspKodusWSP, "1228");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // the office chosen from the open list
  QTest::keyClick(view().WspKodusWSP, Qt::Key_Return);           // and on to the bank account
  EXPECT_TRUE(view().WspRACHBANK->hasFocus());
  EXPECT_EQ(view().WspURZSKARB->text().toStdString(), "DRUGI URZĄD SKARBOWY KRAKÓW");
  EXPECT_TRUE(view().WspURZSKARB->isReadOnly());

  QTest::keyClick(view().WspRACHBANK, Qt::Key_Down);
  EXPECT_TRUE(view().gvKprWlasT->view()->hasFocus());
  QTest::keyClick(view().gvKprWlasT->view(), Qt::Key_F1);
  ASSERT_FALSE(host_.shown().empty());
  EXPECT_NE(host_.shown().back().find("Firma.html"), std::string::npos) << host_.shown().back();
  view().PageWspolnik->setCurrentPage("TabWspolnikInne");
  EXPECT_TRUE(view().WspKRAJ->hasFocus());
  view().WspDATAUR->setFocus(Qt::TabFocusReason);
  QTest::keyClick(view().WspDATAUR, Qt::Key_Return);
  EXPECT_TRUE(view().gvKprWlasT->view()->hasFocus());
  window_->RunCommand("LayGlownyUstawWspolnicyCaption");
  window_->RunCommand("Powrot");
  db::Table t(yearFolder(), "Kprwlas.db");
  t.open("");
  EXPECT_EQ(tabText(t, "KODPOCZT"), "12345");
  EXPECT_EQ(tabText(t, "MIASTO"), "NOWE MIASTO");
  EXPECT_EQ(tabText(t, "KodusWSP"), "1228");
  EXPECT_EQ(tabText(t, "URZSKARB"), "DRUGI URZĄD SKARBOWY KRAKÓW");
  closeMainWindow();
}

}  // namespace
