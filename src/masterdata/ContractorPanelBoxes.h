// The boxes of the contractor register's data panel as its groups build them: edits and look-up boxes bound to a
// field of the contractor (named by the field), the small "+" buttons beside them and a row of controls side by
// side as one item of a group.
#pragma once

#include <QPushButton>
#include <initializer_list>
#include <utility>

#include "ui/datasource.h"
#include "ui/dblookupcombo.h"
#include "ui/dbeditors.h"

namespace contractor_panel {

// An edit of `field` of `source`, named by the field, wide enough for `minChars` letters.
ui::DBEdit* boundEdit(QWidget* parent, const char* field, ui::DataSource& source, int minChars);
// A look-up box of `field` of `source`, named by the field, wide enough for `minChars` letters and its button.
ui::DBLookupCombo* boundLookup(QWidget* parent, const char* field, ui::DataSource& source, int minChars);
// A narrow button reached by the mouse only, with its hint.
QPushButton* smallButton(QWidget* parent, const char* name, const char* text, const char* hint);
// Controls side by side (each with its stretch) as one item of a group.
QWidget* row(std::initializer_list<std::pair<QWidget*, int>> controls);

}  // namespace contractor_panel
