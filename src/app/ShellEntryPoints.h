// The entries of the shell's command table (ShellCommands.h): the windows and routines that one folder of the
// program opens in another folder it cannot link. Each entry is a name with its contract.
//
// A command (Entry<>) says who runs it, what the window or routine reads of the program-wide state `qj` and what
// it leaves there, and what it does while no folder has registered it. Run one with shell::run(cmd::Name, owner);
// the folder that builds the window registers it in its registration function (RegisterMasterdataCommands(), ...)
// with shell::registerCommand(cmd::Name, [](QWidget* owner) { ... }).
//
// A typed entry (Entry<Request, Result>) carries its contract in its two plain structs, declared beside it: run
// one with shell::run(cmd::Name, owner, request) -> std::optional<Result>; the folder registers it with
// shell::registerEntry(cmd::Name, handler). An unregistered typed entry gives nothing.
//
// To add an entry: one `inline constexpr` entry below, in the group of the folder that registers it, with its
// contract in the comment above it. A command whose callers read DialogAccepted is declared NotAccepted.
#pragma once

#include <string>

#include "ShellCommands.h"

// ---- the requests and results of the typed entries ------------------------------------------------------------

// The date and date-range dialog (cmd::AskDates).
struct DateRangeRequest {
  std::string label;           // shown above the dates
  bool singleDate = false;     // one date only, caption "Wprowadź datę"
  bool fromYearStart = false;  // the range offered starts on 1 January instead of the loaded month's first day
  std::string presetDate{};    // single date: the date shown first (YYYY-MM-DD; empty or unreadable: today)
};
struct DateRange {
  std::string from;  // YYYY-MM-DD
  std::string to;    // YYYY-MM-DD; empty in single-date mode or when the box was emptied
};

// The chart of accounts' pick-or-create account (cmd::PickAccount).
struct AccountPickRequest {
  enum class Way {
    // The chart is shown over the owner on `symbol` (blanks at its ends do not count); a symbol the chart lacks
    // goes straight to the new-account dialog. The chart's pending changes are applied afterwards.
    PickOrCreate,
    // The chart is not shown: `symbol` reduced to a symbol's characters (upper case, Polish letters folded, only
    // "-", digits and A to Z) is looked up in the whole chart without regard to case; when it is missing, the
    // new-account dialog offers it (its synthetic part locked) and appends it named `newAccountName`, left in the
    // chart's change log.
    FindOrCreate,
  };
  std::string symbol;
  Way way = Way::PickOrCreate;
  std::string newAccountName{};  // FindOrCreate: the name of an account added
};
struct AccountPickResult {
  std::string symbol;   // the account chosen, found or added, as the chart holds it
  bool chosen = false;  // PickOrCreate: the user chose the row with "&Wczytaj <Enter>" (false: added, then left)
};

// The contractor register's pick (cmd::PickContractor).
struct ContractorPickRequest {
  std::string newSymbol;  // a typed symbol the register lacks, offered at once as a new contractor (empty: none)
};
struct ContractorPickResult {
  std::string symbol;   // SYMBOLKL of the contractor focused when the register closed, whichever way it closed
  bool chosen = false;  // the user chose it ("&Wczytaj <Enter>", Enter or a double click in the grid)
};

// The new-number dialog of a new document in numbering mode "1" (cmd::AskNewNumber).
struct NewNumberRequest {
  std::string proposedNumber;  // the number proposed, e.g. "10-03- 0008-SPV"
  int registerCounter = 0;     // its sequence, the month's counter of the group
  std::string groupCaption{};  // the caption of the document group, shown above the number
  int group = 0;               // the document group, in the caption
  int month = 0;               // the booking month (0 to 13), in the caption
};
struct NewNumberResult {
  bool accepted = false;    // closed with "&Dalej"
  std::string number;       // the last number the box accepted; the proposal when none was
  int registerCounter = 0;  // the counter after the dialog: the typed sequence, or the stored counter when lower
};

// A business's data as the business register gives them, and as a caller of the look-up holds them.
struct CompanyRegisterData {
  std::string Regon, Name, PostCode, PostOffice, City, Street, HouseNo, FlatNo, Commune, District, Province;
};
// The business-register look-up (cmd::LookUpCompany).
struct CompanyLookupRequest {
  // Who asks, which decides what is compared and whether the data can be taken.
  enum class Caller {
    CompanyData,         // the company data of the main window: every value of `current`, the REGON included
    Document,            // the document window: only views the data (no accept button), compares nothing
    ContractorRegister,  // the contractor register: the values of `current` but the REGON
  };
  std::string nip;  // the NIP by its key (text::nipKey), as looked up and shown
  Caller caller = Caller::CompanyData;
  CompanyRegisterData current{};  // the caller's values, shown in red where the register's differ
};

