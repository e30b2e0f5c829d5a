// src/statements' entries of the shell's command table.
#include "StatementsCommands.h"

#include "QJ_Analityka.h"
#include "QJ_Rapkasa.h"
#include "QJ_Rach_Wyn.h"
#include "QJ_RzisK.h"
#include "QJ_RzisMikDzial.h"
#include "QJ_RzisONDzial.h"
#include "QJ_RzisP.h"
#include "StatementVariants.h"
#include "ShellEntryPoints.h"
#include "ui/host.h"

void RegisterStatementsCommands() {
  // The account analytics: created with its owner (an automatic run computes and previews while it is created),
  // then shown modally, or released unshown.
  shell::registerCommand(cmd::ShowTOAnalitH, [](QWidget* owner) {
    auto form = ui::create<TOAnalitH>(owner);
    ui::host().showModal(*form);
  });
  shell::registerCommand(cmd::CreateTOAnalitH, [](QWidget* owner) { ui::create<TOAnalitH>(owner); });
  // The cash report and the bank statement (PrintCode 156, 157): created, shown modally, released.
  shell::registerCommand(cmd::ShowTODrukMH, [](QWidget* owner) {
    auto form = ui::create<TODrukMH>(owner);
    ui::host().showModal(*form);
  });
  // The classic profit-and-loss windows: created with their owner, shown modally and released.
  RegisterStatementSetLayouts();
  shell::registerCommand(cmd::ShowTOrzisKdr201d, [](QWidget* owner) {
    auto form = ui::create<TOrzisKdr201d>(owner);
    ui::host().showModal(*form);
  });
  shell::registerCommand(cmd::ShowTOrzisPdr201, [](QWidget* owner) {
    auto form = ui::create<TOrzisPdr201>(owner);
    ui::host().showModal(*form);
  });
  shell::registerCommand(cmd::ShowTOrachwyn201c, [](QWidget* owner) {
    auto form = ui::create<TOrachwyn201c>(owner);
    ui::host().showModal(*form);
  });
  shell::registerCommand(cmd::ShowTOrzisMDG, [](QWidget* owner) {
    auto form = ui::create<TOrzisMDG>(owner);
    ui::host().showModal(*form);
  });
  shell::registerCommand(cmd::ShowTOrzisOND, [](QWidget* owner) {
    auto form = ui::create<TOrzisOND>(owner);
    ui::host().showModal(*form);
  });
}
