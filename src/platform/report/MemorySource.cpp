// In-memory report rows.
#include "report/MemorySource.h"

#include <cassert>

#include "text/polish.h"

namespace report {

// Holds the rows and one cursor, pos_, which rests on a row in view or at rows_.size(), the end;
// first, next and restrict each restore that by skipping rows that fail the restriction.
MemorySource::MemorySource(std::vector<std::string> fields) : fields_(std::move(fields)) {}

void MemorySource::addRow(std::vector<Value> row) {
  assert(row.size() == fields_.size());
  rows_.push_back(std::move(row));
}

int MemorySource::fieldIndex(std::string_view name) const {
  // The lowest index wins where two fields have equal names.
  for (std::size_t k = 0; k < fields_.size(); ++k)
    if (text::equalNoCase(fields_[k], name)) return static_cast<int>(k);
  return -1;
}

bool MemorySource::inView(std::size_t row) const {
  return restrictField_ < 0 || rows_[row][static_cast<std::size_t>(restrictField_)] == restrictKey_;
}

void MemorySource::skipOutOfView() {
  while (pos_ < rows_.size() && !inView(pos_)) ++pos_;
}

void MemorySource::first() {
  pos_ = 0;
  skipOutOfView();
}

void MemorySource::next() {
  // At the end the position stays put, so a further call changes nothing.
  if (pos_ < rows_.size()) ++pos_;
  skipOutOfView();
}

bool MemorySource::eof() const { return pos_ >= rows_.size(); }

bool MemorySource::hasField(std::string_view name) const { return fieldIndex(name) >= 0; }

Value MemorySource::value(std::string_view name) const {
  const int k = fieldIndex(name);
  assert(k >= 0 && !eof());
  return rows_[pos_][static_cast<std::size_t>(k)];
}

void MemorySource::restrict(std::string_view name, const Value& key) {
  restrictField_ = fieldIndex(name);
  assert(restrictField_ >= 0);
  restrictKey_ = key;
  // The old position may lie on a row now out of view, so reading starts over at the first match.
  first();
}

void MemorySource::clearRestriction() {
  restrictField_ = -1;
  restrictKey_ = Value();
  first();
}

}  // namespace report
