// The program-level registration: one call per folder that registers entries in the shell's command table. A
// new folder adds its registration call here and its library to this folder's CMakeLists.txt.
#include "ProgramCommands.h"

#include "AnnexesCommands.h"
#include "AppCommands.h"
#include "EfilingCommands.h"
#include "ImportCommands.h"
#include "JournalCommands.h"
#include "MasterdataCommands.h"
#include "ShellCommands.h"
#include "StatementsCommands.h"
#include "TaxCommands.h"

void RegisterProgramCommands() {
  shell::clearCommands();
  RegisterAppCommands();
  RegisterMasterdataCommands();
  RegisterJournalCommands();
  RegisterStatementsCommands();
  RegisterAnnexesCommands();
  RegisterEfilingCommands();
  RegisterTaxCommands();
  RegisterImportCommands();
}
