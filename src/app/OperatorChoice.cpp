// The operator list and name label of the login and password windows.
#include "OperatorChoice.h"

ui::ListCombo* NewOperatorList(QWidget* parent) {
  auto* list = new ui::ListCombo(parent);
  list->setObjectName("cxComboBox1");
  list->setDotActsAsEnter(true);
  list->setMinimumWidth(list->fontMetrics().horizontalAdvance("0000") + 40);
  return list;
}

ui::DBLabel* NewOperatorNameLabel(QWidget* parent) {
  auto* label = new ui::DBLabel(parent);
  label->setObjectName("cxDBLabel1");
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('W'))));
  return label;
}

void FillOperatorList(ui::ListCombo& list, db::Table& operators) {
  list.clear();
  for (operators.first(); !operators.eof(); operators.next())
    list.addItem(QString::fromStdString(operators.field("OPRSYMB").asString()));
  operators.first();
  list.setCurrentIndex(list.count() > 0 ? 0 : -1);
}
