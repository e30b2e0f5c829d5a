// The settlement operations and the window's one write-back.
#include "SettlementOperations.h"
#include "text/strings.h"

#include <cassert>
#include <cmath>

#include "Wfkproc.h"
#include "DocumentGroups.h"
#include "db/error.h"
#include "db/multiwrite.h"
#include "db/packet.h"

// Moves amounts between a posting line's unsettled entry, its settlements and its transaction, and
// writes the result to three tables at once. The operations edit shared in-memory datasets, so a
// change made through one cursor is seen by the others, and it stays pending until WriteBack. A
// link passes its limits and amounts through `rozr2`, which chooseLinkAmounts fills, the dialog
// may change, and linkCurrentEntry and its helpers read. Removals go the other way: the row is
// removed first, then releaseLine looks at what still carries the line and decides its new state.
SettlementHandOver rozr2;

namespace {

using db::Value;
using Fields = std::vector<std::pair<std::string, Value>>;

constexpr const char* Caption = "Uwaga !";

// The fields an unsettled entry takes from a row of the same posting line.
Fields entryFields(const db::Dataset& d) {
  // IDNOTY ties the copy to its posting line. The amounts, NRTRANS and CHECKROZL are left out
  // because the callers set them to values of their own.
  Fields f;
  for (const char* name : {"DOWOD", "DATAD", "TERMINPL", "OPIS", "KONTO", "IDNOTY"})
    f.emplace_back(name, d.field(name));
  return f;
}

}  // namespace

std::string MissingLineWarning(const std::string& dowod) {
  return "Nie można zapisać zmian w bazie Notyqj.db\rBrak rekordu w zbiorze Notyqj.db dla dowodu: " + dowod +
         "\rDowód, po zmianie zapisów księgowych mógł zostać usunięty.";
}

std::string WrongSideWarning(const std::string& dowod, const std::string& r, const std::string& p) {
  return "Zamiana zapisu na transakcję niemożliwa z dowodu " + dowod +
         "\r\rTransakcje dodają się automatycznie z dowodów gr.0,10 .. 14,20 ..27,70 \r\rFunkcja pozwala utworzyć "
         "transakcje z pozostałych grup \rzgodnie z zasadą dla kont: \r" +
         r + "  strona WN  transakcje SPRZEDAŻY\r" + p +
         "  strona MA  transakcje ZAKUPÓW\r\rPozostałe zapisy traktowane są jako rozliczenia transakcji.";
}

std::string LeaveSettleAmount(bool debitEditor, double typed) {
  rozr2.SettleDebitAmount = 0;
  rozr2.SettleCreditAmount = 0;
  // Leaving the editor of the side not being settled still clears both amounts, but is no error.
  if (debitEditor != rozr2.SettleDebitSide) return {};
  // Rounding comes before the check: against a balance of 100.00, a typed 100.004 becomes 100.00
  // and is accepted, while 100.006 becomes 100.01 and is refused.
  const double amount = RoundAmount(-2, typed);
  const double limit = debitEditor ? rozr2.TransCreditBalance : rozr2.TransDebitBalance;
  if (amount - limit > 0.001) {
    rozr2.AmountRefused = true;
    return debitEditor ? SettlementOperationTexts::OverCreditBalance : SettlementOperationTexts::OverDebitBalance;
  }
  (debitEditor ? rozr2.SettleDebitAmount : rozr2.SettleCreditAmount) = amount;
  return {};
}

std::string UserDate(const std::string& iso, bool yearFirst, const std::string& separator) {
  // Shorter text, the empty one included, is returned unchanged. Otherwise the parts are cut by
  // position without checking them: 2024-03-05 with "." gives 05.03.2024 day first, and anything
  // after the tenth character is dropped.
  if (iso.size() < 10) return iso;
  const std::string y = iso.substr(0, 4), m = iso.substr(5, 2), d = iso.substr(8, 2);
  return yearFirst ? y + separator + m + separator + d : d + separator + m + separator + y;
}

