// The month-tab strip of the journal: "*" (the whole year) and "01" to "12". It filters the display only; what a
// change does is the window's (QTabBar::currentChanged, and tabBarClicked for a press on a tab).
#pragma once

#include <QTabBar>

namespace ui {

class MonthTabs : public QTabBar {
 public:
  explicit MonthTabs(QWidget* parent = nullptr);
  // 0 for "*", 1..12 for the months.
  int month() const { return currentIndex(); }
  void setMonth(int month) { setCurrentIndex(month); }
  // The caption of the chosen tab: "*", "01" ... "12".
  QString monthText() const { return tabText(currentIndex()); }
};

}  // namespace ui
