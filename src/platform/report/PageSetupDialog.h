// The preview's page setup: the paper, its orientation and the four margins of the report shown. The preview
// lays the report out again on the page chosen here (PreviewDialog.h); the margins are limited so that the page
// always keeps a body (largestMargin, Report.h).
#pragma once

#include <QDialog>

#include "report/Report.h"

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;
class QPushButton;

namespace report {

class PageSetupDialog : public QDialog {
 public:
  // Opens on `page`; a size that is none of the papers is offered as the first paper.
  explicit PageSetupDialog(const PageSetup& page, QWidget* parent = nullptr);

  // The page as the controls describe it.
  PageSetup chosen() const;

 private:
  void paperOrOrientationChanged();

  QComboBox* paper_;
  QRadioButton* portrait_;
  QRadioButton* landscape_;
  QDoubleSpinBox* left_;
  QDoubleSpinBox* top_;
  QDoubleSpinBox* right_;
  QDoubleSpinBox* bottom_;
};

}  // namespace report
