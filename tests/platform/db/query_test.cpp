// Every SQL text the program runs, over a small year of table files: text ranges of dates and symbols, "*"
// below the digits, "<> ''" on empty fields, an integer against '0', IS NULL, DISTINCT, Boolean literals,
// a sub-select, and the two-table joins; values bound as parameters; calculated fields on a result; errors.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "db/query.h"
#include "db/table.h"
#include "db/transaction.h"
#include "dbtest.h"

using db::Query;
using db::Table;
using db::Value;

namespace {

using Row = std::vector<Value>;

// Values go in by position, in the order of the field list, so adding or moving a field in a
// definition shifts the rows written for it. A row may be shorter than the field list: {"00-001",
// "Warszawa"} sets two of the four Miastau fields and leaves the others unset.
void fill(const std::string& folder, const db::TableDef& def, const std::vector<Row>& rows) {
  Table t(folder, def.fileName);
  t.create(def);
  t.open();
  // The rows of a table are posted inside one transaction, so the commit after the loop has to
  // stay: the queries read the table files, not this Table object.
  db::Transaction tx(t);
  for (const auto& r : rows) {
    t.append();
    for (std::size_t i = 0; i < r.size(); ++i) t.setField(static_cast<int>(i), r[i]);
    t.post();
  }
  tx.commit();
}

// Each test gets its own fixture object, hence its own folder with freshly filled tables. That is
// why a test may add or remove rows without disturbing the others. Expected results depend on the
// rows in SetUp, so changing one there can shift several tests.
class QueryYear : public testing::Test {
 protected:
  void SetUp() override {
    using namespace db;
    // Null, as opposed to the empty text ''. The queries tell the two apart, while the printed
    // results of run() do not.
    const Value N;
    // The documents. 10-02-00002 is the odd one out: dated in February and with KSIEGN 0, so
    // either condition drops it from a January printout. NRLPDATA numbers the documents by date,
    // not in the order they are entered: 20-01-00001 is row 2 but has number 1.
    fill(dir.path(),
         {"Rejestrqj.db",
          {i32("NRLP"), str("DOWOD", 15), flt("SUMAD"), str("DATAD", 10), str("TEKST", 60), str("DATAR", 10),
           str("DFAKTZ", 25), str("DYSP", 2), i16("KSIEGN"), i32("NRLPDATA")},
          {{"LSTDOWX", {"DOWOD"}, true, false}}},
         {{0, "00-00-00000-BO", 0.0, "2019-01-01", "BILANS OTWARCIA", "2019-01-01", N, N, 1, 0},
          {1, "10-01-00001", 123.0, "2019-01-15", "Sprzedaż", "2019-01-14", "FV 1/01", "01", 1, 2},
          {2, "20-01-00001", 80.0, "2019-01-10", "Zakup", "2019-01-09", "ZK 7", "01", 1, 1},
          {3, "30-01-00001", 203.0, "2019-01-20", "Bank", "2019-01-20", N, "01", 1, 3},
          {4, "10-02-00002", 50.0, "2019-02-03", "Sprzedaż", "2019-02-03", "FV 2/02", "01", 0, 4},
          {5, "70-01-00001", 10.0, "2019-01-25", "Sprzedaż", "2019-01-25", "FV 3/01", "01", 1, 5}});
    fill(dir.path(), dbtest::lines(),
         {{1, "00-00-00000-BO", 1, "2019-01-01", N, N, 0.0, N, N, N},
          {2, "10-01-00001", 1, "2019-01-15", "200-01", N, 123.0, "Sprzedaż", N, N},
          {3, "10-01-00001", 2, "2019-01-15", N, "700", 100.0, N, N, N},
          {4, "10-01-00001", 3, "2019-01-15", N, "224", 23.0, N, N, N},
          {5, "20-01-00001", 1, "2019-01-10", "300", "201-01", 80.0, N, N, -1},
          {6, "30-01-00001", 1, "2019-01-20", "130", "200-01", 123.0, "Wpłata", N, N},
          {7, "10-02-00002", 1, "2019-02-03", "200-02", "700", 50.0, N, "1", 3},
          {8, "70-01-00001", 1, "2019-01-25", "200-01", "700", 10.0, N, N, N},
          {9, "30-01-00001", 2, "2019-01-20", "201-01", "130", 80.0, "Przelew", N, N}});
  }

