// Writing a document whole: the pending changes of the datasets a document lives in (its header, its posting
// lines, the account balances, the contractor row and the invoice row) reach their table files in one write
// transaction over those files (db::MultiWrite), or none of them does. A failed write raises the table engine's
// error naming the table, writes nothing, and keeps every change pending in the datasets, so that a later write
// (the close of the company-year) still has them.
#pragma once

#include <initializer_list>
#include <string>

namespace db {
class Dataset;
}

// Posts a record still being edited in each dataset, then writes the changes of every dataset that has any,
// together, into their table files of `folder`. Nothing happens when none has a change. Raises db::Error
// (nothing written, every change still pending) when a table cannot be written or refuses a row.
void WriteDocumentWhole(const std::string& folder, std::initializer_list<db::Dataset*> datasets);
