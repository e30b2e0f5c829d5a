// The pivot computation: one pass over the records into groups, then the axes and the totals.
#include "pivottable.h"

#include <algorithm>
#include <functional>
#include <numeric>

#include "db/dataset.h"
#include "text/polish.h"

namespace ui {

namespace {

// `is_transparent`, together with std::equal_to<>, lets the maps be searched by a string_view
// without building a std::string for each record.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using TextMap = std::unordered_map<std::string, int, TextHash, std::equal_to<>>;

// The value-text getters return references, so an unknown level or id needs an empty string that
// outlives the call.
const std::string kNone;

// Packs the row into the upper 32 bits and the column into the lower: (1, 2) gives 4294967298. The
// casts through uint32 stop a negative column from spreading its sign over the row half.
// addToEntries unpacks the same layout.
std::uint64_t cellKey(int row, int column) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) | static_cast<std::uint32_t>(column);
}

// Wider than the test for summing in addDataFields: dates and booleans are sorted by their number
// but counted as data fields.
bool isOrderedAsNumber(db::FieldType t) {
  return db::isNumericType(t) || t == db::FieldType::Boolean || t == db::FieldType::Date;
}

}  // namespace

// Emptying layout_ matters for what follows, since resolve takes a name found there as already
// placed. The text order is kept.
void PivotTable::clear() {
  layout_ = {};
  rowFields_.clear();
  columnFields_.clear();
  dataFields_.clear();
  dataFieldIndex_.clear();
  summaries_.clear();
  dataFormats_.clear();
  rowAxis_ = {};
  columnAxis_ = {};
  cells_.clear();
  sums_.clear();
  counts_.clear();
  records_ = 0;
}

// `used` is one of the lists of layout_, so each accepted name is seen by the duplicate test for
// the next one. compute() resolves rows, then columns, then data, and a field named in several
// areas stays in the first of them. The offered spelling is stored, not the caller's.
void PivotTable::resolve(const db::Dataset& ds, const std::vector<PivotField>& offered,
                         const std::vector<std::string>& names, std::vector<PivotField>& fields,
                         std::vector<std::string>& used) const {
  for (const std::string& name : names) {
    const auto field = std::find_if(offered.begin(), offered.end(),
                                    [&](const PivotField& f) { return text::equalNoCaseAscii(f.field, name); });
    if (field == offered.end()) continue;
    // Fields can be checked against the dataset only while it is open; with a closed one the
    // arrangement is kept as it stands.
    if (ds.isOpen() && ds.findField(field->field) < 0) continue;
    const auto isUsed = [&](const std::vector<std::string>& area) {
      return std::any_of(area.begin(), area.end(),
                         [&](const std::string& n) { return text::equalNoCaseAscii(n, name); });
    };
    if (isUsed(layout_.rows) || isUsed(layout_.columns) || isUsed(layout_.data)) continue;
    fields.push_back(*field);
    used.push_back(field->field);
  }
}

// Gives each value id its place in the sorted order: keys "b", "a" with ids 0, 1 get ranks 1, 0.
// No two ids share a rank, so buildEntries can compare ranks to tell whether two values are the
// same. Runs after all records are read, when the ids are complete.
void PivotTable::rankValues(Level& level) const {
  std::vector<int> ids(level.keys.size());
  std::iota(ids.begin(), ids.end(), 0);
  // Without a text order of the table: texts without regard to case, the byte order of the upper-cased UTF-8
  // being the order of its code points.
  std::vector<std::string> upper;
  if (!level.numeric && !textOrder_) {
    upper.reserve(level.keys.size());
    for (const std::string& k : level.keys) upper.push_back(text::upperPl(k));
  }
  std::sort(ids.begin(), ids.end(), [&](int a, int b) {
    const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
    // Null goes before all other values, whatever the type of the field.
    if (level.isNull[ua] != level.isNull[ub]) return static_cast<bool>(level.isNull[ua]);
    if (level.numeric) return level.numbers[ua] < level.numbers[ub];
    const int c = textOrder_ ? textOrder_(level.keys[ua], level.keys[ub]) : upper[ua].compare(upper[ub]);
    // Texts the order calls equal, such as two spellings differing in case, are still separate
    // values; the key decides, so their places do not vary between runs.
    return c != 0 ? c < 0 : level.keys[ua] < level.keys[ub];
  });
  level.rank.assign(ids.size(), 0);
  for (std::size_t i = 0; i < ids.size(); ++i) level.rank[static_cast<std::size_t>(ids[i])] = static_cast<int>(i);
}

