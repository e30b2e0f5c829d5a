// The simplified results statement TOrachwyn201c "RACHUNEK WYNIKÓW (wariant uproszczony)": the statement window
// (StatementWindow.h) over the definition set RachWyn with the simplified descriptor (StatementVariants.h): 11
// groups A to K (a group L keeps its amounts), the statement 201 and the plan 202. Its import sets a position's
// current amount to 0 before its formula is evaluated. The print dispatcher opens it for code 209 after the date
// range from 1 January was accepted.
#pragma once

#include <optional>
#include <string_view>

#include "StatementWindow.h"
#include "report/Report.h"

class TOrachwyn201c : public StatementWindow {
 public:
  explicit TOrachwyn201c(QWidget* owner = nullptr);

  // The print menu's items: the statement (PrintCode 201) and the plan (202).
  void Wdr201dClick();
  void Wdr201cClick();

  // The printouts' value handler.
  static std::optional<report::Value> frxRepRachWyn207GetValue(std::string_view name);
};
