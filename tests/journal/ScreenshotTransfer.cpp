// A tool, not a test: shows the two transfer forms and the previews of their printouts with the real Qt host,
// as the program does, saves a picture of each window and writes each printout as a PDF into the folder given
// on the command line. scripts/screenshot-transfer runs it under Xvfb with a window manager and turns the PDFs
// into pictures.
#include <QApplication>
#include <QTimer>

#include "CompanyYear.h"
#include "ParDll.h"
#include "ScreenshotTool.h"
#include "TransferForms.h"
#include "qjPrzelew.h"
#include "qjPrzelewUS.h"
#include "qjTyp.h"
#include "report/PreviewDialog.h"
#include "report/Render.h"
#include "sys/environment.h"
#include "sys/paths.h"
#include "ui/radiogroup.h"

namespace {

using shots::click;

void type(QWidget& w, const char* edit, const QString& text) {
  if (auto* e = w.findChild<QLineEdit*>(edit)) {
    e->setFocus();
    e->selectAll();
    e->insert(text);
  }
}

// The preview of the window's printout: its picture, its PDF, then closed; then the window is closed.
void previewAndClose(QWidget& form, const QString& name) {
  shots::photographWhenShown(
      name + "-podglad", {},
      [name](QWidget& preview) {
        const auto& doc = static_cast<report::PreviewDialog&>(preview).document();
        const QString pdf = shots::outputFile(name + ".pdf");
        report::writePdf(doc, pdf.toStdString());
        shots::announce(pdf);
        static_cast<QDialog&>(preview).reject();
        QTimer::singleShot(200, [] {
          if (QWidget* w = QApplication::activeModalWidget()) click(*w, "Anuluj");
        });
      },
      &form, 400);
  QTimer::singleShot(0, [&form] { click(form, "DrukujBtn"); });
}

}  // namespace

int main(int argc, char* argv[]) {
  shots::ScreenshotTool tool(argc, argv);
  shots::fixToday({2019, 4, 10}, std::nullopt);
  qj.DataRoot = tool.temp().path() + "/FK/";
  qj.YearText = "2019";
  sys::forceDirectories(ParamFolderPath());

  // The contractor register's record.
  {
    db::Dataset cdsDll;
    NewParDllRecord(cdsDll);
    cdsDll.setField("NRMC", 4);
    cdsDll.setField("NAZWAODB", "Hurtownia Źródło Sp. j.");
    cdsDll.setField("ADRESODB", "90-001 Łódź Żeromskiego 15 /3");
    cdsDll.setField("RACHODB", "12 1090 1014 0000 0712 1981 2874");
    cdsDll.setField("NAZWAU", "Zakład Usług Księgowych „Żuraw”");
    cdsDll.setField("ADRESU", "31-019 Kraków Floriańska 12 /3a");
    cdsDll.setField("RACHUNU", "11 1010 0000 0000 0000 0000 0001");
    cdsDll.setField("KWOTA", 0.0);
    SaveParDll(cdsDll, ParamFolderPath());
  }
  {
    auto form = ui::create<TOPrzelNewH>(nullptr);
    shots::photographWhenShown(
        "TOPrzelNewH",
        [](QWidget& w) {
          type(w, "cxEditAKWOTA", "12345,67");
          type(w, "cxEditTYTULEM", "Zapłata za fakturę FV 112/04/2019");
          type(w, "cxEditTYTULEMCD", "z dnia 2019-04-02");
        },
        [](QWidget& w) { previewAndClose(w, "TOPrzelNewH"); }, nullptr, 400);
    tool.host().showModal(*form);
  }

  // The partners' tax flow's record.
  {
    db::Dataset cdsDll;
    NewParDllRecord(cdsDll);
    cdsDll.setField("NRMC", 3);
    cdsDll.setField("ROK", 2019);
    cdsDll.setField("KWOTA", 1234.56);
    cdsDll.setField("NAZWAU", "Zakład Usług Księgowych „Żuraw” Spółka z o.o.");
    cdsDll.setField("ADRESU", "31-019  Kraków Floriańska 12 /3a");
    cdsDll.setField("NIPU", "123-456-32-18");
    cdsDll.setField("RACHUNU", "11 1010 0000 0000 0000 0000 0001");
    cdsDll.setField("URZSKCIT", "Małopolski Urząd Skarbowy w Krakowie");
    cdsDll.setField("URZSKCITRB", "55 1010 1270 0000 2222 3000 0000");
    SaveParDll(cdsDll, ParamFolderPath());
  }
  qj.PrintCode = PrintCodePit5L;
  qj.TransferAmount = 1234.56;
  for (const char* kind : {"P", "W"}) {
    auto form = ui::create<TOPrzelUSH>(nullptr);
    const QString name = QString("TOPrzelUSH-") + kind;
    shots::photographWhenShown(
        name, [kind](QWidget& w) { static_cast<TOPrzelUSH&>(w).cxRadioGroup1->chooseText(kind); },
        [name](QWidget& w) { previewAndClose(w, name); }, nullptr, 400);
    tool.host().showModal(*form);
  }
  return shots::saved() == 6 ? 0 : 1;
}
