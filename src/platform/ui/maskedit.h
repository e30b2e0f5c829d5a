// A text edit under an edit mask (editmask.h). Typing overwrites one position at a time and skips the literals;
// a character that does not fit the position at the cursor is dropped; Backspace and Delete blank positions
// without moving the rest; a read-only edit changes by none of these. A click into an edit with no position
// filled puts the cursor at its first position, wherever the click fell, so that what is typed lands. text() is the
// editing text; savedText() what a window stores.
#pragma once

#include "edit.h"
#include "editmask.h"

namespace ui {

class MaskEdit : public Edit {
 public:
  explicit MaskEdit(QWidget* parent = nullptr);
  MaskEdit(const QString& mask, QWidget* parent);

  // Sets the mask ("!9999-99-99;1; "); the edit then shows its empty editing text.
  void setEditMask(const QString& mask);
  const EditMask& editMask() const { return mask_; }

  QString editText() const { return text(); }
  // Any text made a valid editing text (see EditMask::normalise).
  void setEditText(const QString& text);

  QString savedText() const { return mask_.saved(text()); }
  // Shows a value as a window assigns it (see EditMask::format).
  void setSavedText(const QString& value);

  // No position is filled.
  bool isBlank() const { return !mask_.anyFilled(text()); }
  // Every required position is filled.
  bool isComplete() const { return mask_.isComplete(text()); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void typeChar(QChar c);
  void blankRange(int from, int to);  // positions [from, to)
  void edited(const QString& text, int cursor);
  int nextInput(int from) const;        // the first input position at or after `from`, or -1
  int previousInput(int before) const;  // the last input position before `before`, or -1

  EditMask mask_;
};

}  // namespace ui
