// The data module on real table files: the calculated fields of headers, lines, accounts, budgets and masks,
// the one-settlement-account rule, the settlement number's display, the links between its datasets, the
// report variables by print code and the saved skin.
#include <gtest/gtest.h>

#include <cmath>

#include "QJ_DM.h"
#include "TempFolder.h"
#include "db/error.h"
#include "db/packet.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "report/Layout.h"
#include "sys/environment.h"
#include "ui/scripthost.h"

namespace {

using db::Value;

// Text metrics of one millimetre a character, for laying out a small report without a font.
class MonoMetrics : public report::TextMetrics {
 public:
  // Counts UTF-8 bytes, so "ó" measures 2 and an ASCII letter 1. The other two arguments play no
  // part, which keeps the layout the same on any machine.
  double width(std::string_view utf8, double, bool) const override { return static_cast<double>(utf8.size()); }
  double lineHeight(double) const override { return 4; }
};

// Base of the suites that need a module with table files. A test first writes its tables with
// table(), then reads them through open() or through the module's own tables pointed at the same
// folder.
class DataModule : public testing::Test {
 protected:
  // The members below are built before this body runs, so the module already exists when the
  // program state is reset. The prefixes are set after the reset so that its result can't replace
  // them; a derived fixture's constructor runs later still and may change them.
  DataModule() {
    ResetProgramState();
    qj.ReceivablesPrefix = "200";
    qj.PayablesPrefix = "201";
  }

  // Creates a table of the year folder from its layout with the given rows (field name, value).
  void table(const db::TableDef& def, const std::vector<std::vector<std::pair<const char*, Value>>>& rows) {
    db::Table t(dir.path(), def.fileName);
    t.create(def);
    t.open();
    // A field a row doesn't name is never set and stays null, which several tests rely on. An
    // empty row list leaves a table with no records, as the clone list and the account rule need.
    for (const auto& row : rows) {
      t.append();
      for (const auto& [name, v] : row) t.setField(name, v);
      t.post();
    }
  }

  // Opens a client dataset of the module on the year folder.
  db::Dataset& open(db::Dataset& cds) {
    // Needs a dataset that has a provider. ProviderOf gives null for the memory dataset
    // MemBudzetDetailT, so that one is set up with createDataSet instead. The table file must be
    // written first, because opening without it throws.
    SetTableFolder(*dm.ProviderOf(cds)->DataSet, dir.path());
    dm.OpenClient(cds);
    return cds;
  }

