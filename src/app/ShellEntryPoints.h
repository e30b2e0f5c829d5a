// The windows and routines that the main window's frame calls but that belong to other parts of the program:
// one function each, called exactly where the frame needs them. Until a window exists, its function does the
// least that keeps its callers right: the change routine closes the loaded company-year and opens the chosen
// one, the settings window is shown, and the others show nothing. ApplyMonthFilter and ResetJournalFilter are
// the journal view's own (TfrmMain), here for the windows that call them.
#pragma once

#include <string_view>

#include "QJ_Linki.h"  // OpenHelpTopic: the program's online help at a topic

class TfrmMain;

// The journal view: the month filter of YearText and MonthText on cdsNotyRejT, switched on, the cursor on the
// last document, the order "Nrlpdata", and the dataset's bound controls enabled again (TfrmMain::ApplyMonthFilter).
void ApplyMonthFilter(TfrmMain& frm);

// The journal view: only while the master grid's own filter is active, clears it, hides the month-tab row and
// shows the search box's empty prompt (TfrmMain::ResetJournalFilter).
void ResetJournalFilter(TfrmMain& frm);

// The print dispatcher: runs the print code in PrintCode.
void RunPrintCode(TfrmMain& frm);

// The contractor register TFirmyORAH, shown modally (OpenMode and ContractorSymbol set by the caller).
void ShowTFirmyORAH(TfrmMain& frm);

// The chart of accounts TKontaHO, shown modally (OpenMode and AccountSymbol set by the caller).
void ShowTKontaHO(TfrmMain& frm);

// The settings window TOUstawaH: created owned by the main window, shown modally, released; no result is read.
void ShowTOUstawaH(TfrmMain& frm);

// The archive copy TOidxArchH: created (it copies the year's main tables while being created) and released.
void CreateTOidxArchH(TfrmMain& frm);

// The change routine of the company backstage (WybrZmianauytkownika1Click): closes the loaded company-year and
// opens the chosen company (ChosenCompanySymbol) with the period dialog and the year set-up.
void WybrZmianauytkownika1Click(TfrmMain& frm);

// Closes the help windows the program opened (at the end of the program).
void CloseHelpWindows();

// ---- commands of the journal view that belong to windows and routines of later parts ----------------------------
// Each is called where the journal view calls it and does nothing until its part is built.

// Opens the current document in the document window (Enter, "&Edytuj         <Enter>", "Popraw dokument", a
// double click on a document).
void WprowadzBtnClick(TfrmMain& frm);
// Deletes the current document ("&Usuń           <Del> ", "Usuń dokument").
void RibBtnUsunClick(TfrmMain& frm);
// The Del key of the journal grid: the deletion that recognises a sale and its linked purchase document.
void DeleteLinkedDocuments(TfrmMain& frm);
// Renumbers the journal's running numbers ("Renumeracja dziennika").
void RenumeracjaLpdziennikaClick(TfrmMain& frm);
// The journal grid as a workbook ("Eksportuj do Excela") and the month's posted documents as a CSV file
// ("Eksportuj do Excela plik *.CSV").
void PopExcelClick(TfrmMain& frm);
void PopEksportujdoExcelaCSVClick(TfrmMain& frm);
// The fixed-asset depreciation add-on (F6) and the equipment-register add-on (F7).
void AmortyzacjaClick(TfrmMain& frm);
void WyposazClick(TfrmMain& frm);
// The settlements window TORozrach, shown modally (SettlementsFromDocument and AccountSymbol set by the caller).
void ShowTORozrach(TfrmMain& frm);
// The manual settlement update TRozrachAktualO, shown modally (AccountSymbol and SettlementSideCustomers set by
// the caller).
void ShowTRozrachAktualO(TfrmMain& frm);
// The company backstage view's NIP field takes the focus (after the VAT-status link).
void FocusCompanyNip(TfrmMain& frm);
