// The program's command table, filled the same way wherever the program runs: src/main.cpp and the scenario
// runner's "Program" entry call RegisterProgramCommands() before they create the main window.
#pragma once

// Empties the shell's command table and lets every folder register its entries (RegisterAppCommands,
// RegisterMasterdataCommands, ...).
void RegisterProgramCommands();
