// The windows and routines of other parts of the program that the main window's frame calls, as far as they
// exist so far.
#include "ShellEntryPoints.h"

#include "CompanyYear.h"
#include "QJMain.h"
#include "QJ_DM.h"
#include "Wfkproc.h"
#include "qjRok.h"
#include "qjRoktrans.h"
#include "qjTyp.h"
#include "qjUstaw.h"
#include "sys/paths.h"
#include "text/dates.h"
#include "ui/host.h"

// Gives the main window's frame free functions to call. Some forward to the window or show a
// dialog over it, and those with empty bodies do nothing. The company change is the long path: it
// closes the loaded books under their own company, switches the shared state in qj, asks for the
// period and opens the new books.
void ApplyMonthFilter(TfrmMain& frm) { frm.ApplyMonthFilter(); }

void ResetJournalFilter(TfrmMain& frm) { frm.ResetJournalFilter(); }

void RunPrintCode(TfrmMain&) {}

void ShowTFirmyORAH(TfrmMain&) {}

void ShowTKontaHO(TfrmMain&) {}

void ShowTOUstawaH(TfrmMain& frm) {
  auto form = ui::create<TOUstawaH>(&frm);
  ui::host().showModal(*form);
}

void CreateTOidxArchH(TfrmMain&) {}

void WybrZmianauytkownika1Click(TfrmMain& frm) {
  if (qj.CriticalDataFlag) {
    SignalBeep();
    return;
  }
  qj.MainWindowReady = false;
  // The close must run with the symbol and folder of the company still loaded, so these are put
  // back first and the chosen company is set only afterwards.
  qj.CompanySymbol = qj.PreviousCompanySymbol;
  qj.CompanyFolder = CompanyFolderOf(qj.CompanySymbol);
  frm.CloseCompanyYear();
  // Compared before CompanySymbol is overwritten. Choosing the same company again keeps
  // InitialisedYear; another one resets it to 0.
  if (qj.ChosenCompanySymbol != qj.CompanySymbol) qj.InitialisedYear = 0;
  qj.CompanySymbol = qj.ChosenCompanySymbol;
  qj.CompanyFolder = CompanyFolderOf(qj.CompanySymbol);
  sys::forceDirectories(qj.CompanyFolder);
  sys::forceDirectories(CommonFolderOf(qj.CompanyFolder));
  qj.MainWindowReady = false;
  {
    auto period = ui::create<TORokH>(&frm);
    ui::host().showModal(*period);
  }
  // Created but not shown, and only after the period dialog has closed.
  ui::create<TORokTransH>(&frm);
  qj.SettlementYearText = qj.YearText;
  frm.FilterSyncLock = true;
  // The print date as the date texts of the books are kept (YYYY-MM-DD), whatever the system's date order.
  qj.DocDate = text::isoText(text::fromSerial(static_cast<long long>(qj.PrintDateValue)));
  frm.ShowPeriodCaption();
  // Cleared before OpenCompanyYear, so the test below sees only failures of this opening.
  frm.OpenFailed = 0;
  qj.MainWindowReady = false;
  frm.OpenCompanyYear();
  frm.ShowCurrentMonth();
  qj.MainWindowReady = true;
  // After a failed opening FilterSyncLock stays set and the other flags here keep their values,
  // while MainWindowReady is true either way.
  if (frm.OpenFailed == 0) {
    qj.NewDocument = false;
    frm.FilterSyncLock = false;
    frm.NavigatorClicked = false;
    qj.YearCloseMode = false;
  }
}

void CloseHelpWindows() {}

void WprowadzBtnClick(TfrmMain&) {}
void RibBtnUsunClick(TfrmMain&) {}
void DeleteLinkedDocuments(TfrmMain&) {}
void RenumeracjaLpdziennikaClick(TfrmMain&) {}
void PopExcelClick(TfrmMain&) {}
void PopEksportujdoExcelaCSVClick(TfrmMain&) {}
void AmortyzacjaClick(TfrmMain&) {}
void WyposazClick(TfrmMain&) {}
void ShowTORozrach(TfrmMain&) {}
void ShowTRozrachAktualO(TfrmMain&) {}
void FocusCompanyNip(TfrmMain&) {}
