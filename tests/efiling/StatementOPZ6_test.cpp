// The annex-6 statement against committed golden files: each case's input rows (golden/op_z6_*.in, read over
// op_z6_base.in and made with the annex tables' layouts) give the committed statement (golden/op_z6_*.xml) byte
// for byte, and every statement validates against JednostkaOpWZlotych(1)_v1-2.xsd offline. The introduction's
// policy texts, which the create command requires and so no golden file lacks, are checked on their own lines.
// QJP_UPDATE_GOLDEN=1 rewrites the expected files from what is written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AnnexPositions.h"
#include "AnnexStatements.h"
#include "StatementInput.h"
#include "StatementOPZ6.h"
#include "TempFolder.h"
#include "XmlSchema.h"
#include "qjTyp.h"
#include "sys/files.h"

namespace fs = std::filesystem;

namespace {

// Builds an annex-6 statement from text rows, writes it with WriteStatementXml into a temporary
// parameter folder and checks the bytes read back from disk. OPZ6Case turns the input files into
// an OPZ6Statement, and OPZ6Written writes it and returns the file's content, or an empty text if
// the write failed. The golden test compares that content with a committed file, while the later
// tests change single fields of a case and look at the effect. Each test creates the eSprawozdania
// folder before its first write, and repeated writes in a test go to the same path.
const std::string OPZ6GoldenFolder = std::string(QJP_SOURCE_DIR) + "/tests/efiling/golden/";
const char* const OpSchema = "JednostkaOpWZlotych(1)_v1-2.xsd";

// Appends the case's lines to those of the base file, so a case needs to hold only what differs.
// Statement fields are assigned in file order: if both files give DateTo, the case's value is the
// one left.
OPZ6Statement OPZ6Case(const std::string& name, const std::string& paramFolder) {
  std::vector<StatementInputLine> lines = ReadStatementInput(OPZ6GoldenFolder + "op_z6_base.in");
  for (StatementInputLine& l : ReadStatementInput(OPZ6GoldenFolder + name + ".in")) lines.push_back(std::move(l));
  OPZ6Statement s;
  for (const StatementInputLine& l : lines) {
    if (l.section == "statement") {
      // An unknown field name gives a null target and fails the test, so a misspelled line in an
      // input file cannot go unnoticed.
      std::string* target = l.field == "XmlFileNameZ6" ? &s.XmlFileNameZ6
                            : l.field == "NipDigits"   ? &s.NipDigits
                            : l.field == "DateFrom"    ? &s.DateFrom
                            : l.field == "DateTo"      ? &s.DateTo
                            : l.field == "PrepDateZ6"  ? &s.PrepDateZ6
                                                       : nullptr;
      // ADD_FAILURE is used because the function returns a value, and a fatal ASSERT can stand
      // only in a function returning void.
      if (target == nullptr) ADD_FAILURE() << name << ": " << l.field;
      else *target = l.value;
    } else if (l.section == "cdsDll") {
      s.cdsDll.set(l.field, l.value);
    } else if (l.section != "OP_Z6_MemT" && l.section != "Bil_rokT" && l.section != "Bil_poczT" &&
               l.section != "RZiS_OP_Z6T") {
      // The four table sections pass the condition above without action, since their rows are
      // picked out of `lines` after the loop. Any other section name is reported here instead of
      // being dropped.
      ADD_FAILURE() << name << ": section " << l.section;
    }
  }
  const AnnexDef& annex = AnnexOPZ6();
  s.OP_Z6_MemT = LayoutRow(annex.introductionLayout, SectionOf(lines, "OP_Z6_MemT"));
  s.Bil_rokT = BalanceRow(annex, SectionOf(lines, "Bil_rokT"));
  s.Bil_poczT = BalanceRow(annex, SectionOf(lines, "Bil_poczT"));
  s.RZiS_OP_Z6T = LayoutRow(AnnexStatementOf(6, 0)->resultLayout, SectionOf(lines, "RZiS_OP_Z6T"));
  s.ParamFolder = paramFolder;
  return s;
}

std::string OPZ6File(const OPZ6Statement& s) { return StatementPath(s.ParamFolder, s.XmlFileNameZ6); }

// A failed write is reported here and gives an empty text, in which a check that some element is
// absent would pass. The EXPECT_TRUE is therefore what keeps such a check from hiding a failed
// write.
std::string OPZ6Written(const OPZ6Statement& s) {
  const xml::XmlFileResult r = WriteStatementXml(s);
  EXPECT_TRUE(r.written) << r.error;
  return r.written ? sys::readFileBytes(OPZ6File(s)) : std::string();
}

// Both lists are matched as exact substrings, with CRLF line ends and indentation where a text
// spans lines. The closing bracket matters: "<ns11:A>" does not match "<ns11:Aktywa>".
struct OPZ6GoldenCase {
  const char* name;
  std::vector<std::string> holds, lacks;
};

class OPZ6Golden : public ::testing::TestWithParam<OPZ6GoldenCase> {};

}  // namespace

