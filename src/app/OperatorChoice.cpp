// The operator list and name label of the login and password windows.
#include "OperatorChoice.h"

#include <QProxyStyle>

#include "ui/edit.h"

namespace {

// The password box shows "*" for each character, whatever the desktop style's own choice.
class StarPasswordStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return '*';
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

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

void MakePasswordBox(QLineEdit& edit, QWidget& window) {
  if (auto* e = dynamic_cast<ui::Edit*>(&edit)) {
    e->setUpperCase(true);
    e->setMaxChars(10);
  }
  edit.setEchoMode(QLineEdit::Password);
  // Owned by the window and made after the edit, so that it outlives the edit.
  auto* stars = new StarPasswordStyle;
  stars->setParent(&window);
  edit.setStyle(stars);
  edit.setFixedWidth(edit.fontMetrics().horizontalAdvance(QString(12, QLatin1Char('W'))));
}
