// The e-statements written from the books: a generated year of a few thousand lines on a shipped chart gets its
// annex balance sheet from the books with the shipped formula template (end of the year) and its profit and loss
// from the shipped definition set, stored into the result table as the profit-and-loss window stores it. The
// statement written from those tables, with the texts the create command requires, validates, and its two sides
// hold the same amounts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <pugixml.hpp>

#include "AnnexImport.h"
#include "AnnexStatements.h"
#include "AnnexTables.h"
#include "StatementInneZ1.h"
#include "StatementMaleZ5.h"
#include "StatementOPZ6.h"
#include "StatementSets.h"
#include "TempFolder.h"
#include "TurnoverTable.h"
#include "XmlSchema.h"
#include "YearGenerator.h"
#include "db/table.h"
#include "qjTyp.h"
#include "sys/files.h"

namespace fs = std::filesystem;

namespace {

// Follows amounts from generated book entries to the finished XML of annexes 1, 5 and 6. BooksYear
// generates the company's books, and its balance() and results() turn them into the rows a
// statement takes, the first through the annex formulas, the second through the collected
// turnovers and a copied definition set. Each test puts these rows, the company record and the
// texts into a statement, makes the eSprawozdania folder, writes the file and reads it back with
// pugixml. The amounts in the file are compared as text with the rows they came from, after a
// check that they are not zero.
const std::string Shipped = std::string(QJP_BIN_DIR) + "/FK/SYSTEM";

// A table's current row as the writer reads it; an empty table reads as a row of zeros.
StatementRow RowOf(db::Dataset& table) {
  // Asked first because an empty table has no record to go to.
  if (table.recordCount() == 0) return {};
  table.first();
  return StatementRow::currentOf(table);
}

// A generated year with the annex's balance tables imported from the books and its result tables stored from
// the shipped sets.
class BooksYear {
 public:
  BooksYear() {
    yeargen::Options o;
    o.root = dir_.path();
    o.lines = 3000;
    o.contractors = 30;
    o.unposted = 3;
    // The fixed seed gives the same books at every run, so the lower limits the tests set for the
    // amounts hold each time.
    o.seed = 17;
    o.chartFile = Shipped + "/Kontaqj1.db";
    o.everySynthetic = true;
    books_ = yeargen::generate(o);
    // The options name no year, while the calls below say 2019 throughout; both rest on 2019 being
    // the first year the generator makes by default.
    year_ = books_.years.front().folder;
    // Program-wide state from an earlier test is cleared before the layouts are registered, so the
    // reset cannot take them away again.
    ResetProgramState();
    RegisterAnnexLayouts();
  }

  const std::string& folder() const { return year_; }

  // The annex's end-of-year and start-of-year rows (with their totals) and its introduction row after the import.
  struct Balance {
    StatementRow Bil_rokT, Bil_poczT, MemT;
  };
  Balance balance(const AnnexDef& annex) {
    const SetFolders folders{year_, books_.companyFolder + "/2018", Shipped};
    // Only the introduction table is given its folder and file here; the other three are left for
    // OpenYearTables to set up.
    db::Table FormulyT, Bil_rokT, Bil_poczT, MemT(year_, annex.introductionLayout.fileName);
    // The totals are added before the tables are opened, so that the rows read at the end carry
    // them, such as CALA for annex 1 and CALCA for annexes 5 and 6.
    AddAnnexTotals(annex, Bil_rokT);
    AddAnnexTotals(annex, Bil_poczT);
    AnnexPrompts prompts;
    // A generated year should open without a word, so every prompt counts as a failure.
    prompts.warning = [](const std::string& c, const std::string& t) { ADD_FAILURE() << c << ": " << t; };
    // The comma records the failure first and then answers No, which lets the function go on to
    // return a value.
    prompts.askYesNo = [](const std::string& c, const std::string& t) { return ADD_FAILURE() << c << t, false; };
    prompts.error = [](std::exception_ptr) { ADD_FAILURE() << "set-up error"; };
    // An expectation, as gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_TRUE(OpenYearTables(annex, folders, "2019", {FormulyT, Bil_rokT, Bil_poczT, MemT}, prompts));
    AnalyticsYear y;
    y.CompanyFolder = books_.companyFolder;
    // The year is given as text and as a number, and the two have to agree with each other and
    // with the period passed below.
    y.YearText = "2019";
    y.CurrentYear = 2019;
    y.CurrentMonth = 12;
    db::Dataset MemDrukAT;
    FormulaEvaluation evaluation;
    const AnnexImportResult r =
        ImportAnnexFromBooks(annex, {y, "2019-01-01", "2019-12-31"}, FormulyT, Bil_rokT, MemDrukAT, evaluation,
                             [](const std::string&, const std::string&) {}, {});
    EXPECT_EQ(r.outcome, AnnexImportOutcome::Printable);
    // The rows are taken while the tables are still open; after the loop below there would be no
    // current record to read.
    Balance b{RowOf(Bil_rokT), RowOf(Bil_poczT), RowOf(MemT)};
    for (db::Table* t : {&FormulyT, &Bil_rokT, &Bil_poczT, &MemT}) t->close();
    return b;
  }

