// The application object of widget tests, and small helpers to drive real widgets: tests run on Qt's
// offscreen platform (see tests/CMakeLists.txt).
#pragma once

#include <QString>

class QWidget;

namespace uitest {

// Makes sure the application object exists.
void ensureApplication();

// A base that makes the application object before any member widget of the class deriving from it.
struct WithApplication {
  WithApplication() { ensureApplication(); }
};

// Shows a window and makes it the active one, so that focus and key handling work as on a desktop.
void showActive(QWidget& window);

// Types each character of `text` into the widget that has the focus (Polish letters included).
void typeText(const QString& text);

// Presses one key (with modifiers) in the widget that has the focus, or in the open pop-up.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The widget that has the focus now.
QWidget* focused();

}  // namespace uitest
