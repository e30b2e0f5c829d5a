// The Qt host.
#include "qthost.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

#include "modalform.h"
#include "qtext.h"

namespace ui {

namespace {

// An Icon value outside the four cases ends at NoIcon, so the box then opens without a symbol.
QMessageBox::Icon qtIcon(Icon icon) {
  switch (icon) {
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Error: return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

// Prefix of every key that setting() and setSetting() use. The INI format takes the first part as
// its section, so a name "X" is kept in the section "Software" under "QJP\X". With another prefix,
// values stored earlier would no longer be found.
const char* const SettingsGroup = "Software/QJP";

// The control that has the focus before a message or a window, given the focus back once it has closed: the
// window it is in activated again (a message shown while a window closes would otherwise leave the focus with
// no window, and the next key or click would land elsewhere).
class FocusReturn {
 public:
  // The focus is read at construction, so the object has to be made before the new window is
  // shown.
  FocusReturn() : control_(QApplication::focusWidget()) {}
  ~FocusReturn() {
    // The control may have been deleted, hidden or disabled while the window was open; then the
    // focus stays where it is.
    if (control_.isNull() || !control_->isVisible() || !control_->isEnabled()) return;
    QWidget* window = control_->window();
    // Another modal window that is still open keeps the focus: the control behind it could not
    // take input.
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != window) return;
    window->activateWindow();
    control_->setFocus(Qt::OtherFocusReason);
  }
  FocusReturn(const FocusReturn&) = delete;
  FocusReturn& operator=(const FocusReturn&) = delete;

 private:
  // Becomes null by itself when the control is destroyed, which the destructor relies on.
  QPointer<QWidget> control_;
};

}  // namespace

// Null when no window of the program is active; the dialogs then open without a parent.
QWidget* activeOwner() {
  if (QWidget* w = QApplication::activeModalWidget()) return w;
  return QApplication::activeWindow();
}

QString displayLines(std::string_view text) {
  QString s = qs(text);
  // The pair goes first. If single "\r" were replaced before it, "a\r\nb" would become "a\n\nb",
  // with an empty line in between.
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

QtHost::QtHost(std::string settingsFile)
    : settings_(settingsFile.empty()
                    ? std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "QJP", "qjp")
                    : std::make_unique<QSettings>(QString::fromStdString(settingsFile), QSettings::IniFormat)) {}

// Defined here because the header only declares QSettings and QProcess, and unique_ptr needs the
// full types to delete them. A help viewer still held and running is killed by QProcess's
// destructor.
QtHost::~QtHost() = default;

// Any value of buttons other than Ok gives the Yes/No box. The one-button box answers Ok however
// it is closed.
Answer QtHost::message(Icon icon, Buttons buttons, std::string_view caption, std::string_view text) {
  // Declared before the box so that it is destroyed after it: the focus goes back once the box is
  // gone.
  const FocusReturn focus;
  QMessageBox box(qtIcon(icon), qs(caption), displayLines(text), QMessageBox::NoButton, activeOwner());
  box.setTextFormat(Qt::PlainText);  // messages quote "<Firma>" and the like literally
  if (buttons == Buttons::Ok) {
    QPushButton* ok = box.addButton("OK", QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return Answer::Ok;
  }
  QPushButton* yes = box.addButton("&Tak", QMessageBox::YesRole);
  QPushButton* no = box.addButton("&Nie", QMessageBox::NoRole);
  box.setDefaultButton(yes);
  // Esc and the window's close button count as a click on this button, so leaving the question
  // unanswered gives Answer::No.
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes ? Answer::Yes : Answer::No;
}

std::string QtHost::inputBox(std::string_view caption, std::string_view prompt, std::string_view defaultText) {
  QInputDialog dialog(activeOwner());
  dialog.setWindowTitle(qs(caption));
  dialog.setLabelText(qs(prompt));
  dialog.setTextValue(qs(defaultText));
  dialog.setOkButtonText("OK");
  dialog.setCancelButtonText("Anuluj");
  // Cancelling gives back the default text, so a caller cannot tell it from confirming the text
  // unchanged.
  if (dialog.exec() != QDialog::Accepted) return std::string(defaultText);
  return utf8(dialog.textValue());
}

std::optional<std::string> QtHost::fileDialog(const FileRequest& request, bool save) {
  QFileDialog dialog(activeOwner(), qs(request.title), qs(request.folder));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The filters match without regard to case, as on the desktop the files come from; only their descriptions
  // are shown.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  QStringList filters;
  // Builds Qt's filter form, a description followed by its patterns in brackets, separated by
  // blanks. Qt reads the patterns from the brackets.
  auto addFilter = [&](const std::string& description, const std::vector<std::string>& patterns) {
    QStringList ps;
    for (const auto& p : patterns) ps << qs(caseInsensitivePattern(p));
    filters << qs(description) + " (" + ps.join(' ') + ")";
  };
  // A file name with "*" or "?" is a mask, not a name. "*.txt" becomes the first filter, ahead of
  // those of the request, and is not put into the name field.
  const bool wildcardName = request.fileName.find_first_of("*?") != std::string::npos;
  if (wildcardName) addFilter(request.fileName, {request.fileName});
  for (const auto& f : parseFileFilter(request.filter)) addFilter(f.description, f.patterns);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(qs(request.defaultExtension));
  if (!request.fileName.empty() && !wildcardName) dialog.selectFile(qs(request.fileName));
  if (save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Without mustExist the user may also type the name of a file that does not exist yet.
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return utf8(dialog.selectedFiles().front());
}

std::optional<std::string> QtHost::openFileName(const FileRequest& request) { return fileDialog(request, false); }
std::optional<std::string> QtHost::saveFileName(const FileRequest& request) { return fileDialog(request, true); }

// A ModalForm runs in the loop below and returns its own modal result; any other dialog runs by
// exec(), with Accepted turned into mrOk and the rest into mrCancel. Once the program is
// terminated no window opens.
int QtHost::showModal(QDialog& window) {
  if (terminated_) return mrCancel;
  auto* form = dynamic_cast<ModalForm*>(&window);
  if (form == nullptr) return window.exec() == QDialog::Accepted ? mrOk : mrCancel;

  const FocusReturn focus;
  // The modal loop: after each batch of events a modal result closes the window (when its close query agrees).
  form->setModalResult(mrNone);
  // Set before show(), since a change of modality has no effect on a window that is already
  // visible.
  window.setWindowModality(Qt::ApplicationModal);
  window.show();
  window.raise();
  window.activateWindow();
  QEventLoop loop;
  while (true) {
    // Tested at the head of every pass, so after terminate() nested modal loops end one after the
    // other, the innermost first.
    if (terminated_) {
      form->abandon();
      break;
    }
    form->processModalResult();
    // Covers both a close by the modal result and a window hidden by the events of the last pass.
    if (!window.isVisible()) break;
    // Sleeps until something happens instead of spinning. The tests stand before it, so a result
    // set in one batch of events is handled before the next wait.
    loop.processEvents(QEventLoop::WaitForMoreEvents);
  }
  // A window closed without a result counts as cancelled; callers do not get mrNone.
  if (form->modalResult() == mrNone) form->setModalResult(mrCancel);
  return form->modalResult();
}

bool QtHost::shellOpen(std::string_view target) {
  const QString t = qs(target);
  // Anything else is taken as a file path. fromLocalFile keeps characters such as "#" and "%" as
  // part of the name, where a URL would give them a meaning.
  const bool address = t.contains("://") || t.startsWith("mailto:", Qt::CaseInsensitive);
  return QDesktopServices::openUrl(address ? QUrl(t) : QUrl::fromLocalFile(t));
}

// The arguments go to the program one by one, without a shell, so blanks in them need no quotes.
// The process is not tracked here and outlives the host.
bool QtHost::startDetached(std::string_view program, const std::vector<std::string>& args, std::string_view folder) {
  QStringList a;
  for (const auto& s : args) a << QString::fromStdString(s);
  return QProcess::startDetached(qs(program), a, qs(folder));
}

// Without a viewer in the settings the desktop opens the address, and closeHelpWindows() has no
// hold on that window.
bool QtHost::openHelp(std::string_view address) {
  const std::string viewer = setting(HelpProgramSetting, "");
  if (viewer.empty()) return shellOpen(address);
  // Viewers that have ended are let go; the new one is the program's own until closeHelpWindows.
  std::erase_if(helpViewers_, [](const auto& p) { return p->state() == QProcess::NotRunning; });
  auto viewerProcess = std::make_unique<QProcess>();
  viewerProcess->setProgram(qs(viewer));
  viewerProcess->setArguments({qs(address)});
  // Nobody reads the viewer's output; without this QProcess would collect it in memory.
  viewerProcess->setStandardOutputFile(QProcess::nullDevice());
  viewerProcess->setStandardErrorFile(QProcess::nullDevice());
  viewerProcess->start();
  // Blocks for up to five seconds. On failure the process object is dropped and the list stays as
  // it was.
  if (!viewerProcess->waitForStarted(5000)) return false;
  helpViewers_.push_back(std::move(viewerProcess));
  return true;
}

// Each viewer is first asked to end and gets three seconds, then is killed and waited for again,
// so one that does not react can hold up the caller for about six seconds.
void QtHost::closeHelpWindows() {
  for (const auto& p : helpViewers_) {
    if (p->state() == QProcess::NotRunning) continue;
    p->terminate();
    if (!p->waitForFinished(3000)) {
      p->kill();
      p->waitForFinished(3000);
    }
  }
  helpViewers_.clear();
}

void QtHost::beep() { QApplication::beep(); }

std::string QtHost::setting(std::string_view name, std::string_view defaultValue) {
  const QString key = QString(SettingsGroup) + "/" + qs(name);
  return utf8(settings_->value(key, qs(defaultValue)).toString());
}

void QtHost::setSetting(std::string_view name, std::string_view value) {
  settings_->setValue(QString(SettingsGroup) + "/" + qs(name), qs(value));
  // Writes the file at once, so the value does not depend on an orderly end of the program.
  settings_->sync();
}

// Nothing in this class resets the flag: from here on showModal() answers mrCancel at once.
void QtHost::terminate() {
  terminated_ = true;
  QCoreApplication::quit();  // ends the event loop when it runs; open modal windows close in their loops
}

}  // namespace ui
