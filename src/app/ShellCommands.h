// The shell's command table: the windows and routines that one folder of the program opens in another folder it
// cannot link. src/app sits below the subsystem folders (src/masterdata, src/journal, src/statements, ...), yet
// the main window and the print dispatcher open their windows, and the subsystems open each other's windows
// (the chart of accounts runs the analytics window). So every such window or routine is an entry of this table,
// keyed by its name: the folder that builds it registers a callable under the name, the callers run the name.
//
// The names, each with its contract (who runs it, what it reads and leaves in the program-wide state `qj`), are
// declared in ShellEntryPoints.h. A callable takes the window that opens it (the owner of the window it shows, or
// nullptr); everything else passes through `qj`, as between all windows of the program. An entry no folder has
// registered does the least its callers need: nothing, or for an entry whose callers read DialogAccepted, "not
// accepted".
//
// The table is program-wide, like `qj`: the program entry and the scenario runner fill it once through
// RegisterProgramCommands() (src/program), which calls the registration function of every folder
// (RegisterAppCommands, RegisterMasterdataCommands, ...). A test fills it by calling one of those functions or
// by registering stand-ins, inside a CommandTableScope that puts the table back as it was.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace shell {

// What an entry does while no folder has registered it.
enum class WhenUnregistered {
  DoesNothing,  // nothing at all
  NotAccepted,  // DialogAccepted := false, as a window the user cancelled leaves it
};

// The name of an entry and its behaviour while it is unregistered (declared in ShellEntryPoints.h).
struct Entry {
  std::string_view name;
  WhenUnregistered unregistered = WhenUnregistered::DoesNothing;
};

// A registered entry: runs the window or routine, `owner` being the window that opens it (may be nullptr).
using Command = std::function<void(QWidget* owner)>;

// Registers `command` under the entry's name, replacing what was registered under it before.
void registerCommand(const Entry& entry, Command command);

// Runs the entry with `owner`; an unregistered entry does what its declaration says. True when a registered
// command ran.
bool run(const Entry& entry, QWidget* owner);

// Whether a command is registered under the entry's name.
bool isRegistered(const Entry& entry);

// The names of the registered entries, in the order of their names (a test that opens every window of the
// table walks them).
std::vector<std::string> registeredNames();

// Empties the table: every entry does its unregistered behaviour again.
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
};

}  // namespace shell