  // Runs one query to its end and gives each row as its fields' texts joined by '|', in result
  // order, so tests check sorting as well. A null comes out as nothing between the bars: "|||0" is
  // two empty fields followed by 0.
  std::vector<std::string> run(const std::string& sql, const std::vector<Value>& params = {}) {
    Query q(dir.path());
    q.setSql(sql);
    // Parameters are numbered from 1 while the vector counts from 0. They are bound before open(),
    // which is what runs the query.
    for (std::size_t i = 0; i < params.size(); ++i) q.bind(static_cast<int>(i) + 1, params[i]);
    q.open();
    std::vector<std::string> out;
    for (q.first(); !q.eof(); q.next()) {
      std::string row;
      for (int f = 0; f < q.fieldCount(); ++f) {
        if (f) row += '|';
        row += q.field(f).asString();
      }
      out.push_back(row);
    }
    return out;
  }

  TempFolder dir;
};

using V = std::vector<std::string>;

}  // namespace

TEST_F(QueryYear, JournalPrintoutQueries) {
  // Dates are stored as year-month-day text, so comparing and sorting them as text gives calendar
  // order. The February document fails both the upper bound and Ksiegn = 1.
  EXPECT_EQ(run("SELECT DOWOD, SUMAD, DATAD, TEKST, DATAR, DFAKTZ, DYSP, NRLPDATA FROM Rejestrqj where "
                "(Rejestrqj.Datad >= '2019-01-01') AND (Rejestrqj.Datad <= '2019-01-31') AND (Rejestrqj.Ksiegn = 1) "
                "ORDER BY Rejestrqj.DATAD,Rejestrqj.NRLPDATA;"),
            (V{"00-00-00000-BO|0|2019-01-01|BILANS OTWARCIA|2019-01-01|||0",
               "20-01-00001|80|2019-01-10|Zakup|2019-01-09|ZK 7|01|1",
               "10-01-00001|123|2019-01-15|Sprzedaż|2019-01-14|FV 1/01|01|2",
               "30-01-00001|203|2019-01-20|Bank|2019-01-20||01|3",
               "70-01-00001|10|2019-01-25|Sprzedaż|2019-01-25|FV 3/01|01|5"}));
  // "<> ''" leaves out the opening-balance line, whose accounts are empty.
  EXPECT_EQ(run("SELECT DOWOD, LP FROM Notyqj where (Notyqj.Data >= '2019-01-01') AND (Notyqj.Data <= '2019-01-31') "
                "AND ((Notyqj.Konto1 <> '') OR (Notyqj.Konto2 <> '')) ORDER BY Notyqj.DOWOD,Notyqj.Lp;"),
            (V{"10-01-00001|1", "10-01-00001|2", "10-01-00001|3", "20-01-00001|1", "30-01-00001|1", "30-01-00001|2",
               "70-01-00001|1"}));
}

TEST_F(QueryYear, PostOfficesAndAccountPostings) {
  using namespace db;
  // Two codes share Warszawa and one has an empty name, so the next query must both merge repeats
  // and drop the blank to end with two names.
  fill(dir.path(), {"Miastau.db", {str("KOD", 6), str("POCZTA", 30), str("POWIAT", 30), str("WOJEW", 30)}, {}},
       {{"00-001", "Warszawa"}, {"00-002", "Warszawa"}, {"30-001", "Kraków"}, {"31-000", ""}});
  EXPECT_EQ(run("SELECT DISTINCT POCZTA FROM Miastau where Miastau.POCZTA <> '' ORDER BY Miastau.POCZTA;"),
            (V{"Kraków", "Warszawa"}));

  // The postings of one account, with calculated fields on the result.
  Query q(dir.path());
  // :konto stands twice in the text, and the single bind below supplies both places.
  q.setSql(
      "SELECT * FROM Notyqj where ((Notyqj.Konto1 = :konto) OR (Notyqj.Konto2 = :konto)) ORDER BY "
      "Notyqj.DATA,Notyqj.DOWOD;");
  q.bind("konto", "200-01");
  db::Dataset ds;
  // The query is not opened here: ds.open() brings its rows in. The calculated fields and their
  // callback are set up before that, so they are in place when the rows arrive.
  ds.setProvider(q);
  ds.addCalculatedField(flt("CalcWN"));
  ds.addCalculatedField(flt("CalcMA"));
  ds.setOnCalcFields([](CalcRecord& r) {
    if (r.field("KONTO1").asString() == "200-01") r.set("CalcWN", r.field("KWOTA"));
    if (r.field("KONTO2").asString() == "200-01") r.set("CalcMA", r.field("KWOTA"));
  });
  ds.open();
  std::vector<std::string> rows;
  for (ds.first(); !ds.eof(); ds.next())
    rows.push_back(ds.field("IDNOTY").asString() + "|" + ds.field("CalcWN").asString() + "|" +
                   ds.field("CalcMA").asString());
  EXPECT_EQ(rows, (V{"2|123|", "6||123", "8|10|"}));
  // The result's fields carry the table's types and widths.
  EXPECT_EQ(ds.fields()[ds.fieldIndex("DOWOD")], str("DOWOD", 15));
  EXPECT_EQ(ds.fields()[ds.fieldIndex("KWOTA")].type, FieldType::Float);
  // NRTRANS is null on all three result rows, so its type cannot have been worked out from the
  // values; it has to come from the table.
  EXPECT_EQ(ds.fields()[ds.fieldIndex("NRTRANS")].type, FieldType::Int32);
}

