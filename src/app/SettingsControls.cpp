// The controls of the settings dialog's tabs.
#include "SettingsControls.h"

#include <QTreeView>

#include "ui/application.h"

namespace settings {

// Builds the bound edits, value labels and grids that the settings tabs are put together from, and
// ties a grid's signals to a tab's handlers. Both field controls are sized from their own font,
// `chars` zeros wide plus 16 pixels, and then bound to source and field. A tab first builds its
// grid and later hands it to connectGrid together with its handlers.
ui::DBEdit* numberEdit(QWidget* parent, const char* name, const char* field, ui::DataSource& source, int chars) {
  auto* e = new ui::DBEdit(parent);
  e->setObjectName(name);
  e->setKeyFilter(ui::KeyFilter::DigitsCommaMinus);
  e->setAlignment(Qt::AlignRight);
  e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + 16);
  e->setDataSource(&source);
  e->setDataField(field);
  return e;
}

ui::DBLabel* valueLabel(QWidget* parent, const char* name, const char* field, ui::DataSource& source, int chars) {
  auto* l = new ui::DBLabel(parent);
  l->setObjectName(name);
  l->setFrameShape(QFrame::StyledPanel);
  l->setFrameShadow(QFrame::Sunken);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setMargin(2);
  l->setFixedWidth(l->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('0'))) + 16);
  l->setDataSource(&source);
  l->setDataField(field);
  return l;
}

ui::DataGrid* grid(QWidget* parent, const char* name, db::Dataset& dataset, std::vector<ui::GridColumn> columns) {
  auto* g = new ui::DataGrid(parent);
  g->setObjectName(name);
  // Scripts find the grid's focus by the view, which is what takes the keys.
  g->view()->setObjectName(QString::fromLatin1(name) + "View");
  g->setDataset(&dataset);
  g->setColumns(std::move(columns));
  g->setColumnsFitWidth(true);
  return g;
}

// The label starts without a parent; the layout a tab adds it to gives it one, and with it an
// owner.
QLabel* buddyLabel(const char* text, QWidget* buddy) {
  auto* l = new QLabel(QString::fromUtf8(text));
  if (buddy != nullptr) l->setBuddy(buddy);
  return l;
}

void connectGrid(ui::DataGrid* g, QObject* window, std::function<void()> choose, std::function<void()> add,
                 std::function<void()> remove) {
  // One handler serves two signals, so `choose` is passed on as it is and not moved: the second
  // connection still needs it.
  if (choose) {
    QObject::connect(g, &ui::DataGrid::chooseRequested, window, ui::guard(choose));
    QObject::connect(g, &ui::DataGrid::openRequested, window, ui::guard(choose));
  }
  if (add) QObject::connect(g, &ui::DataGrid::newRequested, window, ui::guard(add));
  if (remove) QObject::connect(g, &ui::DataGrid::deleteRequested, window, ui::guard(remove));
}

}  // namespace settings
