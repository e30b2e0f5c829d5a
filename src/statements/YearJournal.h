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

namespace yearjournal {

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
  std::string dfaktz;  // only when asked for
  bool posted = false;
  double sumad = 0;
};

// The headers of Rejestrqj.db of a folder whose DATAD lies in a range (in the file's order).
class HeaderIndex {
 public:
  // Reads DOWOD, DATAD, KSIEGN, SUMAD (and DFAKTZ) of the headers dated from..to (and monthFrom..monthTo when
  // given). db::Error when the file cannot be read.
  void load(const std::string& folder, const std::string& from, const std::string& to, bool withInvoice,
            const std::string& monthFrom = {}, const std::string& monthTo = {});
  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  const Header& operator[](std::size_t i) const { return rows_[i]; }
  // The header of exactly this number, or -1.
  long findExact(std::string_view dowod) const;
  // The header found without regard to case: of several that differ only in case, the first in DOWOD order; -1.
  long find(std::string_view dowod) const;
  // Some number changes when upper-cased (find may then name another header than findExact).
  bool foldsCase() const { return foldCase_; }

 private:
  std::vector<Header> rows_;
  std::vector<std::uint32_t> slots_;  // open addressing over rows_ by DOWOD; UINT32_MAX empty
  std::size_t mask_ = 0;
  bool foldCase_ = false;                 // some number has a letter that upper-casing changes
  std::vector<std::string> upperKeys_;    // when foldCase_: upper-cased numbers, open addressing as slots_
  std::vector<std::uint32_t> upperSlots_;
};

// One posting line as read.
struct LineRecord {
  std::uint32_t doc;     // in the folder's documents (see LineParts)
  std::int32_t lp;
  std::uint32_t date;    // in LineParts::dates
  std::uint32_t debit;   // in LineParts::accounts; 0 is the empty account
  std::uint32_t credit;
  double amount;
  long long rowid;
  std::uint32_t opis;    // offset of the description in its part's texts (when kept)
  std::uint32_t opisLength;
};

// The lines of one folder in the file's order, part after part. A line's document is the header it names
// exactly (0 .. headers - 1) or one of `otherDocs` (headers + n: a number without a header of that exact text,
// whose `otherHeader` is the header found without regard to case, or -1).
struct LineParts {
  struct Part {
    std::vector<LineRecord> lines;
    std::string texts;  // descriptions, when kept
  };
  std::vector<Part> parts;
  Interner accounts;   // id 0 is ""
  Interner dates;
  Interner otherDocs;
  std::vector<long> otherHeader;
};

// Reads the lines of Notyqj.db of `folder` dated from..to with KONTO1 or KONTO2 in accountFrom..accountTo, each
// with its document found among `headers`, descriptions kept when `withDescriptions`. db::Error when the file
// cannot be read (the first error of any part).
LineParts ReadLines(const std::string& folder, const HeaderIndex& headers, const std::string& from,
                    const std::string& to, const std::string& accountFrom, const std::string& accountTo,
                    bool withDescriptions);

// The description of one line by its rowid ("" when gone).
std::string LineDescription(const std::string& folder, long long rowid);

// Runs `scan(first, end)` over consecutive rowid ranges covering Notyqj.db of `folder`, on up to four threads
// (one for a small table); the first error of any range is raised after all have ended. Returns the number of
// ranges; `scan` is called with the range's index through `part`.
int ForEachRowRange(const std::string& folder, const std::function<void(int part, long long first, long long end)>& scan);

}  // namespace yearjournal