TEST_F(QueryYear, SettlementQueriesWithTheJoinAndTheNotYetReadTest) {
  // '*' sorts below the digits, so '10-*' lies before '10-01-00001' and works as an inclusive
  // lower bound. As an upper bound '30-*' shuts out the 30 documents, since '30-01-00001' sorts
  // after it. NRTRANS < '0' compares as a number, letting -1 through, and IS NULL is needed beside
  // it because a null fails any comparison.
  const std::string trans =
      "SELECT Rejestrqj.DFAKTZ, Rejestrqj.DATAR, Notyqj.DOWOD, Notyqj.DATA, Notyqj.KWOTA, Notyqj.OPIS, "
      "Notyqj.NRTRANS, Notyqj.IDNOTY, Notyqj.KONTO1, Notyqj.KONTO2 FROM Notyqj INNER JOIN Rejestrqj ON "
      "(Notyqj.DOWOD = Rejestrqj.DOWOD) AND (Notyqj.KONTO1 = '200-01') AND (((Notyqj.DOWOD >= '10-*') AND "
      "(Notyqj.DOWOD <= '30-*')) OR ((Notyqj.DOWOD >= '70-*') AND (Notyqj.DOWOD <= '79-*'))) AND "
      "((Notyqj.NRTRANS < '0') OR Notyqj.NRTRANS IS NULL )";
  EXPECT_EQ(run(trans), (V{"FV 1/01|2019-01-14|10-01-00001|2019-01-15|123|Sprzedaż||2|200-01|",
                           "FV 3/01|2019-01-25|70-01-00001|2019-01-25|10|||8|200-01|700"}));
  // Suppliers: the payables account on the credit side; a line marked -1 is not yet read.
  const std::string suppliers =
      "SELECT Notyqj.DOWOD, Notyqj.IDNOTY FROM Notyqj INNER JOIN Rejestrqj ON (Notyqj.DOWOD = Rejestrqj.DOWOD) "
      "AND (Notyqj.KONTO2 = ?) AND (((Notyqj.DOWOD >= '10-*') AND (Notyqj.DOWOD <= '30-*')) OR "
      "((Notyqj.DOWOD >= '70-*') AND (Notyqj.DOWOD <= '79-*'))) AND ((Notyqj.NRTRANS < '0') OR Notyqj.NRTRANS IS NULL "
      ")";
  EXPECT_EQ(run(suppliers, {"201-01"}), (V{"20-01-00001|5"}));
  EXPECT_EQ(run("SELECT DOWOD, IDNOTY FROM Notyqj where (Notyqj.Konto2 = '200-01') AND (((Notyqj.DOWOD >= '00-*') "
                "AND (Notyqj.DOWOD <= '01-*')) OR ((Notyqj.DOWOD >= '30-*') AND (Notyqj.DOWOD <= '69-*'))) AND "
                "((Notyqj.NRTRANS < '0') OR Notyqj.NRTRANS IS NULL ) ORDER BY Notyqj.DOWOD;"),
            (V{"30-01-00001|6"}));
  EXPECT_EQ(run("SELECT DOWOD, IDNOTY FROM Notyqj where (Notyqj.Konto1 = ?) AND (((Notyqj.DOWOD >= '00-*') "
                "AND (Notyqj.DOWOD <= '01-*')) OR ((Notyqj.DOWOD >= '30-*') AND (Notyqj.DOWOD <= '69-*'))) AND "
                "((Notyqj.NRTRANS < '0') OR Notyqj.NRTRANS IS NULL ) ORDER BY Notyqj.DOWOD,Notyqj.Lp;",
                {"201-01"}),
            (V{"30-01-00001|9"}));
}