TEST_P(OPZ6Golden, WritesTheCommittedStatementWhichValidates) {
  const OPZ6GoldenCase& c = GetParam();
  TempFolder param;
  fs::create_directory(param.file("eSprawozdania"));
  const OPZ6Statement s = OPZ6Case(c.name, param.path());
  const std::string written = OPZ6Written(s);
  const std::string golden = OPZ6GoldenFolder + c.name + ".xml";
  // The temporary stream is closed at the end of this statement, so the comparison below already
  // reads the new file. In an update run that comparison checks nothing new, but the schema and
  // the substring checks still judge the output.
  if (std::getenv("QJP_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << written;
  EXPECT_EQ(written, sys::readFileBytes(golden)) << "golden file: " << golden;
  EXPECT_EQ(SchemaErrors(OPZ6File(s), SchemaFolder("eSprawozdania_v1-2"), OpSchema), "");
  // Holds for every case, so it stands here and not in each case's `lacks`.
  EXPECT_EQ(written.find("KwotaB1"), std::string::npos);
  for (const std::string& part : c.holds) EXPECT_NE(written.find(part), std::string::npos) << part;
  for (const std::string& part : c.lacks) EXPECT_EQ(written.find(part), std::string::npos) << part;
}

// The name function cuts the six characters "op_z6_", so "op_z6_full" runs as "full".
INSTANTIATE_TEST_SUITE_P(
    Cases, OPZ6Golden,
    ::testing::Values(
        OPZ6GoldenCase{"op_z6_full",
                       {"<ns8:NazwaFirmy>Fundacja  Przyjaciele Pomocy &lt;Dzieciom&gt; w Łodzi</ns8:NazwaFirmy>",
                        "<ns8:Ulica>Piotrkowska &amp; Główna &lt;&quot;róg&quot;&gt;</ns8:Ulica>",
                        "    </ns6:P_1>\r\n    <ns6:P_2>\r\n        <ns8:DataOd>2016-01-01</ns8:DataOd>\r\n"
                        "        <ns8:DataDo>2026-12-31</ns8:DataDo>\r\n    </ns6:P_2>\r\n    <ns6:P_3>\r\n",
                        "    <ns6:P_4>\r\n        <ns6:P_4A>true</ns6:P_4A>\r\n        <ns6:P_4B>false</ns6:P_4B>\r\n"
                        "        <ns6:P_4C>Utrata dotacji",
                        "    <ns6:P_5>\r\n        <ns6:P_5A>Zasady &amp; uproszczenia",
                        "Zmiana nie wpłynęła na wynik.</ns6:P_5D>\r\n   </ns6:P_5>\r\n",
                        "  <ns11:Pasywa>\r\n       <ns8:KwotaA>81500.5</ns8:KwotaA>",
                        "  </ns11:Pasywa>\r\n</ns6:BilansJednostkaOp>",
                        "  <ns11:N>\r\n      <ns8:KwotaA>5200</ns8:KwotaA>\r\n      <ns8:KwotaB>0</ns8:KwotaB>",
                        "    <ns6:InformacjaDodatkowa>\r\n        <ns8:Opis>Zatrudnienie",
                        "<ns8:P_ID_1>\r\n            <ns8:RB>15000.5</ns8:RB>"},
                       {"Nie jest czytany", "<ns11:Aktywa_A_I>", "<ns11:J>"}},
        OPZ6GoldenCase{"op_z6_all_zero",
                       {"<ns6:BilansJednostkaOp>\r\n  <ns11:Aktywa>\r\n      <ns8:KwotaA>0</ns8:KwotaA>",
                        "  <ns11:M>\r\n      <ns8:KwotaA>0</ns8:KwotaA>",
                        "  <ns11:O>\r\n      <ns8:KwotaA>0</ns8:KwotaA>", "<ns8:RB>0</ns8:RB>"},
                       {"<ns11:Aktywa_A>", "<ns11:A>", "<ns11:N>", "<ns6:P_2>", "<ns6:P_4C>"}},
        OPZ6GoldenCase{
            "op_z6_statutory_fund",
            {"  <ns11:Aktywa>\r\n      <ns8:KwotaA>150.2</ns8:KwotaA>\r\n      <ns8:KwotaB>100.1</ns8:KwotaB>\r\n"
             "       <ns11:Aktywa_C>\r\n           <ns8:KwotaA>150.2</ns8:KwotaA>\r\n"
             "           <ns8:KwotaB>100.1</ns8:KwotaB>\r\n       </ns11:Aktywa_C>\r\n  </ns11:Aktywa>\r\n",
             "  <ns11:O>\r\n      <ns8:KwotaA>150.2</ns8:KwotaA>\r\n      <ns8:KwotaB>100.1</ns8:KwotaB>"},
            {"<ns11:Aktywa_A>", "<ns11:Aktywa_B>"}}),
    [](const auto& info) { return std::string(info.param.name).substr(6); });

// The policy texts decide P_5 and its lines: the principles alone give P_5 with P_5A alone, none gives no P_5.
// (The create command refuses an empty one, so no filed statement lacks them.)
TEST(OPZ6Statement, PolicyTextsDecideP5AndItsLines) {
  TempFolder param;
  fs::create_directory(param.file("eSprawozdania"));
  OPZ6Statement s = OPZ6Case("op_z6_all_zero", param.path());
  // Leaves ZasadyRachunk as the only policy text with content.
  for (const char* f : {"MetodaWycen", "SposSporzSpraw", "POolitRach"}) s.OP_Z6_MemT.set(f, "");
  std::string w = OPZ6Written(s);
  // The searched text runs from the opening of P_5 to the end tag of the introduction, so any
  // further line after P_5A would break the match.
  EXPECT_NE(
      w.find("    <ns6:P_5>\r\n        <ns6:P_5A>Fundacja stosuje zasady rachunkowości organizacji "
             "pozarządowych.</ns6:P_5A>\r\n   </ns6:P_5>\r\n</ns6:WprowadzenieDoSprawozdaniaFinansowegoJednostkaOp>"),
      std::string::npos);
  s.OP_Z6_MemT.set("ZasadyRachunk", "");
  w = OPZ6Written(s);
  // The bare "P_5" also covers P_5A to P_5D and the end tags.
  EXPECT_EQ(w.find("P_5"), std::string::npos);
  EXPECT_NE(w.find("    </ns6:P_4>\r\n</ns6:WprowadzenieDoSprawozdaniaFinansowegoJednostkaOp>"), std::string::npos);
}

// Annex 6 has one profit-and-loss variant: neither RZiS_v nor UstWynFinans changes a byte of the statement; an
// empty KRS, or the ten zeros of a natural person, leaves P_1D out.
TEST(OPZ6Statement, ReadsNeitherTheVariantNorTheResultTextAndLeavesAnEmptyKrsOut) {
  TempFolder param;
  fs::create_directory(param.file("eSprawozdania"));
  OPZ6Statement s = OPZ6Case("op_z6_statutory_fund", param.path());
  const std::string plain = OPZ6Written(s);
  s.OP_Z6_MemT.set("RZiS_v", db::Value(1)).set("UstWynFinans", "Wariant kalkulacyjny.");
  // The second write replaces the file of the first, so `plain` has to be kept in memory for the
  // comparison.
  EXPECT_EQ(OPZ6Written(s), plain);
  for (const char* krs : {"", "0000000000"}) {
    s.OP_Z6_MemT.set("KRS", krs);
    const std::string w = OPZ6Written(s);
    EXPECT_EQ(w.find("P_1D"), std::string::npos);
    // Validates the file just written for this KRS, as OPZ6File gives the same path on each pass.
    EXPECT_EQ(SchemaErrors(OPZ6File(s), SchemaFolder("eSprawozdania_v1-2"), OpSchema), "");
  }
}
