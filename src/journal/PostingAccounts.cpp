// The posting accounts of a chart and the lines that need one.
#include "PostingAccounts.h"

#include <algorithm>

#include "DocumentRecords.h"
#include "Wfkproc.h"
#include "db/dataset.h"
#include "db/forwardquery.h"
#include "sys/paths.h"
#include "text/polish.h"
#include "text/strings.h"

namespace {

// The list and each searched symbol pass through this same key, so spaces around a symbol and its
// letter case do not matter. The searches below rely on it: a symbol compared without it could
// miss its own entry in the sorted list.
std::string accountKey(std::string_view symbol) { return text::upperAscii(text::trimmed(symbol)); }

// `other` lies under `symbol`: it goes on from it at a "-".
bool liesUnder(std::string_view other, std::string_view symbol) {
  // The strict size test keeps an account from lying under itself and makes the index on the next
  // line valid. `symbol` must not be empty because of back(); the callers return early on an empty
  // key.
  if (other.size() <= symbol.size() || other.compare(0, symbol.size(), symbol) != 0) return false;
  // With "130-" the dash is already part of the symbol, so "130-01" passes on the first test; with
  // "130" it passes on the second. "1301" fails both and is a separate account.
  return symbol.back() == '-' || other[symbol.size()] == '-';
}

}  // namespace

// The keys are made first, since only then do " 130" and "130" become equal and meet in the sort.
// Duplicates have to go: postingAccountsUnder would return the same account twice, and
// ResolvedImportAccount would take that for two candidates.
PostingAccounts::PostingAccounts(std::vector<std::string> symbols) {
  for (std::string& s : symbols) s = accountKey(s);
  symbols.erase(std::remove(symbols.begin(), symbols.end(), std::string()), symbols.end());
  std::sort(symbols.begin(), symbols.end());
  symbols.erase(std::unique(symbols.begin(), symbols.end()), symbols.end());
  symbols_ = std::move(symbols);
}

// The rows are read by index from a cloned cursor, so the walk does not depend on the record
// `chart` stands on. A closed chart or one without SYMBOL gives an empty list, against which
// AccountFaultOf reports each account as NotInChart.
PostingAccounts PostingAccounts::OfChart(db::Dataset& chart) {
  std::vector<std::string> symbols;
  if (!chart.isOpen()) return PostingAccounts(symbols);
  db::Dataset all;
  all.cloneCursor(chart);
  const int field = all.findField("SYMBOL");
  if (field < 0) return PostingAccounts(symbols);
  symbols.reserve(static_cast<std::size_t>(all.rowCount()));
  for (int row = 0; row < all.rowCount(); ++row) symbols.push_back(all.value(row, field).asString());
  return PostingAccounts(std::move(symbols));
}

PostingAccounts PostingAccounts::OfYear(const std::string& yearFolder) {
  std::vector<std::string> symbols;
  if (!sys::fileExists(sys::joinPath(yearFolder, "Kontaqj.db"))) return PostingAccounts(symbols);
  db::ForwardQuery q(yearFolder);
  q.setSql("SELECT SYMBOL FROM Kontaqj");
  q.open();
  while (q.next()) symbols.emplace_back(q.text(0));
  return PostingAccounts(std::move(symbols));
}

bool PostingAccounts::inChart(std::string_view symbol) const {
  return std::binary_search(symbols_.begin(), symbols_.end(), accountKey(symbol));
}

bool PostingAccounts::isPosting(std::string_view symbol) const {
  const std::string key = accountKey(symbol);
  if (key.empty()) return false;
  // Everything that begins with the key stands in one unbroken run from this position, so the scan
  // below can stop at the first symbol with another beginning.
  auto it = std::lower_bound(symbols_.begin(), symbols_.end(), key);
  if (it == symbols_.end() || *it != key) return false;
  // The accounts that begin with the symbol follow it in the sorted list.
  for (++it; it != symbols_.end() && it->compare(0, key.size(), key) == 0; ++it)
    if (liesUnder(*it, key)) return false;
  return true;
}

