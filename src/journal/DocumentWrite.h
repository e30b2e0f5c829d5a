// Writing a document whole: the pending changes of the datasets a document lives in (its header, its posting
// lines, and what the close changes with them: the account balances, the contractor row, the invoice row) reach
// their table files in one write transaction over those files (db::MultiWrite), or none of them does.
//
// The document is the current header of its header dataset with its lines in the lines dataset; a write that
// inserts or changes further headers (an import's run of documents) carries those documents too. Before anything
// is written each of them is checked against the rules of a document (DocumentRecords.h): a document that breaks
// one - a posted document whose sides differ or disagree with its total or that has a line on an account that is
// no posting account of the chart (PostingAccounts.h; the chart dataset the write carries, else Kontaqj.db), a
// status value no rule gives, a number of another month than its booking day - is refused with the message that
// says which, and nothing is written. Every document write of the program goes through here.
// A failed or refused write raises db::Error, writes nothing, and keeps every change pending in the datasets, so
// that a later write (the close of the company-year) still has them.
//
// The chart's running totals STANWN and STANMA in the file are always the sums of the file's posting lines. A
// write that carries the chart dataset (the close) writes the totals the chart holds in memory; a write of
// changed lines without it (a line written while the document is edited) moves the totals of the accounts of
// the document's lines in the file by what the write changed, in the same transaction.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace db {
class Dataset;
class MultiWrite;
}  // namespace db

// Posts a record still being edited in each dataset, checks the document (the current record of `headers` with
// the lines of its number in `lines`), then writes the changes of every dataset that has any - `headers`,
// `lines` and `others` - together, into their table files of `folder`. Nothing is written when none has a
// change and there is no companion write. Raises db::Error (nothing written, every change still pending): Validation with the refusal's text
// naming the document and its faults, or the table engine's error when a table cannot be written or refuses a
// row.
//
// `also`, when given, writes rows that belong with the document (its month counter) inside the same write,
// over the table file `also->file` of `folder` and the files `also->moreFiles` (a path "/..." for a file of
// another folder: an import's staging list whose items leave it with the documents they became).
struct DocumentCompanionWrite {
  std::string file;
  std::function<void(db::MultiWrite&)> write;
  std::vector<std::string> moreFiles = {};
};
void WriteDocumentWhole(const std::string& folder, db::Dataset& headers, db::Dataset& lines,
                        std::initializer_list<db::Dataset*> others = {}, const DocumentCompanionWrite* also = nullptr);
