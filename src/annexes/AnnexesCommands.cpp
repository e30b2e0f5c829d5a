// src/annexes' registration.
#include "AnnexesCommands.h"

#include "AnnexTables.h"

void RegisterAnnexesCommands() {
  // The annex tables are made by their file names by every tool that makes tables (the scenario runner's table
  // rows, the SYSTEM converter).
  RegisterAnnexLayouts();
}
