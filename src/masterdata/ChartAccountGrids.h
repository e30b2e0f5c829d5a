// The chart-of-accounts window's account grids: the analytic accounts of cdsKontaT (gvKonta) and the synthetic
// accounts of KontSynT (cxGridKontaSyntet) on two levels, the level label, the list caption with the incremental
// search box of the window's search bar, and the pop-up menu PopupKonta that the grids of the backstage view share.
// The part owns these controls and their keys; the grids' requests and the pop-up entries go to the window's
// dispatch, and it reaches the window only through ChartWindowSide.
#pragma once

#include <QLabel>
#include <QObject>
#include <memory>

#include "GridSearch.h"
#include "ui/datagrid.h"
#include "ui/edit.h"

class ChartWindowSide;
class QMenu;
class QPoint;
class QStackedWidget;

namespace db {
class Dataset;
}

class ChartAccountGrids : public QObject {
 public:
  // Takes the list caption and the search box of `bar`; creates the level label, the grids and the pop-up menu as
  // children of `window`. The window owns the part and releases it before its controls.
  ChartAccountGrids(QWidget* window, const SearchBar& bar, ChartWindowSide& side);
  ~ChartAccountGrids() override;

  QLabel* cxLabelLista;   // "Lista kont  ANALITYCZNYCH" / "Lista kont  SYNTETYCZNYCH"
  QLabel* cxLabelPoziom;  // the grid level: " Konta ANALITYCZNE " / " Konta SYNTETYCZNE "
  QLabel* cxLabelSzukaj;  // "Szukaj..."
  ui::Edit* edtSzukaj;    // the incremental search
  QStackedWidget* GridLevels;
  ui::DataGrid* gvKonta;
  ui::DataGrid* cxGridKontaSyntet;
  // The pop-up menu of the account grid and of the backstage's grids: PopEdytuj, PopKasuj, PopExcel,
  // PopExcelOld, and the tree's PopRozwinWszystko, PopZwinWszystko, PopRozwinGrupe, PopZwinGrupe.
  QMenu* PopupKonta;

  // The grids over their datasets (nullptr: none).
  void BindChart(db::Dataset* chart);
  void BindSynthetic(db::Dataset* synthetic);
  // The level shown: the grid, the level label.
  void ShowLevel(bool synthetic);
  // The list caption and the search of the level: the analytic level's search shown, without a filter and empty;
  // hidden on the synthetic level.
  void ShowSearch(bool analytic);
  // The account grid's columns fill its width (a maximised window).
  void FitColumns(bool fit);
  void FocusAccountGrid();

  // The focus on the grid of the current view; its current row kept in sight once the data panel has its room.
  void FocusGrid();
  void KeepCurrentRowVisible();
  const ui::DataGrid& CurrentGrid() const;
  // The incremental search: the filter dropped and the box emptied.
  void ResetSearchFilter() { search_->reset(); }
  void ClearSearchBox() { edtSzukaj->clear(); }

  // The pop-up menu at `globalPos`, its entries first shown for the view it is opened on; the entries of the
  // backstage (`backstageOpen`) and of its tree (`tree`).
  void ShowPopup(const QPoint& globalPos);
  void UpdatePopupEntries(bool backstageOpen, bool tree);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QStackedWidget* buildGrids(QWidget* window);
  void buildPopup(QWidget* window);
  void connectGrids();

  ChartWindowSide& side_;
  std::unique_ptr<GridSearch> search_;
};
