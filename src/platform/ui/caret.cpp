// Caret helpers of the edits.
#include "caret.h"

#include <QLineEdit>
#include <algorithm>

namespace ui {

// Gives the text up to the caret and inserts text without losing the user's place.
QString textLeftOfCaret(const QLineEdit& edit) { return edit.text().left(edit.cursorPosition()); }

QString searchTextLeftOfCaret(const QLineEdit& edit) { return textLeftOfCaret(edit).remove(QLatin1Char(' ')); }

void insertAtPosition(QLineEdit& edit, int position, const QString& text) {
  QString all = edit.text();
  position = std::clamp(position, 0, static_cast<int>(all.size()));
  // Read before setText(), which moves the caret to the end. With the caret at 3, inserting "-" at
  // 3 leaves it at 4.
  const int caret = edit.cursorPosition();
  all.insert(position, text);
  edit.setText(all);
  edit.setCursorPosition(caret >= position ? caret + static_cast<int>(text.size()) : caret);
}

}  // namespace ui
