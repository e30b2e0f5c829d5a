// Masked editing: the keys that change the text are handled here; cursor keys, selection and the rest are the
// line edit's own. Any other change of the text (paste, drop, undo) is put back into shape.
#include "maskedit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>

namespace ui {

// Holds the text at the mask's length and overwrites it position by position. Typed and pasted
// characters go through typeChar, while Backspace, Delete and Cut go through blankRange; both end
// in edited, which sets text and cursor and reports the edit. A text whose length differs from the
// mask's is normalised by the textChanged handler. With an empty mask the box behaves as a plain
// Edit.
MaskEdit::MaskEdit(QWidget* parent) : Edit(parent) {
  QObject::connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (mask_.empty() || t.size() == mask_.length()) return;
    const int cursor = cursorPosition();
    // setText emits textChanged again; the nested call returns at the length check once the text
    // has the mask's length. It also moves the cursor to the end, hence the saved position.
    setText(mask_.normalise(t));
    setCursorPosition(cursor);
  });
}

MaskEdit::MaskEdit(const QString& mask, QWidget* parent) : MaskEdit(parent) { setEditMask(mask); }

void MaskEdit::setEditMask(const QString& mask) {
  // Assigned before setText, because the textChanged handler measures the new text against mask_.
  mask_ = EditMask(mask);
  setMaxChars(mask_.empty() ? 0 : mask_.length());
  setText(mask_.emptyText());
  setCursorPosition(0);
}

void MaskEdit::setEditText(const QString& text) { setText(mask_.normalise(text)); }

void MaskEdit::setSavedText(const QString& value) { setText(mask_.format(value)); }

int MaskEdit::nextInput(int from) const {
  for (int i = std::max(from, 0); i < mask_.length(); ++i)
    if (!mask_.isLiteral(i)) return i;
  return -1;
}

int MaskEdit::previousInput(int before) const {
  for (int i = std::min(before, mask_.length()) - 1; i >= 0; --i)
    if (!mask_.isLiteral(i)) return i;
  return -1;
}

// QLineEdit::setText does not emit textEdited, so it is emitted here, after the cursor is in place
// for its receivers.
void MaskEdit::edited(const QString& text, int cursor) {
  setText(text);
  setCursorPosition(cursor);
  Q_EMIT textEdited(text);
}

void MaskEdit::blankRange(int from, int to) {
  QString t = text();
  for (int i = from; i < to && i < t.size(); ++i)
    if (!mask_.isLiteral(i)) t[i] = mask_.blank();
  edited(t, from);
}

void MaskEdit::typeChar(QChar c) {
  int pos = cursorPosition();
  if (hasSelectedText()) {
    // The selection is blanked as an edit of its own, so replacing it emits textEdited once for
    // the blanking and again for the character.
    const int start = selectionStart();
    blankRange(start, start + static_cast<int>(selectedText().size()));
    pos = start;
  }
  // Typing the literal that stands at the cursor steps over it.
  if (pos < mask_.length() && mask_.isLiteral(pos) && mask_.position(pos).literal == c) {
    setCursorPosition(pos + 1);
    return;
  }
  const int target = nextInput(pos);
  if (target < 0) return;
  const auto accepted = mask_.accept(target, c);
  if (!accepted) return;
  QString t = text();
  t[target] = *accepted;
  // The cursor skips literals: with literals at 4 and 7, a digit typed at 3 leaves it at 5.
  const int after = nextInput(target + 1);
  edited(t, after < 0 ? mask_.length() : after);
}

void MaskEdit::keyPressEvent(QKeyEvent* event) {
  if (mask_.empty() || isReadOnly()) {
    Edit::keyPressEvent(event);
    return;
  }
  if (const auto typed = typedChar(event)) {
    if (const auto c = filterTyped(*typed)) typeChar(*c);
    event->accept();
    return;
  }
  // Shift counts too: Shift+Delete is a Cut key on some platforms and must get past the Delete
  // branch.
  const bool plain = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) == 0;
  if (plain && event->key() == Qt::Key_Backspace) {
    if (hasSelectedText()) {
      const int start = selectionStart();
      blankRange(start, start + static_cast<int>(selectedText().size()));
    } else {
      // With a literal at 4 and the cursor at 5, this finds 3, which is blanked and takes the
      // cursor.
      const int p = previousInput(cursorPosition());
      if (p >= 0) blankRange(p, p + 1);
    }
    event->accept();
    return;
  }
  if (plain && event->key() == Qt::Key_Delete) {
    if (hasSelectedText()) {
      const int start = selectionStart();
      blankRange(start, start + static_cast<int>(selectedText().size()));
    } else {
      const int p = cursorPosition();
      blankRange(p, p + 1);
    }
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::Paste)) {
    for (QChar c : QApplication::clipboard()->text())
      if (c.isPrint())
        if (const auto f = filterTyped(c)) typeChar(*f);
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::Cut)) {
    if (hasSelectedText()) {
      // Copied before blankRange, whose setText drops the selection.
      QApplication::clipboard()->setText(selectedText());
      const int start = selectionStart();
      blankRange(start, start + static_cast<int>(selectedText().size()));
    }
    event->accept();
    return;
  }
  Edit::keyPressEvent(event);
}

void MaskEdit::mousePressEvent(QMouseEvent* event) {
  // The base class runs first, since it puts the cursor where the click fell and would undo the
  // move below.
  Edit::mousePressEvent(event);
  // An empty box has nothing to point at: typing starts at its first position (past the last one it would be lost).
  if (!mask_.empty() && event->button() == Qt::LeftButton && isBlank() && !hasSelectedText()) {
    const int first = nextInput(0);
    if (first >= 0) setCursorPosition(first);
  }
}

}  // namespace ui