namespace cmd {

using shell::Entry;

// ---- registered by src/app (RegisterAppCommands): the main window's own routines, for the other folders -------
// While no main window runs (a window tested on its own) they do nothing.

// The journal view: the month filter of YearText and MonthText on cdsNotyRejT, switched on, the last document
// current, the order "Nrlpdata", the headers' bound controls enabled again. Run by the windows that leave the
// journal on the whole year (the settings, the print dispatcher, the contractor register).
inline constexpr Entry ApplyMonthFilter{"ApplyMonthFilter"};
// The journal view: only while the journal grid's own filter is active, clears it, hides the month-tab row and
// shows the search box's empty prompt.
inline constexpr Entry ResetJournalFilter{"ResetJournalFilter"};
// The print dispatcher (RunPrintCode, PrintDispatcher.h) with the code in PrintCode; the owner is the window
// whose print command ran it. Reads PrintCode, YearCloseMode and the loaded period.
inline constexpr Entry RunPrintCode{"RunPrintCode"};
// The settings window TOUstawaH: created with the owner, shown modally, released; no result is read.
inline constexpr Entry ShowTOUstawaH{"ShowTOUstawaH"};
// The change of company of the main window (TfrmMain::WybrZmianauytkownika1Click): closes the loaded company-year
// and opens the company of ChosenCompanySymbol with the period dialog and the year set-up.
inline constexpr Entry WybrZmianauytkownika1Click{"WybrZmianauytkownika1Click"};
// The archive copy TOidxArchH (qjIdx_Archiwum.h): created (it copies the year's main tables into
// ARCHIWUM/<year>/<today> while being created, when OpenMode is 0) and released. The data module's tables are
// left closed, pointed at the year folder; the caller closes or re-opens the year.
inline constexpr Entry CreateTOidxArchH{"CreateTOidxArchH"};
// The fixed-asset depreciation add-on of the main window (TfrmMain::AmortyzacjaClick; F6 and "Amortyzacja <F6>"):
// Par_dll.XML written, the add-on started through its launch protocol, the journal back on its month.
inline constexpr Entry AmortyzacjaClick{"AmortyzacjaClick"};
// The equipment-register add-on of the main window (TfrmMain::WyposazClick; F7 and "Wyposażenie <F7>"), as above.
inline constexpr Entry WyposazClick{"WyposazClick"};
// The renumbering of the journal's running numbers of the main window (TfrmMain::RenumeracjaLpdziennikaClick;
// "&Renumeracja  Lp  dziennika", "Renumeracja dziennika"): asked first, January loaded afterwards.
inline constexpr Entry RenumeracjaLpdziennikaClick{"RenumeracjaLpdziennikaClick"};

// The date and date-range dialog TDataQueryDlgH "Zakres wyszukiwania" (AskDates, WqryDaty.h) of every subsystem:
// shown modally over the application (not over the owner, as it always was), with the loaded month offered
// (YearText, MonthText, the date order DateYearFirst). The result is the dates accepted with "&Dalej"; nothing when
// left. Unregistered: nothing. Callers whose later windows, printouts or files read DateFrom and DateTo leave the
// answer there with KeepDateRange (DateRangeEdge.h).
inline constexpr Entry<DateRangeRequest, DateRange> AskDates{"AskDates"};

// ---- commands of the main window that later code brings ------------------------------------------------------
// Run by the main window (owner: the main window); they do nothing until registered.

// Closes the help windows the program opened in viewers of its own (at the end of the program; QJ_Linki.h).
inline constexpr Entry CloseHelpWindows{"CloseHelpWindows"};
// Opens the current document of cdsNotyRejT in the document window (Enter, "&Edytuj         <Enter>", "Popraw
// dokument", a double click on a document).
inline constexpr Entry WprowadzBtnClick{"WprowadzBtnClick"};
// The journal grid's active level as a workbook ("Eksportuj do Excela", "Rejestry.xlsx"); registered by src/app
// (TfrmMain::PopExcelClick).
inline constexpr Entry PopExcelClick{"PopExcelClick"};
// The listed posted documents as a CSV file ("Eksportuj do Excela plik *.CSV"); registered by src/app
// (TfrmMain::PopEksportujdoExcelaCSVClick).
inline constexpr Entry PopEksportujdoExcelaCSVClick{"PopEksportujdoExcelaCSVClick"};
// The company backstage view's NIP field takes the focus (after the VAT-status link).
inline constexpr Entry FocusCompanyNip{"FocusCompanyNip"};

// ---- registered by src/masterdata (RegisterMasterdataCommands) -----------------------------------------------

// The contractor register TFirmyORAH: created, shown modally, released. OpenMode 0 (the main window's F3, after
// ContractorSymbol := DSYMBOLKL of the current header): nothing is read back. OpenMode 1 (the document window's
// contractor step, MainWindowReady := 0 first): ContractorSymbol holds the symbol focused at the close.
inline constexpr Entry ShowTFirmyORAH{"ShowTFirmyORAH"};
// The contractor register's pick (ContractorEdge.h of src/masterdata): TFirmyORAH in its mode 1 over the owner,
// as the document window's contractor step opens it; the request's new symbol is offered at once as a new
// contractor. The result is the contractor focused when it closed, whichever way (chosen tells whether the user
// chose it); nothing when no contractor was focused. Unregistered: nothing.
inline constexpr Entry<ContractorPickRequest, ContractorPickResult> PickContractor{"PickContractor"};
// The chart of accounts TKontaHO: created, shown modally, released. OpenMode 0 (the main window's F4, after
// AccountSymbol := KONTO1 of the current line, or KONTO2, and MainWindowReady := 0): nothing is read back.
// OpenMode 1 (an unknown symbol typed in the document window): AccountSymbol holds the symbol focused at the close.
inline constexpr Entry ShowTKontaHO{"ShowTKontaHO"};
// The chart's pick-or-create account (ChartEdge.h of src/masterdata). PickOrCreate: the chart in its mode 1 over
// the owner, as the document window opens it for a symbol typed into a posting line; the result is the account
// chosen (chosen true), else the account added in the window and then left; nothing when neither. FindOrCreate:
// the contractor's settlement account of the bank-statement import; the result is the account found or added
// (chosen true); nothing for an empty symbol, a closed chart or a cancelled dialog. Unregistered: nothing.
inline constexpr Entry<AccountPickRequest, AccountPickResult> PickAccount{"PickAccount"};
// The business-register look-up window TQjGUSO (LookUpCompany of src/masterdata): created with the owner over the
// request, shown modally, released. The result is the register's data when the user took them ("&Wstaw dane",
// Enter or Down); nothing when the window was left or the look-up failed. Unregistered: nothing.
inline constexpr Entry<CompanyLookupRequest, CompanyRegisterData> LookUpCompany{"LookUpCompany"};

// ---- registered by src/journal -------------------------------------------------------------------------------

// The document commands of the main window's journal (owner: the main window; they act on the running main
// window). Opening the current document (WprowadzBtnClick) is declared above.
// Deletes the current document of cdsNotyRejT ("&Usuń           <Del> ", "Usuń dokument"), DeleteConfirmed
// cleared first (DocumentDeleteCommands.h).
inline constexpr Entry RibBtnUsunClick{"RibBtnUsunClick"};
// The Del key of the journal grid: the deletion that recognises a sale and its linked purchase document
// (DocumentDeleteCommands.h).
inline constexpr Entry DeleteLinkedDocuments{"DeleteLinkedDocuments"};
// Items of the main window that src/journal registers under their names (shell::registerItem; the main window
// runs them with shell::runItem): the new-document items of "&Nowy   <Ins>", BtnNowy10, RibNowy11, BtnNowy13 ...
// BtnNowy80, also by their handlers' names Nowy10Click, RibNowy11Click ... (DocGroupCaption and DocGroup of the
// item's group, then the new-document command: the month questions, the new header, the document window; the
// journal stands on DocNumber afterwards); BtonNowyXX or NowyKopiujClick (a new document from the clone list) and
// BtonNowyKlonXX or BtonNowyKlonXXClick (the current posted document added to the clone list).

// The settlements window TORozrach, shown modally (owner: the main window or the document window). Reads
// SettlementsFromDocument (0 from the main window's F5, 1 from the document window) and AccountSymbol.
inline constexpr Entry ShowTORozrach{"ShowTORozrach"};
// The manual settlement update TRozrachAktualO: created with the owner, shown modally, released. Reads
// AccountSymbol (ReceivablesPrefix or PayablesPrefix) and SettlementSideCustomers; may leave pending changes in
// cdsNotyT, which the caller applies and refreshes.
inline constexpr Entry ShowTRozrachAktualO{"ShowTRozrachAktualO"};
// The journal choice TOWybdzH, shown modally by the print dispatcher for code 127. However it closes it leaves
// JournalNo and JournalName (the journal shown when it closed); it does not set DialogAccepted.
inline constexpr Entry ShowTOWybdzH{"ShowTOWybdzH"};
// The new-number dialog TODowRR2H of the new-document command (numbering mode "1"): created with the main window
// as owner over the request, shown modally, released; it reads the loaded company's names. The result tells
// whether it was accepted, and gives the number and counter as it left them however it closed. Unregistered:
// nothing.
inline constexpr Entry<NewNumberRequest, NewNumberResult> AskNewNumber{"AskNewNumber"};
// The clone list TNowyKlonHO of the main window's clone commands: created with the main window as owner, shown
// modally, released. Reads the clone list cdsKlonNotyRejT with its lines, the journal's current header, the
// loaded month and the counters; a document made from a clone is written and made the current header of
// cdsNotyRejT, NewDocument 1, DocNumber and DocDate its number and day (NewDocument 0 when none was made).
inline constexpr Entry ShowTNowyKlonHO{"ShowTNowyKlonHO"};
// The transfer order to a contractor TOPrzelNewH, shown modally by the contractor register's "P&rzelew" after
// it saved the transfer record as -PARAM-/Par_dll.XML. The caller relies on nothing it leaves.
inline constexpr Entry ShowTOPrzelNewH{"ShowTOPrzelNewH"};
// The tax-office transfer form TOPrzelUSH, shown modally by the partners' tax flow (print code 205) when
// TransferAmount is above 0, after Par_dll.XML was rewritten; reads the file and PrintCode (205 PIT-5,
// 206 PIT-5L). The caller relies on nothing it leaves.
inline constexpr Entry ShowTOPrzelUSH{"ShowTOPrzelUSH"};
// The posting templates TOSzablH, shown modally by the templates commands of the main window ("Sza&blony").
inline constexpr Entry ShowTOSzablH{"ShowTOSzablH"};

// ---- registered by src/statements ----------------------------------------------------------------------------

// The account analytics TOAnalitH, created with the owner, shown modally and released. The caller sets
// PrintCode (150, 152, 154, 158, 252, 253), AccountFrom, AccountTo, DateFrom, DateTo and AnalyticsAutoRun 0;
// it reads YearCloseMode and the company and period. Leaves STANWN and STANMA of cdsKontaT refreshed,
// TurnoverStatementDone 1 after code 154, YearCloseMode 0 (and the December closing balances of a year close).
// Run by the print dispatcher, the chart of accounts and the contractor register.
inline constexpr Entry ShowTOAnalitH{"ShowTOAnalitH"};
// The account analytics TOAnalitH created with the owner and released unshown, with AnalyticsAutoRun 1: its
// creation runs the analysis at once and sets AnalyticsAutoRun 0. Leaves what ShowTOAnalitH leaves.
inline constexpr Entry CreateTOAnalitH{"CreateTOAnalitH"};
// The cash report TODrukMH, shown modally by the print dispatcher for PrintCode 156 (cash) and 157 (bank) after
// DocDate := PrintDate; it asks its own day range. The caller relies on nothing it leaves.
inline constexpr Entry ShowTODrukMH{"ShowTODrukMH"};
// The profit-and-loss windows, each shown modally by the print dispatcher after the date range from 1 January
// was accepted: TOrzisKdr201d (code 200), TOrzisPdr201 (201), TOrachwyn201c (209), TOrzisMDG (212), TOrzisOND
// (213). They read PrintCode, DateFrom, DateTo, the year folder and the company; nothing is read back.
inline constexpr Entry ShowTOrzisKdr201d{"ShowTOrzisKdr201d"};
inline constexpr Entry ShowTOrzisPdr201{"ShowTOrzisPdr201"};
inline constexpr Entry ShowTOrachwyn201c{"ShowTOrachwyn201c"};
inline constexpr Entry ShowTOrzisMDG{"ShowTOrzisMDG"};
inline constexpr Entry ShowTOrzisOND{"ShowTOrzisOND"};
// The budget plans TOBudzetDoch (DocGroup 1) and TOBudzetWyd (DocGroup 2), shown modally by the budget commands
// after the date range from 1 January was accepted; they read DateFrom, DateTo, the year folder and the company
// caption. Nothing is read back.
inline constexpr Entry ShowTOBudzetDoch{"ShowTOBudzetDoch"};
inline constexpr Entry ShowTOBudzetWyd{"ShowTOBudzetWyd"};

// ---- registered by src/annexes -------------------------------------------------------------------------------

// The annex balance sheets of annexes 1, 4, 5 and 6, shown modally (owner: the main window) after the date range
// from 1 January was accepted and WriteAddonParams saved Par_dll.XML with it, AnnexNo 1, 4, 5 or 6. They read
// the parameter file; nothing is read back.
inline constexpr Entry ShowTOBilansInneZal1{"ShowTOBilansInneZal1"};
inline constexpr Entry ShowTOBilansMikroZal4{"ShowTOBilansMikroZal4"};
inline constexpr Entry ShowTOBilansMaleZ5{"ShowTOBilansMaleZ5"};
inline constexpr Entry ShowTOBilansOPZal6{"ShowTOBilansOPZal6"};

// ---- registered by src/efiling -------------------------------------------------------------------------------

// "Utwórz *.XML" of an annex workbench (owner: the annex window whose button was clicked; any other owner, or
// none, does nothing): saves the window's P_3 state, runs the annex's checks, names the file into the window's
// XmlFileNameZx, asks before overwriting, writes ParamFolder/eSprawozdania/<name> with the annex's writer,
// reports it and shows it on the window's XML tab. Reads CompanySymbol, DateFrom, DateTo, NipDigits,
// DateYearFirst and the window's tables and parameter record. Unregistered: nothing.
inline constexpr Entry UtworzBtnClick{"UtworzBtnClick"};
// "Podpisz *.XML" of an annex workbench (owner: the annex window): asks, and on Yes hands the ministry's e-filing
// application (LinkHosts::EFilingApplication + "/ap/#/step2-start") to the desktop's shell. Reads nothing of the
// window. Unregistered: nothing.
inline constexpr Entry PodpiszBtnClick{"PodpiszBtnClick"};

// ---- registered by src/tax -----------------------------------------------------------------------------------

// The partner's income-tax windows TOPit5H (PIT-5) and TOPit5LH (PIT-5L), created with no owner, shown modally,
// released, by the partners' tax flow (print codes 205 and 206). They read the partner record of
// -PARAM-/Par_dll.XML (ParamFolderPath()) and write NRMC and KWOTA back into it, which the caller reads as the
// transfer amount.
inline constexpr Entry ShowPit5{"ShowPit5"};
inline constexpr Entry ShowPit5L{"ShowPit5L"};
// The audit-file window TJPK_KR_O, shown modally by the JPK_VAT (JpkMode 1) and JPK_KR (JpkMode 3) commands after
// DateFrom and DateTo were accepted and WriteAddonParams saved Par_dll.XML. Nothing is read back.
inline constexpr Entry ShowTJPK_KR_O{"ShowTJPK_KR_O"};
// Run by the program's start once the data folders are made (owner nullptr): the JPK_VAT pairs of the audit-file
// folder -PARAM-/JPK (ParamFolderPath()) that a run killed while putting them in place left split are finished or
// discarded (CompleteJpkVatPairs), so that both files of a pair are always of one run. Shows nothing.
inline constexpr Entry CompleteAuditFilePairs{"CompleteAuditFilePairs"};

// ---- registered by src/import --------------------------------------------------------------------------------

// The keyed-text import TOImportH, shown modally by the main window's import command after cdsNotyRejT was
// ordered by DOWOD and unfiltered; the caller then closes and reopens the company-year.
inline constexpr Entry ShowTOImportH{"ShowTOImportH"};
// The invoice import TImport1020HO, shown modally with DocGroup 10 (sales) or 20 (purchases). Nothing is read
// back.
inline constexpr Entry ShowTImport1020HO{"ShowTImport1020HO"};
// The statement imports of the document window (owner: the document window; groups 30, 40 and 60): the bank
// statement TBankImpO, the exchange differences TNbpO and the cash report TKasaImpO, created, shown modally,
// released. They read DocNumber, DocDate, LastLineNo and PostingIdCounter and leave their new lines in cdsNotyT
// (posted, not applied) with LastLineNo and PostingIdCounter advanced; the modal result is not read.
inline constexpr Entry ShowTBankImpO{"ShowTBankImpO"};
inline constexpr Entry ShowTNbpO{"ShowTNbpO"};
inline constexpr Entry ShowTKasaImpO{"ShowTKasaImpO"};
// The contractor CSV import TImpKontrahHO, run by the contractor register: created (its creation asks for the
// file), shown modally only when the creation did not set Cancel, released. The caller relies on nothing it
// leaves (the register opens Miastau.db again itself).
inline constexpr Entry RunTImpKontrahHO{"RunTImpKontrahHO"};

}  // namespace cmd
