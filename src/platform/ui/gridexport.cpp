// Workbook export of a grid's current view.
#include "gridexport.h"

#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include <algorithm>
#include <unordered_map>

#include "datagrid.h"
#include "host.h"
#include "pivotgrid.h"
#include "text/numfmt.h"
#include "text/polish.h"

namespace ui {

namespace {

// The sheet's number format for a grid mask; a C format "%15.2f" becomes "0.00".
std::string sheetMask(const std::string& mask) {
  // A mask that is not a C format goes out unchanged, and so does an empty one.
  if (mask.empty() || mask.front() != '%') return mask;
  // For "%15.2f" the width 15 is dropped and the 2 decimals give "0." plus "00"; "%15.0f" gives
  // plain "0". A "%" mask that cannot be read gives an empty mask instead of a wrong one.
  const auto f = text::readFixedFormat(mask);
  if (!f) return {};
  return f->decimals > 0 ? "0." + std::string(static_cast<std::size_t>(f->decimals), '0') : "0";
}

// A record's cell as the grid shows it.
sheet::Cell cellOf(const GridModel& m, int row, int column) {
  const int f = m.fieldOf(column);
  // A column whose field the dataset does not have is still written, as an empty cell, so that the
  // cells after it stay under their captions.
  if (f < 0) return sheet::Cell::empty();
  const db::Value v = m.cellValue(row, column);
  const db::FieldType type = m.dataset()->fields()[static_cast<std::size_t>(f)].type;
  // Check-box columns come first because cellText() gives no text for them; the value itself is
  // taken here, without the column's mask.
  if (m.column(column).check != CheckKind::None) {
    if (v.isNull()) return sheet::Cell::empty();
    return db::isNumericType(type) ? sheet::Cell::ofNumber(v.asFloat()) : sheet::Cell::ofText(v.asString());
  }
  // A null number becomes an empty cell and not 0, so a missing amount stays distinct from a zero
  // one.
  if (db::isNumericType(type))
    return v.isNull() ? sheet::Cell::empty() : sheet::Cell::ofNumber(v.asFloat(), sheetMask(m.columnFormat(column)));
  const std::string text = m.cellText(row, column).toStdString();
  return text.empty() ? sheet::Cell::empty() : sheet::Cell::ofText(text);
}

// Walks the grid's model once and collects the sheet row by row. It holds references to the grid,
// its model and the options, so it must not outlive them; gridSheet() builds and uses it within
// one expression.
class SheetBuilder {
 public:
  SheetBuilder(const DataGrid& grid, const GridExportOptions& options)
      : grid_(grid), m_(*grid.model()), options_(options) {
    // Holds model column numbers. Captions, record rows and the footer all loop over this one
    // list, which keeps them aligned.
    for (int c = 0; c < m_.columnCount(); ++c)
      if (!grid.view()->isColumnHidden(c)) columns_.push_back(c);
    const DetailLevel& detail = grid.detailLevel();
    if (m_.hasDetailRows() && detail.dataset != nullptr && detail.dataset->isOpen()) {
      // The details get a plain GridModel of their own, with no grouping, filter or sort, so that
      // cellOf() and headerData() serve master and detail records alike.
      detailModel_.setColumns(detail.columns);
      detailModel_.setDataset(detail.dataset);
      for (int c = 0; c < detailModel_.columnCount(); ++c)
        if (detail.columns[static_cast<std::size_t>(c)].visible) detailColumns_.push_back(c);
      // Detail records are indexed once by the text of their link field, in dataset order. The
      // lookup in details() uses rowKey(), which is the master's key as text too. Without the
      // field the index stays empty and no master gets details.
      const int key = detail.dataset->findField(detail.detailField);
      if (key >= 0)
        for (int r = 0; r < detail.dataset->rowCount(); ++r)
          detailRows_[detail.dataset->value(r, key).asString()].push_back(r);
    }
  }

