// The data source and the link of one control.
#include "datasource.h"

#include <algorithm>
#include <exception>

#include "application.h"

namespace ui {

namespace {

// Keeps the controls of a window and the current record of one dataset in step, in both
// directions. Notifications of the dataset arrive at DataSource, which has its links show their
// fields again; typing enters through userChanged and is written by updateField. modified_ marks
// typed input not yet written, and showing_ marks a value being set by the program, so that
// showing is not mistaken for typing. Source and links hold plain pointers to one another, and
// whichever is destroyed first clears the other's side.
bool editing(const db::Dataset* ds) { return ds != nullptr && ds->editing(); }

}  // namespace

// ---- DataSource ----------------------------------------------------------------------------------------------

DataSource::DataSource(db::Dataset* dataset) { setDataset(dataset); }

DataSource::~DataSource() {
  if (dataset_ != nullptr) dataset_->removeObserver(this);
  // A link that outlives the source must not call detach on it, so it is left unbound.
  for (DataLink* link : links_) link->source_ = nullptr;
}

void DataSource::setDataset(db::Dataset* dataset) {
  if (dataset == dataset_) return;
  if (dataset_ != nullptr) dataset_->removeObserver(this);
  dataset_ = dataset;
  if (dataset_ != nullptr) dataset_->addObserver(this);
  refreshControls();
}

void DataSource::setAutoEdit(bool on) {
  autoEdit_ = on;
  // Whether a control is editable depends on autoEdit_, so the controls are shown again. One with
  // typed input is skipped and keeps its state until its next show.
  showCurrent(true);
}

bool DataSource::canModify() const {
  if (dataset_ == nullptr || !dataset_->isOpen()) return false;
  if (editing(dataset_)) return true;
  // recNo() is 0 when there is no current record, as in an empty dataset, and then there is
  // nothing to edit.
  return autoEdit_ && dataset_->recNo() > 0;
}

bool DataSource::updateRecord() {
  // A copy: a refused value shows a message, during which the window may not change its controls, but a
  // link may still be detached by what the message box's events run.
  const std::vector<DataLink*> links = links_;
  // Membership is tested before the link is used, since a detached one may already be destroyed.
  // The first refusal ends the loop; links before it have already written their values.
  for (DataLink* link : links)
    if (std::find(links_.begin(), links_.end(), link) != links_.end() && link->modified() && !link->updateField())
      return false;
  return true;
}

bool DataSource::post() {
  if (!updateRecord()) return false;
  // Editing is tested after updateRecord(), which may itself have started it. A dataset that only
  // browses is not posted, and the call still succeeds.
  if (editing(dataset_)) dataset_->post();
  return true;
}

void DataSource::refreshControls() { showCurrent(false); }

void DataSource::showCurrent(bool keepTyped) {
  shownRecNo_ = dataset_ != nullptr && dataset_->isOpen() ? dataset_->recNo() : 0;
  for (DataLink* link : links_)
    if (!keepTyped || !link->modified()) link->show();
}

void DataSource::endReset() { showCurrent(false); }

void DataSource::currentChanged() {
  // Other fields of the record being edited changed: what the user is typing stays. A move shows the new record.
  const bool sameRecord = editing(dataset_) && dataset_->recNo() == shownRecNo_;
  showCurrent(sameRecord);
}

// When userChanged starts the edit, modified_ is already set, so this call spares the first typed
// character; once editing ends, typed input is dropped.
void DataSource::stateChanged() { showCurrent(editing(dataset_)); }

void DataSource::datasetDestroyed() {
  dataset_ = nullptr;
  showCurrent(false);
}

void DataSource::attach(DataLink* link) {
  if (std::find(links_.begin(), links_.end(), link) == links_.end()) links_.push_back(link);
}

void DataSource::detach(DataLink* link) { links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end()); }

// ---- DataLink ------------------------------------------------------------------------------------------------

DataLink::~DataLink() {
  if (source_ != nullptr) source_->detach(this);
}

void DataLink::setDataSource(DataSource* source) {
  if (source_ != nullptr) source_->detach(this);
  source_ = source;
  if (source_ != nullptr) source_->attach(this);
  show();
}

void DataLink::setDataField(std::string field) {
  field_ = std::move(field);
  show();
}

db::Dataset* DataLink::boundDataset() const {
  if (source_ == nullptr || field_.empty()) return nullptr;
  db::Dataset* ds = source_->dataset();
  // An unknown field name counts as unbound, so callers get nullptr and need no check of their
  // own.
  if (ds == nullptr || !ds->isOpen() || ds->findField(field_) < 0) return nullptr;
  return ds;
}

db::Value DataLink::fieldValue() const {
  const db::Dataset* ds = boundDataset();
  return ds != nullptr ? ds->field(field_) : db::Value();
}

const db::FieldDef* DataLink::fieldDef() const {
  const db::Dataset* ds = boundDataset();
  if (ds == nullptr) return nullptr;
  return &ds->fields()[static_cast<std::size_t>(ds->findField(field_))];
}

bool DataLink::updateField() {
  if (!modified_) return true;
  db::Dataset* ds = boundDataset();
  // Without a bound field the input has nowhere to go. It is dropped and reported as success, so
  // it does not hold up updateRecord() or post().
  if (ds == nullptr) {
    modified_ = false;
    return true;
  }
  try {
    // Read before edit(), so that input the control itself rejects does not put the dataset into
    // editing.
    const db::Value value = controlValue();
    // Not typed any more: the notification of the change shows the value as the field keeps it.
    modified_ = false;
    ds->edit();
    ds->setField(field_, value);
    return true;
  } catch (...) {
    // Cleared before the message appears, so that a focus change or updateRecord() run by the
    // message's events finds nothing to write a second time.
    modified_ = false;
    handleException(std::current_exception());
    show();
    return false;
  }
}

void DataLink::refreshField() { show(); }

void DataLink::userChanged() {
  if (showing_) return;
  modified_ = true;
  db::Dataset* ds = boundDataset();
  if (ds == nullptr || editing(ds) || !source_->autoEdit() || ds->recNo() == 0) return;
  try {
    ds->edit();
  } catch (...) {
    modified_ = false;
    handleException(std::current_exception());
    show();
  }
}

void DataLink::show() {
  // Setting a widget's value can raise its change signal; while this flag is set, userChanged
  // ignores it.
  showing_ = true;
  modified_ = false;
  const db::Dataset* ds = boundDataset();
  const bool calculated = ds != nullptr && ds->isCalculated(ds->findField(field_));
  showFieldValue(fieldValue());
  setEditable(!showOnly_ && ds != nullptr && !calculated && source_->canModify());
  showing_ = false;
}

void DataLink::setShowOnly(bool on) {
  showOnly_ = on;
  // Switching the mode off does not simply unlock the control: show() works out from the field and
  // the dataset whether it may be edited.
  if (on) setEditable(false);
  else if (source_ != nullptr) show();
}

}  // namespace ui
