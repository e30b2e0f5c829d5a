// Compact rows: layout, arena and builder.
#include "rowstore.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <new>

#include "sys/bigmemory.h"
#include "text/polish.h"

namespace db::detail {

// Packs a row into one run of bytes and reads it back by field. A row holds the null bits, 8 bytes
// for each number present, a 4-byte end offset for each text present, then the texts; nulls take
// no room beyond their bit. RowBuilder gathers these four parts, from begin() through one add call
// per field to finish(), which copies them into an Arena. RowLayout finds a field by counting the
// present ones before it, and the compare functions read rows through it.
RowLayout::RowLayout(const std::vector<FieldDef>& fields) {
  const std::size_t n = fields.size();
  types_.reserve(n);
  // One bit per field, rounded up: 9 fields take 2 bytes.
  nullBytes_ = (n + 7) / 8;
  numericMask_.assign((n + 63) / 64 + 1, 0);  // one word to spare: present(row, fieldCount()) reads it
  textMask_.assign(numericMask_.size(), 0);
  for (std::size_t i = 0; i < n; ++i) {
    types_.push_back(fields[i].type);
    auto& mask = isTextType(fields[i].type) ? textMask_ : numericMask_;
    mask[i / 64] |= std::uint64_t{1} << (i % 64);
  }
}

// Counts the fields before `f` that are in `mask` and not null. For f = 70 it takes the whole of
// word 0 and the low 6 bits of word 1.
std::uint32_t RowLayout::present(Row row, int f, const std::vector<std::uint64_t>& mask) const {
  const auto whole = static_cast<std::size_t>(f) / 64;
  std::uint32_t count = 0;
  for (std::size_t w = 0; w < whole; ++w)
    count += static_cast<std::uint32_t>(std::popcount(~nullWord(row, w) & mask[w]));
  // With `f` a multiple of 64 there is no part word to count.
  if (const unsigned part = static_cast<unsigned>(f) % 64)
    count += static_cast<std::uint32_t>(
        std::popcount(~nullWord(row, whole) & mask[whole] & ((std::uint64_t{1} << part) - 1)));
  return count;
}

std::size_t RowLayout::size(Row row) const {
  const std::size_t slots = textSlots(row);
  const std::uint32_t texts = present(row, fieldCount(), textMask_);
  // Ends are cumulative, so the last one is the length of all texts. Texts of 3 and 5 bytes have
  // ends 3 and 8 and add 4 * 2 + 8 = 16 bytes to the slots. Without texts there is no last end to
  // read.
  return slots + 4 * std::size_t{texts} + (texts == 0 ? 0 : word32(row + slots + 4 * (texts - 1)));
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

namespace {

constexpr std::size_t kSmallBlock = std::size_t{4} << 10;
constexpr std::size_t kLargestBlock = std::size_t{32} << 20;

}  // namespace

void Arena::Free::operator()(std::uint8_t* p) const noexcept {
  // A size above 0 marks a mapped block, which needs its size to be released; 0 marks one from the
  // heap.
  if (size > 0) sys::detail::unmapBig(p, size);
  else ::operator delete[](p);
}

std::uint8_t* Arena::allocate(std::size_t n) {
  // What is left of the current block is given up when a row does not fit in it.
  if (n > left_) {
    // A new block is as large as all before it together, within the limits: 4 KB, 4 KB, 8 KB, 16
    // KB and so on up to 32 MB. A larger request gets a block of its own size.
    const std::size_t grown = std::clamp(bytes_, kSmallBlock, kLargestBlock);
    const std::size_t size = n > grown ? n : grown;
    // Every byte is written before it is read, so a block from the heap is not cleared.
    const bool big = size >= sys::detail::kBigBlock;
    auto* p = static_cast<std::uint8_t*>(big ? sys::detail::mapBig(size) : ::operator new[](size));
    blocks_.emplace_back(p, Free{big ? size : 0});
    next_ = p;
    left_ = size;
    bytes_ += size;
  }
  // Pieces follow one another without padding, so a row may start at any address.
  std::uint8_t* p = next_;
  next_ += n;
  left_ -= n;
  return p;
}

void Arena::clear() {
  // Frees the blocks, so all rows handed out before become invalid.
  blocks_.clear();
  next_ = nullptr;
  left_ = 0;
  bytes_ = 0;
}

RowBuilder::RowBuilder(const RowLayout& layout) : layout_(layout), nulls_(layout.nullBytes()) {}

void RowBuilder::begin() {
  nulls_.assign(layout_.nullBytes(), std::uint8_t{0});  // the layout may have been replaced since the last row
  numbers_.clear();
  ends_.clear();
  texts_.clear();
  next_ = 0;
}

void RowBuilder::addNull() {
  assert(next_ < layout_.fieldCount());
  // Sets the bit and stores nothing else; present() leaves the field out when it counts.
  setNull(next_++);
}

// `v` must point to 8 bytes; their type is known from the layout alone.
void RowBuilder::addNumber(const void* v) {
  numbers_.append(static_cast<const char*>(v), 8);
  ++next_;
}

void RowBuilder::addInteger(long long v) {
  assert(next_ < layout_.fieldCount() && !isTextType(layout_.type(next_)));
  static_assert(sizeof v == 8);
  addNumber(&v);
}

void RowBuilder::addReal(double v) {
  assert(next_ < layout_.fieldCount() && layout_.type(next_) == FieldType::Float);
  static_assert(sizeof v == 8);
  addNumber(&v);
}

void RowBuilder::addText(std::string_view s) {
  assert(next_ < layout_.fieldCount() && isTextType(layout_.type(next_)));
  // An empty text becomes a null. This comes before next_ is advanced because addNull advances it
  // itself.
  if (s.empty()) return addNull();
  ++next_;
  texts_.append(s);
  // The end, not the length: "ab" followed by "cde" gives 2 and 5.
  ends_.push_back(static_cast<std::uint32_t>(texts_.size()));
}

void RowBuilder::add(const Value& v) {
  if (v.isNull()) return addNull();
  switch (layout_.type(next_)) {
    case FieldType::String:
    // The temporary from asString lives until addText has copied it.
    case FieldType::Memo: return addText(v.kind() == Value::Kind::Text ? v.textView() : std::string_view(v.asString()));
    case FieldType::Float: return addReal(v.asFloat());
    case FieldType::Boolean: return addInteger(v.asBoolean() ? 1 : 0);
    default: return addInteger(v.asInteger());
  }
}

Row RowBuilder::finish(Arena& arena) {
  assert(next_ == layout_.fieldCount());
  const std::size_t ends = ends_.size() * sizeof(std::uint32_t);
  // One allocation for the whole row; the parts must go in the order in which RowLayout reads
  // them.
  std::uint8_t* p = arena.allocate(nulls_.size() + numbers_.size() + ends + texts_.size());
  std::uint8_t* at = p;
  const auto put = [&at](const void* from, std::size_t n) {
    // An empty vector may give a null pointer, which memcpy must not get even for 0 bytes.
    if (n == 0) return;
    std::memcpy(at, from, n);
    at += n;
  };
  put(nulls_.data(), nulls_.size());
  put(numbers_.data(), numbers_.size());
  put(ends_.data(), ends);
  put(texts_.data(), texts_.size());
  return p;
}

namespace {

int compareText(std::string_view a, std::string_view b, bool ci) {
  if (ci) return text::compareNoCase(a, b);
  // Compares by bytes and reduces the result to -1, 0 or 1, as compareScalar does.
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
  // Nulls sort before any value and are equal to each other.
  if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
  switch (layout.type(field)) {
    case FieldType::String:
    case FieldType::Memo: return compareText(layout.text(a, field), layout.text(b, field), caseInsensitive);
    case FieldType::Float: return compareScalar(layout.real(a, field), layout.real(b, field));
    default: return compareScalar(layout.integer(a, field), layout.integer(b, field));
  }
}

// Follows the rules of compareField, nulls first included, so a search by value agrees with an
// order made by that function.
int compareFieldTo(const RowLayout& layout, Row a, int field, const Value& v, bool caseInsensitive) {
  const bool na = layout.isNull(a, field), nb = v.isNull();
  if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
  switch (layout.type(field)) {
    case FieldType::String:
    case FieldType::Memo: {
      std::string tmp;
      // `tmp` keeps a converted text alive while `b` views it.
      const std::string_view b = v.kind() == Value::Kind::Text ? v.textView() : std::string_view(tmp = v.asString());
      return compareText(layout.text(a, field), b, caseInsensitive);
    }
    case FieldType::Float: return compareScalar(layout.real(a, field), v.asFloat());
    // Rows hold Booleans as 0 or 1, so the value is brought to the same form.
    case FieldType::Boolean: return compareScalar(layout.integer(a, field), v.asBoolean() ? 1LL : 0LL);
    default: return compareScalar(layout.integer(a, field), v.asInteger());
  }
}

}  // namespace db::detail