  // Declaration order matters: members are destroyed in reverse, so the module goes before the
  // folder its tables point to and before the fixed date of 15 June 2019.
  FixedEnvironment env{2019, 6, 15};
  TempFolder dir;
  DataModuleScope scope;
  TDM& dm = scope.dm();
};

// ---- headers ------------------------------------------------------------------------------------------------

struct HeaderCase {
  // The first four fields after the name mix input and result: dowod and transpoz are written to
  // the header, while mcrej, netto and vat are what the calculated fields must give back.
  const char* name;
  const char* dowod;
  const char* transpoz;
  const char* mcrej;
  double netto, vat;
};

// GoogleTest finds this by overload and prints the case name in failure messages; without it the
// parameter would appear as raw bytes.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

// Takes WithParamInterface rather than TestWithParam, because DataModule already brings
// testing::Test and a second copy of that base would not compile as a fixture.
class HeaderTotals : public DataModule, public testing::WithParamInterface<HeaderCase> {};

// Every header carries rate columns worth 100 net / 23 VAT and register amounts of 500 / 40.
TEST_P(HeaderTotals, SumRateColumnsOrTakeTheRegisterAmountsOfSpecialSales) {
  const HeaderCase& c = GetParam();
  // The net columns add up as 60 + 20 + 10 + 5 + 3 + 2 = 100 and the VAT columns as 13.8 + 1.6 +
  // 0.7 + 6.9 = 23. The register amounts 500 and 40 differ from both sums, so the result shows
  // which source was used.
  table(qjTables::Rejestrqj(), {{{"NRLP", 1},
                                 {"DOWOD", c.dowod},
                                 {"DSTRANSPOZ", c.transpoz},
                                 {"D1NETTO22", 60.0},
                                 {"D1NETTO07", 20.0},
                                 {"D1NETTO05", 10.0},
                                 {"D1NETTO03", 5.0},
                                 {"D1NETTO00", 3.0},
                                 {"D1NETTOZW", 2.0},
                                 {"D1VAT22", 13.8},
                                 {"D1VAT07", 1.6},
                                 {"D1VAT05", 0.7},
                                 {"D1VAT03", 6.9},
                                 {"DSPOZOSN", 500.0},
                                 {"DSPOZOSV", 40.0}}});
  for (db::Dataset* cds : {&dm.cdsNotyRejT, &dm.cdsKlonNotyRejT}) {
    if (cds == &dm.cdsKlonNotyRejT) {  // the clone list has the same layout and the same totals
      table(qjTables::RejestrKlon(), {});
      // The second pass depends on the register file written above. Its record is copied by field
      // number, which works only while both layouts keep the same fields in the same order.
      db::Table src(dir.path(), "Rejestrqj.db"), dst(dir.path(), "RejestrKlon.db");
      src.open();
      dst.open();
      dst.append();
      for (int f = 0; f < src.fieldCount(); ++f) dst.setField(f, src.field(f));
      dst.post();
    }
    open(*cds);
    EXPECT_EQ(cds->field("MCREJ").asString(), c.mcrej);
    // A tolerance is needed since amounts such as 13.8 and 0.7 have no exact binary form and their
    // sum may miss 23 by a tiny fraction.
    EXPECT_NEAR(cds->field("SUMNETTO").asFloat(), c.netto, 1e-9);
    EXPECT_NEAR(cds->field("SUMVAT").asFloat(), c.vat, 1e-9);
    EXPECT_NEAR(cds->field("SUMBRUTTO").asFloat(), c.netto + c.vat, 1e-9);
  }
}

// The month comes from characters 4 and 5 of the document number: "10-03-00001" gives "03", and
// the bare "10" gives two blanks, not an empty text. The group is the first two characters. Groups
// 10, 12 and 15 take the register amounts unless the type is "000"; groups 16, 20 and 00 keep the
// rate columns whatever the type. The case names become test names, so they may hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Cases, HeaderTotals,
                         testing::Values(HeaderCase{"SaleOfMarch", "10-03-00001", "000", "03", 100, 23},
                                         HeaderCase{"ExportSaleGroup12", "12-05-00002", "EXP", "05", 500, 40},
                                         HeaderCase{"SpecialSaleGroup15", "15-11-00003", "WNT", "11", 500, 40},
                                         HeaderCase{"SaleWithoutTypeCountsAsSpecial", "10-01-00004", "", "01", 500, 40},
                                         HeaderCase{"Group16IsNoSale", "16-02-00005", "EXP", "02", 100, 23},
                                         HeaderCase{"PurchaseKeepsRateColumns", "20-12-00006", "EXP", "12", 100, 23},
                                         HeaderCase{"OpeningBalance", "00-00-00000-BO", "", "00", 100, 23},
                                         HeaderCase{"NumberWithoutMonth", "10", "000", "  ", 100, 23}),
                         [](const testing::TestParamInfo<HeaderCase>& i) { return std::string(i.param.name); });

TEST_F(DataModule, EmptyAmountsCountAsZeroInTheTotals) {
  // Only one amount is written and the other columns stay null. 10.5 is exact in binary, so the
  // totals can be compared without a tolerance.
  table(qjTables::Rejestrqj(), {{{"NRLP", 1}, {"DOWOD", "30-04-00001"}, {"D1NETTO22", 10.5}}});
  open(dm.cdsNotyRejT);
  EXPECT_EQ(dm.cdsNotyRejT.field("SUMNETTO").asFloat(), 10.5);
  EXPECT_EQ(dm.cdsNotyRejT.field("SUMVAT").asFloat(), 0.0);
  EXPECT_EQ(dm.cdsNotyRejT.field("SUMBRUTTO").asFloat(), 10.5);
}

// ---- posting lines --------------------------------------------------------------------------------------

