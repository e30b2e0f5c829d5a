// The turnover collection: one forward read of the period's posting lines, summed per account in memory, then
// written into the window's turnover table, one row per account.
#include "TurnoverTable.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "AnalyticsRules.h"
#include "db/dataset.h"
#include "BooksReader.h"
#include "sys/paths.h"
#include "text/money.h"
#include "text/polish.h"

namespace {

struct Turnover {
  std::string symbol;       // as the table shows it
  Money debit{}, credit{};  // exact sums in grosze
  int tableRow = -1;        // the table's row when the account was there before the collection
  bool changed = false;
  bool spelledApart = false;  // met in more than one spelling
};

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The turnovers by account. A symbol seen before is found by its bytes; a new spelling by its upper case.
class Turnovers {
 public:
  Turnover& of(std::string_view symbol) {
    if (auto it = bySpelling_.find(symbol); it != bySpelling_.end()) return rows_[it->second.turnover];
    std::string key = text::upperPl(symbol);
    std::size_t index;
    if (auto it = byKey_.find(key); it != byKey_.end()) {
      index = it->second;
      rows_[index].spelledApart = true;
      spelledApart_ = true;
    } else {
      index = rows_.size();
      rows_.push_back({std::string(symbol)});
      byKey_.emplace(std::move(key), index);
    }
    bySpelling_.emplace(std::string(symbol), Spelling{index, {}, spellingCount_++});
    return rows_[index];
  }
  std::vector<Turnover>& rows() { return rows_; }

  // Some new account was met in more than one spelling.
  bool spelledApart() const {
    if (!spelledApart_) return false;
    for (const Turnover& t : rows_)
      if (t.spelledApart && t.tableRow < 0) return true;
    return false;
  }
  // Notes that `symbol` (a spelling met before) stands in document `document`.
  void noteDocument(std::string_view symbol, std::string_view document) {
    auto it = bySpelling_.find(symbol);
    if (it == bySpelling_.end() || !rows_[it->second.turnover].spelledApart) return;
    Spelling& s = it->second;
    if (!s.seen || document < s.firstDocument) s.firstDocument = document;
    s.seen = true;
  }
  // Names each new account met in several spellings by the spelling of its least document number (the first
  // spelling met when two share it).
  void nameByFirstDocument() {
    std::vector<const Spelling*> best(rows_.size(), nullptr);
    for (const auto& [text, s] : bySpelling_) {
      Turnover& t = rows_[s.turnover];
      if (!t.spelledApart || t.tableRow >= 0) continue;
      const Spelling*& b = best[s.turnover];
      if (!b || s.firstDocument < b->firstDocument || (s.firstDocument == b->firstDocument && s.order < b->order)) {
        b = &s;
        t.symbol = text;
      }
    }
  }

 private:
  struct Spelling {
    std::size_t turnover;
    std::string firstDocument;
    std::size_t order;  // spellings in the order they were met
    bool seen = false;
  };
  std::vector<Turnover> rows_;
  std::unordered_map<std::string, Spelling, TextHash, std::equal_to<>> bySpelling_;
  std::unordered_map<std::string, std::size_t> byKey_;
  std::size_t spellingCount_ = 0;
  bool spelledApart_ = false;
};

// The lines of the period between the two account bounds, whatever their document's posting status.
BooksSelection PeriodLines() {
  BooksSelection s;
  s.accountFrom = std::string(LowestAccount);
  s.accountTo = std::string(HighestAccount);
  return s;
}

}  // namespace

void CreateTurnoverTable(db::Dataset& table) {
  table.close();
  table.setFields({db::autoinc("ID"), db::str("DKONTO", 20), db::flt("DKWOTAWN"), db::flt("DKWOTAMA")});
  table.setDisplayFormat("DKWOTAWN", "0.00");
  table.setDisplayFormat("DKWOTAMA", "0.00");
  table.createDataSet();
  table.addIndex("DKONTOX", "DKONTO", true);
  table.setIndexName("DKONTOX");
}

void CollectTurnovers(db::Dataset& table, const TurnoverPeriod& period) {
  CollectTurnovers(
      table, BooksReader({{sys::joinPath(period.companyFolder, period.yearText), period.dateFrom, period.dateTo}}));
}

void CollectTurnovers(db::Dataset& table, const BooksReader& books) {
  Turnovers turnovers;
  const int fSymbol = table.fieldIndex("DKONTO"), fDebit = table.fieldIndex("DKWOTAWN"),
            fCredit = table.fieldIndex("DKWOTAMA");
  for (int row = 0; row < table.rowCount(); ++row) {
    Turnover& t = turnovers.of(table.value(row, fSymbol).textView());
    if (t.tableRow < 0) {  // the first row of a spelling wins, as a search would find it
      t.tableRow = row;
      t.debit = Money::ofAmount(table.value(row, fDebit).asFloat());
      t.credit = Money::ofAmount(table.value(row, fCredit).asFloat());
    }
  }

  // The lines come in the file's order: the sums are whole grosze, so no order changes them. Where a new account is written in several ways, a second read finds
  // the spelling of its first document in DOWOD order, the one the table shows.
  BooksReader::Lines lines = books.lines(PeriodLines());
  while (lines.next()) {
    const Money amount = lines.money();
    if (const std::string_view debit = lines.debitAccount(); !debit.empty()) {
      Turnover& t = turnovers.of(debit);
      t.debit += amount;
      t.changed = true;
    }
    Turnover& t = turnovers.of(lines.creditAccount());
    t.credit += amount;
    t.changed = true;
  }
  if (turnovers.spelledApart()) {
    BooksReader::Lines documents = books.lines(PeriodLines(), LineNumber);
    while (documents.next()) {
      if (!documents.debitAccount().empty()) turnovers.noteDocument(documents.debitAccount(), documents.number());
      turnovers.noteDocument(documents.creditAccount(), documents.number());
    }
    turnovers.nameByFirstDocument();
  }

  // The rows the table had are updated where they stand (the order does not change), then the new accounts are
  // appended in the order they were met.
  table.disableControls();
  try {
    for (const Turnover& t : turnovers.rows()) {
      if (t.tableRow < 0 || !t.changed) continue;
      table.moveTo(t.tableRow);
      table.edit();
      table.setField(fDebit, t.debit.amount());
      table.setField(fCredit, t.credit.amount());
      table.post();
    }
    for (const Turnover& t : turnovers.rows()) {
      if (t.tableRow >= 0) continue;
      table.append();
      table.setField(fSymbol, t.symbol);
      table.setField(fDebit, t.debit.amount());
      table.setField(fCredit, t.credit.amount());
      table.post();
    }
  } catch (...) {
    table.cancel();
    table.enableControls();
    throw;
  }
  table.enableControls();
  table.first();
}
