// The XML line writer: the number text of amounts (no exponent, the same on a Polish system) and of whole grosze,
// values read back unchanged by an XML reader, the bytes of the file (UTF-8, no byte-order mark, CR LF after every
// line), a dropped writer leaving the previous file, and two files written at once.
#include "xml/linewriter.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <utility>

#include "TempFolder.h"
#include "sys/files.h"
#include "sys/paths.h"

namespace xml {
namespace {

// The C library's number conversions of a Polish system for the scope of a test (a decimal comma).
class PolishNumbers {
 public:
  PolishNumbers() : old_(std::setlocale(LC_NUMERIC, nullptr)) { std::setlocale(LC_NUMERIC, "pl_PL.UTF-8"); }
  ~PolishNumbers() { std::setlocale(LC_NUMERIC, old_.c_str()); }

 private:
  std::string old_;
};

// Up to 15 significant digits in full, never an exponent, the same on a Polish system.
TEST(NumberText, FullDecimalsWithoutExponentAndStatementAmountsInCents) {
  const struct {
    double x;
    const char* number;
    const char* amount;
  } cases[] = {
      {1500, "1500", "1500"},
      {1234.5, "1234.5", "1234.5"},
      {-0.3, "-0.3", "-0.3"},
      {0, "0", "0"},
      {-0.0, "0", "0"},
      {12345.678, "12345.678", "12345.68"},
      {0.1 + 0.2, "0.3", "0.3"},
      {0.000001, "0.000001", "0"},
      {2.5e16, "25000000000000000", "25000000000000000"},
      {0.005, "0.005", "0.01"},
      {-0.005, "-0.005", "-0.01"},
      {5.55111512312578e-17, "0.0000000000000000555111512312578", "0"},
      {-1e-7, "-0.0000001", "0"},
      {123456789012345678.0, "123456789012346000", "123456789012346000"},
      {1234567890123.45, "1234567890123.45", "1234567890123.45"},
      {9999999999999999.0, "10000000000000000", "10000000000000000"},  // 16 digits: rounded to 15
      {1e20, "100000000000000000000", "100000000000000000000"},
      {0.07, "0.07", "0.07"},
      {-1200.505, "-1200.505", "-1200.51"},
  };
  // The number text is made without the C library's locale: the same on a Polish system.
  PolishNumbers polish;
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.x), c.number) << c.number;
  std::string out = "<a>";
  AppendNumberText(out, 2.5);
  EXPECT_EQ(out, "<a>2.5");
}

// Whole grosze give the text NumberText gives for their amount, without going through a double, up to 15
// significant digits; beyond them the text stays exact to the grosz where the double's text would round.
TEST(NumberText, WholeGroszeAsTheAmountsText) {
  const long long cases[] = {0,
                             1,
                             5,
                             10,
                             99,
                             100,
                             101,
                             110,
                             150000,
                             123456,
                             -1,
                             -10,
                             -99,
                             -100,
                             -123456,
                             999'999'999'999'999LL,
                             -999'999'999'999'999LL};
  for (long long c : cases) {
    std::string out = "<a>";
    AppendCentsText(out, c);
    EXPECT_EQ(out, "<a>" + NumberText(static_cast<double>(c) / 100.0)) << c;
  }
  for (long long c = -100'000; c <= 100'000; c += 7) {
    std::string out;
    AppendCentsText(out, c);
    ASSERT_EQ(out, NumberText(static_cast<double>(c) / 100.0)) << c;
  }
  const std::pair<long long, const char*> beyond[] = {{1'000'000'000'000'015LL, "10000000000000.15"},
                                                      {1'000'000'015'276'365LL, "10000000152763.65"},
                                                      {-2'500'000'000'000'000'001LL, "-25000000000000000.01"}};
  for (const auto& [c, expected] : beyond) {
    std::string out;
    AppendCentsText(out, c);
    EXPECT_EQ(out, expected);
  }
}

// The bytes of a file: UTF-8 values between fixed texts, CR LF after every line, the last one too, no byte-order
// mark; a value an XML reader gives back unchanged, a memo's paragraphs included; an empty value gives the start
// tag followed directly by the end tag.
TEST(XmlLineWriter, WritesUtf8LinesThatAnXmlReaderGivesBackUnchanged) {
  TempFolder dir;
  const std::string path = dir.file("a.xml");
  const std::string street = "Piotrkowska & Główna <\"róg\">";
  const std::string memo = "B&R <sp. j.> 'x'\r\nDrugi akapit: ł, Ż, €.";
  {
    XmlLineWriter out(path);
    out.line(XmlDeclaration);
    out.line("<r>");
    out.line("  <Ulica>", street, "</Ulica>");
    out.line("  <Opis>", memo, "</Opis>");
    out.line("  <Pusty>", "", "</Pusty>");
    out.line("  <L>", "ł", "</L>");
    out.put("  <K>").putNumber(-0.3).put("</K>").endLine();
    out.numberLine("  <M>", 2.5e16, "</M>");
    out.line("</r>");
    EXPECT_FALSE(std::filesystem::exists(path)) << "the file appears only when finished";
    out.finish();
  }
  const std::string bytes = sys::readFileBytes(path);
  EXPECT_EQ(bytes.substr(0, 5), "<?xml");
  EXPECT_NE(bytes.find("  <Pusty></Pusty>\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("  <L>\xC5\x82</L>\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("  <K>-0.3</K>\r\n  <M>25000000000000000</M>\r\n"), std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - 6), "</r>\r\n");
  // Every line feed follows a carriage return, and every carriage return is one.
  std::size_t lines = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      ++lines;
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "line " << lines;
    }
    if (bytes[i] == '\r') {
      ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n');
    }
  }
  EXPECT_EQ(lines, 9u);

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_eol, pugi::encoding_auto));
  const pugi::xml_node r = doc.child("r");
  EXPECT_EQ(std::string(r.child_value("Ulica")), street);
  // The memo's CR LF comes back as it was: written as references, no reader normalises it to LF.
  EXPECT_EQ(std::string(r.child_value("Opis")), memo);
  EXPECT_EQ(std::string(r.child_value("Pusty")), "");
  EXPECT_EQ(std::string(r.child_value("M")), "25000000000000000");
}

TEST(XmlLineWriter, DroppedUnfinishedLeavesThePreviousFileAndNoTemporaryOne) {
  TempFolder dir;
  const std::string path = dir.file("MIKRO_Z4_ABC_20190101_20191231.xml");
  { std::ofstream(path) << "podpisany"; }
  {
    XmlLineWriter out(path);
    out.line("<a>");
  }
  EXPECT_EQ(sys::readFileBytes(path), "podpisany");
  EXPECT_EQ(sys::listFolder(dir.path()), std::vector<std::string>{"MIKRO_Z4_ABC_20190101_20191231.xml"});
}

// The writer keeps nothing outside itself: two files written at once, each put in place whole.
TEST(XmlLineWriter, TwoFilesAtOnce) {
  TempFolder dir;
  {
    XmlLineWriter a(dir.file("a.xml")), b(dir.file("b.xml"));
    a.line("<a>", "1", "</a>");
    b.line("<b>", "2", "</b>");
    b.finish();
    a.putLines("<c/>\r\n");
    a.finish();
  }
  EXPECT_EQ(sys::readFileBytes(dir.file("a.xml")), "<a>1</a>\r\n<c/>\r\n");
  EXPECT_EQ(sys::readFileBytes(dir.file("b.xml")), "<b>2</b>\r\n");
}

}  // namespace
}  // namespace xml
