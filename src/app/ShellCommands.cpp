// The shell's command table: a map from an entry's name to its registered command.
#include "ShellCommands.h"

#include <utility>

#include "qjTyp.h"

namespace shell {

namespace {

using Table = std::map<std::string, Command, std::less<>>;

// Each of the three maps is a static inside its function, built at the first call, so a
// registration made during program start-up finds it ready. Commands, items and typed entries are
// separate maps, so a name used in one does not clash with the same name in another.
Table& table() {
  static Table t;
  return t;
}

Table& items() {
  static Table t;
  return t;
}

using TypedTable = std::map<std::string, std::any, std::less<>>;

TypedTable& typed() {
  static TypedTable t;
  return t;
}

}  // namespace

// An empty command may be stored; run, isRegistered and registeredNames then treat the entry as
// unregistered.
void registerCommand(const Entry<>& entry, Command command) { table()[std::string(entry.name)] = std::move(command); }

bool run(const Entry<>& entry, QWidget* owner) {
  const auto it = table().find(entry.name);
  if (it == table().end() || !it->second) {
    // Without this, a true left by an earlier dialog would read as acceptance of a window that was
    // not shown.
    if (entry.unregistered == WhenUnregistered::NotAccepted) qj.DialogAccepted = false;
    return false;
  }
  // A copy: the command may register or clear entries while it runs.
  const Command command = it->second;
  command(owner);
  return true;
}

bool isRegistered(const Entry<>& entry) {
  const auto it = table().find(entry.name);
  return it != table().end() && static_cast<bool>(it->second);
}

std::vector<std::string> registeredNames() {
  std::vector<std::string> names;
  for (const auto& [name, command] : table())
    if (command) names.push_back(name);
  return names;
}

std::vector<std::string> registeredItems() {
  std::vector<std::string> names;
  for (const auto& [name, command] : items())
    if (command) names.push_back(name);
  return names;
}

void clearCommands() {
  table().clear();
  items().clear();
  typed().clear();
}

namespace detail {

// The any must hold exactly the Handler type of the entry, since the typed run casts it back by
// exact type.
void registerTyped(std::string_view name, std::any handler) { typed()[std::string(name)] = std::move(handler); }

std::optional<std::any> findTyped(std::string_view name) {
  const auto it = typed().find(name);
  if (it == typed().end()) return std::nullopt;
  return it->second;
}

}  // namespace detail

void registerItem(std::string_view itemName, Command command) { items()[std::string(itemName)] = std::move(command); }

bool runItem(std::string_view itemName, QWidget* owner) {
  const auto it = items().find(itemName);
  if (it == items().end() || !it->second) return false;
  // Copied as in run: an item that replaces itself would otherwise destroy the callable being
  // executed.
  const Command command = it->second;
  command(owner);
  return true;
}

// The tables are copied, not emptied, so code in the scope starts with the entries already
// registered.
CommandTableScope::CommandTableScope() : saved_(table()), savedItems_(items()), savedTyped_(typed()) {}

// Everything registered inside the scope is dropped. Nested scopes must end in reverse order, or
// an older state would be overwritten.
CommandTableScope::~CommandTableScope() {
  table() = std::move(saved_);
  items() = std::move(savedItems_);
  typed() = std::move(savedTyped_);
}

}  // namespace shell
