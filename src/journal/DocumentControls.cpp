// The control makers of the document window and its VAT register block.
#include "DocumentControls.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "ui/dbeditors.h"
#include "ui/focushighlight.h"
#include "ui/datagrid.h"
#include "ui/layoutgroup.h"
#include "ui/lookupcombo.h"

namespace dowod {

// Creates the window's widgets under the given parent, sets them up and returns plain pointers, so
// ownership stays with the Qt parent. The makers build on one another: amountBox is a boundEdit
// with a fixed width and an amount filter, and typeGroup joins its list and memo through
// controlRow. The bound boxes keep the address of the data source they are given, so it has to
// outlive them.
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
    // The counter follows the order of the list: with two controls and `stretch` 1 the factors are
    // 0 and 1, so the second takes the spare width.
    box->addWidget(c, i++ == stretch ? 1 : 0);
  }
  if (stretch < 0) box->addStretch(1);
  return w;
}

ui::DBEdit* amountBox(QWidget* parent, ui::DataSource& source, const char* name, const char* field,
                      const char* caption) {
  ui::DBEdit* e = boundEdit(parent, name, source, field, 110);
  e->setAlignment(Qt::AlignRight);
  e->setKeyFilter(ui::KeyFilter::Amount);
  e->setAccessibleName(QString::fromUtf8(caption));
  return e;
}

TypeGroupControls typeGroup(QWidget* parent, const TypeGroupSpec& spec) {
  TypeGroupControls c;
  c.group = named(new ui::LayoutGroup(QString::fromUtf8(spec.caption), parent), spec.groupName);
  c.group->setCollapsible(true);
  c.group->setVisible(false);
  c.list = named(new ui::LookupCombo(c.group), spec.listName);
  c.list->setFixedWidth(spec.width);
  c.list->setKeyField(spec.codeField);
  // The code field serves twice: as the key of the list and as its first column.
  c.list->setListColumns({ui::GridColumn(spec.codeField, spec.codeHead, spec.codeWidth),
                          ui::GridColumn("OPIS", "Opis", spec.descriptionWidth)});
  c.list->setDropDownRows(spec.dropDownRows);
  c.list->setListWidth(spec.listWidth);
  c.list->setToolTip(QString::fromUtf8(spec.hint));
  ui::installFocusHighlight(c.list);
  c.memo = named(new QPlainTextEdit(c.group), spec.memoName);
  c.memo->setReadOnly(true);
  c.memo->setFixedHeight(44);
  // Read-only alone would still let Tab or a click land in the memo; without a focus policy the
  // keyboard passes it by.
  c.memo->setFocusPolicy(Qt::NoFocus);
  // Index 1 is the memo, which widens with the group while the list keeps `spec.width`.
  c.item = c.group->addItem(spec.itemName, QString::fromUtf8("Typ"), controlRow(c.group, {c.list, c.memo}, 1));
  return c;
}

}  // namespace dowod
