// CP1250 and UTF-8 conversions.
#include <gtest/gtest.h>

#include "text/encoding.h"

namespace {

const std::string kPolishLetters = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";

TEST(Cp1250, PolishLettersRoundTrip) {
  const std::string cp = text::toCp1250(kPolishLetters);
  ASSERT_EQ(cp.size(), 18u);  // one byte per letter
  EXPECT_EQ(cp, "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF");
  EXPECT_EQ(text::fromCp1250(cp), kPolishLetters);
}

TEST(Cp1250, EveryDefinedByteRoundTrips) {
  for (int b = 0x80; b <= 0xFF; ++b) {
    if (b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98) continue;
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(text::toCp1250(text::fromCp1250(one)), one) << "byte " << b;
  }
}

TEST(Cp1250, MissingCharactersBecomeQuestionMarks) {
  EXPECT_EQ(text::toCp1250("a€b"), "a\x80" "b");
  EXPECT_EQ(text::toCp1250("日本"), "??");
  EXPECT_EQ(text::toCp1250("x\xFFy"), "x?y");  // invalid UTF-8 byte
  EXPECT_EQ(text::fromCp1250("\x81"), "?");     // undefined in CP1250
  EXPECT_EQ(text::toCp1250(""), "");
}

TEST(Xml, EscapesWhatAnXmlReaderWouldNotGiveBack) {
  EXPECT_EQ(text::escapeXml("Kowalski & Syn <\"Łódź\">"), "Kowalski &amp; Syn &lt;&quot;Łódź&quot;&gt;");
  EXPECT_EQ(text::escapeXml("a\r\nb\tc 'd'"), "a&#13;&#10;b&#9;c 'd'");
  std::string out = "<x v=\"";
  text::appendEscapedXml(out, "1&2");
  EXPECT_EQ(out, "<x v=\"1&amp;2");
}

// What an XML 1.0 document cannot hold never reaches a file: control characters other than tab, CR and LF are
// left out, broken UTF-8 becomes U+FFFD, the non-characters U+FFFE/U+FFFF go; the rest passes byte for byte.
TEST(Xml, LeavesOutWhatXmlCannotCarryAndMendsBrokenUtf8) {
  const struct {
    std::string in, out;
  } cases[] = {
      {std::string("a\0b", 3), "ab"},
      {"Faktura\x01\x08\x0B\x0C\x1F nr 7", "Faktura nr 7"},
      {"x\x7F" "y", "x\x7F" "y"},                    // DEL is allowed
      {"\xC2\x85", "\xC2\x85"},                       // so is a C1 control
      {"Ł\xFF" "ódź", "Ł\xEF\xBF\xBD" "ódź"},          // a stray byte
      {"ab\xC5", "ab\xEF\xBF\xBD"},                   // a sequence cut short at the end
      {"\xED\xA0\x80", "\xEF\xBF\xBD"},          // a surrogate written as UTF-8
      {"\xEF\xBF\xBE|\xEF\xBF\xBF|\xEF\xBF\xBD", "||\xEF\xBF\xBD"},
      {"😀 €", "😀 €"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text::escapeXml(c.in), c.out) << c.in;
    EXPECT_EQ(text::validUtf8(text::escapeXml(c.in)), text::escapeXml(c.in)) << c.in;
  }
}

TEST(Utf8, CountsAndCutsCharactersNotBytes) {
  EXPECT_EQ(text::length("Łódź"), 4u);
  EXPECT_EQ(text::left("Łódź", 2), "Łó");
  EXPECT_EQ(text::mid("Łódź", 1, 2), "ód");
  EXPECT_EQ(text::left("ab", 5), "ab");
  EXPECT_EQ(text::mid("ab", 5), "");
}

TEST(Utf8, TruncatedSequenceDoesNotReadPastTheEnd) {
  const std::string cut = std::string("a") + "\xC5";  // first byte of "Ł" only
  EXPECT_EQ(text::toUtf32(cut), (std::u32string{U'a', 0xFFFD}));
  EXPECT_EQ(text::length(std::string("\xE2\x82")), 2u);
}

}  // namespace
