// Compact rows: layout, arena and builder.
#include "rowstore.h"

#include <cassert>

#include "text/polish.h"

namespace db::detail {

RowLayout::RowLayout(const std::vector<FieldDef>& fields) {
  const std::size_t n = fields.size();
  types_.reserve(n);
  slot_.resize(n);
  prevText_.assign(n, -1);
  std::size_t offset = (n + 7) / 8;
  int lastText = -1;
  for (std::size_t i = 0; i < n; ++i) {
    types_.push_back(fields[i].type);
    slot_[i] = static_cast<std::uint32_t>(offset);
    if (isTextType(fields[i].type)) {
      prevText_[i] = lastText;
      lastText = static_cast<int>(i);
      offset += 4;
    } else {
      offset += 8;
    }
  }
  lastText_ = lastText;
  fixedSize_ = offset;
}

Value RowLayout::value(Row row, int f) const {
  if (isNull(row, f)) return {};
  switch (type(f)) {
    case FieldType::String:
    case FieldType::Memo: return Value(text(row, f));
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::AutoInc: return Value(integer(row, f));
    case FieldType::Float: return Value(real(row, f));
    case FieldType::Boolean: return Value(integer(row, f) != 0);
    case FieldType::Date: return Value::fromDateSerial(integer(row, f));
  }
  return {};
}

std::uint8_t* Arena::allocate(std::size_t n) {
  if (n > left_) {
    // Each block as large as all before it together, within 4 KB .. 1 MB, and never smaller than the row.
    const std::size_t grown = bytes_ < (4u << 10) ? (4u << 10) : (bytes_ > (1u << 20) ? (1u << 20) : bytes_);
    const std::size_t size = n > grown ? n : grown;
    blocks_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(size));  // every byte is written before it is read
    next_ = blocks_.back().get();
    left_ = size;
    bytes_ += size;
  }
  std::uint8_t* p = next_;
  next_ += n;
  left_ -= n;
  return p;
}

void Arena::clear() {
  blocks_.clear();
  next_ = nullptr;
  left_ = 0;
  bytes_ = 0;
}

RowBuilder::RowBuilder(const RowLayout& layout) : layout_(layout), fixed_(layout.fixedSize()) {}

void RowBuilder::begin() {
  std::fill(fixed_.begin(), fixed_.end(), std::uint8_t{0});
  texts_.clear();
  next_ = 0;
}

void RowBuilder::endText(int f) {
  const auto end = static_cast<std::uint32_t>(texts_.size());
  std::memcpy(fixed_.data() + layout_.slot(f), &end, sizeof end);
}

void RowBuilder::addNull() {
  assert(next_ < layout_.fieldCount());
  const int f = next_++;
  setNull(f);
  if (isTextType(layout_.type(f))) endText(f);
}

void RowBuilder::addInteger(long long v) {
  assert(next_ < layout_.fieldCount() && !isTextType(layout_.type(next_)));
  const int f = next_++;
  std::memcpy(fixed_.data() + layout_.slot(f), &v, sizeof v);
}

void RowBuilder::addReal(double v) {
  assert(next_ < layout_.fieldCount() && layout_.type(next_) == FieldType::Float);
  const int f = next_++;
  std::memcpy(fixed_.data() + layout_.slot(f), &v, sizeof v);
}

void RowBuilder::addText(std::string_view s) {
  assert(next_ < layout_.fieldCount() && isTextType(layout_.type(next_)));
  const int f = next_++;
  if (s.empty()) setNull(f);
  texts_.append(s);
  endText(f);
}

void RowBuilder::add(const Value& v) {
  if (v.isNull()) return addNull();
  switch (layout_.type(next_)) {
    case FieldType::String:
    case FieldType::Memo: return addText(v.kind() == Value::Kind::Text ? v.textView() : std::string_view(v.asString()));
    case FieldType::Float: return addReal(v.asFloat());
    case FieldType::Boolean: return addInteger(v.asBoolean() ? 1 : 0);
    default: return addInteger(v.asInteger());
  }
}

Row RowBuilder::finish(Arena& arena) {
  assert(next_ == layout_.fieldCount());
  std::uint8_t* p = arena.allocate(fixed_.size() + texts_.size());
  std::memcpy(p, fixed_.data(), fixed_.size());
  if (!texts_.empty()) std::memcpy(p + fixed_.size(), texts_.data(), texts_.size());
  return p;
}

namespace {

int compareText(std::string_view a, std::string_view b, bool ci) {
  if (ci) return text::compareNoCase(a, b);
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

template <typename T>
int compareScalar(T a, T b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

int compareField(const RowLayout& layout, Row a, Row b, int field, bool caseInsensitive) {
  const bool na = layout.isNull(a, field), nb = layout.isNull(b, field);
  if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
  switch (layout.type(field)) {
    case FieldType::String:
    case FieldType::Memo: return compareText(layout.text(a, field), layout.text(b, field), caseInsensitive);
    case FieldType::Float: return compareScalar(layout.real(a, field), layout.real(b, field));
    default: return compareScalar(layout.integer(a, field), layout.integer(b, field));
  }
}

int compareFieldTo(const RowLayout& layout, Row a, int field, const Value& v, bool caseInsensitive) {
  const bool na = layout.isNull(a, field), nb = v.isNull();
  if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
  switch (layout.type(field)) {
    case FieldType::String:
    case FieldType::Memo: {
      std::string tmp;
      const std::string_view b = v.kind() == Value::Kind::Text ? v.textView() : std::string_view(tmp = v.asString());
      return compareText(layout.text(a, field), b, caseInsensitive);
    }
    case FieldType::Float: return compareScalar(layout.real(a, field), v.asFloat());
    case FieldType::Boolean: return compareScalar(layout.integer(a, field), v.asBoolean() ? 1LL : 0LL);
    default: return compareScalar(layout.integer(a, field), v.asInteger());
  }
}

}  // namespace db::detail
