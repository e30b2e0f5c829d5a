// The item model of a dataset.
#include "datasetmodel.h"

#include <QDate>

namespace ui {

// Presents a db::Dataset to Qt views as a table, reading cells straight from it and turning its
// notifications into the model's own signals. rows_ and columns_ hold the size last announced and
// change just before the matching Qt end call, so views and signals agree on the size. Between
// beginReset and endReset, resetting_ mutes the finer notifications, because endReset reads the
// size anew. setData works the other way and writes into the dataset, with toVariant and
// fromVariant converting values at the border.
QVariant toVariant(const db::Value& value) {
  using K = db::Value::Kind;
  switch (value.kind()) {
    case K::Null: return {};
    case K::Integer: return QVariant::fromValue(value.asInteger());
    case K::Float: return value.asFloat();
    case K::Boolean: return value.asBoolean();
    case K::Text: return QString::fromStdString(value.asString());
    case K::Date: {
      const text::Date d = value.asDate();
      return QDate(d.year, d.month, d.day);
    }
  }
  return {};
}

db::Value fromVariant(const QVariant& value) {
  // In Qt 6 a variant that holds an empty QString is not null, so emptied text passes this test
  // and reaches the default branch as text, not as a null value.
  if (!value.isValid() || value.isNull()) return {};
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return db::Value(value.toLongLong());
    case QMetaType::Double: return db::Value(value.value<double>());
    case QMetaType::Float: return db::Value(static_cast<double>(value.value<float>()));
    case QMetaType::Bool: return db::Value(value.toBool());
    case QMetaType::QDate: {
      const QDate d = value.toDate();
      return db::Value(text::Date{d.year(), d.month(), d.day()});
    }
    default: return db::Value(value.toString().toStdString());
  }
}

DatasetModel::DatasetModel(db::Dataset* dataset, QObject* parent) : QAbstractTableModel(parent) { setDataset(dataset); }

DatasetModel::~DatasetModel() {
  // ds_ is already null when the dataset went first, because datasetDestroyed clears it; then
  // there is nothing to deregister from.
  if (ds_ != nullptr) ds_->removeObserver(this);
}

void DatasetModel::setDataset(db::Dataset* dataset) {
  // Setting the same dataset again costs no reset. A construction without a dataset also ends
  // here, since ds_ starts as nullptr.
  if (dataset == ds_) return;
  QAbstractTableModel::beginResetModel();
  if (ds_ != nullptr) ds_->removeObserver(this);
  ds_ = dataset;
  if (ds_ != nullptr) ds_->addObserver(this);
  // The counts must be those of the new dataset before endResetModel, because views ask for the
  // size as soon as it signals.
  rows_ = liveRows();
  columns_ = liveColumns();
  // A change the old dataset had begun would otherwise be added to the new one's counts, and its
  // end is no longer heard after removeObserver.
  pendingInsert_ = pendingRemove_ = 0;
  resetting_ = false;
  QAbstractTableModel::endResetModel();
}

int DatasetModel::liveRows() const { return ds_ != nullptr && ds_->isOpen() ? ds_->rowCount() : 0; }

int DatasetModel::liveColumns() const { return ds_ != nullptr && ds_->isOpen() ? ds_->fieldCount() : 0; }

// Cells of a table have no children, so a valid parent gets 0; Qt asks for the table itself with
// an invalid one.
int DatasetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DatasetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

