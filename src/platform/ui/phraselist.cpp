// The phrase list.
#include "phraselist.h"

namespace ui {

// Reduces a DataGrid to a bare list that floats over the window's other controls. setPhraseField
// has to come before filter and currentPhrase, since both work on field_. Each showUnder places
// the list anew, so it follows an editor that has moved.
PhraseList::PhraseList(QWidget* window) : DataGrid(window) {
  setObjectName("PhraseList");
  setHeaderVisible(false);
  setNavigatorVisible(false);
  setFooterVisible(false);
  setColumnsFitWidth(true);
  setEmptyText(QString());
  setUserView(0);  // a list without headers, filtered by the typed word
  hide();
}

void PhraseList::setPhraseField(std::string field) {
  field_ = std::move(field);
  setColumns({GridColumn(field_)});
}

void PhraseList::filter(const QString& text) { setViewFilter({field_}, text); }

// An editor at (20, 100) in parent, 200 wide and 24 high, gives a list at (20, 127).
QRect PhraseList::placeUnder(const QWidget& editor, const QWidget& parent) {
  const QPoint topLeft = editor.mapTo(&parent, QPoint(0, editor.height() + 3));
  return {topLeft, QSize(editor.width(), 130)};
}

void PhraseList::showUnder(const QWidget& editor) {
  if (parentWidget() != nullptr) setGeometry(placeUnder(editor, *parentWidget()));
  raise();
  show();
}

QString PhraseList::currentPhrase() const {
  const int row = currentRow();
  const int c = columnIndex(field_);
  return row < 0 || c < 0 ? QString() : model()->cellText(row, c);
}

}  // namespace ui