// Sorts the groups by rank and lays out the entries, each subtotal after its groups. `holders` has
// n + 1 slots per group: slot 0 is the grand total, slot p the subtotal of the first p fields,
// slot n the group itself. For groups (A,x), (A,y), (B,x) the entries are 0 (A,x), 1 (A,y), 2
// total A, 3 (B,x), 4 total B, 5 grand total, and (A,x) has the holders 5, 2, 0.
void PivotTable::buildEntries(Axis& axis) {
  const std::size_t n = axis.levels.size();
  const auto groupCount = static_cast<std::size_t>(axis.groupCount);
  axis.entries.clear();
  axis.holders.assign(groupCount * (n + 1), -1);
  // Without records there are no entries at all, not even a grand total.
  if (groupCount == 0) return;

  std::vector<int> order(groupCount);
  std::iota(order.begin(), order.end(), 0);
  const auto rankAt = [&](int group, std::size_t l) {
    return axis.levels[l].rank[static_cast<std::size_t>(axis.group(group)[l])];
  };
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    for (std::size_t l = 0; l < n; ++l) {
      const int ra = rankAt(a, l), rb = rankAt(b, l);
      if (ra != rb) return ra < rb;
    }
    return false;
  });

  // start[p]: the place in `order` where the open subtotal of the first p fields began.
  std::vector<std::size_t> start(n, 0);
  // Adds the subtotal of the first p fields over the groups from start[p] up to, not including,
  // `end`, and records it as their holder. Any group of the run would supply the same first p ids;
  // the last one is used.
  const auto closeSubtotal = [&](std::size_t p, std::size_t end) {
    const int* last = axis.group(order[end - 1]);
    axis.entries.push_back({std::vector<int>(last, last + p), true});
    const int entry = static_cast<int>(axis.entries.size()) - 1;
    for (std::size_t k = start[p]; k < end; ++k) axis.holdersOf(order[k])[p] = entry;
  };

  for (std::size_t k = 0; k < groupCount; ++k) {
    const int g = order[k];
    std::size_t changed = 0;  // the first field whose value differs from the previous group's
    if (k > 0) {
      while (changed < n && rankAt(order[k - 1], changed) == rankAt(g, changed)) ++changed;
      // Inner subtotals close before outer ones, and those of up to `changed` fields stay open. If
      // the first of three fields changes, p = 2 closes, then p = 1.
      for (std::size_t p = n - 1; p > changed; --p) closeSubtotal(p, k);
    }
    // Just the subtotals closed above begin anew at k; the first group opens them all. Slot 0 is
    // not used, as the grand total spans every group.
    for (std::size_t p = (k == 0 ? 1 : changed + 1); p < n; ++p) start[p] = k;
    axis.entries.push_back({std::vector<int>(axis.group(g), axis.group(g) + n), n == 0});
    axis.holdersOf(g)[n] = static_cast<int>(axis.entries.size()) - 1;
  }
  // Also keeps the loop below from computing n - 1 on an unsigned zero.
  if (n == 0) return;  // the one group is the grand total
  for (std::size_t p = n - 1; p >= 1; --p) closeSubtotal(p, groupCount);
  axis.entries.push_back({{}, true});
  const int grand = static_cast<int>(axis.entries.size()) - 1;
  for (std::size_t g = 0; g < groupCount; ++g) axis.holdersOf(static_cast<int>(g))[0] = grand;
}

// The distinct values and the groups of one axis met so far, by their texts.
struct PivotTable::Interning {
  std::vector<TextMap> values;  // by level
  // Null has its own id outside the map, because its key is the empty string and would otherwise
  // merge with an empty text.
  std::vector<int> nullId;      // by level
  TextMap groups;
  std::string key;
  std::vector<int> ids;

  explicit Interning(const Axis& axis) : values(axis.levels.size()), nullId(axis.levels.size(), -1) {}

