// The .xls writer: the Sheet as an Excel 97-2003 workbook, that is BIFF8 records in the stream "Workbook" of
// a compound document (compound_file.h). No library for this exists here, so the records are written by us.
//
// A record is a 2-byte type, a 2-byte length and at most 8224 bytes of data (little-endian throughout). The
// stream holds two substreams, each from a BOF to an EOF record:
//
// Workbook globals
//   BOF (0x0809)            version 0x0600, type 0x0005 (globals)
//   INTERFACEHDR, MMS, INTERFACEEND, WRITEACCESS     the usual prologue (WRITEACCESS padded to 112 bytes)
//   CODEPAGE (0x0042)       1200: strings are UTF-16LE
//   DSF, TABID, WINDOWPROTECT, PROTECT, PASSWORD, BACKUP, HIDEOBJ
//   WINDOW1 (0x003D)        the workbook window, first sheet active
//   DATEMODE, PRECISION, REFRESHALL, BOOKBOOL
//   FONT (0x0031) x5        Arial 10: fonts 0-3 regular, font 5 bold (index 4 does not exist in BIFF)
//   FORMAT (0x041E)         one per number format code used, indexes from 164
//   XF (0x00E0)             0-14 style XFs, 15 the default cell XF, 16.. one per (bold, number format) used
//   STYLE (0x0293)          the built-in Normal style on XF 0
//   USESELFS
//   BOUNDSHEET (0x0085)     the sheet: stream offset of its BOF, visible worksheet, its name
//   SST (0x00FC)            shared strings: references, unique count, then each text (length, flags 0x01,
//                           UTF-16LE units); over 8224 bytes the table goes on in CONTINUE (0x003C) records,
//                           a text split between records goes on after a flags byte; a text's 3-byte header
//                           and its first character are never split
//   EXTSST (0x00FF)         every n-th text's stream offset and its offset inside its record (n >= 8)
//   EOF (0x000A)
// Worksheet
//   BOF                     type 0x0010 (worksheet)
//   INDEX (0x020B)          rows written and the stream offsets of the DBCELL records
//   CALCMODE, CALCCOUNT, REFMODE, ITERATION, DELTA, SAVERECALC, PRINTHEADERS, PRINTGRIDLINES, GRIDSET
//   GUTS (0x0080)           outline levels in use
//   DEFAULTROWHEIGHT, WSBOOL (outline symbols above the detail rows)
//   DEFCOLWIDTH, COLINFO (0x007D) per column with a width (1/256 of a character, padding included)
//   DIMENSIONS (0x0200)     used rows and columns
//   blocks of 32 rows: ROW (0x0208) records with the outline level, then their cells: NUMBER (0x0203,
//                           an IEEE double), LABELSST (0x00FD, an index into the SST), BLANK (0x0201, an empty
//                           cell of a bold row); then DBCELL (0x00D7) with the offsets of the block
//   WINDOW2 (0x023E)        grid lines, outline symbols, the sheet selected
//   EOF
//
// The caption row is sheet row 0; data row i is sheet row i + 1. A ROW record is written for every sheet row.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "export/bytes.h"
#include "export/compound_file.h"
#include "export/excel_format.h"
#include "export/sheet.h"

