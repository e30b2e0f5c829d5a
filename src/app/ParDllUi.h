// The parameter file and the add-on launchers as the windows use them: their messages go through the program's
// message boxes and programs start through the UI host.
//
// A window that needs the parameter file (the annex balance sheets, the income-tax windows, the audit-file
// window, the transfer forms) loads it with OpenParDll; when the file is missing it shows "Nie znaleziono
// zbioru Par_dll.XML" and the program ends through the main window's normal close, so the cached changes of
// the books are written back and the lock file is released.
#pragma once

#include <string_view>

#include "AddonLaunch.h"
#include "ParDll.h"
#include "db/dataset.h"

// Warnings, information and questions as message boxes, programs started by ui::host().startDetached, renames by
// the file layer.
AddonHost UiAddonHost();

// The record of the add-ons over the program-wide state: WriteAddonParams (ParDll.h) with the loaded company and
// period (AddonParamsOfProgramState), leaving what it read for the windows and files that follow: CompanyPostCode,
// DataFolderSuffix, ParamFolder, DataFolderPath (the tax and annex windows find the year through them),
// YearCitRate and CitRate, NipDigits, VatPayerCode, PayerSurname, PayerFirstName and PayerBirthDate (the
// declarations and the audit files read them). A company missing from the register: warned, nothing changed,
// false. Raises db::Error as WriteAddonParams does.
AddonParamsInput AddonParamsOfProgramState();
bool WriteAddonParams(const WarningPrompt& warn);

// Loads Par_dll.XML of the -PARAM- folder into cdsDll (ParDll.h: LoadParDll) and returns true. A missing file:
// the warning "Uwaga !" / `missingText` (the window's own wording of "Nie znaleziono zbioru Par_dll.XML"), the
// end of the program (EndProgram), and false; the caller then closes its window without doing anything more.
bool OpenParDll(db::Dataset& cdsDll, std::string_view missingText = ParDllMissingText);

// Ends the program the way the user does: the main window closes (the company-year is closed, the start file
// written), then the running modal windows and the event loop end.
void EndProgram();
