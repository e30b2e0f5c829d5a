// The incremental search box over a register's grid.
#include "GridSearch.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

#include "JournalView.h"
#include "ui/datagrid.h"
#include "ui/edit.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

// Filters a grid's view from the text typed in a search box, with the grid's own filter as the
// only record of whether a search is on. keyUp() sets or drops that filter, exit() turns the box
// into a notice while it is on, and enter() clears both for a new search. The box and the grid are
// held by reference, so both must outlive this object.
GridSearch::GridSearch(ui::Edit& box, ui::DataGrid& grid, std::vector<std::string> fields,
                       std::function<void()> focusGrid)
    : box_(box), grid_(grid), fields_(std::move(fields)), focusGrid_(std::move(focusGrid)) {}

void GridSearch::enter() {
  // Also removes the notice that exit() left in the box, which keyUp() would otherwise take as
  // text to search for.
  box_.clear();
  if (grid_.viewFilterActive()) ClearGridFilter(grid_);
}

void GridSearch::keyUp() {
  const std::string wanted = SearchTextOf(ui::utf8(box_.text()), box_.cursorPosition());
  if (!wanted.empty()) grid_.setViewFilter(fields_, ui::qs(wanted));
  else if (grid_.viewFilterActive()) ClearGridFilter(grid_);
}

bool GridSearch::keyDown(int key) {
  if (key == Qt::Key_Escape) {
    // The filter is not dropped here, so the grid keeps showing the rows found.
    box_.clear();
    focusGrid_();
    return true;
  }
  if (ui::isEnterKey(key)) {
    if (grid_.recordCount() == 0) enter();  // nothing found: the search starts over
    else focusGrid_();
    return true;
  }
  return false;
}

void GridSearch::exit() {
  if (grid_.viewFilterActive()) box_.setText(ui::qs(SearchFilterActiveText));
  else box_.clear();
}

void GridSearch::reset() {
  // Without a filter the box keeps its text.
  if (!grid_.viewFilterActive()) return;
  ClearGridFilter(grid_);
  box_.clear();
}

SearchBar MakeSearchBar(QWidget* window, const QString& listCaption, const QString& searchHint,
                        const QString& checkCaption, const char* checkName) {
  // The widgets are children of the window, but the layout is created without a parent, so the
  // caller has to install it.
  SearchBar bar;
  bar.layout = new QHBoxLayout;
  bar.layout->setContentsMargins(8, 0, 8, 0);
  bar.listCaption = new QLabel(listCaption, window);
  bar.listCaption->setObjectName("cxLabelLista");
  QFont bold = bar.listCaption->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.15);
  bar.listCaption->setFont(bold);
  bar.box = new ui::Edit(window);
  bar.box->setObjectName("edtSzukaj");
  bar.box->setUpperCase(true);
  bar.box->setAlignment(Qt::AlignCenter);
  bar.box->setMinimumWidth(180);
  bar.box->setMaximumWidth(220);
  bar.box->setPlaceholderText(ui::qs(SearchPrompt));
  bar.box->setToolTip(searchHint);
  bar.searchCaption = new QLabel("Szukaj...", window);
  bar.searchCaption->setObjectName("cxLabelSzukaj");
  bar.searchCaption->setBuddy(bar.box);
  bar.panelCheck = new QCheckBox(checkCaption, window);
  bar.panelCheck->setObjectName(checkName);
  bar.layout->addWidget(bar.listCaption);
  // The stretch takes up the spare width, keeping the caption at the left and the search controls
  // at the right.
  bar.layout->addStretch(1);
  bar.layout->addWidget(bar.searchCaption);
  bar.layout->addWidget(bar.box);
  bar.layout->addSpacing(16);
  bar.layout->addWidget(bar.panelCheck);
  return bar;
}
