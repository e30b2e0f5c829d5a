// The printouts of the account analytics window, as report templates (report/Report.h), and the window's value
// handler shared by the three. The window binds the sources and the handler and previews them (QJ_Analityka).
//
// Every page: the company (NipUPar, NazwaUPar1, AdresUPar, MiastoWDR with DataWydr), "WDR : " with the report
// number and OPISWDR, the column heads; the footer "Druk : " with DataWydr and SystemPar and "Strona [Page#] z
// [TotalPages#]". Each ends with "PODSUMOWANIE KONT": the account range (OdKonto, DoKonto) and the eight lines of
// the summary record with their turnovers ("OBROTY") and balances ("SALDO").
//
//   frxReport150  the analytics (code 150) over "frxDBRejaT" (Reja.db in KONTO order): a group per KONTO with
//                 KONTO and TEKST1; each row KTOPRZEC, DOWOD, LPDOW, TEKST3, TEKST2, LICZBA1, LICZBA2
//   frxReport152  the synthetic printouts (152, 154, 252, 253, told apart by NrWDR and the title) over
//                 "frxDBRejaT": a group per KONTO; each row TEKST3, LICZBA1..LICZBA4
//   frxReport158  the opening balance over "frxDBMemDrukAnT": DKONTO, DNAZWAKTO, DKWOTAWN, DKWOTAMA, with sums
// The summary reads "frxDBMemSumujAT" (the summary record's one row).
#pragma once

#include <optional>
#include <string_view>

#include "report/Report.h"

inline constexpr const char* RejaSourceName = "frxDBRejaT";
inline constexpr const char* DetailSourceName = "frxDBMemDrukAnT";
inline constexpr const char* SummarySourceName = "frxDBMemSumujAT";

report::Report frxReport150();
report::Report frxReport152();
report::Report frxReport158();

// The value of a variable of the three printouts, the name compared without regard to case: SystemPar,
// MiastoWDR, DataWydr, NazwaUPar1, AdresUPar, NipUPar, OPISWDR (ReportTitle), OdKonto and DoKonto (AccountFrom,
// AccountTo) and NrWDR by PrintCode; nothing for another name or a code without a report number.
std::optional<report::Value> frxReport150GetValue(std::string_view name);
