// The annex-5 statement against committed golden files: each case's input rows (golden/male_z5_*.in, read over
// male_z5_base.in and made with the annex tables' layouts) give the committed statement (golden/male_z5_*.xml)
// byte for byte, and every statement validates against JednostkaMalaWZlotych(1)_v1-2.xsd offline. The trees of
// annexes 5 and 6 are checked against the layouts the workbench and the profit-and-loss window store, each
// variant reads only its own result row, and the policy texts decide P_6 and its lines.
// QJP_UPDATE_GOLDEN=1 rewrites the expected files from what is written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AnnexPositions.h"
#include "AnnexStatements.h"
#include "StatementInput.h"
#include "StatementMaleZ5.h"
#include "StatementOPZ6.h"
#include "TempFolder.h"
#include "XmlSchema.h"
#include "qjTyp.h"
#include "sys/files.h"

namespace fs = std::filesystem;

namespace {

const std::string MaleZ5GoldenFolder = std::string(QJP_SOURCE_DIR) + "/tests/efiling/golden/";
const char* const MalaSchema = "JednostkaMalaWZlotych(1)_v1-2.xsd";

// Makes the whole statement from the base lines followed by the case lines. Texts are assigned as
// they come and LayoutRow sets row values in the same order, so where both files give a field the
// case's value stands.
MaleZ5Statement MaleZ5Case(const std::string& name, const std::string& paramFolder) {
  std::vector<StatementInputLine> lines = ReadStatementInput(MaleZ5GoldenFolder + "male_z5_base.in");
  for (StatementInputLine& l : ReadStatementInput(MaleZ5GoldenFolder + name + ".in")) lines.push_back(std::move(l));
  MaleZ5Statement s;
  for (const StatementInputLine& l : lines) {
    if (l.section == "statement") {
      std::string* target = l.field == "XmlFileNameZ5" ? &s.XmlFileNameZ5
                            : l.field == "NipDigits"   ? &s.NipDigits
                            : l.field == "DateFrom"    ? &s.DateFrom
                            : l.field == "DateTo"      ? &s.DateTo
                            : l.field == "PrepDateZ5"  ? &s.PrepDateZ5
                                                       : nullptr;
      // This function returns a value, so ASSERT macros cannot be used in it. The failure is
      // recorded and reading goes on, which lets one run list all unknown fields.
      if (target == nullptr) ADD_FAILURE() << name << ": " << l.field;
      else *target = l.value;
    } else if (l.section == "cdsDll") {
      s.cdsDll.set(l.field, l.value);
    } else if (l.section != "Male_Z5_MemT" && l.section != "Bil_rokT" && l.section != "Bil_poczT" &&
               l.section != "RZiS_Male_Z5_PT" && l.section != "RZiS_Male_Z5_KT") {
      // Rows are made from exact section names, so a misspelt one would otherwise leave its table
      // at blanks and zeros without a word.
      ADD_FAILURE() << name << ": section " << l.section;
    }
  }
  const AnnexDef& annex = AnnexMaleZ5();
  s.Male_Z5_MemT = LayoutRow(annex.introductionLayout, SectionOf(lines, "Male_Z5_MemT"));
  s.Bil_rokT = BalanceRow(annex, SectionOf(lines, "Bil_rokT"));
  s.Bil_poczT = BalanceRow(annex, SectionOf(lines, "Bil_poczT"));
  // Variant 0 of annex 5 is the comparative layout and variant 1 the by-function one. Both rows
  // are filled regardless of RZiS_v, so that amounts in the unselected row can be shown to stay
  // out of the file.
  s.RZiS_Male_Z5_PT = LayoutRow(AnnexStatementOf(5, 0)->resultLayout, SectionOf(lines, "RZiS_Male_Z5_PT"));
  s.RZiS_Male_Z5_KT = LayoutRow(AnnexStatementOf(5, 1)->resultLayout, SectionOf(lines, "RZiS_Male_Z5_KT"));
  s.ParamFolder = paramFolder;
  return s;
}

std::string MaleZ5File(const MaleZ5Statement& s) { return StatementPath(s.ParamFolder, s.XmlFileNameZ5); }

// Writes the statement and returns the file's bytes. A failed write is recorded as a test failure
// and gives an empty string; callers go on, so searches for absent texts then pass, but the test
// as a whole has already failed.
std::string MaleZ5Written(const MaleZ5Statement& s) {
  const xml::XmlFileResult r = WriteStatementXml(s);
  EXPECT_TRUE(r.written) << r.error;
  return r.written ? sys::readFileBytes(MaleZ5File(s)) : std::string();
}

struct MaleZ5GoldenCase {
  const char* name;
  // Plain substrings of the output. Where they include "\r\n" and blanks they also fix the nesting
  // and the order of the elements.
  std::vector<std::string> holds, lacks;
};

class MaleZ5Golden : public ::testing::TestWithParam<MaleZ5GoldenCase> {};

// Every element's field is one the tables hold, its parent comes before it, and it stands further in.
template <typename HasField>
void CheckTree(const std::vector<AmountElement>& tree, const HasField& hasField) {
  // Used for the trees of annexes 5 and 6. It asks only that a child stands further in than its
  // parent, with no fixed step; for annex 5 the exact number of blanks is held by the golden
  // files.
  for (std::size_t i = 0; i < tree.size(); ++i) {
    const AmountElement& e = tree[i];
    SCOPED_TRACE(std::string(e.name));
    EXPECT_TRUE(hasField(e.field)) << e.field;
    if (e.parent.empty()) continue;
    // The range ends at the element itself, so a parent listed later counts as missing, and `end`
    // doubles as the "not found" result.
    const auto end = tree.begin() + static_cast<std::ptrdiff_t>(i);
    const auto parent = std::find_if(tree.begin(), end, [&](const AmountElement& p) { return p.name == e.parent; });
    // Returns from CheckTree, because `parent` may not be dereferenced below when it equals `end`.
    // The rest of this tree is skipped, while the caller goes on to the next one.
    ASSERT_NE(parent, end) << "its parent comes before it";
    EXPECT_GT(e.indent, parent->indent);
  }
}

}  // namespace

