// The date range at the edge of the program-wide state: the callers of the typed entry cmd::AskDates whose later
// windows, printouts and files read the range (the analytics, the statements, the budgets, the audit files, the
// add-ons' parameter file, the journal printouts) leave the answer there through this adapter:
//
//   * DateFrom and DateTo: the dates accepted, or both empty when the dialog was left (as the dialog itself left
//     them before it gave its answer as a result).
#pragma once

#include <optional>

#include "ShellEntryPoints.h"

// Leaves `range` in DateFrom and DateTo (both empty when there is none); true when there is one.
bool KeepDateRange(const std::optional<DateRange>& range);
