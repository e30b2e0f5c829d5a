// The radio group.
#include "radiogroup.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>

#include "application.h"

namespace ui {

// Builds one button per text, in order; a button's place in buttons_ is its item index and its id
// in the group. Every button reports to changed(), which decides whether the handler runs.
RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent, Qt::Orientation orientation)
    : QGroupBox(caption, parent) {
  auto* layout =
      new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
  group_ = new QButtonGroup(this);  // one chosen at a time
  for (const QString& text : items) {
    auto* b = new QRadioButton(text, this);
    group_->addButton(b, static_cast<int>(buttons_.size()));
    buttons_.push_back(b);
    layout->addWidget(b);
    connect(b, &QRadioButton::toggled, this, [this](bool on) {
      // Moving the choice switches one button off and another on; only the second half counts, so
      // a move is reported once.
      if (on) changed();
    });
  }
  layout->addStretch(1);
}

QString RadioGroup::item(int index) const {
  return index >= 0 && index < count() ? buttons_[static_cast<std::size_t>(index)]->text() : QString();
}

QRadioButton* RadioGroup::button(int index) const {
  return index >= 0 && index < count() ? buttons_[static_cast<std::size_t>(index)] : nullptr;
}

int RadioGroup::itemIndex() const {
  for (int k = 0; k < count(); ++k)
    if (buttons_[static_cast<std::size_t>(k)]->isChecked()) return k;
  return -1;
}

void RadioGroup::setItemIndex(int index) {
  // An index out of range clears the choice.
  if (index < 0 || index >= count()) index = -1;
  if (index == itemIndex()) return;
  if (index >= 0) {
    buttons_[static_cast<std::size_t>(index)]->setChecked(true);  // toggles: changed()
    return;
  }
  // No choice: an exclusive group keeps its checked button, so it lets go of it for a moment.
  group_->setExclusive(false);
  for (QRadioButton* b : buttons_) {
    // Keeps the buttons' own signals quiet while they are cleared; the change is reported once, by
    // the call at the end.
    const QSignalBlocker block(b);
    b->setChecked(false);
  }
  group_->setExclusive(true);
  changed();
}

QString RadioGroup::itemText() const { return item(itemIndex()); }

// Of equal texts the first counts. A disabled button is not clicked, so the result is true only if
// it was chosen already.
bool RadioGroup::chooseText(const QString& text) {
  for (int k = 0; k < count(); ++k)
    if (buttons_[static_cast<std::size_t>(k)]->text() == text) {
      QRadioButton* b = buttons_[static_cast<std::size_t>(k)];
      if (b->isEnabled()) b->click();
      return b->isChecked();
    }
  return false;
}

void RadioGroup::changed() {
  const int now = itemIndex();
  if (now == last_) return;
  // Stored before the handler runs, so a handler that sets another item is compared with the
  // current choice.
  last_ = now;
  if (onChange_) runGuarded(onChange_);
}

}  // namespace ui
