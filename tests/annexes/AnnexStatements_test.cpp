// The annex profit-and-loss statements on real table files in a temporary folder: the six result-table layouts
// against field lists written out here, the group arithmetic of each annex and variant (the "?x0" sums, the
// computed groups, a missing letter), annex 4's split of its result, and the store into the one-row result table.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AnnexStatements.h"
#include "AnnexTables.h"
#include "StatementSets.h"
#include "TempFolder.h"
#include "db/error.h"
#include "db/table.h"
#include "db/transaction.h"
#include "dbtest.h"
#include "sys/files.h"
#include "qjTables.h"
#include "qjTyp.h"

namespace {

// Splits at runs of whitespace, so the blank that ends each string literal in the lists below,
// there to part the joined pieces, yields no empty name.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The result tables as listed for the e-statement: every field after ID, in file order.
struct ExpectedResult {
  // Both numbers go straight to AnnexStatementOf. For annexes 1 and 5, 1 picks the set with "K" in
  // its file names and 0 the one with "P"; annexes 4 and 6 have a single set each.
  int annexNo;
  int rzisV;
  const char* file;
  // Two halves with the same names apart from the first letter: the "A" fields take the amounts of
  // the current year, the "B" fields those of the year before. The store tests below show this,
  // for example "AA" from GKWOTA and "BA" from GKWOTABO.
  const char* fields;
};

// The order counts as much as the names, because the test compares the lists element by element.
// "BG_II_J" therefore stands between "BB_II" and "BB_III" although "AG_II_J" directly follows
// "AG_II"; sorting the list into a tidier order would fail against the layout.
const ExpectedResult kResults[] = {
    {1, 1, "Z1_Inne_RZiS_K.db",
     "AA AA_J AA_I AA_II AB AB_J AB_I AB_II AC AD AE AF AG AG_I AG_II AG_III AG_IV AH AH_I AH_II AH_III AI AJ AJ_I "
     "AJ_I_A AJ_I_A_1 AJ_I_B AJ_I_B_1 AJ_II AJ_II_J AJ_III AJ_III_J AJ_IV AJ_V AK AK_I AK_I_J AK_II AK_II_J AK_III "
     "AK_IV AL AM AN AO "
     "BA BA_J BA_I BA_II BB BB_J BB_I BB_II BC BD BE BF BG BG_I BG_II BG_III BG_IV BH BH_I BH_II BH_III BI BJ BJ_I "
     "BJ_I_A BJ_I_A_1 BJ_I_B BJ_I_B_1 BJ_II BJ_II_J BJ_III BJ_III_J BJ_IV BJ_V BK BK_I BK_I_J BK_II BK_II_J BK_III "
     "BK_IV BL BM BN BO"},
    {1, 0, "Z1_Inne_RZiS_P.db",
     "AA AA_J AA_I AA_II AA_III AA_IV AB AB_I AB_II AB_III AB_IV AB_IV_1 AB_V AB_VI AB_VI_1 AB_VII AB_VIII AC AD "
     "AD_I AD_II AD_III AD_IV AE AE_I AE_II AE_III AF AG AG_I AG_I_A AG_I_B AG_II AG_II_J AG_III AG_III_J AG_IV AG_V "
     "AH AH_I AH_I_J AH_II AH_II_J AH_III AH_IV AI AJ AK AL "
     "BA BA_J BA_I BA_II BA_III BA_IV BB BB_I BB_II BG_II_J BB_III BB_IV BB_IV_1 BB_V BB_VI BB_VI_1 BB_VII BB_VIII "
     "BC BD BD_I BD_II BD_III BD_IV BE BE_I BE_II BE_III BF BG BG_I BG_I_A BG_I_B BG_II BG_III BG_III_J BG_IV BG_V "
     "BH BH_I BH_I_J BH_II BH_II_J BH_III BH_IV BI BJ BK BL"},
    {4, 0, "Z4_Mikro_RZiS.db",
     "AA AA_1 AB AB_I AB_II AB_III AB_IV AC AC_1 AD AD_1 AE AF AG AG_I AG_II "
     "BA BA_1 BB BB_I BB_II BB_III BB_IV BC BC_1 BD BD_1 BE BF BG BG_I BG_II"},
    {5, 1, "Z5_Male_RZiS_K.db",
     "AA AB AC AD AE AF AF_1 AG AG_1 AH AH_I AH_I_1 AH_II AH_II_1 AH_III AH_III_1 AH_IV AI AI_I AI_I_1 AI_II "
     "AI_II_1 AI_III AJ AK AL "
     "BA BB BC BD BE BF BF_1 BG BG_1 BH BH_I BH_I_1 BH_II BH_II_1 BH_III BH_III_1 BH_IV BI BI_I BI_I_1 BI_II "
     "BI_II_1 BI_III BJ BK BL"},
    {5, 0, "Z5_Male_RZiS_P.db",
     "AA AA_I AA_II AA_III AB AB_I AB_II AB_III AB_IV AB_V AB_V_1 AB_VI AB_VI_1 AC AD AD_I AD_I1 AE AE_I AE_I1 AF "
     "AF_I AF_I1 AF_II AF_II1 AF_III AF_III1 AF_IV AG AG_I AG_I1 AG_II AG_II1 AG_III AH AI AJ "
     "BA BA_I BA_II BA_III BB BB_I BB_II BB_III BB_IV BB_V BB_V_1 BB_VI BB_VI_1 BC BD BD_I BD_I1 BE BE_I BE_I1 BF "
     "BF_I BF_I1 BF_II BF_II1 BF_III BF_III1 BF_IV BG BG_I BG_I1 BG_II BG_II1 BG_III BH BI BJ"},
    {6, 0, "Z6_OP_RZiS.db",
     "AA AA_I AA_II AA_III AB AB_I AB_II AB_III AC AD AE AF AG AH AI AJ AK AL AM AN AO "
     "BA BA_I BA_II BA_III BB BB_I BB_II BB_III BC BD BE BF BG BH BI BJ BK BL BM BN BO"},
};

TEST(AnnexStatementLayouts, ResultTablesHoldExactlyTheListedFieldsAndAreRegistered) {
  RegisterAnnexLayouts();
  // Parallel to kResults by index, so a new row there needs its count here at the same place. The
  // numbers guard against a name dropped from both the layout and the list above, which the
  // comparison of names alone would let pass. Each is twice the length of one half: annex 4 has 16
  // fields per year, hence 32.
  const std::size_t counts[] = {90, 98, 32, 52, 74, 42};
  for (std::size_t i = 0; i < std::size(kResults); ++i) {
    const ExpectedResult& e = kResults[i];
    SCOPED_TRACE(e.file);
    const AnnexStatement* a = AnnexStatementOf(e.annexNo, e.rzisV);
    ASSERT_NE(a, nullptr);
    const db::TableDef& def = a->resultLayout;
    EXPECT_EQ(def.fileName, e.file);
    // Has to stop the test when it fails, since the next line reads the first element and that is
    // undefined on an empty vector.
    ASSERT_FALSE(def.fields.empty());
    EXPECT_EQ(def.fields[0], db::autoinc("ID"));
    std::vector<std::string> names;
    // Starts at 1 because field 0 is the autoincrement ID checked above; the rest must be Float,
    // as they hold amounts.
    for (std::size_t f = 1; f < def.fields.size(); ++f) {
      EXPECT_EQ(def.fields[f].type, db::FieldType::Float) << def.fields[f].name;
      names.push_back(def.fields[f].name);
    }
    EXPECT_EQ(names, Words(e.fields));
    EXPECT_EQ(names.size(), counts[i]);
    const db::TableDef* registered = qjTables::SharedTableByFileName(e.file);
    ASSERT_NE(registered, nullptr);
    // The definition found by file name must agree with the statement's own in every field, or a
    // table opened through the shared list would be read with a different layout from the one it
    // was created with.
    EXPECT_EQ(registered->fields, def.fields);
    // The definition sets are known by their file names too, annex 1's positions also as "Z1_inne_...".
    EXPECT_NE(qjTables::SharedTableByFileName(a->variant.groupsFile), nullptr);
    // For annex 1 only the spelling with a small "i" is looked up: characters 3 to 6 of
    // "Z1_Inne_RZiS_K_podgr.db" are replaced, giving "Z1_inne_RZiS_K_podgr.db". For the other
    // annexes the name stays as it is and the lookup checks the positions file itself.
    std::string lowerInne = a->variant.positionsFile;
    if (lowerInne.rfind("Z1_Inne", 0) == 0) lowerInne.replace(3, 4, "inne");
    EXPECT_NE(qjTables::SharedTableByFileName(lowerInne), nullptr);
  }
}

TEST(AnnexStatementLayouts, EachAnnexAndVariantHasItsSetCaptionAndDescription) {
  struct Case {
    // The variant numbers go beyond 0 and 1 on purpose. 2 and -1 must still find the "K" sets of
    // annexes 1 and 5, so any test of the variant has to be "zero or not", and 1 must find the
    // only set of annexes 4 and 6.
    int annexNo, rzisV;
    const char* groups;
    const char* positions;
    const char* caption;
    const char* description;
  } cases[] = {
      {1, 0, "Z1_Inne_RZiS_P_gr.db", "Z1_Inne_RZiS_P_podgr.db",
       "RACHUNEK ZYSKÓW I STRAT (wariant PORÓWNAWCZY) dla INNE - na podst.zał.1 - ust.o rachunk. od  ",
       "dla jednostek <b>INNE - wariant porównawczy</b> - na podstawie załącznika nr <b>1</b> ustawy o "
       "rachunkowości </b>"},
      {1, 2, "Z1_Inne_RZiS_K_gr.db", "Z1_Inne_RZiS_K_podgr.db",
       "RACHUNEK ZYSKÓW I STRAT (wariant KALKULACYJNY) dla INNE - na podst.zał.1 - ust.o rachunk. od  ",
       "dla jednostek <b>INNE - wariant kalkulacyjny</b> - na podstawie załącznika nr <b>1</b> ustawy o "
       "rachunkowości </b>"},
      {4, 1, "Z4_Mikro_RZiS_gr.db", "Z4_Mikro_RZiS_podgr.db",
       "RACHUNEK ZYSKÓW I STRAT dla MIKRO - na podst.zał.4 - ust.o rachunk. od  ",
       "dla jednostek <b>MIKRO</b> - na podstawie załącznika nr <b>4</b> ustawy o rachunkowości </b>"},
      {5, 0, "Z5_Male_RZiS_P_gr.db", "Z5_Male_RZiS_P_podgr.db",
       "RACHUNEK ZYSKÓW I STRAT (porównawczy) dla MAŁE - na podst.zał.5 - ust.o rachunk. od  ",
       "dla jednostek <b>MAŁE - wariant porównawczy</b> - na podstawie załącznika nr <b>5</b> ustawy o "
       "rachunkowości </b>"},
      {5, -1, "Z5_Male_RZiS_K_gr.db", "Z5_Male_RZiS_K_podgr.db",
       "RACHUNEK ZYSKÓW I STRAT (kalkulacyjny) dla MAŁE - na podst.zał.5 - ust.o rachunk. od  ",
       "dla jednostek <b>MAŁE - wariant kalkulacyjny</b> - na podstawie załącznika nr <b>5</b> ustawy o "
       "rachunkowości </b>"},
      {6, 1, "Z6_OP_RZiS_gr.db", "Z6_OP_RZiS_podgr.db",
       "RACHUNEK ZYSKÓW I STRAT dla Organizacji Pozarządowych - na podst.zał.6 - ust.o rachunk. od  ",
       "dla jednostek <b>OP (organizacje pozarządowe)</b> - na podstawie załącznika nr <b>6</b> ustawy o "
       "rachunkowości </b>"},
  };
  for (const Case& c : cases) {
    const AnnexStatement* a = AnnexStatementOf(c.annexNo, c.rzisV);
    ASSERT_NE(a, nullptr);
    const StatementVariant& v = a->variant;
    EXPECT_EQ(v.groupsFile, c.groups);
    EXPECT_EQ(v.positionsFile, c.positions);
    // The blanks are part of the expected text: the caption's fixed part ends in two of them, then
    // come the first date, "do" with three before and two after it, the last date and the company.
    EXPECT_EQ(v.caption("2019-01-01", "2019-12-31", "F1 - Firma"),
              std::string(c.caption) + "2019-01-01   do  2019-12-31   dla F1 - Firma");
    EXPECT_EQ(v.extraDescription, c.description);
    EXPECT_EQ(v.closeCaption, "&Zakończ ");
    EXPECT_FALSE(v.structureView);
    EXPECT_TRUE(v.carryOverOnlyFromPreviousYear);
    // Stops here on a wrong size because both items are read by index below.
    ASSERT_EQ(v.printItems.size(), 2u);
    EXPECT_EQ(v.printItems[0].printCode, 203);
    EXPECT_EQ(v.printItems[0].caption, "&1   RACHUNEK ZYSKÓW I STRAT");
    EXPECT_EQ(v.printItems[1].printCode, 204);
    EXPECT_EQ(v.printItems[1].caption, "&2   RACHUNEK ZYSKÓW I STRAT - plan");
  }
  // An annex without a statement gives a null pointer and no error, so a caller with an annex
  // number from outside has to test the result before using it.
  EXPECT_EQ(AnnexStatementOf(2, 0), nullptr);
  // Two variants each for annexes 1 and 5 and one each for 4 and 6.
  EXPECT_EQ(AllAnnexStatements().size(), 6u);
}

// ---- the group arithmetic -----------------------------------------------------------------------------------

struct Pos {
  // One row of the positions table: the code goes to PSYMBP, the group to PSYMBG and the amounts
  // to PKWOTA and PKWOTABO. The group is given separately, not taken from the code's first letter,
  // so that a test can make the two disagree.
  std::string code;
  std::string group;
  double current, previous;
};

// Works through files only: makeSet writes the two tables of a set, compute opens them again and
// calculates, rows reads them back. No table object lives from one step to the next, so the tests
// see what really reached the files. They have to be called in that order.
class AnnexSetTest : public testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }

  // The set of `a` in the temporary folder with group rows for `letters` and the given positions.
  void makeSet(const AnnexStatement& a, const std::string& letters, const std::vector<Pos>& positions) {
    // The annex 4 test calls makeSet once per case in the same folder, so this relies on create
    // starting the file afresh, not adding to the rows of the case before.
    db::Table g(dir.path(), a.variant.groupsFile);
    g.create(StatementGroupsLayout(a.variant));
    g.open();
    db::Transaction gt(g);
    for (char c : letters) {
      g.append();
      g.setField("GSYMB", std::string(1, c));
      // Nonzero so that a group the calculation skips shows up as 123456 and cannot pass for a
      // correct 0.
      g.setField("GKWOTA", 123456.0);  // what an earlier computation left
      g.setField("GKWOTABO", 654321.0);
      g.post();
    }
    gt.commit();
    db::Table p(dir.path(), a.variant.positionsFile);
    p.create(StatementPositionsLayout(a.variant));
    p.open();
    db::Transaction pt(p);
    for (const Pos& x : positions) {
      p.append();
      p.setField("PSYMBP", x.code);
      p.setField("PSYMBG", x.group);
      p.setField("PKWOTA", x.current);
      p.setField("PKWOTABO", x.previous);
      p.post();
    }
    pt.commit();
  }

  // Needs both files from makeSet. The positions are input for the group sums and, for annex 4,
  // output as well, since the split of the result is written into "G01" and "G02".
  void compute(const AnnexStatement& a) {
    db::Table g(dir.path(), a.variant.groupsFile);
    g.open();
    db::Table p(dir.path(), a.variant.positionsFile);
    p.open();
    CalculateStatementGroups(a.variant, g, p);
  }

  // Keyed by the symbol column, with the current amount first and the previous one second. Two
  // rows with the same symbol would collapse into the later one, so a test that cares about the
  // number of rows must not rely on the values alone.
  std::map<std::string, std::pair<double, double>> rows(const std::string& file, const char* key, const char* cur,
                                                        const char* prev) {
    db::Table t(dir.path(), file);
    t.open();
    std::map<std::string, std::pair<double, double>> out;
    for (t.first(); !t.eof(); t.next())
      out[t.field(key).asString()] = {t.field(cur).asFloat(), t.field(prev).asFloat()};
    return out;
  }

  TempFolder dir;
};

