// The data-bound controls.
#include "dbeditors.h"

#include <QFocusEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QTextCursor>
#include <cmath>
#include <stdexcept>

#include "application.h"
#include "keynavigation.h"
#include "qtext.h"
#include "sys/environment.h"
#include "text/amount.h"
#include "text/dates.h"
#include "text/numfmt.h"

namespace ui {

namespace {

// Joins Qt widgets to dataset fields by giving DataLink its hooks: show a value, hand back the
// value held, allow or forbid editing. A change by the user leads to userChanged; the text
// controls then write when the focus leaves, through ExitHandler::leaving, while the check box,
// the list and the radio group write at once. Input that cannot be stored is thrown from
// controlValue and caught in DataLink::updateField. DBEdit also changes its text between the edit
// and the display format as the focus comes and goes.
bool isFloatField(const db::FieldDef* def) { return def != nullptr && def->type == db::FieldType::Float; }

// A field's value as text: a number by `mask` when one is given, else as its plain number, with the locale's
// decimal separator and no grouping.
QString numberText(const db::Value& value, const db::FieldDef* def, const std::string& mask) {
  // The mask is for numbers only; a null, a text or an unbound control falls back to the value's
  // own text, even when a format is set.
  if (def == nullptr || value.isNull() || !db::isNumericType(def->type)) return qs(value.asString());
  const char sep = sys::locale().decimalSep;
  if (!mask.empty()) return qs(text::formatMasked(mask, value.asFloat(), sep));
  if (def->type == db::FieldType::Float) return qs(text::plainNumber(value.asFloat(), sep));
  return qs(value.asString());
}

}  // namespace

// The accessible name wins over a label. Otherwise the whole window is searched for a label whose
// buddy is this control, and its shortcut mark is removed, so "&Kwota" gives "Kwota".
QString controlCaption(const QWidget* control) {
  if (!control->accessibleName().isEmpty()) return control->accessibleName();
  for (const QLabel* label : control->window()->findChildren<QLabel*>())
    if (label->buddy() == control && !label->text().trimmed().isEmpty())
      return label->text().remove(QLatin1Char('&')).trimmed();
  return {};
}

void ExitHandler::leaving(QWidget* control, DataLink& link, Qt::FocusReason reason) {
  // Nothing is written when the window is hidden, as while it closes, or when the reason is not a
  // move within the window; typed input then stays marked as modified.
  if (!movesWithinWindow(reason) || !control->window()->isVisible()) return;
  lastExitReason_ = reason;
  // By the time this is false, the message has been shown and the kept value restored, so only the
  // focus is left to put back. onExit_ is skipped then, but it does run when nothing was typed, as
  // updateField() succeeds in that case.
  if (!link.updateField()) {
    control->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (onExit_) runGuarded(onExit_);
}

// ---- DBEdit ----------------------------------------------------------------------------------------------------

DBEdit::DBEdit(QWidget* parent) : Edit(parent) {
  // textEdited comes from typing and not from setText, so showing a value does not count as a
  // change.
  QObject::connect(this, &QLineEdit::textEdited, this, [this] { userChanged(); });
}

void DBEdit::showFieldValue(const db::Value& value) {
  const db::FieldDef* def = fieldDef();
  // A text field limits the edit to its width unless the window set a length of its own.
  if (def != nullptr && def->type == db::FieldType::String && def->size > 0 && maxChars() == 0) setMaxChars(def->size);
  // An amount field takes only an amount unless the window chose a filter of its own.
  if (isFloatField(def) && keyFilter() == KeyFilter::None) setKeyFilter(KeyFilter::Amount);
  // The value itself is kept because a display format may round or group it; the focus handlers
  // format from shown_ and do not read the text back.
  shown_ = value;
  setText(hasFocus() ? editText(value, def) : displayText(value, def));
}

const std::string& DBEdit::fieldFormat(bool editing) const {
  // The function returns a reference, so an unbound control needs a string that outlives the call.
  static const std::string none;
  const db::Dataset* ds = boundDataset();
  if (ds == nullptr) return none;
  const int f = ds->fieldIndex(dataField());
  return editing ? ds->editFormat(f) : ds->displayFormat(f);
}

QString DBEdit::editText(const db::Value& value, const db::FieldDef* def) const {
  return numberText(value, def, fieldFormat(true));
}

QString DBEdit::displayText(const db::Value& value, const db::FieldDef* def) const {
  const std::string& mask = fieldFormat(false);
  // Without a display format the edit format serves for both, and without either numberText falls
  // back to the plain number.
  return numberText(value, def, mask.empty() ? fieldFormat(true) : mask);
}

void DBEdit::focusInEvent(QFocusEvent* event) {
  // A number is typed by its edit format, without the display format's grouping and literals.
  if (!modified()) setText(editText(shown_, fieldDef()));
  Edit::focusInEvent(event);
}

db::Value DBEdit::controlValue() const {
  const std::string typed = text().toStdString();
  // Other fields get the text as it stands; converting it to the field's type is left to the
  // dataset.
  if (!isFloatField(fieldDef())) return db::Value(typed);
  // An amount: the locale's separator or a point, and the digit groups of the display format (blanks, also
  // the no-break blank) taken as they are shown. Anything else is refused here, before the field is touched.
  std::string digits;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (typed[i] == ' ') continue;
    // In UTF-8 the no-break blank is two bytes, so i advances once here and once in the loop. A
    // typed "1 234,50" with either blank becomes "1234,50".
    if (typed.compare(i, 2, "\xC2\xA0") == 0) {
      ++i;
      continue;
    }
    digits += typed[i];
  }
  // An emptied edit, or one with only blanks, stores null and not zero.
  if (digits.empty()) return db::Value();
  const auto amount = text::parseNumber(digits, sys::locale().decimalSep);
  if (!amount) {
    const QString caption = controlCaption(this);
    std::string message = "Błędna kwota: \"" + typed + "\"";
    if (!caption.isEmpty()) message += " w polu \"" + caption.toStdString() + "\"";
    message += ".\r\rKwotę wpisuje się cyframi, z przecinkiem przed groszami (np. 1234,56).";
    throw InputError(message);
  }
  // Beyond the amount limit a stored amount no longer holds its grosze.
  if (std::fabs(*amount) > static_cast<double>(text::MaxAmountGrosze) / 100.0) throw InputError(AmountLimitText);
  return db::Value(*amount);
}

void DBEdit::setEditable(bool editable) { setReadOnly(!editable); }

void DBEdit::focusOutEvent(QFocusEvent* event) {
  Edit::focusOutEvent(event);
  // This has to come before the text is formatted below, because it writes the typed value and so
  // brings shown_ up to date.
  leaving(this, *this, event->reason());
  // After a refusal leaving() has given the focus back, so hasFocus() is true and the edit format
  // stays. Unwritten input is not replaced either.
  if (!modified() && !hasFocus()) setText(displayText(shown_, fieldDef()));
}

// ---- DBMaskEdit ------------------------------------------------------------------------------------------------

DBMaskEdit::DBMaskEdit(QWidget* parent) : MaskEdit(parent) {
  QObject::connect(this, &QLineEdit::textEdited, this, [this] { userChanged(); });
}

DBMaskEdit::DBMaskEdit(const QString& mask, QWidget* parent) : DBMaskEdit(parent) { setEditMask(mask); }

// Showing and reading both use the mask edit's saved text, so setSavedText here and savedText in
// controlValue have to stay a pair.
void DBMaskEdit::showFieldValue(const db::Value& value) { setSavedText(qs(value.asString())); }

db::Value DBMaskEdit::controlValue() const { return db::Value(savedText().toStdString()); }

void DBMaskEdit::setEditable(bool editable) { setReadOnly(!editable); }

void DBMaskEdit::focusOutEvent(QFocusEvent* event) {
  MaskEdit::focusOutEvent(event);
  leaving(this, *this, event->reason());
}

// ---- DBDateEdit ------------------------------------------------------------------------------------------------

DBDateEdit::DBDateEdit(QWidget* parent, bool yearFirst, QChar separator) : DateEdit(parent, yearFirst, separator) {
  QObject::connect(this, &QLineEdit::textEdited, this, [this] { userChanged(); });
}

void DBDateEdit::showFieldValue(const db::Value& value) {
  // A Date value is used as it is; anything else is read as ISO text, which is the form
  // controlValue writes to fields of other types.
  if (value.kind() == db::Value::Kind::Date) {
    setDate(value.asDate());
    return;
  }
  setDate(text::parseIso(value.asString()));
}

db::Value DBDateEdit::controlValue() const {
  // Blank means null. A half-typed or impossible date is a different case and is refused below, so
  // it cannot silently erase the field.
  if (isBlank()) return {};
  const auto d = date();
  if (!d) throw std::runtime_error("\"" + editText().toStdString() + "\" nie jest poprawną datą");
  const db::FieldDef* def = fieldDef();
  if (def != nullptr && def->type == db::FieldType::Date) return db::Value(*d);
  // The stored text does not depend on the order on screen: 15-03-2019 is stored as 2019-03-15.
  return db::Value(text::isoText(*d));
}

void DBDateEdit::setEditable(bool editable) { setReadOnly(!editable); }

void DBDateEdit::focusOutEvent(QFocusEvent* event) {
  DateEdit::focusOutEvent(event);
  leaving(this, *this, event->reason());
}

// ---- DBCheckBox ------------------------------------------------------------------------------------------------

DBCheckBox::DBCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
  QObject::connect(this, &QCheckBox::clicked, this, [this] {
    if (showing()) return;
    // Has to precede updateField(), which returns without writing unless the modified flag is set.
    userChanged();
    updateField();
  });
}

