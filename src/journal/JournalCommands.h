// The registration of src/journal's entries in the shell's command table (ShellEntryPoints.h, the journal's
// commands of the main window and "registered by src/journal").
#pragma once

// Registers every entry that src/journal builds; the program-level RegisterProgramCommands() calls it.
void RegisterJournalCommands();
