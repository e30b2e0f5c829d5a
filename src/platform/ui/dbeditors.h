// The data-bound controls: the program's editors (edit.h, maskedit.h, dateedit.h, listcombo.h), a check box and
// a label, each showing one field of a DataSource's current record and writing the user's value back into it
// (datasource.h says when).
//
//   ui::DataSource source(&OperT);
//   auto* pass = new ui::DBEdit(this);
//   pass->setDataSource(&source);
//   pass->setDataField("OPRPASW");     // a text field limits the edit to its width
//   ...
//   source.post();                     // writes what is typed, then posts
//
// Values: a text edit shows the field's text (numbers with the locale's decimal separator) and stores its text;
// a masked edit stores its saved text; a date edit shows a date field or a text field "YYYY-MM-DD" and stores
// it the same way (blank: null); a check box stores true/false in a Boolean field and its checked and unchecked
// texts ("1"/"0" unless set) in any other; a list stores the chosen item's text, or the value given for that
// item; a label shows the field's display text. A control is read-only while its source cannot modify the
// record.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStringList>
#include <functional>
#include <string>

#include "datasource.h"
#include "dateedit.h"
#include "edit.h"
#include "listcombo.h"
#include "maskedit.h"
#include "radiogroup.h"
#include "text/amount.h"

namespace ui {

// What a text control does when the user leaves it: after its value was written (and accepted), the window's
// own exit handler runs. Leaving means the focus went to another control of the window (not to another window
// or a pop-up).
class ExitHandler {
 public:
  void setOnExit(std::function<void()> handler) { onExit_ = std::move(handler); }
  // Why the focus left the control the last time (for the exit handler: a click takes it by mouse).
  Qt::FocusReason lastExitReason() const { return lastExitReason_; }

 protected:
  // Called from focusOutEvent: writes the value, runs the exit handler. A refused value takes the focus back.
  void leaving(QWidget* control, DataLink& link, Qt::FocusReason reason);

 private:
  std::function<void()> onExit_;
  Qt::FocusReason lastExitReason_ = Qt::OtherFocusReason;
};

// The name of a control for a message about it: its accessible name, else the text of the label that is its
// buddy ("&" dropped); empty when it has neither.
QString controlCaption(const QWidget* control);

// A number field with a display format ("# ##0.00") shows it while the edit has no focus; with the focus it
// shows the number by its edit format ("0.00"), or as the plain number without one. An edit over a float
// field is an amount box (KeyFilter::Amount unless the window set a filter) and refuses a text that is no
// amount with InputError, naming the box (controlCaption), before anything is written; so too an amount beyond
// the program's amount limit (text::MaxAmountGrosze, AmountLimitText).
inline const std::string AmountLimitText = "Kwota nie może przekroczyć " + std::string(text::MaxAmountText);
class DBEdit : public Edit, public DataLink, public ExitHandler {
 public:
  explicit DBEdit(QWidget* parent = nullptr);

 protected:
  void showFieldValue(const db::Value& value) override;
  db::Value controlValue() const override;
  void setEditable(bool editable) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  const std::string& fieldFormat(bool editing) const;
  QString editText(const db::Value& value, const db::FieldDef* def) const;
  QString displayText(const db::Value& value, const db::FieldDef* def) const;
  db::Value shown_;  // the field's value the edit shows
};

class DBMaskEdit : public MaskEdit, public DataLink, public ExitHandler {
 public:
  explicit DBMaskEdit(QWidget* parent = nullptr);
  explicit DBMaskEdit(const QString& mask, QWidget* parent = nullptr);

 protected:
  void showFieldValue(const db::Value& value) override;
  db::Value controlValue() const override;
  void setEditable(bool editable) override;
  void focusOutEvent(QFocusEvent* event) override;
};

class DBDateEdit : public DateEdit, public DataLink, public ExitHandler {
 public:
  explicit DBDateEdit(QWidget* parent = nullptr, bool yearFirst = true, QChar separator = QLatin1Char('-'));

 protected:
  void showFieldValue(const db::Value& value) override;
  // Throws for a typed text that is not a calendar day.
  db::Value controlValue() const override;
  void setEditable(bool editable) override;
  void focusOutEvent(QFocusEvent* event) override;
};

class DBCheckBox : public QCheckBox, public DataLink {
 public:
  explicit DBCheckBox(const QString& text = {}, QWidget* parent = nullptr);

  // The texts stored in a field that is not Boolean (default "1" and "0"); a stored value other than the
  // checked text shows the box unchecked.
  void setValues(QString checked, QString unchecked);

 protected:
  void showFieldValue(const db::Value& value) override;
  db::Value controlValue() const override;
  void setEditable(bool editable) override;

 private:
  QString checked_ = QStringLiteral("1");
  QString unchecked_ = QStringLiteral("0");
};

class DBListCombo : public ListCombo, public DataLink {
 public:
  explicit DBListCombo(QWidget* parent = nullptr);

  // The value stored for each item, by position (empty: the item's text). A stored value that is no item's
  // shows no choice.
  void setValues(QStringList values);

 protected:
  void showFieldValue(const db::Value& value) override;
  db::Value controlValue() const override;
  void setEditable(bool editable) override;

 private:
  QStringList values_;
};

// A memo over a text field: it shows the field's text and writes what was typed when the user leaves it (then
// the window's exit handler runs), limited to the field's width. Its text keeps the line breaks typed.
class DBMemo : public QPlainTextEdit, public DataLink, public ExitHandler {
 public:
  explicit DBMemo(QWidget* parent = nullptr);

 protected:
  void showFieldValue(const db::Value& value) override;
  db::Value controlValue() const override;
  void setEditable(bool editable) override;
  void focusOutEvent(QFocusEvent* event) override;
};

// A radio group over a whole-number field: the item chosen is stored as its index (the first item 0); a stored
// value that is no item's index shows no choice. A choice by the user is written at once and, with immediate
// post, the record is posted; then the window's change handler runs.
class DBRadioGroup : public RadioGroup, public DataLink {
 public:
  DBRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr,
               Qt::Orientation orientation = Qt::Vertical);

  void setImmediatePost(bool on) { immediatePost_ = on; }
  // Runs after the user's choice was written (and posted).
  void setOnUserChange(std::function<void()> handler) { onUserChange_ = std::move(handler); }

 protected:
  void showFieldValue(const db::Value& value) override;
  db::Value controlValue() const override;
  void setEditable(bool editable) override;

 private:
  bool immediatePost_ = false;
  std::function<void()> onUserChange_;
};

// A label showing the field's display text.
class DBLabel : public QLabel, public DataLink {
 public:
  explicit DBLabel(QWidget* parent = nullptr);

 protected:
  void showFieldValue(const db::Value& value) override;
  db::Value controlValue() const override;
  void setEditable(bool) override {}
};

// `editor` named `name` and bound to `field` of `source`, at least `widthChars` average characters wide.
template <class Editor>
Editor* bindEditor(Editor* editor, const char* name, DataSource& source, const char* field, int widthChars) {
  editor->setObjectName(name);
  editor->setDataSource(&source);
  editor->setDataField(field);
  editor->setMinimumWidth(editor->fontMetrics().averageCharWidth() * widthChars + 12);
  return editor;
}

}  // namespace ui
