// What the chart-of-accounts window offers its parts (the account grids, the data panel, the backstage view and
// the running totals with the printouts): the window's dispatch of named commands, which view is current, the
// grid's focus and search, the pop-up menu shared by the grids of the window and of its backstage, and the modal
// result kept open. The window TKontaHO implements it; a part knows no other part.
#pragma once

class QAbstractItemView;
class QPoint;
class QString;

namespace ui {
class DataGrid;
}

class ChartWindowSide {
 public:
  // Runs a ribbon item or pop-up entry by its name.
  virtual void RunCommand(const QString& name) = 0;
  // The synthetic view is current (its ribbon button is disabled there).
  virtual bool SyntheticView() const = 0;
  // The grid of the current view: its focus, its current row kept in sight once the data panel has taken its room,
  // and the grid itself (what the workbook export writes while the backstage view is closed).
  virtual void FocusGrid() = 0;
  virtual void KeepCurrentRowVisible() = 0;
  virtual const ui::DataGrid& CurrentAccountGrid() const = 0;
  // The incremental search: its filter dropped and the box emptied; the box emptied whatever the filter.
  virtual void ResetSearchFilter() = 0;
  virtual void ClearSearchBox() = 0;
  // The user entered a grid of the window (the data panel leaves its edit).
  virtual void GridEnter() = 0;
  // The pop-up menu over `view` at `globalPos`, its entries shown for the view it is opened on; the entries shown
  // again for the view now current.
  virtual void ShowPopup(QAbstractItemView* view, const QPoint& globalPos) = 0;
  virtual void UpdatePopupEntries() = 0;
  // The window stays open after the command (its modal result none).
  virtual void KeepOpen() = 0;

 protected:
  ~ChartWindowSide() = default;
};
