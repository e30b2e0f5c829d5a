// The company-year in the main window: opening and closing it (the data half is CompanyYear.h; the part shows
// what it returns), the change of company and the operator's posting rule.
#include "MainCompanyYear.h"

#include "CompanyYear.h"
#include "CompanyYearEdge.h"
#include "JournalAnalysis.h"
#include "JournalView.h"
#include "Messages.h"
#include "MainJournalView.h"
#include "ProgramStop.h"
#include "QJ_DM.h"
#include "ui/ribbon.h"
#include "Wfkproc.h"
#include "qjRok.h"
#include "qjRoktrans.h"
#include "qjTyp.h"
#include "qjUzytk.h"
#include "sys/paths.h"
#include "text/dates.h"
#include "ui/application.h"
#include "ui/host.h"
#include "ui/qtext.h"

namespace {

using ui::qs;

// The ribbon commands that a company-year which failed to open leaves disabled.
// clang-format off
const char* const CommandsOfAnOpenYear[] = {
    "RibBtnNowy",       "RibBtnOdksieguj",       "RibBtnPopraw",          "RibBtnUsun",
    "Kontrahenci1",     "Plankont1",             "RibBtnRozrachunki",     "RibBtnSubItemWydruki",
    "RibBtnSubItemSzablony", "RenumeracjaLpdziennika", "LargeBtnNarzArchiwum", "dxBarLargeButtonOpcjeZamknijRok",
    "dxBarLargeButtonOpcjePobierz", "dxBarLargeButtonOpcjeJPK_SprzZak", "dxBarLargeButtonOpcjeJPK_KR"};
// clang-format on

// The question before a company that is open elsewhere is opened all the same.
std::string ForceOpenQuestion() {
  return "Program blokuje możliwość wielokrotnego otwierania tej samej bazy.\rMoże to oznaczać, że program QJ jest "
         "już uruchomiony \rlub ostatnie zamknięcie programu było nieprawidłowe (np.awaria).\r\rJeśli przyczyną była "
         "awaria to można wymusić otwarcie tej bazy.\rW innym przypadku należy zamknąć poprzednie sesje programu.\r"
         "  Czy wczytać wybraną firmę ?";
}

}  // namespace

MainCompanyYear::MainCompanyYear(CompanyYearSide& side, ui::Ribbon& ribbon, MainJournalView& journal)
    : side_(side), Ribbon(&ribbon), journal_(journal) {}

void MainCompanyYear::OpenCompanyYear() {
  dsCds2NotyRejT = DM->dsCdsNotyRejT;
  dsCds2NotyT = DM->dsCdsNotyT;
  const CompanyYearOpening opening = OpenCompanyYearData(*DM, ShowWarning, ui::handleException);
  openFailed_ = opening.failed ? 1 : 0;
  journal_.GridMaster->setDataset(dsCds2NotyRejT);
  journal_.GridDetail->setDataset(dsCds2NotyT);
  if (opening.failed) {
    for (const char* name : CommandsOfAnOpenYear) Ribbon->setItemEnabled(name, false);
    return;
  }
  ShowCompanyYearMenus(opening);
  citPitCode_ = opening.parameters.CitPitCode;
}

void MainCompanyYear::ShowCompanyYearMenus(const CompanyYearOpening& opening) {
  const VatMenuPlan& plan = opening.vatMenus;
  if (opening.companyFound) {
    for (const MenuItemState& item : plan.items) Ribbon->setItemVisible(qs(item.name), item.visible);
    for (const std::string& field : RateColumnFields())
      journal_.GridMaster->setColumnVisible(field, plan.rateColumnsVisible);
  }
  Ribbon->setItemCaption("BtnNowy22", qs(plan.group22Caption));
  Ribbon->setItemEnabled("SubMenu201RZiS", plan.pre2019MenusEnabled);
  Ribbon->setItemEnabled("SubMenu203Bilans", plan.pre2019MenusEnabled);
  if (!opening.parameters.found) return;
  const YearParameterRow& p = opening.parameters;
  for (const auto& [field, caption] : VatColumnCaptions(p)) journal_.GridMaster->setColumnCaption(field, qs(caption));
  for (const MenuItemState& item : opening.deductionRatioItems) Ribbon->setItemVisible(qs(item.name), item.visible);
}

void MainCompanyYear::CloseCompanyYear() {
  if (qj.CriticalDataFlag) {
    SignalBeep();
    return;
  }
  CloseCompanyYearData(*DM, ShowWarning);
}

void MainCompanyYear::SnapshotCurrentHeader() { TakeCurrentDocument(DM->cdsNotyRejT); }