TEST_F(QueryYear, TurnoverJournalAndCashReportQueries) {
  EXPECT_EQ(
      run("SELECT DOWOD FROM Notyqj where (Notyqj.Data >= '2019-01-01') AND (Notyqj.Data <= '2019-01-31') AND "
          "(((Notyqj.Konto1 >= '000-') AND (Notyqj.Konto1 <= '999-ZZZZZZZZZZ')) OR ((Notyqj.Konto2 >= '000-') "
          "AND (Notyqj.Konto2 <= '999-ZZZZZZZZZZ'))) ORDER BY Notyqj.DOWOD;"),
      (V{"10-01-00001", "10-01-00001", "10-01-00001", "20-01-00001", "30-01-00001", "30-01-00001", "70-01-00001"}));
  // The year journal over an account range, and the cash report of account 130.
  EXPECT_EQ(
      run("SELECT DOWOD, DATAD, Ksiegn, SUMAD, DFAKTZ FROM Rejestrqj WHERE DATAD >= ? AND DATAD <= ? ORDER BY DOWOD",
          {"2019-02-01", "2019-02-28"}),
      (V{"10-02-00002|2019-02-03|0|50|FV 2/02"}));
  EXPECT_EQ(run("SELECT LP, DOWOD, DATA, KWOTA, KONTO1, KONTO2, OPIS FROM Notyqj WHERE DATA >= ? AND DATA <= ? AND "
                "((KONTO1 >= ? AND KONTO1 <= ?) OR (KONTO2 >= ? AND KONTO2 <= ?)) ORDER BY DOWOD, LP",
                {"2019-01-01", "2019-01-31", "130", "130999", "130", "130999"}),
            (V{"1|30-01-00001|2019-01-20|123|130|200-01|Wpłata", "2|30-01-00001|2019-01-20|80|201-01|130|Przelew"}));
}

TEST_F(QueryYear, ClosingBalanceAndBudgetQueries) {
  using namespace db;
  // Each row left out below fails for its own reason: 401 lies between '400-*' and '599-*', 750
  // between '699-99*' and '799-*', and 100 has another TEKST3. 700 fails twice, by its range and
  // by 0.0005 being under the 0.001 threshold.
  fill(dir.path(),
       {"Reja.db", {autoinc("ID"), str("KONTO", 20), flt("LICZBA3"), flt("LICZBA4"), str("TEKST3", 25)}, {}},
       {{Value(), "010", 100.0, 0.0, "B.Z."},
        {Value(), "201-01", 0.0, 80.0, "B.Z."},
        {Value(), "401", 5.0, 0.0, "B.Z."},
        {Value(), "700", 0.0, 0.0005, "B.Z."},
        {Value(), "750", 3.0, 0.0, "B.Z."},
        {Value(), "860", 1.0, 0.0, "B.Z."},
        {Value(), "100", 7.0, 0.0, "X"}});
  // The two account conditions are joined by AND, so each cuts a band out of the middle. 860
  // passes both by lying above the upper limits, 010 and 201-01 by lying below the lower ones.
  EXPECT_EQ(run("SELECT Konto, Liczba3, Liczba4, Tekst3 FROM Reja WHERE TEKST3 = 'B.Z.' AND (LICZBA3 > 0.001 OR "
                "LICZBA4 > 0.001) AND (KONTO < '400-*' OR KONTO > '599-*') AND (KONTO < '699-99*' OR KONTO > '799-*') "
                "ORDER BY KONTO"),
            (V{"010|100|0|B.Z.", "201-01|0|80|B.Z.", "860|1|0|B.Z."}));
  fill(dir.path(),
       {"Bdoch.db",
        {autoinc("ID"), str("SYMBOL", 20), flt("KWOTAPLAN"), flt("KWOTAREAL")},
        {{"SymbIdx", {"SYMBOL"}, false, true}}},
       {{Value(), "700", 1000.0}, {Value(), "224", 200.0}});
  EXPECT_EQ(run("SELECT KONTO1, KONTO2, KWOTA, DATA FROM Notyqj WHERE DATA >= ? AND DATA <= ? AND (KONTO1 IN "
                "(SELECT SYMBOL FROM Bdoch) OR KONTO2 IN (SELECT SYMBOL FROM Bdoch)) ORDER BY IDNOTY",
                {"2019-01-01", "2019-01-31"}),
            (V{"|700|100|2019-01-15", "|224|23|2019-01-15", "200-01|700|10|2019-01-25"}));
}

