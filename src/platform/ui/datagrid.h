// The data grid of every window: a table view of a dataset with the habits the windows rely on.
//
//   * Columns with captions, widths, display masks, hidden columns, check boxes over 0/1 numbers or "1"/"0"
//     texts, a footer with sums and counts that follow the view's filter and every edit.
//   * Read-only (the default) or editable in place, with the UI layer's editors.
//   * Incremental search: typing finds the next record whose search column begins with the typed text.
//   * The view's own filter, an OR of "contains" conditions on several fields (ClearGridFilter empties it).
//   * A cell-style callback for red and blue texts.
//   * A navigator with first / prior page / prior / next / next page / last and "[RecordIndex] z
//     [RecordCount]"; the text "< Brak danych >" over an empty grid.
//   * The mouse wheel moves the current record one row a step; the grid's current row and the dataset's
//     current record follow each other both ways.
//   * Keys a window connects to: Insert or the numeric "+" (newRequested), Delete without Shift, Ctrl or Alt
//     (deleteRequested), Enter (chooseRequested); a double click on a record (openRequested). Other keys a
//     window wants to see first it takes through an event filter on view().
//   * A column chooser (off unless a window switches it on): a right click on the column headers lists every
//     column with a tick, and choosing one shows or hides it.
//   * The user's view (on unless a window switches it off), on top of the dataset and never changing its order,
//     index or filter: a click on a column's header sorts by it, a second click descending, Ctrl with the click
//     back to the dataset's order; the filter button at a header's right end (and "Filtruj..." of the headers'
//     menu, and the navigator's filter button when shown) opens ColumnFilterDialog: the column's values to tick
//     and a custom condition; the filter shows as a bar under the grid with its text and a button that clears
//     it; the footer follows the filtered records. The headers' right-click menu also sorts, groups by the
//     column and shows or hides the group-by box.
//   * A group-by box over the grid (hidden unless a window or the user shows it): a column header dragged onto
//     it groups the rows by that column; a double click on the box ends the grouping.
//   * Grouping by fields with the groups always expanded, a master-detail level (each master row expands to
//     the grid of its detail records, at most 310 pixels high), and a tree over key and parent fields.
//
// The grid reads the dataset row by row through GridModel, so 100,000 records scroll as smoothly as ten. A
// grid normally moves its dataset's cursor; the detail grids inside a master row do not.
#pragma once

#include <QFrame>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "gridmodel.h"

class QLabel;
class QMenu;
class QTreeView;
class QModelIndex;

namespace ui {

class GridView;
class FooterBar;
class NavigatorBar;
class FilterBar;
class GridHeader;
class GridDelegate;

// The detail level of a master-detail grid: each master row expands to the records of `dataset` whose
// detailField equals the master's masterField.
struct DetailLevel {
  db::Dataset* dataset = nullptr;
  std::string masterField;
  std::string detailField;
  std::vector<GridColumn> columns;  // with their footer summaries
  int maxHeight = 310;
};

class DataGrid : public QFrame {
  Q_OBJECT

 public:
  enum NavigatorButton {
    NavFirst = 1,
    NavPriorPage = 2,
    NavPrior = 4,
    NavNext = 8,
    NavNextPage = 16,
    NavLast = 32,
    NavAll = 63,
    NavFilter = 64,  // the filter button (not among NavAll): the column filter of the focused column
  };
  // What the user may do with the grid's view (setUserView).
  enum UserViewPart {
    UserFilter = 1,
    UserSort = 2,
    UserGroup = 4,
    UserViewAll = 7,
  };

  // The text over an empty grid.
  static inline const char* const EmptyText = "< Brak danych >";
  // The text of the group-by box while the rows are not grouped.
  static inline const char* const GroupByBoxText = "Przeciągnij tutaj nagłówek kolumny, aby pogrupować według niej";

  explicit DataGrid(QWidget* parent = nullptr);
  ~DataGrid() override;

  void setDataset(db::Dataset* dataset);
  db::Dataset* dataset() const;

