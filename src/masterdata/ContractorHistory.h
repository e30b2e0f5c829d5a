// The contractor register's routines that look at a contractor's documents or move contractors in and out,
// without widgets: the address line of a contractor, its posted documents across the year folders of a date
// range (the entries report 212), the import of contractors from another company's Klienci*.db and the transfer
// record handed to the transfer-order form.
//
// The documents of other years are read through a header table and a dataset of their own, never through the
// data module's NotyRejT: the open year's cached headers keep applying into the open year's table whatever
// happens while other years are read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ContractorRegister.h"
#include "db/dataset.h"
#include "db/schema.h"

namespace db {
class Table;
}

// KOD + " " + MIASTO + " " + ULICA + " " + NRDOM + " ", and "/" + NRLOK when NRLOK is not empty.
std::string ContractorAddressLine(std::string_view kod, std::string_view miasto, std::string_view ulica,
                                  std::string_view nrdom, std::string_view nrlok);

// ---- the entries of one contractor across years ------------------------------------------------------------

// The fields of MemtblRozlK, in their order: ID, DATA, DOWOD, TEKST1 (header text), TEKST2 (invoice number),
// TEKST3 (VAT date), TEKST4 (payment date), LICZBA1 (document total).
std::vector<db::FieldDef> MemtblRozlKFields();

// "[DSYMBOLKL] = 'symbol' and [Datad] >= 'from' and [Datad] <= 'to'", the texts quoted as literals.
std::string ContractorEntriesFilter(std::string_view symbol, std::string_view dateFrom, std::string_view dateTo);

// Makes `memtbl` a fresh MemtblRozlK ordered by DATA and fills it with the posted headers (KSIEGN 1) of the
// contractor `symbol` (DSYMBOLKL equal to it exactly) booked from `dateFrom` to `dateTo`, read from
// Rejestrqj.db of every year folder companyFolder/YYYY from the year of dateFrom to the year of dateTo (the
// first four characters of each date); a year folder without Rejestrqj.db is skipped. Gives the number of rows and
// the last header taken (DocNumber and DocDate, which the window leaves in the program-wide state); raises
// db::Error when a header table that exists cannot be read.
struct ContractorEntries {
  int rows = 0;
  std::optional<std::string> DocNumber;
  std::optional<std::string> DocDate;
};
ContractorEntries CollectContractorEntries(db::Dataset& memtbl, const std::string& companyFolder,
                                           const std::string& symbol, const std::string& dateFrom,
                                           const std::string& dateTo);

// ---- the import of contractors -----------------------------------------------------------------------------

// The symbol a source contractor is imported under: ConvertedContractorSymbol (Wfkproc.h: upper-cased, Polish
// letters folded, only "-", digits and "A".."Z" kept, padded on the right with "-" to five), except that a symbol
// with nothing usable in it gives "" rather than "-----", so that each import can put in its own default (the
// register import passes the row over). The year set-up alone keeps "-----".
std::string ImportedContractorSymbol(std::string_view sourceSymbol);

struct ContractorImportResult {
  int added = 0;                     // contractors written to Klienciqj.db
  std::optional<std::string> error;  // the text of the error that stopped the import
  // The contractors written whose NIP and town a contractor of the register before the import, or one written
  // earlier by it, holds (FindSharedNips; a NIP put in from the symbol is no NIP there).
  std::vector<SharedNip> sharedNips;
};

// Adds the contractors of the contractor file `sourcePath` (opened by the name as chosen) to the open year's
// `klienciT` (a table component on the year's Klienciqj.db, opened here on its primary index and closed at the
// end): every source row, in the order of its symbols, whose ImportedContractorSymbol is not empty and not held
// yet is appended with the source's NAZWASKR, KOD, MIASTO, ULICA, NRDOM, NRLOK, NAZWA1, PRZELNAZ1, PRZELNAZ2,
// PRZELRACH and DOPISEK, its NIP (or, when that is empty, its symbol as it stands in the source), GRUPA 0 and
// an empty OSTDATA. The first error stops the import; the contractors added before it stay (one transaction,
// committed at the end or at the stop).
ContractorImportResult ImportContractors(db::Table& klienciT, const std::string& sourcePath);

inline constexpr std::string_view ContractorImportFileFilter = "Nazwa pliku|Klienci*.db";
inline constexpr std::string_view ContractorImportFileName = "Klienci*.db";
inline constexpr std::string_view ContractorImportDoneCaption = "Informacja";
inline constexpr std::string_view ContractorImportDoneText = "Import kontrahentów zakończony.";

// The error's text + CR CR + "Problem podczas próby zapisu do zbioru : " + the contractor file + CR CR + the
// advice to import only files of our programs + CR + "Sprawdź poprawność wczytywanego zbioru : " + the file.
std::string ContractorImportErrorText(std::string_view error, std::string_view klienciFile,
                                      std::string_view chosenFile);

// ---- the transfer record -------------------------------------------------------------------------------------

// The fields of the transfer record cdsDll of a contractor's transfer order, in their order: NRMC, NAZWAODB,
// ADRESODB, RACHODB, NAZWAU, ADRESU, RACHUNU, KWOTA, SCIEZKABAZ, SCIEZKASYS, SYMBOLU, SYSTEM, MIASTOSYS,
// Tytulem, TytulemCd.
const std::vector<db::FieldDef>& TransferRecordFields();

struct TransferPayee {
  std::string name;     // NAZWASKR
  std::string address;  // ContractorAddressLine
  std::string account;  // PRZELRACH
};

// The company that pays, and the loaded month.
struct TransferPayer {
  int month = 0;        // CurrentMonth
  std::string name;     // CompanyName1
  std::string address;  // CompanyAddress
  std::string account;  // CompanyBankAccount
};

// Makes cdsDll one record of TransferRecordFields: NRMC := CurrentMonth, the payee, NAZWAU := CompanyName1,
// ADRESU := CompanyAddress, RACHUNU := CompanyBankAccount, KWOTA := 0, the other fields empty; saves it as
// paramFolder + "/Par_dll.XML" (UTF-8) and closes it. Raises db::Error when the file cannot be written.
void SaveTransferRecord(db::Dataset& cdsDll, const TransferPayee& payee, const TransferPayer& payer,
                        const std::string& paramFolder);

// ---- texts ------------------------------------------------------------------------------------------------------

inline constexpr std::string_view NoEntriesCaption = "Uwaga !";
inline constexpr std::string_view NoEntriesText = "Brak danych do wydruku w wybranym okresie.";
// "ZAPISY dla kontrahenta : " + symbol + " za okres : ".
std::string EntriesRangeLabel(std::string_view symbol);
// "Wykaz dowodów zaksięgowanych w okresie od " + from + "  do " + to.
std::string EntriesReportTitle(std::string_view dateFrom, std::string_view dateTo);
// The caption of the documents tab of the backstage view.
std::string ContractorEntriesTabCaption(std::string_view symbol, std::string_view dateFrom, std::string_view dateTo);
// The pivot's analysis dataset keeps the headers that name a contractor.
inline constexpr std::string_view ContractorPivotFilter = "[DSYMBOLKL] <> ''";
inline constexpr std::string_view HeadersSnapshotName = "cdsNotyRejT";
// The VAT-status query of the ministry's page.
inline constexpr std::string_view VatStatusQuery = "?link=VAT&";
