// The first tab of the settings dialog, "&1 Stałe podatkowe -Inne": the VAT rates and the income-tax rate of the
// year (Paramqj.db), the personal income-tax scale of the year (Skalapodqj.db) and the numbering mode of the
// journal registers. The tab owns its controls, the walk of Enter, Up and Down along them, and the corrections
// made when the income-tax rate or the scale's first limit is left.
#pragma once

#include <QGroupBox>

#include "ui/datasource.h"
#include "ui/dbeditors.h"
#include "ui/keynavigation.h"
#include "ui/pagecontrol.h"

class SettingsRatesTab {
 public:
  // Adds the page "TabSheet1" to `pages`, its edits bound to the year's parameters and to the year's scale.
  SettingsRatesTab(ui::PageControl* pages, ui::DataSource& params, ui::DataSource& scale);
  SettingsRatesTab(const SettingsRatesTab&) = delete;
  SettingsRatesTab& operator=(const SettingsRatesTab&) = delete;

  ui::DBEdit* DBEditSTVAT22;
  ui::DBEdit* DBEditSTVAT07;
  ui::DBEdit* DBEditSTVAT05;
  ui::DBEdit* DBEditSTVAT03;
  ui::DBLabel* DBLabelSTVAT00;
  ui::DBLabel* DBLabelSTVATZW;
  ui::DBEdit* DBEditSTCIT;
  ui::DBEdit* DBEditPROG1;
  ui::DBEdit* DBEditPROC1;
  ui::DBLabel* DBLabelPROG1;  // the second bracket's lower limit
  ui::DBLabel* DBLabelPROG2;
  ui::DBEdit* DBEditPROC2;
  QLabel* LabelPROC2Opis;  // the note of the second bracket, by year
  ui::DBEdit* DBEditULGAPOD12X;
  ui::DBListCombo* DBComboNrRejMc;

  // Enter and Down go on, Up goes back along the rate and scale edits of `window`; the exits correct.
  void connectControls(QWidget* window);
  // The note of the second bracket for the current year.
  void showYear();

 private:
  QGroupBox* buildVatGroup(QWidget* tab1);
  QGroupBox* buildCitGroup(QWidget* tab1);
  QGroupBox* buildPitGroup(QWidget* tab1);
  void DBEditSTCITExit();
  void DBEditPROG1Exit();

  ui::KeyNavigation* keys_ = nullptr;
};
