// The CSV export of the journal and the texts of the journal's exports.
#include "JournalExport.h"

#include "Wfkproc.h"
#include "sys/files.h"
#include "sys/paths.h"
#include "text/encoding.h"
#include "text/numfmt.h"

namespace {

// A text field: "&", double quote and ";" dropped.
std::string cleaned(const db::Value& v) { return DropChars(v.asString(), "&", "\"", ";"); }

// A number field: plain, with the locale's separator; nothing for a missing value.
std::string number(const db::Value& v, char decimalSep) {
  if (v.isNull()) return {};
  return text::plainNumber(v.asFloat(), decimalSep);
}

// Empty fields still get their separator, which keeps later values in their columns: "a", "" and
// "b" give "a;;b;".
std::string record(const std::vector<std::string>& fields) {
  std::string out;
  for (const std::string& f : fields) {
    out += f;
    out += ';';
  }
  return out;
}

}  // namespace

// The five empty fields in the middle are the columns of the posting lines. The month is cut from
// the number, so "20-03-00042-ZAV" gives "03". Only the header text and the invoice number are
// cleaned; the other texts go out as stored.
std::string JournalCsvDocumentRecord(const CsvDocument& doc, char decimalSep) {
  const std::string dowod = doc.dowod.asString();
  // clang-format off
  return record({doc.nrlpdata.asString(), dowod, doc.datad.asString(), text::mid(dowod, 3, 2),
                 number(doc.sumad, decimalSep), cleaned(doc.tekst), {}, {}, {}, {}, {}, doc.dsymbolkl.asString(),
                 " " + cleaned(doc.dfaktz), doc.datar.asString(), number(doc.sumnetto, decimalSep),
                 number(doc.sumvat, decimalSep), number(doc.sumbrutto, decimalSep)});
  // clang-format on
}

// Six empty fields, five values and six empty fields make the same 17 columns as a document
// record, so a column added to one record must be added to the other and to the heading.
std::string JournalCsvLineRecord(const CsvLine& line, char decimalSep) {
  return record({{},
                 {},
                 {},
                 {},
                 {},
                 {},
                 line.lp.asString(),
                 line.konto1.asString(),
                 line.konto2.asString(),
                 number(line.kwota, decimalSep),
                 cleaned(line.opis),
                 {},
                 {},
                 {},
                 {},
                 {},
                 {}});
}

// The heading already ends with its own ";", so only the line end is added. With no documents the
// result is the heading line alone.
std::string JournalCsvText(const std::vector<CsvDocument>& docs, char decimalSep) {
  std::string out(JournalCsvHeading);
  out += "\r\n";
  for (const CsvDocument& doc : docs) {
    out += JournalCsvDocumentRecord(doc, decimalSep);
    out += "\r\n";
    for (const CsvLine& line : doc.lines) {
      out += JournalCsvLineRecord(line, decimalSep);
      out += "\r\n";
    }
  }
  return out;
}

// The whole text is built and converted before the file is written.
void WriteJournalCsv(std::string_view path, const std::vector<CsvDocument>& docs, char decimalSep) {
  sys::writeFileBytes(path, text::toCp1250(JournalCsvText(docs, decimalSep)));
}

std::string JournalCsvPath(std::string_view dataRoot, std::string_view companySymbol) {
  return sys::joinPath(sys::joinPath(dataRoot, "Dokumenty"), "RejNot-QJ-" + std::string(companySymbol) + ".csv");
}

std::vector<CsvDocument> CollectJournalCsv(db::Dataset& headers, db::Dataset& lines,
                                           const std::function<void(const std::string&)>& onDocument,
                                           const std::function<void(const std::string&)>& onUnposted) {
  std::vector<CsvDocument> docs;
  // The walk moves the headers' current row, so it is remembered here and put back on both the
  // normal and the failing way out.
  const int saved = headers.currentRow();
  headers.disableControls();
  lines.disableControls();
  try {
    const auto h = [&](std::string_view name) { return headers.field(name); };
    for (int row = 0; row < headers.rowCount(); ++row) {
      headers.moveTo(row);
      const std::string dowod = h("DOWOD").asString();
      // Called before the posting check, so unposted documents are announced too; either callback
      // may be empty.
      if (onDocument) onDocument(dowod);
      if (h("KSIEGN").isNull() || h("KSIEGN").asInteger() != 1) {
        if (onUnposted) onUnposted(dowod);
        continue;
      }
      // The values follow the member order of CsvDocument, and the last {} is its still empty list
      // of lines. Reordering the struct means reordering this list.
      CsvDocument doc{h("NRLPDATA"), h("DOWOD"), h("DATAD"),    h("SUMAD"),  h("TEKST"),     h("DSYMBOLKL"),
                      h("DFAKTZ"),   h("DATAR"), h("SUMNETTO"), h("SUMVAT"), h("SUMBRUTTO"), {}};
      const int dowodField = lines.fieldIndex("DOWOD");
      const int lp = lines.fieldIndex("LP"), konto1 = lines.fieldIndex("KONTO1"), konto2 = lines.fieldIndex("KONTO2"),
                kwota = lines.fieldIndex("KWOTA"), opis = lines.fieldIndex("OPIS");
      // Lines are read by row index, so their current row does not move and needs no restoring.
      // Every line is compared for each posted document, so the time grows with documents times
      // lines.
      for (int l = 0; l < lines.rowCount(); ++l) {
        if (lines.value(l, dowodField).asString() != dowod) continue;
        doc.lines.push_back({lines.value(l, lp), lines.value(l, konto1), lines.value(l, konto2), lines.value(l, kwota),
                             lines.value(l, opis)});
      }
      docs.push_back(std::move(doc));
    }
  } catch (...) {
    // An exception, also one from a callback, must not leave the controls disabled. They are
    // enabled again before it is passed on.
    if (saved >= 0 && saved < headers.rowCount()) headers.moveTo(saved);
    lines.enableControls();
    headers.enableControls();
    throw;
  }
  // The check skips the move when there was no valid row to return to, as with an empty view. The
  // row is put back before the controls are enabled.
  if (saved >= 0 && saved < headers.rowCount()) headers.moveTo(saved);
  lines.enableControls();
  headers.enableControls();
  return docs;
}

std::string UnpostedDocumentText(std::string_view dowod) {
  return "Niezaksięgowany dowód : " + std::string(dowod) + "\rPozycja nie zostanie uwzględniona w zestawieniu.";
}

std::string OpenFailedText(std::string_view path) {
  return "Wystąpił błąd przy otwarciu pliku : \r" + std::string(path);
}

std::string WorkbookFailedText(std::string_view path) {
  return "Wystąpił błąd przy tworzeniu zbioru : " + std::string(path);
}

const std::vector<WorkbookExport>& WorkbookExports() {
  // Built on the first call and kept for the life of the program, so callers may hold on to the
  // reference. The last value in a row marks the .xls format and has to agree with the file name's
  // extension.
  static const std::vector<WorkbookExport> exports = {{"PopExcel", "Rejestry.xlsx", false},
                                                      {"PopExcelOld", "Rejestry.xls", true},
                                                      {"PopNotyExcel", "Noty.xlsx", false},
                                                      {"PopNotyExcelOld", "Noty.xls", true}};
  return exports;
}
