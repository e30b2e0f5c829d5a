// The annexes as data: the layouts of their files, the numbered rows and the row maps, and the totals the
// amount tables compute on every read, with the examples of the statutory forms and a full random row per annex.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AnnexPositions.h"
#include "AnnexTables.h"
#include "ExpectedLayouts.h"
#include "TempFolder.h"
#include "db/dataset.h"
#include "db/table.h"
#include "qjTables.h"

namespace {

// Each field goes through its stream operator, so a whole layout compares as a list of strings and
// a failed check prints the differing field as text. The order of the definition is kept, which
// makes the comparison sensitive to field order too.
std::vector<std::string> Texts(const db::TableDef& def) {
  std::vector<std::string> out;
  for (const db::FieldDef& f : def.fields) {
    std::ostringstream s;
    s << f;
    out.push_back(s.str());
  }
  return out;
}

// Compares each registered annex with the expected layouts field by field, then looks every layout
// up again by file name among the shared tables. Registration runs first because that lookup
// depends on it.
TEST(AnnexLayouts, EveryFileHoldsTheStatutoryFieldsInOrderAndIsRegistered) {
  RegisterAnnexLayouts();
  RegisterAnnexLayouts();  // a second call changes nothing
  for (const expected::AnnexFiles& e : expected::All()) {
    SCOPED_TRACE("annex " + std::to_string(e.annexNo));
    const AnnexDef* a = AnnexOf(e.annexNo);
    // Fatal on purpose: the pointer is dereferenced on every line below.
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->formulaLayout.fileName, e.formulaFile);
    EXPECT_EQ(a->endOfYearLayout.fileName, e.endOfYearFile);
    EXPECT_EQ(a->startOfYearLayout.fileName, e.startOfYearFile);
    EXPECT_EQ(a->introductionLayout.fileName, e.introductionFile);
    // Vector equality, so a field that is missing, added, renamed or moved fails here. A change to
    // a layout has to be made in the expected layouts as well.
    EXPECT_EQ(Texts(a->formulaLayout), e.formula);
    EXPECT_EQ(Texts(a->endOfYearLayout), e.endOfYear);
    EXPECT_EQ(Texts(a->startOfYearLayout), e.startOfYear);
    EXPECT_EQ(Texts(a->introductionLayout), e.introduction);
    // Fatal, since the next check reads element 0. The import tests open the formula table by this
    // index, so its name is part of what other code relies on.
    ASSERT_EQ(a->formulaLayout.indexes.size(), 1u);
    EXPECT_EQ(a->formulaLayout.indexes[0], (db::IndexDef{"WIERSZX", {"WIERSZ"}, false, true}));
    // The loop takes the addresses of the annex's own layouts, not copies, because the checks
    // below compare by identity.
    for (const db::TableDef* def :
         {&a->formulaLayout, &a->endOfYearLayout, &a->startOfYearLayout, &a->introductionLayout}) {
      EXPECT_TRUE(def->primaryKey);
      // Compares addresses, not contents: the formula layout alone may carry an index, and the
      // other three must have none.
      EXPECT_TRUE(def->indexes.empty() || def == &a->formulaLayout);
      std::string upper = def->fileName;
      // The cast to unsigned char is needed because toupper is undefined for negative char values.
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      // The upper-cased name must still find the layout, so the lookup ignores case. It must also
      // return the very object held by the annex; an equal copy would fail.
      EXPECT_EQ(qjTables::SharedTableByFileName(upper), def) << def->fileName;
    }
  }
  // A number without an annex gives null, not a default annex, so callers that take a number from
  // outside have to test the result.
  EXPECT_EQ(AnnexOf(2), nullptr);
  EXPECT_EQ(AllAnnexes().size(), 4u);
}

// ---- rows and row maps -----------------------------------------------------------------------------------

struct Shape {
  int annexNo;
  // Expected counts. Each row is either stored or a total, and check totals have no row of their
  // own: in annex 1, 148 rows less 119 stored leave 29 row totals, and with the 15 check totals
  // that makes 44. In annex 4, 11 stored and 6 totals fill the 17 rows.
  int rows, stored, totals, checkTotals;
};

