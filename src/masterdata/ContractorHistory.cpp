// The contractor's documents across years, the import of contractors and the transfer record.
#include "ContractorHistory.h"

#include <cmath>
#include <exception>

#include "AccountImport.h"
#include "BooksReader.h"
#include "ContractorRegister.h"
#include "ParDll.h"
#include "Wfkproc.h"
#include "db/filter.h"
#include "db/forwardquery.h"
#include "db/packet.h"
#include "db/table.h"
#include "db/transaction.h"
#include "sys/paths.h"
#include "text/encoding.h"
#include "text/polish.h"

namespace {

// Reads the first four characters digit by digit: "2023-05-01" gives 2, 20, 202, 2023. A shorter
// text or a non-digit among the four gives 0, which CollectContractorEntries takes as no year to
// read.
int dateYear(const std::string& date) {
  if (date.size() < 4) return 0;
  int y = 0;
  for (int i = 0; i < 4; ++i) {
    if (date[i] < '0' || date[i] > '9') return 0;
    y = y * 10 + (date[i] - '0');
  }
  return y;
}

}  // namespace

// The separating spaces stay even when a part is empty, and one stands before the slash: "00-001",
// "Warszawa", "Prosta", "5", "2" give "00-001 Warszawa Prosta 5 /2".
std::string ContractorAddressLine(std::string_view kod, std::string_view miasto, std::string_view ulica,
                                  std::string_view nrdom, std::string_view nrlok) {
  std::string line =
      std::string(kod) + " " + std::string(miasto) + " " + std::string(ulica) + " " + std::string(nrdom) + " ";
  if (!nrlok.empty()) line += "/" + std::string(nrlok);
  return line;
}

// ---- the entries of one contractor ---------------------------------------------------------------------------

std::vector<db::FieldDef> MemtblRozlKFields() {
  return {db::autoinc("ID"),     db::str("DATA", 10),   db::str("DOWOD", 15),  db::str("TEKST1", 100),
          db::str("TEKST2", 25), db::str("TEKST3", 10), db::str("TEKST4", 10), db::flt("LICZBA1")};
}

// Both dates are inclusive. All three texts go through quoteLiteral because they are placed inside
// a filter expression.
std::string ContractorEntriesFilter(std::string_view symbol, std::string_view dateFrom, std::string_view dateTo) {
  return "[DSYMBOLKL] = " + db::quoteLiteral(symbol) + " and [Datad] >= " + db::quoteLiteral(dateFrom) +
         " and [Datad] <= " + db::quoteLiteral(dateTo);
}

// Goes through the year folders one by one, narrows each year's headers by a provider condition
// and a dataset filter, checks the remaining rows once more and copies them to memtbl.
ContractorEntries CollectContractorEntries(db::Dataset& memtbl, const std::string& companyFolder,
                                           const std::string& symbol, const std::string& dateFrom,
                                           const std::string& dateTo) {
  ContractorEntries entries;
  // The table is rebuilt on each call, so rows of an earlier contractor or range never mix with
  // the new ones.
  memtbl.close();
  memtbl.setFields(MemtblRozlKFields());
  memtbl.createDataSet();
  // With the index on DATA the rows stand in date order whatever order the years' tables deliver
  // them in.
  memtbl.setIndexFieldNames("DATA");
  const int firstYear = dateYear(dateFrom);
  const int lastYear = dateYear(dateTo);
  // From "2021-11-01" to "2023-02-28" the loop visits 2021, 2022 and 2023. An unreadable date
  // gives year 0 at one end, and then, as when the range is reversed by years, no folder is
  // visited and the result has no rows.
  for (int year = firstYear; year > 0 && year <= lastYear; ++year) {
    // The year's headers through a table and a dataset of our own: the data module's NotyRejT stays on the
    // open year.
    db::Table headers(sys::joinPath(companyFolder, std::to_string(year)), "Rejestrqj.db");
    // A year without headers has no entries; one whose headers cannot be read raises its error at the opening.
    if (headers.fileState() == db::Table::FileState::Missing) continue;
    db::Dataset cds2NotyRejT;
    BooksSelection ofContractor;
    ofContractor.contractor = symbol;
    ofContractor.dateFrom = dateFrom;
    ofContractor.dateTo = dateTo;
    BooksReader::Condition onHeaders = BooksReader::HeaderCondition(ofContractor);
    // The condition's text and values are moved into the provider, so onHeaders must not be used
    // after this line.
    cds2NotyRejT.setProvider(headers, std::move(onHeaders.text), std::move(onHeaders.values));
    cds2NotyRejT.open();
    cds2NotyRejT.setFilter(ContractorEntriesFilter(symbol, dateFrom, dateTo));
    cds2NotyRejT.setFiltered(true);
    // Positions are looked up once per year, ahead of the row loop, because every year has a
    // dataset of its own.
    const int fSymbol = cds2NotyRejT.fieldIndex("DSYMBOLKL");
    const int fPosted = cds2NotyRejT.fieldIndex("KSIEGN");
    const int fDowod = cds2NotyRejT.fieldIndex("DOWOD");
    const int fDatad = cds2NotyRejT.fieldIndex("DATAD");
    const int fTekst = cds2NotyRejT.fieldIndex("TEKST");
    const int fFaktura = cds2NotyRejT.fieldIndex("DFAKTZ");
    const int fDatar = cds2NotyRejT.fieldIndex("DATAR");
    const int fDataz = cds2NotyRejT.fieldIndex("DATAZ");
    const int fSuma = cds2NotyRejT.fieldIndex("SUMAD");
    const int n = cds2NotyRejT.rowCount();
    for (int r = 0; r < n; ++r) {
      // Only KSIEGN equal to 1 counts as posted; the condition built above is given no such
      // restriction by this function.
      if (cds2NotyRejT.value(r, fPosted).asInteger() != 1) continue;
      // This compares byte for byte, so letter case and trailing spaces count, however the filter
      // compares texts.
      if (cds2NotyRejT.value(r, fSymbol).asString() != symbol) continue;
      const std::string dowod = cds2NotyRejT.value(r, fDowod).asString();
      const std::string datad = cds2NotyRejT.value(r, fDatad).asString();
      // Overwritten by each row taken, so the caller gets the last one in reading order, which
      // need not be the last by DATA. With no rows both optionals stay empty.
      entries.DocNumber = dowod;
      entries.DocDate = datad;
      memtbl.append();
      memtbl.setField("DATA", db::Value(datad));
      memtbl.setField("DOWOD", db::Value(dowod));
      memtbl.setField("TEKST1", cds2NotyRejT.value(r, fTekst));
      memtbl.setField("TEKST2", cds2NotyRejT.value(r, fFaktura));
      memtbl.setField("TEKST3", cds2NotyRejT.value(r, fDatar));
      memtbl.setField("TEKST4", cds2NotyRejT.value(r, fDataz));
      memtbl.setField("LICZBA1", cds2NotyRejT.value(r, fSuma));
      memtbl.post();
      ++entries.rows;
    }
    cds2NotyRejT.close();
  }
  // Leaves the table on its earliest entry, ready for a reader that starts from the current row.
  memtbl.first();
  return entries;
}

