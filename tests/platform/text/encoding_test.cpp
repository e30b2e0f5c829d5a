// CP1250, CP852, Mazovia and UTF-8 conversions; the detection of an outside file's code page.
#include <gtest/gtest.h>

#include <map>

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
  EXPECT_EQ(text::toCp1250("a€b"),
            "a\x80"
            "b");
  EXPECT_EQ(text::toCp1250("日本"), "??");
  EXPECT_EQ(text::toCp1250("x\xFFy"), "x?y");  // invalid UTF-8 byte
  EXPECT_EQ(text::fromCp1250("\x81"), "?");    // undefined in CP1250
  EXPECT_EQ(text::toCp1250(""), "");
}

// The UTF-8 text written in a single-byte code page (every character of the text must have a byte there).
std::string encodeIn(std::string_view utf8, text::Charset charset) {
  std::map<std::string, char> bytes;
  for (int b = 0x80; b <= 0xFF; ++b)
    bytes[text::decode(std::string(1, static_cast<char>(b)), charset)] = static_cast<char>(b);
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t n = static_cast<unsigned char>(utf8[i]) < 0x80   ? 1
                          : static_cast<unsigned char>(utf8[i]) < 0xE0 ? 2
                                                                       : 3;
    const std::string ch(utf8.substr(i, n));
    out += n == 1 ? ch[0] : bytes.at(ch);
    i += n;
  }
  return out;
}

TEST(DosCodePages, PolishLettersAtTheirBytes) {
  EXPECT_EQ(text::fromCp852("\xA5\x86\xA9\x88\xE4\xA2\x98\xAB\xBE\xA4\x8F\xA8\x9D\xE3\xE0\x97\x8D\xBD"),
            kPolishLetters);
  EXPECT_EQ(text::fromMazovia("\x86\x8D\x91\x92\xA4\xA2\x9E\xA6\xA7\x8F\x95\x90\x9C\xA5\xA3\x98\xA0\xA1"),
            kPolishLetters);
  // The rest of Mazovia is code page 437; no byte of either page is left without a character.
  EXPECT_EQ(text::fromMazovia("\x80\x9B\xE1\xB3\xFE"), "Ç¢ß│■");
  EXPECT_EQ(text::fromCp852("\x80\xB3\xFE"), "Ç│■");
  for (int b = 0x80; b <= 0xFF; ++b)
    for (const auto cs : {text::Charset::Cp852, text::Charset::Mazovia})
      EXPECT_NE(text::decode(std::string(1, static_cast<char>(b)), cs), "?") << b;
}

TEST(DetectCharset, ThePangramReadsTheSameInEveryEncoding) {
  const std::string pangram = "Zażółć gęślą jaźń ZAŻÓŁĆ GĘŚLĄ JAŹŃ";
  EXPECT_EQ(text::detectCharset(pangram), text::Charset::Utf8);
  EXPECT_EQ(text::detectCharset(std::string(text::Utf8Bom) + pangram), text::Charset::Utf8);
  for (const auto cs : {text::Charset::Cp1250, text::Charset::Cp852, text::Charset::Mazovia}) {
    const std::string bytes = encodeIn(pangram + ";1,50;\"Łódź\"", cs);
    EXPECT_EQ(text::detectCharset(bytes), cs) << static_cast<int>(cs);
    EXPECT_EQ(text::decode(bytes, text::detectCharset(bytes)), pangram + ";1,50;\"Łódź\"");
  }
}

TEST(DetectCharset, ACp1250TextWithOnePolishLetterIsCp1250) {
  // Each letter alone in a word of small letters and in a word of capitals; bytes that another page reads as a
  // Polish letter of the same case tie, and a tie goes to CP1250.
  const std::string small = "ąćęłńóśźż", capital = "ĄĆĘŁŃÓŚŹŻ";
  for (std::size_t i = 0; i < small.size(); i += 2) {
    for (const std::string& word :
         {"Opis: za" + small.substr(i, 2) + "ta 12", "OPIS: ZA" + capital.substr(i, 2) + "TA 12"}) {
      const std::string bytes = text::toCp1250(word);
      EXPECT_EQ(text::detectCharset(bytes), text::Charset::Cp1250) << word;
    }
  }
  // Nothing decides: ASCII is valid UTF-8; CP1250 dashes and quotation marks stay CP1250.
  EXPECT_EQ(text::detectCharset("ABC;123,45;\t\r\n"), text::Charset::Utf8);
  EXPECT_EQ(text::detectCharset(text::toCp1250("„Alfa” – 12 €")), text::Charset::Cp1250);
  // A no-break blank grouping the digits of an amount is no letter of another page (Mazovia reads its byte as
  // "ź"): a line with nothing else above ASCII stays CP1250; the letters of a Mazovia file still decide.
  const std::string nbsp = "\xA0";
  EXPECT_EQ(text::detectCharset("2019-06-11;-1" + nbsp + "234,56;OPIS\r\n"), text::Charset::Cp1250);
  EXPECT_EQ(text::detectCharset(encodeIn("Zażółć gęślą jaźń;1", text::Charset::Mazovia) + nbsp + "234,56"),
            text::Charset::Mazovia);
  // An invalid UTF-8 byte after a byte-order mark keeps UTF-8, the byte repaired.
  EXPECT_EQ(text::detectCharset(std::string(text::Utf8Bom) + "a\xB3"), text::Charset::Utf8);
  EXPECT_EQ(text::decode("a\xB3", text::Charset::Utf8), "a\uFFFD");
}

TEST(Utf8, ValidityAllowsAWrittenReplacementCharacterOnly) {
  EXPECT_TRUE(text::isValidUtf8("Łódź \uFFFD"));
  EXPECT_TRUE(text::isValidUtf8(""));
  EXPECT_FALSE(text::isValidUtf8("\xC5"));          // cut sequence
  EXPECT_FALSE(text::isValidUtf8("\xC0\xAF"));      // overlong "/"
  EXPECT_FALSE(text::isValidUtf8("\xED\xA0\x80"));  // surrogate
  EXPECT_FALSE(
      text::isValidUtf8("Zap\xB3"
                        "ata"));  // CP1250 "ł"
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
      {"x\x7F"
       "y",
       "x\x7F"
       "y"},                     // DEL is allowed
      {"\xC2\x85", "\xC2\x85"},  // so is a C1 control
      {"Ł\xFF"
       "ódź",
       "Ł\xEF\xBF\xBD"
       "ódź"},                           // a stray byte
      {"ab\xC5", "ab\xEF\xBF\xBD"},      // a sequence cut short at the end
      {"\xED\xA0\x80", "\xEF\xBF\xBD"},  // a surrogate written as UTF-8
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
