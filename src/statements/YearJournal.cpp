// Reading a year folder's journal for the turnover-and-balance run: the headers into an open-addressing index,
// the lines in rowid ranges on threads of their own, each range with its own forward-only read (its own
// connection), merged into the folder's numbering of accounts, dates and documents.
#include "YearJournal.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>
#include <exception>
#include <mutex>
#include <thread>

#include "db/forwardquery.h"
#include "text/polish.h"

namespace yearjournal {

namespace {

// Marks a free slot. It equals the default id of Interner::Slot, so slots made by resize() start
// out free; a real number must never reach this value.
constexpr std::uint32_t kEmpty = UINT32_MAX;

std::size_t TableSize(std::size_t n) {
  // The size must be a power of two because the callers use size - 1 as a bit mask. It is at least
  // twice n, so free slots remain and every probe ends: n = 100 gives 256, n = 0 gives 16.
  std::size_t size = 16;
  while (size < n * 2) size <<= 1;
  return size;
}

// A letter that upper-casing changes, or a byte of a multi-byte character.
bool HasFoldableLetter(std::string_view s) {
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    // Any byte from 0x80 up counts, even one of a letter that is already a capital. A needless
    // true only costs the slower look-up, whereas a missed letter would make find() skip the case
    // folding. The unsigned cast is needed because char may be signed.
    if ((c >= 'a' && c <= 'z') || c >= 0x80) return true;
  }
  return false;
}

}  // namespace

std::uint64_t HashText(std::string_view text) {
  std::uint64_t h = 1469598103934665603ull;
  for (const char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  // The tables index by the low bits only, so high bits are mixed down into them.
  return h ^ (h >> 29);
}

// ---- Interner -------------------------------------------------------------------------------------------------

Interner::Interner() {
  slots_.resize(16);
  mask_ = 15;
}

std::uint32_t Interner::id(std::string_view text) {
  const std::uint64_t h = HashText(text);
  // Linear probing: the walk ends at the text itself or at the first free slot, which is where a
  // new text belongs. Nothing is ever removed, so a free slot proves the text is absent.
  for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
    Slot& s = slots_[i];
    if (s.id == kEmpty) {
      const auto n = static_cast<std::uint32_t>(texts_.size());
      texts_.emplace_back(text);
      s.hash = h;
      s.id = n;
      // Growing comes last because it replaces slots_ and leaves s dangling; n is a copy and stays
      // valid. The ninth text in 16 slots (18 > 16) doubles the table to 32.
      if (texts_.size() * 2 > slots_.size()) grow();
      return n;
    }
    if (s.hash == h && texts_[s.id] == text) return s.id;
  }
}

void Interner::grow() {
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.resize(old.size() * 2);
  mask_ = slots_.size() - 1;
  // The stored texts are all different, so moving a slot needs only its saved hash and no
  // comparison. Ids do not change, and numbers already given out stay valid.
  for (const Slot& s : old) {
    if (s.id == kEmpty) continue;
    std::size_t i = s.hash & mask_;
    while (slots_[i].id != kEmpty) i = (i + 1) & mask_;
    slots_[i] = s;
  }
}

// ---- ranges and threads ---------------------------------------------------------------------------------------

namespace {
std::atomic<int> threadsAsked{0};
}  // namespace

int ReadThreads() {
  if (const int asked = threadsAsked.load()) return asked;
  // hardware_concurrency() may return 0 when the count is unknown; that becomes one thread.
  // Sixteen cores give 6.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  return static_cast<int>(std::min(6u, cores));
}

void SetReadThreads(int threads) { threadsAsked.store(std::clamp(threads, 0, 64)); }

void RunTogether(const std::vector<std::function<void()>>& tasks) {
  // A single task runs on the caller's thread, and its exception passes straight through. An empty
  // list starts nothing and returns.
  if (tasks.size() == 1) {
    tasks.front()();
    return;
  }
  std::vector<std::thread> threads;
  std::exception_ptr failure;
  std::mutex guard;
  for (const auto& task : tasks)
    threads.emplace_back([&] {
      try {
        task();
      } catch (...) {
        // An exception leaving a thread's function would end the program, so it is kept here. The
        // first task to take the lock wins, and later errors are dropped.
        std::lock_guard<std::mutex> lock(guard);
        if (!failure) failure = std::current_exception();
      }
    });
  // Every thread is joined before the error is raised: the threads use this function's locals by
  // reference, and destroying a joinable std::thread terminates the program.
  for (auto& t : threads) t.join();
  if (failure) std::rethrow_exception(failure);
}