TEST_P(MaleZ5Golden, WritesTheCommittedStatementWhichValidates) {
  const MaleZ5GoldenCase& c = GetParam();
  TempFolder param;
  fs::create_directory(param.file("eSprawozdania"));
  const MaleZ5Statement s = MaleZ5Case(c.name, param.path());
  const std::string written = MaleZ5Written(s);
  const std::string golden = MaleZ5GoldenFolder + c.name + ".xml";
  // Update mode writes first and compares afterwards, so the equality below then holds by itself
  // and the schema and fragment checks are what judges the new text. The unnamed stream closes at
  // the end of the statement, before the file is read back.
  if (std::getenv("QJP_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << written;
  EXPECT_EQ(written, sys::readFileBytes(golden)) << "golden file: " << golden;
  // Validates the file on disk. The expected empty string makes the schema's messages appear in
  // the failure output.
  EXPECT_EQ(SchemaErrors(MaleZ5File(s), SchemaFolder("eSprawozdania_v1-2"), MalaSchema), "");
  EXPECT_EQ(written.find("KwotaB1"), std::string::npos);
  for (const std::string& part : c.holds) EXPECT_NE(written.find(part), std::string::npos) << part;
  for (const std::string& part : c.lacks) EXPECT_EQ(written.find(part), std::string::npos) << part;
}

// The parents case has Aktywa_A at 0 because its parts cancel out: Aktywa_A_I is 100 and
// Aktywa_A_II is -100. The parent must still be written, as its children are not zero. In the same
// case F_II at 500 appears while F_I is absent. In the all-zero case the result positions H and J
// remain and A does not. The test name drops the eight characters of "male_z5_", so case names
// must start with a prefix of that length.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaleZ5Golden,
    ::testing::Values(
        MaleZ5GoldenCase{
            "male_z5_full_comparative",
            {"<ns8:NazwaFirmy>Hurtownia  Syn Mała &lt;Spółka&gt; w Łodzi</ns8:NazwaFirmy>",
             "<ns8:Ulica>Piotrkowska &amp; Główna &lt;&quot;róg&quot;&gt;</ns8:Ulica>",
             "    <ns2:P_2>\r\n        <ns8:DataOd>2017-01-01</ns8:DataOd>",
             "    </ns2:P_3>\r\n        <ns2:P_4>Uproszczenia &amp; odstępstwa",
             "<ns2:P_5B>false</ns2:P_5B>\r\n        <ns2:P_5C>Utrata", "Podatek odroczony ujęto. </ns2:P_6B>\r\n",
             "Zmiana nie wpłynęła na wynik.</ns2:P_6D>\r\n   </ns2:P_6>\r\n",
             "<ns2:RZiSJednostkaMala>\r\n <ns9:RZiSPor>\r\n  <ns9:A>\r\n",
             "  <ns9:D>\r\n      <ns8:KwotaA>3000</ns8:KwotaA>\r\n      <ns8:KwotaB>1000</ns8:KwotaB>\r\n"
             "      <ns9:D_1>\r\n          <ns8:KwotaA>2000</ns8:KwotaA>\r\n"
             "          <ns8:KwotaB>1000</ns8:KwotaB>\r\n      </ns9:D_1>\r\n",
             "      <ns9:E_1>\r\n          <ns8:KwotaA>500</ns8:KwotaA>",
             "       <ns9:Aktywa_D>\r\n           <ns8:KwotaA>300</ns8:KwotaA>",
             "  <ns9:Pasywa>\r\n      <ns8:KwotaA>231500.5</ns8:KwotaA>\r\n      <ns8:KwotaB>140000</ns8:KwotaB>",
             " </ns9:RZiSPor>\r\n</ns2:RZiSJednostkaMala>",
             "    <ns2:DodatkoweInformacjeIObjasnienia>\r\n        <ns8:Opis>Zatrudnienie",
             "<ns8:P_ID_11>\r\n            <ns8:RB>8265</ns8:RB>"},
            {"<ns9:D_I>", "999", "888", "777777", "RZiSKalk"}},
        MaleZ5GoldenCase{"male_z5_by_function",
                         {" <ns9:RZiSKalk>\r\n  <ns9:A>\r\n      <ns8:KwotaA>1000</ns8:KwotaA>\r\n"
                          "      <ns8:KwotaB>250.5</ns8:KwotaB>\r\n  </ns9:A>\r\n",
                          "      <ns9:H_I_1>\r\n", "  <ns9:L>\r\n      <ns8:KwotaA>750</ns8:KwotaA>"},
                         {"RZiSPor", "999999", "777777", "<ns2:P_2>"}},
        MaleZ5GoldenCase{"male_z5_all_zero",
                         {"<ns2:BilansJednostkaMala>\r\n  <ns9:Aktywa>\r\n      <ns8:KwotaA>0</ns8:KwotaA>",
                          " <ns9:RZiSPor>\r\n  <ns9:H>\r\n      <ns8:KwotaA>0</ns8:KwotaA>\r\n"
                          "      <ns8:KwotaB>0</ns8:KwotaB>\r\n  </ns9:H>\r\n  <ns9:J>\r\n",
                          "<ns8:RB>0</ns8:RB>"},
                         {"<ns9:Aktywa_A>", "<ns9:A>", "<ns2:P_2>", "<ns2:P_5C>"}},
        MaleZ5GoldenCase{"male_z5_parents",
                         {"      <ns9:Aktywa_A>\r\n          <ns8:KwotaA>0</ns8:KwotaA>\r\n"
                          "          <ns8:KwotaB>0</ns8:KwotaB>\r\n          <ns9:Aktywa_A_I>\r\n"
                          "              <ns8:KwotaA>100</ns8:KwotaA>",
                          "          <ns9:Aktywa_A_II>\r\n              <ns8:KwotaA>-100</ns8:KwotaA>",
                          "  <ns9:A>\r\n      <ns8:KwotaA>0</ns8:KwotaA>\r\n      <ns8:KwotaB>120</ns8:KwotaB>\r\n",
                          "  <ns9:F>\r\n      <ns8:KwotaA>500</ns8:KwotaA>\r\n      <ns8:KwotaB>0</ns8:KwotaB>\r\n"
                          "      <ns9:F_II>\r\n          <ns8:KwotaA>500</ns8:KwotaA>\r\n"
                          "          <ns8:KwotaB>0</ns8:KwotaB>\r\n      </ns9:F_II>\r\n  </ns9:F>\r\n"},
                         {"<ns9:F_I>", "<ns2:P_5C>", "Opis bez zaznaczenia"}}),
    [](const auto& info) { return std::string(info.param.name).substr(8); });

// The trees as the statute numbers them, reading only fields that the workbench's balance rows (stored positions
// and calculated totals) and the result tables hold.
TEST(SmallAndNonProfitStatements, TreesReadOnlyFieldsTheTablesHold) {
  // Makes the field check for one annex's balance tree. A field is accepted as a stored position
  // or as a declared total, since BalanceRow puts both into the row. The returned lambda holds a
  // reference, so the annex must outlive it.
  const auto balanceField = [](const AnnexDef& annex) {
    return [&annex](std::string_view f) {
      return db::findField(annex.endOfYearLayout.fields, f) >= 0 ||
             std::find(annex.declaredTotals.begin(), annex.declaredTotals.end(), f) != annex.declaredTotals.end();
    };
  };
  // Result fields carry a column letter in front of the position: "A" is read as "AA" and "BA".
  // Both columns must exist, or one of the element's two amounts would have no source.
  const auto resultField = [](const AnnexStatement* a) {
    return [a](std::string_view f) {
      return db::findField(a->resultLayout.fields, "A" + std::string(f)) >= 0 &&
             db::findField(a->resultLayout.fields, "B" + std::string(f)) >= 0;
    };
  };
  // The fixed sizes catch an element that was dropped or added, which CheckTree alone would accept
  // as long as parents and fields still fit.
  EXPECT_EQ(MaleZ5BalanceSheet().size(), 46u);
  CheckTree(MaleZ5BalanceSheet(), balanceField(AnnexMaleZ5()));
  EXPECT_EQ(MaleZ5ProfitAndLoss(0).size(), 35u);
  CheckTree(MaleZ5ProfitAndLoss(0), resultField(AnnexStatementOf(5, 0)));
  EXPECT_EQ(MaleZ5ProfitAndLoss(1).size(), 26u);
  CheckTree(MaleZ5ProfitAndLoss(1), resultField(AnnexStatementOf(5, 1)));
  // Compares addresses: variant 2 must return the same by-function tree as variant 1, not merely
  // an equal one.
  EXPECT_EQ(&MaleZ5ProfitAndLoss(2), &MaleZ5ProfitAndLoss(1));
  EXPECT_EQ(OPZ6BalanceSheet().size(), 24u);
  CheckTree(OPZ6BalanceSheet(), balanceField(AnnexOPZ6()));
  // Annex 6 has a single result tree here, without a variant argument, and it is checked against
  // the layout of variant 0.
  EXPECT_EQ(OPZ6ProfitAndLoss().size(), 21u);
  CheckTree(OPZ6ProfitAndLoss(), resultField(AnnexStatementOf(6, 0)));
}

// RZiS_v 0 writes the comparative row, any other value the by-function one; neither reads the other's amounts.
TEST(MaleZ5Statement, EachVariantReadsOnlyItsOwnResultRow) {
  TempFolder param;
  fs::create_directory(param.file("eSprawozdania"));
  MaleZ5Statement s = MaleZ5Case("male_z5_all_zero", param.path());
  // Four different amounts over an otherwise zero case, one in the A column and one in the B
  // column of each row, so any of them in the output tells which row and column it came from.
  s.RZiS_Male_Z5_PT.set("AA", 111.11).set("BJ", 222.22);
  s.RZiS_Male_Z5_KT.set("AA", 333.33).set("BL", 444.44);
  // The third value shows that everything but 0 selects the by-function row. The rounds share one
  // file name, so each write must replace the file of the round before.
  for (const long long v : {0LL, 1LL, 2LL}) {
    SCOPED_TRACE(v);
    s.Male_Z5_MemT.set("RZiS_v", db::Value(v));
    const std::string w = MaleZ5Written(s);
    const bool comparative = v == 0;
    // Tests presence and absence in one comparison: 111.11 has to be found in the round with 0 and
    // must not be found in the others.
    EXPECT_EQ(w.find("111.11") != std::string::npos, comparative);
    EXPECT_EQ(w.find("222.22") != std::string::npos, comparative);
    EXPECT_EQ(w.find("333.33") != std::string::npos, !comparative);
    EXPECT_EQ(w.find("444.44") != std::string::npos, !comparative);
    EXPECT_EQ(SchemaErrors(MaleZ5File(s), SchemaFolder("eSprawozdania_v1-2"), MalaSchema), "");
  }
}

// The policy texts decide P_6 and its lines: the result text alone gives P_6 with P_6B alone (a blank before its
// end tag), none gives no P_6; an empty simplifications text gives no P_4 and an empty KRS no P_1D. (The create
// command refuses such statements, so no filed statement lacks them.)
TEST(MaleZ5Statement, PolicyTextsDecideP6AndItsLines) {
  TempFolder param;
  fs::create_directory(param.file("eSprawozdania"));
  MaleZ5Statement s = MaleZ5Case("male_z5_all_zero", param.path());
  // UstWynFinans is left out of this list on purpose: it is the result text that must carry P_6
  // alone in the first half of the test.
  for (const char* f : {"MetodaWycen", "SposSporzSpraw", "POolitRach", "ZasadyUproszczen", "KRS"})
    s.Male_Z5_MemT.set(f, "");
  std::string w = MaleZ5Written(s);
  // The fragment runs from the end of P_5 to the end of the introduction without a gap, so it also
  // proves that no P_6A, P_6C or P_6D stands between them.
  EXPECT_NE(
      w.find("    </ns2:P_5>\r\n    <ns2:P_6>\r\n        <ns2:P_6B>Wynik finansowy ustalono w wariancie "
             "porównawczym. </ns2:P_6B>\r\n   </ns2:P_6>\r\n</ns2:WprowadzenieDoSprawozdaniaFinansowegoJednostkaMala>"),
      std::string::npos);
  // Without brackets the search covers opening and closing tags alike.
  EXPECT_EQ(w.find("P_4"), std::string::npos);
  EXPECT_EQ(w.find("P_1D"), std::string::npos);
  // Changes the same row again, so the five texts emptied above stay empty and now no policy text
  // is left.
  s.Male_Z5_MemT.set("UstWynFinans", "");
  w = MaleZ5Written(s);
  EXPECT_EQ(w.find("P_6"), std::string::npos);
  // The end of P_5 is followed directly by the end of the introduction, so not even an empty P_6
  // element remains.
  EXPECT_NE(w.find("    </ns2:P_5>\r\n</ns2:WprowadzenieDoSprawozdaniaFinansowegoJednostkaMala>"), std::string::npos);
}
