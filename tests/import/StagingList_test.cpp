// The statement staging lists as plain code: the cash and exchange files read field by field with their account
// rules, a whole file checked before the list is replaced, the lists made and edited as real table files (also
// with writes made to fail), the dates of the items, and the posting lines an import adds to a document and takes
// back when it cannot finish.
#include "StagingList.h"

#include <gtest/gtest.h>

#include "PlainNumbers.h"
#include "TempFolder.h"
#include "db/dataset.h"
#include "db/faults.h"
#include "db/table.h"
#include "CompanyYear.h"
#include "ImportFile.h"
#include "db/error.h"
#include "dbtest.h"
#include "qjTables.h"
#include "sys/files.h"
#include "text/encoding.h"

namespace {

using imports::FileItem;
using imports::StagingKind;
using Rows = std::vector<std::string>;

// ---- the file's fields and the account rules ------------------------------------------------------------------

struct LineCase {
  // The generator at the end of the suite turns this into the last part of the test's name, so it
  // has to be unique and made of letters, digits or underscores, as GoogleTest demands.
  const char* name;
  StagingKind kind;
  const char* line;
  // DokumentKPW|DataTr|Opis1|Kwota|Opis2|WN|MA ("-" for none), or "" for no item.
  const char* item;
};

// Flattens an item into one line so that a failed comparison shows all its fields at once. A
// missing item gives "", which no real item can give, since even an item of empty fields still has
// its six separators.
std::string Shown(const std::optional<FileItem>& item) {
  if (!item) return "";
  const auto or_ = [](const std::string& s) { return s.empty() ? std::string("-") : s; };
  // An empty text and a missing amount both print as "-", while an amount of zero prints as "0",
  // so the ZERO case proves that 0 is a value and not an absent amount. The order puts the amount
  // before Opis2, unlike the order in which FileItem is initialised.
  return or_(item->document) + "|" + or_(item->dataTr) + "|" + or_(item->opis1) + "|" +
         (item->kwota ? testnum::generalText(*item->kwota, 15) : std::string("-")) + "|" + or_(item->opis2) + "|" +
         or_(item->wnPrzychod) + "|" + or_(item->maRozchod);
}

class StatementLine : public testing::TestWithParam<LineCase> {};

// The base account depends on the kind: "100" becomes "100-" in the cash results, and "130"
// becomes "130-05" in the exchange ones, beside the 750-02 or 751-04 of the other side.
TEST_P(StatementLine, GivesItsItemByTheWindowsRule) {
  const LineCase& c = GetParam();
  const imports::LineResult r =
      imports::ReadStatementLine(c.line, 1, c.kind, c.kind == StagingKind::Cash ? "100" : "130", ',');
  // Checked for the cases without an item too: a line with no semicolon, or with nothing but empty
  // fields, is passed over and not counted as a wrong amount.
  EXPECT_FALSE(r.badAmount);
  EXPECT_EQ(Shown(r.item), c.item);
}

// The sign is spent on choosing the side and the amount is kept without it. For cash, KW2 with
// -100 gives 100 on the debit side, where a KP receipt would go, and KP3 with -5,5 gives 5.5 on
// the credit side; zero goes to the credit side even for a KP. For exchange, -12,50 and 0,00 both
// give 130-05 and 750-02, and 0,01 already gives 751-04 and 130-05. The widths count characters,
// not bytes: ŻÓŁĆ takes four of the 60 places of Opis1.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatementLine,
    testing::Values(LineCase{"ReceiptToTheDebitSide", StagingKind::Cash, "KP1;01-02-2019;WPLATA;100;",
                             "KP1|01-02-2019|WPLATA|100|-|100-|-"},
                    LineCase{"PaymentToTheCreditSide", StagingKind::Cash, "KW1;01-02-2019;WYPLATA;100;",
                             "KW1|01-02-2019|WYPLATA|100|-|-|100-"},
                    LineCase{"NegativePaymentToTheDebitSide", StagingKind::Cash, "KW2;01-02-2019;ZWROT;-100;",
                             "KW2|01-02-2019|ZWROT|100|-|100-|-"},
                    LineCase{"NegativeReceiptToTheCreditSide", StagingKind::Cash, "KP3;01-02-2019;KOREKTA;-5,5;",
                             "KP3|01-02-2019|KOREKTA|5.5|-|-|100-"},
                    LineCase{"ZeroToTheCreditSide", StagingKind::Cash, "KP4;01-02-2019;ZERO;0;",
                             "KP4|01-02-2019|ZERO|0|-|-|100-"},
                    LineCase{"NoSemicolonNoItem", StagingKind::Cash, "KP1 01-02-2019 WPLATA 100", ""},
                    LineCase{"BlanksOutOfFieldsOneTwoAndTheEndsOfFour", StagingKind::Cash,
                             " k w 5 ; 01 - 02-2019 ;  opłata  skarbowa ;\t1 234,5 zł ;x y;",
                             "KW5|01-02-2019|  OPŁATA  SKARBOWA |1234.5|X Y|-|100-"},
                    LineCase{"FieldsSixToTenReadNotKept", StagingKind::Cash, "KP6;2019-02-01;A;1;B;6;7;8;9;10;11;12",
                             "KP6|2019-02-01|A|1|B|100-|-"},
                    LineCase{"EmptyFieldsNoItem", StagingKind::Cash, ";; ;;;", ""},
                    LineCase{"LongTextsCutToTheirWidths", StagingKind::Cash,
                             "KP123456789012345678901234;01-02-2019;"
                             "ŻÓŁĆ567890123456789012345678901234567890123456789012345678901234567890;1;"
                             "ĄĘ34567890123456789012345;",
                             "KP123456789012345678|01-02-2019|"
                             "ŻÓŁĆ56789012345678901234567890123456789012345678901234567890|1|ĄĘ345678901234567890|"
                             "100-|-"},
                    LineCase{"ExchangeNegative", StagingKind::Exchange, "NBP1;2019-03-31;RÓŻNICA;-12,50;",
                             "NBP1|2019-03-31|RÓŻNICA|12.5|-|130-05|750-02"},
                    LineCase{"ExchangeZero", StagingKind::Exchange, "NBP2;2019-03-31;R;0,00;",
                             "NBP2|2019-03-31|R|0|-|130-05|750-02"},
                    LineCase{"ExchangeOneGrosz", StagingKind::Exchange, "NBP3;2019-03-31;R;0,01;",
                             "NBP3|2019-03-31|R|0.01|-|751-04|130-05"}),
    [](const auto& info) { return std::string(info.param.name); });