// Checks the structure in two passes. The rows fill the set of stored fields first; then the
// totals are walked in their order, each one joining the computed set only after its terms were
// looked up. The later checks on total rows and check totals rely on both sets being complete.
TEST(AnnexRows, EachAnnexHasItsRowsNumberedInOrderAndEveryTotalAddsUp) {
  for (const Shape& s :
       {Shape{1, 148, 119, 44, 15}, Shape{4, 17, 11, 6, 0}, Shape{5, 46, 40, 6, 0}, Shape{6, 24, 18, 6, 0}}) {
    SCOPED_TRACE("annex " + std::to_string(s.annexNo));
    const AnnexDef& a = *AnnexOf(s.annexNo);
    // Fatal, because the row lookups further down index this vector by row number.
    ASSERT_EQ(static_cast<int>(a.rows.size()), s.rows);
    EXPECT_EQ(static_cast<int>(a.positions.size()), s.stored);
    EXPECT_EQ(static_cast<int>(a.totals.size()), s.totals);
    EXPECT_EQ(static_cast<int>(a.checkTotals.size()), s.checkTotals);
    std::set<std::string> stored, computed;
    for (std::size_t i = 0; i < a.rows.size(); ++i) {
      const AnnexRow& r = a.rows[i];
      // Row numbers run from 1 without gaps, so row N sits at index N - 1. The lookups by partOf
      // and checksRow below depend on it; inserting a row means renumbering every reference to the
      // rows after it.
      EXPECT_EQ(r.row, static_cast<int>(i) + 1);
      EXPECT_NE(std::string(r.caption), "");
      if (r.kind == RowKind::Stored) {
        // The insert reports false for a name already present, so two rows storing to the same
        // field fail here.
        EXPECT_TRUE(stored.insert(r.field).second) << r.field;
      }
      // Zero means the row belongs to no parent. Otherwise the parent must stand earlier in the
      // form, and the two fatal checks keep the index below within the vector.
      if (r.partOf) {
        ASSERT_GT(r.partOf, 0);
        ASSERT_LT(r.partOf, r.row) << r.field;
        // A parent has its own stored amount; an 'of which' item cannot hang under a computed
        // total.
        EXPECT_EQ(a.rows[static_cast<std::size_t>(r.partOf - 1)].kind, RowKind::Stored) << r.field;
      }
    }
    // Every term is a stored position or a total computed before; every total row shows a total.
    for (const AnnexTotal& t : a.totals) {
      // The set holds just the totals that came earlier in the list, so a total that adds itself
      // or a later one fails. The list order is therefore the order of computation: a new total
      // has to be placed after the totals it adds.
      for (const char* term : t.terms)
        EXPECT_TRUE(stored.count(term) || computed.count(term)) << t.field << " adds " << term;
      // Inserted after its terms were checked, and a second total of the same name fails.
      EXPECT_TRUE(computed.insert(t.field).second) << t.field;
    }
    for (const AnnexRow& r : a.rows)
      if (r.kind == RowKind::Total) {
        // A total row whose field nobody computes would have no amount to show.
        EXPECT_TRUE(computed.count(r.field)) << r.field;
      }
    // Compared as sets, so the order of the declared names is free, but a name that is declared
    // and not computed, or computed and not declared, fails.
    EXPECT_EQ(std::set<std::string>(a.declaredTotals.begin(), a.declaredTotals.end()), computed);
    for (const CheckTotal& c : a.checkTotals) {
      EXPECT_TRUE(computed.count(c.field)) << c.field;
      // A check total is computed like the others but is found on no numbered row; it refers by
      // checksRow to the stored row whose amount it is compared with.
      EXPECT_EQ(a.RowOfField(c.field), nullptr) << c.field;
      EXPECT_EQ(a.rows[static_cast<std::size_t>(c.checksRow - 1)].kind, RowKind::Stored) << c.field;
    }
  }
  // Annex 1: 29 row totals, among them the 27 between rows 3 and 148.
  int rowTotals = 0;
  // The comparison yields 0 or 1, so the sum counts the total rows. Rows 1 and 2 are totals as
  // well, which brings the 27 to 29.
  for (const AnnexRow& r : AnnexInneZ1().rows) rowTotals += r.kind == RowKind::Total;
  EXPECT_EQ(rowTotals, 29);
}

