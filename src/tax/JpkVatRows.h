// The rows pass of the JPK_VAT write (JpkVatWriter.h calls it): one forward read of a year's register into both
// files, the review table and the sums and counts of the write's state (JpkVatRun.h).
#pragma once

class JpkVatRun;
struct JpkPrompts;
namespace xml {
class XmlLineWriter;
}
namespace db {
class ForwardQuery;
class StagedFile;
}  // namespace db

// One read of a year's register (the posted documents of the pass's groups in the period, read forward by `q`)
// into both JPK_VAT files of `vat`'s write: a SprzedazWiersz or ZakupWiersz in `xml`, its line in `csv` and a
// review row of MemRejVAT each, and the pass's control when it is due. `proportion` is ROZLNALICZ of the
// positioned year-parameter row (100 when the year has none).
void WriteJpkVatRows(JpkVatRun& vat, xml::XmlLineWriter& xml, db::StagedFile& csv, db::ForwardQuery& q,
                     double proportion, const JpkPrompts& prompts);
