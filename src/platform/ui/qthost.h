// The host of the running program: Qt message boxes with Polish buttons, Qt's input and file dialogs, the modal
// loop of ModalForm, the desktop's "open", detached processes, help viewers of its own, the system beep and one
// INI settings file in place of the per-user registry key "\Software\QJP\".
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "host.h"

class QProcess;
class QSettings;
class QWidget;

namespace ui {

class QtHost : public Host {
 public:
  // `settingsFile`: the INI file of the stored settings; empty for the user's own (~/.config/QJP/qjp.ini).
  explicit QtHost(std::string settingsFile = {});
  ~QtHost() override;

  Answer message(Icon icon, Buttons buttons, std::string_view caption, std::string_view text) override;
  std::string inputBox(std::string_view caption, std::string_view prompt, std::string_view defaultText) override;
  std::optional<std::string> openFileName(const FileRequest& request) override;
  std::optional<std::string> saveFileName(const FileRequest& request) override;
  int showModal(QDialog& window) override;
  bool shellOpen(std::string_view target) override;
  bool startDetached(std::string_view program, const std::vector<std::string>& args, std::string_view folder) override;
  bool openHelp(std::string_view address) override;
  void closeHelpWindows() override;
  void beep() override;
  std::string setting(std::string_view name, std::string_view defaultValue) override;
  void setSetting(std::string_view name, std::string_view value) override;
  void terminate() override;
  bool terminated() const override { return terminated_; }

 private:
  std::optional<std::string> fileDialog(const FileRequest& request, bool save);

  std::unique_ptr<QSettings> settings_;
  std::vector<std::unique_ptr<QProcess>> helpViewers_;  // started by openHelp, ended by closeHelpWindows
  bool terminated_ = false;
};

// The window a new message box or dialog is shown over: the active modal window, else the active window.
QWidget* activeOwner();

// A message text with the program's "\r" line breaks as Qt lines.
QString displayLines(std::string_view text);

}  // namespace ui
