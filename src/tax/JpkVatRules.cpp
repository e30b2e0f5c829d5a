// The JPK_VAT file's fixed parts and the plain rules of its rows: the column lists, the register groups, the
// contractor table of a year and the texts a contractor gives a row.
#include "JpkVatRules.h"

#include "ContractorHistory.h"
#include "DocumentGroups.h"
#include "db/forwardquery.h"
#include "sys/files.h"
#include "sys/paths.h"
#include "text/encoding.h"
#include "text/polish.h"

// Holds the constant column lists of the JPK_VAT write and the rules that turn a contractor's
// stored data into a row's name, address and number. Load reads a year folder's contractors into
// memory once, and Find then answers for each symbol without touching the database. The number and
// address rules only compute values and flags; showing warnings is left to the caller.
const char* const JpkVatRegisterColumns =
    "DOWOD, DATAD, DATAR, TEKST, DFAKTZ, DSYMBOLKL, DSTRANSPOZ, D1NETTOZW, D1NETTO00, D1NETTO03, D1VAT03, D1NETTO07, "
    "D1VAT07, D1NETTO22, D1VAT22, DSPOZOSN, DSPOZOSV, DZTYP, DZWYLOPN, DZWYLOPV, DZOPZWN, DZOPZWV";

// A name's place is the field number CsvLine::Set takes: K_10 is 20, K_39 is 49, K_43 is 59 and
// PodatekNaliczony is 68. Inserting a name shifts the later ones, so JpkVatCsvFieldCount and the
// Set calls must change with it.
const char* const JpkVatCsvColumns =
    "KodFormularza;kodSystemowy;wersjaSchemy;WariantFormularza;CelZlozenia;DataWytworzeniaJPK;DataOd;DataDo;"
    "NazwaSystemu;NIP;PelnaNazwa;Email;LpSprzedazy;NrKontrahenta;NazwaKontrahenta;AdresKontrahenta;DowodSprzedazy;"
    "DataWystawienia;DataSprzedazy;K_10;K_11;K_12;K_13;K_14;K_15;K_16;K_17;K_18;K_19;K_20;K_21;K_22;K_23;K_24;"
    "K_25;K_26;K_27;K_28;K_29;K_30;K_31;K_32;K_33;K_34;K_35;K_36;K_37;K_38;K_39;LiczbaWierszySprzedazy;"
    "PodatekNalezny;LpZakupu;NrDostawcy;NazwaDostawcy;AdresDostawcy;DowodZakupu;DataZakupu;DataWplywu;K_43;K_44;"
    "K_45;K_46;K_47;K_48;K_49;K_50;LiczbaWierszyZakupow;PodatekNaliczony";

bool IsJpkVatSalesGroup(int group) { return group >= 10 && group <= 15; }
bool IsJpkVatPurchaseGroup(int group) { return IsPurchaseGroup(group); }

// ---- contractors ----------------------------------------------------------------------------------------------

bool JpkContractorTable::Load(const std::string& yearFolder) {
  // Cleared before the file check, so a folder without the table never leaves another year's
  // contractors behind.
  rows_.clear();
  if (!sys::fileExists(sys::joinPath(yearFolder, "Klienciqj.db"))) return false;
  db::ForwardQuery q(yearFolder);
  // The q.text indexes below follow this order, from 0 for SYMBOLKL to 8 for NIP.
  q.setSql("SELECT SYMBOLKL, NAZWA1, KOD, MIASTO, ULICA, NRDOM, NRLOK, IDENTYFIK, NIP FROM Klienciqj");
  q.open();
  while (q.next()) {
    JpkContractorRow row;
    row.name = q.text(1);
    row.address = ContractorAddressLine(q.text(2), q.text(3), q.text(4), q.text(5), q.text(6));
    row.euId = q.text(7);
    row.nip = q.text(8);
    // The first row of a symbol wins, as a search from the table's start finds it.
    rows_.try_emplace(text::upperPl(q.text(0)), std::move(row));
  }
  return true;
}

void JpkContractorTable::Clear() { rows_.clear(); }

const JpkContractorRow* JpkContractorTable::Find(std::string_view symbol) const {
  // Must fold case exactly as Load does for its keys. The pointer returned holds until the next
  // Load or Clear.
  const auto found = rows_.find(text::upperPl(symbol));
  return found == rows_.end() ? nullptr : &found->second;
}

JpkContractorNumber JpkContractorNumberOf(std::string_view euId, std::string_view nip) {
  JpkContractorNumber n;
  if (!euId.empty()) {
    n.text = std::string(euId);
    const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
    // "PL123" passes; "pl123" and "P" are flagged, yet the text is kept as stored.
    n.euIdMalformed = euId.size() < 2 || !capital(euId[0]) || !capital(euId[1]);
    return n;
  }
  // "123-45-67" becomes "1234567": seven digits, so nipNotTen is set.
  for (char c : nip)
    if (c >= '0' && c <= '9') n.text += c;
  if (n.text.empty()) {
    n.text = "BRAK";
    return n;
  }
  n.nipNotTen = n.text.size() != 10;
  return n;
}

std::optional<std::string> JpkContractorAddressOf(const std::string& addressLine) {
  if (text::length(addressLine) < 11) return std::nullopt;
  return addressLine;
}
