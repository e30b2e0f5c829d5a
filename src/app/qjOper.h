// The password dialog TW_operHO "Zmiana hasła": the operator list, the chosen operator's name and his password
// in a data-bound edit on Operator.db (upper case, at most 10 characters), "&Zapisz    " and "&Anuluj     ".
// The login opens it by itself at the first login, the main window's password button for the administrator.
//
// Choosing an operator shows his password; a changed password is saved with "&Zapisz    " (a change left behind
// by choosing another operator is saved as the record is left); "&Anuluj     " and Esc save nothing more. A
// password that is empty or only blanks is refused when the edit is left and when the dialog is to be saved.
// DialogAccepted tells whether the dialog was left with "&Zapisz    ". The password box never shows what it
// holds; entered, its text is selected, so that typing replaces it, and Enter saves.

// The note of the first start.
inline constexpr const char* FirstStartPasswordText =
    "Hasło chroni dostęp do programu: wpisz własne hasło operatora (ADMINISTRATOR, kod 00) i zapisz je klawiszem "
    "Enter; później zmienisz je przyciskiem „Zmiana hasła” w grupie Narzędzia na karcie Księgowość.";
#pragma once

#include <QLabel>
#include <QPushButton>

#include "db/table.h"
#include "ui/datasource.h"
#include "ui/dbeditors.h"
#include "ui/keynavigation.h"
#include "ui/listcombo.h"
#include "ui/modalform.h"

class TW_operHO : public ui::ModalForm {
 public:
  explicit TW_operHO(QWidget* owner = nullptr);

  // The operators table of the system folder (declared before the data source, which it outlives).
  db::Table OperT;

  // The one sentence of the first start on what the password is for and where it is changed later.
  QLabel* LabelPierwszeUruchomienie;
  ui::ListCombo* cxComboBox1;
  ui::DBLabel* cxDBLabel1;
  ui::DBEdit* cxDBEdit1;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

  // The login shows the window at the first start with its note above the boxes.
  void ShowFirstStartNote();

 protected:
  void FormCreate() override;
  void FormShow() override;
  bool FormCloseQuery() override;
  void FormClose() override;

 private:
  void cxComboBox1Change();
  void cxDBEdit1Exit();
  bool PasswordEmpty() const;
  void WarnEmptyPassword();

  ui::DataSource source_;
  ui::KeyNavigation* keys_;
};
