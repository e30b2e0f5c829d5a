// The window of the classic profit-and-loss statements, one implementation for the five windows of one design,
// parameterised by the window's descriptor (StatementVariant.h): its objectName is the descriptor's window class.
//
// Opening: FormulaError cleared, the print button disabled; EditAllowed 1 for the operator "00" only (every
// other operator gets the edit group disabled); the caption from the descriptor's title texts, the period and
// CompanyCaption, shown also by the button row's group; the definition set prepared (StatementSets.h); the
// carry-over question (Yes: the previous year's position amounts); the positions linked to the current group on
// PSYMBGX.
//
// The window: the button row (BtnEdytuj, ImportBtn, ObliczBtn, DrukujBtn with the print menu WDRMenu, StruktBtn,
// PomocBtn, cxZakonczBtn) with the red "Proszę czekać ..." label LabCzekac; the groups grid cxGrid1 and the
// positions grid cxGrid2 (read only) in LayGridy with the positions' pop-up menu PopupMenu1; the collapsible edit
// group Panel2 with the editors cxDBEditBO, cxDBEditROK and cxDBEditFormula; the structure group LayStruktura with
// the fixed tree cxTreeView1. A descriptor without a structure view keeps StruktBtn hidden and disabled; one with
// a locked group keeps that group's positions out of the edit group (the focus stays on the groups grid).
//
// The caller sets DateFrom, DateTo, OperatorSymbol, CompanyFolder, YearText, CurrentYear, DataRoot,
// SystemFolderName, CompanyCaption and the company's fields for the printouts. Left behind: EditAllowed,
// PrintCode of the last printout, FormulaError (set by a bracket error of an import, which keeps the import,
// the calculation and the editing disabled while the window is open), AccountFrom and AccountTo at the
// collection's bounds after an import, and the set's tables in the year folder.
#pragma once

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <map>
#include <string>

#include "FormulaLanguage.h"
#include "StatementSets.h"
#include "StatementVariant.h"
#include "db/dataset.h"
#include "db/table.h"
#include "ui/datagrid.h"
#include "ui/datasource.h"
#include "ui/dbeditors.h"
#include "ui/keynavigation.h"
#include "ui/layoutgroup.h"
#include "ui/modalform.h"

class StatementWindow : public ui::ModalForm {
 public:
  StatementWindow(const StatementVariant& variant, QWidget* owner);
  ~StatementWindow() override;

  const StatementVariant& variant() const { return v_; }

  ui::LayoutGroup* LayPrzyciski;  // the button row; its caption is the window's caption
  QPushButton* BtnEdytuj;
  QPushButton* ImportBtn;
  QPushButton* ObliczBtn;
  QPushButton* DrukujBtn;
  QMenu* WDRMenu;
  QPushButton* StruktBtn;
  QPushButton* PomocBtn;
  QPushButton* cxZakonczBtn;
  QLabel* LabCzekac;

  ui::LayoutGroup* LayGridy;
  ui::DataGrid* cxGrid1;  // groups
  ui::DataGrid* cxGrid2;  // positions of the current group
  QMenu* PopupMenu1;
  QAction* Edycjaopisupodgrupy;  // "&1 - Edycja opisu podgrupy"
  QAction* Edycjakwotiformuly;   // "&2 - Edycja kwot i formuły"

  ui::LayoutGroup* Panel2;  // "Edycja pozycji rachunku zysków i strat"
  ui::DBEdit* cxDBEditBO;
  ui::DBEdit* cxDBEditROK;
  ui::DBEdit* cxDBEditFormula;
  QLabel* LabFormula;

  ui::LayoutGroup* LayStruktura;
  QTreeWidget* cxTreeView1;

  db::Table GrupyT;
  db::Table PodgrT;
  ui::DataSource dsGrupyT;
  ui::DataSource dsPodgrT;
  db::Dataset MemDrukARKT;  // the turnover table, open only during an import

  // The handlers, by the names the window is described with.
  void BtnEdytujClick();
  void ImportBtnClick();
  void ObliczBtnClick();
  void StruktBtnClick();
  void PomocBtnClick();
  void EdycjaopisupodgrupyClick();
  // A print menu item: PrintCode := its code, then the preview of its printout.
  void PrintItemClick(const PrintItem& item);

  // Whether the structure view is on.
  bool structureShown() const { return structure_; }

 protected:
  // Called after the preview of a print menu item, before the focus returns to the groups grid: what a window
  // does once its printout was shown (the annex statement stores its results). Nothing by default.
  virtual void AfterPrint(const PrintItem& item);
  // Whether the opening prepared and opened the definition set.
  bool setOpen() const { return tablesOpen_; }
  // Whether the current position belongs to the descriptor's locked group (its amounts cannot be edited).
  bool PositionLocked() const;
  // Whether the current group is the descriptor's locked group.
  bool GroupLocked() const;

  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The parts of the window, built in this order.
  void BuildButtonRow();
  void BuildGrids();
  void BuildPositionsMenu();
  void BuildEditGroup();
  void BuildStructureView();
  void cxGrid1Enter();
  void cxGrid2Enter();
  // Stores the edited position (edit and post) when one is being edited.
  void StorePosition();
  // Links the positions to the current group (index PSYMBGX) or detaches them.
  void LinkPositions(bool linked);
  // The preview of a printout over the tables' files.
  void ShowStatementReport(bool plan);
  void FillStructure();
  bool HasPositionSymbol() const;
  // FormulaError of the window's evaluation, left also in the program-wide state.
  void LeaveFormulaError();

  const StatementVariant& v_;
  ui::KeyNavigation* keys_;
  FormulaEvaluation formula_;  // the imports' evaluation; its FormulaError lasts until the window opens again
  bool structure_ = false;
  bool tablesOpen_ = false;
};
