// A tool, not a test: the partners' tax-advance windows TOPit5H and TOPit5LH as the program shows them (the real Qt
// host), each with January 2019 loaded from a few posted lines, one picture per tab, and the whole screen once, in
// the folder given on the command line; then the four printouts of the January settlement as PDFs, which the
// script turns into page pictures; last the scale window opened for April without a record of March.
// scripts/screenshot-tax runs it under Xvfb with a window manager, on a screen of 1366 x 768.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <filesystem>

#include "ParDll.h"
#include "PitPrint.h"
#include "PitPrintReports.h"
#include "PitPrintWindow.h"
#include "PitTables.h"
#include "QJ_Pit5.h"
#include "QJ_Pit5L.h"
#include "ScreenshotTool.h"
#include "db/table.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "report/DatasetSource.h"
#include "report/Render.h"
#include "ui/pagecontrol.h"

using shots::addRow;
using shots::save;

namespace {

const char* const Key = "FIRMA_5252248481";

void WriteYear() {
  const std::string year = qj.CompanyFolder + "/2019";
  std::filesystem::create_directories(year);
  std::filesystem::create_directories(ParamFolderPath());
  db::Table partners(year, "Kprwlas.db");
  partners.create(qjTables::Kprwlas());
  partners.open("");
  addRow(partners, {{"FOLDER", "FIRMA"}, {"FOLDNIP", Key}, {"NIP", "5252248481"}, {"MIEJSCE", "Łódź"}});
  db::Table scale(ParamFolderPath(), "Skalapodqj.db");
  scale.create(qjTables::Skalapodqj());
  scale.open("");
  addRow(scale, {{"ROK", "2019"},
                 {"PROG1", 85528.0},
                 {"PROG2", 999999.0},
                 {"PROC1", 18.0},
                 {"PROC2", 32.0},
                 {"PROC3", 32.0},
                 {"ULGAPOD12X", 556.02}});
  db::Table lines(year, "Notyqj.db");
  lines.create(qjTables::Notyqj());
  lines.open("");
  addRow(lines, {{"IDNOTY", 1},
                 {"DOWOD", "01-01-00001-FV"},
                 {"LP", 1},
                 {"DATA", "2019-01-15"},
                 {"KONTO1", "200"},
                 {"KONTO2", "700"},
                 {"KWOTA", 48250.75}});
  addRow(lines, {{"IDNOTY", 2},
                 {"DOWOD", "01-01-00002-FZ"},
                 {"LP", 1},
                 {"DATA", "2019-01-20"},
                 {"KONTO1", "400"},
                 {"KONTO2", "202"},
                 {"KWOTA", 17320.40}});
  for (PitKind kind : {PitKind::Pit5, PitKind::Pit5L}) {
    std::vector<PitFirstRow> rows;
    for (const PitFormulaRow& r : PitDefaultFormulaRows())
      rows.push_back({{"SYMB", db::Value(r.SYMB)},
                      {"WIERSZ", db::Value(r.WIERSZ)},
                      {"OPIS", db::Value(r.OPIS)},
                      {"FORMULA", db::Value(r.WIERSZ == 1 ? "[OMA700]" : "[OWN400]")}});
    BuildMissingPitTable(year, PitFormulaLayout(kind), rows);
  }
}

void WritePartner(int month = 1) {
  db::Dataset cdsDll;
  NewParDllRecord(cdsDll);
  cdsDll.setField("NRMC", month);
  cdsDll.setField("NAZWWSP", "ŻURAWSKA  GRAŻYNA");
  cdsDll.setField("FOLDERNIP", Key);
  cdsDll.setField("NIPWSP", "5252248481");
  cdsDll.setField("RegonWsp", "012345678");
  cdsDll.setField("UDZIAL", 33.33);
  cdsDll.setField("STCIT", 19.0);
  cdsDll.setField("SCIEZKABAZ", qj.CompanyFolder + "/2019");
  cdsDll.setField("NAZWAU", "Przedsiębiorstwo Handlowe ŻURAW Spółka jawna");
  cdsDll.setField("ADRESU", "90-001 Łódź Piotrkowska 104/7");
  cdsDll.setField("NIPU", "727-000-11-22");
  cdsDll.setField("URZSKCIT", "Drugi Urząd Skarbowy Łódź-Bałuty");
  SaveParDll(cdsDll, ParamFolderPath());
}

// The load question answered Yes, any other message with its first button.
void Answer(QWidget& w) {
  auto* box = qobject_cast<QMessageBox*>(&w);
  if (box == nullptr) return;
  for (QAbstractButton* b : box->buttons())
    if (box->buttonRole(b) == QMessageBox::YesRole || box->buttonRole(b) == QMessageBox::AcceptRole) {
      b->click();
      return;
    }
}

template <class W>
void Photograph(const char* name, int tabs) {
  WritePartner();
  auto form = ui::create<W>();
  std::vector<std::function<void(W&)>> steps;
  steps.push_back([name](W& w) { shots::saveScreen(QString("%1-screen").arg(name)); });
  for (int i = 0; i < tabs; ++i) {
    steps.push_back([i](W& w) { w.PageControl1->setCurrentIndex(i); });
    steps.push_back([name, i](W& w) { save(w, QString("%1-tab%2").arg(name).arg(i)); });
  }
  shots::takeSteps<W>(
      steps, [](W& w) { shots::click(w, "cxZakonczBtn"); }, 900, 400, Answer);
  QApplication::setActiveWindow(form.get());
  ui::host().showModal(*form);
}

// The window opened for April after January was loaded and closed (January saved and rolled into February), with
// no record of March: the load question for April and its refusal, each pictured before it is answered, then the
// window on its year grid with printing and loading disabled.
template <class W>
void PhotographRefusedApril(const char* name) {
  WritePartner(4);
  qj.CurrentMonth = 4;
  auto form = ui::create<W>();
  auto boxes = std::make_shared<int>(0);
  const auto pictureAndAnswer = [name, boxes](QWidget& w) {
    if (qobject_cast<QMessageBox*>(&w) != nullptr) save(w, QString("%1-april-message%2").arg(name).arg(++*boxes));
    Answer(w);
  };
  std::vector<std::function<void(W&)>> steps;
  steps.push_back([name](W& w) { save(w, QString("%1-april").arg(name)); });
  shots::takeSteps<W>(
      steps, [](W& w) { shots::click(w, "cxZakonczBtn"); }, 900, 400, pictureAndAnswer);
  QApplication::setActiveWindow(form.get());
  ui::host().showModal(*form);
  qj.CurrentMonth = 1;
}

// The simplified and the extended printout of the window's January, as the print command lays them out, written
// as "<name>-upr.pdf" and "<name>.pdf".
void Printouts(PitKind kind, const char* name) {
  WritePartner();
  db::Dataset cdsDll;
  LoadParDll(cdsDll, ParamFolderPath());
  db::Table t(qj.CompanyFolder + "/2019", PitRecordLayout(kind).fileName);
  PitRates rates;
  rates.scale = {85528.0, 999999.0, 18.0, 32.0, 32.0, 556.02};
  rates.citRate = 19;
  InstallPit5TCalcFields(t, kind, rates);
  t.open("");
  t.findKey({db::Value(std::string(Key) + "_01")});
  const PitUnitState& u = PitStateOf(kind);
  db::Dataset print;
  CreatePitPrintTable(print, kind);
  FillPitPrintRecord(print, kind, {1, "2019", &cdsDll, &t, u.CompanyRevenue, u.CompanyCosts});
  for (const bool simplified : {true, false}) {
    report::Report r = simplified ? PitSimplifiedReport(kind) : PitExtendedReport(kind);
    report::DatasetSource source(print);
    r.bind(PitPrintSourceName(kind), source);
    r.onGetValue(kind == PitKind::Pit5 ? frxRepPit5w1GetValue : frxRepPit5_Lw1GetValue);
    const std::string pdf =
        shots::outputFile(QString("%1%2.pdf").arg(name).arg(simplified ? "-upr" : "")).toStdString();
    report::writePdf(report::layoutReport(r), pdf);
    shots::announce(QString::fromStdString(pdf));
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  shots::ScreenshotTool tool(argc, argv);
  shots::fixToday({2019, 2, 10});
  shots::useCompanyYear(tool.temp().path());
  qj.CompanySymbol = "FIRMA";
  qj.CurrentMonth = 1;
  WriteYear();
  Photograph<TOPit5H>("TOPit5H", 6);
  Photograph<TOPit5LH>("TOPit5LH", 5);
  qj.PartnerName = "ŻURAWSKA  GRAŻYNA";
  qj.PartnerAddress = "90-002 Łódź Zielona 12/3";
  qj.PartnerNip = "525-224-84-81";
  Printouts(PitKind::Pit5, "frxRepPit5w1");
  qj.CitRate = 19;
  Printouts(PitKind::Pit5L, "frxRepPit5_Lw1");
  PhotographRefusedApril<TOPit5H>("TOPit5H");
  return 0;
}
