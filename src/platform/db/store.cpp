// The shared rows of a dataset, its change log, and the loading of a table file's rows.
#include "store.h"

#include <algorithm>
#include <cassert>
#include <numeric>

#include "tablefile.h"
#include "text/polish.h"

namespace db::detail {

Store::Store(std::vector<FieldDef> f, std::string file)
    : fields(std::move(f)), layout(fields), tableFile(std::move(file)) {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i].type == FieldType::AutoInc) autoIncFields.push_back(static_cast<int>(i));
  autoIncMax.assign(autoIncFields.size(), 0);
}

void Store::replaceData(Store&& fresh) {
  fields = std::move(fresh.fields);
  layout = std::move(fresh.layout);
  arena = std::move(fresh.arena);
  rows = std::move(fresh.rows);
  status = std::move(fresh.status);
  rowids = std::move(fresh.rowids);
  changes = std::move(fresh.changes);
  seq = fresh.seq;
  ++version;
  tableFile = std::move(fresh.tableFile);
  keyField = fresh.keyField;
  autoIncFields = std::move(fresh.autoIncFields);
  autoIncMax = std::move(fresh.autoIncMax);
  hasRowids = fresh.hasRowids;
}

Row Store::pack(const std::vector<Value>& values) {
  assert(values.size() == fields.size());
  builder.begin();
  for (const auto& v : values) builder.add(v);
  return builder.finish(arena);
}

std::vector<Value> Store::unpack(Row row) const {
  std::vector<Value> out;
  out.reserve(fields.size());
  for (int i = 0; i < layout.fieldCount(); ++i) out.push_back(layout.value(row, i));
  return out;
}

void Store::noteAutoInc(Row row) {
  for (std::size_t k = 0; k < autoIncFields.size(); ++k) {
    const int f = autoIncFields[k];
    if (!layout.isNull(row, f)) autoIncMax[k] = std::max(autoIncMax[k], layout.integer(row, f));
  }
}

void Store::fillAutoInc(std::vector<Value>& values) {
  for (std::size_t k = 0; k < autoIncFields.size(); ++k) {
    auto& v = values[static_cast<std::size_t>(autoIncFields[k])];
    if (v.isNull()) v = Value(autoIncMax[k] + 1);
  }
}

void Store::load(Row row, long long rowid) {
  rows.push_back(row);
  status.push_back(Status::Unchanged);
  if (hasRowids) rowids.push_back(rowid);
  noteAutoInc(row);
}

std::uint32_t Store::insert(Row row, long long rowid) {
  const auto r = size();
  rows.push_back(row);
  status.push_back(logChanges ? Status::Inserted : Status::Unchanged);
  if (hasRowids) rowids.push_back(rowid);
  if (logChanges) changes[r] = Change{nullptr, ++seq};
  noteAutoInc(row);
  ++version;
  const auto cursorsNow = cursors;
  for (Dataset* c : cursorsNow) c->recordInserted(r);
  return r;
}

void Store::update(std::uint32_t r, Row row) {
  const Row old = rows[r];
  rows[r] = row;
  if (logChanges && status[r] == Status::Unchanged) {
    status[r] = Status::Modified;
    changes[r] = Change{old, ++seq};
  }
  noteAutoInc(row);
  ++version;
  const auto cursorsNow = cursors;
  for (Dataset* c : cursorsNow) c->recordChanged(r, old);
}

void Store::erase(std::uint32_t r) {
  const Row old = rows[r];
  if (!logChanges) {
    status[r] = Status::Dead;
  } else if (status[r] == Status::Inserted) {
    status[r] = Status::Dead;
    changes.erase(r);
  } else if (status[r] == Status::Modified) {
    status[r] = Status::Deleted;  // keeps the original row and its place in the log
  } else {
    status[r] = Status::Deleted;
    changes[r] = Change{old, ++seq};
  }
  ++version;
  const auto cursorsNow = cursors;
  for (Dataset* c : cursorsNow) c->recordRemoved(r, old);
}

void Store::markApplied(std::uint32_t r) {
  auto it = changes.find(r);
  if (it == changes.end()) return;
  status[r] = status[r] == Status::Deleted ? Status::Dead : Status::Unchanged;
  changes.erase(it);
}

std::vector<std::uint32_t> Store::changeOrder() const {
  std::vector<std::pair<std::uint64_t, std::uint32_t>> order;
  order.reserve(changes.size());
  for (const auto& [rec, change] : changes) order.emplace_back(change.seq, rec);
  std::sort(order.begin(), order.end());
  std::vector<std::uint32_t> out;
  out.reserve(order.size());
  for (const auto& [seq, rec] : order) out.push_back(rec);
  return out;
}

void Store::checkApplicable(const TableDef& def) const {
  const std::string& file = def.fileName;
  bool sameLayout = def.fields.size() == fields.size();
  for (std::size_t i = 0; sameLayout && i < def.fields.size(); ++i)
    sameLayout = text::equalNoCaseAscii(def.fields[i].name, fields[i].name);
  if (!sameLayout)
    throw Error(Error::Kind::CannotOpen, file, "Układ pól zbioru " + file + " zmienił się od wczytania danych.");
  if (!def.primaryKey && !hasRowids)
    throw Error(Error::Kind::WrongState, file, "Zbiór " + file + " nie ma klucza głównego.");
}

