// The chart-of-accounts window's data panel under the grids, shown by the search bar's check box "&Pokaż okno
// danych ": the analytic account's group (its symbol, the name editor with the phrases of the year's Dopisz.db
// under it, the last posting and the running totals) and the synthetic account's group (its name and type written
// straight to Kontsyntqj.db). The part owns these controls and their handlers: opening an account for editing and
// leaving it, the save of a name with the phrases harvested from it, new accounts (synthetic through AskText,
// analytic through the new-account dialog) and the delete. It reaches the window only through ChartWindowSide.
#pragma once

#include <QObject>
#include <string>

#include "db/dataset.h"
#include "db/table.h"
#include "ui/datasource.h"
#include "ui/dbeditors.h"
#include "ui/edit.h"
#include "ui/layoutgroup.h"
#include "ui/phraselist.h"

class ChartWindowSide;
class PhraseCompletion;
class QCheckBox;
class QKeyEvent;
class QPushButton;

namespace ui {
class KeyNavigation;
}

class ChartDataPanel : public QObject {
 public:
  // Takes the search bar's check box `showCheck`; creates the panel and the phrase list as children of `window`
  // (the owner of the dialogs). The window owns the part and releases it before its controls.
  ChartDataPanel(QWidget* window, QCheckBox* showCheck, ChartWindowSide& side);
  ~ChartDataPanel() override;

  QCheckBox* cxCheckBoxDane;  // "&Pokaż okno danych "
  QWidget* PanelDane;
  ui::LayoutGroup* GroupAnalityczne;
  ui::DBLabel* DBLabelSymbol;
  ui::DBLabel* DBLabelNazwa;  // the bound name box
  ui::Edit* EditNazwa;        // the name editor (at most 80 characters, upper case)
  QPushButton* BtnDopisz;     // adds the editor's text to the phrases
  QPushButton* BtnZapisz;     // "&Zapisz      "
  ui::DBLabel* DBLabelOstData;
  ui::DBLabel* DBLabelOstDow;
  ui::DBLabel* DBLabelStanWn;
  ui::DBLabel* DBLabelStanMa;
  ui::PhraseList* PhraseList;  // the phrases of cdsSlowopisT under the name editor
  ui::LayoutGroup* GroupSyntetyczne;
  ui::DBLabel* DBLabelSSymbol;
  ui::DBEdit* DBEditSNazwa;
  ui::DBListCombo* DBComboGrp;  // the type: NazwaGRP shown, GRP stored

  // The window's own phrase dictionary: Dopisz.db of the loaded year.
  db::Dataset cdsSlowopisT;

  // ---- the window's flow ----
  // The analytic group over the chart.
  void Open(db::Dataset& chart);
  // The panel's check box cleared.
  void ClearPanelCheck();
  // The synthetic view: the types of Konta_typ.db offered (their names shown, their codes stored), the synthetic
  // group over `synthetic` (nullptr: none), the analytic group hidden; and back: the synthetic group hidden and
  // locked, the panel disabled.
  void FillAccountTypes(db::Table& types);
  void BindSynthetic(db::Dataset* synthetic);
  void ShowSyntheticLevel();
  void ShowAnalyticLevel();
  // The synthetic account being typed written to its file.
  void PostSynthetic();
  // The phrases added kept, the dictionary closed.
  void Close();
  // An analytic name is being edited (the name editor stands in place of the bound name box).
  bool EditingName() const { return editingName_; }
  // Mode 1: the account added in this window, handed back unless another is chosen.
  const std::string& AddedAccount() const { return addedAccount_; }

  // ---- the commands ----
  void BtnNoweClick();
  void BtnEdytujClick();
  void BtnKasujClick();
  // A new analytic account through TONewKontoH (also the window's modes 1 and 2).
  void NewAnalyticAccount();
  // The save of an analytic account: the name, the phrases harvested from it, both applied.
  void BtnZapiszClick();
  // Leaves the data panel without saving (entering the grid).
  void LeavePanelEdit();
  // The user entered a grid of the window.
  void GridEnter();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildAnalyticGroup();
  void buildSyntheticGroup();
  void connectControls();
  // A new synthetic account through AskText.
  void NewSyntheticAccount();
  // Opens the phrases and puts the name editor in place of the bound name box.
  void PrepareNameEdit();
  void BtnDopiszClick();
  void GroupAnalitycznecaptionClick();
  void GroupSyntetycznecaptionClick();
  void cxCheckBoxDaneClick(bool checked);
  // Sets the enabled state of the analytic group's boxes (its caption stays live).
  void SetAnalyticEnabled(bool on);
  void SetSyntheticEnabled(bool on);
  // Keys of the synthetic type box; true when used.
  bool DBComboGrpKeyDown(const QKeyEvent& key);

  QWidget* window_;
  ChartWindowSide& side_;
  ui::DataSource kontaSource_;  // cdsKontaT, shown only
  ui::DataSource syntSource_;   // KontSynT, its name and type written straight to the file
  db::Table dopiszTable_;       // the provider of cdsSlowopisT
  ui::KeyNavigation* keys_;
  PhraseCompletion* phrases_ = nullptr;  // of the name editor
  std::string nameBeforeEdit_;
  bool editingName_ = false;
  bool analyticEnabled_ = false;
  bool syntheticEnabled_ = false;
  QWidget* analyticBody_ = nullptr;
  QWidget* syntheticBody_ = nullptr;
  std::string addedAccount_;  // mode 1: the account added in this window, handed back unless another is chosen
};
