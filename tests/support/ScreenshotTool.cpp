/*
 * Drives the program's windows from timers and writes their pictures to the output folder. The
 * ScreenshotTool constructor sets the folder and the picture count kept in this file's variables,
 * so it must run before any helper that saves. Modal windows block their caller, so the helpers
 * that wait for one are scheduled before it opens and act from inside its event loop. Pictures of
 * a window or of the screen all end in the pixmap form of save, which writes, prints and counts.
 * The remaining helpers prepare the global qj and the tables on disk for the windows and
 * printouts.
 */
#include "ScreenshotTool.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "CompanyYearEdge.h"
#include "YearSetup.h"
#include "db/table.h"
#include "qjTyp.h"
#include "ui/edit.h"
#include "ui/listcombo.h"
#include "ui/skin.h"

namespace shots {

namespace {

namespace fs = std::filesystem;

QString outputFolder;
int picturesSaved = 0;
// True while a ScreenshotTool exists; the assert in its constructor uses it to catch a second one,
// which would reset the folder and the count of the first.
bool running = false;

}  // namespace

// The members are built in the order the class declares them: the application first, then the
// temporary folder, whose path the host needs for its settings file, and the scope on the finished
// host last. They are destroyed in reverse.
ScreenshotTool::ScreenshotTool(int& argc, char** argv) : app_(argc, argv), host_(temp_.file("qjp.ini")), scope_(host_) {
  assert(!running);
  running = true;
  // A run opens and closes windows one after another; without this, closing the last visible one
  // would end the event loop between two pictures.
  app_.setQuitOnLastWindowClosed(false);
  if (const char* skin = std::getenv("QJP_SKIN"); skin != nullptr && *skin != '\0') ui::applySkin(skin);
  outputFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
  QDir().mkpath(outputFolder);
  picturesSaved = 0;
}

ScreenshotTool::~ScreenshotTool() { running = false; }

void ScreenshotTool::startFirstRun(std::function<void()> answer) {
  copyShippedSystem(temp_.path() + "/FK/");
  fixToday({2019, 6, 15}, sys::Locale{"%d.%m.%Y", ','});
  // The timer repeats and also fires inside the event loop of an open modal window, which is how
  // `answer` gets to act on that window while the code that opened it is still waiting.
  QObject::connect(&answering_, &QTimer::timeout, std::move(answer));
  answering_.start(400);
}

void fixToday(const text::Date& today, const std::optional<sys::Locale>& locale) {
  sys::setToday(today);
  if (locale) sys::setLocale(*locale);
}

QString outputFile(const QString& fileName) { return outputFolder + "/" + fileName; }

void announce(const QString& file) {
  std::printf("%s\n", file.toLocal8Bit().constData());
  // Standard output is buffered in blocks when it goes to a pipe or file; flushing hands each path
  // on as soon as its file exists.
  std::fflush(stdout);
}

bool save(const QPixmap& picture, const QString& name) {
  const QString file = outputFile(name + ".png");
  if (!picture.save(file)) return false;
  announce(file);
  ++picturesSaved;
  return true;
}

bool save(QWidget& w, const QString& name) { return save(w.grab(), name); }

bool saveScreen(const QString& name) { return save(QGuiApplication::primaryScreen()->grabWindow(0), name); }

int saved() { return picturesSaved; }

void click(QWidget& w, const char* button) {
  if (auto* b = w.findChild<QAbstractButton*>(button)) b->click();
}

void whenShown(QWidget* previous, std::function<void(QWidget&)> then, int delayMs) {
  // The lambda copies its captures because it runs after this function has returned. When no new
  // modal window is active, it schedules the same look again with the same delay.
  QTimer::singleShot(delayMs, [=] {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr || w == previous) {
      whenShown(previous, then, delayMs);
      return;
    }
    then(*w);
  });
}

