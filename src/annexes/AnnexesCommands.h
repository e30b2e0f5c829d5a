// The registration of src/annexes in the program: the layouts of the annex tables, and the annex workbenches'
// entries of the shell's command table ("registered by src/annexes" in ShellEntryPoints.h) as they are built.
#pragma once

// Registers everything src/annexes provides; the program-level RegisterProgramCommands() calls it.
void RegisterAnnexesCommands();
