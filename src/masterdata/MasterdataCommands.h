// The registration of src/masterdata's entries in the shell's command table (ShellEntryPoints.h, "registered by
// src/masterdata").
#pragma once

// Registers every entry that src/masterdata builds; the program-level RegisterProgramCommands() calls it.
void RegisterMasterdataCommands();
