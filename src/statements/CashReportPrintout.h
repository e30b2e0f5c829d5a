// The printout of the cash report and the bank statement (codes 156 and 157) as a report template
// (report/Report.h), and its value handler. The window TODrukMH binds the movements and previews it.
//
// Every page: the company (NazwaUPar1, AdresUPar, NipUPar, MiastoWDR with DataWydr) with "WDR : " and NrWdr, the
// title OPISWDR and MIESODDO, the column heads "LP", "Dowód", "Data", "TREŚĆ" and "OBROTY (wybrany okres)" over
// "WN-PRZYCHÓD" and "MA-ROZCHÓD"; the footer "Druk : " with DataWydr and SystemPar and "Strona [Page#] z
// [TotalPages#]". One row per movement of "frxDBMemDrukRKT" in date order with its running number, every second
// row shaded; then the summary: "Obroty" (the sums of the two columns), "Stan" " poprzedni" (StanPoprzWN, debit
// column) and " obecny" (StanObecnMA, credit column), "Suma" (SumaWN, SumaMA), "Liczba załączników" with "KP"
// (LiczbaKP) and "KW" (LiczbaKW), and the signature boxes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "report/Report.h"

inline constexpr const char* CashDetailSourceName = "frxDBMemDrukRKT";

// The values of a run that the printout shows besides the program-wide state.
struct CashReportValues {
  std::string NrWdr;  // "156" or "157"
  double StanPoprzWN = 0, StanObecnMA = 0, SumaWN = 0, SumaMA = 0;
  int LiczbaKP = 0, LiczbaKW = 0;
};

report::Report frxRepRapKas156();

// The value of a variable of the printout, the name compared without regard to case: SystemPar, MiastoWDR,
// DataWydr, NazwaUPar1, AdresUPar, NipUPar, OPISWDR (ReportTitle) and MIESODDO (" od " + DateFrom + "  do " +
// DateTo) from the program-wide state, the others from `values`; nothing for another name.
std::optional<report::Value> frxRepRapKas156GetValue(std::string_view name, const CashReportValues& values);
