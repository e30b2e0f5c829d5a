// src/annexes' registration.
#include "AnnexesCommands.h"

#include "AnnexTables.h"
#include "QJ_Bil_Inne_Z1.h"
#include "QJ_Bil_Male_Z5.h"
#include "ShellEntryPoints.h"
#include "ui/host.h"

void RegisterAnnexesCommands() {
  // The annex tables are made by their file names by every tool that makes tables (the scenario runner's table
  // rows, the SYSTEM converter).
  RegisterAnnexLayouts();
  // The annex 1 workbench: created with its owner; a creation that found no parameter file or could not set up
  // the year's tables has closed it already.
  shell::registerCommand(cmd::ShowTOBilansInneZal1, [](QWidget* owner) {
    auto form = ui::create<TOBilansInneZal1>(owner);
    if (form->modalResult() == ui::mrNone) ui::host().showModal(*form);
  });
  // The annex 5 workbench, the same way.
  shell::registerCommand(cmd::ShowTOBilansMaleZ5, [](QWidget* owner) {
    auto form = ui::create<TOBilansMaleZ5>(owner);
    if (form->modalResult() == ui::mrNone) ui::host().showModal(*form);
  });
}
