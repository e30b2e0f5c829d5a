// The scripted host.
#include "scripthost.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <cassert>
#include <variant>

#include "modalform.h"
#include "qtext.h"
#include "widgetvalue.h"

namespace ui {

namespace {

using script::Item;
using script::Kind;

// Only what the program chose is compared, never the answer or reply, since the shown item carries
// none that counts. Open-file and save-file items match on the kind alone: their filter, folder
// and name go into the record instead. The contains rule is read from the expected item, so the
// order of the two arguments matters.
bool sameInteraction(const Item& expected, const Item& shown) {
  if (expected.kind != shown.kind) return false;
  switch (expected.kind) {
    case Kind::Message:
      return expected.icon == shown.icon && expected.buttons == shown.buttons && expected.caption == shown.caption &&
             (expected.textContains ? shown.text.find(expected.text) != std::string::npos
                                    : expected.text == shown.text);
    case Kind::Input: return expected.caption == shown.caption && expected.text == shown.text;
    case Kind::Window: return expected.name == shown.name;
    default: return true;
  }
}

// The objectName wins; the class name stands in when it is empty, so reports have a name to print.
std::string windowName(const QDialog& w) {
  const std::string name = utf8(w.objectName());
  return name.empty() ? std::string(w.metaObject()->className()) : name;
}

// Both names are tried, so a script may use the class name even for a window that has an
// objectName.
bool nameMatches(const std::string& expected, const QDialog& w) {
  return expected == utf8(w.objectName()) || expected == w.metaObject()->className();
}

// One key of a keys text.
struct Key {
  // For a plain character this is the code of its upper-case form, so "a" and "A" give the same
  // key and differ only in the text.
  Qt::Key key;
  // What the key event carries as typed text; an edit inserts this, not the key code. Empty for
  // keys that type nothing.
  QString text;
  Qt::KeyboardModifiers modifiers;
};

// Names are matched exactly, case included, with the modifier prefixes already removed. The order
// is the table, the keypad plus, F1 to F12, then any single character; nothing is returned for the
// rest.
std::optional<Key> namedKey(const QString& name) {
  struct Named {
    const char* name;
    Qt::Key key;
    const char* text;
  };
  static const Named table[] = {
      {"Enter", Qt::Key_Return, "\r"}, {"Tab", Qt::Key_Tab, "\t"},
      {"Esc", Qt::Key_Escape, "\x1b"}, {"Up", Qt::Key_Up, ""},
      {"Down", Qt::Key_Down, ""},      {"Left", Qt::Key_Left, ""},
      {"Right", Qt::Key_Right, ""},    {"Home", Qt::Key_Home, ""},
      {"End", Qt::Key_End, ""},        {"Backspace", Qt::Key_Backspace, "\b"},
      {"Del", Qt::Key_Delete, "\x7f"}, {"Ins", Qt::Key_Insert, ""},
      {"Space", Qt::Key_Space, " "},   {"PgUp", Qt::Key_PageUp, ""},
      {"PgDn", Qt::Key_PageDown, ""},
  };
  for (const auto& n : table)
    if (name == QLatin1String(n.name)) return Key{n.key, QString::fromLatin1(n.text), Qt::NoModifier};
  if (name == QLatin1String("Num+")) return Key{Qt::Key_Plus, QStringLiteral("+"), Qt::KeypadModifier};
  // The length test leaves a lone "F" to the single-character case below. "F5" gives Key_F1 + 4;
  // "F13" is out of range and ends up as an unknown key.
  if (name.size() >= 2 && name[0] == QLatin1Char('F')) {
    bool ok = false;
    const int f = name.mid(1).toInt(&ok);
    if (ok && f >= 1 && f <= 12) return Key{static_cast<Qt::Key>(Qt::Key_F1 + f - 1), QString(), Qt::NoModifier};
  }
  // Serves names such as the "o" left from {Alt+o}, and the brace of {{}.
  if (name.size() == 1) {
    const QChar c = name[0];
    const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
    return Key{key, QString(c), Qt::NoModifier};
  }
  return std::nullopt;
}

// "a,{Enter}{Alt+Down}" -> its keys; an error text for an unknown key name.
std::variant<std::vector<Key>, std::string> parseKeys(const QString& keys) {
  std::vector<Key> out;
  for (qsizetype i = 0; i < keys.size(); ++i) {
    if (keys[i] != QLatin1Char('{')) {
      const QChar c = keys[i];
      out.push_back(Key{static_cast<Qt::Key>(c.toUpper().unicode()), QString(c), Qt::NoModifier});
      continue;
    }
    // The search starts two places on, so a name has at least one character and may itself be a
    // brace: in "{{}" the closing brace is found at index 2 and the name is "{". An empty "{}"
    // finds none and is an error.
    const qsizetype close = keys.indexOf(QLatin1Char('}'), i + 2);
    if (close < 0) return std::string("a \"{\" without its \"}\" in the keys");
    QString name = keys.mid(i + 1, close - i - 1);
    // Leaves the index on the closing brace; the loop's own increment then moves to the character
    // after it.
    i = close;
    Qt::KeyboardModifiers mods;
    // Strips prefixes one by one, in whatever order they come: "Ctrl+Shift+Home" leaves "Home"
    // with both modifiers. The length tests keep a prefix with nothing behind it as the name,
    // which is then reported as unknown.
    while (true) {
      if (name.startsWith("Alt+") && name.size() > 4) {
        mods |= Qt::AltModifier;
        name = name.mid(4);
      } else if (name.startsWith("Ctrl+") && name.size() > 5) {
        mods |= Qt::ControlModifier;
        name = name.mid(5);
      } else if (name.startsWith("Shift+") && name.size() > 6) {
        mods |= Qt::ShiftModifier;
        name = name.mid(6);
      } else {
        break;
      }
    }
    auto key = namedKey(name);
    if (!key) return "unknown key {" + utf8(name) + "}";
    // Added rather than assigned, because the keypad plus already carries its keypad modifier.
    key->modifiers |= mods;
    // With Ctrl or Alt held the key is a shortcut, so it must not carry text that an edit could
    // insert. Shift alone leaves the text as it is.
    if (mods & (Qt::ControlModifier | Qt::AltModifier)) key->text.clear();
    out.push_back(*key);
  }
  return out;
}

// The control of a step: found, shown and enabled, or an error text.
std::variant<QWidget*, std::string> control(QDialog& window, const std::string& name, bool mustBeUsable) {
  auto* w = window.findChild<QWidget*>(qs(name));
  if (w == nullptr) return "window " + windowName(window) + " has no control " + name;
  // Visibility is asked relative to the window, so a control on a hidden page or panel counts as
  // hidden too. Likewise isEnabled is false when a parent is disabled.
  if (mustBeUsable && !w->isVisibleTo(&window)) return "control " + name + " is hidden";
  if (mustBeUsable && !w->isEnabled()) return "control " + name + " is disabled";
  return w;
}

// An open pop-up gets the keys before the window, as it would from a real keyboard. Without any
// focused control the key goes to the pop-up or the window itself.
QWidget* keyTarget(QDialog& window) {
  if (QWidget* popup = QApplication::activePopupWidget())
    return popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
  if (QWidget* f = window.focusWidget()) return f;
  return &window;
}

// A pop-up that closed (a look-up list) leaves the activation with the window under it, as a desktop does: the
// offscreen platform leaves the hidden pop-up active, and the window's controls would then get no focus events.
void restoreActivation(QDialog& window) {
  // Acts only when the active window exists but is hidden. A null active window is left alone
  // here; activateBeforeInput deals with it before the next step or key.
  const QWidget* active = QApplication::activeWindow();
  if (QApplication::activePopupWidget() == nullptr && window.isVisible() && active != nullptr && !active->isVisible())
    QApplication::setActiveWindow(&window);
}

// Before the next step or key: with no pop-up open, the window being played is the active one, as on a desktop
// after a drop-down closed (the offscreen platform leaves it inactive, and focus changes would not reach its
// controls).
void activateBeforeInput(QDialog& window) {
  // While a pop-up is open the activation is left alone, since the next keys are meant for the
  // pop-up.
  if (QApplication::activePopupWidget() == nullptr && !window.isActiveWindow()) QApplication::setActiveWindow(&window);
}

// Uses a ribbon button, menu entry or pop-up entry of the window by its objectName as the user would: "" or why
// it cannot be used. A button (a ribbon button is a tool button over its item's action) must be shown and
// enabled; an entry of a button's menu also needs that button shown and enabled to open its menu.
std::string runCommand(QDialog& window, const std::string& name) {
  const QString wanted = qs(name);
  // Buttons are looked up before actions, so when both carry the name the button is used.
  if (auto* button = window.findChild<QAbstractButton*>(wanted)) {
    if (!button->isVisibleTo(&window)) return "command " + name + " is hidden";
    if (!button->isEnabled()) return "command " + name + " is disabled";
    auto* tool = qobject_cast<QToolButton*>(button);
    if (tool != nullptr && tool->defaultAction() != nullptr) tool->defaultAction()->trigger();
    else button->click();
    return {};
  }
  QAction* action = window.findChild<QAction*>(wanted);
  if (action == nullptr) return "window " + windowName(window) + " has no command " + name;
  if (!action->isVisible()) return "command " + name + " is hidden";
  if (!action->isEnabled()) return "command " + name + " is disabled";
  // The menu the entry is in, and the button that opens that menu (a pop-up menu of the window opens anywhere).
  for (QObject* o = action->parent(); o != nullptr && o != &window; o = o->parent()) {
    // Climbs from the entry towards the window and tests each menu on the way, so for an entry in
    // a submenu the outer menus must be reachable as well. Parents that are not menus are passed
    // over.
    auto* menu = qobject_cast<QMenu*>(o);
    if (menu == nullptr) continue;
    if (auto* opener = qobject_cast<QAbstractButton*>(menu->parentWidget())) {
      if (!opener->isVisibleTo(&window)) return "the menu of command " + name + " is on a hidden button";
      if (!opener->isEnabled()) return "the menu of command " + name + " is on a disabled button";
    }
    if (!menu->menuAction()->isVisible() || !menu->menuAction()->isEnabled())
      return "the menu of command " + name + " cannot be opened";
  }
  // The menu is not opened on screen; the checks above stand for that. A modal window that the
  // action opens directly is played to its end before this call returns.
  action->trigger();
  return {};
}

// Gives the control the focus the way Tab gives it: an edit that has the focus already gets its text selected.
std::string focusForKeys(QDialog& window, const std::string& name) {
  auto c = control(window, name, true);
  if (auto* err = std::get_if<std::string>(&c)) return *err;
  QWidget* w = std::get<QWidget*>(c);
  // Setting the focus on a widget that already has it does nothing, so the selection that Tab
  // would make is done by hand for a line edit.
  if (w->hasFocus()) {
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
  } else {
    w->setFocus(Qt::TabFocusReason);
  }
  return {};
}

// A click on a button, or on the caption bar of a collapsible layout group, as the user folds or unfolds it.
std::string clickStep(QDialog& window, const std::string& name) {
  auto c = control(window, name, true);
  if (auto* err = std::get_if<std::string>(&c)) return *err;
  auto* button = qobject_cast<QAbstractButton*>(std::get<QWidget*>(c));
  if (button == nullptr) {
    QWidget* group = std::get<QWidget*>(c);
    // The class is recognised by its name through Qt's meta-object. Only a direct child counts as
    // the caption, so a nested group's caption is not clicked by mistake.
    auto* bar = group->inherits("ui::LayoutGroup")
                    ? group->findChild<QWidget*>(QStringLiteral("Caption"), Qt::FindDirectChildrenOnly)
                    : nullptr;
    if (bar == nullptr) return "control " + name + " is not a button";
    if (!bar->isVisibleTo(&window)) return "the caption of group " + name + " is hidden";
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    return {};
  }
  // click() does not move the focus, so that is done first, as a mouse press would. The control
  // left behind thus handles its loss of focus before the button acts. Buttons that refuse click
  // focus leave it where it was.
  if (button->focusPolicy() & Qt::ClickFocus) button->setFocus(Qt::MouseFocusReason);
  button->click();
  return {};
}

// A click at a point of any control (a negative coordinate counts from the right or bottom edge), as the user
// clicks into a box: the control takes the focus as a click gives it.
std::string clickAtStep(QDialog& window, const std::string& name, const Item::Point& at) {
  auto c = control(window, name, true);
  if (auto* err = std::get_if<std::string>(&c)) return *err;
  QWidget* w = std::get<QWidget*>(c);
  // In a control 100 pixels wide, x = -1 becomes 99, the last column, and -100 becomes 0; -101
  // becomes -1 and is refused below.
  const QPoint point(at.x < 0 ? w->width() + at.x : at.x, at.y < 0 ? w->height() + at.y : at.y);
  if (!w->rect().contains(point))
    return "the point " + std::to_string(at.x) + " " + std::to_string(at.y) + " lies outside control " + name + " (" +
           std::to_string(w->width()) + " x " + std::to_string(w->height()) + ")";
  activateBeforeInput(window);
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, point);
  return {};
}

// A check of what a control shows, whether it is visible or enabled, or whether it has the focus; empty when
// it holds, otherwise what was found instead.
std::string checkControl(QDialog& window, const Item& step) {
  // Hidden and disabled controls are accepted here, otherwise a step could not check for those
  // very states. A missing control is still an error.
  auto c = control(window, step.name, false);
  if (auto* err = std::get_if<std::string>(&c)) return *err;
  QWidget* w = std::get<QWidget*>(c);
  switch (step.kind) {
    case Kind::Check: {
      const std::string shownValue = utf8(widgetText(w));
      if (shownValue == step.text) return {};
      return step.name + " shows " + script::quoted(shownValue) + ", not " + script::quoted(step.text);
    }
    case Kind::Visible: {
      const bool isVisible = w->isVisibleTo(&window);
      if (isVisible == step.visible) return {};
      return step.name + (isVisible ? " is visible" : " is hidden");
    }
    case Kind::Enabled: {
      const bool isEnabled = w->isEnabled();
      if (isEnabled == step.enabled) return {};
      return step.name + (isEnabled ? " is enabled" : " is disabled");
    }
    default: {
      // The default case is the focus check. It asks the window for its focus widget instead of
      // calling hasFocus(), so the answer does not depend on the window being active.
      QWidget* f = window.focusWidget();
      if (f == w) return {};
      return "the focus is on " + (f != nullptr ? utf8(f->objectName()) : std::string("nothing")) + ", not on " +
             step.name;
    }
  }
}

// hide() sends no close event, so a plain dialog cannot refuse or ask a question while the script
// is being abandoned.
void closeAtOnce(QDialog& window) {
  if (auto* form = dynamic_cast<ModalForm*>(&window)) form->abandon();
  else window.hide();
}

}  // namespace

