// The registration of src/app's entries in the shell's command table: the main window's own routines that the
// windows of other folders run (ShellEntryPoints.h, "registered by src/app").
#pragma once

// Registers every entry that src/app builds; the program-level RegisterProgramCommands() calls it.
void RegisterAppCommands();
