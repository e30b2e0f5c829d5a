// A new document made from a clone.
#include "CloneDocument.h"

#include "DocumentWrite.h"
#include "db/dataset.h"

namespace {

// The register amounts and the sales and purchase types a document takes from its clone with its amounts.
constexpr const char* AmountFields[] = {
    "D1NETTO22", "D1NETTO07",  "D1NETTO05",  "D1NETTO03",  "D1NETTO00",  "D1NETTOZW",  "D1VAT22",
    "D1VAT07",   "D1VAT05",    "D1VAT03",    "DSTRANSPOZ", "DSPOZOSN",   "DSPOZOSV",   "DZZAKZWOL",
    "DZWYLZW",   "DZWYLOPN",   "DZWYLOPV",   "DZOPZWN",    "DZOPZWV",    "DZPODNALWS", "DZPODNALSK",
    "DZPODNALKO", "DZPROPORCW", "DZPROPORCS", "DZTYP"};

}  // namespace

bool DocumentNumberTaken(db::Dataset& headers, std::string_view number) {
  if (!headers.isOpen()) return false;
  db::Dataset all;
  all.cloneCursor(headers);
  db::LocateOptions options;
  options.caseInsensitive = true;
  return all.locate("DOWOD", db::Value(std::string(number)), options);
}

int MakeDocumentFromClone(db::Dataset& headers, db::Dataset& lines, const db::Dataset& clone,
                          db::Dataset& cloneLines, const CloneDocumentValues& values, const std::string& folder) {
  headers.append();
  headers.setField("NRLP", static_cast<long long>(values.nrlp));
  headers.setField("DOWOD", values.number);
  headers.setField("DATAD", values.date);
  for (const char* f : {"SUMAD", "TEKST", "DFAKTZ"}) headers.setField(f, clone.field(f));
  headers.setField("DYSP", values.operatorSymbol);
  headers.setField("DSYMBOLKL", values.contractor);
  if (values.copyAmounts)
    for (const char* f : AmountFields) headers.setField(f, clone.field(f));
  headers.setField("NRLPDATA", static_cast<long long>(values.nrlpData));
  headers.setField("KSIEGN", 0LL);
  headers.setField("TRANSR", 0LL);
  headers.post();

  int postingId = values.lastPostingId;
  if (cloneLines.isOpen()) {
    for (cloneLines.first(); !cloneLines.eof(); cloneLines.next()) {
      ++postingId;
      lines.append();
      lines.setField("IDNOTY", static_cast<long long>(postingId));
      lines.setField("DOWOD", values.number);
      lines.setField("DATA", values.date);
      for (const char* f : {"KONTO1", "KONTO2", "OPIS", "LP"}) lines.setField(f, cloneLines.field(f));
      lines.setField("KWOTA", values.copyAmounts ? cloneLines.field("KWOTA").asFloat() : 0.0);
      lines.post();
    }
  }
  // The header and every line reach the tables together, or none of them does.
  WriteDocumentWhole(folder, {&headers, &lines});
  return postingId;
}
