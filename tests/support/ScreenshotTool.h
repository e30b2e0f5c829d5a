// What the screenshot tools share. A screenshot tool is a program, not a test: it shows windows with the real Qt
// host (run by scripts/screenshot-* under Xvfb), saves their pictures as PNG files and writes printouts as PDFs
// into the folder named by its first argument (the current folder without one), and prints the path of each file
// it writes. Its main makes one ScreenshotTool, which holds the application, the output folder, a temporary folder
// and the host for the run; the helpers below work on the window shown and write into that output folder.
#pragma once

#include <QApplication>
#include <QString>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TempFolder.h"
#include "db/value.h"
#include "sys/environment.h"
#include "ui/application.h"
#include "ui/qthost.h"

class QPixmap;
class QWidget;

namespace db {
class Table;
}

namespace shots {

// The start-up of a tool: the application object (closing its last window does not end it) in the skin the
// environment's QJP_SKIN names ("Ciemna"; the default skin without it), the output folder (made when missing), a
// temporary folder, and the Qt host on the temporary folder's qjp.ini installed as the current host. One at a
// time.
class ScreenshotTool {
 public:
  ScreenshotTool(int& argc, char** argv);
  ~ScreenshotTool();
  ScreenshotTool(const ScreenshotTool&) = delete;
  ScreenshotTool& operator=(const ScreenshotTool&) = delete;

  // The temporary folder of the run (the settings file, and the data of the tools that keep them here).
  const TempFolder& temp() const { return temp_; }
  ui::QtHost& host() { return host_; }
  ui::Application& app() { return app_; }

  // Prepares the program's first run on a fresh program folder, temp(): the SYSTEM folder shipped beside the
  // program copied into its FK folder, today 15 June 2019 with day-first dates, and `answer` called every 400 ms
  // from now on for the windows the run opens (see answerFirstRun).
  void startFirstRun(std::function<void()> answer);

 private:
  ui::Application app_;
  TempFolder temp_;
  ui::QtHost host_;
  ui::HostScope scope_;
  QTimer answering_;
};

// Fixes today's date for the run, and the locale unless it is nullopt.
void fixToday(const text::Date& today, const std::optional<sys::Locale>& locale = sys::Locale{});

// The output folder + "/" + fileName.
QString outputFile(const QString& fileName);

// Prints the path of a file the tool has written.
void announce(const QString& file);

// Saves the picture of `w` (or `picture`) as "<name>.png" in the output folder, prints its path and counts it.
bool save(QWidget& w, const QString& name);
bool save(const QPixmap& picture, const QString& name);

// Saves the picture of the whole screen, where pop-ups and menus stand apart from their windows, as save does.
bool saveScreen(const QString& name);

// How many pictures save and saveScreen have written.
int saved();

// Clicks the button of that object name among the children of `w`, if there is one.
void click(QWidget& w, const char* button);

// Once a modal window other than `previous` is the active one (looked for every `delayMs`), runs `then` on it.
void whenShown(QWidget* previous, std::function<void(QWidget&)> then, int delayMs = 500);

// Once a modal window other than `previous` is the active one (looked for every `delayMs`): runs `prepare` (when
// given) on it and, `delayMs` later, saves its picture as "<name>.png" as save does (when `withPopups`, the
// screen around it and the pop-up open over it, so that an open calendar shows), then runs `close` on it.
void photographWhenShown(const QString& name, std::function<void(QWidget&)> prepare,
                         std::function<void(QWidget&)> close, QWidget* previous = nullptr, int delayMs = 500,
                         bool withPopups = false);

// Takes `steps` one after another on the modal window W once it is shown: the first `firstMs` from now, each
// next one `paceMs` after the previous. While another modal window is the active one, it is given to `other`
// (to picture and answer it) and the steps wait for W; after the last step, `finish` closes W.
template <class W>
void takeSteps(std::vector<std::function<void(W&)>> steps, std::function<void(W&)> finish, int firstMs, int paceMs,
               std::function<void(QWidget&)> other = {});

// Appends a row with these field values to the open table and posts it.
void addRow(db::Table& t, std::initializer_list<std::pair<const char*, db::Value>> values);

// The company FIRMA of year 2019 under root + "/FK/": DataRoot, CompanyFolder, YearText and CurrentYear.
void useCompanyYear(const std::string& root);

// The accounting office that heads the printouts of the statements (its names, address and city), printed on
// `printDate`; with its NIP unless `withNip` is false.
void useOfficeHeading(const std::string& printDate, bool withNip = true);

// useCompanyYear for the trading company of the chart and the contractors: its symbol and caption, the
// program's caption and the SYSTEM folder's name.
void useTradingCompany(const std::string& root);

// Copies the SYSTEM folder shipped beside the program to dataRoot + "SYSTEM" (dataRoot ends with "/").
void copyShippedSystem(const std::string& dataRoot);

// Sets up the year qj names from the SYSTEM tables (RunYearSetup): warnings go to stderr, the chart question
// gets `extendedChart`.
void setUpYear(bool extendedChart);

// Answers the active modal window of the program's first run as its user does: a message box with No (or its
// first accepting button), the login with OK, the password dialog with "1", the period dialog with June.
// False when none of these is open.
bool answerFirstRun();

namespace detail {

template <class W>
struct StepRun {
  std::vector<std::function<void(W&)>> steps;
  std::function<void(W&)> finish;
  std::function<void(QWidget&)> other;
  int firstMs, paceMs;
};

template <class W>
void nextStep(const std::shared_ptr<StepRun<W>>& run, std::size_t i) {
  QTimer::singleShot(i == 0 ? run->firstMs : run->paceMs, [run, i] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* w = dynamic_cast<W*>(modal);
    if (w == nullptr) {
      // The next look is set up before `other` answers a window: its answer may open another one.
      nextStep(run, i);
      if (modal != nullptr && run->other) run->other(*modal);
      return;
    }
    if (i >= run->steps.size()) {
      run->finish(*w);
      return;
    }
    nextStep(run, i + 1);
    run->steps[i](*w);
  });
}

}  // namespace detail

template <class W>
void takeSteps(std::vector<std::function<void(W&)>> steps, std::function<void(W&)> finish, int firstMs, int paceMs,
               std::function<void(QWidget&)> other) {
  detail::nextStep(std::make_shared<detail::StepRun<W>>(
                       detail::StepRun<W>{std::move(steps), std::move(finish), std::move(other), firstMs, paceMs}),
                   0);
}

}  // namespace shots