namespace sheet {

namespace {

constexpr std::size_t kMaxRecordData = 8224;
constexpr std::uint16_t kFirstCustomFormat = 164;
constexpr std::uint16_t kDefaultCellXf = 15;
constexpr std::uint16_t kRegularFont = 0;
constexpr std::uint16_t kBoldFont = 5;
constexpr std::size_t kRowsPerBlock = 32;

namespace rec {
constexpr std::uint16_t kBof = 0x0809, kEof = 0x000A, kInterfaceHdr = 0x00E1, kMms = 0x00C1, kInterfaceEnd = 0x00E2,
                        kWriteAccess = 0x005C, kCodepage = 0x0042, kDsf = 0x0161, kTabId = 0x013D,
                        kWindowProtect = 0x0019, kProtect = 0x0012, kPassword = 0x0013, kBackup = 0x0040,
                        kHideObj = 0x008D, kWindow1 = 0x003D, kDateMode = 0x0022, kPrecision = 0x000E,
                        kRefreshAll = 0x01B7, kBookBool = 0x00DA, kFont = 0x0031, kFormat = 0x041E, kXf = 0x00E0,
                        kStyle = 0x0293, kUseSelfs = 0x0160, kBoundSheet = 0x0085, kSst = 0x00FC, kContinue = 0x003C,
                        kExtSst = 0x00FF, kIndex = 0x020B, kCalcMode = 0x000D, kCalcCount = 0x000C, kRefMode = 0x000F,
                        kIteration = 0x0011, kDelta = 0x0010, kSaveRecalc = 0x005F, kPrintHeaders = 0x002A,
                        kPrintGridlines = 0x002B, kGridSet = 0x0082, kGuts = 0x0080, kDefaultRowHeight = 0x0225,
                        kWsBool = 0x0081, kDefColWidth = 0x0055, kColInfo = 0x007D, kDimensions = 0x0200, kRow = 0x0208,
                        kNumber = 0x0203, kLabelSst = 0x00FD, kBlank = 0x0201, kDbCell = 0x00D7, kWindow2 = 0x023E;
}  // namespace rec

// Record framing on a Bytes buffer: begin() writes the header, end() fills in the length.
std::size_t begin(Bytes& out, std::uint16_t type) {
  const std::size_t at = out.size();
  out.u16(type);
  out.u16(0);
  return at;
}

void end(Bytes& out, std::size_t at) {
  const std::size_t len = out.size() - at - 4;
  assert(len <= kMaxRecordData);
  out.u16At(at + 2, static_cast<std::uint16_t>(len));
}

void record16(Bytes& out, std::uint16_t type, std::uint16_t value) {
  const auto at = begin(out, type);
  out.u16(value);
  end(out, at);
}

void utf16(Bytes& out, std::u16string_view s) {
  for (char16_t c : s) out.u16(c);
}

void bof(Bytes& out, std::uint16_t substream) {
  const auto at = begin(out, rec::kBof);
  out.u16(0x0600);     // BIFF8
  out.u16(substream);  // 0x0005 globals, 0x0010 worksheet
  out.u16(0x0DBB);     // build
  out.u16(0x07CC);     // build year
  out.u32(0);          // file history flags
  out.u32(0x0006);     // lowest BIFF version that can read all records
  end(out, at);
}

void eof(Bytes& out) { end(out, begin(out, rec::kEof)); }

// A cell ready for its record.
struct XlsCell {
  std::uint16_t col;
  std::uint16_t xf;
  Cell::Kind kind;
  std::uint32_t sst;  // Text
  double number;      // Number
};

struct XlsRow {
  std::vector<XlsCell> cells;
  std::uint8_t level = 0;
};

class XlsWriter {
 public:
  explicit XlsWriter(const Sheet& sheet) : sheet_(sheet) {}

  std::string workbookStream() {
    prepare();
    Bytes out;
    std::size_t sheetOffsetAt = 0;
    globals(out, sheetOffsetAt);
    out.u32At(sheetOffsetAt, static_cast<std::uint32_t>(out.size()));
    worksheet(out);
    return out.take();
  }

 private:
  // Collects the formats, XFs, shared strings and cells of the sheet.
  void prepare() {
    cols_ = columnCount(sheet_);
    const bool anything = cols_ > 0 || !sheet_.rows.empty();
    if (!anything) return;
    rows_.resize(sheet_.rows.size() + 1);
    for (std::size_t c = 0; c < sheet_.columns.size(); ++c)
      add(rows_[0], c, Cell::ofText(sheet_.columns[c].caption), true);
    for (std::size_t r = 0; r < sheet_.rows.size(); ++r) {
      const Row& row = sheet_.rows[r];
      assert(row.outlineLevel >= 0 && row.outlineLevel <= 7);
      XlsRow& out = rows_[r + 1];
      out.level = static_cast<std::uint8_t>(std::clamp(row.outlineLevel, 0, 7));
      maxLevel_ = std::max<int>(maxLevel_, out.level);
      for (std::size_t c = 0; c < row.cells.size(); ++c) add(out, c, row.cells[c], row.bold);
    }
  }

