// src/annexes' registration.
#include "AnnexesCommands.h"

#include "AnnexTables.h"
#include "QJ_Bil_Inne_Z1.h"
#include "QJ_Bil_Male_Z5.h"
#include "QJ_Bil_MikroZ4.h"
#include "QJ_Bil_OP_Z6.h"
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
  // The annex 4, 5 and 6 workbenches, likewise.
  shell::registerCommand(cmd::ShowTOBilansMikroZal4, [](QWidget* owner) {
    auto form = ui::create<TOBilansMikroZal4>(owner);
    if (form->modalResult() == ui::mrNone) ui::host().showModal(*form);
  });
  shell::registerCommand(cmd::ShowTOBilansMaleZ5, [](QWidget* owner) {
    auto form = ui::create<TOBilansMaleZ5>(owner);
    if (form->modalResult() == ui::mrNone) ui::host().showModal(*form);
  });
  shell::registerCommand(cmd::ShowTOBilansOPZal6, [](QWidget* owner) {
    auto form = ui::create<TOBilansOPZal6>(owner);
    if (form->modalResult() == ui::mrNone) ui::host().showModal(*form);
  });
}