// ---- HeaderIndex ----------------------------------------------------------------------------------------------

void HeaderIndex::ReadRange(const std::string& folder, const Read& read, RowRange range, BigVector<Header>& out,
                            std::vector<std::string>& invoices) {
  BooksSelection selection;
  selection.rowFirst = range.first;
  selection.rowEnd = range.end;
  selection.dateFrom = read.from;
  selection.dateTo = read.to;
  if (!read.monthFrom.empty()) {  // both ranges
    // The later start and the earlier end give the overlap. Comparing text works because
    // "YYYY-MM-DD" sorts by date: a whole 2024 with the month 2024-03-01..2024-03-31 leaves March.
    selection.dateFrom = std::max(read.from, read.monthFrom);
    selection.dateTo = std::min(read.to, read.monthTo);
  }
  selection.order = BooksSelection::Order::File;  // the file's order, whatever index another program added
  const BooksReader books(folder);
  BooksReader::Headers q = books.headers(selection, (read.withStatus ? 0u : unsigned(HeaderWithoutStatus)) |
                                                        (read.withInvoice ? unsigned(HeaderInvoice) : 0u));
  // The width of the rowid range bounds the number of headers. With a month given far fewer may
  // match, so nothing is reserved. The max stops a negative width from turning into a huge size_t.
  if (read.monthFrom.empty()) out.reserve(static_cast<std::size_t>(std::max(0LL, range.end - range.first)));
  while (q.next()) {
    Header& h = out.emplace_back();
    h.dowod = q.number();
    h.datad = q.date();
    h.sumad = q.total();
    h.posted = q.posted();
    // Added in step with `out`, so the same index finds a header and its invoice; without
    // withInvoice the list stays empty.
    if (read.withInvoice) invoices.emplace_back(q.invoice());
  }
}

void HeaderIndex::load(const std::string& folder, const Read& read) {
  const std::vector<RowRange> ranges = BooksReader::HeaderRanges(folder, std::min(2, ReadThreads()));
  // Each task fills its own element, and the outer vectors keep their size while the threads run,
  // so no lock is needed.
  parts_.assign(ranges.size(), {});
  invoices_.assign(ranges.size(), {});
  std::vector<std::function<void()>> tasks;
  for (std::size_t i = 0; i < ranges.size(); ++i)
    tasks.emplace_back([&, i] { ReadRange(folder, read, ranges[i], parts_[i], invoices_[i]); });
  RunTogether(tasks);
  starts_.clear();
  size_ = 0;
  for (const auto& p : parts_) {
    // Parts of 300 and 200 headers start at 0 and 300, so header 310 is the eleventh of the second
    // part.
    starts_.push_back(size_);
    size_ += p.size();
  }

  slots_.assign(TableSize(size_), kEmpty);
  mask_ = slots_.size() - 1;
  foldCase_ = false;
  std::uint32_t r = 0;
  for (const auto& part : parts_)
    for (const Header& h : part) {
      foldCase_ = foldCase_ || HasFoldableLetter(h.dowod);
      std::size_t i = HashText(h.dowod) & mask_;
      while (slots_[i] != kEmpty && (*this)[slots_[i]].dowod != h.dowod) i = (i + 1) & mask_;
      if (slots_[i] == kEmpty) slots_[i] = r;  // the number once: the first header of it
      // Repeated numbers advance r too: they keep their place in the numbering and in size_,
      // though findExact() returns just the first.
      ++r;
    }
  upperKeys_.clear();
  upperSlots_.clear();
  if (!foldCase_) return;
  // Some number changes when upper-cased: the index of upper-cased numbers, each to the first header in DOWOD
  // order.
  upperKeys_.resize(size_);
  for (std::size_t k = 0; k < size_; ++k) upperKeys_[k] = text::upperPl((*this)[k].dowod);
  // As large as slots_, so mask_ serves both tables.
  upperSlots_.assign(slots_.size(), kEmpty);
  for (std::uint32_t k = 0; k < size_; ++k) {
    std::size_t i = HashText(upperKeys_[k]) & mask_;
    while (upperSlots_[i] != kEmpty && upperKeys_[upperSlots_[i]] != upperKeys_[k]) i = (i + 1) & mask_;
    // Among numbers equal when upper-cased the smallest in byte order takes the slot: of "fv1" and
    // "FV1" it is "FV1", whichever comes first in the file. Exact duplicates keep the earlier
    // header.
    if (upperSlots_[i] == kEmpty || (*this)[k].dowod < (*this)[upperSlots_[i]].dowod) upperSlots_[i] = k;
  }
}

