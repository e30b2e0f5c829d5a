// The application object of widget tests and the key helpers.
#include "WidgetTestApp.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "ui/application.h"

namespace uitest {

void ensureApplication() {
  static int argc = 1;
  static char name[] = "qjp-tests";
  static char* argv[] = {name, nullptr};
  // Kept for the whole run; reachable through this pointer, so not a leak.
  static ui::Application* app = new ui::Application(argc, argv);
  (void)app;
}

void showActive(QWidget& window) {
  window.show();
  QApplication::setActiveWindow(&window);
  QCoreApplication::processEvents();
}

QWidget* focused() {
  if (QWidget* popup = QApplication::activePopupWidget())
    return popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
  return QApplication::focusWidget();
}

void typeText(const QString& text) {
  for (QChar c : text)
    QTest::sendKeyEvent(QTest::Click, focused(), static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                        Qt::NoModifier);
}

void press(int key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(focused(), static_cast<Qt::Key>(key), modifiers);
}

}  // namespace uitest
