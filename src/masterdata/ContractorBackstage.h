// The contractor register's backstage view behind the ribbon's application button: the contractor's documents of
// the year (the data module's cdsNotyRejT filtered to the focused contractor), the pivot over the year's header
// snapshot, the import of contractors from another company's Klienci*.db and the CSV import; and the workbook
// exports (BtnExcel, PopExcel, PopExcelOld) of what is in front: the contractor list, the documents or the pivot.
// The part owns the view's controls and their handlers; it reaches the window only through ContractorWindowSide.
// The rules are in ContractorHistory.h.
#pragma once

#include <QObject>
#include <memory>

class ContractorWindowSide;
class PostingsBackstage;
class QLabel;
class QPushButton;

namespace ui {
class BackstageView;
class DataGrid;
class PivotGrid;
class Ribbon;
}  // namespace ui

class ContractorBackstage : public QObject {
 public:
  explicit ContractorBackstage(ContractorWindowSide& side);
  ~ContractorBackstage() override;
  ContractorBackstage(const ContractorBackstage&) = delete;
  ContractorBackstage& operator=(const ContractorBackstage&) = delete;

  // The view of `window` behind the application button of `ribbon`, its four tabs and their handlers.
  void build(QWidget* window, ui::Ribbon& ribbon);

  ui::BackstageView* BackstageKlienci = nullptr;   // tabs TabZapisy, TabAnaliza, TabImport, TabImportCsv
  QLabel* cxLabelZapisy = nullptr;                 // the caption of the documents tab
  ui::DataGrid* cxGridZapisy = nullptr;            // the contractor's documents (the data module's cdsNotyRejT)
  ui::PivotGrid* cxPivotAnaliza = nullptr;         // "ANALIZA zapisów kontrahentów" over cdsNotyRejAnaliza
  QPushButton* BtnImportujKontrahentow = nullptr;  // "Importuj kontrahentów"
  QPushButton* BtnImportCsv = nullptr;             // "Importuj kontrahentów z *.CSV"

  // What the workbook export writes.
  enum ExportSource { ExportContractors = 0, ExportDocuments = 1, ExportPivot = 2 };
  bool BackstageOpen() const { return backstageOpen_; }
  ExportSource CurrentExportSource() const { return exportSource_; }

  // The workbook of what is in front (the old format: .xls), under a name the user chooses.
  void ExportToExcel(bool oldFormat);
  // The window closes: the view closed up; the journal's headers back to the main window's own filter.
  void Close();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildImportTabs();
  void connectBackstage();
  void BackstageViewPopup();
  void BackstageViewTabChanged(const QString& tab);
  void BackstageViewCloseUp();
  void FilterEntriesGrid();
  void BtnImportujKontrahentowClick();
  void BtnImportCsvClick();

  ContractorWindowSide& side_;
  QWidget* window_ = nullptr;
  ui::Ribbon* ribbon_ = nullptr;
  // The documents and analysis tabs; the members above for them are the part's own controls.
  std::unique_ptr<PostingsBackstage> postings_;
  bool backstageOpen_ = false;
  bool headersFiltered_ = false;  // the view set its filter on the journal's headers
  ExportSource exportSource_ = ExportContractors;
};
