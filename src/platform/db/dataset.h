// The dataset: rows of one table, query result or memory table held in memory, with a cursor over them.
//
// A Dataset holds its rows in a store that clone cursors share (cloneCursor). Each cursor has its own view of
// the rows: an order (record order, index field names, or a named index), a filter (filter.h), a key range
// (setRange, or the current record of a master dataset), a current record and an editing state.
//
//   * A cached dataset (setProvider(table)) loads the whole table; edits go to memory and into a change log;
//     applyUpdates() writes the log back by primary key, setting only the fields that changed, in one
//     transaction; a row that fails stays pending and is reported.
//   * A memory table (setFields + createDataSet) is the same engine without a provider.
//   * Table (table.h) and Query (query.h) are datasets too: a Table writes every post straight to its file,
//     a Query holds the result of one SQL text.
//
// Views are kept up to date row by row as records are posted and deleted, and announced to DatasetObserver
// (observer.h), so a grid over 100,000 rows only repaints what changed. Calculated fields are computed by a
// handler when read; they are never stored and never written back. Fields are found by name without regard
// to case. An empty text assigned to a field makes it null.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "error.h"
#include "filter.h"
#include "observer.h"
#include "schema.h"
#include "value.h"

namespace db {

class Dataset;
class Table;
class Query;
class MultiWrite;

namespace detail {
class Store;
using Row = const std::uint8_t*;
}  // namespace detail

// Read access to the fields of one record, given to validations and to the calculated-field handler.
class RecordRef {
 public:
  Value field(std::string_view name) const;
  Value field(int index) const;

 protected:
  friend class Dataset;
  RecordRef(const Dataset& ds, detail::Row row, const std::vector<Value>* buffer, std::vector<Value>* calc)
      : ds_(ds), row_(row), buffer_(buffer), calc_(calc) {}
  const Dataset& ds_;
  detail::Row row_;                   // the stored row, or
  const std::vector<Value>* buffer_;  // the values being edited
  std::vector<Value>* calc_;          // calculated values of this record
};

// The record given to the calculated-field handler: it reads every field and sets the calculated ones.
class CalcRecord : public RecordRef {
 public:
  // Sets calculated field `name` (converted to its type; an empty text is null).
  void set(std::string_view name, const Value& v);

 private:
  friend class Dataset;
  using RecordRef::RecordRef;
};

// Computes the calculated fields of one record; a calculated field it does not set stays null.
using CalcHandler = std::function<void(CalcRecord&)>;
// Checks a new value of a field; a message refuses the value (the field keeps its old value and setField
// raises Error(Validation) with the message as its text), std::nullopt accepts it.
using Validator = std::function<std::optional<std::string>(const Value& newValue, const RecordRef& record)>;
// Receives each row that applyUpdates() could not write.
using ApplyErrorHandler = std::function<void(const Error&)>;

struct LocateOptions {
  bool caseInsensitive = false;  // Polish letters included ("żółw" finds "ŻÓŁW")
  bool partialKey = false;       // the field begins with the value
};

class Dataset {
 public:
  enum class State { Inactive, Browse, Edit, Insert };

  Dataset();
  virtual ~Dataset();
  Dataset(const Dataset&) = delete;
  Dataset& operator=(const Dataset&) = delete;

  // ---- where the rows come from ------------------------------------------------------------------------
  // Rows are loaded from the table's file, in the order of the table's current index, and applied back to it.
  void setProvider(const Table& table);
  // The same for the rows of the file where `condition` holds, an SQL condition on the file's fields whose
  // values are bound to ?1, ?2 ... (never written into the text): only those rows are loaded, and loaded again
  // by refresh(); changes are applied by key as always, so the file's other rows are never touched.
  void setProvider(const Table& table, std::string condition, std::vector<Value> values);
  // Rows are loaded from the query's result (read only as far as applyUpdates goes).
  void setProvider(const Query& query);
  // Fields of a memory table (or of a dataset to be loaded from a packet), before createDataSet().
  void setFields(std::vector<FieldDef> fields);
  // Adds a calculated field (not stored); its values come from the handler.
  void addCalculatedField(FieldDef field);
  void setOnCalcFields(CalcHandler handler);

  // Loads the rows from the provider. Error(CannotOpen) when the source cannot be read.
  virtual void open();
  // An empty memory table with the fields set by setFields.
  void createDataSet();
  // Drops the rows (and any change not applied).
  virtual void close();
  bool isOpen() const { return state_ != State::Inactive; }
  State state() const { return state_; }
  // In Edit or Insert: a record is being edited.
  bool editing() const { return state_ == State::Edit || state_ == State::Insert; }

