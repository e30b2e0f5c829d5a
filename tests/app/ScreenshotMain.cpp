// A tool, not a test: the program's first run with the real Qt host on a fresh program folder (the SYSTEM
// folder of this build copied in), answered by timers as a user would answer it (the password dialog, the login,
// the period dialog on January, the simplified chart, the first-run notice); then pictures of the period dialog
// and of the main window, and the close of the program. The PNG files go into the folder given on the command
// line; scripts/screenshot-main runs it under Xvfb.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "QJMain.h"
#include "QJ_DM.h"
#include "TempFolder.h"
#include "qjTyp.h"
#include "sys/environment.h"
#include "ui/application.h"
#include "ui/edit.h"
#include "ui/listcombo.h"
#include "ui/qthost.h"

namespace {

QString outputFolder;
int saved = 0;
bool periodSaved = false;

void save(QWidget& w, const QString& name) {
  const QString file = outputFolder + "/" + name + ".png";
  if (w.grab().save(file)) {
    std::printf("%s\n", file.toLocal8Bit().constData());
    ++saved;
  }
}

void click(QWidget& w, const char* button) {
  if (auto* b = w.findChild<QAbstractButton*>(button)) b->click();
}

// Answers whatever modal window or message box is open, as the user of the first run does.
void answer() {
  QWidget* w = QApplication::activeModalWidget();
  if (w == nullptr) return;
  if (auto* box = qobject_cast<QMessageBox*>(w)) {
    // The chart question is answered No (the simplified chart), the archive copy too, every notice OK.
    QAbstractButton* choice = nullptr;
    for (QAbstractButton* b : box->buttons()) {
      const auto role = box->buttonRole(b);
      if (role == QMessageBox::NoRole || (choice == nullptr && role == QMessageBox::AcceptRole)) choice = b;
    }
    if (choice != nullptr) choice->click();
    return;
  }
  const QString name = w->objectName();
  if (name == "TW_operHO") {
    click(*w, "OKBtn");
  } else if (name == "TOPaswH") {
    w->findChild<ui::Edit*>("Password")->setText("1");
    click(*w, "btn1");
  } else if (name == "TORokH") {
    if (!periodSaved) {
      periodSaved = true;
      save(*w, "main-period");
    }
    click(*w, "DalejBtn");
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  ui::Application app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  outputFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
  QDir().mkpath(outputFolder);

  TempFolder program;
  namespace fs = std::filesystem;
  fs::create_directories(program.path() + "/FK");
  fs::copy(fs::path(QCoreApplication::applicationDirPath().toStdString()) / "FK" / "SYSTEM",
           program.path() + "/FK/SYSTEM", fs::copy_options::recursive);
  ui::QtHost host(program.file("qjp.ini"));
  ui::HostScope scope(host);
  sys::setToday({2019, 6, 15});
  sys::setLocale({"%d.%m.%Y", ','});

  QTimer answering;
  QObject::connect(&answering, &QTimer::timeout, &answer);
  answering.start(400);

  DataModuleScope dataModule;
  TfrmMain window(program.path());
  if (host.terminated()) return 1;
  window.resize(1280, 800);
  window.show();
  QTimer::singleShot(800, [&] {
    save(window, "main-window");
    window.close();
    QTimer::singleShot(1200, [] { QApplication::quit(); });
  });
  app.exec();
  return saved == 2 ? 0 : 1;
}
