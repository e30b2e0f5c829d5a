// What the settlements take from the program when a window runs them: the rebuild's warnings and question as the
// program's message boxes (through the UI host), and the loaded year as the program-wide state holds it - the
// window edge of the settlement window, the manual settlement update and whatever else runs the rebuild - and what
// they give back to it: the numbers of the last transaction and settlement in use.
#pragma once

#include "Settlements.h"

// Warnings with the warning icon and OK; the question with the information icon, Yes and No.
SettlementPrompts HostSettlementPrompts();

// The loaded company-year: its folder, the receivables and payables prefixes, the VAT status and deduction
// ratio, and the user's date order, separator and print date.
SettlementYear LoadedSettlementYear();

// The numbers in use as the settlements leave them, handed back to the program-wide LastTransactionNo and
// LastSettlementId (the settlement window and the manual update do so as they close).
void HandBackSettlementCounters(const SettlementCounters& counters);
