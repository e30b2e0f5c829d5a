// Scenario files: lines to commands, blocks to script items.
#include "ScenarioFile.h"

#include <charconv>
#include <sstream>

namespace scenario {

namespace s = ui::script;

namespace {

// Turns the text of a scenario file into commands in two stages. parseScenario has splitLine cut
// each line into words, puts the program folder in for its placeholder and drops lines without
// words. Reader then walks the remaining lines with one position, which nested blocks move forward
// as they read. A mistake at either stage throws ScenarioError with the file and line, so the
// caller gets the complete list or nothing.
struct Line {
  int number;
  std::vector<std::string> words;
};

// Each line handed in must have at least one word, because words[0] is read without a check. The
// position only moves forward, so commands() gives its result once.
class Reader {
 public:
  Reader(std::vector<Line> lines, std::string fileName, std::string programFolder, TakesBlock takesBlock)
      : lines_(std::move(lines)),
        file_(std::move(fileName)),
        folder_(std::move(programFolder)),
        takesBlock_(std::move(takesBlock)) {}

  std::vector<Command> commands() {
    std::vector<Command> out;
    while (at_ < lines_.size()) {
      // References to lines stay valid through the nested reads below, since lines_ is not changed
      // after construction.
      const Line& l = lines_[at_++];
      Command c;
      c.verb = l.words[0];
      c.args.assign(l.words.begin() + 1, l.words.end());
      c.line = l.number;
      if (c.verb == "start") {
        if (c.args.empty()) fail(l, "start needs the name of an entry point");
        // A "start" has a block even when nothing is expected, so its "end" is required. On return
        // the position is just past that "end".
        c.interactions = items(l, false);
      } else if (takesBlock_ && takesBlock_(c.verb)) {
        // The callback may be empty, as it is by default in parseScenario, and calling an empty
        // std::function throws; hence the test before the call.
        c.block = blockLines(l);
      } else if (c.verb == "end" || c.verb == "window") {
        // Also reached when a verb that takes no block is followed by one. Other unknown verbs
        // pass through here and are left to whoever runs the commands.
        fail(l, "\"" + c.verb + "\" outside a start block");
      }
      out.push_back(std::move(c));
    }
    return out;
  }

 private:
  [[noreturn]] void fail(const Line& l, const std::string& what) const {
    throw ScenarioError(file_ + ":" + std::to_string(l.number) + ": " + what);
  }

  std::string where(const Line& l) const { return file_ + ":" + std::to_string(l.number); }

  // n counts the words after the step's name: "ask" with n = 4 needs a line of five words.
  void arity(const Line& l, std::size_t n, const char* usage) const {
    if (l.words.size() != n + 1) fail(l, std::string("usage: ") + usage);
  }

  // The quotes are gone by now, so a quoted "cancel" also means cancelling and cannot be given as
  // a typed text.
  std::optional<std::string> reply(const std::string& word) const {
    return word == "cancel" ? std::nullopt : std::optional(word);
  }

  // With the folder "/tmp/p", "a.txt" becomes "/tmp/p/a.txt"; a path that begins with "/" is kept.
  std::optional<std::string> path(const std::string& word) const {
    if (word == "cancel") return std::nullopt;
    if (!word.empty() && word[0] == '/') return word;
    return folder_ + "/" + word;
  }

  // The lines of a command's block, up to its "end".
  std::vector<std::vector<std::string>> blockLines(const Line& open) {
    std::vector<std::vector<std::string>> out;
    while (true) {
      // Names the line that opened the block, since the end of the file would not show which block
      // was left open.
      if (at_ >= lines_.size()) fail(open, "this block has no \"end\"");
      const Line& l = lines_[at_++];
      // Only "end" standing alone closes the block; "end 5" is kept as a line of data. The lines
      // are not checked here, as their meaning belongs to the command.
      if (l.words.size() == 1 && l.words[0] == "end") return out;
      out.push_back(l.words);
    }
  }

