// A spin edit of a four-digit year. Yellow while focused.
#pragma once

#include <QSpinBox>

namespace ui {

class YearSpin : public QSpinBox {
 public:
  explicit YearSpin(QWidget* parent = nullptr);
};

}  // namespace ui
