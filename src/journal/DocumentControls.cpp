// The control makers of the document window and its VAT register block.
#include "DocumentControls.h"

#include <QHBoxLayout>

#include "ui/dbeditors.h"
#include "ui/focushighlight.h"

namespace dowod {

ui::DBEdit* boundEdit(QWidget* parent, const char* name, ui::DataSource& source, const char* field, int width) {
  auto* e = named(new ui::DBEdit(parent), name);
  e->setDataSource(&source);
  e->setDataField(field);
  if (width > 0) e->setFixedWidth(width);
  ui::installFocusHighlight(e);
  return e;
}

QWidget* controlRow(QWidget* parent, std::initializer_list<QWidget*> controls, int stretch) {
  auto* w = new QWidget(parent);
  auto* box = new QHBoxLayout(w);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(4);
  int i = 0;
  for (QWidget* c : controls) {
    c->setParent(w);
    box->addWidget(c, i++ == stretch ? 1 : 0);
  }
  if (stretch < 0) box->addStretch(1);
  return w;
}

}  // namespace dowod
