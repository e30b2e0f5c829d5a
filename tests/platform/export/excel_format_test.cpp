// The translations both writers share: grid display masks to Excel number formats, sheet names, written cells.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "export/excel_format.h"

namespace {

struct MaskCase {
  const char* mask;
  const char* excel;
};

TEST(ExcelFormat, NumberFormatShowsWhatTheGridMaskShows) {
  const MaskCase cases[] = {
      {"", ""},                      // General
      {"# ### ##0.00", "#,##0.00"},  // the amounts of the grids: Excel groups by the locale
      {"#,##0.00", "#,##0.00"},
      {"# ##0", "#,##0"},
      {"0.00", "0.00"},
      {"0.0000", "0.0000"},
      {"0.###", "0.###"},
      {"#.##", "#.##"},
      {"#0", "0"},
      {"000", "000"},
      {"0.00 %", "0.00\" %\""},  // "%" is text to the grid: quoted, so Excel does not scale
      {"#0 %", "0\" %\""},
      {"zł 0.00", "\"zł \"0.00"},
      {"0.00 \"x\"", "0.00\" \"\\\"\"x\"\\\"\"\""},  // a quote inside literal text
      {"# ##0.00;(# ##0.00)", "#,##0.00;\"(\"#,##0.00\")\""},
      {"0.00;;-", "0.00"},          // empty negative and zero sections: as the first one
      {"0.00;;0", "0.00;-0.00;0"},  // an empty negative section before a zero section
      {"abc", ""},                  // no digit placeholder: General
  };
  for (const auto& c : cases) EXPECT_EQ(sheet::excelNumberFormat(c.mask), c.excel) << "mask \"" << c.mask << "\"";
}

TEST(ExcelFormat, SheetNamesExcelAccepts) {
  const std::pair<const char*, const char*> cases[] = {
      {"Noty", "Noty"},
      {" Analiza dzienników ", " Analiza dzienników "},
      {"a/b\\c:d*e?f[g]h", "a_b_c_d_e_f_g_h"},
      {"'Konta'", "Konta"},
      {"", "Arkusz1"},
      {"'", "Arkusz1"},
      {"Zestawienie obrotów i sald kont syntetycznych", "Zestawienie obrotów i sald kont"},  // 31 characters
      {"ąąąąąąąąąąąąąąąąąąąąąąąąąąąąąąąąąą", "ąąąąąąąąąąąąąąąąąąąąąąąąąąąąąąą"},
      {"123456789012345678901234567890😀", "123456789012345678901234567890"},  // 31 UTF-16 units
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(sheet::excelSheetName(in), out) << in;
}

TEST(ExcelFormat, WrittenCells) {
  using sheet::Cell;
  EXPECT_EQ(sheet::writtenCell(Cell::ofText("")).kind, Cell::Kind::Empty);
  const Cell bad =
      sheet::writtenCell(Cell::ofText("a\xFF"
                                      "b"));
  EXPECT_EQ(bad.text,
            "a\xEF\xBF\xBD"
            "b");
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(sheet::writtenCell(Cell::ofNumber(std::nan(""))).text, "Nan");
  EXPECT_EQ(sheet::writtenCell(Cell::ofNumber(-inf)).text, "-Inf");
  EXPECT_EQ(sheet::writtenCell(Cell::ofNumber(2.5, "0.00")).number, 2.5);
  EXPECT_EQ(sheet::utf16Length("aą😀"), 4u);
  EXPECT_EQ(sheet::toUtf16("ą😀"), (std::u16string{0x0105, 0xD83D, 0xDE00}));
}

}  // namespace