// A semicolon ends a field and does not merely separate two, so the text after the last one
// belongs to no field and a line without any has none.
TEST(StatementFields, AtMostTenAndNothingAfterTheLastSemicolon) {
  // "rest" has no semicolon after it and is dropped, while the empty field between B and C keeps
  // its place; without that the later fields would shift to the left.
  EXPECT_EQ(imports::SplitStatementFields("A;B;;C;rest"), (std::vector<std::string>{"A", "B", "", "C"}));
  // Twelve ended fields go in, and the eleventh and twelfth are dropped.
  EXPECT_EQ(imports::SplitStatementFields("1;2;3;4;5;6;7;8;9;10;11;12;").size(), 10U);
  EXPECT_TRUE(imports::SplitStatementFields("no separator").empty());
}

TEST(StatementFields, AnAmountThroughTheOneAmountReader) {
  // A comma or a point before the grosze, whatever the system's separator; grouping points, letters, a third
  // decimal (a part of a grosz) and exponents are no amount.
  EXPECT_EQ(Shown(imports::ReadStatementLine("KP;2019-02-01;T;12.5;", 1, StagingKind::Cash, "100", ',').item),
            "KP|2019-02-01|T|12.5|-|100-|-");
  // The last argument is the system's decimal separator. It is the point here and the comma above,
  // each time the opposite of the one in the line, and the amount comes out the same.
  EXPECT_EQ(Shown(imports::ReadStatementLine("KP;2019-02-01;T;12,5;", 1, StagingKind::Cash, "100", '.').item),
            "KP|2019-02-01|T|12.5|-|100-|-");
  // A blank is accepted as a grouping mark only in front of full groups of three digits: "1 234,5"
  // is read in the cases above, but "12 34" and "1 23,45" are refused here.
  for (const char* bad : {"1.234,56", "12,5 EUR", "abc", "-", "1e400", "1e3", "0,004", "12,345", "12 34", "1 23,45"}) {
    const imports::LineResult r =
        imports::ReadStatementLine(std::string("KP;2019-02-01;T;") + bad + ";", 1, StagingKind::Cash, "100", ',');
    // The two results go together: a refused amount leaves no item and raises the flag, which is
    // how the caller tells it from a line that merely has nothing to import.
    EXPECT_FALSE(r.item) << bad;
    EXPECT_TRUE(r.badAmount) << bad;
  }
}

// The one date check, on the whole date: a date that gives no calendar day, or none at all, refuses the line (and
// the file, with its place).
TEST(StatementFields, ADateThatIsNoCalendarDayIsRefused) {
  // "2019-06-03XYZ" starts with a good day and is still refused, so the check may not stop after
  // the tenth character. The texts are in capitals because the reader quotes them that way.
  for (const char* bad : {"31-02-2019", "2019-02-30", "D", "2019-3-5", "32.01.2019", "", "2019-06-03XYZ",
                          "01-02-2019XX"}) {
    const imports::LineResult r =
        imports::ReadStatementLine(std::string("KP;") + bad + ";T;1;", 1, StagingKind::Cash, "100", ',');
    EXPECT_FALSE(r.item) << bad;
    // Compared as an optional because the empty date is one of the cases: there badDate must hold
    // an empty text, which differs from holding nothing.
    EXPECT_EQ(r.badDate, std::optional<std::string>(bad)) << bad;
  }
  // The day exists because 2020 is a leap year, and points are accepted between the parts as well
  // as dashes.
  EXPECT_TRUE(imports::ReadStatementLine("KP;29.02.2020;T;1;", 1, StagingKind::Cash, "100", ',').item);
  // The first line is good and its item is given up all the same, because the second line has no
  // calendar day. The message names the file without its folder.
  const imports::FileRead read = imports::ReadStatementFile({{1, "KP1;01-02-2019;A;1;"}, {2, "KP2;30-02-2019;B;2;"}},
                                                            "/tmp/KASA_KP_KW_IMP.CSV", StagingKind::Cash, "100", ',');
  EXPECT_TRUE(read.items.empty());
  EXPECT_EQ(read.error,
            "Plik : KASA_KP_KW_IMP.CSV\rWiersz : 2   Pole : Data\r\r" + imports::StagingTexts::BadDate("30-02-2019"));
}

