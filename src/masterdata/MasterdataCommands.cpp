// src/masterdata's entries of the shell's command table.
#include "MasterdataCommands.h"

#include "ChartEdge.h"
#include "ContractorEdge.h"
#include "QJ_FirmyRA.h"
#include "QJ_GUS.h"
#include "QJ_GUS_Okno.h"
#include "QJ_Konta.h"
#include "ShellEntryPoints.h"
#include "ui/host.h"

// The two windows are registered as commands that take just the owner, while picking a contractor
// or account and looking up a company are registered by function address, so each keeps its own
// signature.
void RegisterMasterdataCommands() {
  shell::registerCommand(cmd::ShowTFirmyORAH, [](QWidget* owner) { ShowTFirmyORAH(owner); });
  shell::registerEntry(cmd::PickContractor, &PickContractor);
  shell::registerCommand(cmd::ShowTKontaHO, [](QWidget* owner) { ShowTKontaHO(owner); });
  shell::registerEntry(cmd::PickAccount, &PickAccount);
  shell::registerEntry(cmd::LookUpCompany, &LookUpCompany);
}
