// The settlement rebuild's warnings and question as the program's message boxes (through the UI host), for
// the settlement window and for whatever else runs the rebuild.
#pragma once

#include "Settlements.h"

// Warnings with the warning icon and OK; the question with the information icon, Yes and No.
SettlementPrompts HostSettlementPrompts();
