// What a view of a dataset (a grid's item model, a status line, a bound editor) is told about the dataset's
// rows. Rows are numbered 0 .. rowCount()-1 in the dataset's current view (its order, filter and range); the
// begin/end pairs bracket a change so that an item model can pass them on as they are. A long change made
// between disableControls() and enableControls() arrives as one beginReset() (at its first change) and one
// endReset() (at the end of the freeze) instead of row by row.
#pragma once

namespace db {

class DatasetObserver {
 public:
  virtual ~DatasetObserver() = default;

  // Rows first..last (inclusive) are about to appear / have appeared.
  virtual void beginInsertRows(int /*first*/, int /*last*/) {}
  virtual void endInsertRows() {}
  // Rows first..last are about to disappear / have disappeared.
  virtual void beginRemoveRows(int /*first*/, int /*last*/) {}
  virtual void endRemoveRows() {}
  // Values of rows first..last changed; the rows stayed where they were.
  virtual void rowsChanged(int /*first*/, int /*last*/) {}
  // The whole view is about to change / has changed (open, close, refresh, a new order, filter or range, a
  // move of the master record, the end of a freeze).
  virtual void beginReset() {}
  virtual void endReset() {}
  // The current record moved, or the values of the current record (or of the record being edited) changed.
  virtual void currentChanged() {}
  // The dataset went into or out of editing (browse, edit, insert).
  virtual void stateChanged() {}
  // The dataset is being destroyed; the observer must forget it.
  virtual void datasetDestroyed() {}
};

}  // namespace db
