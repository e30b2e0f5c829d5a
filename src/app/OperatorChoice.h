// The operator choice shared by the login and the password window: the list of operator symbols of
// Operator.db (list choices only, "." acting as Enter) and the label beside it showing the operator's name.
#pragma once

#include <QWidget>

#include "db/table.h"
#include "ui/dbeditors.h"
#include "ui/listcombo.h"

// The list `cxComboBox1` and the name label `cxDBLabel1`, owned by `parent`.
ui::ListCombo* NewOperatorList(QWidget* parent);
ui::DBLabel* NewOperatorNameLabel(QWidget* parent);

// Lists the symbols of the open operators table and leaves list and table on the first operator.
void FillOperatorList(ui::ListCombo& list, db::Table& operators);
