// The settings dialog TOUstawaH: the constants of the loaded year and the small dictionaries of the year, edited
// in place through the data module's tables (DM):
//   1 the VAT rates, the income-tax rate, the personal income-tax scale and the document numbering mode
//     (Paramqj.db of the year, Skalapodqj.db of the -PARAM- folder, each on the row of YearText);
//   2 the journals (Dzienniqj.db); 3 the description phrases (Dopisz.db); 4 the account types (Konta_typ.db of
//     SYSTEM, shown only); 5 the account mask of each account class (Konta_maski_gr.db, masks of Konta_maski.db).
// Every change is stored at once (posted by the handlers and when the dialog closes); there is no cancel of the
// dialog as a whole. Closing puts the income-tax rate into YearCitRate and CitRate and the numbering mode into
// NumberingMode, for the rest of the run.
//
// The main window opens it (F8 and the ribbon's "Ustawienia <F8>") with the company-year open: it takes the
// month filter off the document headers (cdsNotyRejT) first and puts it back afterwards. A journal booked in
// any document header of the year cannot be deleted; the headers are searched through a cursor of their own,
// whatever filter and order the journal view has. A year without its Paramqj.db row gets the row a new year
// takes (AppendBuiltInParamRow) as the dialog opens, after the notice, so that the rates shown and stored are
// never empty.
#pragma once

#include <QPushButton>
#include <memory>
#include <string>

#include "SettingsAccountTypesTab.h"
#include "SettingsControls.h"
#include "SettingsJournalsTab.h"
#include "SettingsMasksTab.h"
#include "SettingsPhrasesTab.h"
#include "SettingsRatesTab.h"
#include "ui/datasource.h"
#include "ui/modalform.h"
#include "ui/pagecontrol.h"

// The dialog keeps the flow: it opens the year's tables as it is created, binds them to its data sources and
// closes and stores them as it closes; each tab is a part that owns its controls and their handlers
// (SettingsRatesTab, SettingsJournalsTab, SettingsPhrasesTab, SettingsAccountTypesTab, SettingsMasksTab) and
// asks the dialog only for its help (SettingsTabSide).
class TOUstawaH : public ui::ModalForm, private SettingsTabSide {
 public:
  explicit TOUstawaH(QWidget* owner = nullptr);
  ~TOUstawaH() override;

  ui::PageControl* PageControl1;
  QPushButton* BtnPomoc;
  QPushButton* BtnZakoncz;

  // The tabs.
  SettingsRatesTab& ratesTab() { return *rates_; }
  SettingsJournalsTab& journalsTab() { return *journals_; }
  SettingsPhrasesTab& phrasesTab() { return *phrases_; }
  SettingsAccountTypesTab& accountTypesTab() { return *accountTypes_; }
  SettingsMasksTab& masksTab() { return *masks_; }

 protected:
  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;

 private:
  void buildButtons();
  void connectControls();

  void BtnPomocClick() override;
  void PageControl1Change();

  // Opens a table of the data module in `folder` on its primary index; false after the message when it cannot.
  bool OpenTable(db::Table& table, const std::string& folder);
  // The closing sequence; with `write` false the tables are only closed (the window is released unclosed).
  void CloseTables(bool write);

  ui::DataSource paramSource_;
  ui::DataSource scaleSource_;
  ui::DataSource journalSource_;
  ui::DataSource phraseSource_;
  ui::DataSource maskSource_;
  std::unique_ptr<SettingsRatesTab> rates_;
  std::unique_ptr<SettingsJournalsTab> journals_;
  std::unique_ptr<SettingsPhrasesTab> phrases_;
  std::unique_ptr<SettingsAccountTypesTab> accountTypes_;
  std::unique_ptr<SettingsMasksTab> masks_;
  bool closed_ = false;
};

// Creates the settings window with `owner`, shows it modally and releases it; no result is read.
void ShowTOUstawaH(QWidget* owner);
