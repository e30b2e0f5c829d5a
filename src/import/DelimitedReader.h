// The delimited-text reader of the bank-statement, invoice and contractor imports. A file's lines (read in their
// own code page by sys::readTextLines) become the list of lines MemObrob: the empty ones passed over, the others
// numbered and prepared as the window wants (the bank's upper case and label step, or every quote removed) and cut
// to the list's width. The reader then finds the field separator (";", ",", "|" or the tab, at least five of
// it in a line) and splits every line into at most 25 work columns Kol1 to Kol25, cut to their widths. A line is
// a record of its own: only a bank line that ends inside a quoted field (a text holding a line break) is joined
// with the lines that follow until the field closes, so that no line's fields ever land in another line's record.
// A record that is not whole - a line cut at the list's width, fewer separators than the line in which the
// separator was found, a quoted field that does not close where the record does - says so (RecordDefect), and the
// conversions refuse it. Each record keeps the file's line number of its first line, so that a message about its
// fields can name it.
//
// Everything here is plain computation on its arguments: the windows show the results, the fuzz target and the
// tests call it directly. Texts are UTF-8 throughout and are cut in characters, never inside a letter.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sys/files.h"

namespace imports {

// The work columns of a record.
inline constexpr int MaxColumns = 25;
using ColumnWidths = std::array<int, MaxColumns>;

// What a reading window does its own way.
struct ReaderOptions {
  enum class Preparation {
    UpperCaseAndLabels,  // bank: every letter upper-cased (Polish letters included), then the label step
    DropQuotes,          // invoices and contractors: every '"' removed, the case kept
  };
  Preparation preparation = Preparation::DropQuotes;
  // The characters of a prepared line the list keeps: LiniaSCSV 550, LiniaCSV 255.
  int lineWidth = 550;
  // The list field's name.
  std::string lineField = "LiniaSCSV";
  // Bank: the lines are tried one after the other until one gives the separator; otherwise only the first.
  bool separatorOnAnyLine = false;
  // Bank: the quote step blanks the separators inside quoted fields before separators are counted.
  bool quoteStep = false;
  ColumnWidths columnWidths{};

