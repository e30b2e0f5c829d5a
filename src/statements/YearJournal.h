// The journal of one year folder as the turnover-and-balance run reads it (internal to statements_core): the
// document headers of the read range in memory with the look-up by document number, and the posting lines read
// once, forward only, split into consecutive rowid ranges of Notyqj.db read on several threads at once, each
// line kept as a small record whose texts are numbered. A year of a million lines takes some 40 MB this way and
// is never a dataset of lines.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "BooksReader.h"
#include "sys/bigmemory.h"

namespace yearjournal {

// A large working array (sys/bigmemory.h).
template <class T>
using BigVector = std::vector<T, sys::BigAllocator<T>>;

// Texts kept once, numbered from 0 in the order they were met.
class Interner {
 public:
  Interner();
  std::uint32_t id(std::string_view text);
  const std::string& operator[](std::uint32_t id) const { return texts_[id]; }
  std::uint32_t size() const { return static_cast<std::uint32_t>(texts_.size()); }

 private:
  void grow();
  struct Slot {
    std::uint64_t hash = 0;
    std::uint32_t id = UINT32_MAX;
  };
  std::vector<std::string> texts_;
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
};

std::uint64_t HashText(std::string_view text);

struct Header {
  std::string dowod;
  std::string datad;
  bool posted = false;
  double sumad = 0;
};

// Consecutive rowid ranges [first, end) covering a table file.
using RowRange = BooksRowRange;
// How many threads a read of a whole year may use at once: the machine's cores (1 to 6), or what SetReadThreads
// asked for.
int ReadThreads();
// Makes every later read use `threads` threads (1 to 64); 0 gives the machine's number back. The results do not
// depend on it: lines are filed in the file's order and amounts summed so that no sum depends on how the file
// was split.
void SetReadThreads(int threads);

// Runs the tasks on threads of their own (the first inline when there is one); the first error of any task is
// raised after all have ended.
void RunTogether(const std::vector<std::function<void()>>& tasks);

// The headers of Rejestrqj.db of a folder whose DATAD lies in a range (in the file's order).
class HeaderIndex {
 public:
  struct Read {
    std::string from, to, monthFrom, monthTo;  // the month only when given
    bool withInvoice = false;
    bool withStatus = true;  // KSIEGN (the last fields of a header: reading it costs the whole record)
  };
  // Reads DOWOD, DATAD, KSIEGN, SUMAD (and DFAKTZ) of the headers of one rowid range dated within the read's
  // range (and month). db::Error when the file cannot be read.
  static void ReadRange(const std::string& folder, const Read& read, RowRange range, BigVector<Header>& out,
                        std::vector<std::string>& invoices);
  // Reads and indexes the headers of the whole file (one range, or several on threads).
  void load(const std::string& folder, const Read& read);

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Header& operator[](std::size_t i) const {
    std::size_t p = 0;
    while (p + 1 < starts_.size() && i >= starts_[p + 1]) ++p;
    return parts_[p][i - starts_[p]];
  }
  // DFAKTZ of a header (empty unless the read asked for it).
  const std::string& invoice(std::size_t i) const;
  // The header of exactly this number, or -1.
  long findExact(std::string_view dowod) const;
  // The header found without regard to case: of several that differ only in case, the first in DOWOD order; -1.
  long find(std::string_view dowod) const;
  // Some number changes when upper-cased (find may then name another header than findExact).
  bool foldsCase() const { return foldCase_; }

 private:
  // The ranges' headers as read, one after the other: header i is in the part whose start is the last not above i.
  std::vector<BigVector<Header>> parts_;
  std::vector<std::vector<std::string>> invoices_;
  std::vector<std::size_t> starts_;
  std::size_t size_ = 0;
  BigVector<std::uint32_t> slots_;  // open addressing over rows_ by DOWOD; UINT32_MAX empty
  std::size_t mask_ = 0;
  bool foldCase_ = false;               // some number has a letter that upper-casing changes
  std::vector<std::string> upperKeys_;  // when foldCase_: upper-cased numbers, open addressing as slots_
  std::vector<std::uint32_t> upperSlots_;
};

// One posting line as read.
struct LineRecord {
  std::uint32_t doc;  // in the folder's documents (see LineParts)
  std::int32_t lp;
  std::uint32_t date;   // in LineParts::dates
  std::uint32_t debit;  // in LineParts::accounts; 0 is the empty account
  std::uint32_t credit;
  double amount;
  long long rowid;
};

// Where a line's description lies in its part's texts (when kept).
struct TextRef {
  std::uint32_t offset, length;
};

// The lines of one folder in the file's order, part after part. A line's document is the header it names
// exactly (0 .. headers - 1) or one of `otherDocs` (headers + n: a number without a header of that exact text,
// whose `otherHeader` is the header found without regard to case, or -1).
struct LineParts {
  struct Part {
    BigVector<LineRecord> lines;
    BigVector<TextRef> opis;  // the lines' descriptions, when kept
    BigVector<char> texts;
  };
  std::vector<Part> parts;
  Interner accounts;  // id 0 is ""
  Interner dates;
  Interner otherDocs;
  std::vector<long> otherHeader;
};

// The conditions of the line read: dated from..to, KONTO1 or KONTO2 in accountFrom..accountTo.
struct LineRead {
  std::string from, to, accountFrom, accountTo;
  bool withDescriptions = false;
};

// Reads the headers (dated from..to, with DFAKTZ when the descriptions are kept), then the lines of `folder`,
// each file in rowid ranges on threads of their own; `headers` is left indexed, and each line's document is
// found among them. db::Error when a file cannot be read (the first error of any range).
LineParts ReadYear(const std::string& folder, const LineRead& read, HeaderIndex& headers);

// The description of one line by its rowid ("" when gone).
std::string LineDescription(const std::string& folder, long long rowid);

}  // namespace yearjournal
