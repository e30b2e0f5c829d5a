// The audit-file window TJPK_KR_O: the one modal window through which the company's audit files are made, JPK_VAT
// (JpkMode 1: the sales and purchase VAT registers, an XML and a CSV file) and JPK_KR (JpkMode 3: the books).
//
// The main window's two audit-file commands open it after the period dialog gave DateFrom and DateTo within the
// loaded year and WriteAddonParams saved Par_dll.XML (for JPK_KR also after the turnover-and-balance statement of
// code 154 rebuilt Reja.db). The window shows the company's identity, lets the user choose the purpose number
// ("&Utwórz plik", the counter cxLicznik with its spin button, "&Wykonaj"), names the file, gives notice before an
// existing file of the same name is overwritten, hands the writing to the kind's writer, and shows the rows
// written in a read-only grid with the section totals.
//
// The window is thin: the state, the names and the queries belong to the audit-file run (JpkRun.h), made when the
// window opens from the program-wide state, and the writers take that run (JpkKrRun.h, JpkVatWriter.h); the
// window reads the program-wide state here and nowhere else.
// While it is open CurrentMonth is the month of DateFrom (the JPK_VAT writer reads it); the close puts back the
// month the window found, so the main window goes on with the month it shows.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <memory>
#include <optional>

#include "JpkRun.h"
#include "ui/modalform.h"

class QHBoxLayout;

namespace ui {
class DataGrid;
class Edit;
class LayoutGroup;
class LevelGrid;
class UpDown;
}  // namespace ui

class TJPK_KR_O : public ui::ModalForm {
 public:
  explicit TJPK_KR_O(QWidget* owner = nullptr);
  ~TJPK_KR_O() override;

  // The taxpayer group "Dane podatnika" and its read-only boxes.
  ui::LayoutGroup* LayPodatnik;
  ui::Edit* cxNIP;
  ui::Edit* cxNazwa;
  ui::Edit* cxAdres;
  // The file group "Utwórz plik JPK *.xml *.csv": the counter row (counter, spin button, "&Wykonaj" and the
  // numbers' description) and the file name's label.
  ui::LayoutGroup* LayPlik;
  QWidget* LayLicznik;
  ui::Edit* cxLicznik;
  ui::UpDown* UpDownLicznik;
  QPushButton* WykonajBtn;
  QLabel* cxLabelOpis;
  QLabel* cxLabelNazwaPliku;
  // The three summary groups and their six boxes cxCalcEdit1..cxCalcEdit6, two a group.
  ui::LayoutGroup* LayGrupa1;
  ui::LayoutGroup* LayGrupa2;
  ui::LayoutGroup* LayGrupa3;
  ui::Edit* cxCalcEdit[6];
  // The review grid: one level per kind, only the window's kind shown.
  ui::LevelGrid* cxGrid1;
  ui::DataGrid* gvRejKR;
  ui::DataGrid* gvRejVAT;
  QPushButton* UtworzBtn;
  QPushButton* CancelBtn;

  // The run of the window (made by FormCreate; nullptr when the parameter file was missing).
  JpkRun* run() const { return run_.get(); }

  // "&Utwórz plik": the file group shown with the kind's preset number, the counter row enabled.
  void UtworzBtnClick();
  // "&Wykonaj": the purpose number, the file name, the overwrite notice, the writer and its totals.
  void WykonajBtnClick();

 protected:
  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The window's parts, built by the constructor in this order.
  void BuildTaxpayerGroup();
  void BuildFileGroup();
  void BuildCounterRow();
  QHBoxLayout* BuildSummaryGroups();
  void BuildReviewGrid();
  QHBoxLayout* BuildFootButtons();

  void SetCounterRowEnabled(bool on);
  void ShowSummaryGroups();
  void RestoreMonth();

  std::unique_ptr<JpkRun> run_;
  // The month CurrentMonth held when the window opened, until the close puts it back.
  std::optional<int> foundMonth_;
};
