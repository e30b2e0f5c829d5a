// The two workbook writers, read back by independent readers: xlrd for .xls, openpyxl for .xlsx. Every
// content test runs for both formats.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "TempFolder.h"
#include "export/sheet.h"
#include "readback.h"
#include "sys/files.h"
#include "sys/paths.h"

namespace {

using sheet::Cell;
using sheet::Column;
using sheet::ExportError;
using sheet::Row;
using sheet::Sheet;

struct Format {
  const char* name;
  const char* extension;
  std::function<void(const Sheet&, std::string_view)> write;
};

void PrintTo(const Format& f, std::ostream* os) { *os << f.name; }

const Format kXls{"Xls", ".xls", [](const Sheet& s, std::string_view p) { sheet::writeXls(s, p); }};
const Format kXlsx{"Xlsx", ".xlsx", [](const Sheet& s, std::string_view p) { sheet::writeXlsx(s, p); }};

class Workbook : public ::testing::TestWithParam<Format> {
 protected:
  std::string write(const Sheet& s, const std::string& base = "Rejestry") {
    const std::string path = tmp.file(base + GetParam().extension);
    GetParam().write(s, path);
    return path;
  }
  // Names in the folder (to see that no temporary file stays behind).
  std::vector<std::string> folder() const { return sys::listFolder(tmp.path()); }