// Keeps references to the datasets, which must therefore outlive this object. The clones are made
// here once, so the settlements and transactions have to be open already; a list that is closed
// now leaves its clone closed, and the operations test for that.
SettlementActions::SettlementActions(Settlements& settlements, db::Dataset& transactions, db::Dataset& settlementRows,
                                     db::Dataset& entries, SettlementPrompts prompts)
    : s_(settlements), trans_(transactions), rozl_(settlementRows), entries_(entries), prompts_(std::move(prompts)) {
  if (rozl_.isOpen()) {
    allRozl_.cloneCursor(rozl_);
    entries_.cloneCursor(rozl_);
    entries_.setIndexFieldNames("DATAD;IDROZL");
    // Until ShowEntries names an account, the filter matches only entries without one, so the list
    // does not start with the entries of every account.
    entries_.setFilter("[NRTRANS] = 0 and [KONTO] = ''");
    entries_.setFiltered(true);
  }
  if (trans_.isOpen()) allTrans_.cloneCursor(trans_);
}

void SettlementActions::ShowEntries(const std::string& account) {
  if (!entries_.isOpen()) return;
  entries_.setFilter("[NRTRANS] = 0 and [KONTO] = " + db::quoteLiteral(account));
  entries_.setFiltered(true);
  // With the index on DATAD and IDROZL, the first row is the account's oldest entry.
  entries_.first();
}

int SettlementActions::lineRow(long long idnoty) {
  db::Dataset& n = s_.cds2NotyT;
  if (!n.isOpen()) return -1;
  // A successful search also moves the cursor of cds2NotyT to the line.
  return n.locate("IDNOTY", Value(idnoty)) ? n.currentRow() : -1;
}

// `row` must come from lineRow with no change to the lines in between. The change is posted to the
// dataset only; WriteBack takes it to the file.
void SettlementActions::setLine(int row, long long nrtrans, bool clearSide) {
  db::Dataset& n = s_.cds2NotyT;
  n.moveTo(row);
  n.edit();
  n.setField("NRTRANS", nrtrans);
  if (clearSide) n.setField("ROZRACH", Value());
  n.post();
}