  // ---- fields ------------------------------------------------------------------------------------------
  // Every field: the stored ones in their order, then the calculated ones.
  const std::vector<FieldDef>& fields() const { return fields_; }
  int fieldCount() const { return static_cast<int>(fields_.size()); }
  std::vector<std::string> fieldNames() const;
  // Position of a field; Error(FieldNotFound) naming the table when absent.
  int fieldIndex(std::string_view name) const;
  // Position of a field, or -1.
  int findField(std::string_view name) const;
  bool isCalculated(int field) const { return field >= storedCount_; }
  // The file the rows come from ("Notyqj.db"), for messages; empty for a memory table.
  const std::string& tableFile() const;

  // ---- the current record ------------------------------------------------------------------------------
  // Null when there is no current record.
  Value field(std::string_view name) const { return field(fieldIndex(name)); }
  Value field(int index) const;
  // The value as shown: by the field's display format, else numbers with the locale's decimal separator.
  std::string displayText(std::string_view name) const;

  // ---- navigation (leaving a record posts a pending edit) -----------------------------------------------
  void first();
  void last();
  void next();
  void prior();
  bool eof() const { return eof_; }
  bool bof() const { return bof_; }
  bool isEmpty() const { return rowCount() == 0; }
  // Rows of the current view; RecNo counts from 1 (0 when empty) for "[RecordIndex] z [RecordCount]".
  int recordCount() const { return rowCount(); }
  int recNo() const { return cur_ < 0 ? 0 : cur_ + 1; }
  void setRecNo(int recNo) { moveTo(recNo - 1); }

  // ---- rows of the current view by number (for grids and item models) ---------------------------------
  int rowCount() const { return hi_ - lo_; }
  // The stored values of a row; a record being inserted is not a row of the view until it is posted.
  Value value(int row, int field) const;
  // The value as shown: the values being typed for the row being edited, the stored ones for every other row.
  Value shownValue(int row, int field) const;
  // shownValue as text, by the field's display format.
  std::string displayText(int row, int field) const;
  // The current row, -1 when empty.
  int currentRow() const { return cur_; }
  // The row whose record is being edited (its values are the ones being typed), -1 when none is.
  int editingRow() const;
  void moveTo(int row);

  // ---- editing -----------------------------------------------------------------------------------------
  // Edits the current record (on an empty view: appends one); nothing while a record is being edited.
  void edit();
  // A new record; in a detail dataset the link fields take the master's values.
  void append();
  void insert() { append(); }
  // Error(WrongState) unless editing; Error(InvalidValue) for a value that does not fit; Error(Validation)
  // when the field's validation refuses it (the field keeps its old value).
  void setField(std::string_view name, const Value& v) { setField(fieldIndex(name), v); }
  void setField(int index, const Value& v);
  // A Table writes the record to its file here; when that fails the error is raised and the record stays in
  // editing, so nothing is lost. post and cancel do nothing when no record is being edited.
  void post();
  void cancel();
  // Deletes the current record.
  void remove();

  // ---- change log --------------------------------------------------------------------------------------
  // Records inserted, changed or deleted since the rows were loaded or last applied.
  int changeCount() const;
  // The stored values of the records inserted or changed since the rows were loaded or last applied (not the
  // deleted ones), in the order of the change log; a record being edited counts as it was last posted.
  std::vector<std::vector<Value>> changedRecords() const;
  // Writes the change log to the provider's table in one transaction, in the order the changes were made:
  // inserts whole rows, updates by primary key setting only the changed fields, deletes by primary key.
  // A row that cannot be written (a key violation, a row gone from the table) is left pending, counted and
  // handed to onError; the others are written. With maxErrors >= 0, more than maxErrors failures write
  // nothing at all. Returns the number of failed rows. Raises Error (nothing written, every change still
  // pending) when the table cannot be written at all: cannot be opened, disk full, I/O error.
  int applyUpdates(int maxErrors, const ApplyErrorHandler& onError = {});
  // Loads the rows again from the provider, staying on the same record when it is still there.
  // Error(WrongState) while changes are pending.
  void refresh();

  // ---- order -------------------------------------------------------------------------------------------
  // Orders by these fields ("DATAD;NRLP"); an empty text returns to record order.
  void setIndexFieldNames(std::string_view fields);
  const std::string& indexFieldNames() const { return indexFieldNames_; }
  // A named index of this cursor; setIndexName makes it current ("" returns to record order).
  void addIndex(const std::string& name, std::string_view fields, bool caseInsensitive);
  void deleteIndex(std::string_view name);
  void setIndexName(std::string_view name);
  const std::string& indexName() const { return indexName_; }
  // Goes to the first record whose leading index fields equal `key`; false (and no move) when there is none.
  bool findKey(const std::vector<Value>& key);

  // ---- filter ------------------------------------------------------------------------------------------
  // Error(Syntax) or Error(FieldNotFound) for an expression that cannot be read; the old filter stays.
  void setFilter(std::string_view expression);
  const std::string& filter() const { return filterText_; }
  void setFiltered(bool on);
  bool filtered() const { return filtered_; }
  void setFilterCaseInsensitive(bool on);

