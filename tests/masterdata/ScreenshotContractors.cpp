// A tool, not a test: shows the contractor register with the real Qt host over a company year set up from the
// SYSTEM tables shipped beside the program, with a few contractors, and saves pictures into the folder given on the
// command line: the register with its data panel open while a contractor is edited, once with the focus in each of
// the panel's four groups, and once with the list of an account box open. scripts/screenshot-contractors runs it
// under Xvfb.
#include <filesystem>
#include <functional>
#include <vector>

#include "CompanyYear.h"
#include "QJ_DM.h"
#include "QJ_FirmyRA.h"
#include "ScreenshotTool.h"
#include "db/table.h"
#include "qjTyp.h"

namespace fs = std::filesystem;

using shots::save;

int main(int argc, char* argv[]) {
  shots::ScreenshotTool tool(argc, argv);
  shots::fixToday({2019, 6, 15});

  shots::useTradingCompany(tool.temp().path());
  fs::create_directories(qj.DataRoot + "-PARAM-");
  shots::copyShippedSystem(qj.DataRoot);
  qj.CompanyCity = "RZESZÓW";
  qj.CompanyPostCode = "35-001";
  qj.MonthText = "06";
  qj.ReceivablesPrefix = "200";
  qj.PayablesPrefix = "201";
  shots::setUpYear(true);
  {
    db::Table t(YearFolderPath(), "Klienciqj.db");
    t.open("");
    const std::vector<std::vector<const char*>> rows = {
        {"ALFA", "ALFA SP. Z O.O.", "517-035-94-58", "35-322", "RZESZÓW", "DŁUGA", "14", "3",
         "ALFA SPÓŁKA Z OGRANICZONĄ ODPOWIEDZIALNOŚCIĄ", "2019-05-31", "201-ALFA", "200-ALFA", "SPRZEDAŻ TOWARÓW",
         "17 854 22 10", "biuro@alfa.example", "12 1020 4391 0000 6302 0012 3456"},
        {"BUDMAX", "BUDMAX", "8130001122", "31-001", "KRAKÓW", "RYNEK GŁÓWNY", "1", "", "BUDMAX S.A.", "2018-11-02",
         "201-BUDMAX", "", "ZAKUP MATERIAŁÓW", "", "", ""},
        {"KOWALSKI", "JAN KOWALSKI", "KOWALSKI", "00-000", "", "", "", "", "KOWALSKI", "", "", "", "", "", "", ""}};
    const char* fields[] = {"SYMBOLKL", "NAZWASKR",  "NIP",       "KOD",      "MIASTO",    "ULICA",
                            "NRDOM",    "NRLOK",     "NAZWA1",    "OSTDATA",  "KONTOFIRM", "KONTODBIO",
                            "DOPISEK",  "PRZELNAZ1", "PRZELNAZ2", "PRZELRACH"};
    for (const auto& r : rows) {
      t.append();
      for (std::size_t i = 0; i < r.size(); ++i) t.setField(fields[i], db::Value(r[i]));
      t.setField("GRUPA", db::Value(0));
      t.post();
    }
    db::Table chart(YearFolderPath(), "Kontaqj.db");
    chart.open("");
    for (const auto& [symbol, name] :
         {std::pair{"200-ALFA", "ALFA SP. Z O.O."}, {"201-ALFA", "ALFA SP. Z O.O."}, {"201-BUDMAX", "BUDMAX"}}) {
      chart.append();
      chart.setField("SYMBOL", db::Value(symbol));
      chart.setField("NAZWA", db::Value(name));
      chart.setField("GRP", db::Value("00"));
      chart.post();
    }
  }

  DataModuleScope dataModule;
  SetTableFolder(DM->KontaT, YearFolderPath());
  DM->OpenClient(DM->cdsKontaT);
  SetTableFolder(DM->KlienciT, YearFolderPath());
  DM->OpenClient(DM->cdsKlienciT);

  // The steps taken one after another, each a moment after the previous one, on the shown register.
  const std::vector<std::function<void(TFirmyORAH&)>> steps = {
      [](TFirmyORAH& w) { w.RunCommand("BtnEdytuj"); },
      [](TFirmyORAH& w) { save(w, "TFirmyORAH-1-dane-glowne"); },
      [](TFirmyORAH& w) { w.Panel.Address.KOD->setFocus(Qt::TabFocusReason); },
      [](TFirmyORAH& w) { save(w, "TFirmyORAH-2-dane-adresowe"); },
      [](TFirmyORAH& w) { w.Panel.KONTODBIO->setFocus(Qt::TabFocusReason); },
      [](TFirmyORAH& w) { save(w, "TFirmyORAH-3-ustawienia-ksiegowe"); },
      [](TFirmyORAH& w) { w.Panel.PRZELNAZ1->setFocus(Qt::TabFocusReason); },
      [](TFirmyORAH& w) { save(w, "TFirmyORAH-4-pozostale-dane"); },
      [](TFirmyORAH& w) {
        w.Panel.KONTOFIRM->setFocus(Qt::TabFocusReason);
        w.Panel.KONTOFIRM->openList();
      },
      [](TFirmyORAH& w) {
        // The open list is a pop-up of its own: the whole screen holds both.
        shots::saveScreen("TFirmyORAH-lista-kont");
        w.Panel.KONTOFIRM->closeList();
      },
      [](TFirmyORAH& w) { w.RunCommand("BtnZamknij"); },
      [](TFirmyORAH& w) { save(w, "TFirmyORAH-podglad"); },
  };
  shots::takeSteps<TFirmyORAH>(
      steps,
      [](TFirmyORAH& w) {
        w.RunCommand("BtnZamknij");
        w.RunCommand("BtnZamknij");
      },
      500, 300);
  qj.ContractorSymbol = "ALFA";
  qj.OpenMode = 0;
  ShowTFirmyORAH(nullptr);
  return shots::saved() == 6 ? 0 : 1;
}
