// The key conventions of the data-entry windows, as one object installed on a window with its order of controls:
//   Enter and Down (without Alt or Ctrl) move to the next control as Tab does, Up (without Alt or Ctrl) to the
//   previous one; hidden and disabled controls are passed over; at either end of the order the focus stays;
//   Alt+Down and Alt+Up open the drop-down list or calendar of the control;
//   F1 runs the window's help;
//   Esc belongs to the window (ModalForm clicks its cancel button).
// Which of Enter, Down and Up a control gives up to the conventions depends on its kind: text and date edits
// and check boxes all three; lists and spin edits only Enter (Up and Down choose in them); buttons none (Enter
// clicks a focused button). setKeys changes that per control. movesWithinWindow tells a move between controls
// from the window losing or regaining the desktop's focus.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

class QKeyEvent;
class QWidget;

namespace ui {

// Either Enter key: the main keyboard's Return or the numeric pad's Enter.
bool isEnterKey(int key);
bool isEnterKey(const QKeyEvent& key);

// Shift, Ctrl and Alt of a key press; the numeric pad's and other flags left out.
Qt::KeyboardModifiers keyModifiers(const QKeyEvent& key);
// Alt held without Shift and Ctrl.
inline bool altAlone(const QKeyEvent& key) { return keyModifiers(key) == Qt::AltModifier; }

// A focus change within the window: a move from control to control, not the window losing or regaining the
// desktop's focus nor a pop-up opening over it. The enter and exit handlers of controls act on these only.
bool movesWithinWindow(Qt::FocusReason reason);

// Tab walks the controls in `order`, one after the other.
void setTabChain(const std::vector<QWidget*>& order);

class KeyNavigation : public QObject {
 public:
  enum Keys { NoKeys = 0, EnterKey = 1, DownKey = 2, UpKey = 4, AllKeys = 7 };

  // Installed on `window` and owned by it.
  explicit KeyNavigation(QWidget* window);

  // The controls in the order Enter walks through them.
  void setOrder(std::vector<QWidget*> order);
  void setKeys(QWidget* control, int keys);
  void setHelp(std::function<void()> help) { help_ = std::move(help); }

  // Moves the focus to the next or previous control that can take it; false when there is none.
  bool moveNext(QWidget* from);
  bool movePrevious(QWidget* from);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int keysOf(QWidget* control) const;
  bool move(QWidget* from, int step);

  QWidget* window_;
  std::vector<QWidget*> order_;
  std::vector<std::pair<QWidget*, int>> keys_;
  std::function<void()> help_;
};

}  // namespace ui