void ScriptHost::expect(script::Items items) {
  // Open frames point into the vectors held by top_; appending could move its items and leave
  // those pointers dangling.
  assert(frames_.empty() && "items are appended only while no scripted window is open");
  for (auto& i : items) top_.push_back(std::move(i));
}

std::string ScriptHost::finish() {
  // Leftover items are reported only when nothing failed before, because a failure stops the
  // script and leaves items behind anyway. Steps left inside a window are caught by showModal.
  if (failure_.empty() && topNext_ < top_.size()) {
    const Item& first = top_[topNext_];
    fail("The script was not played to its end", &first, "(nothing more)");
  }
  std::string report = failure_;
  if (!report.empty()) {
    report += "\nShown, in order:";
    for (const auto& s : shown_) report += "\n  " + s;
  }
  // The script and the failure are reset so that expect() can start afresh. The record of what was
  // shown, the counters and the terminated flag stay.
  top_.clear();
  topNext_ = 0;
  failure_.clear();
  return report;
}

void ScriptHost::fail(const std::string& what, const Item* expected, const std::string& shownText) {
  // Later failures usually follow from the first, so only that one is kept. A non-empty failure_
  // is also what failed() tests, so this text must never be empty.
  if (!failure_.empty()) return;
  failure_ = what;
  if (expected != nullptr && !expected->where.empty()) failure_ += " (script " + expected->where + ")";
  failure_ += "\n  expected: " + (expected != nullptr ? script::describe(*expected) : std::string("nothing more"));
  failure_ += "\n  shown:    " + shownText;
}

