// A tool, not a test: shows the contractor register with the real Qt host over a company year set up from the
// SYSTEM tables shipped beside the program, with a few contractors, and saves pictures into the folder given on the
// command line: the register with its data panel open while a contractor is edited, once with the focus in each of
// the panel's four groups, and once with the list of an account box open. scripts/screenshot-contractors runs it
// under Xvfb.
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "CompanyYear.h"
#include "QJ_DM.h"
#include "QJ_FirmyRA.h"
#include "TempFolder.h"
#include "YearSetup.h"
#include "db/table.h"
#include "qjTyp.h"
#include "sys/environment.h"
#include "ui/application.h"
#include "ui/qthost.h"

namespace {

namespace fs = std::filesystem;

QString outputFolder;
int saved = 0;

void save(QWidget& w, const QString& name) {
  const QString file = outputFolder + "/" + name + ".png";
  if (w.grab().save(file)) {
    std::printf("%s\n", file.toLocal8Bit().constData());
    ++saved;
  }
}

// The steps taken one after another, each a moment after the previous one, on the shown register.
std::vector<std::function<void(TFirmyORAH&)>> steps;

void next(std::size_t i) {
  QTimer::singleShot(i == 0 ? 500 : 300, [i] {
    auto* w = dynamic_cast<TFirmyORAH*>(QApplication::activeModalWidget());
    if (w == nullptr) {
      next(i);
      return;
    }
    if (i >= steps.size()) {
      w->RunCommand("BtnZamknij");
      w->RunCommand("BtnZamknij");
      return;
    }
    next(i + 1);
    steps[i](*w);
  });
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
  sys::setToday({2019, 6, 15});
  sys::setLocale(sys::Locale{"%Y-%m-%d", ','});

  TempFolder program;
  qj.DataRoot = program.path() + "/FK/";
  qj.SystemFolderName = "SYSTEM";
  fs::create_directories(qj.DataRoot + "-PARAM-");
  fs::copy(fs::path(QCoreApplication::applicationDirPath().toStdString()) / "FK" / "SYSTEM", qj.DataRoot + "SYSTEM",
           fs::copy_options::recursive);
  qj.SystemCaption = "  brovik  QJ1 19.11 ";
  qj.CompanySymbol = "FIRMA";
  qj.CompanyCaption = "FIRMA HANDLOWA SP. Z O.O.";
  qj.CompanyFolder = qj.DataRoot + qj.CompanySymbol;
  qj.CompanyCity = "RZESZÓW";
  qj.CompanyPostCode = "35-001";
  qj.CurrentYear = 2019;
  qj.YearText = "2019";
  qj.MonthText = "06";
  qj.ReceivablesPrefix = "200";
  qj.PayablesPrefix = "201";
  YearSetupPrompts prompts;
  prompts.warning = [](const std::string& c, const std::string& t) { std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str()); };
  prompts.askYesNo = [](const std::string&, const std::string&) { return true; };
  RunYearSetup(prompts);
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
    const char* fields[] = {"SYMBOLKL", "NAZWASKR", "NIP", "KOD", "MIASTO", "ULICA", "NRDOM", "NRLOK", "NAZWA1",
                            "OSTDATA", "KONTOFIRM", "KONTODBIO", "DOPISEK", "PRZELNAZ1", "PRZELNAZ2", "PRZELRACH"};
    for (const auto& r : rows) {
      t.append();
      for (std::size_t i = 0; i < r.size(); ++i) t.setField(fields[i], db::Value(r[i]));
      t.setField("GRUPA", db::Value(0));
      t.post();
    }
    db::Table chart(YearFolderPath(), "Kontaqj.db");
    chart.open("");
    for (const auto& [symbol, name] : {std::pair{"200-ALFA", "ALFA SP. Z O.O."}, {"201-ALFA", "ALFA SP. Z O.O."},
                                       {"201-BUDMAX", "BUDMAX"}}) {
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

  steps = {
      [](TFirmyORAH& w) { w.RunCommand("BtnEdytuj"); },
      [](TFirmyORAH& w) { save(w, "TFirmyORAH-1-dane-glowne"); },
      [](TFirmyORAH& w) { w.KOD->setFocus(Qt::TabFocusReason); },
      [](TFirmyORAH& w) { save(w, "TFirmyORAH-2-dane-adresowe"); },
      [](TFirmyORAH& w) { w.KONTODBIO->setFocus(Qt::TabFocusReason); },
      [](TFirmyORAH& w) { save(w, "TFirmyORAH-3-ustawienia-ksiegowe"); },
      [](TFirmyORAH& w) { w.PRZELNAZ1->setFocus(Qt::TabFocusReason); },
      [](TFirmyORAH& w) { save(w, "TFirmyORAH-4-pozostale-dane"); },
      [](TFirmyORAH& w) {
        w.KONTOFIRM->setFocus(Qt::TabFocusReason);
        w.KONTOFIRM->openList();
      },
      [](TFirmyORAH& w) {
        // The open list is a pop-up of its own: the whole screen holds both.
        const QPixmap screen = w.screen()->grabWindow(0);
        const QString file = outputFolder + "/TFirmyORAH-lista-kont.png";
        if (screen.save(file)) {
          std::printf("%s\n", file.toLocal8Bit().constData());
          ++saved;
        }
        w.KONTOFIRM->closeList();
      },
      [](TFirmyORAH& w) { w.RunCommand("BtnZamknij"); },
      [](TFirmyORAH& w) { save(w, "TFirmyORAH-podglad"); },
  };
  next(0);
  qj.ContractorSymbol = "ALFA";
  qj.OpenMode = 0;
  ShowTFirmyORAH(nullptr);
  return saved == 6 ? 0 : 1;
}
