// The dataset cursor: views over the shared store, navigation, editing, change log and its application,
// order, filters, ranges, master/detail links, clones, calculated fields, validation, display and
// notifications.
#include "dataset.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <exception>

#include "faults.h"
#include "query.h"
#include "store.h"
#include "sys/environment.h"
#include "table.h"
#include "tablefile.h"
#include "text/numfmt.h"
#include "text/polish.h"
#include "transaction.h"

namespace db {

using detail::Row;
using detail::Status;
using detail::Store;

namespace {

// Record numbers index store_->rows, so this top value can stand for "none": no record to keep in
// rebuildView, and no record in the calculated-field cache.
constexpr std::uint32_t kNoRecord = UINT32_MAX;

// What an operation's end asserts: the cursor's invariants (Dataset::validCursor, constant time) after every
// operation, the whole view's order as well (Dataset::valid, a walk over the view) after an operation that
// rebuilds the view.
enum class Check { Cursor, View };

// Asserts the dataset's invariants when an operation that changes its view, its current record or its editing
// state ends normally; an operation left by an error is not checked halfway.
class ViewCheck {
 public:
  explicit ViewCheck([[maybe_unused]] const Dataset& ds, [[maybe_unused]] Check what = Check::Cursor)
      : ds_(ds), what_(what), exceptions_(std::uncaught_exceptions()) {}
  ~ViewCheck() {
    // The count is compared with the one taken at entry, not with zero. A destructor may run an
    // operation while an earlier exception is still unwinding, and that operation is checked as
    // usual as long as it ends normally itself.
    assert(std::uncaught_exceptions() > exceptions_ || (what_ == Check::View ? ds_.valid() : ds_.validCursor()));
  }
  ViewCheck(const ViewCheck&) = delete;
  ViewCheck& operator=(const ViewCheck&) = delete;

 private:
  // With NDEBUG the assert expands to nothing and these members have no reader, hence the
  // attributes.
  [[maybe_unused]] const Dataset& ds_;
  [[maybe_unused]] Check what_;
  [[maybe_unused]] int exceptions_;
};

// A suffix for messages: "X" gives " (zbiór X)", and an empty name gives an empty text, so that
// errors of a dataset in memory carry no empty brackets.
std::string inFile(const std::string& file) { return file.empty() ? std::string() : " (zbiór " + file + ")"; }

// The function-local static is built on first use, so a hook can be installed even during static
// initialization. An empty function means that no hook is set.
std::function<void(int)>& applyHook() {
  static std::function<void(int)> hook;
  return hook;
}

}  // namespace

namespace faults {
void setApplyHook(std::function<void(int)> hook) { applyHook() = std::move(hook); }
}  // namespace faults

void detail::callApplyHook(int rowsWritten) {
  if (applyHook()) applyHook()(rowsWritten);
}

// ---- records as filters and handlers see them -------------------------------------------------------------

Value RecordRef::field(std::string_view name) const { return field(ds_.fieldIndex(name)); }

// A stored field comes from the edit buffer if there is one, otherwise from the packed row.
// Indexes from storedCount_ on are calculated fields: with 5 stored fields, index 6 is slot 1 of
// the calculated values. An index out of range reads as null, while the overload by name throws
// for an unknown field.
Value RecordRef::field(int index) const {
  if (index < 0 || index >= ds_.fieldCount()) return {};
  if (index < ds_.storedCount_) {
    if (buffer_) return (*buffer_)[static_cast<std::size_t>(index)];
    return ds_.store_->layout.value(row_, index);
  }
  const auto c = static_cast<std::size_t>(index - ds_.storedCount_);
  // Given values are read as they stand, without running the calc handler; a slot beyond their end
  // reads as null. Without them the handler fills a temporary vector for the whole record and one
  // value is taken from it.
  if (calc_) return c < calc_->size() ? (*calc_)[c] : Value();
  std::vector<Value> tmp;
  ds_.computeCalc(row_, buffer_, tmp);
  return tmp[c];
}

// Takes calculated fields alone: an unknown name throws in fieldIndex, a stored field raises a
// wrong-state error. The value is converted to the field's declared type before it is kept, so
// readers meet the same types as in stored fields.
void CalcRecord::set(std::string_view name, const Value& v) {
  const int i = ds_.fieldIndex(name);
  if (!ds_.isCalculated(i))
    wrongState(ds_.tableFile(),
               "Pole " + std::string(name) + " nie jest polem wyliczanym" + inFile(ds_.tableFile()) + ".");
  (*calc_)[static_cast<std::size_t>(i - ds_.storedCount_)] =
      fieldValue(ds_.fields_[static_cast<std::size_t>(i)], v, ds_.tableFile());
}

// Lets a compiled filter read a record by its number. Values go through recordValue, so a filter
// can also test calculated fields. It holds a reference to the dataset and is made for a single
// match in passes().
class Dataset::ViewSource : public FieldSource {
 public:
  ViewSource(const Dataset& ds, std::uint32_t record) : ds_(ds), record_(record) {}
  Value value(int field) const override { return ds_.recordValue(record_, field); }

