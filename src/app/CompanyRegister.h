// The company register Uzytk_QJ.db of the SYSTEM folder (layout qjTables::Uzytk_QJ(), 27 fields, key FOLDER):
// its upgrade to the current layout, done once per run before the company list is shown, and the start
// company "WZOR" that every installation has.
//
// The upgrade rebuilds the register from the current layout and copies every row back, field by field by name
// (a field the old table lacks stays empty). It never puts the rows at risk: the new register is written under
// a temporary name and only then put in place of the old one, so a failure leaves the old register as it was.
#pragma once

#include <string>

#include "CompanyYear.h"
#include "db/table.h"

inline constexpr const char* CompanyRegisterFile = "Uzytk_QJ.db";
inline constexpr const char* StartCompanySymbol = "WZOR";
inline constexpr const char* StartCompanyShortName = "FIRMA STARTOWA";

// Rebuilds the register of `systemFolder` in the current layout when the file exists; a failure warns with the
// error's message and "Problem podczas próby utworzenia zbioru : Uzytk_QJ.db" and keeps the old register.
// Returns the field count of the current layout (27), which the caller keeps in RegisterFieldCount so that the
// run does not upgrade again.
int UpgradeCompanyRegister(const std::string& systemFolder, const WarningPrompt& warn);

// Appends and posts the start company's row ("WZOR", "FIRMA STARTOWA", NIP "0000000000", a VAT payer, not a
// natural person, the installation's default postal code, town, commune and tax offices) to the open register.
void AppendStartCompanyRow(db::Table& companies);

// Adds the start company's row when the register of `systemFolder` lacks it; makes the register first when it is
// missing. Throws db::Error when it cannot be written.
void AddStartCompanyRow(const std::string& systemFolder);
