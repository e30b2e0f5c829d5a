// The edit command's preparation of a document header before the document window opens it: the journal number
// 2010 of old years counts as the default journal, and the sales and purchase types take the defaults of the
// document's group (a sale has a sales type and no purchase type, a purchase the reverse); an editable sale or
// purchase gets its row in the invoice numbers when it has none.
#pragma once

#include <string>

namespace db {
class Dataset;
}

// Prepares and posts the current header of `header` for editing a document of `group`: TRANSR 2010 or empty
// becomes 0; DSTRANSPOZ and DZTYP take the group's defaults (purchase groups 22 and 26 take type "2" at a
// deduction ratio of 100 or more, "1" below); for an editable sales or purchase document `invoices` gets a row
// Dowod = docNumber, DataD = docDate when it has none.
void PrepareHeaderForEdit(db::Dataset& header, db::Dataset& invoices, int group, bool editAllowed,
                          const std::string& docNumber, const std::string& docDate, double deductionRatio);
