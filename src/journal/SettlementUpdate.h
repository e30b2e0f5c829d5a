// The manual settlement update, without its window: taking the untaken posting lines of one settlement
// account into the settlements by hand.
//
//   * For the focused account the window lists the untaken lines (NRTRANS negative or empty) that can open a
//     transaction - documents of groups 10 to 29 and 70 to 78 with the account on the transaction side (debit
//     for customers, credit for suppliers), joined to their headers for the invoice number and the
//     registration date - and those that can settle one: the opening balance (group 00) and groups 30 to 68
//     with the account on the other side.
//   * Each action (a transaction settled at once by an entry of equal amount, an open transaction, an unlinked
//     settlement) writes its rows and its lines' NRTRANS as one write over Notyqj.db, Transroz.db and
//     Rozlicz.db: a stop or a failure leaves all of it or none of it, so a line never reads as untaken while
//     its row is in the tables. The numbers continue the window's counters (LastTransactionNo and
//     LastSettlementId, read from the tables as the window opens) and every row a file already holds.
//   * Opening prepares the tables: a missing Transroz.db is created with its row 0 (unless lines carry
//     transaction numbers: then it is named, and the settlement window offers to make the transactions again), a
//     missing Rozlicz.db with the rebuild's reset of the lines (in every year), and the counters are read from
//     the last rows. A table whose file is there but cannot be read is named and nothing is made or changed.
#pragma once

#include <string>
#include <string_view>

#include "Settlements.h"

namespace db {
class Query;
}

namespace SettlementUpdateTexts {
inline constexpr const char* Caption = "Uwaga !";
inline constexpr const char* UnequalAmounts = "Nierówne kwoty";
inline constexpr const char* CannotCreate = "Problem podczas próby utworzenia zbioru : ";
inline constexpr const char* CannotOpen = "Problem podczas próby otwarcia zbioru : ";
inline constexpr const char* CheckData = "Sprawdź poprawność, zwłaszcza ostatnio wprowadzanych danych.";
// After the message of a transaction table that is damaged or lost.
inline constexpr const char* RemakeInSettlementWindow =
    "Transakcje można też odtworzyć z zapisów księgowych\rw oknie Edycja rozrachunków (F5).";
}  // namespace SettlementUpdateTexts

// The warning of a transaction table `fileName` that is missing while posting lines carry transaction numbers:
// it is not made anew, and how to bring it back.
std::string LostTransactionsText(std::string_view fileName);

// Sets `query` (not opened) to the lines of the year folder that can open a transaction on `account`, for
// customers (on Wn) or suppliers (on Ma): documents of the groups 10 to 30 and 70 to 79 that have a header, not
// yet taken into a settlement, by DOWOD and LP; every field of the line and the header's DFAKTZ and DATAR.
void SetTransactionLines(db::Query& query, const std::string& yearFolder, bool customers, const std::string& account);
// Sets `query` (not opened) to the lines that can settle a transaction on `account` (customers on Ma, suppliers
// on Wn): groups 00 to 01 and 30 to 69, not yet taken, every field of the line; customers by DOWOD, suppliers by
// DOWOD and LP.
void SetEntryLines(db::Query& query, const std::string& yearFolder, bool customers, const std::string& account);

// The highest symbol of the account range of a prefix: the prefix, "-" and ten "Z".
std::string AccountRangeHigh(std::string_view prefix);

// The search text of the account list: the typed text up to the caret with every blank removed.
std::string AccountSearchText(std::string_view typed);

// Which of the three actions the two lists allow.
struct UpdateActions {
  bool settle = false;          // "&Rozlicz z transakcją": both lists hold rows
  bool addTransaction = false;  // "Dodaj transakcje": the transaction list holds rows
  bool addSettlement = false;   // "Dodaj rozliczenie": the entry list holds rows
};
UpdateActions ActionsFor(bool hasTransactionLines, bool hasEntryLines);

// A posting line as the lists show it.
struct UpdateLine {
  long long idnoty = 0;
  std::string dowod;
  std::string data;
  double kwota = 0;
  std::string opis;
};

// What an action did: whether it wrote, and the warning to show ("Uwaga !"), empty for none.
struct UpdateOutcome {
  bool written = false;
  std::string warning;
};

// Prepares the year's tables for the window: Transroz.db with its row 0 and Rozlicz.db (with the rebuild's
// reset of the lines) when missing, the posting lines readable, the counters from the last rows. Shows the
// failure through `prompts` and returns false when a table cannot be created or opened, when one is there but
// cannot be read (the damaged-table message), and when Transroz.db is missing while lines carry transaction
// numbers (LostTransactionsText); nothing is made or changed then.
bool PrepareSettlementUpdate(const SettlementYear& year, SettlementCounters& counters,
                             const SettlementPrompts& prompts);

// The actions write into the tables of `yearFolder` and advance `counters` when they commit (a failed action
// leaves them as they were).
//
// Settles the transaction line `transaction` with the entry `entry` of account `account`: when their amounts
// differ by 0.001 or more nothing is written ("Nierówne kwoty"); otherwise a closed transaction and a settled
// settlement with the next transaction number, both lines given that number, as one write.
UpdateOutcome SettleWithTransaction(const std::string& yearFolder, SettlementCounters& counters, bool customers,
                                    const std::string& account, const UpdateLine& transaction, const UpdateLine& entry);
// Takes `line` in as an open transaction of `account` with the next number, as one write.
UpdateOutcome AddTransaction(const std::string& yearFolder, SettlementCounters& counters, bool customers,
                             const std::string& account, const UpdateLine& line);
// Takes `entry` in as an unlinked settlement of `account` (NRTRANS 0 in the row and in the line), as one write.
UpdateOutcome AddSettlement(const std::string& yearFolder, SettlementCounters& counters, bool customers,
                            const std::string& account, const UpdateLine& entry);
