// The month cycle of the partners' tax-advance windows without their widgets: the opening of a window on the
// partner record of Par_dll.XML, the loading of a month (the company's revenue and costs from the books, the
// partner's share of them, the month-by-month rule), the month lock, the save with its roll into the next
// month, the health-contribution fill and the close, which hands the month and the tax due back through
// Par_dll.XML.
//
// Two kinds of state, as the windows have them:
//   * PitUnitState, one object per variant for the whole run (PitStateOf): the partner's copy of the record,
//     the opening month, the revenue and costs of the last load, the tax due of the last save and the flags.
//     A window's creation clears PrintSaved, MonthLoaded and TaxDue, so a window in which no month could be
//     loaded never hands back an earlier partner's tax due.
//   * PitSession, what one window owns from its creation to its close: the parameter record, the month and
//     formula tables, the partners and scale tables, the turnover table, the period it works on and the
//     formula evaluation's state.
//
// Everything the windows read of the program-wide state comes in as PitOpeningInputs; what they leave in it
// (CurrentMonth while open, the period, the account range, the flat rate) goes out through PitEdge.h. Messages
// go through the caller's warning box; the load question and the tabs are the window's.
#pragma once

#include <optional>
#include <string>

#include "CompanyYear.h"
#include "FormulaLanguage.h"
#include "PitTables.h"
#include "PitTax.h"
#include "db/dataset.h"
#include "db/table.h"

// The unit state of a variant's window; it lives for the run.
struct PitUnitState {
  std::string PitPartnerName;   // NAZWWSP
  std::string PitPartnerNip;    // NIPWSP
  std::string PitPartnerRegon;  // RegonWsp
  std::string PitPartnerKey;    // FOLDERNIP
  std::string PitMonthKey;      // FOLDNIPMC of the month being worked on
  int OpeningMonth = 0;         // the program's month when the window was created
  double PitShare = 0;          // UDZIAL
  double RowShare = 0;          // K1UDZIAL of a loaded month other than the opening one
  double TaxDue = 0;            // J62DOZAPL of the month saved last; 0 when nothing was saved
  double CompanyRevenue = 0;    // the company's revenue and costs from 1 January to the month's end,
  double CompanyCosts = 0;      // as the last load found them
  double YearAdvanceSum = 0;    // the annual return's
  int AnnualDataYear = 0;
  std::string PdfFormName, AnnualFormTag;
  bool PrintSaved = false;   // the print command saved the opening month
  bool MonthLoaded = false;  // a month was loaded and the month before it has its record
};

// The unit state of the variant, one for the run.
PitUnitState& PitStateOf(PitKind kind);
// Both variants' unit state as at program start (tests).
void ResetPitStates();

// What a window's creation takes from the program-wide state.
struct PitOpeningInputs {
  std::string paramFolder;    // the -PARAM- folder: Par_dll.XML and Skalapodqj.db
  std::string companyFolder;  // CompanyFolder: the partners table lies in its YearText folder
  std::string companySymbol;  // CompanySymbol
  std::string yearText;       // YearText
  int currentMonth = 1;       // CurrentMonth: becomes OpeningMonth
};

// The period a window works on, which it leaves in the program-wide state.
struct PitPeriod {
  int CurrentMonth = 0;         // the month loaded last (NRMC of the record at creation)
  std::string WorkMonthText;    // CurrentMonth as two digits (the save leaves the next month's)
  std::string DaysInMonthText;  // days of CurrentMonth
  std::string DateFrom;         // YearText + "-01-01"
  std::string DateTo;           // the month's last day
};

// The tables and values one window owns.
struct PitSession {
  explicit PitSession(PitKind k) : kind(k) {}
  PitKind kind;
  PitOpeningInputs in;
  PitPeriod period;
  PitRates rates;                // the year's scale row (PIT-5) or STCIT (PIT-5L)
  std::string Caption;           // the window's caption
  std::string yearFolder;        // SCIEZKABAZ of the parameter record
  db::Dataset cdsDll;            // the parameter record
  db::Table Pit5T;               // the month records (filtered on K1NIP)
  db::Table Pit5FormT;           // the formula rows
  db::Table KprWlasT;            // the partners, on the partner's row
  db::Table SkalaPodT;           // the scale, on the year's row (PIT-5)
  db::Dataset MemDrukAT;         // the turnovers of a load
  FormulaEvaluation evaluation;  // FormulaError stays set until the load's message clears it
};

// What a question or lock decision of the window shows.
struct PitMessage {
  std::string caption, text;
};

// ---- texts ----------------------------------------------------------------------------------------------

// "Wybór miesiąca.\rWczytać dane do PIT-5 za miesiąc : 2019 MARZEC ?", asked with the caption "Uwaga ! ".
PitMessage PitLoadQuestion(PitKind kind, const std::string& yearText, int rowMonth);

// The caption after a move of the year grid to the month `rowMonth`: "PIT-5 wzór(1) ZALICZKA NA POD.DOCH. za : 2019
// MARZEC  dla : FIRMA-KOWALSKI  JAN".
std::string PitRowCaption(const PitSession& s, const PitUnitState& u, int rowMonth);

// ---- opening ------------------------------------------------------------------------------------------------

enum class PitOpening {
  Opened,
  ParDllMissing,  // "Nie znaleziono zbioru Par_dll.XML" was shown: the program ends
};