  void add(XlsRow& row, std::size_t col, const Cell& original, bool bold) {
    const Cell cell = writtenCell(original);
    XlsCell x{static_cast<std::uint16_t>(col), 0, cell.kind, 0, 0};
    switch (cell.kind) {
      case Cell::Kind::Empty:
        if (!bold) return;
        x.xf = xf(true, {});
        break;
      case Cell::Kind::Number:
        x.number = cell.number;
        x.xf = xf(bold, excelNumberFormat(cell.format));
        break;
      case Cell::Kind::Text: {
        auto [it, isNew] = sstIndex_.try_emplace(cell.text, static_cast<std::uint32_t>(sst_.size()));
        if (isNew) sst_.push_back(toUtf16(cell.text));
        x.sst = it->second;
        ++sstTotal_;
        x.xf = xf(bold, {});
        break;
      }
    }
    row.cells.push_back(x);
  }

  std::uint16_t xf(bool bold, const std::string& numFormat) {
    if (!bold && numFormat.empty()) return kDefaultCellXf;
    std::uint16_t fmt = 0;
    if (!numFormat.empty()) {
      auto [it, isNew] =
          formats_.try_emplace(numFormat, static_cast<std::uint16_t>(kFirstCustomFormat + formats_.size()));
      if (isNew) formatOrder_.push_back(numFormat);
      fmt = it->second;
    }
    const std::uint32_t key = (bold ? 0x10000u : 0u) | fmt;
    auto [it, isNew] = xfIndex_.try_emplace(key, static_cast<std::uint16_t>(kDefaultCellXf + 1 + cellXfs_.size()));
    if (isNew) cellXfs_.push_back({bold ? kBoldFont : kRegularFont, fmt});
    return it->second;
  }

  // --- Workbook globals ---------------------------------------------------------------------------------

  void globals(Bytes& out, std::size_t& sheetOffsetAt) {
    bof(out, 0x0005);
    record16(out, rec::kInterfaceHdr, 1200);
    record16(out, rec::kMms, 0);
    end(out, begin(out, rec::kInterfaceEnd));
    {
      const auto at = begin(out, rec::kWriteAccess);
      const std::u16string user = u"qjp";
      out.u16(static_cast<std::uint16_t>(user.size()));
      out.u8(1);
      utf16(out, user);
      while (out.size() - at - 4 < 112) out.u8(' ');
      end(out, at);
    }
    record16(out, rec::kCodepage, 1200);
    record16(out, rec::kDsf, 0);
    record16(out, rec::kTabId, 1);
    record16(out, rec::kWindowProtect, 0);
    record16(out, rec::kProtect, 0);
    record16(out, rec::kPassword, 0);
    record16(out, rec::kBackup, 0);
    record16(out, rec::kHideObj, 0);
    {
      const auto at = begin(out, rec::kWindow1);
      out.u16(0x0168);  // left, top, width, height in 1/20 pt
      out.u16(0x001E);
      out.u16(0x3A5C);
      out.u16(0x23BE);
      out.u16(0x0038);  // horizontal and vertical scroll bars, sheet tabs
      out.u16(0);       // active sheet
      out.u16(0);       // first visible tab
      out.u16(1);       // selected sheets
      out.u16(0x0258);  // width of the tab bar, 1/1000 of the window
      end(out, at);
    }
    record16(out, rec::kDateMode, 0);
    record16(out, rec::kPrecision, 1);
    record16(out, rec::kRefreshAll, 0);
    record16(out, rec::kBookBool, 0);
    for (int i = 0; i < 4; ++i) font(out, false);
    font(out, true);
    for (const std::string& code : formatOrder_) {
      const auto at = begin(out, rec::kFormat);
      const std::u16string s = toUtf16(code);
      out.u16(formats_.at(code));
      out.u16(static_cast<std::uint16_t>(s.size()));
      out.u8(1);
      utf16(out, s);
      end(out, at);
    }
    // Style XFs 0-14 as Excel writes them, then the default cell XF 15.
    styleXf(out, 0, 0x00);
    for (int i = 1; i <= 14; ++i) styleXf(out, i <= 2 ? 1 : (i <= 4 ? 2 : 0), 0xF4);
    cellXf(out, kRegularFont, 0, 0x00);
    // A cell XF states its font and number format (0x0C) so that no reader takes them from the style.
    for (const auto& [fontIndex, fmt] : cellXfs_) cellXf(out, fontIndex, fmt, 0x0C);
    {
      const auto at = begin(out, rec::kStyle);
      out.u16(0x8000);  // built-in style on XF 0
      out.u8(0);        // Normal
      out.u8(0xFF);
      end(out, at);
    }
    record16(out, rec::kUseSelfs, 1);
    {
      const auto at = begin(out, rec::kBoundSheet);
      sheetOffsetAt = out.size();
      out.u32(0);  // filled in when the worksheet's offset is known
      out.u8(0);   // visible
      out.u8(0);   // worksheet
      const std::u16string name = toUtf16(excelSheetName(sheet_.name));
      out.u8(static_cast<std::uint8_t>(name.size()));
      out.u8(1);
      utf16(out, name);
      end(out, at);
    }
    sharedStrings(out);
    eof(out);
  }

