// The JPK_VAT write of an audit-file run (JpkRun.h): the XML file and the CSV file beside it, their heads, the
// two passes over the registers and the closing, with the message that ends the write. The write's state and
// contractor look-up are JpkVatRun.h, the rows of a register read JpkVatRows.h, the file's fixed parts and the plain
// rules of its rows JpkVatRules.h (all of which this header brings in for the callers).
#pragma once

#include <string>

#include "JpkVatRun.h"

struct JpkPrompts;

// The pair of a JPK_VAT run is put in place after both files were written out whole: the CSV first, the XML last.
// A run killed between the two renames leaves the new CSV beside the old XML, with the new XML whole under its
// temporary name; a run killed before them leaves only temporary files. The next run starts by setting that right:
// the XML of a CSV already in place is put in place, anything else temporary goes. After any kill and the next
// start the pair is whole, both files old or both new.
void CompleteJpkVatPair(const std::string& xmlPath, const std::string& csvPath);

// The same for every JPK_VAT pair of the audit-file folder `jpkFolder` that a killed run left split or half
// written, whatever its period and purpose number: run at the program's start, so that the folder never offers a
// new CSV beside an old XML, even when no JPK_VAT run follows. The temporary files of other writers are left alone.
void CompleteJpkVatPairs(const std::string& jpkFolder);

// The registers of sales and purchases of the period of `vat`'s run as JpkFileName := OutputFolder()/JPK_VAT_..._
// <purpose>_<from>_<to>.xml and the CSV file of the same name beside it, both put in place together at the end or
// neither; for a period beginning in January to March the previous year's register first. `vat` keeps the write's
// sums and counts. Files written whole with the company's data have the XML file checked against the shipped
// official schema (input().schemaFolder, TaxSchemas.h). Ends with the success information for a file with rows
// that the schema admits; or the no-data warning of a run without rows, then the warning naming the boxes of the
// company data to fill, or where the schema refuses the file, or that it could not be checked; or the warning that
// stopped it. JpkFileState says which.
void WriteJpkVatHeader(JpkVatRun& vat, const JpkPrompts& prompts);
