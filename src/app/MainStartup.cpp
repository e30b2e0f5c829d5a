// The start of the program in the main window: the start-up sequence run when the window is created (one member
// per step) and the start file written again at the end.
#include "MainStartup.h"

#include <QCoreApplication>

#include "CompanyRegister.h"
#include "CompanyYear.h"
#include "CompanyYearEdge.h"
#include "Messages.h"
#include "ProgramStart.h"
#include "MainSkinGallery.h"
#include "MainCompanyYear.h"
#include "ProgramStop.h"
#include "QJ_DM.h"
#include "ui/ribbon.h"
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

// The program's exception handling and the skin.
MainStartup::MainStartup(StartupSide& side, ui::Ribbon& ribbon, MainSkinGallery& skins, MainCompanyYear& companyYear,
                         std::string programFolder)
    : side_(side),
      Ribbon(&ribbon),
      skins_(skins),
      companyYear_(companyYear),
      programFolder_(std::move(programFolder)) {}

void MainStartup::Run() {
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

void MainStartup::StartExceptionHandling() {
  ui::setExceptionHook([this](std::exception_ptr e) { side_.HandleAppException(e); });
  DM->UstawSkorke("");
  skins_.ApplySkinName(DM->LFSkin.SkinName);
  companyYear_.ClearOpenFailed();
  qj.CriticalDataFlag = false;
}

// Today, the system's date format (warned about when the program cannot work with it) and the date printed on
// reports.
void MainStartup::ReadTodayAndDateFormat() {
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
void MainStartup::MakeDataFolders() {
  qj.ProgramFolder = sys::withTrailingSlash(programFolder_);
  qj.CompanyFolder = qj.ProgramFolder;
  qj.DataRoot = qj.ProgramFolder + "FK/";
  qj.SystemFolderName = "SYSTEM";
  qj.OperatorSymbol = std::string(AdministratorSymbol);
  sys::forceDirectories(qj.DataRoot + "Dokumenty");
  sys::forceDirectories(ParamFolderPath());
  // Files a killed run left half put in place are set right before anything lists them.
  shell::run(cmd::CompleteAuditFilePairs, nullptr);
}

// The table engine must be able to create and delete a table; when it cannot, the program stops and says why.
void MainStartup::ProbeTableEngine() {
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
void MainStartup::ReadStartFile() {
  StartFileName = StartFileDefaultName;
  startFile_ = LoadStartFile(cdsStart, sys::joinPath(ParamFolderPath(), StartFileName));
  qj.FirstRun = !startFile_;
}

// The login; the password button is the administrator's only. Without a company register the start is a first
// run.
void MainStartup::LogIn() {
  if (!qj.MainWindowReady) ShowStartWindow<TOPaswH>(side_.Window());
  StopUnlessAccepted();
  if (qj.OperatorSymbol != AdministratorSymbol) Ribbon->setItemEnabled("RibBtnAdministrator", false);

  SetTableFolder(DM->UzytkowT, SystemFolderPath());
  // Only a missing register makes a first run: a damaged one is named by the company list.
  if (DM->UzytkowT.fileState() == db::Table::FileState::Missing) {
    qj.FirstRun = true;
    cdsStart.close();
  }
}

// The first run: the start company, its period and its year's tables.
void MainStartup::OpenStartCompanyOnFirstRun() {
  LoadStartCompany();
  qj.SettlementYearText = qj.YearText;
  qj.MainWindowReady = false;
  ShowStartWindow<TORokH>(side_.Window());
  StopUnlessAccepted();
  ui::create<TORokTransH>(side_.Window());
  ShowWarning("Pierwsze uruchomienie.",
              "Program wczyta domyślną firmę \"" + qj.CompanySymbol +
                  " \"\r\r- Kliknij w zakładkę <Firma> \r- <OBSŁUGA FIRMY> aby wybrać nową firmę\r- <Esc> lub "
                  "kliknij w dowolną zakładkę aby przejść do głównego okna.");
}

// The company of the start file, chosen again in the company list and checked against its lock file: a stale
// lock is freed, a company open today elsewhere is not opened (the start company instead).
void MainStartup::ChooseCompanyOfStartFile() {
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
    ui::create<TOUzytkH>(side_.Window());
    if (qj.CompanySymbol != StartCompanySymbol) ShowStartWindow<TOUzytkH>(side_.Window());
  }
  if (qj.CompanySymbol == StartCompanySymbol) {
    qj.StartupCompanyChoice = true;
    ShowStartWindow<TOUzytkH>(side_.Window());
  }
  sys::forceDirectories(qj.CompanyFolder);
  sys::forceDirectories(CommonFolderOf(qj.CompanyFolder));
  StopUnlessAccepted();

  switch (ReadLockState(qj.CompanyFolder, qj.TodayText)) {
    case LockState::Stale: WriteLockFile(qj.CompanyFolder, LockFreeLine, ShowWarning); break;
    case LockState::Locked: companyYear_.SetCompanyLocked(true); break;
    case LockState::Free: break;
  }
  qj.CurrentYear += 1;
  qj.YearText = std::to_string(qj.CurrentYear);
  if (!companyYear_.CompanyLocked()) return;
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
void MainStartup::ChoosePeriodAndSetUpYear() {
  qj.SettlementYearText = qj.YearText;
  qj.MainWindowReady = false;
  ShowStartWindow<TORokH>(side_.Window());
  qj.MainWindowReady = false;
  StopUnlessAccepted();
  ui::create<TORokTransH>(side_.Window());
}

// The operator's rights, the month, the caption and the company-year.
void MainStartup::OpenFirstCompanyYear() {
  companyYear_.SetAdminUnpostWindow();
  side_.ShowCurrentMonth();
  qj.SystemCaption = "  brovik " + qj.SystemCaption;
  companyYear_.OpenCompanyYear();
  side_.ShowPeriodCaption();
  qj.MainWindowReady = true;
  Ribbon->setCurrentTab("RibkaTabKsiegowosc");
}

void MainStartup::WriteStartFile() {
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
}
