// Script items and their description in the scenario syntax.
#include "script.h"

namespace ui::script {

namespace {

// Builds the item that warning, info, error and ask have in common. Fields not set here keep the
// defaults of Item; containing() changes one of them afterwards.
Item message(Icon icon, Buttons buttons, Answer answer, std::string caption, std::string text) {
  Item i;
  i.kind = Kind::Message;
  i.icon = icon;
  i.buttons = buttons;
  i.answer = answer;
  i.caption = std::move(caption);
  i.text = std::move(text);
  return i;
}

// The control goes into name and the value into text. Commands and run steps use name too, for the
// command's name and the description, because describe() reads them from there.
Item step(Kind kind, std::string control, std::string value = {}) {
  Item i;
  i.kind = kind;
  i.name = std::move(control);
  i.text = std::move(value);
  return i;
}

const char* iconWord(Icon icon) {
  switch (icon) {
    case Icon::Warning: return "warning";
    case Icon::Information: return "info";
    case Icon::Question: return "question";
    case Icon::Error: return "error";
  }
  return "?";
}

// A missing reply and an empty one differ: no value gives the bare word cancel, an empty string
// gives a pair of quotes.
std::string replyText(const std::optional<std::string>& reply) { return reply ? script::quoted(*reply) : "cancel"; }

}  // namespace

Item warning(std::string caption, std::string text) {
  return message(Icon::Warning, Buttons::Ok, Answer::Ok, std::move(caption), std::move(text));
}
Item info(std::string caption, std::string text) {
  return message(Icon::Information, Buttons::Ok, Answer::Ok, std::move(caption), std::move(text));
}
Item error(std::string caption, std::string text) {
  return message(Icon::Error, Buttons::Ok, Answer::Ok, std::move(caption), std::move(text));
}
// The caller picks the icon; `yes` becomes the stored answer, which describe() prints as the last
// word.
Item ask(Icon icon, std::string caption, std::string text, bool yes) {
  return message(icon, Buttons::YesNo, yes ? Answer::Yes : Answer::No, std::move(caption), std::move(text));
}

// Works on a copy of an item already built, so it wraps another call: containing(warning("A",
// "b")) is described as warning "A" containing "b". describe() looks at the flag for messages
// only.
Item containing(Item message) {
  message.textContains = true;
  return message;
}

Item input(std::string caption, std::string prompt, std::optional<std::string> reply) {
  Item i;
  i.kind = Kind::Input;
  i.caption = std::move(caption);
  i.text = std::move(prompt);
  i.reply = std::move(reply);
  return i;
}

Item openFile(std::optional<std::string> path) {
  Item i;
  i.kind = Kind::OpenFile;
  i.reply = std::move(path);
  return i;
}

Item saveFile(std::optional<std::string> path) {
  Item i;
  i.kind = Kind::SaveFile;
  i.reply = std::move(path);
  return i;
}

// The steps are held inside the item in the order given. describe() prints only the window's name,
// so a caller that wants the steps described has to go through them itself.
Item window(std::string name, Items steps) {
  Item i;
  i.kind = Kind::Window;
  i.name = std::move(name);
  i.steps = std::move(steps);
  return i;
}

Item set(std::string control, std::string value) { return step(Kind::Set, std::move(control), std::move(value)); }
Item keys(std::string control, std::string keys) { return step(Kind::Keys, std::move(control), std::move(keys)); }
// The empty name marks keys without a control; describe() then leaves the name and its space out.
Item keys(std::string keys) { return step(Kind::Keys, {}, std::move(keys)); }
Item click(std::string control) { return step(Kind::Click, std::move(control)); }
// Setting the point is what makes describe() add the coordinates: click("Grid", 10, 20) becomes
// click Grid 10 20.
Item click(std::string control, int x, int y) {
  Item i = step(Kind::Click, std::move(control));
  i.at = Item::Point{x, y};
  return i;
}
Item command(std::string name) { return step(Kind::Command, std::move(name)); }
Item close() { return step(Kind::Close, {}); }
Item check(std::string control, std::string value) { return step(Kind::Check, std::move(control), std::move(value)); }
Item visible(std::string control) { return step(Kind::Visible, std::move(control)); }
Item enabled(std::string control) { return step(Kind::Enabled, std::move(control)); }
// Shares its kind with enabled(), which leaves the flag at Item's default; the two differ only
// while that default is true. hidden() and visible() depend on their flag in the same way.
Item disabled(std::string control) {
  Item i = step(Kind::Enabled, std::move(control));
  i.enabled = false;
  return i;
}
Item hidden(std::string control) {
  Item i = step(Kind::Visible, std::move(control));
  i.visible = false;
  return i;
}
Item focused(std::string control) { return step(Kind::Focused, std::move(control)); }
// The text goes into caption, not into text as for other steps, and describe() reads it there.
Item caption(std::string text) {
  Item i = step(Kind::Caption, {});
  i.caption = std::move(text);
  return i;
}
Item run(std::string description, std::function<std::string(QDialog&)> fn) {
  Item i = step(Kind::Run, std::move(description));
  i.run = std::move(fn);
  return i;
}

// Goes over the text once, so the backslashes it adds are not escaped again. A backslash in the
// text is doubled, which keeps a literal \n (two characters) distinct from a line break. Other
// characters pass through unchanged, including the bytes of UTF-8 letters.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

// Names are written without quotes and texts with them, so line breaks in a text do not split the
// description.
std::string describe(const Item& item) {
  switch (item.kind) {
    case Kind::Message: {
      const std::string text = (item.textContains ? "containing " : "") + script::quoted(item.text);
      // Only a Yes/No message starts with ask and ends with its answer; any answer other than Yes
      // prints as no.
      if (item.buttons == Buttons::YesNo)
        return std::string("ask ") + iconWord(item.icon) + " " + script::quoted(item.caption) + " " + text +
               (item.answer == Answer::Yes ? " yes" : " no");
      return std::string(iconWord(item.icon)) + " " + script::quoted(item.caption) + " " + text;
    }
    case Kind::Input:
      return "input " + script::quoted(item.caption) + " " + script::quoted(item.text) + " " + replyText(item.reply);
    case Kind::OpenFile: return "open-file " + replyText(item.reply);
    case Kind::SaveFile: return "save-file " + replyText(item.reply);
    case Kind::Window: return "window " + item.name;
    case Kind::Set: return "set " + item.name + " " + script::quoted(item.text);
    case Kind::Keys: return "keys " + (item.name.empty() ? std::string() : item.name + " ") + script::quoted(item.text);
    case Kind::Click:
      return "click " + item.name +
             (item.at ? " " + std::to_string(item.at->x) + " " + std::to_string(item.at->y) : std::string());
    case Kind::Command: return "command " + item.name;
    case Kind::Close: return "close";
    case Kind::Check: return "check " + item.name + " " + script::quoted(item.text);
    case Kind::Visible: return (item.visible ? "visible " : "hidden ") + item.name;
    case Kind::Enabled: return (item.enabled ? "enabled " : "disabled ") + item.name;
    case Kind::Focused: return "focused " + item.name;
    case Kind::Caption: return "caption " + script::quoted(item.caption);
    case Kind::Run: return "run " + item.name;
  }
  // Reached only by a kind that no case above handles.
  return "?";
}

}  // namespace ui::script