  sheet::Sheet build() {
    sheet::Sheet s;
    s.name = options_.sheetName;
    const QHeaderView* header = grid_.view()->header();
    for (int c : columns_)
      s.columns.push_back(
          {m_.headerData(c, Qt::Horizontal).toString().toStdString(), sheet::widthFromPixels(header->sectionSize(c))});
    // The invalid index is the model's root, so the walk starts at the top-level rows with outline
    // level 0.
    visit(QModelIndex(), 0, s);
    if (options_.footer && m_.hasSummaries()) {
      sheet::Row footer;
      footer.bold = true;
      for (int c : columns_) {
        const GridColumn& col = m_.column(c);
        if (col.summary == SummaryKind::None) {
          // A column without a summary still needs a cell, or the sums after it would move left.
          footer.cells.push_back(sheet::Cell::empty());
          continue;
        }
        std::string mask = col.summaryFormat;
        // The same choice of mask as GridModel::summaryText(): a count is a whole number, a sum
        // follows its column.
        if (mask.empty()) mask = col.summary == SummaryKind::Count ? "0" : m_.columnFormat(c);
        footer.cells.push_back(sheet::Cell::ofNumber(m_.summaryValue(c), sheetMask(mask)));
      }
      s.rows.push_back(std::move(footer));
    }
    return s;
  }

 private:
  // Excel knows outline levels up to 7, so deeper nesting stays at 7.
  static int level(int depth) { return std::min(depth, 7); }

  // Writes the rows under one parent in model order, each parent before its children. It reads the
  // model and not the view, so collapsed groups and tree nodes are written as well.
  void visit(const QModelIndex& parent, int depth, sheet::Sheet& s) {
    const int n = m_.rowCount(parent);
    for (int r = 0; r < n; ++r) {
      const QModelIndex index = m_.index(r, 0, parent);
      switch (m_.rowKind(index)) {
        case GridModel::RowKind::Group: {
          sheet::Row row;
          row.bold = true;
          row.outlineLevel = level(depth);
          // A group row has this single cell, whatever the number of columns.
          row.cells.push_back(sheet::Cell::ofText(index.data().toString().toStdString()));
          s.rows.push_back(std::move(row));
          visit(index, depth + 1, s);
          break;
        }
        case GridModel::RowKind::Data: {
          const int record = m_.datasetRow(index);
          sheet::Row row;
          row.outlineLevel = level(depth);
          for (int c : columns_) row.cells.push_back(cellOf(m_, record, c));
          s.rows.push_back(std::move(row));
          // In a tree the children are records of the same model; with detail rows the model holds
          // just a placeholder child, so the records come from the detail dataset instead.
          if (m_.isTree()) visit(index, depth + 1, s);
          else if (m_.hasDetailRows()) details(index, depth + 1, s);
          break;
        }
        case GridModel::RowKind::Detail: break;
      }
    }
  }

  void details(const QModelIndex& master, int depth, sheet::Sheet& s) {
    if (detailColumns_.empty()) return;
    if (!options_.allDetails && !grid_.view()->isExpanded(master)) return;
    // A master without detail records gets no caption row either.
    const auto it = detailRows_.find(m_.rowKey(master));
    if (it == detailRows_.end()) return;
    sheet::Row captions;
    captions.bold = true;
    captions.outlineLevel = level(depth);
    for (int c : detailColumns_)
      captions.cells.push_back(
          sheet::Cell::ofText(detailModel_.headerData(c, Qt::Horizontal).toString().toStdString()));
    s.rows.push_back(std::move(captions));
    for (int record : it->second) {
      sheet::Row row;
      row.outlineLevel = level(depth);
      for (int c : detailColumns_) row.cells.push_back(cellOf(detailModel_, record, c));
      s.rows.push_back(std::move(row));
    }
  }

