// What the settlements take from the program when a window runs them: the rebuild's warnings and question as the
// program's message boxes (through the UI host), and the loaded year as the program-wide state holds it - the
// window edge of the settlement window, the manual settlement update and whatever else runs the rebuild.
#pragma once

#include "Settlements.h"

// Warnings with the warning icon and OK; the question with the information icon, Yes and No.
SettlementPrompts HostSettlementPrompts();

// The loaded company-year: its folder, the receivables and payables prefixes, the VAT status and deduction
// ratio, and the user's date order, separator and print date.
SettlementYear LoadedSettlementYear();
