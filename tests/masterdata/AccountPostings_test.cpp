// The postings of one account without the window: the sides of a posting line seen from the account, and the
// query over a real Notyqj.db with its calculated fields.
#include "AccountPostings.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "db/query.h"
#include "db/table.h"
#include "db/transaction.h"
#include "qjTables.h"

namespace {

using db::Value;

// KONTO1 is the debit side and KONTO2 the credit side. For a line of the account, the side it is
// not on is 0.0; for a line of other accounts both sides are null, so the two situations stay
// distinct.
TEST(PostingSides, SeenFromTheAccount) {
  const struct {
    const char* name;
    Value konto1, konto2;
    Value wn, ma, opposite;
  } cases[] = {
      {"both sides", "201-AB", "201-AB", 100.0, 100.0, Value()},
      {"debit", "201-AB", "130-", 100.0, 0.0, "130-"},
      {"debit, one-sided line", "201-AB", Value(), 100.0, 0.0, Value()},
      {"credit", "402-01", "201-AB", 0.0, 100.0, "402-01"},
      {"credit, one-sided line", Value(), "201-AB", 0.0, 100.0, Value()},
      {"another account", "100-", "130-", Value(), Value(), Value()},
      {"case counts", "201-ab", "130-", Value(), Value(), Value()},
  };
  for (const auto& c : cases) {
    const PostingSides s = CalcPostingSides(c.konto1, c.konto2, Value(100.0), "201-AB");
    EXPECT_EQ(s.wn, c.wn) << c.name;
    EXPECT_EQ(s.ma, c.ma) << c.name;
    // The opposite account is null when the line has one side only, and also when both sides are
    // the account itself.
    EXPECT_EQ(s.opposite, c.opposite) << c.name;
  }
}

TEST(PostingSides, RedAmountsAndTheTabCaption) {
  // The limit is inclusive: 0.001 is still red and 0.0011 is not. Null counts as red, like zero
  // and negative amounts.
  for (const Value& v : {Value(), Value(0.0), Value(-5.0), Value(0.001)})
    EXPECT_TRUE(PostingAmountInRed(v)) << v.asString();
  for (const Value& v : {Value(0.0011), Value(12.5)}) EXPECT_FALSE(PostingAmountInRed(v)) << v.asString();
  // The first 48 characters of the name, Polish letters counted as one each.
  const std::string name = "ŻÓŁTA ŁĄKA " + std::string(36, 'X') + "ĘKSTRA";
  // The prefix of the name has 11 characters and the X's bring it to 47, so Ę is the 48th and
  // KSTRA is cut off. Counting bytes would cut earlier, as the Polish letters take two each in
  // UTF-8.
  EXPECT_EQ(PostingsTabCaption("201-AB", name),
            "Zapisy dla konta : 201-AB  ŻÓŁTA ŁĄKA " + std::string(36, 'X') +
                "Ę                     <Esc> lub kliknij w zakładkę / Plan kont / aby wrócić do głównego okna");
  EXPECT_EQ(ExportErrorText("Konta.xlsx"), "Wystąpił błąd przy tworzeniu zbioru : Konta.xlsx");
}

// Six posting lines, five of which touch 201-AB: one on both sides, two on debit and two on
// credit. They are stored out of date and document order, so a sorted result cannot come from
// insertion order.
class PostingsQuery : public testing::Test {
 protected:
  PostingsQuery() {
    db::Table lines(folder.path(), "Notyqj.db");
    lines.create(qjTables::Notyqj());
    lines.open("");
    db::Transaction together(lines);
    const struct {
      const char *dowod, *data, *konto1, *konto2;
      double kwota;
    } rows[] = {{"20-06-00002", "2019-06-04", "402-01", "201-AB", 123.0},
                {"30-06-00001", "2019-06-04", "201-AB", "130-", 50.0},
                {"80-06-00001", "2019-06-01", "201-AB", "201-AB", 7.5},
                {"10-06-00001", "2019-06-02", "200-01", "700-", 999.0},
                {"40-06-00001", "2019-06-03", "201-AB", "", 2.0},
                {"20-06-00001", "2019-06-04", "409-12-34-ABCDEFGHIJ", "201-AB", 10.0}};
    int id = 0;
    for (const auto& r : rows) {
      lines.append();
      lines.setField("IDNOTY", Value(++id));
      lines.setField("DOWOD", Value(r.dowod));
      lines.setField("LP", Value(1));
      lines.setField("DATA", Value(r.data));
      lines.setField("KONTO1", Value(r.konto1));
      lines.setField("KONTO2", Value(r.konto2));
      lines.setField("KWOTA", Value(r.kwota));
      lines.setField("OPIS", Value("OPIS"));
      lines.post();
    }
    together.commit();
  }

  // Each line of the query as DOWOD|CalcWN|CalcMA|CalcKontoPrz.
  static std::vector<std::string> shown(db::Query& q) {
    std::vector<std::string> out;
    // Starts from the first line wherever the cursor stands and leaves it at the end. A null and
    // an empty string look alike in this text.
    for (q.first(); !q.eof(); q.next())
      out.push_back(q.field("DOWOD").asString() + "|" + q.field("CalcWN").asString() + "|" +
                    q.field("CalcMA").asString() + "|" + q.field("CalcKontoPrz").asString());
    return out;
  }

  TempFolder folder;
};

TEST_F(PostingsQuery, LinesOfTheAccountByDateAndDocumentWithTheirSides) {
  db::Query qry;
  ASSERT_TRUE(LoadAccountPostings(qry, folder.path(), "201-AB"));
  // Sorted by DATA, then DOWOD: the three lines of 2019-06-04 come as 20-06-00001, 20-06-00002,
  // 30-06-00001, although 00002 was stored first. The line between 200-01 and 700- is left out.
  EXPECT_EQ(shown(qry), (std::vector<std::string>{"80-06-00001|7.5|7.5|", "40-06-00001|2|0|",
                                                  "20-06-00001|0|10|409-12-34-ABCDEFGHIJ", "20-06-00002|0|123|402-01",
                                                  "30-06-00001|50|0|130-"}));
  // The stored fields come first, in the table's order.
  EXPECT_EQ(qry.fields()[1].name, "DOWOD");
  // Loading another account computes its sides, the calculated fields are not added twice.
  const int fieldCount = qry.fieldCount();
  ASSERT_TRUE(LoadAccountPostings(qry, folder.path(), "130-"));
  EXPECT_EQ(shown(qry), (std::vector<std::string>{"30-06-00001|0|50|201-AB"}));
  EXPECT_EQ(qry.fieldCount(), fieldCount);
}

TEST_F(PostingsQuery, AnAccountWithoutLinesAndATextThatIsNoSymbolFindNothing) {
  db::Query qry;
  for (const char* account : {"999-", "201-ab", "' OR '1'='1", ""}) {
    EXPECT_FALSE(LoadAccountPostings(qry, folder.path(), account)) << account;
    // Finding nothing returns false but leaves the query open and empty, so callers can still read
    // from it.
    EXPECT_TRUE(qry.isOpen());
    EXPECT_EQ(qry.recordCount(), 0);
  }
  db::Query missing;
  // A folder without the table is an error and throws, unlike an account without lines, which is
  // only reported as false.
  EXPECT_THROW(LoadAccountPostings(missing, folder.path() + "/2020", "201-AB"), db::Error);
}

}  // namespace
