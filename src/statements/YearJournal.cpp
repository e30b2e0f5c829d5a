// Reading a year folder's journal for the turnover-and-balance run: the headers into an open-addressing index,
// the lines in rowid ranges on threads of their own, each range with its own forward-only read (its own
// connection), merged into the folder's numbering of accounts, dates and documents.
#include "YearJournal.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>

#include "db/forwardquery.h"
#include "text/polish.h"

namespace yearjournal {

namespace {

constexpr std::uint32_t kEmpty = UINT32_MAX;

std::size_t TableSize(std::size_t n) {
  std::size_t size = 16;
  while (size < n * 2) size <<= 1;
  return size;
}

// A letter that upper-casing changes, or a byte of a multi-byte character.
bool HasFoldableLetter(std::string_view s) {
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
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
  return h ^ (h >> 29);
}

// ---- Interner -------------------------------------------------------------------------------------------------

Interner::Interner() { slots_.resize(16); mask_ = 15; }

std::uint32_t Interner::id(std::string_view text) {
  const std::uint64_t h = HashText(text);
  for (std::size_t i = h & mask_;; i = (i + 1) & mask_) {
    Slot& s = slots_[i];
    if (s.id == kEmpty) {
      const auto n = static_cast<std::uint32_t>(texts_.size());
      texts_.emplace_back(text);
      s.hash = h;
      s.id = n;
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
  for (const Slot& s : old) {
    if (s.id == kEmpty) continue;
    std::size_t i = s.hash & mask_;
    while (slots_[i].id != kEmpty) i = (i + 1) & mask_;
    slots_[i] = s;
  }
}

// ---- HeaderIndex ----------------------------------------------------------------------------------------------

void HeaderIndex::load(const std::string& folder, const std::string& from, const std::string& to, bool withInvoice,
                       const std::string& monthFrom, const std::string& monthTo) {
  rows_.clear();
  db::ForwardQuery q(folder);
  std::string sql = "SELECT DOWOD, DATAD, KSIEGN, SUMAD";
  if (withInvoice) sql += ", DFAKTZ";
  sql += " FROM Rejestrqj WHERE DATAD >= :od AND DATAD <= :do";
  if (!monthFrom.empty()) sql += " AND DATAD >= :m1 AND DATAD <= :m2";
  q.setSql(sql);
  q.bind(":od", from);
  q.bind(":do", to);
  if (!monthFrom.empty()) {
    q.bind(":m1", monthFrom);
    q.bind(":m2", monthTo);
  }
  q.open();
  while (q.next()) {
    Header h;
    h.dowod = q.text(0);
    h.datad = q.text(1);
    h.posted = q.asInteger(2) == 1;
    h.sumad = q.asFloat(3);
    if (withInvoice) h.dfaktz = q.text(4);
    rows_.push_back(std::move(h));
  }
  q.close();

  slots_.assign(TableSize(rows_.size()), kEmpty);
  mask_ = slots_.size() - 1;
  foldCase_ = false;
  for (std::uint32_t r = 0; r < rows_.size(); ++r) {
    foldCase_ = foldCase_ || HasFoldableLetter(rows_[r].dowod);
    std::size_t i = HashText(rows_[r].dowod) & mask_;
    while (slots_[i] != kEmpty && rows_[slots_[i]].dowod != rows_[r].dowod) i = (i + 1) & mask_;
    if (slots_[i] == kEmpty) slots_[i] = r;  // the number once: the first header of it
  }
  upperKeys_.clear();
  upperSlots_.clear();
  if (!foldCase_) return;
  // Some number changes when upper-cased: the index of upper-cased numbers, each to the first header in DOWOD
  // order.
  upperKeys_.resize(rows_.size());
  for (std::size_t r = 0; r < rows_.size(); ++r) upperKeys_[r] = text::upperPl(rows_[r].dowod);
  upperSlots_.assign(slots_.size(), kEmpty);
  for (std::uint32_t r = 0; r < rows_.size(); ++r) {
    std::size_t i = HashText(upperKeys_[r]) & mask_;
    while (upperSlots_[i] != kEmpty && upperKeys_[upperSlots_[i]] != upperKeys_[r]) i = (i + 1) & mask_;
    if (upperSlots_[i] == kEmpty || rows_[r].dowod < rows_[upperSlots_[i]].dowod) upperSlots_[i] = r;
  }
}

long HeaderIndex::findExact(std::string_view dowod) const {
  if (rows_.empty()) return -1;
  for (std::size_t i = HashText(dowod) & mask_;; i = (i + 1) & mask_) {
    if (slots_[i] == kEmpty) return -1;
    if (rows_[slots_[i]].dowod == dowod) return slots_[i];
  }
}

long HeaderIndex::find(std::string_view dowod) const {
  if (rows_.empty()) return -1;
  if (!foldCase_) {
    // Every number is its own upper case: the one equal to the number upper-cased.
    if (!HasFoldableLetter(dowod)) return findExact(dowod);
    return findExact(text::upperPl(dowod));
  }
  const std::string key = text::upperPl(dowod);
  for (std::size_t i = HashText(key) & mask_;; i = (i + 1) & mask_) {
    if (upperSlots_[i] == kEmpty) return -1;
    if (upperKeys_[upperSlots_[i]] == key) return upperSlots_[i];
  }
}

// ---- the lines ------------------------------------------------------------------------------------------------

int ForEachRowRange(const std::string& folder,
                    const std::function<void(int part, long long first, long long end)>& scan) {
  long long lo = 0, hi = -1;
  {
    db::ForwardQuery q(folder);
    q.setSql("SELECT min(rowid), max(rowid) FROM Notyqj");
    q.open();
    if (q.next() && !q.isNull(0)) {
      lo = q.asInteger(0);
      hi = q.asInteger(1);
    }
  }
  const long long span = hi - lo + 1;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  int parts = static_cast<int>(std::min<long long>(std::min(4u, cores), std::max(1LL, span / 8)));
  if (span <= 0) parts = 1;
  if (parts == 1) {
    scan(0, lo, hi + 1);
    return 1;
  }
  std::vector<std::thread> threads;
  std::exception_ptr failure;
  std::mutex guard;
  for (int p = 0; p < parts; ++p) {
    const long long first = lo + span * p / parts, end = lo + span * (p + 1) / parts;
    threads.emplace_back([&, p, first, end] {
      try {
        scan(p, first, end);
      } catch (...) {
        std::lock_guard<std::mutex> lock(guard);
        if (!failure) failure = std::current_exception();
      }
    });
  }
  for (auto& t : threads) t.join();
  if (failure) std::rethrow_exception(failure);
  return parts;
}

namespace {

// What one range read: its lines with texts numbered in its own interners.
struct RangeRead {
  LineParts::Part part;
  Interner accounts, dates, otherDocs;
  std::vector<long> otherHeader;
};

}  // namespace

LineParts ReadLines(const std::string& folder, const HeaderIndex& headers, const std::string& from,
                    const std::string& to, const std::string& accountFrom, const std::string& accountTo,
                    bool withDescriptions) {
  std::vector<RangeRead> ranges(4);
  const auto headerCount = static_cast<std::uint32_t>(headers.size());
  const int parts = ForEachRowRange(folder, [&](int p, long long first, long long end) {
    RangeRead& r = ranges[static_cast<std::size_t>(p)];
    r.accounts.id("");
    db::ForwardQuery q(folder);
    q.setSql(std::string("SELECT rowid, DOWOD, LP, DATA, KWOTA, KONTO1, KONTO2") + (withDescriptions ? ", OPIS" : "") +
             " FROM Notyqj WHERE rowid >= :r0 AND rowid < :r1 AND DATA >= :od AND DATA <= :do AND "
             "((KONTO1 >= :lo AND KONTO1 <= :hi) OR (KONTO2 >= :lo AND KONTO2 <= :hi))");
    q.bind(":r0", first);
    q.bind(":r1", end);
    q.bind(":od", from);
    q.bind(":do", to);
    q.bind(":lo", accountFrom);
    q.bind(":hi", accountTo);
    q.open();
    std::string lastDoc, lastDate;
    std::uint32_t doc = 0, date = 0;
    bool any = false;
    while (q.next()) {
      LineRecord l;
      const std::string_view dowod = q.text(1);
      if (!any || dowod != lastDoc) {
        lastDoc.assign(dowod);
        const long exact = headers.findExact(dowod);
        if (exact >= 0 && (!headers.foldsCase() || headers.find(dowod) == exact)) {
          doc = static_cast<std::uint32_t>(exact);
        } else {
          const std::uint32_t other = r.otherDocs.id(dowod);
          if (other == r.otherHeader.size()) r.otherHeader.push_back(headers.find(dowod));
          doc = headerCount + other;  // renumbered when the ranges are merged
        }
      }
      const std::string_view data = q.text(3);
      if (!any || data != lastDate) {
        lastDate.assign(data);
        date = r.dates.id(data);
      }
      any = true;
      l.doc = doc;
      l.lp = static_cast<std::int32_t>(q.asInteger(2));
      l.date = date;
      l.amount = q.asFloat(4);
      const std::string_view k1 = q.text(5), k2 = q.text(6);
      l.debit = k1.empty() ? 0 : r.accounts.id(k1);
      l.credit = k2.empty() ? 0 : r.accounts.id(k2);
      l.rowid = q.asInteger(0);
      l.opis = l.opisLength = 0;
      if (withDescriptions) {
        const std::string_view opis = q.text(7);
        l.opis = static_cast<std::uint32_t>(r.part.texts.size());
        l.opisLength = static_cast<std::uint32_t>(opis.size());
        r.part.texts.append(opis);
      }
      r.part.lines.push_back(l);
    }
  });

  // One numbering for the folder: accounts, dates and the documents without a header of their exact number.
  LineParts out;
  out.accounts.id("");
  for (int p = 0; p < parts; ++p) {
    RangeRead& r = ranges[static_cast<std::size_t>(p)];
    std::vector<std::uint32_t> account(r.accounts.size()), date(r.dates.size()), other(r.otherDocs.size());
    for (std::uint32_t i = 0; i < r.accounts.size(); ++i) account[i] = out.accounts.id(r.accounts[i]);
    for (std::uint32_t i = 0; i < r.dates.size(); ++i) date[i] = out.dates.id(r.dates[i]);
    for (std::uint32_t i = 0; i < r.otherDocs.size(); ++i) {
      other[i] = out.otherDocs.id(r.otherDocs[i]);
      if (other[i] == out.otherHeader.size()) out.otherHeader.push_back(r.otherHeader[i]);
    }
    for (LineRecord& l : r.part.lines) {
      l.debit = account[l.debit];
      l.credit = account[l.credit];
      l.date = date[l.date];
      if (l.doc >= headerCount) l.doc = headerCount + other[l.doc - headerCount];
    }
    out.parts.push_back(std::move(r.part));
  }
  return out;
}

std::string LineDescription(const std::string& folder, long long rowid) {
  db::ForwardQuery q(folder);
  q.setSql("SELECT OPIS FROM Notyqj WHERE rowid = ?");
  q.bind(1, rowid);
  q.open();
  return q.next() ? std::string(q.text(0)) : std::string();
}

}  // namespace yearjournal