// Call it after the row is removed, or the scan would count that row as still carrying the line.
// Example: a line of 100 has a settlement of 60 and an entry of 40; detaching the settlement
// raises the entry to 100 and sets NRTRANS to 0. If the 40 were instead a settlement of
// transaction 9, a new entry of 60 would be added and the line would keep number 9.
bool SettlementActions::releaseLine(long long idnoty, double wn, double ma, const Fields& fields) {
  // The rows that still carry the line.
  int entryRow = -1;
  long long linkedTo = 0, ownTransaction = 0;
  bool others = false;
  const int rId = allRozl_.fieldIndex("IDNOTY"), rNr = allRozl_.fieldIndex("NRTRANS");
  // The scan goes through the unfiltered cursor, because the line may also be settled in
  // transactions that the window does not show now. The first entry found takes the amount back,
  // and the first linked number found is the one the line may keep.
  for (int row = 0; row < allRozl_.rowCount(); ++row) {
    if (allRozl_.value(row, rId).asInteger() != idnoty) continue;
    others = true;
    const long long nr = allRozl_.value(row, rNr).asInteger();
    if (nr == 0 && entryRow < 0) entryRow = row;
    if (nr > 0 && linkedTo == 0) linkedTo = nr;
  }
  if (allTrans_.isOpen()) {
    const int tId = allTrans_.fieldIndex("IDNOTY"), tNr = allTrans_.fieldIndex("NRTRANS");
    for (int row = 0; row < allTrans_.rowCount(); ++row) {
      const long long nr = allTrans_.value(row, tNr).asInteger();
      if (nr > 0 && allTrans_.value(row, tId).asInteger() == idnoty) {
        others = true;
        ownTransaction = nr;
      }
    }
  }
  const int line = lineRow(idnoty);
  // This test comes before any change, so when the line is gone the remaining rows keep their
  // amounts.
  if (line < 0) return false;
  if (!others) {
    setLine(line, -1, true);  // read again by the next rebuild
    return true;
  }
  // Other rows stay: what was removed goes back to the line's unsettled entry, so that nothing is lost and
  // nothing is read twice.
  if (std::fabs(wn) >= 0.005 || std::fabs(ma) >= 0.005) {
    if (entryRow >= 0) {
      allRozl_.moveTo(entryRow);
      allRozl_.edit();
      // Rounding each sum to the cent keeps floating-point noise from building up over repeated
      // detaches.
      allRozl_.setField("KWOTAWN", RoundAmount(-2, allRozl_.field("KWOTAWN").asFloat() + wn));
      allRozl_.setField("KWOTAMA", RoundAmount(-2, allRozl_.field("KWOTAMA").asFloat() + ma));
      allRozl_.post();
    } else {
      // The new row has NRTRANS 0 and the account from `fields`, so the entries list, a cursor
      // over the same rows, shows it when that account is selected.
      allRozl_.append();
      allRozl_.setField("IDROZL", ++s_.counters.LastSettlementId);
      allRozl_.setField("NRTRANS", 0);
      allRozl_.setField("CHECKROZL", false);
      for (const auto& [name, v] : fields) allRozl_.setField(name, v);
      allRozl_.setField("KWOTAWN", RoundAmount(-2, wn));
      allRozl_.setField("KWOTAMA", RoundAmount(-2, ma));
      allRozl_.post();
    }
  }
  // A settlement's link takes precedence over the line's own transaction. ROZRACH is cleared only
  // when neither is left, since a line still linked keeps its side.
  const long long keep = linkedTo > 0 ? linkedTo : ownTransaction;
  setLine(line, keep, keep == 0);
  return true;
}

// The changes stay pending, as nothing is written back here. AutoClose is turned on only after the
// new settlement is in place, so the recalculation can close a transaction that this link has
// balanced.
SettlementFocus SettlementActions::LinkEntry() {
  if (const std::optional<SettlementFocus> refused = refuseLink()) return *refused;
  if (chooseLinkAmounts()) {
    linkCurrentEntry();
    s_.AutoClose = true;
    s_.RecalcTransactionBalance();
  }
  return SettlementFocus::Accounts;
}

// The order matters: a missing entry or an entry without a document is refused silently, and only
// then is the transaction examined. A closed transaction gets its own warning before the check of
// its number.
std::optional<SettlementFocus> SettlementActions::refuseLink() {
  using namespace SettlementOperationTexts;
  if (!entries_.isOpen() || entries_.isEmpty()) return SettlementFocus::Accounts;
  if (entries_.field("DOWOD").asString().empty()) return SettlementFocus::Entries;
  const bool hasTransaction = trans_.isOpen() && !trans_.isEmpty();
  if (hasTransaction && trans_.field("CHECKROZL").asBoolean()) {
    prompts_.warning(Caption, ClosedTransaction);
    return SettlementFocus::Entries;
  }
  if (!hasTransaction || trans_.field("NRTRANS").asInteger() < 1) {
    prompts_.warning(Caption, NoTransaction);
    return SettlementFocus::Entries;
  }
  return std::nullopt;
}

