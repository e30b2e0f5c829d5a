// The sheet model's small pieces: cell makers, the pixel-to-character width, the export error.
#include "export/sheet.h"

#include <algorithm>

namespace sheet {

Cell Cell::ofNumber(double value, std::string mask) {
  Cell c;
  c.kind = Kind::Number;
  c.number = value;
  c.format = std::move(mask);
  return c;
}

Cell Cell::ofText(std::string utf8) {
  Cell c;
  c.kind = Kind::Text;
  c.text = std::move(utf8);
  return c;
}

double widthFromPixels(int pixels) { return std::max(0.0, (pixels - 5) / 7.0); }

ExportError::ExportError(Kind kind, const std::string& path, const std::string& reason)
    : sys::FileError(path, reason), kind_(kind) {}

}  // namespace sheet
