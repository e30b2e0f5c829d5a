// The data-bound look-up box.
#include "dblookupcombo.h"

#include <QFocusEvent>

#include "datagrid.h"
#include "qtext.h"

namespace ui {

DBLookupCombo::DBLookupCombo(QWidget* parent) : LookupCombo(parent) {
  QObject::connect(this, &QLineEdit::textEdited, this, [this] { userChanged(); });
  QObject::connect(this, &LookupCombo::keyChosen, this, [this] {
    if (showing()) return;
    userChanged();
    updateField();
  });
}

void DBLookupCombo::showFieldValue(const db::Value& value) {
  const db::FieldDef* def = fieldDef();
  if (def != nullptr && def->type == db::FieldType::String && def->size > 0 && maxChars() == 0) setMaxChars(def->size);
  setText(qs(value.asString()));
  // The value shown afresh: a filter left by earlier typing no longer applies to the list.
  if (list()->viewFilterActive()) list()->clearViewFilter();
}

db::Value DBLookupCombo::controlValue() const { return db::Value(text().toStdString()); }

void DBLookupCombo::setEditable(bool editable) { setReadOnly(!editable); }

void DBLookupCombo::focusOutEvent(QFocusEvent* event) {
  LookupCombo::focusOutEvent(event);
  leaving(this, *this, event->reason());
}

}  // namespace ui
