// The annex 4 balance-sheet workbench TOBilansMikroZal4 (micro entities): the workbench frame
// (AnnexWorkbenchWindow.h) over annex 4's definition (WorkbenchMikroZ4), with the unit variables the e-statement
// reads after it.
#pragma once

#include <string>

#include "AnnexWorkbenchWindow.h"

// The unit variables of the annex 4 window: they outlive it and are overwritten at its next creation.
extern std::string PrepDateZ4;     // the preparation date of the statement, "YYYY-MM-DD"
extern std::string XmlFileNameZ4;  // the name of the created XML file
extern int CurrentFormulaRowZ4;    // the row of the position whose box was entered last

class TOBilansMikroZal4 : public AnnexWorkbenchWindow {
 public:
  explicit TOBilansMikroZal4(QWidget* owner = nullptr);

  // The printout's values (the window's one-page report).
  std::optional<report::Value> frxRepBil_MikroZ4GetValue(std::string_view name) const { return frxRepGetValue(name); }
};
