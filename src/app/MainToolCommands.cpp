// The tool commands of the main window: the emergency re-index and the archive copy of the year's main tables,
// each followed by the close and the re-opening of the company-year, and the hidden restore item that does
// nothing; the keyed-text and invoice imports, the posting templates, the budget plans,
// the password change, the audit files JPK_VAT and JPK_KR, the desktop's calculator and the opening of a
// spreadsheet or text document. The windows of the other folders are run through the shell's command table.
#include "MainToolCommands.h"

#include <array>

#include "Messages.h"
#include "ParDll.h"
#include "ParDllUi.h"
#include "PrintDispatcher.h"
#include "MainWindowSide.h"
#include "ProgramStop.h"
#include "QJ_DM.h"
#include "ShellEntryPoints.h"
#include "Wfkproc.h"
#include "DateRangeEdge.h"
#include "qjIdx.h"
#include "qjIdx_Archiwum.h"
#include "qjOper.h"
#include "qjTyp.h"
#include "ui/host.h"
#include "ui/modalform.h"

namespace {

// A tool command by the names of the items that run it.
struct ToolCommand {
  std::array<const char*, 2> names;  // the second may be nullptr
  void (MainToolCommands::*run)();
};

const ToolCommand ToolCommands[] = {
    {{"LargeBtnNarzAwaryjIndeks"}, &MainToolCommands::AwaryjneindeksClick},
    {{"LargeBtnNarzArchiwum"}, &MainToolCommands::LargeBtnNarzArchiwumClick},
    {{"LargeBtnNarzAwaryjOdtwarzanie"}, &MainToolCommands::LargeBtnNarzAwaryjOdtwarzanieClick},
    {{"RibBtnDodImport", "dxBarLargeButtonOpcjePobierz"}, &MainToolCommands::RibBtnDodImportClick},
    {{"BtnSubMenuImpCSV1"}, &MainToolCommands::BtnSubMenuImpCSV1Click},
    {{"BtnSubMenuImpCSV2"}, &MainToolCommands::BtnSubMenuImpCSV2Click},
    {{"BtnSzablSprz"}, &MainToolCommands::SzablSprzClick},
    {{"BtnSzablZak"}, &MainToolCommands::SzablZakClick},
    {{"BtnBudzSubMenu210a"}, &MainToolCommands::BudzDochMenuClick},
    {{"BtnBudzSubMenu210b"}, &MainToolCommands::BudzWydMenuClick},
    {{"ButnBudzSubMenu215"}, &MainToolCommands::BudzRachwynMenuClick},
    {{"RibBtnAdministrator"}, &MainToolCommands::Administratorsystemu1Click},
    {{"dxBarLargeButtonOpcjeJPK_SprzZak"}, &MainToolCommands::dxBarLargeButtonOpcjeJPK_SprzZakClick},
    {{"dxBarLargeButtonOpcjeJPK_KR"}, &MainToolCommands::dxBarLargeButtonOpcjeJPK_KRClick},
    {{"NavBarKalkulSyst"}, &MainToolCommands::KalkulatorClick},
    {{"NavBarExcel"}, &MainToolCommands::NavBarExcelClick},
    {{"NavBarWord"}, &MainToolCommands::NavBarWordClick},
};

}  // namespace

bool MainToolCommands::RunCommand(const QString& name) {
  for (const ToolCommand& c : ToolCommands)
    for (const char* itemName : c.names)
      if (itemName != nullptr && name == QLatin1String(itemName)) {
        (this->*c.run)();
        return true;
      }
  return false;
}

void MainToolCommands::AwaryjneindeksClick() {
  ShowWarning("Uwaga !",
              "Przed wykonaniem procedury, zaleca się wykonanie\rkopii wszystkich zbiorów z katalogu rocznego firmy.\r"
              "O ile to możliwe,(w zależności od rodzaju awarii)\rprocedura próbuje odtworzyć zbiory indeksowe.\r"
              "Jeśli próba się nie powiedzie - \rpo utworzeniu kopii skontaktuj się z autorem programu.");
  if (AskYesNo("Informacja ",
               "Indeksowanie zbiorów.\rWykonano kopię zbiorów w rocznym katalogu firmy. \r\r"
               "Czy chcesz wykonać indeksowanie zbiorów ?",
               ui::Icon::Information)) {
    qj.OpenMode = 0;
    CreateTOBfkidxH(side_.Window());
    if (qj.CriticalDataFlag) {
      ShowWarning("Uwaga !",
                  "W sytuacji wystąpienia błędu krytycznego,\rpo zakończeniu awaryjnego indeksowania\r"
                  "program zostanie zamknięty.\r\rUruchom program ponownie.\rSprawdź poprawność danych.\r\r"
                  "W razie wystąpienia braku danych, skopiuj wszystkie pliki\rz wykonanego wcześniej archiwum z dnia.");
      throw EZakoncz("Zakończ program");
    }
  }
  side_.ReopenCompanyYear();
}