  // The result row of `a` as the profit-and-loss window stores it from the shipped set.
  StatementRow results(const AnnexStatement& a) {
    // Collected at the first call and kept, so both variants of an annex are calculated from the
    // same turnovers.
    if (!turnoversCollected_) {
      CreateTurnoverTable(turnovers_);
      CollectTurnovers(turnovers_, {books_.companyFolder, "2019", "2019-01-01", "2019-12-31"});
      turnoversCollected_ = true;
    }
    // The set is copied to a folder of its own because the import fills amounts into the positions
    // table, and the shipped files must stay as they are. copy_file fails when its target exists,
    // so this method can be called once for each set in a BooksYear.
    const std::string work = dir_.path() + "/" + a.variant.setName;
    fs::create_directories(work);
    for (const std::string& f : {a.variant.groupsFile, a.variant.positionsFile})
      fs::copy_file(Shipped + "/" + f, work + "/" + f);
    db::Table g(work, a.variant.groupsFile);
    g.open();
    db::Table p(work, a.variant.positionsFile);
    p.open();
    FormulaEvaluation evaluation;
    const FormulaWindow window{&turnovers_,
                               [](const std::string& c, const std::string& t) { ADD_FAILURE() << c << t; }};
    ImportStatementPositions(p, evaluation, window, false);
    EXPECT_FALSE(evaluation.FormulaError);
    // Each step feeds on the one before: the positions get their amounts from the turnovers, the
    // groups are summed from the positions, and the result table must exist before the results are
    // stored.
    CalculateStatementGroups(a.variant, g, p);
    MakeAnnexResultTable(a, year_);
    StoreAnnexResults(a, g, p, year_);
    // Read back through a new table object, so the row is the one that was stored and not the one
    // just calculated.
    db::Table result(year_, a.resultLayout.fileName);
    result.open();
    return RowOf(result);
  }

 private:
  // Declared first and so destroyed last, after the turnovers that may still be in use.
  TempFolder dir_;
  yeargen::Summary books_;
  std::string year_;
  db::Dataset turnovers_;
  bool turnoversCollected_ = false;
};

// Holds the name and the address only; the NIP goes to the statement separately, as NipDigits.
StatementRow ParameterRecord() {
  return {{"NAZWAU", "Przedsiębiorstwo Próbne Sp. z o.o."},
          {"WOJEWU", "MAZOWIECKIE"},
          {"POWIATU", "Warszawa"},
          {"Gmina", "Warszawa"},
          {"Miejsc", "Warszawa"},
          {"Ulica", "Marszałkowska"},
          {"Nrdom", "1"},
          {"KODP", "00-001"},
          {"POCZTAU", "Warszawa"}};
}

// The amount of the first element `name` below `section`, as written (amounts in the prefix `definitions`).
std::string KwotaA(const pugi::xml_node& section, const char* name, const char* definitions = "ns7") {
  // The search goes depth first and stops at the first match. When nothing is found pugixml gives
  // an empty node and the result is an empty text, so two missing sides would compare equal; that
  // is why the tests also compare one side with the total of the balance row.
  return section.find_node([&](const pugi::xml_node& n) { return std::string(n.name()) == name; })
      .child_value((std::string(definitions) + ":KwotaA").c_str());
}

}  // namespace

