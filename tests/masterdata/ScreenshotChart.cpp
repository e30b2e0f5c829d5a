// A tool, not a test: shows the chart of accounts with the real Qt host over a company year set up from the SYSTEM
// tables shipped beside the program (the extended chart; class 2 with mask 1, class 4 with mask 2) and filled with
// a few thousand posting lines of the year generator (with the snapshots of a close), and saves pictures into the
// folder given on the command line: the screen with the chart as it opens, the analytic and the synthetic view
// with the data panel open, the new-account dialog for each of the three masks, and each tab of the backstage view
// (the postings of the bank account, the tree, the pivot with fields in its row, column and data areas and its
// notice, the import). scripts/screenshot-chart runs it under Xvfb.
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <vector>

#include "AccountImport.h"
#include "CompanyYear.h"
#include "QJ_DM.h"
#include "QJ_Konta.h"
#include "ScreenshotTool.h"
#include "YearGenerator.h"
#include "db/table.h"
#include "qjNewKonto.h"
#include "qjTyp.h"
#include "ui/backstage.h"
#include "ui/pivotgrid.h"

namespace {

namespace fs = std::filesystem;

using shots::save;

// A window over the chart while the steps are taken: a new-account dialog is pictured and cancelled, a notice
// over the chart is pictured with the chart under it and answered.
void answer(QWidget& modal) {
  if (auto* dialog = dynamic_cast<TONewKontoH*>(&modal)) {
    save(*dialog, QString("TONewKontoH-maska%1").arg(dialog->maskNo()));
    dialog->CancelBtn->click();
  } else if (auto* box = dynamic_cast<QMessageBox*>(&modal)) {
    if (auto* owner = dynamic_cast<TKontaHO*>(box->parentWidget())) {
      QPixmap picture = owner->grab();
      QPainter p(&picture);
      p.drawPixmap(box->mapToGlobal(QPoint(0, 0)) - owner->mapToGlobal(QPoint(0, 0)), box->grab());
      p.end();
      save(picture, "TKontaHO-komunikat");
    }
    box->defaultButton()->click();
  }
}

void setMask(int cls, int mask) {
  db::Table masks(YearFolderPath(), "Konta_maski_gr.db");
  masks.open("");
  if (!masks.findKey({db::Value(cls)})) return;
  masks.edit();
  masks.setField("NrMaski", db::Value(mask));
  masks.post();
}

}  // namespace

