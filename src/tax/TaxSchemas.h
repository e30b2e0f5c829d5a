// The official schemas of the files this subsystem writes and calls ready to send - JPK_KR, JPK_VAT and the
// annual return - as the program ships them (the folder FK/SYSTEM/Schematy, xml/schemacheck.h), and the boxes of
// the company's and the partners' data where the user fills a value such a schema refuses. The commands check a
// file written without gaps against its schema before they call it ready (JpkKrRun.cpp, JpkVatWriter.cpp,
// PitAnnualReturn.cpp); a refused file gets the warning of xml::SchemaRefusalText with these boxes.
//
//   file      schema set                              checked
//   JPK_KR    JPK_KR_1/Schemat_JPK_KR(1)_v1-0.xsd      the whole file, checked while it is written
//   JPK_VAT   JPK_VAT_3/Schemat_JPK_VAT(3)_v1-1.xsd    the whole XML file, the same (the CSV beside it has no schema)
//   PIT-36    PIT-36_etd_DefinicjeTypy_2018-08-24/    the taxpayer (Podmiot1, with the address) and KodUrzedu,
//             Pit36Taxpayer.xsd                        each on its own: the forms' own schemas are not published
//   PIT-36L   .../Pit36LTaxpayer.xsd                   the taxpayer (OsobaFizyczna) and KodUrzedu, the same way
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "JpkPrompts.h"
#include "PitTables.h"
#include "xml/schemacheck.h"

// The schema of each file under the folder of the shipped schemas (`schemaRoot`, FK/SYSTEM/Schematy).
xml::Schema JpkKrSchemaSet(std::string_view schemaRoot);
xml::Schema JpkVatSchemaSet(std::string_view schemaRoot);
xml::Schema AnnualPitSchemaSet(std::string_view schemaRoot, PitKind kind);
// The elements of the annual return its schema set describes, checked each on its own.
const std::vector<std::string>& AnnualPitSchemaParts(PitKind kind);

// Where the user fills the value of a place the schema refuses, as the closing message names it, or "": the boxes
// of the company data for the audit files' subject and tax office, those of the partner's data for the annual
// return's taxpayer and tax office. A required element left out names the box of the element the schema expected
// there; an element the schema does not know at all (a fault of the program, not of a value) names none.
std::string JpkBoxLine(const xml::SchemaFault& fault);
std::string AnnualPitBoxLine(const xml::SchemaFault& fault);

// The closing warning of the audit file `fileName` in `folder` (JPK_KR or JPK_VAT, `kind`) that the schema refused,
// with the boxes of JpkBoxLine and `again` (how to make it anew), or that could not be checked; true, and nothing
// shown, when the schema admitted the file.
bool JpkSchemaAdmitted(const xml::SchemaVerdict& verdict, const std::string& kind, const std::string& folder,
                       const std::string& fileName, const std::string& again, const JpkPrompts& prompts);
