// A tool, not a test: shows the shared dialogs and the login windows with the real Qt host, as the program does,
// and saves a picture of each into the folder given on the command line. scripts/screenshot-dialogs runs it
// under Xvfb.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>

#include "OperatorTable.h"
#include "TempFolder.h"
#include "WktaOdDo.h"
#include "WqryDaty.h"
#include "qjOper.h"
#include "qjPasw.h"
#include "qjSzuk.h"
#include "qjTyp.h"
#include "sys/environment.h"
#include "ui/application.h"
#include "ui/dateedit.h"
#include "ui/edit.h"
#include "ui/qthost.h"

namespace {

QString outputFolder;
int saved = 0;

// Once the modal window has appeared and settled: runs `prepare` on it, saves it as `name`.png (the whole
// screen area around it when `withPopups`, so that an open calendar shows), then runs `close`.
void whenShown(const QString& name, std::function<void(QWidget&)> prepare, std::function<void(QWidget&)> close,
               bool withPopups = false) {
  QTimer::singleShot(300, [=] {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr) {
      whenShown(name, prepare, close, withPopups);
      return;
    }
    if (prepare) prepare(*w);
    QTimer::singleShot(300, [=] {
      QPixmap picture;
      if (withPopups) {
        QRect area = w->frameGeometry();
        if (QWidget* popup = QApplication::activePopupWidget()) area |= popup->frameGeometry();
        area.adjust(-4, -4, 4, 4);
        picture = w->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
      } else {
        picture = w->grab();
      }
      const QString file = outputFolder + "/" + name + ".png";
      if (picture.save(file)) {
        std::printf("%s\n", file.toLocal8Bit().constData());
        ++saved;
      }
      close(*w);
    });
  });
}

void click(QWidget& w, const char* button) {
  if (auto* b = w.findChild<QAbstractButton*>(button)) b->click();
}

}  // namespace

int main(int argc, char* argv[]) {
  ui::Application app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  outputFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
  QDir().mkpath(outputFolder);
  TempFolder settings;
  ui::QtHost host(settings.file("qjp.ini"));
  ui::HostScope scope(host);

  sys::setToday({2019, 3, 15});
  qj.YearText = "2019";
  qj.MonthText = "03";
  qj.TodayText = "2019-03-15";
  qj.DateYearFirst = true;
  qj.DateSeparatorText = "-";

  whenShown("AskDateRange", {}, [](QWidget& w) { click(w, "OkBtn"); });
  AskDateRange("Zakres dat dokumentów", 0, 0);

  whenShown(
      "AskDateRange-calendar", [](QWidget& w) { w.findChild<ui::DateEdit*>("FromEdit")->showCalendar(); },
      [](QWidget& w) {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        click(w, "CancelBtn");
      },
      true);
  AskDateRange("Obroty narastająco", 0, 1);

  qj.DateFrom.clear();
  whenShown("AskDateRange-single", {}, [](QWidget& w) { click(w, "OkBtn"); });
  AskDateRange("Data wydruku", 1, 0);

  whenShown("AskText", {}, [](QWidget& w) { click(w, "OKBtn"); });
  AskText(2, "Szukaj", "Wpisz numer dowodu księgowego", 260, 15, "10-03-00012");

  qj.AccountFrom = "200-";
  qj.AccountTo = "201-ZZZZZZZZZZ";
  qj.InputText = "Należności i zobowiązania - konta Od .. Do";
  qj.PrintCode = 146;
  whenShown("TOKotaOdDo", {}, [](QWidget& w) { click(w, "OkBtn"); });
  {
    auto form = ui::create<TOKotaOdDo>();
    host.showModal(*form);
  }

  // The login and the password dialog over the seeded operators of a fresh SYSTEM folder.
  TempFolder data;
  qj.DataRoot = data.path() + "/";
  qj.SystemFolderName = "SYSTEM";
  QDir().mkpath(QString::fromStdString(qj.DataRoot + qj.SystemFolderName));
  CreateOperatorTable(qj.DataRoot + qj.SystemFolderName);
  whenShown(
      "TOPaswH", [](QWidget& w) { w.findChild<ui::Edit*>("Password")->setText("TAJNE"); },
      [](QWidget& w) { click(w, "CancelBtn"); });
  {
    auto form = ui::create<TOPaswH>();
    host.showModal(*form);
  }
  whenShown("TW_operHO", {}, [](QWidget& w) { click(w, "CancelBtn"); });
  {
    auto form = ui::create<TW_operHO>();
    host.showModal(*form);
  }
  return saved == 7 ? 0 : 1;
}
