// src/tax's entries of the shell's command table: the audit-file window, the partners' tax-advance windows and, at
// the program's start, the completion of the JPK_VAT pairs a killed run left split.
#include "TaxCommands.h"

#include "CompanyYear.h"
#include "JpkRun.h"
#include "JpkVatWriter.h"
#include "QJ_JPK_KR.h"
#include "QJ_Pit5.h"
#include "QJ_Pit5L.h"
#include "ShellEntryPoints.h"
#include "sys/paths.h"
#include "ui/host.h"

void RegisterTaxCommands() {
  // At the program's start: the JPK_VAT pairs a killed run left split, finished or discarded.
  shell::registerCommand(cmd::CompleteAuditFilePairs, [](QWidget*) {
    CompleteJpkVatPairs(sys::joinPath(ParamFolderPath(), JpkFolderName));
  });
  // The audit-file window (JpkMode 1 JPK_VAT, 3 JPK_KR): created with its owner, shown modally unless its
  // creation ended the program, released.
  shell::registerCommand(cmd::ShowTJPK_KR_O, [](QWidget* owner) {
    auto form = ui::create<TJPK_KR_O>(owner);
    if (form->modalResult() == ui::mrNone) ui::host().showModal(*form);
  });
  // The partner's tax-advance windows: created with no owner (the argument of the partners' flow is not read;
  // the partner record of Par_dll.XML is), shown modally unless their creation ended the program, released.
  shell::registerCommand(cmd::ShowPit5, [](QWidget*) {
    auto form = ui::create<TOPit5H>(nullptr);
    if (form->modalResult() == ui::mrNone) ui::host().showModal(*form);
  });
  shell::registerCommand(cmd::ShowPit5L, [](QWidget*) {
    auto form = ui::create<TOPit5LH>(nullptr);
    if (form->modalResult() == ui::mrNone) ui::host().showModal(*form);
  });
}
