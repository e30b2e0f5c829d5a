// Field values: null apart from zero and empty text, conversions that never throw, and the conversion of an
// assigned value to a field's type (width cut in characters, empty text to null, range and format errors).
#include <gtest/gtest.h>

#include "db/error.h"
#include "db/value.h"

using db::FieldDef;
using db::FieldType;
using db::Value;

// Each typed read of a null gives the same result as reading an empty value, so a caller that must
// tell null from zero or "" has to ask isNull() or compare values before converting.
TEST(Value, NullIsItsOwnValueAndReadsAsTheEmptyValueOfEachType) {
  const Value null;
  EXPECT_TRUE(null.isNull());
  EXPECT_FALSE(Value(0).isNull());
  EXPECT_FALSE(Value("").isNull());
  EXPECT_NE(null, Value(0));
  EXPECT_NE(null, Value(""));
  EXPECT_EQ(null.asString(), "");
  EXPECT_EQ(null.asFloat(), 0.0);
  EXPECT_EQ(null.asInteger(), 0);
  EXPECT_FALSE(null.asBoolean());
}

// These conversions give a result for any text: "abc" reads as 0.0 here, while db::fieldValue
// throws InvalidValue for the same text going into a float field.
TEST(Value, ConversionsBetweenKinds) {
  EXPECT_EQ(Value(1234.5).asString(), "1234.5");
  // In binary floating point the sum is 0.30000000000000004, so the text must be made with fewer
  // digits than an exact round trip needs.
  EXPECT_EQ(Value(0.1 + 0.2).asString(), "0.3");
  // Standard formatting keeps the sign of a negative zero and would give "-0".
  EXPECT_EQ(Value(-0.0).asString(), "0");
  EXPECT_EQ(Value(42).asString(), "42");
  EXPECT_EQ(Value(true).asString(), "True");
  EXPECT_EQ(Value(text::Date{2019, 3, 31}).asString(), "2019-03-31");
  EXPECT_EQ(Value("12,5").asFloat(), 12.5);
  EXPECT_EQ(Value("12.5").asFloat(), 12.5);
  EXPECT_EQ(Value("abc").asFloat(), 0.0);
  // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3, where rounding to even would give
  // 2 and -2.
  EXPECT_EQ(Value(2.5).asInteger(), 3);
  EXPECT_EQ(Value(-2.5).asInteger(), -3);
  EXPECT_EQ(Value(" 17 ").asInteger(), 17);
  EXPECT_TRUE(Value("True").asBoolean());
  EXPECT_TRUE(Value("t").asBoolean());
  EXPECT_FALSE(Value("False").asBoolean());
  EXPECT_EQ(Value("2019-03-31").asDate(), (text::Date{2019, 3, 31}));
  EXPECT_EQ(Value(5), Value(5.0));  // numbers compare by value
}

// One conversion: `in` assigned to `field` must give `out`. The name becomes the suffix of the
// test's name, so it has to be unique and made of letters and digits.
struct FieldCase {
  const char* name;
  FieldDef field;
  Value in;
  Value out;
};

class FieldValueCase : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldValueCase, ConvertsToTheFieldsType) {
  const auto& c = GetParam();
  EXPECT_EQ(db::fieldValue(c.field, c.in, "T.db"), c.out);
}

