// The annual return of the partners' tax-advance windows, at the windows' edge: it reads the program folder, the
// number of partners and the partner's own town of the program-wide state, has the return written
// (AnnualPitXml.h), shows the instructions and opens the PDF form the user picks.
#pragma once

#include "AnnualPitXml.h"
#include "PitMonth.h"

// With December of the data year loaded: the return's file of the partner `u` of the run `s`, then the
// instructions and the PDF form; a file written without values the form requires names the boxes of the
// partner's data to fill instead, a file whose taxpayer or tax office the shipped schema refuses (or that could
// not be checked against it, TaxSchemas.h) names where instead, and a file that cannot be written is said in a
// warning. Returns the check: when it
// refuses the return (check.write false) nothing is written, and the caller says check.caption/check.text.
AnnualPitCheck RunAnnualPitReturn(PitSession& s, PitUnitState& u);