TEST_F(DataModule, LineTotalsBySideAndTheirDifference) {
  // KONTO1 puts the amount into CWN and KONTO2 puts it into CMA. The third line has both accounts,
  // so 7.5 stands on both sides and the difference is 0.
  table(qjTables::Notyqj(),
        {{{"IDNOTY", 1}, {"DOWOD", "10-03-00001"}, {"KONTO1", "200-01"}, {"KWOTA", 123.0}},
         {{"IDNOTY", 2}, {"DOWOD", "10-03-00001"}, {"KONTO2", "700"}, {"KWOTA", 100.0}},
         {{"IDNOTY", 3}, {"DOWOD", "10-03-00001"}, {"KONTO1", "490"}, {"KONTO2", "401"}, {"KWOTA", 7.5}}});
  db::Dataset& l = open(dm.cdsNotyT);
  // The expected rows are matched by position, so the lines must come in IDNOTY order.
  l.setIndexFieldNames("IDNOTY");
  struct Row {
    std::optional<double> wn, ma;
    double diff;
  };
  // A missing side counts as 0 in the difference, so the second line gives 0 - 100 = -100, yet the
  // side's own field stays null.
  const Row expected[] = {{123.0, std::nullopt, 123.0}, {std::nullopt, 100.0, -100.0}, {7.5, 7.5, 0.0}};
  l.first();
  for (const Row& r : expected) {
    SCOPED_TRACE(l.field("IDNOTY").asInteger());
    // Null is checked apart from the amount because asFloat reads a null as 0, and the amount
    // alone could not tell an unset side from a zero one.
    EXPECT_EQ(l.field("CWN").isNull(), !r.wn.has_value());
    EXPECT_EQ(l.field("CMA").isNull(), !r.ma.has_value());
    EXPECT_EQ(l.field("CWN").asFloat(), r.wn.value_or(0));
    EXPECT_EQ(l.field("CMA").asFloat(), r.ma.value_or(0));
    EXPECT_EQ(l.field("CalcKwota").asFloat(), l.field("KWOTA").asFloat());
    EXPECT_EQ(l.field("CalcRoznicaWNMA").asFloat(), r.diff);
    l.next();
  }
}

