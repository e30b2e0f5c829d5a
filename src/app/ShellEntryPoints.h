// The windows and routines that the main window's frame calls but that belong to other parts of the program:
// one function each, called exactly where the frame needs them. Until a window exists, its function does the
// least that keeps its callers right: ApplyMonthFilter sets the journal's month filter (the open of a
// company-year and the openers rely on it), the change routine closes the loaded company-year and opens the
// chosen one, and the others show nothing.
#pragma once

#include <string_view>

#include "QJ_Linki.h"  // OpenHelpTopic: the program's online help at a topic

class TfrmMain;

// The journal view: the month filter of YearText and MonthText on cdsNotyRejT, switched on, the cursor on the
// last document, the order "Nrlpdata", and the dataset's bound controls enabled again.
void ApplyMonthFilter(TfrmMain& frm);

// The journal view: clears the master grid's own filter (when it has one) and returns the view to its normal
// state.
void ResetJournalFilter(TfrmMain& frm);

// The print dispatcher: runs the print code in PrintCode.
void RunPrintCode(TfrmMain& frm);

// The contractor register TFirmyORAH, shown modally (OpenMode and ContractorSymbol set by the caller).
void ShowTFirmyORAH(TfrmMain& frm);

// The chart of accounts TKontaHO, shown modally (OpenMode and AccountSymbol set by the caller).
void ShowTKontaHO(TfrmMain& frm);

// The settings window TOUstawaH, shown modally.
void ShowTOUstawaH(TfrmMain& frm);

// The archive copy TOidxArchH: created (it copies the year's main tables while being created) and released.
void CreateTOidxArchH(TfrmMain& frm);

// The change routine of the company backstage (WybrZmianauytkownika1Click): closes the loaded company-year and
// opens the chosen company (ChosenCompanySymbol) with the period dialog and the year set-up.
void WybrZmianauytkownika1Click(TfrmMain& frm);

// Closes the help windows the program opened (at the end of the program).
void CloseHelpWindows();