TEST_F(QueryYear, SettlementReportQueriesCompareBooleans) {
  using namespace db;
  const Value N;
  const TableDef transroz{
      "Transroz.db",
      {i32("NRTRANS"), boolean("CHECKROZL"), str("DOWOD", 15), str("DATAD", 10), str("TERMINPL", 10), flt("KWOTAWN"),
       flt("KWOTAMA"), str("OPIS", 50), str("KONTO", 20), i32("IDNOTY")},
      {}};
  // Row 0 has no account, dates or amounts, just a caption in OPIS. Its null KONTO and TERMINPL
  // already fail the comparisons below, and NRTRANS > 0 excludes it as well.
  fill(dir.path(), transroz,
       {{0, false, "TRANSAKCJA-0", N, N, N, N, "      < TRANSAKCJE NIEROZLICZONE >"},
        {1, false, "10-01-00001", "2019-01-15", "2019-01-31", 123.0, 0.0, N, "200-01", 2},
        {2, true, "70-01-00001", "2019-01-25", "2019-02-10", 10.0, 0.0, N, "200-01", 8},
        {3, false, "10-02-00002", "2019-02-03", "2019-02-10", 50.0, 0.0, N, "200-02", 7},
        {4, false, "20-01-00001", "2019-01-10", "2019-01-20", 0.0, 80.0, N, "201-01", 5}});
  // False and True stand in the SQL as bare words and must match what the Boolean field stores.
  // Account 200-01 has one transaction of each kind, so mixing them up would swap the results of
  // this query and the next.
  EXPECT_EQ(run("SELECT NRTRANS FROM Transroz WHERE KONTO = ? AND NRTRANS > 0 AND CHECKROZL = False ORDER BY NRTRANS",
                {"200-01"}),
            V{"1"});
  EXPECT_EQ(run("SELECT NRTRANS FROM Transroz WHERE KONTO = ? AND NRTRANS > 0 AND CHECKROZL = True ORDER BY NRTRANS",
                {"200-01"}),
            V{"2"});
  // BETWEEN includes both ends. '201-01' is within '201-ZZZZ' because digits sort before letters,
  // and transaction 2 is left out by its CHECKROZL.
  EXPECT_EQ(run("SELECT NRTRANS FROM Transroz WHERE CHECKROZL = False AND TERMINPL BETWEEN ? AND ? AND KONTO BETWEEN ? "
                "AND ? ORDER BY KONTO, NRTRANS",
                {"2019-01-01", "2019-02-28", "200", "201-ZZZZ"}),
            (V{"1", "3", "4"}));
  EXPECT_EQ(run("SELECT NRTRANS FROM Transroz WHERE KONTO = ? AND NRTRANS > 0 ORDER BY NRTRANS", {"200-01"}),
            (V{"1", "2"}));
  // Rows 1 and 2 settle the same line, IDNOTY 6, on the same account and differ in CHECKROZL, so
  // that flag alone separates them in the first query below.
  fill(dir.path(),
       {"Rozlicz.db",
        {i32("IDROZL"), i32("NRTRANS"), boolean("CHECKROZL"), str("DOWOD", 15), str("DATAD", 10), str("TERMINPL", 10),
         flt("KWOTAWN"), flt("KWOTAMA"), str("OPIS", 50), str("KONTO", 20), i32("IDNOTY")},
        {{"IDNOTYX", {"IDNOTY"}, false, true}, {"NRTRANSX", {"NRTRANS"}, false, true}}},
       {{1, 2, true, "30-01-00001", "2019-01-20", "2019-01-20", 0.0, 10.0, N, "200-01", 6},
        {2, 0, false, "30-01-00001", "2019-01-20", "2019-01-20", 0.0, 113.0, N, "200-01", 6},
        {3, 4, true, "30-01-00001", "2019-01-20", "2019-01-20", 80.0, 0.0, N, "201-01", 9}});
  EXPECT_EQ(run("SELECT IDROZL FROM Rozlicz WHERE KONTO = ? AND CHECKROZL = True ORDER BY NRTRANS", {"200-01"}),
            V{"1"});
  EXPECT_EQ(run("SELECT IDROZL FROM Rozlicz WHERE CHECKROZL = True ORDER BY KONTO, NRTRANS"), (V{"1", "3"}));
  // Overdue transactions: the work table with its date field and day counts.
  fill(dir.path(),
       {"Transroz_rob.db",
        {i32("NRTRANS"), boolean("CHECKROZL"), str("KONTO", 20), str("TERMINPL", 10), date("TerminDat"),
         i32("Dnidodzis")},
        {}},
       {{1, false, "200-01", "2019-01-31", Value(text::Date{2019, 1, 31}), 59},
        {3, false, "200-02", "2019-02-10", Value(text::Date{2019, 2, 10}), 49},
        {4, false, "201-01", "2019-01-20", Value(text::Date{2019, 1, 20}), 70}});
  // The stored day counts all run to 2019-03-31: from 31 January it is 28 + 31 = 59. With 50 as
  // the limit, 59 and 70 stay and 49 goes. A date field prints in the same year-month-day form as
  // the text dates.
  EXPECT_EQ(run("SELECT NRTRANS, TerminDat FROM Transroz_rob WHERE Dnidodzis >= ? ORDER BY KONTO, NRTRANS", {50}),
            (V{"1|2019-01-31", "4|2019-01-20"}));
  Query q(dir.path());
  q.setSql("SELECT * FROM Transroz WHERE NRTRANS = 2");
  q.open();
  // The field must come back as a Boolean value, not as a number, even though the row reached the
  // dataset through a query. The cursor stands on the first row straight after open().
  EXPECT_EQ(q.field("CHECKROZL"), Value(true));
  EXPECT_EQ(q.fields()[1].type, FieldType::Boolean);
}

