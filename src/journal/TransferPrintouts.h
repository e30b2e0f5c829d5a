// The printouts of the two transfer forms, as report templates (report/Report.h). Their values come from the
// window that prints them: the variables through its value handler, the entry record through a bound source.
//
// frxReportPrzelewN, the transfer order to a contractor: an A4 portrait page (10 mm margins) with two copies of
// the order, the lower one 10.71 cm below the upper. Each copy is headed "Polecenie przelewu" and marked
// "Odcinek dla odbiorcy" (upper) or "Odcinek dla zleceniodawcy" (lower), with the boxes
//   01 NazwaOdb   02 AdresOdb   03 RachuOdb   04 "P", "PLN"   05 KwotaPrzel   06 RachZlec
//   07 NazwaZlec  08 AdresZlec  09 Tytulem    10 TytulemCD    11 fee (empty)  12 stamp and signature (empty)
//
// frxRepPrzelewUS, the tax-office payment: an A4 landscape page with two identical parts side by side, the
// bank's ("Odcinek dla banku ") and the payer's ("Odcinek dla zleceniodawcy"), each headed "Polecenie przelewu",
// with the boxes 01 to 15 over the entry record bound as "frxDBPrzelVT" (TransferForms.h) and the variables
// WplataPar and PrzelewPar (box 04), BankSlowniePar (box 06), TypIdent (box 10) and TypOkres (box 11).
#pragma once

#include "report/Report.h"

// The distance of the lower copy of the transfer order below the upper one, millimetres.
inline constexpr double TransferOrderCopyOffset = 107.1;

// The transfer order's template; the window binds its value handler.
report::Report frxReportPrzelewN();

// The tax-office payment's template; the window binds "frxDBPrzelVT" and its value handler.
report::Report frxRepPrzelewUS();
