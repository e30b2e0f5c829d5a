// The year spin edit.
#include "yearspin.h"

#include "focushighlight.h"

namespace ui {

YearSpin::YearSpin(QWidget* parent) : QSpinBox(parent) {
  setRange(1000, 9999);
  setGroupSeparatorShown(false);
  setAccelerated(false);
  installFocusHighlight(this);
}

}  // namespace ui
