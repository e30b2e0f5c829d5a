// The header defaults of the edit command.
#include "DocumentEdit.h"

#include "DocumentGroups.h"
#include "db/dataset.h"

// Works in one edit of the header record, opened first and posted last, so the journal number and
// both types are saved together. Every default is written only where the stored value calls for
// it: a type already chosen stays, and a type foreign to the group is emptied. A group that is
// neither 0 nor an invoice group keeps both types as they are.
void PrepareHeaderForEdit(db::Dataset& header, db::Dataset& invoices, int group, bool editAllowed,
                          const std::string& docNumber, const std::string& docDate, double deductionRatio) {
  header.edit();
  const db::Value journal = header.field("TRANSR");
  if (journal.isNull() || journal.asInteger() == 2010) header.setField("TRANSR", 0);

  const auto empty = [&](const char* f) { return header.field(f).asString().empty(); };
  const auto setIfEmpty = [&](const char* f, const char* value) {
    if (empty(f)) header.setField(f, value);
  };
  const auto clear = [&](const char* f) {
    if (!empty(f)) header.setField(f, "");
  };
  if (group == 0) {
    clear("DSTRANSPOZ");
    clear("DZTYP");
  } else if (IsInvoiceGroup(group)) {
    // The locate guards against a second row for the same document when the edit command is
    // repeated.
    if (editAllowed && invoices.isOpen() && !invoices.locate("Dowod", db::Value(docNumber))) {
      invoices.append();
      invoices.setField("Dowod", docNumber);
      invoices.setField("DataD", docDate);
      invoices.post();
    }
    if (IsSalesGroup(group)) {
      setIfEmpty("DSTRANSPOZ", "000");
      clear("DZTYP");
    } else {
      if (group == 20 || group == 21 || group == 25) setIfEmpty("DZTYP", "2");
      else if (group == 22 || group == 26) setIfEmpty("DZTYP", deductionRatio >= 100 ? "2" : "1");
      else setIfEmpty("DZTYP", "1");  // 23, 27
      clear("DSTRANSPOZ");
    }
  }
  header.post();
}
