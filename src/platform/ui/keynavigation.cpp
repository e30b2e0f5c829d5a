// Key conventions of the data-entry windows.
#include "keynavigation.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include "application.h"
#include "dateedit.h"

namespace ui {

// Moves the focus through a window's controls on Enter, Down and Up, and catches F1 and the
// Alt+arrow keys before the controls see them. eventFilter takes a key press, asks keysOf whether
// the control gives that key up, and hands over to move, which walks the list from setOrder. The
// filter sits on the window and on the controls of that list, so a control outside it keeps its
// own handling of Enter and the arrows.
bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

bool isEnterKey(const QKeyEvent& key) { return isEnterKey(key.key()); }

Qt::KeyboardModifiers keyModifiers(const QKeyEvent& key) {
  return key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

bool movesWithinWindow(Qt::FocusReason reason) {
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

void setTabChain(const std::vector<QWidget*>& order) {
  // Pairs go front to back because setTabOrder puts the second widget after the first; starting at
  // 1 makes an empty or single-entry list do nothing.
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

KeyNavigation::KeyNavigation(QWidget* window) : QObject(window), window_(window) { window_->installEventFilter(this); }

void KeyNavigation::setOrder(std::vector<QWidget*> order) {
  // The previous controls are dereferenced here, so they must still exist. Without the removal, a
  // control dropped from the order would go on reacting to the keys.
  for (QWidget* w : order_) w->removeEventFilter(this);
  order_ = std::move(order);
  for (QWidget* w : order_) w->installEventFilter(this);
}

void KeyNavigation::setKeys(QWidget* control, int keys) {
  for (auto& [w, k] : keys_)
    if (w == control) {
      k = keys;
      return;
    }
  keys_.emplace_back(control, keys);
}

int KeyNavigation::keysOf(QWidget* control) const {
  for (const auto& [w, k] : keys_)
    if (w == control) return k;
  // Check boxes and radio buttons are QAbstractButtons too, so they must be tested before the
  // button case below, which would give them NoKeys.
  if (qobject_cast<QLineEdit*>(control) != nullptr || qobject_cast<QCheckBox*>(control) != nullptr ||
      qobject_cast<QRadioButton*>(control) != nullptr)
    return AllKeys;
  if (qobject_cast<QComboBox*>(control) != nullptr || qobject_cast<QAbstractSpinBox*>(control) != nullptr)
    return EnterKey;
  if (qobject_cast<QAbstractButton*>(control) != nullptr) return NoKeys;
  return EnterKey;
}

bool KeyNavigation::move(QWidget* from, int step) {
  const auto n = static_cast<int>(order_.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (order_[static_cast<std::size_t>(i)] == from) at = i;
  if (at < 0) return false;
  // With four controls, a start at index 1 and step +1, a disabled control 2 is passed over and 3
  // gets the focus. From 3 the loop ends at once, as there is no wrap-around.
  for (int i = at + step; i >= 0 && i < n; i += step) {
    QWidget* w = order_[static_cast<std::size_t>(i)];
    // isVisible is also false for a control inside a hidden parent, so the contents of a folded
    // group are skipped.
    if (w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
      w->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
  return false;
}

bool KeyNavigation::moveNext(QWidget* from) { return move(from, +1); }
bool KeyNavigation::movePrevious(QWidget* from) { return move(from, -1); }

bool KeyNavigation::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const auto mods = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);

  if (key->key() == Qt::Key_F1 && mods == Qt::NoModifier) {
    if (!help_) return false;
    runGuarded(help_);
    return true;
  }
  // For the window itself the filter serves F1 alone, since the window is no place in the order to
  // move from.
  if (watched == window_) return false;
  auto* control = qobject_cast<QWidget*>(watched);
  if (control == nullptr) return false;

  if (mods == Qt::AltModifier && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
      combo->showPopup();
      return true;
    }
    if (auto* date = dynamic_cast<DateEdit*>(control)) {
      date->showCalendar();
      return true;
    }
    return false;
  }
  // Shift is let through, so Shift+Enter moves forward just as Enter does.
  if ((mods & (Qt::ControlModifier | Qt::AltModifier)) != 0) return false;
  const int keys = keysOf(control);
  const int k = key->key();
  const bool forward = (isEnterKey(k) && (keys & EnterKey) != 0) || (k == Qt::Key_Down && (keys & DownKey) != 0);
  const bool back = k == Qt::Key_Up && (keys & UpKey) != 0;
  if (!forward && !back) return false;
  // The key is used up even where there is nowhere to move.
  if (forward) moveNext(control);
  else movePrevious(control);
  return true;
}

}  // namespace ui