bool SettlementActions::chooseLinkAmounts() {
  // The balance of the transaction as it stands (displayed, never closed here).
  s_.AutoClose = false;
  s_.RecalcTransactionBalance();
  // A fresh hand-over clears the amounts, the side and the refusal flag of the previous link.
  rozr2 = SettlementHandOver{};
  rozr2.TransDebitBalance = s_.MemSumarobT.field("SALDOWN").asFloat();
  rozr2.TransCreditBalance = s_.MemSumarobT.field("SALDOMA").asFloat();
  rozr2.EntryDebitAmount = entries_.field("KWOTAWN").asFloat();
  rozr2.EntryCreditAmount = entries_.field("KWOTAMA").asFloat();
  rozr2.TransDocLabel = trans_.field("DOWOD").asString();
  rozr2.EntryDocLabel = entries_.field("DOWOD").asString();
  // Compared to the cent, so that an entry equal to the balance settles whatever the noise of the sums.
  const auto below = [](double a, double b) { return RoundAmount(-2, a) < RoundAmount(-2, b); };
  bool accepted = true;
  // The sides cross: a credit entry settles a debit balance and the reverse. With SALDOWN 100 and
  // SALDOMA 0, a credit of 80 is linked whole, while a credit of 120, or any debit of a cent or
  // more, goes to the dialog.
  if (below(rozr2.TransDebitBalance, rozr2.EntryCreditAmount) ||
      below(rozr2.TransCreditBalance, rozr2.EntryDebitAmount)) {
    accepted = SettleDialog && SettleDialog();
  } else {
    rozr2.SettleDebitAmount = rozr2.EntryDebitAmount;
    rozr2.SettleCreditAmount = rozr2.EntryCreditAmount;
  }
  // Nothing to settle (no amount was left in the dialog) settles nothing: no row of 0.00.
  const bool nothing = std::fabs(rozr2.SettleDebitAmount) < 0.005 && std::fabs(rozr2.SettleCreditAmount) < 0.005;
  return accepted && !nothing;
}

// Relies on the checks of refuseLink and the amounts of chooseLinkAmounts. The entry's values are
// copied before the append, because both cursors work on the same rows and the entry's position
// may change.
void SettlementActions::linkCurrentEntry() {
  const long long transNo = trans_.field("NRTRANS").asInteger();
  const Value entryId = entries_.field("IDROZL");
  const long long idnoty = entries_.field("IDNOTY").asInteger();
  const Fields copied = entryFields(entries_);
  rozl_.append();
  rozl_.setField("IDROZL", ++s_.counters.LastSettlementId);
  rozl_.setField("CHECKROZL", true);
  rozl_.setField("NRTRANS", transNo);
  for (const auto& [name, v] : copied) rozl_.setField(name, v);
  rozl_.setField("KWOTAWN", rozr2.SettleDebitAmount);
  rozl_.setField("KWOTAMA", rozr2.SettleCreditAmount);
  rozl_.post();
  markLineLinked(idnoty, transNo);
  // The entry is found again by its IDROZL before it is reduced; otherwise another entry could
  // lose the amount.
  if (entries_.locate("IDROZL", entryId)) reduceEntry();
}

void SettlementActions::markLineLinked(long long idnoty, long long transNo) {
  const int line = lineRow(idnoty);
  // A missing line costs only the mark: the settlement already added stays, and the caller still
  // reduces the entry.
  if (line < 0) {
    prompts_.warning(Caption, SettlementOperationTexts::OtherLine);
    return;
  }
  db::Dataset& n = s_.cds2NotyT;
  n.moveTo(line);
  n.edit();
  n.setField("NRTRANS", transNo);
  // The larger side decides: 80 debit against 0 credit gives "1", the reverse "2". When the two
  // differ by no more than 0.001, ROZRACH keeps its value.
  if (rozr2.SettleDebitAmount - rozr2.SettleCreditAmount > 0.001) {
    n.setField("ROZRACH", "1");
  } else if (rozr2.SettleCreditAmount - rozr2.SettleDebitAmount > 0.001) {
    n.setField("ROZRACH", "2");
  }
  n.post();
}

