// The boxes of the contractor register's data panel.
#include "ContractorPanelBoxes.h"

#include <QHBoxLayout>

namespace contractor_panel {

// Builds the panel's controls with their names, bindings and minimum widths already set, so a
// group only has to place them. The two bound factories use the field name twice, as object name
// and as data field, so a box can be found by the field it edits.
ui::DBEdit* boundEdit(QWidget* parent, const char* field, ui::DataSource& source, int minChars) {
  auto* e = new ui::DBEdit(parent);
  e->setObjectName(field);
  e->setDataSource(&source);
  e->setDataField(field);
  // Measured with W, a wide letter, so that `minChars` ordinary characters fit in the box's
  // current font.
  e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(minChars, QLatin1Char('W'))) + 12);
  return e;
}

ui::DBLookupCombo* boundLookup(QWidget* parent, const char* field, ui::DataSource& source, int minChars) {
  auto* e = new ui::DBLookupCombo(parent);
  e->setObjectName(field);
  e->setDataSource(&source);
  e->setDataField(field);
  e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(minChars, QLatin1Char('W'))) + 30);
  return e;
}

QPushButton* smallButton(QWidget* parent, const char* name, const char* text, const char* hint) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setObjectName(name);
  b->setToolTip(QString::fromUtf8(hint));
  b->setFixedWidth(28);
  // Tab passes over the button, so keyboard entry runs from box to box.
  b->setFocusPolicy(Qt::ClickFocus);
  return b;
}

QWidget* row(std::initializer_list<std::pair<QWidget*, int>> controls) {
  // Created without a parent: the caller must place it in a layout or own it. Adding the controls
  // to the layout makes them children of this widget.
  auto* w = new QWidget;
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(4);
  for (const auto& [control, stretch] : controls) h->addWidget(control, stretch);
  return w;
}

}  // namespace contractor_panel
