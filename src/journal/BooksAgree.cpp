// The books' invariants over a year folder.
#include "BooksAgree.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

#include "BooksReader.h"
#include "Settlements.h"
#include "Wfkproc.h"
#include "db/error.h"
#include "db/forwardquery.h"
#include "sys/paths.h"
#include "text/numfmt.h"
#include "text/polish.h"
#include "text/strings.h"

namespace {

// An amount in whole cents, as the close counts it.
long long centsOf(double amount) { return std::llround(RoundAmount(-2, amount) * 100); }

std::string shownCents(long long cents) { return text::strFixed(static_cast<double>(cents) / 100.0, 0, 2); }

bool hasTable(const std::string& folder, const char* file) { return sys::fileExists(sys::joinPath(folder, file)); }

struct Sides {
  long long wn = 0, ma = 0;
};

struct Totals {
  Sides all, posted;
};

class BooksCheck {
 public:
  BooksCheck(std::string folder, std::size_t limit, AccountGaps* gaps = nullptr)
      : folder_(std::move(folder)), limit_(limit), gaps_(gaps) {}

  std::vector<std::string> run() {
    if (BooksReader::HasHeaders(folder_)) readHeaders();
    if (BooksReader::HasLines(folder_)) readLines();
    postedDocuments();
    if (hasTable(folder_, "Kontaqj.db")) chartTotals();
    if (hasTable(folder_, "Transroz.db") && hasTable(folder_, "Rozlicz.db")) transactions();
    return std::move(found_);
  }

 private:
  void say(std::string line) {
    if (found_.size() < limit_) found_.push_back(std::move(line));
  }

  // The posted documents and their totals (SUMAD).
  void readHeaders() {
    BooksSelection posted;
    posted.postedOnly = true;
    const BooksReader books(folder_);
    BooksReader::Headers q = books.headers(posted);
    while (q.next()) posted_.emplace(std::string(q.number()), q.totalMoney().grosze());
  }

  void readLines() {
    const BooksReader books(folder_);
    BooksReader::Lines q = books.lines({}, LineNumber);
    while (q.next()) {
      const long long cents = q.money().grosze();
      const std::string wn(text::trimmed(q.debitAccount()));
      const std::string ma(text::trimmed(q.creditAccount()));
      const std::string number(q.number());
      const bool posted = posted_.count(number) != 0;
      Sides* doc = posted ? &documents_[number] : nullptr;
      const auto add = [&](const std::string& account, bool debit) {
        Totals& t = accounts_[text::upperAscii(account)];
        (debit ? t.all.wn : t.all.ma) += cents;
        if (posted) (debit ? t.posted.wn : t.posted.ma) += cents;
        if (doc) (debit ? doc->wn : doc->ma) += cents;
      };
      if (!wn.empty()) add(wn, true);
      if (!ma.empty()) add(ma, false);
    }
  }

  void postedDocuments() {
    for (const auto& [number, total] : posted_) {
      const auto it = documents_.find(number);
      const Sides s = it == documents_.end() ? Sides{} : it->second;
      if (s.wn != s.ma || total != s.wn)
        say("document " + number + " posted: Wn " + shownCents(s.wn) + ", Ma " + shownCents(s.ma) + ", SUMAD " +
            shownCents(total));
    }
  }

  // An account's totals are the sums of all its lines (the document window's close puts every line of a document
  // on them, posted or not) or the sums of its posted lines (what the analytics' refresh of the balances leaves).
  void chartTotals() {
    db::ForwardQuery q(folder_);
    q.setSql("SELECT SYMBOL, STANWN, STANMA FROM Kontaqj");
    q.open();
    std::set<std::string> inChart;
    while (q.next()) {
      const std::string symbol(q.text(0));
      inChart.insert(text::upperAscii(text::trimmed(symbol)));
      const auto it = accounts_.find(text::upperAscii(symbol));
      const Totals lines = it == accounts_.end() ? Totals{} : it->second;
      const long long wn = centsOf(q.asFloat(1)), ma = centsOf(q.asFloat(2));
      if (gaps_ != nullptr)
        (*gaps_)[text::upperAscii(text::trimmed(symbol))] = {wn - lines.all.wn, ma - lines.all.ma, wn - lines.posted.wn,
                                                             ma - lines.posted.ma};
      const auto equal = [&](const Sides& s) { return wn == s.wn && ma == s.ma; };
      if (equal(lines.all) || equal(lines.posted)) continue;
      std::string line = "account " + symbol + ": STANWN " + shownCents(wn) + ", STANMA " + shownCents(ma) +
                         ", its lines Wn " + shownCents(lines.all.wn) + ", Ma " + shownCents(lines.all.ma);
      if (lines.posted.wn != lines.all.wn || lines.posted.ma != lines.all.ma)
        line += " (posted Wn " + shownCents(lines.posted.wn) + ", Ma " + shownCents(lines.posted.ma) + ")";
      say(line);
    }
    // Lines on an account the chart does not have are on no running total at all.
    for (const auto& [account, t] : accounts_)
      if (!inChart.count(account) && (t.all.wn != 0 || t.all.ma != 0)) {
        if (gaps_ != nullptr) (*gaps_)[account] = {-t.all.wn, -t.all.ma, -t.posted.wn, -t.posted.ma};
        say("account " + account + ": not in the chart, its lines Wn " + shownCents(t.all.wn) + ", Ma " +
            shownCents(t.all.ma));
      }
  }

