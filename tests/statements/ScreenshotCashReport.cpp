// A tool, not a test: the cash report window TODrukMH as the program shows it (the real Qt host) over a small
// year: a picture of the preview of the cash report (156) and of the window after the run with its panel of sums,
// and the printouts of 156 and 157 written as PDFs, into the folder given on the command line.
// scripts/screenshot-cashreport runs it under Xvfb with a window manager and turns the PDFs into pictures.
#include <QApplication>
#include <QTimer>
#include <filesystem>

#include "CashReport.h"
#include "CashReportPrintout.h"
#include "CompanyYear.h"
#include "QJ_DM.h"
#include "QJ_Rapkasa.h"
#include "ScreenshotTool.h"
#include "db/table.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "report/DatasetSource.h"
#include "report/Render.h"

using shots::addRow;
using shots::click;
using shots::save;
using shots::whenShown;

namespace {

// A year with an opening balance, cash and bank movements before and within March.
void WriteYear() {
  const std::string year = YearFolderPath();
  std::filesystem::create_directories(year);
  for (const db::TableDef* def : {&qjTables::Rejestrqj(), &qjTables::Notyqj(), &qjTables::Konta_maski_gr()}) {
    db::Table t(year, def->fileName);
    t.create(*def);
  }
  db::Table h(year, "Rejestrqj.db");
  h.open();
  db::Table n(year, "Notyqj.db");
  n.open();
  struct Line {
    const char* dowod;
    const char* data;
    const char* k1;
    const char* k2;
    double kwota;
    const char* opis;
  };
  const Line lines[] = {
      {"00-00-00000-BO", "2019-01-01", "100-01", "800-01", 2500, "bilans otwarcia"},
      {"00-00-00000-BO", "2019-01-01", "131-01", "800-01", 48000, "bilans otwarcia"},
      {"40-02-00001-KW", "2019-02-11", "401-01", "100-01", 312.4, "Materiały biurowe"},
      {"40-03-00001-KP", "2019-03-01", "100-01", "200-01", 1845, "Wpłata za FV 12/02 Żurawski"},
      {"40-03-00002-KW", "2019-03-04", "234-01", "100-01", 600, "Zaliczka na podróż służbową Łęczyca"},
      {"40-03-00003-KW", "2019-03-07", "402-01", "100-01", 89.99, "Usługa pocztowa"},
      {"40-03-00004-KP", "2019-03-12", "100-01", "131-01", 3000, "Podjęcie gotówki z banku"},
      {"40-03-00005-KW", "2019-03-15", "231-01", "100-01", 2750, "Wypłata wynagrodzeń za luty"},
      {"40-03-00006-KP", "2019-03-21", "100-01", "234-01", 112.5, "Zwrot niewykorzystanej zaliczki"},
      {"40-03-00007-KW", "2019-03-28", "403-01", "100-01", 45, "Opłata skarbowa źdźbło"},
      {"30-03-00001-BNK", "2019-03-12", "100-01", "131-01", 3000, "Wypłata z rachunku do kasy"},
      {"30-03-00001-BNK", "2019-03-12", "131-01", "200-01", 12300, "Wpłata odbiorcy FV 3/03"},
  };
  int id = 0, nrlp = 0, lp = 0;
  std::string last;
  for (const Line& l : lines) {
    lp = last == l.dowod ? lp + 1 : 1;
    addRow(n, {{"IDNOTY", ++id},
               {"DOWOD", l.dowod},
               {"LP", lp},
               {"DATA", l.data},
               {"KONTO1", l.k1},
               {"KONTO2", l.k2},
               {"KWOTA", l.kwota},
               {"OPIS", l.opis}});
    if (last == l.dowod) continue;
    last = l.dowod;
    addRow(h, {{"NRLP", ++nrlp}, {"DOWOD", l.dowod}, {"DATAD", l.data}, {"KSIEGN", 1}, {"SUMAD", l.kwota}});
  }
}

// The printout of `code` for March written as a PDF, after a run as the window does it.
void WritePrintout(int code, const char* number) {
  qj.PrintCode = code;
  qj.DateFrom = "2019-03-01";
  qj.DateTo = "2019-03-31";
  const std::string prefix = CashReportPrefix(code, qj.CashAccountPrefix, qj.BankAccountPrefix);
  CashReportPrompts prompts;
  const CashReportResult result =
      RunCashReport({YearFolderPath(), qj.YearText, prefix, prefix + "-", qj.DateFrom, qj.DateTo}, prompts);
  db::Dataset rows;
  CreateCashDetailTable(rows);
  FillCashDetailTable(rows, result.movements);
  const CashBalances b = ComputeCashBalances(result.PPOCZWN, result.PPOCZMA, result.PODDOWN, result.PODDOMA);
  qj.ReportTitle = CashReportTitle(code, number);
  const CashReportValues values{
      CashReportNumber(code), b.StanPoprzWN, b.StanObecnMA, b.SumaWN, b.SumaMA, result.KP, result.KW};
  report::Report r = frxRepRapKas156();
  report::DatasetSource source(rows);
  r.bind(CashDetailSourceName, source);
  r.onGetValue([values](std::string_view name) { return frxRepRapKas156GetValue(name, values); });
  const std::string pdf = shots::outputFile(QString("wdr%1.pdf").arg(code)).toStdString();
  report::writePdf(report::layoutReport(r), pdf);
  shots::announce(QString::fromStdString(pdf));
}

}  // namespace

int main(int argc, char* argv[]) {
  shots::ScreenshotTool tool(argc, argv);
  shots::useCompanyYear(tool.temp().path());
  qj.CurrentMonth = 3;
  qj.MonthText = qj.WorkMonthText = "03";
  qj.DaysInMonthText = "31";
  qj.CashAccountPrefix = "100";
  qj.BankAccountPrefix = "131";
  shots::useOfficeHeading("2019-04-10");
  WriteYear();
  DataModuleScope dataModule;

  qj.PrintCode = 156;
  {
    auto form = ui::create<TODrukMH>();
    QWidget* window = form.get();
    whenShown(nullptr, [window](QWidget& w) {
      save(w, "TODrukMH-opened");
      whenShown(&w, [window](QWidget& preview) {
        save(preview, "ReportPreview-156");
        QTimer::singleShot(300, [&preview, window] {
          click(preview, "CloseBtn");
          QTimer::singleShot(700, [window] {
            save(*window, "TODrukMH-after-run");
            click(*window, "CancelBtn");
          });
        });
      });
      click(w, "OKBtn");
    });
    tool.host().showModal(*form);
  }
  WritePrintout(156, "3/2019");
  WritePrintout(157, "WB 03");
  return 0;
}
