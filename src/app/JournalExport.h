// The exports of the journal that do not depend on a window: the CSV file of the month's posted documents with
// their posting lines ("RejNot-QJ-<company>.csv" in Dokumenty), and the names, dialogs and messages of the
// journal's workbook exports.
//
// CSV layout: one record a line (CR LF), 17 fields, every field followed by ";" (so every record ends with ";"),
// the file in CP1250. The heading line comes first; then, for each posted document, its document record (fields
// 1-6 and 12-17) followed by one record per posting line (fields 7-11). Texts lose every "&", double quote and
// ";"; the invoice number is written after one blank; the month is characters 4-5 of the document number;
// numbers are plain (no grouping) with the locale's decimal separator; dates as they are stored.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "db/dataset.h"
#include "db/value.h"

inline constexpr std::string_view JournalCsvHeading =
    "Lp;Dowód;Data księgi;Mcrej.;Suma dowodu;Tekst nagłówka;Poz.;Konto WN;Konto MA;Kwota;Opis poz.dowodu;"
    "Kontrahent;Faktura;Data rej.VAT;NETTO;VAT;BRUTTO;";

// A posting line as the CSV writes it.
struct CsvLine {
  db::Value lp, konto1, konto2, kwota, opis;
};

// A posted document with its posting lines, in their order.
struct CsvDocument {
  db::Value nrlpdata, dowod, datad, sumad, tekst, dsymbolkl, dfaktz, datar, sumnetto, sumvat, sumbrutto;
  std::vector<CsvLine> lines;
};

// The document record (without its line end).
std::string JournalCsvDocumentRecord(const CsvDocument& doc, char decimalSep);
// The record of a posting line (without its line end).
std::string JournalCsvLineRecord(const CsvLine& line, char decimalSep);
// The whole file in UTF-8: the heading, then each document's record followed by its lines' records, CR LF after
// every line.
std::string JournalCsvText(const std::vector<CsvDocument>& docs, char decimalSep);
// Writes the file anew in CP1250 (through a temporary file: a failed write leaves the old file). Throws
// sys::FileError when it cannot be written.
void WriteJournalCsv(std::string_view path, const std::vector<CsvDocument>& docs, char decimalSep);

// `dataRoot` + "Dokumenty/RejNot-QJ-" + company symbol + ".csv".
std::string JournalCsvPath(std::string_view dataRoot, std::string_view companySymbol);

// Walks `headers` from the first to the last row of its current view: a posted document (KSIEGN = 1) is taken
// with the lines of `lines` whose DOWOD is its number (in the order of `lines`' view); for every other one
// `onUnposted` is called with its number. `onDocument` is called with each document's number before it is read.
// The headers' current row is put back at the end.
std::vector<CsvDocument> CollectJournalCsv(db::Dataset& headers, db::Dataset& lines,
                                           const std::function<void(const std::string&)>& onDocument,
                                           const std::function<void(const std::string&)>& onUnposted);

inline constexpr std::string_view ExportCaption = "Uwaga !";
// The information box of an unposted document.
std::string UnpostedDocumentText(std::string_view dowod);
// The shell could not open the written file.
std::string OpenFailedText(std::string_view path);
// A workbook could not be written.
std::string WorkbookFailedText(std::string_view path);

// ---- workbook exports -----------------------------------------------------------------------------------------

// The four workbook commands of the journal grid and its analysis and notes views.
struct WorkbookExport {
  std::string_view command;   // "PopExcel", "PopExcelOld", "PopNotyExcel", "PopNotyExcelOld"
  std::string_view fileName;  // "Rejestry.xlsx", ...
  bool oldFormat;             // Excel 97-2003
};
const std::vector<WorkbookExport>& WorkbookExports();