  void transactions() {
    std::map<long long, std::pair<double, double>> settled;
    {
      db::ForwardQuery q(folder_);
      q.setSql("SELECT NRTRANS, KWOTAWN, KWOTAMA FROM Rozlicz WHERE NRTRANS > 0");
      q.open();
      while (q.next()) {
        auto& [wn, ma] = settled[q.asInteger(0)];
        wn += q.asFloat(1);
        ma += q.asFloat(2);
      }
    }
    db::ForwardQuery q(folder_);
    q.setSql("SELECT NRTRANS, KWOTAWN, KWOTAMA, CHECKROZL FROM Transroz WHERE NRTRANS > 0");
    q.open();
    while (q.next()) {
      const auto s = settled.find(q.asInteger(0));
      const double transWn = q.asFloat(1), transMa = q.asFloat(2);
      const double sumWn = s == settled.end() ? 0 : s->second.first, sumMa = s == settled.end() ? 0 : s->second.second;
      const TransactionBalance b = BalanceOf(transWn, transMa, sumWn, sumMa);
      // A transaction marked settled in full has nothing open.
      const bool closedWithOpen = q.asInteger(3) != 0 && (b.saldoWn >= 0.005 || b.saldoMa >= 0.005);
      if (closedWithOpen || !SettlementBalanceHolds(transWn, transMa, b))
        say("transaction " + std::to_string(q.asInteger(0)) + (closedWithOpen ? " settled in full" : "") +
            ": amount Wn " + text::strFixed(transWn, 0, 2) + ", Ma " + text::strFixed(transMa, 0, 2) + ", settled Wn " +
            text::strFixed(sumWn, 0, 2) + ", Ma " + text::strFixed(sumMa, 0, 2) + ", open Wn " +
            text::strFixed(b.saldoWn, 0, 2) + ", Ma " + text::strFixed(b.saldoMa, 0, 2));
    }
  }

  std::string folder_;
  std::size_t limit_;
  std::map<std::string, long long> posted_;  // the posted documents' SUMAD in cents
  std::map<std::string, Sides> documents_;   // the posted documents' sides
  std::map<std::string, Totals> accounts_;
  AccountGaps* gaps_;
  std::vector<std::string> found_;
};

}  // namespace

std::vector<std::string> BooksDisagreements(const std::string& yearFolder, std::size_t limit) {
  return BooksCheck(yearFolder, limit).run();
}

namespace {

// What a disagreement is about: "document X", "account X", "transaction N" (the text up to its ":").
std::string DisagreementKey(const std::string& line) {
  std::string key = line.substr(0, line.find(':'));
  for (const char* tail : {" posted", " settled in full"})
    if (const std::size_t at = key.find(tail); at != std::string::npos) key.erase(at);
  return key;
}

constexpr std::size_t WatchLimit = 100000;
constexpr const char* AccountKeyHead = "account ";

}  // namespace

BooksWatch::BooksWatch(std::string yearFolder) : folder_(std::move(yearFolder)) {
#ifndef NDEBUG
  try {
    before_ = BooksCheck(folder_, WatchLimit, &gaps_).run();
    read_ = true;
  } catch (const db::Error&) {
    // A table that cannot be read before the write: the write reports it.
  }
#endif
}

void BooksWatch::assertAgreeAfter([[maybe_unused]] std::string_view write) const {
#ifndef NDEBUG
  if (!read_) return;
  std::vector<std::string> found;
  AccountGaps gaps;
  try {
    found = BooksCheck(folder_, WatchLimit, &gaps).run();
  } catch (const db::Error&) {
    return;  // a table that cannot be read is the caller's to report
  }
  std::set<std::string> known;
  for (const std::string& line : before_) known.insert(DisagreementKey(line));
  // An account whose totals stand as far from the sums of its lines (all of them, or its posted ones) as before
  // the write was moved by the write exactly as its lines were: books that were apart before (a test's own rows)
  // are not held against it.
  const auto movedWithItsLines = [&](const std::string& key) {
    if (key.rfind(AccountKeyHead, 0) != 0) return false;
    const std::string account = text::upperAscii(key.substr(std::string_view(AccountKeyHead).size()));
    const auto before = gaps_.find(account);
    const auto after = gaps.find(account);
    const AccountGap none{};
    const AccountGap& b = before == gaps_.end() ? none : before->second;
    const AccountGap& a = after == gaps.end() ? none : after->second;
    return (a[0] == b[0] && a[1] == b[1]) || (a[2] == b[2] && a[3] == b[3]);
  };
  std::vector<std::string> broken;
  for (const std::string& line : found)
    if (const std::string key = DisagreementKey(line); !known.count(key) && !movedWithItsLines(key))
      broken.push_back(line);
  if (broken.empty()) return;
  std::fprintf(stderr, "The books of %s disagree after %.*s:\n", folder_.c_str(), static_cast<int>(write.size()),
               write.data());
  for (const std::string& line : broken) std::fprintf(stderr, "  %s\n", line.c_str());
  assert(broken.empty() && "the books agree after every write");
#endif
}