  // The id of the record's value at level l, the value added to the level when it is new.
  int valueId(const db::Dataset& ds, Level& level, std::size_t l, int row) {
    const db::Value v = ds.value(row, level.field);
    const auto add = [&](std::string key, bool isNull) {
      level.keys.push_back(std::move(key));
      level.numbers.push_back(v.asFloat());
      level.isNull.push_back(isNull);
      // The text shown comes from the first record that has the value.
      level.texts.push_back(isNull ? std::string() : ds.displayText(row, level.field));
      return static_cast<int>(level.keys.size()) - 1;
    };
    if (v.isNull()) {
      if (nullId[l] < 0) nullId[l] = add(std::string(), true);
      return nullId[l];
    }
    std::string owned;
    std::string_view key = v.textView();
    // `owned` holds the converted text while `key` views it, so it must live until the value is
    // found or added.
    if (v.kind() != db::Value::Kind::Text) key = owned = v.asString();
    const auto it = values[l].find(key);
    if (it != values[l].end()) return it->second;
    const int id = add(std::string(key), false);
    values[l].emplace(std::string(key), id);
    return id;
  }

  // The record's group on the axis, the group added when it is new.
  int groupOf(const db::Dataset& ds, Axis& axis, int row) {
    key.clear();
    ids.resize(axis.levels.size());
    for (std::size_t l = 0; l < axis.levels.size(); ++l) {
      ids[l] = valueId(ds, axis.levels[l], l, row);
      // Each id adds the same number of bytes, so different id lists cannot give equal keys. With
      // no levels the key is empty and all records fall into one group.
      key.append(reinterpret_cast<const char*>(&ids[l]), sizeof(int));
    }
    const auto it = groups.find(std::string_view(key));
    if (it != groups.end()) return it->second;
    const int id = axis.groupCount++;
    axis.groups.insert(axis.groups.end(), ids.begin(), ids.end());
    groups.emplace(key, id);
    return id;
  }
};

// The sums of each pair of a row group and a column group found.
struct PivotTable::GroupCells {
  // (row group, column group) -> the position of its first data field in sums and counts.
  std::unordered_map<std::uint64_t, std::uint32_t> cells;
  std::vector<double> sums;
  std::vector<std::uint32_t> counts;
};

// The order is fixed: levels and data fields before the pass over the records, ranks once all
// values are known, entries from the ranks, and the sums last, since they need the holders.
void PivotTable::compute(const db::Dataset& ds, const std::vector<PivotField>& offered, const PivotLayout& layout) {
  clear();
  resolve(ds, offered, layout.rows, rowFields_, layout_.rows);
  resolve(ds, offered, layout.columns, columnFields_, layout_.columns);
  resolve(ds, offered, layout.data, dataFields_, layout_.data);
  if (!ds.isOpen()) {
    // Keeps both lists as long as dataFields_ although no types or masks can be read from a closed
    // dataset.
    summaries_.assign(dataFields_.size(), Summary::Sum);
    dataFormats_.assign(dataFields_.size(), std::string());
    return;
  }
  addLevels(ds, rowFields_, rowAxis_);
  addLevels(ds, columnFields_, columnAxis_);
  addDataFields(ds);
  const GroupCells groups = sumByGroups(ds);
  records_ = ds.rowCount();

  for (Level& l : rowAxis_.levels) rankValues(l);
  for (Level& l : columnAxis_.levels) rankValues(l);
  buildEntries(rowAxis_);
  buildEntries(columnAxis_);
  addToEntries(groups);
}

void PivotTable::addLevels(const db::Dataset& ds, const std::vector<PivotField>& fields, Axis& axis) {
  for (const PivotField& f : fields) {
    Level level;
    // The index is valid: compute() gets here with an open dataset, and resolve has dropped the
    // fields it lacks.
    level.field = ds.findField(f.field);
    level.numeric = isOrderedAsNumber(ds.fields()[static_cast<std::size_t>(level.field)].type);
    axis.levels.push_back(std::move(level));
  }
}

// Numbers are summed, other fields counted; a field without a mask of its own takes the dataset's.
void PivotTable::addDataFields(const db::Dataset& ds) {
  for (const PivotField& f : dataFields_) {
    const int index = ds.findField(f.field);
    const db::FieldType type = ds.fields()[static_cast<std::size_t>(index)].type;
    dataFieldIndex_.push_back(index);
    summaries_.push_back(db::isNumericType(type) ? Summary::Sum : Summary::Count);
    std::string mask = f.format;
    if (mask.empty()) mask = ds.displayFormat(index);
    // A count with no mask from either source is shown as a whole number.
    if (mask.empty() && summaries_.back() == Summary::Count) mask = "0";
    dataFormats_.push_back(std::move(mask));
  }
}

