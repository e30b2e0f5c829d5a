// The annex-1 statement against committed golden files: each case's input rows (golden/inne_z1_*.in, read over
// inne_z1_base.in and made with the annex tables' layouts) give the committed statement (golden/inne_z1_*.xml)
// byte for byte, and every statement validates against JednostkaInnaWZlotych(1)_v1-2.xsd offline. The trees are
// checked against the layouts the workbench and the profit-and-loss window store, each variant reads only its
// own result row, and an empty merger method is shown through the message box and leaves a valid file.
// QJP_UPDATE_GOLDEN=1 rewrites the expected files from what is written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>

#include "AnnexPositions.h"
#include "AnnexStatements.h"
#include "CheckedScriptHost.h"
#include "Messages.h"
#include "StatementInneZ1.h"
#include "StatementInput.h"
#include "TempFolder.h"
#include "XmlSchema.h"
#include "qjTyp.h"
#include "sys/files.h"

namespace fs = std::filesystem;

namespace {

// The folder comes from the compile-time QJP_SOURCE_DIR, so a run with QJP_UPDATE_GOLDEN rewrites
// the files in the source tree. The trailing slash is needed because case names are appended to it
// directly.
const std::string InneZ1GoldenFolder = std::string(QJP_SOURCE_DIR) + "/tests/efiling/golden/";
const char* const InneSchema = "JednostkaInnaWZlotych(1)_v1-2.xsd";

// Takes over the "statement" and "cdsDll" lines of one file. InneZ1Case calls it for the base file
// and then for the case file, so a text given in both ends with the case's value. The sections of
// the table rows are only let through here; InneZ1Case builds those rows itself.
void Read(const std::string& file, InneZ1Statement& s) {
  const std::vector<StatementInputLine> lines = ReadStatementInput(file);
  for (const StatementInputLine& l : SectionOf(lines, "statement")) {
    std::string* target = l.field == "XmlFileNameZ1" ? &s.XmlFileNameZ1
                          : l.field == "NipDigits"   ? &s.NipDigits
                          : l.field == "DateFrom"    ? &s.DateFrom
                          : l.field == "DateTo"      ? &s.DateTo
                          : l.field == "PrepDateZ1"  ? &s.PrepDateZ1
                                                     : nullptr;
    // ASSERT_NE returns from the function it stands in, which must therefore be void. An unknown
    // field ends the reading of this file, but the caller goes on with the failure recorded.
    ASSERT_NE(target, nullptr) << file << ": " << l.field;
    *target = l.value;
  }
  for (const StatementInputLine& l : SectionOf(lines, "cdsDll")) s.cdsDll.set(l.field, l.value);
  // SectionOf picks lines by exact section name, so a misspelt section would otherwise drop out
  // unnoticed and the case would run on default values. The check is made for each line, so a
  // header without lines under it is not reported.
  for (const StatementInputLine& l : lines)
    if (l.section != "statement" && l.section != "cdsDll" && l.section != "Inne_Z1_MemT" && l.section != "Bil_rokT" &&
        l.section != "Bil_poczT" && l.section != "RZiS_Inne_Z1_PT" && l.section != "RZiS_Inne_Z1_KT")
      ADD_FAILURE() << file << ": section " << l.section;
}

// The case's rows: the base file and the case file over it, each row of its table's layout.
InneZ1Statement InneZ1Case(const std::string& name, const std::string& paramFolder) {
  InneZ1Statement s;
  Read(InneZ1GoldenFolder + "inne_z1_base.in", s);
  Read(InneZ1GoldenFolder + name + ".in", s);
  // Both files are read a second time because a table row is made in one go from the joined lines.
  // The base lines must come first: LayoutRow sets the values in order, so a field given as 5 in
  // the base and 7 in the case ends as 7.
  std::vector<StatementInputLine> lines = ReadStatementInput(InneZ1GoldenFolder + "inne_z1_base.in");
  // The vector returned by the call lives until the loop ends, and nothing reads its lines
  // afterwards, so their strings are moved out and not copied.
  for (StatementInputLine& l : ReadStatementInput(InneZ1GoldenFolder + name + ".in")) lines.push_back(std::move(l));
  const AnnexDef& annex = AnnexInneZ1();
  s.Inne_Z1_MemT = LayoutRow(annex.introductionLayout, SectionOf(lines, "Inne_Z1_MemT"));
  // The balance rows go through BalanceRow, which adds the totals after the positions are in
  // place. A case that changes a position gets matching totals without listing them.
  s.Bil_rokT = BalanceRow(annex, SectionOf(lines, "Bil_rokT"));
  s.Bil_poczT = BalanceRow(annex, SectionOf(lines, "Bil_poczT"));
  // Variant 0 of annex 1 has the comparative layout and variant 1 the by-function one. Both rows
  // are filled whatever RZiS_v says, which lets a test put amounts into the row that is not
  // selected and check that they stay out of the file.
  s.RZiS_Inne_Z1_PT = LayoutRow(AnnexStatementOf(1, 0)->resultLayout, SectionOf(lines, "RZiS_Inne_Z1_PT"));
  s.RZiS_Inne_Z1_KT = LayoutRow(AnnexStatementOf(1, 1)->resultLayout, SectionOf(lines, "RZiS_Inne_Z1_KT"));
  s.ParamFolder = paramFolder;
  return s;
}

std::string InneZ1File(const InneZ1Statement& s) { return StatementPath(s.ParamFolder, s.XmlFileNameZ1); }

// A writer run whose warnings are collected.
struct WriteRun {
  xml::XmlFileResult result;
  std::vector<std::string> warnings;
  // Stays empty when nothing was written. A search for a text that must be absent succeeds on an
  // empty string, so the tests that search the output assert result.written first.
  std::string written;
};

WriteRun Write(const InneZ1Statement& s) {
  WriteRun r;
  // The callback keeps the caption and drops the text; the wording is checked in the merger test.
  // It adds to r.warnings while the writer is still running, and the assignment afterwards touches
  // only r.result, so the collected captions survive.
  r.result =
      WriteStatementXml(s, [&](const std::string& caption, const std::string&) { r.warnings.push_back(caption); });
  if (r.result.written) r.written = sys::readFileBytes(InneZ1File(s));
  return r;
}

struct InneZ1GoldenCase {
  const char* name;
  // Both lists are searched as plain substrings. Fragments with "\r\n" and leading blanks also fix
  // line ends and indentation, and a cut-off tag in `lacks`, such as "<ns8:G_I_", rules out every
  // element whose name starts that way.
  std::vector<std::string> holds, lacks;  // what a reader of the case looks for
};

class InneZ1Golden : public ::testing::TestWithParam<InneZ1GoldenCase> {};

}  // namespace

