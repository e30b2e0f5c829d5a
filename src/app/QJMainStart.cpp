// The start and the end of the program in the main window: the start-up sequence run when the window is created
// (FormCreate, one member per step), FormShow, the program's exception handler and the end (FormClose).
#include <QCoreApplication>

#include "CompanyRegister.h"
#include "CompanyYear.h"
#include "CompanyYearEdge.h"
#include "Messages.h"
#include "ProgramStart.h"
#include "MainSkinGallery.h"
#include "QJMain.h"
#include "ShellEntryPoints.h"
#include "Wfkproc.h"
#include "db/error.h"
#include "qjPasw.h"
#include "qjRok.h"
#include "qjRoktrans.h"
#include "qjTyp.h"
#include "qjUzytk.h"
#include "sys/environment.h"
#include "sys/paths.h"
#include "text/dates.h"
#include "ui/application.h"
#include "ui/host.h"

namespace {

// The warning of the program's stop when the table engine cannot start; `message` says why.
std::string CriticalStartText(const std::string& message) {
  return message +
         "\r\rBłąd krytyczny.\rProblem podczas próby inicjowania obsługi baz danych.\r\rIstnieje kolizja z innym "
         "uruchomionym programem.\rZamknij inne programy spróbuj uruchomić je w innej kolejności.\r\rProgram zostanie "
         "ZATRZYMANY.\r\r- zamknij wszystkie programy\r- zamknij komputer \r- spróbuj ponownie uruchomić program.\r\r"
         "Jeśli próba się nie powiedzie - \rskontaktuj się z autorem programu.";
}

const std::string StopText = "Program zostanie ZATRZYMANY.";
const char* const StopMessage = "Zakończ program";

// The start company becomes the loaded company (symbol, folder, caption); its folders are made when missing.
void LoadStartCompany() {
  qj.CompanySymbol = StartCompanySymbol;
  qj.CompanyFolder = CompanyFolderOf(StartCompanySymbol);
  qj.CompanyCaption = std::string(StartCompanySymbol) + " - " + StartCompanyShortName;
  sys::forceDirectories(qj.CompanyFolder);
  sys::forceDirectories(CommonFolderOf(qj.CompanyFolder));
}

// A window of the start shown modally and released.
template <class Window>
void ShowStartWindow(QWidget* owner) {
  auto window = ui::create<Window>(owner);
  ui::host().showModal(*window);
}

// The start goes no further when the user refused the last dialog.
void StopUnlessAccepted() {
  if (!qj.DialogAccepted) throw EZakoncz(StopMessage);
}

}  // namespace

void TfrmMain::HandleAppException(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const EKoniec& k) {
    ShowWarning("Uwaga !", CriticalStartText(k.what()));
    ui::host().terminate();
  } catch (const EZakoncz&) {
    ShowWarning("Uwaga !", StopText);
    ui::host().terminate();
  } catch (...) {
    // Every other exception was shown by the standard box before this hook runs; the program goes on.
  }
}

void TfrmMain::FormCreate() {
  StartExceptionHandling();
  ReadTodayAndDateFormat();
  MakeDataFolders();
  ProbeTableEngine();
  ReadStartFile();
  LogIn();
  if (qj.FirstRun) {
    OpenStartCompanyOnFirstRun();
  } else {
    ChooseCompanyOfStartFile();
    ChoosePeriodAndSetUpYear();
  }
  OpenFirstCompanyYear();
}

// The program's exception handling and the skin.
void TfrmMain::StartExceptionHandling() {
  ui::setExceptionHook([this](std::exception_ptr e) { HandleAppException(e); });
  DM->UstawSkorke("");
  skins_->ApplySkinName(DM->LFSkin.SkinName);
  openFailed_ = 0;
  qj.CriticalDataFlag = false;
}

// Today, the system's date format (warned about when the program cannot work with it) and the date printed on
// reports.
void TfrmMain::ReadTodayAndDateFormat() {
  const text::Date today = sys::today();
  qj.CurrentYear = today.year;
  qj.YearText = std::to_string(qj.CurrentYear);
  qj.CurrentMonth = today.month;
  qj.TodayText = TodayTextOf(today);
  qj.DocDate = qj.TodayText;

  const std::string shown = sys::formatShortDate(today, sys::locale());
  const DateFormat format = DateFormatOf(shown);
  qj.DateYearFirst = format.yearFirst;
  if (!format.supported) ShowWarning(DateFormatWarningCaption, DateFormatWarningText(shown));
  qj.DateSeparatorText = std::string(1, format.separator);

  qj.PrintDate = PrintDateOf(qj.TodayText, qj.DateYearFirst, qj.DateSeparatorText);
  qj.PrintDateValue = static_cast<double>(text::toSerial(today));
}

