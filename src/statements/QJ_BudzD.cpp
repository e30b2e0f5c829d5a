// The income plan window.
#include "QJ_BudzD.h"

#include "QJ_DM.h"

TOBudzetDoch::TOBudzetDoch(QWidget* owner) : BudgetWindow(IncomeBudget(), DM->BdochT, owner) {}
