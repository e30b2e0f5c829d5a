// src/app's entries of the shell's command table. The main window's routines act on the main window of the owner
// the shell passes (MainWindowOf) and do nothing while there is none.
#include "AppCommands.h"

#include "PrintDispatcher.h"
#include "QJ_Linki.h"
#include "MainWindowSide.h"
#include "ShellEntryPoints.h"
#include "WqryDaty.h"
#include "qjIdx_Archiwum.h"
#include "qjUstaw.h"

// Fills the shell's command table, so that a caller holding only a command's identifier can run
// these routines. Free functions that already fit an entry are registered as they are; routines of
// the main window are wrapped in small lambdas. Each wrapper looks the main window up from the
// owner when the command runs, not at registration, so the table can be filled before a main
// window exists.
void RegisterAppCommands() {
  shell::registerEntry(cmd::AskDates, &AskDates);
  // The wrapper captures nothing, so the table holds no pointer to a main window that could go
  // stale when that window closes. The other main window commands follow the same pattern.
  shell::registerCommand(cmd::ApplyMonthFilter, [](QWidget* owner) {
    if (MainWindowSide* main = MainWindowOf(owner)) main->ApplyMonthFilter();
  });
  shell::registerCommand(cmd::ResetJournalFilter, [](QWidget* owner) {
    if (MainWindowSide* main = MainWindowOf(owner)) main->ResetJournalFilter();
  });
  shell::registerCommand(cmd::RunPrintCode, RunPrintCode);
  // CloseHelpWindows takes no argument; the lambda only drops the owner, so this command works
  // without a main window too.
  shell::registerCommand(cmd::CloseHelpWindows, [](QWidget*) { CloseHelpWindows(); });
  shell::registerCommand(cmd::ShowTOUstawaH, ShowTOUstawaH);
  shell::registerCommand(cmd::CreateTOidxArchH, CreateTOidxArchH);
  shell::registerCommand(cmd::PopExcelClick, [](QWidget* owner) {
    if (MainWindowSide* main = MainWindowOf(owner)) main->PopExcelClick();
  });
  shell::registerCommand(cmd::PopEksportujdoExcelaCSVClick, [](QWidget* owner) {
    if (MainWindowSide* main = MainWindowOf(owner)) main->PopEksportujdoExcelaCSVClick();
  });
  shell::registerCommand(cmd::WybrZmianauytkownika1Click, [](QWidget* owner) {
    if (MainWindowSide* main = MainWindowOf(owner)) main->WybrZmianauytkownika1Click();
  });
  shell::registerCommand(cmd::FocusCompanyNip, [](QWidget* owner) {
    if (MainWindowSide* main = MainWindowOf(owner)) main->FocusCompanyNip();
  });
  shell::registerCommand(cmd::AmortyzacjaClick, [](QWidget* owner) {
    if (MainWindowSide* main = MainWindowOf(owner)) main->AmortyzacjaClick();
  });
  shell::registerCommand(cmd::WyposazClick, [](QWidget* owner) {
    if (MainWindowSide* main = MainWindowOf(owner)) main->WyposazClick();
  });
  shell::registerCommand(cmd::RenumeracjaLpdziennikaClick, [](QWidget* owner) {
    if (MainWindowSide* main = MainWindowOf(owner)) main->RenumeracjaLpdziennikaClick();
  });
}
