// The by-function profit-and-loss statement TOrzisKdr201d "RACHUNEK ZYSKÓW I STRAT (wariant kalkulacyjny)": the
// statement window (StatementWindow.h) over the definition set RZiS_K with the by-function descriptor
// (StatementVariants.h): 17 groups A to R without Q, the statement 201 and the plan 202. The print dispatcher
// opens it for code 200 after the date range from 1 January was accepted.
#pragma once

#include <optional>
#include <string_view>

#include "StatementWindow.h"
#include "report/Report.h"

class TOrzisKdr201d : public StatementWindow {
 public:
  explicit TOrzisKdr201d(QWidget* owner = nullptr);

  // The print menu's items: the statement (PrintCode 201) and the plan (202).
  void Wdr201dClick();
  void Wdr201cClick();

  // The printouts' value handler.
  static std::optional<report::Value> frxRepRZiSK201GetValue(std::string_view name);
};