  static void font(Bytes& out, bool bold) {
    const auto at = begin(out, rec::kFont);
    out.u16(200);                // height 10 pt in 1/20 pt
    out.u16(bold ? 0x0001 : 0);  // the old bold flag (readers of older versions look at it), not italic
    out.u16(0x7FFF);             // automatic colour
    out.u16(bold ? 700 : 400);
    out.u16(0);  // no super- or subscript
    out.u8(0);   // no underline
    out.u8(0);   // family
    out.u8(0);   // character set
    out.u8(0);
    const std::u16string name = u"Arial";
    out.u8(static_cast<std::uint8_t>(name.size()));
    out.u8(1);
    utf16(out, name);
    end(out, at);
  }

  static void xfRecord(Bytes& out, std::uint16_t fontIndex, std::uint16_t fmt, std::uint16_t typeProt,
                       std::uint8_t used) {
    const auto at = begin(out, rec::kXf);
    out.u16(fontIndex);
    out.u16(fmt);
    out.u16(typeProt);  // locked; a style XF has the style bit and parent 0xFFF
    out.u8(0x20);       // general horizontal alignment, bottom aligned
    out.u8(0);          // no rotation
    out.u8(0);          // no indent
    out.u8(used);       // attributes this XF sets itself
    out.u32(0);         // no borders
    out.u32(0);
    out.u16(0x20C0);  // no pattern; automatic pattern colours (64, 65)
    end(out, at);
  }
  static void styleXf(Bytes& out, std::uint16_t fontIndex, std::uint8_t used) {
    xfRecord(out, fontIndex, 0, 0xFFF5, used);
  }
  static void cellXf(Bytes& out, std::uint16_t fontIndex, std::uint16_t fmt, std::uint8_t used) {
    xfRecord(out, fontIndex, fmt, 0x0001, used);
  }

  void sharedStrings(Bytes& out) {
    const std::size_t unique = sst_.size();
    std::size_t perBucket = std::max<std::size_t>(8, (unique + 127) / 128);
    struct Bucket {
      std::uint32_t streamPos;
      std::uint16_t inRecord;
    };
    std::vector<Bucket> buckets;

    std::size_t at = begin(out, rec::kSst);
    out.u32(sstTotal_);
    out.u32(static_cast<std::uint32_t>(unique));
    auto room = [&] { return kMaxRecordData - (out.size() - at - 4); };
    auto nextRecord = [&] {
      end(out, at);
      at = begin(out, rec::kContinue);
    };
    for (std::size_t i = 0; i < unique; ++i) {
      const std::u16string& s = sst_[i];
      assert(!s.empty());
      if (room() < 3 + 2) nextRecord();
      if (i % perBucket == 0) {
        buckets.push_back({static_cast<std::uint32_t>(out.size()), static_cast<std::uint16_t>(out.size() - at)});
      }
      out.u16(static_cast<std::uint16_t>(s.size()));
      out.u8(0x01);  // UTF-16 units, no rich text, no phonetic data
      std::size_t k = 0;
      while (k < s.size()) {
        std::size_t n = std::min(room() / 2, s.size() - k);
        // Keep a surrogate pair together.
        if (n > 0 && k + n < s.size() && s[k + n - 1] >= 0xD800 && s[k + n - 1] <= 0xDBFF) --n;
        if (n == 0) {
          nextRecord();
          out.u8(0x01);  // the rest of a split text starts with its flags
          continue;
        }
        utf16(out, std::u16string_view(s).substr(k, n));
        k += n;
      }
    }
    end(out, at);

    const auto ext = begin(out, rec::kExtSst);
    out.u16(static_cast<std::uint16_t>(perBucket));
    for (const Bucket& b : buckets) {
      out.u32(b.streamPos);
      out.u16(b.inRecord);
      out.u16(0);
    }
    end(out, ext);
  }

