// A tool, not a test: the budget plan windows TOBudzetDoch and TOBudzetWyd as the program shows them (the real Qt
// host) over a small year: each window opened, the income plan in realisation mode and its preview, and the
// printouts 220a and 220b written as PDFs, into the folder given on the command line. scripts/screenshot-budget
// runs it under Xvfb with a window manager and turns the PDFs into pictures.
#include <QApplication>
#include <QTimer>
#include <filesystem>

#include "BudgetPlan.h"
#include "BudgetPrintout.h"
#include "CompanyYear.h"
#include "QJ_BudzD.h"
#include "QJ_BudzW.h"
#include "QJ_DM.h"
#include "ScreenshotTool.h"
#include "db/table.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "report/Render.h"

using shots::addRow;
using shots::click;
using shots::save;
using shots::whenShown;

namespace {

// A chart, a half-year of postings and the two plans.
void WriteYear() {
  const std::string year = YearFolderPath();
  std::filesystem::create_directories(year);
  for (const db::TableDef* def : {&qjTables::Notyqj(), &qjTables::Kontaqj(), &qjTables::Bdoch(), &qjTables::Bwyd()}) {
    db::Table t(year, def->fileName);
    t.create(*def);
  }
  db::Table k(year, "Kontaqj.db");
  k.open();
  for (auto [s, n] : {std::pair{"401-01", "Zużycie materiałów"}, std::pair{"402-01", "Usługi obce"},
                      std::pair{"404-01", "Wynagrodzenia"}, std::pair{"700-01", "Przychody ze sprzedaży usług"},
                      std::pair{"730-01", "Przychody ze sprzedaży towarów"}, std::pair{"750-01", "Przychody finansowe"},
                      std::pair{"200-01", "Rozrachunki z odbiorcami"}, std::pair{"210-01", "Rozrachunki z dostawcami"}})
    addRow(k, {{"SYMBOL", s}, {"NAZWA", n}});
  db::Table n(year, "Notyqj.db");
  n.open();
  struct Line {
    const char* data;
    const char* k1;
    const char* k2;
    double kwota;
  };
  const Line lines[] = {{"2019-01-15", "200-01", "700-01", 12500},  {"2019-02-11", "200-01", "730-01", 8450.5},
                        {"2019-03-20", "200-01", "700-01", 14300},  {"2019-04-02", "131-01", "750-01", 312.18},
                        {"2019-01-31", "401-01", "210-01", 2312.4}, {"2019-02-28", "402-01", "210-01", 1180},
                        {"2019-03-31", "404-01", "231-01", 18750},  {"2019-04-30", "404-01", "231-01", 18750}};
  int id = 0;
  for (const Line& l : lines)
    addRow(n, {{"IDNOTY", ++id},
               {"DOWOD", "40-0" + std::to_string(id) + "-0000" + std::to_string(id) + "-PK"},
               {"LP", 1},
               {"DATA", l.data},
               {"KONTO1", l.k1},
               {"KONTO2", l.k2},
               {"KWOTA", l.kwota}});
  db::Table d(year, "Bdoch.db");
  d.open();
  for (auto [s, p] : {std::pair{"700-01", 120000.0}, std::pair{"730-01", 60000.0}, std::pair{"750-01", 0.0},
                      std::pair{"760-01", 1500.0}})
    addRow(d, {{"SYMBOL", s}, {"KWOTAPLAN", p}, {"KWOTAREAL", 0.0}, {"WN", 0.0}, {"MA", 0.0}});
  db::Table w(year, "Bwyd.db");
  w.open();
  for (auto [s, p] : {std::pair{"401-01", 20000.0}, std::pair{"402-01", 15000.0}, std::pair{"404-01", 240000.0}})
    addRow(w, {{"SYMBOL", s}, {"KWOTAPLAN", p}, {"KWOTAREAL", 0.0}, {"WN", 0.0}, {"MA", 0.0}});
}

// Opens the chart as the main window holds it.
void OpenChart(TDM& dm) {
  SetTableFolder(dm.KontaT, YearFolderPath());
  dm.KontaT.setIndexName("");
  dm.OpenClient(dm.cdsKontaT);
}

// The printout of a plan written as a PDF after a run as the window does it.
void WritePrintout(TDM& dm, const BudgetVariant& v, db::Table& plan, const char* file) {
  OpenBudgetPlan(plan, v, YearFolderPath());
  db::Dataset memory;
  const BudgetRun run = RunBudgetRealisation(memory, plan, v.kind, YearFolderPath(), qj.DateFrom, qj.DateTo);
  qj.BudgetPercent = run.percent;
  FillBudgetDetail(dm.MemBudzetDetailT, memory, dm.cdsKontaT);
  qj.ReportTitle = v.reportTitle;
  qj.PrintCode = v.printCode;
  report::Report r = frxReportBudz220();
  dm.BindReport(r);
  const std::string pdf = shots::outputFile(file).toStdString();
  report::writePdf(report::layoutReport(r), pdf);
  shots::announce(QString::fromStdString(pdf));
  plan.close();
}

}  // namespace

int main(int argc, char* argv[]) {
  shots::ScreenshotTool tool(argc, argv);
  shots::fixToday({2019, 7, 10});
  shots::useCompanyYear(tool.temp().path());
  qj.CompanyCaption = "FIRMA - Żuraw";
  shots::useOfficeHeading("2019-07-10", false);
  qj.SystemCaption = "QJP 2019";
  qj.DateFrom = "2019-01-01";
  qj.DateTo = "2019-06-30";
  WriteYear();
  DataModuleScope dataModule;
  OpenChart(dataModule.dm());

  {
    auto form = ui::create<TOBudzetDoch>();
    whenShown(nullptr, [](QWidget& w) {
      save(w, "TOBudzetDoch-opened");
      click(w, "RealizujBtn");
      QTimer::singleShot(500, [&w] {
        save(w, "TOBudzetDoch-realisation");
        whenShown(&w, [&w](QWidget& preview) {
          save(preview, "ReportPreview-220a");
          QTimer::singleShot(300, [&preview, &w] {
            click(preview, "CloseBtn");
            QTimer::singleShot(700, [&w] {
              save(w, "TOBudzetDoch-after-printout");
              click(w, "ZakonczBtn");
            });
          });
        });
        click(w, "DrukujBtn");
      });
    });
    tool.host().showModal(*form);
  }
  {
    auto form = ui::create<TOBudzetWyd>();
    whenShown(nullptr, [](QWidget& w) {
      save(w, "TOBudzetWyd-opened");
      click(w, "ZakonczBtn");
    });
    tool.host().showModal(*form);
  }
  WritePrintout(dataModule.dm(), IncomeBudget(), dataModule.dm().BdochT, "wdr220a.pdf");
  WritePrintout(dataModule.dm(), ExpenseBudget(), dataModule.dm().BwydT, "wdr220b.pdf");
  return 0;
}
