// The main window's tool commands of the "Narzędzi&a" menu: the emergency re-index and the archive copy of the
// year's main tables, each followed by the close and the re-opening of the company-year, and the hidden restore
// item that does nothing.
#include "Messages.h"
#include "QJMain.h"
#include "ShellEntryPoints.h"
#include "Wfkproc.h"
#include "qjIdx.h"
#include "qjIdx_Archiwum.h"
#include "qjTyp.h"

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
  Ribbon->setCurrentTab("RibkaTabKsiegowosc");
  GridMaster->setFocus();
}
