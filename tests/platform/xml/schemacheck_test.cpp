// The check of a written file against its shipped schema: a place the schema refuses is named by the element as the
// file writes it, the value as written, the line and the reason, whether the file comes whole, in pieces of any size
// or while it is written; a schema set that is missing, incomplete or changed on the disk is never taken as "valid"; the parts of a
// return whose whole schema is not published are checked each on its own; and the closing messages say where the
// file is refused, and that it must not be sent.
#include "xml/schemacheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "XmlSchema.h"
#include "sys/files.h"
#include "xml/linewriter.h"

namespace xml {
namespace {

namespace fs = std::filesystem;

const Schema KrSchema{SchemaFolder("JPK_KR_1"), "Schemat_JPK_KR(1)_v1-0.xsd"};

// The sample JPK_KR of the schema set (valid) with `from` replaced by `to` once.
std::string SampleWith(const std::string& from, const std::string& to) {
  std::string text = sys::readFileBytes(SchemaFolder("JPK_KR_1") + "/jpk_kr1_valid.xml");
  if (!from.empty()) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}

std::string Written(const TempFolder& dir, const std::string& text) {
  const std::string path = dir.file("file.xml");
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// The verdict of `text` fed to the check in pieces of `piece` bytes.
SchemaVerdict InPieces(const std::string& text, std::size_t piece) {
  SchemaStream check(KrSchema, "file.xml");
  for (std::size_t at = 0; at < text.size(); at += piece) check.feed(std::string_view(text).substr(at, piece));
  return check.finish();
}

// Each value the writers could let through, and two faults of a writer (a misspelt element, a missing one, a broken
// tag): the first place refused names the element as the file writes it, the value as written and its line; the
// same whether the file is read whole or fed in pieces of 7 bytes, which cut the elements and values anywhere.
TEST(SchemaCheck, ARefusedPlaceIsNamedByItsElementValueAndLineInPiecesOfAnySize) {
  const std::string longName(300, 'N');
  const struct Case {
    const char* name;
    std::string from, to;
    SchemaFaultKind kind;
    const char* element;
    std::string value;
    long line;
    const char* expected;  // Unexpected: what the schema admits there
  } cases[] = {
      {"a street of blanks", "<etd:Ulica>Lipowa<", "<etd:Ulica>   <", SchemaFaultKind::Empty, "etd:Ulica", "   ", 24, ""},
      {"a REGON of five digits", ">357359470<", ">12345<", SchemaFaultKind::NotOfType, "etd:REGON", "12345", 17, ""},
      {"a REGON with dashes", ">357359470<", ">012-345-678<", SchemaFaultKind::NotOfType, "etd:REGON", "012-345-678",
       17, ""},
      {"a tax office not in the list", "<KodUrzedu>2434<", "<KodUrzedu>9999<", SchemaFaultKind::NotInList,
       "KodUrzedu", "9999", 11, ""},
      {"a name over the schema's length", ">Zwyczajna Firma s.c.<", ">" + longName + "<", SchemaFaultKind::TooLong,
       "etd:PelnaNazwa", longName, 16, ""},
      {"a misspelt element", "<etd:NrDomu>1</etd:NrDomu>", "<etd:NrDomuX>1</etd:NrDomuX>",
       SchemaFaultKind::Unexpected, "etd:NrDomuX", "1", 25, "NrDomu"},
      {"a required element left out", "<etd:NrDomu>1</etd:NrDomu>", "", SchemaFaultKind::Unexpected, "etd:NrLokalu",
       "8", 26, "NrDomu"},
      {"a broken end tag", "Lipowa</etd:Ulica>", "Lipowa</etd:Ulic>", SchemaFaultKind::NotXml, "", "", 24, ""},
  };
  TempFolder dir;
  EXPECT_TRUE(CheckFile(Written(dir, SampleWith("", "")), KrSchema).valid());
  EXPECT_TRUE(InPieces(SampleWith("", ""), 7).valid());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = SampleWith(c.from, c.to);
    for (const SchemaVerdict& v : {CheckFile(Written(dir, text), KrSchema), InPieces(text, 7)}) {
      ASSERT_EQ(v.state, SchemaVerdict::State::Refused);
      ASSERT_FALSE(v.faults.empty());
      EXPECT_EQ(v.faultCount, 1);
      const SchemaFault& f = v.faults.front();
      EXPECT_EQ(f.kind, c.kind) << f.message;
      EXPECT_EQ(f.element, c.element);
      EXPECT_EQ(f.line, c.line);
      EXPECT_EQ(f.expected, c.expected);
      if (c.kind != SchemaFaultKind::NotXml) {
        EXPECT_TRUE(f.hasValue);
        EXPECT_EQ(f.value, c.value);
      }
    }
  }
  // Several places at once: each named once, in the file's order.
  std::string several = SampleWith("<KodUrzedu>2434<", "<KodUrzedu>147<");
  several.replace(several.find(">357359470<"), 11, ">1<");
  const SchemaVerdict v = CheckFile(Written(dir, several), KrSchema);
  ASSERT_EQ(v.faults.size(), 2u);
  EXPECT_EQ(v.faults[0].element, "KodUrzedu");
  EXPECT_EQ(v.faults[1].element, "etd:REGON");
}

// A file checked while it is written, on a thread of its own (over 1 MiB, so that a piece passes to the check while
// the writer goes on): the verdict is the one the whole file on the disk gets, a place refused near its end included;
// a writer dropped half way, its check with it, leaves nothing waiting.
TEST(SchemaCheck, AFileCheckedWhileItIsWrittenGetsTheVerdictOfTheFileOnTheDisk) {
  const std::string sample = SampleWith("", "");
  const std::size_t from = sample.find("  <ZOiS typ=\"G\">"), to = sample.find("  </ZOiS>") + 11;
  const std::string entry = sample.substr(from, to - from);
  const auto big = [&](const std::string& last) {
    std::string text = sample.substr(0, to);
    while (text.size() < (std::size_t{6} << 18)) text += entry;
    return text + last + sample.substr(to);
  };
  const auto written = [](const std::string& path, const std::string& text) {
    XmlLineWriter out(path);
    out.checkAgainst(KrSchema);
    for (std::size_t at = 0; at < text.size(); at += 4096) out.putLines(std::string_view(text).substr(at, 4096));
    out.finish();
    return out.checked();
  };
  TempFolder dir;
  EXPECT_TRUE(written(dir.file("good.xml"), big(entry)).valid());
  std::string badEntry = entry;
  badEntry.replace(badEntry.find(">12345.72<"), 10, ">12345.725<");
  const SchemaVerdict bad = written(dir.file("bad.xml"), big(badEntry));
  const SchemaVerdict onDisk = CheckFile(dir.file("bad.xml"), KrSchema);
  ASSERT_EQ(bad.state, SchemaVerdict::State::Refused);
  ASSERT_EQ(bad.faults.size(), 1u);
  ASSERT_EQ(onDisk.faults.size(), 1u);
  EXPECT_EQ(bad.faults[0].element, "BilansOtwarciaWinien");
  EXPECT_EQ(bad.faults[0].value, "12345.725");
  EXPECT_EQ(bad.faults[0].kind, SchemaFaultKind::OutOfRange);
  EXPECT_EQ(bad.faults[0].line, onDisk.faults[0].line);
  EXPECT_GT(bad.faults[0].line, 25000);
  {
    XmlLineWriter dropped(dir.file("dropped.xml"));
    dropped.checkAgainst(KrSchema);
    dropped.putLines(big(entry));
  }
  EXPECT_FALSE(fs::exists(dir.file("dropped.xml")));
}

// The schema set is the program's own: a folder, a main schema, a catalog or an imported schema that is not there,
// a main schema that went after it was compiled, and a file that cannot be read are said so, and never "valid".
// An import the catalog cannot map is not fetched from its web address.
TEST(SchemaCheck, AMissingOrIncompleteSchemaSetIsNeverTakenAsValid) {
  TempFolder dir;
  const std::string file = Written(dir, SampleWith("", ""));
  const std::string set = dir.file("JPK_KR_1");
  fs::copy(SchemaFolder("JPK_KR_1"), set);
  const Schema copy{set, KrSchema.main};
  EXPECT_TRUE(CheckFile(file, copy).valid());

  const auto unreadable = [&](const Schema& s, const std::string& named) {
    const SchemaVerdict v = CheckFile(file, s);
    EXPECT_EQ(v.state, SchemaVerdict::State::SchemaUnreadable);
    EXPECT_NE(v.reason.find(named), std::string::npos) << v.reason;
    EXPECT_TRUE(v.faults.empty());
  };
  unreadable({dir.file("none"), KrSchema.main}, dir.file("none") + "/" + KrSchema.main);
  // Without the types it imports (the catalog maps their address onto the folder, where they are not).
  const std::string partial = dir.file("partial");
  fs::create_directories(partial);
  for (const char* name : {"catalog.xml", "Schemat_JPK_KR(1)_v1-0.xsd"}) fs::copy(set + "/" + name, partial + "/" + name);
  unreadable({partial, KrSchema.main}, "StrukturyDanych_v4-0E.xsd");
  // Without its catalog, nothing maps the imports' addresses.
  const std::string noCatalog = dir.file("nocatalog");
  fs::copy(set, noCatalog);
  fs::remove(noCatalog + "/catalog.xml");
  unreadable({noCatalog, KrSchema.main}, "catalog.xml");
  // The main schema gone after the set was compiled, then put back broken.
  fs::remove(set + "/" + KrSchema.main);
  unreadable(copy, KrSchema.main);
  std::ofstream(set + "/" + KrSchema.main) << "<xsd:schema";
  unreadable(copy, KrSchema.main);

  const SchemaVerdict gone = CheckFile(dir.file("gone.xml"), KrSchema);
  EXPECT_EQ(gone.state, SchemaVerdict::State::FileUnreadable);
  EXPECT_NE(gone.reason.find("gone.xml"), std::string::npos);
}

// The annual return has no published schema of its own: its taxpayer and its tax office are checked each on its own
// against the common types, anything else of the file is not judged; a part the file lacks is named.
TEST(SchemaCheck, TheReturnsTaxpayerAndTaxOfficeAreCheckedEachOnItsOwn) {
  const std::string golden = std::string(QJP_SOURCE_DIR) + "/tests/tax/golden/";
  const Schema scale{SchemaFolder("PIT-36_etd_DefinicjeTypy_2018-08-24"), "Pit36Taxpayer.xsd"};
  const Schema flat{scale.folder, "Pit36LTaxpayer.xsd"};
  const std::vector<std::string> scaleParts = {"KodUrzedu", "Podmiot1"}, flatParts = {"KodUrzedu", "OsobaFizyczna"};
  EXPECT_TRUE(CheckFileParts(golden + "pit36_one_partner.xml", scale, scaleParts).valid());
  EXPECT_TRUE(CheckFileParts(golden + "pit36_several_partners.xml", scale, scaleParts).valid());
  EXPECT_TRUE(CheckFileParts(golden + "pit36l_one_partner.xml", flat, flatParts).valid());

  TempFolder dir;
  std::string text = sys::readFileBytes(golden + "pit36_one_partner.xml");
  for (const auto& [from, to] : {std::pair<std::string, std::string>{">1207</KodUrzedu", ">147</KodUrzedu"},
                                 {">1970-05-17<", ">1970-05-1 <"},
                                 {">PL</etd:KodKraju", ">DE</etd:KodKraju"}}) {
    ASSERT_NE(text.find(from), std::string::npos) << from;
    text.replace(text.find(from), from.size(), to);
  }
  const std::string path = Written(dir, text);
  const SchemaVerdict v = CheckFileParts(path, scale, scaleParts);
  ASSERT_EQ(v.state, SchemaVerdict::State::Refused);
  ASSERT_EQ(v.faults.size(), 3u);
  EXPECT_EQ(v.faults[0].element, "KodUrzedu");
  EXPECT_EQ(v.faults[0].value, "147");
  EXPECT_EQ(v.faults[0].kind, SchemaFaultKind::NotInList);
  EXPECT_EQ(v.faults[1].element, "etd:DataUrodzenia");
  EXPECT_EQ(v.faults[1].value, "1970-05-1 ");
  EXPECT_EQ(v.faults[2].element, "etd:KodKraju");
  EXPECT_EQ(v.faults[2].value, "DE");
  EXPECT_EQ(v.faults[2].kind, SchemaFaultKind::Fixed);
  // The flat-rate parts are not in a scale return (whose elements are in the scale return's namespace).
  const SchemaVerdict missing = CheckFileParts(golden + "pit36_one_partner.xml", flat, flatParts);
  ASSERT_EQ(missing.faults.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(missing.faults[i].kind, SchemaFaultKind::Missing);
    EXPECT_EQ(missing.faults[i].expected, flatParts[i]);
  }
}

// The warning of a refused file: the file and its folder, each place with its value, reason and box (as far as the
// caller knows it), the places beyond three counted, and that the file must not be sent; the warning of a file that
// could not be checked says why and that it is not ready either.
TEST(SchemaCheck, TheMessagesNameEachPlaceAndForbidSendingTheFile) {
  SchemaVerdict v;
  v.state = SchemaVerdict::State::Refused;
  SchemaFault street;
  street.kind = SchemaFaultKind::Empty;
  street.element = "etd:Ulica";
  street.local = "Ulica";
  street.value = "   ";
  street.hasValue = true;
  street.line = 24;
  SchemaFault missing;
  missing.kind = SchemaFaultKind::Unexpected;
  missing.element = "etd:NrLokalu";
  missing.local = "NrLokalu";
  missing.value = "8";
  missing.hasValue = true;
  missing.expected = "NrDomu";
  missing.line = 26;
  v.faults = {street, missing, street, street, street, street, street};
  v.faultCount = 9;
  const auto box = [](const SchemaFault& f) { return f.local == "Ulica" ? std::string("\"Ulica\"  :  Firma") : ""; };
  EXPECT_EQ(SchemaRefusalCaption("JPK_KR"), "Uwaga - plik JPK_KR niezgodny ze schematem !");
  const std::string text = SchemaRefusalText(v, "/FK/-PARAM-/JPK", "JPK_KR_F.xml", box, "Utwórz plik ponownie");
  const std::string expectedStart =
      "Lokalizacja : \r/FK/-PARAM-/JPK\r\rPlik o nazwie :  \rJPK_KR_F.xml\r\r"
      "Plik nie jest zgodny ze schematem Ministerstwa Finansów :\r"
      "- element <etd:Ulica> w wierszu 24\r   wartość : \"   \"\r   wartość pusta (same spacje) - schemat wymaga treści\r"
      "   uzupełnij : \"Ulica\"\r   gdzie : Firma\r"
      "- element <etd:NrLokalu> w wierszu 26\r   wartość : \"8\"\r"
      "   element, którego schemat nie przewiduje w tym miejscu\r   oczekiwany element : NrDomu\r";
  EXPECT_EQ(text.substr(0, expectedStart.size()), expectedStart);
  EXPECT_NE(text.find("\r- oraz 6 innych miejsc niezgodnych ze schematem\r\r"
                      "Plik zostanie odrzucony podczas weryfikacji. Nie wysyłaj tego pliku.\r\r"
                      "- Zakończ pracę tego modułu\r- Popraw wskazane wartości\r- Utwórz plik ponownie"),
            std::string::npos)
      << text;

  SchemaVerdict unchecked;
  unchecked.state = SchemaVerdict::State::SchemaUnreadable;
  unchecked.reason = "Brak pliku schematu : /FK/SYSTEM/Schematy/JPK_KR_1/Schemat_JPK_KR(1)_v1-0.xsd";
  EXPECT_EQ(SchemaUncheckedCaption("JPK_KR"), "Uwaga - nie sprawdzono pliku JPK_KR !");
  EXPECT_EQ(SchemaUncheckedText(unchecked, "/FK/-PARAM-/JPK", "JPK_KR_F.xml"),
            "Lokalizacja : \r/FK/-PARAM-/JPK\r\rPlik o nazwie :  \rJPK_KR_F.xml\r\r"
            "Nie można sprawdzić pliku ze schematem Ministerstwa Finansów :\r" +
                unchecked.reason +
                "\r\rPlik, którego nie sprawdzono, nie jest gotowy do wysyłki. Nie wysyłaj go.\r\r"
                "- Zainstaluj program ponownie, aby odtworzyć schematy w folderze SYSTEM\r- Ponownie utwórz plik");
}

}  // namespace
}  // namespace xml
