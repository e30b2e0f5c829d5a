// The incremental search box over a register's grid, a part that a window owns: as the user types, the grid's
// view is filtered to the rows whose search fields hold the text left of the caret (without blanks); Enter goes to
// the grid, or starts over when nothing was found; Esc empties the box and goes to the grid; a box left while the
// filter is on says so ("USUŃ  FILTR"), and entering it again drops the filter. The window calls the handlers from
// its own event filter, beside the box's other events.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QWidget;

namespace ui {
class DataGrid;
class Edit;
}  // namespace ui

// The bar over a register's grid: the list's caption in bold on the left; on the right "Szukaj...", the search box
// (object names cxLabelLista, cxLabelSzukaj, edtSzukaj) and the check box that shows the data panel.
struct SearchBar {
  QHBoxLayout* layout = nullptr;
  QLabel* listCaption = nullptr;
  QLabel* searchCaption = nullptr;
  ui::Edit* box = nullptr;
  QCheckBox* panelCheck = nullptr;
};
SearchBar MakeSearchBar(QWidget* window, const QString& listCaption, const QString& searchHint,
                        const QString& checkCaption, const char* checkName);

class GridSearch {
 public:
  GridSearch(ui::Edit& box, ui::DataGrid& grid, std::vector<std::string> fields, std::function<void()> focusGrid);

  void enter();
  void keyUp();
  // Enter and Esc: true when the key was used.
  bool keyDown(int key);
  void exit();
  // The filter dropped and the box emptied (after a save, which may move the row out of the filter).
  void reset();

 private:
  ui::Edit& box_;
  ui::DataGrid& grid_;
  std::vector<std::string> fields_;
  std::function<void()> focusGrid_;
};