  static ReaderOptions Bank();         // TBankImpObrobHO
  static ReaderOptions Invoices();     // TImpObrob1020HO
  static ReaderOptions Contractors();  // TImpKontrahHO
};

// A line of the list MemObrob.
struct ListLine {
  int id = 0;                // ID: its number among the non-empty lines, from 1
  std::size_t fileLine = 0;  // its line number in the file
  std::string text;          // the line as prepared and cut to the list's width
  bool cut = false;          // the prepared line was longer than the list's width
  friend bool operator==(const ListLine&, const ListLine&) = default;
};

// The bank's label step on an upper-cased line: the first occurrence of each of the eight labels replaced, in
// this order: "RACHUNEK NADAWCY: ", "RACHUNEK ODBIORCY: ", "NAZWA NADAWCY: ", "NAZWA ODBIORCY: ",
// "ADRES NADAWCY: ", "ADRES ODBIORCY: " removed; "RACHUNEK KONTRAHENTA: " becomes "[RK:]" and
// "NAZWA I ADRES KONTRAHENTA: " becomes "[NK:]".
std::string LabelStep(std::string line);

// A line as the window prepares it, cut to the list's width; `cut` (when given) tells whether it was longer.
std::string PrepareLine(std::string_view line, const ReaderOptions& options, bool* cut = nullptr);

// The list of lines: every line that is not empty, numbered from 1 and prepared.
std::vector<ListLine> ListLines(const std::vector<sys::TextLine>& lines, const ReaderOptions& options);

struct Separator {
  char character = ';';
  int expectedCount = 0;  // the separators of the line in which it was found
  friend bool operator==(const Separator&, const Separator&) = default;
};

// The separator of one line: the first of ";", ",", "|" and the tab that occurs at least five times in it.
std::optional<Separator> SeparatorOfLine(std::string_view line);

// The separator of the list: from the first line only, or (separatorOnAnyLine) from the first line that has one.
std::optional<Separator> FindSeparator(const std::vector<ListLine>& lines, const ReaderOptions& options);

// When no separator is found but a line the window tries holds a candidate at least once: the first such line,
// its candidate that occurs most often (the earlier in the order ";", ",", "|", tab on a tie) and the columns it
// gives (occurrences + 1, short of the six the reader needs).
struct ShortLine {
  std::size_t fileLine = 0;
  char separator = ';';
  int columns = 0;
};
std::optional<ShortLine> LineShortOfColumns(const std::vector<ListLine>& lines, const ReaderOptions& options);

// The bank's quote step on one record: repeatedly, the first '"' becomes a blank; when a later '"' is directly
// followed by the separator (the closing quote), every tab, '"', ",", ";" and "|" from the opening to the closing
// quote becomes a blank if that span holds a letter A to Z, otherwise only its quotes do. It ends when no quote is
// left or no closing quote follows.
std::string QuoteStep(std::string record, char separator);

// A record split into the work columns: the fields between separators, at most 25 (the rest dropped); in each
// field the leading blanks left out and every run of blanks made one blank (a single trailing blank stays); an
// empty field leaves its column empty; a separator at the very end opens no further field. `fieldCount` counts
// the fields taken, empty ones included.
struct SplitFields {
  std::array<std::string, MaxColumns> columns;
  int fieldCount = 0;
};
SplitFields SplitRecord(std::string_view record, char separator, const ColumnWidths& widths);

// Why a record is not whole.
enum class RecordDefect {
  None,
  LineCut,         // one of its lines was longer than the list's width: the fields after its end are lost
  TooFewColumns,   // fewer separators than the line in which the separator was found: its fields stand in other
                   // columns (a line cut short, fields left out, a heading line)
  QuoteNotClosed,  // joined for a quoted field that goes on in the next line, and that field does not end where the
                   // record ends (still open, or more separators than the line of the separator)
};

// A record of CDS1: the lines of the list it was read from and its work columns.
struct SplitRecordRow {
  std::size_t fileLine = 0;   // the file's line number of its first line
  std::size_t firstLine = 0;  // index of its first line in the list
  std::size_t lineCount = 0;  // how many lines of the list it took
  std::array<std::string, MaxColumns> columns;
  bool cut = false;  // one of its lines was longer than the list's width (fields may be lost)
  int columnCount = 0;  // its separators (those the quote step left) + 1
  RecordDefect defect = RecordDefect::None;
};

// The records of the list: from the first line on, each line is a record; a bank line that holds fewer separators
// than expected and ends inside a quoted field takes the following lines, each after a blank for the line break,
// until the field's closing quote (or the expected separators) come; a line cut at the list's width never takes
// the next one. The bank's quote step runs on the record's first line and goes on over every joined line. A
// record that gives no field (its lines are all empty after preparation) is left out.
std::vector<SplitRecordRow> SplitRecords(const std::vector<ListLine>& lines, const Separator& separator,
                                         const ReaderOptions& options);

// The whole reading: the list of lines, the separator and the records (none without a separator).
struct ReadResult {
  std::vector<ListLine> lines;
  std::optional<Separator> separator;
  std::vector<SplitRecordRow> records;
};
ReadResult ReadDelimited(const std::vector<sys::TextLine>& fileLines, const ReaderOptions& options);

// The messages of the reading windows, lines joined by "\r".
namespace ReaderTexts {
// Before the split (bank and invoices).
extern const char* const SeparatorSearch;
// Before the split (contractors): without the lines about the comma.
extern const char* const SeparatorSearchShort;
extern const char* const NoSeparator;
// A line holds too few separators: the line, its columns, the six needed.
std::string TooFewColumns(const ShortLine& line);
// The refusal of a file whose line holds a separator too few times: the file, TooFewColumns first, then what
// NoSeparator says about the separators looked for and how to write the file.
std::string TooFewColumnsRefusal(const std::string& fileName, const ShortLine& line);
extern const char* const RemoveStrayRecords;
// Invoices and contractors, when at most one line was read.
extern const char* const NoData;
extern const char* const DeleteRecordsQuestion;  // bank and invoices
extern const char* const DeleteRecordQuestion;   // contractors
}  // namespace ReaderTexts

}  // namespace imports