const Item* ScriptHost::take(const Item& shownItem, const std::string& shownText) {
  // Recorded before any test, even after a failure: the callers append the answer to the last line
  // of shown_ and rely on it being the one added here.
  shown_.push_back(shownText);
  if (failed()) return nullptr;
  // The innermost open window supplies the next item; with no window open it is the top level.
  const script::Items& items = frames_.empty() ? top_ : *frames_.back().items;
  // A reference, so that the increment at the end moves the frame's or the top level's own
  // position.
  std::size_t& next = frames_.empty() ? topNext_ : frames_.back().next;
  const std::string inWindow = frames_.empty() ? std::string() : " while window " + frames_.back().name + " was open";
  if (next >= items.size()) {
    fail("Unexpected interaction" + inWindow, nullptr, shownText);
    return nullptr;
  }
  const Item& expected = items[next];
  // The script has a user step next, so the program started something that the step before was not
  // expected to cause.
  if (!expected.isInteraction()) {
    fail("Unexpected interaction" + inWindow + " before its next step", &expected, shownText);
    return nullptr;
  }
  if (!sameInteraction(expected, shownItem)) {
    fail("A different interaction was shown" + inWindow, &expected, shownText);
    return nullptr;
  }
  // Advanced only on a match, so after a failure the position still marks the item that was
  // expected. The returned pointer refers to the script's items, which do not change while windows
  // are open.
  ++next;
  return &expected;
}