void DBCheckBox::setValues(QString checked, QString unchecked) {
  checked_ = std::move(checked);
  unchecked_ = std::move(unchecked);
  // The same stored text may now mean the other state, so the box is worked out again from the
  // field.
  refreshField();
}

// Outside Boolean fields the box is checked only when the stored text equals checked_ exactly:
// with "T" and "N", a stored "t" or a null shows as unchecked.
void DBCheckBox::showFieldValue(const db::Value& value) {
  const db::FieldDef* def = fieldDef();
  if (def != nullptr && def->type == db::FieldType::Boolean) setChecked(value.asBoolean());
  else setChecked(!value.isNull() && qs(value.asString()) == checked_);
}

db::Value DBCheckBox::controlValue() const {
  const db::FieldDef* def = fieldDef();
  if (def != nullptr && def->type == db::FieldType::Boolean) return db::Value(isChecked());
  return db::Value((isChecked() ? checked_ : unchecked_).toStdString());
}

// A QCheckBox has no read-only mode, so it is disabled instead.
void DBCheckBox::setEditable(bool editable) { setEnabled(editable); }

// ---- DBListCombo -----------------------------------------------------------------------------------------------

DBListCombo::DBListCombo(QWidget* parent) : ListCombo(parent) {
  // QComboBox emits activated for a choice by the user, not for setCurrentIndex, so showing a
  // record writes nothing back.
  QObject::connect(this, &QComboBox::activated, this, [this] {
    if (showing()) return;
    userChanged();
    updateField();
  });
}