  const DataGrid& grid_;
  const GridModel& m_;
  const GridExportOptions& options_;
  std::vector<int> columns_;
  GridModel detailModel_;
  std::vector<int> detailColumns_;
  std::unordered_map<std::string, std::vector<int>> detailRows_;
};

}  // namespace

sheet::Sheet gridSheet(const DataGrid& grid, const GridExportOptions& options) {
  return SheetBuilder(grid, options).build();
}

void writeGridXlsx(const DataGrid& grid, std::string_view path, const GridExportOptions& options) {
  sheet::writeXlsx(gridSheet(grid, options), path);
}

void writeGridXls(const DataGrid& grid, std::string_view path, const GridExportOptions& options) {
  sheet::writeXls(gridSheet(grid, options), path);
}

namespace {

bool isXlsName(std::string_view path) {
  return path.size() >= 4 && text::equalNoCaseAscii(path.substr(path.size() - 4), ".xls");
}

}  // namespace

void writeGridWorkbook(const DataGrid& grid, std::string_view path, const GridExportOptions& options) {
  if (isXlsName(path)) writeGridXls(grid, path, options);
  else writeGridXlsx(grid, path, options);
}

sheet::Sheet gridSheet(const PivotGrid& pivot, const GridExportOptions& options) {
  const PivotModel& m = *pivot.model();
  const QHeaderView* header = pivot.view()->horizontalHeader();
  const int columns = m.columnCount();
  const int labels = m.labelColumnCount();
  const int rowFields = m.table().rowFieldCount();
  sheet::Sheet s;
  s.name = options.sheetName;
  // A header cell is written where it begins: its first level and its first column.
  const auto headerText = [&](int level, int column) {
    // The model gives the same spanning cell for each place it covers. For a cell over columns 2
    // to 4 the text comes out at column 2, and columns 3 and 4 get an empty string.
    const PivotModel::HeaderCell& cell = m.headerCell(level, column);
    return cell.firstLevel == level && cell.firstColumn == column ? cell.text.toStdString() : std::string();
  };
  for (int c = 0; c < columns; ++c)
    s.columns.push_back({headerText(0, c), sheet::widthFromPixels(header->sectionSize(c))});
  for (int level = 1; level < m.headerLevelCount(); ++level) {
    sheet::Row row;
    row.bold = true;
    for (int c = 0; c < columns; ++c) {
      const std::string text = headerText(level, c);
      row.cells.push_back(text.empty() ? sheet::Cell::empty() : sheet::Cell::ofText(text));
    }
    s.rows.push_back(std::move(row));
  }
  for (int r = 0; r < m.rowCount(); ++r) {
    sheet::Row row;
    row.bold = m.isTotalRow(r);
    // With 3 row fields an ordinary row gets level 2, a total of depth 2 gets level 1, and totals
    // of depth 1 or 0 get level 0. The inner max keeps the grand total and a table without row
    // fields from going below 0.
    row.outlineLevel = std::min(row.bold ? std::max(m.rowDepth(r) - 1, 0) : std::max(rowFields - 1, 0), 7);
    for (int c = 0; c < columns; ++c) {
      if (c < labels) {
        const std::string text = m.cellText(r, c).toStdString();
        row.cells.push_back(text.empty() ? sheet::Cell::empty() : sheet::Cell::ofText(text));
        continue;
      }
      const std::optional<double> v = m.cellValue(r, c);
      // A pivot cell without a value stays empty and is not written as 0.
      row.cells.push_back(v ? sheet::Cell::ofNumber(*v, sheetMask(m.columnFormat(c))) : sheet::Cell::empty());
    }
    s.rows.push_back(std::move(row));
  }
  return s;
}

void writeGridXlsx(const PivotGrid& pivot, std::string_view path, const GridExportOptions& options) {
  sheet::writeXlsx(gridSheet(pivot, options), path);
}

void writeGridXls(const PivotGrid& pivot, std::string_view path, const GridExportOptions& options) {
  sheet::writeXls(gridSheet(pivot, options), path);
}

void writeGridWorkbook(const PivotGrid& pivot, std::string_view path, const GridExportOptions& options) {
  if (isXlsName(path)) writeGridXls(pivot, path, options);
  else writeGridXlsx(pivot, path, options);
}

std::optional<std::string> askWorkbookPath(const std::string& folder, const std::string& fileName, bool oldFormat) {
  // The one extension serves as both default and filter, so a name typed without an extension fits
  // the format that writeGridWorkbook() picks from the path.
  const std::string extension = oldFormat ? "xls" : "xlsx";
  FileRequest request;
  request.title = "Eksportuj do Excela";
  request.folder = folder;
  request.fileName = fileName;
  request.defaultExtension = extension;
  request.filter = "Nazwa pliku|*." + extension;
  request.mustExist = false;
  return host().saveFileName(request);
}

}  // namespace ui
