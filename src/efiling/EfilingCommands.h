// The registration of src/efiling in the program: the e-statement commands "Utwórz *.XML" and "Podpisz *.XML" of
// the annex workbenches ("registered by src/efiling" in ShellEntryPoints.h). The workbench frame runs them with
// itself as the owner; the command finds the annex's data through the frame (its definition, tables and unit
// variables), never through an annex's own window class.
#pragma once

// Registers cmd::UtworzBtnClick and cmd::PodpiszBtnClick; the program-level RegisterProgramCommands() calls it.
void RegisterEfilingCommands();