  // ---- columns --------------------------------------------------------------------------------------------
  void setColumns(std::vector<GridColumn> columns);
  void addColumn(GridColumn column);
  const std::vector<GridColumn>& columns() const;
  // The first column of the field, -1 when none.
  int columnIndex(std::string_view field) const;
  void setColumnVisible(std::string_view field, bool visible);
  bool columnVisible(std::string_view field) const;
  void setColumnCaption(std::string_view field, const QString& caption);
  QString columnCaption(std::string_view field) const;
  void setColumnWidth(std::string_view field, int pixels);
  int columnWidth(std::string_view field) const;
  // The visible columns share the width of the grid in proportion to their widths.
  void setColumnsFitWidth(bool on);
  // The column chooser on the headers' right click; the last shown column cannot be hidden.
  void setColumnChooser(bool on);
  bool columnChooser() const { return columnChooser_; }
  // Fills `menu` with the chooser's entries: one checkable entry per column (its caption, or its field's name),
  // ticked while shown, that shows or hides the column when triggered.
  void fillColumnChooser(QMenu& menu);

  void setReadOnly(bool on);
  bool isReadOnly() const;
  void setHeaderVisible(bool on);
  // The footer shows while a column has a summary, unless hidden here.
  void setFooterVisible(bool on);
  void setNavigatorVisible(bool on);
  bool navigatorVisible() const;
  void setNavigatorButtons(int buttons);
  void setEmptyText(const QString& text);
  QString emptyText() const { return emptyText_; }

  // ---- footer ---------------------------------------------------------------------------------------------
  // The summary under the column of `field` (0 / empty when it has none).
  double summaryValue(std::string_view field) const;
  QString summaryText(std::string_view field) const;

  // ---- finding and filtering ------------------------------------------------------------------------------
  // Typing in the grid searches this field's column (empty: no incremental search).
  void setIncrementalSearchField(std::string field);
  QString incrementalSearchText() const { return searchText_; }
  void clearIncrementalSearch();
  // Moves to the first record from the current one on (then from the top) whose search column begins with
  // `text`, without regard to case; false (and no move) when there is none.
  bool incrementalSearch(const QString& text);

  // The view's own filter: records where one of `fields` contains `text` as shown (case and Polish letters
  // aside); an empty text clears it. When the current record drops out, the first record shown becomes current.
  void setViewFilter(std::vector<std::string> fields, const QString& text);
  void clearViewFilter();
  bool viewFilterActive() const;

  void setCellStyle(CellStyler styler);

  // ---- the user's view (filter, order, grouping) -----------------------------------------------------------
  // What the user may do (UserViewAll by default); what is switched off is also cleared.
  void setUserView(int parts);
  int userView() const { return userView_; }
  // The user's filter of a column (an empty filter removes it), as the column filter window sets it.
  void setColumnFilter(std::string_view field, ColumnFilter filter);
  void clearUserFilter();
  bool userFilterActive() const;
  // The text of the filter bar under the grid ("" without a user's filter).
  QString userFilterText() const;
  // Records in the order of a column (descending when asked); an empty field: the dataset's order.
  void setSortColumn(std::string_view field, bool descending = false);
  // A click on a column's header: sorts by it, a second click descending; with Ctrl the dataset's order again.
  void headerClicked(int column, Qt::KeyboardModifiers modifiers);
  // The column filter window for a column (through the host); true when a filter was set or cleared there.
  bool editColumnFilter(int column);
  // Groups the rows by a column, as a header dropped on the group-by box does.
  void groupByColumn(int column);
  // Fills `menu` with the headers' menu of a column: sort, filter, group and the group-by box.
  void fillHeaderMenu(QMenu& menu, int column);

  // ---- records --------------------------------------------------------------------------------------------
  // Records the grid shows (RecordCount) and the position of the current one from 1 (RecordIndex, 0: none).
  int recordCount() const;
  int recordIndex() const;
  // "[RecordIndex] z [RecordCount]".
  QString navigatorText() const;
  // The dataset row of the grid's current record, -1 when none.
  int currentRow() const;
  // Makes the dataset row current in the grid (and the dataset); false when the grid does not show it.
  bool setCurrentRow(int datasetRow);
  // No record of the grid is current (none is shown chosen); the dataset's cursor stays where it is.
  void clearCurrentRow();
  // Moves the current record by n records in display order, within the first and the last.
  void moveBy(int n);
  // The dataset row under a point of view()'s viewport, -1 when none.
  int rowAt(const QPoint& viewportPoint) const;
  // Whether the grid moves its dataset's cursor (default true).
  void setFollowDataset(bool on);

