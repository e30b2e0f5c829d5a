// The annex 6 balance-sheet workbench TOBilansOPZal6 (non-governmental organisations): the workbench frame
// (AnnexWorkbenchWindow.h) over annex 6's definition (WorkbenchOPZ6), with the unit variables the e-statement
// reads after it.
#pragma once

#include <string>

#include "AnnexWorkbenchWindow.h"

// The unit variables of the annex 6 window: they outlive it and are overwritten at its next creation.
extern std::string PrepDateZ6;     // the preparation date of the statement, "YYYY-MM-DD"
extern std::string XmlFileNameZ6;  // the name of the created XML file
extern int CurrentFormulaRowZ6;    // the row of the position whose box was entered last

class TOBilansOPZal6 : public AnnexWorkbenchWindow {
 public:
  explicit TOBilansOPZal6(QWidget* owner = nullptr);

  // The printout's values (report frxRepBil_OP_Z6).
  std::optional<report::Value> frxRepBil_OP_Z6GetValue(std::string_view name) const { return frxRepGetValue(name); }
};
