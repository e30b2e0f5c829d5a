// Settlements of receivables and payables, without their window: the two year tables, their rebuild from the
// journal and the rule that closes a transaction.
//
//   * Transroz.db holds one row per transaction (an amount due that a sales or purchase invoice or an
//     opening-balance line gave rise to), with row 0 "TRANSAKCJA-0" that collects nothing and is never shown;
//     Rozlicz.db one row per settlement (a payment or correction on the opposite side of the same account,
//     NRTRANS its transaction) or unsettled entry (NRTRANS 0). Both are derived from the posting lines of
//     Notyqj.db, whose NRTRANS and ROZRACH record whether and how a line has been read into them: NRTRANS null
//     or -1 not yet read, 0 read (an unsettled entry, or a line that is neither), N > 0 the own line of
//     transaction N or a settlement linked to it; ROZRACH "1" debit side, "2" credit side.
//   * An account is a settlement account when its symbol begins with the receivables prefix (R, customers) or
//     the payables prefix (P, suppliers) of the loaded year.
//   * The rebuild (Settlements::RefreshSettlements) brings the tables up to date with the journal: it creates
//     missing tables (never one whose file is there and cannot be read: a damaged Rozlicz.db is named and left
//     as it is, a damaged Transroz.db made again from the journal only when the user agrees), asks the user, turns new invoice and opening-balance lines into transactions (pass 1)
//     and the other new lines into settlements (pass 2). Everything one rebuild writes (new transaction and
//     settlement rows, closed transactions, the lines' NRTRANS and ROZRACH) reaches the three files together
//     or not at all, so a rebuild stopped half-way never leaves a line read twice or marked without its row.
//   * The closing rule (Settlements::RecalcTransactionBalance) adds up the current transaction with its
//     settlements and closes it when it balances.
//
// The settlement window owns one Settlements object for as long as it is open, hands it the data module's
// transaction and settlement components and the loaded year (SettlementYear: folder, prefixes, VAT status,
// deduction ratio), runs the rebuild as it opens and works on the datasets the rebuild leaves open. The numbers
// of new rows continue the object's counters. Messages and the question reach the user through
// SettlementPrompts. After every rebuild and every balance the settlement invariant is asserted: what is settled
// and what is open add up to the transaction's amount, to the cent (SettlementBalanceHolds).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "DocumentRecords.h"
#include "db/dataset.h"
#include "db/query.h"
#include "db/table.h"

namespace db {
class Error;
class MultiWrite;
}  // namespace db

// How the rebuild talks to the user.
struct SettlementPrompts {
  // A warning box (caption, text with lines joined by "\r").
  std::function<void(const std::string& caption, const std::string& text)> warning;
  // A question with the information icon and Yes and No; true for Yes.
  std::function<bool(const std::string& caption, const std::string& text)> askYesNo;
};

// The table files the settlements read and write, in the year folder.
namespace SettlementFiles {
inline constexpr const char* Transroz = "Transroz.db";
inline constexpr const char* Rozlicz = "Rozlicz.db";
inline constexpr const char* Notyqj = "Notyqj.db";
inline constexpr const char* Rejestrqj = "Rejestrqj.db";
}  // namespace SettlementFiles

// The texts of the rebuild.
namespace SettlementTexts {
inline constexpr const char* Caption = "Uwaga !";
inline constexpr const char* CreationFailed = "Wystąpił błąd przy tworzeniu zbioru : ";
inline constexpr const char* DatabaseFailed = "Wystąpił poważny błąd z bazą : ";
inline constexpr const char* NothingChanged = "Zapisy rozrachunkowe pozostały bez zmian.";
}  // namespace SettlementTexts

// The question of a transaction table `fileName` that is missing while posting lines carry transaction numbers,
// or that cannot be read (`damage`: its error's text; empty for a missing one): whether to make the transactions
// and settlements again from the journal, saying what that cannot bring back (the pairing of Rozlicz.db) and that
// No changes nothing.
std::string LostTransactionsQuestion(std::string_view fileName, std::string_view damage);

// The long warning of a document-header table that cannot be opened: `errorText`, then what it means.
std::string HeaderTableWarning(std::string_view errorText);

// The question the rebuild asks before it reads the journal, with the receivables prefix `r` and the payables
// prefix `p` filled in.
std::string RefreshQuestion(std::string_view r, std::string_view p);

// An SQL condition with the values bound to its ?1, ?2 ...
struct SqlCondition {
  std::string text;
  std::vector<db::Value> values;
};

// The posting lines that touch a settlement account: KONTO1 or KONTO2 between a prefix and that prefix followed
// by "-" and 16 "Z", in text order and bounds included, for the receivables prefix `r` and the payables prefix
// `p` (an empty prefix has no accounts).
SqlCondition SettlementLineCondition(std::string_view r, std::string_view p);

// Creates Transroz.db in `yearFolder` holding only its row 0 (db::TableBuild: the file appears complete or not
// at all, replacing a file of that name). Raises db::Error naming the file when it cannot be created.
void CreateTransrozTable(const std::string& yearFolder);
// Creates an empty Rozlicz.db in `yearFolder` in the same way.
void CreateRozliczTable(const std::string& yearFolder);

