// A tool, not a test: shows the settlement window with the real Qt host over a year of the start company (a
// customer with two invoices, a partial payment already linked and two unsettled payments), answers the
// rebuild's question with Yes, and saves pictures of the screen with the window as it opens, of the window in its
// narrow layout (transactions above their settlements), in its wide layout (side by side), of the partial-link
// dialog, of the screen with the reports' menu dropped down from "&Drukuj", and of the question the window asks
// when Transroz.db is found empty, into the folder given on the command line. scripts/screenshot-settlement-window
// runs it under Xvfb.
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "JournalYear.h"
#include "QJ_rozrach.h"
#include "ScreenshotTool.h"
#include "qjTyp.h"
#include "sys/files.h"

using shots::save;

namespace {

// Runs `step` once the modal window `name` is the active one (a message box met on the way is answered Yes).
void when(const char* name, std::function<void(QWidget&)> step) {
  QTimer::singleShot(400, [name, step = std::move(step)]() mutable {
    QWidget* w = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      for (QAbstractButton* b : box->buttons()) {
        const auto role = box->buttonRole(b);
        if (role == QMessageBox::YesRole || role == QMessageBox::AcceptRole) {
          b->click();
          break;
        }
      }
      when(name, std::move(step));
    } else if (w != nullptr && w->objectName() == name) {
      step(*w);
    } else {
      when(name, std::move(step));
    }
  });
}

void doc(JournalYear& y, const std::string& dowod, const std::string& date, const std::string& k1,
         const std::string& k2, double kwota, const std::string& opis) {
  y.addHeader({{"DOWOD", dowod}, {"DATAD", date}, {"DATAZ", date}, {"TEKST", opis}});
  y.addLine(dowod, k1, k2, kwota, opis);
  db::Dataset& lines = y.dm().cdsNotyT;
  lines.edit();
  lines.setField("DATA", date);
  lines.post();
}

}  // namespace

int main(int argc, char* argv[]) {
  shots::ScreenshotTool tool(argc, argv);
  shots::fixToday({2019, 6, 15});

  JournalYear y;
  qj.VatPayerCode = "1";  // the lines' own amounts
  y.setAccount("200-001", 0, 0);
  y.setAccount("200-002", 0, 0);
  y.setAccount("201-001", 0, 0);
  doc(y, "10-06-00001-SPV", "2019-06-05", "200-001", "730-01", 1230.00, "FV 1/06/2019");
  doc(y, "10-06-00002-SPV", "2019-06-07", "200-001", "730-01", 615.00, "FV 2/06/2019");
  doc(y, "30-06-00003-BNK", "2019-06-20", "130-01", "200-001", 230.00, "ZALICZKA FV 1/06/2019");
  doc(y, "30-06-00004-BNK", "2019-06-21", "130-01", "200-001", 1500.00, "ZAPŁATA FV 1/06/2019");
  y.applyAll();
  qj.AccountSymbol = "200-001";
  std::unique_ptr<TORozrach> w;
  // Set before the window is made: the rebuild asks while it is created.
  when("TORozrach", [&w](QWidget&) {
    // The first payment linked in full, then the pictures.
    w->cds0RozliczT.first();
    w->actions()->LinkEntry();
    // The screen with the window as it opens, before any resize: on a small screen it must fit.
    QApplication::processEvents();
    shots::saveScreen("TORozrach-ekran");
    w->resize(1280, 760);
    QApplication::processEvents();
    save(*w, "TORozrach-waski");
    w->resize(1780, 860);
    QTimer::singleShot(300, [&w] {
      save(*w, "TORozrach-szeroki");
      when("TORozrach2", [&w](QWidget& d) {
        save(d, "TORozrach2");
        static_cast<ui::ModalForm&>(d).abandon();
        // The reports' menu dropped down from "&Drukuj": a picture of the screen, where the menu stands apart.
        QTimer::singleShot(200, [&w] {
          w->reports().DrukujBtnClick();
          QTimer::singleShot(400, [&w] {
            shots::saveScreen("TORozrach-drukuj");
            w->reports().WDRMenu->hide();
            w->abandon();
          });
        });
      });
      w->cds0RozliczT.first();
      w->actions()->LinkEntry();  // 1500,00 against 1000,00 left: the dialog
    });
  });
  w = ui::create<TORozrach>();
  ui::host().showModal(*w);

  // Transroz.db left empty by a crash: the offer to make the transactions again, as the user reads it, answered
  // No; the window then opens on the lists it can read.
  w.reset();
  y.dm().cdsRozliczT.close();  // as the window's close leaves them
  y.dm().cdsTransRozT.close();
  sys::writeFileBytes(y.table("Transroz.db"), "");
  std::function<void()> answerNo = [&answerNo, &w] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      QTimer::singleShot(200, answerNo);
      return;
    }
    // Once it has laid itself out.
    QTimer::singleShot(800, [box, &w] {
      shots::saveScreen("TORozrach-utracone-transakcje");
      for (QAbstractButton* b : box->buttons())
        if (box->buttonRole(b) == QMessageBox::NoRole) b->click();
      static std::function<void()> leave;
      leave = [&w] {
        if (w && QApplication::activeModalWidget() == w.get()) {
          save(*w, "TORozrach-bez-transakcji");
          w->abandon();
        } else {
          QTimer::singleShot(200, leave);
        }
      };
      QTimer::singleShot(400, leave);
    });
  };
  QTimer::singleShot(400, answerNo);
  w = ui::create<TORozrach>();
  ui::host().showModal(*w);
  return 0;
}
