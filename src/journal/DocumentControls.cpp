// The control makers of the document window and its VAT register block.
#include "DocumentControls.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/dbeditors.h"
#include "ui/focushighlight.h"
#include "ui/layoutgroup.h"

namespace dowod {

ui::DBEdit* boundEdit(QWidget* parent, const char* name, ui::DataSource& source, const char* field, int width) {
  auto* e = named(new ui::DBEdit(parent), name);
  e->setDataSource(&source);
  e->setDataField(field);
  if (width > 0) e->setFixedWidth(width);
  ui::installFocusHighlight(e);
  return e;
}

QVBoxLayout* sideColumn(QWidget* parent) {
  auto* box = new QVBoxLayout(parent);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(4);
  return box;
}

ui::LayoutGroup* plainGroup(QWidget* parent, const char* name, Qt::Orientation orientation) {
  auto* g = named(new ui::LayoutGroup({}, parent, orientation), name);
  g->setCaptionVisible(false);
  return g;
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
