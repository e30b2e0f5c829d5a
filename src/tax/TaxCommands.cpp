// src/tax's entries of the shell's command table.
#include "TaxCommands.h"

#include "QJ_JPK_KR.h"
#include "ShellEntryPoints.h"
#include "ui/host.h"

void RegisterTaxCommands() {
  // The audit-file window (JpkMode 1 JPK_VAT, 3 JPK_KR): created with its owner, shown modally unless its
  // creation ended the program, released.
  shell::registerCommand(cmd::ShowTJPK_KR_O, [](QWidget* owner) {
    auto form = ui::create<TJPK_KR_O>(owner);
    if (form->modalResult() == ui::mrNone) ui::host().showModal(*form);
  });
}