Answer ScriptHost::message(Icon icon, Buttons buttons, std::string_view caption, std::string_view text) {
  Item shownItem = buttons == Buttons::YesNo ? script::ask(icon, std::string(caption), std::string(text), false)
                                             : script::warning(std::string(caption), std::string(text));
  // An OK box is built as a warning whatever its icon, so the real icon is put in before the item
  // is described and compared.
  shownItem.icon = icon;
  std::string shownText = script::describe(shownItem);
  if (buttons == Buttons::YesNo) shownText.erase(shownText.size() - std::string(" no").size());  // no answer yet
  const Item* e = take(shownItem, shownText);
  if (buttons == Buttons::Ok) return Answer::Ok;
  // A question that the script did not foresee is answered No, so the program can go on.
  const Answer answer = e != nullptr ? e->answer : Answer::No;
  shown_.back() += answer == Answer::Yes ? " -> yes" : " -> no";
  return answer;
}

std::string ScriptHost::inputBox(std::string_view caption, std::string_view prompt, std::string_view defaultText) {
  const Item shownItem = script::input(std::string(caption), std::string(prompt), std::nullopt);
  const Item* e = take(shownItem, "input " + script::quoted(caption) + " " + script::quoted(prompt));
  // Cancelling, like a failure, gives back the default text. An empty reply is not a cancel: it
  // returns an empty text.
  const std::string answer = e != nullptr && e->reply ? *e->reply : std::string(defaultText);
  shown_.back() += e != nullptr && e->reply ? " -> " + script::quoted(answer) : std::string(" -> cancel");
  return answer;
}

