// The month-tab strip.
#include "monthtabs.h"

namespace ui {

// Puts "*" at index 0, so that tab index and month number coincide: 3 is "03".
MonthTabs::MonthTabs(QWidget* parent) : QTabBar(parent) {
  setObjectName("TabControl2");
  setExpanding(false);
  setDrawBase(false);
  addTab("*");
  for (int m = 1; m <= 12; ++m) addTab(QString("%1").arg(m, 2, 10, QLatin1Char('0')));
}

}  // namespace ui
