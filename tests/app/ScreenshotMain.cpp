// A tool, not a test: the program's first run with the real Qt host on a fresh program folder (the SYSTEM
// folder of this build copied in), answered by timers as a user would answer it (the password dialog, the login,
// the period dialog on June, the simplified chart, the first-run notice); then a handful of June documents, posted
// and not, are entered into the year, and pictures are taken of the period dialog, of the main window with its
// journal (and of the whole screen with it), of the whole year searched for a contractor, of the add-ons tab, of
// the settings dialog opened from the journal (F8), of the main window in the dark and in the light skin (the
// journal filtered and sorted by the user), and of the analysis view's two levels over the year just closed,
// before the program closes. The PNG files go into the folder given on the command line;
// scripts/screenshot-main runs it under Xvfb.
#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QTimer>
#include <functional>
#include <tuple>
#include <vector>

#include "MainSkinGallery.h"
#include "QJMain.h"
#include "QJ_DM.h"
#include "ScreenshotTool.h"
#include "qjTyp.h"

using shots::click;
using shots::save;

namespace {

bool periodSaved = false;
bool settingsSaved = false;

// Answers whatever modal window or message box is open, as the user of the first run does; the period dialog
// and the settings dialog are pictured the first time they open.
void answer() {
  QWidget* w = QApplication::activeModalWidget();
  if (w == nullptr) return;
  const QString name = w->objectName();
  if (name == "TORokH" && !periodSaved) {
    periodSaved = true;
    save(*w, "main-period");
  } else if (name == "TOUstawaH") {
    if (!settingsSaved) {
      settingsSaved = true;
      save(*w, "main-settings");
    }
    click(*w, "BtnZakoncz");
    return;
  }
  shots::answerFirstRun();
}

// A click on a check box as the mouse gives it: the press, then the click.
void pressAndClick(QCheckBox& box) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 4), box.mapToGlobal(QPointF(4, 4)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&box, &press);
  box.click();
}

// One document of the journal with its register amounts and posting lines.
struct Document {
  int nrlp;
  const char* dowod;
  const char* datad;
  const char* ksieg;
  int ksiegn;
  double net23;
  double vat23;
  double total;
  const char* contractor;
  const char* invoice;
  const char* text;
  std::vector<std::tuple<const char*, const char*, double, const char*>> lines;  // Wn, Ma, amount, description
};

// June's documents: sales, purchases, the bank and the cash, two of them not posted and a correction below zero.
void enterDocuments() {
  // clang-format off
  const std::vector<Document> documents = {
      {2, "10-06-00002-SPV", "2019-06-03", "+", 1, 10000.00, 2300.00, 12300.00, "ALFA-TRANS", "FV 12/06/2019",
       "SPRZEDAŻ USŁUG TRANSPORTOWYCH",
       {{"200-ALFA-TRANS", "", 12300.00, "Należność za usługi transportowe"},
        {"", "700-01", 10000.00, "Przychody ze sprzedaży usług"},
        {"", "224", 2300.00, "VAT należny 23%"}}},
      {3, "20-06-00003-ZAV", "2019-06-05", "+", 1, 813.01, 186.99, 1000.00, "PALIWEX", "F/2019/06/1187",
       "ZAKUP PALIWA",
       {{"402-01", "", 813.01, "Zużycie paliwa"}, {"223", "", 186.99, "VAT naliczony"},
        {"", "201-PALIWEX", 1000.00, "Zobowiązanie wobec dostawcy"}}},
      {4, "30-06-00004-BNK", "2019-06-10", "+", 1, 0, 0, 12300.00, "", "", "WYCIĄG BANKOWY NR 6/2019",
       {{"130-01", "200-ALFA-TRANS", 12300.00, "Wpłata za FV 12/06/2019"},
        {"130-01", "200-ALFA-TRANS", 0.00, "Wpłata rozliczona z transakcją 12"}}},
      {5, "20-06-00005-ZAV", "2019-06-12", "-", 0, 406.50, 93.50, 500.00, "BIURO-MAX", "FV 556/2019",
       "ZAKUP MATERIAŁÓW BIUROWYCH", {{"401-01", "", 406.50, "Materiały biurowe"}}},
      {6, "60-06-00006-KSA", "2019-06-14", "?", 0, 0, 0, 850.00, "", "", "RAPORT KASOWY 6/2019",
       {{"100-01", "130-01", 850.00, "Pobranie gotówki z banku"}}},
      {7, "10-06-00007-SPV", "2019-06-18", "+", 1, -1000.00, -230.00, -1230.00, "ALFA-TRANS", "KOR 1/06/2019",
       "KOREKTA SPRZEDAŻY - RABAT",
       {{"", "200-ALFA-TRANS", -1230.00, "Korekta należności"}, {"700-01", "", -1000.00, "Korekta przychodu"},
        {"224", "", -230.00, "Korekta VAT należnego"}}},
      {8, "40-06-00008-INE", "2019-06-28", "+", 1, 0, 0, 42.17, "", "", "RÓŻNICE KURSOWE",
       {{"750-02", "130-02", 42.17, "Różnice kursowe zrealizowane"}}},
  };
  // clang-format on
  db::Dataset& headers = DM->cdsNotyRejT;
  db::Dataset& lines = DM->cdsNotyT;
  int lineId = 100;
  for (const Document& d : documents) {
    headers.append();
    headers.setField("NRLP", d.nrlp);
    headers.setField("NRLPDATA", d.nrlp);
    headers.setField("DOWOD", d.dowod);
    headers.setField("DATAD", d.datad);
    headers.setField("DATAR", d.datad);
    headers.setField("KSIEG", d.ksieg);
    headers.setField("KSIEGN", d.ksiegn);
    headers.setField("SUMAD", d.total);
    headers.setField("D1NETTO22", d.net23);
    headers.setField("D1VAT22", d.vat23);
    headers.setField("DSTRANSPOZ", d.dowod[0] == '1' ? "000" : "");
    headers.setField("DSYMBOLKL", d.contractor);
    headers.setField("DFAKTZ", d.invoice);
    headers.setField("TEKST", d.text);
    headers.setField("TRANSR", 0);
    headers.post();
    int lp = 0;
    for (const auto& [wn, ma, amount, description] : d.lines) {
      lines.append();
      lines.setField("IDNOTY", ++lineId);
      lines.setField("DOWOD", d.dowod);
      lines.setField("LP", ++lp);
      lines.setField("DATA", d.datad);
      lines.setField("KONTO1", wn);
      lines.setField("KONTO2", ma);
      lines.setField("KWOTA", amount);
      lines.setField("OPIS", description);
      // The bank's second line is linked to its settlement transaction: drawn without the blue.
      if (lp == 2 && d.dowod[0] == '3') lines.setField("NRTRANS", 12);
      lines.post();
    }
  }
  headers.applyUpdates(-1);
  lines.applyUpdates(-1);
}

}  // namespace

