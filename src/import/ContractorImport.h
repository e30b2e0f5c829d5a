// The contractor list's conversion and export as plain functions: a split record's nine column texts become one
// contractor row by the field rules (FieldRules.h), and the rows whose symbol the register lacks become new
// contractors of Klienciqj.db, with the postal codes Miastau.db lacks, in one write.
//
// Work table ImpKontrahRob.db (company folder, primary index on ID):
//
//   ID integer, Wyb integer, SymbolKl 14, NIP 13, Nazwa1 55, Nazwa2 55, KodP 6, Miasto 30, Ulica 30, Nrdom 5,
//   NrLok 5, Opis1 55, Opis2 55 (never filled)
//
// The window TImpKontrahHO asks the user and shows the rows.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ContractorRegister.h"
#include "FieldRules.h"
#include "db/schema.h"
#include "db/value.h"

namespace imports {

inline constexpr const char* ContractorWorkTableName = "ImpKontrahRob.db";

// The target fields in the order of the column combos cxComboBox2 .. cxComboBox10.
enum ContractorField {
  CSymbolField,
  CNipField,
  CNazwa1Field,
  CNazwa2Field,
  CKodPField,
  CMiastoField,
  CUlicaField,
  CNrdomField,
  CNrLokField,
  ContractorFieldCount
};

struct ContractorRow {
  std::string symbolKl, nip, nazwa1, nazwa2, kodP, miasto, ulica, nrdom, nrLok;
};

using ContractorTexts = std::array<std::string, ContractorFieldCount>;
ContractorRow ConvertContractorRecord(const ContractorTexts& texts, const ImportDefaults& defaults);

db::TableDef ContractorWorkLayout();
std::vector<db::Value> ContractorWorkRow(int id, const ContractorRow& row);
// A row read back from the work table (its values in the layout's order).
ContractorRow ContractorRowOf(const std::vector<db::Value>& values);

// Appends to Klienciqj.db of `yearFolder` every row whose symbol (or, without one, its NIP padded with "-" to
// five) the register lacks, without regard to letter case, with the postal codes Miastau.db lacks; rows without
// symbol and NIP are passed over. One write: both files change together or not at all. Returns the number of
// contractors added; throws db::Error naming the table when the write fails (nothing is then changed). When
// `sharedNips` is given it receives the new contractors whose NIP and town a registered contractor or an earlier
// new one holds (FindSharedNips; a NIP put in from the symbol is no NIP there).
int ExportContractors(const std::string& yearFolder, const std::vector<ContractorRow>& rows,
                      const ImportDefaults& defaults, std::vector<SharedNip>* sharedNips = nullptr);

namespace ContractorImportTexts {
// Nothing was added.
inline constexpr const char* NothingAdded =
    "Brak danych lub symbole kontrahentów już istnieją.\r\r-Program kopiuje dane tylko w sytuacji braku symbolu "
    "kontrahenta.\r-Program nie aktualizuje zmian w istniejących zapisach.";
// `added` contractors were added.
std::string Done(int added, const ImportDefaults& defaults);
// The export's write failed on `table`: nothing of it was written.
std::string WriteFailed(std::string_view error, std::string_view table);
}  // namespace ContractorImportTexts

}  // namespace imports