  // ---- search ------------------------------------------------------------------------------------------
  // Goes to the first record of the view whose field matches; false (and no move) when none does.
  bool locate(std::string_view field, const Value& value, LocateOptions options = {});

  // ---- ranges and master/detail ------------------------------------------------------------------------
  // Restricts the view to records whose leading index fields lie between low and high (inclusive).
  void setRange(const std::vector<Value>& low, const std::vector<Value>& high);
  void cancelRange();
  // Makes this dataset a detail of `master`: only records whose detailFields (default: the same names)
  // equal the master's masterFields of its current record are shown; nullptr detaches.
  void setMasterSource(Dataset* master, std::string_view masterFields, std::string_view detailFields = {});
  Dataset* masterSource() const { return master_; }

  // ---- clones ------------------------------------------------------------------------------------------
  // This cursor shares the rows and the change log of `source` (edits through either are seen by both) and
  // keeps an order, filter, range and position of its own; it starts in the source's order, unfiltered, on
  // its first record. Calculated fields, validations and display formats stay this cursor's own. A Table
  // cannot be cloned (its writes go to the file): Error(WrongState).
  void cloneCursor(Dataset& source);

  // ---- validation and display ---------------------------------------------------------------------------
  void setValidator(std::string_view field, Validator validator);
  // A display mask of text::formatFloat ("# ### ##0.00", "0.00 %") or a C format "%15.0f". A mask that
  // text::maskError refuses (a width or number of decimals past what an amount can show) gives
  // Error(InvalidValue) with its message, and the field keeps its mask.
  void setDisplayFormat(std::string_view field, std::string mask);
  // The display mask of a field of the open dataset; empty when it has none.
  const std::string& displayFormat(int field) const;
  // The mask a number is shown with while it is being edited ("0.00": no groups), in the same mask language;
  // a field without one is edited as its plain number. Refused masks as for setDisplayFormat.
  void setEditFormat(std::string_view field, std::string mask);
  const std::string& editFormat(int field) const;

  // ---- notifications -----------------------------------------------------------------------------------
  void addObserver(DatasetObserver* observer);
  void removeObserver(DatasetObserver* observer);
  void disableControls();
  // Ends one disableControls(); calls beyond the matching ones do nothing.
  void enableControls();
  bool controlsDisabled() const { return disableCount_ > 0; }

  // The invariants of the cursor, checked by tests:
  //   * closed: no view, no current record, no edit buffer;
  //   * open: the view holds live records of the store only, in the order's key order (record order when there
  //     is no order), each once; the range [lo_, hi_) lies within the view; the current row lies within the
  //     range, and there is one whenever the range is not empty;
  //   * the edit buffer holds one value per stored field exactly while a record is being edited (Edit or
  //     Insert), and a record in Edit is still live in the store.
  // Asserted in the Debug build by cost: every operation that changes the view, the current record or the
  // editing state ends with validCursor() (constant time); the operations that rebuild the view (open, close,
  // order, filter, range, master link, clone, refresh) end with valid(), whose walk over the view compares
  // every row with the next; a post checks the order around the one row it placed.
  bool valid() const;
  // The invariants above but the walk over the view: the range, the current row (live) and the edit state.
  bool validCursor() const;

 protected:
  struct Source;
  // Hooks of a dataset that writes straight to a file (Table); the default keeps changes in memory.
  virtual bool writesThrough() const { return false; }
  virtual void writeInsert(std::vector<Value>& /*values*/, long long& /*rowid*/) {}
  virtual void writeUpdate(std::size_t /*record*/, const std::vector<Value>& /*values*/) {}
  virtual void writeDelete(std::size_t /*record*/) {}

  // Loads rows from a table file or a query into a fresh store and opens the cursor on them.
  void openTableSource(const std::string& folder, const std::string& fileName, const std::string& orderIndex,
                       const std::string& condition = {}, const std::vector<Value>& values = {});
  void openQuerySource(const std::string& folder, const std::string& sql,
                       const std::vector<std::pair<std::string, Value>>& params);
  // Opens the cursor on rows already loaded; a Table names the index to open in.
  void openLoaded(std::shared_ptr<detail::Store> store, const std::string* indexName = nullptr);
  void reloadKeepingPosition();
  detail::Store& store() const { return *store_; }
  // The named indexes known to this cursor (a Table registers its file's indexes here).
  void registerIndex(const std::string& name, std::vector<std::string> fields, bool caseInsensitive);
  void clearIndexes() { indexes_.clear(); }
  std::unique_ptr<Source> source_;