void MainToolCommands::LargeBtnNarzArchiwumClick() {
  if (qj.CriticalDataFlag) {
    SignalBeep();
    ShowWarning("Uwaga !",
                "Program wykrył błąd krytyczny jednej z baz.\rWykonanie kopii głównych baz danych niemożliwe. \r\r"
                "Uruchom Awaryjną reindeksację danych lub\rZamknij program i ponownie uruchom.\r"
                "Jeśli próba się nie powiedzie - \rpo utworzeniu kopii skontaktuj się z autorem programu.");
  } else if (AskYesNo("Uwaga !",
                      "Wykonanie kopii głównych baz programu\r\rw folderze firmy : \r" + ArchiveFolderPath() +
                          "\r\rCzy chcesz wykonać archiwizowanie głównych baz danych ?",
                      ui::Icon::Information)) {
    qj.OpenMode = 0;
    shell::run(cmd::CreateTOidxArchH, side_.Window());
    side_.ReopenCompanyYear();
    return;
  }
  side_.ShowJournalTab();
  side_.FocusJournal();
}

void MainToolCommands::LargeBtnNarzAwaryjOdtwarzanieClick() {}

namespace {

// The calculator started while the setting CalculatorProgram names none.
constexpr const char* DefaultCalculatorProgram = "gnome-calculator";

}  // namespace

void MainToolCommands::EndToolCommand(bool journalTab) {
  if (journalTab) side_.ShowJournalTab();
  side_.ResetJournalFilter();
  side_.ApplyMonthFilter();
  side_.FocusJournal();
}

// ---- imports ---------------------------------------------------------------------------------------------------

void MainToolCommands::RibBtnDodImportClick() {
  if (qj.CriticalDataFlag) {
    SignalBeep();
    ShowWarning("Uwaga !",
                "Program wykrył błąd krytyczny jednej z baz.\rWykonanie importu niemożliwe. \r\r"
                "Uruchom Awaryjną reindeksację danych lub\rZamknij program i ponownie uruchom.\r"
                "Jeśli próba się nie powiedzie - \rpo utworzeniu kopii skontaktuj się z autorem programu.");
    side_.ShowJournalTab();
    side_.FocusJournal();
    return;
  }
  db::Dataset& headers = DM->cdsNotyRejT;
  // The import checks its numbers against every header of the year.
  headers.disableControls();
  if (headers.isOpen()) {
    headers.post();
    headers.setIndexFieldNames("DOWOD");
    headers.setFiltered(false);
  }
  try {
    shell::run(cmd::ShowTOImportH, side_.Window());
  } catch (...) {
    side_.ApplyMonthFilter();
    throw;
  }
  side_.ApplyMonthFilter();
  // The imported documents come back from the tables.
  side_.ReopenCompanyYear();
}

void MainToolCommands::BtnSubMenuImpCSV1Click() {
  qj.DocGroup = 10;
  shell::run(cmd::ShowTImport1020HO, side_.Window());
}

void MainToolCommands::BtnSubMenuImpCSV2Click() {
  qj.DocGroup = 20;
  shell::run(cmd::ShowTImport1020HO, side_.Window());
}

// ---- templates, budgets, password ------------------------------------------------------------------------------

namespace {

// The templates window in its edit mode for the group.
void ShowTemplates(QWidget* window, int group) {
  qj.DocGroup = group;
  qj.TemplatesFromDocument = false;
  qj.TemplateNo = 0;
  qj.EditAllowed = false;
  shell::run(cmd::ShowTOSzablH, window);
}

// The budget plan of the group for the range from 1 January the user accepts.
void ShowBudget(QWidget* window, int group, const char* label, const shell::Entry<>& entry) {
  qj.DocGroup = group;
  if (KeepDateRange(shell::run(cmd::AskDates, window, {label, false, true}))) shell::run(entry, window);
}

}  // namespace

void MainToolCommands::SzablSprzClick() {
  ShowTemplates(side_.Window(), 10);
  EndToolCommand(false);
}

void MainToolCommands::SzablZakClick() {
  ShowTemplates(side_.Window(), 20);
  EndToolCommand(false);
}

