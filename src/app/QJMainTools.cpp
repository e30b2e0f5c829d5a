// The main window's tool commands: the emergency re-index and the archive copy of the year's main tables, each
// followed by the close and the re-opening of the company-year, and the hidden restore item that does nothing;
// the renumbering of the journal, the keyed-text and invoice imports, the posting templates, the budget plans,
// the password change, the audit files JPK_VAT and JPK_KR, the desktop's calculator and the opening of a
// spreadsheet or text document. The windows of the other folders are run through the shell's command table.
#include "JournalRenumber.h"
#include "Messages.h"
#include "ParDll.h"
#include "ParDllUi.h"
#include "PrintDispatcher.h"
#include "QJMain.h"
#include "ShellEntryPoints.h"
#include "Wfkproc.h"
#include "WqryDaty.h"
#include "qjIdx.h"
#include "qjIdx_Archiwum.h"
#include "qjOper.h"
#include "qjTyp.h"
#include "ui/busy.h"
#include "ui/host.h"
#include "ui/modalform.h"

void TfrmMain::AwaryjneindeksClick() {
  ShowWarning("Uwaga !",
              "Przed wykonaniem procedury, zaleca się wykonanie\rkopii wszystkich zbiorów z katalogu rocznego firmy.\r"
              "O ile to możliwe,(w zależności od rodzaju awarii)\rprocedura próbuje odtworzyć zbiory indeksowe.\r"
              "Jeśli próba się nie powiedzie - \rpo utworzeniu kopii skontaktuj się z autorem programu.");
  if (AskYesNo("Informacja ",
               "Indeksowanie zbiorów.\rWykonano kopię zbiorów w rocznym katalogu firmy. \r\r"
               "Czy chcesz wykonać indeksowanie zbiorów ?",
               ui::Icon::Information)) {
    qj.OpenMode = 0;
    CreateTOBfkidxH(this);
    if (qj.CriticalDataFlag) {
      ShowWarning("Uwaga !",
                  "W sytuacji wystąpienia błędu krytycznego,\rpo zakończeniu awaryjnego indeksowania\r"
                  "program zostanie zamknięty.\r\rUruchom program ponownie.\rSprawdź poprawność danych.\r\r"
                  "W razie wystąpienia braku danych, skopiuj wszystkie pliki\rz wykonanego wcześniej archiwum z dnia.");
      throw EZakoncz("Zakończ program");
    }
  }
  ReopenCompanyYear();
}

void TfrmMain::LargeBtnNarzArchiwumClick() {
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
    shell::run(cmd::CreateTOidxArchH, this);
    ReopenCompanyYear();
    return;
  }
  Ribbon->setCurrentTab("RibkaTabKsiegowosc");
  GridMaster->setFocus();
}

void TfrmMain::LargeBtnNarzAwaryjOdtwarzanieClick() {}

void TfrmMain::ReopenCompanyYear() {
  openFailed_ = 0;
  CloseCompanyYear();
  qj.MainWindowReady = false;
  OpenCompanyYear();
  qj.MainWindowReady = true;
  ShowLoadedCompany();
  UpdateStatusLine();
  Ribbon->setCurrentTab("RibkaTabKsiegowosc");
  GridMaster->setFocus();
}

namespace {

// The calculator started while the setting CalculatorProgram names none.
constexpr const char* DefaultCalculatorProgram = "gnome-calculator";

}  // namespace

void TfrmMain::EndToolCommand(bool journalTab) {
  if (journalTab) Ribbon->setCurrentTab("RibkaTabKsiegowosc");
  ResetJournalFilter();
  ApplyMonthFilter();
  GridMaster->setFocus();
}

// ---- the renumbering of the journal ----------------------------------------------------------------------------

void TfrmMain::RenumeracjaLpdziennikaClick() {
  if (qj.CriticalDataFlag) return;
  db::Dataset& headers = DM->cdsNotyRejT;
  ResetJournalFilter();
  headers.disableControls();
  const auto loadJanuary = [&] {
    if (headers.isOpen()) {
      headers.last();
      headers.setIndexFieldNames("Nrlpdata");
    }
    TabControl2->setCurrentIndex(0);
    headers.enableControls();
    // The first entry loads January; when it is shown already its change is run here.
    if (cxCombMcKsieg->currentIndex() != 0) cxCombMcKsieg->setCurrentIndex(0);
    else cxCombMcKsiegChange();
  };
  try {
    if (headers.isOpen()) {
      headers.post();
      headers.setIndexName("DataDowodIdx");
      headers.setFiltered(false);
    }
    if (!headers.isOpen() || headers.recordCount() < 2) {
      ShowInformation(RenumberCaption, RenumberNoDataText);
    } else if (AskYesNo(RenumberCaption, RenumberQuestion, ui::Icon::Error)) {
      const int loadedMonth = qj.CurrentMonth;
      RenumberOutcome outcome;
      {
        ui::BusyScope busy(LabelCzekaj);
        headers.first();
        outcome = RenumberHeaders(headers, [&] { ApplyPendingChanges(headers); });
      }
      qj.NrlpDataCounter = outcome.lastNumber;
      ShowInformation("Informacja !", RenumberDoneText(loadedMonth));
    }
  } catch (...) {
    // The journal is put back on a month before the error is shown.
    loadJanuary();
    throw;
  }
  loadJanuary();
}

