// The scenario runner: plays one scenario file in-process, on a fresh temporary program folder, under a
// ScriptHost on Qt's offscreen platform, and says whether everything happened as written.
//
// Two registries make the format grow with the program:
//   entry points - what "start NAME ARGS..." starts (a shared dialog, later the whole program);
//   commands     - further top-level lines ("table" and "expect-rows" for table rows, with a block of lines).
// Code that brings a new window or check registers it in registerEntryPoints() (EntryPoints.cpp).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/scripthost.h"

namespace scenario {

// The arguments of a line, with conversions that name the line's usage when they fail.
class Args {
 public:
  using Block = std::vector<std::vector<std::string>>;
  Args(std::vector<std::string> values, std::string usage, Block block = {})
      : values_(std::move(values)), usage_(std::move(usage)), block_(std::move(block)) {}
  std::size_t size() const { return values_.size(); }
  // Throws a usage error unless there are exactly n arguments.
  void expectCount(std::size_t n) const;
  const std::string& text(std::size_t i) const;
  int whole(std::size_t i) const;
  // The lines of the command's block (commands added with a block only), each as its words.
  const Block& block() const { return block_; }
  // Throws a usage error with `what` added.
  [[noreturn]] void fail(const std::string& what) const;

 private:
  std::vector<std::string> values_;
  std::string usage_;
  Block block_;
};

// What a command works with.
struct Context {
  std::string programFolder;  // without a trailing "/"
  ui::ScriptHost& host;
};

using EntryPoint = std::function<void(const Args&)>;
// A command returns "" or what went wrong.
using CommandHandler = std::function<std::string(const Args&, Context&)>;

// `usage` is shown when the arguments do not fit ("AskDateRange LABEL SINGLEDATE FROMYEARSTART").
void addEntryPoint(const std::string& name, const std::string& usage, EntryPoint entry);
// A command `withBlock` is followed by lines up to a line "end", which it receives as Args::block().
void addCommand(const std::string& verb, const std::string& usage, CommandHandler handler, bool withBlock = false);

// Runs `cleanup` when the current scenario ends (passed or not), before its program folder is removed: an entry
// point that leaves something running (the main window) ends it here.
void atScenarioEnd(std::function<void()> cleanup);

// The entry points and commands of the program, registered once.
void registerEntryPoints();

// Plays the scenario file; "" when it passed, else the report (file, line, what went wrong).
std::string runScenarioFile(const std::string& path);

}  // namespace scenario
