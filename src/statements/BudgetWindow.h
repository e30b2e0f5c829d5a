// The window of a yearly budget plan, one implementation for the income plan TOBudzetDoch (QJ_BudzD.h) and the
// expense plan TOBudzetWyd (QJ_BudzW.h), told apart by their BudgetVariant (BudgetPlan.h).
//
// The grid shows the plan table of the year folder (the data module's BdochT or BwydT) in SymbIdx order, read
// only, with the footer sums of the plan and the realisation; below it the edit group "Edycja kwoty planowanej"
// edits the current row's account (a pick from the chart of accounts cdsKontaT) and planned amount. Two modes:
// editing (rows added, edited, deleted; "&Realizacja" available) and realisation (after "&Realizacja": only
// "&Drukuj", "&Pomoc" and "&Zakończ" act). A run's realisation is kept in the window's memory copy of the plan and
// reaches the plan table only after its printout was previewed; closing the window in realisation mode drops it.
//
// The caller (the budget commands of the main window) sets DateFrom and DateTo; the window reads CompanyFolder,
// YearText and CompanyCaption and leaves BudgetPercent, ReportTitle and PrintCode of its last run and printout.
// It gives nothing back.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "BudgetPlan.h"
#include "db/dataset.h"
#include "ui/datagrid.h"
#include "ui/datasource.h"
#include "ui/calcedit.h"
#include "ui/dbeditors.h"
#include "ui/dblookupcombo.h"
#include "ui/layoutgroup.h"
#include "ui/modalform.h"

class QVBoxLayout;

namespace db {
class Table;
}

class BudgetWindow : public ui::ModalForm {
 public:
  // The plan table bound to the grid and the editors (the data module's BdochT or BwydT).
  db::Table& plan() const { return *plan_; }
  const BudgetVariant& variant() const { return variant_; }
  // Whether the window is in realisation mode.
  bool realising() const { return realising_; }

  ui::DataGrid* grid;                      // cxGridBudzD or cxGridBudzW
  ui::LayoutGroup* LayEdycja;              // "Edycja kwoty planowanej"
  ui::DBLookupCombo* cxDBLookupComboBox1;  // "Konto"
  QLabel* NazwaKonta;                      // "Nazwa konta": NAZWA of the chart's current record
  ui::DBCalcEdit* cxDBEdit1;               // "Kwota planowana", the calculator editor
  QPushButton* Dalej;                      // "&Edytuj poz."
  QPushButton* RealizujBtn;
  QPushButton* DrukujBtn;
  QPushButton* NowyBtn;
  QPushButton* KasujBtn;
  QPushButton* ZakonczBtn;
  QPushButton* PomocBtn;
  QLabel* LabCzekaj;  // "Proszę czekać ...", shown during the realisation

  db::Dataset MemBudzetT;  // MemBdochT or MemBwydT: the running realisation
  db::Dataset ClonKonta;   // a cursor of the chart cdsKontaT ordered by Symbol, for the printout's names

  void RealizujBtnClick();
  void DrukujBtnClick();
  void NowyBtnClick();
  void KasujBtnClick();
  // "&Edytuj poz." and the double click: the current row edited, unless a navigator button was clicked since the
  // last mouse press in the grid.
  void DalejClick();
  // Enter in the grid: the planned amount focused when the row has an account, else the account picker.
  void EditCurrentRow();
  void PomocBtnClick();
  void LayEdycjaCaptionClick();

 protected:
  BudgetWindow(const BudgetVariant& variant, db::Table& plan, QWidget* owner);

  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The parts of the window, built in this order, then the handlers connected.
  void BuildGrid();
  void BuildEditGroup();
  QVBoxLayout* BuildButtonColumn();
  void ConnectHandlers();
  // A row being edited is posted when it has an account and dropped otherwise.
  void cxDBEdit1Exit();
  // The picker keeps to accounts of the chart: a typed text that names none goes back to the row's account.
  void cxDBLookupComboBox1Exit();
  void ShowAccountName();
  // Editing mode (true) or realisation mode (false) of the buttons and the edit group.
  void SetEditingMode(bool editing);
  // With no row: the four buttons of a row disabled and "&Zakończ" focused; true when the plan is empty.
  bool DisableWhenEmpty();
  bool PlanEmpty() const;

  const BudgetVariant& variant_;
  db::Table* plan_;
  ui::DataSource source_;
  bool realising_ = false;
  bool navigatorBlocks_ = false;  // a navigator button was clicked: no editing by a double click
  QString symbolOnEntry_;
};