struct RuleCase {
  const char* name;
  const char* receivables;
  const char* payables;
  const char* konto1;
  const char* konto2;
  bool accepted;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the shared fixture; the prefixes set by the DataModule constructor are
// replaced in the test body before any account is typed.
class SettlementAccountRule : public DataModule, public testing::WithParamInterface<RuleCase> {};

// The second account of a line is refused when both are settlement accounts, whichever side is typed last.
TEST_P(SettlementAccountRule, OneSettlementAccountPerLine) {
  const RuleCase& c = GetParam();
  qj.ReceivablesPrefix = c.receivables;
  qj.PayablesPrefix = c.payables;
  table(qjTables::Notyqj(), {});
  db::Dataset& l = open(dm.cdsNotyT);
  // Runs the same pair twice with the typing order swapped, since the check happens when a field
  // is set and must look at the other account from either side.
  for (const auto& [first, second] : {std::pair{"KONTO1", "KONTO2"}, std::pair{"KONTO2", "KONTO1"}}) {
    SCOPED_TRACE(second);
    // The comparison goes through std::string because first is a plain char pointer, and comparing
    // pointers would not compare the text.
    const char* firstValue = std::string(first) == "KONTO1" ? c.konto1 : c.konto2;
    const char* secondValue = std::string(first) == "KONTO1" ? c.konto2 : c.konto1;
    l.append();
    // The field typed last starts with "100", which matches none of the prefixes used here. It
    // lets the first account in without a refusal and gives the refused change an old value to
    // fall back to.
    l.setField(second, "100");
    l.setField(first, firstValue);
    if (c.accepted) {
      EXPECT_NO_THROW(l.setField(second, secondValue));
      EXPECT_EQ(l.field(second).asString(), secondValue);
    } else {
      // Caught by hand instead of with EXPECT_THROW so that both the kind and the exact message
      // shown to the user can be checked.
      try {
        l.setField(second, secondValue);
        ADD_FAILURE() << "accepted";
      } catch (const db::Error& e) {
        EXPECT_EQ(e.kind(), db::Error::Kind::Validation);
        EXPECT_STREQ(e.what(), "Ten wiersz może mieć tylko jedno konto rozrachunkowe.");
      }
      EXPECT_EQ(l.field(second).asString(), "100");  // the old value stays
    }
    // Drops the appended line, so the second typing order starts from a fresh record and nothing
    // reaches the table.
    l.cancel();
  }
}

// The last two cases fix the prefix test. An unset receivables prefix matches no account rather
// than all of them, so 200-01 with 201-05 is accepted. The prefix "20" matches by leading
// characters alone, so 205-01 counts as a settlement account although no dash follows the prefix.
INSTANTIATE_TEST_SUITE_P(Cases, SettlementAccountRule,
                         testing::Values(RuleCase{"ReceivableAndPayable", "200", "201", "200-01", "201-05", false},
                                         RuleCase{"TwoReceivables", "200", "201", "200-01", "200-02", false},
                                         RuleCase{"TwoPayables", "200", "201", "201-01", "201-02", false},
                                         RuleCase{"ReceivableAndRevenue", "200", "201", "200-01", "700", true},
                                         RuleCase{"NoSettlementAccount", "200", "201", "100", "130-01", true},
                                         RuleCase{"EmptyReceivablesPrefixMatchesNothing", "", "201", "200-01", "201-05",
                                                  true},
                                         RuleCase{"PrefixTestIsPlain", "20", "201", "205-01", "201-05", false}),
                         [](const testing::TestParamInfo<RuleCase>& i) { return std::string(i.param.name); });

TEST_F(DataModule, SettlementNumberShowsRightAlignedInFifteenCharacters) {
  table(qjTables::Notyqj(), {{{"IDNOTY", 1}, {"NRTRANS", 1234}}, {{"IDNOTY", 2}}, {{"IDNOTY", 3}, {"NRTRANS", 0}}});
  db::Dataset& l = open(dm.cdsNotyT);
  // displayText takes a row position, so the index ties rows 0, 1 and 2 to IDNOTY 1, 2 and 3.
  l.setIndexFieldNames("IDNOTY");
  const int f = l.fieldIndex("NRTRANS");
  // "1234" has 4 characters and gets 11 blanks in front, 15 in all. A null number shows nothing,
  // whereas a real 0 is padded like any other number.
  EXPECT_EQ(l.displayText(0, f), std::string(11, ' ') + "1234");
  EXPECT_EQ(l.displayText(1, f), "");
  EXPECT_EQ(l.displayText(2, f), std::string(14, ' ') + "0");
}

// ---- accounts, budgets, masks ---------------------------------------------------------------------------

TEST_F(DataModule, AccountDifferenceInCentsAndParentOfAnalyticAccounts) {
  // The parent is the first four characters when the fourth is a dash: "200-01" belongs to "200-",
  // and "200-" names itself. "200" is too short and "2000" has a digit there, so neither gets a
  // parent.
  table(qjTables::Kontaqj(), {{{"SYMBOL", "200-01"}, {"STANWN", 10.1}, {"STANMA", 5.05}},
                              {{"SYMBOL", "200-"}, {"STANWN", 0.1}, {"STANMA", 0.3}},
                              {{"SYMBOL", "2000"}, {"STANMA", 1.005}},
                              {{"SYMBOL", "200"}}});
  db::Dataset& k = open(dm.cdsKontaT);
  k.setIndexFieldNames("SYMBOL");
  struct Row {
    const char* symbol;
    double roznica;
    const char* parent;  // nullptr: not set
  };
  // Listed in SYMBOL order, where the dash sorts before the digit 0. The last row covers rounding:
  // 1.005 is stored slightly below its decimal value, and cutting or plainly rounding the product
  // with 100 would give -1.00 instead of -1.01.
  const Row expected[] = {
      {"200", 0, nullptr}, {"200-", -0.2, "200-"}, {"200-01", 5.05, "200-"}, {"2000", -1.01, nullptr}};
  k.first();
  for (const Row& r : expected) {
    SCOPED_TRACE(r.symbol);
    EXPECT_EQ(k.field("SYMBOL").asString(), r.symbol);
    EXPECT_DOUBLE_EQ(k.field("ROZNICA").asFloat(), r.roznica);  // the rounded cents
    EXPECT_EQ(k.field("ParentID").isNull(), r.parent == nullptr);
    EXPECT_EQ(k.field("ParentID").asString(), r.parent ? r.parent : "");
    k.next();
  }
}

TEST_F(DataModule, RealisationPercentOnlyForAPlanAboveOneCent) {
  db::Dataset& m = dm.MemBudzetDetailT;
  // This dataset lives in memory and has no table behind it, so it is created here and not opened
  // through the fixture's open().
  m.createDataSet();
  struct Row {
    double plan, real;
    std::optional<double> percent;
  };
  // The percent is 100 * real / plan rounded to two places, so 1 of 3 gives 33.33 and 2 of 3 gives
  // 66.67. A plan of exactly 0.01 or a negative one leaves it null, while a plan of 200 with
  // nothing realised gives a true 0.
  const Row rows[] = {{0.01, 5, std::nullopt}, {0.02, 0.01, 50.0}, {-10, 5, std::nullopt},
                      {3, 1, 33.33},           {3, 2, 66.67},      {200, 0, 0.0}};
  for (const Row& r : rows) {
    m.append();
    m.setField("SYMBOL", "401-01");
    m.setField("KWOTAPLAN", r.plan);
    m.setField("KWOTAREAL", r.real);
    m.post();
    SCOPED_TRACE(r.plan);
    EXPECT_EQ(m.field("PROCWYK").isNull(), !r.percent.has_value());
    EXPECT_DOUBLE_EQ(m.field("PROCWYK").asFloat(), r.percent.value_or(0));
  }
  EXPECT_EQ(m.field("ID").asInteger(), 6);  // numbered by the table
}

TEST_F(DataModule, BudgetTablesComputeThePercentToo) {
  const db::TableDef budget{
      "Bdoch.db", {db::autoinc("ID"), db::str("SYMBOL", 20), db::flt("KWOTAPLAN"), db::flt("KWOTAREAL")}, {}};
  // ID is left out because the table numbers it. 1 of 8 is 12.5 percent, exact in binary.
  table(budget, {{{"SYMBOL", "700"}, {"KWOTAPLAN", 8.0}, {"KWOTAREAL", 1.0}}});
  // The table component is opened directly, without a client dataset, so its folder is set by
  // hand.
  SetTableFolder(dm.BdochT, dir.path());
  dm.BdochT.open();
  EXPECT_EQ(dm.BdochT.field("PROCWYK").asFloat(), 12.5);
}

TEST_F(DataModule, MaskTextOfEachMaskNumber) {
  // The last row leaves NrMaski null. It must not be read as mask 0, which has a text of its own;
  // like the unknown number 3 it gives no mask.
  table(qjTables::Konta_maski_gr(), {{{"Grkont", 0}, {"NrMaski", 0}},
                                     {{"Grkont", 1}, {"NrMaski", 1}},
                                     {{"Grkont", 2}, {"NrMaski", 2}},
                                     {{"Grkont", 3}, {"NrMaski", 3}},
                                     {{"Grkont", 4}}});
  SetTableFolder(dm.KontaMaskiGrT, dir.path());
  dm.KontaMaskiGrT.open();
  const char* expected[] = {"999-XXXXXXXXXXXXXXXX", "999-99-XXXXXXXXXXXXX", "999-99-99-XXXXXXXXXX", "", ""};
  for (int row = 0; row < 5; ++row)
    EXPECT_EQ(dm.KontaMaskiGrT.value(row, dm.KontaMaskiGrT.fieldIndex("Maska")).asString(), expected[row]) << row;
  EXPECT_EQ(qjTables::Konta_maski_gr().fieldIndex("Maska"), -1);  // never a stored field
}

// ---- links ----------------------------------------------------------------------------------------------

TEST_F(DataModule, SettlementsFollowTheCurrentTransaction) {
  table(qjTables::Transroz(), {{{"NRTRANS", 0}}, {{"NRTRANS", 1}}, {{"NRTRANS", 2}}});
  table(qjTables::Rozlicz(), {{{"IDROZL", 1}, {"NRTRANS", 2}, {"KWOTAMA", 10.0}},
                              {{"IDROZL", 2}, {"NRTRANS", 1}, {"KWOTAMA", 20.0}},
                              {{"IDROZL", 3}, {"NRTRANS", 2}, {"KWOTAMA", 30.0}}});
  // Opening stops on the first transaction, number 0, so the linked settlements are already
  // limited to that number when they open.
  open(dm.cdsTransRozT);
  open(dm.cdsRozliczT);
  EXPECT_EQ(dm.cdsRozliczT.recordCount(), 0);  // transaction 0 has none
  // Moving the master is enough: the detail is not reopened, and its rows are then counted and
  // numbered among the matches only, here IDROZL 1 and 3.
  dm.cdsTransRozT.locate("NRTRANS", 2);
  ASSERT_EQ(dm.cdsRozliczT.recordCount(), 2);
  EXPECT_EQ(dm.cdsRozliczT.value(0, dm.cdsRozliczT.fieldIndex("IDROZL")).asInteger(), 1);
  EXPECT_EQ(dm.cdsRozliczT.value(1, dm.cdsRozliczT.fieldIndex("IDROZL")).asInteger(), 3);
  dm.cdsTransRozT.locate("NRTRANS", 1);
  EXPECT_EQ(dm.cdsRozliczT.recordCount(), 1);
}

TEST_F(DataModule, AnalysisDatasetsLoadTheSnapshotsWithMonthAndGroup) {
  table(qjTables::Notyqj(), {{{"IDNOTY", 1}, {"DOWOD", "30-07-00012"}, {"KONTO1", "130"}, {"KWOTA", 5.0}}});
  open(dm.cdsNotyT);
  // The packet is written from the open line dataset and loaded into the analysis one, which works
  // out McRej and GrDow itself: "30-07-00012" gives month "07" and group "30".
  db::savePacket(dm.cdsNotyT, dir.file("cdsNotyT.xml"));
  db::loadPacket(dm.cdsNotyAnaliza, dir.file("cdsNotyT.xml"));
  EXPECT_EQ(dm.cdsNotyAnaliza.field("McRej").asString(), "07");
  EXPECT_EQ(dm.cdsNotyAnaliza.field("GrDow").asString(), "30");
  EXPECT_EQ(dm.cdsNotyAnaliza.field("CWN").asFloat(), 5.0);
  // The sort order set on the module's dataset must survive loading a packet.
  EXPECT_EQ(dm.cdsNotyAnaliza.indexFieldNames(), "DOWOD");

  table(qjTables::Rejestrqj(), {{{"NRLP", 1}, {"DOWOD", "60-02-00001"}, {"D1NETTO22", 2.0}}});
  open(dm.cdsNotyRejT);
  db::savePacket(dm.cdsNotyRejT, dir.file("cdsNotyRejT.xml"));
  db::loadPacket(dm.cdsNotyRejAnaliza, dir.file("cdsNotyRejT.xml"));
  EXPECT_EQ(dm.cdsNotyRejAnaliza.field("GrDow").asString(), "60");
  EXPECT_EQ(dm.cdsNotyRejAnaliza.field("MCREJ").asString(), "02");
  EXPECT_EQ(dm.cdsNotyRejAnaliza.field("SUMNETTO").asFloat(), 2.0);
}

TEST_F(DataModule, ClientDatasetsReadTheFolderTheirTableIsSetToWhenOpened) {
  table(qjTables::Klienciqj(), {{{"SYMBOLKL", "DOMYSLNY"}}});
  db::Dataset& k = open(dm.cdsKlienciT);
  EXPECT_EQ(k.recordCount(), 1);
  k.close();
  TempFolder other;
  // The folder is changed on the table itself, since open() would point it back at the first
  // folder. The dataset was closed before, because the folder counts at the moment of opening.
  SetTableFolder(dm.KlienciT, other.path());
  EXPECT_THROW(dm.OpenClient(k), db::Error);  // no table in the other folder
  // The clone lines read through NotyT, so moving that table's folder moves their source as well.
  EXPECT_EQ(dm.ProviderOf(dm.cdsKlonNotyT)->DataSet, &dm.NotyT);
  EXPECT_EQ(dm.ProviderOf(dm.MemBudzetDetailT), nullptr);
}

// A plain TEST, because the DataModule fixture already holds a scope and DM would not be null at
// the start.
TEST(DataModuleScope, EachScopeHasItsOwnModuleAndPutsThePreviousBack) {
  EXPECT_EQ(DM, nullptr);
  {
    DataModuleScope outer;
    EXPECT_EQ(DM, &outer.dm());
    {
      DataModuleScope inner;
      EXPECT_EQ(DM, &inner.dm());
      EXPECT_NE(&inner.dm(), &outer.dm());
    }
    EXPECT_EQ(DM, &outer.dm());
  }
  EXPECT_EQ(DM, nullptr);
}

// ---- report variables -----------------------------------------------------------------------------------

class ReportVariables : public DataModule {
 protected:
  // Runs after the DataModule constructor, so the reset there can't wipe these values. The caption
  // and the address keep odd blanks on purpose: the variables must return them untrimmed.
  ReportVariables() {
    qj.SystemCaption = "  brovik  QJ1 19.11 ";
    qj.CompanyCity = "Łódź";
    qj.PrintDate = "2019-06-15";
    qj.CompanyName1 = "FIRMA";
    qj.CompanyName2 = "SP. Z O.O.";
    qj.CompanyAddress = "90-001 Łódź ul. Długa 1 ";
    qj.CompanyNip = "725-000-00-00";
    qj.CompanyBankAccount = "11 2222 3333";
    qj.CompanyShortName = "FIRMA";
    qj.YearText = "2019";
    qj.MonthName = "MARZEC";
    qj.DateFrom = "2019-03-01";
    qj.DateTo = "2019-03-31";
    qj.JournalNo = 3;
    qj.JournalName = "Kasa";
    qj.ReportTitle = "Rejestr zakupów";
    qj.DeductionRatio = 75.5;
    qj.BudgetPercent = 12.34;
  }
  std::string text(std::string_view name) {
    const auto v = dm.frxReport125GetValue(name);
    return v ? v->text() : "<none>";
  }
};

TEST_F(ReportVariables, CompanyVariablesUnderEveryPrintCodeWithoutRegardToCase) {
  // None of these variables depends on the code, so 125, which has its own title, is tried along
  // with 0 and 999. The names are spelled in mixed case to show that case doesn't matter.
  for (int code : {0, 125, 999}) {
    qj.PrintCode = code;
    EXPECT_EQ(text("SystemPar"), "  brovik  QJ1 19.11 ");
    EXPECT_EQ(text("miastowdr"), "Łódź");
    EXPECT_EQ(text("DATAWYDR"), "2019-06-15");
    EXPECT_EQ(text("NazwaUPar1"), "FIRMA SP. Z O.O.");
    EXPECT_EQ(text("AdresUPar"), "90-001 Łódź ul. Długa 1 ");
    EXPECT_EQ(text("NIPUPar"), "725-000-00-00");
    EXPECT_EQ(text("RachUPar"), "11 2222 3333");
    EXPECT_EQ(text("NazSkrUPar"), "FIRMA");
    EXPECT_EQ(text("Nieznana"), "<none>");
  }
}

struct CodeCase {
  int code;
  std::string nr, title, months;
};

TEST_F(ReportVariables, NumberTitleAndPeriodByPrintCode) {
  const std::string journal = "DZIENNIK  DOWODÓW  BILANSOWYCH  (sort wg DATY księg. )";
  const std::string period = "od: 2019-03-01  do: 2019-03-31";
  // The codes differ in small ways that the reports print as they are: 160, 165, 170, 220 and 221
  // put a blank before the period, 126 and 127 don't. 170 has a title and a period but no number,
  // 220 and 221 print as 220a and 220b, and 150 has none of the three. Code 210 names the span
  // from January to the current month, and 200 uses the print date.
  const CodeCase cases[] = {
      {125, "125", journal, "2019r. MARZEC"},
      {126, "126", journal, period},
      {127, "127", "WYBRANY  DZIENNIK  DOWODÓW  nr 3 Kasa", period},
      {160, "160", "Rejestr zakupów", " " + period},
      {165, "165", "Rejestr zakupów", " " + period},
      {170, "<none>", "Rejestr zakupów", " " + period},
      {200, "200", "ZALEGŁOŚCI w płatnościach - SPRZEDAŻ na dzień : 2019-06-15", "2019-06-15"},
      {210, "210", "LISTA ZAKSIĘGOWANYCH DOWODÓW", "2019r.  od: STYCZEŃ   do: MARZEC"},
      {220, "220a", "Rejestr zakupów", " " + period},
      {221, "220b", "Rejestr zakupów", " " + period},
      {150, "<none>", "<none>", "<none>"},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.code);
    qj.PrintCode = c.code;
    EXPECT_EQ(text("NrWDR"), c.nr);
    EXPECT_EQ(text("opiswdr"), c.title);
    EXPECT_EQ(text("MIESODDO"), c.months);
  }
}