 private:
  const Dataset& ds_;
  std::uint32_t record_;
};

// ---- construction -----------------------------------------------------------------------------------------

Dataset::Dataset() = default;

Dataset::~Dataset() {
  // A copy is walked because an observer may unregister itself in datasetDestroyed, which would
  // change observers_ during the loop.
  const auto obs = observers_;
  for (auto* o : obs) o->datasetDestroyed();
  // The master keeps raw pointers to its details. One left behind would make its next
  // notifyCurrent call a destroyed dataset.
  if (master_) {
    auto& d = master_->details_;
    d.erase(std::remove(d.begin(), d.end(), this), d.end());
  }
  for (Dataset* d : details_) {
    // The link is cut before the rebuild, so that rebuildKey drops the detail fields from the sort
    // key and computeRange no longer asks the dying master for a key. The detail then shows its
    // whole view, or its own range if it has one.
    d->master_ = nullptr;
    if (!d->isOpen()) continue;
    try {
      d->rebuildKey();
      d->notify(true, [](DatasetObserver* o) { o->beginReset(); });
      d->rebuildView(true);
      d->notify(true, [](DatasetObserver* o) { o->endReset(); });
    } catch (...) {
      // Nothing may leave a destructor: a detail that cannot be re-ordered keeps its old view.
    }
  }
  detachStore();
}

// Leaves the previous store first, then registers with the new one. The store's cursor list is how
// changes made through one dataset reach the others that share the store. The list holds raw
// pointers, so each attach needs a matching detachStore before the dataset goes away.
void Dataset::attachStore(std::shared_ptr<Store> store) {
  detachStore();
  store_ = std::move(store);
  store_->cursors.push_back(this);
}

// Does nothing without a store. The cursor leaves the list before the reference is dropped, since
// dropping the last reference destroys the store together with that list.
void Dataset::detachStore() {
  if (!store_) return;
  auto& c = store_->cursors;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
  store_.reset();
}

// The name comes from the open store, else from the provider, else it is empty. The reference
// points into those objects and ends with them, so a caller that closes or replaces the source
// must copy it first.
const std::string& Dataset::tableFile() const {
  static const std::string none;
  if (store_) return store_->tableFile;
  if (source_) return source_->fileName;
  return none;
}

void Dataset::checkActive() const {
  if (state_ == State::Inactive) wrongState(tableFile(), "Zbiór" + inFile(tableFile()) + " nie jest otwarty.");
}

// ---- source -----------------------------------------------------------------------------------------------

void Dataset::setProvider(const Table& table) {
  close();
  source_ = std::make_unique<Source>();
  source_->kind = Source::Kind::Table;
  source_->folder = table.folder();
  source_->fileName = table.fileName();
  source_->orderIndex = table.indexName();
}

void Dataset::setProvider(const Table& table, std::string condition, std::vector<Value> values) {
  // This call replaces source_ as a whole, so the condition and its values can be added only after
  // it.
  setProvider(table);
  source_->condition = std::move(condition);
  source_->conditionValues = std::move(values);
}

void Dataset::setProvider(const Query& query) {
  close();
  source_ = std::make_unique<Source>();
  source_->kind = Source::Kind::Query;
  source_->folder = query.folder();
  source_->sql = query.sql();
  source_->params = query.bindings();
}

void Dataset::setFields(std::vector<FieldDef> fields) {
  close();
  definedFields_ = std::move(fields);
}

// On an open dataset the field list is rebuilt at once within a reset, because the new field
// changes the number of columns that observers see.
void Dataset::addCalculatedField(FieldDef field) {
  calcDefs_.push_back(std::move(field));
  if (isOpen()) {
    notify(true, [](DatasetObserver* o) { o->beginReset(); });
    rebuildFields();
    ++calcVersion_;
    // The cached vector still has one slot per old calculated field, so reading the new field from
    // it would run past its end. Forgetting the record forces a fresh computation.
    calcRecord_ = kNoRecord;
    notify(true, [](DatasetObserver* o) { o->endReset(); });
  }
}

void Dataset::setOnCalcFields(CalcHandler handler) {
  onCalc_ = std::move(handler);
  // The cached values came from the previous handler and must not be shown for the new one.
  calcRecord_ = kNoRecord;
}

void Dataset::open() {
  // Opening an open dataset changes nothing. Without a provider the defined fields are enough for
  // an empty dataset in memory; with neither there is nothing to open.
  if (isOpen()) return;
  if (!source_ || source_->kind == Source::Kind::None) {
    if (definedFields_.empty()) wrongState("", "Zbiór nie ma ani dostawcy danych, ani pól.");
    createDataSet();
    return;
  }
  if (source_->kind == Source::Kind::Table)
    openTableSource(source_->folder, source_->fileName, source_->orderIndex, source_->condition,
                    source_->conditionValues);
  else openQuerySource(source_->folder, source_->sql, source_->params);
}

void Dataset::createDataSet() {
  close();
  if (definedFields_.empty()) wrongState("", "Zbiór w pamięci bez pól.");
  for (const auto& f : definedFields_)
    if (f.type == FieldType::String && f.size <= 0)
      throw Error(Error::Kind::CannotCreate, "", "Pole " + f.name + " bez szerokości.");
  openLoaded(std::make_shared<Store>(definedFields_, std::string()));
}

// The common end of every way to open: it takes over a loaded store, then builds the fields, the
// sort key and the view in that order, since each step reads the result of the one before. Views
// are told once, by a single reset. An indexName that matches no registered index is no error here
// and leaves the rows in record order.
void Dataset::openLoaded(std::shared_ptr<Store> store, const std::string* indexName) {
  const ViewCheck check(*this, Check::View);
  notify(true, [](DatasetObserver* o) { o->beginReset(); });
  attachStore(std::move(store));
  state_ = State::Browse;
  try {
    rebuildFields();
    if (indexName) {
      auto it = std::find_if(indexes_.begin(), indexes_.end(),
                             [&](const NamedIndex& ix) { return text::equalNoCaseAscii(ix.name, *indexName); });
      indexName_ = *indexName;
      indexFieldNames_.clear();
      orderFields_.clear();
      orderCaseInsensitive_ = false;
      if (it != indexes_.end()) {
        orderFields_ = it->fields;
        orderCaseInsensitive_ = it->caseInsensitive;
      }
    }
    rebuildKey();
    rebuildView(false);
  } catch (...) {
    // A failed open goes back to the closed state that validCursor expects. The endReset below
    // pairs with the beginReset already sent, so observers are not left in the middle of a reset.
    detachStore();
    state_ = State::Inactive;
    view_.clear();
    lo_ = hi_ = 0;
    cur_ = -1;
    notify(true, [](DatasetObserver* o) { o->endReset(); });
    throw;
  }
  notify(true, [](DatasetObserver* o) { o->endReset(); });
  notifyState();
  notifyCurrent();
}

void Dataset::openTableSource(const std::string& folder, const std::string& fileName, const std::string& orderIndex,
                              const std::string& condition, const std::vector<Value>& values) {
  close();
  std::shared_ptr<Store> store = detail::loadTableFileRows(folder, fileName, orderIndex, condition, values);
  // When edits go straight to the file there is nothing left to apply later, so no log is kept,
  // and applyUpdates refuses such a store.
  store->logChanges = !writesThrough();
  openLoaded(std::move(store));
}

void Dataset::openQuerySource(const std::string& folder, const std::string& sql,
                              const std::vector<std::pair<std::string, Value>>& params) {
  close();
  openLoaded(detail::loadQueryRows(folder, sql, params));
}

void Dataset::close() {
  const ViewCheck check(*this, Check::View);
  if (state_ == State::Inactive) return;
  // An edit in progress is dropped here, not posted; a caller that wants to keep it must post
  // before closing.
  buffer_.clear();
  notify(true, [](DatasetObserver* o) { o->beginReset(); });
  detachStore();
  view_.clear();
  lo_ = hi_ = 0;
  cur_ = -1;
  bof_ = eof_ = true;
  state_ = State::Inactive;
  calcRecord_ = kNoRecord;
  notify(true, [](DatasetObserver* o) { o->endReset(); });
  notifyState();
  // Details hear of the closing too: keyOfMaster gives an empty key for a closed master, so they
  // show no rows.
  notifyCurrent();
}

// Stored fields come first and calculated ones after them, so index i at or above storedCount_
// belongs to calcDefs_[i - storedCount_]. Validators, masks and the filter refer to positions in
// this list, so they are all set up again from the names and texts kept aside. A kept name that is
// not among the fields throws FieldNotFound.
void Dataset::rebuildFields() {
  fields_ = store_->fields;
  storedCount_ = static_cast<int>(fields_.size());
  for (const auto& c : calcDefs_) {
    // The search runs over the list as built so far, so it catches a clash with a stored field as
    // well as with an earlier calculated one.
    if (findField(c.name) >= 0)
      throw Error(Error::Kind::CannotCreate, tableFile(), "Powtórzone pole " + c.name + inFile(tableFile()) + ".");
    fields_.push_back(c);
  }
  validators_.assign(fields_.size(), Validator());
  formats_.assign(fields_.size(), std::string());
  for (const auto& [name, v] : pendingValidators_) validators_[static_cast<std::size_t>(fieldIndex(name))] = v;
  for (const auto& [name, m] : pendingFormats_) formats_[static_cast<std::size_t>(fieldIndex(name))] = m;
  editFormats_.assign(fields_.size(), std::string());
  for (const auto& [name, m] : pendingEditFormats_) editFormats_[static_cast<std::size_t>(fieldIndex(name))] = m;
  filter_ = Filter();
  if (!filterText_.empty()) filter_ = Filter::compile(filterText_, fields_, filterCaseInsensitive_, tableFile());
}

std::vector<std::string> Dataset::fieldNames() const {
  std::vector<std::string> out;
  for (const auto& f : fields_) out.push_back(f.name);
  return out;
}

int Dataset::findField(std::string_view name) const { return db::findField(fields_, name); }

// The throwing form of findField: callers use the result as an index without a check of their own.
// Code that accepts a missing field calls findField and handles -1.
int Dataset::fieldIndex(std::string_view name) const {
  const int i = findField(name);
  if (i < 0) {
    const std::string& f = tableFile();
    std::string msg = "Pole '" + std::string(name) + "' nie istnieje";
    if (!f.empty()) msg += " w zbiorze " + f;
    throw Error(Error::Kind::FieldNotFound, f, msg + ".");
  }
  return i;
}

// ---- values -----------------------------------------------------------------------------------------------

void Dataset::computeCalc(Row row, const std::vector<Value>* buffer, std::vector<Value>& out) const {
  // Every slot starts as null, so a field the handler leaves alone reads as null rather than as
  // the value of the previous record. Without a handler all calculated fields are null. While a
  // record is being edited, row is null and the values come from buffer.
  out.assign(calcDefs_.size(), Value());
  if (!onCalc_ || calcDefs_.empty()) return;
  CalcRecord rec(*this, row, buffer, &out);
  onCalc_(rec);
}

// Keeps the values of one record, so that reading several calculated fields of the same row runs
// the handler once. The cache holds as long as the record number and the store's version both
// match. The reference points at that cache, and a call for another record overwrites it, so
// recordValue returns a copy.
const std::vector<Value>& Dataset::calcValues(std::uint32_t record) const {
  if (calcRecord_ != record || calcVersion_ != store_->version) {
    computeCalc(store_->rows[record], nullptr, calcCache_);
    calcRecord_ = record;
    calcVersion_ = store_->version;
  }
  return calcCache_;
}

Value Dataset::recordValue(std::uint32_t record, int field) const {
  if (field < storedCount_) return store_->layout.value(store_->rows[record], field);
  return calcValues(record)[static_cast<std::size_t>(field - storedCount_)];
}

std::vector<Value> Dataset::rowValues(std::uint32_t record) const { return store_->unpack(store_->rows[record]); }

// While editing, values come from the buffer and show what is not posted yet, also for a new
// record that has no row. Calculated fields are then computed anew at each call, because the
// buffer changes without changing the store's version. A bad index, or no current record, gives
// null.
Value Dataset::field(int index) const {
  if (index < 0 || index >= fieldCount()) return {};
  if (editing()) {
    if (index < storedCount_) return buffer_[static_cast<std::size_t>(index)];
    std::vector<Value> tmp;
    computeCalc(nullptr, &buffer_, tmp);
    return tmp[static_cast<std::size_t>(index - storedCount_)];
  }
  if (cur_ < 0) return {};
  return recordValue(currentRecord(), index);
}

Value Dataset::value(int row, int field) const {
  if (row < 0 || row >= rowCount() || field < 0 || field >= fieldCount()) return {};
  // Rows count from the start of the range, not of the view: with lo_ = 3, row 2 is view_[5].
  return recordValue(view_[static_cast<std::size_t>(lo_ + row)], field);
}

// The row being edited shows the buffer, the others the stored data. During an insert editingRow
// is -1, so all rows show stored values.
Value Dataset::shownValue(int row, int field) const {
  if (row >= 0 && row == editingRow()) return this->field(field);
  return value(row, field);
}

std::uint32_t Dataset::currentRecord() const {
  assert(cur_ >= 0 && cur_ < rowCount());
  return view_[static_cast<std::size_t>(lo_ + cur_)];
}

// The field's mask applies to numeric types only. Without it a float is written with the locale's
// decimal separator and a date in the locale's short form; other types use their plain text. Null
// is an empty text whatever the mask.
std::string Dataset::formatted(const Value& v, int field) const {
  if (v.isNull()) return {};
  const FieldType t = fields_[static_cast<std::size_t>(field)].type;
  const std::string& mask = formats_[static_cast<std::size_t>(field)];
  const char sep = sys::locale().decimalSep;
  if (isNumericType(t) && !mask.empty()) return text::formatMasked(mask, v.asFloat(), sep);
  if (t == FieldType::Float) return text::plainNumber(v.asFloat(), sep);
  if (t == FieldType::Date) return sys::formatShortDate(v.asDate(), sys::locale());
  return v.asString();
}

std::string Dataset::displayText(std::string_view name) const {
  const int f = fieldIndex(name);
  return formatted(field(f), f);
}

// An unknown name gives the text of a null value rather than an error: findField returns -1 and
// field(-1) is null.
std::string textOf(const Dataset& ds, std::string_view field) { return ds.field(ds.findField(field)).asString(); }

std::string Dataset::displayText(int row, int field) const {
  if (field < 0 || field >= fieldCount()) return {};
  return formatted(shownValue(row, field), field);
}

void editText(Dataset& ds, std::string_view field, const std::string& value) {
  // On an empty dataset edit() turns into append(), so this can start a new record.
  if (!ds.editing()) ds.edit();
  ds.setField(field, Value(value));
}

int Dataset::editingRow() const {
  // While a post moves the record to its new place, the current row may briefly be another record.
  if (state_ != State::Edit || cur_ < 0 || cur_ >= rowCount()) return -1;
  return currentRecord() == editRecord_ ? cur_ : -1;
}

// The validator is kept by name, so that it survives closing and can be set before opening; a
// second one for the same name replaces the first. On an open dataset an unknown name throws
// before the kept list changes. On a closed one the name is first checked when rebuildFields runs.
void Dataset::setValidator(std::string_view field, Validator validator) {
  const std::string name(field);
  if (isOpen()) validators_[static_cast<std::size_t>(fieldIndex(name))] = validator;
  pendingValidators_.erase(std::remove_if(pendingValidators_.begin(), pendingValidators_.end(),
                                          [&](const auto& p) { return text::equalNoCaseAscii(p.first, name); }),
                           pendingValidators_.end());
  pendingValidators_.emplace_back(name, std::move(validator));
}

void Dataset::setDisplayFormat(std::string_view field, std::string mask) {
  const std::string name(field);
  // The mask is checked before anything is stored, so a refused one leaves the previous format in
  // force.
  if (auto why = text::maskError(mask)) throw Error(Error::Kind::InvalidValue, tableFile(), *why);
  if (isOpen()) formats_[static_cast<std::size_t>(fieldIndex(name))] = mask;
  pendingFormats_.erase(std::remove_if(pendingFormats_.begin(), pendingFormats_.end(),
                                       [&](const auto& p) { return text::equalNoCaseAscii(p.first, name); }),
                        pendingFormats_.end());
  pendingFormats_.emplace_back(name, std::move(mask));
}

const std::string& Dataset::displayFormat(int field) const {
  static const std::string none;
  if (field < 0 || static_cast<std::size_t>(field) >= formats_.size()) return none;
  return formats_[static_cast<std::size_t>(field)];
}

void Dataset::setEditFormat(std::string_view field, std::string mask) {
  const std::string name(field);
  if (auto why = text::maskError(mask)) throw Error(Error::Kind::InvalidValue, tableFile(), *why);
  if (isOpen()) editFormats_[static_cast<std::size_t>(fieldIndex(name))] = mask;
  pendingEditFormats_.erase(std::remove_if(pendingEditFormats_.begin(), pendingEditFormats_.end(),
                                           [&](const auto& p) { return text::equalNoCaseAscii(p.first, name); }),
                            pendingEditFormats_.end());
  pendingEditFormats_.emplace_back(name, std::move(mask));
}

const std::string& Dataset::editFormat(int field) const {
  static const std::string none;
  if (field < 0 || static_cast<std::size_t>(field) >= editFormats_.size()) return none;
  return editFormats_[static_cast<std::size_t>(field)];
}

// ---- order, view and range --------------------------------------------------------------------------------

void Dataset::rebuildKey() {
  // The index parts are resolved into a local list first, so an unknown or calculated index field
  // throws while key_ is still whole. With a master the detail fields lead the key, which puts the
  // rows of one master value next to each other, and computeRange depends on that. For example,
  // detail field A with an index on B and A gives the key A, B.
  std::vector<KeyPart> index;
  for (const auto& name : orderFields_) {
    const int f = fieldIndex(name);
    // Keys are compared on packed rows through the store's layout, and calculated values are not
    // in those rows.
    if (isCalculated(f)) wrongState(tableFile(), "Indeks na polu wyliczanym " + name + inFile(tableFile()) + ".");
    index.push_back({f, orderCaseInsensitive_});
  }
  key_.clear();
  if (master_) {
    for (std::size_t i = 0; i < detailFields_.size(); ++i) {
      const int f = fieldIndex(detailFields_[i]);
      // A link field ignores case only when the index has the same field in the same place and
      // ignores case itself.
      const bool ci = i < index.size() && index[i].field == f && index[i].caseInsensitive;
      key_.push_back({f, ci});
    }
    for (const auto& p : index)
      if (std::none_of(key_.begin(), key_.end(), [&](const KeyPart& k) { return k.field == p.field; }))
        key_.push_back(p);
  } else {
    key_ = std::move(index);
  }
}

// Equal keys are decided by record number, so two different records never compare as equal. The
// binary searches need this to find one exact record among equal keys, and valid() needs it to
// demand a strictly rising order.
int Dataset::compareRecords(std::uint32_t a, Row ra, std::uint32_t b, Row rb) const {
  for (const auto& k : key_) {
    const int c = detail::compareField(store_->layout, ra, rb, k.field, k.caseInsensitive);
    if (c != 0) return c;
  }
  return a < b ? -1 : (a > b ? 1 : 0);
}

// Compares only as many leading key parts as both sides have, so a short key stands for all rows
// that begin with it, and an empty key equals every row. The values must already be converted to
// the types of the key fields.
int Dataset::compareToKey(Row row, const std::vector<Value>& key) const {
  for (std::size_t i = 0; i < key.size() && i < key_.size(); ++i) {
    const int c = detail::compareFieldTo(store_->layout, row, key_[i].field, key[i], key_[i].caseInsensitive);
    if (c != 0) return c;
  }
  return 0;
}

// Finds where a record stands, or would stand, in the view. The row is passed separately because
// the store may already hold the new data while the view is still ordered by the old. With no key
// the view is in record order and the number alone is enough.
std::size_t Dataset::lowerBound(std::uint32_t record, Row row) const {
  const auto& rows = store_->rows;
  if (key_.empty())
    return static_cast<std::size_t>(std::lower_bound(view_.begin(), view_.end(), record) - view_.begin());
  std::size_t lo = 0, hi = view_.size();
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    const std::uint32_t x = view_[mid];
    // If the search meets the record itself it must use the given row. The store's current one
    // could point the search the wrong way, and the record would not be found.
    const Row rx = x == record ? row : rows[x];
    if (compareRecords(x, rx, record, row) < 0) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

bool Dataset::passes(std::uint32_t record) const {
  // Without an active, non-empty filter every record passes.
  if (!filtered_ || filter_.empty()) return true;
  return filter_.matches(ViewSource(*this, record));
}

void Dataset::resetView(bool keepCurrent) {
  notify(true, [](DatasetObserver* o) { o->beginReset(); });
  rebuildView(keepCurrent);
  notify(true, [](DatasetObserver* o) { o->endReset(); });
  notifyCurrent();
}

// Filters all live records, sorts them, then finds the range, which needs the sorted view. It
// sends no notification, so callers put the reset around it. With keepCurrent the cursor follows
// its record; if that record is no longer shown, it keeps the row number within the new count, so
// row 7 with 5 rows left becomes row 4. Otherwise it goes to the first row.
void Dataset::rebuildView(bool keepCurrent) {
  // Read before view_ is cleared, as currentRecord looks into the view.
  const std::uint32_t keep = (keepCurrent && cur_ >= 0) ? currentRecord() : kNoRecord;
  const int oldRow = cur_;
  view_.clear();
  const std::uint32_t n = store_->size();
  view_.reserve(n);
  for (std::uint32_t r = 0; r < n; ++r)
    if (store_->live(r) && passes(r)) view_.push_back(r);
  if (!key_.empty()) {
    const auto& rows = store_->rows;
    std::sort(view_.begin(), view_.end(),
              [&](std::uint32_t a, std::uint32_t b) { return compareRecords(a, rows[a], b, rows[b]) < 0; });
  }
  computeRange();
  cur_ = rowCount() > 0 ? 0 : -1;
  if (keep != kNoRecord) {
    auto it = std::find(view_.begin() + lo_, view_.begin() + hi_, keep);
    if (it != view_.begin() + hi_) cur_ = static_cast<int>(it - view_.begin()) - lo_;
    else if (oldRow >= 0 && rowCount() > 0) cur_ = std::min(oldRow, rowCount() - 1);
  }
  bof_ = true;
  eof_ = rowCount() == 0;
}

// An empty result means that no rows are linked: the master is closed, stands on no record, or has
// a link value that is null or does not fit the detail field. A master in the middle of an insert
// has no row of its own yet but still gives a key, because field() reads its buffer.
std::vector<Value> Dataset::keyOfMaster() const {
  std::vector<Value> key;
  if (!master_ || !master_->isOpen()) return key;
  if (master_->state_ == State::Browse && master_->cur_ < 0) return key;
  for (std::size_t i = 0; i < masterFields_.size() && i < detailFields_.size(); ++i) {
    Value v = master_->field(masterFields_[i]);
    try {
      v = fieldValue(fields_[static_cast<std::size_t>(fieldIndex(detailFields_[i]))], v, tableFile());
    } catch (const Error&) {
      return {};  // a master value the detail field cannot hold links no rows
    }
    if (v.isNull()) return {};
    key.push_back(std::move(v));
  }
  return key;
}

// Sets [lo_, hi_) to the part of the sorted view that the cursor may show. lo_ is the first row
// not below the low key and hi_ the first above the high key: with keys 10, 20, 20, 30 and both
// bounds 20 they are 1 and 3, so two rows. A master link takes precedence over a range set by the
// user.
void Dataset::computeRange() {
  const int n = static_cast<int>(view_.size());
  lo_ = 0;
  hi_ = n;
  const auto& rows = store_->rows;
  auto bounds = [&](const std::vector<Value>& low, const std::vector<Value>& high) {
    lo_ = static_cast<int>(std::partition_point(view_.begin(), view_.end(),
                                                [&](std::uint32_t x) { return compareToKey(rows[x], low) < 0; }) -
                           view_.begin());
    hi_ = static_cast<int>(std::partition_point(view_.begin(), view_.end(),
                                                [&](std::uint32_t x) { return compareToKey(rows[x], high) <= 0; }) -
                           view_.begin());
    // A low bound above the high one gives an empty range: for 10, 20, 20, 30 with low 30 and high
    // 10, lo_ is 3 and hi_ is 1, raised to 3.
    if (hi_ < lo_) hi_ = lo_;
  };
  if (master_) {
    masterKey_ = keyOfMaster();
    if (masterKey_.empty()) lo_ = hi_ = 0;
    else bounds(masterKey_, masterKey_);
  } else if (hasRange_) {
    bounds(rangeLow_, rangeHigh_);
  }
}

void Dataset::setIndexFieldNames(std::string_view fields) {
  const ViewCheck check(*this, Check::View);
  checkBrowse();
  indexFieldNames_ = std::string(fields);
  indexName_.clear();
  auto old = orderFields_;
  auto oldCi = orderCaseInsensitive_;
  orderFields_ = splitFieldList(fields);
  orderCaseInsensitive_ = false;
  if (!isOpen()) return;
  try {
    rebuildKey();
  } catch (...) {
    // An unknown or calculated field makes rebuildKey throw. The former order fields return and
    // the key is built from them again, so that key_ still matches the order of the untouched
    // view.
    orderFields_ = std::move(old);
    orderCaseInsensitive_ = oldCi;
    rebuildKey();
    throw;
  }
  resetView(true);
}

void Dataset::registerIndex(const std::string& name, std::vector<std::string> fields, bool caseInsensitive) {
  auto it = std::find_if(indexes_.begin(), indexes_.end(),
                         [&](const NamedIndex& ix) { return text::equalNoCaseAscii(ix.name, name); });
  if (it != indexes_.end()) *it = NamedIndex{name, std::move(fields), caseInsensitive};
  else indexes_.push_back(NamedIndex{name, std::move(fields), caseInsensitive});
}

void Dataset::addIndex(const std::string& name, std::string_view fields, bool caseInsensitive) {
  auto list = splitFieldList(fields);
  if (isOpen())
    for (const auto& f : list) fieldIndex(f);
  registerIndex(name, std::move(list), caseInsensitive);
  // Redefining the index in use does not reorder the view by itself, so it is selected again.
  if (!indexName_.empty() && text::equalNoCaseAscii(indexName_, name)) setIndexName(std::string(name));
}

void Dataset::deleteIndex(std::string_view name) {
  const bool current = !indexName_.empty() && text::equalNoCaseAscii(indexName_, name);
  indexes_.erase(std::remove_if(indexes_.begin(), indexes_.end(),
                                [&](const NamedIndex& ix) { return text::equalNoCaseAscii(ix.name, name); }),
                 indexes_.end());
  // With its index gone, the view returns to record order.
  if (current) setIndexFieldNames("");
}

void Dataset::setIndexName(std::string_view name) {
  const ViewCheck check(*this, Check::View);
  checkBrowse();
  auto it = std::find_if(indexes_.begin(), indexes_.end(),
                         [&](const NamedIndex& ix) { return text::equalNoCaseAscii(ix.name, name); });
  if (it == indexes_.end()) {
    // An empty name that no index bears means no order: records stand by number.
    if (name.empty()) return setIndexFieldNames("");
    if (!isOpen()) {  // a table's file indexes are known once it is open
      indexName_ = std::string(name);
      indexFieldNames_.clear();
      return;
    }
    throw Error(Error::Kind::FieldNotFound, tableFile(),
                "Indeks " + std::string(name) + " nie istnieje" + inFile(tableFile()) + ".");
  }
  indexName_ = it->name;
  indexFieldNames_.clear();
  orderFields_ = it->fields;
  orderCaseInsensitive_ = it->caseInsensitive;
  if (!isOpen()) return;
  rebuildKey();
  resetView(true);
}

// Looks for the first row whose leading key parts equal the given values, by binary search within
// the current range. Fewer values than key parts search by prefix, surplus values are ignored, and
// an empty list matches the first row. On a miss the cursor stays where it was, though a pending
// edit has been posted.
bool Dataset::findKey(const std::vector<Value>& key) {
  const ViewCheck check(*this);
  checkActive();
  checkBrowse();
  if (key_.empty()) wrongState(tableFile(), "Szukanie klucza bez indeksu" + inFile(tableFile()) + ".");
  std::vector<Value> k;
  for (std::size_t i = 0; i < key.size() && i < key_.size(); ++i) {
    try {
      k.push_back(fieldValue(fields_[static_cast<std::size_t>(key_[i].field)], key[i], tableFile()));
    } catch (const Error&) {
      return false;  // a key the field cannot hold is in no row
    }
  }
  const auto& rows = store_->rows;
  auto first = view_.begin() + lo_, end = view_.begin() + hi_;
  auto it = std::partition_point(first, end, [&](std::uint32_t x) { return compareToKey(rows[x], k) < 0; });
  if (it == end || compareToKey(rows[*it], k) != 0) return false;
  setCurrent(static_cast<int>(it - first));
  return true;
}

void Dataset::setFilter(std::string_view expression) {
  const ViewCheck check(*this, Check::View);
  checkBrowse();
  if (isOpen()) {
    // Compiled before anything is assigned, so an expression with an error throws and leaves the
    // previous filter and its text in force. While filtering is off the new filter is only kept,
    // and the view stays.
    Filter f = Filter::compile(expression, fields_, filterCaseInsensitive_, tableFile());
    filterText_ = std::string(expression);
    filter_ = std::move(f);
    if (filtered_) {
      resetView(false);
    }
  } else {
    filterText_ = std::string(expression);
  }
}

void Dataset::setFiltered(bool on) {
  const ViewCheck check(*this, Check::View);
  checkBrowse();
  if (filtered_ == on) return;
  filtered_ = on;
  if (!isOpen()) return;
  resetView(false);
}

void Dataset::setFilterCaseInsensitive(bool on) {
  if (filterCaseInsensitive_ == on) return;
  filterCaseInsensitive_ = on;
  // The case mode is given when a filter is compiled, so the same text has to be compiled again.
  if (isOpen()) setFilter(std::string(filterText_));
}

// Walks the shown rows from the first and stops at the first match; it needs no index and ignores
// the current position. Text fields, and any field under a partial or case-blind search, are
// compared as text, so a partial "12" also finds the number 120. Otherwise the target is converted
// to the field's type and compared as a value.
bool Dataset::locate(std::string_view fieldName, const Value& target, LocateOptions options) {
  const ViewCheck check(*this);
  checkActive();
  checkBrowse();
  const int f = fieldIndex(fieldName);
  const FieldDef& def = fields_[static_cast<std::size_t>(f)];
  const bool asText = options.caseInsensitive || options.partialKey || isTextType(def.type);
  Value typed;
  std::string wanted;
  if (asText) {
    wanted = target.asString();
  } else {
    try {
      typed = fieldValue(def, target, tableFile());
    } catch (const Error&) {
      return false;  // a value the field cannot hold is in no row
    }
  }
  for (int row = 0; row < rowCount(); ++row) {
    const Value v = value(row, f);
    bool match;
    if (asText) {
      std::string tmp;
      // A text value is viewed in place without a copy. For other kinds tmp holds the converted
      // text, and it must outlive the view s.
      const std::string_view s = v.kind() == Value::Kind::Text ? v.textView() : std::string_view(tmp = v.asString());
      if (options.partialKey)
        match = options.caseInsensitive ? text::startsWithNoCase(s, wanted) : s.substr(0, wanted.size()) == wanted;
      else match = options.caseInsensitive ? text::equalNoCase(s, wanted) : s == wanted;
    } else {
      match = v == typed;
    }
    if (match) {
      setCurrent(row);
      return true;
    }
  }
  return false;
}

void Dataset::setRange(const std::vector<Value>& low, const std::vector<Value>& high) {
  const ViewCheck check(*this, Check::View);
  checkActive();
  checkBrowse();
  if (key_.empty()) wrongState(tableFile(), "Zakres bez indeksu" + inFile(tableFile()) + ".");
  // Bounds are converted in the order of the key parts, and values beyond the key are dropped. A
  // bound may cover just the leading parts: low and high both {5} take in every row whose first
  // part is 5, whatever the second one is.
  auto convert = [&](const std::vector<Value>& in) {
    std::vector<Value> out;
    for (std::size_t i = 0; i < in.size() && i < key_.size(); ++i)
      out.push_back(fieldValue(fields_[static_cast<std::size_t>(key_[i].field)], in[i], tableFile()));
    return out;
  };
  rangeLow_ = convert(low);
  rangeHigh_ = convert(high);
  hasRange_ = true;
  resetView(false);
}

void Dataset::cancelRange() {
  const ViewCheck check(*this, Check::View);
  if (!hasRange_) return;
  checkBrowse();
  hasRange_ = false;
  rangeLow_.clear();
  rangeHigh_.clear();
  if (!isOpen()) return;
  resetView(true);
}

// Links this dataset as a detail, or unlinks it when master is null. Empty detailFields means the
// same names on both sides. Both lists must have the same length, as their entries are paired by
// position. Registering in the master's details_ is what makes its notifyCurrent reach
// masterChanged here.
void Dataset::setMasterSource(Dataset* master, std::string_view masterFields, std::string_view detailFields) {
  const ViewCheck check(*this, Check::View);
  assert(master != this);
  checkBrowse();
  if (master_) {
    auto& d = master_->details_;
    d.erase(std::remove(d.begin(), d.end(), this), d.end());
  }
  master_ = master;
  masterFields_ = splitFieldList(masterFields);
  detailFields_ = detailFields.empty() ? masterFields_ : splitFieldList(detailFields);
  masterKey_.clear();
  if (master_) {
    if (masterFields_.empty() || masterFields_.size() != detailFields_.size()) {
      // The link is dropped before the error, so that the dataset does not count as a detail of a
      // master that has no record of it.
      master_ = nullptr;
      wrongState(tableFile(), "Niezgodne pola powiązania" + inFile(tableFile()) + ".");
    }
    master_->details_.push_back(this);
  }
  if (!isOpen()) return;
  rebuildKey();
  resetView(false);
}

void Dataset::masterChanged() {
  const ViewCheck check(*this, Check::View);
  if (!isOpen() || !master_) return;
  // The master reports every move and field change, many of which leave the link as it was. With
  // an equal key the detail keeps its position, and its edit stays open.
  std::vector<Value> key = keyOfMaster();
  if (key == masterKey_) return;
  // Only a link that really moves posts the pending edit, and it does so while the old range is
  // still in force.
  checkBrowse();
  notify(true, [](DatasetObserver* o) { o->beginReset(); });
  // No new sort is needed: the view holds the filtered records of all masters, ordered by the link
  // fields first, so moving the bounds by binary search is enough.
  computeRange();
  cur_ = rowCount() > 0 ? 0 : -1;
  bof_ = true;
  eof_ = rowCount() == 0;
  notify(true, [](DatasetObserver* o) { o->endReset(); });
  notifyCurrent();
}

// Gives this dataset its own cursor on the source's store: data, changes and the change log are
// shared, position and editing are not. The order and the indexes are copied, while filter, range
// and master link start empty. The provider is copied as well, so that applyUpdates and refresh
// work from the clone.
void Dataset::cloneCursor(Dataset& source) {
  const ViewCheck check(*this, Check::View);
  source.checkActive();
  if (source.writesThrough())
    wrongState(source.tableFile(), "Zbioru " + source.tableFile() + " nie można powielić: zapisuje wprost do pliku.");
  close();
  setMasterSource(nullptr, "");
  notify(true, [](DatasetObserver* o) { o->beginReset(); });
  attachStore(source.store_);
  if (source.source_) source_ = std::make_unique<Source>(*source.source_);
  indexes_ = source.indexes_;
  indexName_ = source.indexName_;
  indexFieldNames_ = source.indexFieldNames_;
  orderFields_ = source.orderFields_;
  orderCaseInsensitive_ = source.orderCaseInsensitive_;
  filterText_.clear();
  filtered_ = false;
  hasRange_ = false;
  state_ = State::Browse;
  rebuildFields();
  rebuildKey();
  rebuildView(false);
  notify(true, [](DatasetObserver* o) { o->endReset(); });
  notifyState();
  notifyCurrent();
}

// When closed, the view and the buffer are empty and cur_ is -1. When open, the range lies within
// the view, cur_ is -1 exactly when no row is shown, the buffer is filled exactly while editing,
// and the edited and the current record are live.
bool Dataset::validCursor() const {
  if (state_ == State::Inactive) return view_.empty() && cur_ == -1 && buffer_.empty();
  if (lo_ < 0 || hi_ < lo_ || hi_ > static_cast<int>(view_.size())) return false;
  if (cur_ < -1 || cur_ >= rowCount() || (cur_ == -1 && rowCount() > 0)) return false;
  if (editing() != (buffer_.size() == static_cast<std::size_t>(storedCount_) && storedCount_ > 0)) return false;
  if (state_ == State::Edit && !store_->live(editRecord_)) return false;
  return cur_ < 0 || store_->live(view_[static_cast<std::size_t>(lo_ + cur_)]);
}

// Checks the order of one record against its two neighbours, found by binary search, so that
// asserts after a post need no walk over the view. A record that is deleted or filtered out counts
// as ordered.
bool Dataset::orderedAround(std::uint32_t record) const {
  if (state_ == State::Inactive || !store_->live(record)) return true;
  const auto& rows = store_->rows;
  const std::size_t pos = lowerBound(record, rows[record]);
  if (pos >= view_.size() || view_[pos] != record) return true;  // not in the view (filtered out)
  if (pos > 0 && compareRecords(view_[pos - 1], rows[view_[pos - 1]], record, rows[record]) >= 0) return false;
  return pos + 1 >= view_.size() || compareRecords(record, rows[record], view_[pos + 1], rows[view_[pos + 1]]) < 0;
}

bool Dataset::valid() const {
  if (!validCursor()) return false;
  if (state_ == State::Inactive) return true;
  const auto& rows = store_->rows;
  for (std::size_t i = 0; i < view_.size(); ++i) {
    if (!store_->live(view_[i])) return false;
    if (i > 0 && compareRecords(view_[i - 1], rows[view_[i - 1]], view_[i], rows[view_[i]]) >= 0) return false;
  }
  return true;
}

// ---- navigation -------------------------------------------------------------------------------------------

void Dataset::checkBrowse() {
  // Moves, searches and changes of order or filter begin here, so each of them can fail with the
  // error of a post, before the cursor has moved.
  if (editing()) post();
}

void Dataset::setCurrent(int row) {
  cur_ = row;
  bof_ = false;
  eof_ = false;
  notifyCurrent();
}

void Dataset::first() {
  const ViewCheck check(*this);
  checkActive();
  checkBrowse();
  cur_ = rowCount() > 0 ? 0 : -1;
  bof_ = true;
  eof_ = rowCount() == 0;
  notifyCurrent();
}

void Dataset::last() {
  const ViewCheck check(*this);
  checkActive();
  checkBrowse();
  // In an empty range this gives -1, the value for no current record.
  cur_ = rowCount() - 1;
  eof_ = true;
  bof_ = rowCount() == 0;
  notifyCurrent();
}

void Dataset::next() {
  const ViewCheck check(*this);
  checkActive();
  checkBrowse();
  // Stepping onto the last row leaves eof_ false; only the next attempt sets it, without moving. A
  // loop that runs until the end flag is set therefore handles the last row too, and handles it
  // once.
  if (cur_ + 1 < rowCount()) {
    setCurrent(cur_ + 1);
  } else {
    eof_ = true;
    if (rowCount() == 0) bof_ = true;
  }
}

void Dataset::prior() {
  const ViewCheck check(*this);
  checkActive();
  checkBrowse();
  if (cur_ > 0) {
    setCurrent(cur_ - 1);
  } else {
    bof_ = true;
    if (rowCount() == 0) eof_ = true;
  }
}

void Dataset::moveTo(int row) {
  const ViewCheck check(*this);
  checkActive();
  checkBrowse();
  // The row is tested after the post, which may have moved rows, so it counts in the view as it is
  // then. A row out of range is ignored.
  if (row < 0 || row >= rowCount()) return;
  setCurrent(row);
}

// ---- editing ----------------------------------------------------------------------------------------------

void Dataset::edit() {
  const ViewCheck check(*this);
  checkActive();
  if (editing()) return;
  if (cur_ < 0) return append();
  // The record number is kept, not the row, because rows shift when other records come and go
  // during the edit.
  editRecord_ = currentRecord();
  buffer_ = rowValues(editRecord_);
  state_ = State::Edit;
  notifyState();
}

void Dataset::append() {
  const ViewCheck check(*this);
  checkActive();
  checkBrowse();
  buffer_.assign(static_cast<std::size_t>(storedCount_), Value());
  // The link fields start with the master's key, so the new record falls within the range of rows
  // shown for that master. cur_ stays on its old row until the post.
  if (master_) {
    const auto key = keyOfMaster();
    for (std::size_t i = 0; i < key.size(); ++i)
      buffer_[static_cast<std::size_t>(fieldIndex(detailFields_[i]))] = key[i];
  }
  state_ = State::Insert;
  notifyState();
  notifyCurrent();
}

// The value is first converted to the field's type, then shown to the validator together with the
// buffer, in which this field still has its old value. It is stored only when both steps accept
// it, so a refusal leaves the buffer unchanged and the edit open.
void Dataset::setField(int index, const Value& v) {
  const ViewCheck check(*this);
  if (!editing()) wrongState(tableFile(), "Zbiór" + inFile(tableFile()) + " nie jest w trybie edycji.");
  if (index < 0 || index >= fieldCount()) wrongState(tableFile(), "Niepoprawny numer pola.");
  const FieldDef& def = fields_[static_cast<std::size_t>(index)];
  if (isCalculated(index)) wrongState(tableFile(), "Pole wyliczane " + def.name + " nie może być zmienione.");
  Value nv = fieldValue(def, v, tableFile());
  if (const auto& check = validators_[static_cast<std::size_t>(index)]) {
    RecordRef rec(*this, nullptr, &buffer_, nullptr);
    if (auto refusal = check(nv, rec)) throw Error(Error::Kind::Validation, tableFile(), *refusal);
  }
  buffer_[static_cast<std::size_t>(index)] = std::move(nv);
  if (state_ == State::Edit && cur_ >= 0) {
    const int row = cur_;
    notify(true, [row](DatasetObserver* o) { o->rowsChanged(row, row); });
  }
  // This also reaches the details, so editing a link field moves their rows before the post.
  notifyCurrent();
}

void Dataset::post() {
  const ViewCheck check(*this);
  if (state_ == State::Edit) {
    const Row old = store_->rows[editRecord_];
    bool changed = false;
    // The buffer is compared with the stored row, and an edit that changed nothing writes nothing.
    for (int i = 0; i < storedCount_ && !changed; ++i)
      changed = !(buffer_[static_cast<std::size_t>(i)] == store_->layout.value(old, i));
    if (changed) {
      // The file is written first. If that fails, the store, the buffer and the edit state are as
      // before, and the user can correct the record and post again.
      if (writesThrough()) writeUpdate(editRecord_, buffer_);
      store_->update(editRecord_, store_->pack(buffer_));
      assert(orderedAround(editRecord_));  // the changed row moved to its place in the view
    }
    buffer_.clear();
    state_ = State::Browse;
    notifyState();
    notifyCurrent();
  } else if (state_ == State::Insert) {
    long long rowid = 0;
    if (writesThrough()) writeInsert(buffer_, rowid);
    else store_->fillAutoInc(buffer_);
    const Row row = store_->pack(buffer_);
    // Editing ends before the store gets the row: an observer told of the new row may call
    // field(), which in the Insert state would read the emptied buffer.
    buffer_.clear();
    state_ = State::Browse;
    const std::uint32_t r = store_->insert(row, rowid);
    assert(orderedAround(r));  // the new row went to its place in the view
    const std::size_t pos = lowerBound(r, store_->rows[r]);
    // The cursor goes to the new record only if it is shown. When the filter or the range leaves
    // it out, the cursor stays on its row.
    if (pos < view_.size() && view_[pos] == r && static_cast<int>(pos) >= lo_ && static_cast<int>(pos) < hi_)
      cur_ = static_cast<int>(pos) - lo_;
    bof_ = eof_ = false;
    notifyState();
    notifyCurrent();
  }
}

void Dataset::cancel() {
  const ViewCheck check(*this);
  if (!editing()) return;
  // Taken before the state changes. Only an edit has a row whose shown values go back to the
  // stored ones; an abandoned insert has none.
  const bool edited = state_ == State::Edit && cur_ >= 0;
  buffer_.clear();
  state_ = State::Browse;
  if (edited) {
    const int row = cur_;
    notify(true, [row](DatasetObserver* o) { o->rowsChanged(row, row); });
  }
  notifyState();
  notifyCurrent();
}

void Dataset::remove() {
  const ViewCheck check(*this);
  checkActive();
  if (editing()) cancel();
  if (cur_ < 0) wrongState(tableFile(), "Brak zapisu do usunięcia" + inFile(tableFile()) + ".");
  const std::uint32_t r = currentRecord();
  // As in post, the file comes first, so a failed delete leaves the record in the store and in the
  // view.
  if (writesThrough()) writeDelete(r);
  store_->erase(r);
  notifyCurrent();
}

// ---- store events -----------------------------------------------------------------------------------------

void Dataset::recordInserted(std::uint32_t record) {
  if (state_ == State::Inactive || !passes(record)) return;
  const Row row = store_->rows[record];
  const std::size_t pos = lowerBound(record, row);
  const bool ranged = master_ || hasRange_;
  // Where the record falls: -1 before the range, 0 within it, 1 after it. An empty master key has
  // the range at 0..0, so every record counts as after it.
  int side = 0;
  if (ranged) {
    if (master_ && masterKey_.empty()) side = 1;
    else if (compareToKey(row, master_ ? masterKey_ : rangeLow_) < 0) side = -1;
    else if (compareToKey(row, master_ ? masterKey_ : rangeHigh_) > 0) side = 1;
  }
  if (side == 0) {
    // Row numbers told to observers count from the range start, and they are announced before the
    // view changes. A record outside the range enters the view without any notification.
    const int at = static_cast<int>(pos) - lo_;
    notify(true, [at](DatasetObserver* o) { o->beginInsertRows(at, at); });
    view_.insert(view_.begin() + static_cast<std::ptrdiff_t>(pos), record);
    ++hi_;
    if (cur_ < 0) {
      cur_ = 0;
      bof_ = eof_ = false;
    } else if (at <= cur_) {
      // A row put at or before the current one pushes it down, so the cursor stays on its record:
      // an insert at row 2 turns current row 4 into 5.
      ++cur_;
    }
    notify(true, [](DatasetObserver* o) { o->endInsertRows(); });
  } else {
    view_.insert(view_.begin() + static_cast<std::ptrdiff_t>(pos), record);
    if (side < 0) {
      // A record ahead of the range shifts both bounds, so the same rows stay shown: 3..6 becomes
      // 4..7.
      ++lo_;
      ++hi_;
    }
  }
}

// The old row is needed because the view is still sorted by it. When the current row goes, the
// cursor keeps its number and so lands on the following record, or on the last one at the end: of
// 5 rows with row 4 current, row 3 becomes current, and removing the only row gives -1.
void Dataset::recordRemoved(std::uint32_t record, Row oldRow) {
  if (state_ == State::Inactive) return;
  const std::size_t pos = lowerBound(record, oldRow);
  if (pos >= view_.size() || view_[pos] != record) return;
  const int p = static_cast<int>(pos);
  if (p >= lo_ && p < hi_) {
    const int at = p - lo_;
    const bool wasCurrent = at == cur_;
    notify(true, [at](DatasetObserver* o) { o->beginRemoveRows(at, at); });
    view_.erase(view_.begin() + static_cast<std::ptrdiff_t>(pos));
    --hi_;
    if (cur_ > at) --cur_;
    else if (wasCurrent) cur_ = std::min(at, rowCount() - 1);
    if (rowCount() == 0) bof_ = eof_ = true;
    notify(true, [](DatasetObserver* o) { o->endRemoveRows(); });
    if (wasCurrent) notifyCurrent();
  } else {
    view_.erase(view_.begin() + static_cast<std::ptrdiff_t>(pos));
    if (p < lo_) {
      --lo_;
      --hi_;
    }
  }
}

// Handles a change in one of three ways. A record that keeps its place is reported as a changed
// row. One that moves, or begins or stops passing the filter, is removed by its old data and
// inserted by its new. One hidden both before and after is left alone.
void Dataset::recordChanged(std::uint32_t record, Row oldRow) {
  if (state_ == State::Inactive) return;
  const std::size_t pos = lowerBound(record, oldRow);
  const bool was = pos < view_.size() && view_[pos] == record;
  const bool now = passes(record);
  const Row row = store_->rows[record];
  if (was && now) {
    // Does the record keep its place?
    const auto& rows = store_->rows;
    const bool afterPrev = pos == 0 || compareRecords(view_[pos - 1], rows[view_[pos - 1]], record, row) < 0;
    const bool beforeNext =
        pos + 1 >= view_.size() || compareRecords(record, row, view_[pos + 1], rows[view_[pos + 1]]) < 0;
    const int p = static_cast<int>(pos);
    bool sameSide = true;
    if (master_ || hasRange_) {
      auto sideOf = [&](Row r) {
        if (master_ && masterKey_.empty()) return 1;
        if (compareToKey(r, master_ ? masterKey_ : rangeLow_) < 0) return -1;
        if (compareToKey(r, master_ ? masterKey_ : rangeHigh_) > 0) return 1;
        return 0;
      };
      // The neighbours alone do not decide. With keys 10, 20, 30 and a range of 20 to 20, a change
      // from 20 to 25 keeps the order but takes the record out of the range.
      sameSide = sideOf(oldRow) == sideOf(row);
    }
    if (afterPrev && beforeNext && sameSide) {
      if (p >= lo_ && p < hi_) {
        const int at = p - lo_;
        notify(true, [at](DatasetObserver* o) { o->rowsChanged(at, at); });
        if (at == cur_) notifyCurrent();
      }
      return;
    }
  }
  // Noted before the removal moves the cursor to a neighbour. After the insertion the cursor
  // returns to the record in its new place, unless the record is no longer shown.
  const bool wasCurrent = was && cur_ >= 0 && currentRecord() == record;
  if (was) recordRemoved(record, oldRow);
  if (now) recordInserted(record);
  if (wasCurrent) {
    const std::size_t np = lowerBound(record, row);
    if (np < view_.size() && view_[np] == record && static_cast<int>(np) >= lo_ && static_cast<int>(np) < hi_)
      cur_ = static_cast<int>(np) - lo_;
    notifyCurrent();
  }
}

void Dataset::storeReset() {
  if (state_ == State::Inactive) return;
  // The data were replaced as a whole, so record numbers kept from before mean nothing: the edit
  // and the cached calculated values are dropped, and fields, key and view are built anew. The
  // cursor keeps its row number, within the new count.
  buffer_.clear();
  if (state_ != State::Browse) {
    state_ = State::Browse;
    notifyState();
  }
  notify(true, [](DatasetObserver* o) { o->beginReset(); });
  calcRecord_ = kNoRecord;
  rebuildFields();
  rebuildKey();
  const int row = cur_;
  rebuildView(false);
  if (row >= 0 && rowCount() > 0) cur_ = std::min(row, rowCount() - 1);
  notify(true, [](DatasetObserver* o) { o->endReset(); });
  notifyCurrent();
}

// ---- change log -------------------------------------------------------------------------------------------

int Dataset::changeCount() const { return store_ ? static_cast<int>(store_->changes.size()) : 0; }

std::vector<std::vector<Value>> Dataset::changedRecords() const {
  std::vector<std::vector<Value>> out;
  if (!store_) return out;
  for (const std::uint32_t rec : store_->changeOrder())
    if (store_->live(rec)) out.push_back(rowValues(rec));
  return out;
}

// Writes the logged changes to the table in one transaction and returns the number of rows that
// failed. A row at fault is reported to onError and skipped; within the limit the others are
// committed and the failed ones stay in the log. A negative maxErrors sets no limit, 0 gives up at
// the first failure and 2 at the third.
int Dataset::applyUpdates(int maxErrors, const ApplyErrorHandler& onError) {
  checkActive();
  checkBrowse();
  Store& st = *store_;
  if (st.changes.empty()) return 0;
  if (!source_ || source_->kind != Source::Kind::Table || !st.logChanges)
    wrongState(tableFile(), "Zbiór" + inFile(tableFile()) + " nie ma tabeli, do której można zapisać zmiany.");
  const std::string& file = source_->fileName;
  detail::Connection c = detail::openTableFile(source_->folder, file);
  std::string table;
  const TableDef def = detail::readDefinition(c, file, &table);
  st.checkApplicable(def);

  detail::TableWriter writer(c, table, st.fields, def.primaryKey, "main", def.indexes);
  Transaction tx(c);
  std::vector<std::uint32_t> written;
  int failed = 0;
  for (const std::uint32_t rec : st.changeOrder()) {
    // Declared outside the try, so that the handler can name the key of the row that failed.
    Value key;
    try {
      const long long id = st.writeChange(rec, writer, def.primaryKey, key);
      if (id >= 0 && st.hasRowids) st.rowids[rec] = id;
      written.push_back(rec);
      detail::callApplyHook(static_cast<int>(written.size()));
    } catch (const Error& e) {
      const bool rowFault = e.kind() == Error::Kind::KeyViolation || e.kind() == Error::Kind::RowGone ||
                            e.kind() == Error::Kind::InvalidValue;
      // SQLite can roll back the whole transaction by itself on some errors. Going on would then
      // write the remaining rows outside of it, so even a row fault ends the apply in that case.
      if (!rowFault || !c.inTransaction()) throw;  // the table cannot be written: nothing of this apply stays
      ++failed;
      if (onError) {
        std::string msg = e.what();
        if (e.kind() != Error::Kind::RowGone && def.primaryKey) msg += " Klucz: " + key.asString() + ".";
        onError(Error(e.kind(), file, msg));
      }
      if (maxErrors >= 0 && failed > maxErrors) return failed;  // rolled back by tx
    }
  }
  tx.commit();
  // The log is cleared only after the commit. Had entries been cleared one by one, a rollback
  // would lose changes that never reached the file.
  for (std::uint32_t rec : written) st.markApplied(rec);
  return failed;
}

void Dataset::refresh() {
  const ViewCheck check(*this, Check::View);
  checkActive();
  checkBrowse();
  // Reloading replaces the rows, and with them the changes that are still only in the log.
  if (changeCount() > 0)
    wrongState(tableFile(),
               "Zbiór" + inFile(tableFile()) + " ma niezapisane zmiany; odświeżenie jest możliwe po ich zapisaniu.");
  reloadKeepingPosition();
}

void Dataset::reloadKeepingPosition() {
  if (!source_ || source_->kind == Source::Kind::None) return;
  Store& st = *store_;
  Value key;
  // The key value is read before the data are replaced, as the record number will not lead to the
  // same row afterwards. Without a key field only the row number is kept.
  if (cur_ >= 0 && st.keyField >= 0) key = recordValue(currentRecord(), st.keyField);
  std::shared_ptr<Store> fresh;
  if (source_->kind == Source::Kind::Table) {
    fresh = detail::loadTableFileRows(source_->folder, source_->fileName, source_->orderIndex, source_->condition,
                                      source_->conditionValues);
  } else {
    fresh = detail::loadQueryRows(source_->folder, source_->sql, source_->params);
  }
  fresh->logChanges = st.logChanges;
  // The contents are replaced inside the same store, so clones that share it see the new data as
  // well. The log flag is carried over first, because a freshly loaded store does not have this
  // dataset's setting.
  st.replaceData(std::move(*fresh));
  // Observers called from storeReset may open or close datasets, which changes the store's cursor
  // list, so a copy is walked.
  const auto cursorsNow = st.cursors;
  for (Dataset* c : cursorsNow) c->storeReset();
  if (!key.isNull())
    for (int row = 0; row < rowCount(); ++row)
      if (value(row, st.keyField) == key) {
        setCurrent(row);
        break;
      }
}

// ---- notifications ----------------------------------------------------------------------------------------

template <typename F>
void Dataset::notify(bool structural, F&& f) {
  // While controls are disabled, the first structural change sends a single beginReset, before the
  // data change, and later ones are folded into it. Everything else is just noted as pending.
  // enableControls sends the closing half.
  if (disableCount_ > 0) {
    if (structural && !resetBegun_) {
      resetBegun_ = true;
      const auto obs = observers_;
      for (auto* o : obs) o->beginReset();
    }
    currentPending_ = true;
    return;
  }
  // A copy again, so that an observer may add or remove observers from within its callback.
  const auto obs = observers_;
  for (auto* o : obs) f(o);
}

void Dataset::notifyCurrent() {
  // Details follow even while this dataset's controls are disabled, since their rows depend on the
  // link and not on what is displayed.
  const auto details = details_;
  for (Dataset* d : details) d->masterChanged();
  notify(false, [](DatasetObserver* o) { o->currentChanged(); });
}

void Dataset::notifyState() {
  notify(false, [](DatasetObserver* o) { o->stateChanged(); });
}

void Dataset::addObserver(DatasetObserver* observer) {
  if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) observers_.push_back(observer);
}

void Dataset::removeObserver(DatasetObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void Dataset::disableControls() { ++disableCount_; }

void Dataset::enableControls() {
  // Calls nest, and only the one that brings the count to zero sends the notifications. A surplus
  // call is ignored, so the count cannot go negative.
  if (disableCount_ == 0) return;
  if (--disableCount_ > 0) return;
  const bool reset = resetBegun_, pending = currentPending_;
  // Cleared before the callbacks, so that a change made by an observer is notified in the normal
  // way and not taken for part of the finished batch.
  resetBegun_ = currentPending_ = false;
  const auto obs = observers_;
  if (reset)
    for (auto* o : obs) o->endReset();
  // What was held back is not recorded by kind, so both the state and the current record are
  // reported.
  if (pending) {
    for (auto* o : obs) o->stateChanged();
    for (auto* o : obs) o->currentChanged();
  }
}

}  // namespace db