std::optional<std::string> ScriptHost::fileDialog(const FileRequest& request, bool save) {
  // Kept even when the script has failed, so the list holds every request made.
  fileRequests_.push_back(request);
  const Item shownItem = save ? script::saveFile(std::nullopt) : script::openFile(std::nullopt);
  const Item* e = take(shownItem, (save ? "save-file" : "open-file") + std::string(" (filter ") +
                                      script::quoted(request.filter) + ", folder " + script::quoted(request.folder) +
                                      ", name " + script::quoted(request.fileName) + ")");
  const std::optional<std::string> answer = e != nullptr ? e->reply : std::nullopt;
  shown_.back() += answer ? " -> " + script::quoted(*answer) : std::string(" -> cancel");
  return answer;
}

std::optional<std::string> ScriptHost::openFileName(const FileRequest& request) { return fileDialog(request, false); }
std::optional<std::string> ScriptHost::saveFileName(const FileRequest& request) { return fileDialog(request, true); }

int ScriptHost::showModal(QDialog& window) {
  auto* form = dynamic_cast<ModalForm*>(&window);
  const std::string name = windowName(window);
  Item shownItem = script::window(name, {});
  // Returns before the script is consulted: a window refused because the program is ending uses up
  // no item and is no failure by itself.
  if (terminated_) {
    shown_.push_back(script::describe(shownItem) + " (not shown: the program is ending)");
    return mrCancel;
  }
  // Matched by objectName or by class name.
  if (!failed()) {
    const script::Items& items = frames_.empty() ? top_ : *frames_.back().items;
    const std::size_t next = frames_.empty() ? topNext_ : frames_.back().next;
    // A look ahead without advancing. When the script names the window by its class but it has an
    // objectName, or the reverse, the shown item takes the script's spelling, so that the exact
    // comparison in take() succeeds.
    if (next < items.size() && items[next].kind == Kind::Window && nameMatches(items[next].name, window))
      shownItem.name = items[next].name;
  }
  const Item* e = take(shownItem, script::describe(shownItem));
  if (e == nullptr) return mrCancel;

  // Pushed before the window is shown, because code that runs on showing may already start
  // interactions, and those must be taken from this window's steps.
  frames_.push_back(Frame{&e->steps, 0, &window, name});
  // Clears a result left from an earlier showing. It comes before show() so that a result set
  // while the window is being shown is not lost.
  if (form != nullptr) form->setModalResult(mrNone);
  window.show();
  QApplication::setActiveWindow(&window);
  QCoreApplication::processEvents();

  while (true) {
    // A result set by the last step, or on showing, is acted on before the visibility test, so a
    // closing step ends the loop without needing a further one.
    if (form != nullptr) form->processModalResult();
    if (!window.isVisible()) break;
    // A failure in a nested window arrives here as well, so all open windows close one after
    // another, from the inside out.
    if (failed() || terminated_) {
      closeAtOnce(window);
      break;
    }
    // Fetched anew in each round and not used after playStep: a nested window pushes its own
    // frame, which may move the vector. The step below lies in the script's items and stays valid.
    Frame& frame = frames_.back();
    if (frame.next >= frame.items->size()) {
      fail("Window " + name + " is still open after its last step", nullptr, "window " + name + " open");
      closeAtOnce(window);
      break;
    }
    const Item& step = (*frame.items)[frame.next];
    // An interaction that did occur would have been passed by take(), so finding one here means
    // that the step before it did not cause it.
    if (step.isInteraction()) {
      fail("Window " + name + ": the steps before did not show this", &step, "(nothing)");
      closeAtOnce(window);
      break;
    }
    // Advanced before the step is played, so that what the step causes finds its own item next.
    // With a click at index 1 and its warning at 2, next is 2 during the click, and take() moves
    // it to 3.
    ++frame.next;
    activateBeforeInput(window);
    const std::string problem = playStep(window, step);
    if (!problem.empty()) {
      fail("Window " + name + ": a step could not be played: " + problem, &step, "(see above)");
      closeAtOnce(window);
      break;
    }
    // Lets queued work of this step run now, so that interactions it starts are matched here and
    // not against a later step.
    QCoreApplication::processEvents();
    restoreActivation(window);
  }

  // A copy, since the pop destroys the frame and the test below still needs its position.
  const Frame done = frames_.back();
  frames_.pop_back();
  if (!failed() && done.next < done.items->size())
    fail("Window " + name + " closed before its steps were all played", &(*done.items)[done.next],
         "window " + name + " closed");
  // The outer window gets the activation back, because its remaining steps need focus events to
  // reach its controls.
  if (!frames_.empty() && frames_.back().window != nullptr && frames_.back().window->isVisible())
    QApplication::setActiveWindow(frames_.back().window);

  // A form that closed without a result counts as cancelled, so callers never see mrNone. A plain
  // dialog has only accepted or not to translate.
  if (form != nullptr) return form->modalResult() == mrNone ? mrCancel : form->modalResult();
  return window.result() == QDialog::Accepted ? mrOk : mrCancel;
}

