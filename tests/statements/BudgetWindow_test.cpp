// The budget plan window on real widgets over a small year: a navigator click blocks "&Edytuj poz." and the
// double click (not Enter) until the next mouse press in the grid; the edit group's caption focuses the account
// picker, or the grid while the group is disabled; in the picker Up acts as Enter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <filesystem>

#include "CompanyYear.h"
#include "QJ_BudzD.h"
#include "QJ_DM.h"
#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "db/table.h"
#include "qjTables.h"
#include "qjTyp.h"

namespace {

// Runs the budget plan window against table files in a temporary year folder that holds two
// accounts, 700- and 750-, with a plan row for each. SetUp fills the tables first, then points the
// shared data module at them and creates the window last. The tests drive it with simulated clicks
// and keys and judge the outcome mainly by which widget has the focus. TearDown destroys the
// window while the data module and the folder still exist.
class BudgetWindowTest : public testing::Test, public uitest::WithApplication {
 protected:
  void SetUp() override {
    ResetProgramState();
    qj.CompanyFolder = dir.path() + "/FIRMA";
    qj.YearText = "2019";
    qj.CurrentYear = 2019;
    qj.DateFrom = "2019-01-01";
    qj.DateTo = "2019-12-31";
    const std::string year = YearFolderPath();
    std::filesystem::create_directories(year);
    db::Table k(year, "Kontaqj.db");
    k.create(qjTables::Kontaqj());
    k.open();
    db::Table plan(year, "Bdoch.db");
    plan.create(qjTables::Bdoch());
    plan.open();
    for (const char* symbol : {"700-", "750-"}) {
      k.append();
      k.setField("SYMBOL", symbol);
      k.setField("NAZWA", std::string("Konto ") + symbol);
      k.post();
      plan.append();
      plan.setField("SYMBOL", symbol);
      plan.setField("KWOTAPLAN", 100.0);
      plan.post();
    }
    SetTableFolder(DM->KontaT, year);
    DM->OpenClient(DM->cdsKontaT);
    form = ui::create<TOBudzetDoch>();
    form->show();
    // QApplication::focusWidget answers for the active window, so without this activation the
    // focus checks would have nothing to compare.
    QApplication::setActiveWindow(form.get());
    QApplication::processEvents();
  }
  void TearDown() override {
    form->close();
    form.reset();
  }
  QWidget* focus() const { return QApplication::focusWidget(); }
  QTreeView* view() const { return static_cast<QTreeView*>(form->cxGridBudzD()->view()); }
  void pressInGrid() {
    // visualRect gives viewport coordinates, which is why the click goes to the viewport and not
    // to the view itself.
    const QRect r = view()->visualRect(view()->model()->index(0, 0));
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, r.center());
  }

  TempFolder dir;
  DataModuleScope dataModule;
  std::unique_ptr<TOBudzetDoch> form;
};

TEST_F(BudgetWindowTest, NavigatorBlocksEditingByButtonUntilTheNextPressInTheGrid) {
  auto* next = form->cxGridBudzD()->findChild<QToolButton*>("NavNext");
  ASSERT_NE(next, nullptr);
  // The plan starts on 700-, so one step forward reaches 750- and sets the block at the same time.
  next->click();
  EXPECT_EQ(form->plan().field("SYMBOL").asString(), "750-");
  form->Dalej->click();
  EXPECT_NE(focus(), form->cxDBEdit1) << "blocked after a navigator click";

  view()->setFocus();
  // Enter has to be tried before pressInGrid, because the press ends the block and the check would
  // then show nothing about Enter.
  QTest::keyClick(view(), Qt::Key_Return);
  EXPECT_EQ(focus(), form->cxDBEdit1) << "Enter is not blocked";

  pressInGrid();
  form->Dalej->click();
  EXPECT_EQ(focus(), form->cxDBEdit1) << "a press in the grid lifts the block";
}

TEST_F(BudgetWindowTest, CaptionClickAndPickerKeys) {
  form->LayEdycjaCaptionClick();
  EXPECT_EQ(focus(), form->cxDBLookupComboBox1);
  QTest::keyClick(form->cxDBLookupComboBox1, Qt::Key_Up);
  EXPECT_EQ(focus(), form->cxDBEdit1) << "Up acts as Enter in the picker";
  QTest::keyClick(form->cxDBEdit1, Qt::Key_Down, Qt::AltModifier);
  EXPECT_TRUE(form->cxDBEdit1->calculatorOpen()) << "Alt+Down opens the calculator";
  // Closed again so that the next Return reaches the amount field itself rather than the open
  // calculator.
  form->cxDBEdit1->closeCalculator();
  QTest::keyClick(form->cxDBEdit1, Qt::Key_Return);
  EXPECT_EQ(focus(), view()) << "Enter leaves the amount for the grid";

  form->LayEdycja->setEnabled(false);
  form->LayEdycjaCaptionClick();
  EXPECT_EQ(focus(), view());
}

}  // namespace
