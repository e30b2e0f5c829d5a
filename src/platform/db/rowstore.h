// Compact in-memory rows (internal to the db module). A cached dataset may hold a million posting lines, so a
// row is one block of bytes, not a vector of values:
//
//   [null bits, one per field][fixed slots][texts]
//
// A numeric field (integers, float, Boolean, date) has an 8-byte slot holding its value; a text field has a
// 4-byte slot holding where its text ends, counted from the start of the text area; the texts follow one
// another in field order, so a text starts where the previous text field's text ends. Rows are written once
// and never changed: an edit builds a new row. Rows live in an Arena that hands out memory in large blocks
// and frees it all at once.
#pragma once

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
  long long integer(Row row, int f) const {
    long long v;
    std::memcpy(&v, row + slot_[static_cast<std::size_t>(f)], sizeof v);
    return v;
  }
  double real(Row row, int f) const {
    double v;
    std::memcpy(&v, row + slot_[static_cast<std::size_t>(f)], sizeof v);
    return v;
  }
  std::string_view text(Row row, int f) const {
    const std::uint32_t end = textEnd(row, f);
    const int prev = prevText_[static_cast<std::size_t>(f)];
    const std::uint32_t start = prev < 0 ? 0 : textEnd(row, prev);
    return {reinterpret_cast<const char*>(row + fixedSize_ + start), end - start};
  }
  // The field as a typed value (null when its null bit is set).
  Value value(Row row, int f) const;
  // Bytes used by a row.
  std::size_t size(Row row) const { return fixedSize_ + (lastText_ < 0 ? 0 : textEnd(row, lastText_)); }

  std::size_t fixedSize() const { return fixedSize_; }
  std::uint32_t slot(int f) const { return slot_[static_cast<std::size_t>(f)]; }

 private:
  std::uint32_t textEnd(Row row, int f) const {
    std::uint32_t v;
    std::memcpy(&v, row + slot_[static_cast<std::size_t>(f)], sizeof v);
    return v;
  }
  std::vector<FieldType> types_;
  std::vector<std::uint32_t> slot_;
  std::vector<int> prevText_;
  int lastText_ = -1;
  std::size_t fixedSize_ = 0;
};

// Memory for rows, handed out in blocks that grow with the rows held (from 4 KB to 1 MB each, so that a small
// table costs little) and released together.
class Arena {
 public:
  std::uint8_t* allocate(std::size_t n);
  void clear();
  std::size_t bytes() const { return bytes_; }

 private:
  std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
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
  void setNull(int f) { fixed_[static_cast<std::size_t>(f >> 3)] |= static_cast<std::uint8_t>(1u << (f & 7)); }
  void endText(int f);
  const RowLayout& layout_;
  std::vector<std::uint8_t> fixed_;
  std::string texts_;
  int next_ = 0;
};

// Order of two rows by one field: null first, texts by their bytes (or without regard to case, Polish letters
// included), numbers by value. <0, 0, >0.
int compareField(const RowLayout& layout, Row a, Row b, int field, bool caseInsensitive);
// Order of a row's field against a value of the field's type.
int compareFieldTo(const RowLayout& layout, Row a, int field, const Value& v, bool caseInsensitive);

}  // namespace db::detail