  // The items up to the "end" that closes the block opened on line `open`; window steps only inside windows.
  s::Items items(const Line& open, bool inWindow) {
    // Calls itself for each window, so windows can be nested and each level consumes its own
    // "end".
    s::Items out;
    while (true) {
      if (at_ >= lines_.size()) fail(open, "this block has no \"end\"");
      const Line& l = lines_[at_++];
      const std::string& v = l.words[0];
      const auto& w = l.words;
      s::Item item;
      if (v == "end") {
        // Unlike in a command's block, further words after "end" are an error here.
        arity(l, 0, "end");
        return out;
      } else if (v == "warning" || v == "info" || v == "error") {
        arity(l, 2, "warning|info|error CAPTION TEXT");
        item = v == "warning" ? s::warning(w[1], w[2]) : v == "info" ? s::info(w[1], w[2]) : s::error(w[1], w[2]);
      } else if (v == "ask") {
        arity(l, 4, "ask warning|info|question|error CAPTION TEXT yes|no");
        // Has no starting value: the last branch below does not return, so the icon is set
        // whenever the code goes on.
        ui::Icon icon;
        if (w[1] == "warning") icon = ui::Icon::Warning;
        else if (w[1] == "info") icon = ui::Icon::Information;
        else if (w[1] == "question") icon = ui::Icon::Question;
        else if (w[1] == "error") icon = ui::Icon::Error;
        else fail(l, "the icon of a question is warning, info, question or error");
        if (w[4] != "yes" && w[4] != "no") fail(l, "a question is answered yes or no");
        item = s::ask(icon, w[2], w[3], w[4] == "yes");
      } else if (v == "input") {
        arity(l, 3, "input CAPTION PROMPT TEXT|cancel");
        item = s::input(w[1], w[2], reply(w[3]));
      } else if (v == "open-file" || v == "save-file") {
        arity(l, 1, "open-file|save-file PATH|cancel");
        item = v == "open-file" ? s::openFile(path(w[1])) : s::saveFile(path(w[1]));
      } else if (v == "window") {
        arity(l, 1, "window NAME");
        // Handled before the inWindow test, so a window may stand directly in a start block as
        // well as inside another window.
        item = s::window(w[1], items(l, true));
      } else if (!inWindow) {
        // The steps below act on a window. Directly in a start block a misspelt word ends here
        // too, and not at "unknown step".
        fail(l, "\"" + v + "\" is not an interaction (window steps go inside a window block)");
      } else if (v == "set") {
        arity(l, 2, "set CONTROL VALUE");
        item = s::set(w[1], w[2]);
      } else if (v == "keys") {
        // One word is the keys alone, two are the control and then the keys, so the meaning of
        // w[1] depends on the count.
        if (w.size() == 2) item = s::keys("", w[1]);
        else if (w.size() == 3) item = s::keys(w[1], w[2]);
        else fail(l, "usage: keys [CONTROL] KEYS");
      } else if (v == "click") {
        if (w.size() == 2) {
          item = s::click(w[1]);
        } else if (w.size() == 4) {
          const auto number = [&](const std::string& word) {
            int n = 0;
            // from_chars stops at the first character that does not fit: "12px" gives 12 without
            // an error, so the end has to be compared as well. A leading "-" is accepted, a
            // leading "+" is not.
            const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
            if (ec != std::errc() || end != word.data() + word.size()) fail(l, "\"" + word + "\" is not a number");
            return n;
          };
          item = s::click(w[1], number(w[2]), number(w[3]));
        } else {
          fail(l, "usage: click CONTROL [X Y]");
        }
      } else if (v == "command") {
        arity(l, 1, "command NAME");
        item = s::command(w[1]);
      } else if (v == "close") {
        arity(l, 0, "close");
        item = s::close();
      } else if (v == "check") {
        arity(l, 2, "check CONTROL VALUE");
        item = s::check(w[1], w[2]);
      } else if (v == "visible" || v == "hidden" || v == "focused") {
        arity(l, 1, "visible|hidden|focused CONTROL");
        item = v == "visible" ? s::visible(w[1]) : v == "hidden" ? s::hidden(w[1]) : s::focused(w[1]);
      } else if (v == "enabled" || v == "disabled") {
        arity(l, 1, "enabled|disabled CONTROL");
        item = v == "enabled" ? s::enabled(w[1]) : s::disabled(w[1]);
      } else if (v == "caption") {
        arity(l, 1, "caption TEXT");
        item = s::caption(w[1]);
      } else {
        fail(l, "unknown step \"" + v + "\"");
      }
      // Set here once for whichever step was built. The steps inside a window already have their
      // own places from the nested call; the window itself gets its opening line.
      item.where = where(l);
      out.push_back(std::move(item));
    }
  }

  std::vector<Line> lines_;
  // The next line to read, shared by commands(), blockLines() and items(); that is how a caller
  // goes on after a block.
  std::size_t at_ = 0;
  std::string file_;
  std::string folder_;
  TakesBlock takesBlock_;
};

}  // namespace

// A quoted text becomes one word without its quotes, and "" gives an empty word that still counts
// as an argument. A carriage return is treated as a blank, so files with Windows line ends read
// the same.
std::vector<std::string> splitLine(const std::string& line, const std::string& where) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size()) break;
    // "#" starts a comment only as the first thing on the line: in "var X #1" the "#1" is a value.
    if (words.empty() && line[i] == '#') break;
    std::string word;
    // A quote opens a text only at the start of a word; in ab"c it is an ordinary character.
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c != '\\') {
          word += c;
          continue;
        }
        // A backslash as the last character leaves the text open, so it is reported below as a
        // missing closing quote.
        if (i >= line.size()) break;
        const char e = line[i++];
        switch (e) {
          case 'r': word += '\r'; break;
          case 'n': word += '\n'; break;
          case 't': word += '\t'; break;
          case '"': word += '"'; break;
          case '\\': word += '\\'; break;
          default: throw ScenarioError(where + ": unknown escape \\" + std::string(1, e));
        }
      }
      // A text cannot run on to the next line; a line break inside it is written \n.
      if (!closed) throw ScenarioError(where + ": a text without its closing \"");
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::vector<Command> parseScenario(const std::string& text, const std::string& fileName,
                                   const std::string& programFolder, const TakesBlock& takesBlock) {
  std::vector<Line> lines;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Blank and comment lines count too, so the numbers in messages match the file.
    ++number;
    // Split before the folder is put in, so blanks or backslashes in its path can neither break a
    // word apart nor be read as escapes. The search below goes on after the inserted path, so it
    // ends even if the path contains the placeholder.
    auto words = splitLine(raw, fileName + ":" + std::to_string(number));
    // "$PROGRAM" stands for the scenario's program folder (messages and variables that name a path).
    for (std::string& word : words)
      for (std::size_t at = word.find("$PROGRAM"); at != std::string::npos; at = word.find("$PROGRAM", at))
        word.replace(at, 8, programFolder), at += programFolder.size();
    // Dropping the lines without words is what lets Reader use words[0] freely.
    if (!words.empty()) lines.push_back(Line{number, std::move(words)});
  }
  return Reader(std::move(lines), fileName, programFolder, takesBlock).commands();
}

}  // namespace scenario
