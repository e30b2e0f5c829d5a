// The four printouts of the monthly settlement of a partner's tax advance, in the layout of the paper form:
// A4 upright, 10 mm margins, each box a row of its number and text beside its value.
//
//   frxRepPit5w1      PIT-5 extended, three pages: the title, month and year, the payer (NazwaUPar1, AdresUPar,
//                     NIPUPar), the tax office, section A with companies 1-4 (boxes 2-37); sections C to I
//                     (boxes 69-106); J and K.1 to K.5 (boxes 107-127)
//   frxRepPit5w1Upr   PIT-5 simplified, one page: the company with its revenue, costs, income and loss, the
//                     taxpayer, company 1 (boxes 2-10) and the boxes 97, 98, 106, 108-110, 115-118, 124-126
//   frxRepPit5_Lw1    PIT-5L extended, two pages: the header with the rate, companies 1-4, sections B to E
//                     (boxes 38-46); F.1 to F.5 (boxes 47-61)
//   frxRepPit5_Lw1Upr PIT-5L simplified, one page: as the PIT-5 one with the boxes 43, 44, 46-52, 58-61 and the rate
//
// The printouts read the print record through the source PitPrintSourceName(kind) and the variables NazwaUPar1,
// AdresUPar, NIPUPar and, at the flat rate, StawkaPit5LPar from the window's value handler. The page footer is the
// program's (report::StandardPageFooter) with the form's line "Miesięczne rozliczenie podatku" and its page
// "1/1"; the flat-rate footers say "(19%)" as the paper form does, whatever rate the computation used.
#pragma once

#include "PitTables.h"
#include "report/Report.h"

// The extended printout of the variant (frxRepPit5w1 / frxRepPit5_Lw1).
report::Report PitExtendedReport(PitKind kind);
// The simplified printout of the variant (frxRepPit5w1Upr / frxRepPit5_Lw1Upr).
report::Report PitSimplifiedReport(PitKind kind);
