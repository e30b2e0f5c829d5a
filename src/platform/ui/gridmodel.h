// The model of a grid view: what a DataGrid shows of its dataset. It sits on the dataset's item model
// (DatasetModel) and adds what a grid view has of its own:
//
//   * columns: a field each, with a caption, a width, a display mask, a check box kind and a footer summary;
//   * the view's own filter ("OR of LIKE '%text%'" on some fields, without regard to case, Polish letters
//     included), separate from the dataset's filter, and a fixed key condition (the detail grid of a master row
//     shows the detail records whose key equals the master's);
//   * an arrangement of the rows: plain (the dataset's rows in its order), grouped by one or more fields
//     (group rows over their records, groups in ascending order of their value - texts in the order of the
//     locale's alphabet, without regard to case -, the records of a group in the dataset's order), a tree over key and parent fields, and master rows each with one detail row (the place
//     of the grid of its detail records);
//   * the user's view: a filter per column (values to show and custom conditions, ANDed across columns) and an
//     order by one column, ascending or descending, both on top of the dataset, whose own order, index and
//     filter stay as the program set them;
//   * footer summaries (sum, count) over the records the view shows, computed when asked after a change;
//   * the colours a window gives a cell (a callback that sees the record).
//
// "Data rows" are the rows that show a record, in display order; group and detail rows are not data rows. A
// plain view follows the dataset row by row (a 100,000-row dataset is never copied, only the row numbers that
// pass a view filter are kept); the other arrangements (a sorted view among them) are rebuilt when records come,
// go or change their group, key, parent or sort value, and keep their rows otherwise.
#pragma once

#include <QAbstractItemModel>
#include <QCollator>
#include <QColor>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "datasetmodel.h"
#include "skin.h"  // alertColour, linkColour: the red and blue texts of the cells

namespace ui {

// A check-box column shows a value as ticked or not: whole numbers 1 / 0, or the texts "1" / "0".
enum class CheckKind { None, Integer, Text };

enum class SummaryKind { None, Sum, Count };

struct GridColumn {
  GridColumn() = default;
  GridColumn(std::string fieldName, QString captionText = {}, int pixels = 0)
      : field(std::move(fieldName)), caption(std::move(captionText)), width(pixels) {}
  // Settings in a chain: GridColumn("SUMAD", " BRUTTO", 90).withFormat("# ### ##0.00").withSum().
  GridColumn& withFormat(std::string mask) {
    format = std::move(mask);
    return *this;
  }
  GridColumn& hidden() {
    visible = false;
    return *this;
  }
  GridColumn& checkBox(CheckKind kind) {
    check = kind;
    return *this;
  }
  GridColumn& withUpperCase() {
    upperCase = true;
    return *this;
  }
  GridColumn& withReadOnly() {
    readOnly = true;
    return *this;
  }
  // A footer sum of this column's field, or of `ofField`; `mask` as summaryFormat.
  GridColumn& withSum(std::string ofField = {}, std::string mask = {}) {
    summary = SummaryKind::Sum;
    summaryField = std::move(ofField);
    summaryFormat = std::move(mask);
    return *this;
  }
  // A footer count of the records shown, after `prefix`.
  GridColumn& withCount(QString prefix = {}) {
    summary = SummaryKind::Count;
    summaryPrefix = std::move(prefix);
    return *this;
  }

