// The calculator editor and its arithmetic.
#include "calcedit.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace ui {

namespace {

// Turns keystrokes into an amount and puts the result into a data-bound edit. openCalculator()
// starts the Calculator from the edit's text, clicked and typed keys both end in
// Calculator::press(), and takeResult() writes the rounded result back. The accumulator keeps full
// precision while the display is rounded to two decimals, and value() reads the display. The popup
// is built at the first opening and then reused, so DBCalcEdit::press(), which writes to its
// label, needs an earlier openCalculator().
bool isOperator(QChar c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

}  // namespace

QString calculatorText(double value) {
  // Two fixed decimals guarantee a point at which the trimming of zeros stops: 1200 goes from
  // "1200.00" through "1200." to "1200", and 1234.5 ends as "1234,5".
  QString s = QString::number(std::round(value * 100) / 100, 'f', 2);
  while (s.endsWith('0')) s.chop(1);
  if (s.endsWith('.')) s.chop(1);
  // A small negative such as -0.001 rounds to minus zero, which would show as "-0".
  if (s == "-0") s = "0";
  return s.replace('.', ',');
}

void Calculator::start(double value) {
  display_ = calculatorText(value);
  accumulator_ = value;
  pending_ = QChar();
  typing_ = false;
  failed_ = false;
}

double Calculator::value() const {
  if (failed_) return 0;
  QString s = display_;
  return s.replace(',', '.').toDouble();
}

void Calculator::applyPending() {
  // The operand is the displayed number, but the accumulator is not rounded: 10 / 3 * 3 shows 3,33
  // midway and still ends at 10.
  const double operand = value();
  if (pending_ == '+') accumulator_ += operand;
  else if (pending_ == '-') accumulator_ -= operand;
  else if (pending_ == '*') accumulator_ *= operand;
  else if (pending_ == '/') {
    if (operand == 0) {
      failed_ = true;
      display_ = QStringLiteral("Błąd");
      pending_ = QChar();
      return;
    }
    accumulator_ /= operand;
  } else {
    accumulator_ = operand;
  }
  display_ = calculatorText(accumulator_);
}

void Calculator::press(QChar key) {
  if (key == 'C' || key == 'c') {
    start(0);
    return;
  }
  if (key.isDigit() || key == ',' || key == '.') {
    if (failed_) start(0);
    const QChar ch = key == '.' ? QChar(',') : key;
    if (!typing_) {
      display_ = ch == ',' ? QStringLiteral("0,") : QString(ch);
      typing_ = true;
    } else if (ch != ',' || !display_.contains(',')) {
      // A lone zero gives way to the next digit, so 0 and 5 make "5", while a comma extends it to
      // "0,".
      display_ = display_ == "0" && ch != ',' ? QString(ch) : display_ + ch;
    }
    return;
  }
  if (failed_) return;
  if (key == '<') {
    if (typing_) {
      display_.chop(1);
      if (display_.isEmpty() || display_ == "-") display_ = QStringLiteral("0");
    }
    return;
  }
  if (isOperator(key) || key == '=') {
    // An operator pressed right after another one replaces it without computing: 5 + * 3 = gives
    // 15. After "=" no operator is waiting, so the next one takes the shown result as its first
    // number.
    if (typing_ || !isOperator(pending_)) applyPending();
    typing_ = false;
    if (failed_) return;
    pending_ = key == '=' ? QChar() : key;
  }
}

DBCalcEdit::DBCalcEdit(QWidget* parent) : DBEdit(parent) {
  QAction* button = addDropDownButton(QStringLiteral("Kalkulator"));
  QObject::connect(button, &QAction::triggered, this, [this] { openCalculator(); });
}

bool DBCalcEdit::calculatorOpen() const { return popup_ != nullptr && popup_->isVisible(); }

void DBCalcEdit::openCalculator() {
  if (isReadOnly()) return;
  if (popup_ == nullptr) {
    popup_ = new QFrame(this, Qt::Popup);
    popup_->setObjectName(objectName() + "Calculator");
    popup_->setFrameShape(QFrame::StyledPanel);
    display_ = new QLabel(popup_);
    display_->setObjectName("CalculatorDisplay");
    display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display_->setFrameShape(QFrame::StyledPanel);
    display_->setFrameShadow(QFrame::Sunken);
    display_->setMinimumHeight(display_->fontMetrics().height() + 8);
    auto* keys = new QGridLayout;
    keys->setSpacing(2);
    const char* rows[5][4] = {{"C", "<", "/", "*"},
                              {"7", "8", "9", "-"},
                              {"4", "5", "6", "+"},
                              {"1", "2", "3", "="},
                              {"0", ",", nullptr, nullptr}};
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 4; ++c) {
        if (rows[r][c] == nullptr) continue;
        auto* b = new QPushButton(QString::fromLatin1(rows[r][c]), popup_);
        // The buttons take no focus, so typed keys go on reaching the popup and its event filter.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(34, 28);
        const QChar key = QLatin1Char(rows[r][c][0]);
        QObject::connect(b, &QPushButton::clicked, this, [this, key] {
          if (key == '=') takeResult();
          else press(key);
        });
        keys->addWidget(b, r, c);
      }
    auto* layout = new QVBoxLayout(popup_);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(display_);
    layout->addLayout(keys);
    popup_->installEventFilter(this);
  }
  // The amount as shown, typed ("1234,5") or formatted ("1 234,50").
  QString shown;
  for (QChar c : text())
    if (!c.isSpace()) shown += c == ',' ? QChar('.') : c;
  // Text that is no number starts the calculator at 0.
  calculator_.start(shown.toDouble());
  display_->setText(calculator_.display());
  popup_->adjustSize();
  // Lines up the right edges: a popup 150 wide under an edit 100 wide starts at x = -50.
  popup_->move(mapToGlobal(QPoint(width() - popup_->sizeHint().width(), height())));
  popup_->show();
  popup_->setFocus();
}

void DBCalcEdit::closeCalculator() {
  if (popup_ != nullptr) popup_->hide();
  setFocus(Qt::PopupFocusReason);
}

void DBCalcEdit::press(QChar key) {
  calculator_.press(key);
  display_->setText(calculator_.display());
}

void DBCalcEdit::takeResult() {
  calculator_.press('=');
  // After a division by zero the edit keeps its text and the calculator just closes.
  if (!calculator_.failed()) {
    // The result counts as typed: the record goes into editing and the value is written on leaving.
    setText(calculatorText(calculator_.value()));
    userChanged();
  }
  closeCalculator();
}

void DBCalcEdit::keyPressEvent(QKeyEvent* event) {
  const bool alt = event->modifiers() & Qt::AltModifier;
  if (alt && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)) {
    openCalculator();
    return;
  }
  DBEdit::keyPressEvent(event);
}

bool DBCalcEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == popup_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Equal: takeResult(); return true;
      case Qt::Key_Escape: closeCalculator(); return true;
      case Qt::Key_Backspace: press('<'); return true;
      case Qt::Key_Delete: press('C'); return true;
      default: break;
    }
    const QString t = key->text();
    // A character the calculator does not know is consumed too, so it has no effect while the
    // popup is open.
    if (t.size() == 1) {
      press(t[0]);
      return true;
    }
  }
  return DBEdit::eventFilter(watched, event);
}

}  // namespace ui
