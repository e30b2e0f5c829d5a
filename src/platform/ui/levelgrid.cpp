// The level grid: a tab row over a stack of data grids.
#include "levelgrid.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "datagrid.h"

namespace ui {

// Keeps a tab row, a stack of pages and a vector of grids in step, so that one index names the
// same level in all three. A change of level runs through the tab row: setActiveLevel moves the
// current tab, and the currentChanged handler then turns the stack and emits activeLevelChanged.
// The active level is read back from the stack.
LevelGrid::LevelGrid(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("LevelTabs");
  tabs_->setExpanding(false);
  tabs_->setDrawBase(true);
  tabs_->hide();
  stack_ = new QStackedWidget(this);
  column->addWidget(tabs_);
  column->addWidget(stack_, 1);
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    if (index < 0 || index >= levelCount() || index == stack_->currentIndex()) return;
    stack_->setCurrentIndex(index);
    emit activeLevelChanged(index);
  });
}

int LevelGrid::addLevel(const QString& caption, DataGrid* grid) {
  grids_.push_back(grid);
  stack_->addWidget(grid);
  // The first tab added to a QTabBar becomes current and emits currentChanged; blocked, adding a
  // level is not announced as a change of tab.
  const bool signalsWereBlocked = tabs_->blockSignals(true);
  tabs_->addTab(caption);
  tabs_->setCurrentIndex(stack_->currentIndex());
  tabs_->blockSignals(signalsWereBlocked);
  return levelCount() - 1;
}

int LevelGrid::levelCount() const { return static_cast<int>(grids_.size()); }

DataGrid* LevelGrid::level(int index) const {
  return index >= 0 && index < levelCount() ? grids_[static_cast<std::size_t>(index)] : nullptr;
}

QString LevelGrid::levelCaption(int index) const { return tabs_->tabText(index); }

// The comparison is exact, case included; of equal captions the first wins.
int LevelGrid::levelIndex(const QString& caption) const {
  for (int i = 0; i < tabs_->count(); ++i)
    if (tabs_->tabText(i) == caption) return i;
  return -1;
}

int LevelGrid::activeLevel() const { return stack_->currentIndex(); }

DataGrid* LevelGrid::activeGrid() const { return level(activeLevel()); }

void LevelGrid::setActiveLevel(int index) {
  if (index < 0 || index >= levelCount()) return;
  tabs_->setCurrentIndex(index);  // shows the level and reports it through the tab row
}

void LevelGrid::setTabsVisible(bool on) { tabs_->setVisible(on); }

// Asks for the hidden flag, not isVisible(), which would be false while the window itself is not
// shown.
bool LevelGrid::tabsVisible() const { return !tabs_->isHidden(); }

}  // namespace ui