TEST_F(QueryYear, AuditFileQueriesWithStrictBoundsAndTheOrderedJoin) {
  // A text sorts after its own prefix, so the strict '> 10' still takes in '10-01-00001'. The
  // other document of that range, 10-02-00002, fails on Ksiegn and on its date.
  EXPECT_EQ(run("SELECT DOWOD FROM Rejestrqj WHERE DOWOD > '10' AND DOWOD < '19' AND Ksiegn = 1 AND DATAR BETWEEN "
                "'2019-01-01' AND '2019-01-31' ORDER BY DATAR, DOWOD"),
            V{"10-01-00001"});
  EXPECT_EQ(run("SELECT DOWOD FROM Rejestrqj WHERE DOWOD > ? AND DOWOD < ? AND Ksiegn = 1 AND DATAD BETWEEN ? AND ? "
                "ORDER BY NRLPDATA",
                {"20", "29", "2019-01-01", "2019-01-31"}),
            V{"20-01-00001"});
  EXPECT_EQ(
      run("SELECT Notyqj.IDNOTY, Rejestrqj.NRLPDATA, Notyqj.LP FROM Notyqj INNER JOIN Rejestrqj ON Notyqj.DOWOD = "
          "Rejestrqj.DOWOD WHERE Notyqj.DATA >= ? AND Notyqj.DATA <= ? AND Rejestrqj.Ksiegn = 1 ORDER BY "
          "Rejestrqj.NRLPDATA, Notyqj.LP",
          {"2019-01-01", "2019-01-31"}),
      (V{"1|0|1", "5|1|1", "2|2|1", "3|2|2", "4|2|3", "6|3|1", "9|3|2", "8|5|1"}));
}

TEST_F(QueryYear, BoundValuesAreNeverReadAsSql) {
  Table t(dir.path(), "Notyqj.db");
  t.open();
  t.append();
  t.setField("IDNOTY", 50);
  t.setField("KONTO1", "200-O'NEIL");
  t.post();
  EXPECT_EQ(run("SELECT IDNOTY FROM Notyqj WHERE KONTO1 = ?", {"200-O'NEIL"}), V{"50"});
  // The whole text is compared as one account symbol, which no line has. Were it pasted into the
  // SQL, '1'='1' would hold for every row and the result would not be empty.
  EXPECT_EQ(run("SELECT IDNOTY FROM Notyqj WHERE KONTO1 = ?", {"x' OR '1'='1"}), V{});
}