// The highest NRTRANS of Transroz.db (its last row in key order), 0 for an empty table. Raises db::Error.
int ReadLastTransactionNo(const std::string& yearFolder);

// The highest IDROZL of Rozlicz.db, 0 for an empty table. Raises db::Error.
int ReadLastSettlementId(const std::string& yearFolder);

// The loaded year as the settlements see it.
struct SettlementYear {
  std::string yearFolder;         // the company's folder of the year
  std::string receivablesPrefix;  // R: customers
  std::string payablesPrefix;     // P: suppliers
  std::string vatPayerCode;       // "0": a VAT payer
  double deductionRatio = 100;    // the deduction ratio of the year, in per cent
  // The due-date question's preset: the user's date order and separator, and the print date for an empty date.
  bool dateYearFirst = true;
  std::string dateSeparator = "-";
  std::string printDate;
};

// The highest numbers in use, which new rows continue: NRTRANS of Transroz.db and IDROZL of Rozlicz.db.
struct SettlementCounters {
  int LastTransactionNo = 0;
  int LastSettlementId = 0;
};

// A transaction's balance by the closing rule: the transaction's amounts (KWOTAWN, KWOTAMA) with the sums of its
// settlements, split into a one-sided balance (SALDOWN, SALDOMA) rounded to the cent, a side below 0.001 shown as 0.
struct TransactionBalance {
  double sumWn = 0, sumMa = 0;      // the settlements' sums
  double saldoWn = 0, saldoMa = 0;  // what is open
};
TransactionBalance BalanceOf(double transWn, double transMa, double sumWn, double sumMa);
// The invariant of a settled transaction: what its settlements settle (the credit sum less the debit sum) and what
// stays open (SALDOWN less SALDOMA) add up to the transaction's amount (KWOTAWN less KWOTAMA), to the cent.
bool SettlementBalanceHolds(double transWn, double transMa, const TransactionBalance& balance);

// The data module's components over the two tables (the settlement window hands them over).
struct SettlementComponents {
  db::Table& TransRozT;
  db::Dataset& cdsTransRozT;
  db::Table& RozliczT;
  db::Dataset& cdsRozliczT;  // detail of cdsTransRozT on NRTRANS
};

class Settlements {
 public:
  Settlements(SettlementComponents components, SettlementYear year);
  ~Settlements();
  Settlements(const Settlements&) = delete;
  Settlements& operator=(const Settlements&) = delete;

  // ---- the rebuild's working data, left open for the window's operations -----------------------------------
  db::Dataset cds2NotyRejT;  // document headers of the year (the fields the rules read), ordered by DOWOD
  db::Dataset cds2NotyT;     // posting lines on settlement accounts, in IDNOTY order

  // One row: ID, SUMAWN and SUMAMA (sums of the current transaction's settlements), SALDOWN and SALDOMA (its
  // debit and credit balance), shown "# ### ### ##0.00 ". The window opens it; the first balance creates it.
  db::Dataset MemSumarobT;

  // The year the rebuild and the operations work on.
  SettlementYear year;
  // The table files whose failure the rebuild has already shown (a window opening them after it says nothing
  // more about them).
  std::set<std::string> ReportedFiles;
  // While on, the closing rule closes a balanced transaction (off while the user merely scrolls).
  bool AutoClose = false;
  // The numbers of the rows written so far: the rebuild reads them from the tables, every new row advances them.
  SettlementCounters counters;
  // The sale whose other-transactions net gave the amount of a linked purchase's transaction, the last one the
  // rebuild looked up.
  std::string LinkedDocNumber;
  // Called at the end of every balance calculation, for the window's display.
  std::function<void()> BalanceChanged;

  // Brings Transroz.db and Rozlicz.db of the year up to date with its posting lines, for the prefixes, VAT
  // status and deduction ratio of the year. Sets the counters. Leaves cds2NotyRejT and cds2NotyT open, and when
  // the user let the rebuild run also cdsTransRozT (unfiltered, ordered by DOWOD) and its detail cdsRozliczT.
  // Nothing of a rebuild that fails is written, and nothing of it stays pending in the datasets; its message
  // names the table file.
  void RefreshSettlements(const SettlementPrompts& prompts);

  // The balance of the current transaction of cdsTransRozT with its settlements in cdsRozliczT, stored in
  // MemSumarobT; a balanced transaction is closed while AutoClose is on, and none is ever reopened here.
  void RecalcTransactionBalance();

  // Creates the missing Rozlicz.db of the year with the same reset of the posting lines as the rebuild makes
  // when it creates it (every settlement line read afresh, a transaction whose own line still carries its
  // number kept and reopened): the reset as one write over Notyqj.db and Transroz.db, then the table made whole;
  // a run stopped between them finds the table missing and resets again, which changes nothing more. Sets
  // LastSettlementId to 0. Transroz.db must be there. Raises db::Error naming the file.
  void CreateSettlementTable();

