// The registration of src/tax's entries in the shell's command table (ShellEntryPoints.h, "registered by
// src/tax"): the audit-file window, the partners' tax-advance windows and the completion of split JPK_VAT pairs
// at the program's start.
#pragma once

// Registers every entry that src/tax builds; the program-level RegisterProgramCommands() calls it.
void RegisterTaxCommands();
