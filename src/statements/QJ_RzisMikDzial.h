// The profit-and-loss statement of a micro unit running a business TOrzisMDG: the statement window
// (StatementWindow.h) over the definition set RZiS_MDG with the micro-unit descriptor (StatementVariants.h): 12
// groups AI to F, the statement (PrintCode 1) and the plan (2). The print dispatcher opens it for code 212 after
// the date range from 1 January was accepted.
#pragma once

#include <optional>
#include <string_view>

#include "StatementWindow.h"
#include "report/Report.h"

class TOrzisMDG : public StatementWindow {
 public:
  explicit TOrzisMDG(QWidget* owner = nullptr);

  // The print menu's items: the statement (PrintCode 1) and the plan (2).
  void Wdr201aClick();
  void Wdr201bClick();

  // The printouts' value handler.
  static std::optional<report::Value> frxRepRZiSMDG212aGetValue(std::string_view name);
};