// The example line in the three code pages a cash program may write.
TEST(StatementFile, TheSameItemFromCp1250Utf8AndMazovia) {
  const std::string line = "KW12/03;15-03-2019;Zakup znaczków;45,50;poczta;\r\n";
  TempFolder folder;
  // The same line in three byte forms. They differ in the one letter ó, which in Mazovia is the
  // byte A2, so the reader has to find the code page from the content.
  const std::vector<std::pair<const char*, std::string>> files{
      {"CP1250", text::toCp1250(line)},
      {"UTF8", line},
      {"MAZOVIA", "KW12/03;15-03-2019;Zakup znaczk\xA2w;45,50;poczta;\r\n"}};
  for (const auto& [name, bytes] : files) {
    const std::string path = folder.file(std::string(name) + "_KP_KW_IMP.CSV");
    sys::writeFileBytes(path, bytes);
    // Decoding happens in readTextLines, before any field is split, so ReadStatementFile works on
    // one form of text whatever the file was written in.
    const imports::FileRead read =
        imports::ReadStatementFile(sys::readTextLines(path), path, StagingKind::Cash, "100", ',');
    ASSERT_EQ(read.error, "") << name;
    // An assertion that stops the test, since the next line takes the first element and would read
    // outside an empty vector.
    ASSERT_EQ(read.items.size(), 1U) << name;
    EXPECT_EQ(Shown(read.items[0]), "KW12/03|15-03-2019|ZAKUP ZNACZKÓW|45.5|POCZTA|-|100-") << name;
  }
}

TEST(StatementFile, EmptyLinesSkippedAndALineWithoutSemicolonMakesNoItem) {
  const std::vector<sys::TextLine> lines{
      {1, "KP1;01-02-2019;A;1;"}, {2, ""}, {3, "   "}, {4, "UWAGA BEZ SEPARATORA"}, {5, "KP2;01-02-2019;B;2;"}};
  const imports::FileRead read = imports::ReadStatementFile(lines, "X_KP_KW_IMP.CSV", StagingKind::Cash, "100", ',');
  EXPECT_EQ(read.error, "");
  ASSERT_EQ(read.items.size(), 2U);
  // Numbered among the non-empty lines.
  EXPECT_EQ(read.items[0].id, 1);
  // The non-empty lines are 1, 4 and 5 of the file, numbered 1, 2 and 3. The line without a
  // semicolon uses up number 2 though it makes no item, so the ids may have gaps.
  EXPECT_EQ(read.items[1].id, 3);
}

// Reading is all or nothing: good lines before and after the bad one yield no items, so the caller
// never holds half a file to put in the list.
TEST(StatementFile, ABadAmountNamesItsLineAndFieldAndGivesNoItems) {
  const std::vector<sys::TextLine> lines{{1, "KP1;01-02-2019;A;1;"},
                                         {2, "KP2;01-02-2019;B;2;"},
                                         {3, "KP3;01-02-2019;C;dwa;"},
                                         {4, "KP4;01-02-2019;D;4;"},
                                         {5, "KP5;01-02-2019;E;5;"}};
  const imports::FileRead read =
      imports::ReadStatementFile(lines, "/tmp/KASA_KP_KW_IMP.CSV", StagingKind::Cash, "100", ',');
  EXPECT_TRUE(read.items.empty());
  // The line number is the one carried by the TextLine, and the value is quoted after conversion
  // to capitals, so "dwa" in the file is "DWA" in the message.
  EXPECT_EQ(read.error, "Plik : KASA_KP_KW_IMP.CSV\rWiersz : 3   Pole : Kwota\r\r" +
                            imports::StagingTexts::BadAmount("DWA", text::AmountFault::NotANumber));
}

