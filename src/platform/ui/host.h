// The UI host: every question the program puts to the user, and every call it makes to the desktop, goes through
// one service. Message boxes, the plain input box, the open and save file dialogs, the modal show of a window,
// the shell's "open", the help pages and their viewers, the detached start of another program, the beep, the one
// stored setting and the end of the program. The running program installs a QtHost; tests and scenarios install a ScriptHost, which plays the
// user's answers from a script. The current host is process-wide (host()); installing one also routes
// sys::beep() to it.
//
// Texts are UTF-8. Lines of a message are joined by "\r" (the program's convention); the Qt host shows them as
// lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QDialog;

namespace ui {

// The modal result of a window, with the numbering of the desktop platform the books were kept with.
enum ModalResult : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
};

// The icon of a message box.
enum class Icon { Warning, Information, Question, Error };

// The buttons of a message box: OK alone, or Yes and No ("Tak", "Nie").
enum class Buttons { Ok, YesNo };

enum class Answer { Ok, Yes, No };

// An open or save file dialog as the windows describe it.
struct FileRequest {
  std::string title;
  // Desktop-style filter: description and pattern pairs separated by "|" ("Nazwa pliku|*.csv"); blanks around
  // "|" do not matter; several patterns of one pair are separated by ";".
  std::string filter;
  std::string folder;            // the folder the dialog opens in
  std::string defaultExtension;  // without the dot, added to a typed name that has none
  std::string fileName;          // preset name; a wildcard ("*_KP_KW_IMP.CSV") filters the list
  bool mustExist = true;         // open: only an existing file can be chosen
};

// The setting that names the program's help viewer (empty: the desktop's browser).
inline constexpr const char* HelpProgramSetting = "HelpProgram";

class Host {
 public:
  virtual ~Host() = default;

  // A message box; Buttons::Ok answers Answer::Ok, Buttons::YesNo answers Yes or No.
  virtual Answer message(Icon icon, Buttons buttons, std::string_view caption, std::string_view text) = 0;

  // The plain input box: the typed text, or `defaultText` when the user cancels.
  virtual std::string inputBox(std::string_view caption, std::string_view prompt, std::string_view defaultText) = 0;

  // The chosen file's path, or nothing when the user cancels.
  virtual std::optional<std::string> openFileName(const FileRequest& request) = 0;
  virtual std::optional<std::string> saveFileName(const FileRequest& request) = 0;

  // Shows the window modally and returns its modal result when it has closed (mrCancel without showing it once
  // the program is ending).
  virtual int showModal(QDialog& window) = 0;

  // Opens a file or a web address with the program the desktop associates with it.
  virtual bool shellOpen(std::string_view target) = 0;

  // Starts a program in the given working folder and does not wait for it.
  virtual bool startDetached(std::string_view program, const std::vector<std::string>& args,
                             std::string_view folder) = 0;

  // Opens a page of the program's help. With a help viewer named in the setting "HelpProgram" the program starts
  // that viewer with the address as a process of its own, which closeHelpWindows ends; without one the address
  // goes to the desktop as shellOpen does (the desktop's browser, which the program does not own).
  virtual bool openHelp(std::string_view address) = 0;
  // Ends the help viewers the program started and that still run (the end of the program).
  virtual void closeHelpWindows() = 0;

  virtual void beep() = 0;

  // The program's stored setting of a name (the chosen skin, the calculator and help programs), with a default
  // when it was never stored.
  virtual std::string setting(std::string_view name, std::string_view defaultValue) = 0;
  virtual void setSetting(std::string_view name, std::string_view value) = 0;

  // Ends the program: the running modal windows close and the event loop ends.
  virtual void terminate() = 0;
  virtual bool terminated() const = 0;
};

// The current host. Calling it before one is installed is a programming error (the program stops with a
// message).
Host& host();

// Installs `h` as the current host (nullptr removes it) and routes sys::beep() to it.
void setHost(Host* h);

// Installs a host for a scope and puts the previous one back.
class HostScope {
 public:
  explicit HostScope(Host& h);
  ~HostScope();
  HostScope(const HostScope&) = delete;
  HostScope& operator=(const HostScope&) = delete;

 private:
  Host* previous_;
};

// One pair of a desktop-style file filter.
struct FileFilter {
  std::string description;
  std::vector<std::string> patterns;
};

// "Nazwa pliku | *.xls*|Wszystkie|*.*;*" -> {"Nazwa pliku", {"*.xls*"}}, {"Wszystkie", {"*.*", "*"}}.
// A description without a pattern gets "*".
std::vector<FileFilter> parseFileFilter(std::string_view filter);

// A name pattern that matches without regard to the case of its letters: "*.csv" -> "*.[cC][sS][vV]".
std::string caseInsensitivePattern(std::string_view pattern);

}  // namespace ui
