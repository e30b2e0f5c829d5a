// The settlement window's operations on single rows, without widgets: link an unsettled entry to the current
// transaction in full or in part, detach a linked settlement, delete an unsettled entry, turn an entry into a
// transaction, delete a transaction, change a transaction's due date; and the window's write-back.
//
//   * They work on the lists the rebuild leaves open (Settlements): the transactions cdsTransRozT, the
//     settlements of the current transaction cdsRozliczT, and the account's unsettled entries cds0RozliczT,
//     which here is a second cursor over cdsRozliczT's rows (same rows, same change log), so that a link, which
//     adds a settlement and reduces or removes an entry, is one set of pending changes of Rozlicz.db.
//   * A posting line's rows (its transaction and its Rozlicz.db rows) never add up to more than the line's
//     amount: removing one of them sets the line back to unread (NRTRANS -1, ROZRACH empty) only when no other
//     row carries the line; otherwise the removed amount goes back to the line's unsettled entry and the line
//     keeps the number of a transaction still linked, or 0.
//   * Every write-back (the immediate one of a detach and of a transaction's deletion, the one before a report,
//     the one at close) is one write over Notyqj.db, Transroz.db and Rozlicz.db: all of the pending changes or
//     none; a failed write names the table and leaves the changes pending.
//
// The partial-link dialog and the due-date question are the window's: it hands them over as functions. The
// operations take the year (folder, prefixes, date order) and the counters of new rows from the Settlements
// they work with; after each one the settlement invariant of the current transaction is asserted.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Settlements.h"
#include "db/dataset.h"

// What the link operation hands to the partial-link dialog and gets back from it (with the dialog's verdict).
struct SettlementHandOver {
  double TransDebitBalance = 0;   // SALDOWN of the transaction: limit of the credit amount
  double TransCreditBalance = 0;  // SALDOMA: limit of the debit amount
  double EntryDebitAmount = 0;    // KWOTAWN of the entry
  double EntryCreditAmount = 0;   // KWOTAMA of the entry
  double SettleDebitAmount = 0;   // the amounts to settle
  double SettleCreditAmount = 0;
  std::string TransDocLabel;     // DOWOD of the transaction
  std::string EntryDocLabel;     // DOWOD of the entry
  bool SettleDebitSide = false;  // the dialog edits the debit amount
  bool AmountRefused = false;    // the dialog refused a typed amount
};
extern SettlementHandOver rozr2;

// Where an operation leaves the focus.
enum class SettlementFocus { Accounts, Transactions, Settlements, Entries };

namespace SettlementOperationTexts {
inline constexpr const char* ClosedTransaction =
    "Transakcja rozliczona. \rNie można wprowadzić rozliczenia do transakcji zamkniętej.\rUstaw się na szukanej "
    "transakcji nierozliczonej i powtórz rozliczenie.\rJeśli transakcji jeszcze nie wprowadzono, zapis musi "
    "pozostać w grupie nierozliczonych.";
inline constexpr const char* NoTransaction =
    "Brak transakcji. \rNie można wprowadzić rozliczenia przed utworzeniem transakcji.\rDo czasu wprowadzenia "
    "transakcji rozliczenia muszą pozostać w grupie nierozliczonych.";
inline constexpr const char* OtherLine =
    "Rozliczenie transakcji odnosiło się do innego zapisu. \rInformacja o numerze transakcji nie zostanie zapisana.";
inline constexpr const char* HasSettlements =
    "Transakcja powiązana jest z rozliczeniami.\r-Odłącz wszystkie rozliczenia dla wybranej transakcji.\r-Odłącz "
    "transakcję, którą następnie można usunąć.";
inline constexpr const char* NoTransactionData = "Brak danych transakcji dla wybranego konta.\rZmień konto.";
inline constexpr const char* EmptyDueDate =
    "Brak daty terminu płatności.\rPole nie może być puste.\rProgram pozostawi poprzednią wartość daty.";
inline constexpr const char* WrongSideCaption = "Uwaga błędna strona zapisu konta !";
inline constexpr const char* DueDateLabel = "Termin płatności";
inline constexpr const char* OverCreditBalance = " Kwota rozliczana nie może być większa od salda MA transakcji ";
inline constexpr const char* OverDebitBalance = " Kwota rozliczana nie może być większa od salda WN transakcji ";
}  // namespace SettlementOperationTexts

