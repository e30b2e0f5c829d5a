// The contractor register's printouts as report templates (report/Report.h) and their value handler.
//
// frxRep211 "Lista kontrahentów" over "frxDBcdsKlienciT" (the register in its current order): SYMBOLKL,
// NAZWASKR, NIP, KOD, MIASTO, ULICA, NRDOM, NRLOK. frxRep212 "Zapisy kontrahenta" over "frxDBMemtblRozlK" (one
// contractor's posted documents across years): DATA, DOWOD, TEKST1 (text), TEKST2 (invoice), TEKST3 (VAT date),
// TEKST4 (payment date), LICZBA1 (document total) with its sum. Both on A4 pages whose header holds the company
// (NazwaUPar1, AdresUPar, NIPUPar), the town and print date (MiastoWDR, DataWydr), "WDR : " with the code and,
// for 212, the contractor (NAZWAFPAR1, ADRESFPAR) and OPISWDR; the footer reads " Druk : " with DataWydr and
// SystemPar, and "Strona [Page#] z [TotalPages#]".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "report/Report.h"

inline constexpr const char* ContractorsSourceName = "frxDBcdsKlienciT";
inline constexpr const char* ContractorEntriesSourceName = "frxDBMemtblRozlK";

report::Report frxRep211();
report::Report frxRep212();

// The contractor the printouts name: its full name NAZWA1 and its address line.
struct ContractorReportInfo {
  std::string fullName;
  std::string addressLine;
};

// The variables of 211 and 212, names compared without regard to case: SystemPar, MiastoWDR, DataWydr,
// NazwaUPar1, AdresUPar, NIPUPar of the loaded company; NAZWAFPAR1 and ADRESFPAR of `info`; for 212 OPISWDR
// (EntriesReportTitle of DateFrom and DateTo). Nothing for another name.
std::optional<report::Value> ContractorReportValue(std::string_view name, const ContractorReportInfo& info);