TEST_P(InneZ1Golden, WritesTheCommittedStatementWhichValidates) {
  const InneZ1GoldenCase& c = GetParam();
  TempFolder param;
  // The subfolder has to exist before the run: AMissingFolderIsReported shows that without it the
  // writer reports an error and writes nothing.
  fs::create_directory(param.file("eSprawozdania"));
  const InneZ1Statement s = InneZ1Case(c.name, param.path());
  const WriteRun run = Write(s);
  // This must stop the test and not just record a failure, because in update mode the next steps
  // would otherwise replace the golden file with an empty one.
  ASSERT_TRUE(run.result.written) << run.result.error;
  EXPECT_TRUE(run.warnings.empty());

  const std::string golden = InneZ1GoldenFolder + c.name + ".xml";
  // The temporary stream is closed at the end of this statement, so the comparison below reads a
  // complete file. In update mode that comparison has little to say; the schema check and the
  // fragments still judge the new output. Binary mode keeps "\r\n" as written.
  if (std::getenv("QJP_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << run.written;
  EXPECT_EQ(run.written, sys::readFileBytes(golden)) << "golden file: " << golden;
  // The schema is applied to the file on disk, not to the bytes held in `run`. Comparing with an
  // empty string makes a failure print the schema's messages.
  EXPECT_EQ(SchemaErrors(InneZ1File(s), SchemaFolder("eSprawozdania_v1-2"), InneSchema), "");
  EXPECT_EQ(run.written.find("KwotaB1"), std::string::npos);
  for (const std::string& part : c.holds) EXPECT_NE(run.written.find(part), std::string::npos) << part;
  for (const std::string& part : c.lacks) EXPECT_EQ(run.written.find(part), std::string::npos) << part;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InneZ1Golden,
    ::testing::Values(
        InneZ1GoldenCase{
            "inne_z1_full_comparative",
            {"<ns7:NazwaFirmy>Żuraw  Syn Spółka &lt;Akcyjna&gt; w Łodzi</ns7:NazwaFirmy>",
             "<ns7:Ulica>Piotrkowska &amp; Główna &lt;&quot;róg&quot;&gt;</ns7:Ulica>",
             "<ns7:Wojewodztwo>Łódzkie</ns7:Wojewodztwo>",
             "       <ns0:P_1C>\r\n           <ns7:KodPKD>4690Z</ns7:KodPKD>\r\n       </ns0:P_1C>\r\n"
             "       <ns0:P_1D>5272525995</ns0:P_1D>\r\n       <ns0:P_1E>0000654321</ns0:P_1E>\r\n",
             "    <ns0:P_2>\r\n        <ns7:DataOd>2015-03-01</ns7:DataOd>",
             "<ns0:P_4>false</ns0:P_4>",
             "<ns0:P_5B>false</ns0:P_5B>",
             "<ns0:P_5C>Utrata",
             "<ns0:P_6A>true</ns0:P_6A>",
             "&#13;&#10;Łączenia udziałów nie stosowano.</ns0:P_6B>",
             "Podatek odroczony ujęto. </ns0:P_7B>",
             "    <ns8:RZiSPor>\r\n        <ns8:A>\r\n",
             "<ns8:Aktywa>\r\n      <ns7:KwotaA>458200.75</ns7:KwotaA>\r\n      <ns7:KwotaB>242500</ns7:KwotaB>",
             "<ns8:Pasywa>\r\n      <ns7:KwotaA>458200.75</ns7:KwotaA>\r\n      <ns7:KwotaB>242500</ns7:KwotaB>",
             "<ns8:Aktywa_A_V_1>\r\n                  <ns7:KwotaA>1200</ns7:KwotaA>",
             "<ns8:Aktywa_D>\r\n          <ns7:KwotaA>0</ns7:KwotaA>\r\n          <ns7:KwotaB>-500</ns7:KwotaB>",
             "                    <ns8:G_I_A_1>\r\n                        <ns7:KwotaA>1500</ns7:KwotaA>\r\n"
             "                        <ns7:KwotaB>1000</ns7:KwotaB>",
             "                    <ns8:G_I_B_1>\r\n                        <ns7:KwotaA>500</ns7:KwotaA>",
             "<ns8:L>\r\n            <ns7:KwotaA>125000.5</ns7:KwotaA>",
             "  <ns0:DodatkoweInformacjeIObjasnieniaJednostkaInna>\r\n    "
             "<ns0:DodatkoweInformacjeIObjasnienia>\r\n        <ns7:Opis>Zatrudnienie"},
            {"RZiSKalk", "999999", "777777", "<ns8:Aktywa_C>", "Jednstka"}},
        InneZ1GoldenCase{
            "inne_z1_by_function",
            {"    <ns8:RZiSKalk>\r\n        <ns8:A>\r\n", "<ns0:P_5A>false</ns0:P_5A>", "<ns0:P_6A>false</ns0:P_6A>",
             "<ns7:Wojewodztwo>Łódzkie</ns7:Wojewodztwo>",
             "                    <ns8:J_I_A_1>\r\n                        <ns7:KwotaA>1200</ns7:KwotaA>\r\n"
             "                        <ns7:KwotaB>0</ns7:KwotaB>",
             "<ns8:O>\r\n            <ns7:KwotaA>91300</ns7:KwotaA>\r\n            <ns7:KwotaB>72000</ns7:KwotaB>"},
            {"RZiSPor", "999999", "777777", "<ns8:J_I_B>", "<ns0:P_2>", "<ns0:P_5C>"}},
        InneZ1GoldenCase{
            "inne_z1_all_zero",
            {"<ns0:Bilans>\r\n  <ns8:Aktywa>\r\n      <ns7:KwotaA>0</ns7:KwotaA>\r\n"
             "      <ns7:KwotaB>0</ns7:KwotaB>\r\n  </ns8:Aktywa>\r\n  <ns8:Pasywa>\r\n"
             "      <ns7:KwotaA>0</ns7:KwotaA>\r\n      <ns7:KwotaB>0</ns7:KwotaB>\r\n  </ns8:Pasywa>\r\n"
             "</ns0:Bilans>\r\n<ns0:RZiS>\r\n    <ns8:RZiSPor>\r\n        <ns8:I>\r\n"
             "            <ns7:KwotaA>0</ns7:KwotaA>\r\n            <ns7:KwotaB>0</ns7:KwotaB>\r\n"
             "        </ns8:I>\r\n        <ns8:L>\r\n            <ns7:KwotaA>0</ns7:KwotaA>\r\n"
             "            <ns7:KwotaB>0</ns7:KwotaB>\r\n        </ns8:L>\r\n    </ns8:RZiSPor>\r\n</ns0:RZiS>\r\n"},
            {"<ns0:P_2>"}},
        InneZ1GoldenCase{
            "inne_z1_assets_below",
            {"      <ns8:Aktywa_A>\r\n          <ns7:KwotaA>100</ns7:KwotaA>\r\n"
             "          <ns7:KwotaB>0</ns7:KwotaB>\r\n          <ns8:Aktywa_A_I>\r\n"
             "              <ns7:KwotaA>100</ns7:KwotaA>\r\n              <ns7:KwotaB>0</ns7:KwotaB>\r\n"
             "              <ns8:Aktywa_A_I_1>\r\n                  <ns7:KwotaA>0</ns7:KwotaA>\r\n"
             "                  <ns7:KwotaB>80</ns7:KwotaB>\r\n              </ns8:Aktywa_A_I_1>\r\n"
             "          </ns8:Aktywa_A_I>\r\n      </ns8:Aktywa_A>\r\n",
             "      <ns8:Pasywa_B>\r\n          <ns7:KwotaA>100</ns7:KwotaA>\r\n"
             "          <ns7:KwotaB>80</ns7:KwotaB>\r\n          <ns8:Pasywa_B_IV>\r\n",
             "                <ns8:G_I_A>\r\n                    <ns7:KwotaA>50</ns7:KwotaA>",
             "                    <ns8:G_I_A_1>\r\n                        <ns7:KwotaA>50</ns7:KwotaA>\r\n"
             "                        <ns7:KwotaB>20</ns7:KwotaB>\r\n                    </ns8:G_I_A_1>\r\n",
             "<ns0:P_5B>false</ns0:P_5B>\r\n    </ns0:P_5>"},
            {"<ns8:Pasywa_B_III", "<ns8:G_I_B", "<ns0:P_2>", "<ns0:P_5C>"}},
        InneZ1GoldenCase{
            "inne_z1_zero_parents",
            {"<ns8:Aktywa_A>\r\n          <ns7:KwotaA>0</ns7:KwotaA>",
             "<ns8:Aktywa_A_II>\r\n              <ns7:KwotaA>0</ns7:KwotaA>",
             "<ns8:Aktywa_A_II_1>\r\n                  <ns7:KwotaA>0</ns7:KwotaA>",
             "                  <ns8:Aktywa_A_II_1_A>\r\n                      <ns7:KwotaA>300</ns7:KwotaA>",
             "                  <ns8:Pasywa_B_III_2_B>\r\n                      <ns7:KwotaA>300</ns7:KwotaA>",
             "        <ns8:G>\r\n            <ns7:KwotaA>70</ns7:KwotaA>\r\n"
             "            <ns7:KwotaB>0</ns7:KwotaB>\r\n            <ns8:G_II>\r\n"},
            {"<ns8:Pasywa_B_III_2_A", "<ns8:G_I>", "<ns8:G_I_", "<ns8:Aktywa_A_II_1_B"}}),
    [](const auto& info) { return std::string(info.param.name).substr(8); });

// Every text comes back unchanged through an XML reader, the company name without its "&", quotes and ";", and
// the two texts written with a blank before their end tag with that blank.
TEST(InneZ1Statement, TextsReadBackUnchanged) {
  TempFolder param;
  fs::create_directory(param.file("eSprawozdania"));
  const InneZ1Statement s = InneZ1Case("inne_z1_full_comparative", param.path());
  ASSERT_TRUE(Write(s).result.written);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(InneZ1File(s).c_str()));
  // pugixml does not resolve namespaces: "ns0:" is simply part of the name, so a changed prefix
  // fails here. A missing child gives an empty node whose text is "", which shows up as a failed
  // comparison as long as the expected text is not empty.
  const pugi::xml_node root = doc.child("ns0:JednostkaInna");
  const pugi::xml_node intro = root.child("ns0:WprowadzenieDoSprawozdaniaFinansowego");
  const StatementRow& notes = s.Inne_Z1_MemT;
  EXPECT_EQ(std::string(intro.child("ns0:P_1").child("ns0:P_1B").child("ns7:Adres").child_value("ns7:Ulica")),
            s.cdsDll.text("Ulica"));
  EXPECT_EQ(std::string(intro.child("ns0:P_5").child_value("ns0:P_5C")), notes.text("OpisZagrKontDzial"));
  // The line break in this memo is written as "&#13;&#10;". A raw CR LF would be normalised to a
  // single LF by an XML reader, and the text would no longer equal the row's.
  EXPECT_EQ(std::string(intro.child("ns0:P_6").child_value("ns0:P_6B")), notes.text("MetRozlPolacz"));
  const pugi::xml_node p7 = intro.child("ns0:P_7");
  EXPECT_EQ(std::string(p7.child_value("ns0:P_7A")), notes.text("MetodaWycen") + " ");
  EXPECT_EQ(std::string(p7.child_value("ns0:P_7B")), notes.text("UstWynFinans") + " ");
  EXPECT_EQ(std::string(p7.child_value("ns0:P_7C")), notes.text("SposSporzSpraw"));
  EXPECT_EQ(std::string(p7.child_value("ns0:P_7D")), notes.text("POolitRach"));
  EXPECT_EQ(std::string(root.child("ns0:DodatkoweInformacjeIObjasnieniaJednostkaInna")
                            .child("ns0:DodatkoweInformacjeIObjasnienia")
                            .child_value("ns7:Opis")),
            notes.text("DodInfo"));
}

// The trees as the statute numbers them: 148 balance elements, 51 comparative and 45 by-function positions, each
// one level below the parent the name rule gives it and four blanks further in, reading only fields that the
// workbench's balance rows (stored positions and calculated totals) and the result tables hold.
TEST(InneZ1Statement, TreesReadOnlyFieldsTheTablesHold) {
  const AnnexDef& annex = AnnexInneZ1();
  // Walks one tree in its stored order. `hasField` decides whether a field exists, since balance
  // and result tables name their fields differently. The ASSERT inside returns from the lambda
  // only, so the remaining trees are still checked.
  const auto checkTree = [](const std::vector<AmountElement>& tree, int topIndent, const auto& hasField) {
    for (std::size_t i = 0; i < tree.size(); ++i) {
      const AmountElement& e = tree[i];
      SCOPED_TRACE(std::string(e.name));
      EXPECT_TRUE(hasField(e.field)) << e.field;
      if (e.parent.empty()) {
        EXPECT_EQ(e.indent, topIndent);
        continue;
      }
      // The search stops before element i, so a parent that is missing and a parent that stands
      // after its child both end at the same "not found" position.
      const auto parent = std::find_if(tree.begin(), tree.begin() + static_cast<std::ptrdiff_t>(i),
                                       [&](const AmountElement& p) { return p.name == e.parent; });
      ASSERT_NE(parent, tree.begin() + static_cast<std::ptrdiff_t>(i)) << "its parent comes before it";
      // With a top indent of 2, Aktywa stands at 2, Aktywa_A at 6 and Aktywa_A_I at 10, as in the
      // golden fragments; the result trees start at 8, so G_II below G stands at 12.
      EXPECT_EQ(e.indent, parent->indent + 4);
    }
  };
  const std::vector<AmountElement>& balance = InneZ1BalanceSheet();
  EXPECT_EQ(balance.size(), 148u);
  // A balance field may be a stored position of the end-of-year layout or one of the annex's
  // declared totals, which BalanceRow adds to the row. Looking in the layout alone would reject
  // the totals.
  checkTree(balance, 2, [&](std::string_view f) {
    return db::findField(annex.endOfYearLayout.fields, f) >= 0 ||
           std::find(annex.declaredTotals.begin(), annex.declaredTotals.end(), f) != annex.declaredTotals.end();
  });
  for (const auto& [variant, size] : {std::pair{0, 51u}, std::pair{1, 45u}}) {
    SCOPED_TRACE(variant);
    const std::vector<AmountElement>& tree = InneZ1ProfitAndLoss(variant);
    EXPECT_EQ(tree.size(), size);
    const db::TableDef& layout = AnnexStatementOf(1, variant)->resultLayout;
    // A result element names its position without the column letter. Position "L" is read as "AL"
    // for KwotaA and "BL" for KwotaB, so both fields must exist in the variant's own layout.
    checkTree(tree, 8, [&](std::string_view f) {
      return db::findField(layout.fields, "A" + std::string(f)) >= 0 &&
             db::findField(layout.fields, "B" + std::string(f)) >= 0;
    });
  }
  // Compares addresses, not contents: a variant other than 0 must give the very same by-function
  // tree.
  EXPECT_EQ(&InneZ1ProfitAndLoss(2), &InneZ1ProfitAndLoss(1));
}

// RZiS_v 0 writes the comparative row, any other value the by-function one; neither reads the other's amounts.
TEST(InneZ1Statement, EachVariantReadsOnlyItsOwnResultRow) {
  TempFolder param;
  fs::create_directory(param.file("eSprawozdania"));
  InneZ1Statement s = InneZ1Case("inne_z1_all_zero", param.path());
  // The all-zero case leaves these four distinct numbers as the only planted amounts. Each row
  // gets one in its A column and one in its B column, at its first position and at its last, so a
  // mix-up of rows shows in either column.
  s.RZiS_Inne_Z1_PT.set("AA", 111.11).set("BL", 222.22);
  s.RZiS_Inne_Z1_KT.set("AA", 333.33).set("BO", 444.44);
  // 2 stands for the values other than 0 and 1 and must behave like 1. Every round writes under
  // the same file name, so the new file has to replace the old one, or amounts of the round before
  // would be found.
  for (const long long v : {0LL, 1LL, 2LL}) {
    SCOPED_TRACE(v);
    s.Inne_Z1_MemT.set("RZiS_v", db::Value(v));
    const WriteRun run = Write(s);
    ASSERT_TRUE(run.result.written);
    const bool comparative = v == 0;
    // Each comparison works both ways: the amount must be there when its variant is selected and
    // must be absent when it is not.
    EXPECT_EQ(run.written.find("111.11") != std::string::npos, comparative);
    EXPECT_EQ(run.written.find("222.22") != std::string::npos, comparative);
    EXPECT_EQ(run.written.find("333.33") != std::string::npos, !comparative);
    EXPECT_EQ(run.written.find("444.44") != std::string::npos, !comparative);
    EXPECT_EQ(SchemaErrors(InneZ1File(s), SchemaFolder("eSprawozdania_v1-2"), InneSchema), "");
  }
}

// An empty merger method: the warning box through the message boxes of the windows, then a file without P_6 that
// validates; the rest of the introduction is written as always.
TEST(InneZ1Statement, AnEmptyMergerMethodIsWarnedAboutAndLeavesP6Out) {
  TempFolder param;
  fs::create_directory(param.file("eSprawozdania"));
  InneZ1Statement s = InneZ1Case("inne_z1_full_comparative", param.path());
  // Only the method is emptied. The full comparative case has P_6A true, so this is a statement
  // that declares a merger but does not say how it was settled.
  s.Inne_Z1_MemT.set("MetRozlPolacz", "");
  EXPECT_EQ(InneZ1MissingP6BText(),
            "Uzupełnij dane w polu P_6B \rWskazanie zastosowanej metody rozliczenia połączenia (nabycia, łączenia "
            "udziałów)\r\rPole nie może być puste.\r\rPo uzupełnieniu, ponownie wygeneruj plik <Utwórz *.XML>");
  {
    // The scripted host expects one warning with exactly this caption and text, and its own scope
    // ends it before the file is examined. The callback here passes both strings on to
    // ShowWarning.
    uitest::CheckedScriptHost host({ui::script::warning(InneZ1MissingP6BCaption, InneZ1MissingP6BText())});
    const xml::XmlFileResult r =
        WriteStatementXml(s, [](const std::string& caption, const std::string& text) { ShowWarning(caption, text); });
    // The warning does not stop the writer: the file must exist after the box has been shown.
    ASSERT_TRUE(r.written) << r.error;
  }
  const std::string written = sys::readFileBytes(InneZ1File(s));
  // Searching for "P_6" without a bracket covers the opening and closing tags of P_6, P_6A and
  // P_6B at once. The fragment below then shows P_7 following P_5 directly.
  EXPECT_EQ(written.find("P_6"), std::string::npos);
  EXPECT_NE(written.find("    </ns0:P_5>\r\n    <ns0:P_7>\r\n"), std::string::npos);
  EXPECT_EQ(SchemaErrors(InneZ1File(s), SchemaFolder("eSprawozdania_v1-2"), InneSchema), "");
}

// The check of the goldens is a real one: a PKD code that is not one of the classification's fails it.
TEST(InneZ1Statement, TheSchemaRefusesWhatTheChecksWouldStop) {
  TempFolder param;
  fs::create_directory(param.file("eSprawozdania"));
  InneZ1Statement s = InneZ1Case("inne_z1_all_zero", param.path());
  // The writer puts this code out unchanged and reports success, so it is left to the schema to
  // refuse it.
  s.Inne_Z1_MemT.set("PKD", "00000");
  ASSERT_TRUE(Write(s).result.written);
  // The message must name KodPKD; a file that failed for some other reason would not satisfy the
  // test.
  EXPECT_NE(SchemaErrors(InneZ1File(s), SchemaFolder("eSprawozdania_v1-2"), InneSchema).find("KodPKD"),
            std::string::npos);
}

// A statement that cannot be written is reported, naming the file, and leaves nothing under its name.
TEST(InneZ1Statement, AMissingFolderIsReported) {
  TempFolder param;
  // The eSprawozdania folder is deliberately not created here.
  const InneZ1Statement s = InneZ1Case("inne_z1_all_zero", param.path());
  const WriteRun run = Write(s);
  EXPECT_FALSE(run.result.written);
  // The message carries the bare file name and no path. The last check shows that the writer does
  // not create the missing folder either.
  EXPECT_EQ(run.result.error, "Nie można zapisać pliku " + s.XmlFileNameZ1 + ".");
  EXPECT_FALSE(fs::exists(param.file("eSprawozdania")));
}
