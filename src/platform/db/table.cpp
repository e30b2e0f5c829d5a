// The table component: file operations, opening, and writing records straight to the file.
#include "table.h"

#include <filesystem>

#include "connection.h"
#include "store.h"
#include "sys/paths.h"
#include "tablefile.h"

namespace db {

Table::Table() = default;

Table::Table(std::string folder, std::string fileName) : folder_(std::move(folder)), fileName_(std::move(fileName)) {}

Table::~Table() {
  try {
    // In a destructor this call resolves to Table::close, so the writer and the connection are
    // released while the members they depend on still exist.
    close();
  } catch (...) {
    // Nothing may leave a destructor. Every change was written when it was posted, so a close that fails
    // loses nothing; the connection goes with the table.
  }
}

void Table::setLocation(std::string folder, std::string fileName) {
  close();
  folder_ = std::move(folder);
  fileName_ = std::move(fileName);
}

std::string Table::path() const { return sys::resolvePath(sys::joinPath(folder_, fileName_)); }

Table::FileLook Table::fileState() const {
  // With no file name set, no path is built at all and the place counts as missing.
  const std::string p = fileName_.empty() ? std::string() : path();
  // A FileLook has to carry some Error, so the Missing and Present results hold the CutShort one,
  // whose text is the general "zbiór uszkodzony.".
  if (p.empty() || !sys::fileExists(p)) return {FileState::Missing, detail::damagedTable(fileName_, detail::FileDamage::CutShort)};
  const detail::FileDamage d = detail::tableFileDamage(p);
  if (d == detail::FileDamage::None) return {FileState::Present, detail::damagedTable(fileName_, detail::FileDamage::CutShort)};
  return {FileState::Damaged, detail::damagedTable(fileName_, d)};
}

bool Table::exists() const { return fileState() == FileState::Present; }

void Table::create(const TableDef& def) {
  close();
  // The copy takes this component's file name, so errors name this file whatever name the layout
  // came with.
  TableDef d = def;
  d.fileName = fileName_;
  if (!sys::dirExists(folder_))
    throw Error(Error::Kind::CannotCreate, fileName_,
                "Nie można utworzyć zbioru " + fileName_ + ": brak folderu " + folder_ + ".");
  detail::createTableFile(path(), d);
}

void Table::deleteTable() {
  close();
  const std::string p = path();
  detail::removeFile(p);
  detail::removeFile(p + "-journal");
  // The results of the removals are ignored; only a file still there afterwards is an error, so
  // deleting a missing table succeeds.
  if (sys::fileExists(p))
    throw Error(Error::Kind::WriteFailed, fileName_, "Nie można usunąć zbioru " + fileName_ + ".");
}

TableDef Table::definition() const {
  if (conn_) return detail::readDefinition(*conn_, fileName_);
  // A closed table is read through a connection of its own, which ends with this call and leaves
  // the component closed.
  const detail::Connection c = detail::openTableFile(folder_, fileName_);
  return detail::readDefinition(c, fileName_);
}

void Table::addIndex(const IndexDef& index) {
  if (conn_) {
    detail::createIndex(*conn_, index);
    // An open table must also learn of the index now; a closed one picks it up from the file at
    // its next open.
    registerIndex(index.name, index.fields, index.caseInsensitive);
    return;
  }
  detail::Connection c = detail::openTableFile(folder_, fileName_);
  detail::createIndex(c, index);
}

void Table::open() { open(indexName()); }

void Table::close() {
  Dataset::close();
  // The writer holds a reference to the connection and statements prepared on it, so it has to go
  // first.
  writer_.reset();
  conn_.reset();
}

void Table::open(std::string_view indexName) {
  close();
  conn_ = std::make_unique<detail::Connection>(detail::openTableFile(folder_, fileName_));
  try {
    const TableDef def = detail::readDefinition(*conn_, fileName_, &tableName_);
    hasKey_ = def.primaryKey;
    if (!indexName.empty()) detail::indexOf(def, indexName);  // Error(CannotOpen) for an index the file lacks
    source_ = std::make_unique<Source>();
    source_->kind = Source::Kind::Table;
    source_->folder = folder_;
    source_->fileName = fileName_;
    // The primary index is the index named "" of a table; the file's named indexes follow.
    clearIndexes();
    // The primary index covers just the first field, which is why hasKey_ alone tells the writes
    // below to use field 0 as the key.
    if (def.primaryKey) registerIndex("", {def.fields[0].name}, false);
    for (const auto& ix : def.indexes) registerIndex(ix.name, ix.fields, ix.caseInsensitive);
    auto loaded = detail::loadTableRows(*conn_, def, tableName_, {});
    loaded->logChanges = false;
    const std::string name(indexName);
    openLoaded(std::move(loaded), &name);
    // The writer comes last because it takes its fields from the store, which openLoaded has to
    // install first.
    writer_ = std::make_unique<detail::TableWriter>(*conn_, tableName_, store().fields, hasKey_, "main", def.indexes);
  } catch (...) {
    conn_.reset();
    throw;
  }
}

detail::Connection& Table::connection() {
  if (!conn_) throw Error(Error::Kind::WrongState, fileName_, "Zbiór " + fileName_ + " nie jest otwarty.");
  return *conn_;
}

void Table::writeInsert(std::vector<Value>& values, long long& rowid) { rowid = writer_->insert(values); }

void Table::writeUpdate(std::size_t record, const std::vector<Value>& values) {
  const detail::Store& st = store();
  // The record's stored values are still the old ones here, and the comparison with the new ones
  // gives the mask: if only the second of three fields differs, it is {false, true, false} and the
  // UPDATE sets one column.
  const detail::Row old = st.rows[record];
  std::vector<bool> mask(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) mask[i] = !(values[i] == st.layout.value(old, static_cast<int>(i)));
  // The old key finds the row, since the file still holds it under that value even when this edit
  // changes the key. Without a key the value stays null and the rowid is used.
  const Value key = hasKey_ ? st.layout.value(old, 0) : Value();
  writer_->update(key, st.rowids[record], values, mask);
}

void Table::writeDelete(std::size_t record) {
  const detail::Store& st = store();
  const Value key = hasKey_ ? st.layout.value(st.rows[record], 0) : Value();
  writer_->remove(key, st.rowids[record]);
}

}  // namespace db
