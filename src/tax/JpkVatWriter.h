// The JPK_VAT file's fixed parts and the plain rules of its rows: the namespaces of the JPK_VAT(3) schema, the
// CSV file's columns, which register groups make sales and purchase rows, the contractor table of a year held
// in memory with its case-blind index, and the three texts a contractor gives a row; and the writer itself, the
// JpkVatRun made for one write of an audit-file run (JpkRun.h), whose rows pass is JpkVatRows.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The pair of a JPK_VAT run is put in place after both files were written out whole: the CSV first, the XML last.
// A run killed between the two renames leaves the new CSV beside the old XML, with the new XML whole under its
// temporary name; a run killed before them leaves only temporary files. The next run starts by setting that right:
// the XML of a CSV already in place is put in place, anything else temporary goes. After any kill and the next
// start the pair is whole, both files old or both new.
void CompleteJpkVatPair(const std::string& xmlPath, const std::string& csvPath);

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

class JpkRun;
struct JpkPrompts;

// One JPK_VAT write of an audit-file run: made for one "&Wykonaj", it writes the files of `run`'s period and holds
// what only that write uses: the control sums, the counters of the passes, the proportion question's switch and
// the contractor table of the year being read. What the window reads after the write (the file's name and whether
// it was put in place, the summary boxes, the review table MemRejVAT, the last register row's working values) it
// leaves in the run.
class JpkVatRun {
 public:
  explicit JpkVatRun(JpkRun& run) : run_(run) {}
  JpkVatRun(const JpkVatRun&) = delete;
  JpkVatRun& operator=(const JpkVatRun&) = delete;

  JpkRun& run() const { return run_; }

  // The registers of sales and purchases of the period as JpkFileName := OutputFolder()/JPK_VAT_..._<purpose>_
  // <from>_<to>.xml and the CSV file of the same name beside it, both put in place together at the end or
  // neither; for a period beginning in January to March the previous year's register first. Ends with the success
  // information, the no-data warning, or the warning that stopped it.
  void WriteJpkVatHeader(const JpkPrompts& prompts);
  // The contractor of `symbol` in the contractor table of the run's SettlementYearText's folder: JpkContractorName,
  // JpkContractorAddress and JpkContractorId, each "BRAK" when missing; defects are shown as warnings.
  void LookupJpkContractor(const std::string& symbol, const JpkPrompts& prompts);

  double PodatekNaleznySum = 0, PodatekNaliczonySum = 0;  // the control sums, as written
  bool SprzedazCtrlDue = false, ZakupCtrlDue = false;     // the read that ends its pass writes the control
  int SprzedazCount = 0, ZakupCount = 0;                  // the rows of each pass
  bool CoefficientWarningOn = true;                       // the proportion question is still asked
  // The contractor of the current row (LookupJpkContractor) and the year whose contractor table is loaded.
  std::string JpkContractorName, JpkContractorAddress, JpkContractorId;
  std::string JpkContractorYear;
  JpkContractorTable dxMemKlienci;

 private:
  JpkRun& run_;
  // Years whose folder lacked its contractor table, reported once in the current read.
  std::vector<std::string> missingContractorYears_;
};