TEST_F(ReportVariables, ExtraVariablesOnlyUnderTheirCodes) {
  qj.PrintCode = 160;
  EXPECT_EQ(text("PROCPOD"), "75,5");  // the ratio as text, with the system's decimal separator
  EXPECT_EQ(text("ProcWyk"), "<none>");
  qj.PrintCode = 220;
  // Asserted first, because the next line dereferences the result.
  ASSERT_TRUE(dm.frxReport125GetValue("procwyk"));
  // This variable must come back as a number, unlike PROCPOD, which is checked as text with a
  // decimal comma.
  EXPECT_EQ(dm.frxReport125GetValue("procwyk")->number(), 12.34);
  EXPECT_EQ(text("PROCPOD"), "<none>");
  qj.PrintCode = 125;
  EXPECT_EQ(text("PROCPOD"), "<none>");
  EXPECT_EQ(text("ProcWyk"), "<none>");
  qj.PrintCode = 165;
  qj.DeductionRatio = 100;
  // A whole ratio is written without a comma or trailing zeros.
  EXPECT_EQ(text("PROCPOD"), "100");
}

TEST_F(ReportVariables, AReportOfTheModulePrintsThemThroughItsValueHandler) {
  qj.PrintCode = 220;
  dm.MemBudzetDetailT.createDataSet();
  dm.MemBudzetDetailT.append();
  dm.MemBudzetDetailT.setField("SYMBOL", "700");
  dm.MemBudzetDetailT.setField("KWOTAPLAN", 4.0);
  dm.MemBudzetDetailT.setField("KWOTAREAL", 1.0);
  dm.MemBudzetDetailT.post();
  report::Report r;
  // OPISWDR is written in capitals here while other tests ask for opiswdr; both must reach the
  // same variable.
  r.title(10).text(0, 0, 190, 5, "[NrWDR] [OPISWDR]");
  r.data("frxDBBudzetDetT").addRow(5).text(0, 0, 190, 5, "[frxDBBudzetDetT.\"SYMBOL\"] [frxDBBudzetDetT.\"PROCWYK\"]");
  // Must come before the layout: it links the dataset names used in the bands and the handler that
  // answers [NrWDR] and [OPISWDR].
  dm.BindReport(r);
  const report::Document d = report::layoutReport(r, MonoMetrics());
  EXPECT_NE(d.pageText(0).find("220a Rejestr zakupów"), std::string::npos) << d.pageText(0);
  // 1 realised of 4 planned is 25 percent, printed without decimals next to the symbol.
  EXPECT_NE(d.pageText(0).find("700 25"), std::string::npos) << d.pageText(0);
  // The report knows this source by the dataset's name, not by the name of the member that wraps
  // it.
  EXPECT_EQ(r.source("cdsNotyRejT"), &dm.frxDBcdsNotyRejT);
}

