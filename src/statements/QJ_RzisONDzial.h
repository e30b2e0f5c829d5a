// The profit-and-loss statement of an organisation not running a business TOrzisOND: the statement window
// (StatementWindow.h) over the definition set RZiS_OND with the organisation descriptor (StatementVariants.h): 11
// groups AI to EII, the result E split into the surplus of revenues EI and of costs EII, the statement
// (PrintCode 1) and the plan (2). The print dispatcher opens it for code 213 after the date range from 1 January
// was accepted.
#pragma once

#include <optional>
#include <string_view>

#include "StatementWindow.h"
#include "report/Report.h"

class TOrzisOND : public StatementWindow {
 public:
  explicit TOrzisOND(QWidget* owner = nullptr);

  // The print menu's items: the statement (PrintCode 1) and the plan (2).
  void Wdr201aClick();
  void Wdr201bClick();

  // The printouts' value handler.
  static std::optional<report::Value> frxRepRZiSOND213aGetValue(std::string_view name);
};
