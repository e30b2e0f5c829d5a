// The turnover-and-balance computation behind the account analytics and the trial balance: it reads the posting
// lines of the fiscal year up to the end of the statement period, checks each document against its header,
// files every posting by account, side and period class, checks that the journal adds up, writes the statement
// rows into the work table Reja.db of the company folder and refreshes the running totals STANWN and STANMA of
// the chart of accounts. It runs without a window: the analytics window (QJ_Analityka) calls it with the print
// code, the account range and the period, and shows what it left in Reja.db, MemDrukAnT and MemSumujAT.
//
// What each print code computes:
//
//   150  analytics of accounts: per account its posting lines of the period, then its summary rows with
//        "Saldo B.Z."; synthetic and group summaries; over the full range STANWN and STANMA of the whole
//        chart are set to 0 first
//   152  synthetic accounts: synthetic summaries only
//   154  turnover-and-balance statement (the trial balance, read by the JPK_KR file): per account its summary
//        rows; synthetic and group summaries
//   158  opening balance: MemDrukAnT and the BO sums of MemSumujAT from the opening-balance document; Reja.db
//        is not touched
//   252  monthly turnovers: one "MIESIĄC" row per account
//   253  cumulative turnovers without the opening balance: one "ROK" row per account
//
// Reja.db (CompanyFolder/Reja.db), rebuilt by every run of 150, 152, 154, 252 and 253:
//
//   ID        autoinc     primary key, the order the rows were written in
//   KONTO     string(20)  account; 3 characters for a synthetic summary, 6 or 9 for a group subtotal
//   DOWOD     string(15)  document (line rows of 150 only)
//   DATA      string(10)  never filled
//   TEKST1    string(80)  account name, synthetic name, or " PODSUMA GRUPY : " + the group key
//   TEKST2    string(95)  description of the posting line (line rows only)
//   LICZBA1   float       debit turnover; the closing debit balance on "Saldo B.Z." rows
//   LICZBA2   float       credit turnover; the closing credit balance on "Saldo B.Z." rows
//   LICZBA3   float       debit balance of LICZBA1/LICZBA2 (0 on "Saldo B.Z.", empty on line rows)
//   LICZBA4   float       credit balance of LICZBA1/LICZBA2 (0 on "Saldo B.Z.", empty on line rows)
//   TEKST3    string(25)  row kind "B.O.", "Pocz.m-ca", "MIESIĄC", "ROK", "B.Z.", "SYNT.B.Z.", "Saldo B.Z.";
//                         the document date on line rows
//   LPDOW     int32       line number (line rows only)
//   KTOPRZEC  string(20)  the account on the other side (line rows only)
//
// with the index RKTOX on KONTO (case-insensitive, not unique): read on RKTOX it shows KONTO order and rows of
// one account in the order they were written; the JPK_KR writer reads it in ID order, each account's rows
// together. The new table is built beside the old one and put in its place only when complete, so a run that
// fails or is killed leaves the previous complete table.
//
// How the year is read: the headers of the read range, then the lines of each year folder, once, forward only,
// in rowid ranges on a few threads (YearJournal.h), each line kept as a small record whose texts are numbered.
// Every line of a document shares the document's fate (its header found or not, its posting status, its date
// checked on its first line in LP order), so each document is judged once and its lines are then filed in the
// file's order. What the user sees is what a walk of the lines in DOWOD, LP order gives: the messages come in
// that order, the working variables end as after it, and the rows and line rows of Reja.db follow the detail
// table's key order with equal keys in DOWOD, LP order. Every amount is taken at the grosz as it is read and
// the sums are added as Money (whole grosze), so no sum depends on the order of the lines, the number of threads
// or the size of the amounts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BooksReader.h"
#include "text/money.h"

namespace db {
class Dataset;
struct TableDef;
}  // namespace db

// The layout of the work table Reja.db (above).
const db::TableDef& RejaTable();
// The name of the work table's file in the company folder.
inline constexpr const char* RejaFileName = "Reja.db";

