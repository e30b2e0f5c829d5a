// The printouts of the chart of accounts, as report templates (report/Report.h), and the chart window's value
// handler that answers their variables. The window binds the sources and the handler and previews them
// (ChartStatesMenu.cpp).
//
// frxReport180 "Stany kont", frxReport185 "Plan kont" and frxRep186 "Konta  syntetyczne" are lists on A4 portrait
// pages: the page header holds the company (NazwaUPar1, AdresUPar, NIPUPar), the town and print date
// (MiastoWDR, DataWydr), "WDR : " with the code and OPISWDR, and the column heads; the rows lie on alternating
// shading; the footer reads " Druk : " with DataWydr and SystemPar, and "Strona [Page#] z [TotalPages#]".
//   180 over "frxDBcdsKontaT" (the chart as filtered): SYMBOL, NAZWA, STANWN, STANMA, ROZNICA
//   185 over "frxDBcdsKontaT": SYMBOL, NAZWA
//   186 over "frxDBKontSynT" (Kontsyntqj.db): SSYMBOL, SNAZWA
//
// frxRep190, the balance confirmation, over "frxDBPotwsaldT" (Potwsald.db): one letter per account, each on a
// page of its own, in two sections cut apart along a line. Section "Odcinek A": the sender (the company with its
// NIP and bank account), the addressee (Nazwa, Adres, Nipadresata), the title "POTWIERDZENIE  SALD", the request
// with the legal basis and the date NADZIEN, the account with its balance under "Nasze   na dobro   Wasze", and
// the place for the stamp and signature. Section "Odcinek B", which the customer sends back: the same sender and
// addressee, "Potwierdzamy zgodność niżej wyszczególnionych sald na dzień : " NADZIEN, the account under
// "Saldo WN" and "Saldo MA", and the stamp and signature. Amounts with two decimals and grouped thousands; the
// footer "Strona [Page#] z [TotalPages#]".
#pragma once

#include <optional>
#include <string_view>

#include "report/Report.h"

// The names the printouts' sources are bound under.
inline constexpr const char* ChartSourceName = "frxDBcdsKontaT";
inline constexpr const char* SyntheticSourceName = "frxDBKontSynT";
inline constexpr const char* PotwsaldSourceName = "frxDBPotwsaldT";

report::Report frxReport180();
report::Report frxReport185();
report::Report frxRep186();
report::Report frxRep190();

// The chart window's report variables, names compared without regard to case: SystemPar, MiastoWDR, DataWydr,
// NazwaUPar1, AdresUPar, NIPUPar, RACHUPAR from the loaded company, OPISWDR by PrintCode (ChartReportTitle),
// and for code 190 NADZIEN, the last day of the confirmed period (DateTo). Nothing for another name.
std::optional<report::Value> frxReport180GetValue(std::string_view name);
