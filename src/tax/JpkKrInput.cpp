// The JPK_KR writer's input: the run's values, the compact journal, the posting lines in the file's order.
#include "JpkKrInput.h"

#include <algorithm>

namespace {

// The lines of the period in their stored order (no index: the table is read straight through).
BooksSelection StoredLines(const std::string& from, const std::string& to) {
  BooksSelection s;
  s.dateFrom = from;
  s.dateTo = to;
  s.scan = true;
  s.order = BooksSelection::Order::File;
  return s;
}

}  // namespace

JpkKrHeaders::JpkKrHeaders(const std::string& yearFolder) {
  BooksSelection posted;
  posted.postedOnly = true;
  posted.order = BooksSelection::Order::File;
  const BooksReader books(yearFolder);
  BooksReader::Headers h = books.headers(posted, HeaderJournal);
  while (h.next()) {
    std::string_view t[5] = {h.number(), h.date(), h.registerDate(), h.disposition(), h.text()};
    std::size_t total = 0;
    for (int k = 0; k < 5; ++k) {
      t[k] = t[k].substr(0, 0xFFFF);
      total += t[k].size();
    }
    if (used_ + total > kBlock) {
      blocks_.push_back(std::make_unique<char[]>(kBlock));
      used_ = 0;
    }
    Entry e{(blocks_.size() - 1) * kBlock + used_, {}, h.nrlpData(), h.total()};
    char* to = blocks_.back().get() + used_;
    for (int k = 0; k < 5; ++k) {
      e.length[k] = static_cast<std::uint16_t>(t[k].size());
      std::copy(t[k].begin(), t[k].end(), to);
      to += t[k].size();
    }
    used_ += total;
    entries_.push_back(e);
  }
  std::size_t n = 16;
  while (n < 2 * entries_.size()) n *= 2;
  slots_.assign(n, 0);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    std::size_t at = std::hash<std::string_view>()(textOf(entries_[i], 0)) & (n - 1);
    while (slots_[at] != 0) at = (at + 1) & (n - 1);
    slots_[at] = static_cast<std::uint32_t>(i + 1);
  }
}

std::string_view JpkKrHeaders::textOf(const Entry& e, int k) const {
  std::size_t at = e.at % kBlock;
  for (int i = 0; i < k; ++i) at += e.length[i];
  return std::string_view(blocks_[e.at / kBlock].get() + at, e.length[k]);
}

JpkKrDocument JpkKrHeaders::at(std::size_t i) const {
  const Entry& e = entries_[i];
  return {textOf(e, 0), textOf(e, 1), textOf(e, 2), textOf(e, 3), textOf(e, 4), e.number, e.sumad};
}

std::size_t JpkKrHeaders::find(std::string_view dowod, std::size_t after) const {
  // The lines of a year come in their documents' stored order: the document after the last one found first.
  if (after + 1 < entries_.size() && textOf(entries_[after + 1], 0) == dowod) return after + 1;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = std::hash<std::string_view>()(dowod) & mask; slots_[at] != 0; at = (at + 1) & mask) {
    const std::size_t i = slots_[at] - 1;
    if (textOf(entries_[i], 0) == dowod) return i;
  }
  return npos;
}

JpkKrLines::JpkKrLines(std::shared_ptr<const JpkKrHeaders> headers, const std::string& yearFolder,
                       const std::string& dateFrom, const std::string& dateTo)
    : headers_(std::move(headers)), folder_(yearFolder), from_(dateFrom), to_(dateTo), books_(yearFolder) {
  orderCheck_ = std::async(std::launch::async, [this] { return storedOrderHolds(); });
}

JpkKrLines::~JpkKrLines() {
  if (orderCheck_.valid()) orderCheck_.wait();
}

// The keys of the lines read alone, in their stored order: (NRLPDATA, LP) never falls.
bool JpkKrLines::storedOrderHolds() const {
  BooksReader::Lines keys = books_.lines(StoredLines(from_, to_), LineNumber | LineLp);
  std::string lastDowod;
  std::size_t header = JpkKrHeaders::npos;
  long long lastNumber = 0, lastLp = 0;
  bool any = false;
  while (keys.next()) {
    const std::string_view dowod = keys.number();
    if (dowod != lastDowod) {
      lastDowod = dowod;
      header = headers_->find(dowod, header);
    }
    if (header == JpkKrHeaders::npos) continue;
    const long long lp = keys.lp(), number = headers_->number(header);
    if (any && (number < lastNumber || (number == lastNumber && lp < lastLp))) return false;
    lastNumber = number;
    lastLp = lp;
    any = true;
  }
  return true;
}

void JpkKrLines::open() {
  if (opened_) return;
  opened_ = true;
  sorted_ = !orderCheck_.get();
  BooksSelection selection = StoredLines(from_, to_);
  if (sorted_) {
    // A year renumbered or entered out of order: the keys sorted by SQLite, ties in their stored order.
    selection.scan = false;
    selection.postedOnly = true;
    selection.order = BooksSelection::Order::HeaderOrder;
  }
  q_.emplace(books_.lines(selection, LineKeys | LineDescription));
  // SQLite's read of a line costs about what the writer's work on it does: the lines are read ahead.
  q_->setReadAhead(true);
}

bool JpkKrLines::next() {
  while (q_->next()) {
    const std::string_view dowod = q_->number();
    if (dowod != currentDowod_) {
      currentDowod_ = dowod;
      current_ = headers_->find(dowod, current_);
    }
    if (current_ != JpkKrHeaders::npos) return true;  // a line of a document that is not posted is not the books'
  }
  return false;
}

std::string_view JpkKrLines::dowod() const { return q_->number(); }
std::string_view JpkKrLines::data() const { return q_->date(); }
long long JpkKrLines::lp() const { return q_->lp(); }
std::string_view JpkKrLines::debitAccount() const { return q_->debitAccount(); }
std::string_view JpkKrLines::creditAccount() const { return q_->creditAccount(); }
std::string_view JpkKrLines::description() const { return q_->description(); }
double JpkKrLines::amount() const { return q_->amount(); }
std::string_view JpkKrLines::documentDate() const { return headers_->at(current_).datad; }
long long JpkKrLines::number() const { return headers_->number(current_); }