void MainCompanyYear::SetAdminUnpostWindow() {
  journal_.SetUnpostBlocked(UnpostBlockedFor(qj.OperatorSymbol, qj.LastDocMonth, qj.CurrentMonth));
  if (qj.OperatorSymbol != AdministratorSymbol) Ribbon->setItemEnabled("RibBtnAdministrator", false);
}

void MainCompanyYear::NavBarZmienFirmeClick() {
  if (qj.CriticalDataFlag) {
    SignalBeep();
    return;
  }
  const std::string previousCaption = qj.CompanyCaption;
  qj.StartupCompanyChoice = false;
  {
    auto list = ui::create<TOUzytkH>(side_.Window());
    ui::host().showModal(*list);
  }
  if (qj.DialogAccepted) {
    qj.ChosenCompanySymbol = qj.CompanySymbol;
    companyLocked_ = false;
    if (qj.ChosenCompanySymbol != qj.PreviousCompanySymbol) {
      const std::string folder = CompanyFolderOf(qj.ChosenCompanySymbol);
      sys::forceDirectories(folder);
      sys::forceDirectories(CommonFolderOf(folder));
      const std::string lock = LockFilePath(folder);
      if (!sys::fileExists(sys::resolvePath(lock))) WriteLockFile(folder, LockFreeLine, ShowWarning);
      companyLocked_ = ReadLockState(folder, qj.TodayText) == LockState::Locked;
    }
    bool open = true;
    if (companyLocked_) {
      qj.DialogAccepted = AskYesNo("Uwaga - Baza " + qj.ChosenCompanySymbol + " jest już otwarta.", ForceOpenQuestion(),
                                   ui::Icon::Warning);
      open = qj.DialogAccepted;
    }
    if (open) {
      WybrZmianauytkownika1Click();
      side_.ShowLoadedCompany();
    } else {
      // The loaded company stays.
      qj.CompanySymbol = qj.PreviousCompanySymbol;
      qj.CompanyFolder = CompanyFolderOf(qj.CompanySymbol);
      qj.CompanyCaption = previousCaption;
    }
  }
  journal_.GridMaster->setFocus();
}

void MainCompanyYear::WybrZmianauytkownika1Click() {
  if (qj.CriticalDataFlag) {
    SignalBeep();
    return;
  }
  qj.MainWindowReady = false;
  qj.CompanySymbol = qj.PreviousCompanySymbol;
  qj.CompanyFolder = CompanyFolderOf(qj.CompanySymbol);
  CloseCompanyYear();
  if (qj.ChosenCompanySymbol != qj.CompanySymbol) qj.InitialisedYear = 0;
  qj.CompanySymbol = qj.ChosenCompanySymbol;
  qj.CompanyFolder = CompanyFolderOf(qj.CompanySymbol);
  sys::forceDirectories(qj.CompanyFolder);
  sys::forceDirectories(CommonFolderOf(qj.CompanyFolder));
  qj.MainWindowReady = false;
  {
    auto period = ui::create<TORokH>(side_.Window());
    ui::host().showModal(*period);
    // The company's years list cannot be read and it has the books of no year: the loaded company-year is closed
    // already and no year is made for the list, so the program stops in order.
    if (!period->YearChosen()) throw EZakoncz("Zakończ program");
  }
  ui::create<TORokTransH>(side_.Window());
  qj.SettlementYearText = qj.YearText;
  journal_.LockFilterSync();
  // The print date as the date texts of the books are kept (YYYY-MM-DD), whatever the system's date order.
  qj.DocDate = text::isoText(text::fromSerial(static_cast<long long>(qj.PrintDateValue)));
  side_.ShowPeriodCaption();
  openFailed_ = 0;
  qj.MainWindowReady = false;
  OpenCompanyYear();
  side_.ShowCurrentMonth();
  qj.MainWindowReady = true;
  // The header and the status line name the company, year and document now loaded.
  side_.ShowLoadedCompany();
  side_.UpdateStatusLine();
  if (openFailed_ == 0) {
    qj.NewDocument = false;
    journal_.ResetGuards();
    qj.YearCloseMode = false;
    ui::setHintHidePause(HintHidePause);
  }
}

void MainCompanyYear::ReopenCompanyYear() {
  openFailed_ = 0;
  CloseCompanyYear();
  qj.MainWindowReady = false;
  OpenCompanyYear();
  qj.MainWindowReady = true;
  side_.ShowLoadedCompany();
  side_.UpdateStatusLine();
  side_.ShowJournalTab();
  side_.FocusJournal();
}
