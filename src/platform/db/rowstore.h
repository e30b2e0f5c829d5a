// Compact in-memory rows (internal to the db module). A cached dataset may hold a million posting lines, so a
// row is one block of bytes, not a vector of values:
//
//   [null bits, one per field][numeric slots][text slots][texts]
//
// Only a field that is not null has a slot: a numeric field (integers, float, Boolean, date) an 8-byte slot
// holding its value, a text field a 4-byte slot holding where its text ends, counted from the start of the text
// area; the texts follow one another in field order, so a text starts where the previous one ends. A field's
// slot is found by counting the fields of its kind before it that are not null (a few bit counts), so a wide
// table whose rows fill a few of its fields (a review table of three sections, say) costs only what they hold.
// Rows are written once and never changed: an edit builds a new row. Rows live in an Arena that hands out
// memory in large blocks and frees it all at once.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "schema.h"
#include "value.h"

namespace db::detail {

using Row = const std::uint8_t*;

class RowLayout {
 public:
  RowLayout() = default;
  explicit RowLayout(const std::vector<FieldDef>& fields);

  int fieldCount() const { return static_cast<int>(types_.size()); }
  FieldType type(int f) const { return types_[static_cast<std::size_t>(f)]; }

  bool isNull(Row row, int f) const { return (row[f >> 3] >> (f & 7)) & 1; }
  // The value of a numeric field; 0 when it is null.
  long long integer(Row row, int f) const {
    long long v = 0;
    if (!isNull(row, f)) std::memcpy(&v, row + numericSlot(row, f), sizeof v);
    return v;
  }
  double real(Row row, int f) const {
    double v = 0;
    if (!isNull(row, f)) std::memcpy(&v, row + numericSlot(row, f), sizeof v);
    return v;
  }
  // The text of a text field; empty when it is null.
  std::string_view text(Row row, int f) const {
    if (isNull(row, f)) return {};
    const std::uint32_t k = present(row, f, textMask_);
    const std::size_t slots = textSlots(row);
    const std::uint32_t end = word32(row + slots + 4 * k);
    const std::uint32_t start = k == 0 ? 0 : word32(row + slots + 4 * (k - 1));
    const std::size_t area = slots + 4 * std::size_t{present(row, fieldCount(), textMask_)};
    return {reinterpret_cast<const char*>(row + area + start), end - start};
  }
  // The field as a typed value (null when its null bit is set).
  Value value(Row row, int f) const;
  // Bytes used by a row.
  std::size_t size(Row row) const;
  std::size_t nullBytes() const { return nullBytes_; }

 private:
  static std::uint32_t word32(Row p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  // Null bits 64w .. 64w+63 of a row.
  std::uint64_t nullWord(Row row, std::size_t w) const {
    std::uint64_t v = 0;
    const std::size_t first = 8 * w, last = std::min(first + 8, nullBytes_);
    for (std::size_t i = first; i < last; ++i) v |= std::uint64_t{row[i]} << (8 * (i - first));
    return v;
  }
  // How many fields before `f` of the kind `mask` marks are not null.
  std::uint32_t present(Row row, int f, const std::vector<std::uint64_t>& mask) const;
  std::size_t numericSlot(Row row, int f) const { return nullBytes_ + 8 * std::size_t{present(row, f, numericMask_)}; }
  // Where the text slots begin.
  std::size_t textSlots(Row row) const { return numericSlot(row, fieldCount()); }

  std::vector<FieldType> types_;
  std::vector<std::uint64_t> numericMask_, textMask_;  // one bit per field, 64 fields a word
  std::size_t nullBytes_ = 0;
};

// Memory for rows, handed out in blocks that grow with the rows held and released together. A block is as large
// as all before it together, from 4 KB (a small table costs little) to 32 MB. What a large table costs is the
// first touch of its memory, one page fault per page: a block of 2 MB or more is therefore one of the system's
// big blocks (sys/bigmemory.h), marked for huge pages.
class Arena {
 public:
  Arena() = default;
  Arena(Arena&&) noexcept = default;
  Arena& operator=(Arena&&) noexcept = default;
  std::uint8_t* allocate(std::size_t n);
  void clear();
  std::size_t bytes() const { return bytes_; }

 private:
  struct Free {
    std::size_t size;  // of a big block; 0 for one from the heap
    void operator()(std::uint8_t* p) const noexcept;
  };
  std::vector<std::unique_ptr<std::uint8_t[], Free>> blocks_;
  std::uint8_t* next_ = nullptr;
  std::size_t left_ = 0;
  std::size_t bytes_ = 0;
};

// Builds one row, field by field in field order.
class RowBuilder {
 public:
  explicit RowBuilder(const RowLayout& layout);
  void begin();
  void addNull();
  void addInteger(long long v);
  void addReal(double v);
  void addText(std::string_view s);  // an empty text is stored as null
  void add(const Value& v);          // v already has the field's type
  Row finish(Arena& arena);

 private:
  void setNull(int f) { nulls_[static_cast<std::size_t>(f >> 3)] |= static_cast<std::uint8_t>(1u << (f & 7)); }
  void addNumber(const void* v);
  const RowLayout& layout_;
  std::vector<std::uint8_t> nulls_;
  std::string numbers_;
  std::vector<std::uint32_t> ends_;
  std::string texts_;
  int next_ = 0;
};

// Order of two rows by one field: null first, texts by their bytes (or without regard to case, Polish letters
// included), numbers by value. <0, 0, >0.
int compareField(const RowLayout& layout, Row a, Row b, int field, bool caseInsensitive);
// Order of a row's field against a value of the field's type.
int compareFieldTo(const RowLayout& layout, Row a, int field, const Value& v, bool caseInsensitive);

}  // namespace db::detail