  // Some posting line on a settlement account carries a transaction number (above 0); the lines are loaded into
  // cds2NotyT first when they are not. Raises db::Error when they cannot be read.
  bool LinesCarryTransactions();

 private:
  // A transaction as pass 2 looks it up: the first row of its document.
  struct TransactionKey {
    db::Value nrtrans;
    std::string konto;
    double amount;  // KWOTAWN + KWOTAMA
  };
  // The side and settlement account of the line being read.
  struct Side {
    bool debit;
    std::string account;
  };

  void openHeaders(const SettlementPrompts& prompts);
  void openLines();
  // The two tables looked at once each: a transaction table that is damaged, or missing while lines carry
  // transaction numbers, made again from the journal when the user agrees; a damaged Rozlicz.db named and left
  // as it is; a missing table made (Rozlicz.db after the reset of the lines, `unread` then set); the counters
  // read. False, after the message or the answer No, when the rebuild is not to go on; nothing changed then.
  bool prepareTables(const SettlementPrompts& prompts, bool& unread);
  // Creates Transroz.db or Rozlicz.db; false after the warning naming it when it cannot be made.
  bool createTable(const SettlementPrompts& prompts, const char* fileName);
  // Both tables made anew and every settlement line read again (the transactions lost): Rozlicz.db, the lines,
  // then Transroz.db. False after the warning when a step fails.
  bool remakeFromJournal(const SettlementPrompts& prompts);
  // The reset of the lines that goes with a new Rozlicz.db, as one write (lines marked unread first when
  // `unread`). Raises db::Error; the lines' changes then stay in cds2NotyT for reloadLines.
  void resetLinesForSettlementTable(bool unread);
  std::map<int, std::pair<long long, bool>> fileTransactions() const;
  void resetLines(db::MultiWrite& w, const std::map<int, std::pair<long long, bool>>& transactions);
  // The rebuild's one write over Notyqj.db, Transroz.db and Rozlicz.db.
  std::unique_ptr<db::MultiWrite> newRebuildWrite() const;
  // The rebuild after the tables are ready: the question asked, the two passes run and everything written at
  // once (the lines marked unread first when `unread`, also when the answer is No). False when it ended before
  // the transactions were opened (the user said No, or they cannot be opened); a write failure raises db::Error.
  bool rebuildTables(const SettlementPrompts& prompts, bool unread);
  // The lines' changes (marked unread first when `unread`) posted and applied last, and `w` committed.
  void commitWrite(db::MultiWrite& w, bool unread);
  // After a failed write: the counters and the lines as the files hold them.
  void restoreAfterFailure(int lastTransactionNo);
  bool openTransactions(const SettlementPrompts& prompts);
  void openSettlements(const SettlementPrompts& prompts);
  void pass1(db::MultiWrite& w);
  void pass2(db::MultiWrite& w);
  void AppendSettlement(db::MultiWrite& w, bool linked);
  double transactionAmount(int group, const std::string& docNumber, double kwota, int headerRow);
  std::string dueDate(int group, const std::string& data, int headerRow) const;
  int headerRow(const std::string& docNumber) const;
  void loadLinkedDocuments();
  void markUnread();
  // The passes read a line's NRTRANS through nrtrans() and change it through setLine(); postLines() then
  // posts the changes to cds2NotyT.
  db::Value nrtrans(int row) const;
  void setLine(int row, long long nrtrans, const char* rozrach);
  void postLines();
  void reloadLines();
  // The failure's warning naming the table file (the error's, else `file`), saying that the settlements stayed
  // as they were when `unchanged`.
  void reportFailure(const SettlementPrompts& prompts, const db::Error& e, const std::string& file,
                     bool unchanged = true);
  bool onR(std::string_view account) const;
  bool onP(std::string_view account) const;
  // Asserts the settlement invariant of every transaction of cdsTransRozT with its rows of Rozlicz.db.
  void assertBalances() const;

  SettlementComponents c_;
  db::Query headerQuery_;  // the providers of the working datasets
  db::Table lineTable_;
  std::unordered_map<std::string, int> headerRows_;               // DOWOD -> row of cds2NotyRejT
  std::unordered_map<std::string, std::string> linkedDocuments_;  // Dok_wewn.db: DowodWewn -> Dowod
  bool linkedDocumentsLoaded_ = false;
  std::unordered_map<std::string, TransactionKey> firstTransaction_;  // by DOWOD
  bool transactionsWritten_ = false;  // the passes or the reset changed rows of Transroz.db

  // The fields of cds2NotyRejT and cds2NotyT, resolved as they open.
  std::optional<HeaderFields> h_;
  std::optional<LineFields> l_;

  // The changes of the lines of cds2NotyT by row (ROZRACH null: unchanged).
  struct LineChange {
    bool changed = false;
    long long nrtrans = 0;
    const char* rozrach = nullptr;
  };
  std::vector<LineChange> lineChanges_;

  // The line pass 2 reads, its link number and its side (AppendSettlement writes them).
  int lineRow_ = -1;
  long long linkNo_ = 0;
  Side side_{};
};