  TempFolder tmp;
};

Row row(std::vector<Cell> cells, int level = 0, bool bold = false) {
  Row r;
  r.cells = std::move(cells);
  r.outlineLevel = level;
  r.bold = bold;
  return r;
}

Cell num(double v, std::string mask = {}) { return Cell::ofNumber(v, std::move(mask)); }
Cell txt(std::string s) { return Cell::ofText(std::move(s)); }

// A grouped journal view: month header, its documents, the lines of one document, a footer with sums.
Sheet journalView() {
  Sheet s;
  s.name = " Analiza dzienników ";
  s.columns = {{"Lp", 5}, {" Dowód", 12}, {"Tekst nagłówka", 30}, {" NETTO", 0}, {"Kurs", 8}};
  s.rows = {
      row({txt("Mc Rej : 01")}, 0, true),
      row({num(1), txt("01/01/FZ"), txt("Zakup paliwa – stacja „Orlen” & myjnia"), num(1234.5, "# ### ##0.00"),
           num(4.2913, "0.0000")},
          1),
      row({num(2), txt("01/02/FS"), txt("Sprzedaż <usług> \"IT\" 'serwis'"), num(-1234567.891, "# ### ##0.00"),
           num(0, "0.00")},
          1),
      row({Cell::empty(), txt("Wn 402-1"), txt("Opis\npozycji\tz tabulatorem"), num(0.01, "# ### ##0.00")}, 2),
      row({Cell::empty(), txt("ZAŻÓŁĆ GĘŚLĄ JAŹŃ"), txt("zażółć gęślą jaźń"), num(99999999999.99, "# ### ##0.00")}, 2),
      row({num(3), txt(""), txt("_x0041_ zostaje tekstem; 😀 poza BMP"), num(7.5, "0.00 %"), num(12)}, 1),
      row({}, 1),
      row({txt("Suma"), Cell::empty(), Cell::empty(), num(-1233333.381, "# ### ##0.00")}, 0, true),
  };
  return s;
}

// For .xls: the offsets Excel uses and xlrd does not read (EXTSST, INDEX, DBCELL), checked independently.
void expectSoundIndexes(const std::string& path) {
  if (path.size() < 4 || path.substr(path.size() - 4) != ".xls") return;
  EXPECT_EQ(runScript("check_biff.py", "'" + path + "'"), "ok\n");
}

TEST_P(Workbook, CellsCaptionsFormatsAndOutlineReadBack) {
  const Sheet s = journalView();
  const std::string path = write(s);
  const ReadBack rb = readBack(path);
  expectSameSheet(s, rb);
  // Spot checks that do not go through the shared helpers.
  EXPECT_EQ(rb.sheetName, " Analiza dzienników ");
  EXPECT_EQ(rb.cells.at({0, 1}).text, " Dowód");
  EXPECT_TRUE(rb.cells.at({0, 1}).bold);
  EXPECT_EQ(rb.cells.at({2, 2}).text, "Zakup paliwa – stacja „Orlen” & myjnia");
  EXPECT_EQ(rb.cells.at({2, 3}).number, 1234.5);
  EXPECT_EQ(rb.cells.at({2, 3}).format, "#,##0.00");
  EXPECT_EQ(rb.cells.at({6, 2}).text, "_x0041_ zostaje tekstem; 😀 poza BMP");
  EXPECT_EQ(rb.cells.count({6, 1}), 0u) << "an empty text is an empty cell";
  EXPECT_EQ(rb.levels.at(4), 2);
  EXPECT_TRUE(rb.cells.at({8, 0}).bold);
  EXPECT_EQ(folder(), std::vector<std::string>{sys::fileName(path)});
}

TEST_P(Workbook, SharedStringsBeyondOneRecord) {
  // Over 8224 bytes of distinct texts, each repeated, and long texts that cross record boundaries at Polish
  // letters and at a character beyond U+FFFF (two UTF-16 units that must stay together).
  Sheet s;
  s.name = "Teksty";
  s.columns = {{"Opis"}, {"Powtórzony"}};
  for (int i = 0; i < 600; ++i) {
    s.rows.push_back(row({txt("Pozycja księgowa nr " + std::to_string(i) + " – ąćęłńóśźż"), txt("Wn/Ma")}));
  }
  std::string longText;
  while (longText.size() < 30000) longText += "Łódź😀ż";
  s.rows.push_back(row({txt(longText), txt(longText.substr(0, 9001))}));
  std::string odd = "x";
  for (int i = 0; i < 5000; ++i) odd += "😀";
  s.rows.push_back(row({txt(odd), txt("Wn/Ma")}));
  const std::string path = write(s);
  expectSameSheet(s, readBack(path));
  expectSoundIndexes(path);
}

TEST_P(Workbook, TwentyThousandRows) {
  Sheet s;
  s.name = "Noty";
  s.columns = {{" Lp", 6}, {" Kwota", 14}, {" Opis pozycji", 40}, {"Konto"}};
  for (int i = 0; i < 20000; ++i) {
    // Amounts as the grid holds them: whole cents.
    s.rows.push_back(row({num(i + 1), num((i * 37 % 100000 - 25000) / 100.0, "# ### ##0.00"),
                          txt("Opis pozycji " + std::to_string(i)), txt(i % 2 ? "201-1" : "202-2")},
                         i % 10 == 0 ? 0 : 1, i % 10 == 0));
  }
  const std::string path = write(s);
  const ReadBack rb = readBack(path);
  EXPECT_EQ(rb.rows, 20001);
  expectSameSheet(s, rb);
  expectSoundIndexes(path);
}

TEST_P(Workbook, CaptionsOnlyAndNothingAtAll) {
  Sheet captions;
  captions.name = "Kontrahenci";
  captions.columns = {{"NAZWASKR", 20}, {"KOD"}, {"MIASTO"}};
  ReadBack rb = readBack(write(captions));
  expectSameSheet(captions, rb);
  EXPECT_EQ(rb.rows, 1);

  const Sheet nothing;
  rb = readBack(write(nothing, "Pusty"));
  EXPECT_EQ(rb.sheetName, "Arkusz1");
  EXPECT_EQ(rb.rows, 0);
  EXPECT_TRUE(rb.cells.empty());
}

TEST_P(Workbook, ReplacesAnExistingFileAndFindsFoldersWithoutRegardToCase) {
  ASSERT_TRUE(sys::forceDirectories(tmp.file("FK/Dokumenty")));
  const std::string actual = tmp.file("FK/Dokumenty/REJESTRY") + GetParam().extension;
  sys::writeFileBytes(actual, "stary plik");
  Sheet s;
  s.columns = {{"A"}};
  s.rows = {row({num(1)})};
  // The save dialog's name comes upper-cased: the folder is found as it is on disk.
  GetParam().write(s, tmp.file("FK/DOKUMENTY/REJESTRY") + GetParam().extension);
  expectSameSheet(s, readBack(actual));
  EXPECT_EQ(sys::listFolder(tmp.file("FK/Dokumenty")).size(), 1u);
}

// Each failure names the file, and leaves the target as it was: absent, or the previous file.
TEST_P(Workbook, FailuresNameTheFileAndLeaveTheTargetAsItWas) {
  const std::string ext = GetParam().extension;
  const std::string target = tmp.file("Konta" + ext);
  sys::writeFileBytes(target, "poprzedni eksport");
  const std::size_t maxRows = ext == std::string(".xls") ? sheet::kXlsMaxDataRows : sheet::kXlsxMaxDataRows;
  const std::size_t maxCols = ext == std::string(".xls") ? sheet::kXlsMaxColumns : sheet::kXlsxMaxColumns;

  struct Case {
    const char* what;
    std::function<Sheet()> make;
    ExportError::Kind kind;
  };
  const std::vector<Case> cases = {
      {"one row too many",
       [&] {
         Sheet s;
         s.rows.resize(maxRows + 1);
         return s;
       },
       ExportError::Kind::TooManyRows},
      {"one column too many in a row",
       [&] {
         Sheet s;
         s.rows = {row(std::vector<Cell>(maxCols + 1, num(1)))};
         return s;
       },
       ExportError::Kind::TooManyColumns},
      {"one caption too many",
       [&] {
         Sheet s;
         s.columns.resize(maxCols + 1);
         return s;
       },
       ExportError::Kind::TooManyColumns},
      {"a text one character too long",
       [&] {
         Sheet s;
         s.rows = {row({txt(std::string(sheet::kMaxTextLength, 'a') + "ą")})};
         return s;
       },
       ExportError::Kind::TextTooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      GetParam().write(c.make(), target);
      ADD_FAILURE() << "no error";
    } catch (const ExportError& e) {
      EXPECT_EQ(e.kind(), c.kind);
      EXPECT_EQ(e.path(), target);
      EXPECT_NE(std::string(e.what()).find(target), std::string::npos) << e.what();
    }
    EXPECT_EQ(sys::readFileBytes(target), "poprzedni eksport");
    EXPECT_EQ(folder(), std::vector<std::string>{"Konta" + ext});
  }

  // A text of exactly the longest length is written.
  Sheet longest;
  longest.rows = {row({txt(std::string(sheet::kMaxTextLength - 1, 'a') + "ą")})};
  GetParam().write(longest, target);
  EXPECT_EQ(readBack(target).cells.at({1, 0}).text.size(), sheet::kMaxTextLength + 1);
}

TEST_P(Workbook, FolderThatCannotTakeTheFile) {
  Sheet s;
  s.columns = {{"A"}};
  // A missing folder.
  const std::string missing = tmp.file("Brak/Konta") + GetParam().extension;
  try {
    GetParam().write(s, missing);
    ADD_FAILURE() << "no error";
  } catch (const ExportError& e) {
    EXPECT_EQ(e.kind(), ExportError::Kind::CannotCreate);
    EXPECT_EQ(e.path(), missing);
  }
  // A folder standing where the file should go: everything is written, the final rename fails, and the
  // temporary file is removed.
  const std::string taken = tmp.file("Zajęty") + GetParam().extension;
  ASSERT_TRUE(sys::forceDirectories(taken));
  try {
    GetParam().write(s, taken);
    ADD_FAILURE() << "no error";
  } catch (const ExportError& e) {
    EXPECT_EQ(e.kind(), ExportError::Kind::WriteFailed);
    EXPECT_EQ(e.path(), taken);
  }
  EXPECT_TRUE(sys::dirExists(taken));
  EXPECT_EQ(folder(), std::vector<std::string>{sys::fileName(taken)});
}

INSTANTIATE_TEST_SUITE_P(Formats, Workbook, ::testing::Values(kXls, kXlsx),
                         [](const auto& info) { return std::string(info.param.name); });

// The BIFF8 row limit: 65,535 data rows under the caption row fill the sheet. This file is over 7 MB, so its
// FAT needs more sectors than the compound document's header can list (DIFAT sectors).
TEST(Xls, FullSheetAtTheRowLimit) {
  TempFolder tmp;
  Sheet s;
  s.name = "Pełny";
  s.columns = {{"Lp"}, {"Wn"}, {"Ma"}, {"Saldo"}, {"Kurs"}, {"Ilość"}, {"Cena"}};
  s.rows.reserve(sheet::kXlsMaxDataRows);
  for (std::size_t i = 0; i < sheet::kXlsMaxDataRows; ++i) {
    const double v = static_cast<double>(i);
    s.rows.push_back(row({num(v + 1), num(v * 1.25), num(v * 0.5), num(-v), num(v / 7), num(v * 3), num(v + 0.01)}));
  }
  const std::string path = tmp.file("Pełny.xls");
  sheet::writeXls(s, path);
  EXPECT_GT(std::filesystem::file_size(path), 109u * 128u * 512u);
  expectSoundIndexes(path);
  const ReadBack rb = readBack(path, true);
  EXPECT_EQ(rb.rows, 65536);
  EXPECT_EQ(rb.columns, 7);
  EXPECT_EQ(rb.cells.at({0, 6}).text, "Cena");
  EXPECT_EQ(rb.cells.at({1, 0}).number, 1);
  EXPECT_EQ(rb.cells.at({65535, 0}).number, 65535);
  EXPECT_EQ(rb.cells.at({65535, 4}).number, 65534.0 / 7);
  EXPECT_EQ(rb.cells.at({65534, 6}).number, 65533.01);
}

}  // namespace
