// The controls the tabs of the settings dialog TOUstawaH are made of (numeric edits and value labels bound to a
// field, grids over a table of the data module, labels with their buddy), the wiring of a grid's keys to a tab's
// handlers, and what a tab asks of the dialog (SettingsTabSide).
#pragma once

#include <QLabel>
#include <functional>
#include <vector>

#include "db/dataset.h"
#include "ui/datagrid.h"
#include "ui/datasource.h"
#include "ui/dbeditors.h"

// What a tab of the settings dialog asks of the dialog.
class SettingsTabSide {
 public:
  virtual ~SettingsTabSide() = default;
  // The dialog's help ("&Pomoc  ", also F1 on the journal and phrase grids).
  virtual void BtnPomocClick() = 0;
};

namespace settings {

// An edit of a number field: digits, comma and minus, right-aligned, `chars` digits wide.
ui::DBEdit* numberEdit(QWidget* parent, const char* name, const char* field, ui::DataSource& source, int chars);
// A read-only value shown like an edit.
ui::DBLabel* valueLabel(QWidget* parent, const char* name, const char* field, ui::DataSource& source, int chars);
// A grid over `dataset`, its view named after it ("<name>View"), the columns fitted to its width.
ui::DataGrid* grid(QWidget* parent, const char* name, db::Dataset& dataset, std::vector<ui::GridColumn> columns);
QLabel* buddyLabel(const char* text, QWidget* buddy = nullptr);
// Connects a grid's Enter and double click (`choose`), Insert or "+" (`add`) and Delete (`remove`) to handlers of
// the window; an empty handler leaves its key to the grid.
void connectGrid(ui::DataGrid* g, QObject* window, std::function<void()> choose, std::function<void()> add,
                 std::function<void()> remove);

}  // namespace settings
