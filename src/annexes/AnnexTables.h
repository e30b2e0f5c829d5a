// The year's tables of an annex balance sheet: their registration with the shared layouts, and their set-up when
// a workbench opens (OpenYearTables).
//
// The set-up, in this order:
//   1. the formula table, when the year has none, is made from the previous year's formula table, else from the
//      shipped template of the SYSTEM folder (every row in key order, SYMB, WIERSZ, OPIS and FORMULA; annex 5's
//      rows get new IDs). With neither, the set-up refuses ("Uwaga !" naming the file) and makes nothing;
//   2. the start-of-year and end-of-year tables, when missing, are made empty;
//   3. while the previous year's end-of-year table exists (and this year's start of year could be made), every
//      opening asks whether to carry it over; Yes copies every stored position by name from its first row into
//      this year's first start-of-year row (a missing amount as 0, an empty table getting its row) in one
//      transaction; No changes nothing;
//   4. the introduction table, when missing, is made with one row: when the previous year has one, a question
//      decides between the annex's carried fields of last year's row (no dates, no P_ID amounts) and the
//      annex's defaults; without it, or when last year's table has no row, the defaults. An existing
//      introduction table is used as it is;
//   5. the tables are opened: the amount tables and the introduction table in key order, the formulas in
//      WIERSZX order.
// Every table appears complete or not at all (db::TableBuild); a table that cannot be made is reported
// ("Uwaga !", the engine's text, a blank line, "Problem podczas próby utworzenia zbioru : " and the file name)
// and the set-up goes on with the next one. Tables of the previous year and of SYSTEM are only read. File names
// are found without regard to case.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "AnnexPositions.h"
#include "CompanyYear.h"
#include "StatementSets.h"

class TDM;

namespace db {
class Table;
}

// Registers the formula, end-of-year, start-of-year and introduction layouts of the four annexes with
// qjTables::RegisterSubsystemLayout. May be called more than once.
void RegisterAnnexLayouts();

// The data module's introduction table of the annex (Inne_Z1_MemT, MikroZ4_MemT, Male_Z5_MemT, OP_Z6_MemT).
db::Table& IntroductionTableOf(const AnnexDef& annex, TDM& dm);

// The tables a workbench works on: its own three and the data module's introduction table.
struct AnnexYearTables {
  db::Table& FormulyT;
  db::Table& Bil_rokT;
  db::Table& Bil_poczT;
  db::Table& MemT;
};

// How the set-up reaches the user.
struct AnnexPrompts {
  WarningPrompt warning;                                                              // "Uwaga !" boxes
  std::function<bool(const std::string& caption, const std::string& text)> askYesNo;  // a warning question
  ErrorReport error;  // a table that cannot be read, as the program's exception handling shows it
};

// The carry-over question asked while last year's end-of-year table exists (caption "Uwaga !").
std::string CarryOverQuestion(int previousYear, std::string_view yearText);
// The question of a new introduction row when last year has one (caption "Uwaga - dane do eSprawozdanie!").
std::string IntroductionQuestion(int previousYear);

// The set-up above for `annex` in `folders` (yearText: the year folder's name, "2019"). The tables are pointed at
// the year folder and, when it went through, left open. False, with every table closed, when the workbench
// cannot work: the template is missing, a table could not be made or read. Nothing is raised.
bool OpenYearTables(const AnnexDef& annex, const SetFolders& folders, std::string_view yearText,
                    const AnnexYearTables& tables, const AnnexPrompts& prompts);