// The hostile values of a statement as the first, a middle and the last line of a cash and of an exchange file:
// each refuses the whole file with its line and field, no item read; the values the reader takes, to the grosz.
TEST(StatementFile, HostileValuesRefuseTheFileAtTheirLineOrAreTakenToTheGrosz) {
  const std::string nbsp = "\xC2\xA0";
  // The UTF-8 form of the replacement character U+FFFD, which stands in the message where the line
  // had a NUL.
  const std::string mark = "\xEF\xBF\xBD";
  struct Hostile {
    const char* name;
    std::string line;   // the line, {A} standing for its document symbol
    const char* field;  // "" taken
    std::string shown;  // the value the message quotes
    // Stays None in the rows refused for their date and in the rows that are taken, where it is
    // not looked at.
    text::AmountFault fault = text::AmountFault::None;
  };
  // The NUL row is put together from pieces because a C string literal would end at the NUL and
  // lose the digits after it. The rows with "" as their field are the accepted ones, and there the
  // last text is the expected amount and not a quoted value: "-1 234,56 PLN" is kept as 1234.56,
  // without its sign.
  const Hostile cases[] = {
      {"groups of two", "{A};2019-02-01;T;12 34;", "Kwota", "12 34", text::AmountFault::NotANumber},
      {"a tab between digits", "{A};2019-02-01;T;12\t34;", "Kwota", "12\t34", text::AmountFault::NotANumber},
      {"a short first group", "{A};2019-02-01;T;1 23,45;", "Kwota", "1 23,45", text::AmountFault::NotANumber},
      {"a NUL between digits", std::string("{A};2019-02-01;T;12") + '\0' + "34;", "Kwota", "12" + mark + "34",
       text::AmountFault::NotANumber},
      {"a short line", "{A};2019-02-01;T;", "Kwota", "", text::AmountFault::Empty},
      {"the amount after the last semicolon", "{A};2019-02-01;T;100", "Kwota", "", text::AmountFault::Empty},
      {"a 600-character amount", "{A};2019-02-01;T;" + std::string(600, '1') + ";", "Kwota",
       std::string(600, '1'), text::AmountFault::BeyondLimit},
      {"an empty amount", "{A};2019-02-01;T;;X;", "Kwota", "", text::AmountFault::Empty},
      {"blanks", "{A};2019-02-01;T;  \t ;", "Kwota", "", text::AmountFault::Empty},
      {"PLN alone", "{A};2019-02-01;T; PLN ;", "Kwota", "", text::AmountFault::Empty},
      {"an empty date", "{A};;T;5,00;", "Data", ""},
      {"a date with more after it", "{A};2019-06-03xyz;T;5,00;", "Data", "2019-06-03XYZ"},
      {"a 600-character date", "{A};" + std::string(600, '2') + ";T;5,00;", "Data", std::string(600, '2')},
      {"a no-break blank between the groups", "{A};2019-02-01;T;1" + nbsp + "234,56;", "", "1234.56"},
      {"a currency after", "{A};2019-02-01;T;-1 234,56 PLN;", "", "1234.56"},
      {"a 600-character text", "{A};2019-02-01;" + std::string(600, 'x') + ";7;", "", "7"},
  };
  for (const StagingKind kind : {StagingKind::Cash, StagingKind::Exchange}) {
    const std::string symbol = kind == StagingKind::Cash ? "KW" : "NBP";
    const std::string file = kind == StagingKind::Cash ? "K_KP_KW_IMP.CSV" : "K_NBP_IMP.CSV";
    for (const Hostile& c : cases) {
      // The hostile line takes each of the three places in turn, with plain good lines in the
      // other two, so a reader that checked just the first line or the last would fail.
      for (std::size_t at = 0; at < 3; ++at) {
        SCOPED_TRACE(std::string(c.name) + " as line " + std::to_string(at + 1) + " of " + file);
        std::vector<sys::TextLine> lines;
        for (std::size_t k = 0; k < 3; ++k) {
          std::string line = k == at ? c.line : std::string("{A};2019-02-01;T;1,00;");
          // Gives each line its own document symbol, for example KW1 to KW3. A line without the
          // {A} mark would make find return npos and replace throw, so each row of the table has
          // to contain it.
          line.replace(line.find("{A}"), 3, symbol + std::to_string(k + 1));
          // As the line reader gives the file's bytes.
          lines.push_back({k + 1, sys::splitTextLines(line, sys::Encoding::Utf8).at(0).text});
        }
        const imports::FileRead read = imports::ReadStatementFile(lines, "/tmp/" + file, kind, "130", ',');
        if (*c.field == '\0') {
          ASSERT_EQ(read.error, "");
          // Has to stop the test when it fails, because the element at the hostile line's place is
          // read next.
          ASSERT_EQ(read.items.size(), 3u);
          EXPECT_EQ(testnum::generalText(*read.items[at].kwota, 15), c.shown);
          continue;
        }
        EXPECT_TRUE(read.items.empty());
        const std::string place =
            "Plik : " + file + "\rWiersz : " + std::to_string(at + 1) + "   Pole : " + c.field + "\r\r";
        // The place is compared on its own first, so a wrong line or field name shows up
        // separately from a wrong explanation after it.
        EXPECT_EQ(read.error.substr(0, place.size()), place);
        if (std::string(c.field) == "Data") {
          EXPECT_EQ(read.error.substr(place.size()), imports::StagingTexts::BadDate(c.shown));
        } else {
          // Only the beginning of the explanation is compared, since an amount message may go on:
          // for a line whose amount follows its last semicolon it also quotes the text that was
          // left unread. The date message above has no such addition and is compared to its end.
          const std::string expected = imports::AmountRefusedLine(c.shown, c.fault);
          EXPECT_EQ(read.error.substr(place.size(), expected.size()), expected);
        }
      }
    }
  }
  // A line whose amount stands after its last ";" is told so.
  const imports::FileRead unended = imports::ReadStatementFile({{1, "KP1;01-02-2019;WPLATA;100"}}, "K_KP_KW_IMP.CSV",
                                                              StagingKind::Cash, "100", ',');
  // The third argument is the text after the last semicolon. The amount itself is reported as
  // empty, and this addition tells the user where the 100 went.
  EXPECT_EQ(unended.error, "Plik : K_KP_KW_IMP.CSV\rWiersz : 1   Pole : Kwota\r\r" +
                               imports::StagingTexts::BadAmount("", text::AmountFault::Empty, "100"));
  EXPECT_NE(unended.error.find("Tekst za ostatnim znakiem \";\" (\"100\") nie jest czytany"), std::string::npos);
}