// The folders of the data root under the program's folder; the administrator is the operator until the login.
void TfrmMain::MakeDataFolders() {
  qj.ProgramFolder = sys::withTrailingSlash(programFolder_);
  qj.CompanyFolder = qj.ProgramFolder;
  qj.DataRoot = qj.ProgramFolder + "FK/";
  qj.SystemFolderName = "SYSTEM";
  qj.OperatorSymbol = std::string(AdministratorSymbol);
  sys::forceDirectories(qj.DataRoot + "Dokumenty");
  sys::forceDirectories(ParamFolderPath());
}

// The table engine must be able to create and delete a table; when it cannot, the program stops and says why.
void TfrmMain::ProbeTableEngine() {
  InitBT.setLocation(ParamFolderPath(), "InitB.db");
  try {
    InitBT.create(db::TableDef{"InitB.db", {db::i32("ID"), db::str("SciezkaInit", 50)}, {}});
  } catch (const db::Error& e) {
    qj.CriticalDataFlag = true;
    qj.CompanySymbol = StartCompanySymbol;
    qj.CompanyFolder = CompanyFolderOf(StartCompanySymbol);
    throw EKoniec(std::string(StopMessage) + "\r\r" + e.what());
  }
  try {
    InitBT.close();
    InitBT.deleteTable();
  } catch (const db::Error& e) {
    ShowWarning("Uwaga !",
                std::string(e.what()) + "\r\rWystąpił błąd przy próbie usuwania nieaktualnego pliku : InitB.db");
  }
}

// The start file names the last company; without it, or without a company register, the start is a first run.
void TfrmMain::ReadStartFile() {
  StartFileName = StartFileDefaultName;
  startFile_ = LoadStartFile(cdsStart, sys::joinPath(ParamFolderPath(), StartFileName));
  qj.FirstRun = !startFile_;
}

// The login; the password button is the administrator's only. Without a company register the start is a first
// run.
void TfrmMain::LogIn() {
  if (!qj.MainWindowReady) ShowStartWindow<TOPaswH>(this);
  StopUnlessAccepted();
  if (qj.OperatorSymbol != AdministratorSymbol) Ribbon->setItemEnabled("RibBtnAdministrator", false);

  SetTableFolder(DM->UzytkowT, SystemFolderPath());
  if (!DM->UzytkowT.exists()) {
    qj.FirstRun = true;
    cdsStart.close();
  }
}

// The first run: the start company, its period and its year's tables.
void TfrmMain::OpenStartCompanyOnFirstRun() {
  LoadStartCompany();
  qj.SettlementYearText = qj.YearText;
  qj.MainWindowReady = false;
  ShowStartWindow<TORokH>(this);
  StopUnlessAccepted();
  ui::create<TORokTransH>(this);
  ShowWarning("Pierwsze uruchomienie.",
              "Program wczyta domyślną firmę \"" + qj.CompanySymbol +
                  " \"\r\r- Kliknij w zakładkę <Firma> \r- <OBSŁUGA FIRMY> aby wybrać nową firmę\r- <Esc> lub "
                  "kliknij w dowolną zakładkę aby przejść do głównego okna.");
}