// The width counts characters: "Żółwi" is 5 characters but 8 bytes in UTF-8, and a cut at 5 bytes
// would split the "ł". A memo field ignores its width, so all ten digits stay with a width of 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldValueCase,
    testing::Values(FieldCase{"TextCutToWidthInCharacters", db::str("S", 5), Value("Żółwik mały"), Value("Żółwi")},
                    FieldCase{"EmptyTextIsNull", db::str("S", 5), Value(""), Value()},
                    FieldCase{"NumberIntoText", db::str("S", 10), Value(12.5), Value("12.5")},
                    FieldCase{"MemoIsNotCut", db::memo("M", 5), Value("0123456789"), Value("0123456789")},
                    FieldCase{"TextIntoInteger", db::i32("I"), Value("-17"), Value(-17)},
                    FieldCase{"FloatIntoIntegerRounds", db::i32("I"), Value(2.5), Value(3)},
                    FieldCase{"EmptyTextIntoIntegerIsNull", db::i32("I"), Value(""), Value()},
                    FieldCase{"TextWithCommaIntoFloat", db::flt("F"), Value("1234,56"), Value(1234.56)},
                    FieldCase{"TextWithPointIntoFloat", db::flt("F"), Value("1234.56"), Value(1234.56)},
                    FieldCase{"DisplayFormWithDigitGroupsIntoFloat", db::flt("F"), Value("-1 000,50"), Value(-1000.5)},
                    FieldCase{"NoBreakDigitGroupsIntoFloat", db::flt("F"), Value("12\u00a0345\u00a0678,9"),
                              Value(12345678.9)},
                    FieldCase{"IntegerIntoFloat", db::flt("F"), Value(7), Value(7.0)},
                    FieldCase{"TextIntoBoolean", db::boolean("B"), Value("True"), Value(true)},
                    FieldCase{"ZeroIntoBoolean", db::boolean("B"), Value(0), Value(false)},
                    FieldCase{"IsoTextIntoDate", db::date("D"), Value("2019-02-28"), Value(text::Date{2019, 2, 28})},
                    FieldCase{"Int16Limit", db::i16("S"), Value(32767), Value(32767)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldValue, RefusesValuesThatDoNotFitNamingFieldAndTable) {
  struct Bad {
    FieldDef field;
    Value in;
  };
  // Numbers are refused, not wrapped or clamped: 40000 is past the 16-bit limit of 32767, and 3e10
  // past the 32-bit limit of 2147483647. Converting such a double to a narrower integer is
  // undefined in C++, so the range has to be checked first.
  const Bad cases[] = {{db::i16("KSIEGN"), Value(40000)},
                       {db::i32("LP"), Value("12a")},
                       {db::flt("KWOTA"), Value("abc")},
                       {db::flt("KWOTA"), Value("1 000 x")},  // a blank groups digits only
                       {db::flt("KWOTA"), Value("1 000,50 ,5")},
                       {db::boolean("CHECKROZL"), Value("maybe")},
                       {db::date("TerminDat"), Value("2019-02-30")},
                       {db::date("TerminDat"), Value(3000000)},  // a day count past 9999-12-31
                       {db::date("TerminDat"), Value(-693594)},  // before 0001-01-01
                       {db::date("TerminDat"), Value(1e300)},
                       {db::i32("LP"), Value(3e10)}};
  for (const auto& c : cases) {
    try {
      db::fieldValue(c.field, c.in, "Notyqj.db");
      // Reached only when nothing was thrown; the failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted " << c.in << " for " << c.field.name;
    } catch (const db::Error& e) {
      EXPECT_EQ(e.kind(), db::Error::Kind::InvalidValue);
      // Only the presence of the field and table names is checked, so the message can be reworded
      // freely around them.
      EXPECT_NE(std::string(e.what()).find(c.field.name), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("Notyqj.db"), std::string::npos) << e.what();
    }
  }
}

TEST(Schema, FieldListsAndTableNames) {
  // The blank after a semicolon is not part of the name that follows.
  EXPECT_EQ(db::splitFieldList("KONTO; SORTR;NRTRANS;DATAD"),
            (std::vector<std::string>{"KONTO", "SORTR", "NRTRANS", "DATAD"}));
  // An empty list has no fields, not one field with an empty name.
  EXPECT_TRUE(db::splitFieldList("").empty());
  EXPECT_EQ(db::tableNameOf("Notyqj.db"), "Notyqj");
  EXPECT_EQ(db::tableNameOf("dir/Z1_Inne_RZiS_K.db"), "Z1_Inne_RZiS_K");
  db::TableDef def{"T.db", {db::str("SYMBOL", 20), db::flt("Stanwn")}, {}};
  // Names match without regard to case and positions count from 0; -1 means no such field, so
  // check for it before using the result as an index.
  EXPECT_EQ(def.fieldIndex("stanWN"), 1);
  EXPECT_EQ(def.fieldIndex("nope"), -1);
}
