// A tool, not a test: shows the shared dialogs, the login windows and the period dialog over a years list that
// cannot be read with the real Qt host, as the program does, and saves a picture of each into the folder given on
// the command line. scripts/screenshot-dialogs runs it under Xvfb.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include "OperatorTable.h"
#include "QJ_DM.h"
#include "ScreenshotTool.h"
#include "WktaOdDo.h"
#include "WqryDaty.h"
#include "qjOper.h"
#include "qjPasw.h"
#include "qjRok.h"
#include "qjSzuk.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "db/table.h"
#include "sys/files.h"
#include "ui/dateedit.h"
#include "ui/edit.h"

using shots::click;

int main(int argc, char* argv[]) {
  shots::ScreenshotTool tool(argc, argv);
  shots::fixToday({2019, 3, 15}, std::nullopt);
  qj.YearText = "2019";
  qj.MonthText = "03";
  qj.TodayText = "2019-03-15";
  qj.DateYearFirst = true;
  qj.DateSeparatorText = "-";

  // Each dialog is looked for, and pictured once it has settled, every 300 ms.
  shots::photographWhenShown(
      "AskDateRange", {}, [](QWidget& w) { click(w, "OkBtn"); }, nullptr, 300);
  AskDates(nullptr, {"Zakres dat dokumentów"});

  shots::photographWhenShown(
      "AskDateRange-calendar", [](QWidget& w) { w.findChild<ui::DateEdit*>("FromEdit")->showCalendar(); },
      [](QWidget& w) {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        click(w, "CancelBtn");
      },
      nullptr, 300, true);
  AskDates(nullptr, {"Obroty narastająco", false, true});

  qj.DateFrom.clear();
  shots::photographWhenShown(
      "AskDateRange-single", {}, [](QWidget& w) { click(w, "OkBtn"); }, nullptr, 300);
  AskDates(nullptr, {"Data wydruku", true});

  shots::photographWhenShown(
      "AskText", {}, [](QWidget& w) { click(w, "OKBtn"); }, nullptr, 300);
  AskText(2, "Szukaj", "Wpisz numer dowodu księgowego", 260, 15, "10-03-00012");

  qj.AccountFrom = "200-";
  qj.AccountTo = "201-ZZZZZZZZZZ";
  qj.InputText = "Należności i zobowiązania - konta Od .. Do";
  qj.PrintCode = 146;
  shots::photographWhenShown(
      "TOKotaOdDo", {}, [](QWidget& w) { click(w, "OkBtn"); }, nullptr, 300);
  {
    auto form = ui::create<TOKotaOdDo>();
    tool.host().showModal(*form);
  }

  // The login and the password dialog over the seeded operators of a fresh SYSTEM folder.
  TempFolder data;
  qj.DataRoot = data.path() + "/";
  qj.SystemFolderName = "SYSTEM";
  QDir().mkpath(QString::fromStdString(qj.DataRoot + qj.SystemFolderName));
  CreateOperatorTable(qj.DataRoot + qj.SystemFolderName);
  shots::photographWhenShown(
      "TOPaswH", [](QWidget& w) { w.findChild<ui::Edit*>("Password")->setText("TAJNE"); },
      [](QWidget& w) { click(w, "CancelBtn"); }, nullptr, 300);
  {
    auto form = ui::create<TOPaswH>();
    tool.host().showModal(*form);
  }
  shots::photographWhenShown(
      "TW_operHO", {}, [](QWidget& w) { click(w, "CancelBtn"); }, nullptr, 300);
  {
    auto form = ui::create<TW_operHO>();
    tool.host().showModal(*form);
  }

  // The period dialog over a years list that cannot be read: the message that names it, then the dialog with the
  // years whose books the company has (2017 and 2018; the empty folder 2019 is none).
  {
    DataModuleScope dataModule;
    qj.CompanySymbol = "FIRMA";
    qj.CompanyFolder = qj.DataRoot + "FIRMA";
    qj.CompanyCaption = "FIRMA - FIRMA SP. Z O.O.";
    qj.SettlementYearText = "2020";
    qj.CurrentYear = 2020;
    QDir().mkpath(QString::fromStdString(qj.CompanyFolder + "/WSPOLNY"));
    QDir().mkpath(QString::fromStdString(qj.CompanyFolder + "/2019"));
    sys::writeFileBytes(qj.CompanyFolder + "/WSPOLNY/Lataksqj.db", std::string(6000, 'Z'));
    for (const char* year : {"2017", "2018"}) {
      QDir().mkpath(QString::fromStdString(qj.CompanyFolder + "/" + year));
      db::Table(qj.CompanyFolder + "/" + year, "Rejestrqj.db").create(qjTables::Rejestrqj());
    }
    shots::whenShown(
        nullptr,
        [](QWidget& box) {
          shots::save(box, "TORokH-damaged-message");
          shots::photographWhenShown(
              "TORokH-damaged", {}, [](QWidget& w) { click(w, "DalejBtn"); }, &box, 300);
          if (auto* b = qobject_cast<QMessageBox*>(&box); b != nullptr && !b->buttons().isEmpty())
            b->buttons().front()->click();
        },
        300);
    auto form = ui::create<TORokH>();
    tool.host().showModal(*form);
  }
  return shots::saved() == 9 ? 0 : 1;
}
