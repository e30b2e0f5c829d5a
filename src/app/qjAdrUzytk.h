// The partner list TOadruzH: a fixed dialog centred on the screen in which the partners' income-tax flow (print
// code 205) has the user pick the partner to compute. Its grid gvWlascT shows every partner of the loaded year
// (Kprwlas.db) in FOLDNIP order, not editable, with the row count under "Imię" and the sum of the shares as
// "#00.00 %" in the footer ("< Brak danych >" when there is none), and under it a note when the shares do not
// add up to 100 %. "&Wybierz", Enter or a double click in the
// grid close it with OK; "&Anuluj " or Esc cancel it.
//
// Creating it reads the loaded company's row of the register (SYSTEM/Uzytk_QJ.db); a company missing there is
// told ("Błąd odczytu bazy : " and the table's name), the partner table stays closed and the window closes at
// once with Cancel (its caller does not show it). Closing it, accepted or not, hands over the company values,
// PartnerPit5lFlag and, with OpenMode 1, the partner values of the rows current then (TakePartnerHandOver in
// Partners.h); DialogAccepted tells whether a partner was chosen.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "ui/datagrid.h"
#include "ui/modalform.h"

class TOadruzH : public ui::ModalForm {
 public:
  explicit TOadruzH(QWidget* owner = nullptr);
  ~TOadruzH() override;

  ui::DataGrid* gvWlascT;
  // Says when the partners' shares do not add up to 100 % (hidden when they do).
  QLabel* LabelUdzialy;
  QPushButton* WybierzBtn;
  QPushButton* CancelBtn;

 protected:
  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;

 private:
  void closeTables();
};

// Creates the partner list over `owner`, shows it modally unless its creation closed it, and releases it.
void ShowTOadruzH(QWidget* owner);
