// A tool, not a test: the annex 1 balance-sheet workbench as the program shows it (the real Qt host), opened
// from the print menu of the program's first run on a fresh program folder: the range dialog is accepted, and
// a picture is taken of each of the four tabs (the introduction with its sections P_2 and P_5 open, the balance
// sheet with an amount typed into fixed assets, the formulas with the position's formula in the editor, the XML
// tab after "Utwórz *.XML" wrote the statement) and of the whole screen with the window, before the window
// closes; then the annex 4, annex 5 and annex 6 workbenches with their first two tabs, before the program closes.
// The PNG files go into the folder given on the command line; scripts/screenshot-annex-workbench runs it under
// Xvfb with a window manager.
#include <QApplication>
#include <QTimer>

#include "AnnexBalanceTab.h"
#include "AnnexIntroductionTab.h"
#include "ProgramCommands.h"
#include "QJMain.h"
#include "QJ_Bil_Inne_Z1.h"
#include "QJ_Bil_Male_Z5.h"
#include "QJ_Bil_MikroZ4.h"
#include "QJ_Bil_OP_Z6.h"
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

// Annexes 4 and 6: the introduction with its continuation and policy groups open, the balance sheet with
// amounts typed into its first boxes; then the window closes.
bool picturedSmall[2] = {false, false};

void PictureSmallAnnex(AnnexWorkbenchWindow& w, const char* prefix, const char* continuation, const char* policy,
                       const char* firstEndBox) {
  w.findChild<ui::LayoutGroup*>(continuation)->expand();
  w.findChild<ui::LayoutGroup*>(policy)->expand();
  const std::string p = prefix;
  QTimer::singleShot(400, [&w, p, firstEndBox] {
    save(w, QString::fromStdString(p + "-tab1-introduction"));
    w.PageControl1->setCurrentIndex(1);
    if (auto* box = w.findChild<ui::DBEdit*>(firstEndBox)) {
      box->setFocus();
      box->setText("125000,50");
    }
    QTimer::singleShot(400, [&w, p] {
      save(w, QString::fromStdString(p + "-tab2-balance-sheet"));
      click(w, "cxZakonczBtn");
    });
  });
}

// Annex 5: the introduction with P_4 and the income-tax note open, the balance sheet with amounts in fixed assets
// and its items, then the window closes.
bool picturedMaleZ5 = false;
void PictureMaleZ5(TOBilansMaleZ5& w) {
  picturedMaleZ5 = true;
  w.introduction->GroupP4->expand();
  w.introduction->GroupPodatek->expand();
  QTimer::singleShot(400, [&w] {
    save(w, "annex5-tab1-introduction");
    w.PageControl1->setCurrentIndex(1);
    for (const auto& [name, text] :
         {std::pair{"boAktywa_A_II", "250000,00"}, std::pair{"boAktywa_A_II_1", "180000,00"},
          std::pair{"boAktywa_A_II_2", "70000,00"}, std::pair{"cxAktywa_A_II", "1234567,89"}})
      if (auto* box = w.findChild<ui::DBEdit*>(name)) box->setText(text);
    QTimer::singleShot(400, [&w] {
      save(w, "annex5-tab2-balance-sheet");
      click(w, "cxZakonczBtn");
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
  if (auto* z4 = dynamic_cast<TOBilansMikroZal4*>(w)) {
    if (!picturedSmall[0]) PictureSmallAnnex(*z4, "annex4", "GroupP5", "GroupP6", "cxAA");
    picturedSmall[0] = true;
    return;
  }
  if (auto* z6 = dynamic_cast<TOBilansOPZal6*>(w)) {
    if (!picturedSmall[1]) PictureSmallAnnex(*z6, "annex6", "GroupP4", "GroupP5", "cxRAAI");
    picturedSmall[1] = true;
    return;
  }
  if (auto* workbench = dynamic_cast<TOBilansMaleZ5*>(w)) {
    if (!picturedMaleZ5) PictureMaleZ5(*workbench);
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
    window.RunCommand("BtnSubMenuESprawZal4");
    window.RunCommand("BtnSubMenuESprawZal5");
    window.RunCommand("BtnSubMenuESprawZal6");
    window.close();
    QTimer::singleShot(1200, [] { QApplication::quit(); });
  });
  tool.app().exec();
  return shots::saved() == 11 ? 0 : 1;
}