  // --- Worksheet ----------------------------------------------------------------------------------------

  void worksheet(Bytes& out) {
    const std::size_t rowCount = rows_.size();
    const std::size_t blocks = (rowCount + kRowsPerBlock - 1) / kRowsPerBlock;
    bof(out, 0x0010);
    const auto index = begin(out, rec::kIndex);
    out.u32(0);
    out.u32(0);                                     // first row
    out.u32(static_cast<std::uint32_t>(rowCount));  // last row + 1
    const std::size_t defColWidthAt = out.size();
    out.u32(0);  // DEFCOLWIDTH's offset, filled in below
    const std::size_t dbCellsAt = out.size();
    for (std::size_t b = 0; b < blocks; ++b) out.u32(0);  // DBCELL offsets, filled in below
    end(out, index);

    calculationSettings(out);
    sheetSettings(out);
    out.u32At(defColWidthAt, static_cast<std::uint32_t>(out.size()));
    record16(out, rec::kDefColWidth, 8);
    columnWidths(out);
    dimensions(out, rowCount);
    for (std::size_t b = 0; b < blocks; ++b) {
      out.u32At(dbCellsAt + 4 * b, static_cast<std::uint32_t>(
                                       rowBlock(out, b * kRowsPerBlock, std::min(rowCount, (b + 1) * kRowsPerBlock))));
    }
    window(out);
    eof(out);
  }

  static void calculationSettings(Bytes& out) {
    record16(out, rec::kCalcMode, 1);
    record16(out, rec::kCalcCount, 100);
    record16(out, rec::kRefMode, 1);
    record16(out, rec::kIteration, 0);
    const auto at = begin(out, rec::kDelta);
    out.f64(0.001);
    end(out, at);
    record16(out, rec::kSaveRecalc, 1);
  }

  void sheetSettings(Bytes& out) const {
    record16(out, rec::kPrintHeaders, 0);
    record16(out, rec::kPrintGridlines, 0);
    record16(out, rec::kGridSet, 1);
    {
      const auto at = begin(out, rec::kGuts);
      out.u16(0);  // gutter widths: Excel computes them
      out.u16(0);
      out.u16(static_cast<std::uint16_t>(maxLevel_ > 0 ? maxLevel_ + 1 : 0));  // row outline levels shown
      out.u16(0);
      end(out, at);
    }
    {
      const auto at = begin(out, rec::kDefaultRowHeight);
      out.u16(0);
      out.u16(0x00FF);  // 12.75 pt
      end(out, at);
    }
    // Automatic page breaks, outline symbols shown (0x0400), summary columns right of their details (0x0080);
    // summary rows above their details (0x0040 left clear), as a grid shows a group header above its rows.
    record16(out, rec::kWsBool, 0x0481);
  }

  // A COLINFO record for each column given a width.
  void columnWidths(Bytes& out) const {
    for (std::size_t c = 0; c < sheet_.columns.size(); ++c) {
      const double width = sheet_.columns[c].width;
      if (!(width > 0)) continue;
      const auto at = begin(out, rec::kColInfo);
      out.u16(static_cast<std::uint16_t>(c));
      out.u16(static_cast<std::uint16_t>(c));
      // Excel's width in 1/256 of a digit, with the cell padding (5 pixels of a 7-pixel digit) included.
      const double units = std::min(255.0, width + 5.0 / 7.0) * 256.0;
      out.u16(static_cast<std::uint16_t>(std::lround(units)));
      out.u16(kDefaultCellXf);
      out.u16(0);
      out.u16(0);
      end(out, at);
    }
  }

  void dimensions(Bytes& out, std::size_t rowCount) const {
    const auto at = begin(out, rec::kDimensions);
    out.u32(0);
    out.u32(static_cast<std::uint32_t>(rowCount));
    out.u16(0);
    out.u16(static_cast<std::uint16_t>(cols_));
    out.u16(0);
    end(out, at);
  }