// Subtracts from the entry amounts held in `rozr2`, so these must be unchanged since
// chooseLinkAmounts. A credit entry of 120 settled with 100 stays in the list with 20.
void SettlementActions::reduceEntry() {
  const double restWn = RoundAmount(-2, rozr2.EntryDebitAmount - rozr2.SettleDebitAmount);
  const double restMa = RoundAmount(-2, rozr2.EntryCreditAmount - rozr2.SettleCreditAmount);
  if (restWn < 0.005 && restMa < 0.005) {
    entries_.remove();  // settled in full
    return;
  }
  entries_.edit();
  entries_.setField("NRTRANS", 0);
  entries_.setField("KWOTAWN", restWn);
  entries_.setField("KWOTAMA", restMa);
  entries_.post();
}

SettlementFocus SettlementActions::DetachSettlement() {
  if (!rozl_.isOpen() || rozl_.isEmpty()) return SettlementFocus::Accounts;
  const std::string dowod = rozl_.field("DOWOD").asString();
  if (dowod.empty()) return SettlementFocus::Settlements;
  // The transaction is reopened first, as it cannot count as settled once one of its settlements
  // is taken away.
  trans_.edit();
  trans_.setField("CHECKROZL", false);
  trans_.post();
  // Everything releaseLine needs is read before remove(), after which the cursor stands on another
  // row or on none.
  const long long idnoty = rozl_.field("IDNOTY").asInteger();
  const double wn = rozl_.field("KWOTAWN").asFloat(), ma = rozl_.field("KWOTAMA").asFloat();
  const Fields fields = entryFields(rozl_);
  rozl_.remove();
  if (!releaseLine(idnoty, wn, ma, fields)) prompts_.warning("Uwaga 1", MissingLineWarning(dowod));
  WriteBack();
  // The recalculation runs even when the write failed, since the balance follows the rows in
  // memory.
  s_.AutoClose = true;
  s_.RecalcTransactionBalance();
  return SettlementFocus::Accounts;
}

// If the entry was the line's only row, the line returns to unread and the next rebuild reads it
// again. If a settlement of 60 remains beside a deleted entry of 40, only the 60 is left. The
// change stays pending.
SettlementFocus SettlementActions::DeleteEntry() {
  if (!entries_.isOpen() || entries_.isEmpty()) return SettlementFocus::Accounts;
  const std::string dowod = entries_.field("DOWOD").asString();
  if (dowod.empty()) return SettlementFocus::Entries;
  const long long idnoty = entries_.field("IDNOTY").asInteger();
  entries_.remove();
  // Deleted on purpose: its amount is not given back to the line.
  if (!releaseLine(idnoty, 0, 0, {})) prompts_.warning("Uwaga 2", MissingLineWarning(dowod));
  assert(currentBalanceHolds());
  return SettlementFocus::Accounts;
}

// Sums the settlements shown for the current transaction, without moving a cursor, and tests the
// balance computed from them. With no current transaction there is nothing to test, so it holds.
// It is used in assertions, which disappear in builds with NDEBUG.
bool SettlementActions::currentBalanceHolds() const {
  if (!trans_.isOpen() || trans_.currentRow() < 0) return true;
  double sumWn = 0, sumMa = 0;
  if (rozl_.isOpen()) {
    const int wn = rozl_.fieldIndex("KWOTAWN"), ma = rozl_.fieldIndex("KWOTAMA");
    for (int row = 0; row < rozl_.rowCount(); ++row) {
      sumWn += rozl_.value(row, wn).asFloat();
      sumMa += rozl_.value(row, ma).asFloat();
    }
  }
  const double transWn = trans_.field("KWOTAWN").asFloat(), transMa = trans_.field("KWOTAMA").asFloat();
  return SettlementBalanceHolds(transWn, transMa, BalanceOf(transWn, transMa, sumWn, sumMa));
}

// Focus goes to the transactions if the list has any, otherwise back to the entries.
SettlementFocus SettlementActions::afterTransactionsChange() {
  assert(currentBalanceHolds());
  return trans_.isOpen() && !trans_.isEmpty() ? SettlementFocus::Transactions : SettlementFocus::Entries;
}