// ---- the list tables ------------------------------------------------------------------------------------------

Rows ListRows(const std::string& folder, StagingKind kind, const std::string& columns) {
  // Reads the list with a query straight from the file, apart from any open Table, so a test sees
  // what was really written. The order by ID makes the rows comparable; columns are joined with
  // "|" and an empty database value reads NULL.
  const std::string file = imports::Variant(kind).tableFile;
  return dbtest::rows(folder + "/" + file, "SELECT " + columns + " FROM " + db::tableNameOf(file) + " ORDER BY ID");
}

TEST(StagingTables, MadeWithTheirLayoutsWhenMissing) {
  TempFolder company;
  for (const StagingKind kind : {StagingKind::Bank, StagingKind::Cash, StagingKind::Exchange}) {
    db::Table t;
    imports::OpenStagingList(t, company.path(), kind);
    EXPECT_TRUE(t.isOpen());
    EXPECT_TRUE(t.isEmpty());
    const db::TableDef def = t.definition();
    EXPECT_EQ(def.fields, imports::StagingLayout(kind).fields);
    // The table is closed before its file is examined from outside.
    t.close();
    EXPECT_EQ(dbtest::integrity(company.file(imports::Variant(kind).tableFile)), "ok");
  }
  const std::vector<db::FieldDef> bank = imports::StagingLayout(StagingKind::Bank).fields;
  // The comparison in the loop takes its expected fields from the same function that may have made
  // the table, so it would not notice a changed layout. These literals fix the position, name and
  // width of some columns.
  EXPECT_EQ(bank[4], db::str("Opis1", 40));
  EXPECT_EQ(bank.back(), db::str("MARozchod", 20));
  const std::vector<db::FieldDef> cash = imports::StagingLayout(StagingKind::Cash).fields;
  EXPECT_EQ(cash[0], db::autoinc("ID"));
  EXPECT_EQ(cash[2], db::str("DokumentKPW", 20));
  EXPECT_EQ(imports::StagingLayout(StagingKind::Exchange).fields[2], db::str("Dokument", 20));
}

// A list whose file is there but cannot be read - truncated to nothing, cut short, or no table file at all - is
// never made anew: the opening raises the damaged table's error and the file stays as it was; the window shows it
// in the program's damaged-table message, "otwarcia" where the table could not be opened.
TEST(StagingTables, ADamagedListIsReportedAndNeverMadeAnew) {
  TempFolder company;
  const std::string path = company.file("KasaImp60.db");
  std::string sound;
  {
    db::Table made;
    imports::OpenStagingList(made, company.path(), StagingKind::Cash);
  }
  sound = sys::readFileBytes(path);
  // Makes sure the file is large enough for the damaged copies cut from it to mean something.
  ASSERT_GT(sound.size(), 4096u);
  for (const dbtest::Damage& d : dbtest::damagesOf(sound)) {
    SCOPED_TRACE(d.name);
    sys::writeFileBytes(path, d.bytes);
    // Declared outside the try block because the handler still asks this table for its file state
    // after the opening has failed.
    db::Table t;
    try {
      imports::OpenStagingList(t, company.path(), StagingKind::Cash);
      // Reached only when the opening did not throw. It records the failure and lets the loop go
      // on to the other kinds of damage.
      ADD_FAILURE() << "opened";
    } catch (const db::Error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Nie można otworzyć zbioru KasaImp60.db: ") + d.reason);
      const bool damaged = t.fileState() == db::Table::FileState::Damaged;
      EXPECT_TRUE(damaged);
      EXPECT_EQ(imports::StagingTexts::ListFailure(e, "KasaImp60.db", damaged),
                DamagedTableMessage(e.what(), "KasaImp60.db"));
    }
    // Compares bytes, not only the error: an opening that repaired or recreated the file would
    // lose what could still be recovered from it.
    EXPECT_EQ(sys::readFileBytes(path), d.bytes);
  }
  // An opening that fails for another reason says "otwarcia", a making that fails "utworzenia".
  const db::Error locked(db::Error::Kind::WriteFailed, "KasaImp60.db", "Zbiór KasaImp60.db jest zablokowany.");
  // With the damage flag false, the kind of the error picks the word: WriteFailed is shown as a
  // failed opening, CannotCreate below as a failed making. The error's own text comes first in
  // both.
  EXPECT_EQ(imports::StagingTexts::ListFailure(locked, "KasaImp60.db", false),
            "Zbiór KasaImp60.db jest zablokowany.\r\rProblem podczas próby otwarcia zbioru : KasaImp60.db");
  const db::Error full(db::Error::Kind::CannotCreate, "KasaImp60.db", "Brak miejsca.");
  EXPECT_EQ(imports::StagingTexts::ListFailure(full, "KasaImp60.db", false),
            "Brak miejsca.\r\rProblem podczas próby utworzenia zbioru : KasaImp60.db");
}

