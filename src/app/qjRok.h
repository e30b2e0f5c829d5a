// The period dialog TORokH "Okres rozliczeniowy": the years of the loaded company (Lataksqj.db in its WSPOLNY
// folder) in a grid, the booking month, the date printed on reports, and the buttons "&Dalej", "&Nowy rok",
// "&Kasuj  rok  " and "&Zakończ".
//
// The caller sets CompanyFolder, CompanyCaption, SettlementYearText, CurrentYear, YearText and InitialisedYear,
// creates the dialog with the main window as owner, shows it modally and releases it. Creating it makes the
// years list when the company has none (YearsList.h) and sets MainWindowReady to 1; moving to a year shows it in
// cxLabelFolder and proposes the month of its last document. Closing it (with any result) leaves the chosen
// year, month and print date in the program-wide state (CurrentYear, YearText, CurrentMonth, MonthName,
// MonthText, NrlpDataCounter, LastDocNumber, LastDocDate, PrintDate, PrintDateValue) and DialogAccepted; a year
// below 2000 is never loaded (the program's year is, with a warning). "&Nowy rok" adds a year to the list and
// "&Kasuj  rok  " removes a wrongly added one; the dialog never creates or deletes year folders.
//
// A years list that is there but cannot be read is named once and left as it is: the dialog then offers the
// years whose books the company has (YearFoldersOf; nothing can be added or removed), and when it has none no
// year is chosen (YearChosen), DialogAccepted is 0 and the caller stops, so that no year is ever made because of
// the list.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "db/dataset.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/keynavigation.h"
#include "ui/listcombo.h"
#include "ui/modalform.h"
#include "ui/yearspin.h"

class QGridLayout;
class QVBoxLayout;

class TORokH : public ui::ModalForm {
 public:
  explicit TORokH(QWidget* owner = nullptr);
  ~TORokH() override;

  // After the close: false when the years list could not be read and the company had no year's books to offer
  // (CurrentYear and YearText are then left as they were).
  bool YearChosen() const { return yearChosen_; }

  ui::DataGrid* cxGrid1DBTLataksT;
  ui::ListCombo* cxCombMcKsieg;
  ui::DateEdit* cxDateEdit1;
  QLabel* cxLabelFolder;
  QWidget* LayRok;
  ui::YearSpin* cxRok1;
  QPushButton* DalejBtn;
  QPushButton* NowyRokBtn;
  QPushButton* KasujRokBtn;
  QPushButton* CancelBtn;

 protected:
  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  // Esc while the new year's edit is open drops the new year and closes the window as its cancel button does
  // (the window stays while that button is hidden); otherwise as any window.
  void reject() override;

 private:
  void buildYearList();
  QGridLayout* buildPeriodFields();
  void buildNewYearRow();
  QVBoxLayout* buildButtons();
  void connectControls();
  // The years shown: the list, or the years whose books the company has when the list cannot be read.
  db::Dataset& years();
  // A year row became current: its label and the month of its last document.
  void yearRowChanged();
  void NowyRokBtnClick();
  void cxRok1Exit();
  void KasujRokBtnClick();

  ui::KeyNavigation* keys_;
  bool listReadable_ = true;
  db::Dataset folderYears_;
  bool yearChosen_ = true;
};
