// The list-only drop-down.
#include "listcombo.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "focushighlight.h"

namespace ui {

ListCombo::ListCombo(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  installFocusHighlight(this);
}

void ListCombo::keyPressEvent(QKeyEvent* event) {
  const auto mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
  const bool dot = dotActsAsEnter_ && event->text() == QLatin1String(".");
  const bool del = deleteActsAsEnter_ && mods == Qt::NoModifier && event->key() == Qt::Key_Delete;
  if (dot || del) {
    // Delivered as a fresh key so that the window's key conventions see an Enter.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(this, &enter);
    event->accept();
    return;
  }
  if (mods == Qt::AltModifier && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)) {
    showPopup();
    event->accept();
    return;
  }
  const QString t = event->text();
  if ((mods & (Qt::ControlModifier | Qt::AltModifier)) == 0 && t.size() == 1 && t[0].isPrint()) {
    event->accept();  // typing does not choose
    return;
  }
  QComboBox::keyPressEvent(event);
}

}  // namespace ui