long long Store::writeChange(std::uint32_t r, TableWriter& writer, bool primaryKey, Value& key) const {
  const Row original = changes.at(r).original;
  key = (primaryKey && original) ? layout.value(original, 0) : Value();
  const long long rowid = hasRowids && r < rowids.size() ? rowids[r] : 0;
  switch (status[r]) {
    case Status::Inserted: {
      std::vector<Value> values = unpack(rows[r]);
      key = primaryKey ? values[0] : Value();
      return writer.insert(values);
    }
    case Status::Modified: {
      const Row row = rows[r];
      const int n = layout.fieldCount();
      std::vector<bool> mask(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i)
        mask[static_cast<std::size_t>(i)] = compareField(layout, row, original, i, false) != 0;
      writer.update(key, rowid, unpack(row), mask);
      return -1;
    }
    case Status::Deleted: writer.remove(key, rowid); return -1;
    default: return -1;
  }
}

std::shared_ptr<Store> loadTableRows(const Connection& c, const TableDef& def, const std::string& tableName,
                                     const std::vector<std::pair<int, bool>>& order, const std::string& condition,
                                     const std::vector<Value>& values) {
  auto store = std::make_shared<Store>(def.fields, def.fileName);
  store->keyField = def.primaryKey ? 0 : -1;
  store->hasRowids = true;
  const int n = static_cast<int>(def.fields.size());
  std::string sql = "SELECT rowid";
  for (const auto& f : def.fields) {
    sql += ',';
    sql += quoteIdent(f.name);
  }
  sql += " FROM " + quoteIdent(tableName);
  if (!condition.empty()) sql += " WHERE (" + condition + ")";
  Statement s = c.prepare(sql);
  for (std::size_t i = 0; i < values.size(); ++i) s.bind(static_cast<int>(i) + 1, values[i]);
  sqlite3_stmt* st = s.handle();
  RowBuilder b(store->layout);
  std::vector<FieldType> types;
  for (const auto& f : def.fields) types.push_back(f.type);
  while (s.step(Error::Kind::CannotOpen)) {
    b.begin();
    for (int i = 0; i < n; ++i) {
      const int col = i + 1;
      if (sqlite3_column_type(st, col) == SQLITE_NULL) {
        b.addNull();
        continue;
      }
      switch (types[static_cast<std::size_t>(i)]) {
        case FieldType::String:
        case FieldType::Memo: {
          const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
          b.addText(std::string_view(p, static_cast<std::size_t>(sqlite3_column_bytes(st, col))));
          break;
        }
        case FieldType::Float: b.addReal(sqlite3_column_double(st, col)); break;
        case FieldType::Boolean: b.addInteger(sqlite3_column_int64(st, col) != 0 ? 1 : 0); break;
        default: b.addInteger(sqlite3_column_int64(st, col)); break;
      }
    }
    store->load(b.finish(store->arena), sqlite3_column_int64(st, 0));
  }

  // Records are numbered in key order: the primary key, then the asked order.
  std::vector<std::pair<int, bool>> keys;
  if (def.primaryKey) keys.emplace_back(0, false);
  if (!order.empty()) keys = order;
  if (keys.empty() || store->rows.size() < 2) return store;
  const RowLayout& layout = store->layout;
  auto less = [&](Row a, Row b2) {
    for (const auto& [f, ci] : keys) {
      const int cmp = compareField(layout, a, b2, f, ci);
      if (cmp != 0) return cmp < 0;
    }
    return false;
  };
  const auto& rows = store->rows;
  bool sorted = true;
  for (std::size_t i = 1; i < rows.size() && sorted; ++i)
    if (less(rows[i], rows[i - 1])) sorted = false;
  if (sorted) return store;
  std::vector<std::uint32_t> perm(rows.size());
  std::iota(perm.begin(), perm.end(), 0u);
  std::stable_sort(perm.begin(), perm.end(),
                   [&](std::uint32_t a, std::uint32_t b2) { return less(rows[a], rows[b2]); });
  decltype(store->rows) newRows(rows.size());
  std::vector<long long> newIds(rows.size());
  for (std::size_t i = 0; i < perm.size(); ++i) {
    newRows[i] = rows[perm[i]];
    newIds[i] = store->rowids[perm[i]];
  }
  store->rows = std::move(newRows);
  store->rowids = std::move(newIds);
  return store;
}

std::shared_ptr<Store> loadTableFileRows(const std::string& folder, const std::string& fileName,
                                         const std::string& orderIndex, const std::string& condition,
                                         const std::vector<Value>& values) {
  const Connection c = openTableFile(folder, fileName);
  std::string table;
  const TableDef def = readDefinition(c, fileName, &table);
  std::vector<std::pair<int, bool>> order;
  if (!orderIndex.empty()) {
    const IndexDef& ix = indexOf(def, orderIndex);
    for (const auto& f : ix.fields) order.emplace_back(def.fieldIndex(f), ix.caseInsensitive);
  }
  return loadTableRows(c, def, table, order, condition, values);
}

}  // namespace db::detail