TEST(StatementsFromTheBooks, AnnexOneValidatesAndBalancesInBothVariants) {
  BooksYear year;
  const AnnexDef& annex = AnnexInneZ1();
  const BooksYear::Balance balance = year.balance(annex);
  InneZ1Statement s;
  s.ParamFolder = year.folder();
  s.XmlFileNameZ1 = "INNE_Z1.xml";
  s.NipDigits = "5272525995";
  s.DateFrom = "2019-01-01";
  s.DateTo = "2019-12-31";
  s.PrepDateZ1 = "2020-03-31";
  s.cdsDll = ParameterRecord();
  s.Bil_rokT = balance.Bil_rokT;
  s.Bil_poczT = balance.Bil_poczT;
  s.Inne_Z1_MemT = balance.MemT;
  // The texts the create command requires before it writes, as the user types them into the workbench.
  s.Inne_Z1_MemT.set("PKD", "4690Z")
      .set("MetRozlPolacz", "Nie dotyczy.")
      .set("MetodaWycen", "Według cen nabycia.")
      .set("UstWynFinans", "Wariant porównawczy.")
      .set("SposSporzSpraw", "Według załącznika nr 1.")
      .set("POolitRach", "Bez zmian.")
      .set("DodInfo", "Brak.");
  // Both result rows are prepared before the loop, and RZiS_v decides later which of them is
  // written.
  s.RZiS_Inne_Z1_PT = year.results(*AnnexStatementOf(1, 0));
  s.RZiS_Inne_Z1_KT = year.results(*AnnexStatementOf(1, 1));
  // Guards the comparisons below: a balance of zeros would balance as well.
  ASSERT_GT(s.Bil_rokT.amount("CALA"), 1000.0);

  fs::create_directory(year.folder() + "/eSprawozdania");
  // Both rounds write to the same path, so the second replaces the file of the first, and each
  // file is checked before the next is written.
  for (const long long variant : {0LL, 1LL}) {
    SCOPED_TRACE(variant);
    // The only input that differs between the rounds.
    s.Inne_Z1_MemT.set("RZiS_v", db::Value(variant));
    const xml::XmlFileResult r =
        WriteStatementXml(s, [](const std::string& c, const std::string& t) { ADD_FAILURE() << c << ": " << t; });
    ASSERT_TRUE(r.written) << r.error;
    const std::string path = StatementPath(s.ParamFolder, s.XmlFileNameZ1);
    EXPECT_EQ(SchemaErrors(path, SchemaFolder("eSprawozdania_v1-2"), "JednostkaInnaWZlotych(1)_v1-2.xsd"), "");

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path.c_str()));
    const pugi::xml_node root = doc.child("ns0:JednostkaInna");
    const pugi::xml_node bilans = root.child("ns0:Bilans");
    EXPECT_EQ(KwotaA(bilans, "ns8:Aktywa"), KwotaA(bilans, "ns8:Pasywa"));
    EXPECT_EQ(KwotaA(bilans, "ns8:Aktywa"), StatementAmountText(s.Bil_rokT.amount("CALA")));
    // The net result of the variant, from its own result row.
    const pugi::xml_node rzis = root.child("ns0:RZiS");
    const StatementRow& results = variant == 0 ? s.RZiS_Inne_Z1_PT : s.RZiS_Inne_Z1_KT;
    // The net result is the last position of the variant: the column "AL" against the element
    // ns8:L for 0, and "AO" against ns8:O for 1.
    const char* net = variant == 0 ? "L" : "O";
    // The generated year may close with a profit or a loss, so only the size is checked.
    EXPECT_GT(std::abs(results.amount(std::string("A") + net)), 1.0);
    EXPECT_EQ(KwotaA(rzis, variant == 0 ? "ns8:L" : "ns8:O"),
              StatementAmountText(results.amount(std::string("A") + net)));
  }
}

TEST(StatementsFromTheBooks, AnnexSixValidatesAndBalances) {
  BooksYear year;
  const BooksYear::Balance balance = year.balance(AnnexOPZ6());
  OPZ6Statement s;
  s.ParamFolder = year.folder();
  s.XmlFileNameZ6 = "OP_Z6.xml";
  s.NipDigits = "5272525995";
  s.DateFrom = "2019-01-01";
  s.DateTo = "2019-12-31";
  s.PrepDateZ6 = "2020-03-31";
  s.cdsDll = ParameterRecord();
  s.Bil_rokT = balance.Bil_rokT;
  s.Bil_poczT = balance.Bil_poczT;
  s.OP_Z6_MemT = balance.MemT;
  // Annex 6 asks for ZasadyRachunk and has no UstWynFinans, unlike annex 1.
  s.OP_Z6_MemT.set("ZasadyRachunk", "Zasady organizacji pozarządowych.")
      .set("MetodaWycen", "Według cen nabycia.")
      .set("SposSporzSpraw", "Według załącznika nr 6.")
      .set("POolitRach", "Bez zmian.")
      .set("DodInfo", "Brak.");
  // Annex 6 has a single variant, so there is one result row and no loop over RZiS_v.
  s.RZiS_OP_Z6T = year.results(*AnnexStatementOf(6, 0));
  ASSERT_GT(s.Bil_rokT.amount("CALCA"), 1000.0);
  ASSERT_GT(std::abs(s.RZiS_OP_Z6T.amount("AO")), 1.0);

  fs::create_directory(year.folder() + "/eSprawozdania");
  const xml::XmlFileResult r = WriteStatementXml(s);
  ASSERT_TRUE(r.written) << r.error;
  const std::string path = StatementPath(s.ParamFolder, s.XmlFileNameZ6);
  EXPECT_EQ(SchemaErrors(path, SchemaFolder("eSprawozdania_v1-2"), "JednostkaOpWZlotych(1)_v1-2.xsd"), "");
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(path.c_str()));
  const pugi::xml_node root = doc.child("ns6:JednostkaOp");
  const pugi::xml_node bilans = root.child("ns6:BilansJednostkaOp");
  // In this file the positions have the prefix ns11 and the amounts ns8, so the default ns7 of
  // KwotaA would find nothing.
  EXPECT_EQ(KwotaA(bilans, "ns11:Aktywa", "ns8"), KwotaA(bilans, "ns11:Pasywa", "ns8"));
  EXPECT_EQ(KwotaA(bilans, "ns11:Aktywa", "ns8"), StatementAmountText(s.Bil_rokT.amount("CALCA")));
  EXPECT_EQ(KwotaA(root.child("ns6:RZiSJednostkaOp"), "ns11:O", "ns8"),
            StatementAmountText(s.RZiS_OP_Z6T.amount("AO")));
}

