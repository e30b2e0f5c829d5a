// The JPK_VAT file's fixed parts and the plain rules of its rows: the namespaces of the JPK_VAT(3) schema, the
// CSV file's columns, which register groups make sales and purchase rows, the contractor table of a year held
// in memory with its case-blind index, and the three texts a contractor gives a row. No run is needed for any of
// them: the write (JpkVatWriter.h), its state and contractor look-up (JpkVatRun.h) and its rows pass
// (JpkVatRows.h) build on them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// The three namespaces the root element declares, in their order.
namespace JpkVatSchema {
inline constexpr const char* DefinitionsNamespace =
    "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/";
inline constexpr const char* Namespace = "http://jpk.mf.gov.pl/wzor/2017/11/13/1113/";
inline constexpr const char* InstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
}  // namespace JpkVatSchema

// The register fields a JPK_VAT read takes, in the order the writer reads them.
extern const char* const JpkVatRegisterColumns;

// The CSV file: 68 fields on every line, named by its first line.
inline constexpr int JpkVatCsvFieldCount = 68;
extern const char* const JpkVatCsvColumns;

// The register groups the file reads: sales 10..15, purchases 20..23 and 25..27 (the keyed-text import's
// group 70 is no register of this file).
bool IsJpkVatSalesGroup(int group);
bool IsJpkVatPurchaseGroup(int group);

// One contractor as the file names it.
struct JpkContractorRow {
  std::string name;     // NAZWA1
  std::string address;  // ContractorAddressLine of KOD, MIASTO, ULICA, NRDOM, NRLOK
  std::string euId;     // IDENTYFIK
  std::string nip;      // NIP as typed
};

// The contractor table of one year folder copied into memory, searched by symbol without regard to case.
class JpkContractorTable {
 public:
  // Reads Klienciqj.db of `yearFolder` whole; false (and an empty table) when the folder holds no contractor
  // table. db::Error when the table is there but cannot be read.
  bool Load(const std::string& yearFolder);
  void Clear();
  // The contractor of `symbol` (any letter case), or nullptr.
  const JpkContractorRow* Find(std::string_view symbol) const;
  std::size_t size() const { return rows_.size(); }

 private:
  std::unordered_map<std::string, JpkContractorRow> rows_;  // by the upper-cased symbol
};

// The number of a contractor: IDENTYFIK as stored when there is one; otherwise the digits of NIP; "BRAK" when
// neither gives a character. `euIdMalformed`: the identifier's first two characters are not capitals A..Z;
// `nipNotTen`: NIP's digits are there but are not ten.
struct JpkContractorNumber {
  std::string text;
  bool euIdMalformed = false;
  bool nipNotTen = false;
};
JpkContractorNumber JpkContractorNumberOf(std::string_view euId, std::string_view nip);

// The address a row shows: the address line, or nothing when it is shorter than 11 characters (blanks count).
std::optional<std::string> JpkContractorAddressOf(const std::string& addressLine);