int main(int argc, char* argv[]) {
  shots::ScreenshotTool tool(argc, argv);
  tool.startFirstRun(&answer);
  DataModuleScope dataModule;
  TfrmMain window(tool.temp().path());
  if (tool.host().terminated()) return 1;
  enterDocuments();
  window.ApplyMonthFilter();
  DM->cdsNotyRejT.locate("DOWOD", db::Value("10-06-00002-SPV"));
  window.resize(1280, 800);
  window.show();
  // Each picture's step starts once the one before has been pictured: under a loaded machine timers counted from
  // the start would overlap.
  std::function<void()> searchAndTheRest;
  QTimer::singleShot(800, [&] {
    save(window, "main-window");
    // The whole screen: on a screen smaller than the window it opens maximised, its buttons on the screen.
    shots::saveScreen("main-ekran");
    // The same window in the dark skin, then in the light one with the journal filtered by the user to one
    // contractor and sorted by the amount, descending (the filter bar under the grid).
    window.Skins().SkinChooserGaleriaSkorekSkinChanged("Ciemna");
    QTimer::singleShot(600, [&] { save(window, "main-window-ciemna"); });
    QTimer::singleShot(700, [&] {
      window.Skins().SkinChooserGaleriaSkorekSkinChanged("Jasna");
      ui::ColumnFilter alfa;
      alfa.conditions = {{ui::FilterOperator::BeginsWith, "ALFA"}};
      window.Journal().GridMaster->setColumnFilter("DSYMBOLKL", alfa);
      window.Journal().GridMaster->setSortColumn("SUMAD", true);
    });
    QTimer::singleShot(1300, [&] {
      save(window, "main-window-jasna-filtr");
      window.Journal().GridMaster->clearUserFilter();
      window.Journal().GridMaster->setSortColumn("");
      window.Skins().SkinChooserGaleriaSkorekSkinChanged("Niebieska");
      QTimer::singleShot(300, searchAndTheRest);
    });
  });
  searchAndTheRest = [&] {
    // The whole year searched for a contractor, with the month tabs and the group list.
    window.activateWindow();
    QTimer::singleShot(300, [&] {
      window.Journal().edtSzukaj->setFocus(Qt::MouseFocusReason);
      window.Journal().edtSzukaj->setText("ALFA");
      window.Journal().edtSzukajKeyUp();
    });
    QTimer::singleShot(800, [&] {
      save(window, "main-search");
      // The add-ons tab with the add-on and sibling programs.
      window.Journal().edtSzukaj->clear();
      window.Journal().edtSzukajKeyUp();
      window.Journal().GridMaster->setFocus();
      window.Ribbon->setCurrentTab("RibkaTabDodatki");
    });
    QTimer::singleShot(1300, [&] {
      save(window, "main-addons");
      window.Ribbon->setCurrentTab("RibkaTabKsiegowosc");
      // The posting lines of the bank statement: the unlinked settlement account in blue, the linked line
      // plain, its amount of 0.00 in red.
      DM->cdsNotyRejT.locate("DOWOD", db::Value("30-06-00004-BNK"));
      window.Journal().GridDetail->setFocus();
    });
    QTimer::singleShot(1800, [&] {
      save(window, "main-posting-lines");
      // The settings dialog from the journal, as F8 opens it; the answering timer pictures and closes it.
      window.Ribbon->setCurrentTab("RibkaTabKsiegowosc");
      window.Journal().GridMaster->setFocus();
      window.ParamprogrClick();
      // The analysis view over the year as closed just now: its analysis level with a document's lines open,
      // then its notes level.
      window.ReopenCompanyYear();
      pressAndClick(*window.Journal().Analysis().cxCheckBox1);
      DM->cdsNotyRejAnaliza.locate("DOWOD", db::Value("10-06-00002-SPV"));
      window.Journal().Analysis().GridAnaliza->setRowExpanded(DM->cdsNotyRejAnaliza.currentRow(), true);
      QTimer::singleShot(800, [&] {
        save(window, "main-analysis");
        window.Journal().GridLevels->setActiveLevel(2);
        QTimer::singleShot(800, [&] {
          save(window, "main-notes");
          pressAndClick(*window.Journal().Analysis().cxCheckBox1);
          window.close();
          QTimer::singleShot(1200, [] { QApplication::quit(); });
        });
      });
    });
  };
  tool.app().exec();
  return shots::saved() == 11 ? 0 : 1;
}
