// The copy dialog TONowyH "Nowy dowód - kopiowanie z bieżącego klonu" of the clone list: it shows the cloned
// document (LinkedDocNumber), the new document's number (DocNumber) and day (DocDate) read-only, the register of
// the group (DocGroup), and asks whether the amounts are copied (" &Kopiuj kwoty", ticked). Closing leaves
// CloneCopyAmounts (the box's state) and DialogAccepted (1 for "&Dodaj dowód", 0 for "&Anuluj").
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/modalform.h"

class TONowyH : public ui::ModalForm {
 public:
  explicit TONowyH(QWidget* owner = nullptr);

  QLineEdit* cxEdit1;      // "   Klonowany dowód "
  QLineEdit* cxEdit2;      // "             Nowy dowód "
  QLineEdit* cxEdit3;      // "             Data dowodu"
  QCheckBox* cxCheckBox1;  // " &Kopiuj kwoty"
  QLabel* Label3;          // the register of the group
  QPushButton* ZapisDow;   // "&Dodaj dowód"
  QPushButton* CancelBtn;  // "&Anuluj"

 protected:
  void FormCreate() override;
  void FormClose() override;
};

// Creates the dialog over `owner`, shows it modally and releases it.
void ShowTONowyH(QWidget* owner);