  std::string field;   // the dataset's field (stored or calculated)
  QString caption;     // header text; empty: the field name
  int width = 0;       // pixels; 0: from the field's type and size
  std::string format;  // display mask of numbers ("# ### ##0.00", "%15.0f"); empty: the dataset's
  bool visible = true;
  bool readOnly = false;  // in an editable grid
  CheckKind check = CheckKind::None;
  bool upperCase = false;                   // the in-place editor types capitals
  SummaryKind summary = SummaryKind::None;  // footer cell under this column
  std::string summaryField;                 // the field summed; empty: this column's field
  std::string summaryFormat;                // mask of the footer number; empty: the column's mask ("0" for a count)
  QString summaryPrefix;                    // text in front of the footer number ("Suma ")
};

// The order of texts in the grids' sorts, value lists and groups: the collation of the locale (Polish: "Chełm",
// "Ćmielów", "Lublin", "Łódź", "Warszawa", "Żory"), without regard to case.
QCollator listOrder();

// One level of grouping: the rows are grouped by the value of `field`; the group row reads
// caption + " : " + the value as shown.
struct GroupLevel {
  std::string field;
  QString caption;
};

// The user's filter of one column (the column's drop-down in the header): the records whose shown text is one of
// `values` (none listed: any), and that meet the custom conditions, both of them (`anyCondition` false) or one.
// Conditions compare numbers by value (the operand typed with a comma or a point), other texts in the order of the
// sorts (listOrder: "< M" keeps "Łódź", which a sort puts before "M"); "=" and "<>" take texts equal without regard
// to case, Polish letters included ("= KRAKÓW" keeps "Kraków"), and "<=", ">=" add those to "<", ">".
enum class FilterOperator {
  Equal,
  NotEqual,
  Less,
  LessOrEqual,
  Greater,
  GreaterOrEqual,
  Contains,
  NotContains,
  BeginsWith,
  EndsWith,
  Empty,
  NotEmpty,
};
struct FilterCondition {
  FilterOperator op = FilterOperator::Equal;
  QString operand;
};
struct ColumnFilter {
  std::vector<QString> values;
  std::vector<FilterCondition> conditions;
  bool anyCondition = false;
  bool empty() const { return values.empty() && conditions.empty(); }
};
// The operator as the filter bar and the condition box write it ("=", "zawiera", "jest puste" ...).
QString filterOperatorText(FilterOperator op);

// How a window wants a cell drawn; invalid colours leave the grid's own.
struct CellStyle {
  QColor text;
  QColor background;
  bool bold = false;
};

// The record behind a cell, for the cell-style callback.
class CellContext {
 public:
  CellContext(const db::Dataset& dataset, int row, int field, const GridColumn& column)
      : ds_(dataset), row_(row), field_(field), column_(column) {}
  // The dataset row of the record.
  int row() const { return row_; }
  const GridColumn& column() const { return column_; }
  // The cell's value (null for a column whose field is missing).
  db::Value value() const;
  // Another field of the same record (null when the dataset has no such field).
  db::Value value(std::string_view field) const;

 private:
  const db::Dataset& ds_;
  int row_;
  int field_;
  const GridColumn& column_;
};

using CellStyler = std::function<void(const CellContext&, CellStyle&)>;


class GridModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  enum class RowKind { Data, Group, Detail };

  explicit GridModel(QObject* parent = nullptr);
  ~GridModel() override;

  void setDataset(db::Dataset* dataset);
  db::Dataset* dataset() const { return source_->dataset(); }
  DatasetModel& source() const { return *source_; }

  // ---- columns ---------------------------------------------------------------------------------------------
  void setColumns(std::vector<GridColumn> columns);
  const std::vector<GridColumn>& columns() const { return columns_; }
  const GridColumn& column(int c) const { return columns_[static_cast<std::size_t>(c)]; }
  // Replaces one column's description (caption, visibility, mask, summary); the field stays.
  void updateColumn(int c, const GridColumn& column);
  // The first column showing `field` (without regard to case), -1 when none does.
  int columnOf(std::string_view field) const;
  // The dataset field index behind a column, -1 when the dataset has no such field.
  int fieldOf(int column) const;
  bool isNumericColumn(int column) const;
  // The column's display mask, or the dataset's display format of its field.
  std::string columnFormat(int column) const;

  void setReadOnly(bool on) { readOnly_ = on; }
  bool readOnly() const { return readOnly_; }