// An import formula is tied to a row number, and this map decides which field receives its result.
// Total rows and numbers outside the form must give null, so that their results are dropped and do
// not overwrite a position.
TEST(AnnexRows, TheRowMapTakesOnlyStoredRows) {
  struct Case {
    int annexNo, wiersz;
    const char* field;  // nullptr: nothing stored
  };
  // For each annex the cases include total rows and a number just past the end, such as 149 after
  // the 148 rows of annex 1.
  for (const Case& c : std::vector<Case>{{1, 1, nullptr},
                                         {1, 2, nullptr},
                                         {1, 3, "Aktywa_A_I"},
                                         {1, 8, nullptr},
                                         {1, 9, "Aktywa_A_II_1"},
                                         {1, 93, "Pasywa_A_II_1"},
                                         {1, 101, "PAVII"},
                                         {1, 143, "Pasywa_B_III_4"},
                                         {1, 146, nullptr},
                                         {1, 148, "PBIV2B"},
                                         {1, 149, nullptr},
                                         {1, 0, nullptr},
                                         {4, 2, nullptr},
                                         {4, 3, "AA"},
                                         {4, 14, nullptr},
                                         {4, 17, "PB2"},
                                         {4, 18, nullptr},
                                         {4, 0, nullptr},
                                         {5, 24, nullptr},
                                         {5, 34, "Pasywa_A_VII"},
                                         {5, 45, "Pasywa_B_III_C"},
                                         {5, 46, "Pasywa_B_IV"},
                                         {5, 47, nullptr},
                                         {6, 8, nullptr},
                                         {6, 15, nullptr},
                                         {6, 13, "ACI"},
                                         {6, 24, "PBIV"},
                                         {6, 25, nullptr},
                                         {6, 0, nullptr}}) {
    // A null pointer cannot be turned into a std::string, so a dash stands for it on both sides of
    // the comparison.
    const char* got = AnnexOf(c.annexNo)->PositionOfRow(c.wiersz);
    EXPECT_EQ(got ? std::string(got) : "-", c.field ? std::string(c.field) : "-")
        << "annex " << c.annexNo << " row " << c.wiersz;
  }
  // The mapped rows of each annex.
  const auto mapped = [](const AnnexDef& a) {
    std::vector<int> rows;
    // The range starts below the first row and ends well beyond row 148, the longest form, so a
    // map that accepts numbers outside its rows shows up as extra entries.
    for (int w = -1; w <= 200; ++w)
      if (a.PositionOfRow(w)) rows.push_back(w);
    return rows;
  };
  // The gaps are the total rows: 1, 2, 4, 10, 11 and 14 of 17, which leaves the 11 stored
  // positions.
  EXPECT_EQ(mapped(AnnexMikroZ4()), (std::vector<int>{3, 5, 6, 7, 8, 9, 12, 13, 15, 16, 17}));
  EXPECT_EQ(mapped(AnnexOPZ6()), (std::vector<int>{3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 16, 17, 18, 19, 21, 22, 23, 24}));
  std::vector<int> male;
  // Rows 3 to 46 are 44 numbers; less the four totals among them, 40 remain, the stored count of
  // annex 5.
  for (int w = 3; w <= 46; ++w)
    if (w != 12 && w != 24 && w != 25 && w != 35) male.push_back(w);
  EXPECT_EQ(mapped(AnnexMaleZ5()), male);
  const std::vector<int> inne = mapped(AnnexInneZ1());
  // Only the count and both ends are compared for the long form; single rows of it are covered by
  // the cases above.
  EXPECT_EQ(inne.size(), 119u);
  EXPECT_EQ(inne.front(), 3);
  EXPECT_EQ(inne.back(), 148);
}

