// The field rules of the bank-statement conversion as tables of cases: the amounts and their accounts by scheme,
// the amounts that stop the conversion, the counterparty's account, the descriptions, the direction and the amount
// handed to the picker, and the look-up of contractors by bank account.
#include <gtest/gtest.h>

#include "BankConversion.h"
#include "FieldRules.h"
#include "sys/environment.h"

namespace {

using imports::ConvertRecord;
using imports::Direction;
using imports::RecordField;
using imports::RecordTexts;

class BankFields : public testing::Test {
 protected:
  BankFields() { sys::setLocale(sys::Locale{"%Y-%m-%d", ','}); }
  ~BankFields() override { sys::resetLocale(); }
  const imports::AccountPrefixes prefixes{"201", "200", "130"};
};

struct AmountCase {
  const char* name;
  int scheme;
  const char* amount;
  const char* credit;
  std::optional<double> kwota;
  const char* wn;
  const char* ma;
  Direction direction;
  int nonNumeric;
};

TEST_F(BankFields, AmountsGiveTheirAccountsByTheirSign) {
  const AmountCase cases[] = {
      {"paid out, blanks and a decimal comma", 1, "-1 234,56", "", 1234.56, "201-", "130-", Direction::PaidOut, 0},
      {"payment service paid out", 9, "-1 234,56", "", 1234.56, "201-", "240-", Direction::PaidOut, 0},
      {"payment service received", 7, "99,90", "", 99.9, "240-", "200-", Direction::Received, 0},
      {"decimal point and a currency", 1, "12.50 PLN", "", 12.5, "130-", "200-", Direction::Received, 0},
      {"no-break blanks, currency in front", 1, "zł -1\u00A0234\u202F567,89", "", 1234567.89, "201-", "130-",
       Direction::PaidOut, 0},
      {"a plus sign", 1, "+7", "", 7.0, "130-", "200-", Direction::Received, 0},
      {"zero", 1, "0.00", "", 0.0, "130-", "200-", Direction::None, 0},
      {"a no-break blank between the groups", 5, "1\u00A0234,56", "", 1234.56, "130-", "200-", Direction::Received,
       0},
      {"blanks at the ends, currency after", 10, " -1 234,56 PLN ", "", 1234.56, "201-", "130-", Direction::PaidOut,
       0},
      {"starts with a point", 1, "PLN .5", "", std::nullopt, "", "", Direction::Received, 1},
      {"scheme 4, only the debit", 4, "-100,00", "", 100.0, "201-", "130-", Direction::PaidOut, 0},
      {"scheme 4, only the credit", 4, "", "250,00", 250.0, "130-", "200-", Direction::Received, 0},
      {"scheme 4 credit never uses 240", 8, "-10", "50", 50.0, "130-", "200-", Direction::Received, 0},
  };
  for (const AmountCase& c : cases) {
    SCOPED_TRACE(c.name);
    const imports::RecordFields f =
        ConvertRecord({"2019-06-03", "", "", "", c.amount, c.credit, ""}, c.scheme, prefixes);
    EXPECT_FALSE(f.failure.has_value());
    ASSERT_EQ(f.item.kwota.has_value(), c.kwota.has_value());
    if (c.kwota) {
      EXPECT_DOUBLE_EQ(*f.item.kwota, *c.kwota);
    }
    EXPECT_EQ(f.item.wnPrzychod, c.wn);
    EXPECT_EQ(f.item.maRozchod, c.ma);
    EXPECT_EQ(imports::DirectionOf(f, c.scheme), c.direction);
    EXPECT_EQ(static_cast<int>(f.nonNumeric.size()), c.nonNumeric);
  }
}

// The whole text of an amount column goes to the reader once the blanks at its ends and the currency are dropped:
// blanks inside the number meet the reader's group rule, a letter inside the number, a third decimal or an amount
// beyond the limit refuses it, and so does a record without any amount or a date that is no calendar day, whole
// (checked first).
TEST_F(BankFields, ADateOrAnAmountTheReadersRefuseStopsAtItsField) {
  const std::string mark = "\xEF\xBF\xBD";  // a control character the line reader found between two digits
  const struct {
    int scheme;
    std::string date;
    std::string amount;
    std::string credit;
    RecordField field;
    std::string kept;
    text::AmountFault fault;
  } cases[] = {
      // a point as thousands mark before the decimal comma
      {1, "2019-06-03", "1.234,56", "", RecordField::Amount, "1.234,56", text::AmountFault::NotANumber},
      {1, "2019-06-03", "1.2.3", "", RecordField::Amount, "1.2.3", text::AmountFault::NotANumber},
      {1, "2019-06-03", "-", "", RecordField::Amount, "-", text::AmountFault::NotANumber},
      {1, "2019-06-03", "zł .", "", RecordField::Amount, ".", text::AmountFault::NotANumber},
      {1, "2019-06-03", "-1E15", "", RecordField::Amount, "-1E15", text::AmountFault::NotANumber},
      {1, "2019-06-03", "1 2O0,00", "", RecordField::Amount, "1 2O0,00", text::AmountFault::NotANumber},
      {5, "2019-06-03", "12 34", "", RecordField::Amount, "12 34", text::AmountFault::NotANumber},
      {5, "2019-06-03", "12\t34", "", RecordField::Amount, "12\t34", text::AmountFault::NotANumber},
      {10, "2019-06-03", "1 23,45", "", RecordField::Amount, "1 23,45", text::AmountFault::NotANumber},
      {10, "2019-06-03", "12" + mark + "34", "", RecordField::Amount, "12" + mark + "34",
       text::AmountFault::NotANumber},
      {1, "2019-06-03", "12,345", "", RecordField::Amount, "12,345", text::AmountFault::TooManyDecimals},
      {1, "2019-06-03", "70 000 000 000 000,01", "", RecordField::Amount, "70 000 000 000 000,01",
       text::AmountFault::BeyondLimit},
      {1, "2019-06-03", "12,50 EUR", "", RecordField::Amount, "12,50 EUR", text::AmountFault::NotANumber},
      {4, "2019-06-03", "", "1,2,3", RecordField::Credit, "1,2,3", text::AmountFault::NotANumber},
      {4, "2019-06-03", "", "BRAK", RecordField::Credit, "BRAK", text::AmountFault::NotANumber},
      {1, "2019-06-03", "10", "--", RecordField::Credit, "--", text::AmountFault::NotANumber},
      // No amount at all: the column as read is quoted.
      {5, "2019-06-03", "", "", RecordField::Amount, "", text::AmountFault::Empty},
      {10, "2019-06-03", " \xC2\xA0\t ", "", RecordField::Amount, "\xC2\xA0", text::AmountFault::Empty},
      {5, "2019-06-03", "PLN", "", RecordField::Amount, "PLN", text::AmountFault::Empty},
      {4, "2019-06-03", "zł", "\r", RecordField::Amount, "zł", text::AmountFault::Empty},
      {1, "2026-02-30", "10", "", RecordField::Date, "2026-02-30", text::AmountFault::None},
      {1, "2026-13-01", "10", "", RecordField::Date, "2026-13-01", text::AmountFault::None},
      {1, "31.04.2019", "10", "", RecordField::Date, "31.04.2019", text::AmountFault::None},
      {1, "2019/06/03", "10", "", RecordField::Date, "2019/06/03", text::AmountFault::None},
      {1, "3.6.2019", "10", "", RecordField::Date, "3.6.2019", text::AmountFault::None},
      {5, "", "10", "", RecordField::Date, "", text::AmountFault::None},
      {10, "  ", "10", "", RecordField::Date, "", text::AmountFault::None},
      {5, "2019-06-03xyz", "10", "", RecordField::Date, "2019-06-03xyz", text::AmountFault::None},
      {10, "2019-06-03 25:00", "10", "", RecordField::Date, "2019-06-03 25:00", text::AmountFault::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date + " " + c.amount + " / " + c.credit);
    const imports::RecordFields f = ConvertRecord({c.date, "OPIS", "", "", c.amount, c.credit, ""}, c.scheme, prefixes);
    ASSERT_TRUE(f.failure.has_value());
    EXPECT_EQ(f.failure->field, c.field);
    EXPECT_EQ(f.failure->text, c.kept);
    EXPECT_EQ(f.failure->fault, c.fault);
    // The fields before the failing step are filled.
    EXPECT_EQ(f.item.dataTr, c.field == RecordField::Date ? c.kept : c.date);
    if (c.field != RecordField::Date) {
      EXPECT_EQ(f.item.opis1, "OPIS");
    }
  }
  // Dates the staging list reads: year first, day first, with the time of day after them (which goes).
  const std::pair<const char*, const char*> dates[] = {{"2019-06-03", "2019-06-03"},
                                                       {"03.06.2019", "03.06.2019"},
                                                       {" 29-02-2024 ", "29-02-2024"},
                                                       {"2019-06-03 12:00", "2019-06-03"},
                                                       {"03.06.2019 23:59:59", "03.06.2019"}};
  for (const auto& [date, stored] : dates) {
    SCOPED_TRACE(date);
    EXPECT_TRUE(imports::StatementDateTaken(date));
    const imports::RecordFields f = ConvertRecord({date, "", "", "", "1", "", ""}, 1, prefixes);
    EXPECT_FALSE(f.failure);
    EXPECT_EQ(f.item.dataTr, stored);
  }
}

// Each refusal says its true reason first and ends with what became of the file.
TEST_F(BankFields, ARefusalSaysItsTrueReasonFirst) {
  namespace texts = imports::ConversionTexts;
  EXPECT_EQ(texts::NotANumber("1.234,56"),
            "\"1.234,56\" nie jest poprawną liczbą.\r\rProblem podczas zamiany pola tekstowego na liczbę\r\r"
            "- Usuń rekord nagłówkowy\r- Usuń nieprawidłowy rekord\r- Zmień kolumnę odpowiadającą za kwotę transakcji\r"
            "- Ponownie wykonaj operację przenoszenia danych do bazy banku");
  const struct {
    imports::RecordFields::Text field;
    std::string first;  // the message begins so
  } cases[] = {
      {{RecordField::Amount, "-1E15", text::AmountFault::NotANumber}, "\"-1E15\" nie jest poprawną liczbą.\r"},
      {{RecordField::Amount, "12,345", text::AmountFault::TooManyDecimals},
       "\"12,345\" : Kwota może mieć najwyżej dwa miejsca po przecinku.\r"},
      {{RecordField::Amount, "70000000000000,01", text::AmountFault::BeyondLimit},
       "\"70000000000000,01\" : Kwota nie może przekroczyć 70 000 000 000 000,00.\r"},
      // A heading's amount: the message the invoice list gives for a text that is no amount.
      {{RecordField::Amount, "KWOTA", text::AmountFault::NotANumber},
       imports::RuleTexts::AmountRefused("KWOTA", text::AmountFault::NotANumber)},
      {{RecordField::Date, "2026-02-30"}, imports::RuleTexts::DateRefused("2026-02-30")},
      // A first record without an amount: a heading line, or the wrong amount column.
      {{RecordField::Amount, "", text::AmountFault::Empty},
       imports::RuleTexts::AmountNotNumeric("") +
           "\r\rPierwszy zapis nie ma kwoty: to wiersz nagłówkowy albo wybrano niewłaściwą kolumnę kwoty."},
      {{RecordField::Date, ""}, imports::RuleTexts::DateWarning("") + "\r\rBrak daty."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field.text);
    const std::string message = texts::Refusal(c.field, 0);
    EXPECT_EQ(message.substr(0, c.first.size()), c.first);
    EXPECT_EQ(message.find("nie jest poprawną liczbą") != std::string::npos,
              c.field.fault == text::AmountFault::NotANumber && c.field.text != "KWOTA");
    EXPECT_TRUE(message.ends_with(imports::RuleTexts::FileRefusedTail));
  }
  // A later record without an amount is no heading: its amount column is empty.
  EXPECT_EQ(texts::Refusal({RecordField::Amount, "PLN", text::AmountFault::Empty}, 3),
            imports::RuleTexts::AmountNotNumeric("PLN") +
                "\r\rZapis nie ma kwoty: jej pole jest puste albo zawiera tylko odstępy lub nazwę waluty." +
                imports::RuleTexts::FileRefusedTail);
}

// A statement is checked whole before anything is converted: its first refused record, the first, a middle or the
// last, a record without an amount among them (as the first, a heading line).
TEST_F(BankFields, TheStatementIsRefusedAtItsFirstBadRecordOrItsHeading) {
  using Records = std::vector<RecordTexts>;
  const RecordTexts good{"2019-06-03", "OPIS", "", "", "-1 234,56", "", ""};
  const RecordTexts heading{"DATA", "OPIS", "", "", "KWOTA", "", ""};
  const RecordTexts noAmount{"2019-06-03", "OPIS", "", "", "", "", ""};
  const RecordTexts currencyAlone{"2019-06-03", "OPIS", "", "", "PLN", "", ""};
  const RecordTexts noDate{"", "OPIS", "", "", "5,00", "", ""};
  const RecordTexts bad{"2019-06-04", "", "", "", "1e3", "", ""};
  EXPECT_FALSE(imports::StatementRefusal({good, good}, 5));
  EXPECT_FALSE(imports::StatementRefusal({}, 5));
  const struct {
    const char* name;
    Records records;
    std::size_t record;
    RecordField field;
    const char* text;
  } cases[] = {
      {"a heading line", {heading, good}, 0, RecordField::Date, "DATA"},
      {"a heading whose amount column is its date column",
       {{"KWOTA", "OPIS", "", "", "KWOTA", "", ""}, good},
       0,
       RecordField::Date,
       "KWOTA"},
      {"a heading with a date", {{"2019-06-03", "OPIS", "", "", "KWOTA", "", ""}, good}, 0, RecordField::Amount,
       "KWOTA"},
      {"a first record without an amount", {noAmount, good}, 0, RecordField::Amount, ""},
      {"the second record", {good, bad, heading}, 1, RecordField::Amount, "1e3"},
      {"a middle record without an amount", {good, noAmount, good}, 1, RecordField::Amount, ""},
      {"the last record with the currency alone", {good, good, currencyAlone}, 2, RecordField::Amount, "PLN"},
      {"the last record without a date", {good, good, noDate}, 2, RecordField::Date, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto refusal = imports::StatementRefusal(c.records, 5);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->record, c.record);
    EXPECT_EQ(refusal->field.field, c.field);
    EXPECT_EQ(refusal->field.text, c.text);
  }
}

// The amounts of a statement go through the one amount reader: a comma or a point before the grosze whatever the
// system's separator, no exponent, no part of a grosz, nothing beyond 70 000 000 000 000,00.
TEST_F(BankFields, AmountsGoThroughTheOneAmountReaderWhateverTheLocale) {
  EXPECT_EQ(imports::ParseDotDecimal(""), 0.0);
  EXPECT_EQ(imports::ParseDotDecimal(" -12.5"), -12.5);
  EXPECT_EQ(imports::ParseDotDecimal("1e3"), std::nullopt);
  EXPECT_EQ(imports::ParseDotDecimal("12,5"), std::nullopt);
  EXPECT_EQ(imports::ParseDotDecimal("abc"), std::nullopt);
  for (const char sep : {',', '.'}) {
    sys::setLocale(sys::Locale{"%Y-%m-%d", sep});
    EXPECT_EQ(imports::AmountNumber("-1234,56"), -1234.56);
    EXPECT_EQ(imports::AmountNumber("-1234.56"), -1234.56);
    EXPECT_EQ(imports::AmountNumber("12,345"), std::nullopt);
    EXPECT_EQ(imports::AmountOf("1000000000000000.01").fault, text::AmountFault::BeyondLimit);
  }
}

// The footers add the items with their signs: money paid out (the bank's own account on the credit side) is
// negative.
TEST_F(BankFields, TheSignOfAnItemFollowsTheBanksSide) {
  EXPECT_EQ(imports::SignedItemAmount(1500, "130-", "200-LAKA", "130"), 1500);
  EXPECT_EQ(imports::SignedItemAmount(800, "201-ZURAW", "130-01", "130"), -800);
  EXPECT_EQ(imports::SignedItemAmount(12.5, "240-", "200-", "130"), 12.5);
  EXPECT_EQ(imports::SignedItemAmount(12.5, "201-", "240-", "130"), -12.5);
  EXPECT_EQ(imports::SignedItemAmount(5, "", "", "130"), 5);
}

TEST_F(BankFields, TheCounterpartysAccount) {
  const struct {
    int scheme;
    const char* text;
    const char* account;
  } cases[] = {
      {1, "12102043910000630200123456", "12 1020 4391 0000 6302 0012 3456"},
      {1, "PL12 1020 4391 0000 6302 0012 3456", "12 1020 4391 0000 6302 0012 3456"},
      {1, "12 1020 4391 0000 6302 0012 3456", "12 1020 4391 0000 6302 0012 3456"},
      {1, "1210204391000063020012345", ""},         // 25 digits
      {1, "RACH. 12102043910000630200123456", ""},  // a blank left in front: 27 characters
      {1, "12 1020 4391", ""},                      // short
      {2, "12 1020 4391 0000 6302 0012 3456", ""},  // scheme 2 without "[RK:]"
      {2, "[RK:]12 1020 4391 0000 6302 0012 3456 [NK:]ALFA SP. Z O.O. 35-001 RZESZÓW",
       "12 1020 4391 0000 6302 0012 3456"},
      {2, "[RK:]12102043910000630200123456", "12 1020 4391 0000 6302 0012 3456"},
      {2, "[RK:]12 1020 4391 0000 6302 0012 3456[NK:]X", ""},  // the cut takes one character too few
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(imports::CounterpartyAccount(c.text, c.scheme), c.account);
  }
}

TEST_F(BankFields, DescriptionsInUpperCaseAndSchemeTwosName) {
  const imports::RecordFields tagged =
      ConvertRecord({"2019-06-03", "przelew [NK:]Łukasz żółw", "opis [NK:]2", "ąę", "1", "", ""}, 2, prefixes);
  EXPECT_EQ(tagged.item.opis1, "ŁUKASZ ŻÓŁW");
  EXPECT_EQ(tagged.item.opis2, "OPIS [NK:]2");
  EXPECT_EQ(tagged.item.opis3, "ĄĘ");
  EXPECT_EQ(ConvertRecord({"2019-06-03", "a [NK:]b", "", "", "1", "", ""}, 1, prefixes).item.opis1, "A [NK:]B");
}

TEST_F(BankFields, ThePickerGetsTheSignedAmountAndTheSide) {
  const auto picker = [this](int scheme, const char* amount, const char* credit) {
    return imports::PickerAmountOf(ConvertRecord({"2019-06-03", "", "", "", amount, credit, ""}, scheme, prefixes),
                                   scheme);
  };
  ASSERT_TRUE(picker(1, "-12,50", ""));
  EXPECT_EQ(picker(1, "-12,50", "")->amount, -12.5);
  EXPECT_EQ(picker(1, "-12,50", "")->side, 0);
  EXPECT_EQ(picker(1, "12,50", "")->side, 1);
  EXPECT_EQ(picker(4, "", "7")->amount, 7.0);
  EXPECT_EQ(picker(4, "", "7")->side, 1);
  EXPECT_EQ(picker(4, "-3", "")->side, 0);
  EXPECT_FALSE(picker(1, "0.00", ""));
}

TEST(BankAccountLookup, TheFirstContractorInTheRegistersOrderAndAccountsStoredOnTheWay) {
  imports::BankAccountLookup lookup;
  lookup.add("ALFA", "11 1111");
  lookup.add("BETA", "22 2222");
  lookup.add("GAMMA", "11 1111");
  lookup.add("PUSTY", "");
  EXPECT_EQ(lookup.find("11 1111"), "ALFA");
  EXPECT_EQ(lookup.find("22 2222"), "BETA");
  EXPECT_EQ(lookup.find(""), std::nullopt);
  EXPECT_EQ(lookup.find("33 3333"), std::nullopt);
  lookup.change("ALFA", "33 3333");
  EXPECT_EQ(lookup.find("11 1111"), "GAMMA");
  EXPECT_EQ(lookup.find("33 3333"), "ALFA");
  lookup.change("PUSTY", "11 1111");
  EXPECT_EQ(lookup.find("11 1111"), "GAMMA");
  lookup.change("GAMMA", "");
  EXPECT_EQ(lookup.find("11 1111"), "PUSTY");
}

TEST(BankItemRows, TextsAreCutToTheirFieldsInCharacters) {
  imports::StatementItem item;
  item.opis1 = std::string(60, 'A');
  for (int i = 0; i < 60; ++i) item.opis1 += "Ż";
  item.opis2 = "KRÓTKI";
  item.kwota = 12.5;
  const db::TableDef work = imports::WorkTableLayout();
  const std::vector<db::Value> row = imports::ItemRow(7, item, work);
  ASSERT_EQ(row.size(), work.fields.size());
  EXPECT_EQ(row[0].asInteger(), 7);
  EXPECT_EQ(
      row[4].asString(), std::string(60, 'A') + [] {
        std::string s;
        for (int i = 0; i < 40; ++i) s += "Ż";
        return s;
      }());
  EXPECT_EQ(row[5].asString(), "KRÓTKI");
  EXPECT_TRUE(row[2].isNull());
  EXPECT_EQ(row[7].asFloat(), 12.5);
  EXPECT_EQ(work.fields[8].size, 50);
  EXPECT_EQ(imports::StagingTableLayout().fields[8].size, 40);
  EXPECT_EQ(imports::StagingTableLayout().fileName, "BankImp30.db");
}

}  // namespace