  // ---- arrangement ----------------------------------------------------------------------------------------
  void setGrouping(std::vector<GroupLevel> levels);
  // The group-by box over the grid shown or hidden (hidden by default); hiding it keeps the grouping.
  void setGroupByBoxVisible(bool on);
  bool groupByBoxVisible() const;
  // The caption of the column the rows are grouped by through the box; empty without grouping.
  QString groupedByCaption() const { return groupedBy_; }
  void setDetailLevel(DetailLevel level);
  const DetailLevel& detailLevel() const { return detail_; }
  // A tree over key and parent fields (TreeList).
  void setTree(std::string keyField, std::string parentField);
  // Tree: every node; otherwise the groups (always expanded anyway). Master rows are not expanded.
  void expandAll();
  // Tree: every node; master rows: every detail closed. Groups stay expanded.
  void collapseAll();
  // Expands or collapses the record's row (a tree node, or a master row), with its descendants when asked.
  void setRowExpanded(int datasetRow, bool expanded, bool withDescendants = false);
  bool isRowExpanded(int datasetRow) const;
  // The detail grid of an expanded master row, nullptr when it is not expanded.
  DataGrid* detailGrid(int datasetRow) const;
  // The height the grid wants for all its records (header, rows, footer, navigator).
  int preferredHeight() const;

  QTreeView* view() const;
  GridModel* model() const { return model_; }

 signals:
  void newRequested();
  void deleteRequested();
  void chooseRequested();
  void openRequested();
  // A click on a record's cell (the column's field).
  void cellClicked(int datasetRow, const QString& field);
  // A navigator button was clicked.
  void navigatorClicked();
  // The grid's current record changed (the dataset row, -1 when none).
  void currentRowChanged(int datasetRow);
  // The view filter or the user's filter changed.
  void filterChanged();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  friend class GridView;
  friend class GridDelegate;
  friend class FooterBar;
  friend class NavigatorBar;
  friend class GridHeader;
  friend class FilterBar;

  void countModelChanges();
  void setUpView();
  void colourView();
  void buildGroupByBox();
  void layOutParts();
  void followModel();
  void followView();
  bool handleKey(QKeyEvent* event);
  void wheelSteps(int steps);
  void setCurrentPosition(int position);
  void viewCurrentChanged(const QModelIndex& current);
  void syncFromDataset();
  void applyLayout();
  void fitColumns();
  int firstVisibleColumn() const;
  int indentWidth() const;
  int defaultWidth(int column) const;
  void arrangementChanged();
  void rememberExpanded();
  void restoreExpanded();
  void expandGroups();
  void openDetail(const QModelIndex& master);
  int detailRowHeight(const QModelIndex& detail) const;
  int rowHeight() const;
  void updateNavigator();
  void userFilterChanged();
  void showUserFilter();
  void showSortIndicator();
  void showHeaderMenu(const QPoint& at);
  void showEditError(const QString& message);

  GridModel* model_;
  GridView* view_;
  GridDelegate* delegate_;
  FooterBar* footer_;
  QLabel* groupByBox_ = nullptr;
  bool colouring_ = false;
  QString groupedBy_;
  int pressedSection_ = -1;
  NavigatorBar* navigator_;
  FilterBar* filterBar_ = nullptr;
  GridHeader* header_ = nullptr;
  int userView_ = UserViewAll;
  bool suppressHeaderClick_ = false;
  QString emptyText_ = QString::fromUtf8(EmptyText);
  std::vector<int> widths_;
  bool fitWidth_ = false;
  bool columnChooser_ = false;
  bool footerAllowed_ = true;
  bool followDataset_ = true;
  bool syncing_ = false;
  int modelChanging_ = 0;
  bool searching_ = false;
  bool applying_ = false;
  int searchColumn_ = -1;
  std::string searchField_;
  QString searchText_;
  int wheelRest_ = 0;
  DetailLevel detail_;
  std::vector<std::string> expandedKeys_;
};

// The tree list: a DataGrid over a key/parent dataset (an account and its sub-accounts), with columns and a
// footer; nodes expand and collapse one by one or all at once.
class TreeList : public DataGrid {
 public:
  explicit TreeList(QWidget* parent = nullptr) : DataGrid(parent) {}
  void setKeyFields(std::string keyField, std::string parentField) {
    setTree(std::move(keyField), std::move(parentField));
  }
  void expandNode(int datasetRow, bool withChildren = true) { setRowExpanded(datasetRow, true, withChildren); }
  void collapseNode(int datasetRow, bool withChildren = true) { setRowExpanded(datasetRow, false, withChildren); }
};

}  // namespace ui

// Empties the view's own filter of a grid (the shared helper the windows call by this name).
void ClearGridFilter(ui::DataGrid& view);
