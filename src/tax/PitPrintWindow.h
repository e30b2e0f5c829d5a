// The print command of the tax-advance windows at their edge: the print record filled from the loaded month, the
// question that chooses the printout, the printout shown in the preview over the window, and the two windows'
// value handlers, which answer the report variables from the program-wide partner (PartnerName, PartnerAddress,
// PartnerNip) and rate (CitRate).
#pragma once

#include <optional>
#include <string_view>

#include "PitMonth.h"
#include "report/Value.h"

class QWidget;

// The value handler of the PIT-5 window's printouts: NazwaUPar1, AdresUPar, NIPUPar.
std::optional<report::Value> frxRepPit5w1GetValue(std::string_view name);
// The value handler of the PIT-5L window's printouts: the same and StawkaPit5LPar.
std::optional<report::Value> frxRepPit5_Lw1GetValue(std::string_view name);

// Prints the loaded month of the session (the month table on its record): the print record (MemDrPIT5 /
// MemDrPIT5L), the question "Wybierz wydruk ", the simplified (Yes) or the extended (No) printout in the preview
// over `owner`; the print record is gone afterwards.
void PrintPitMonth(PitSession& s, const PitUnitState& u, QWidget* owner);
