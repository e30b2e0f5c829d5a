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
//     missing tables, asks the user, turns new invoice and opening-balance lines into transactions (pass 1)
//     and the other new lines into settlements (pass 2). Everything one rebuild writes (new transaction and
//     settlement rows, closed transactions, the lines' NRTRANS and ROZRACH) reaches the three files together
//     or not at all, so a rebuild stopped half-way never leaves a line read twice or marked without its row.
//   * The closing rule (Settlements::RecalcTransactionBalance) adds up the current transaction with its
//     settlements and closes it when it balances.
//
// The settlement window owns one Settlements object for as long as it is open, hands it the data module's
// transaction and settlement components, runs the rebuild as it opens and works on the datasets the rebuild
// leaves open. Messages and the question reach the user through SettlementPrompts.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/dataset.h"
#include "db/query.h"
#include "db/table.h"

namespace db {
class MultiWrite;
}

// How the rebuild talks to the user.
struct SettlementPrompts {
  // A warning box (caption, text with lines joined by "\r").
  std::function<void(const std::string& caption, const std::string& text)> warning;
  // A question with the information icon and Yes and No; true for Yes.
  std::function<bool(const std::string& caption, const std::string& text)> askYesNo;
};

// The texts of the rebuild.
namespace SettlementTexts {
inline constexpr const char* Caption = "Uwaga !";
inline constexpr const char* CreationFailed = "Wystąpił błąd przy tworzeniu zbioru : ";
inline constexpr const char* DatabaseFailed = "Wystąpił poważny błąd z bazą : ";
inline constexpr const char* NothingChanged = "Zapisy rozrachunkowe pozostały bez zmian.";
}  // namespace SettlementTexts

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

// The group of a document: the number its first two characters form ("00" for the opening balance); -1 when
// they are not digits.
int DocumentGroup(std::string_view docNumber);

// Creates Transroz.db in `yearFolder` holding only its row 0, as one write: the file appears complete or not
// at all. Raises db::Error naming the file when it cannot be created.
void CreateTransrozTable(const std::string& yearFolder);

// The highest NRTRANS of Transroz.db (its last row in key order), 0 for an empty table. Raises db::Error.
int ReadLastTransactionNo(const std::string& yearFolder);

// The highest IDROZL of Rozlicz.db, 0 for an empty table. Raises db::Error.
int ReadLastSettlementId(const std::string& yearFolder);

// The data module's components over the two tables (the settlement window hands them over).
struct SettlementComponents {
  db::Table& TransRozT;
  db::Dataset& cdsTransRozT;
  db::Table& RozliczT;
  db::Dataset& cdsRozliczT;  // detail of cdsTransRozT on NRTRANS
};

class Settlements {
 public:
  explicit Settlements(SettlementComponents components);
  ~Settlements();
  Settlements(const Settlements&) = delete;
  Settlements& operator=(const Settlements&) = delete;

  // ---- the rebuild's working data, left open for the window's operations -----------------------------------
  db::Dataset cds2NotyRejT;  // document headers of the year (the fields the rules read), ordered by DOWOD
  db::Dataset cds2NotyT;     // posting lines on settlement accounts, in IDNOTY order

  // One row: ID, SUMAWN and SUMAMA (sums of the current transaction's settlements), SALDOWN and SALDOMA (its
  // debit and credit balance), shown "# ### ### ##0.00 ". The window opens it; the first balance creates it.
  db::Dataset MemSumarobT;

  // While on, the closing rule closes a balanced transaction (off while the user merely scrolls).
  bool AutoClose = false;
  // Called at the end of every balance calculation, for the window's display.
  std::function<void()> BalanceChanged;

  // Brings Transroz.db and Rozlicz.db of the loaded year (CompanyFolder, YearText) up to date with its posting
  // lines, for the prefixes, VAT status and deduction ratio of the year. Sets LastTransactionNo and
  // LastSettlementId. Leaves cds2NotyRejT and cds2NotyT open, and when the user let the rebuild run also
  // cdsTransRozT (unfiltered, ordered by DOWOD) and its detail cdsRozliczT. Nothing of a rebuild that fails is
  // written, and nothing of it stays pending in the datasets; its message names the table file.
  void RefreshSettlements(const SettlementPrompts& prompts);

  // The balance of the current transaction of cdsTransRozT with its settlements in cdsRozliczT, stored in
  // MemSumarobT; a balanced transaction is closed while AutoClose is on, and none is ever reopened here.
  void RecalcTransactionBalance();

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
  bool prepareTransroz(const SettlementPrompts& prompts);
  std::map<int, std::pair<long long, bool>> fileTransactions() const;
  void resetLines(db::MultiWrite& w, const std::map<int, std::pair<long long, bool>>& transactions);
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
  void reportFailure(const SettlementPrompts& prompts, const std::exception& e, const std::string& file);

  SettlementComponents c_;
  std::string yearFolder_;
  db::Query headerQuery_;  // the providers of the working datasets
  db::Table lineTable_;
  std::unordered_map<std::string, int> headerRows_;               // DOWOD -> row of cds2NotyRejT
  std::unordered_map<std::string, std::string> linkedDocuments_;  // Dok_wewn.db: DowodWewn -> Dowod
  bool linkedDocumentsLoaded_ = false;
  std::unordered_map<std::string, TransactionKey> firstTransaction_;  // by DOWOD
  std::set<int> droppedTransactions_;  // removed with the reset of a lost Rozlicz.db
  bool transactionsWritten_ = false;

  // Field positions of cds2NotyRejT: DSTRANSPOZ, DATAZ, DSPOZOSN; the six nets; the four VAT amounts,
  // DSPOZOSN and DSPOZOSV.
  int hDstranspoz_ = 0, hDataz_ = 0, hDspozosn_ = 0;
  std::vector<int> hNets_, hVats_;
  // Field positions of cds2NotyT.
  int fIdnoty_ = 0, fDowod_ = 0, fData_ = 0, fKonto1_ = 0, fKonto2_ = 0, fKwota_ = 0, fOpis_ = 0, fRozrach_ = 0,
      fNrtrans_ = 0;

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