TEST_F(DataModule, ExportsAsTheReportsWriteThem) {
  EXPECT_EQ(dm.frxPDFExport1.Quality, 95);
  EXPECT_FALSE(dm.frxPDFExport1.OverwritePrompt);
  EXPECT_EQ(dm.frxCSVExport1.Separator, ";");
  EXPECT_FALSE(dm.frxCSVExport1.UTF8);
  EXPECT_FALSE(dm.frxCSVExport1.OEMCodepage);
}

// ---- skin -----------------------------------------------------------------------------------------------

TEST_F(DataModule, SavedSkinDefaultsToMoneyTwins) {
  ui::ScriptHost host;
  // Must be in place before the skin is read, because the saved name comes from the host's
  // settings under "SkorkaQJ".
  ui::HostScope hs(host);
  EXPECT_EQ(dm.ZapisanaSkorka(), "MoneyTwins");
  dm.UstawSkorke("");
  EXPECT_EQ(dm.LFSkin.SkinName, "MoneyTwins");
  EXPECT_TRUE(dm.dxSkinController1.UseSkins);

  host.setSetting("SkorkaQJ", "Office2013White");
  EXPECT_EQ(dm.ZapisanaSkorka(), "Office2013White");
  dm.UstawSkorke("");
  EXPECT_EQ(dm.LFSkin.SkinName, "Office2013White");
  // A skin given by name wins over the saved one, which is still Office2013White at this point.
  dm.UstawSkorke("Blue");
  EXPECT_EQ(dm.LFSkin.SkinName, "Blue");
  host.setSetting("SkorkaQJ", "");
  EXPECT_EQ(dm.ZapisanaSkorka(), "MoneyTwins");
  EXPECT_EQ(host.finish(), "");
}

}  // namespace
