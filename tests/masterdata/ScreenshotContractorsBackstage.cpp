// A tool, not a test: shows the contractor register's backstage view with the real Qt host over a generated year
// (bench/yeargen, with the snapshots of the last close) and saves a picture of each of its four tabs into the
// folder given on the command line: the contractor's documents with their footer sums, the pivot, the import of
// contractors and the CSV import. The pivot's notice is answered as a user would. scripts/screenshot-contractors
// runs it under Xvfb.
#include <QMessageBox>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <vector>

#include "CompanyYear.h"
#include "QJ_DM.h"
#include "QJ_FirmyRA.h"
#include "ScreenshotTool.h"
#include "YearGenerator.h"
#include "qjTyp.h"
#include "ui/backstage.h"
#include "ui/ribbon.h"

namespace fs = std::filesystem;

using shots::save;

int main(int argc, char* argv[]) {
  shots::ScreenshotTool tool(argc, argv);
  shots::fixToday({2019, 6, 15});

  yeargen::Options o;
  o.root = tool.temp().path();
  o.company = "FIRMA";
  o.lines = 3000;
  o.contractors = 12;
  o.snapshots = true;
  yeargen::generate(o);
  shots::useTradingCompany(tool.temp().path());
  fs::create_directories(qj.DataRoot + "SYSTEM");
  qj.MonthText = "12";
  qj.ReceivablesPrefix = "200";
  qj.PayablesPrefix = "201";

  DataModuleScope dataModule;
  for (db::Table* t : {&DM->KlienciT, &DM->NotyRejT, &DM->KontaT}) SetTableFolder(*t, YearFolderPath());
  DM->OpenClient(DM->cdsKontaT);
  DM->OpenClient(DM->cdsKlienciT);
  DM->OpenClient(DM->cdsNotyRejT);
  qj.ContractorSymbol = "KL00003";

  const auto tab = [](const char* name) {
    return [name](TFirmyORAH& w) { w.Backstage.BackstageKlienci->setCurrentTab(name); };
  };
  const std::vector<std::function<void(TFirmyORAH&)>> steps = {
      [](TFirmyORAH& w) { w.Ribbon->findChild<QToolButton*>("BackstageView")->click(); },
      [](TFirmyORAH& w) { save(w, "TFirmyORAH-backstage-1-zapisy"); },
      tab("TabAnaliza"),
      [](TFirmyORAH& w) { save(w, "TFirmyORAH-backstage-2-analiza"); },
      tab("TabImport"),
      [](TFirmyORAH& w) { save(w, "TFirmyORAH-backstage-3-import"); },
      tab("TabImportCsv"),
      [](TFirmyORAH& w) { save(w, "TFirmyORAH-backstage-4-import-csv"); },
      [](TFirmyORAH& w) { w.Backstage.BackstageKlienci->closeUp(); },
  };
  // The pivot's notice is answered as a user would.
  shots::takeSteps<TFirmyORAH>(
      steps, [](TFirmyORAH& w) { w.RunCommand("BtnZamknij"); }, 800, 400,
      [](QWidget& modal) {
        if (auto* box = qobject_cast<QMessageBox*>(&modal)) box->accept();
      });
  ShowTFirmyORAH(nullptr);
  DM->cdsNotyRejT.close();
  DM->cdsKlienciT.close();
  DM->cdsKontaT.close();
  return shots::saved() == 4 ? 0 : 1;
}
