// The shell's command table: the windows and routines that one folder of the program opens in another folder it
// cannot link. src/app sits below the subsystem folders (src/masterdata, src/journal, src/statements, ...), yet
// the main window and the print dispatcher open their windows, and the subsystems open each other's windows
// (the chart of accounts runs the analytics window). So every such window or routine is an entry of this table,
// keyed by its name: the folder that builds it registers a callable under the name, the callers run the name.
//
// The names, each with its contract, are declared in ShellEntryPoints.h. Two kinds of entries share the table:
//
//   * a command, Entry<> (Entry with no types): a callable that takes the window that opens it (the owner of the
//     window it shows, or nullptr); everything else passes through `qj`, and the entry's comment says what it
//     reads and leaves there. An unregistered command does the least its callers need: nothing, or for a command
//     whose callers read DialogAccepted, "not accepted".
//   * a typed entry, Entry<Request, Result>: a callable that takes the owner and a Request (a plain struct) and
//     gives back a Result (a plain struct) or nothing (the user cancelled, or nothing was found). The contract is
//     in the types; the caller neither sets nor reads `qj` to talk to the window. An unregistered typed entry
//     gives nothing.
//
// The table is program-wide, like `qj`: the program entry and the scenario runner fill it once through
// RegisterProgramCommands() (src/program), which calls the registration function of every folder
// (RegisterAppCommands, RegisterMasterdataCommands, ...). A test fills it by calling one of those functions or
// by registering stand-ins, inside a CommandTableScope that puts the table back as it was.
#pragma once

#include <any>
#include <cassert>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class QWidget;

namespace shell {

// What an entry does while no folder has registered it.
enum class WhenUnregistered {
  DoesNothing,  // nothing at all
  NotAccepted,  // DialogAccepted := false, as a window the user cancelled leaves it
};

// A typed entry: its name; Request and Result are the plain structs it takes and gives back.
template <class Request = void, class Result = void>
struct Entry {
  std::string_view name;
};

// A command: the name of an entry and its behaviour while it is unregistered (declared in ShellEntryPoints.h).
template <>
struct Entry<void, void> {
  std::string_view name;
  WhenUnregistered unregistered = WhenUnregistered::DoesNothing;
};
// `Entry{"Name"}` and `Entry{"Name", NotAccepted}` are commands.
Entry(std::string_view)->Entry<>;
Entry(std::string_view, WhenUnregistered)->Entry<>;

// A registered entry: runs the window or routine, `owner` being the window that opens it (may be nullptr).
using Command = std::function<void(QWidget* owner)>;

// Registers `command` under the entry's name, replacing what was registered under it before.
void registerCommand(const Entry<>& entry, Command command);

// Runs the entry with `owner`; an unregistered entry does what its declaration says. True when a registered
// command ran.
bool run(const Entry<>& entry, QWidget* owner);

// Whether a command is registered under the entry's name.
bool isRegistered(const Entry<>& entry);

// ---- typed entries -------------------------------------------------------------------------------------------

// A registered typed entry: runs the window or routine over `owner` (may be nullptr) with the request; gives back
// the result, or nothing.
template <class Request, class Result>
using Handler = std::function<std::optional<Result>(QWidget* owner, const Request& request)>;

namespace detail {
// The typed table: each handler kept as a std::any holding its Handler<Request, Result>.
void registerTyped(std::string_view name, std::any handler);
// The handler registered under the name, or nothing (a copy: the handler may register entries while it runs).
std::optional<std::any> findTyped(std::string_view name);
}  // namespace detail

// Registers `handler` under the typed entry's name, replacing what was registered under it before.
template <class Request, class Result>
void registerEntry(const Entry<Request, Result>& entry, std::type_identity_t<Handler<Request, Result>> handler) {
  detail::registerTyped(entry.name, std::any(std::move(handler)));
}

// Runs the typed entry with `owner` and `request`: the registered handler's result; nothing while no handler is
// registered.
template <class Request, class Result>
std::optional<Result> run(const Entry<Request, Result>& entry, QWidget* owner, const Request& request) {
  const std::optional<std::any> found = detail::findTyped(entry.name);
  if (!found) return std::nullopt;
  const auto* handler = std::any_cast<Handler<Request, Result>>(&*found);
  assert(handler && "a typed entry registered with other types under the same name");
  if (!handler || !*handler) return std::nullopt;
  return (*handler)(owner, request);
}

// Whether a handler is registered under the typed entry's name.
template <class Request, class Result>
bool isRegistered(const Entry<Request, Result>& entry) {
  return detail::findTyped(entry.name).has_value();
}

// The names of the registered entries, in the order of their names (a test that opens every window of the
// table walks them).
std::vector<std::string> registeredNames();

// Empties the table (commands, typed entries and items): every entry does its unregistered behaviour again.
void clearCommands();

// ---- items of the main window that another folder owns -------------------------------------------------------
// An item of the main window's ribbon or menus whose command belongs to another folder (the new-document items
// of the journal, ShellEntryPoints.h) is registered under the item's name by that folder; the main window runs
// an item it does not know itself by its name. Items live beside the entries, in the same table's keeping
// (clearCommands, CommandTableScope), under names of their own.

// Registers `command` under the item's name, replacing what was registered under it before.
void registerItem(std::string_view itemName, Command command);
// Runs the item's command with `owner`; false when none is registered under the name.
bool runItem(std::string_view itemName, QWidget* owner);

// The names of the registered items, in the order of their names.
std::vector<std::string> registeredItems();

// Keeps the table as it is at construction and puts it back at destruction (tests register stand-ins in one).
class CommandTableScope {
 public:
  CommandTableScope();
  ~CommandTableScope();
  CommandTableScope(const CommandTableScope&) = delete;
  CommandTableScope& operator=(const CommandTableScope&) = delete;

 private:
  std::map<std::string, Command, std::less<>> saved_;
  std::map<std::string, Command, std::less<>> savedItems_;
  std::map<std::string, std::any, std::less<>> savedTyped_;
};

}  // namespace shell
