// The check that every window fits the screen: `expect-windows-fit` runs each registered entry and item of the
// shell's command table of the running program - or the main window's commands its block names, as the user
// chooses them - under a host that shows each window it is asked to show, measures the frame the window manager
// gave it against the screen's available area, and leaves it again. Played on the screen the process has (the
// scenarios' tests give the offscreen platform a laptop's screen, 1366x768, or run them under a window manager on
// a virtual screen of that size).
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

#include "QJMain.h"
#include "Runner.h"
#include "ShellCommands.h"
#include "ui/host.h"
#include "ui/modalform.h"
#include "ui/screenfit.h"

namespace scenario {

namespace {

std::string rectText(const QRect& r) {
  return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + "," +
         std::to_string(r.y());
}

// Where a shown window lies, or "" when its frame is inside the screen's available area.
std::string outsideScreen(const QWidget& window) {
  const QRect frame = window.frameGeometry(), area = ui::availableArea(window);
  if (area.contains(frame)) return {};
  return window.objectName().toStdString() + " " + rectText(frame) + " outside " + rectText(area);
}

// A host that plays no user: questions are answered Yes and notices OK (so that a command goes on to its
// windows), inputs and file dialogs cancelled, programs not started. Each window is shown, measured and left
// again - unless the check names a button of it to click, which lets the command go on to its next window.
class FittingHost : public ui::Host {
 public:
  explicit FittingHost(std::map<std::string, std::string> passButtons) : passButtons_(std::move(passButtons)) {}

  std::vector<std::string> seen;     // the windows shown, in order
  std::vector<std::string> outside;  // what lay outside the screen

  ui::Answer message(ui::Icon, ui::Buttons buttons, std::string_view caption, std::string_view text) override {
    std::printf("message answered: %.*s / %.*s\n", static_cast<int>(caption.size()), caption.data(),
                static_cast<int>(text.size()), text.data());
    return buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
  }
  std::string inputBox(std::string_view, std::string_view, std::string_view defaultText) override {
    return std::string(defaultText);
  }
  std::optional<std::string> openFileName(const ui::FileRequest&) override { return std::nullopt; }
  std::optional<std::string> saveFileName(const ui::FileRequest&) override { return std::nullopt; }
  int showModal(QDialog& window) override {
    const std::string name = window.objectName().toStdString();
    auto* form = dynamic_cast<ui::ModalForm*>(&window);
    if (form != nullptr) form->setModalResult(ui::mrNone);
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    // Until the window manager has framed and placed it (at once on the offscreen platform), and a little more.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1000 && window.frameGeometry().size() == window.size()) {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(5);
    }
    for (const qint64 end = clock.elapsed() + 150; clock.elapsed() < end;) {
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(5);
    }
    if (std::string where = outsideScreen(window); !where.empty()) outside.push_back(where);
    // Named with its size, and marked when its content had to scroll to fit.
    const bool scrolls = window.findChild<QWidget*>("ScreenFitScroll", Qt::FindDirectChildrenOnly) != nullptr;
    seen.push_back(name + "(" + std::to_string(window.frameGeometry().width()) + "x" +
                   std::to_string(window.frameGeometry().height()) + (scrolls ? ",scrolls" : "") + ")");
    // By hand (under Xvfb with a window manager): the whole screen with the window, into QJP_FIT_SHOTS.
    if (const char* shots = std::getenv("QJP_FIT_SHOTS"); shots != nullptr && *shots != '\0') {
      if (QScreen* screen = window.screen())
        screen->grabWindow(0).save(QString::fromUtf8(shots) + "/" + QString::number(++shotNo_) + "-" +
                                   window.objectName() + ".png");
    }
    const auto pass = passButtons_.find(name);
    if (form != nullptr && pass != passButtons_.end()) {
      if (auto* button = window.findChild<QPushButton*>(QString::fromStdString(pass->second))) button->click();
      for (int i = 0; i < 50 && window.isVisible(); ++i) {
        form->processModalResult();
        QApplication::processEvents();
      }
    }
    if (window.isVisible()) {
      if (form != nullptr) form->abandon();
      else window.hide();
    }
    return form != nullptr && form->modalResult() != ui::mrNone ? form->modalResult() : ui::mrCancel;
  }
  bool shellOpen(std::string_view) override { return false; }
  bool startDetached(std::string_view, const std::vector<std::string>&, std::string_view) override { return false; }
  bool openHelp(std::string_view) override { return false; }
  void closeHelpWindows() override {}
  void beep() override {}
  std::string setting(std::string_view, std::string_view defaultValue) override { return std::string(defaultValue); }
  void setSetting(std::string_view, std::string_view) override {}
  void terminate() override {}
  bool terminated() const override { return false; }

