// The caret helpers of the look-ups and account boxes: what the user has typed up to the caret (the search text
// of the lists that filter as one types) and an insertion that keeps the caret after what it stood behind (the
// "-" that completes an account symbol as it is typed).
#pragma once

#include <QString>

class QLineEdit;

namespace ui {

// The text left of the caret.
QString textLeftOfCaret(const QLineEdit& edit);

// The text left of the caret with every blank removed.
QString searchTextLeftOfCaret(const QLineEdit& edit);

// Inserts `text` at `position` (0 = before the first character; clamped to the text). The caret moves on by the
// inserted length when it stood at or after the position, so the user goes on typing where they were.
void insertAtPosition(QLineEdit& edit, int position, const QString& text);

}  // namespace ui