const std::string& HeaderIndex::invoice(std::size_t i) const {
  static const std::string none;
  std::size_t p = 0;
  while (p + 1 < starts_.size() && i >= starts_[p + 1]) ++p;
  const auto& v = invoices_[p];
  const std::size_t k = i - starts_[p];
  return k < v.size() ? v[k] : none;
}

long HeaderIndex::findExact(std::string_view dowod) const {
  // Before the first load slots_ is empty and probing would read outside it.
  if (size_ == 0) return -1;
  for (std::size_t i = HashText(dowod) & mask_;; i = (i + 1) & mask_) {
    if (slots_[i] == kEmpty) return -1;
    if ((*this)[slots_[i]].dowod == dowod) return slots_[i];
  }
}

long HeaderIndex::find(std::string_view dowod) const {
  if (size_ == 0) return -1;
  if (!foldCase_) {
    // Every number is its own upper case: the one equal to the number upper-cased.
    if (!HasFoldableLetter(dowod)) return findExact(dowod);
    // With foldCase_ false each stored number equals its own upper case, so the exact index
    // answers and the upper-case one was never built.
    return findExact(text::upperPl(dowod));
  }
  const std::string key = text::upperPl(dowod);
  for (std::size_t i = HashText(key) & mask_;; i = (i + 1) & mask_) {
    if (upperSlots_[i] == kEmpty) return -1;
    if (upperKeys_[upperSlots_[i]] == key) return upperSlots_[i];
  }
}

// ---- the lines ------------------------------------------------------------------------------------------------

namespace {

// What one range of lines read: its lines with accounts and dates numbered in its own interners, and the
// numbers of documents without a header of their exact text.
struct RangeRead {
  LineParts::Part part;
  Interner accounts, dates, otherDocs;
};

void ReadLineRange(const std::string& folder, const LineRead& read, const HeaderIndex& headers, RowRange range,
                   RangeRead& r) {
  // Reserves id 0 for the empty account before any line is read. The interners belong to this
  // range alone, so threads share only the finished header index, which they just read.
  r.accounts.id("");
  const auto headerCount = static_cast<std::uint32_t>(headers.size());
  BooksSelection selection;
  selection.rowFirst = range.first;
  selection.rowEnd = range.end;
  selection.dateFrom = read.from;
  selection.dateTo = read.to;
  selection.accountFrom = read.accountFrom;
  selection.accountTo = read.accountTo;
  selection.order = BooksSelection::Order::File;
  const BooksReader books(folder);
  BooksReader::Lines q = books.lines(
      selection, LineRowid | LineKeys | (read.withDescriptions ? unsigned(BooksLineColumns::LineDescription) : 0u));
  const auto rows = static_cast<std::size_t>(std::max(0LL, range.end - range.first));
  r.part.lines.reserve(rows);  // at most one line per rowid
  if (read.withDescriptions) {
    r.part.opis.reserve(rows);
    r.part.texts.reserve(rows * 48);  // only the pages written are ever touched
  }
  std::string lastDoc, lastDate;
  std::uint32_t doc = 0, date = 0;
  bool any = false;
  while (q.next()) {
    LineRecord& l = r.part.lines.emplace_back();
    const std::string_view dowod = q.number();
    // Neighbouring lines with the same number reuse the last look-up. `any` is needed because a
    // first line with an empty number would equal the initial lastDoc and skip it.
    if (!any || dowod != lastDoc) {
      lastDoc.assign(dowod);
      const long exact = headers.findExact(dowod);
      // The exact header is taken only when the case-blind look-up agrees. With headers "fv1" and
      // "FV1", a line of "fv1" goes to otherDocs, whose otherHeader later points to "FV1". With
      // 500 headers, the third such number here becomes document 502.
      if (exact >= 0 && (!headers.foldsCase() || headers.find(dowod) == exact)) doc = static_cast<std::uint32_t>(exact);
      else doc = headerCount + r.otherDocs.id(dowod);  // renumbered when the ranges are merged
    }
    const std::string_view data = q.date();
    if (!any || data != lastDate) {
      lastDate.assign(data);
      date = r.dates.id(data);
    }
    any = true;
    l.doc = doc;
    l.lp = static_cast<std::int32_t>(q.lp());
    l.date = date;
    l.amount = q.amount();
    const std::string_view k1 = q.debitAccount(), k2 = q.creditAccount();
    l.debit = k1.empty() ? 0 : r.accounts.id(k1);
    l.credit = k2.empty() ? 0 : r.accounts.id(k2);
    l.rowid = q.rowid();
    if (read.withDescriptions) {
      const std::string_view opis = q.description();
      // The offset is the size of texts before the append, so this must precede the insert.
      r.part.opis.push_back({static_cast<std::uint32_t>(r.part.texts.size()), static_cast<std::uint32_t>(opis.size())});
      r.part.texts.insert(r.part.texts.end(), opis.begin(), opis.end());
    }
  }
}

}  // namespace

