// Shared pieces of the workbook writers: number formats, sheet names, written cells, limits, the temporary
// target file.
#include "export/excel_format.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "sys/paths.h"
#include "text/encoding.h"
#include "text/numfmt.h"

namespace sheet {

namespace {

// Literal text in an Excel format: in double quotes, a quote inside escaped with "\".
std::string quoted(std::string_view lit) {
  if (lit.empty()) return {};
  std::string out = "\"";
  for (char c : lit) {
    if (c == '"') {
      // Closes the literal, adds the quote escaped with a backslash, and opens the literal again:
      // a"b becomes "a"\""b".
      out += "\"\\\"\"";
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

std::string excelSection(const text::MaskSection& s, bool minus) {
  std::string digits;
  if (s.grouped) {
    // "#,##0" with as many "0" as the mask demands.
    const int n = std::max(4, s.intMin);
    // At least four places are needed for the comma to have a digit before it. With intMin 1 this
    // is "###0", split into "#,##0"; with intMin 5 it is "00000", giving "00,000".
    std::string plain =
        std::string(static_cast<std::size_t>(n - s.intMin), '#') + std::string(static_cast<std::size_t>(s.intMin), '0');
    digits = plain.substr(0, plain.size() - 3) + "," + plain.substr(plain.size() - 3);
  } else {
    digits = s.intMin == 0 ? "#" : std::string(static_cast<std::size_t>(s.intMin), '0');
  }
  // Required decimals come first, then optional ones: fracMin 1 and fracMax 3 give ".0##". fracMin
  // must not exceed fracMax, because the difference becomes an unsigned count.
  if (s.fracMax > 0) {
    digits += '.';
    digits += std::string(static_cast<std::size_t>(s.fracMin), '0');
    digits += std::string(static_cast<std::size_t>(s.fracMax - s.fracMin), '#');
  }
  return quoted(s.prefix) + (minus ? "-" : "") + digits + quoted(s.suffix);
}

// Numbers the temporary names within this process; being atomic, it gives two threads exporting at
// once different numbers.
std::atomic<unsigned> tempCounter{0};

}  // namespace

std::string excelNumberFormat(std::string_view mask) {
  const std::vector<std::string_view> parts = text::splitMaskSections(mask);
  const text::MaskSection pos = text::readMaskSection(parts[0]);
  if (!pos.hasDigits) return {};
  std::string out = excelSection(pos, false);
  // An empty negative or zero section means "as the first section" to the grid but "show nothing" to Excel.
  const bool hasNeg = parts.size() >= 2 && text::readMaskSection(parts[1]).hasDigits;
  const bool hasZero = parts.size() >= 3 && text::readMaskSection(parts[2]).hasDigits;
  // Excel tells sections apart by position, so a zero section needs a negative one before it. When
  // the mask has none, the first section is repeated with an explicit minus, since Excel adds no
  // sign of its own to a separate negative section: "0.00;;0" becomes "0.00;-0.00;0".
  if (hasNeg || hasZero) {
    out += ';';
    out += hasNeg ? excelSection(text::readMaskSection(parts[1]), false) : excelSection(pos, true);
  }
  if (hasZero) {
    out += ';';
    out += excelSection(text::readMaskSection(parts[2]), false);
  }
  return out;
}

std::string excelSheetName(std::string_view name) {
  std::u32string cps = text::toUtf32(name);
  for (char32_t& c : cps) {
    if (c == '[' || c == ']' || c == ':' || c == '*' || c == '?' || c == '/' || c == '\\' || c < 0x20) c = '_';
  }
  while (!cps.empty() && cps.front() == '\'') cps.erase(cps.begin());
  // At most 31 UTF-16 units (a character beyond U+FFFF takes two).
  std::size_t units = 0, keep = 0;
  while (keep < cps.size() && units + (cps[keep] > 0xFFFF ? 2 : 1) <= 31) units += cps[keep++] > 0xFFFF ? 2 : 1;
  // The cut comes before the trailing apostrophes are stripped, because it can leave one at the
  // end. A two-unit character that would start at unit 31 is dropped whole, leaving 30 units.
  cps.resize(keep);
  while (!cps.empty() && cps.back() == '\'') cps.pop_back();
  // Also reached by a name made only of apostrophes.
  if (cps.empty()) return "Arkusz1";
  return text::toUtf8(cps);
}

Cell writtenCell(const Cell& cell) {
  switch (cell.kind) {
    case Cell::Kind::Empty: return Cell::empty();
    case Cell::Kind::Number:
      if (!std::isfinite(cell.number)) return Cell::ofText(text::strFixed(cell.number, 0, 0));
      return cell;
    case Cell::Kind::Text:
      if (cell.text.empty()) return Cell::empty();
      // Decoding and encoding again is what repairs the text. The .xls writer uses the result as
      // its shared string key, so texts that are equal after the repair share one entry.
      return Cell::ofText(text::toUtf8(text::toUtf32(cell.text)));
  }
  return Cell::empty();
}

// Must count as toUtf16 encodes, two units beyond U+FFFF, or the length check would not match what
// is written.
std::size_t utf16Length(std::string_view utf8) {
  std::size_t n = 0;
  for (char32_t c : text::toUtf32(utf8)) n += c > 0xFFFF ? 2 : 1;
  return n;
}

std::u16string toUtf16(std::string_view utf8) {
  std::u16string out;
  for (char32_t c : text::toUtf32(utf8)) {
    if (c > 0xFFFF) {
      // Splits the 20 bits left after the subtraction into two halves of 10. U+1F600 leaves
      // 0xF600, whose halves 0x3D and 0x200 give D83D DE00.
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::size_t columnCount(const Sheet& sheet) {
  std::size_t n = sheet.columns.size();
  for (const Row& row : sheet.rows) n = std::max(n, row.cells.size());
  return n;
}

// The .xls writer narrows row and column numbers to 16 bits and relies on this check having
// passed: 65535 data rows plus the caption row are sheet rows 0 to 65535, which just fit.
void checkLimits(const Sheet& sheet, std::size_t maxDataRows, std::size_t maxColumns, const std::string& path) {
  using Kind = ExportError::Kind;
  if (sheet.rows.size() > maxDataRows) {
    throw ExportError(Kind::TooManyRows, path,
                      "Za dużo wierszy dla tego formatu: " + std::to_string(sheet.rows.size()) + " (najwyżej " +
                          std::to_string(maxDataRows) + ")");
  }
  const std::size_t cols = columnCount(sheet);
  if (cols > maxColumns) {
    throw ExportError(
        Kind::TooManyColumns, path,
        "Za dużo kolumn dla tego formatu: " + std::to_string(cols) + " (najwyżej " + std::to_string(maxColumns) + ")");
  }
  auto checkText = [&](std::string_view s, std::size_t row, std::size_t col) {
    // A UTF-8 text of at most kMaxTextLength bytes cannot be longer; skip the count for the usual short text.
    if (s.size() > kMaxTextLength && utf16Length(s) > kMaxTextLength) {
      throw ExportError(Kind::TextTooLong, path,
                        "Tekst dłuższy niż " + std::to_string(kMaxTextLength) + " znaków w wierszu " +
                            std::to_string(row + 1) + ", kolumnie " + std::to_string(col + 1));
    }
  };
  for (std::size_t c = 0; c < sheet.columns.size(); ++c) checkText(sheet.columns[c].caption, 0, c);
  for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
    const auto& cells = sheet.rows[r].cells;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      // Row 0 is the caption row, so data row r is passed as r + 1 and the message adds one more:
      // the first data row is reported as row 2, as Excel numbers it.
      if (cells[c].kind == Cell::Kind::Text) checkText(cells[c].text, r + 1, c);
    }
  }
}

TargetFile::TargetFile(std::string_view path) : path_(sys::resolvePath(path)) {
  // O_EXCL with a name of our own: the file gets the user's usual permissions (umask), not mkstemp's 0600.
  for (int attempt = 0; attempt < 100; ++attempt) {
    // The temporary file stays in the target's folder, because rename() cannot move a file to
    // another file system.
    temp_ = path_ + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter++);
    // Creating the empty file claims the name and shows early whether the folder is writable;
    // write() opens it again by name.
    const int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return;
    }
    // Only a name already taken is worth another try with the next number. Other errors end the
    // loop with errno still set for the message below.
    if (errno != EEXIST) break;
  }
  const std::string why = std::strerror(errno);
  temp_.clear();
  throw ExportError(ExportError::Kind::CannotCreate, path_, "Nie można utworzyć pliku (" + why + ")");
}

TargetFile::~TargetFile() {
  // Also runs when write() or commit() throws in the caller, so a failed export leaves the old
  // target and removes the partial file.
  if (!committed_ && !temp_.empty()) std::remove(temp_.c_str());
}

void TargetFile::write(std::string_view bytes) {
  // Mode "wb" empties the file first, so a second call would replace the earlier bytes, not add to
  // them; the whole content has to come in one call.
  std::FILE* f = std::fopen(temp_.c_str(), "wb");
  bool ok = f != nullptr;
  if (ok) ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose() flushes what is still buffered, so a full disk may show only here. The file is closed
  // even after a short write.
  if (f != nullptr && std::fclose(f) != 0) ok = false;
  if (!ok) throw ExportError(ExportError::Kind::WriteFailed, path_, "Nie można zapisać pliku");
}

void TargetFile::commit() {
  assert(!committed_);
  // rename() replaces an existing target in one step, so a reader sees either the old file or the
  // complete new one. On failure committed_ stays false and the destructor deletes the temporary
  // file.
  if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
    throw ExportError(ExportError::Kind::WriteFailed, path_,
                      std::string("Nie można zapisać pliku (") + std::strerror(errno) + ")");
  }
  committed_ = true;
}

}  // namespace sheet
