// src/journal's entries of the shell's command table.
#include "JournalCommands.h"

#include "ShellEntryPoints.h"
#include "qjPrzelew.h"
#include "qjPrzelewUS.h"

void RegisterJournalCommands() {
  shell::registerCommand(cmd::ShowTOPrzelNewH, [](QWidget* owner) { ShowTOPrzelNewH(owner); });
  shell::registerCommand(cmd::ShowTOPrzelUSH, [](QWidget* owner) { ShowTOPrzelUSH(owner); });
}