LineParts ReadYear(const std::string& folder, const LineRead& read, HeaderIndex& headers) {
  HeaderIndex::Read h;
  h.from = read.from;
  h.to = read.to;
  h.withInvoice = read.withDescriptions;
  // The index must be complete before the line threads start, since they search it without a lock.
  headers.load(folder, h);
  LineParts out;
  out.accounts.id("");
  // Without headers in the date range no lines are read, and the result holds just the empty
  // account.
  if (headers.empty()) return out;

  const std::vector<RowRange> ranges = BooksReader::LineRanges(folder, ReadThreads());
  std::vector<RangeRead> parts(ranges.size());
  std::vector<std::function<void()>> tasks;
  for (std::size_t i = 0; i < ranges.size(); ++i)
    tasks.emplace_back([&, i] { ReadLineRange(folder, read, headers, ranges[i], parts[i]); });
  RunTogether(tasks);

  // One numbering for the folder: accounts, dates and the documents without a header of their exact number.
  const auto headerCount = static_cast<std::uint32_t>(headers.size());
  // Merging runs on one thread in range order, so texts are numbered as they are first met in the
  // whole file, however it was split.
  for (RangeRead& r : parts) {
    std::vector<std::uint32_t> account(r.accounts.size()), date(r.dates.size()), other(r.otherDocs.size());
    for (std::uint32_t i = 0; i < r.accounts.size(); ++i) account[i] = out.accounts.id(r.accounts[i]);
    for (std::uint32_t i = 0; i < r.dates.size(); ++i) date[i] = out.dates.id(r.dates[i]);
    for (std::uint32_t i = 0; i < r.otherDocs.size(); ++i) {
      other[i] = out.otherDocs.id(r.otherDocs[i]);
      // Ids are consecutive, so an id equal to the list's length is a new one. This looks each
      // number up once and keeps otherHeader parallel to otherDocs.
      if (other[i] == out.otherHeader.size()) out.otherHeader.push_back(headers.find(r.otherDocs[i]));
    }
    for (LineRecord& l : r.part.lines) {
      // Id 0 maps to 0, because both interners were given "" first.
      l.debit = account[l.debit];
      l.credit = account[l.credit];
      l.date = date[l.date];
      // Numbers below headerCount already mean the same in every range. With 500 headers, a local
      // 502 whose text has folder number 7 becomes 507.
      if (l.doc >= headerCount) l.doc = headerCount + other[l.doc - headerCount];
    }
    // Descriptions move along with their lines, so a TextRef offset stays relative to its own
    // part's texts.
    out.parts.push_back(std::move(r.part));
  }
  return out;
}

std::string LineDescription(const std::string& folder, long long rowid) {
  BooksSelection selection;
  selection.rowFirst = rowid;
  // The end is exclusive, so the range covers this one rowid.
  selection.rowEnd = rowid + 1;
  const BooksReader books(folder);
  BooksReader::Lines q = books.lines(selection, BooksLineColumns::LineDescription);
  return q.next() ? std::string(q.description()) : std::string();
}

}  // namespace yearjournal
