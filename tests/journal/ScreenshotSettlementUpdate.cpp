// A tool, not a test: shows the manual settlement update window with the real Qt host over a year of the start
// company (customers with invoices, bank entries and a settled pair; a supplier with a purchase and a cash
// payment) and saves a picture of each side into the folder given on the command line.
// scripts/screenshot-settlement-update runs it under Xvfb.
#include <QApplication>
#include <QTimer>

#include "JournalYear.h"
#include "QJ_Rozrach_aktualiz.h"
#include "ScreenshotTool.h"
#include "qjTyp.h"

namespace {

void photograph(bool customers, const std::string& account, const QString& name) {
  qj.SettlementSideCustomers = customers;
  qj.AccountSymbol = account;
  auto w = ui::create<TRozrachAktualO>();
  QTimer::singleShot(700, [&w, name] {
    shots::save(*w, name);
    w->abandon();
  });
  ui::host().showModal(*w);
}

void doc(JournalYear& y, const std::string& dowod, const std::string& date, const std::string& k1,
         const std::string& k2, double kwota, const std::string& opis) {
  y.addHeader({{"DOWOD", dowod}, {"DATAD", date}, {"DATAR", date}, {"DFAKTZ", opis}, {"TEKST", opis}});
  y.addLine(dowod, k1, k2, kwota, opis);
}

}  // namespace

int main(int argc, char* argv[]) {
  shots::ScreenshotTool tool(argc, argv);
  shots::fixToday({2019, 6, 15});

  JournalYear y;
  y.setAccount("200-001", 0, 0);
  y.setAccount("201-001", 0, 0);
  doc(y, "10-06-00001-SPV", "2019-06-05", "200-001", "730-01", 1230.00, "FV 1/06/2019");
  doc(y, "10-06-00002-SPV", "2019-06-07", "200-001", "730-01", 615.00, "FV 2/06/2019");
  doc(y, "30-06-00003-BNK", "2019-06-20", "130-01", "200-001", 1230.00, "ZAPŁATA FV 1/06/2019");
  doc(y, "30-06-00004-BNK", "2019-06-21", "130-01", "200-001", 100.00, "ZALICZKA");
  doc(y, "20-06-00005-ZAV", "2019-06-10", "401-01", "201-001", 615.00, "12/2019/FA");
  doc(y, "40-06-00006-KAS", "2019-06-12", "201-001", "100-01", 615.00, "ZAPŁATA GOTÓWKĄ 12/2019/FA");
  y.applyAll();
  photograph(true, "200-001", "TRozrachAktualO-odbiorcy");
  photograph(false, "201-001", "TRozrachAktualO-dostawcy");
  return 0;
}
