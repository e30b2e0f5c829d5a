// Finding the main window from the owner the shell passes: its parents first, then the application's top-level
// windows (a window opened without an owner still acts on the running main window).
#include "MainWindowSide.h"

#include <QApplication>
#include <QWidget>

MainWindowSide* MainWindowOf(QWidget* owner) {
  for (QWidget* w = owner; w != nullptr; w = w->parentWidget())
    if (auto* side = dynamic_cast<MainWindowSide*>(w)) return side;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* side = dynamic_cast<MainWindowSide*>(w)) return side;
  return nullptr;
}

void CloseMainWindows() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (dynamic_cast<MainWindowSide*>(w) != nullptr) w->close();
}
