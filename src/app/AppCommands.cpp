// src/app's entries of the shell's command table. The main window's routines act on the running main window
// (frmMain) and do nothing while there is none.
#include "AppCommands.h"

#include "PrintDispatcher.h"
#include "QJ_Linki.h"
#include "QJMain.h"
#include "ShellEntryPoints.h"
#include "WqryDaty.h"
#include "qjIdx_Archiwum.h"
#include "qjUstaw.h"

void RegisterAppCommands() {
  shell::registerEntry(cmd::AskDates, &AskDates);
  shell::registerCommand(cmd::ApplyMonthFilter, [](QWidget*) {
    if (frmMain != nullptr) frmMain->ApplyMonthFilter();
  });
  shell::registerCommand(cmd::ResetJournalFilter, [](QWidget*) {
    if (frmMain != nullptr) frmMain->ResetJournalFilter();
  });
  shell::registerCommand(cmd::RunPrintCode, RunPrintCode);
  shell::registerCommand(cmd::CloseHelpWindows, [](QWidget*) { CloseHelpWindows(); });
  shell::registerCommand(cmd::ShowTOUstawaH, ShowTOUstawaH);
  shell::registerCommand(cmd::CreateTOidxArchH, CreateTOidxArchH);
  shell::registerCommand(cmd::PopExcelClick, [](QWidget*) {
    if (frmMain != nullptr) frmMain->PopExcelClick();
  });
  shell::registerCommand(cmd::PopEksportujdoExcelaCSVClick, [](QWidget*) {
    if (frmMain != nullptr) frmMain->PopEksportujdoExcelaCSVClick();
  });
  shell::registerCommand(cmd::WybrZmianauytkownika1Click, [](QWidget*) {
    if (frmMain != nullptr) frmMain->WybrZmianauytkownika1Click();
  });
  shell::registerCommand(cmd::FocusCompanyNip, [](QWidget*) {
    if (frmMain != nullptr) frmMain->FocusCompanyNip();
  });
  shell::registerCommand(cmd::AmortyzacjaClick, [](QWidget*) {
    if (frmMain != nullptr) frmMain->AmortyzacjaClick();
  });
  shell::registerCommand(cmd::WyposazClick, [](QWidget*) {
    if (frmMain != nullptr) frmMain->WyposazClick();
  });
  shell::registerCommand(cmd::RenumeracjaLpdziennikaClick, [](QWidget*) {
    if (frmMain != nullptr) frmMain->RenumeracjaLpdziennikaClick();
  });
}
