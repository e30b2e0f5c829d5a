// The key conventions of the data-entry windows: Enter and Down walk forward along the window's order, Up walks
// back, hidden and disabled controls are passed over, lists keep Up and Down for choosing, F1 runs the help.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "WidgetTestApp.h"
#include "ui/dateedit.h"
#include "ui/edit.h"
#include "ui/keynavigation.h"
#include "ui/listcombo.h"

namespace {

using uitest::focused;
using uitest::press;

class KeyNavigationTest : public testing::Test, uitest::WithApplication {
 protected:
  KeyNavigationTest() {
    auto* layout = new QVBoxLayout(&window);
    for (auto* w : std::initializer_list<QWidget*>{first, date, hiddenEdit, disabledEdit, combo, check, ok})
      layout->addWidget(w);
    combo->addItems({"A", "B", "C"});
    hiddenEdit->hide();
    disabledEdit->setEnabled(false);
    keys.setOrder({first, date, hiddenEdit, disabledEdit, combo, check, ok});
    uitest::showActive(window);
    first->setFocus(Qt::TabFocusReason);
  }

  QDialog window;
  ui::Edit* first = new ui::Edit;
  ui::DateEdit* date = new ui::DateEdit;
  ui::Edit* hiddenEdit = new ui::Edit;
  ui::Edit* disabledEdit = new ui::Edit;
  ui::ListCombo* combo = new ui::ListCombo;
  QCheckBox* check = new QCheckBox("Znacznik");
  QPushButton* ok = new QPushButton("&Dalej");
  ui::KeyNavigation keys{&window};
};

TEST_F(KeyNavigationTest, EnterAndDownGoForwardUpGoesBack) {
  press(Qt::Key_Return);
  EXPECT_EQ(focused(), date);
  press(Qt::Key_Down);
  EXPECT_EQ(focused(), combo);  // the hidden and the disabled edit are passed over
  press(Qt::Key_Return);
  EXPECT_EQ(focused(), check);
  press(Qt::Key_Up);
  EXPECT_EQ(focused(), combo);
  press(Qt::Key_Up);  // a list gives up only Enter: Up chooses in it
  EXPECT_EQ(focused(), combo);
  EXPECT_EQ(combo->currentIndex(), 0);
  press(Qt::Key_Down);
  EXPECT_EQ(focused(), combo);
  EXPECT_EQ(combo->currentIndex(), 1);
  date->setFocus(Qt::TabFocusReason);
  press(Qt::Key_Up);
  EXPECT_EQ(focused(), first);
  press(Qt::Key_Up);  // at the start of the order the focus stays
  EXPECT_EQ(focused(), first);
}

TEST_F(KeyNavigationTest, EnterOnTheLastEditReachesTheButtonWhichThenClicks) {
  int clicks = 0;
  QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
  check->setFocus(Qt::TabFocusReason);
  press(Qt::Key_Return);
  EXPECT_EQ(focused(), ok);
  EXPECT_EQ(clicks, 0);
  press(Qt::Key_Space);
  EXPECT_EQ(clicks, 1);
}

TEST_F(KeyNavigationTest, CtrlEnterAndAltDownDoNotMove) {
  press(Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(focused(), first);
  date->setFocus(Qt::TabFocusReason);
  press(Qt::Key_Down, Qt::AltModifier);
  EXPECT_TRUE(date->calendarOpen());
  press(Qt::Key_Escape);
  EXPECT_FALSE(date->calendarOpen());
  EXPECT_EQ(focused(), date);
}

TEST_F(KeyNavigationTest, ControlsGiveUpTheKeysTheyAreGiven) {
  keys.setKeys(combo, ui::KeyNavigation::AllKeys);
  combo->setFocus(Qt::TabFocusReason);
  press(Qt::Key_Down);
  EXPECT_EQ(focused(), check);
  keys.setKeys(first, ui::KeyNavigation::EnterKey);
  first->setFocus(Qt::TabFocusReason);
  press(Qt::Key_Down);
  EXPECT_EQ(focused(), first);
}

TEST_F(KeyNavigationTest, F1RunsTheHelpFromAnyControl) {
  int help = 0;
  keys.setHelp([&] { ++help; });
  press(Qt::Key_F1);
  combo->setFocus(Qt::TabFocusReason);
  press(Qt::Key_F1);
  EXPECT_EQ(help, 2);
}

}  // namespace