TEST_F(QueryYear, JoinResultNamesRepeatedColumnsApartAndQueriesReadTheFilesAsWritten) {
  Query q(dir.path());
  // The table names are written in other cases than the file names and carry aliases, and both
  // must still lead to the right files. DOWOD comes from both tables: the first keeps its name and
  // the second becomes DOWOD_1.
  q.setSql("SELECT * FROM notyqj n INNER JOIN REJESTRQJ r ON n.DOWOD = r.DOWOD WHERE n.IDNOTY = 2");
  q.open();
  EXPECT_EQ(q.recordCount(), 1);
  EXPECT_EQ(q.field("DOWOD").asString(), "10-01-00001");
  EXPECT_EQ(q.field("DOWOD_1").asString(), "10-01-00001");
  // A query reads the files, so a change written since shows after refresh.
  Table t(dir.path(), "Notyqj.db");
  t.open();
  t.findKey({2});
  t.remove();
  q.refresh();
  EXPECT_EQ(q.recordCount(), 0);
}

TEST_F(QueryYear, ErrorsNameTheFileOrTheQuery) {
  // Opens a query and gives back the kind and message of its error. WrongState with "no error"
  // marks a query that opened; no case below expects that kind, so a missing error fails the
  // check. The binding stands outside the try, so a wrong parameter name has to be reported by
  // open(), not by bind().
  auto kindOf = [&](const std::string& sql, std::vector<std::pair<std::string, Value>> named = {}) {
    Query q(dir.path());
    q.setSql(sql);
    for (auto& [n, v] : named) q.bind(n, v);
    try {
      q.open();
    } catch (const db::Error& e) {
      return std::make_pair(e.kind(), std::string(e.what()));
    }
    return std::make_pair(db::Error::Kind::WrongState, std::string("no error"));
  };
  auto [k1, m1] = kindOf("SELECT * FROM Kontaqj");
  EXPECT_EQ(k1, db::Error::Kind::CannotOpen);
  EXPECT_NE(m1.find("Kontaqj.db"), std::string::npos) << m1;
  auto [k2, m2] = kindOf("SELECT * FROM Notyqj WHERE");
  EXPECT_EQ(k2, db::Error::Kind::Syntax) << m2;
  // The text asks for :a while the value is given for b.
  auto [k3, m3] = kindOf("SELECT * FROM Notyqj WHERE KONTO1 = :a", {{"b", "x"}});
  EXPECT_EQ(k3, db::Error::Kind::Syntax) << m3;
  auto [k4, m4] = kindOf("SELECT NIEMA FROM Notyqj");
  EXPECT_EQ(k4, db::Error::Kind::Syntax) << m4;
  // A query never writes, and says so naming its table.
  auto [k5, m5] = kindOf("DELETE FROM Notyqj");
  EXPECT_EQ(k5, db::Error::Kind::Syntax) << m5;
  EXPECT_EQ(m5, "Błąd w zapytaniu do zbioru Notyqj.db: zapytanie może tylko odczytywać dane.");
  // rfind with position 0 can match just at the start, so 0u means the message begins with this
  // prefix; what follows it is left open.
  EXPECT_EQ(kindOf("SELECT * FROM Notyqj WHERE").second.rfind("Błąd w zapytaniu do zbioru Notyqj.db: ", 0), 0u);
  // Counts the lines in the file itself, without Query: the nine from SetUp are still there, so
  // the refused DELETE removed nothing.
  EXPECT_EQ(dbtest::rows(dir.file("Notyqj.db"), "SELECT count(*) FROM Notyqj"), V{"9"});
}

TEST(QueryText, TablesAreFoundAfterFromAndJoin) {
  // An alias after a name is not taken for a table, nor is the ON that follows a name without an
  // alias.
  EXPECT_EQ(db::tablesOfSql("SELECT a FROM Notyqj n INNER JOIN Rejestrqj ON (n.DOWOD = Rejestrqj.DOWOD)"),
            (V{"Notyqj", "Rejestrqj"}));
  // Covers lower-case keywords, a comma list, an alias with "as" and a sub-select. The FROM inside
  // the quoted 'FROM X' is text, so X must not be listed.
  EXPECT_EQ(db::tablesOfSql("select * from A, B as x where c = 'FROM X' and d IN (SELECT s FROM Bdoch)"),
            (V{"A", "B", "Bdoch"}));
  // A quoted name comes back without its quotes, and the closing semicolon adds nothing.
  EXPECT_EQ(db::tablesOfSql("SELECT * FROM \"Notyqj\" ;"), V{"Notyqj"});
}
