// The control makers the document window and its VAT register block share: a control under its component name,
// a box bound to a field of the header or the current line, and a row of controls for an item holding more than
// one control. Not for other windows.
#pragma once

#include "ui/named.h"

#include <Qt>
#include <initializer_list>

class QPlainTextEdit;
class QVBoxLayout;
class QWidget;

namespace ui {
class DataSource;
class DBEdit;
class LayoutGroup;
class LayoutItem;
class LookupCombo;
}  // namespace ui

namespace dowod {

using ui::named;

// A box bound to field `field` of `source`, with the focus colour; `width` 0 leaves its width free.
ui::DBEdit* boundEdit(QWidget* parent, const char* name, ui::DataSource& source, const char* field, int width);

// A column without margins filling `parent`: one side of the window's header.
QVBoxLayout* sideColumn(QWidget* parent);

// A group without its caption bar, laying out its items along `orientation`.
ui::LayoutGroup* plainGroup(QWidget* parent, const char* name, Qt::Orientation orientation = Qt::Vertical);

// A row of controls without margins, for an item holding more than one control; the control at `stretch`
// takes the spare width (none: the controls keep their widths, the row ends in a blank).
QWidget* controlRow(QWidget* parent, std::initializer_list<QWidget*> controls, int stretch = -1);

// An amount box of the VAT register block bound to `field`: right-aligned, an amount only (a correction may be
// negative), named by `caption` in the message about a text that is no amount.
ui::DBEdit* amountBox(QWidget* parent, ui::DataSource& source, const char* name, const char* field,
                      const char* caption);

// A type group of the VAT register block (the sales type of a sale, the purchase type of a purchase): a
// collapsible group, hidden until the layout by group shows it, with the type's list box and the read-only
// description of the type chosen.
struct TypeGroupSpec {
  const char* groupName;
  const char* caption;
  const char* listName;
  int width;
  const char* hint;
  const char* codeField;  // the list's columns: the code, then the description (OPIS)
  const char* codeHead;
  int codeWidth;
  int descriptionWidth;
  int dropDownRows;
  int listWidth;
  const char* memoName;
  const char* itemName;
};

struct TypeGroupControls {
  ui::LayoutGroup* group = nullptr;
  ui::LookupCombo* list = nullptr;
  QPlainTextEdit* memo = nullptr;
  ui::LayoutItem* item = nullptr;  // the item holding the list and the description
};

// The group of `spec` on `parent`.
TypeGroupControls typeGroup(QWidget* parent, const TypeGroupSpec& spec);

}  // namespace dowod
