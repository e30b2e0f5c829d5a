// A tool, not a test: shows the two transfer forms and the previews of their printouts with the real Qt host,
// as the program does, saves a picture of each window and writes each printout as a PDF into the folder given
// on the command line. scripts/screenshot-transfer runs it under Xvfb with a window manager and turns the PDFs
// into pictures.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "CompanyYear.h"
#include "ParDll.h"
#include "TempFolder.h"
#include "TransferForms.h"
#include "qjPrzelew.h"
#include "qjPrzelewUS.h"
#include "qjTyp.h"
#include "report/PreviewDialog.h"
#include "report/Render.h"
#include "sys/environment.h"
#include "sys/paths.h"
#include "ui/application.h"
#include "ui/qthost.h"
#include "ui/radiogroup.h"

namespace {

QString outputFolder;
int saved = 0;

// Once a modal window other than `previous` has appeared and settled: runs `prepare` on it, saves its picture
// as `name`.png, then runs `close`.
void whenShown(const QString& name, std::function<void(QWidget&)> prepare, std::function<void(QWidget&)> close,
               QWidget* previous = nullptr) {
  QTimer::singleShot(400, [=] {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr || w == previous) {
      whenShown(name, prepare, close, previous);
      return;
    }
    if (prepare) prepare(*w);
    QTimer::singleShot(400, [=] {
      const QString file = outputFolder + "/" + name + ".png";
      if (w->grab().save(file)) {
        std::printf("%s\n", file.toLocal8Bit().constData());
        std::fflush(stdout);
        ++saved;
      }
      close(*w);
    });
  });
}

void click(QWidget& w, const char* button) {
  if (auto* b = w.findChild<QAbstractButton*>(button)) b->click();
}

void type(QWidget& w, const char* edit, const QString& text) {
  if (auto* e = w.findChild<QLineEdit*>(edit)) {
    e->setFocus();
    e->selectAll();
    e->insert(text);
  }
}

// The preview of the window's printout: its picture, its PDF, then closed; then the window is closed.
void previewAndClose(QWidget& form, const QString& name) {
  whenShown(
      name + "-podglad", {},
      [name](QWidget& preview) {
        const auto& doc = static_cast<report::PreviewDialog&>(preview).document();
        const QString pdf = outputFolder + "/" + name + ".pdf";
        report::writePdf(doc, pdf.toStdString());
        std::printf("%s\n", pdf.toLocal8Bit().constData());
        static_cast<QDialog&>(preview).reject();
        QTimer::singleShot(200, [] {
          if (QWidget* w = QApplication::activeModalWidget()) click(*w, "Anuluj");
        });
      },
      &form);
  QTimer::singleShot(0, [&form] { click(form, "DrukujBtn"); });
}

}  // namespace

int main(int argc, char* argv[]) {
  ui::Application app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  outputFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
  QDir().mkpath(outputFolder);
  TempFolder data;
  ui::QtHost host(data.file("qjp.ini"));
  ui::HostScope scope(host);
  sys::setToday({2019, 4, 10});
  qj.DataRoot = data.path() + "/FK/";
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
    whenShown(
        "TOPrzelNewH",
        [](QWidget& w) {
          type(w, "cxEditAKWOTA", "12345,67");
          type(w, "cxEditTYTULEM", "Zapłata za fakturę FV 112/04/2019");
          type(w, "cxEditTYTULEMCD", "z dnia 2019-04-02");
        },
        [](QWidget& w) { previewAndClose(w, "TOPrzelNewH"); });
    host.showModal(*form);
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
    whenShown(
        name, [kind](QWidget& w) { static_cast<TOPrzelUSH&>(w).cxRadioGroup1->chooseText(kind); },
        [name](QWidget& w) { previewAndClose(w, name); });
    host.showModal(*form);
  }
  return saved == 6 ? 0 : 1;
}
