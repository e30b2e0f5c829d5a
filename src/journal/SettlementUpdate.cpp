// The manual settlement update: its two line queries, the preparation of the tables and the three actions.
#include "SettlementUpdate.h"

#include <cassert>
#include <cmath>
#include <vector>

#include "db/error.h"
#include "db/multiwrite.h"
#include "db/query.h"
#include "db/table.h"
#include "db/tablebuild.h"
#include "CompanyYear.h"

namespace {

// Untaken: NRTRANS negative or empty.

std::string failureText(const db::Error& e) {
  // An error that names no table is put down to Notyqj.db, so the message has a file name in
  // either case.
  const std::string file = e.tableFile().empty() ? SettlementFiles::Notyqj : e.tableFile();
  return std::string(e.what()) + "\r\r" + SettlementTexts::DatabaseFailed + "\"" + file + "\"\r" +
         SettlementTexts::NothingChanged;
}

std::string missingLineText(const std::string& dowod) {
  return std::string("Nie można zapisać zmian w bazie Notyqj.db\rBrak rekordu w zbiorze Notyqj.db dla dowodu: ") +
         dowod + "\rDowód, po zmianie zapisów księgowych mógł zostać usunięty.";
}

// One row is enough for the answer. A read failure raises db::Error, which runAction turns into
// its failure text, so it is not mistaken for a missing line.
bool lineExists(const std::string& yearFolder, long long idnoty) {
  BooksSelection s;
  s.lineId = idnoty;
  const BooksReader books(yearFolder);
  return books.lines(s).next();
}

// One action: the rows `write` appends, then NRTRANS of each line that still exists, as one write; the
// counters move on only when it commits.
struct LineMark {
  // Points at the caller's line without owning it; the line must outlive the runAction call.
  const UpdateLine* line;
  // Starts at 0 and is filled in by the action's `write` once the number is known; 0 stays for an
  // unlinked settlement.
  long long nrtrans;
};

// `write` gets the open MultiWrite and appends the rows through the functions below, which advance
// `counters` as they go. It may also fill in the numbers of `marks`: the caller's lambda holds the
// same vector that this function reads afterwards, so `marks` must stay a reference.
template <typename Rows>
UpdateOutcome runAction(const std::string& yearFolder, SettlementCounters& counters, const std::vector<LineMark>& marks,
                        Rows&& write) {
  UpdateOutcome out;
  // Kept because the append functions move the counters before the commit; the catch below puts
  // them back.
  const SettlementCounters before = counters;
  try {
    std::vector<bool> present;
    // Looked up for all the lines before the write is opened; `present[i]` belongs to `marks[i]`.
    for (const LineMark& m : marks) present.push_back(lineExists(yearFolder, m.line->idnoty));
    db::MultiWrite w(yearFolder, {SettlementFiles::Notyqj, SettlementFiles::Transroz, SettlementFiles::Rozlicz});
    // Must come before the loop over the marks: until it has run, their numbers are still 0.
    write(w);
    for (std::size_t i = 0; i < marks.size(); ++i) {
      if (present[i]) {
        w.update(SettlementFiles::Notyqj, marks[i].line->idnoty, {{"NRTRANS", marks[i].nrtrans}});
      } else {
        // A line deleted meanwhile does not stop the action: the rows and the other line's number
        // are still written, and the outcome is written with a warning. Two missing lines give two
        // texts, parted by a blank line.
        if (!out.warning.empty()) out.warning += "\r\r";
        out.warning += missingLineText(marks[i].line->dowod);
      }
    }
    w.commit();
    out.written = true;
  } catch (const db::Error& e) {
    counters = before;
    out.written = false;
    // Replaces any missing-line texts gathered so far, since they speak of a write that did not
    // take place.
    out.warning = failureText(e);
  }
  return out;
}

// The next number of a table: one above the shared counter, and above every row the file holds.
long long nextKey(db::MultiWrite& w, const char* file, int counter) {
  // An empty table has no last key and counts as 0. Counter 7 with a last row 9 gives 10; counter
  // 12 with a last row 9 gives 13, so a number taken earlier is not given out twice.
  const db::Value last = w.lastKey(file);
  const long long inFile = last.isNull() ? 0 : last.asInteger();
  return std::max<long long>(counter, inFile) + 1;
}

// The amount goes to Wn for customers and to Ma for suppliers, with 0 on the other side. The line
// has no due date of its own here, so TERMINPL repeats the document date.
void appendTransaction(db::MultiWrite& w, SettlementCounters& counters, bool customers, const std::string& account,
                       const UpdateLine& line, bool settled) {
  const long long no = nextKey(w, SettlementFiles::Transroz, counters.LastTransactionNo);
  w.append(SettlementFiles::Transroz, {{"NRTRANS", no},
                                       {"CHECKROZL", settled},
                                       {"DOWOD", line.dowod},
                                       {"DATAD", line.data},
                                       {"TERMINPL", line.data},
                                       {"KWOTAWN", customers ? line.kwota : 0.0},
                                       {"KWOTAMA", customers ? 0.0 : line.kwota},
                                       {"OPIS", line.opis},
                                       {"KONTO", account},
                                       {"IDNOTY", line.idnoty}});
  // Advanced before the commit so that the calling action can read the new number from the
  // counter.
  counters.LastTransactionNo = static_cast<int>(no);
}

// The mirror of appendTransaction: a customer's payment stands on Ma, a supplier's on Wn, so that
// it offsets the transaction. `nrtrans` 0 leaves the row unlinked.
void appendSettlement(db::MultiWrite& w, SettlementCounters& counters, bool customers, const std::string& account,
                      const UpdateLine& entry, long long nrtrans, bool settled) {
  const long long id = nextKey(w, SettlementFiles::Rozlicz, counters.LastSettlementId);
  w.append(SettlementFiles::Rozlicz, {{"IDROZL", id},
                                      {"NRTRANS", nrtrans},
                                      {"CHECKROZL", settled},
                                      {"DOWOD", entry.dowod},
                                      {"DATAD", entry.data},
                                      {"TERMINPL", entry.data},
                                      {"KWOTAWN", customers ? 0.0 : entry.kwota},
                                      {"KWOTAMA", customers ? entry.kwota : 0.0},
                                      {"OPIS", entry.opis},
                                      {"KONTO", account},
                                      {"IDNOTY", entry.idnoty}});
  counters.LastSettlementId = static_cast<int>(id);
}

}  // namespace

