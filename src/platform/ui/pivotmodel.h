// The item model of the pivot grid: the table of a PivotTable (pivottable.h) as rows and columns of cells.
//
// Model columns: first the label columns (one per row field, one when there is none), then the value columns:
// for each entry of the column axis, one column per data field (one column when there is no data field).
// Model rows: the entries of the row axis. A label cell shows the value of its row field on the first row of
// its group only, "<value> Suma" on a subtotal row and "Suma końcowa" on the grand-total row; a value cell
// shows the sum by the data field's mask (empty when the cell has none). Totals are bold.
//
// The column headers have several levels: one per column field (the column groups, then "<value> Suma" and
// "Suma końcowa" over the totals), and one more for the data fields when there are several; with no column
// field the only level names the data field. A header cell spans the columns (and levels) it covers
// (headerCell). headerData gives the deepest level's text.
//
// The model follows the dataset: any change of its rows computes the table again (a model reset). It never
// reads the dataset between computations, so a view painting during a change sees the last table whole.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "db/dataset.h"
#include "pivottable.h"

namespace ui {

class PivotModel : public QAbstractTableModel, private db::DatasetObserver {
  Q_OBJECT

 public:
  // The captions of the totals.
  static inline const char* const GrandTotalText = "Suma końcowa";
  static inline const char* const TotalSuffix = " Suma";

  // A cell of the column headers: its text and the columns and header levels it covers.
  struct HeaderCell {
    QString text;
    int firstColumn = 0, lastColumn = 0;
    int firstLevel = 0, lastLevel = 0;
    bool total = false;
  };

  explicit PivotModel(QObject* parent = nullptr);
  ~PivotModel() override;

  // The dataset summed (nullptr: none); the table is computed again.
  void setDataset(db::Dataset* dataset);
  db::Dataset* dataset() const { return ds_; }
  // The fields offered; the layout keeps the names that are still offered.
  void setFields(std::vector<PivotField> offered);
  const std::vector<PivotField>& fields() const { return offered_; }
  // Which offered fields stand in which area; the table is computed again.
  void setPivotLayout(PivotLayout layout);
  const PivotLayout& pivotLayout() const { return layout_; }
  // Computes the table again from the dataset as it is now.
  void recompute();
  const PivotTable& table() const { return table_; }

  // ---- shape ----------------------------------------------------------------------------------------------
  int labelColumnCount() const;
  int headerLevelCount() const { return static_cast<int>(headerIndex_.size()); }
  // The header cell covering a level of a column (a cell of "" outside the model).
  const HeaderCell& headerCell(int level, int column) const;
  // The row is a subtotal or the grand total.
  bool isTotalRow(int row) const;
  // Row fields the row fixes: the row field count for a group, fewer for a subtotal, 0 for the grand total.
  int rowDepth(int row) const;
  bool isValueColumn(int column) const { return column >= labelColumnCount() && column < columnCount(); }
  // The value column belongs to a subtotal or the grand total of the columns.
  bool isTotalColumn(int column) const;
  // The data field of a value column, -1 for a label column or when there is no data field.
  int dataFieldOfColumn(int column) const;

  // ---- cells ----------------------------------------------------------------------------------------------
  // The sum of a value cell; none for label cells and empty value cells.
  std::optional<double> cellValue(int row, int column) const;
  // The text a cell shows.
  QString cellText(int row, int column) const;
  // The display mask of a value column's data field ("" when it has none).
  std::string columnFormat(int column) const;

  // ---- QAbstractItemModel ---------------------------------------------------------------------------------
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  // DisplayRole: the text shown; EditRole: the sum as a double (label cells: the text); alignment, bold
  // totals and the backgrounds of labels and totals.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 signals:
  // The table was computed again (after the model reset).
  void recomputed();

 private:
  // db::DatasetObserver: every finished change computes again.
  void endInsertRows() override { recompute(); }
  void endRemoveRows() override { recompute(); }
  void rowsChanged(int, int) override { recompute(); }
  void endReset() override { recompute(); }
  void datasetDestroyed() override;

  void compute();
  void buildHeaders();
  int entryOfColumn(int column) const;
  bool labelShown(int row, int level) const;

  db::Dataset* ds_ = nullptr;
  std::vector<PivotField> offered_;
  PivotLayout layout_;
  PivotTable table_;
  std::vector<HeaderCell> headerCells_;
  std::vector<std::vector<int>> headerIndex_;  // [level][column] -> headerCells_
};

}  // namespace ui