int DatasetModel::currentRow() const { return ds_ != nullptr && ds_->isOpen() ? ds_->currentRow() : -1; }

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || ds_ == nullptr || !ds_->isOpen()) return {};
  const int row = index.row(), col = index.column();
  // While the dataset is frozen the reported rows may outnumber the live ones; those read as empty.
  if (row >= ds_->rowCount() || col >= ds_->fieldCount()) return {};
  switch (role) {
    case Qt::DisplayRole: return QString::fromStdString(ds_->displayText(row, col));
    case Qt::EditRole: return toVariant(ds_->value(row, col));
    case ValueRole: return QVariant::fromValue(ds_->value(row, col));
    case Qt::TextAlignmentRole: {
      const db::FieldType t = ds_->fields()[static_cast<std::size_t>(col)].type;
      const bool numeric = t == db::FieldType::Float || db::isIntegerType(t);
      return QVariant::fromValue(Qt::Alignment(numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default: return {};
  }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Vertical) return section + 1;
  if (ds_ == nullptr || !ds_->isOpen() || section < 0 || section >= ds_->fieldCount()) return {};
  return QString::fromStdString(ds_->fields()[static_cast<std::size_t>(section)].name);
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  // isCalculated is asked only about a column the dataset has now, as the announced column count
  // may lag behind.
  if (ds_ != nullptr && ds_->isOpen() && index.column() < ds_->fieldCount() && !ds_->isCalculated(index.column()))
    f |= Qt::ItemIsEditable;
  return f;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || ds_ == nullptr || !ds_->isOpen()) return false;
  // An index is checked against the live size, not the announced one: with 10 rows announced and 8
  // left, row 9 is refused before the dataset is moved.
  if (index.row() >= ds_->rowCount() || index.column() >= ds_->fieldCount() || ds_->isCalculated(index.column()))
    return false;
  try {
    // The edit applies to the current record, so the row has to be made current first.
    if (ds_->currentRow() != index.row()) ds_->moveTo(index.row());
    ds_->edit();
    ds_->setField(index.column(), fromVariant(value));
    ds_->post();
    return true;
  } catch (const db::Error& e) {
    // The edit is cancelled before the signal, so that a slot that reads the dataset no longer
    // meets the refused edit.
    ds_->cancel();
    emit editFailed(QString::fromStdString(e.what()));
    return false;
  }
}

// ---- notifications of the dataset ------------------------------------------------------------------------

void DatasetModel::beginInsertRows(int first, int last) {
  if (resetting_) return;
  QAbstractTableModel::beginInsertRows(QModelIndex(), first, last);
  // The range includes both ends, so 3 to 5 is 3 rows. The number waits here because rows_ must
  // not grow before the rows exist.
  pendingInsert_ = last - first + 1;
}

void DatasetModel::endInsertRows() {
  if (resetting_) return;
  // Qt's end call makes views ask for rowCount at once, so the new count has to stand by then: 10
  // rows and 3 pending report 13.
  rows_ += pendingInsert_;
  pendingInsert_ = 0;
  QAbstractTableModel::endInsertRows();
}

void DatasetModel::beginRemoveRows(int first, int last) {
  if (resetting_) return;
  QAbstractTableModel::beginRemoveRows(QModelIndex(), first, last);
  pendingRemove_ = last - first + 1;
}

void DatasetModel::endRemoveRows() {
  if (resetting_) return;
  // Until here the old count stays in force, so views can still work with the leaving rows while
  // Qt announces the removal.
  rows_ -= pendingRemove_;
  pendingRemove_ = 0;
  QAbstractTableModel::endRemoveRows();
}

void DatasetModel::rowsChanged(int first, int last) {
  if (resetting_ || columns_ == 0) return;
  // The range is cut to the announced rows: with 10 of them, 0 to 99 becomes 0 to 9. With none,
  // last becomes -1 and nothing is emitted.
  first = std::max(first, 0);
  last = std::min(last, rows_ - 1);
  if (first > last) return;
  emit dataChanged(index(first, 0), index(last, columns_ - 1));
}

void DatasetModel::beginReset() {
  // A second begin is ignored, so one Qt reset stays open at a time and the first endReset closes
  // it.
  if (resetting_) return;
  resetting_ = true;
  QAbstractTableModel::beginResetModel();
}

void DatasetModel::endReset() {
  if (!resetting_) return;
  rows_ = liveRows();
  columns_ = liveColumns();
  resetting_ = false;
  QAbstractTableModel::endResetModel();
}

void DatasetModel::currentChanged() {
  if (resetting_) return;
  emit currentRowChanged(currentRow());
}

void DatasetModel::stateChanged() {
  if (resetting_) return;
  emit editingStateChanged();
}

void DatasetModel::datasetDestroyed() {
  QAbstractTableModel::beginResetModel();
  // The dataset is going away, so the pointer is dropped without removeObserver; the destructor
  // and setDataset then find null and leave it alone.
  ds_ = nullptr;
  rows_ = columns_ = 0;
  resetting_ = false;
  QAbstractTableModel::endResetModel();
}

}  // namespace ui