std::string ScriptHost::playStep(QDialog& window, const Item& step) {
  switch (step.kind) {
    case Kind::Set: {
      auto c = control(window, step.name, true);
      if (auto* err = std::get_if<std::string>(&c)) return *err;
      const QString problem = setWidgetValue(std::get<QWidget*>(c), qs(step.text));
      return problem.isEmpty() ? std::string() : step.name + ": " + utf8(problem);
    }
    case Kind::Keys: {
      // Without a control name the keys go wherever the focus is, and an edit's text is not
      // selected first.
      if (!step.name.empty()) {
        const std::string problem = focusForKeys(window, step.name);
        if (!problem.empty()) return problem;
      }
      return typeKeys(window, step.text);
    }
    case Kind::Click: return step.at ? clickAtStep(window, step.name, *step.at) : clickStep(window, step.name);
    case Kind::Command: return runCommand(window, step.name);
    // The window may refuse to close. It then stays visible, and showModal carries on with the
    // next step.
    case Kind::Close: window.close(); return {};
    case Kind::Check:
    case Kind::Visible:
    case Kind::Enabled:
    case Kind::Focused: return checkControl(window, step);
    case Kind::Caption: {
      const std::string title = utf8(window.windowTitle());
      if (title == step.caption) return {};
      return "the caption is " + script::quoted(title) + ", not " + script::quoted(step.caption);
    }
    case Kind::Run: return step.run ? step.run(window) : std::string();
    // showModal stops at interactions before calling this, so only a kind without a case above
    // gets here.
    default: return "not a step of a window";
  }
}

