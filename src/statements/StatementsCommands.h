// The registration of src/statements' entries in the shell's command table (ShellEntryPoints.h, "registered by
// src/statements"): the account analytics, the cash report, the profit-and-loss windows and the budget plans.
#pragma once

// Registers every entry that src/statements builds; the program-level RegisterProgramCommands() calls it.
void RegisterStatementsCommands();
