// Filter expressions in the forms the windows write them, over a small memory table: prefix patterns, text
// ranges, quoted numbers against integer and float fields, empty-text tests, Booleans, null, LIKE, and the
// errors of expressions that cannot be read.
#include <gtest/gtest.h>

#include "db/dataset.h"
#include "db/error.h"

using db::Value;

namespace {

// Checks how filter expressions are read and evaluated, using a four-row in-memory dataset. Most
// tests hand an expression to ids(), which filters the rows and joins the ID of each one left into
// a string, so "124" means that rows 1, 2 and 4 passed. Expected results therefore depend on the
// exact values loaded by the constructor and on any rows a test adds before filtering. The
// remaining checks call the quoting and LIKE helpers directly, or set a malformed expression and
// compare the error.
class Fixture {
 public:
  Fixture() {
    ds.setFields({db::i32("ID"), db::str("DOWOD", 15), db::str("DATAD", 10), db::i16("KSIEGN"), db::i32("TRANSR"),
                  db::flt("Stanwn"), db::str("KONTO1", 20), db::str("KONTO2", 20), db::boolean("CHECKROZL"),
                  db::str("OPIS", 40)});
    ds.createDataSet();
    // The rows differ just where the tests need them to: row 2 has the lower-case OPIS, row 3 has
    // both accounts empty, and row 4 has a null Boolean, an empty OPIS and a Stanwn close to zero.
    // Changing a value shifts the expected IDs in several tests.
    add(1, "10-03-00001", "2019-03-01", 1, 0, 0.0, "200-01", "", true, "Sprzedaż towaru");
    add(2, "10-03-00002", "2019-03-15", 0, 2, 12.5, "", "700", false, "sprzedaż usługi");
    add(3, "20-03-00001", "2019-03-31", 1, 0, -1.0, "", "", false, "Zakup Ołówków");
    add(4, "10-04-00001", "2019-04-01", 1, 0, 0.001, "200-02", "201-01", Value(), "");
  }
  void add(int id, const char* dowod, const char* datad, int ksiegn, int transr, double stanwn, const char* k1,
           const char* k2, Value check, const char* opis) {
    ds.append();
    ds.setField("ID", id);
    ds.setField("DOWOD", dowod);
    ds.setField("DATAD", datad);
    ds.setField("KSIEGN", ksiegn);
    ds.setField("TRANSR", transr);
    ds.setField("Stanwn", stanwn);
    ds.setField("KONTO1", k1);
    ds.setField("KONTO2", k2);
    ds.setField("CHECKROZL", check);
    ds.setField("OPIS", opis);
    ds.post();
  }
  // IDs are joined without a separator, so they must stay single digits to be told apart.
  // Filtering is switched off again before returning, which lets one fixture serve a whole table
  // of cases; the expression itself stays set, and the case flag is set anew on each call.
  std::string ids(const std::string& filter, bool ci = false) {
    ds.setFilterCaseInsensitive(ci);
    ds.setFilter(filter);
    ds.setFiltered(true);
    std::string out;
    for (ds.first(); !ds.eof(); ds.next()) out += std::to_string(ds.field("ID").asInteger());
    ds.setFiltered(false);
    return out;
  }
  db::Dataset ds;
};

struct Case {
  const char* expression;
  const char* ids;
  bool caseInsensitive = false;
};

}  // namespace