// ---- the import of contractors ---------------------------------------------------------------------------------

std::string ImportedContractorSymbol(std::string_view sourceSymbol) {
  // Tested before the conversion, because the converted symbol is padded to five characters and so
  // could not show that nothing usable was there.
  if (SymbolChars(sourceSymbol).empty()) return {};
  return ConvertedContractorSymbol(sourceSymbol);
}

// Two levels of error handling give the result its meaning. An error while reading or adding rows
// ends the loop but still leads to the commit, so error and a non-zero added can come together. An
// error at the opening or the commit leaves added at 0.
ContractorImportResult ImportContractors(db::Table& klienciT, const std::string& sourcePath) {
  ContractorImportResult result;
  const std::string folder = FolderOfPath(sourcePath);
  // Relies on FolderOfPath giving the leading part of the path unchanged, so that the rest is the
  // file name.
  const std::string file = sourcePath.substr(folder.size());
  try {
    klienciT.close();
    klienciT.open("");
    // Read before the first row is added; otherwise the imported contractors would count as
    // already registered when shared NIPs are sought.
    const std::vector<ContractorNip> registered = RegisterNips(klienciT.folder());
    std::vector<ContractorNip> addedNips;
    db::Transaction together(klienciT);
    int added = 0;
    try {
      // A bare file name has no folder part, so the query then runs in the current directory.
      db::ForwardQuery imp(folder.empty() ? std::string(".") : folder);
      imp.setSql("SELECT * FROM " + SourceTableName(file) + " ORDER BY SYMBOLKL");
      imp.open();
      const int symbolField = imp.fieldIndex("SYMBOLKL");
      const int nipField = imp.fieldIndex("NIP");
      const int townField = imp.fieldIndex("MIASTO");
      static const char* const copied[] = {"NAZWASKR", "KOD",       "MIASTO",    "ULICA",     "NRDOM",  "NRLOK",
                                           "NAZWA1",   "PRZELNAZ1", "PRZELNAZ2", "PRZELRACH", "DOPISEK"};
      std::vector<int> copiedFields;
      // Keeps copiedFields parallel to copied: the same index names the target field and gives the
      // source position, which the copying loop below depends on.
      for (const char* f : copied) copiedFields.push_back(imp.fieldIndex(f));
      while (imp.next()) {
        // A symbol longer than the field is cut before it is looked for, as it would be stored.
        const std::string symbol = text::left(ImportedContractorSymbol(imp.text(symbolField)), 14);
        // Each row is posted before the next is looked up, so this also catches duplicates within
        // the source. "ab1" and "AB1" both become "AB1--"; whichever is read first is added and
        // the other is passed over.
        if (symbol.empty() || klienciT.findKey({db::Value(symbol)})) continue;
        klienciT.append();
        klienciT.setField("SYMBOLKL", db::Value(symbol));
        for (std::size_t i = 0; i < copiedFields.size(); ++i) klienciT.setField(copied[i], imp.value(copiedFields[i]));
        const std::string nip(imp.text(nipField));
        // The symbol used when the NIP is empty is the source's own text, not the converted one.
        klienciT.setField("NIP", db::Value(nip.empty() ? std::string(imp.text(symbolField)) : nip));
        klienciT.setField("GRUPA", db::Value(0));
        klienciT.setField("OSTDATA", db::Value());
        klienciT.post();
        ++added;
        // Recorded only after a successful post, and with the NIP as read, so an empty one stays
        // empty here although the register's field now holds the symbol.
        addedNips.push_back({symbol, nip, std::string(imp.text(townField))});
      }
    } catch (const db::Error& e) {
      // The import stops here; what was added before stays.
      result.error = e.what();
      // The error may have struck between append and post; the half-filled row is dropped so that
      // the commit keeps finished rows only.
      if (klienciT.editing()) klienciT.cancel();
    }
    // Placed after the inner catch so that it runs for a stopped import too. The counts are set
    // only after it succeeds, so a failed commit reports nothing as added, and an error already
    // noted by the loop is not overwritten.
    together.commit();
    result.added = added;
    result.sharedNips = FindSharedNips(registered, addedNips);
  } catch (const db::Error& e) {
    // Opening the register or committing failed: nothing was added.
    if (!result.error) result.error = e.what();
  }
  // Reached after success and after a db::Error alike, so the caller gets the table closed in both
  // cases.
  klienciT.close();
  return result;
}

