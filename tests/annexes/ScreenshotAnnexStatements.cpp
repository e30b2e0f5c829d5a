// A tool, not a test: the annex profit-and-loss window as the program shows it (the real Qt host), over a small
// year with the shipped sets of annexes 1 (comparative), 4, 5 (comparative) and 6: a picture of each window after
// the import and the calculation with the edit group open, and annex 4's statement and plan written as PDFs, into
// the folder given on the command line. scripts/screenshot-annex-statements runs it under Xvfb with a window
// manager and turns the PDFs into pictures.
#include <QApplication>
#include <QTimer>
#include <filesystem>

#include "CompanyYear.h"
#include "QJ_RZiS_Zx_Por.h"
#include "ScreenshotTool.h"
#include "StatementPrintouts.h"
#include "db/table.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "report/DatasetSource.h"
#include "report/Render.h"
#include "ui/host.h"

using shots::click;
using shots::save;
using shots::whenShown;

namespace {

void WriteYear() {
  const std::string year = YearFolderPath();
  std::filesystem::create_directories(year);
  db::Table n(year, "Notyqj.db");
  n.create(qjTables::Notyqj());
  n.open();
  struct Line {
    const char* data;
    const char* k1;
    const char* k2;
    double kwota;
  };
  const Line lines[] = {{"2019-02-10", "200-01", "700-01", 184500}, {"2019-02-10", "200-01", "730-01", 96320.5},
                        {"2019-03-01", "701", "490", 120400},       {"2019-03-01", "731-01", "330", 70110.2},
                        {"2019-04-01", "527", "490", 12000},        {"2019-04-01", "550", "490", 31800},
                        {"2019-05-01", "130", "760-02", 4000},      {"2019-05-01", "761-09", "130", 850},
                        {"2019-06-01", "130", "750-01", 312.4},     {"2019-06-01", "751-01", "130", 2210},
                        {"2019-12-31", "870-01", "220", 8650},      {"2019-03-01", "401-01", "201-01", 40210},
                        {"2019-03-01", "402-03", "201-01", 28400},  {"2019-03-31", "404-01", "230", 51200},
                        {"2019-03-31", "405-01", "225", 10420.8},   {"2019-03-31", "400-01", "071", 18900}};
  int id = 0;
  for (const Line& l : lines) {
    n.append();
    n.setField("IDNOTY", ++id);
    n.setField("DOWOD", "40-0" + std::to_string(id % 9 + 1) + "-00001-PK");
    n.setField("LP", 1);
    n.setField("DATA", l.data);
    n.setField("KONTO1", l.k1);
    n.setField("KONTO2", l.k2);
    n.setField("KWOTA", l.kwota);
    n.post();
  }
}

void WritePrintout(const StatementVariant& v, bool plan, const char* name) {
  qj.PrintCode = v.printItems[plan ? 1 : 0].printCode;
  db::Table g(YearFolderPath(), v.groupsFile);
  g.open();
  db::Table p(YearFolderPath(), v.positionsFile);
  p.open("PSYMBGX");
  report::Report r = plan ? StatementPlanReport(v) : StatementReport(v);
  report::DatasetSource gs(g), ps(p);
  r.bind(StatementGroupsSource, gs);
  r.bind(StatementPositionsSource, ps);
  r.onGetValue([&v](std::string_view n) { return StatementReportValue(v, n); });
  const std::string pdf = shots::outputFile(QString(name) + ".pdf").toStdString();
  report::writePdf(report::layoutReport(r), pdf);
  shots::announce(QString::fromStdString(pdf));
}

// The window of `annexNo` after the import and the calculation, the edit group open on a position.
const StatementVariant& Shoot(int annexNo) {
  qj.AnnexNo = annexNo;
  auto form = ui::create<TOrzisZ1P>();
  TOrzisZ1P* window = form.get();
  const StatementVariant& v = window->variant();
  const QString name = QString("TOrzisZ1P-annex%1-after-calculation").arg(annexNo);
  whenShown(
      nullptr,
      [window, name](QWidget&) {
        window->ImportBtnClick();
        window->ObliczBtnClick();
        window->cxGrid2->setFocus();
        window->BtnEdytujClick();
        QTimer::singleShot(500, [window, name] {
          save(*window, name);
          click(*window, "cxZakonczBtn");
        });
      },
      400);
  ui::host().showModal(*form);
  return v;
}

}  // namespace

int main(int argc, char* argv[]) {
  shots::ScreenshotTool tool(argc, argv);
  shots::useCompanyYear(tool.temp().path());
  qj.SystemFolderName = "SYSTEM";
  const std::string shipped = QCoreApplication::applicationDirPath().toStdString() + "/FK/SYSTEM";
  std::filesystem::create_directories(qj.DataRoot + "SYSTEM");
  for (const AnnexStatement* a : AllAnnexStatements())
    for (const std::string& f : {a->variant.groupsFile, a->variant.positionsFile})
      std::filesystem::copy_file(shipped + "/" + f, qj.DataRoot + "SYSTEM/" + f);
  qj.OperatorSymbol = "00";
  qj.DateFrom = "2019-01-01";
  qj.DateTo = "2019-12-31";
  qj.CompanyCaption = "FIRMA  Zakład Usług Księgowych „Żuraw” Sp. z o.o.";
  shots::useOfficeHeading("2019-04-10");
  qj.CompanyRegon = "356789012";
  qj.SystemCaption = "QJP 1.0";
  WriteYear();

  Shoot(1);
  const StatementVariant& micro = Shoot(4);
  WritePrintout(micro, false, "rzis-zal4-203");
  WritePrintout(micro, true, "rzis-zal4-204");
  Shoot(5);
  Shoot(6);
  return 0;
}