void MainToolCommands::BudzDochMenuClick() {
  ShowBudget(side_.Window(), 1, "Plan roczny -  DOCHODY  za okres Od..Do:", cmd::ShowTOBudzetDoch);
  EndToolCommand(false);
}

void MainToolCommands::BudzWydMenuClick() {
  ShowBudget(side_.Window(), 2, "Plan roczny -  WYDATKI  za okres Od..Do:", cmd::ShowTOBudzetWyd);
  EndToolCommand(false);
}

void MainToolCommands::BudzRachwynMenuClick() {}

void MainToolCommands::Administratorsystemu1Click() {
  {
    auto passwords = ui::create<TW_operHO>(side_.Window());
    ui::host().showModal(*passwords);
  }
  EndToolCommand(true);
}

// ---- audit files -----------------------------------------------------------------------------------------------

namespace {

// Both dates of the accepted range lie in the loaded year.
bool RangeInLoadedYear() {
  return !qj.YearText.empty() && qj.DateFrom.starts_with(qj.YearText) && qj.DateTo.starts_with(qj.YearText);
}

}  // namespace

void MainToolCommands::OpenAuditFileWindow(int jpkMode) {
  qj.JpkMode = jpkMode;
  // Without a parameter file of this range the window would work on the previous command's file.
  if (!WriteAddonParams([](const std::string& caption, const std::string& text) { ShowWarning(caption, text); }))
    return;
  shell::run(cmd::ShowTJPK_KR_O, side_.Window());
}

void MainToolCommands::dxBarLargeButtonOpcjeJPK_SprzZakClick() {
  if (qj.CriticalDataFlag) return;
  try {
    const bool accepted = KeepDateRange(
        shell::run(cmd::AskDates, side_.Window(), {"JPK - Ewidencja zakupu i sprzedaży VAT za okres Od..Do:"}));
    // A range reaching into another year does nothing, without a message.
    if (accepted && RangeInLoadedYear()) OpenAuditFileWindow(1);
  } catch (...) {
    EndToolCommand(true);
    throw;
  }
  EndToolCommand(true);
}

void MainToolCommands::dxBarLargeButtonOpcjeJPK_KRClick() {
  if (qj.CriticalDataFlag) return;
  try {
    if (AskYesNo("Uwaga !",
                 "Utworzenie pliku JPK_KR(1)\r\rZaleca się wykonanie : Narzędzia -> Renumeracja Lp dziennika\r"
                 "porządkujące kolejność numerów dziennika chronologicznie.\rZignoruj to jeżeli kolejność jest "
                 "prawidłowa.\r\rProcedura wymaga wygenerowania wydruku \r154- Zestawienie Obrotów i Sald - wybrany "
                 "okres Od..Do.. \rbędącego podstawą danych do pliku JPK_KR.\r\rCzy chcesz uruchomić procedurę "
                 "generującą plik JPK_KR ?",
                 ui::Icon::Information)) {
      qj.TurnoverStatementDone = false;
      qj.PrintCode = 154;
      RunPrintCode(side_.Window());
      if (qj.TurnoverStatementDone && RangeInLoadedYear()) OpenAuditFileWindow(3);
    }
  } catch (...) {
    EndToolCommand(true);
    throw;
  }
  EndToolCommand(true);
}

// ---- the calculator and the documents folder -------------------------------------------------------------------

void MainToolCommands::KalkulatorClick() {
  const std::string program = ui::host().setting("CalculatorProgram", DefaultCalculatorProgram);
  if (!ui::host().startDetached(program, {}, qj.ProgramFolder))
    ShowWarning("Uwaga !", "Nie można uruchomić kalkulatora : \r" + program);
  EndToolCommand(true);
}

void MainToolCommands::OpenDocumentsFile(const char* extension) {
  ui::FileRequest request;
  request.defaultExtension = extension;
  request.fileName = std::string("*.") + extension + "*";
  request.filter = std::string("Nazwa pliku | *.") + extension + "*";
  request.folder = qj.DataRoot + "Dokumenty";
  // The name is opened as chosen: on this file system another case names another file.
  if (const auto chosen = ui::host().openFileName(request); chosen && !ui::host().shellOpen(*chosen))
    ShowInformation("Uwaga !", "Wystąpił błąd przy otwarciu pliku : \r" + *chosen);
  side_.FocusJournal();
}

void MainToolCommands::NavBarExcelClick() { OpenDocumentsFile("xls"); }

void MainToolCommands::NavBarWordClick() { OpenDocumentsFile("doc"); }