void SetTransactionLines(db::Query& query, const std::string& yearFolder, bool customers, const std::string& account) {
  BooksSelection s;
  (customers ? s.debitAccount : s.creditAccount) = account;
  // As text "*" sorts before the digits, so "29-001" lies between "10-*" and "30-*", while
  // "30-001" lies above them and belongs to the entry list.
  s.groups = {{"10-*", "30-*"}, {"70-*", "79-*"}};
  s.untakenOnly = true;
  s.headerRequired = true;
  s.order = BooksSelection::Order::NumberLp;
  BooksReader(yearFolder).LinesQuery(query, s, LineInvoice);
}

void SetEntryLines(db::Query& query, const std::string& yearFolder, bool customers, const std::string& account) {
  BooksSelection s;
  (customers ? s.creditAccount : s.debitAccount) = account;
  // The second range starts where the first one of the transaction list ends, and stops below
  // "70-*", so the two lists share no group.
  s.groups = {{"00-*", "01-*"}, {"30-*", "69-*"}};
  s.untakenOnly = true;
  s.order = customers ? BooksSelection::Order::Number : BooksSelection::Order::NumberLp;
  BooksReader(yearFolder).LinesQuery(query, s);
}

// "Z" sorts after the digits as text: for the prefix "201" the result "201-ZZZZZZZZZZ" lies above
// "201-00015".
std::string AccountRangeHigh(std::string_view prefix) { return std::string(prefix) + "-ZZZZZZZZZZ"; }

// Blanks inside the text go too: "201 - 15" becomes "201-15". Other white space stays.
std::string AccountSearchText(std::string_view typed) {
  std::string s;
  for (char c : typed)
    if (c != ' ') s += c;
  return s;
}

