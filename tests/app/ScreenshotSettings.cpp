// A tool, not a test: shows the settings dialog with the real Qt host, over a company year set up from the
// SYSTEM tables shipped beside the program, and saves a picture of each of its tabs into the folder given on
// the command line. scripts/screenshot-settings runs it under Xvfb.
#include <QApplication>
#include <QTimer>
#include <filesystem>

#include "QJ_DM.h"
#include "ScreenshotTool.h"
#include "qjTyp.h"
#include "qjUstaw.h"

namespace {

namespace fs = std::filesystem;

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
      shots::save(*w, QString("TOUstawaH-%1").arg(page + 1));
      photograph(page + 1);
    });
  });
}

}  // namespace

int main(int argc, char* argv[]) {
  shots::ScreenshotTool tool(argc, argv);
  shots::fixToday({2019, 6, 15});

  // A company year set up from the shipped SYSTEM tables (the extended chart of accounts).
  shots::useCompanyYear(tool.temp().path());
  qj.SystemFolderName = "SYSTEM";
  fs::create_directories(qj.DataRoot + "-PARAM-");
  shots::copyShippedSystem(qj.DataRoot);
  qj.CompanySymbol = "FIRMA";
  qj.CompanyShortName = "FIRMA HANDLOWA SP. Z O.O.";
  qj.MonthText = "06";
  shots::setUpYear(true);

  DataModuleScope dataModule;
  SetTableFolder(DM->NotyRejT, qj.CompanyFolder + "/" + qj.YearText);
  DM->OpenClient(DM->cdsNotyRejT);

  photograph(0);
  {
    auto form = ui::create<TOUstawaH>();
    tool.host().showModal(*form);
  }
  return shots::saved() == 5 ? 0 : 1;
}