// ---- imports ---------------------------------------------------------------------------------------------------

void TfrmMain::RibBtnDodImportClick() {
  if (qj.CriticalDataFlag) {
    SignalBeep();
    ShowWarning("Uwaga !",
                "Program wykrył błąd krytyczny jednej z baz.\rWykonanie importu niemożliwe. \r\r"
                "Uruchom Awaryjną reindeksację danych lub\rZamknij program i ponownie uruchom.\r"
                "Jeśli próba się nie powiedzie - \rpo utworzeniu kopii skontaktuj się z autorem programu.");
    Ribbon->setCurrentTab("RibkaTabKsiegowosc");
    GridMaster->setFocus();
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
    shell::run(cmd::ShowTOImportH, this);
  } catch (...) {
    ApplyMonthFilter();
    throw;
  }
  ApplyMonthFilter();
  // The imported documents come back from the tables.
  ReopenCompanyYear();
}

void TfrmMain::BtnSubMenuImpCSV1Click() {
  qj.DocGroup = 10;
  shell::run(cmd::ShowTImport1020HO, this);
}

void TfrmMain::BtnSubMenuImpCSV2Click() {
  qj.DocGroup = 20;
  shell::run(cmd::ShowTImport1020HO, this);
}

// ---- templates, budgets, password ------------------------------------------------------------------------------

namespace {

// The templates window in its edit mode for the group.
void ShowTemplates(TfrmMain& window, int group) {
  qj.DocGroup = group;
  qj.TemplatesFromDocument = false;
  qj.TemplateNo = 0;
  qj.EditAllowed = false;
  shell::run(cmd::ShowTOSzablH, &window);
}

// The budget plan of the group for the range from 1 January the user accepts.
void ShowBudget(TfrmMain& window, int group, const char* label, const shell::Entry<>& entry) {
  qj.DocGroup = group;
  AskDateRange(label, 0, 1);
  if (qj.DialogAccepted) shell::run(entry, &window);
}

}  // namespace

void TfrmMain::SzablSprzClick() {
  ShowTemplates(*this, 10);
  EndToolCommand(false);
}

void TfrmMain::SzablZakClick() {
  ShowTemplates(*this, 20);
  EndToolCommand(false);
}

void TfrmMain::BudzDochMenuClick() {
  ShowBudget(*this, 1, "Plan roczny -  DOCHODY  za okres Od..Do:", cmd::ShowTOBudzetDoch);
  EndToolCommand(false);
}

void TfrmMain::BudzWydMenuClick() {
  ShowBudget(*this, 2, "Plan roczny -  WYDATKI  za okres Od..Do:", cmd::ShowTOBudzetWyd);
  EndToolCommand(false);
}

void TfrmMain::BudzRachwynMenuClick() {}

void TfrmMain::Administratorsystemu1Click() {
  {
    auto passwords = ui::create<TW_operHO>(this);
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

void TfrmMain::OpenAuditFileWindow(int jpkMode) {
  qj.JpkMode = jpkMode;
  // Without a parameter file of this range the window would work on the previous command's file.
  if (!WriteAddonParams([](const std::string& caption, const std::string& text) { ShowWarning(caption, text); }))
    return;
  shell::run(cmd::ShowTJPK_KR_O, this);
}

void TfrmMain::dxBarLargeButtonOpcjeJPK_SprzZakClick() {
  if (qj.CriticalDataFlag) return;
  try {
    AskDateRange("JPK - Ewidencja zakupu i sprzedaży VAT za okres Od..Do:", 0, 0);
    // A range reaching into another year does nothing, without a message.
    if (qj.DialogAccepted && RangeInLoadedYear()) OpenAuditFileWindow(1);
  } catch (...) {
    EndToolCommand(true);
    throw;
  }
  EndToolCommand(true);
}

void TfrmMain::dxBarLargeButtonOpcjeJPK_KRClick() {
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
      RunPrintCode(this);
      if (qj.TurnoverStatementDone && RangeInLoadedYear()) OpenAuditFileWindow(3);
    }
  } catch (...) {
    EndToolCommand(true);
    throw;
  }
  EndToolCommand(true);
}

// ---- the calculator and the documents folder -------------------------------------------------------------------

void TfrmMain::KalkulatorClick() {
  const std::string program = ui::host().setting("CalculatorProgram", DefaultCalculatorProgram);
  if (!ui::host().startDetached(program, {}, qj.ProgramFolder))
    ShowWarning("Uwaga !", "Nie można uruchomić kalkulatora : \r" + program);
  EndToolCommand(true);
}

void TfrmMain::OpenDocumentsFile(const char* extension) {
  ui::FileRequest request;
  request.defaultExtension = extension;
  request.fileName = std::string("*.") + extension + "*";
  request.filter = std::string("Nazwa pliku | *.") + extension + "*";
  request.folder = qj.DataRoot + "Dokumenty";
  // The name is opened as chosen: on this file system another case names another file.
  if (const auto chosen = ui::host().openFileName(request); chosen && !ui::host().shellOpen(*chosen))
    ShowInformation("Uwaga !", "Wystąpił błąd przy otwarciu pliku : \r" + *chosen);
  GridMaster->setFocus();
}

void TfrmMain::NavBarExcelClick() { OpenDocumentsFile("xls"); }

void TfrmMain::NavBarWordClick() { OpenDocumentsFile("doc"); }
