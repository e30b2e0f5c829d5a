// The registration of src/tax's entries in the shell's command table (ShellEntryPoints.h, "registered by
// src/tax"): the audit-file window and the partners' tax-advance windows.
#pragma once

// Registers every entry that src/tax builds; the program-level RegisterProgramCommands() calls it.
void RegisterTaxCommands();