// The symbol itself need not be in the chart. Accounts that have others under them are passed
// over: for "130" with "130-", "130-01" and "130-02" in the chart, the result is "130-01" and
// "130-02".
std::vector<std::string> PostingAccounts::postingAccountsUnder(std::string_view symbol, std::size_t limit) const {
  std::vector<std::string> found;
  const std::string key = accountKey(symbol);
  if (key.empty()) return found;
  for (auto it = std::lower_bound(symbols_.begin(), symbols_.end(), key);
       it != symbols_.end() && it->compare(0, key.size(), key) == 0 && found.size() < limit; ++it)
    if (liesUnder(*it, key) && isPosting(*it)) found.push_back(*it);
  return found;
}

AccountFault AccountFaultOf(const PostingAccounts& chart, std::string_view symbol) {
  if (!chart.inChart(symbol)) return AccountFault::NotInChart;
  return chart.isPosting(symbol) ? AccountFault::None : AccountFault::HasAnalytics;
}

std::string ResolvedImportAccount(const PostingAccounts& chart, std::string_view symbol) {
  if (text::trimmed(symbol).empty() || chart.isPosting(symbol)) return std::string(symbol);
  // Two results are enough to tell a single candidate from a choice. With none or several the
  // symbol stays as it came, and LinesNeedingAccount can then name the line.
  const std::vector<std::string> under = chart.postingAccountsUnder(symbol, 2);
  return under.size() == 1 ? under.front() : std::string(symbol);
}

std::vector<LineNeedingAccount> LinesNeedingAccount(const db::Dataset& lines, const std::string& number,
                                                    const PostingAccounts& chart) {
  const LineFields lf(lines);
  return LinesNeedingAccount(LinesOf(lines, lf, number), lf, chart);
}

std::vector<LineNeedingAccount> LinesNeedingAccount(const std::vector<PostingLine>& lines, const LineFields& lf,
                                                    const PostingAccounts& chart) {
  std::vector<LineNeedingAccount> found;
  for (const PostingLine& l : lines) {
    LineNeedingAccount n;
    // A dataset without an LP field gives line number 0.
    n.lineNo = lf.LP < 0 ? 0 : l.value(lf.LP).asInteger();
    n.debit = std::string(text::trimmed(l.debitAccount()));
    n.credit = std::string(text::trimmed(l.creditAccount()));
    // An empty side is no fault by itself, so a line with an account on one side only is judged by
    // that account.
    if (!n.debit.empty()) n.debitFault = AccountFaultOf(chart, n.debit);
    if (!n.credit.empty()) n.creditFault = AccountFaultOf(chart, n.credit);
    // The amount is rounded before the test, so a remainder that rounds away counts as no amount.
    // A line with neither account nor amount is not reported.
    n.noAccount = n.debit.empty() && n.credit.empty() && RoundAmount(-2, l.amount()) != 0;
    if (n.noAccount || n.debitFault != AccountFault::None || n.creditFault != AccountFault::None)
      found.push_back(std::move(n));
  }
  return found;
}

std::string LineNeedingAccountText(const LineNeedingAccount& line) {
  std::string text = "- LP " + std::to_string(line.lineNo) + ":";
  // `noAccount` is set only when both sides are empty, so there is no side fault left to add after
  // this return.
  if (line.noAccount) return text + " brak konta WN i MA";
  const auto side = [&text](const char* name, const std::string& account, AccountFault fault) {
    if (fault == AccountFault::None) return;
    text +=
        std::string(" konto ") + name + " " + account +
        (fault == AccountFault::NotInChart ? " (brak w planie kont)" : " (konto syntetyczne - ma konta analityczne)");
  };
  // Both sides can be at fault, and then both follow in one item, WN before MA.
  side("WN", line.debit, line.debitFault);
  side("MA", line.credit, line.creditFault);
  return text;
}
