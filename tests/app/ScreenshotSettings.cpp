// A tool, not a test: shows the settings dialog with the real Qt host, over a company year set up from the
// SYSTEM tables shipped beside the program, and saves a picture of each of its tabs into the folder given on
// the command line. scripts/screenshot-settings runs it under Xvfb.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "QJ_DM.h"
#include "TempFolder.h"
#include "YearSetup.h"
#include "qjTyp.h"
#include "qjUstaw.h"
#include "sys/environment.h"
#include "ui/application.h"
#include "ui/qthost.h"

namespace {

namespace fs = std::filesystem;

QString outputFolder;
int saved = 0;

// Once the dialog has appeared: shows each tab in turn, saves it as "TOUstawaH-<n>.png", then closes it.
void photograph(int page) {
  QTimer::singleShot(page == 0 ? 400 : 250, [page] {
    auto* w = dynamic_cast<TOUstawaH*>(QApplication::activeModalWidget());
    if (w == nullptr) {
      photograph(page);
      return;
    }
    if (page >= w->PageControl1->count()) {
      w->BtnZakoncz->click();
      return;
    }
    w->PageControl1->setCurrentIndex(page);
    QTimer::singleShot(250, [w, page] {
      const QString file = outputFolder + QString("/TOUstawaH-%1.png").arg(page + 1);
      if (w->grab().save(file)) {
        std::printf("%s\n", file.toLocal8Bit().constData());
        ++saved;
      }
      photograph(page + 1);
    });
  });
}

}  // namespace

int main(int argc, char* argv[]) {
  ui::Application app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  outputFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
  QDir().mkpath(outputFolder);
  TempFolder settings;
  ui::QtHost host(settings.file("qjp.ini"));
  ui::HostScope scope(host);
  sys::setToday({2019, 6, 15});
  sys::setLocale(sys::Locale{"%Y-%m-%d", ','});

  // A company year set up from the shipped SYSTEM tables (the extended chart of accounts).
  TempFolder program;
  qj.DataRoot = program.path() + "/FK/";
  qj.SystemFolderName = "SYSTEM";
  fs::create_directories(qj.DataRoot + "-PARAM-");
  fs::copy(fs::path(QCoreApplication::applicationDirPath().toStdString()) / "FK" / "SYSTEM", qj.DataRoot + "SYSTEM",
           fs::copy_options::recursive);
  qj.CompanySymbol = "FIRMA";
  qj.CompanyShortName = "FIRMA HANDLOWA SP. Z O.O.";
  qj.CompanyFolder = qj.DataRoot + qj.CompanySymbol;
  qj.CurrentYear = 2019;
  qj.YearText = "2019";
  qj.MonthText = "06";
  YearSetupPrompts prompts;
  prompts.warning = [](const std::string& c, const std::string& t) { std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str()); };
  prompts.askYesNo = [](const std::string&, const std::string&) { return true; };
  RunYearSetup(prompts);

  DataModuleScope dataModule;
  SetTableFolder(DM->NotyRejT, qj.CompanyFolder + "/" + qj.YearText);
  DM->OpenClient(DM->cdsNotyRejT);

  photograph(0);
  {
    auto form = ui::create<TOUstawaH>();
    host.showModal(*form);
  }
  return saved == 5 ? 0 : 1;
}
