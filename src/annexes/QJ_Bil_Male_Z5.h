// The annex 5 balance-sheet workbench TOBilansMaleZ5 (small entities): the workbench frame
// (AnnexWorkbenchWindow.h) over annex 5's definition (WorkbenchMaleZ5), with the unit variables the e-statement
// reads after it, and the check of its 'of which' positions: leaving an item of "II. Rzeczowe aktywa trwałe" or
// of "IV. Inwestycje długoterminowe" in either column raises that column's parent when the two items exceed it,
// moves the focus to the parent and says so (AnnexOfWhich.h).
#pragma once

#include <string>

#include "AnnexOfWhich.h"
#include "AnnexWorkbenchWindow.h"

// The unit variables of the annex 5 window: they outlive it and are overwritten at its next creation.
extern std::string PrepDateZ5;     // the preparation date of the statement, "YYYY-MM-DD"
extern std::string XmlFileNameZ5;  // the name of the created XML file
extern int CurrentFormulaRowZ5;    // the row of the position whose box was entered last

class TOBilansMaleZ5 : public AnnexWorkbenchWindow {
 public:
  explicit TOBilansMaleZ5(QWidget* owner = nullptr);

  // The printout's values (report frxRepBilMale_Z5).
  std::optional<report::Value> frxRepBilMale_Z5GetValue(std::string_view name) const { return frxRepGetValue(name); }

  // The exit handlers of the 'of which' items: end of year (cx) and start of year (bo) of rows 05/06 and 09/10.
  void cxAktywa_A_II_1Exit();
  void boAktywa_A_II_1Exit();
  void cxAktywa_A_IV_1Exit();
  void boAktywa_A_IV_1Exit();

 private:
  void OfWhichExit(const OfWhichCheck& check, bool endOfYear);
};