// The window's creation: the parameter record, OpeningMonth := in.currentMonth and CurrentMonth := NRMC, the
// partner's values (PIT-5L: the rate STCIT), PrintSaved, MonthLoaded and TaxDue cleared, the period and the
// caption, the partners table on the partner's row, the scale table on the year's row (PIT-5; "Brak danych:
// Skalapod.db" when the year has none: the first row, or no scale at all, is used), then OpenPitTables.
// Raises db::Error when a table that exists cannot be read.
PitOpening OpenPitWindow(PitSession& s, PitUnitState& u, const PitOpeningInputs& in, const WarningPrompt& warn);

// The formula and month tables of SCIEZKABAZ, each built when missing (a failure shows its message and the
// steps go on), then opened; the current month's record appended when missing, for a month the load takes
// (January, or a month whose month before has its record: any other is refused and changes no table); the
// filter on K1NIP; the cursor on the current month.
void OpenPitTables(PitSession& s, PitUnitState& u, const WarningPrompt& warn);

// ---- loading a month -------------------------------------------------------------------------------------

// What the window shows after a load.
struct PitLoadResult {
  bool monthLoaded = false;    // MonthLoaded
  bool editable = false;       // tabs 1..4 enabled (the opening month loaded)
  bool printEnabled = false;   // the print button
  bool loadEnabled = true;     // the load button (disabled when the month before has no record)
  bool annualEnabled = false;  // December: the annual return's button
  int tab = 0;                 // the tab shown afterwards (the formula tab after a bracket error)
  // Tab 0's groups: "Dane spółki : ..." and "Wspólnik : ...", and the five boxes: company revenue and costs,
  // partner revenue and costs, share (FormatAmountGrouped). Empty when no month was loaded.
  std::string companyCaption, partnerCaption;
  std::string companyRevenueText, companyCostsText, partnerRevenueText, partnerCostsText, shareText;
  // What to do next, shown on tab 0 ("\r" between lines): the month before missing its record. Empty otherwise.
  std::string hint;
};

// The load of the grid row's month after the user said Yes: CurrentMonth, the period and the caption, then
// ImportRevenueAndCosts.
PitLoadResult LoadPitMonth(PitSession& s, PitUnitState& u, int rowMonth, const WarningPrompt& warn);

// The import of the loaded month: CompanyRevenue and CompanyCosts set to 0, the turnovers of 1 January to the
// month's end, the formula rows (WIERSZ 1 revenue, 2 costs; a bracket error stops them), the month-by-month
// rule, the partner's revenue and costs at the share of the opening month or at the month's own share, and the
// messages of a month that is locked, missing its predecessor, or whose formulas are in error.
PitLoadResult ImportRevenueAndCosts(PitSession& s, PitUnitState& u, const WarningPrompt& warn);

// ---- the month lock ---------------------------------------------------------------------------------------

// What the window does on a tab change or a print request.
struct PitLockDecision {
  std::optional<bool> editable;      // tabs 1..4 enabled or disabled; nothing: left as they are
  std::optional<bool> printEnabled;  // the print button
  std::optional<int> tab;            // the tab to return to
  bool focusGrid = false;            // the year grid takes the focus
  bool focusFirstBox = false;        // the first box of the tab chosen takes the focus
  bool proceed = false;              // print: go on (save the opening month first when it is the one loaded)
  std::optional<PitMessage> warning;
};

// Where the window stands when a tab change or a print request comes.
struct PitLockState {
  int rowMonth = 0;      // NRMC of the grid's current row
  int currentMonth = 0;  // the month loaded last
  int openingMonth = 0;
  bool monthLoaded = false;
  bool printSaved = false;
  bool editable = false;  // tabs 1..4 are enabled
  bool printEnabled = false;
};

// A change to tab `newTab`.
PitLockDecision PitTabChange(const PitLockState& w, int newTab);
// The print command.
PitLockDecision PitPrintRequest(const PitLockState& w);
// Whether a save saves (the opening month loaded), and the warning of a close after another month was loaded
// (none once the opening month was printed). Nothing at all without a loaded month.
PitLockDecision PitSaveDecision(const PitLockState& w);

// ---- saving -------------------------------------------------------------------------------------------------

// SavePitMonth: with the opening month loaded, TaxDue := 0, then in one transaction of the month table: the month
// (NRMC, E34UBSPROK and J46ZDRROK re-derived, K1NIP, K1REGON) and the next month edited or appended with the
// share and the carried values (losses of earlier years, social insurance, health contribution, advances up to
// this month, K1NIP, K1REGON; December rolls nothing); TaxDue := the month's J62DOZAPL; the zero-tax warning
// when it is not above 0. A failed write is shown naming the table and leaves both records as they were.
// Returns true when the month was saved.
bool SavePitMonth(PitSession& s, PitUnitState& u, const WarningPrompt& warn);

// The health contribution of the current record: when J46ZDRMC is 0 (or empty), J46PODST × 7.75 % to the
// grosz. True when it was filled. Raises db::Error when the record cannot be written.
bool FillHealthContribution(db::Dataset& Pit5T);

// ---- closing --------------------------------------------------------------------------------------------------

// The close: SavePitMonth, the tables closed, Par_dll.XML rewritten as one fresh record holding only NRMC (the
// month loaded last) and KWOTA (TaxDue). Returns OpeningMonth, which the program's CurrentMonth takes again.
// Raises db::Error when the parameter file cannot be written (the old file then stays whole).
int ClosePitWindow(PitSession& s, PitUnitState& u, const WarningPrompt& warn);
