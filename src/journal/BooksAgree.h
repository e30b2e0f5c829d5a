// The books' own invariants over one year folder, read from the table files as they stand:
//
//   * every posted document (KSIEGN 1) is balanced: its Wn and Ma sides agree to the cent, and both equal its
//     total SUMAD (the close posts only a balanced document and writes its Wn total there);
//   * the chart's running totals STANWN and STANMA (Kontaqj.db) equal the sums of the posting lines of Notyqj.db
//     on each account, to the cent: of all its lines, since the document window's close puts every line of a
//     document on the balances whatever its status (and a line written while the document is open moves the
//     file's totals with it), or of its posted lines, which is what the analytics' refresh of the balances
//     leaves (a year generated for the benchmarks is kept so too); an account that has lines with amounts is in
//     the chart;
//   * for every transaction of Transroz.db, what its settlements of Rozlicz.db settle and what stays open add up
//     to its amount (SettlementBalanceHolds), and a transaction marked settled in full (CHECKROZL) has nothing
//     open.
//
// Every amount counts as the close counts it: rounded to cents. A table file the year does not have is not
// checked. The Debug build asserts the invariants after every write that changes the books (the document write,
// the deletion and the clones, the imports, the settlement rebuild, the year close): a BooksWatch taken before the
// write asserts after it that the write left nothing disagreeing that agreed before it, naming what it broke. A
// year that disagrees already (books kept by an earlier version, a test's own rows) is not held against the write;
// the kill tests and the generated years check the whole books (BooksDisagreements).
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// What disagrees in the books of `yearFolder`, a line each ("document 10-01-00001-SPX posted: Wn 100.00, Ma
// 90.00, SUMAD 100.00"); at most `limit` lines. Empty when the books agree. Raises db::Error when a table file
// cannot be read.
std::vector<std::string> BooksDisagreements(const std::string& yearFolder, std::size_t limit = 20);
inline bool BooksAgree(const std::string& yearFolder) { return BooksDisagreements(yearFolder).empty(); }

// An account's running totals less the sums of its lines, in cents: Wn and Ma of all its lines, then of its posted
// lines (an account missing from the chart counts with totals 0). Keyed by the symbol in upper case.
using AccountGap = std::array<long long, 4>;
using AccountGaps = std::map<std::string, AccountGap>;

// In the Debug build: what disagrees in the books of `yearFolder` before a write (read when the watch is made);
// assertAgreeAfter stops the program on an assert, after naming on the standard error what the write left
// disagreeing that agreed before it (a document, an account, a transaction). An account the write moved exactly
// as it moved its lines (its totals as far from its lines' sums as before) is not held against it, nor is a table
// that cannot be read. Nothing in a release build.
class BooksWatch {
 public:
  explicit BooksWatch(std::string yearFolder);
  void assertAgreeAfter(std::string_view write) const;

 private:
  std::string folder_;
  std::vector<std::string> before_;
  AccountGaps gaps_;
  bool read_ = false;
};