// The contractor picker starts on the contractor an item names: by its short name, by its full name (whole words,
// letter case and Polish letters aside), or by its bank account among the digits of a description.
TEST(ContractorNamedByItem, ThePickerStartsOnTheContractorTheItemNames) {
  db::Dataset register_;
  register_.setFields(
      {db::str("SYMBOLKL", 14), db::str("NAZWASKR", 50), db::str("NAZWA1", 120), db::str("PRZELRACH", 32)});
  register_.createDataSet();
  const auto add = [&](const char* symbol, const char* shortName, const char* name, const char* account) {
    register_.append();
    register_.setField("SYMBOLKL", db::Value(symbol));
    register_.setField("NAZWASKR", db::Value(shortName));
    register_.setField("NAZWA1", db::Value(name));
    register_.setField("PRZELRACH", db::Value(account));
    register_.post();
  };
  add("ABC", "ABC", "", "");  // too short a name to find anyone by
  add("LAKA", "Łąka Sp. z o.o.", "Łąka Spółka z ograniczoną odpowiedzialnością", "");
  add("KOW", "KOWAL", "KOWALSKI JAN", "");
  add("ZURAW", "ŻURAW", "", "33 1140 2004 0000 3102 7654 3210");
  using Descriptions = std::vector<std::string>;
  EXPECT_EQ(imports::ContractorNamedByItem(register_, Descriptions{"ŁĄKA SP. Z O.O.", "FV 12", ""}, ""), "LAKA");
  EXPECT_EQ(imports::ContractorNamedByItem(register_, Descriptions{"PRZELEW OD KOWALSKI JAN", "", ""}, ""), "KOW");
  EXPECT_EQ(
      imports::ContractorNamedByItem(register_, Descriptions{"ZAPŁATA", "RACH. 33114020040000310276543210", ""}, ""),
      "ZURAW");
  EXPECT_EQ(
      imports::ContractorNamedByItem(register_, Descriptions{"ZAPŁATA", "", ""}, "33 1140 2004 0000 3102 7654 3210"),
      "ZURAW");
  EXPECT_EQ(imports::ContractorNamedByItem(register_, Descriptions{"OPŁATA ABC", "", ""}, ""), std::nullopt);
  // The register's own filter does not hide anyone from the search.
  register_.setFilter("[SYMBOLKL] = 'ABC'");
  register_.setFiltered(true);
  EXPECT_EQ(imports::ContractorNamedByItem(register_, Descriptions{"ŻURAW", "", ""}, ""), "ZURAW");
}