  // ---- arrangement ----------------------------------------------------------------------------------------
  void setGrouping(std::vector<GroupLevel> levels);
  const std::vector<GroupLevel>& grouping() const { return groups_; }
  // A tree: a record's parent is the record whose key field equals its parent field; records whose parent is
  // empty, missing, or part of a cycle are top-level. Empty names end the tree.
  void setTree(std::string keyField, std::string parentField);
  bool isTree() const { return !treeKey_.empty(); }
  // Each data row gets one detail row below it (the place of its detail grid); keyField is the master's
  // field whose value selects the detail records (rowKey).
  void setDetailRows(bool on, std::string keyField = {});
  bool hasDetailRows() const { return detailRows_; }
  // Only records whose field equals `value` (compared as text) are shown; an empty field name ends it.
  void setKeyCondition(std::string field, db::Value value);

  // ---- the view's own filter ------------------------------------------------------------------------------
  // Shows only the records where at least one of `fields` contains `text` as shown, without regard to case
  // (Polish letters included). An empty text clears the filter.
  void setViewFilter(std::vector<std::string> fields, const QString& text);
  void clearViewFilter();
  bool viewFilterActive() const { return !filterText_.empty(); }
  QString viewFilterText() const { return QString::fromStdString(filterText_); }

  void setCellStyler(CellStyler styler);

  // ---- the user's view: a filter per column and an order, over the dataset and the view filter --------------
  // Neither touches the dataset: its order, index and filter stay as the program set them.
  // The column's filter; an empty one removes it.
  void setColumnFilter(int column, ColumnFilter filter);
  // The column's filter, nullptr without one.
  const ColumnFilter* columnFilter(int column) const;
  void clearUserFilter();
  bool userFilterActive() const { return !userFilters_.empty(); }
  // The filter as the filter bar writes it: "Kontrahent = 'ALFA' i Kwota > 100" (columns by caption, in column
  // order, joined by " i ").
  QString userFilterText() const;
  // The texts the column shows among the records of the view without that column's own filter, each once, in
  // ascending order (numbers by value, texts by the collation of the locale without regard to case; "" for an
  // empty cell): the values the column's drop-down lists.
  std::vector<QString> columnValues(int column) const;
  // Records in the order of a column, ascending or descending (records of equal values keep the dataset's order);
  // -1 for the dataset's order. Within groups, the records of each group.
  void setSortColumn(int column, bool descending = false);
  int sortColumn() const { return sortColumn_; }
  bool sortDescending() const { return sortDescending_; }

  // ---- rows -----------------------------------------------------------------------------------------------
  // Records shown, and the dataset row of the n-th one in display order.
  int dataRowCount() const;
  int dataRowAt(int position) const;
  // Position in display order of a dataset row, -1 when the view does not show it.
  int positionOf(int datasetRow) const;
  QModelIndex indexOfRow(int datasetRow, int column = 0) const;
  // The dataset row of an index, -1 for group and detail rows.
  int datasetRow(const QModelIndex& index) const;
  RowKind rowKind(const QModelIndex& index) const;
  // The group level of a group row (0 the outermost), -1 for other rows.
  int groupLevel(const QModelIndex& index) const;
  // How many rows enclose the row (0 for a top-level row).
  int depth(const QModelIndex& index) const;
  // The key of a data row as the arrangement was built: a tree node's key, a master row's detail key; empty
  // otherwise.
  std::string rowKey(const QModelIndex& index) const;

  // ---- cells ----------------------------------------------------------------------------------------------
  // The value of a record's column: the values being typed for the record in editing.
  db::Value cellValue(int datasetRow, int column) const;
  // The text shown: by the column's mask, else the dataset's display text; empty for check-box columns.
  QString cellText(int datasetRow, int column) const;
  bool isChecked(int datasetRow, int column) const;
  CellStyle cellStyle(int datasetRow, int column) const;

  // ---- footer ---------------------------------------------------------------------------------------------
  // The sum or count of a column over the records shown (0 for a column without a summary).
  double summaryValue(int column) const;
  // The footer text: prefix and the value by the summary's mask; empty without a summary.
  QString summaryText(int column) const;
  bool hasSummaries() const;