// The warning of a posting line that is gone, for the settlement's or entry's document `dowod`.
std::string MissingLineWarning(const std::string& dowod);
// The wrong-side warning of an entry of document `dowod` that cannot become a transaction.
std::string WrongSideWarning(const std::string& dowod, const std::string& r, const std::string& p);
// The partial-link dialog's check as the user leaves its debit (`debitEditor`) or credit amount editor with
// `typed`: both amounts to settle start again from 0; on the side the dialog edits, the typed amount rounded to
// the cent becomes the amount to settle unless it exceeds the transaction's opposite balance by more than
// 0.001: then it is refused (amount 0, AmountRefused set) and the warning's text is returned; else "".
std::string LeaveSettleAmount(bool debitEditor, double typed);

// A date YYYY-MM-DD in the user's order (year first or day first) with the program's separator.
std::string UserDate(const std::string& iso, bool yearFirst, const std::string& separator);

class SettlementActions {
 public:
  // Works on the datasets of `settlements` (left open by its rebuild) and the lists handed over; `entries`
  // becomes a cursor over the rows of `settlementRows`.
  SettlementActions(Settlements& settlements, db::Dataset& transactions, db::Dataset& settlementRows,
                    db::Dataset& entries, SettlementPrompts prompts);

  // Opens the unsettled entries (NRTRANS 0) of `account`; the rows stay those of the settlements' dataset.
  void ShowEntries(const std::string& account);

  // Shows the partial-link dialog modally: reads rozr2, leaves the amounts in it; true when it was accepted.
  // Without it every partial link is cancelled.
  std::function<bool()> SettleDialog;
  // Asks for the due date, `preset` shown (the user's date text); the date typed (YYYY-MM-DD, empty when the
  // box was emptied) when accepted, nothing when cancelled.
  std::function<std::optional<std::string>(const std::string& preset)> AskDueDate;

  // Links the current unsettled entry to the current transaction, in full or (through the dialog) in part.
  SettlementFocus LinkEntry();
  // Detaches the current settlement of the current transaction, which opens again; written back at once.
  SettlementFocus DetachSettlement();
  // Deletes the current unsettled entry.
  SettlementFocus DeleteEntry();
  // Turns the current unsettled entry into a transaction of its account (a debit on R, a credit on P).
  SettlementFocus EntryToTransaction();
  // Deletes the current transaction when it has no settlements; written back at once.
  SettlementFocus DeleteTransaction();
  // Changes the current transaction's due date through AskDueDate; an empty date is refused with a warning.
  void EditDueDate();

  // Writes every pending change of the lines, the transactions and the settlements in one write over the
  // three files; true when it was written (or nothing was pending). A failure names the table in a warning
  // and leaves all the changes pending.
  bool WriteBack();
  // The window's close: WriteBack, then the transactions and the settlements saved (all their rows, whatever
  // the lists show, pending changes included when the write failed) as cdsTransRozT.XML and cdsRozliczT.XML in
  // the year folder. True when everything was written and saved; each failure has its warning.
  bool CloseWriteBack();

 private:
  // The line of `idnoty` in cds2NotyT: its row, or -1.
  int lineRow(long long idnoty);
  void setLine(int row, long long nrtrans, bool clearSide);
  // After a row of the line `idnoty` was removed: the line goes back to unread when no row carries it any
  // more; otherwise the amounts removed (when any) go back to its unsettled entry and it keeps a transaction
  // still linked, or 0. False when the line is gone.
  bool releaseLine(long long idnoty, double wn, double ma,
                   const std::vector<std::pair<std::string, db::Value>>& entryFields);
  SettlementFocus afterTransactionsChange();
  // Why the current entry cannot be linked to the current transaction (the focus to go to, after the warning
  // where there is one); nothing when it can.
  std::optional<SettlementFocus> refuseLink();
  // The transaction's balance and the entry's amounts handed over in rozr2, the amounts to settle left there
  // (the whole entry, or through the dialog when the entry is above the balance); false when nothing is settled.
  bool chooseLinkAmounts();
  // The settlement row of the amounts in rozr2 added to the current transaction, its posting line marked and the
  // current entry reduced by them.
  void linkCurrentEntry();
  // The posting line `idnoty` carries the transaction `transNo` and the side that settled it.
  void markLineLinked(long long idnoty, long long transNo);
  // The current entry removed when settled in full, else left with the rest of its amounts.
  void reduceEntry();
  // The settlement invariant of the current transaction with the settlements cdsRozliczT shows for it.
  bool currentBalanceHolds() const;

  Settlements& s_;
  db::Dataset& trans_;
  db::Dataset& rozl_;
  db::Dataset& entries_;
  SettlementPrompts prompts_;
  db::Dataset allRozl_;   // every Rozlicz.db row, unfiltered
  db::Dataset allTrans_;  // every transaction, unfiltered
};
