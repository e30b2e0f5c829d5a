// Workbook export of a grid: the grid's current view as a sheet (sheet.h), written as .xlsx or .xls.
//
// What is written is what the grid shows: its visible columns in their order with their captions and widths,
// every record of the view (the dataset's filter, range and order, and the grid's own filter), group rows
// ("Mc Rej : 03", bold) above their records, tree nodes under their parents, master rows each followed by a
// bold caption row and the rows of its detail records, and a bold last row with the footer summaries. Outline
// levels follow the nesting, so Excel can fold groups and details. Numbers are written as numbers with the
// column's display mask, everything else as the text the grid shows; a check-box column writes the value
// behind the box (1/0 as numbers, "1"/"0" as texts).
//
// A pivot grid (pivotgrid.h) is written as it shows its table: the first header level as the caption row, the
// further header levels as bold rows under it (a cell that spans several columns is written in its first
// column), then one row per table row: the row labels as texts, the sums as numbers with the data field's
// mask, subtotal and grand-total rows bold, group rows one outline level below their subtotals.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "export/sheet.h"

namespace ui {

class DataGrid;
class PivotGrid;

struct GridExportOptions {
  std::string sheetName;   // empty: "Arkusz1"
  bool allDetails = true;  // master rows followed by their details; false: only the details of expanded rows
  bool footer = true;      // the footer summaries as the last row
};

// The sheet of the grid's current view.
sheet::Sheet gridSheet(const DataGrid& grid, const GridExportOptions& options = {});

// Write the grid's sheet; sheet::ExportError when the file cannot be written (the target is then untouched).
void writeGridXlsx(const DataGrid& grid, std::string_view path, const GridExportOptions& options = {});
void writeGridXls(const DataGrid& grid, std::string_view path, const GridExportOptions& options = {});
// By the file's extension: ".xls" (any case) Excel 97-2003, anything else .xlsx.
void writeGridWorkbook(const DataGrid& grid, std::string_view path, const GridExportOptions& options = {});

// The same for the table a pivot grid shows (options.footer and allDetails do not apply).
sheet::Sheet gridSheet(const PivotGrid& pivot, const GridExportOptions& options = {});
void writeGridXlsx(const PivotGrid& pivot, std::string_view path, const GridExportOptions& options = {});
void writeGridXls(const PivotGrid& pivot, std::string_view path, const GridExportOptions& options = {});
void writeGridWorkbook(const PivotGrid& pivot, std::string_view path, const GridExportOptions& options = {});

// The save dialog of a workbook export ("Eksportuj do Excela"): `fileName` proposed in `folder`, its kind's
// extension (.xls for Excel 97-2003 with `oldFormat`, else .xlsx) the default and the filter, an existing file
// not required. The path chosen, or nothing when the dialog was cancelled.
std::optional<std::string> askWorkbookPath(const std::string& folder, const std::string& fileName, bool oldFormat);

}  // namespace ui