std::string ScriptHost::typeKeys(QDialog& window, const std::string& keysText) {
  // The whole text is parsed before the first key is sent, so a bad key name leaves the window
  // untouched.
  auto parsed = parseKeys(qs(keysText));
  if (auto* err = std::get_if<std::string>(&parsed)) return *err;
  const auto& keys = std::get<std::vector<Key>>(parsed);
  auto* form = dynamic_cast<ModalForm*>(&window);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Tested before each key, so the last key may close the window. After a failure nothing is
    // returned, as fail() has already recorded the cause.
    if (!window.isVisible() || failed())
      return failed() ? std::string() : "the window closed before every key was typed";
    activateBeforeInput(window);
    QTest::sendKeyEvent(QTest::Click, keyTarget(window), keys[i].key, keys[i].text, keys[i].modifiers);
    // A button's accelerator (Alt+letter) presses it and clicks it a moment later.
    (void)QTest::qWaitFor([&] {
      // The wait runs the event loop until no button is held down, and ends at once when none is.
      // Its result is ignored, so a button that stays down delays the keys but does not fail the
      // step.
      for (auto* b : window.findChildren<QAbstractButton*>())
        if (b->isDown()) return false;
      return true;
    });
    restoreActivation(window);
    // Done after each key, so that a key that ends the form hides it before the next one is sent.
    if (form != nullptr) form->processModalResult();
  }
  return {};
}

