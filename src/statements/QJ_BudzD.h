// The income plan window TOBudzetDoch ("Plan roczny - DOCHODY"): the plan table Bdoch.db of the year folder and
// its realisation on the credit side of the period's postings (BudgetWindow.h), printed as "220a".
#pragma once

#include "BudgetWindow.h"

class TOBudzetDoch : public BudgetWindow {
 public:
  explicit TOBudzetDoch(QWidget* owner = nullptr);
  // The grid under its own name.
  ui::DataGrid* cxGridBudzD() const { return grid; }
};
