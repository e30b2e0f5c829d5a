// The annex 1 balance-sheet workbench TOBilansInneZal1 (other entities): the workbench frame
// (AnnexWorkbenchWindow.h) over annex 1's definition (WorkbenchInneZ1), with the unit variables the e-statement
// reads after it.
#pragma once

#include <string>

#include "AnnexWorkbenchWindow.h"

// The unit variables of the annex 1 window: they outlive it and are overwritten at its next creation.
extern std::string PrepDateZ1;     // the preparation date of the statement, "YYYY-MM-DD"
extern std::string XmlFileNameZ1;  // the name of the created XML file
extern int CurrentFormulaRowZ1;    // the row of the position whose box was entered last

class TOBilansInneZal1 : public AnnexWorkbenchWindow {
 public:
  explicit TOBilansInneZal1(QWidget* owner = nullptr);

  // The printout's values (report frxRepBilans_Z1).
  std::optional<report::Value> frxRepBilans_Z1GetValue(std::string_view name) const { return frxRepGetValue(name); }
};
