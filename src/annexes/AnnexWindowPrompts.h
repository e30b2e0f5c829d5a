// How the annex workbenches hand their engines what they take from the program: the message boxes of the year
// set-up and the import, and the loaded company-year with the period of the import.
#pragma once

#include "AnnexImport.h"
#include "AnnexTables.h"

// The warning box, the Yes/No question with a warning icon and the program's exception box, through the UI host.
AnnexPrompts AnnexWindowPrompts();

// The loaded company-year (CompanyFolder, YearText, the fiscal year and the month loaded) and the period
// DateFrom..DateTo of the workbench.
AnnexImportPeriod AnnexImportPeriodOfProgramState();
