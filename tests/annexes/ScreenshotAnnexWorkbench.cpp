// A tool, not a test: the annex 1 balance-sheet workbench as the program shows it (the real Qt host), opened
// from the print menu of the program's first run on a fresh program folder: the range dialog is accepted, and
// a picture is taken of each of the four tabs (the introduction with its sections P_2 and P_5 open, the balance
// sheet with an amount typed into fixed assets, the formulas with the position's formula in the editor, the XML
// tab after "Utwórz *.XML" wrote the statement) and of the whole screen with the window, before the window and
// the program close. The PNG files go into the folder given on the command line;
// scripts/screenshot-annex-workbench runs it under Xvfb with a window manager.
#include <QApplication>
#include <QTimer>

#include "AnnexBalanceTab.h"
#include "AnnexIntroductionTab.h"
#include "ProgramCommands.h"
#include "QJMain.h"
#include "QJ_Bil_Inne_Z1.h"
#include "QJ_DM.h"
#include "db/table.h"
#include "qjTyp.h"
#include "ScreenshotTool.h"
#include "ui/dbeditors.h"
#include "ui/layoutgroup.h"
#include "ui/pagecontrol.h"

using shots::click;
using shots::save;

namespace {

bool pictured = false;

// "Utwórz *.XML" for a company with its NIP and address and an introduction filled in: the statement is written
// and shown on the XML tab (its report box is answered as the first run's boxes are).
void FileStatement(TOBilansInneZal1& w) {
  qj.NipDigits = "5251234567";
  w.cdsDll.edit();
  for (const auto& [field, value] :
       {std::pair{"NAZWAU", "Przedsiębiorstwo Handlowe Żuraw Sp. z o.o."}, std::pair{"WOJEWU", "mazowieckie"},
        std::pair{"POWIATU", "Warszawa"}, std::pair{"Gmina", "Warszawa"}, std::pair{"Miejsc", "Warszawa"},
        std::pair{"Ulica", "ul. Prosta"}, std::pair{"Nrdom", "5"}, std::pair{"KODP", "00-001"},
        std::pair{"POCZTAU", "Warszawa"}, std::pair{"Rodzplat", "0"}})
    w.cdsDll.setField(field, db::Value(value));
  w.cdsDll.post();
  db::Table& mem = w.IntroductionTable();
  mem.first();
  mem.edit();
  for (const auto& [field, value] :
       {std::pair{"PKD", "4690Z"}, std::pair{"MetRozlPolacz", "Metoda nabycia"},
        std::pair{"MetodaWycen", "Środki trwałe według cen nabycia, zapasy według FIFO."},
        std::pair{"UstWynFinans", "Wariant porównawczy rachunku zysków i strat."},
        std::pair{"SposSporzSpraw", "Sprawozdanie sporządzono w złotych."}, std::pair{"POolitRach", "Bez zmian."},
        std::pair{"DodInfo", "Zatrudnienie: 3 osoby."}})
    mem.setField(field, db::Value(value));
  mem.post();
  w.dsMemT.refreshControls();
  w.UtworzBtnClick();
}

// The four tabs one after the other, then the window closes.
void Picture(TOBilansInneZal1& w) {
  pictured = true;
  w.introduction->GroupP2->expand();
  w.introduction->GroupP5->expand();
  QTimer::singleShot(400, [&w] {
    save(w, "annex1-tab1-introduction");
    shots::saveScreen("annex1-screen");
    w.PageControl1->setCurrentIndex(1);
    w.balance->sections()[3]->expand();
    if (auto* box = w.findChild<ui::DBEdit*>("cxAktywa_A_II_1")) {
      box->setFocus();
      box->setText("125000,50");
    }
    QTimer::singleShot(400, [&w] {
      save(w, "annex1-tab2-balance-sheet");
      w.PageControl1->setCurrentIndex(2);
      QTimer::singleShot(400, [&w] {
        save(w, "annex1-tab3-formulas");
        FileStatement(w);
        QTimer::singleShot(400, [&w] {
          save(w, "annex1-tab4-xml");
          click(w, "cxZakonczBtn");
        });
      });
    });
  });
}

// Answers the windows of the first run, accepts the range dialog and pictures the workbench.
void Answer() {
  QWidget* w = QApplication::activeModalWidget();
  if (w == nullptr) return;
  if (w->objectName() == "TDataQueryDlgH") {
    click(*w, "OkBtn");
    return;
  }
  if (auto* workbench = dynamic_cast<TOBilansInneZal1*>(w)) {
    if (!pictured) Picture(*workbench);
    return;
  }
  shots::answerFirstRun();
}

}  // namespace

int main(int argc, char* argv[]) {
  shots::ScreenshotTool tool(argc, argv);
  tool.startFirstRun(Answer);
  RegisterProgramCommands();
  DataModuleScope dataModule;
  TfrmMain window(tool.temp().path());
  if (tool.host().terminated()) return 1;
  window.resize(1280, 720);
  window.show();
  QTimer::singleShot(800, [&] {
    window.activateWindow();
    // The command returns when the workbench has closed.
    window.RunCommand("BtnSubMenuESprawZal1");
    window.close();
    QTimer::singleShot(1200, [] { QApplication::quit(); });
  });
  tool.app().exec();
  return shots::saved() == 5 ? 0 : 1;
}