 private:
  friend class RecordRef;
  friend class CalcRecord;
  friend class MultiWrite;  // applies the change log inside its transaction
  friend class detail::Store;
  friend void savePacket(Dataset& dataset, const std::string& path);
  friend void loadPacket(Dataset& dataset, const std::string& path);
  struct KeyPart {
    int field;
    bool caseInsensitive;
  };
  struct NamedIndex {
    std::string name;
    std::vector<std::string> fields;
    bool caseInsensitive;
  };
  class ViewSource;

  void attachStore(std::shared_ptr<detail::Store> store);
  void detachStore();
  void rebuildFields();
  void rebuildView(bool keepCurrent);
  // rebuildView between the observers' beginReset and endReset, then the current record announced.
  void resetView(bool keepCurrent);
  void rebuildKey();
  void computeRange();
  void checkActive() const;
  void checkBrowse();
  void setCurrent(int row);
  // The store's record of the current row (there must be one).
  std::uint32_t currentRecord() const;
  bool passes(std::uint32_t record) const;
  int compareRecords(std::uint32_t a, detail::Row ra, std::uint32_t b, detail::Row rb) const;
  int compareToKey(detail::Row row, const std::vector<Value>& key) const;
  std::size_t lowerBound(std::uint32_t record, detail::Row row) const;
  // Whether `record`, when the view holds it, sorts after the row before it and before the row after it.
  bool orderedAround(std::uint32_t record) const;
  std::vector<Value> rowValues(std::uint32_t record) const;
  Value recordValue(std::uint32_t record, int field) const;
  const std::vector<Value>& calcValues(std::uint32_t record) const;
  void computeCalc(detail::Row row, const std::vector<Value>* buffer, std::vector<Value>& out) const;
  std::string formatted(const Value& v, int field) const;
  std::vector<Value> keyOfMaster() const;
  void masterChanged();

  // Called by the store for every cursor over it.
  void recordInserted(std::uint32_t record);
  void recordChanged(std::uint32_t record, detail::Row oldRow);
  void recordRemoved(std::uint32_t record, detail::Row oldRow);
  void storeReset();

  // Notifications with the freeze rules.
  template <typename F>
  void notify(bool structural, F&& f);
  void notifyCurrent();
  void notifyState();

  std::shared_ptr<detail::Store> store_;
  std::vector<FieldDef> definedFields_;  // setFields
  std::vector<FieldDef> calcDefs_;
  std::vector<FieldDef> fields_;  // stored + calculated
  int storedCount_ = 0;
  CalcHandler onCalc_;
  std::vector<Validator> validators_;  // by field, after rebuildFields
  std::vector<std::string> formats_;
  std::vector<std::pair<std::string, Validator>> pendingValidators_;
  std::vector<std::pair<std::string, std::string>> pendingFormats_;
  std::vector<std::string> editFormats_;
  std::vector<std::pair<std::string, std::string>> pendingEditFormats_;

  std::string indexFieldNames_;
  std::string indexName_;
  std::vector<NamedIndex> indexes_;
  std::vector<std::string> orderFields_;
  bool orderCaseInsensitive_ = false;
  std::vector<KeyPart> key_;

  std::string filterText_;
  bool filtered_ = false;
  bool filterCaseInsensitive_ = false;
  Filter filter_;

  Dataset* master_ = nullptr;
  std::vector<std::string> masterFields_, detailFields_;
  std::vector<Dataset*> details_;
  std::vector<Value> masterKey_;

  bool hasRange_ = false;
  std::vector<Value> rangeLow_, rangeHigh_;

  std::vector<std::uint32_t> view_;
  int lo_ = 0, hi_ = 0;
  int cur_ = -1;
  bool bof_ = true, eof_ = true;
  State state_ = State::Inactive;
  std::vector<Value> buffer_;
  std::uint32_t editRecord_ = 0;

  mutable std::uint32_t calcRecord_ = UINT32_MAX;
  mutable std::uint64_t calcVersion_ = 0;
  mutable std::vector<Value> calcCache_;

  std::vector<DatasetObserver*> observers_;
  int disableCount_ = 0;
  bool resetBegun_ = false;
  bool currentPending_ = false;
};

// The current record's field as plain text: empty when the dataset has no such field, when there is no current
// record and when the value is null.
std::string textOf(const Dataset& ds, std::string_view field);

// Sets a field of the current record to a text, putting the dataset into edit state first when it is browsing.
void editText(Dataset& ds, std::string_view field, const std::string& value);

// The views of a dataset do not follow it while the scope lasts (a long pass over its rows); they catch up when
// it ends.
class FrozenControls {
 public:
  explicit FrozenControls(Dataset& ds) : ds_(ds) { ds_.disableControls(); }
  ~FrozenControls() { ds_.enableControls(); }
  FrozenControls(const FrozenControls&) = delete;
  FrozenControls& operator=(const FrozenControls&) = delete;

 private:
  Dataset& ds_;
};

}  // namespace db
