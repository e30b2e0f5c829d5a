// The line reader of outside text files: line ends, line numbers, control characters and the file's code page.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "sys/files.h"
#include "sys/paths.h"
#include "text/encoding.h"

namespace sys {
void PrintTo(const TextLine& line, std::ostream* os) { *os << line.number << ": \"" << line.text << "\""; }
}  // namespace sys

namespace {

using namespace std::string_view_literals;
using Lines = std::vector<sys::TextLine>;

TEST(TextLines, EveryLineEndCountsAndEmptyLinesKeepTheirNumbers) {
  // CR LF and LF mixed, a lone CR, an empty line, and a last line without its end.
  EXPECT_EQ(sys::splitTextLines("NAGŁÓWEK\r\nA;1\nB;2\r\n\r\nC;3\rD;4", sys::Encoding::Detect),
            (Lines{{1, "NAGŁÓWEK"}, {2, "A;1"}, {3, "B;2"}, {4, ""}, {5, "C;3"}, {6, "D;4"}}));
  // A last line end opens no further line; LF CR is two ends.
  EXPECT_EQ(sys::splitTextLines("A\r\n", sys::Encoding::Detect), (Lines{{1, "A"}}));
  EXPECT_EQ(sys::splitTextLines("A\n\rB", sys::Encoding::Detect), (Lines{{1, "A"}, {2, ""}, {3, "B"}}));
  EXPECT_EQ(sys::splitTextLines("", sys::Encoding::Detect), Lines{});
}

TEST(TextLines, ControlCharactersOtherThanTabAreLeftOutAtTheEndsAndMarkedBetween) {
  // NUL, BEL, ESC, DEL, the DOS end-of-file mark, and the UTF-8 C1 control NEL; the tab stays. Between other
  // characters each is U+FFFD, so that "12" NUL "34" never reads as 1234.
  const std::string mark = "\xEF\xBF\xBD";
  EXPECT_EQ(sys::splitTextLines("\x00" "a\tb\x00\x07"
                                "c\x1B\x7F\r\nd\xC2\x85"
                                "e\r\n\x1A\r\n12\x00" "34;\x00"sv,
                                sys::Encoding::Detect),
            (Lines{{1, "a\tb" + mark + mark + "c"}, {2, "d" + mark + "e"}, {3, ""}, {4, "12" + mark + "34;"}}));
  // The same in a file of one-byte code page.
  EXPECT_EQ(sys::splitTextLines("\xB3\x00\xB9\x1A"sv, sys::Encoding::Cp1250), (Lines{{1, "ł" + mark + "ą"}}));
}

TEST(TextLines, TheFilesCodePageIsReadOnceForAllItsLines) {
  TempFolder tmp;
  const std::string pangram = "Zażółć gęślą jaźń ZAŻÓŁĆ GĘŚLĄ JAŹŃ";
  const std::vector<std::pair<const char*, std::string>> files = {
      {"utf8.csv", pangram + "\r\nkróla;źrebię\r\n"},
      {"bom.csv", std::string(text::Utf8Bom) + pangram + "\r\nkróla;źrebię\r\n"},
      {"cp1250.csv", text::toCp1250(pangram + "\r\nkróla;źrebię\r\n")},
      {"cp852.csv",
       "Za\xBE\xA2\x88\x86 g\xA9\x98l\xA5 ja\xAB\xE4 ZA\xBD\xE0\x9D\x8F G\xA8\x97L\xA4 JA\x8D\xE3\r\n"
       "kr\xA2la;\xABrebi\xA9\r\n"},
      {"mazovia.csv",
       "Za\xA7\xA2\x92\x8D g\x91\x9El\x86 ja\xA6\xA4 ZA\xA1\xA3\x9C\x95 G\x90\x98L\x8F JA\xA0\xA5\r\n"
       "kr\xA2la;\xA6rebi\x91\r\n"}};
  for (const auto& [name, bytes] : files) {
    sys::writeFileBytes(tmp.file(name), bytes);
    EXPECT_EQ(sys::readTextLines(tmp.file(name)), (Lines{{1, pangram}, {2, "króla;źrebię"}})) << name;
  }
  // The whole file decides, not the line: the second line alone would be ambiguous.
  EXPECT_EQ(sys::readLines(tmp.file("cp1250.csv"), sys::Encoding::Cp1250)[1], "króla;źrebię");
  EXPECT_THROW(sys::readTextLines(tmp.file("brak.csv")), sys::FileError);
}

}  // namespace
