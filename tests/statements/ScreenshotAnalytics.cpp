// A tool, not a test: the account analytics window as the program shows it (the real Qt host), over a small
// year: a picture of the preview of the analytics (150) and of the window after the run with its panel of sums,
// and each printout (150, 154, 252, 158) written as a PDF, into the folder given on the command line.
// scripts/screenshot-analytics runs it under Xvfb with a window manager and turns the PDFs into pictures.
#include <QApplication>
#include <QTimer>
#include <filesystem>

#include "AnalyticsPrintouts.h"
#include "AnalyticsRules.h"
#include "CompanyYear.h"
#include "QJ_Analityka.h"
#include "QJ_DM.h"
#include "ScreenshotTool.h"
#include "StatementsEdge.h"
#include "TurnoverBalance.h"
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

// Builds the year from nothing: empty tables first, then the two account lists, then each posting
// line with one register row per document. The folder comes from YearFolderPath(), so the company
// and year must already be set in qj.
void WriteYear() {
  const std::string year = YearFolderPath();
  std::filesystem::create_directories(year);
  for (const db::TableDef* def : {&qjTables::Rejestrqj(), &qjTables::Notyqj(), &qjTables::Kontsyntqj(),
                                  &qjTables::Konta_maski_gr(), &qjTables::Kontaqj()}) {
    db::Table t(year, def->fileName);
    t.create(*def);
  }
  db::Table k(year, "Kontaqj.db");
  k.open();
  const char* chart[][2] = {{"100-01", "Kasa główna"},        {"130-01", "Rachunek bieżący"},
                            {"200-01", "Odbiorca Żurawski"},  {"201-01-001", "Dostawca Łęczyca"},
                            {"401-01", "Zużycie materiałów"}, {"700-01", "Sprzedaż usług"},
                            {"800-01", "Kapitał podstawowy"}};
  for (const auto& a : chart) addRow(k, {{"SYMBOL", a[0]}, {"NAZWA", a[1]}, {"GRP", "1"}});
  db::Table s(year, "Kontsyntqj.db");
  s.open();
  const char* synt[][2] = {{"100", "Kasa"},
                           {"130", "Rachunek bieżący"},
                           {"200", "Rozrachunki z odbiorcami"},
                           {"201", "Rozrachunki z dostawcami"},
                           {"401", "Zużycie materiałów"},
                           {"700", "Sprzedaż"},
                           {"800", "Kapitał"}};
  for (const auto& a : synt) addRow(s, {{"SSYMBOL", a[0]}, {"SNAZWA", a[1]}});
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
  // Lines of one document must stay next to each other: the loop below spots a new document only
  // by comparing with the line before, so a split document would get a second register row and
  // restart its LP at 1.
  const Line lines[] = {
      {"00-00-00000-BO", "2019-01-01", "100-01", "800-01", 1000, "bilans otwarcia"},
      {"00-00-00000-BO", "2019-01-01", "130-01", "800-01", 25000, "bilans otwarcia"},
      {"20-02-00001-FZV", "2019-02-10", "401-01", "201-01-001", 1230.45, "Materiały biurowe"},
      {"10-03-00002-SPV", "2019-03-12", "200-01", "700-01", 5400, "Sprzedaż usług marzec"},
      {"30-03-00003-BNK", "2019-03-20", "130-01", "200-01", 5400, "Zapłata FV 1/03"},
      {"30-03-00003-BNK", "2019-03-20", "201-01-001", "130-01", 1230.45, "Zapłata FZ 7/02"},
  };
  int id = 0, nrlp = 0, lp = 0;
  std::string last;
  for (const Line& l : lines) {
    // The two BO lines get LP 1 and 2, then the FZV line starts again at 1. The empty start value
    // of last makes the first line a new document.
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
    // The register row is written at the document's first line, before the loop has reached the
    // others, so the total is taken over the whole array: 1000 + 25000 = 26000 for BO, 5400 +
    // 1230.45 = 6630.45 for BNK.
    double sum = 0;
    for (const Line& m : lines)
      if (std::string(m.dowod) == l.dowod) sum += m.kwota;
    addRow(h, {{"NRLP", ++nrlp}, {"DOWOD", l.dowod}, {"DATAD", l.data}, {"KSIEGN", 1}, {"SUMAD", sum}});
  }
}

