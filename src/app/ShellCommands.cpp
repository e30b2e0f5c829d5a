// The shell's command table: a map from an entry's name to its registered command.
#include "ShellCommands.h"

#include <utility>

#include "qjTyp.h"

namespace shell {

namespace {

using Table = std::map<std::string, Command, std::less<>>;

Table& table() {
  static Table t;
  return t;
}

}  // namespace

void registerCommand(const Entry& entry, Command command) { table()[std::string(entry.name)] = std::move(command); }

bool run(const Entry& entry, QWidget* owner) {
  const auto it = table().find(entry.name);
  if (it == table().end() || !it->second) {
    if (entry.unregistered == WhenUnregistered::NotAccepted) qj.DialogAccepted = false;
    return false;
  }
  // A copy: the command may register or clear entries while it runs.
  const Command command = it->second;
  command(owner);
  return true;
}

bool isRegistered(const Entry& entry) {
  const auto it = table().find(entry.name);
  return it != table().end() && static_cast<bool>(it->second);
}

void clearCommands() { table().clear(); }

CommandTableScope::CommandTableScope() : saved_(table()) {}

CommandTableScope::~CommandTableScope() { table() = std::move(saved_); }

}  // namespace shell
