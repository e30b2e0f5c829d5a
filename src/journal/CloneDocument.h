// A new document made from a clone: its header from the clone's header and its posting lines from the clone's
// lines, with or without their amounts, written to Rejestrqj.db and Notyqj.db together (WriteDocumentWhole), so
// that no line is ever stored without its header. The clone list window (QJ_KlonujXX.h) numbers and dates it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace db {
class Dataset;
}

// What the new document takes besides the clone's data.
struct CloneDocumentValues {
  std::string number;          // DOWOD
  std::string date;            // DATAD of the header, DATA of the lines
  std::string operatorSymbol;  // DYSP
  std::string contractor;      // DSYMBOLKL
  int nrlp = 0;                // NRLP
  int nrlpData = 0;            // NRLPDATA
  int lastPostingId = 0;       // the first line takes the IDNOTY after it
  bool copyAmounts = true;     // the header's register amounts, types and the lines' KWOTA
  // Numbering by month: the month counter of the group in NrRejMc.db raised to the number's sequence (never
  // lowered; a missing group row left alone), in the document's write.
  struct MonthCounter {
    int group = 0;
    int month = 0;
    int counter = 0;
  };
  std::optional<MonthCounter> monthCounter;
};

// Whether `headers` holds the number in any of its rows, without regard to letter case.
bool DocumentNumberTaken(db::Dataset& headers, std::string_view number);

// Appends the new unposted document to `headers` and `lines` (the current clone of `clone`, its lines
// `cloneLines` in their order, with their LP), puts each line's amount on the running totals of its accounts in
// `accounts` (the chart; an account it does not hold is left, as the document's opening adds it), and writes the
// three datasets to their tables in `folder` in one transaction, with the month counter when given.
// Returns the IDNOTY of the last line (`values.lastPostingId` without lines). Raises db::Error when the write
// fails (nothing written; the rows stay pending in the datasets).
int MakeDocumentFromClone(db::Dataset& headers, db::Dataset& lines, db::Dataset& accounts, const db::Dataset& clone,
                          db::Dataset& cloneLines, const CloneDocumentValues& values, const std::string& folder);