SettlementFocus SettlementActions::EntryToTransaction() {
  if (!entries_.isOpen() || entries_.isEmpty()) return SettlementFocus::Accounts;
  // Without the transactions (their table could not be read, and was named) no entry becomes one.
  if (!trans_.isOpen()) return SettlementFocus::Accounts;
  const std::string dowod = entries_.field("DOWOD").asString();
  if (dowod.empty()) return afterTransactionsChange();
  const std::string konto = entries_.field("KONTO").asString();
  const double wn = entries_.field("KWOTAWN").asFloat(), ma = entries_.field("KWOTAMA").asFloat();
  const SettlementYear& year = s_.year;
  // The amount has to be on the side that opens a transaction: debit for receivables, credit for
  // payables. With a receivables prefix of 200, account 200-5 with a debit of 150 qualifies, and
  // with a credit alone it does not. The absolute value lets negative corrections through.
  const bool qualifies = (text::startsWithNonEmpty(konto, year.receivablesPrefix) && std::fabs(wn) > 0.001) ||
                         (text::startsWithNonEmpty(konto, year.payablesPrefix) && std::fabs(ma) > 0.001);
  if (!qualifies) {
    prompts_.warning(SettlementOperationTexts::WrongSideCaption,
                     WrongSideWarning(dowod, year.receivablesPrefix, year.payablesPrefix));
    return afterTransactionsChange();
  }
  if (DocumentGroupOrNone(dowod) == 0) return afterTransactionsChange();  // the opening balance stays as it is

  // The list is set to this account before the append; the new row has the same KONTO and a
  // positive number, so it passes the filter and stays visible.
  trans_.setFilter("[KONTO] = " + db::quoteLiteral(konto) + " and [NRTRANS] > 0");
  trans_.setFiltered(true);
  trans_.setIndexFieldNames("NRTRANS");
  const long long no = ++s_.counters.LastTransactionNo;
  const long long idnoty = entries_.field("IDNOTY").asInteger();
  trans_.append();
  trans_.setField("NRTRANS", no);
  trans_.setField("CHECKROZL", false);
  for (const char* f : {"DOWOD", "OPIS", "KONTO", "IDNOTY", "KWOTAWN", "KWOTAMA"})
    trans_.setField(f, entries_.field(f));
  trans_.setField("DATAD", entries_.field("DATAD"));
  // The due date starts as the document's date, not as the entry's own TERMINPL; EditDueDate can
  // change it later.
  trans_.setField("TERMINPL", entries_.field("DATAD"));
  trans_.post();
  const int line = lineRow(idnoty);
  if (line >= 0) {
    // ROZRACH is kept, because the line now opens a transaction and has not settled one.
    setLine(line, no, false);
  } else {
    prompts_.warning("Uwaga 3", MissingLineWarning(dowod));
  }
  // Removed last, since the new transaction is filled from this row. Its whole amount has moved
  // there, so the line's total is unchanged.
  entries_.remove();
  return afterTransactionsChange();
}

SettlementFocus SettlementActions::DeleteTransaction() {
  if (!trans_.isOpen() || trans_.isEmpty()) return SettlementFocus::Accounts;
  // Without the settlements (their table could not be read, and was named) nothing tells whether the transaction
  // has any: it stays.
  if (!rozl_.isOpen()) return SettlementFocus::Accounts;
  // The settlements list holds those of the current transaction, so any row in it blocks the
  // deletion; removing the transaction would leave them linked to a number that no longer exists.
  if (rozl_.isOpen() && !rozl_.isEmpty()) {
    prompts_.warning(Caption, SettlementOperationTexts::HasSettlements);
    return SettlementFocus::Settlements;
  }
  const std::string dowod = trans_.field("DOWOD").asString();
  if (!dowod.empty()) {
    const long long idnoty = trans_.field("IDNOTY").asInteger();
    const double wn = trans_.field("KWOTAWN").asFloat(), ma = trans_.field("KWOTAMA").asFloat();
    // These values are used only if another row still carries the line and no unsettled entry
    // exists; releaseLine then builds a new entry from them.
    Fields fields;
    for (const char* f : {"DOWOD", "DATAD", "OPIS", "KONTO", "IDNOTY"}) fields.emplace_back(f, trans_.field(f));
    fields.emplace_back("TERMINPL", trans_.field("DATAD"));
    trans_.remove();
    if (!releaseLine(idnoty, wn, ma, fields)) prompts_.warning("Uwaga 4", MissingLineWarning(dowod));
    WriteBack();
  }
  assert(currentBalanceHolds());
  return SettlementFocus::Accounts;
}