TEST(StagingTables, AFileReplacesTheListWholeAndAFailedWriteKeepsTheOldOne) {
  TempFolder company;
  // The order of the values is id, document, date, Opis1, Opis2, amount, debit and credit account,
  // so the fourth text comes before the amount.
  const std::vector<FileItem> first{{1, "KP1", "01-02-2019", "A", "", 10.0, "100-", ""},
                                    {2, "KW1", "01-02-2019", "B", "X", 20.0, "", "100-"}};
  imports::ReplaceStagingList(company.path(), StagingKind::Cash, first);
  // A fresh list has no item marked (Wyb is 0), and empty texts are stored as NULL, as in Opis2 of
  // the first row.
  EXPECT_EQ(ListRows(company.path(), StagingKind::Cash, "ID, Wyb, DokumentKPW, Kwota, Opis2, WNPrzychod, MARozchod"),
            (Rows{"1|0|KP1|10.0|NULL|100-|NULL", "2|0|KW1|20.0|X|NULL|100-"}));
  {
    // The fault ends with the block, so the reading after it and the next replacement work
    // normally.
    db::faults::ScopedFault full(0, db::faults::Fault::DiskFull);
    EXPECT_THROW(
        imports::ReplaceStagingList(company.path(), StagingKind::Cash, {FileItem{7, "KP7", "", "", "", 7.0, "", ""}}),
        db::Error);
  }
  // The old rows are still there after the failure, so the removal of the old list and the writing
  // of the new one must take effect together or not at all.
  EXPECT_EQ(ListRows(company.path(), StagingKind::Cash, "ID, DokumentKPW"), (Rows{"1|KP1", "2|KW1"}));
  // An empty file empties the list.
  imports::ReplaceStagingList(company.path(), StagingKind::Cash, {});
  EXPECT_TRUE(ListRows(company.path(), StagingKind::Cash, "ID").empty());
  EXPECT_EQ(dbtest::integrity(company.file("KasaImp60.db")), "ok");
}

TEST(StagingTables, MarkingAllAndDeletingAreAllOrNothing) {
  TempFolder company;
  std::vector<FileItem> items;
  for (int id = 1; id <= 5; ++id) items.push_back({id, "KP" + std::to_string(id), "", "", "", 1.0 * id, "100-", ""});
  imports::ReplaceStagingList(company.path(), StagingKind::Exchange, items);
  db::Table t;
  imports::OpenStagingList(t, company.path(), StagingKind::Exchange);
  EXPECT_EQ(t.field("ID").asInteger(), 5);  // opened on the last item
  imports::MarkAll(t, true);
  EXPECT_EQ(imports::MarkedIds(t), (std::vector<long long>{1, 2, 3, 4, 5}));
  {
    db::faults::ScopedFault full(0, db::faults::Fault::IoError);
    // Clearing the marks fails, and all five items stay marked as they were, not some of them
    // cleared.
    EXPECT_THROW(imports::MarkAll(t, false), db::Error);
  }
  EXPECT_EQ(imports::MarkedIds(t).size(), 5U);
  {
    db::faults::ScopedFault full(0, db::faults::Fault::DiskFull);
    EXPECT_THROW(imports::DeleteItems(t, {2, 4}), db::Error);
  }
  EXPECT_EQ(t.recordCount(), 5);
  // Item 9 does not exist. It is ignored without an error, and the result counts the rows really
  // deleted: 2, not the 3 asked for.
  EXPECT_EQ(imports::DeleteItems(t, {2, 4, 9}), 2);
  t.close();
  // The survivors keep their ids and their marks; deleting does not renumber the list.
  EXPECT_EQ(ListRows(company.path(), StagingKind::Exchange, "ID, Wyb"), (Rows{"1|1", "3|1", "5|1"}));
  EXPECT_EQ(dbtest::integrity(company.file("NBPimp40.db")), "ok");
}

