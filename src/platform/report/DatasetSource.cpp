// The report's walk over a dataset's cursor.
#include "report/DatasetSource.h"

#include <cassert>

namespace report {

// Booleans and dates become texts here, so a "+" of two of them in an expression joins them
// instead of adding.
Value toReportValue(const db::Value& v) {
  switch (v.kind()) {
    case db::Value::Kind::Null: return Value();
    case db::Value::Kind::Integer: return Value(static_cast<long long>(v.asInteger()));
    case db::Value::Kind::Float: return Value(v.asFloat());
    case db::Value::Kind::Text: return Value(std::string(v.textView()));
    case db::Value::Kind::Boolean:
    case db::Value::Kind::Date: return Value(v.asString());
  }
  return Value();
}

bool DatasetSource::inView() const {
  // The field is converted before it is compared, because the key is a report value as well: a
  // date matches by its printed text.
  return restrictField_.empty() || toReportValue(ds_.field(restrictField_)) == restrictKey_;
}

// Tests eof() first, since inView() reads a field of the current row. Without a restriction it
// stops at once.
void DatasetSource::skipOutOfView() {
  while (!ds_.eof() && !inView()) ds_.next();
}

void DatasetSource::first() {
  if (!ds_.isOpen()) return;
  ds_.first();
  skipOutOfView();
}

void DatasetSource::next() {
  if (!ds_.isOpen() || ds_.eof()) return;
  ds_.next();
  skipOutOfView();
}

bool DatasetSource::eof() const { return !ds_.isOpen() || ds_.eof(); }

bool DatasetSource::hasField(std::string_view name) const { return ds_.findField(name) >= 0; }

Value DatasetSource::value(std::string_view name) const {
  assert(!eof() && hasField(name));
  return toReportValue(ds_.field(name));
}

void DatasetSource::restrict(std::string_view name, const Value& key) {
  assert(hasField(name));
  restrictField_ = std::string(name);
  restrictKey_ = key;
  // Field and key must be set before this call, which already skips rows by them.
  first();
}

void DatasetSource::clearRestriction() {
  // The empty name alone lifts the restriction; inView() then never looks at the key.
  restrictField_.clear();
  restrictKey_ = Value();
  first();
}

}  // namespace report