// The arithmetic of each annex and variant as the statute's lines give it, read here independently of the
// descriptors: "C=A-B" ...
struct ArithmeticCase {
  int annexNo, rzisV;
  const char* letters;
  // Read by a very small parser: one letter, "=", then one-letter operands with a sign between
  // them, no blanks inside and no sign before the first. A formula may use another computed group
  // only if that group comes earlier in the letters, as F=C-D-E uses C.
  const char* computed;
};

const ArithmeticCase kArithmetic[] = {
    {1, 1, "ABCDEFGHIJKLMNO", "C=A-B F=C-D-E I=F+G-H L=I+J-K O=L-M-N"},
    {1, 0, "ABCDEFGHIJKL", "C=A-B F=C+D-E I=F+G-H L=I-J-K"},
    {4, 0, "ABCDEFG", "F=A-B+C-D-E G=A-B+C-D-E"},
    {5, 1, "ABCDEFGHIJKL", "E=A-B-C-D J=E+F-G+H-I L=J-K"},
    {5, 0, "ABCDEFGHIJ", "C=A-B H=C+D-E+F-G J=H-I"},
    {6, 0, "ABCDEFGHIJKLMNO", "C=A-B F=D-E H=C+F-G M=H+I-J+K-L O=M-N"},
};

// Builds the expected amounts by hand and compares them with the calculated ones. Traced for annex
// 6, current column: A is 100.25 + 1.5 = 101.75, B has no group row and counts 0, so C = A-B =
// 101.75. D is 401.75 and E 501.75, so F = D-E = -100.
TEST_F(AnnexSetTest, GroupsAreTheirTenCodeSumsOrTheirFormulasInBothColumns) {
  for (const ArithmeticCase& c : kArithmetic) {
    const AnnexStatement& a = *AnnexStatementOf(c.annexNo, c.rzisV);
    SCOPED_TRACE(a.variant.groupsFile);
    std::map<char, std::string> formulas;
    // "C=A-B" is stored under 'C' as "A-B": the first character is the key, and two characters are
    // skipped to drop the letter and the "=".
    for (const std::string& f : Words(c.computed)) formulas[f[0]] = f.substr(2);
    const std::string letters = c.letters;
    // The second plain letter has no group row: it counts 0.
    char missing = 0;
    // Gives B in each of the six cases, as A is skipped for being first and no formula computes B.
    // B is an operand everywhere, so the case of a missing group row always reaches a formula.
    for (char l : letters)
      if (!formulas.count(l) && l != letters[0]) {
        missing = l;
        break;
      }
    std::string present;
    for (char l : letters)
      if (l != missing) present += l;
    // The letter without a group row gets its positions all the same. Its 0 must therefore come
    // from the missing row; a calculation that summed positions directly would bring in 201.75 for
    // B.
    std::vector<Pos> positions;
    std::map<char, std::pair<double, double>> expected;
    for (std::size_t i = 0; i < letters.size(); ++i) {
      const std::string l(1, letters[i]);
      // Different for each letter and each column, so that a swapped operand or a mixed-up year
      // changes the result. The fractions are exact in binary and add no rounding of their own.
      const double cur = 100.0 * static_cast<double>(i + 1) + 0.25, prev = 7.0 * static_cast<double>(i + 1);
      positions.push_back({l + "10", l, cur, prev});
      positions.push_back({l + "20", l, 1.5, 0.5});
      // Lines that never count: a related-party line, sub-lines, a two-character code, a lower-case group.
      positions.push_back({l + "J0", l, 9000, 9000});
      positions.push_back({l + "41", l, 800, 800});
      positions.push_back({l + "1A", l, 700, 700});
      positions.push_back({l + "5", l, 600, 600});
      // The code has the counted form, a letter, a digit and a 0, so only the small group letter
      // keeps this line out. It fails if groups are ever matched without regard to case.
      positions.push_back({l + "90", std::string(1, static_cast<char>(letters[i] - 'A' + 'a')), 500, 500});
      // Also set for the computed letters, whose value is replaced in the loop below. Their "10"
      // and "20" positions thus prove that a computed group takes its formula and ignores the
      // positions filed under it.
      expected[letters[i]] = {cur + 1.5, prev + 0.5};
    }
    expected[missing] = {0, 0};
    // Goes through the letters in order, so that an operand that is itself computed already has
    // its final value: in annex 6, C and F are done before H=C+F-G.
    for (char l : letters) {
      if (!formulas.count(l)) continue;
      const std::string& f = formulas[l];
      double cur = expected[f[0]].first, prev = expected[f[0]].second;
      // k stands on the signs and k + 1 on the operands. For "A-B+C" the start value is A, then k
      // = 1 subtracts B and k = 3 adds C; the bound makes sure an operand follows the sign.
      for (std::size_t k = 1; k + 1 < f.size(); k += 2) {
        const double sign = f[k] == '-' ? -1 : 1;
        cur += sign * expected[f[k + 1]].first;
        prev += sign * expected[f[k + 1]].second;
      }
      expected[l] = {cur, prev};
    }
    makeSet(a, present, positions);
    compute(a);
    const auto got = rows(a.variant.groupsFile, "GSYMB", "GKWOTA", "GKWOTABO");
    // The calculation must not add a row for the group that has none.
    EXPECT_EQ(got.size(), present.size());
    for (char l : present) {
      SCOPED_TRACE(std::string("group ") + l);
      EXPECT_NEAR(got.at(std::string(1, l)).first, expected[l].first, 1e-9);
      EXPECT_NEAR(got.at(std::string(1, l)).second, expected[l].second, 1e-9);
    }
  }
}

