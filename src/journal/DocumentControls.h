// The control makers the document window and its VAT register block share: a control under its component name,
// a box bound to a field of the header or the current line, and a row of controls for an item holding more than
// one control. Not for other windows.
#pragma once

#include "ui/named.h"

#include <Qt>
#include <initializer_list>

class QVBoxLayout;
class QWidget;

namespace ui {
class DataSource;
class DBEdit;
class LayoutGroup;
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

}  // namespace dowod
