// The spin button of an edit.
#include "updown.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <string>

namespace ui {

// Buttons and arrow keys both end in stepBy, which reads the edit through position() and writes
// through setPosition. No number is stored here: the edit's text is the only state, so typed
// changes count at the next step.
UpDown::UpDown(QWidget* parent) : QWidget(parent) {
  up_ = new QToolButton(this);
  up_->setObjectName("UpButton");
  up_->setArrowType(Qt::UpArrow);
  down_ = new QToolButton(this);
  down_->setObjectName("DownButton");
  down_->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {up_, down_}) {
    // Without a focus policy of their own, the buttons leave the cursor in the edit when clicked.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);
    b->setFixedSize(18, 12);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(up_);
  layout->addWidget(down_);
  connect(up_, &QToolButton::clicked, this, [this] { stepBy(1); });
  connect(down_, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

void UpDown::setRange(int minimum, int maximum) {
  min_ = minimum;
  // Keeps min_ <= max_, which std::clamp requires: setRange(5, 2) gives 5 to 5. The edit's text is
  // left as it is.
  max_ = std::max(minimum, maximum);
}

void UpDown::setAssociate(QLineEdit* edit) {
  // The old edit must lose the filter, or it would go on sending its events here.
  if (edit_ != nullptr) edit_->removeEventFilter(this);
  edit_ = edit;
  if (edit_ != nullptr) edit_->installEventFilter(this);
}

int UpDown::clamp(long long value) const { return static_cast<int>(std::clamp<long long>(value, min_, max_)); }

std::optional<int> UpDown::position() const {
  if (edit_ == nullptr) return std::nullopt;
  const std::string text = edit_->text().trimmed().toStdString();
  if (text.empty()) return std::nullopt;
  long long value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const auto [end, ec] = std::from_chars(first, last, value);
  // Refuses trailing characters, as in "12a" or "3.5". An overlong number passes, because
  // from_chars still consumes all its digits.
  if (end != last) return std::nullopt;
  // A number too long for any integer lies beyond the range on the side of its sign.
  if (ec == std::errc::result_out_of_range) return text[0] == '-' ? min_ : max_;
  if (ec != std::errc()) return std::nullopt;
  return clamp(value);
}

void UpDown::setPosition(int value) {
  if (edit_ != nullptr) edit_->setText(QString::number(clamp(value)));
}

void UpDown::stepBy(int steps) {
  if (edit_ == nullptr || !isEnabled()) return;
  // Reading clamps before the step: with 0 to 100, a typed 250 steps down to 99.
  setPosition(position().value_or(min_) + steps);
  edit_->selectAll();
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress && edit_->isEnabled() && !edit_->isReadOnly()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Arrow keys of the keypad carry KeypadModifier; other combinations, such as Shift+Up, stay
    // with the edit.
    if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
      if (key->key() == Qt::Key_Up) {
        stepBy(1);
        return true;
      }
      if (key->key() == Qt::Key_Down) {
        stepBy(-1);
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace ui
