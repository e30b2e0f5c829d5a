// The link between a dataset and the data-bound controls of a window.
//
// A DataSource stands between one dataset and the controls bound to its fields (dbeditors.h). It watches the
// dataset (db::DatasetObserver) and tells its controls when to show the current record again: when the record
// moves, when its values change, when the dataset goes into or out of editing. Each control is a DataLink: it
// knows its field, shows the field of the current record, and writes what the user typed back into the field.
//
//   * Typing into a control puts the dataset into editing (auto-edit; the dataset must have a current record).
//   * A text control writes its value when the user leaves it, and whenever the window calls updateRecord() or
//     post(); a check box and a list write their value at once.
//   * A value the field refuses (its validation, or a text that does not fit the field's type) is shown through
//     the application's exception handling, the control shows the field's kept value again, and a control the
//     user was leaving gets the focus back.
//   * While a control holds typed text that is not written yet, a change of other fields of the same record
//     does not overwrite it; a move to another record, a post or a cancel shows the record as it is.
//
// The window owns the DataSource and declares it before its controls, or detaches them, so that the source
// outlives them; the dataset must outlive the source or tell it that it is destroyed (it does, as an observer).
#pragma once

#include <string>
#include <vector>

#include "db/dataset.h"

namespace ui {

class DataLink;

class DataSource : public db::DatasetObserver {
 public:
  explicit DataSource(db::Dataset* dataset = nullptr);
  ~DataSource() override;
  DataSource(const DataSource&) = delete;
  DataSource& operator=(const DataSource&) = delete;

  // Binds another dataset (nullptr: none); the controls show its current record.
  void setDataset(db::Dataset* dataset);
  db::Dataset* dataset() const { return dataset_; }

  // Typing puts the dataset into editing (default on). Off: the controls are read-only while it browses.
  void setAutoEdit(bool on);
  bool autoEdit() const { return autoEdit_; }

  // True when the controls may change the record: the dataset is editing, or it has a current record and
  // auto-edit is on.
  bool canModify() const;

  // Writes every control's typed value into the record. False when a field refused one (its message has been
  // shown and the control shows the kept value).
  bool updateRecord();

  // updateRecord(), then posts the record when the dataset is editing. False, with the record still being
  // edited, when a control's value was refused; a failed post raises its db::Error as Dataset::post does.
  bool post();

  // Every control shows the current record again, dropping what was typed and not written.
  void refreshControls();

  // The dataset's notifications.
  void endReset() override;
  void currentChanged() override;
  void stateChanged() override;
  void datasetDestroyed() override;

 private:
  friend class DataLink;
  void attach(DataLink* link);
  void detach(DataLink* link);
  void showCurrent(bool keepTyped);

  db::Dataset* dataset_ = nullptr;
  bool autoEdit_ = true;
  int shownRecNo_ = 0;  // the record the controls show (RecNo), to tell a move from a change of values
  std::vector<DataLink*> links_;
};

// One control bound to one field of a DataSource's dataset. The control classes of dbeditors.h derive from it
// and from their widget.
class DataLink {
 public:
  DataLink() = default;
  virtual ~DataLink();
  DataLink(const DataLink&) = delete;
  DataLink& operator=(const DataLink&) = delete;

  // Binds the control (nullptr: unbound); it shows the field of the current record at once.
  void setDataSource(DataSource* source);
  DataSource* dataSource() const { return source_; }
  // The field's name (found without regard to case).
  void setDataField(std::string field);
  const std::string& dataField() const { return field_; }

  // The dataset, when the control is bound to an open one with the field; else nullptr.
  db::Dataset* boundDataset() const;
  // The field's value in the current record (null when there is none).
  db::Value fieldValue() const;
  // The field's definition (nullptr when the control is not bound to an open dataset with the field).
  const db::FieldDef* fieldDef() const;

  // The user changed the value and it is not written yet.
  bool modified() const { return modified_; }

  // Writes the typed value into the field when it was changed (the dataset goes into editing first). False
  // when the field refused it: the message is shown through the application's exception handling and the
  // control shows the field's kept value.
  bool updateField();

  // Shows the field of the current record; what was typed and not written is dropped.
  void refreshField();

  // A control that only shows its field (a value the window fills, such as a tax office's name beside its
  // code): it stays read-only whatever the dataset allows.
  void setShowOnly(bool on);
  bool showOnly() const { return showOnly_; }

 protected:
  // The control shows `value` (null: empty) without counting it as typed.
  virtual void showFieldValue(const db::Value& value) = 0;
  // The value the control holds, as it is to be stored; throws (a std::exception with the user's message)
  // when what the control holds cannot be a value of the field.
  virtual db::Value controlValue() const = 0;
  // The control becomes editable or read-only.
  virtual void setEditable(bool editable) = 0;

  // The control's value was changed by the user: with auto-edit, the dataset goes into editing.
  void userChanged();
  // Whether the control is being shown from the field now (the control's change signals are to be ignored).
  bool showing() const { return showing_; }

 private:
  friend class DataSource;
  void show();  // by the source

  DataSource* source_ = nullptr;
  bool showOnly_ = false;
  std::string field_;
  bool modified_ = false;
  bool showing_ = false;
};

}  // namespace ui