TEST(Filter, ExpressionsSelectTheRecordsTheyDescribe) {
  Fixture f;
  // A single trailing star makes = and <> prefix tests, so <> '10*' leaves only row 3. A quoted
  // number is compared as a number against a numeric field: Stanwn <> '0' drops row 1, which holds
  // 0.0, and keeps 12.5, -1 and 0.001. Text stored as "" satisfies both = '' and IS NULL, and it
  // also passes NOT LIKE 'S%', which is why row 4 appears there.
  const Case cases[] = {
      {"[DATAD] = '2019-03*'", "123"},
      {"[DOWOD] = '10*'", "124"},
      {"[DATAD] = '2019-03*' and [DOWOD] = '10*'", "12"},
      {"[DOWOD] <> '10*'", "3"},
      {"[DATAD] >= '2019-03-15' and [DATAD] <= '2019-03-31'", "23"},
      {"[Datad] >= '2019-03-15' AND [datad] <= '2019-03-31'", "23"},
      {"([KSIEGN] = '1')", "134"},
      {"[TRANSR] = '2'", "2"},
      {"[Stanwn] <> '0'", "234"},
      {"[Stanwn] <> '0' or [Stanwn] = '-1'", "234"},
      {"Stanwn > 0.0005", "24"},
      {"[KONTO1] <> '' OR [KONTO2] <> ''", "124"},
      {"[KONTO1] = ''", "23"},
      {"[KONTO2] IS NULL", "13"},
      {"[KONTO2] IS NOT NULL", "24"},
      {"CHECKROZL = True", "1"},
      {"CHECKROZL = False", "234"},  // an empty Boolean counts as False
      {"NOT CHECKROZL", "234"},
      {"[DOWOD] = '10-03-00001' or ([DOWOD] = '20-03-00001' and KSIEGN = 1)", "13"},
      {"[OPIS] LIKE '%sprzedaż%'", "2"},
      {"[OPIS] LIKE '%SPRZEDAŻ%'", "12", true},
      {"[OPIS] = 'zakup ołówków'", "3", true},
      {"[OPIS] NOT LIKE 'S%'", "234"},
      {"ID > -1 and ID < 3", "12"},
      {"", "1234"},
  };
  for (const auto& c : cases) EXPECT_EQ(f.ids(c.expression, c.caseInsensitive), c.ids) << c.expression;
}

TEST(Filter, ExpressionsThatCannotBeReadAreRefusedAndTheOldFilterStays) {
  Fixture f;
  f.ds.setFilter("[DOWOD] = '10*'");
  f.ds.setFiltered(true);
  // An unknown column has its own error kind, while text that is no number, compared with an
  // integer field, counts as a syntax error.
  const std::pair<const char*, db::Error::Kind> bad[] = {
      {"[DOWOD] = ", db::Error::Kind::Syntax},         {"[DOWOD] = '10*", db::Error::Kind::Syntax},
      {"([KSIEGN] = 1", db::Error::Kind::Syntax},      {"[KSIEGN] = 'jeden'", db::Error::Kind::Syntax},
      {"[NIEMA] = 1", db::Error::Kind::FieldNotFound}, {"[DOWOD] ! 1", db::Error::Kind::Syntax},
  };
  for (const auto& [expr, kind] : bad) {
    try {
      f.ds.setFilter(expr);
      ADD_FAILURE() << "accepted " << expr;
    } catch (const db::Error& e) {
      EXPECT_EQ(e.kind(), kind) << expr << ": " << e.what();
    }
  }
  EXPECT_EQ(f.ds.filter(), "[DOWOD] = '10*'");
  // Three of the four rows remain, so the earlier filter is still being applied as well as still
  // being reported by filter().
  EXPECT_EQ(f.ds.recordCount(), 3);
}

TEST(Filter, QuotedLiteralsKeepTheirQuotes) {
  Fixture f;
  f.add(5, "10-05-00001", "2019-05-01", 1, 0, 0.0, "200-O'NEIL", "", false, "");
  EXPECT_EQ(db::quoteLiteral("200-O'NEIL"), "'200-O''NEIL'");
  EXPECT_EQ(f.ids("[KONTO1] = " + db::quoteLiteral("200-O'NEIL")), "5");
  // The inner quotes are doubled, so the whole text stays one value that no KONTO1 equals. Had the
  // first quote ended the literal, the OR part would have been read as a condition of its own.
  EXPECT_EQ(f.ids("[KONTO1] = " + db::quoteLiteral("x' OR [ID] > '0")), "");
}

TEST(Filter, LikeMatchesWildcards) {
  EXPECT_TRUE(db::likeMatch("Zakup Ołówków", "%ołów%", true));
  EXPECT_FALSE(db::likeMatch("Zakup Ołówków", "%ołów%", false));
  EXPECT_TRUE(db::likeMatch("abc", "a_c", false));
  // An underscore stands for exactly one character and the pattern must cover the whole value, so
  // the trailing "d" is one too many.
  EXPECT_FALSE(db::likeMatch("abcd", "a_c", false));
  EXPECT_TRUE(db::likeMatch("", "%", false));
  EXPECT_TRUE(db::likeMatch("x%y", "x%y", false));
}

