// The comparative profit-and-loss statement TOrzisPdr201 "RACHUNEK ZYSKÓW I STRAT (wariant porównawczy)": the
// statement window (StatementWindow.h) over the definition set RZiS_P with the comparative descriptor
// (StatementVariants.h): 14 groups A to N, the statement 203 and the plan 204. The print dispatcher opens it for
// code 201 after the date range from 1 January was accepted.
#pragma once

#include <optional>
#include <string_view>

#include "StatementWindow.h"
#include "report/Report.h"

class TOrzisPdr201 : public StatementWindow {
 public:
  explicit TOrzisPdr201(QWidget* owner = nullptr);

  // The print menu's items: the statement (PrintCode 203) and the plan (204).
  void Wdr201aClick();
  void Wdr201bClick();

  // The printouts' value handler.
  static std::optional<report::Value> frxRepRZiSP203GetValue(std::string_view name);
};
