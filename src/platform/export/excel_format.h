// What both workbook writers share: the Excel number format of a grid display mask, a sheet name Excel
// accepts, a cell as it is written, the check of a Sheet against a format's limits before any file is made,
// and the temporary file that becomes the target only when it is complete.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "export/sheet.h"

namespace sheet {

// The Excel number format code that shows a number as the grid's display mask does ("# ### ##0.00" gives
// "#,##0.00": Excel shows its group separator as the locale says, a blank in Polish). Literal text such as
// " %" is quoted, so that Excel does not scale the value by 100. An empty mask, or one without a digit
// placeholder, gives "" (General).
std::string excelNumberFormat(std::string_view mask);

// The name cut to 31 characters (UTF-16 units), with the characters Excel refuses in a sheet name ([]:*?/\) replaced by
// "_", and without leading or trailing apostrophes; an empty name gives "Arkusz1".
std::string excelSheetName(std::string_view name);

// The cell as it is written: a text with invalid UTF-8 repaired (a bad byte becomes U+FFFD), an empty text
// as an empty cell, a number that is not finite as the text the grid shows for it ("Nan", "+Inf", "-Inf").
Cell writtenCell(const Cell& cell);

// Number of UTF-16 units of a UTF-8 text (an invalid byte counts as one).
std::size_t utf16Length(std::string_view utf8);

// The UTF-16 units of a UTF-8 text (an invalid byte becomes U+FFFD).
std::u16string toUtf16(std::string_view utf8);

// Number of columns the sheet uses: the captions or the longest row, whichever reaches further.
std::size_t columnCount(const Sheet& sheet);

// Throws ExportError (naming `path`) when the sheet has more data rows or columns than the format holds, or a
// text longer than kMaxTextLength.
void checkLimits(const Sheet& sheet, std::size_t maxDataRows, std::size_t maxColumns, const std::string& path);

// A fresh temporary file beside the target; the writer fills tempPath() and calls commit(), which renames it
// over the target. The destructor removes the temporary file when commit() was not reached.
class TargetFile {
 public:
  // Resolves the target (folders found without regard to case) and creates the temporary file. Throws
  // ExportError(CannotCreate) when the folder is missing or not writable.
  explicit TargetFile(std::string_view path);
  ~TargetFile();
  TargetFile(const TargetFile&) = delete;
  TargetFile& operator=(const TargetFile&) = delete;

  const std::string& path() const { return path_; }
  const std::string& tempPath() const { return temp_; }

  // Writes the bytes into the temporary file. Throws ExportError(WriteFailed).
  void write(std::string_view bytes);

  // Replaces the target with the temporary file. Throws ExportError(WriteFailed).
  void commit();

 private:
  std::string path_;
  std::string temp_;
  bool committed_ = false;
};

}  // namespace sheet
