// Random texts - XML's own characters, control characters, Polish letters, characters XML 1.0 cannot carry,
// broken and cut UTF-8 - written through the program's XML writers: the shared escape into a file of our own, a
// data packet (db::savePacket) and the add-ons' parameter file Par_dll.XML. Every file must read back with
// pugixml and with xmllint; every text must come back as valid UTF-8 without a character XML cannot carry; a
// text XML can carry must come back unchanged; and nothing printable of any text may be lost. The packet reader
// of the program must read the same values back as pugixml does.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <random>
#include <string>
#include <vector>

#include "LongRuns.h"
#include "ParDll.h"
#include "TempFolder.h"
#include "XmlSchema.h"
#include "db/dataset.h"
#include "db/packet.h"
#include "db/schema.h"
#include "sys/files.h"
#include "text/encoding.h"

namespace {

using namespace std::string_literals;

// The pieces random texts are made of; a few random bytes are mixed in besides.
const std::vector<std::string>& Pieces() {
  // clang-format off
  static const std::vector<std::string> pieces = {
      "a", "Z", "7", " ", "  ", "-", "&", "<", ">", "\"", "'", "&amp;", "]]>", "<!--", "\t", "\r", "\n", "\r\n",
      "\0"s, "\x01", "\x08", "\x0B", "\x0C", "\x1B", "\x1F", "\x7F",
      "ą", "Ł", "ż", "Ź", "€", "\xF0\x9F\x98\x80",  // Polish letters, the euro sign, a four-byte character
      "\xC2\x85",                                   // U+0085: XML 1.0 carries it
      "\xEF\xBF\xBE", "\xEF\xBF\xBF",               // U+FFFE, U+FFFF
      "\xED\xA0\x80", "\xED\xBF\xBF",               // surrogates
      "\xC0\xAF", "\xE0\x80\xAF",                   // overlong forms
      "\xF4\x90\x80\x80",                           // beyond U+10FFFF
      "\xC3", "\xE2\x82", "\xF0\x9F\x98",           // cut sequences
      "\x80", "\xBF", "\xFE", "\xFF",               // bytes that start nothing
  };
  // clang-format on
  return pieces;
}

std::string RandomText(std::mt19937& rng, int maxPieces) {
  std::uniform_int_distribution<int> count(0, maxPieces), piece(0, static_cast<int>(Pieces().size()) - 1), byte(0, 255),
      coin(0, 9);
  std::string t;
  for (int n = count(rng); n > 0; --n)
    t += coin(rng) == 0 ? std::string(1, static_cast<char>(byte(rng))) : Pieces()[static_cast<std::size_t>(piece(rng))];
  return t;
}

// What XML 1.0 cannot carry: the controls but tab, CR and LF, and U+FFFE and U+FFFF (a text that is not valid
// UTF-8 is refused before this is asked).
bool HoldsWhatXmlCannotCarry(const std::string& t) {
  for (unsigned char c : t)
    if (c < 0x20 && c != '\t' && c != '\r' && c != '\n') return true;
  return t.find("\xEF\xBF\xBE") != std::string::npos || t.find("\xEF\xBF\xBF") != std::string::npos;
}

std::string PrintableAscii(const std::string& t) {
  std::string out;
  for (char c : t)
    if (c >= 0x20 && c < 0x7F) out += c;
  return out;
}

// The checks of one text read back; `where` names it in a failure.
void ExpectReadBack(const std::string& written, const std::string& back, const std::string& where) {
  EXPECT_TRUE(text::isValidUtf8(back)) << where;
  EXPECT_FALSE(HoldsWhatXmlCannotCarry(back)) << where;
  if (text::isValidUtf8(written) && !HoldsWhatXmlCannotCarry(written))
    EXPECT_EQ(back, written) << where << ": a text XML carries comes back unchanged";
  EXPECT_EQ(PrintableAscii(back), PrintableAscii(written)) << where << ": nothing printable is lost";
}

// Read as the strictest reader would: character references decoded, nothing else normalised.
constexpr unsigned ReadOptions =
    pugi::parse_minimal | pugi::parse_escapes | pugi::parse_ws_pcdata | pugi::parse_declaration;

void ExpectWellFormed(const std::string& path) {
  ASSERT_TRUE(XmllintAvailable()) << "xmllint is not installed (scripts/setup installs it)";
  EXPECT_EQ(WellFormedErrors(path), "") << path;
}

class XmlTextFuzz : public testing::Test {
 protected:
  std::mt19937 rng{20191231};
  const int rounds = qjtest::suiteOrLong(3, 200);
  TempFolder dir;
};

TEST_F(XmlTextFuzz, TheSharedEscapeMakesEveryTextReadable) {
  const std::string path = dir.file("teksty.xml");
  for (int round = 0; round < rounds; ++round) {
    std::vector<std::string> texts;
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<teksty>";
    for (int i = 0; i < 200; ++i) {
      texts.push_back(RandomText(rng, 12));
      doc += "<t a=\"";
      text::appendEscapedXml(doc, texts.back());
      doc += "\">";
      text::appendEscapedXml(doc, texts.back());
      doc += "</t>";
    }
    doc += "</teksty>\n";
    sys::writeFileBytes(path, doc);
    ExpectWellFormed(path);

    pugi::xml_document read;
    const pugi::xml_parse_result parsed = read.load_file(path.c_str(), ReadOptions, pugi::encoding_utf8);
    ASSERT_TRUE(parsed) << parsed.description() << " at " << parsed.offset;
    std::size_t i = 0;
    for (const pugi::xml_node t : read.child("teksty").children("t")) {
      ASSERT_LT(i, texts.size());
      ExpectReadBack(texts[i], t.attribute("a").value(), "attribute of text " + std::to_string(i));
      ExpectReadBack(texts[i], t.text().get(), "element of text " + std::to_string(i));
      ++i;
    }
    EXPECT_EQ(i, texts.size());
  }
}

TEST_F(XmlTextFuzz, APacketOfRandomTextsReadsBackWithEveryReader) {
  const std::string path = dir.file("Pakiet.XML");
  for (int round = 0; round < rounds; ++round) {
    db::Dataset ds;
    ds.setFields({db::str("Konto", 250), db::str("Opis", 250)});
    ds.createDataSet();
    std::vector<std::pair<std::string, std::string>> rows;
    for (int i = 0; i < 100; ++i) {
      rows.emplace_back(RandomText(rng, 40), RandomText(rng, 40));
      ds.append();
      ds.setField("Konto", db::Value(rows.back().first));
      ds.setField("Opis", db::Value(rows.back().second));
      ds.post();
    }
    db::savePacket(ds, path);
    ExpectWellFormed(path);

    pugi::xml_document read;
    const pugi::xml_parse_result parsed = read.load_file(path.c_str(), ReadOptions, pugi::encoding_utf8);
    ASSERT_TRUE(parsed) << parsed.description() << " at " << parsed.offset;
    db::Dataset loaded;
    db::loadPacket(loaded, path);
    ASSERT_EQ(loaded.recordCount(), static_cast<int>(rows.size()));
    loaded.first();
    std::size_t i = 0;
    for (const pugi::xml_node row : read.child("DATAPACKET").child("ROWDATA").children("ROW")) {
      ASSERT_LT(i, rows.size());
      const std::string where = "row " + std::to_string(i);
      ExpectReadBack(rows[i].first, row.attribute("Konto").value(), where + " Konto");
      ExpectReadBack(rows[i].second, row.attribute("Opis").value(), where + " Opis");
      EXPECT_EQ(loaded.field("Konto").asString(), row.attribute("Konto").value()) << where;
      EXPECT_EQ(loaded.field("Opis").asString(), row.attribute("Opis").value()) << where;
      loaded.next();
      ++i;
    }
    EXPECT_EQ(i, rows.size());
  }
}

TEST_F(XmlTextFuzz, TheParameterFileOfRandomTextsReadsBackWithEveryReader) {
  const char* const fields[] = {"NAZWAU", "ADRESU", "URZSKVAT", "SYSTEM", "Tytulem", "TytulemCd"};
  for (int round = 0; round < rounds * 10; ++round) {
    db::Dataset cdsDll;
    NewParDllRecord(cdsDll);
    std::vector<std::string> texts;
    for (const char* f : fields) {
      texts.push_back(RandomText(rng, 12));  // at most 48 bytes: within every field's width
      cdsDll.setField(f, db::Value(texts.back()));
    }
    SaveParDll(cdsDll, dir.path());
    const std::string path = ParDllPath(dir.path());
    if (round % 10 == 0) ExpectWellFormed(path);

    pugi::xml_document read;
    const pugi::xml_parse_result parsed = read.load_file(path.c_str(), ReadOptions, pugi::encoding_utf8);
    ASSERT_TRUE(parsed) << parsed.description() << " at " << parsed.offset;
    const pugi::xml_node row = read.child("DATAPACKET").child("ROWDATA").child("ROW");
    db::Dataset loaded;
    ASSERT_TRUE(LoadParDll(loaded, dir.path()));
    for (std::size_t i = 0; i < texts.size(); ++i) {
      ExpectReadBack(texts[i], row.attribute(fields[i]).value(), fields[i]);
      EXPECT_EQ(loaded.field(fields[i]).asString(), row.attribute(fields[i]).value()) << fields[i];
    }
  }
}

}  // namespace