// Captions are compared character by character, including double spaces, dashes of either kind and
// the case of letters, so tidying a text in the definitions fails here.
TEST(AnnexRows, CaptionsAsTheFormsWriteThem) {
  struct Case {
    int annexNo, row;
    const char* caption;
    const char* printed;  // nullptr: printed as shown
  };
  for (const Case& c : std::vector<Case>{
           {1, 1, "AKTYWA RAZEM (A+B+C+D)", nullptr},
           {1, 11, "b. Budynki, lokale, prawa do lokali i obiekty inżynierii lądowej i wodnej", nullptr},
           {1, 66,
            "b) z tytułu podatków, dotacji, ceł, ubezpieczeń społecznych i zdrowotnych oraz innych tytułów "
            "publicznoprawnych",
            nullptr},
           {1, 87, "C.  AKTYWA  Należne wpłaty na kapitał (fundusz) podstawowy", nullptr},
           {1, 97, "a. – tworzone zgodnie z umową (statutem) spółki", nullptr},
           {1, 101, "VII.  Odpisy z zysku netto w ciągu roku obrotowego (wielkość ujemna)", nullptr},
           {1, 148, "- krótkoterminowe", nullptr},
           {4, 3, "- w tym: środki trwałe", "I.  Środki trwałe"},
           {4, 8, "C. AKTYWA Należne wpłaty na kapitał (fundusz)  podstawowy",
            "C. Należne wpłaty na KAPITAŁ (fundusz) PODSTAWOWY"},
           {4, 14, "B. ZOBOWIĄZANIA I REZERWY NA ZOBOWIĄZANIA", nullptr},
           {4, 17, "- zobowiązania z tytułu kredytów i pożyczek", "2 . Zobowiązania z tytułu kredytów i pożyczek"},
           {5, 5, "– środki trwałe", nullptr},
           {5, 24, "PASYWA RAZEM (A+B)", "PASYWA  RAZEM (A+B)"},
           {5, 43, "-  do 12 miesięcy", "– Do 12 miesięcy"},
           {5, 44, "-  Powyżej 12 miesięcy", nullptr},
           {6, 13, "C. AKTYWA  Należne wpłaty na fundusz statutowy", "C. Należne wpłaty na fundusz statutowy"},
           {6, 15, "A.  FUNDUSZ WŁASNY, w tym", "A.  FUNDUSZ WŁASNY"},
           {6, 24, "IV. Rozliczenia międzyokresowe", nullptr}}) {
    // Form row numbers start at 1, hence the subtraction; at() throws if the row does not exist.
    const AnnexRow& r = AnnexOf(c.annexNo)->rows.at(static_cast<std::size_t>(c.row - 1));
    EXPECT_EQ(std::string(r.caption), c.caption) << "annex " << c.annexNo << " row " << c.row;
    // A null print caption is a value of its own, meaning the shown caption is printed, and
    // differs from a print caption that repeats the text.
    EXPECT_EQ(r.printCaption ? std::string(r.printCaption) : "-", c.printed ? std::string(c.printed) : "-")
        << "annex " << c.annexNo << " row " << c.row;
  }
  EXPECT_EQ(std::string(AnnexInneZ1().checkTotals.back().caption),
            "IV.   Pozostałe kapitały (fundusze) rezerwowe, w tym: (pole kalkulacyjne)");
  EXPECT_EQ(AnnexInneZ1().checkTotals.back().checksRow, 96);
}

// ---- totals ----------------------------------------------------------------------------------------------

using Amounts = std::map<std::string, double>;

// The totals of one row holding `amounts` (every other position null), read from a memory table of the annex's
// end-of-year layout through its calculated fields.
Amounts TotalsOf(const AnnexDef& a, const Amounts& amounts) {
  // The record is built in memory with the real field list, and the totals are added before the
  // data set is created, so the amounts pass through the same calculated fields as in the table
  // files.
  db::Dataset row;
  row.setFields(a.endOfYearLayout.fields);
  AddAnnexTotals(a, row);
  row.createDataSet();
  row.append();
  for (const auto& [field, value] : amounts) row.setField(field, value);
  row.post();
  Amounts out;
  // Every declared total is read, also those a case does not mention, so lookups by total name in
  // the tests find an entry. Positions left null count as zero in the sums.
  for (const char* total : a.declaredTotals) out[total] = row.field(total).asFloat();
  return out;
}

struct TotalsCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  int annexNo;
  Amounts amounts;
  Amounts totals;  // the totals checked (others not looked at)
};

class AnnexTotals : public testing::TestWithParam<TotalsCase> {};

TEST_P(AnnexTotals, AddTheStatutoryTerms) {
  const TotalsCase& c = GetParam();
  // One computation serves the whole case. A misspelt total in the case makes at() throw, which
  // fails the test and does not pass unnoticed.
  const Amounts got = TotalsOf(*AnnexOf(c.annexNo), c.amounts);
  for (const auto& [total, value] : c.totals) EXPECT_DOUBLE_EQ(got.at(total), value) << total;
}

