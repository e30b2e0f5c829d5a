// The contractor register's list: the bar over it (the caption "Lista kontrahentów", the incremental search box
// edtSzukaj and the check box CheckPanel that shows the data panel), the grid gvKlienci of the data module's
// cdsKlienciT and its pop-up menu PopupKlienci. The part owns the search, the grid's keys, mouse and pop-up, and the
// columns its workbook leaves out; what a command, the panel check box or a new row does is the window's, asked
// through ContractorWindowSide.
#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "GridSearch.h"

class ContractorWindowSide;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPoint;

namespace db {
class Dataset;
}

namespace ui {
class DataGrid;
class Edit;
}  // namespace ui

class ContractorGrid : public QObject {
 public:
  explicit ContractorGrid(ContractorWindowSide& side) : side_(side) {}
  ~ContractorGrid() override;
  ContractorGrid(const ContractorGrid&) = delete;
  ContractorGrid& operator=(const ContractorGrid&) = delete;

  // The bar, the grid and the pop-up menu as children of `window`.
  QHBoxLayout* buildSearchBar(QWidget* window);
  ui::DataGrid* buildGrid(QWidget* window);
  void buildPopup(QWidget* window);
  // The grid's keys and mouse and the check box wired; the search started; the events of the grid and the box
  // watched.
  void connectHandlers();

  QLabel* cxLabelLista = nullptr;   // "Lista kontrahentów"
  QLabel* cxLabelSzukaj = nullptr;  // "Szukaj..."
  ui::Edit* edtSzukaj = nullptr;    // the incremental search
  QCheckBox* CheckPanel = nullptr;  // "&Pokaż okno danych adresowych"
  ui::DataGrid* gvKlienci = nullptr;
  QMenu* PopupKlienci = nullptr;  // PopNowy, PopWczytaj, PopZmianaSymbolu, PopKasuj, PopDrukuj, PopExcel, PopExcelOld

  // The grid over the contractors (nullptr: released).
  void setDataset(db::Dataset* contractors);
  void FocusGrid();
  void ResetSearchFilter() { search_->reset(); }
  void ScrollToCurrent();
  // Over the backstage's documents only the exports are offered.
  void ShowPopup(bool backstage, const QPoint& globalPos);
  // The columns that the workbook of the grid leaves out, hidden or shown again.
  void ShowExportColumns(bool shown);
  void WriteWorkbook(const std::string& path, bool oldFormat) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ContractorWindowSide& side_;
  QWidget* window_ = nullptr;
  std::unique_ptr<GridSearch> search_;
};
