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
#include <functional>
#include <optional>
#include <string>

#include "db/observer.h"

#include "ui/datagrid.h"
#include "ui/datasource.h"
#include "ui/dbeditors.h"
#include "ui/keynavigation.h"
#include "ui/lookupcombo.h"
#include "ui/modalform.h"
#include "ui/pagecontrol.h"

class QGroupBox;
class QLabel;

class TOUstawaH : public ui::ModalForm {
 public:
  explicit TOUstawaH(QWidget* owner = nullptr);
  ~TOUstawaH() override;

  ui::PageControl* PageControl1;

  // "&1 Stałe podatkowe -Inne"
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

  // "&2  Dzienniki    "
  ui::DataGrid* GridDziennik;
  ui::DBLabel* DBLabelNumer;
  ui::DBEdit* DBEditNazwadz;
  QPushButton* BtnDodajDz;
  QPushButton* BtnEdytujDz;
  QPushButton* BtnZapiszDz;
  QPushButton* BtnUsunDz;

  // "&3 Podpowiedzi  "
  ui::DataGrid* GridDopisz;
  ui::DBEdit* DBEditDopisz;
  QPushButton* BtnDodajOp;
  QPushButton* BtnEdytujOp;
  QPushButton* BtnZapiszOp;
  QPushButton* BtnUsunOp;

  // "&4 Typy kont"
  ui::DataGrid* GridTypKont;

  // "&5 Grupy kont - maski"
  ui::DataGrid* GridMaski;
  ui::LookupCombo* cxLookupMaska;  // "Zmień maskę konta"
  ui::DBLabel* DBLabelMaska;

  QPushButton* BtnPomoc;
  QPushButton* BtnZakoncz;

 protected:
  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // ---- the window's parts (qjUstawTabs.cpp) ----
  void buildRatesTab();
  QGroupBox* buildVatGroup(QWidget* tab1);
  QGroupBox* buildCitGroup(QWidget* tab1);
  QGroupBox* buildPitGroup(QWidget* tab1);
  void buildJournalsTab();
  void buildPhrasesTab();
  void buildAccountTypesTab();
  void buildMasksTab();
  void buildButtons();
  void connectControls();

  void BtnPomocClick();
  void PageControl1Change();
  void DBEditSTCITExit();
  void DBEditPROG1Exit();
  void BtnDodajDzClick();
  void BtnEdytujDzClick();
  void BtnZapiszDzClick();
  void BtnUsunDzClick();
  void BtnDodajOpClick();
  void BtnEdytujOpClick();
  void BtnZapiszOpClick();
  void BtnUsunOpClick();
  void GridMaskiChoose();
  void GridMaskiRowChanged();
  void cxLookupMaskaChosen(const QString& key);
  void cxLookupMaskaExit();

  // The document of the year booked in the journal, if any.
  std::optional<std::string> DocumentOfJournalInYear(long long journal) const;
  // The default journal 0 (or no journal) is current: its name cannot be changed.
  bool DefaultJournalCurrent() const;
  // Opens a table of the data module in `folder` on its primary index; false after the message when it cannot.
  bool OpenTable(db::Table& table, const std::string& folder);
  // The closing sequence; with `write` false the tables are only closed (the window is released unclosed).
  void CloseTables(bool write);

  ui::DataSource paramSource_;
  ui::DataSource scaleSource_;
  ui::DataSource journalSource_;
  ui::DataSource phraseSource_;
  ui::DataSource maskSource_;
  // Follows the current class row of the masks, wherever the cursor is moved from.
  struct RowWatch : db::DatasetObserver {
    std::function<void()> moved;
    void currentChanged() override { moved(); }
    void endReset() override { moved(); }
  } maskRowWatch_;
  ui::KeyNavigation* keys_;
  bool closed_ = false;
};

// Creates the settings window with `owner`, shows it modally and releases it; no result is read.
void ShowTOUstawaH(QWidget* owner);
