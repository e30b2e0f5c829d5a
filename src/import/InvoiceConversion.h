// The invoice list's conversion and export as plain functions: a split record's sixteen column texts become one
// invoice row by the field rules (FieldRules.h), and the rows with an issue date become the staging list
// Imp1020.db, with the contractors and postal codes they name and the books lack, in one write.
//
// Work table Imp1020_rob.db and staging list Imp1020.db (company folder, primary index on ID), one layout:
//
//   ID integer, Wyb integer, SymbolKl 14, NIP 13, Nazwa1 100, KodP 6, Miasto 30, Ulica 30, Nrdom 5, Nrlok 5,
//   Faktura 25, DataWyst 10, TerminPlatn 10, DataRozlVat 10, Netto float, Vat float, Brutto float, Kontakt 50
//
// The invoice converter window TImpObrob1020HO asks the user and shows the rows; the invoice staging window
// builds documents from Imp1020.db.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ContractorRegister.h"
#include "FieldRules.h"
#include "db/schema.h"
#include "db/value.h"

namespace imports {

inline constexpr const char* InvoiceWorkTableName = "Imp1020_rob.db";
inline constexpr const char* InvoiceStagingTableName = "Imp1020.db";

// The target fields in the order of the column combos cxComboBox2 .. cxComboBox17.
enum InvoiceField {
  SymbolKlField,
  NipField,
  Nazwa1Field,
  KodPField,
  MiastoField,
  UlicaField,
  NrdomField,
  NrlokField,
  FakturaField,
  DataWystField,
  TerminPlatnField,
  DataRozlVatField,
  NettoField,
  VatField,
  BruttoField,
  KontaktField,
  InvoiceFieldCount
};

struct InvoiceRow {
  int wyb = 0;
  std::string symbolKl, nip, nazwa1, kodP, miasto, ulica, nrdom, nrlok, faktura, dataWyst, terminPlatn, dataRozlVat;
  double netto = 0, vat = 0, brutto = 0;
  std::string kontakt;
};

// A warning or failure of one field of a record.
struct FieldIssue {
  InvoiceField field;
  std::string message;  // the message as shown (without the place)
};

struct InvoiceConversion {
  InvoiceRow row;
  // A date or an amount refused (the first, in the order of the fields): the conversion stops and stores nothing
  // of the file.
  std::optional<FieldIssue> failure;
};

// One split record's column texts (empty for a column not chosen), in the order of InvoiceField.
using InvoiceTexts = std::array<std::string, InvoiceFieldCount>;
InvoiceConversion ConvertInvoiceRecord(const InvoiceTexts& texts, const ImportDefaults& defaults);

// The layout of Imp1020_rob.db or Imp1020.db.
db::TableDef InvoiceTableLayout(const std::string& fileName);
// The row for db::TableBuild::appendRow / db::MultiWrite::appendRow, in the layout's order.
std::vector<db::Value> InvoiceTableRow(int id, const InvoiceRow& row);
// A row read back from either table (its values in the layout's order).
InvoiceRow InvoiceRowOf(const std::vector<db::Value>& values);

// ---- the export ------------------------------------------------------------------------------------------------

// Where the export writes: Imp1020.db in the company folder, Klienciqj.db and Miastau.db in the year folder.
struct InvoiceExportPlaces {
  std::string companyFolder;
  std::string yearFolder;
};

struct InvoiceExportResult {
  int staged = 0;  // rows of Imp1020.db
  int contractorsAdded = 0;
  int postCodesAdded = 0;
  bool skippedWithoutDate = false;  // some row had no 10-character issue date ("Uwaga brak daty wystawienia !")
  std::string lastDocDate;          // the issue date of the last row walked (DocDate)
  // The new contractors whose NIP and town a registered contractor or an earlier new one holds (FindSharedNips;
  // a NIP put in from the symbol is no NIP there).
  std::vector<SharedNip> sharedNips;
};

// Makes Imp1020.db anew from the rows with a 10-character issue date, appends to Klienciqj.db every contractor
// whose symbol it lacks (without regard to letter case) and to Miastau.db every full postal code it lacks
// together with its town, all in one write: the three files change together or not at all. Throws db::Error
// naming the table when the write fails (nothing is then changed).
InvoiceExportResult ExportInvoices(const InvoiceExportPlaces& places, const std::vector<InvoiceRow>& rows,
                                   const ImportDefaults& defaults);

namespace InvoiceExportTexts {
inline constexpr const char* NoIssueDateCaption = "Uwaga brak daty wystawienia !";
inline constexpr const char* NoIssueDate =
    "Pozycje bez poprawnej daty wystawienia \rnie zostaną dodane do listy eksportowanych dokumentów.";
// The export's write failed on `table`: nothing of it was written.
std::string WriteFailed(std::string_view error, std::string_view table);
}  // namespace InvoiceExportTexts

}  // namespace imports