void photographWhenShown(const QString& name, std::function<void(QWidget&)> prepare,
                         std::function<void(QWidget&)> close, QWidget* previous, int delayMs, bool withPopups) {
  whenShown(
      previous,
      [=](QWidget& shown) {
        if (prepare) prepare(shown);
        // The second delay lets the window repaint what `prepare` changed before the picture is
        // taken. Only the window's address is kept, so it must live until then. `prepare` may be
        // empty, but `close` must be callable.
        QTimer::singleShot(delayMs, [=, w = &shown] {
          if (withPopups) {
            // A pop-up is a window of its own and would be absent from a grab of `w`, so the
            // screen is photographed instead: the frame joined with the pop-up's, plus 4 pixels on
            // each side.
            QRect area = w->frameGeometry();
            if (QWidget* popup = QApplication::activePopupWidget()) area |= popup->frameGeometry();
            area.adjust(-4, -4, 4, 4);
            save(w->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()), name);
          } else {
            save(*w, name);
          }
          close(*w);
        });
      },
      delayMs);
}

void addRow(db::Table& t, std::initializer_list<std::pair<const char*, db::Value>> values) {
  t.append();
  for (const auto& [f, v] : values) t.setField(f, v);
  t.post();
}

void useCompanyYear(const std::string& root) {
  // The trailing slash matters, as the company folder is joined on directly: root "/tmp/x" gives
  // "/tmp/x/FK/" and "/tmp/x/FK/FIRMA".
  qj.DataRoot = root + "/FK/";
  qj.CompanyFolder = qj.DataRoot + "FIRMA";
  qj.YearText = "2019";
  qj.CurrentYear = 2019;
}

void useOfficeHeading(const std::string& printDate, bool withNip) {
  qj.CompanyName1 = "Zakład Usług Księgowych „Żuraw”";
  qj.CompanyName2 = "Sp. z o.o.";
  qj.CompanyAddress = "31-019 Kraków Floriańska 12 /3a";
  qj.CompanyCity = "Kraków";
  // Without the NIP the field is left as it was, not cleared, so a heading set earlier with it
  // keeps it.
  if (withNip) qj.CompanyNip = "6761234567";
  qj.PrintDate = printDate;
}

void useTradingCompany(const std::string& root) {
  useCompanyYear(root);
  qj.SystemFolderName = "SYSTEM";
  qj.SystemCaption = "  brovik  QJ1 19.11 ";
  qj.CompanySymbol = "FIRMA";
  qj.CompanyCaption = "FIRMA HANDLOWA SP. Z O.O.";
}

void copyShippedSystem(const std::string& dataRoot) {
  fs::create_directories(dataRoot);
  // This copy does not overwrite: a file already present at the target makes it throw, so dataRoot
  // must not hold these SYSTEM files yet.
  fs::copy(fs::path(QCoreApplication::applicationDirPath().toStdString()) / "FK" / "SYSTEM", dataRoot + "SYSTEM",
           fs::copy_options::recursive);
}

void setUpYear(bool extendedChart) {
  YearSetupPrompts prompts;
  prompts.warning = [](const std::string& c, const std::string& t) {
    std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
  };
  // Every yes/no question of the set-up gets this same answer, whatever its text.
  prompts.askYesNo = [extendedChart](const std::string&, const std::string&) { return extendedChart; };
  RunYearSetup(prompts);
}

bool answerFirstRun() {
  QWidget* w = QApplication::activeModalWidget();
  if (w == nullptr) return false;
  if (auto* box = qobject_cast<QMessageBox*>(w)) {
    // The chart question is answered No (the simplified chart), the archive copy too, every notice OK.
    QAbstractButton* choice = nullptr;
    for (QAbstractButton* b : box->buttons()) {
      const auto role = box->buttonRole(b);
      // A No button wins wherever it stands, while an accepting button is taken only as long as
      // nothing is chosen: Yes/No gives No, a lone OK gives OK.
      if (role == QMessageBox::NoRole || (choice == nullptr && role == QMessageBox::AcceptRole)) choice = b;
    }
    if (choice != nullptr) choice->click();
    return true;
  }
  const QString name = w->objectName();
  if (name == "TW_operHO") {
    click(*w, "OKBtn");
  } else if (name == "TOPaswH") {
    // Unlike click, which passes over a missing button, this needs a child of exactly this type
    // and name.
    w->findChild<ui::Edit*>("Password")->setText("1");
    click(*w, "btn1");
  } else if (name == "TORokH") {
    w->findChild<ui::ListCombo*>("cxCombMcKsieg")->setCurrentIndex(5);  // June
    click(*w, "DalejBtn");
  } else {
    return false;
  }
  return true;
}

}  // namespace shots