void DBListCombo::setValues(QStringList values) {
  values_ = std::move(values);
  refreshField();
}

void DBListCombo::showFieldValue(const db::Value& value) {
  // A null is looked up as empty text, so an item whose stored value is empty is selected for it.
  const QString v = value.isNull() ? QString() : qs(value.asString());
  int index = -1;
  for (int i = 0; i < count() && index < 0; ++i) {
    // values_ may be shorter than the list, and items beyond it are stored as their own text: with
    // items Tak, Nie, Brak and values T, N, the third is stored as "Brak". The first match wins;
    // with none the list shows no selection.
    const QString stored = i < values_.size() ? values_[i] : itemText(i);
    if (stored == v) index = i;
  }
  setCurrentIndex(index);
}

db::Value DBListCombo::controlValue() const {
  const int i = currentIndex();
  if (i < 0) return {};
  return db::Value((i < values_.size() ? values_[i] : itemText(i)).toStdString());
}

void DBListCombo::setEditable(bool editable) { setEnabled(editable); }

// ---- DBMemo ----------------------------------------------------------------------------------------------------

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent) {
  // Tab moves on to the next control instead of entering a tab character, so a memo is left and
  // written like the other edits.
  setTabChangesFocus(true);
  QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
    // Unlike textEdited, textChanged is also raised by setPlainText, so this test is what keeps a
    // shown record from counting as typed.
    if (showing()) return;
    const db::FieldDef* def = fieldDef();
    // A text longer than the field is cut back at its width (in characters) as the user types.
    if (def != nullptr && def->size > 0 && toPlainText().size() > def->size) {
      // Setting the shortened text would raise textChanged and enter this handler again. As
      // setPlainText also puts the cursor at the start, it is moved to the end afterwards.
      const QSignalBlocker block(this);
      QString t = toPlainText().left(def->size);
      setPlainText(t);
      moveCursor(QTextCursor::End);
    }
    userChanged();
  });
}

