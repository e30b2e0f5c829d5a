// The script a ScriptHost plays: the interactions the program is expected to start (message boxes, input
// boxes, file dialogs, modal windows), each with the user's answer, and for each window the steps the user takes
// in it (set a control's value, type keys, click, check what is shown) until one of them closes it.
//
// Items are written in the order they happen. A window's steps hold the interactions that its steps cause, right
// after the step that causes them, and a nested window's own steps inside it:
//
//   window("TDataQueryDlgH", {
//       set("ToEdit", "2019-01-01"),
//       click("OkBtn"),
//       warning("Uwaga !", "Data \"Do\" nie może być wcześniejsza od daty \"Od\" "),
//       focused("ToEdit"),
//       set("ToEdit", "2019-03-31"),
//       click("OkBtn"),
//   })
//
// describe() writes an item in the syntax of the scenario files (tests/scenarios/README.md).
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host.h"

class QDialog;

namespace ui::script {

enum class Kind {
  // Interactions the program starts
  Message,
  Input,
  OpenFile,
  SaveFile,
  Window,
  // Steps of the user inside a window
  Set,
  Keys,
  Click,
  Close,
  Check,
  Visible,
  Focused,
  Caption,
  Run,
  Enabled,
  Command,
};

struct Item {
  Kind kind = Kind::Message;
  Icon icon = Icon::Warning;                 // Message
  Buttons buttons = Buttons::Ok;             // Message
  Answer answer = Answer::Ok;                // Message
  std::string caption;                       // Message, Input; the expected text of Caption
  std::string text;                          // Message text, Input prompt; the value of Set, Keys, Check
  bool textContains = false;                 // Message: the text shown need only contain `text`
  std::optional<std::string> reply;          // Input text, OpenFile and SaveFile path; nothing: the user cancels
  std::string name;                          // Window name; the control of Set, Keys, Click, Check, Visible, Focused
  bool visible = true;                       // Visible: shown (true) or hidden (false)
  bool enabled = true;                       // Enabled: usable (true) or disabled (false)
  struct Point {
    int x = 0;
    int y = 0;
  };
  std::optional<Point> at;                   // Click: the point of the control clicked (none: a button's click)
  std::vector<Item> steps;                   // Window
  std::function<std::string(QDialog&)> run;  // Run: returns "" or what went wrong
  std::string where;                         // where the item was written ("file.scn:12"), for reports

  bool isInteraction() const { return kind <= Kind::Window; }
};

using Items = std::vector<Item>;

// A warning (exclamation, OK), information (OK) or error (OK) box with this caption and text.
Item warning(std::string caption, std::string text);
Item info(std::string caption, std::string text);
Item error(std::string caption, std::string text);
// A Yes/No question with the given icon, answered Yes (true) or No.
Item ask(Icon icon, std::string caption, std::string text, bool yes);
// The message box `message` whose text need only contain the message's text (for a text that carries a
// temporary folder or a system error's wording); icon, buttons and caption are matched as they stand.
Item containing(Item message);
// The input box, answered with a text or cancelled (nothing).
Item input(std::string caption, std::string prompt, std::optional<std::string> reply);
// File dialogs, answered with a path or cancelled (nothing).
Item openFile(std::optional<std::string> path);
Item saveFile(std::optional<std::string> path);
// A modal window (its objectName or class name) and the steps played while it is open.
Item window(std::string name, Items steps);

// The control's value set as the user would leave it (edits: the text shown; lists: an item's text; check
// boxes: "1" or "0").
Item set(std::string control, std::string value);
// Keys typed into the control (entered first the way Tab enters it: an edit's text is selected, so typing
// replaces it), or into the focused control when `control` is empty. Characters stand for themselves; {Enter}, {Tab}, {Esc}, {Up}, {Down}, {Left}, {Right}, {Home},
// {End}, {Backspace}, {Del}, {Ins}, {Space}, {F1}..{F12} name keys; "Alt+", "Ctrl+", "Shift+" prefix them
// ({Alt+Down}, {Ctrl+Enter}); {{} types "{".
Item keys(std::string control, std::string keys);
Item keys(std::string keys);
// A mouse click on a button (it takes the focus when it can).
Item click(std::string control);
// A mouse click at the point (x, y) of any control, in pixels from its left and top edges (a negative x or y counts
// from its right or bottom edge): the control takes the focus as a click gives it (a click into a box).
Item click(std::string control, int x, int y);
// A ribbon button, menu entry or pop-up menu entry of the window (any QAction or button of that objectName) used
// as the user would: it must be shown and enabled, and a menu entry's menu must be reachable.
Item command(std::string name);
// The close button of the title bar.
Item close();
// What the control shows (see widgetText) equals `value`.
Item check(std::string control, std::string value);
Item visible(std::string control);
Item hidden(std::string control);
// The control can be used / is disabled.
Item enabled(std::string control);
Item disabled(std::string control);
Item focused(std::string control);
Item caption(std::string text);
// A step of the test's own; returns "" or what went wrong.
Item run(std::string description, std::function<std::string(QDialog&)> fn);

// The item as a scenario line ("warning \"Uwaga !\" \"text\"").
std::string describe(const Item& item);
// A text in double quotes with \" \\ \r \n \t escaped.
std::string quoted(std::string_view text);

}  // namespace ui::script