  // ---- QAbstractItemModel ---------------------------------------------------------------------------------
  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 signals:
  // Something the footer shows may have changed.
  void summariesChanged();

 private:
  struct Node {
    int parent = -1;
    int position = 0;  // among the parent's children (or the top level)
    int row = -1;      // dataset row of a data node
    int level = -1;    // group level of a group node
    std::string key;   // group: its value as text; tree: the record's key
    std::string parentKey;
    std::string sortText;  // a data node in a sorted view: its sort column's text as the order was built
    std::vector<int> children;
  };

  bool treeMode() const { return !groups_.empty() || isTree() || detailRows_ || sortColumn_ >= 0; }
  bool filtering() const { return viewFilterActive() || !keyField_.empty() || userFilterActive(); }
  bool passes(int row) const;
  bool passesUserFilters(int row, int exceptColumn = -1) const;
  bool meets(int row, int column, const FilterCondition& c) const;
  // Puts the rows in the order of the field `f` of the sort column, ascending or descending: numbers by value,
  // days by date, texts by the collation of the locale without regard to case (rows of equal values keep their
  // order).
  void sortRows(std::vector<int>& rows, int f) const;
  std::string fieldText(int row, int field) const;
  void resolveFields();
  void rebuild();          // inside a model reset
  void rebuildAndReset();  // a reset of its own
  void buildMap();
  void buildTree();
  std::vector<int> passingRows(int n) const;
  int addNode(int parent, Node node);
  void buildParentTree(const std::vector<int>& rows);
  void addTreeNodes(const std::vector<int>& rows, const std::vector<std::string>& keys,
                    const std::vector<std::string>& parents, const std::vector<int>& parentOf);
  void buildGroups(const std::vector<int>& rows);
  std::vector<std::size_t> groupOrder(const std::vector<int>& rows,
                                      const std::vector<std::vector<std::string>>& texts) const;
  void addGroupNodes(const std::vector<int>& rows, const std::vector<std::vector<std::string>>& texts,
                     const std::vector<std::size_t>& idx);
  void orderDataNodes();
  bool sameStructure(int row) const;
  void changed();

  void sourceAboutToInsert(int first, int last);
  void sourceInserted(int first, int last);
  void sourceAboutToRemove(int first, int last);
  void sourceRemoved(int first, int last);
  void sourceDataChanged(int first, int last);
  void sourceAboutToReset();
  void sourceReset();

  std::unique_ptr<DatasetModel> source_;
  std::vector<GridColumn> columns_;
  std::vector<int> fieldIndex_;  // by column
  bool readOnly_ = true;

  std::vector<GroupLevel> groups_;
  std::vector<int> groupField_;
  std::string treeKey_, treeParent_;
  int treeKeyField_ = -1, treeParentField_ = -1;
  bool detailRows_ = false;
  std::string detailKey_;
  int detailKeyField_ = -1;
  std::string keyField_;
  std::string keyText_;
  int keyFieldIndex_ = -1;

  std::vector<std::string> filterFields_;
  std::vector<int> filterFieldIndex_;
  std::string filterText_;

  std::map<int, ColumnFilter> userFilters_;  // by column
  QCollator textOrder_ = listOrder();         // the conditions' order of texts, the sorts' own
  int sortColumn_ = -1;
  bool sortDescending_ = false;

  CellStyler styler_;

  // Plain arrangement with a filter: the dataset rows shown, ascending.
  std::vector<int> map_;
  bool removing_ = false;
  // Tree arrangements.
  std::vector<Node> nodes_;
  std::vector<int> roots_;
  std::vector<int> order_;      // data nodes in display order
  std::vector<int> nodeOfRow_;  // dataset row -> data node, -1
  std::vector<int> positionOfNode_;

  mutable bool summariesDirty_ = true;
  mutable std::vector<double> summaries_;
};

}  // namespace ui