// The company of the start file, chosen again in the company list and checked against its lock file: a stale
// lock is freed, a company open today elsewhere is not opened (the start company instead).
void TfrmMain::ChooseCompanyOfStartFile() {
  qj.CompanySymbol = startFile_->SYMBOLU;
  qj.CompanyFolder = startFile_->SCIEZKABAZ;
  if (qj.CompanySymbol.empty()) {
    qj.CompanySymbol = StartCompanySymbol;
    qj.CompanyFolder = CompanyFolderOf(StartCompanySymbol);
  }
  qj.CompanyCaption = qj.CompanySymbol;
  qj.DialogAccepted = true;
  // The register is upgraded once per run, by a company list that is not shown.
  if (qj.RegisterFieldCount <= 26) {
    qj.StartupCompanyChoice = true;
    ui::create<TOUzytkH>(this);
    if (qj.CompanySymbol != StartCompanySymbol) ShowStartWindow<TOUzytkH>(this);
  }
  if (qj.CompanySymbol == StartCompanySymbol) {
    qj.StartupCompanyChoice = true;
    ShowStartWindow<TOUzytkH>(this);
  }
  sys::forceDirectories(qj.CompanyFolder);
  sys::forceDirectories(CommonFolderOf(qj.CompanyFolder));
  StopUnlessAccepted();

  switch (ReadLockState(qj.CompanyFolder, qj.TodayText)) {
    case LockState::Stale: WriteLockFile(qj.CompanyFolder, LockFreeLine, ShowWarning); break;
    case LockState::Locked: companyLocked_ = true; break;
    case LockState::Free: break;
  }
  qj.CurrentYear += 1;
  qj.YearText = std::to_string(qj.CurrentYear);
  if (!companyLocked_) return;
  const std::string symbol = qj.CompanySymbol;
  ShowWarning("Uwaga - Baza " + symbol + " jest już otwarta.",
              "Program blokuje możliwość wielokrotnego otwierania tej samej bazy.\rMoże to oznaczać, że program "
              "jest już uruchomiony dla : " +
                  symbol +
                  "\rlub ostatnie zamknięcie programu było nieprawidłowe (np.awaria).\r\rProgram wczyta domyślną "
                  "firmę \"WZOR\"\r\r- Zakończ program i sprawdź czy był już wcześniej uruchomiony.\r\rJeśli "
                  "jest to jedyne uruchomienie programu \rlub chcesz obsługiwać inną firmę to :\r- Kliknij <Inne "
                  "funkcje programu> \r- lub wciśnij klawisz <F2> <Zmień firmę>\r- z listy firm zmień firmę na : " +
                  symbol + " i wymuś otwarcie tej firmy.");
  LoadStartCompany();
  AddStartCompanyRow(SystemFolderPath());
  SetCurrentMonth(1);
}

// The period, then the year's tables.
void TfrmMain::ChoosePeriodAndSetUpYear() {
  qj.SettlementYearText = qj.YearText;
  qj.MainWindowReady = false;
  ShowStartWindow<TORokH>(this);
  qj.MainWindowReady = false;
  StopUnlessAccepted();
  ui::create<TORokTransH>(this);
}

// The operator's rights, the month, the caption and the company-year.
void TfrmMain::OpenFirstCompanyYear() {
  SetAdminUnpostWindow();
  ShowCurrentMonth();
  qj.SystemCaption = "  brovik " + qj.SystemCaption;
  OpenCompanyYear();
  ShowPeriodCaption();
  qj.MainWindowReady = true;
  Ribbon->setCurrentTab("RibkaTabKsiegowosc");
}

void TfrmMain::FormShow() {
  qj.NewDocument = false;
  qj.YearCloseMode = false;
  FilterSyncLock = false;
  NavigatorClicked = false;
  AnalysisClickArmed = false;
  Ribbon->setItemCaption("RibBtnZakoncz", "&Zakończ QJP");
  ShowLoadedCompany();
  NavBar->setFontPointSize(8);
  GridMaster->setFocus();
  UpdateStatusLine();
  ui::setHintHidePause(HintHidePause);
}

void TfrmMain::FormClose() {
  // The start file names the company for the next start.
  cdsStart.close();
  if (!qj.CompanySymbol.empty()) {
    try {
      SaveStartFile(cdsStart, sys::joinPath(ParamFolderPath(), StartFileName),
                    {qj.CurrentYear, qj.CurrentMonth, qj.CompanyFolder, qj.CompanySymbol});
    } catch (const db::Error&) {
      // Shown; the close goes on, so that the company-year is still saved.
      ui::handleException(std::current_exception());
    }
  }
  try {
    CloseCompanyYear();
  } catch (const sys::FileError&) {
    // The lock file could not be freed: shown; the next start takes it for a stale lock.
    ui::handleException(std::current_exception());
  }
  shell::run(cmd::CloseHelpWindows, this);
  if (!qj.CriticalDataFlag &&
      AskYesNo("Uwaga !",
               "Wykonanie kopii głównych baz programu\r\rw folderze firmy : \r" + qj.CompanyFolder + "/ARCHIWUM/" +
                   qj.YearText + "/" + qj.TodayText + "\r\rCzy chcesz wykonać archiwizowanie głównych baz danych ?",
               ui::Icon::Information)) {
    qj.OpenMode = 0;
    shell::run(cmd::CreateTOidxArchH, this);
  }
}