TEST(Filter, AQuotedValueEndingInAStarMatchesOnlyItselfWhileAPrefixTestStaysAvailable) {
  Fixture f;
  f.add(5, "10-05-00001", "2019-05-01", 1, 0, 0.0, "*", "", false, "5*");
  f.add(6, "10-05-00002", "2019-05-02", 1, 0, 0.0, "**", "", false, "5**x");
  EXPECT_EQ(db::quoteLiteral("*"), "'**'");
  EXPECT_EQ(db::quotePrefix("10-03"), "'10-03*'");
  // Read from the left, this is 5, then a doubled star for the literal one, then a single star
  // asking for a prefix match.
  EXPECT_EQ(db::quotePrefix("5*"), "'5***'");
  // The < case shows that the doubled star is reduced to one before comparing: against "5**", row
  // 5's "5*" would sort lower and be selected too, but only row 4's empty text may be.
  const std::pair<std::string, const char*> cases[] = {
      {"[KONTO1] = " + db::quoteLiteral("*"), "5"},  // not every row
      {"[KONTO1] <> " + db::quoteLiteral("*"), "12346"},
      {"[KONTO1] = " + db::quoteLiteral("**"), "6"},
      {"[OPIS] = " + db::quoteLiteral("5*"), "5"},
      {"[OPIS] = " + db::quotePrefix("5*"), "56"},  // the prefix "5*" on purpose
      {"[OPIS] < " + db::quoteLiteral("5*"), "4"},  // the same text in any comparison
      {"[DOWOD] = " + db::quotePrefix("10-05"), "56"},
      {"[DOWOD] <> " + db::quotePrefix("10"), "3"},
      {"[KONTO1] = " + db::quoteLiteral("200-01' OR '1' = '1"), ""},
  };
  for (const auto& [expr, ids] : cases) EXPECT_EQ(f.ids(expr), ids) << expr;
}

TEST(Filter, TypedTextIsMatchedLiterallyInALikeFilter) {
  Fixture f;
  // Rows 5 and 6 differ exactly where an unescaped wildcard would match both: "50%" against "500"
  // and "A_B" against "AXB". Row 7 brings a backslash, a quote and a trailing star, which has no
  // special meaning in LIKE.
  f.add(5, "10-05-00001", "2019-05-01", 1, 0, 0.0, "", "", false, "rabat 50% dla A_B");
  f.add(6, "10-05-00002", "2019-05-02", 1, 0, 0.0, "", "", false, "rabat 500 dla AXB");
  f.add(7, "10-05-00003", "2019-05-03", 1, 0, 0.0, "", "", false, "C:\\dane\\O'Neil*");
  EXPECT_EQ(db::likeLiteral("50%"), "'%50\\%%' ESCAPE '\\'");
  EXPECT_EQ(db::escapeLike("a%b_c\\"), "a\\%b\\_c\\\\");
  const std::pair<std::string, const char*> cases[] = {
      {"[OPIS] LIKE " + db::likeLiteral("50%"), "5"},
      {"[OPIS] LIKE " + db::likeLiteral("A_B"), "5"},
      {"[OPIS] LIKE " + db::likeLiteral("a_b"), ""},  // case kept
      {"[OPIS] LIKE " + db::likeLiteral("rabat", db::LikeMatch::StartsWith), "56"},
      {"[OPIS] LIKE " + db::likeLiteral("dla", db::LikeMatch::StartsWith), ""},
      {"[OPIS] LIKE " + db::likeLiteral("AXB", db::LikeMatch::EndsWith), "6"},
      {"[OPIS] LIKE " + db::likeLiteral("\\dane\\O'Neil*"), "7"},
      {"[OPIS] LIKE " + db::likeLiteral("C:\\dane\\O'Neil*", db::LikeMatch::Whole), "7"},
      {"[OPIS] NOT LIKE " + db::likeLiteral("%"), "123467"},
      {"[OPIS] LIKE '%!%%' ESCAPE '!'", "5"},
  };
  for (const auto& [expr, ids] : cases) EXPECT_EQ(f.ids(expr), ids) << expr;
  EXPECT_EQ(f.ids("[OPIS] LIKE " + db::likeLiteral("A_b"), true), "5");  // a search box without regard to case
}

