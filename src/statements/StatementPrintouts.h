// The two printouts of a classic profit-and-loss window, built from its descriptor (StatementVariant.h), and
// their shared value handler. Both print the groups (source "frxDBGrupyT") with their positions under each
// (source "frxDBPodgrT", linked on PSYMBG = GSYMB), on A4 with 10 mm margins.
//
//   statement  the company (NazwaUPar1, MiastoWDR, AdresUPar, "NIP : [NipUPar]", the REGON line), the title line
//              with " za okres  :  " and MiesOdDo, the heads "Gr", "Treść" and the two amount columns (previous
//              year first); a row per group (GSYMB, GNAZWA, GKWOTABO, GKWOTA), printed also without positions,
//              and under it a row per position (Przymskie, PNAZWA, PKWOTABO, PKWOTA); the two signature captions
//   plan       the company, the heads "Gr", "Treść", "RODZAJ / FORMUŁA", the line "WDR : " with the plan's code
//              and title; a row per group (GSYMB, GNAZWA, GOPIS) and per position (PSYMBP or Przymskie, PNAZWA,
//              PFORMULA); the page footer " Druk : [DataWydr]  [SystemPar]" with the page numbers where the
//              descriptor says so
#pragma once

#include <optional>
#include <string_view>

#include "StatementVariant.h"
#include "report/Report.h"

inline constexpr const char* StatementGroupsSource = "frxDBGrupyT";
inline constexpr const char* StatementPositionsSource = "frxDBPodgrT";

// The statement printout of the variant.
report::Report StatementReport(const StatementVariant& v);
// The plan printout of the variant.
report::Report StatementPlanReport(const StatementVariant& v);

// The value of a variable of both printouts, the name compared without regard to case: SystemPar, MiastoWDR,
// DataWydr, NazwaUPar1, AdresUPar, NipUPar, REGON, and MIESODDO (" od  " DateFrom "   do  " DateTo) while
// PrintCode is one of the variant's codes, OpisDodatkowy (the descriptor's extra description) when it has one;
// nothing for any other name.
std::optional<report::Value> StatementReportValue(const StatementVariant& v, std::string_view name);