std::string typeKeysInto(QWidget& window, const std::string& keysText) {
  auto parsed = parseKeys(qs(keysText));
  if (auto* err = std::get_if<std::string>(&parsed)) return *err;
  for (const Key& k : std::get<std::vector<Key>>(parsed)) {
    // Looked up for each key, because the one before may have opened or closed a pop-up or moved
    // the focus.
    QWidget* target = QApplication::activePopupWidget();
    if (target != nullptr && target->focusWidget() != nullptr) target = target->focusWidget();
    if (target == nullptr) target = window.focusWidget() != nullptr ? window.focusWidget() : &window;
    QTest::sendKeyEvent(QTest::Click, target, k.key, k.text, k.modifiers);
  }
  return {};
}

std::string clickInto(QWidget& window, const std::string& control) {
  auto* button = window.findChild<QAbstractButton*>(qs(control));
  if (button == nullptr) return "the window has no button " + control;
  if (!button->isVisibleTo(&window)) return "button " + control + " is hidden";
  if (!button->isEnabled()) return "button " + control + " is disabled";
  // Sends a real press and release to the middle of the button, so handlers of mouse events run
  // too, unlike the click() call used for steps of a modal window.
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
  return {};
}

bool ScriptHost::shellOpen(std::string_view target) {
  // Nothing is opened; the call is only recorded and answered with the preset result. Such calls
  // are not matched against the script and use up no item.
  shown_.push_back("shell-open " + script::quoted(target));
  return shellOpenResult_;
}

bool ScriptHost::startDetached(std::string_view program, const std::vector<std::string>& args,
                               std::string_view folder) {
  std::string line = "start-program " + script::quoted(program);
  // Each argument is quoted on its own, so one with spaces can be told from two.
  for (const auto& a : args) line += " " + script::quoted(a);
  line += " in " + script::quoted(folder);
  shown_.push_back(line);
  return startDetachedResult_;
}

bool ScriptHost::openHelp(std::string_view address) {
  const std::string viewer = setting(HelpProgramSetting, "");
  // A setting that is present but empty counts as no viewer, and the address then follows the
  // shellOpen path and its preset result.
  if (viewer.empty()) return shellOpen(address);
  shown_.push_back("start-help " + script::quoted(viewer) + " " + script::quoted(address));
  ++helpWindows_;
  return true;
}

void ScriptHost::closeHelpWindows() {
  // No line is recorded when no viewer was started, so a needless call leaves no trace in the
  // record.
  if (helpWindows_ == 0) return;
  shown_.push_back("close-help " + std::to_string(helpWindows_));
  helpWindows_ = 0;
}

void ScriptHost::beep() {
  ++beeps_;
  shown_.push_back("beep");
}

std::string ScriptHost::setting(std::string_view name, std::string_view defaultValue) {
  // The map's comparator accepts a string_view directly, so the lookup builds no temporary string.
  const auto it = settings_.find(name);
  return it == settings_.end() ? std::string(defaultValue) : it->second;
}

void ScriptHost::setSetting(std::string_view name, std::string_view value) {
  settings_[std::string(name)] = std::string(value);
}

void ScriptHost::terminate() {
  // Only a flag: open windows close when their showModal loop next tests it, and new ones are
  // refused. Items and steps not yet played still count as a failure.
  terminated_ = true;
  shown_.push_back("terminate");
}

}  // namespace ui