void DBMemo::showFieldValue(const db::Value& value) {
  const QString t = value.isNull() ? QString() : qs(value.asString());
  // Equal text is left alone, because setPlainText would reset the cursor and the undo history
  // when the memo's own write is shown back to it.
  if (toPlainText() != t) setPlainText(t);
}

db::Value DBMemo::controlValue() const { return db::Value(toPlainText().toStdString()); }

void DBMemo::setEditable(bool editable) { setReadOnly(!editable); }

void DBMemo::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  leaving(this, *this, event->reason());
}

// ---- DBRadioGroup ----------------------------------------------------------------------------------------------

DBRadioGroup::DBRadioGroup(const QString& caption, const QStringList& items, QWidget* parent,
                           Qt::Orientation orientation)
    : RadioGroup(caption, items, parent, orientation) {
  setOnChange([this] {
    if (showing()) return;
    userChanged();
    // A value refused here, or by another control during post() below, ends the handler before
    // onUserChange_ runs.
    if (!updateField()) return;
    if (immediatePost_) {
      DataSource* source = dataSource();
      if (source != nullptr && !source->post()) return;
    }
    if (onUserChange_) runGuarded(onUserChange_);
  });
}

void DBRadioGroup::showFieldValue(const db::Value& value) {
  const int index = value.isNull() ? -1 : static_cast<int>(value.asInteger());
  // The field stores the item's position from 0. With three items, a stored 3 or -2 selects
  // nothing, and the field itself is not changed.
  setItemIndex(index >= 0 && index < count() ? index : -1);
}

db::Value DBRadioGroup::controlValue() const {
  const int i = itemIndex();
  if (i < 0) return {};
  return db::Value(i);
}

void DBRadioGroup::setEditable(bool editable) { setEnabled(editable); }

// ---- DBLabel ---------------------------------------------------------------------------------------------------

DBLabel::DBLabel(QWidget* parent) : QLabel(parent) {}

void DBLabel::showFieldValue(const db::Value& value) {
  const db::Dataset* ds = boundDataset();
  // With a current record the dataset formats the text by the field's display rules; otherwise the
  // label falls back to the value's own text.
  setText(ds != nullptr && ds->recNo() > 0 ? qs(ds->displayText(dataField())) : qs(value.asString()));
}

// DataLink requires this hook, but a label takes no input, so it hands back what the field already
// holds.
db::Value DBLabel::controlValue() const { return fieldValue(); }

}  // namespace ui
