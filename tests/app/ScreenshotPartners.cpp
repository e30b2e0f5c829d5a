// A tool, not a test: the program's first run with the real Qt host on a fresh program folder, answered by timers
// as a user would answer it; then the start company's year is made one taxed through its partners (CITPIT "1")
// with three partners, and pictures are taken of the partners tab of the company backstage view with both tabs
// of its group, and of the partner list TOadruzH of the partners' income tax. The PNG files go into the folder
// given on the command line; run it under Xvfb with a window manager.
#include <QApplication>
#include <QTimer>

#include "CompanyBackstage.h"
#include "PlainNumbers.h"
#include "PrintDispatcher.h"
#include "QJMain.h"
#include "QJ_DM.h"
#include "ScreenshotTool.h"
#include "db/table.h"
#include "qjTyp.h"

namespace {

using shots::click;
using shots::save;

bool listShot = false;

void answer() {
  QWidget* w = QApplication::activeModalWidget();
  if (w == nullptr) return;
  if (w->objectName() == "TOadruzH") {
    if (!listShot) {
      listShot = true;
      save(*w, "partners-list");
    }
    click(*w, "CancelBtn");
    return;
  }
  shots::answerFirstRun();
}

void fillPartners(const std::string& yearFolder) {
  {
    db::Table p(yearFolder, "Paramqj.db");
    p.open("");
    if (p.findKey({db::Value("2019")})) {
      p.edit();
      p.setField("CITPIT", db::Value("1"));
      p.post();
    }
  }
  db::Table t(yearFolder, "Kprwlas.db");
  t.open("");
  const char* const rows[][9] = {{"ZIELIŃSKI", "PIOTR", "5550001111", "60", "0", "00-001", "WARSZAWA", "DŁUGA", "7"},
                                 {"ADAMSKA", "EWA", "4440001111", "25", "1", "00-950", "WARSZAWA", "KRÓTKA", "2"},
                                 {"BORSKI", "JAN", "4450001111", "15", "0", "31-019", "KRAKÓW", "FLORIAŃSKA", "12"}};
  for (const auto& r : rows) {
    t.append();
    t.setField("FOLDER", db::Value("WZOR"));
    t.setField("FOLDNIP", db::Value(std::string("WZOR_") + r[2]));
    t.setField("NAZWISKO", db::Value(r[0]));
    t.setField("IMIE", db::Value(r[1]));
    t.setField("NIP", db::Value(r[2]));
    t.setField("UDZIAL", db::Value(testnum::plainDouble(r[3])));
    t.setField("PIT5L", db::Value(r[4]));
    t.setField("KODPOCZT", db::Value(r[5]));
    t.setField("MIASTO", db::Value(r[6]));
    t.setField("ULICA", db::Value(r[7]));
    t.setField("NRDOM", db::Value(r[8]));
    t.setField("KRAJ", db::Value("POLSKA"));
    t.setField("OBYWATEL", db::Value("POLSKIE"));
    t.setField("KodDE", db::Value("PL"));
    t.setField("KodusWSP", db::Value("1435"));
    t.setField("URZSKARB", db::Value("URZĄD SKARBOWY WARSZAWA-ŚRÓDMIEŚCIE"));
    t.setField("RACHBANK", db::Value("44 1010 1010 0000 0000 0000 0044"));
    t.setField("DATAUR", db::Value("1975-03-12"));
    t.setField("GMINA", db::Value(r[6]));
    t.setField("MIEJSCE", db::Value("Warszawa"));
    t.setField("NAZWROD", db::Value("USŁUGI INFORMATYCZNE"));
    t.post();
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  shots::ScreenshotTool tool(argc, argv);
  tool.startFirstRun(&answer);
  DataModuleScope dataModule;
  TfrmMain window(tool.temp().path());
  if (tool.host().terminated()) return 1;
  fillPartners(tool.temp().path() + "/FK/WZOR/2019");
  window.resize(1280, 860);
  window.show();
  QTimer::singleShot(800, [&] {
    window.activateWindow();
    window.RunCommand("BackstageView");
    window.CompanyView()->View->setCurrentTab("TabWspolnicy");
    QTimer::singleShot(400, [&] {
      save(window, "partners-grid");
      window.RunCommand("LayGlownyUstawWspolnicyCaption");
      QTimer::singleShot(300, [&] {
        save(window, "partners-tab1-pit");
        window.CompanyView()->PageWspolnik->setCurrentPage("TabWspolnikInne");
        QTimer::singleShot(300, [&] {
          save(window, "partners-tab2-other");
          window.RunCommand("LayGlownyUstawWspolnicyCaption");
          window.RunCommand("Powrot");
          QTimer::singleShot(300, [&] {
            qj.PrintCode = 205;
            RunPrintCode(&window);
            window.close();
            QTimer::singleShot(1200, [] { QApplication::quit(); });
          });
        });
      });
    });
  });
  tool.app().exec();
  return shots::saved() == 4 ? 0 : 1;
}
