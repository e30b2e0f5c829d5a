// The company list TOUzytkH "Dostępne Firmy": the companies of the register Uzytk_QJ.db (SYSTEM folder) in a
// read-only grid (Folder, Nazwa skrócona, NIP, Miasto, Kod, Ulica, Dom, Lok), the chosen company's NIP and name in
// the status line, "&Wybierz" and "&Anuluj " (or "&Zakończ" at the program start).
//
// The start-up and the change-company command create it with the main window as owner, show it modally and
// release it. Creating it first upgrades the register to the current layout once per run (while
// RegisterFieldCount is at most 26; CompanyRegister.h), remembers the loaded company in PreviousCompanySymbol
// and stands on its row; created and released without being shown it does only that. Choosing a company
// (button, Enter, double click) sets CompanySymbol, CompanyCaption and CompanyFolder, makes the company's year
// and WSPOLNY folders when missing and, for a company other than the previous one, ChosenCompanySymbol with
// InitialisedYear 0 (its year is set up again). DialogAccepted tells whether a company was chosen. A register that is
// there but cannot be read is named in the damaged-table message when the list is shown, and nothing can be
// chosen (at the start the program then stops); it is never made anew.
#pragma once

#include <QPushButton>
#include <string>

#include "ui/datagrid.h"
#include "ui/layoutgroup.h"
#include "ui/modalform.h"
#include "ui/statusbar.h"

class TOUzytkH : public ui::ModalForm {
 public:
  explicit TOUzytkH(QWidget* owner = nullptr);
  ~TOUzytkH() override;

  ui::LayoutGroup* GrLista;
  QPushButton* HelpBtn;
  ui::DataGrid* gvUzytkow;
  QPushButton* WybierzBtn;
  QPushButton* CancelBtn;
  ui::StatusBar* StatusBar1;

 protected:
  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;

 private:
  // The current company's NIP and short name in the status line.
  void companyRowChanged();

  std::string damaged_;  // the error of a register that cannot be read (empty when it was opened)
};
