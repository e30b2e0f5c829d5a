// The yearly budget plans and their realisation: the income plan Bdoch.db (realised on the credit side) and the
// expense plan Bwyd.db (realised on the debit side), one row per planned account. This is the part of the two
// plan windows that works with numbers and files, without widgets:
//
//   * what tells the two plans apart (captions, messages, report title and number, print code);
//   * the plan table of the year folder, created with its one row "100-" when it is missing;
//   * the window's memory copy of the plan (MemBdochT, MemBwydT) that holds a run's realisation;
//   * the realisation: the posting lines of Notyqj.db dated in the period whose debit or credit account equals a
//     plan row's symbol exactly, read once, forward only, in rowid ranges on threads of their own, then counted
//     once each in the file's order;
//   * the printout's detail rows (MemBudzetDetailT) and the write-back of a printed run into the plan table.
//
// The memory copy has the plan's fields: ID (the plan row it was copied from), SYMBOL, KWOTAPLAN ("Plan"),
// KWOTAREAL ("Realizacja"), WN, MA, and the calculated PROCWYK ("% Wyk.": KWOTAREAL x 100 / KWOTAPLAN rounded to
// cents when the plan exceeds 0.01, else empty); it is ordered by SYMBOL without regard to case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace db {
class Dataset;
class Table;
struct TableDef;
}  // namespace db

enum class BudgetKind { Income, Expense };

// Everything in which the two plans differ.
struct BudgetVariant {
  BudgetKind kind;
  const char* formName;       // "TOBudzetDoch"
  const char* storedCaption;  // the window's caption before FormCreate
  const char* gridName;       // "cxGridBudzD"
  const char* memoryName;     // "MemBdochT"
  const char* noPostings;     // the warning of a run that found nothing on the realised side
  const char* reportTitle;    // ReportTitle of the printout
  int printCode;              // 220 or 221
  const char* reportNumber;   // "220a" or "220b"
  const char* emptyPrintout;  // the start of the box shown instead of an empty printout
  // The captions of "&Edytuj poz.", "&Realizacja", "&Kasuj" and "&Zakończ".
  const char* editCaption;
  const char* realiseCaption;
  const char* deleteCaption;
  const char* closeCaption;
  const char* printCaption;
  const char* newCaption;
  const char* helpCaption;

  // The plan table's layout (Bdoch.db or Bwyd.db).
  const db::TableDef& planLayout() const;
  // The caption the window gets when it is created, for the period and the company.
  std::string caption(const std::string& dateFrom, const std::string& dateTo, const std::string& company) const;
  // The box shown instead of a printout without rows.
  std::string emptyPrintoutText(const std::string& dateFrom, const std::string& dateTo) const;
};

const BudgetVariant& IncomeBudget();
const BudgetVariant& ExpenseBudget();

// The symbol of the one row a new plan table starts with.
inline constexpr const char* NewPlanSymbol = "100-";
// The explanation after a failed creation of the plan table, followed by the table's file name.
inline constexpr const char* PlanCreateFailedText = "Problem podczas próby utworzenia zbioru : ";
// The account name printed for a planned account that is not in the chart.
inline constexpr const char* NoAccountName = "< BRAK NAZWY >";

// Points `plan` at the plan table of `yearFolder` and opens it on SymbIdx. A missing table is first created
// complete with its one row "100-" (plan 0, realisation 0). Returns the text of the warning to show when the
// table could not be created or opened (the exception's text, a blank line, PlanCreateFailedText - or, for a
// table that is there but cannot be opened, db::CannotOpenTable - and the file name), the table then left
// closed; an empty text when it is open.
std::string OpenBudgetPlan(db::Table& plan, const BudgetVariant& variant, const std::string& yearFolder);

// Makes `memory` an empty memory copy of the plan (the fields above), open and ordered by SYMBOL.
void CreateBudgetMemoryTable(db::Dataset& memory);

// Fills `memory` with every row of `plan` (ID, SYMBOL, KWOTAPLAN) with KWOTAREAL, WN and MA at 0 and returns the
// sum of the planned amounts. `plan` keeps its position.
double LoadBudgetMemory(db::Dataset& memory, db::Dataset& plan);

// One posting line of the realisation: its two accounts and its amount.
struct BudgetPosting {
  std::string debit;   // KONTO1
  std::string credit;  // KONTO2
  double amount = 0;   // KWOTA
};

// The posting lines of Notyqj.db in `yearFolder` dated dateFrom..dateTo (texts "YYYY-MM-DD", both inclusive)
// whose KONTO1 or KONTO2 equals one of `symbols` whole and exactly, whatever their document, group or posting
// status, in the file's order. No symbols: no line. db::Error naming Notyqj.db when the file cannot be read.
std::vector<BudgetPosting> ReadBudgetPostings(const std::string& yearFolder, const std::vector<std::string>& symbols,
                                              const std::string& dateFrom, const std::string& dateTo);

// Counts each line once into `memory`. Income: the first row whose SYMBOL equals KONTO2 without regard to case
// gets the amount in KWOTAREAL and MA (and the realised total grows by it), then the first row of KONTO1 gets it
// in WN. Expense: KONTO1 feeds KWOTAREAL, WN and the total, KONTO2 feeds MA. Returns the realised total.
double ApplyBudgetPostings(db::Dataset& memory, const std::vector<BudgetPosting>& postings, BudgetKind kind);

// The realisation in percent of the plan total (rounded to cents); 0 when |plan total| <= 0.001.
double BudgetPercentOf(double realisedTotal, double planTotal);
// Whether a run found nothing on the realised side (|realised total| < 0.001).
bool NoBudgetPostings(double realisedTotal);

// The whole realisation of a plan for the period: the memory copy loaded from `plan` and the posting lines of
// `yearFolder` counted into it. The plan table itself is not changed.
struct BudgetRun {
  double planTotal = 0;
  double realisedTotal = 0;
  double percent = 0;       // BudgetPercentOf
  bool noPostings = false;  // NoBudgetPostings
};
BudgetRun RunBudgetRealisation(db::Dataset& memory, db::Dataset& plan, BudgetKind kind, const std::string& yearFolder,
                               const std::string& dateFrom, const std::string& dateTo);

// Fills the printout's detail table (made empty first: ID, SYMBOL, NAZWA, KWOTAPLAN, KWOTAREAL) with one row per
// memory row in its order; NAZWA is the account's name in `chart` (found without regard to case) or
// NoAccountName. `chart` keeps its position.
void FillBudgetDetail(db::Dataset& detail, db::Dataset& memory, db::Dataset& chart);

// Writes KWOTAREAL, WN and MA of every memory row into the plan row it was copied from (by ID, so that rows
// of the same symbol keep their own values), all rows in one transaction: on a failure none is written, the
// table is read again (left closed when it cannot be read) and db::Error is raised. `plan` keeps its position.
void WriteBackRealisation(db::Table& plan, db::Dataset& memory);