std::string ContractorImportErrorText(std::string_view error, std::string_view klienciFile,
                                      std::string_view chosenFile) {
  return std::string(error) + "\r\r" + "Problem podczas próby zapisu do zbioru : " + std::string(klienciFile) + "\r\r" +
         "Można importować tylko z plików utworzonych w programach " + "\r" +
         "QJP - Księga Główna, QJN - Księga Przychodów i Rozchodów, QJF - Fakturowanie" + "\r" +
         "Sprawdź poprawność wczytywanego zbioru : " + std::string(chosenFile);
}

// ---- the transfer record ---------------------------------------------------------------------------------------

const std::vector<db::FieldDef>& TransferRecordFields() {
  // clang-format off
  static const std::vector<db::FieldDef> fields{
      db::i32("NRMC"),         db::str("NAZWAODB", 50),   db::str("ADRESODB", 50), db::str("RACHODB", 35),
      db::str("NAZWAU", 50),   db::str("ADRESU", 50),     db::str("RACHUNU", 35),  db::flt("KWOTA"),
      db::str("SCIEZKABAZ", 250), db::str("SCIEZKASYS", 250), db::str("SYMBOLU", 8), db::str("SYSTEM", 150),
      db::str("MIASTOSYS", 32), db::str("Tytulem", 50),   db::str("TytulemCd", 50)};
  // clang-format on
  return fields;
}

// Rebuilds cdsDll from scratch, which leaves exactly one record whatever it held before. Fields
// not set here, such as SYMBOLU or Tytulem, stay empty. The payee's and payer's texts go in as
// given, so the caller prepares the address with ContractorAddressLine.
void SaveTransferRecord(db::Dataset& cdsDll, const TransferPayee& payee, const TransferPayer& payer,
                        const std::string& paramFolder) {
  cdsDll.close();
  cdsDll.setFields(TransferRecordFields());
  cdsDll.createDataSet();
  cdsDll.append();
  cdsDll.setField("NRMC", db::Value(payer.month));
  cdsDll.setField("NAZWAODB", db::Value(payee.name));
  cdsDll.setField("ADRESODB", db::Value(payee.address));
  cdsDll.setField("RACHODB", db::Value(payee.account));
  cdsDll.setField("NAZWAU", db::Value(payer.name));
  cdsDll.setField("ADRESU", db::Value(payer.address));
  cdsDll.setField("RACHUNU", db::Value(payer.account));
  cdsDll.setField("KWOTA", db::Value(0.0));
  SaveParDll(cdsDll, paramFolder);
}

// ---- texts -----------------------------------------------------------------------------------------------------

std::string EntriesRangeLabel(std::string_view symbol) {
  return "ZAPISY dla kontrahenta : " + std::string(symbol) + " za okres : ";
}

std::string EntriesReportTitle(std::string_view dateFrom, std::string_view dateTo) {
  return "Wykaz dowodów zaksięgowanych w okresie od " + std::string(dateFrom) + "  do " + std::string(dateTo);
}

std::string ContractorEntriesTabCaption(std::string_view symbol, std::string_view dateFrom, std::string_view dateTo) {
  // The caption also tells the user how to leave: after a run of spaces it says that Esc or a
  // click on the Kontrahenci tab returns to the main screen, so it has to change if that handling
  // does.
  return std::string(symbol) + " - Zaksięgowane zapisy w okresie od : " + std::string(dateFrom) +
         " do : " + std::string(dateTo) +
         "              <Esc> lub kliknij w zakładkę / Kontrahenci / aby wrócić do głównego ekranu.";
}
