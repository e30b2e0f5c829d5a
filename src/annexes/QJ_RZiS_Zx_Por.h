// The annex profit-and-loss window TOrzisZ1P, shared by the four annex workbenches: the statement window of
// src/statements (StatementWindow.h) over the definition set of the annex and variant in force
// (AnnexStatements.h). The annex is AnnexNo; the variant of annexes 1 and 5 is RZiS_v of the introduction record
// (the data module's Inne_Z1_MemT or Male_Z5_MemT), read when the window is built: 0 the comparative variant, any
// other value by function.
//
// Besides what the frame does (the set prepared and carried over, the import, the group calculation, the two
// printouts), the opening makes the annex's result table with its one row when it is missing, and printing the
// statement (PrintCode 203, "&1   RACHUNEK ZYSKÓW I STRAT") stores every amount in it; only a store that went
// through raises AnalyticsAutoRun, which the workbench reads after the window to enable its "Utwórz *.XML". A
// store that fails is shown (the table and the field) and writes nothing. The plan (204) stores nothing.
//
// The caller (the workbench's "&RZiS") sets AnnexNo, AnalyticsAutoRun := 0, DateFrom, DateTo, the company-year
// variables, and has the annex's introduction table open for RZiS_v.
#pragma once

#include <optional>
#include <string_view>

#include "AnnexStatements.h"
#include "StatementWindow.h"
#include "report/Report.h"

class TOrzisZ1P : public StatementWindow {
 public:
  explicit TOrzisZ1P(QWidget* owner = nullptr);

  // The statement of the window's annex and variant.
  const AnnexStatement& statement() const { return a_; }

  // The print menu's items: the statement (PrintCode 203, then the store) and the plan (204).
  void Wdr201aClick();
  void Wdr201bClick();

  // The printouts' value handler of the window's statement.
  std::optional<report::Value> frxRepRZiS_ZxGetValue(std::string_view name) const;

 protected:
  void FormCreate() override;
  void AfterPrint(const PrintItem& item) override;

 private:
  TOrzisZ1P(const AnnexStatement& a, QWidget* owner);
  // The print-and-store step after the statement's preview.
  void StoreAnnexResults();

  const AnnexStatement& a_;
};

// The statement of the program state: AnnexNo, and for annexes 1 and 5 RZiS_v of the data module's
// introduction table (0 when the table is closed or empty). std::invalid_argument for another AnnexNo.
const AnnexStatement& AnnexStatementOfProgramState();