// ---- dates ------------------------------------------------------------------------------------------------------

TEST(ItemDates, BankAndFileRules) {
  // The same text under two rules, which agree on the full dates and part on the others: for
  // "2019-3-15" the bank rule gives an empty date and the file rule hands the text back unchanged.
  struct Case {
    const char* dataTr;
    const char* bank;
    const char* file;
  };
  // The last case shows the file rule working by position without checking: in "15032019"
  // characters 7 on are "19", characters 4 and 5 are "32" and the first two are "15", which makes
  // "19-32-15". So its result may be no calendar day, and a caller may not count on one.
  for (const Case& c : {Case{"15.03.2019", "2019-03-15", "2019-03-15"}, Case{"15-03-2019", "2019-03-15", "2019-03-15"},
                        Case{"2019-03-15", "2019-03-15", "2019-03-15"}, Case{"2019-3-15", "", "2019-3-15"},
                        Case{"", "", ""}, Case{"15032019", "", "19-32-15"}}) {
    EXPECT_EQ(imports::BankItemDate(c.dataTr), c.bank) << c.dataTr;
    EXPECT_EQ(imports::FileItemDate(c.dataTr), c.file) << c.dataTr;
  }
}

// ---- the lines into the document ------------------------------------------------------------------------------

class DocumentLines : public testing::Test {
 protected:
  // The lines live in a dataset made from the document table's own field list, with no file behind
  // it, so the column names and types are the real ones.
  DocumentLines() {
    lines.setFields(qjTables::Notyqj().fields);
    lines.createDataSet();
  }
  // Adds one posted row with the document's number and date. The cursor stays on the row added
  // last, which is why the tests move to the first line before they import.
  void line(int id, int lp, const char* k1, const char* k2, double kwota, const char* opis) {
    lines.append();
    lines.setField("IDNOTY", db::Value(id));
    lines.setField("DOWOD", db::Value(doc.DocNumber));
    lines.setField("DATA", db::Value(doc.DocDate));
    lines.setField("LP", db::Value(lp));
    lines.setField("KONTO1", db::Value(k1));
    lines.setField("KONTO2", db::Value(k2));
    lines.setField("KWOTA", db::Value(kwota));
    lines.setField("OPIS", db::Value(opis));
    lines.post();
  }
  // Walks the whole dataset and leaves the cursor behind the last row, so a test that goes on to
  // import after it has to call first() again.
  Rows shown() {
    Rows out;
    for (lines.first(); !lines.eof(); lines.next())
      out.push_back(lines.field("IDNOTY").asString() + "|" + lines.field("LP").asString() + "|" +
                    lines.field("DATA").asString() + "|" + lines.field("KONTO1").asString() + "|" +
                    lines.field("KONTO2").asString() + "|" + testnum::generalText(lines.field("KWOTA").asFloat(), 15) +
                    "|" + lines.field("OPIS").asString());
    return out;
  }

  db::Dataset lines;
  imports::DocumentTarget doc{"60-03-00004 KA", "2019-03-31"};
  // This and the posting id are handed to the import, which advances both as it adds lines, and to
  // the taking back, which restores them. They hold the last numbers used, so with 40 the first
  // imported line gets 41.
  int lastLineNo = 1;
  int postingId = 40;
  // One item for each side: the first account goes to KONTO1 and the second to KONTO2.
  std::vector<imports::StatementLine> items{{1, "100-", "", 45.5, "KP1 / WPŁATA"}, {2, "", "100-", 12, "KW1 / ZAKUP"}};
};

// Two items make two rows and not three, because the first takes over the empty line. That line
// keeps LP 1 but changes its id from 40 to 41, so lastLineNo grows by one while postingId grows by
// two.
TEST_F(DocumentLines, TheEmptyFirstLineOfANewDocumentIsFilledAndTheNextAppended) {
  line(40, 1, "", "", 0, "");
  lines.first();
  const imports::AddedLines added = imports::AddStatementLines(lines, items, doc, lastLineNo, postingId);
  EXPECT_EQ(added.count(), 2);
  EXPECT_EQ(lastLineNo, 2);
  EXPECT_EQ(postingId, 42);
  EXPECT_EQ(shown(), (Rows{"41|1|2019-03-31|100-||45.5|KP1 / WPŁATA", "42|2|2019-03-31||100-|12|KW1 / ZAKUP"}));
}

TEST_F(DocumentLines, AnItemWithoutAccountsDoesNotLetTheNextOverwriteItsLine) {
  // A cash line without an amount has no accounts: its line stays when the next item comes.
  line(40, 1, "", "", 0, "");
  lines.first();
  // After the first item the line still has no accounts, a zero amount and lastLineNo 1, so it
  // looks just like an empty first line. The import has to remember that it has filled it, or KP2
  // would replace KP1.
  imports::AddStatementLines(lines, {{1, "", "", 0, "KP1 / BEZ KWOTY"}, {2, "100-", "", 5, "KP2 / WPŁATA"}}, doc,
                             lastLineNo, postingId);
  EXPECT_EQ(shown(), (Rows{"41|1|2019-03-31|||0|KP1 / BEZ KWOTY", "42|2|2019-03-31|100-||5|KP2 / WPŁATA"}));
}