// Makes `table` the empty detail table MemDrukAnT (one row per filed side of a posting), ordered by DKTOKODDAT:
// ID autoinc, DKTOKODDAT string(33), DKONTO string(20), DNAZWAKTO string(50), DKWOTAWN and DKWOTAMA float
// ("0.00"), DKOD string(1), DKONTOPRZ string(20), DDOWOD string(15), DDATA string(10), DLP int32,
// DUWAGI1 string(50), DDFAKTZ string(25).
void CreateDetailTable(db::Dataset& table);

// Makes `table` the summary record MemSumujAT with its one row of zeros: PBOWN/PBOMA, PPOCZWN/PPOCZMA,
// PMCWN/PMCMA, P4WN/P4MA, P490WN/P490MA, P5WN/P5MA, POST (floats, all but POST shown "# ### ### ##0.00"), and
// the calculated C01..C16 (the balance pairs of the six sums, of CROK and of CNAR), CROKWN/CROKMA (P + M) and
// CNARWN/CNARMA (BO + P + M).
void CreateSummaryTable(db::Dataset& table);

// How the computation talks to the user (all through the analytics window).
struct AnalyticsPrompts {
  // A warning box: caption, text with lines joined by "\r".
  std::function<void(const std::string& caption, const std::string& text)> warning;
  // A Yes/No question with the warning icon; true for Yes.
  std::function<bool(const std::string& caption, const std::string& text)> askYesNo;
  // Progress, optional: called every 100 lines filed (every 10 lines of code 158, every 100 headers of the
  // journal check) with the count so far.
  std::function<void(long long count)> progress;
};

// The tables the run fills besides Reja.db. Either may be left out (nullptr); the window passes MemSumujAT
// always and MemDrukAnT for the code whose printout reads it (158).
struct AnalyticsTables {
  db::Dataset* MemDrukAnT = nullptr;  // made by CreateDetailTable; emptied and filled by every run but 154
  db::Dataset* MemSumujAT = nullptr;  // made by CreateSummaryTable; its row set by every run
};

// The statement period the analytics window keeps (copies of DateFrom and DateTo taken when it opened).
struct AnalyticsPeriod {
  std::string PeriodFrom;
  std::string PeriodTo;
};

// The loaded company-year as the statements read it.
struct AnalyticsYear {
  std::string CompanyFolder;           // the company's folder; the year folders and Reja.db are in it
  std::string YearText;                // the loaded year "YYYY"
  int CurrentYear = 0;                 // the same as a number
  int CurrentMonth = 1;                // the month loaded in the main window
  int FiscalStartMonth = 1;            // the first month of the fiscal year
  bool CalendarFiscalYear = true;      // the fiscal year is the calendar year
  std::string OpeningBalanceDate;      // the start of the fiscal year
  std::string PrevOpeningBalanceDate;  // the start of the fiscal year that began in the previous calendar year
};

// What a run computes and over what.
struct TurnoverBalanceInputs {
  int PrintCode = 154;               // 150, 152, 154, 158, 252 or 253
  std::string AccountFrom = "000-";  // the account range, compared as texts
  std::string AccountTo = "999-ZZZZZZZZZZ";
  AnalyticsPeriod period;
  AnalyticsYear year;
};

// The twelve class sums of the summary record MemSumujAT, exact in grosze (the panel of the analytics window
// shows them with their balances).
struct AnalyticsSums {
  Money PBOWN, PBOMA;      // opening balance (class 0)
  Money PPOCZWN, PPOCZMA;  // before the period (class 1)
  Money PMCWN, PMCMA;      // in the period (class 2)
  Money P4WN, P4MA;        // accounts beginning with "4" below "470"
  Money P490WN, P490MA;    // accounts 490
  Money P5WN, P5MA;        // accounts beginning with "5"
};

