// The login dialog TOPaswH "Logowanie do programu": the operator list, the chosen operator's name, the password
// edit (capitals, at most 10 characters, shown as "*"), "&Dalej   " and "&Zakończ", and the version label.
//
// The start-up creates it with the main window as owner, shows it modally and releases it. Creating it makes the
// operators table when it is missing (OperatorTable.h) and opens it; a table that cannot be opened is reported
// and leaves only "&Zakończ". At the first login (a table made in this start, or the program's first run) the
// password dialog TW_operHO opens first. "&Dalej   " (or Enter in the password edit) checks the password of the
// chosen operator: an operator without a password gets the typed one; a wrong password may be typed again or
// ends the login. Reads DataRoot, SystemFolderName, FirstRun and SystemCaption; writes OperatorSymbol; leaves
// DialogAccepted := the login succeeded.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "db/table.h"
#include "ui/datasource.h"
#include "ui/dbeditors.h"
#include "ui/edit.h"
#include "ui/keynavigation.h"
#include "ui/listcombo.h"
#include "ui/modalform.h"

class TOPaswH : public ui::ModalForm {
 public:
  explicit TOPaswH(QWidget* owner = nullptr);

  // The operators table of the system folder (declared before the data source, which it outlives).
  db::Table OperT;

  ui::ListCombo* cxComboBox1;
  ui::DBLabel* cxDBLabel1;
  ui::Edit* Password;
  QPushButton* btn1;
  QPushButton* CancelBtn;
  QLabel* LbWersja;
  QLabel* LbProgram;
  QLabel* LbProducent;

 protected:
  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;

 private:
  void cxComboBox1Change();
  void btn1Click();
  void FillOperatorList();
  // OperT on the operator the list shows.
  void GoToListedOperator();

  ui::DataSource source_;
  ui::KeyNavigation* keys_;
  bool tableCreated_ = false;  // the operators table was made in this start: the password dialog opens first
  bool shown_ = false;
};
