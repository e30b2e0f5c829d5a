// The host of tests and scenarios: it plays a script (script.h) instead of a user, on real Qt widgets (the
// offscreen platform serves).
//
// Each message box, input box, file dialog and modal window the program starts must be the next item of the
// script, and gets that item's answer. showModal shows the window (its FormShow runs), then plays the steps
// written for it until one of them closes it; interactions a step causes, and nested windows, are taken from
// the items that follow that step. Anything the script does not expect (a different box, a window too many,
// a step that cannot be done, a window still open after its last step, items never reached) fails the script:
// the first failure is kept with the expected and the shown interaction side by side, every later interaction
// is answered harmlessly (OK, No, the default text, cancel, a window closed at once) so that the program runs
// to its end, and finish() reports it. Everything shown is recorded in shown().
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host.h"
#include "script.h"

class QWidget;

namespace ui {

// Types KEYS (the syntax of a script's keys step) where the focus is in `window` (an open pop-up first), as a
// user types them into a window that is not modal (the main window); "" or what went wrong (an unknown key).
std::string typeKeysInto(QWidget& window, const std::string& keys);

// Clicks the button named `control` of `window` with the mouse, as a user clicks a button of a window that is not
// modal (the main window's application button); "" or why it cannot be clicked (no such button, hidden,
// disabled).
std::string clickInto(QWidget& window, const std::string& control);

class ScriptHost : public Host {
 public:
  ScriptHost() = default;
  explicit ScriptHost(script::Items items) { expect(std::move(items)); }

  // Appends items to the script (not while the script is running a window).
  void expect(script::Items items);

  // "" when every item was played and nothing failed; otherwise the report of the first failure, with what
  // was shown. The script is left empty.
  std::string finish();

  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }

  // Every interaction and call in order, in the scenario syntax ("warning \"Uwaga !\" \"...\"", "window
  // TOSzukH", "beep", "shell-open \"...\"", "start \"prog\"", "terminate").
  const std::vector<std::string>& shown() const { return shown_; }
  int beeps() const { return beeps_; }

  void setShellOpenResult(bool ok) { shellOpenResult_ = ok; }
  void setStartDetachedResult(bool ok) { startDetachedResult_ = ok; }

  Answer message(Icon icon, Buttons buttons, std::string_view caption, std::string_view text) override;
  std::string inputBox(std::string_view caption, std::string_view prompt, std::string_view defaultText) override;
  std::optional<std::string> openFileName(const FileRequest& request) override;
  std::optional<std::string> saveFileName(const FileRequest& request) override;
  int showModal(QDialog& window) override;
  bool shellOpen(std::string_view target) override;
  bool startDetached(std::string_view program, const std::vector<std::string>& args, std::string_view folder) override;
  // Without the setting "HelpProgram" as shellOpen; with it "start-help PROGRAM ADDRESS", counted until
  // closeHelpWindows ("close-help N", only when some are open).
  bool openHelp(std::string_view address) override;
  void closeHelpWindows() override;
  int helpWindowsOpen() const { return helpWindows_; }
  void beep() override;
  std::string setting(std::string_view name, std::string_view defaultValue) override;
  void setSetting(std::string_view name, std::string_view value) override;
  void terminate() override;
  bool terminated() const override { return terminated_; }

  // The file requests the program made, in order (for tests of a window's dialog settings).
  const std::vector<FileRequest>& fileRequests() const { return fileRequests_; }

 private:
  struct Frame {
    const script::Items* items;
    std::size_t next = 0;
    QDialog* window = nullptr;
    std::string name;
  };

  // The next item when it is an interaction like `shown`; otherwise records the failure and returns nullptr.
  // `shownText` is recorded in shown().
  const script::Item* take(const script::Item& shown, const std::string& shownText);
  void fail(const std::string& what, const script::Item* expected, const std::string& shownText);
  std::string playStep(QDialog& window, const script::Item& step);
  std::string typeKeys(QDialog& window, const std::string& keys);
  std::optional<std::string> fileDialog(const FileRequest& request, bool save);

  script::Items top_;
  std::size_t topNext_ = 0;
  std::vector<Frame> frames_;
  std::string failure_;
  std::vector<std::string> shown_;
  std::vector<FileRequest> fileRequests_;
  std::map<std::string, std::string, std::less<>> settings_;
  int beeps_ = 0;
  int helpWindows_ = 0;
  bool shellOpenResult_ = true;
  bool startDetachedResult_ = true;
  bool terminated_ = false;
};

}  // namespace ui
