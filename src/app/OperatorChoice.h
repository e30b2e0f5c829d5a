// The operator choice shared by the login and the password window: the list of operator symbols of
// Operator.db (list choices only, "." acting as Enter), the label beside it showing the operator's name, and the
// password box.
#pragma once

#include <QLineEdit>
#include <QWidget>

#include "db/table.h"
#include "ui/dbeditors.h"
#include "ui/listcombo.h"

// The list `cxComboBox1` and the name label `cxDBLabel1`, owned by `parent`.
ui::ListCombo* NewOperatorList(QWidget* parent);
ui::DBLabel* NewOperatorNameLabel(QWidget* parent);

// Makes `edit` a password box of both windows: what is typed is never shown, each character is a "*" whatever
// the desktop style's own choice, letters become capitals and at most 10 characters are taken.
void MakePasswordBox(QLineEdit& edit, QWidget& window);

// Lists the symbols of the open operators table and leaves list and table on the first operator.
void FillOperatorList(ui::ListCombo& list, db::Table& operators);