TEST_F(DocumentLines, ADocumentWithLinesIsAppendedTo) {
  line(30, 1, "100-", "", 5, "A");
  line(31, 2, "", "", 0, "");  // an empty last line is not reused: only the first line of a new document is
  // Has to agree with the rows set up above, since the numbering goes on from it: the new lines
  // become 3 and 4.
  lastLineNo = 2;
  lines.first();
  imports::AddStatementLines(lines, items, doc, lastLineNo, postingId);
  EXPECT_EQ(shown(), (Rows{"30|1|2019-03-31|100-||5|A", "31|2|2019-03-31|||0|",
                           "41|3|2019-03-31|100-||45.5|KP1 / WPŁATA", "42|4|2019-03-31||100-|12|KW1 / ZAKUP"}));
}

TEST_F(DocumentLines, DescriptionsCutToEightyCharacters) {
  line(40, 1, "", "", 0, "");
  const std::string opis =
      imports::LineDescription(StagingKind::Bank, "", std::string(50, 'A'), "ŻÓŁW", std::string(40, 'B'));
  imports::AddStatementLines(lines, {{1, "130-", "", 1, opis}}, doc, lastLineNo, postingId);
  lines.first();
  // 50 letters, a blank, the four of ŻÓŁW, another blank and 24 of the 40 letters B make 80. They
  // are counted as characters, for in bytes the Polish letters would take more room.
  EXPECT_EQ(lines.field("OPIS").asString(), std::string(50, 'A') + " ŻÓŁW " + std::string(24, 'B'));
  // A cash line is described by its document and first text alone; the two other texts are left
  // out.
  EXPECT_EQ(imports::LineDescription(StagingKind::Cash, "KP1", "WPŁATA", "X", "Y"), "KP1 / WPŁATA");
}

// Every line carries its document's date, whatever its item's date (the analytics refuse a document whose lines
// are dated otherwise).
TEST_F(DocumentLines, EveryLineTakesTheDocumentsDate) {
  line(40, 1, "", "", 0, "");
  lines.first();
  // The items carry no date at all, so the one written can come only from the document target.
  imports::AddStatementLines(lines, {{1, "100-", "", 1, "A"}, {2, "100-", "", 2, "B"}}, doc, lastLineNo, postingId);
  EXPECT_EQ(shown(), (Rows{"41|1|2019-03-31|100-||1|A", "42|2|2019-03-31|100-||2|B"}));
}

TEST_F(DocumentLines, AFailureTakesBackEveryLineOfTheImport) {
  line(40, 1, "", "", 0, "");
  line(39, 2, "", "", 0, "");  // a second line: the first is still the one reused while LastLineNo is 1
  lines.first();
  // The third line is refused by the dataset's check of the credit account.
  lines.setValidator("KONTO2", [](const db::Value& v, const db::RecordRef&) -> std::optional<std::string> {
    // The text returned is the reason for the refusal, and nullopt accepts the value. The refusal
    // comes when the third item is written, after two have already gone in.
    if (v.asString() == "999-") return std::string("Konto 999- jest zamknięte.");
    return std::nullopt;
  });
  // Placed last so that there is something to undo: by then the first item has overwritten the
  // empty line and the second has appended a row. Deleting the new rows would not be enough; the
  // first line must get its old content and id back.
  items.push_back({3, "100-", "999-", 1, "ZŁY"});
  const Rows before = shown();
  // Needed because the snapshot above left the cursor behind the last row.
  lines.first();
  EXPECT_THROW(imports::AddStatementLines(lines, items, doc, lastLineNo, postingId), db::Error);
  EXPECT_EQ(shown(), before);
  EXPECT_EQ(lastLineNo, 1);
  EXPECT_EQ(postingId, 40);

  // Taken back after the fact (the list could not be written): the same.
  lines.first();
  // Without the refused item the same import succeeds, so this time the undoing is asked for by
  // the caller.
  items.pop_back();
  const imports::AddedLines added = imports::AddStatementLines(lines, items, doc, lastLineNo, postingId);
  // Two rows before and two items make three, because the first item reuses the empty line.
  EXPECT_EQ(lines.recordCount(), 3);
  // Works from the record that the import returned, so a caller has to keep it until the list
  // itself has been written. Both counters go back as well; otherwise the next import would leave
  // a gap in the numbers.
  imports::TakeBackStatementLines(lines, added, lastLineNo, postingId);
  EXPECT_EQ(shown(), before);
  EXPECT_EQ(lastLineNo, 1);
  EXPECT_EQ(postingId, 40);
}

}  // namespace
