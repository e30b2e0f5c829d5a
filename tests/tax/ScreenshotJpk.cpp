// A tool, not a test: the audit-file window TJPK_KR_O as the program shows it (the real Qt host), for JPK_VAT and
// for JPK_KR over the first quarter of 2019: each kind as it opens, after "&Utwórz plik" and after "&Wykonaj",
// with a few review rows in the JPK_VAT grid (a NIP too short and an invoice number the writer could not take),
// and the boxes that close a run (a file ready; a file the schema refuses, naming the boxes to mend), as pictures in
// the folder given on the command line. scripts/screenshot-jpk runs it under Xvfb with a window
// manager, on a screen of 1366 x 768.
#include <QApplication>
#include <filesystem>
#include <memory>

#include "CompanyYear.h"
#include "JpkRun.h"
#include "ParDll.h"
#include "QJ_JPK_KR.h"
#include "RequiredValues.h"
#include "ScreenshotTool.h"
#include "qjTyp.h"
#include "ui/edit.h"
#include "ui/host.h"

using shots::click;
using shots::save;

namespace {

// The parameter file as the main window writes it before the window opens.
void WriteParameterFile() {
  std::filesystem::create_directories(ParamFolderPath());
  db::Dataset cdsDll;
  NewParDllRecord(cdsDll);
  cdsDll.setField("NAZWAU", "Przedsiębiorstwo Handlowo-Usługowe ŻURAW Spółka z ograniczoną odpowiedzialnością");
  cdsDll.setField("Zprogramu", "QJP");
  SaveParDll(cdsDll, ParamFolderPath());
}

// Review rows of the JPK_VAT grid, as its writer leaves them.
void FillVatReview(db::Dataset& rows) {
  struct Row {
    int grupa;
    const char* dowod;
    const char* faktura;
    const char* nip;
    const char* nazwa;
    double k19, k20;
  };
  const Row sample[] = {
      {1, "10-01-00001-SPR", "FV 1/01/2019", "5252248481", "Hurtownia Łęczyca Sp. z o.o.", 1000.00, 230.00},
      {1, "10-01-00002-SPR", "BŁĄD", "7251234567", "Zakład Usług Źdźbło", 250.50, 57.62},
      {1, "10-02-00001-SPR", "FV 3/02/2019", "123456", "Jan Kowalski", 12000.00, 2760.00},
  };
  int lp = 0;
  for (const Row& r : sample) {
    rows.append();
    rows.setField("Grupa", r.grupa);
    rows.setField("Lp", ++lp);
    rows.setField("RDOWOD", r.dowod);
    rows.setField("RFAKTZ", r.faktura);
    rows.setField("RDATAD", "2019-01-15");
    rows.setField("RDATAR", "2019-01-15");
    rows.setField("RNIP", r.nip);
    rows.setField("RNAZWA", r.nazwa);
    rows.setField("K19", r.k19);
    rows.setField("K20", r.k20);
    rows.post();
  }
}

void Photograph(int mode, const char* name) {
  qj.JpkMode = mode;
  auto form = ui::create<TJPK_KR_O>();
  shots::takeSteps<TJPK_KR_O>(
      {
          [name](TJPK_KR_O& w) {
            save(w, QString("%1-opened").arg(name));
            // The whole screen, to see the window with its frame within 1366 x 768.
            shots::saveScreen(QString("%1-screen").arg(name));
          },
          [](TJPK_KR_O& w) { w.UtworzBtn->click(); },
          [name](TJPK_KR_O& w) { save(w, QString("%1-utworz").arg(name)); },
          [](TJPK_KR_O& w) { w.WykonajBtn->click(); },
          [mode](TJPK_KR_O& w) {
            if (mode == JpkModeVat) FillVatReview(w.run()->MemRejVAT);
          },
          [name](TJPK_KR_O& w) { save(w, QString("%1-wykonaj").arg(name)); },
      },
      [](TJPK_KR_O& w) { click(w, "CancelBtn"); }, 700, 500,
      // The run's messages (no books behind the sample company) are pictured and closed as they come.
      [name, shown = std::make_shared<int>(0)](QWidget& box) {
        save(box, QString("%1-message-%2").arg(name).arg(++*shown));
        box.close();
      });
  QApplication::setActiveWindow(form.get());
  ui::host().showModal(*form);
}

// The boxes that close a run, as the real host shows them on the screen: a file that is ready, and a file the
// schema refuses for company values that are empty or refused (with the longest lines such a box has: the partner's
// boxes and the annual return's way to make the file again).
void PhotographClosingMessages() {
  const auto show = [](const QString& name, ui::Icon icon, const std::string& caption, const std::string& text) {
    shots::photographWhenShown(
        name, {}, [](QWidget& w) { w.close(); }, nullptr, 500);
    ui::host().message(icon, ui::Buttons::Ok, caption, text);
  };
  const std::string folder = ParamFolderPath() + "/JPK";
  show("message-ready", ui::Icon::Information, "Utworzono plik JPK_KR!",
       JpkFileReadyText(folder, "JPK_KR_FIRMA_1_20190101_20190331.xml"));
  RequiredValues company;
  company.TaxOffice("147", valueboxes::CompanyVatOffice);
  company.Nip("0000000000", valueboxes::CompanyNip);
  company.OptionalRegon("012-345-678", valueboxes::CompanyRegon);
  company.Text("__-___", valueboxes::CompanyPostCode);
  show("message-required-kr", ui::Icon::Warning, RequiredValuesCaption("JPK_KR"),
       RequiredValuesText(company, folder, "JPK_KR_FIRMA_1_20190101_20190331.xml",
                          "Ponownie uruchom funkcję generowania pliku JPK_KR"));
  RequiredValues partner;
  partner.TaxOffice("", valueboxes::PartnerTaxOffice);
  partner.Date("1970-13-45", valueboxes::PartnerBirthDate);
  partner.PolishCountry("DE", valueboxes::PartnerCountry);
  partner.Text("", valueboxes::PartnerCity);
  show("message-required-pit", ui::Icon::Warning, RequiredValuesCaption("PIT-36L(15)"),
       RequiredValuesText(partner, "/home/ksiegowa/QJP/Formularze/PIT/PIT-36/2018",
                          "2018_FIRMA_KOWALSKI  JAN_PIT-36L(15).xml",
                          "Ponownie otwórz okno zaliczek wspólnika\r- Kliknij <E-Deklar.-PIT-36L>"));
}

}  // namespace

int main(int argc, char* argv[]) {
  shots::ScreenshotTool tool(argc, argv);
  shots::fixToday({2019, 6, 15});
  shots::useCompanyYear(tool.temp().path());
  qj.CompanySymbol = "FIRMA";
  qj.CurrentMonth = 6;
  qj.DateFrom = "2019-01-01";
  qj.DateTo = "2019-03-31";
  qj.NipDigits = "5251234567";
  qj.CompanyAddress = "00-950 Warszawa ul. Prosta 51/12";
  WriteParameterFile();
  Photograph(JpkModeVat, "TJPK_KR_O-vat");
  Photograph(JpkModeKr, "TJPK_KR_O-kr");
  // JPK_VAT once more over a year set up from the shipped SYSTEM tables, with no documents and a NIP the schema
  // refuses: the run's own closing boxes.
  qj.SystemFolderName = "SYSTEM";
  shots::copyShippedSystem(qj.DataRoot);
  qj.MonthText = "06";
  shots::setUpYear(false);
  qj.NipDigits = "0123456789";
  Photograph(JpkModeVat, "TJPK_KR_O-vat-refused");
  PhotographClosingMessages();
  return 0;
}
