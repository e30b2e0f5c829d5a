// The expense plan window TOBudzetWyd ("Plan roczny -WYDATKI"): the plan table Bwyd.db of the year folder and
// its realisation on the debit side of the period's postings (BudgetWindow.h), printed as "220b".
#pragma once

#include "BudgetWindow.h"

class TOBudzetWyd : public BudgetWindow {
 public:
  explicit TOBudzetWyd(QWidget* owner = nullptr);
  // The grid under its own name.
  ui::DataGrid* cxGridBudzW() const { return grid; }
};
