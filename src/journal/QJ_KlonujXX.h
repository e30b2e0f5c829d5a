// The clone list TNowyKlonHO "Lista sklonowanych dokumentów": the clones of the year (cdsKlonNotyRejT) with the
// posting lines of the current one, from which a new unposted document of the loaded month is made.
//
// "&Dodaj Nowy Dowod" (also Enter, Insert, the numeric-pad + and a double click in the list) asks first, takes the
// next running numbers, numbers the new document like the clone in the loaded month (its group and suffix, the
// company's numbering mode), dates it on the day of the journal's current document (clamped to the month, the 1st
// for an empty month), and lets the copy dialog TONowyH confirm it and choose whether the amounts are copied. The
// document is written whole (CloneDocument.h) and left current in the month's journal with NewDocument 1; a
// number already in the journal is refused (the running numbers stay taken) and a cancelled dialog gives them
// back. The button closes the list in every case; the keys and the double click close it only when a document
// was made or refused. "&Kasuj klon" (also Delete) removes the current clone after a question.
#pragma once

#include <QPushButton>

#include "ui/datagrid.h"
#include "ui/modalform.h"

class TNowyKlonHO : public ui::ModalForm {
 public:
  explicit TNowyKlonHO(QWidget* owner = nullptr);

  ui::DataGrid* cxGridMaster;  // the clones
  ui::DataGrid* gvGridDetail;  // the lines of the current clone
  QPushButton* cxOKBtn;        // "&Dodaj Nowy Dowod"
  QPushButton* UsunPozBut;     // "&Kasuj klon"
  QPushButton* CancelBtn;      // "&Zakończ  "

  // The new document from the current clone; the list's modal result becomes OK when one was made or refused.
  void cxOKBtnClick();
  // The current clone deleted after a question.
  void UsunPozButClick();
  // The sequence of the new number into InputText (and RegisterCounter in mode "1").
  void NextDocumentCounter();

 protected:
  void FormShow() override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void DisableCommands();
  void FitColumns();
};

// Creates the clone list over `owner`, shows it modally and releases it.
void ShowTNowyKlonHO(QWidget* owner);
