// A tool, not a test: runs the chart of accounts' printouts with the real Qt host over a company year set up from
// the SYSTEM tables shipped beside the program, December loaded, a few receivables accounts with their totals and
// two customers naming them, and saves pictures into the folder given on the command line: the chart with the
// print menu's messages, the preview of "Stany kont" (180), the question and a warning of the balance
// confirmations, and the preview of the letters (190). The message boxes are answered by clicking their buttons.
// scripts/screenshot-chart-printouts runs it under Xvfb.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <set>
#include <vector>

#include "CompanyYear.h"
#include "QJ_DM.h"
#include "QJ_Konta.h"
#include "ScreenshotTool.h"
#include "db/table.h"
#include "qjTyp.h"
#include "report/PreviewDialog.h"

namespace {

namespace fs = std::filesystem;

using shots::save;

// The print entries run one after another on the shown chart; each name is used in the pictures.
const std::vector<std::pair<QString, QString>> entries = {{"Wdr180", "180"}, {"Wdr190", "190"}};
std::size_t entry = 0;
QString current;
std::set<QString> pictured;

// Every moment: a message box is pictured once per entry and answered (No to the question), a preview is pictured
// and closed, the chart runs its next entry or closes.
void tick() {
  QTimer::singleShot(400, [] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      const QString name =
          "TKontaHO-" + current + "-" + (box->icon() == QMessageBox::Question ? "pytanie" : "komunikat");
      if (pictured.insert(name).second) save(*box, name);
      for (QAbstractButton* b : box->buttons())
        if (b->text() == "&Nie" || box->buttons().size() == 1) {
          b->click();
          break;
        }
    } else if (auto* preview = dynamic_cast<report::PreviewDialog*>(modal)) {
      preview->resize(900, 1000);
      preview->fitWidth();
      QTimer::singleShot(300, [preview] {
        save(*preview, "ReportPreview-" + current);
        preview->reject();
      });
    } else if (auto* chart = dynamic_cast<TKontaHO*>(modal)) {
      if (entry >= entries.size()) {
        chart->RunCommand("BtnZamknij");
        return;
      }
      current = entries[entry].second;
      const QString command = entries[entry].first;
      ++entry;
      tick();
      chart->RunCommand(command);
      return;
    }
    tick();
  });
}

}  // namespace

int main(int argc, char* argv[]) {
  shots::ScreenshotTool tool(argc, argv);
  shots::fixToday({2020, 1, 10});

  shots::useTradingCompany(tool.temp().path());
  fs::create_directories(qj.DataRoot + "-PARAM-");
  fs::create_directories(qj.DataRoot + "Dokumenty");
  shots::copyShippedSystem(qj.DataRoot);
  qj.CompanyName1 = "Firma Handlowa";
  qj.CompanyName2 = "Sp. z o.o.";
  qj.CompanyAddress = "31-019 Kraków Floriańska 12";
  qj.CompanyCity = "Kraków";
  qj.CompanyNip = "676-000-12-34";
  qj.CompanyBankAccount = "11 1010 0000 0000 0000 0000 0001";
  qj.PrintDate = "2020-01-10";
  qj.MonthText = "12";
  qj.CurrentMonth = 12;
  qj.CalendarFiscalYear = true;
  qj.FiscalStartMonth = 1;
  qj.ReceivablesPrefix = "200";
  shots::setUpYear(false);
  {
    db::Table chart(YearFolderPath(), "Kontaqj.db");
    chart.open("");
    const std::tuple<const char*, const char*, double, double> accounts[] = {
        {"200-01", "ODBIORCA ALFA", 1234.56, 0},
        {"200-02", "ODBIORCA BETA", 100, 350},
        {"200-03", "ODBIORCA JEDNORAZOWY", 1000, 1000},
        {"130-01", "", 1350, 0},
        {"730-01", "", 0, 2334.56}};
    for (const auto& [symbol, name, wn, ma] : accounts) {
      if (chart.findKey({db::Value(symbol)})) chart.edit();
      else chart.append();
      chart.setField("SYMBOL", db::Value(symbol));
      if (*name) chart.setField("NAZWA", db::Value(name));
      chart.setField("STANWN", db::Value(wn));
      chart.setField("STANMA", db::Value(ma));
      chart.post();
    }
    db::Table contractors(YearFolderPath(), "Klienciqj.db");
    contractors.open("");
    const std::vector<std::vector<const char*>> people = {
        {"ALFA-", "200-01", "Alfa Handel Sp. z o.o.", "00-950", "Warszawa", "Długa", "5", "12", "5260001246"},
        {"BETA-", "200-02", "Beta Usługi S.A.", "30-001", "Kraków", "Rynek", "1", "", "6760001111"}};
    for (const auto& c : people) {
      contractors.append();
      const char* fields[] = {"SYMBOLKL", "KONTODBIO", "NAZWA1", "KOD", "MIASTO", "ULICA", "NRDOM", "NRLOK", "NIP"};
      for (std::size_t k = 0; k < c.size(); ++k) contractors.setField(fields[k], db::Value(c[k]));
      contractors.post();
    }
  }

  DataModuleScope dataModule;
  SetTableFolder(DM->KontaT, YearFolderPath());
  DM->OpenClient(DM->cdsKontaT);
  SetTableFolder(DM->KlienciT, YearFolderPath());
  DM->OpenClient(DM->cdsKlienciT);

  tick();
  qj.AccountSymbol = "200-01";
  qj.OpenMode = 0;
  qj.MainWindowReady = false;
  ShowTKontaHO(nullptr);
  return shots::saved() >= 5 ? 0 : 1;
}