// The new date stays pending until the next write-back. Cancelling, or having no AskDueDate,
// changes nothing and gives no warning.
void SettlementActions::EditDueDate() {
  using namespace SettlementOperationTexts;
  if (!trans_.isOpen() || trans_.isEmpty() || trans_.field("NRTRANS").asInteger() <= 0) {
    prompts_.warning(Caption, NoTransactionData);
    return;
  }
  const std::string terminpl = trans_.field("TERMINPL").asString();
  const SettlementYear& year = s_.year;
  const std::string preset =
      terminpl.empty() ? year.printDate : UserDate(terminpl, year.dateYearFirst, year.dateSeparator);
  const std::optional<std::string> date = AskDueDate ? AskDueDate(preset) : std::nullopt;
  if (!date) return;
  if (date->empty()) {
    prompts_.warning(Caption, EmptyDueDate);
    return;
  }
  trans_.edit();
  trans_.setField("TERMINPL", *date);
  trans_.post();
}

// Pending changes are counted first, so with none the files are not touched. If only the
// transactions changed, only they are applied, though the write still spans all three tables.
bool SettlementActions::WriteBack() {
  db::Dataset& lines = s_.cds2NotyT;
  const bool l = lines.isOpen() && lines.changeCount() > 0;
  const bool t = trans_.isOpen() && trans_.changeCount() > 0;
  const bool r = rozl_.isOpen() && rozl_.changeCount() > 0;
  if (!l && !t && !r) return true;
  // Follows the table being worked on, so that a failure can be named; a table named by the error
  // itself takes precedence.
  std::string file = "Notyqj.db";
  try {
    db::MultiWrite w(s_.year.yearFolder, {"Notyqj.db", "Transroz.db", "Rozlicz.db"});
    if (t) {
      file = "Transroz.db";
      w.apply(trans_);
    }
    if (r) {
      file = "Rozlicz.db";
      w.apply(rozl_);
    }
    if (l) {
      file = "Notyqj.db";
      w.apply(lines);
    }
    // Nothing counts as written before this call. On an exception `w` is destroyed before the
    // handler runs, so the unfinished write has ended by the time the warning opens.
    w.commit();
  } catch (const db::Error& e) {
    if (!e.tableFile().empty()) file = e.tableFile();
    prompts_.warning(Caption, std::string(e.what()) + "\r\r" + SettlementTexts::DatabaseFailed + "\"" + file + "\"");
    return false;
  }
  return true;
}

// A failed write does not stop the snapshots, which then preserve the pending rows. Each save has
// its own try block, so one failure does not prevent the other, and a list that is not open is
// skipped without counting as a failure.
bool SettlementActions::CloseWriteBack() {
  bool ok = WriteBack();
  const std::pair<db::Dataset*, const char*> snapshots[] = {{&trans_, "cdsTransRozT"}, {&rozl_, "cdsRozliczT"}};
  for (const auto& [ds, name] : snapshots) {
    if (!ds->isOpen()) continue;
    try {
      db::savePacket(*ds, s_.year.yearFolder + "/" + name + ".XML");
    } catch (const db::Error& e) {
      prompts_.warning(Caption, e.what());
      ok = false;
    }
  }
  return ok;
}
