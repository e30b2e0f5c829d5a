// A grid with several levels: views over their own datasets (each a DataGrid with its own columns, grouping,
// detail level and footer), one shown at a time, chosen by a row of level tabs at the top. The tab row can be
// hidden, so that the grid looks like its first level alone. Choosing a tab (by the mouse or by
// setActiveLevel) shows that level's grid and reports the change; the other levels keep their state.
#pragma once

#include <QWidget>
#include <vector>

class QStackedWidget;
class QTabBar;

namespace ui {

class DataGrid;

class LevelGrid : public QWidget {
  Q_OBJECT

 public:
  explicit LevelGrid(QWidget* parent = nullptr);

  // Adds a level under the tab `caption`, the grid taken into the level grid; returns the level's index. The
  // first level added is the active one.
  int addLevel(const QString& caption, DataGrid* grid);
  int levelCount() const;
  DataGrid* level(int index) const;
  QString levelCaption(int index) const;
  // The index of a level by its tab caption, -1 when there is none.
  int levelIndex(const QString& caption) const;

  // The level shown and its grid.
  int activeLevel() const;
  DataGrid* activeGrid() const;
  // Shows the level (an index out of range is ignored); activeLevelChanged follows when it changes.
  void setActiveLevel(int index);

  // The tab row at the top (hidden initially).
  void setTabsVisible(bool on);
  bool tabsVisible() const;
  QTabBar* tabBar() const { return tabs_; }

 signals:
  void activeLevelChanged(int index);

 private:
  QTabBar* tabs_;
  QStackedWidget* stack_;
  std::vector<DataGrid*> grids_;
};

}  // namespace ui