// A code counts when it is a letter, a digit from 1 up and a final 0. "AJ0" fails on its middle
// character, "B41" and "G1A" on the last, "A0" on its length. The empty code has to give false
// without any character being read.
TEST(AnnexGroupSum, OnlyTenCodesOutsideTheRelatedPartyLinesCount) {
  const StatementVariant& v = AnnexStatementOf(1, 0)->variant;
  const std::pair<const char*, bool> cases[] = {{"A10", true},  {"G20", true},  {"J10", true},  {"AJ0", false},
                                                {"BJ0", false}, {"B41", false}, {"G1A", false}, {"G2J", false},
                                                {"A01", false}, {"A0", false},  {"", false}};
  for (const auto& [code, counts] : cases) EXPECT_EQ(CountsInGroupSum(v, code), counts) << code;
  // The classic windows sum every position of a group.
  StatementVariant classic;
  // A variant with nothing set must go on counting every code, so any further annex rule in
  // CountsInGroupSum has to be off by default.
  EXPECT_TRUE(CountsInGroupSum(classic, "AJ0"));
  EXPECT_TRUE(CountsInGroupSum(classic, "A1"));
}

TEST_F(AnnexSetTest, AnnexFourSplitsItsResultIntoProfitAndLossPerColumn) {
  const AnnexStatement& a = *AnnexStatementOf(4, 0);
  // G = A (two columns chosen per case); the split positions hold what an earlier computation left.
  struct Case {
    double current, previous;
    // The loss keeps its minus sign. The line that does not apply must be set to 0, which the
    // leftover 77 and -55 would reveal if it were merely skipped.
    double profit, loss, profitBefore, lossBefore;
  } cases[] = {
      {-120, 250, 0, -120, 250, 0},
      {250, -120, 250, 0, 0, -120},
      {0.0005, -0.0005, 0, 0, 0, 0},
      {0.002, -0.001, 0.002, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    makeSet(a, "ABCDEFG", {{"A10", "A", c.current, c.previous}, {"G01", "G", 77, 66}, {"G02", "G", -55, -44}});
    compute(a);
    const auto groups = rows(a.variant.groupsFile, "GSYMB", "GKWOTA", "GKWOTABO");
    // The group itself keeps the unrounded amount: 0.0005 stays in G although both split lines
    // show 0. F must match, as annex 4 computes F and G by the same formula.
    EXPECT_DOUBLE_EQ(groups.at("G").first, c.current);
    EXPECT_DOUBLE_EQ(groups.at("F").first, c.current);
    const auto positions = rows(a.variant.positionsFile, "PSYMBP", "PKWOTA", "PKWOTABO");
    EXPECT_DOUBLE_EQ(positions.at("G01").first, c.profit);
    EXPECT_DOUBLE_EQ(positions.at("G02").first, c.loss);
    EXPECT_DOUBLE_EQ(positions.at("G01").second, c.profitBefore);
    EXPECT_DOUBLE_EQ(positions.at("G02").second, c.lossBefore);
  }
}

// ---- the result tables and the store ------------------------------------------------------------------------

class AnnexStoreTest : public AnnexSetTest {
 protected:
  // Returns the first row only, so a test that expects a single row has to ask for rowCount too.
  // It reads every field of the current layout and so cannot be used on a table that lacks one.
  std::map<std::string, double> resultRow(const AnnexStatement& a, int* rowCount = nullptr) {
    db::Table t(dir.path(), a.resultLayout.fileName);
    t.open();
    if (rowCount) *rowCount = t.recordCount();
    std::map<std::string, double> out;
    t.first();
    for (const db::FieldDef& f : a.resultLayout.fields)
      if (f.name != "ID") out[f.name] = t.field(f.name).asFloat();
    return out;
  }

  // Does not calculate: it stores the group amounts as they stand in the files, so compute has to
  // come first whenever they should be up to date.
  void store(const AnnexStatement& a) {
    db::Table g(dir.path(), a.variant.groupsFile);
    g.open();
    db::Table p(dir.path(), a.variant.positionsFile);
    p.open();
    StoreAnnexResults(a, g, p, dir.path());
  }
};

TEST_F(AnnexStoreTest, TheResultTableIsMadeOnceWithItsOneRow) {
  const AnnexStatement& a = *AnnexStatementOf(6, 0);
  MakeAnnexResultTable(a, dir.path());
  int count = 0;
  auto row = resultRow(a, &count);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(row.at("AA"), 0.0);
  {
    db::Table t(dir.path(), a.resultLayout.fileName);
    t.open();
    t.first();
    // Marks the row with an amount that a newly made table would not have, so the second call
    // below shows whether the file was kept.
    t.edit();
    t.setField("AB", 12.5);
    t.post();
  }
  MakeAnnexResultTable(a, dir.path());  // an existing file is left as it is
  row = resultRow(a, &count);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(row.at("AB"), 12.5);

  // Emptied by a crash, cut short or overwritten, the stored results are not made anew: the table's error says
  // what is wrong with the file.
  const std::string path = dir.path() + "/" + a.resultLayout.fileName;
  // Every damage below is built from this copy and written over the whole file, so one case does
  // not carry into the next.
  const std::string sound = sys::readFileBytes(path);
  ASSERT_GT(sound.size(), 4096u);
  for (const dbtest::Damage& d : dbtest::damagesOf(sound)) {
    SCOPED_TRACE(d.name);
    sys::writeFileBytes(path, d.bytes);
    try {
      MakeAnnexResultTable(a, dir.path());
      // Records the failure and goes on, where FAIL would leave the test and skip the remaining
      // kinds of damage.
      ADD_FAILURE() << "made anew";
    } catch (const db::Error& e) {
      EXPECT_EQ(std::string(e.what()), "Nie można otworzyć zbioru " + a.resultLayout.fileName + ": " + d.reason);
    }
    // The failed call must not touch the file either, as its bytes may be all that is left of the
    // stored results.
    EXPECT_EQ(sys::readFileBytes(path), d.bytes);
  }
  std::filesystem::remove(path);
}

TEST_F(AnnexStoreTest, AnEmptyTableGetsItsRowAndTwoStoresWriteTheSameRow) {
  const AnnexStatement& a = *AnnexStatementOf(6, 0);
  makeSet(a, "ABCDEFGHIJKLMNO", {{"A10", "A", 10, 1}, {"A20", "A", 20, 2}, {"B30", "B", 5, 3}});
  compute(a);
  {
    db::Table t(dir.path(), a.resultLayout.fileName);
    t.create(a.resultLayout);  // a file without rows
  }
  // The first pass has to add the missing row and the second to overwrite it, so the count stays
  // 1. "A10" and "A20" fill AA_I and AA_II, and group A fills AA with 10 + 20 = 30. AO is 25
  // because only A and B hold amounts: 30 - 5 runs through C, H and M to O. The year before gives
  // 3 - 3 = 0.
  for (int i = 0; i < 2; ++i) {
    store(a);
    int count = 0;
    const auto row = resultRow(a, &count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(row.at("AA"), 30);
    EXPECT_EQ(row.at("BA"), 3);
    EXPECT_EQ(row.at("AA_I"), 10);
    EXPECT_EQ(row.at("BA_II"), 2);
    EXPECT_EQ(row.at("AB_III"), 5);
    EXPECT_EQ(row.at("AC"), 25);
    EXPECT_EQ(row.at("AO"), 25);
    EXPECT_EQ(row.at("BO"), 0);
  }
}

// One position may fill several fields here: "J20" goes to both AJ_II and AJ_II_J, and "J1A" to
// AJ_I_A, AJ_I_A_1 and the sum AJ_I. A field whose position is not in the set keeps its old
// amount, but AO must lose its 99 because group O exists.
TEST_F(AnnexStoreTest, AnnexOneByFunctionFeedsSeveralFieldsAndSumsItsDividends) {
  const AnnexStatement& a = *AnnexStatementOf(1, 1);
  MakeAnnexResultTable(a, dir.path());
  {
    db::Table t(dir.path(), a.resultLayout.fileName);
    t.open();
    t.first();
    t.edit();
    t.setField("AA_J", 5.0);  // a set without "AJ0" leaves it
    t.setField("BA_J", 6.0);
    t.setField("AO", 99.0);
    t.post();
  }
  makeSet(a, "ABCDEFGHIJKLMNO",
          {{"A10", "A", 100, 90},
           {"J10", "J", 40, 4},
           {"J1A", "J", 30, 3},
           {"J20", "J", 20, 2},
           {"J30", "J", 15, 1},
           {"K10", "K", 8, 0.5},
           {"K20", "K", 6, 0.25}});
  compute(a);
  store(a);
  const auto row = resultRow(a);
  EXPECT_EQ(row.at("AA_J"), 5);
  EXPECT_EQ(row.at("BA_J"), 6);
  EXPECT_EQ(row.at("AJ_I"), 30);  // only "J1A": its amount
  EXPECT_EQ(row.at("BJ_I"), 3);
  EXPECT_EQ(row.at("AJ_I_A"), 30);
  EXPECT_EQ(row.at("AJ_I_A_1"), row.at("AJ_I_A"));
  EXPECT_EQ(row.at("AJ_II"), 20);
  EXPECT_EQ(row.at("AJ_II_J"), row.at("AJ_II"));
  EXPECT_EQ(row.at("AJ_III_J"), row.at("AJ_III"));
  EXPECT_EQ(row.at("BJ_III_J"), 1);
  EXPECT_EQ(row.at("AK_I_J"), row.at("AK_I"));
  EXPECT_EQ(row.at("AK_II_J"), 6);
  EXPECT_EQ(row.at("BK_II_J"), 0.25);
  // "J10" counts in group J (with "J20" and "J30", not "J1A") and has no field of its own.
  EXPECT_EQ(row.at("AJ"), 75);
  EXPECT_EQ(row.at("AO"), 100 + 75 - 14);

  // With both dividend lines, AJ_I is their sum.
  {
    db::Table p(dir.path(), a.variant.positionsFile);
    p.open();
    p.append();
    p.setField("PSYMBP", "J1B");
    p.setField("PSYMBG", "J");
    p.setField("PKWOTA", 12.0);
    p.setField("PKWOTABO", 2.0);
    p.post();
  }
  // Stored again without compute: "J1B" is not a ten-code and changes no group. The dividends are
  // summed by the store itself, 30 + 12 = 42 now and 3 + 2 = 5 before, in place of the earlier 30
  // and 3.
  store(a);
  const auto again = resultRow(a);
  EXPECT_EQ(again.at("AJ_I"), 42);
  EXPECT_EQ(again.at("BJ_I"), 5);
  EXPECT_EQ(again.at("AJ_I_B_1"), 12);
}

TEST_F(AnnexStoreTest, ComparativeAndAnnexFourLinesReachTheirFields) {
  {
    // Sub-lines have fields of their own but stay out of the group: "D11" fills AD_I1 with 3 while
    // AD holds just the 11 of "D10". The field names are not formed alike, AD_I1 but AB_VI_1, so
    // they cannot be derived from the code by one rule.
    const AnnexStatement& a = *AnnexStatementOf(5, 0);
    makeSet(a, "ABCDEFGHIJ", {{"D10", "D", 11, 1}, {"D11", "D", 3, 0.5}, {"B61", "B", 4, 2}});
    compute(a);
    MakeAnnexResultTable(a, dir.path());
    store(a);
    const auto row = resultRow(a);
    EXPECT_EQ(row.at("AD_I"), 11);
    EXPECT_EQ(row.at("AD_I1"), 3);
    EXPECT_EQ(row.at("BD_I1"), 0.5);
    EXPECT_EQ(row.at("AB_VI_1"), 4);
    EXPECT_EQ(row.at("AB"), 0);  // "B61" is a sub-line
    EXPECT_EQ(row.at("AD"), 11);
  }
  {
    const AnnexStatement& a = *AnnexStatementOf(4, 0);
    // "G01" and "G02" start at 0 and are filled by compute, which the store then copies. The
    // current result is 500 - 620 = -120 and the earlier one -30 - 10 = -40, both losses, so AG_II
    // and BG_II take them.
    makeSet(a, "ABCDEFG", {{"A10", "A", 500, -30}, {"B10", "B", 620, 10}, {"G01", "G", 0, 0}, {"G02", "G", 0, 0}});
    compute(a);
    MakeAnnexResultTable(a, dir.path());
    store(a);
    const auto row = resultRow(a);
    EXPECT_EQ(row.at("AG"), -120);
    EXPECT_EQ(row.at("AG_I"), 0);
    EXPECT_EQ(row.at("AG_II"), -120);
    EXPECT_EQ(row.at("BG"), -40);
    EXPECT_EQ(row.at("BG_II"), -40);
    EXPECT_EQ(row.at("AF"), -120);
  }
}

TEST_F(AnnexStoreTest, AFileLackingAFieldRaisesAndWritesNothing) {
  const AnnexStatement& a = *AnnexStatementOf(6, 0);
  makeSet(a, "ABCDEFGHIJKLMNO", {{"A10", "A", 10, 1}, {"B10", "B", 4, 1}});
  compute(a);
  // Changes a copy, as the statement's own layout is shared with the other tests. "BB_I" is the
  // previous-year field of "B10", so the store gets past group A before it fails.
  db::TableDef older = a.resultLayout;
  std::erase_if(older.fields, [](const db::FieldDef& f) { return f.name == "BB_I"; });
  {
    db::Table t(dir.path(), a.resultLayout.fileName);
    t.create(older);
    t.open();
    t.append();
    t.setField("AA", 1.0);
    t.post();
  }
  try {
    store(a);
    FAIL() << "no error";
  } catch (const db::Error& e) {
    EXPECT_NE(std::string(e.what()).find("BB_I"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Z6_OP_RZiS.db"), std::string::npos) << e.what();
  }
  // Read directly, because resultRow would ask for the missing "BB_I". The 1 written above differs
  // from the 10 of group A, so a store that was only partly undone would show.
  db::Table t(dir.path(), a.resultLayout.fileName);
  t.open();
  t.first();
  EXPECT_EQ(t.field("AA").asFloat(), 1.0);  // group A, stored before the failing line, was rolled back
  EXPECT_EQ(t.recordCount(), 1);
}

}  // namespace

namespace {

// Last year's positions of annex 1 spelled "Z1_inne_...": found without regard to case, both for the set's
// creation and for the carry-over.
TEST(AnnexStatementSets, LastYearsAnnexOnePositionsAreFoundWithoutRegardToCase) {
  ResetProgramState();
  TempFolder dir;
  // The SYSTEM folder is created but stays empty, so this year's set can come from nowhere but
  // last year's folder.
  const SetFolders folders{dir.path() + "/F/2019", dir.path() + "/F/2018", dir.path() + "/SYSTEM"};
  for (const auto& f : {folders.year, folders.previous, folders.system}) std::filesystem::create_directories(f);
  const StatementVariant& v = AnnexStatementOf(1, 0)->variant;
  {
    db::Table g(folders.previous, v.groupsFile);
    g.create(StatementGroupsLayout(v));
    g.open();
    g.append();
    g.setField("GSYMB", "A");
    g.setField("GKWOTA", 900.0);
    g.post();
    db::Table p(folders.previous, "Z1_inne_RZiS_P_podgr.db");
    p.create(StatementPositionsLayout(v));
    p.open();
    p.append();
    p.setField("PSYMBP", "A10");
    p.setField("PSYMBG", "A");
    p.setField("PKWOTA", 750.0);
    p.post();
  }
  std::vector<std::string> shown;
  // Both callbacks only record, so the empty list checked below proves that the set was made
  // without a message or an error being shown.
  const SetPrompts prompts{[&](const std::string& c, const std::string& t) { shown.push_back(c + t); },
                           [&](std::exception_ptr) { shown.push_back("error"); }};
  ASSERT_TRUE(PrepareStatementSet(v, folders, prompts));
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(db::Table(folders.previous, v.positionsFile).exists());  // what the window asks before the question
  db::Table p(folders.year, v.positionsFile);
  p.open();
  ASSERT_EQ(p.recordCount(), 1);
  p.first();
  // The carry-over moves last year's current amount, 750, into the previous-year column, and the
  // new year's own column starts at 0.
  EXPECT_EQ(p.field("PKWOTABO").asFloat(), 750.0);
  EXPECT_EQ(p.field("PKWOTA").asFloat(), 0.0);
}

}  // namespace
