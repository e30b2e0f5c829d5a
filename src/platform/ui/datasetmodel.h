// The item model of a dataset: the rows of the dataset's current view (its order, filter, range and master
// record) are the model's rows, its fields (the stored ones, then the calculated ones) its columns. Cells are
// read by row number from the dataset when a view asks for them, so a view over 100,000 rows reads only the
// rows it paints; nothing is copied.
//
// The model follows the dataset's notifications (db::DatasetObserver) as they come: rows inserted, removed and
// changed are passed on row by row, a new order, filter or range (and the end of a freeze) as a reset, and the
// moves of the current record as currentRowChanged. The row count the model reports changes only at the end of
// a notified change, so a view that paints while the dataset is frozen (disableControls) never asks for a row
// the dataset no longer has: such a row reads as empty until the freeze ends.
//
// setData edits the record: moves to it, edit, set the field, post. A value the dataset refuses (a text that is
// no number, a validation) leaves the record as it was and is reported by editFailed with the dataset's text.
#pragma once

#include <QAbstractTableModel>
#include <QVariant>

#include "db/dataset.h"

Q_DECLARE_METATYPE(db::Value)

namespace ui {

// A dataset value as a QVariant: null an invalid QVariant, whole numbers qlonglong, floats double, Booleans
// bool, texts QString, dates QDate.
QVariant toVariant(const db::Value& value);
// The reverse of toVariant; any other QVariant is read as its text.
db::Value fromVariant(const QVariant& value);

class DatasetModel : public QAbstractTableModel, private db::DatasetObserver {
  Q_OBJECT

 public:
  // The stored value of a cell as a db::Value in a QVariant (for code that wants the value, not the text).
  static constexpr int ValueRole = Qt::UserRole + 1;

  explicit DatasetModel(db::Dataset* dataset = nullptr, QObject* parent = nullptr);
  ~DatasetModel() override;

  // The dataset shown (nullptr: none); the model is reset.
  void setDataset(db::Dataset* dataset);
  db::Dataset* dataset() const { return ds_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  // DisplayRole: the dataset's display text; EditRole: the value (toVariant); ValueRole: the db::Value.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // Column headers are the field names; row headers the row numbers from 1.
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  // Stored fields are editable, calculated ones not.
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Moves the dataset to the row, edits the field and posts the record. false (and editFailed) when the
  // dataset refuses the value; the record is then left unchanged.
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  // The dataset's current row, -1 when it has none.
  int currentRow() const;

 signals:
  // The dataset's current record moved, or its values changed.
  void currentRowChanged(int row);
  // The dataset went into or out of editing.
  void editingStateChanged();
  // An edit through setData was refused; the text is the dataset's message.
  void editFailed(const QString& message);

 private:
  void beginInsertRows(int first, int last) override;
  void endInsertRows() override;
  void beginRemoveRows(int first, int last) override;
  void endRemoveRows() override;
  void rowsChanged(int first, int last) override;
  void beginReset() override;
  void endReset() override;
  void currentChanged() override;
  void stateChanged() override;
  void datasetDestroyed() override;

  int liveRows() const;
  int liveColumns() const;

  db::Dataset* ds_ = nullptr;
  int rows_ = 0;     // rows as last reported to the views
  int columns_ = 0;  // columns as last reported to the views
  int pendingInsert_ = 0;
  int pendingRemove_ = 0;
  bool resetting_ = false;
};

}  // namespace ui
