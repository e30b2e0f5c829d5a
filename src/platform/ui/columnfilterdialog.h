// The user's filter of a grid column (ColumnFilter, gridmodel.h) as a window: the column, its values to tick (the
// texts the column shows among the records the other columns' filters leave), and a custom condition of one or
// two parts joined by "i" or "lub". The grid opens it from the filter button of a column's header, from the
// headers' menu and from the navigator's filter button; "Usuń filtr" empties it.
#pragma once

#include <QDialog>

#include "gridmodel.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace ui {

class ColumnFilterDialog : public QDialog {
 public:
  // Opens on `column` of the model's visible columns, with the filter it has.
  ColumnFilterDialog(const GridModel& model, int column, QWidget* parent = nullptr);

  // The column chosen and the filter the controls describe (empty after "Usuń filtr").
  int column() const { return column_; }
  ColumnFilter filter() const;

 private:
  void loadColumn(int column);
  void allValuesClicked(bool on);

  const GridModel& model_;
  std::vector<int> columns_;  // the columns of the column list, in its order
  int column_ = -1;
  QComboBox* columnList_;
  QCheckBox* allValues_;
  QListWidget* values_;
  QComboBox* op1_;
  QLineEdit* value1_;
  QRadioButton* joinAnd_;
  QRadioButton* joinOr_;
  QComboBox* op2_;
  QLineEdit* value2_;
};

}  // namespace ui
