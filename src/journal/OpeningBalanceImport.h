// The opening balance taken over from the previous year's closing balance: the import button of the opening-balance
// document (group 0). The year close of December writes the closing balances of the year into the data packet
// "BZ_" + year + ".XML" in that year's folder, one record per account with a balance (Konto, Liczba3 the debit
// balance, Liczba4 the credit balance). The import reads the previous year's file, replaces the lines of the open
// document by one line per record and names each line after its account; an account missing from the chart is
// added to it. The imported lines change no balance here: like every line of an open document they go on the
// balances when the window closes.
//
// The window runs the steps in order and asks the one question in between:
//   ClosingBalanceFileName -> fileExists (MissingClosingBalanceWarning) -> OpenClosingBalance (unreadable:
//   UnreadableClosingBalanceWarning; no record naming an account, ClosingBalanceRecordCount: NoClosingBalanceData)
//   -> when the document has lines with an account or an amount (DocumentHasEntries): ReplaceLinesQuestion, Yes:
//   DeleteDocumentLines; lines without either (the empty first line of a new document) go without a question
//   -> OpeningBalanceImportInfo -> ImportClosingBalanceLines.
// The deletion and the new lines stay pending in the lines dataset; the window writes them whole, in one write
// with the totals they move: the old lines or the new ones, never a mix.
#pragma once

#include <string>

#include "DocumentPosting.h"

namespace db {
class Dataset;
class Value;
}  // namespace db

// The closing-balance file of the year before `currentYear` in its year folder under `companyFolder`.
std::string ClosingBalanceFileName(const std::string& companyFolder, int currentYear);

// The messages of the import (captions and texts as shown).
Notice MissingClosingBalanceWarning(const std::string& path);
Notice NoClosingBalanceData();
// A file that is there but is not a closing-balance data packet: the reader's error and the file.
Notice UnreadableClosingBalanceWarning(const std::string& error, const std::string& path);
// The lines of the open document hold an entry: an account on either side or an amount. The empty first line of
// a new document is none, and asks no question before the import replaces it.
bool DocumentHasEntries(const db::Dataset& lines);
// The question (warning icon, Yes/No) before the lines of the document are deleted.
Notice ReplaceLinesQuestion();
// The information shown before a line that the settlements hold is deleted.
Notice DeletedLineInSettlementsInfo();
Notice OpeningBalanceImportInfo();
Notice MissingAccountWarning(const std::string& symbol);

// Loads the closing-balance file into `cdsBZ` with the fields Konto (string 20), Liczba3 and Liczba4 (float);
// other fields of the file are not read. db::Error (CannotOpen, BadPacket) for a file that cannot be read.
void OpenClosingBalance(db::Dataset& cdsBZ, const std::string& path);

// The records of `cdsBZ` that name an account: a packet of other fields has none, and counts as one without data.
int ClosingBalanceRecordCount(db::Dataset& cdsBZ);

// A line is in the settlements when its NRTRANS is 0 (an unsettled entry) or a transaction number; null or a
// negative number: not.
bool LineInSettlements(const db::Value& nrtrans);

// Deletes every line of `lines` from the last one backwards; before a line that is in the settlements, the
// information DeletedLineInSettlementsInfo goes to `notify`, and the line is deleted all the same. The deletions
// stay pending in `lines`. Returns the number of lines deleted.
int DeleteDocumentLines(db::Dataset& lines, const NoticeSink& notify);

// The document the lines are added to.
struct OpeningBalanceTarget {
  std::string DocNumber;
  std::string DocDate;
};

// Appends one line per record of `cdsBZ` (from its first): LP and IDNOTY from `lastLineNo` and `postingIdCounter`
// incremented, the account on the Wn side with the debit balance when Liczba3 is not 0, else on the Ma side with
// the credit balance, the amount rounded to cents, OPIS "BO - " + the account's name. A symbol missing from the
// chart (`chart`, looked up without regard to case) gets OPIS "BO - (?) brak konta : " + symbol, the warning
// MissingAccountWarning and a chart row named "(2) z BO" with zero balances, OSTDATA and OSTDOW of the document
// and GRP "00". A record without a symbol is skipped. The lines stay pending in `lines`. Returns the number of
// lines added.
int ImportClosingBalanceLines(db::Dataset& cdsBZ, db::Dataset& lines, db::Dataset& chart,
                              const OpeningBalanceTarget& target, int& lastLineNo, int& postingIdCounter,
                              const NoticeSink& notify);
