// Reading a scenario file (the format is described in tests/scenarios/README.md) into its commands. A command
// is one line of words and quoted texts; a "start" command carries the block of interactions expected while
// its entry point runs, written in the ScriptHost's script language and closed by "end".
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/script.h"

namespace scenario {

struct Command {
  std::string verb;
  std::vector<std::string> args;
  ui::script::Items interactions;               // "start" only
  std::vector<std::vector<std::string>> block;  // the lines up to "end" of a command that takes a block
  int line = 0;
};

// A mistake in a scenario file, with its file and line.
class ScenarioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether a command verb takes a block of lines closed by "end" ("table", "expect-rows").
using TakesBlock = std::function<bool(const std::string& verb)>;

// The commands of the file's text. Relative paths of file dialog answers are taken in `programFolder`, and
// "$PROGRAM" in any word or text is replaced by it.
// `fileName` names the file in error messages and in the script items' places.
std::vector<Command> parseScenario(const std::string& text, const std::string& fileName,
                                   const std::string& programFolder, const TakesBlock& takesBlock = {});

// The words and quoted texts of one line ("\"" opens a text with the escapes \" \\ \r \n \t); a line that is
// blank or begins with "#" has none.
std::vector<std::string> splitLine(const std::string& line, const std::string& where);

}  // namespace scenario
