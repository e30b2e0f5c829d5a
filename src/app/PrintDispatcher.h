// The print dispatcher: the print menus of the main window (and the print commands of other windows) set a
// numeric print code in PrintCode and run RunPrintCode, which prints the journal printouts itself and opens the
// windows of the other folders that print the rest, each through its entry of the shell's command table.
#pragma once

class QWidget;

// Runs the print code in PrintCode; `owner` is the window whose command ran it (the owner of the windows it
// opens). A code with no printout does nothing.
void RunPrintCode(QWidget* owner);