// Most cases store sub-items that disagree with their parent, to show which of the two a total
// adds. In MicroAssets AA 1000 and AB 500 give 1500, while AB1 800 and AB2 900 add nothing. In
// ReceivablesThroughTheirLetteredItems the check totals are 1 + 2 = 3 and 3 + 4 = 7, yet the
// section takes the stored 50. The two small write-off cases show that the sign is taken as typed:
// 100 with -30 gives 70, with 30 gives 130.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnnexTotals,
    testing::Values(
        // A parent's stored amount counts, not the sum of its sub-items; the check total shows the sub-items.
        TotalsCase{"FixedAssetsWithoutSubItems",
                   1,
                   {{"Aktywa_A_II_1", 100}},
                   {{"CALAAII1", 0}, {"CALAAII", 100}, {"CALAA", 100}, {"CALA", 100}}},
        TotalsCase{
            "SubItemsAgreeingWithTheirPosition",
            1,
            {{"Aktywa_A_I", 10}, {"Aktywa_A_I_1", 1}, {"Aktywa_A_I_2", 2}, {"Aktywa_A_I_3", 3}, {"Aktywa_A_I_4", 4}},
            {{"CALAAI", 10}, {"CALAA", 10}, {"CALA", 10}}},
        // The long-term financial assets' check adds the three group sums, not the stored groups.
        TotalsCase{
            "FinancialAssetsGroupSums",
            1,
            {{"Aktywa_A_IV_3_A_1", 10}, {"Aktywa_A_IV_3_B_1", 10}, {"Aktywa_A_IV_3_C_1", 10}, {"Aktywa_A_IV_3_A", 7}},
            {{"CALAAIV3A", 10}, {"CALAAIV3", 30}, {"CALAAIV", 0}, {"CALA", 0}}},
        // Special funds belong to short-term liabilities once, outside item 3.
        TotalsCase{
            "SpecialFunds", 1, {{"Pasywa_B_III_4", 5}}, {{"CALPBIII3", 0}, {"CALPBIII", 5}, {"CALPB", 5}, {"CALP", 5}}},
        TotalsCase{"WriteOffsWithTheirSign", 1, {{"PAVII", -30}, {"PAVI", 100}}, {{"CALPA", 70}, {"CALP", 70}}},
        // The "of which" rows 93 and 95 enter no total.
        TotalsCase{"OfWhichRowsOfEquity",
                   1,
                   {{"Pasywa_A_II_1", 7}, {"Pasywa_A_III_1", 9}, {"PAII", 20}},
                   {{"CALPA", 20}, {"CALPAIV", 0}, {"CALP", 20}}},
        TotalsCase{"ReceivablesThroughTheirLetteredItems",
                   1,
                   {{"ABII1A1", 1}, {"ABII1A2", 2}, {"ABII1B", 4}, {"Aktywa_B_II_1", 50}},
                   {{"CALABII1A", 3}, {"CALABII1", 7}, {"CALABII", 50}, {"CALAB", 50}}},
        TotalsCase{"MicroAssets",
                   4,
                   {{"AA", 1000}, {"AB", 500}, {"AB1", 800}, {"AB2", 900}},
                   {{"CALCAA", 1000}, {"CALCAB", 500}, {"CALCA", 1500}}},
        TotalsCase{"MicroLiabilities",
                   4,
                   {{"PA", 200}, {"PA1", 300}, {"PB", 1300}, {"PB1", 50}, {"PB2", 60}},
                   {{"CALCPA", 200}, {"CALCPB", 1300}, {"CALCP", 1500}}},
        TotalsCase{"OrganisationAssets",
                   6,
                   {{"AAI", 10},
                    {"AAII", 20},
                    {"AAIII", 30},
                    {"AAIV", 40},
                    {"AAV", 50},
                    {"ABI", 1},
                    {"ABII", 2},
                    {"ABIII", 3},
                    {"ABIV", 4},
                    {"ACI", 5}},
                   {{"CALCAA", 150}, {"CALCAB", 10}, {"CALCA", 165}}},
        TotalsCase{"OrganisationLossOfEarlierYears",
                   6,
                   {{"PAI", 500}, {"PAIII", -100}, {"PBII", 40}},
                   {{"CALCPA", 400}, {"CALCPB", 40}, {"CALCP", 440}}},
        TotalsCase{
            "SmallWriteOffsNegative", 5, {{"Pasywa_A_I", 100}, {"Pasywa_A_VII", -30}}, {{"CALCPA", 70}, {"CALCP", 70}}},
        TotalsCase{"SmallWriteOffsPositive",
                   5,
                   {{"Pasywa_A_I", 100}, {"Pasywa_A_VII", 30}},
                   {{"CALCPA", 130}, {"CALCP", 130}}},
        TotalsCase{"SmallOfWhichItemsEnterNoTotal",
                   5,
                   {{"Aktywa_A_II", 100},
                    {"Aktywa_A_II_1", 70},
                    {"Aktywa_A_II_2", 50},
                    {"Aktywa_B_II_A", 9},
                    {"Pasywa_B_III_C", 8}},
                   {{"CALCAA", 100}, {"CALCAB", 0}, {"CALCA", 100}, {"CALCPB", 0}}},
        TotalsCase{"EmptyRowGivesZeros", 1, {}, {{"CALA", 0}, {"CALP", 0}, {"CALAAIV3", 0}}}),
    [](const testing::TestParamInfo<TotalsCase>& info) { return std::string(info.param.name); });

