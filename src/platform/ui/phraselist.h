// The phrase list: a one-column list of the phrase dataset (no header) that a window keeps hidden and shows
// under a description editor while the user types, filtered to the phrases containing the word being typed.
// It sits in the editor's window: 3 pixels below the editor, with the editor's left edge and width, 130 pixels
// high. What Enter, Esc and a double click do in it is the window's.
#pragma once

#include <QRect>
#include <string>

#include "datagrid.h"

namespace ui {

class PhraseList : public DataGrid {
 public:
  // A child of `window`, hidden until showUnder.
  explicit PhraseList(QWidget* window);

  // The phrase field ("DOPISZ"): the one column, and where the filter looks.
  void setPhraseField(std::string field);
  // The phrases containing `text` (without regard to case); an empty text shows all.
  void filter(const QString& text);
  // Places the list under `editor` and shows it above the window's other controls.
  void showUnder(const QWidget& editor);
  // The place under `editor` in the coordinates of `parent`: left and width of the editor, top 3 pixels below
  // its bottom, 130 pixels high.
  static QRect placeUnder(const QWidget& editor, const QWidget& parent);
  // The phrase of the current row ("" when none).
  QString currentPhrase() const;

 private:
  std::string field_;
};

}  // namespace ui
