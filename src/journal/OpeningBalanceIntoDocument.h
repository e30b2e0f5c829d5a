// The opening-balance document's import: the lines of the previous year's closing balance (OpeningBalanceImport.h)
// replace the document's lines after the user's consent, with the messages of a missing, unreadable or empty
// closing balance. The document window's import button runs it in group 0.
#pragma once

namespace db {
class Dataset;
}

// The closing balance of the company's previous year opened in `closingBalance` (closed again at the end) and its
// lines put into the document's lines (DM->cdsNotyT); true when the lines were replaced, which the caller then
// writes with the header.
bool ImportOpeningBalanceIntoDocument(db::Dataset& closingBalance);
