// The one-line text edit.
#include "edit.h"

#include <QTimer>

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "focushighlight.h"
#include "sys/environment.h"

namespace ui {

namespace {

// Decides which typed characters enter a one-line edit and in what form. keyPressEvent() reduces a
// key event to one printable character, sends it through the key filter and the upper case, and in
// an amount box tries it on the text before QLineEdit sees the key. Pasted and assigned texts skip
// these steps and meet the upper-case handler on textChanged instead.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isAsciiLower(QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); }
bool isAsciiUpper(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }
QChar asciiUpper(QChar c) { return isAsciiLower(c) ? QChar(c.unicode() - 'a' + 'A') : c; }

}  // namespace

std::optional<QChar> filterKey(KeyFilter filter, QChar c) {
  switch (filter) {
    case KeyFilter::None: return c;
    case KeyFilter::Digits:
      if (isDigit(c)) return c;
      return std::nullopt;
    case KeyFilter::DigitsComma:
      if (isDigit(c) || c == QLatin1Char(',')) return c;
      return std::nullopt;
    case KeyFilter::DigitsCommaMinus:
      if (isDigit(c) || c == QLatin1Char(',') || c == QLatin1Char('-')) return c;
      return std::nullopt;
    case KeyFilter::DigitsDash:
      if (isDigit(c) || c == QLatin1Char('-')) return c;
      return std::nullopt;
    case KeyFilter::CommaToDot: return c == QLatin1Char(',') ? QLatin1Char('.') : c;
    case KeyFilter::CommaToDotUpper: return c == QLatin1Char(',') ? QLatin1Char('.') : asciiUpper(c);
    case KeyFilter::Upper: return asciiUpper(c);
    case KeyFilter::LettersDigitsUpper:
      if (isDigit(c) || isAsciiLower(c) || isAsciiUpper(c)) return asciiUpper(c);
      return std::nullopt;
    case KeyFilter::LettersDigitsDashUpper:
      if (isDigit(c) || isAsciiLower(c) || isAsciiUpper(c) || c == QLatin1Char('-')) return asciiUpper(c);
      return std::nullopt;
    case KeyFilter::Amount:
    case KeyFilter::AmountNonNegative:
      if (isDigit(c)) return c;
      if (c == QLatin1Char(',') || c == QLatin1Char('.')) return QLatin1Char(sys::locale().decimalSep);
      if (c == QLatin1Char('-') && filter == KeyFilter::Amount) return c;
      return std::nullopt;
  }
  // Each case returns, so only a value outside the enumeration gets here; the character then
  // passes unchanged.
  return c;
}

bool isAmountFilter(KeyFilter filter) { return filter == KeyFilter::Amount || filter == KeyFilter::AmountNonNegative; }

bool isAmountInProgress(const QString& text, bool negative) {
  int separators = 0;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (isDigit(c)) continue;
    // Both characters count towards the one separator, so "1,2.3" is refused at the "."; a space
    // between thousands is refused too.
    if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
      if (++separators > 1) return false;
      continue;
    }
    if (c == QLatin1Char('-') && negative && i == 0) continue;
    return false;
  }
  return true;
}

Edit::Edit(QWidget* parent) : QLineEdit(parent) {
  installFocusHighlight(this);
  QObject::connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!upperCase_) return;
    const QString upper = t.toUpper();
    // setText() below emits textChanged again; the nested call finds nothing left to raise and
    // returns here, which ends the recursion.
    if (upper == t) return;
    // setText() moves the cursor to the end, so a user typing in mid-text would lose the place
    // without this.
    const int cursor = cursorPosition();
    setText(upper);
    setCursorPosition(cursor);
  });
}

void Edit::setUpperCase(bool on) {
  upperCase_ = on;
  if (on) setText(text().toUpper());
}

void Edit::setMaxChars(int n) { setMaxLength(n > 0 ? n : NoLimit); }

std::optional<QChar> Edit::typedChar(const QKeyEvent* event) {
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
  const QString t = event->text();
  if (t.size() != 1 || !t[0].isPrint()) return std::nullopt;
  return t[0];
}

QAction* Edit::addDropDownButton(const QString& toolTip) {
  // The style's own drop-down arrow, as a list shows it.
  QPixmap arrow(16, 16);
  arrow.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixmap is copied into the icon.
    QPainter painter(&arrow);
    QStyleOption option;
    option.initFrom(this);
    option.rect = QRect(3, 4, 10, 8);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, this);
  }
  QAction* button = addAction(QIcon(arrow), QLineEdit::TrailingPosition);
  button->setToolTip(toolTip);
  return button;
}

std::optional<QChar> Edit::filterTyped(QChar c) const {
  auto f = filterKey(keyFilter_, c);
  // The filter raises "a".."z" only: KeyFilter::Upper leaves "ł" as it is, and upperCase_ makes it
  // "Ł" here.
  if (f && upperCase_) f = f->toUpper();
  return f;
}

void Edit::keyPressEvent(QKeyEvent* event) {
  const auto typed = typedChar(event);
  if (!typed) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const auto c = filterTyped(*typed);
  if (isAmountFilter(keyFilter_)) {
    // The text the key would make: the selection, or the character at the cursor, replaced by the typed one.
    QString after = text();
    // With no selection the length is 0 and the character is inserted: "," typed after "1,5" makes
    // a second separator and is refused, but with "1,5" selected it leaves "," alone and passes.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
    if (c) after.replace(start, length, *c);
    if (!c || !isAmountInProgress(after, keyFilter_ == KeyFilter::Amount)) {
      event->accept();  // refused
      sys::beep();
      return;
    }
  }
  if (!c) {
    event->accept();  // dropped
    return;
  }
  if (*c == *typed) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  // QLineEdit inserts the event's text, so a changed character needs a new event; the key code and
  // modifiers stay those of the key pressed.
  QKeyEvent changed(event->type(), event->key(), event->modifiers(), QString(*c), event->isAutoRepeat(),
                    static_cast<quint16>(event->count()));
  QLineEdit::keyPressEvent(&changed);
  // Qt reads the original event to decide whether the key goes on to the parent, so the copy's
  // answer is carried back.
  event->setAccepted(changed.isAccepted());
}

void selectPrefilled(QLineEdit& edit) {
  edit.selectAll();
  // With the edit as context the call is dropped if the edit is destroyed first; the focus test
  // spares an edit the user has already left.
  QTimer::singleShot(0, &edit, [e = &edit] {
    if (e->hasFocus()) e->selectAll();
  });
}

void Edit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // A click keeps the cursor where it was placed, and a closing pop-up such as the context menu
  // keeps the user's selection.
  if (autoSelect_ && event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason) selectAll();
}

}  // namespace ui
