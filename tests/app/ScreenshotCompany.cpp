// A tool, not a test: the program's first run with the real Qt host on a fresh program folder, answered by timers
// as a user would answer it; then a second company is added to the register and pictures are taken of the
// company backstage view: the company grid, and each of the six tabs of the editing group of the loaded company.
// The PNG files go into the folder given on the command line; run it under Xvfb with a window manager.
#include <QApplication>
#include <QTimer>

#include "CompanyBackstage.h"
#include "QJMain.h"
#include "QJ_DM.h"
#include "ScreenshotTool.h"
#include "db/table.h"
#include "qjTyp.h"

using shots::save;

namespace {

void fillRegister(const std::string& systemFolder) {
  db::Table t(systemFolder, "Uzytk_QJ.db");
  t.open("");
  t.append();
  const std::pair<const char*, const char*> values[] = {{"FOLDER", "ALFA"},    {"NAZWASKR", "ALFA-TRANS SP. Z O.O."},
                                                        {"NIP", "5260250274"}, {"REGON", "012345678"},
                                                        {"MIASTO", "GDAŃSK"},  {"KOD", "80-180"},
                                                        {"ULICA", "DŁUGA"},    {"NRDOM", "14"},
                                                        {"NRLOK", "3"},        {"VATOWIEC", "0"},
                                                        {"RODZPLAT", "0"}};
  for (const auto& [f, v] : values) t.setField(f, db::Value(v));
  t.post();
  if (t.findKey({db::Value("WZOR")})) {
    t.edit();
    t.setField("NAZWA1", db::Value("FIRMA STARTOWA SPÓŁKA Z OGRANICZONĄ ODPOWIEDZIALNOŚCIĄ"));
    t.setField("ULICA", db::Value("MARSZAŁKOWSKA"));
    t.setField("NRDOM", db::Value("100"));
    t.setField("RACHBANK3", db::Value("12 1020 1026 0000 0402 0123 4567"));
    t.post();
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  shots::ScreenshotTool tool(argc, argv);
  tool.startFirstRun([] { shots::answerFirstRun(); });
  DataModuleScope dataModule;
  TfrmMain window(tool.temp().path());
  if (tool.host().terminated()) return 1;
  fillRegister(tool.temp().path() + "/FK/SYSTEM");
  window.resize(1280, 860);
  window.show();
  const char* const tabs[] = {"TabDaneAdresowe", "TabRachunki", "TabPlatnik", "TabVat", "TabKonta", "TabKontaVat"};
  QTimer::singleShot(800, [&] {
    window.activateWindow();
    window.RunCommand("BackstageView");
    QTimer::singleShot(400, [&] {
      save(window, "company-grid");
      window.RunCommand("LayGlownyAdrUzCaption");
      for (int i = 0; i < 6; ++i) {
        QTimer::singleShot(300 * (i + 1), [&, i] {
          window.CompanyView()->PageAdres->setCurrentPage(tabs[i]);
          QTimer::singleShot(150, [&, i] { save(window, QString("company-tab%1-%2").arg(i + 1).arg(tabs[i])); });
        });
      }
      QTimer::singleShot(2400, [&] {
        window.RunCommand("LayGlownyAdrUzCaption");
        window.RunCommand("Powrot");
        window.close();
        QTimer::singleShot(1200, [] { QApplication::quit(); });
      });
    });
  });
  tool.app().exec();
  return shots::saved() == 7 ? 0 : 1;
}