// The working variables of a run as a walk of the lines in DOWOD, LP order leaves them. A value left out was not
// touched by the run (the variable keeps what it held).
struct TurnoverBalanceVariables {
  std::optional<std::string> DocNumber;        // the last document read
  std::optional<std::string> DocDate;          // its date ("9999-99-99" when it has no header or a bad date)
  std::optional<std::string> DescriptionText;  // the description of its last line
  double DocTotal = 0;                         // SUMAD of the last document whose header was found
  std::string LinkedDocNumber;                 // that document
  std::string FormulaTermPrefix;               // the account of the last side filed
  std::optional<std::string> InputText;        // its period class "0", "1" or "2"
  std::optional<std::string> DateFrom;         // the read range of the last year folder read
  std::optional<std::string> DateTo;
};

// What a run gives back.
struct TurnoverBalanceResult {
  bool written = false;  // false: Reja.db could not be made; the message was shown and nothing else was done
  AnalyticsSums sums;
  TurnoverBalanceVariables variables;
};

// A year folder's share of the lines a run reads: the folder's year and the dates read from it.
struct YearFolderRange {
  std::string yearText;  // the year folder in the company folder
  std::string dateFrom;  // "YYYY-MM-DD", inclusive
  std::string dateTo;
};

// The year folders a run reads for the fiscal year up to periodTo, in reading order: while the loaded month lies
// before the first month of a fiscal year that is not the calendar year, the previous year's folder from
// PrevOpeningBalanceDate to its 31 December, then the loaded year's folder from 1 January; otherwise the loaded
// year's folder alone, from 1 January (calendar fiscal year) or from OpeningBalanceDate. The loaded folder is
// read up to periodTo. Every statement that must agree with the trial balance's closing balances reads these.
// (The rule is FiscalYearFolders of the books' reader.)
std::vector<YearFolderRange> FiscalYearReadRanges(const AnalyticsYear& year, const std::string& periodTo);

// The fiscal year of `year` as the books' reader takes it.
BooksFiscalYear BooksYearOf(const AnalyticsYear& year);

// The two messages of a posting line whose document has no header among those read (each with the caption
// "Uwaga BŁĄD !"), word for word; also shown by the cash report.
std::string MissingHeaderMessage(const std::string& dowod);
std::string MissingHeaderExplanation(const std::string& dowod);

// The whole run for inputs.PrintCode over the account range and the period, reading the year folders of the
// company folder and changing the chart `cdsKontaT` (the data module's cached chart, open, any filter removed;
// its changes are applied in one write once Reja.db is in place). The summary record, when given, gets the sums.
// Raises db::Error when a year's table cannot be read; Reja.db then stays as it was.
TurnoverBalanceResult RunTurnoverBalance(const TurnoverBalanceInputs& inputs, db::Dataset& cdsKontaT,
                                         const AnalyticsTables& tables, const AnalyticsPrompts& prompts);

// The month and the ranges the detailed journal check reads.
struct JournalMonthCheck {
  std::string yearFolder;              // the year folder whose headers are checked
  std::string monthFrom, monthTo;      // the loaded month: "YYYY-MM-01" .. "YYYY-MM-" + its days
  std::string dateFrom, dateTo;        // the read range of that year folder
  std::string accountFrom, accountTo;  // the account range of the run
};

// The month of the check: the month loaded in the main window (year.CurrentMonth of year.YearText, to its last
// day), over the read range and the account range.
JournalMonthCheck JournalMonthOf(const AnalyticsYear& year, const std::string& yearFolder, const std::string& dateFrom,
                                 const std::string& dateTo, const std::string& accountFrom,
                                 const std::string& accountTo);

// The detailed journal check of the loaded month, on its own: for every header of the year folder dated in the
// month (and within the read range), in DOWOD order, the debit and credit sums of its lines read within the read
// range and the account range; a document whose sums differ from SUMAD or whose line dates differ from its date
// gets its message. Shows the closing "nothing found" message when no document message was shown. The run calls
// it after the journal-sum question was answered Yes; one pass over the lines.
void CheckJournalMonth(const JournalMonthCheck& check, const AnalyticsPrompts& prompts);