TEST(Filter, LikeTakesLinearTimeEvenOnPatternsThatBacktrack) {
  const std::string value(5000, 'a');
  // Without a "b" in the value, a matcher that retried every way of sharing 5000 letters among the
  // wildcards would practically never finish. No time is measured, so such a matcher would show up
  // as a hanging test.
  EXPECT_FALSE(db::likeMatch(value, "%a%a%a%a%a%a%a%a%b", false));
  EXPECT_TRUE(db::likeMatch(value + "b", "%a%a%a%a%a%a%a%a%b", false));
  // With % taken as empty, the y meets the third "a" and fails; the match succeeds only once % is
  // widened to one letter.
  EXPECT_TRUE(db::likeMatch("xaaay", "x%a_y", false));
  EXPECT_FALSE(db::likeMatch("xaaay", "x%b%y", false));
  EXPECT_TRUE(db::likeMatch("ab%", "ab!%", false, U'!'));
  EXPECT_FALSE(db::likeMatch("abc", "ab!%", false, U'!'));
}

// Filters that would once crash the process, or read past what they say, each refused with a message that names
// the filter and where reading stopped.
TEST(Filter, FiltersBeyondTheLimitsAreRefusedWithTheirPosition) {
  Fixture f;
  const std::string deepParens = std::string(12178, '(') + "ID = 1" + std::string(12178, ')');
  std::string manyNots;
  for (int i = 0; i < 29102; ++i) manyNots += "NOT ";
  manyNots += "CHECKROZL";
  struct Bad {
    std::string expression;
    const char* message;
  };
  // Positions count from 1. The 201st parenthesis is at 201, while 200 NOTs of four characters
  // each fill 800, putting the next at 801. Incomplete input is reported just past its end, as
  // with 11 for the ten characters of "ID = 1 AND". A bad escape inside a pattern is reported
  // after the ESCAPE clause, at 29, since the escape character is known only then.
  const Bad bad[] = {
      {deepParens, "nawiasy lub NOT zagnieżdżone głębiej niż 200 poziomów (pozycja 201)"},
      {manyNots, "nawiasy lub NOT zagnieżdżone głębiej niż 200 poziomów (pozycja 801)"},
      {"[OPIS] LIKE 'a!b' ESCAPE '!'", "znak ucieczki przed znakiem innym niż %, _ lub on sam (pozycja 29)"},
      {"[OPIS] LIKE 'a' ESCAPE '!!'", "po ESCAPE oczekiwano jednego znaku w apostrofach (pozycja 24)"},
      {"ID = 1.2.3", "niepoprawna liczba 1.2.3 (pozycja 6)"},
      {"ID = 1 AND", "niepełne wyrażenie (pozycja 11)"},
      {"[DOWOD] = 'x' ]", "nieoczekiwany znak ']' (pozycja 15)"},
  };
  for (const Bad& b : bad) {
    try {
      f.ds.setFilter(b.expression);
      ADD_FAILURE() << "accepted " << b.expression.substr(0, 60);
    } catch (const db::Error& e) {
      EXPECT_EQ(e.kind(), db::Error::Kind::Syntax);
      // The message quotes at most the first 100 bytes of the expression, though the position
      // still refers to the full text.
      const std::string shown = b.expression.size() > 100 ? b.expression.substr(0, 100) + "..." : b.expression;
      EXPECT_EQ(std::string(e.what()), "Błąd w wyrażeniu filtru \"" + shown + "\": " + b.message + ".")
          << b.expression.substr(0, 60);
    }
  }
}

TEST(Filter, LongChainsAndHugeNumbersAreEvaluatedWithoutHarm) {
  Fixture f;
  std::string chain = "ID = 0";
  // Every third term tests for ID 3 and the others for 99, so only row 3 can match. The chain is
  // far longer than 200 terms but not nested, so the depth limit does not apply.
  for (int i = 0; i < 29103; ++i) chain += " OR ID = " + std::to_string(i % 3 == 0 ? 3 : 99);
  EXPECT_EQ(f.ids(chain), "3");
  std::string conjunction = "ID > 0";
  for (int i = 0; i < 29103; ++i) conjunction += " AND ID < 4";
  EXPECT_EQ(f.ids(conjunction), "123");
  // Exactly 200 levels, the deepest nesting still accepted.
  const std::string nested = std::string(200, '(') + "ID = 2" + std::string(200, ')');
  EXPECT_EQ(f.ids(nested), "2");
  EXPECT_EQ(f.ids("ID < 10000000000000000000"), "1234");  // 10^19: read as a floating-point number
  EXPECT_EQ(f.ids("ID > -99999999999999999999999"), "1234");
  // The largest signed 64-bit integer, compared here with a floating-point field.
  EXPECT_EQ(f.ids("Stanwn < 9223372036854775807"), "1234");
}