// Sums the test writes out from the statutory totals tables, over the stored positions only.
double Sum(const Amounts& a, const std::vector<std::string>& fields) {
  double s = 0;
  // at() throws on a name that is not among the positions, so a typing error in the lists below
  // cannot count as zero.
  for (const std::string& f : fields) s += a.at(f);
  return s;
}

// Checks the chain of nested totals against one flat sum. Every position gets its own random
// amount, 'of which' items included, so a term that is missing, counted twice or added by mistake
// shifts the result.
TEST(AnnexTotalsRandom, AFullRowBalancesAsTheFormsAddIt) {
  // The fixed seed repeats the same amounts on each run, so a failure can be reproduced. One
  // generator serves all annexes, so changing their order or positions changes the amounts of
  // those that follow.
  std::mt19937 random(20190615);
  // Whole cents, from -10,000,000.00 to 10,000,000.00; the digit grouping sets the last two digits
  // apart as the cents.
  std::uniform_int_distribution<long long> cents(-10'000'000'00LL, 10'000'000'00LL);
  struct Sides {
    int annexNo;
    const char *assetsTotal, *liabilitiesTotal;
    // The positions that reach each side's grand total, written out by hand and not taken from the
    // definitions; otherwise an error there would confirm itself. Where a total adds a parent, the
    // parent is listed and its sub-items are not.
    std::vector<std::string> assets, liabilities;
  };
  // clang-format off
  const std::vector<Sides> annexes{
      {1, "CALA", "CALP",
       {"Aktywa_A_I", "Aktywa_A_II_1", "Aktywa_A_II_2", "Aktywa_A_II_3", "Aktywa_A_III_1", "Aktywa_A_III_2",
        "Aktywa_A_III_3", "Aktywa_A_IV_1", "Aktywa_A_IV_2", "Aktywa_A_IV_3", "Aktywa_A_IV_4", "Aktywa_A_V_1",
        "Aktywa_A_V_2", "Aktywa_B_I", "Aktywa_B_II_1", "Aktywa_B_II_2", "Aktywa_B_II_3", "Aktywa_B_III_1", "ABIII2",
        "ABIV", "Aktywa_C", "Aktywa_D"},
       {"PAI", "PAII", "PAIII", "Pasywa_A_IV", "PAV", "PAVI", "PAVII", "PBI1", "PBI21", "PBI22", "PBI31", "PBI32",
        "Pasywa_B_II_1", "Pasywa_B_II_2", "Pasywa_B_II_3_A", "Pasywa_B_II_3_B", "Pasywa_B_II_3_C",
        "Pasywa_B_II_3_D", "Pasywa_B_II_3_E", "PBIII1A1", "PBIII1A2", "PBIII1B", "Pasywa_B_III_2_A_1",
        "Pasywa_B_III_2_A_2", "Pasywa_B_III_2_B", "Pasywa_B_III_3_A", "Pasywa_B_III_3_B", "Pasywa_B_III_3_C",
        "Pasywa_B_III_3_D_1", "Pasywa_B_III_3_D_2", "Pasywa_B_III_3_E", "Pasywa_B_III_3_F", "Pasywa_B_III_3_G",
        "Pasywa_B_III_3_H", "Pasywa_B_III_3_I", "Pasywa_B_III_4", "PBIV1", "PBIV2A", "PBIV2B"}},
      {4, "CALCA", "CALCP", {"AA", "AB", "AC", "AD"}, {"PA", "PB"}},
      {5, "CALCA", "CALCP",
       {"Aktywa_A_I", "Aktywa_A_II", "Aktywa_A_III", "Aktywa_A_IV", "Aktywa_A_V", "Aktywa_B_I", "Aktywa_B_II",
        "Aktywa_B_III", "Aktywa_B_IV", "Aktywa_C", "Aktywa_D"},
       {"Pasywa_A_I", "Pasywa_A_II", "Pasywa_A_III", "Pasywa_A_IV", "Pasywa_A_V", "Pasywa_A_VI", "Pasywa_A_VII",
        "Pasywa_B_I", "Pasywa_B_II", "Pasywa_B_III", "Pasywa_B_IV"}},
      {6, "CALCA", "CALCP", {"AAI", "AAII", "AAIII", "AAIV", "AAV", "ABI", "ABII", "ABIII", "ABIV", "ACI"},
       {"PAI", "PAII", "PAIII", "PAIV", "PBI", "PBII", "PBIII", "PBIV"}},
  };
  // clang-format on
  for (const Sides& s : annexes) {
    SCOPED_TRACE("annex " + std::to_string(s.annexNo));
    const AnnexDef& a = *AnnexOf(s.annexNo);
    Amounts row;
    for (const std::string& p : a.positions) row[p] = static_cast<double>(cents(random)) / 100;
    const Amounts totals = TotalsOf(a, row);
    // The nested and the flat sum add in a different order and can differ in the last binary
    // digits. The tolerance allows for that and stays far below one cent.
    EXPECT_NEAR(totals.at(s.assetsTotal), Sum(row, s.assets), 1e-6);
    EXPECT_NEAR(totals.at(s.liabilitiesTotal), Sum(row, s.liabilities), 1e-6);
  }
}