  static void window(Bytes& out) {
    const auto at = begin(out, rec::kWindow2);
    // Grid lines, row and column headings, zeros, automatic grid colour, outline symbols, selected, shown.
    out.u16(0x06B6);
    out.u16(0);     // top row
    out.u16(0);     // left column
    out.u32(0x40);  // grid colour: automatic
    out.u16(0);
    out.u16(0);
    out.u32(0);
    end(out, at);
  }

  // Writes rows [first, last): their ROW records, their cells, and the block's DBCELL. Returns the DBCELL's
  // stream offset.
  std::size_t rowBlock(Bytes& out, std::size_t first, std::size_t last) {
    const std::size_t firstRowAt = out.size();
    for (std::size_t r = first; r < last; ++r) {
      const XlsRow& row = rows_[r];
      const auto at = begin(out, rec::kRow);
      out.u16(static_cast<std::uint16_t>(r));
      out.u16(row.cells.empty() ? 0 : row.cells.front().col);
      out.u16(row.cells.empty() ? 0 : static_cast<std::uint16_t>(row.cells.back().col + 1));
      out.u16(0x00FF);  // height: default
      out.u16(0);
      out.u16(0);
      out.u32(0x0100u | row.level);  // outline level; bit 8 is always set
      end(out, at);
    }
    // Offsets of each row's first cell: the first from the end of the first ROW record, then each from the
    // previous row's first cell.
    std::vector<std::uint16_t> offsets;
    std::size_t previous = firstRowAt + 20;
    for (std::size_t r = first; r < last; ++r) {
      offsets.push_back(static_cast<std::uint16_t>(out.size() - previous));
      previous = out.size();
      for (const XlsCell& cell : rows_[r].cells) writeCell(out, static_cast<std::uint16_t>(r), cell);
    }
    const std::size_t dbCellAt = out.size();
    const auto at = begin(out, rec::kDbCell);
    out.u32(static_cast<std::uint32_t>(dbCellAt - firstRowAt));
    for (std::uint16_t o : offsets) out.u16(o);
    end(out, at);
    return dbCellAt;
  }

  static void writeCell(Bytes& out, std::uint16_t row, const XlsCell& cell) {
    switch (cell.kind) {
      case Cell::Kind::Number: {
        const auto at = begin(out, rec::kNumber);
        out.u16(row);
        out.u16(cell.col);
        out.u16(cell.xf);
        out.f64(cell.number);
        end(out, at);
        break;
      }
      case Cell::Kind::Text: {
        const auto at = begin(out, rec::kLabelSst);
        out.u16(row);
        out.u16(cell.col);
        out.u16(cell.xf);
        out.u32(cell.sst);
        end(out, at);
        break;
      }
      case Cell::Kind::Empty: {
        const auto at = begin(out, rec::kBlank);
        out.u16(row);
        out.u16(cell.col);
        out.u16(cell.xf);
        end(out, at);
        break;
      }
    }
  }

  const Sheet& sheet_;
  std::size_t cols_ = 0;
  int maxLevel_ = 0;
  std::vector<XlsRow> rows_;
  std::vector<std::u16string> sst_;
  std::unordered_map<std::string, std::uint32_t> sstIndex_;
  std::uint32_t sstTotal_ = 0;
  std::map<std::string, std::uint16_t> formats_;
  std::vector<std::string> formatOrder_;
  std::map<std::uint32_t, std::uint16_t> xfIndex_;
  struct CellXf {
    std::uint16_t font, format;
  };
  std::vector<CellXf> cellXfs_;
};

}  // namespace

void writeXls(const Sheet& sheet, std::string_view path) {
  const std::string target = sys::resolvePath(path);
  checkLimits(sheet, kXlsMaxDataRows, kXlsMaxColumns, target);
  const std::string stream = XlsWriter(sheet).workbookStream();
  if (stream.size() > kMaxCompoundStream) {
    throw ExportError(ExportError::Kind::WriteFailed, target, "Skoroszyt za duży dla formatu Excel 97-2003");
  }
  TargetFile file(path);
  file.write(compoundFile("Workbook", stream));
  file.commit();
}

}  // namespace sheet