TEST(StatementsFromTheBooks, AnnexFiveValidatesAndBalancesInBothVariants) {
  BooksYear year;
  const BooksYear::Balance balance = year.balance(AnnexMaleZ5());
  MaleZ5Statement s;
  s.ParamFolder = year.folder();
  s.XmlFileNameZ5 = "MALE_Z5.xml";
  s.NipDigits = "5272525995";
  s.DateFrom = "2019-01-01";
  s.DateTo = "2019-12-31";
  s.PrepDateZ5 = "2020-03-31";
  s.cdsDll = ParameterRecord();
  s.Bil_rokT = balance.Bil_rokT;
  s.Bil_poczT = balance.Bil_poczT;
  s.Male_Z5_MemT = balance.MemT;
  // The checks of annex 5 ask for the KRS where those of annex 1 ask for the PKD.
  s.Male_Z5_MemT.set("KRS", "0000654321")
      .set("ZasadyUproszczen", "Uproszczenia jednostek małych.")
      .set("MetodaWycen", "Według cen nabycia.")
      .set("UstWynFinans", "Wariant porównawczy.")
      .set("SposSporzSpraw", "Według załącznika nr 5.")
      .set("POolitRach", "Bez zmian.")
      .set("DodInfo", "Brak.");
  s.RZiS_Male_Z5_PT = year.results(*AnnexStatementOf(5, 0));
  s.RZiS_Male_Z5_KT = year.results(*AnnexStatementOf(5, 1));
  ASSERT_GT(s.Bil_rokT.amount("CALCA"), 1000.0);

  fs::create_directory(year.folder() + "/eSprawozdania");
  // As with annex 1, the same file is written twice and only RZiS_v changes.
  for (const long long variant : {0LL, 1LL}) {
    SCOPED_TRACE(variant);
    s.Male_Z5_MemT.set("RZiS_v", db::Value(variant));
    const xml::XmlFileResult r = WriteStatementXml(s);
    ASSERT_TRUE(r.written) << r.error;
    const std::string path = StatementPath(s.ParamFolder, s.XmlFileNameZ5);
    EXPECT_EQ(SchemaErrors(path, SchemaFolder("eSprawozdania_v1-2"), "JednostkaMalaWZlotych(1)_v1-2.xsd"), "");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path.c_str()));
    const pugi::xml_node root = doc.child("ns2:JednostkaMala");
    const pugi::xml_node bilans = root.child("ns2:BilansJednostkaMala");
    EXPECT_EQ(KwotaA(bilans, "ns9:Aktywa", "ns8"), KwotaA(bilans, "ns9:Pasywa", "ns8"));
    EXPECT_EQ(KwotaA(bilans, "ns9:Aktywa", "ns8"), StatementAmountText(s.Bil_rokT.amount("CALCA")));
    const StatementRow& results = variant == 0 ? s.RZiS_Male_Z5_PT : s.RZiS_Male_Z5_KT;
    // The profit and loss of annex 5 is shorter: it ends at J in the variant 0 and at L in the
    // variant 1, where annex 1 has L and O.
    const char* net = variant == 0 ? "J" : "L";
    EXPECT_GT(std::abs(results.amount(std::string("A") + net)), 1.0);
    EXPECT_EQ(KwotaA(root.child("ns2:RZiSJednostkaMala"), variant == 0 ? "ns9:J" : "ns9:L", "ns8"),
              StatementAmountText(results.amount(std::string("A") + net)));
  }
}
