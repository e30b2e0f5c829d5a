// The .xlsx writer: the Sheet through libxlsxwriter, one worksheet, shared strings (its default mode).
//
// Layout of the sheet: row 0 holds the captions in bold, data row i is sheet row i + 1. Each distinct pair
// (bold, number format) becomes one libxlsxwriter format. Outline symbols sit on the summary row above its
// detail rows, as a grid shows a group header above its rows.
#include <xlsxwriter.h>

#include <algorithm>
#include <cassert>
#include <map>
#include <memory>
#include <utility>

#include "export/excel_format.h"
#include "export/sheet.h"
#include "sys/environment.h"

namespace sheet {

namespace {

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Excel reads "_xHHHH_" in a stored text as the escape of character HHHH (the escape libxlsxwriter itself
// uses for control characters); a text that holds such a sequence literally gets its "_" escaped as
// "_x005F_", so that it reads back as written.
std::string protectEscapes(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '_' && i + 6 < s.size() && (s[i + 1] == 'x' || s[i + 1] == 'X') && isHex(s[i + 2]) && isHex(s[i + 3]) &&
        isHex(s[i + 4]) && isHex(s[i + 5]) && s[i + 6] == '_') {
      out += "_x005F";
    }
    out += s[i];
  }
  return out;
}

struct WorkbookCloser {
  void operator()(lxw_workbook* wb) const { workbook_close(wb); }
};

class XlsxWriter {
 public:
  XlsxWriter(const Sheet& sheet, TargetFile& target) : sheet_(sheet), target_(target) {}

  void write() {
    // libxlsxwriter writes numbers with printf, whose decimal point follows the process locale ("1,5" under a
    // Polish one, which spreadsheet programs do not read as a number).
    const sys::CNumericScope cNumbers;
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    std::unique_ptr<lxw_workbook, WorkbookCloser> wb(workbook_new_opt(target_.tempPath().c_str(), &options));
    if (!wb) fail("Nie można utworzyć skoroszytu");
    wb_ = wb.get();
    ws_ = workbook_add_worksheet(wb_, excelSheetName(sheet_.name).c_str());
    if (ws_ == nullptr) fail("Nie można dodać arkusza");
    worksheet_outline_settings(ws_, LXW_TRUE, LXW_FALSE, LXW_TRUE, LXW_FALSE);

    for (std::size_t c = 0; c < sheet_.columns.size(); ++c) {
      const Column& col = sheet_.columns[c];
      if (col.width > 0) {
        check(worksheet_set_column(ws_, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), col.width, nullptr));
      }
      put(0, c, Cell::ofText(col.caption), true);
    }
    for (std::size_t r = 0; r < sheet_.rows.size(); ++r) {
      const Row& row = sheet_.rows[r];
      const auto sheetRow = static_cast<lxw_row_t>(r + 1);
      assert(row.outlineLevel >= 0 && row.outlineLevel <= 7);
      if (row.outlineLevel > 0) {
        lxw_row_col_options opt{};
        opt.level = static_cast<uint8_t>(std::clamp(row.outlineLevel, 0, 7));
        check(worksheet_set_row_opt(ws_, sheetRow, LXW_DEF_ROW_HEIGHT, nullptr, &opt));
      }
      for (std::size_t c = 0; c < row.cells.size(); ++c) put(sheetRow, c, row.cells[c], row.bold);
    }

    wb_ = nullptr;
    const lxw_error err = workbook_close(wb.release());
    if (err != LXW_NO_ERROR) fail(lxw_strerror(err));
  }

 private:
  void put(lxw_row_t r, std::size_t c, const Cell& original, bool bold) {
    const Cell cell = writtenCell(original);
    const auto col = static_cast<lxw_col_t>(c);
    switch (cell.kind) {
      case Cell::Kind::Empty:
        if (bold) check(worksheet_write_blank(ws_, r, col, format(true, {})));
        break;
      case Cell::Kind::Number:
        check(worksheet_write_number(ws_, r, col, cell.number, format(bold, excelNumberFormat(cell.format))));
        break;
      case Cell::Kind::Text:
        check(worksheet_write_string(ws_, r, col, protectEscapes(cell.text).c_str(), format(bold, {})));
        break;
    }
  }

  // The format of a cell; nullptr for the default one.
  lxw_format* format(bool bold, const std::string& numFormat) {
    if (!bold && numFormat.empty()) return nullptr;
    auto key = std::make_pair(bold, numFormat);
    auto it = formats_.find(key);
    if (it != formats_.end()) return it->second;
    lxw_format* f = workbook_add_format(wb_);
    if (f == nullptr) fail("Brak pamięci na format");
    if (bold) format_set_bold(f);
    if (!numFormat.empty()) format_set_num_format(f, numFormat.c_str());
    formats_.emplace(std::move(key), f);
    return f;
  }

  void check(lxw_error err) {
    if (err != LXW_NO_ERROR) fail(lxw_strerror(err));
  }

  [[noreturn]] void fail(const std::string& why) {
    throw ExportError(ExportError::Kind::WriteFailed, target_.path(), "Nie można zapisać pliku (" + why + ")");
  }

  const Sheet& sheet_;
  TargetFile& target_;
  lxw_workbook* wb_ = nullptr;
  lxw_worksheet* ws_ = nullptr;
  std::map<std::pair<bool, std::string>, lxw_format*> formats_;
};

}  // namespace

void writeXlsx(const Sheet& sheet, std::string_view path) {
  checkLimits(sheet, kXlsxMaxDataRows, kXlsxMaxColumns, sys::resolvePath(path));
  TargetFile target(path);
  XlsxWriter(sheet, target).write();
  target.commit();
}

}  // namespace sheet
