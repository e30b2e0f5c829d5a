// The annex statements from the books of a generated year, as the program makes them:
//  * the balance sheet of one annex, as the workbench's "&Import" makes it: the annex's year tables set up from the
//    program folder's SYSTEM templates, the import over a period, and the end-of-year row's fields and totals read
//    back. Any message other than the import's opening warning fails the calling test;
//  * a profit-and-loss variant, as its window calculates it from the turnovers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "AnnexImport.h"
#include "AnnexStatements.h"
#include "AnnexTables.h"
#include "StatementSets.h"
#include "db/dataset.h"
#include "db/table.h"

namespace annextest {

struct BooksBalanceSheet {
  AnnexImportOutcome outcome = AnnexImportOutcome::BracketError;
  std::vector<std::string> shown;                             // the captions of the boxes shown by the import
  std::map<std::string, double, std::less<>> fields, totals;  // the end-of-year row and its totals
};

// The balance sheet over `period`, the year tables of `yearText` set up in `folders.year` (from `folders.previous`
// or the templates of `folders.system`).
inline BooksBalanceSheet BalanceSheetFromBooks(const AnnexDef& annex, const SetFolders& folders,
                                               const std::string& yearText, const AnnexImportPeriod& period) {
  BooksBalanceSheet out;
  db::Table FormulyT, Bil_rokT, Bil_poczT, MemT(folders.year, annex.prefix + "_Bil_Mem_v1_2.db");
  AnnexPrompts prompts;
  prompts.warning = [](const std::string& c, const std::string& t) { ADD_FAILURE() << c << ": " << t; };
  prompts.askYesNo = [](const std::string& c, const std::string& t) { return ADD_FAILURE() << c << t, false; };
  prompts.error = [](std::exception_ptr) { ADD_FAILURE() << "set-up error"; };
  if (!OpenYearTables(annex, folders, yearText, {FormulyT, Bil_rokT, Bil_poczT, MemT}, prompts)) {
    ADD_FAILURE() << "the year tables of annex " << annex.annexNo << " did not open";
    return out;
  }
  EXPECT_GT(FormulyT.recordCount(), 5) << "the template's formulas";

  db::Dataset MemDrukAT;
  FormulaEvaluation evaluation;
  out.outcome = ImportAnnexFromBooks(annex, period, FormulyT, Bil_rokT, MemDrukAT, evaluation,
                                     [&](const std::string& c, const std::string&) { out.shown.push_back(c); }, {})
                    .outcome;
  Bil_rokT.first();
  for (const AnnexRow& row : annex.rows)
    if (row.kind == RowKind::Stored) out.fields[row.field] = Bil_rokT.field(row.field).asFloat();
  out.totals = ComputeAnnexTotals(annex, [&](std::string_view f) { return Bil_rokT.field(f).asFloat(); });
  for (db::Table* t : {&FormulyT, &Bil_rokT, &Bil_poczT, &MemT}) t->close();
  return out;
}

// The balance sheet of the calendar `year` with December loaded. `shipped` is the folder holding the templates;
// the previous year's folder need not exist.
inline BooksBalanceSheet BalanceSheetFromBooks(const AnnexDef& annex, const std::string& companyFolder,
                                               const std::string& yearFolder, int year, const std::string& shipped) {
  const std::string yearText = std::to_string(year);
  AnnexImportPeriod period;
  period.year.CompanyFolder = companyFolder;
  period.year.YearText = yearText;
  period.year.CurrentYear = year;
  period.year.CurrentMonth = 12;
  period.DateFrom = yearText + "-01-01";
  period.DateTo = yearText + "-12-31";
  return BalanceSheetFromBooks(annex, {yearFolder, companyFolder + "/" + std::to_string(year - 1), shipped}, yearText,
                               period);
}

// The profit-and-loss variant `a` calculated in the folder `work` (made) as its window calculates it: the
// shipped groups and positions files copied there from `shipped`, the positions' formulas read through `window`
// (none may fail), the groups summed. `groups` and `positions` are left open on the two files.
inline void CalculateStatementIn(const AnnexStatement& a, const std::string& work, const std::string& shipped,
                                 const FormulaWindow& window, db::Table& groups, db::Table& positions) {
  std::filesystem::create_directories(work);
  for (const std::string& f : {a.variant.groupsFile, a.variant.positionsFile})
    std::filesystem::copy_file(shipped + "/" + f, work + "/" + f);
  groups.setLocation(work, a.variant.groupsFile);
  groups.open();
  positions.setLocation(work, a.variant.positionsFile);
  positions.open();
  FormulaEvaluation evaluation;
  ImportStatementPositions(positions, evaluation, window, false);
  EXPECT_FALSE(evaluation.FormulaError);
  CalculateStatementGroups(a.variant, groups, positions);
}

}  // namespace annextest
