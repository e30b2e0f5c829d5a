// The expense plan window.
#include "QJ_BudzW.h"

#include "QJ_DM.h"

TOBudzetWyd::TOBudzetWyd(QWidget* owner) : BudgetWindow(ExpenseBudget(), DM->BwydT, owner) {}
