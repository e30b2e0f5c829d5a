// The print dispatcher: the print menus of the main window (and the print commands of other windows) set a
// numeric print code in PrintCode and run RunPrintCode, which prints the journal printouts itself (125 the month
// journal, 126 the journal with its postings, 127 one journal, 210 the list of posted documents; JournalPrintouts.h)
// and opens the windows of the other folders that print the rest, each through its entry of the shell's command
// table (ShellEntryPoints.h), runs the partners' income tax (205, Partners.h) or starts the declaration and
// balance-sheet add-ons (AddonLaunch.h).
//
// After every code, one that prints nothing included, the journal view is put back: ResetJournalFilter,
// ApplyMonthFilter (the month filter, the order "Nrlpdata", the controls enabled again) and the journal grid
// focused.
#pragma once

#include <string_view>

class QWidget;

// Runs the print code in PrintCode; `owner` is the window whose command ran it (the owner of the windows it
// opens). A code with no printout does only the closing steps.
void RunPrintCode(QWidget* owner);

// The data check of the analytics command (code 150) before it runs RunPrintCode with code 150: every unposted
// document of the year is warned about, and with one found the user is asked whether to go on.
void RunAnalyticsWithDataCheck(QWidget* owner);

// The CIT-2 command: refused with a warning unless the company settles income tax as CIT (citPitCode "0");
// otherwise print code 202.
void RunCit2Command(std::string_view citPitCode, QWidget* owner);
// The CIT-8 / PIT-5 command: print code 208 (the CIT-8 add-on) when citPitCode is "0", otherwise code 205 (the
// partners' income tax).
void RunCit8Command(std::string_view citPitCode, QWidget* owner);

// An annex balance-sheet command (annexNo 1, 4, 5 or 6): the range from 1 January; when accepted the parameter
// file, AnnexNo and the annex window; the journal grid focused afterwards.
void RunAnnexCommand(int annexNo, QWidget* owner);