std::string LostTransactionsText(std::string_view fileName) {
  return "Brak tabeli transakcji rozrachunkowych " + std::string(fileName) +
         ",\ra zapisy księgowe mają numery transakcji.\rZbioru nie utworzono na nowo - zapisy wskazywałyby "
         "transakcje, których nie ma.\r\rOdtwórz go z kopii zapasowej.\r" +
         SettlementUpdateTexts::RemakeInSettlementWindow;
}

UpdateActions ActionsFor(bool hasTransactionLines, bool hasEntryLines) {
  // The values follow the field order of UpdateActions; a field added or moved there must be
  // matched here.
  return {hasTransactionLines && hasEntryLines, hasTransactionLines, hasEntryLines};
}

// The order matters: the lines must be readable, leftover builds are recovered, both files are
// looked at, Transroz.db is made if missing, its last number is read, and Rozlicz.db comes last
// because its reset works on the rows of Transroz.db.
bool PrepareSettlementUpdate(const SettlementYear& year, SettlementCounters& counters,
                             const SettlementPrompts& prompts) {
  using namespace SettlementUpdateTexts;
  using State = db::Table::FileState;
  const std::string& yearFolder = year.yearFolder;
  // The working datasets of the settlements: the lines on settlement accounts, for the reset of a new Rozlicz.db.
  db::Table transRozT, rozliczT;
  db::Dataset cdsTransRozT, cdsRozliczT;
  // Opens no table by itself; the calls below load the lines when they first need them. It has
  // counters of its own, apart from the caller's `counters`.
  Settlements s({transRozT, cdsTransRozT, rozliczT, cdsRozliczT}, year);
  try {
    // The line table opens (no line read).
    BooksSelection none;
    none.rowFirst = -1;
    none.rowEnd = -1;
    const BooksReader books(yearFolder);
    // Whether a row comes back does not matter; the call is there for the db::Error it raises when
    // the table cannot be read.
    books.lines(none).next();
  } catch (const db::Error& e) {
    prompts.warning(Caption, std::string(e.what()) + "\r\r" + CannotOpen + SettlementFiles::Notyqj + "\r" + CheckData);
    return false;
  }
  // Each table looked at once; a build a killed run left is finished or discarded first. A table that is there
  // but cannot be read is named and nothing is made or changed.
  for (const char* f : {SettlementFiles::Transroz, SettlementFiles::Rozlicz}) (void)db::TableBuild::recover(yearFolder, f);
  const db::Table::FileLook transactions = db::Table(yearFolder, SettlementFiles::Transroz).fileState();
  const db::Table::FileLook settlements = db::Table(yearFolder, SettlementFiles::Rozlicz).fileState();
  if (transactions == State::Damaged)
    prompts.warning(Caption, DamagedTableMessage(transactions.error().what(), SettlementFiles::Transroz) + "\r" +
                                 RemakeInSettlementWindow);
  if (settlements == State::Damaged)
    prompts.warning(Caption, DamagedTableMessage(settlements.error().what(), SettlementFiles::Rozlicz));
  // Returns after both checks, so that two damaged tables give two warnings.
  if (transactions == State::Damaged || settlements == State::Damaged) return false;
  if (transactions == State::Missing) {
    // Lines that carry transaction numbers point at transactions that are gone: an empty table would leave them
    // pointing nowhere for good. The settlement window makes them again from the journal when asked.
    try {
      // Looks at the lines on the year's settlement accounts; a number above 0 counts, while 0, a
      // negative one or an empty one does not.
      if (s.LinesCarryTransactions()) {
        prompts.warning(Caption, LostTransactionsText(SettlementFiles::Transroz));
        return false;
      }
    } catch (const db::Error& e) {
      prompts.warning(Caption, std::string(e.what()) + "\r\r" + CannotOpen + SettlementFiles::Notyqj + "\r" + CheckData);
      return false;
    }
    try {
      CreateTransrozTable(yearFolder);
    } catch (const db::Error& e) {
      prompts.warning(Caption, std::string(e.what()) + "\r\r" + CannotCreate + SettlementFiles::Transroz);
      return false;
    }
  }
  try {
    // Read before the reset below, which may remove transactions whose line no longer carries
    // their number. If the removed one is 40 and the last, the next is still 41.
    counters.LastTransactionNo = ReadLastTransactionNo(yearFolder);
  } catch (const db::Error& e) {
    prompts.warning(Caption,
                    std::string(e.what()) + "\r\r" + CannotOpen + SettlementFiles::Transroz + "\r" + CheckData);
    return false;
  }
  if (settlements == State::Present) {
    try {
      counters.LastSettlementId = ReadLastSettlementId(yearFolder);
    } catch (const db::Error& e) {
      prompts.warning(Caption,
                      std::string(e.what()) + "\r\r" + CannotOpen + SettlementFiles::Rozlicz + "\r" + CheckData);
      return false;
    }
    return true;
  }
  // Created with the rebuild's own reset, so that its lines are read again here and in the settlement window.
  try {
    // Sets the lines back to -1, except the own line of a transaction that still carries its
    // number, and reopens such transactions if closed. The reset is committed before the file is
    // made: a run stopped between the two finds Rozlicz.db missing and repeats it.
    s.CreateSettlementTable();
    // CreateSettlementTable leaves 0 here, so the first settlement gets number 1.
    counters.LastSettlementId = s.counters.LastSettlementId;
  } catch (const db::Error& e) {
    prompts.warning(Caption, std::string(e.what()) + "\r\r" + CannotCreate + SettlementFiles::Rozlicz);
    return false;
  }
  return true;
}