int main(int argc, char* argv[]) {
  shots::ScreenshotTool tool(argc, argv);
  shots::fixToday({2019, 6, 15});

  shots::useTradingCompany(tool.temp().path());
  fs::create_directories(qj.DataRoot + "-PARAM-");
  shots::copyShippedSystem(qj.DataRoot);
  qj.MonthText = "06";
  shots::setUpYear(true);
  setMask(2, 1);
  setMask(4, 2);
  {
    // A year of postings on this chart: generated for another company on its accounts, its lines, documents,
    // contractors, chart (with the running totals of the lines) and the snapshots of a close taken over, and the
    // chart's synthetic rows added back from the shipped template.
    yeargen::Options o;
    o.root = tool.temp().path();
    o.company = "GEN";
    o.lines = 4000;
    o.contractors = 12;
    o.snapshots = true;
    o.chartFile = YearFolderPath() + "/Kontaqj.db";
    const yeargen::Summary books = yeargen::generate(o);
    const std::string from = books.years.front().folder;
    for (const char* file :
         {"Kontaqj.db", "Notyqj.db", "Rejestrqj.db", "Klienciqj.db", "cdsNotyT.xml", "cdsNotyRejT.xml"})
      fs::copy_file(fs::path(from) / file, fs::path(YearFolderPath()) / file, fs::copy_options::overwrite_existing);
    db::Table chart(YearFolderPath(), "Kontaqj.db");
    ImportAccounts(chart, SystemFolderPath() + "/Kontaqj1.db");
  }
  {
    // A few running totals, one of them red.
    db::Table chart(YearFolderPath(), "Kontaqj.db");
    chart.open("");
    const std::tuple<const char*, double, double, const char*, const char*> totals[] = {
        {"100-", 15230.5, 9870, "2019-06-12", "60-06-00003"},
        {"130-", 184300, 171250.75, "2019-06-14", "30-06-00011"},
        {"201-", 0, 24600, "2019-06-10", "20-06-00007"}};
    for (const auto& [symbol, wn, ma, date, doc] : totals)
      if (chart.findKey({db::Value(symbol)})) {
        chart.edit();
        chart.setField("STANWN", db::Value(wn));
        chart.setField("STANMA", db::Value(ma));
        chart.setField("OSTDATA", db::Value(date));
        chart.setField("OSTDOW", db::Value(doc));
        chart.post();
      }
  }

  DataModuleScope dataModule;
  SetTableFolder(DM->KontaT, YearFolderPath());
  DM->OpenClient(DM->cdsKontaT);

  const auto onAccount = [](const char* symbol) { DM->cdsKontaT.locate("SYMBOL", db::Value(symbol)); };
  // The steps taken one after another, each a moment after the previous one, on the shown chart.
  const std::vector<std::function<void(TKontaHO&)>> steps = {
      [&](TKontaHO& w) {
        onAccount("130-");
        w.RunCommand("BtnEdytuj");
      },
      [](TKontaHO& w) {
        save(w, "TKontaHO-analityczne");
        // The whole screen with the chart: on a small screen it must fit.
        shots::saveScreen("TKontaHO-ekran");
      },
      [](TKontaHO& w) {
        w.RunCommand("BtnZamknij");
        w.RunCommand("BtnSyntetyczne");
        DM->KontSynT.findKey({db::Value("130")});
        w.RunCommand("BtnEdytuj");
      },
      [](TKontaHO& w) { save(w, "TKontaHO-syntetyczne"); },
      [&](TKontaHO& w) {
        w.RunCommand("BtnZamknij");
        onAccount("100-");
        w.RunCommand("BtnNowe");  // class 1: mask 0
      },
      [&](TKontaHO& w) {
        onAccount("201-");
        w.RunCommand("BtnNowe");  // class 2: mask 1
      },
      [&](TKontaHO& w) {
        onAccount("401-");
        w.RunCommand("BtnNowe");  // class 4: mask 2
      },
      // The backstage view.
      [&](TKontaHO& w) {
        onAccount("130-01");
        w.findChild<QToolButton*>("BackstageView")->click();
      },
      [](TKontaHO& w) { save(w, "TKontaHO-zapisy"); },
      [&](TKontaHO& w) {
        w.Backstage().BackstageKonta->findChild<QPushButton*>("TabDrzewo")->click();
        w.Backstage().cxTreeKonta->collapseAll();
        for (const char* symbol : {"130-", "201-", "402-"}) {
          onAccount(symbol);
          w.Backstage().cxTreeKonta->expandNode(DM->cdsKontaT.currentRow());
        }
        onAccount("201-");
      },
      [](TKontaHO& w) { save(w, "TKontaHO-drzewo"); },
      // The notice of the pivot's tab (its picture is taken while it is shown).
      [](TKontaHO& w) { w.Backstage().BackstageKonta->findChild<QPushButton*>("TabAnaliza")->click(); },
      [](TKontaHO& w) {
        w.Backstage().cxPivotAnaliza->moveField("CMA", ui::PivotArea::Data);
        w.Backstage().cxPivotAnaliza->moveField("MCREJ", ui::PivotArea::Hidden);
        w.Backstage().cxPivotAnaliza->moveField("GrDow", ui::PivotArea::Column);
      },
      [](TKontaHO& w) { save(w, "TKontaHO-analiza"); },
      [](TKontaHO& w) { w.Backstage().BackstageKonta->findChild<QPushButton*>("TabImport")->click(); },
      [](TKontaHO& w) { save(w, "TKontaHO-import"); },
      [](TKontaHO& w) { w.Backstage().BackstageKonta->closeUp(); },
  };
  shots::takeSteps<TKontaHO>(
      steps,
      [](TKontaHO& w) {
        w.RunCommand("BtnZamknij");
        w.RunCommand("BtnZamknij");
      },
      500, 300, &answer);
  qj.AccountSymbol = "100-";
  qj.OpenMode = 0;
  qj.MainWindowReady = false;
  ShowTKontaHO(nullptr);
  return shots::saved() == 11 ? 0 : 1;
}
