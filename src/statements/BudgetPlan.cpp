// The budget plans' rules, the plan table and the realisation run.
#include "BudgetPlan.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include "BooksReader.h"
#include "CompanyYear.h"
#include "QJ_DM.h"
#include "Wfkproc.h"
#include "YearJournal.h"
#include "db/dataset.h"
#include "db/error.h"
#include "db/forwardquery.h"
#include "db/table.h"
#include "db/tablebuild.h"
#include "db/transaction.h"
#include "qjTables.h"
#include "text/polish.h"

namespace {

// The plan is opened in this index and reopened in it after a failed write-back, so its rows come
// back in the same order.
constexpr const char* SymbolIndex = "SymbIdx";
constexpr const char* PlanAmountFormat = "### ### ##0.00";
constexpr const char* PercentFormat = "# ### ##0.00";

// The values are matched by position, so their order here and in the expense variant must follow
// the declaration of BudgetVariant.
const BudgetVariant Income{BudgetKind::Income,
                           "TOBudzetDoch",
                           "Plan roczny - DOCHODY",
                           "cxGridBudzD",
                           "MemBdochT",
                           "Brak zapisów po stronie MA",
                           "Plan roczny - DOCHODY",
                           220,
                           "220a",
                           "Brak danych do wydruku w okresie od ",
                           "&Edytuj poz.  ",
                           "&Realizacja   ",
                           "&Kasuj    ",
                           "&Zakończ ",
                           "&Drukuj     ",
                           "&Nowe konto",
                           "&Pomoc"};

const BudgetVariant Expense{BudgetKind::Expense,
                            "TOBudzetWyd",
                            "Plan roczny -WYDATKI",
                            "cxGridBudzW",
                            "MemBwydT",
                            "Brak zapisów po stronie WN",
                            "Plan roczny -  WYDATKI",
                            221,
                            "220b",
                            "Brak danych do wydruku w okresie  od ",
                            "&Edytuj poz.",
                            "&Realizacja",
                            "&Kasuj   ",
                            "&Zakończ  ",
                            "&Drukuj     ",
                            "&Nowe konto",
                            "&Pomoc"};

// The key a symbol is found by without regard to case (ASCII symbols without a copy of the folding table).
std::string FoldSymbol(std::string_view symbol) {
  std::string key(symbol);
  for (char& c : key) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative and pass as
    // ASCII. One such byte drops the partial key, and the whole symbol is folded again from the
    // original.
    if (static_cast<unsigned char>(c) >= 0x80) return text::upperPl(symbol);
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

// The posting lines of one rowid range of Notyqj whose KONTO1 or KONTO2 is one of the symbols, in rowid order.
void ReadRange(const std::string& folder, const std::vector<std::string>& symbols, const std::string& from,
               const std::string& to, yearjournal::RowRange range, std::vector<BudgetPosting>& out) {
  BooksSelection selection;
  selection.rowFirst = range.first;
  selection.rowEnd = range.end;
  selection.dateFrom = from;
  selection.dateTo = to;
  selection.accounts = symbols;
  selection.order = BooksSelection::Order::File;
  // Each call makes its own reader, so the tasks that ReadBudgetPostings starts do not share one.
  const BooksReader books(folder);
  BooksReader::Lines q = books.lines(selection);
  while (q.next()) out.push_back({std::string(q.debitAccount()), std::string(q.creditAccount()), q.amount()});
}

void SetAmountFormats(db::Dataset& ds) {
  for (const auto& [field, mask] : {std::pair{"KWOTAPLAN", PlanAmountFormat}, std::pair{"KWOTAREAL", PlanAmountFormat},
                                    std::pair{"PROCWYK", PercentFormat}})
    if (ds.findField(field) >= 0) ds.setDisplayFormat(field, mask);
}

}  // namespace

// Both variants are constants that live as long as the program, so a caller may keep the
// reference.
const BudgetVariant& IncomeBudget() { return Income; }
const BudgetVariant& ExpenseBudget() { return Expense; }

const db::TableDef& BudgetVariant::planLayout() const {
  return kind == BudgetKind::Income ? qjTables::Bdoch() : qjTables::Bwyd();
}

std::string BudgetVariant::caption(const std::string& dateFrom, const std::string& dateTo,
                                   const std::string& company) const {
  if (kind == BudgetKind::Income)
    return "Plan roczny  - DOCHODY - realizacja zapisów po stronie MA  od " + dateFrom + "   do " + dateTo + "  dla " +
           company;
  return "Plan roczny - WYDATKI - realizacja zapisów po stronie WN  od " + dateFrom + "  do " + dateTo + "  dla " +
         company;
}

std::string BudgetVariant::emptyPrintoutText(const std::string& dateFrom, const std::string& dateTo) const {
  return emptyPrintout + dateFrom + "  do " + dateTo + "\r" + "Sprawdź poprawność wprowadzonych dat Od ... Do";
}

std::string OpenBudgetPlan(db::Table& plan, const BudgetVariant& variant, const std::string& yearFolder) {
  const db::TableDef& layout = variant.planLayout();
  // The plan is closed before its location changes, so a plan of another year that was still open
  // is let go first.
  plan.close();
  plan.setLocation(yearFolder, layout.fileName);
  bool creating = false;  // the message says whether the table was being made or opened
  try {
    (void)db::TableBuild::recover(yearFolder, layout.fileName);
    // Only a missing plan is made: one that is there and cannot be read is named in the damaged-table message.
    const db::Table::FileLook look = plan.fileState();
    // The plan stays closed here and is not replaced by a new one, so the data in a damaged file
    // is not overwritten.
    if (look == db::Table::FileState::Damaged) return DamagedTableMessage(look.error().what(), layout.fileName);
    if (look == db::Table::FileState::Missing) {
      creating = true;
      // A new plan appears complete, with its one row, or not at all.
      db::TableBuild build(yearFolder, layout);
      db::Table& t = build.table();
      t.append();
      t.setField("SYMBOL", NewPlanSymbol);
      t.setField("KWOTAPLAN", 0.0);
      t.setField("KWOTAREAL", 0.0);
      t.post();
      (void)build.commit();
      // From here the new file exists, so a failure while opening it is reported as an opening
      // error and not as a failed creation.
      creating = false;
    }
    plan.open(SymbolIndex);
    SetAmountFormats(plan);
    // An empty text means success; any other result is the message to show, and the plan is then
    // closed.
    return {};
  } catch (const db::Error& e) {
    plan.close();
    return db::tableFailureMessage(e, creating ? std::string_view(PlanCreateFailedText) : db::CannotOpenTable,
                                   layout.fileName);
  }
}

void CreateBudgetMemoryTable(db::Dataset& memory) {
  memory.close();
  memory.setFields(
      {db::i32("ID"), db::str("SYMBOL", 20), db::flt("KWOTAPLAN"), db::flt("KWOTAREAL"), db::flt("WN"), db::flt("MA")});
  // The same dataset is prepared again for each run, so the calculated field is added only when it
  // is not there yet.
  if (memory.findField("PROCWYK") < 0) memory.addCalculatedField(db::flt("PROCWYK"));
  memory.setOnCalcFields(TDM::BudgetCalcFields);
  memory.createDataSet();
  SetAmountFormats(memory);
  memory.addIndex("SymbolX", "SYMBOL", true);
  memory.setIndexName("SymbolX");
}

double LoadBudgetMemory(db::Dataset& memory, db::Dataset& plan) {
  // The table is made anew, so nothing from an earlier run remains in the sums.
  CreateBudgetMemoryTable(memory);
  Money total;
  // The plan's current row is remembered and put back after the loop; the range test there covers
  // a plan without rows or without a current row.
  const int keep = plan.currentRow();
  for (int row = 0; row < plan.rowCount(); ++row) {
    const double planned = plan.value(row, plan.fieldIndex("KWOTAPLAN")).asFloat();
    memory.append();
    // The plan's ID goes along because WriteBackRealisation finds the plan row by it, not by
    // symbol or position.
    memory.setField("ID", plan.value(row, plan.fieldIndex("ID")));
    memory.setField("SYMBOL", plan.value(row, plan.fieldIndex("SYMBOL")));
    memory.setField("KWOTAPLAN", planned);
    // The three turnover amounts must start at zero, because ApplyBudgetPostings adds to what the
    // row holds.
    memory.setField("KWOTAREAL", 0.0);
    memory.setField("WN", 0.0);
    memory.setField("MA", 0.0);
    memory.post();
    total += Money::ofAmount(planned);
  }
  if (keep >= 0 && keep < plan.rowCount()) plan.moveTo(keep);
  memory.first();
  return total.amount();
}

std::vector<BudgetPosting> ReadBudgetPostings(const std::string& yearFolder, const std::vector<std::string>& symbols,
                                              const std::string& dateFrom, const std::string& dateTo) {
  using namespace yearjournal;
  // Repeated symbols are asked for once. The comparison is exact, so two spellings that differ
  // only in case both stay in the list.
  std::vector<std::string> wanted;
  for (const std::string& s : symbols)
    if (std::find(wanted.begin(), wanted.end(), s) == wanted.end()) wanted.push_back(s);
  // Without symbols there is nothing to look for, and the journal is not read at all.
  if (wanted.empty()) return {};
  const std::vector<RowRange> ranges = BooksReader::LineRanges(yearFolder, ReadThreads());
  // Each range has its own slot, made before the tasks start, so the tasks write side by side
  // without a lock. The vector must not change its size while they run, as they hold references
  // into it.
  std::vector<std::vector<BudgetPosting>> parts(ranges.size());
  std::vector<std::function<void()>> tasks;
  for (std::size_t i = 0; i < ranges.size(); ++i)
    tasks.emplace_back([&, i] { ReadRange(yearFolder, wanted, dateFrom, dateTo, ranges[i], parts[i]); });
  // The tasks refer to local variables and their results are read right after, so this relies on
  // RunTogether returning only when all of them have ended.
  RunTogether(tasks);
  std::vector<BudgetPosting> lines;
  // The parts are joined in the order of the ranges and not in the order the tasks finish, so the
  // result does not depend on timing.
  for (auto& part : parts)
    for (BudgetPosting& p : part) lines.push_back(std::move(p));
  return lines;
}

double ApplyBudgetPostings(db::Dataset& memory, const std::vector<BudgetPosting>& postings, BudgetKind kind) {
  // The first row of each symbol without regard to case, in the table's order.
  const int rows = memory.rowCount();
  const int symbolField = memory.fieldIndex("SYMBOL");
  std::unordered_map<std::string, int> rowOf;
  for (int row = 0; row < rows; ++row) rowOf.emplace(FoldSymbol(memory.value(row, symbolField).asString()), row);
  std::unordered_map<std::string, int> exact;  // the line's account as written -> its row, or -1
  // Gives the table row of an account, or -1 when the plan lacks it. Misses are remembered too, so
  // each distinct spelling is folded and looked up once however many lines carry it.
  const auto find = [&](const std::string& account) {
    auto it = exact.find(account);
    if (it != exact.end()) return it->second;
    auto f = rowOf.find(FoldSymbol(account));
    return exact.emplace(account, f == rowOf.end() ? -1 : f->second).first->second;
  };

  // Each line once, in the file's order: the realised side feeds the realisation and the total, the other side
  // its own turnover.
  // The sums are whole grosze: exact at any size and in any order.
  std::vector<Money> real(rows), wn(rows), ma(rows);
  Money total;
  // For income, a line of 150.00 with debit 201-01 and credit 700-01 adds 150.00 to KWOTAREAL and
  // MA of row 700-01 and to the total. If the plan also has 201-01, that row gets 150.00 in WN
  // only, and the total does not change.
  for (const BudgetPosting& p : postings) {
    const std::string& realised = kind == BudgetKind::Income ? p.credit : p.debit;
    const std::string& other = kind == BudgetKind::Income ? p.debit : p.credit;
    // Each amount is turned into Money before it is added, so no floating-point error builds up
    // over many lines.
    const Money amount = Money::ofAmount(p.amount);
    if (const int r = find(realised); r >= 0) {
      real[r] += amount;
      (kind == BudgetKind::Income ? ma : wn)[r] += amount;
      total += amount;
    }
    // This is tested apart from the realised side, not as its alternative: a line with the same
    // planned account on both sides feeds WN and MA of that row.
    if (const int r = find(other); r >= 0) (kind == BudgetKind::Income ? wn : ma)[r] += amount;
  }

  memory.first();
  // Only amounts are written and never SYMBOL, the indexed field, so the row numbers collected
  // above still fit while the rows are posted.
  for (int row = 0; row < rows; ++row) {
    memory.moveTo(row);
    memory.edit();
    const auto add = [&](const char* field, Money m) {
      // The sum is added to the amount already in the row, so applying the same postings twice
      // without a new LoadBudgetMemory would double it.
      memory.setField(field, (Money::ofAmount(memory.field(field).asFloat()) + m).amount());
    };
    add("KWOTAREAL", real[row]);
    add("WN", wn[row]);
    add("MA", ma[row]);
    memory.post();
  }
  if (rows > 0) memory.first();
  return total.amount();
}

double BudgetPercentOf(double realisedTotal, double planTotal) {
  // A plan total of practically zero gives 0 percent, which avoids the division; the absolute
  // value lets a negative plan total through.
  if (std::fabs(planTotal) <= 0.001) return 0;
  // A realisation of 50 against a plan of 200 gives 25.
  return RoundAmount(-2, realisedTotal * 100 / planTotal);
}

// The limit lies below one grosz, so only a zero total passes. It judges the total and not the
// number of lines: postings of 100 and -100 also count as none.
bool NoBudgetPostings(double realisedTotal) { return std::fabs(realisedTotal) < 0.001; }

BudgetRun RunBudgetRealisation(db::Dataset& memory, db::Dataset& plan, BudgetKind kind, const std::string& yearFolder,
                               const std::string& dateFrom, const std::string& dateTo) {
  BudgetRun run;
  // Loading comes first: it fills the memory table from which the symbols are read and to whose
  // rows the postings are then added.
  run.planTotal = LoadBudgetMemory(memory, plan);
  std::vector<std::string> symbols;
  const int symbolField = memory.fieldIndex("SYMBOL");
  for (int row = 0; row < memory.rowCount(); ++row) symbols.push_back(memory.value(row, symbolField).asString());
  run.realisedTotal = ApplyBudgetPostings(memory, ReadBudgetPostings(yearFolder, symbols, dateFrom, dateTo), kind);
  run.percent = BudgetPercentOf(run.realisedTotal, run.planTotal);
  run.noPostings = NoBudgetPostings(run.realisedTotal);
  return run;
}

void FillBudgetDetail(db::Dataset& detail, db::Dataset& memory, db::Dataset& chart) {
  detail.close();
  detail.createDataSet();
  // The search by symbol below moves the chart's current row, so the row is kept here and put back
  // after the loop.
  const int keep = chart.currentRow();
  const int f[] = {memory.fieldIndex("SYMBOL"), memory.fieldIndex("KWOTAPLAN"), memory.fieldIndex("KWOTAREAL")};
  for (int row = 0; row < memory.rowCount(); ++row) {
    const std::string symbol = memory.value(row, f[0]).asString();
    // This name stays when the symbol is empty, the chart is closed or the account is not found,
    // so every memory row still gets its detail row.
    std::string name = NoAccountName;
    if (chart.isOpen() && !symbol.empty() && chart.locate("SYMBOL", symbol, {true, false}))
      name = chart.field("NAZWA").asString();
    detail.append();
    detail.setField("SYMBOL", symbol);
    detail.setField("KWOTAPLAN", memory.value(row, f[1]));
    detail.setField("KWOTAREAL", memory.value(row, f[2]));
    detail.setField("NAZWA", name);
    detail.post();
  }
  if (chart.isOpen() && keep >= 0 && keep < chart.rowCount()) chart.moveTo(keep);
  detail.first();
}

void WriteBackRealisation(db::Table& plan, db::Dataset& memory) {
  const int keep = plan.currentRow();
  const int idField = plan.fieldIndex("ID");
  // Plan rows are found by ID, since their positions need not match those of the memory table,
  // which is ordered by its own index.
  std::unordered_map<long long, int> rowOfId;
  for (int row = 0; row < plan.rowCount(); ++row) rowOfId.emplace(plan.value(row, idField).asInteger(), row);
  try {
    // All rows are written in one transaction. It is declared inside the try block, so on an error
    // it has already ended, without a commit, when the handler closes and reopens the table.
    db::Transaction tx(plan);
    for (int row = 0; row < memory.rowCount(); ++row) {
      const auto it = rowOfId.find(memory.value(row, memory.fieldIndex("ID")).asInteger());
      if (it == rowOfId.end()) continue;  // a plan row gone since the run
      plan.moveTo(it->second);
      plan.edit();
      // Only the three results are written; KWOTAPLAN and SYMBOL keep what the plan holds now,
      // even if they were edited after the run.
      plan.setField("KWOTAREAL", memory.value(row, memory.fieldIndex("KWOTAREAL")));
      plan.setField("WN", memory.value(row, memory.fieldIndex("WN")));
      plan.setField("MA", memory.value(row, memory.fieldIndex("MA")));
      plan.post();
    }
    tx.commit();
  } catch (...) {
    // The file is as it was: the table shows it again (or stays closed when even that cannot be read now).
    if (plan.editing()) plan.cancel();
    plan.close();
    try {
      plan.open(SymbolIndex);
    } catch (const db::Error&) {
      // The table stays closed; the error that ended the write-back is the one reported.
    }
    // The inner handler has finished by now, so this passes on the error that stopped the
    // write-back and not one from reopening.
    throw;
  }
  // Reached only after a successful commit; when the write-back fails, the former row is not
  // restored.
  if (keep >= 0 && keep < plan.rowCount()) plan.moveTo(keep);
}