// The printout of `code` written as a PDF, after a run of the computation as the window does it.
void WritePrintout(int code) {
  qj.PrintCode = code;
  // Set again on each call, so the single day used for 158 cannot carry over into a later
  // printout.
  qj.DateFrom = "2019-03-01";
  qj.DateTo = "2019-03-31";
  // Narrowed to the opening balance day, the date that only the two BO lines carry.
  if (code == 158) qj.DateFrom = qj.DateTo = "2019-01-01";
  const AnalyticsPeriod period{qj.DateFrom, qj.DateTo};
  db::Dataset detail, sums;
  CreateDetailTable(detail);
  CreateSummaryTable(sums);
  AnalyticsPrompts prompts;
  // Nobody is there to answer: warnings are dropped and each question gets a no, so the run never
  // waits on a box.
  prompts.warning = [](const std::string&, const std::string&) {};
  prompts.askYesNo = [](const std::string&, const std::string&) { return false; };
  // The detail rows are asked for only by 150 and 158; the other codes pass a null pointer and get
  // just the sums here.
  RunTurnoverBalance(TurnoverBalanceInputsOfProgramState(period), DM->cdsKontaT,
                     {code == 150 || code == 158 ? &detail : nullptr, &sums}, prompts);
  qj.ReportTitle = AnalyticsReportTitle(code, period.PeriodFrom, period.PeriodTo, qj.YearText, qj.OpeningBalanceDate);
  report::DatasetSource s(sums);
  db::Table reja(qj.CompanyFolder, RejaFileName);
  // Four codes share three layouts: 154 and 252 both use frxReport152 and differ by qj.PrintCode
  // and the title made from the code.
  report::Report r = code == 150 ? frxReport150() : code == 158 ? frxReport158() : frxReport152();
  report::DatasetSource rows(detail);
  report::DatasetSource rejaRows(reja);
  if (code == 158) {
    r.bind(DetailSourceName, rows);
  } else {
    // Opened only after the run, which makes this table; 158 prints from the detail rows and
    // leaves it closed.
    reja.open("RKTOX");
    r.bind(RejaSourceName, rejaRows);
  }
  r.bind(SummarySourceName, s);
  r.onGetValue(frxReport150GetValue);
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
  qj.FiscalStartMonth = 1;
  qj.CalendarFiscalYear = true;
  qj.OpeningBalanceDate = "2019-01-01";
  qj.PrevOpeningBalanceDate = "2018-01-01";
  qj.AccountFrom = "000-";
  qj.AccountTo = "999-ZZZZZZZZZZ";
  shots::useOfficeHeading("2019-04-10");
  WriteYear();
  DataModuleScope dataModule;
  // KontaT needs its folder before the client opens, and WriteYear must already have made the
  // chart there. The window and WritePrintout both rely on this open chart.
  SetTableFolder(DM->KontaT, YearFolderPath());
  DM->OpenClient(DM->cdsKontaT);

  qj.PrintCode = 150;
  qj.DateFrom = "2019-03-01";
  qj.DateTo = "2019-03-31";
  {
    auto form = ui::create<TOAnalitH>();
    QWidget* window = form.get();
    // Registered before showModal, which returns only once the window is closed; everything done
    // to the window therefore happens in these callbacks.
    whenShown(nullptr, [window](QWidget& w) {
      whenShown(&w, [window](QWidget& preview) {
        save(preview, "ReportPreview-150");
        QTimer::singleShot(300, [&preview, window] {
          click(preview, "CloseBtn");
          // Waits for the preview to go away before taking the picture. Only window is captured,
          // because the preview may no longer exist when the timer fires.
          QTimer::singleShot(700, [window] {
            save(*window, "TOAnalitH-after-run");
            click(*window, "CancelBtn");
          });
        });
      });
      // Clicked after the inner whenShown is in place, so the preview this opens is caught.
      click(w, "OKBtn");
    });
    tool.host().showModal(*form);
  }
  for (int code : {150, 154, 252, 158}) WritePrintout(code);
  return 0;
}
