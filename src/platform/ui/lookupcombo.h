// The look-up box: an edit whose drop-down list is a grid over a dataset (several columns, 12 rows shown).
//
// Typing filters the list as one types: the text left of the caret, without blanks, must be contained in one of
// the filter fields (the list's own filter, without regard to case); an empty text shows the whole list. Typing
// opens the list when it has an entry that matches and closes it when none is left; Alt+Down or Alt+Up (or the
// button) opens and closes it whatever it holds. In the open list Up, Down, Page Up and Page Down move, Enter or
// a click chooses, Esc closes it; other keys go on typing in the box, and their release (Enter's too) reaches the
// box, for its key-up handlers. Choosing puts the row's key into the box and hands it back (keyChosen); the list
// dataset's current record is the chosen row, so a window reads the row's other fields from it.
//
// The entry the list shows chosen follows the box's text, never the row its dataset last stood on (a shared
// dataset, such as the contractor register, stands where another window left it): the entry whose key is the
// text (without regard to case), else, while typing filters the list, the first entry in the list's order; with
// neither (an empty box, a text the list was not filtered by) the list opens with no entry chosen. Alt+Down opens
// the list on the box's value.
//
// Leaving the box: Tab and Shift+Tab take the entry the open list shows chosen, as Enter does, and move on at the
// first press; with no entry chosen they close the list as Esc does (the box keeps its text, and listClosed lets a
// window take the entry its own rule takes). A click beside the open list closes it and gives the focus to the
// control clicked. With the list closed, Up, Down and Enter are left to the window's key conventions (Enter and
// Down move on as Tab does).
#pragma once

#include <string>
#include <vector>

#include "edit.h"
#include "gridmodel.h"

class QFrame;
class QKeyEvent;
class QPoint;

namespace ui {

class DataGrid;

class LookupCombo : public Edit {
  Q_OBJECT

 public:
  explicit LookupCombo(QWidget* parent = nullptr);
  ~LookupCombo() override;

  void setListDataset(db::Dataset* dataset);
  db::Dataset* listDataset() const;
  void setListColumns(std::vector<GridColumn> columns);
  // The field whose value the box shows and hands back.
  void setKeyField(std::string field);
  // The fields the typed text is looked for in (one or two); default: the key field.
  void setFilterFields(std::vector<std::string> fields);
  // Rows the open list shows (default 12).
  void setDropDownRows(int rows) { rows_ = rows; }
  // Width of the open list in pixels; 0: its columns' width, at least the box's.
  void setListWidth(int pixels) { listWidth_ = pixels; }

  // The key in the box.
  QString keyValue() const { return text(); }
  // Shows the key and puts the list on its row (found without regard to case); false when the list has none.
  bool setKeyValue(const QString& key);

  void openList();
  void closeList();
  bool listOpen() const;
  // The list filtered by the text left of the caret, opened or closed by what it holds, its chosen entry following
  // the text, as typing does; for a window that changed the typed text itself.
  void filterByText();
  // True while keyChosen is handed out for an entry taken by Tab or Shift+Tab: that key moves on from the box
  // afterwards, so a window that moves on after a choice leaves it to the key.
  bool leavingWithKey() const { return leavingWithKey_; }
  // The list's grid (its own filter: ClearGridFilter(*list())).
  DataGrid* list() const { return list_; }

 signals:
  // A row of the list was chosen; the box shows its key.
  void keyChosen(const QString& key);
  void listOpened();
  void listClosed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Makes the entry that follows the box's text the list's current one (see above); false when none follows.
  bool followText();
  void choose();
  // Takes the entry the list shows chosen (or only closes the list when none is) and hands `key` (Tab,
  // Shift+Tab) to the box, which moves on with it.
  void leaveWithKey(const QKeyEvent& key);
  // After a click beside the list: the control clicked at `globalPos` takes the focus as by a click.
  void focusClicked(const QPoint& globalPos);
  QRect listGeometry() const;

  QFrame* popup_;
  DataGrid* list_;
  std::string keyField_;
  std::vector<std::string> filterFields_;
  int rows_ = 12;
  int listWidth_ = 0;
  bool leavingWithKey_ = false;
};

}  // namespace ui
