// The balance sheet of one annex from the books of a generated year, as the workbench's "&Import" makes it: the
// annex's year tables set up from the program folder's SYSTEM templates, the import over the whole calendar year
// with December loaded, and the end-of-year row's fields and totals read back. Any message other than the
// import's opening warning fails the calling test.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "AnnexImport.h"
#include "AnnexTables.h"
#include "db/dataset.h"
#include "db/table.h"

namespace annextest {

struct BooksBalanceSheet {
  AnnexImportOutcome outcome = AnnexImportOutcome::BracketError;
  std::vector<std::string> shown;                             // the captions of the boxes shown by the import
  std::map<std::string, double, std::less<>> fields, totals;  // the end-of-year row and its totals
};

// `shipped` is the folder holding the templates; the previous year's folder need not exist.
inline BooksBalanceSheet BalanceSheetFromBooks(const AnnexDef& annex, const std::string& companyFolder,
                                               const std::string& yearFolder, int year, const std::string& shipped) {
  BooksBalanceSheet out;
  const std::string yearText = std::to_string(year);
  const SetFolders folders{yearFolder, companyFolder + "/" + std::to_string(year - 1), shipped};
  db::Table FormulyT, Bil_rokT, Bil_poczT, MemT(yearFolder, annex.prefix + "_Bil_Mem_v1_2.db");
  AnnexPrompts prompts;
  prompts.warning = [](const std::string& c, const std::string& t) { ADD_FAILURE() << c << ": " << t; };
  prompts.askYesNo = [](const std::string& c, const std::string& t) { return ADD_FAILURE() << c << t, false; };
  prompts.error = [](std::exception_ptr) { ADD_FAILURE() << "set-up error"; };
  if (!OpenYearTables(annex, folders, yearText, {FormulyT, Bil_rokT, Bil_poczT, MemT}, prompts)) {
    ADD_FAILURE() << "the year tables of annex " << annex.annexNo << " did not open";
    return out;
  }
  EXPECT_GT(FormulyT.recordCount(), 5) << "the template's formulas";

  AnnexImportPeriod period;
  period.year.CompanyFolder = companyFolder;
  period.year.YearText = yearText;
  period.year.CurrentYear = year;
  period.year.CurrentMonth = 12;
  period.DateFrom = yearText + "-01-01";
  period.DateTo = yearText + "-12-31";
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

}  // namespace annextest