// One pass: each record into its row group and column group, its data fields into the pair's sums.
PivotTable::GroupCells PivotTable::sumByGroups(const db::Dataset& ds) {
  Interning rowIn(rowAxis_), columnIn(columnAxis_);
  const std::size_t dataCount = dataFields_.size();
  GroupCells g;
  const int rows = ds.rowCount();
  for (int r = 0; r < rows; ++r) {
    const int rg = rowIn.groupOf(ds, rowAxis_, r);
    const int cg = columnIn.groupOf(ds, columnAxis_, r);
    // The size before growing is the position of the new pair's first data field: with 2 data
    // fields the third pair starts at 4.
    const auto [it, added] = g.cells.try_emplace(cellKey(rg, cg), static_cast<std::uint32_t>(g.sums.size()));
    if (added) {
      g.sums.resize(g.sums.size() + dataCount, 0.0);
      g.counts.resize(g.counts.size() + dataCount, 0);
    }
    for (std::size_t d = 0; d < dataCount; ++d) {
      const db::Value v = ds.value(r, dataFieldIndex_[d]);
      // Nulls leave both the sum and the count alone, so a pair with nulls alone keeps count 0 and
      // shows as empty.
      if (v.isNull()) continue;
      g.sums[it->second + d] += summaries_[d] == Summary::Sum ? v.asFloat() : 1.0;
      ++g.counts[it->second + d];
    }
  }
  return g;
}

// Each pair of groups adds its sums to every entry pair that holds it: the group, its subtotals, the totals.
void PivotTable::addToEntries(const GroupCells& groups) {
  const std::size_t dataCount = dataFields_.size();
  cells_.reserve(groups.cells.size() + rowAxis_.entries.size() + columnAxis_.entries.size());
  for (const auto& [key, base] : groups.cells) {
    const int* rowHolders = rowAxis_.holdersOf(static_cast<int>(key >> 32));
    const int* columnHolders = columnAxis_.holdersOf(static_cast<int>(key & 0xffffffffu));
    // With two row fields and one column field each pair of groups goes into 3 * 2 = 6 cells. The
    // holders of one group are different entries, so nothing is added twice to a cell.
    for (std::size_t i = 0; i <= rowAxis_.levels.size(); ++i)
      for (std::size_t j = 0; j <= columnAxis_.levels.size(); ++j) {
        const int re = rowHolders[i], ce = columnHolders[j];
        const auto [cell, added] = cells_.try_emplace(cellKey(re, ce), static_cast<std::uint32_t>(sums_.size()));
        if (added) {
          sums_.resize(sums_.size() + dataCount, 0.0);
          counts_.resize(counts_.size() + dataCount, 0);
        }
        for (std::size_t d = 0; d < dataCount; ++d) {
          sums_[cell->second + d] += groups.sums[base + d];
          counts_[cell->second + d] += groups.counts[base + d];
        }
      }
  }
}

const std::string& PivotTable::rowValueText(int level, int id) const {
  if (level < 0 || level >= rowFieldCount()) return kNone;
  const auto& texts = rowAxis_.levels[static_cast<std::size_t>(level)].texts;
  return id < 0 || id >= static_cast<int>(texts.size()) ? kNone : texts[static_cast<std::size_t>(id)];
}

const std::string& PivotTable::columnValueText(int level, int id) const {
  if (level < 0 || level >= columnFieldCount()) return kNone;
  const auto& texts = columnAxis_.levels[static_cast<std::size_t>(level)].texts;
  return id < 0 || id >= static_cast<int>(texts.size()) ? kNone : texts[static_cast<std::size_t>(id)];
}

std::optional<double> PivotTable::value(int row, int column, int d) const {
  if (d < 0 || d >= dataFieldCount()) return std::nullopt;
  const auto it = cells_.find(cellKey(row, column));
  if (it == cells_.end()) return std::nullopt;
  const std::size_t at = it->second + static_cast<std::size_t>(d);
  // The count decides, not the sum: 5 and -5 give 0, while no values at all give an empty cell.
  if (counts_[at] == 0) return std::nullopt;
  return sums_[at];
}

}  // namespace ui
