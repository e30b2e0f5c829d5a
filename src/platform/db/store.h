// The rows of a dataset and its change log (internal to the db module), shared by the dataset and its clone
// cursors. Records are numbered in the order they were loaded or added; a deleted record keeps its number
// (and, while its deletion is pending, its row) so the numbers of the others never change. Every change of a
// record is passed to each cursor over the store, which updates its view.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "connection.h"
#include "dataset.h"
#include "rowstore.h"
#include "sys/bigmemory.h"

namespace db {

// Where a dataset's rows come from.
struct Dataset::Source {
  enum class Kind { None, Table, Query } kind = Kind::None;
  std::string folder;
  std::string fileName;                               // Table
  std::string orderIndex;                             // Table: index whose order the rows are loaded in ("" primary)
  std::string condition;                              // Table: an SQL condition the loaded rows meet ("" all rows)
  std::vector<Value> conditionValues;                 // bound to its ?1, ?2 ...
  std::string sql;                                    // Query
  std::vector<std::pair<std::string, Value>> params;  // Query: "1", "2" ... or ":name"
};

namespace detail {

class TableWriter;

enum class Status : std::uint8_t { Unchanged, Inserted, Modified, Deleted, Dead };

class Store {
 public:
  Store(std::vector<FieldDef> fields, std::string tableFile);

  std::vector<FieldDef> fields;
  RowLayout layout;
  Arena arena;
  // A million rows are a working array of their own: big blocks, as the rows' memory is (sys/bigmemory.h).
  std::vector<Row, sys::BigAllocator<Row>> rows;
  std::vector<Status, sys::BigAllocator<Status>> status;
  std::vector<long long> rowids;  // row numbers in the table file, when loaded from one
  struct Change {
    Row original;  // the row as loaded; null for an inserted record
    std::uint64_t seq;
  };
  std::unordered_map<std::uint32_t, Change> changes;
  std::uint64_t seq = 0;
  std::uint64_t version = 1;  // changes whenever a row changes (calculated-field caches follow it)
  std::string tableFile;
  bool logChanges = false;  // rows come from a table the log is applied to
  int keyField = -1;        // 0 when the table has a primary key
  std::vector<int> autoIncFields;
  std::vector<long long> autoIncMax;  // by position in autoIncFields
  bool hasRowids = false;
  std::vector<Dataset*> cursors;
  RowBuilder builder{layout};

  // Takes the rows, fields and log of `fresh` (a reload); the cursors stay.
  void replaceData(Store&& fresh);

  std::uint32_t size() const { return static_cast<std::uint32_t>(rows.size()); }
  bool live(std::uint32_t r) const {
    const Status s = status[r];
    return s != Status::Deleted && s != Status::Dead;
  }
  // A row of `values` in the arena (built in one builder kept for the store, so a post allocates nothing else).
  Row pack(const std::vector<Value>& values);
  std::vector<Value> unpack(Row row) const;
  // Appends a loaded row (no log, no notification).
  void load(Row row, long long rowid);
  void noteAutoInc(Row row);
  // Assigns highest + 1 to empty autoinc fields.
  void fillAutoInc(std::vector<Value>& values);

  // Changes made through a cursor: the store logs them and tells every cursor.
  std::uint32_t insert(Row row, long long rowid);
  void update(std::uint32_t r, Row row);
  void erase(std::uint32_t r);
  // The record's pending change was written: it is an ordinary record again.
  void markApplied(std::uint32_t r);

  // Applying the change log to a table file (Dataset::applyUpdates, MultiWrite):
  // the records of the log in the order their changes were made;
  std::vector<std::uint32_t> changeOrder() const;
  // Error(CannotOpen) when the file's layout `def` is not the one the rows were loaded with, Error(WrongState)
  // when its rows cannot be addressed (no primary key and no row numbers);
  void checkApplicable(const TableDef& def) const;
  // writes the pending change of record `r` through `writer` (an insert whole, an update of the changed fields
  // by key, a delete by key); `key` receives the record's key for messages. Returns the row number an insert
  // got in the file, else -1. The record stays pending (markApplied when its transaction has committed).
  long long writeChange(std::uint32_t r, TableWriter& writer, bool primaryKey, Value& key) const;
};

// Calls the hook of faults::setApplyHook, if one is set, after a row written by an apply.
void callApplyHook(int rowsWritten);

// Loads every row of an open table file, in primary-key order (or row order without a key), then in the
// order of `order` (field position, case-insensitive) when given.
std::shared_ptr<Store> loadTableRows(const Connection& c, const TableDef& def, const std::string& tableName,
                                     const std::vector<std::pair<int, bool>>& order, const std::string& condition = {},
                                     const std::vector<Value>& values = {});

// Opens the table file `fileName` of `folder` and loads its rows in the order of its index `orderIndex` ("": the
// primary key); with a `condition` only the rows where it holds, `values` bound to its ?1, ?2 ... Error(CannotOpen)
// when the file is missing or has no such index, Error(Syntax) for a condition SQLite cannot read.
std::shared_ptr<Store> loadTableFileRows(const std::string& folder, const std::string& fileName,
                                         const std::string& orderIndex, const std::string& condition = {},
                                         const std::vector<Value>& values = {});

// Runs a query over the table files of `folder` and loads its result.
std::shared_ptr<Store> loadQueryRows(const std::string& folder, const std::string& sql,
                                     const std::vector<std::pair<std::string, Value>>& params);

}  // namespace detail
}  // namespace db
