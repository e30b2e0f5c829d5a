// The read-only value boxes of the data panels of the chart of accounts and the contractor register: a bound
// label framed like an edit, so that a value that cannot be typed over still reads as a field.
#pragma once

#include "ui/datasource.h"
#include "ui/dbeditors.h"

class QWidget;

// A box named `name` showing `field` of `source`, wide enough for `chars` digits; an `amount` is a running total
// shown right-aligned by the mask "# ### ##0.00".
ui::DBLabel* valueBox(QWidget* parent, const char* name, const char* field, ui::DataSource& source, int chars,
                      bool amount = false);