TEST(AnnexTotalsTables, BothAmountTablesComputeOverTheirOwnRowOnEveryReadAndChange) {
  // Declared before the tables, so it is destroyed after them and the folder object outlives the
  // tables whose files lie in it.
  TempFolder dir;
  const AnnexDef& a = AnnexMikroZ4();
  db::Table end(dir.path(), a.endOfYearLayout.fileName), start(dir.path(), a.startOfYearLayout.fileName);
  end.create(a.endOfYearLayout);
  start.create(a.startOfYearLayout);
  for (db::Table* t : {&end, &start}) {
    // Added to each table before it is opened. The calculated fields belong to the table object,
    // not to the file, so both objects need their own call.
    AddAnnexTotals(a, *t);
    t->open();
  }
  // Nothing was appended to the newly created table: this edit and its post must leave the one row
  // that the reads below use.
  end.edit();
  end.setField("AA", 1000.0);
  // Read before the post, so the total has to follow each field as it is set.
  EXPECT_DOUBLE_EQ(end.field("CALCA").asFloat(), 1000);  // while typing
  end.setField("AC", 0.25);
  end.post();
  start.edit();
  start.setField("AB", 7.5);
  start.post();
  // 1000 + 0.25 on one table and 7.5 on the other: each total reads its own table's row. All these
  // amounts are exact in binary, so no rounding blurs the comparison.
  EXPECT_DOUBLE_EQ(end.field("CALCA").asFloat(), 1000.25);
  EXPECT_DOUBLE_EQ(start.field("CALCA").asFloat(), 7.5);
  EXPECT_DOUBLE_EQ(start.field("CALCAA").asFloat(), 0);
  end.close();
  end.open();  // read back from the file
  // The totals are computed again from the stored positions, without a second call to add them:
  // the calculated fields survive closing and reopening.
  EXPECT_DOUBLE_EQ(end.field("CALCAA").asFloat(), 1000);
  EXPECT_DOUBLE_EQ(end.field("CALCA").asFloat(), 1000.25);
  // The 11 positions and one further field; had the six totals been written to the file, there
  // would be 18.
  EXPECT_EQ(end.definition().fields.size(), 12u);  // the totals are not stored
}

}  // namespace
