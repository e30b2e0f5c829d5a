// Reading and setting controls for scripts.
#include "widgetvalue.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>

#include "maskedit.h"
#include "radiogroup.h"
#include "text/numfmt.h"

namespace ui {

// Reads and sets controls by their type: both functions run through a chain of casts and the first
// class that matches decides. The order of the chain therefore matters, with narrower classes
// asked for before the broader ones they derive from. Reading turns the control's state into a
// text; setting takes a text, applies it so that the window's handlers run where the branch
// arranges it, and hands back an English sentence on refusal or an empty text on success.
QString widgetText(const QWidget* w) {
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* t = qobject_cast<const QTabWidget*>(w)) return QString::number(t->currentIndex());
  if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
  if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return s->text();
  // Both classes derive from QAbstractButton, so they are picked out before it; otherwise the next
  // test would return their caption instead of "1" or "0".
  if (qobject_cast<const QCheckBox*>(w) != nullptr || qobject_cast<const QRadioButton*>(w) != nullptr)
    return static_cast<const QAbstractButton*>(w)->isChecked() ? "1" : "0";
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  // Asked before QGroupBox, so that a radio group which is also a group box gives its chosen item
  // and not its title.
  if (auto* r = dynamic_cast<const RadioGroup*>(w)) return r->itemText();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  if (auto* list = qobject_cast<const QListWidget*>(w)) {
    // A list of check boxes: the ticked items; otherwise the current one.
    QStringList ticked;
    // One checkable item is enough to treat the whole list as check boxes; with nothing ticked the
    // result is then empty, even when an item is current.
    bool checkable = false;
    for (int i = 0; i < list->count(); ++i) {
      checkable = checkable || (list->item(i)->flags() & Qt::ItemIsUserCheckable);
      if (list->item(i)->checkState() == Qt::Checked) ticked << list->item(i)->text();
    }
    if (checkable) return ticked.join("; ");
    return list->currentItem() != nullptr ? list->currentItem()->text() : QString();
  }
  if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->toPlainText();
  if (auto* t = qobject_cast<const QTextEdit*>(w)) return t->toPlainText();
  if (w->isWindow()) return w->windowTitle();
  // A control of no listed class may still have a "text" property; without one the invalid variant
  // gives an empty text.
  return w->property("text").toString();
}

// Tests MaskEdit before QLineEdit, so a masked edit takes its own path.
QString setWidgetValue(QWidget* w, const QString& value) {
  if (auto* m = dynamic_cast<MaskEdit*>(w)) {
    m->setEditText(value);
    // The signal carries what the edit holds after the change, which need not equal `value`.
    Q_EMIT m->textEdited(m->text());
    return {};
  }
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    if (e->isReadOnly()) return "the edit is read-only";
    // insert() replaces the selection and emits textEdited, which setText() would not; an empty
    // `value` just deletes the old text.
    e->selectAll();
    e->insert(value);
    return {};
  }
  if (auto* t = qobject_cast<QTabWidget*>(w)) {
    // A tab chosen by its index, as a click on it: the window's change handler runs.
    bool ok = false;
    const int i = value.toInt(&ok);
    if (!ok || i < 0 || i >= t->count()) return "the page control has no tab \"" + value + "\"";
    if (!t->isTabEnabled(i) || !t->isTabVisible(i)) return "tab " + value + " cannot be chosen";
    t->setCurrentIndex(i);
    return {};
  }
  if (auto* c = qobject_cast<QComboBox*>(w)) {
    const int i = c->findText(value, Qt::MatchExactly);
    // The match is exact and case-sensitive. activated is emitted even when the item was already
    // current, where setCurrentIndex() alone would stay silent.
    if (i >= 0) {
      c->setCurrentIndex(i);
      Q_EMIT c->activated(i);  // as the user's choice does
      return {};
    }
    if (c->isEditable()) {
      c->setEditText(value);
      return {};
    }
    return "the list has no item \"" + value + "\"";
  }
  if (auto* d = qobject_cast<QDoubleSpinBox*>(w)) {
    // A number with a decimal comma or point, as the box's suffix leaves it ("20" or "12,5").
    const std::optional<double> typed = text::parseNumber(value.toStdString(), ',');
    if (!typed) return "\"" + value + "\" is not a number";
    const double v = *typed;
    // setValue() would silently clamp to the nearest bound: with a maximum of 100, "150" would
    // become 100. The script is told instead.
    if (v < d->minimum() || v > d->maximum()) return "\"" + value + "\" is outside the box's range";
    d->setValue(v);
    return {};
  }
  if (auto* s = qobject_cast<QSpinBox*>(w)) {
    bool ok = false;
    const int v = value.toInt(&ok);
    if (!ok) return "\"" + value + "\" is not a whole number";
    s->setValue(v);
    return {};
  }
  if (qobject_cast<QCheckBox*>(w) != nullptr || qobject_cast<QRadioButton*>(w) != nullptr) {
    auto* b = static_cast<QAbstractButton*>(w);
    if (value != "1" && value != "0") return "a check box takes \"1\" or \"0\"";
    // click() toggles, so it is called only when the state differs; "1" on a ticked box leaves it
    // alone and no handler runs.
    if (b->isChecked() != (value == "1")) b->click();
    return {};
  }
  if (auto* r = dynamic_cast<RadioGroup*>(w)) {
    if (r->chooseText(value)) return {};
    return "the radio group has no usable item \"" + value + "\"";
  }
  if (auto* list = qobject_cast<QListWidget*>(w)) {
    // The item of that text made current, and ticked in a list of check boxes (as a click on its box).
    const QList<QListWidgetItem*> found = list->findItems(value, Qt::MatchExactly);
    if (found.isEmpty()) return "the list has no item \"" + value + "\"";
    // With several items of the same text the first one is taken.
    list->setCurrentItem(found.front());
    if (found.front()->flags() & Qt::ItemIsUserCheckable) found.front()->setCheckState(Qt::Checked);
    return {};
  }
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
    p->setPlainText(value);
    return {};
  }
  if (auto* t = qobject_cast<QTextEdit*>(w)) {
    t->setPlainText(value);
    return {};
  }
  return "this kind of control takes no value";
}

}  // namespace ui
