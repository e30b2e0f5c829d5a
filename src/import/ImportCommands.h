// The registration of src/import's entries in the shell's command table (ShellEntryPoints.h, "registered by
// src/import").
#pragma once

// Registers every entry that src/import builds; the program-level RegisterProgramCommands() calls it.
void RegisterImportCommands();
