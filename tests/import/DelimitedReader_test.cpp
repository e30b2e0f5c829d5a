// The delimited-text reader on small files as the three windows read them: the list of lines, the separator, the
// bank's labels and quotes, the lines that are not whole records, a quoted field across a line break, and the split
// into the work columns.
#include "DelimitedReader.h"

#include <gtest/gtest.h>

#include "ImportFile.h"
#include "text/encoding.h"

namespace {

using imports::ReaderOptions;
using imports::RecordDefect;
using imports::Separator;

// The file's bytes read as the window reads them.
imports::ReadResult read(std::string_view bytes, const ReaderOptions& options) {
  return imports::ReadDelimited(sys::splitTextLines(bytes, sys::Encoding::Detect), options);
}

// The record's work columns up to the last one filled, joined by "|".
std::string columns(const imports::SplitRecordRow& record) {
  std::size_t last = 0;
  for (std::size_t k = 0; k < record.columns.size(); ++k)
    if (!record.columns[k].empty()) last = k + 1;
  std::string out;
  for (std::size_t k = 0; k < last; ++k) out += (k ? "|" : "") + record.columns[k];
  return out;
}

std::vector<std::string> allColumns(const imports::ReadResult& r) {
  std::vector<std::string> out;
  for (const auto& record : r.records) out.push_back(columns(record));
  return out;
}

struct SeparatorCase {
  const char* name;
  const char* line;
  char separator;  // 0: none
  int count;
};

class SeparatorOfLine : public testing::TestWithParam<SeparatorCase> {};

TEST_P(SeparatorOfLine, TheFirstCandidateWithFiveWins) {
  const SeparatorCase& c = GetParam();
  const auto found = imports::SeparatorOfLine(c.line);
  if (c.separator == 0) {
    EXPECT_FALSE(found.has_value());
  } else {
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, (Separator{c.separator, c.count}));
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, SeparatorOfLine,
                         testing::Values(SeparatorCase{"FourSemicolonsFiveCommas", "a;b;c;d;e,f,g,h,i,j", ',', 5},
                                         SeparatorCase{"FiveOfEach", "a;b;c;d;e;f,g,h,i,j,k", ';', 5},
                                         SeparatorCase{"PipesAfterFourCommas", "a,b,c,d|e|f|g|h|i|j", '|', 6},
                                         SeparatorCase{"Tabs", "a\tb\tc\td\te\tf", '\t', 5},
                                         SeparatorCase{"FourOfEach", "a;b;c;d;e,f,g,h,i|j|k|l|m\tn\to\tp\tq", 0, 0},
                                         SeparatorCase{"Empty", "", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DelimitedReader, EmptyLinesGetNoNumberAndStartNoRecordButRecordsKeepTheirFileLine) {
  const auto r = read("\r\nA;B;C;D;E;F\r\n\r\n\r\nG;H;I;J;K;L\r\n", ReaderOptions::Invoices());
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[0], (imports::ListLine{1, 2, "A;B;C;D;E;F"}));
  EXPECT_EQ(r.lines[1], (imports::ListLine{2, 5, "G;H;I;J;K;L"}));
  ASSERT_EQ(r.records.size(), 2u);
  EXPECT_EQ(r.records[0].fileLine, 2u);
  EXPECT_EQ(r.records[1].fileLine, 5u);
  EXPECT_EQ(allColumns(r), (std::vector<std::string>{"A|B|C|D|E|F", "G|H|I|J|K|L"}));
}

// A line is a record of its own: heading lines above the first item are records the user deletes, never glued
// to the first item.
TEST(DelimitedReader, BankHeaderLinesAreRecordsOfTheirOwn) {
  const std::string file =
      "Wyciąg nr 6/2019\r\n"
      "Rachunek 12 1020 4391\r\n"
      "2019-06-03;PRZELEW;Czynsz;ALFA;;-1500,00;PLN;X\r\n"
      "2019-06-04;WPŁATA;Faktura 7;BETA;;246,00;PLN;Y\r\n";
  const auto r = read(file, ReaderOptions::Bank());
  ASSERT_EQ(r.separator, (Separator{';', 7}));
  ASSERT_EQ(r.records.size(), 4u);
  EXPECT_EQ(allColumns(r), (std::vector<std::string>{"WYCIĄG NR 6/2019", "RACHUNEK 12 1020 4391",
                                                     "2019-06-03|PRZELEW|CZYNSZ|ALFA||-1500,00|PLN|X",
                                                     "2019-06-04|WPŁATA|FAKTURA 7|BETA||246,00|PLN|Y"}));
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(r.records[k].fileLine, k + 1);
    EXPECT_EQ(r.records[k].lineCount, 1u);
    EXPECT_EQ(r.records[k].defect, k < 2 ? RecordDefect::TooFewColumns : RecordDefect::None);
  }
  EXPECT_EQ(r.records[0].columnCount, 1);
  EXPECT_EQ(r.records[2].columnCount, 8);
}

// What once glued a line to the next - too few separators, a line cut at the list's width - now stands alone and
// says so, as the first, a middle or the last line, in every window: no line's fields ever land in another line's
// record.
TEST(DelimitedReader, ALineThatIsNotWholeStandsAloneAndSaysWhy) {
  const std::string full = "2019-06-03;PRZELEW;PLN;-5,00;X;Y;A;B;C;D";
  const std::string shortLine = "2019-06-04;PRZELEW;PLN;-246,00;X";
  const std::string longLine = "2019-06-04;" + std::string(600, 'W') + ";PLN;-246,00;X;Y;A;B;C;D";
  const std::string quotedLast = "2019-06-04;PRZELEW;PLN;-246,00;\"X\"";
  for (const ReaderOptions& options : {ReaderOptions::Bank(), ReaderOptions::Invoices(), ReaderOptions::Contractors()}) {
    for (const auto& [odd, defect] : {std::pair{shortLine, RecordDefect::TooFewColumns},
                                      std::pair{longLine, RecordDefect::LineCut},
                                      std::pair{quotedLast, RecordDefect::TooFewColumns}}) {
      for (int at = 0; at < 3; ++at) {
        SCOPED_TRACE(options.lineField + std::to_string(options.lineWidth) + " line " + std::to_string(at + 1) +
                     ": " + odd.substr(0, 40));
        std::vector<std::string> lines{full, full, full};
        lines[static_cast<std::size_t>(at)] = odd;
        // A heading line of the full width comes first, as the separator is found on the first line alone in the
        // invoice and contractor windows.
        const auto r = read("H1;H2;H3;H4;H5;H6;H7;H8;H9;H10\r\n" + lines[0] + "\r\n" + lines[1] + "\r\n" +
                                lines[2] + "\r\n",
                            options);
        ASSERT_EQ(r.records.size(), 4u);
        for (std::size_t k = 1; k < 4; ++k) {
          EXPECT_EQ(r.records[k].lineCount, 1u);
          EXPECT_EQ(r.records[k].fileLine, k + 1);
          const bool isOdd = static_cast<int>(k) == at + 1;
          EXPECT_EQ(r.records[k].defect, isOdd ? defect : RecordDefect::None) << k;
          if (!isOdd) {
            EXPECT_EQ(r.records[k].columns[0], "2019-06-03");
            EXPECT_EQ(r.records[k].columnCount, 10);
          }
        }
      }
    }
  }
}

// A quoted text that holds a line break joins the bank's line with the next ones until its closing quote, the
// line break a blank and its separators blanked on both sides; a quote that never closes, or a join that brings
// more fields than the file has, refuses the joined record. A full line with an open quote joins nothing.
TEST(DelimitedReader, AQuotedFieldAcrossALineBreakIsOneRecord) {
  const std::string head = "DATA;OPIS;A;B;C;D\r\n";
  const auto r = read(head + "2019-06-03;\"OPIS; PIERWSZA\r\nDRUGA\";1;2;3;4\r\n2019-06-04;X;1;2;3;4\r\n",
                      ReaderOptions::Bank());
  ASSERT_EQ(r.records.size(), 3u);
  EXPECT_EQ(r.records[1].lineCount, 2u);
  EXPECT_EQ(r.records[1].defect, RecordDefect::None);
  EXPECT_EQ(columns(r.records[1]), "2019-06-03|OPIS PIERWSZA DRUGA |1|2|3|4");
  EXPECT_EQ(columns(r.records[2]), "2019-06-04|X|1|2|3|4");

  const auto open = read(head + "2019-06-03;\"OPIS\r\nDALEJ\r\nI DALEJ", ReaderOptions::Bank());
  ASSERT_EQ(open.records.size(), 2u);
  EXPECT_EQ(open.records[1].lineCount, 3u);
  EXPECT_EQ(open.records[1].defect, RecordDefect::QuoteNotClosed);

  const auto over = read(head + "2019-06-03;\"OPIS\r\nDALEJ\";1;2;3;4;5;6\r\n", ReaderOptions::Bank());
  ASSERT_EQ(over.records.size(), 2u);
  EXPECT_EQ(over.records[1].defect, RecordDefect::QuoteNotClosed);

  const auto full = read(head + "2019-06-03;\"OPIS;1;2;3;4\r\n2019-06-04;X;1;2;3;4\r\n", ReaderOptions::Bank());
  ASSERT_EQ(full.records.size(), 3u);
  EXPECT_EQ(full.records[1].lineCount, 1u);
  EXPECT_EQ(full.records[1].defect, RecordDefect::None);
  EXPECT_EQ(columns(full.records[2]), "2019-06-04|X|1|2|3|4");

  // The invoice and contractor windows lose every quote first: nothing is joined there.
  const auto invoices =
      read(head + "2019-06-03;\"OPIS; PIERWSZA\r\nDRUGA\";1;2;3;4\r\n", ReaderOptions::Invoices());
  ASSERT_EQ(invoices.records.size(), 3u);
  EXPECT_EQ(invoices.records[1].defect, RecordDefect::TooFewColumns);
  EXPECT_EQ(invoices.records[2].defect, RecordDefect::TooFewColumns);
}

TEST(DelimitedReader, InvoicesAndContractorsLookForTheSeparatorInTheFirstLineOnly) {
  const std::string file = "Lista faktur;czerwiec;2019;\r\n1;2;3;4;5;6;7;8;9;10;11\r\n1;2;3;4;5;6;7;8;9;10;11\r\n";
  for (const ReaderOptions& options : {ReaderOptions::Invoices(), ReaderOptions::Contractors()}) {
    const auto r = read(file, options);
    EXPECT_FALSE(r.separator.has_value());
    EXPECT_TRUE(r.records.empty());
    EXPECT_EQ(r.lines.size(), 3u);
  }
  EXPECT_EQ(read(file, ReaderOptions::Bank()).separator, (Separator{';', 10}));
}

TEST(DelimitedReader, FieldsBeyondTheTwentyFifthAreDropped) {
  std::string line;
  for (int k = 1; k <= 30; ++k) line += (k > 1 ? ";" : "") + std::string("F") + std::to_string(k);
  const auto r = read(line + "\r\n", ReaderOptions::Invoices());
  ASSERT_EQ(r.records.size(), 1u);
  EXPECT_EQ(r.records[0].columns[0], "F1");
  EXPECT_EQ(r.records[0].columns[24], "F25");
  EXPECT_EQ(imports::SplitRecord(line, ';', ReaderOptions::Invoices().columnWidths).fieldCount, 25);
}

TEST(DelimitedReader, BlanksAndEmptyFields) {
  const imports::ColumnWidths widths = ReaderOptions::Invoices().columnWidths;
  // A field of blanks and two separators side by side leave their columns empty; runs of blanks become one
  // blank, leading blanks go, a single trailing blank stays.
  const auto split = imports::SplitRecord("X;   ;;  A   B ;Y", ';', widths);
  EXPECT_EQ(split.fieldCount, 5);
  EXPECT_EQ(split.columns[1], "");
  EXPECT_EQ(split.columns[2], "");
  EXPECT_EQ(split.columns[3], "A B ");
  // The last field stays however short; a separator at the very end opens no field.
  EXPECT_EQ(imports::SplitRecord("X;Y;Z;W;V;Q", ';', widths).fieldCount, 6);
  EXPECT_EQ(imports::SplitRecord("X;Y;Z;W;V;Q", ';', widths).columns[5], "Q");
  EXPECT_EQ(imports::SplitRecord("X;Y;", ';', widths).fieldCount, 2);
  EXPECT_EQ(imports::SplitRecord(";Y", ';', widths).columns[0], "");
}

TEST(DelimitedReader, BankQuotesBlankTheSeparatorsOfTextButNotOfNumbers) {
  EXPECT_EQ(imports::QuoteStep("\"ABC; DEF\";X", ';'), " ABC  DEF ;X");
  EXPECT_EQ(imports::QuoteStep("\"1,50\",X", ','), " 1,50 ,X");
  // A quote without its closing quote before a separator is blanked and the step ends.
  EXPECT_EQ(imports::QuoteStep("A;\"B\"", ';'), "A; B\"");

  const auto text = read("2019-06-03;\"ABC; DEF\";1;2;3;4\r\n", ReaderOptions::Bank());
  ASSERT_EQ(text.records.size(), 1u);
  EXPECT_EQ(columns(text.records[0]), "2019-06-03|ABC DEF |1|2|3|4");
  const auto amount = read("2019-06-03,\"1,50\",A,B,C,D\r\n", ReaderOptions::Bank());
  ASSERT_EQ(amount.records.size(), 1u);
  EXPECT_EQ(columns(amount.records[0]), "2019-06-03|1|50 |A|B|C|D");
  // Invoices lose every quote before anything is counted: the ";" inside stays a separator.
  EXPECT_EQ(allColumns(read("2019;\"ABC; DEF\";1;2;3;4\r\n", ReaderOptions::Invoices())),
            (std::vector<std::string>{"2019|ABC|DEF|1|2|3|4"}));
}

TEST(DelimitedReader, TheBankLabelsAreReplacedOnceEach) {
  EXPECT_EQ(imports::LabelStep("RACHUNEK KONTRAHENTA: 12 RACHUNEK KONTRAHENTA: 34"),
            "[RK:]12 RACHUNEK KONTRAHENTA: 34");
  EXPECT_EQ(imports::LabelStep("NAZWA NADAWCY: ALFA;ADRES ODBIORCY: RZESZÓW;NAZWA I ADRES KONTRAHENTA: BETA"),
            "ALFA;RZESZÓW;[NK:]BETA");
  // The labels are looked for after the upper case.
  EXPECT_EQ(imports::PrepareLine("Rachunek nadawcy: 12", ReaderOptions::Bank()), "12");
  EXPECT_EQ(imports::PrepareLine("\"Rachunek nadawcy: 12\"", ReaderOptions::Contractors()), "Rachunek nadawcy: 12");
}

TEST(DelimitedReader, PolishLettersOfAUtf8BankFileAreUpperCasedAfterDecoding) {
  // Decoded once when read, then upper-cased: nothing of a letter is taken for a byte of another code page.
  const auto r = read("króla źrebię łąka;1;2;3;4;5\r\n", ReaderOptions::Bank());
  ASSERT_EQ(r.records.size(), 1u);
  EXPECT_EQ(r.records[0].columns[0], "KRÓLA ŹREBIĘ ŁĄKA");
  const auto cp1250 = read(text::toCp1250("króla źrebię łąka;1;2;3;4;5\r\n"), ReaderOptions::Bank());
  EXPECT_EQ(cp1250.records[0].columns[0], "KRÓLA ŹREBIĘ ŁĄKA");
}

TEST(DelimitedReader, LinesAndColumnsAreCutInCharactersToTheirWidths) {
  // A line of 10,000 letters of two bytes each: the list keeps 550 (bank, invoices) or 255 (contractors).
  std::string line;
  for (int i = 0; i < 10000; ++i) line += "ż";
  const auto bank = read(line + "\r\n", ReaderOptions::Bank());
  ASSERT_EQ(bank.lines.size(), 1u);
  EXPECT_EQ(text::length(bank.lines[0].text), 550u);
  EXPECT_TRUE(text::isValidUtf8(bank.lines[0].text));
  // The cut is told, and a record made of a cut line is cut too (its fields after the end are lost).
  EXPECT_TRUE(bank.lines[0].cut);
  const auto invoices = read("a;b;c;d;e;f\r\n" + std::string(600, 'x') + ";b;c;d;e;f\r\n", ReaderOptions::Invoices());
  ASSERT_EQ(invoices.records.size(), 2u);
  EXPECT_FALSE(invoices.lines[0].cut);
  EXPECT_FALSE(invoices.records[0].cut);
  EXPECT_TRUE(invoices.records[1].cut);
  EXPECT_EQ(invoices.records[1].defect, RecordDefect::LineCut);
  EXPECT_EQ(text::length(read(line, ReaderOptions::Contractors()).lines[0].text), 255u);
  // Columns: the bank's third to fifth 150, the others 100; the contractors' 55.
  std::string record;
  for (int k = 0; k < 6; ++k) record += std::string(200, 'x') + ";";
  const auto bankSplit = imports::SplitRecord(record, ';', ReaderOptions::Bank().columnWidths);
  EXPECT_EQ(bankSplit.columns[1].size(), 100u);
  EXPECT_EQ(bankSplit.columns[2].size(), 150u);
  EXPECT_EQ(bankSplit.columns[5].size(), 100u);
  EXPECT_EQ(imports::SplitRecord(record, ';', ReaderOptions::Contractors().columnWidths).columns[0].size(), 55u);
}

TEST(ImportFile, ThePlaceOfABadInputComesFirst) {
  EXPECT_EQ(imports::PlaceMessage({"/dane/FK/-PARAM-/WYCIAG_06.CSV", 12, "Kwota uzn./obc."},
                                  "Problem podczas zapisania pola tekstowego = X\rw formacie liczbowym."),
            "Plik : WYCIAG_06.CSV\rWiersz : 12   Pole : Kwota uzn./obc.\r\r"
            "Problem podczas zapisania pola tekstowego = X\rw formacie liczbowym.");
}

}  // namespace
