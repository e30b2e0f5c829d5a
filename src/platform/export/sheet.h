// Workbook exports of a grid view. The grid layer turns what a view shows (its visible columns, all its rows,
// the values as displayed, groups expanded, master rows each followed by their detail rows) into a Sheet, and
// one of the two writers below turns the Sheet into a file Excel opens: .xlsx (Office Open XML, through
// libxlsxwriter) or .xls (Excel 97-2003: BIFF8 records in a compound document, written by our own code).
//
// Both writers put the column captions in the first row of the sheet (bold) and the Sheet's rows under it.
// They check the Sheet against the format's limits before they touch the disk, write to a temporary file in
// the target's folder and rename it over the target only when the whole file is written: after a failure the
// target is as it was before (absent, or the previous file), never half-written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sys/paths.h"

namespace sheet {

// One cell of a row: empty, a number, or a text.
struct Cell {
  enum class Kind { Empty, Number, Text };

  Kind kind = Kind::Empty;
  double number = 0;   // Kind::Number
  std::string text;    // Kind::Text, UTF-8 (an invalid byte is written as U+FFFD)
  std::string format;  // Kind::Number: the grid's display mask ("# ### ##0.00", "0.00"); empty: General

  static Cell empty() { return {}; }
  static Cell ofNumber(double value, std::string mask = {});
  static Cell ofText(std::string utf8);
};

// A column of the view: its caption (the first row of the sheet) and its width.
struct Column {
  std::string caption;
  double width = 0;  // in characters of the sheet's default font, as Excel shows a width; 0: Excel's default
};

// A row of the view.
struct Row {
  std::vector<Cell> cells;  // left to right from the first column; cells missing at the end are empty
  int outlineLevel = 0;     // 0..7; a group's rows (or a master row's detail rows) one level below its header
  bool bold = false;        // group header rows, footer rows with sums
};

struct Sheet {
  std::string name;             // the sheet tab (cut to 31 characters; []:*?/\ become "_"; empty: "Arkusz1")
  std::vector<Column> columns;  // the caption row
  std::vector<Row> rows;        // the data rows, under the caption row
};

// Limits of the two formats, counted in data rows (the caption row comes on top) and columns.
inline constexpr std::size_t kXlsxMaxDataRows = 1048576 - 1;
inline constexpr std::size_t kXlsxMaxColumns = 16384;
inline constexpr std::size_t kXlsMaxDataRows = 65536 - 1;
inline constexpr std::size_t kXlsMaxColumns = 256;
// Characters (UTF-16 units) Excel holds in one cell.
inline constexpr std::size_t kMaxTextLength = 32767;

// A column width in characters for a grid column of the given width in pixels (7 pixels a digit and 5 pixels
// of padding, the metrics of Excel's default fonts).
double widthFromPixels(int pixels);

// An export that failed. what() reads "<reason>: <file>"; path() is the target file. When this is thrown the
// target file is untouched.
class ExportError : public sys::FileError {
 public:
  enum class Kind {
    CannotCreate,    // the folder is missing or not writable
    TooManyRows,     // more data rows than the format holds
    TooManyColumns,  // more columns than the format holds
    TextTooLong,     // a text longer than a cell holds
    WriteFailed,     // writing or renaming the file failed (disk full, ...)
  };

  ExportError(Kind kind, const std::string& path, const std::string& reason);
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// Writes the sheet as an Excel workbook (.xlsx) with one worksheet. Numbers are numbers with the Excel
// number format of their mask, texts are shared strings, the caption row is bold, column widths and row
// outline levels (summary rows above their detail rows) are kept. Throws ExportError.
void writeXlsx(const Sheet& sheet, std::string_view path);

// Writes the sheet as an Excel 97-2003 workbook (.xls), with the same content as writeXlsx. At most
// kXlsMaxDataRows rows and kXlsMaxColumns columns; a larger sheet is refused. Throws ExportError.
void writeXls(const Sheet& sheet, std::string_view path);

}  // namespace sheet