 private:
  std::map<std::string, std::string> passButtons_;
  int shotNo_ = 0;
};

QMainWindow* runningMainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* main = qobject_cast<QMainWindow*>(w); main != nullptr && main->isVisible()) return main;
  return nullptr;
}

}  // namespace

void registerScreenFitEntryPoints() {
  // The block: "pass WINDOW BUTTON" (the button clicked in that window, so that the command goes on), "skip NAME"
  // (an entry or item not run), "only NAME" (only the entries and items named are run), "command NAME" (a command
  // of the main window by the name of its ribbon item or menu entry, run in the block's order instead of the
  // entries and items), "shown WINDOW N" (the window was shown N times). At least one window must have been
  // shown.
  addCommand(
      "expect-windows-fit", "expect-windows-fit",
      [](const Args& a, Context&) -> std::string {
        a.expectCount(0);
        std::map<std::string, std::string> pass;
        std::set<std::string> skip, only;
        std::vector<std::string> commands;
        std::map<std::string, int> shownTimes;
        for (const auto& line : a.block()) {
          if (line.size() == 3 && line[0] == "pass") pass[line[1]] = line[2];
          else if (line.size() == 2 && line[0] == "skip") skip.insert(line[1]);
          else if (line.size() == 2 && line[0] == "only") only.insert(line[1]);
          else if (line.size() == 2 && line[0] == "command") commands.push_back(line[1]);
          else if (line.size() == 3 && line[0] == "shown") shownTimes[line[1]] = std::stoi(line[2]);
          else
            a.fail("a line of the block is \"pass WINDOW BUTTON\", \"skip NAME\", \"only NAME\", \"command NAME\" or "
                   "\"shown WINDOW N\"");
        }
        QMainWindow* main = runningMainWindow();
        if (main == nullptr) return "the program is not running (start Program first)";
        FittingHost host(std::move(pass));
        std::vector<std::string> outside;
        // The main window opens maximised on a screen smaller than itself; the window manager gives it the area.
        if (std::string where = outsideScreen(*main); !where.empty() && !main->isMaximized()) outside.push_back(where);
        {
          const ui::HostScope scope(host);
          const auto runs = [&](const std::string& name) {
            return !skip.count(name) && (only.empty() || only.count(name));
          };
          if (auto* program = dynamic_cast<TfrmMain*>(main); program != nullptr && !commands.empty()) {
            for (const std::string& name : commands) program->RunCommand(QString::fromStdString(name));
          } else if (!commands.empty()) {
            return "the running main window takes no commands";
          } else {
            for (const std::string& name : shell::registeredNames())
              if (runs(name)) shell::run(shell::Entry{name}, main);
            for (const std::string& name : shell::registeredItems())
              if (runs(name)) shell::runItem(name, main);
          }
        }
        outside.insert(outside.end(), host.outside.begin(), host.outside.end());
        if (host.seen.empty()) return "no window was shown";
        std::string shown;
        for (const std::string& name : host.seen) shown += " " + name;
        std::printf("windows shown:%s\n", shown.c_str());
        for (const auto& [window, times] : shownTimes) {
          const auto count = std::count_if(host.seen.begin(), host.seen.end(), [&window](const std::string& seen) {
            return seen.compare(0, window.size() + 1, window + "(") == 0;
          });
          if (count != times)
            outside.push_back(window + " shown " + std::to_string(count) + " times, expected " + std::to_string(times));
        }
        std::string report;
        for (const std::string& where : outside) report += (report.empty() ? "" : "; ") + where;
        return report;
      },
      true);
}

}  // namespace scenario