UpdateOutcome SettleWithTransaction(const std::string& yearFolder, SettlementCounters& counters, bool customers,
                                    const std::string& account, const UpdateLine& transaction,
                                    const UpdateLine& entry) {
  // Amounts a grosz apart differ by 0.01 and are refused; the margin of 0.001 lets through the
  // rounding noise of doubles. Nothing has been numbered yet, so the counters stand.
  if (std::fabs(transaction.kwota - entry.kwota) >= 0.001) return {false, SettlementUpdateTexts::UnequalAmounts};
#ifndef NDEBUG
  // The transaction is written closed: its one settlement settles all of it and nothing stays open.
  const double transWn = customers ? transaction.kwota : 0.0, transMa = customers ? 0.0 : transaction.kwota;
  // For a customer's 100.00 paid with 100.00, Wn holds the transaction's 100.00 and Ma the entry's
  // 100.00, which leaves 0 on both sides.
  const TransactionBalance closed =
      BalanceOf(transWn, transMa, customers ? 0.0 : entry.kwota, customers ? entry.kwota : 0.0);
  assert(SettlementBalanceHolds(transWn, transMa, closed) && closed.saldoWn == 0 && closed.saldoMa == 0);
#endif
  std::vector<LineMark> marks{{&transaction, 0}, {&entry, 0}};
  return runAction(yearFolder, counters, marks, [&](db::MultiWrite& w) {
    appendTransaction(w, counters, customers, account, transaction, true);
    // Read back from the counter just advanced, so the settlement row and both lines carry the
    // number of the row appended above.
    const long long no = counters.LastTransactionNo;
    marks[0].nrtrans = marks[1].nrtrans = no;
    appendSettlement(w, counters, customers, account, entry, no, true);
  });
}

UpdateOutcome AddTransaction(const std::string& yearFolder, SettlementCounters& counters, bool customers,
                             const std::string& account, const UpdateLine& line) {
  std::vector<LineMark> marks{{&line, 0}};
  return runAction(yearFolder, counters, marks, [&](db::MultiWrite& w) {
    // Written open, with no settlement row beside it; the line takes the new number, and the
    // rebuild's first pass then skips it.
    appendTransaction(w, counters, customers, account, line, false);
    marks[0].nrtrans = counters.LastTransactionNo;
  });
}

UpdateOutcome AddSettlement(const std::string& yearFolder, SettlementCounters& counters, bool customers,
                            const std::string& account, const UpdateLine& entry) {
  // The mark keeps its 0. That is neither negative nor empty, so the line leaves the untaken
  // lists, and the rebuild's second pass treats it as read before.
  std::vector<LineMark> marks{{&entry, 0}};
  return runAction(yearFolder, counters, marks,
                   [&](db::MultiWrite& w) { appendSettlement(w, counters, customers, account, entry, 0, false); });
}
