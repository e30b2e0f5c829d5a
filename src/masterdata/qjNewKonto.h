// The new-account dialog TONewKontoH "Nowe konto": an analytic account symbol composed segment by segment, as
// the mask of the account class asks (AccountSymbol.h): the synthetic part (three digits), up to two two-digit
// segments and a free tail of digits and capital letters, with the mask text beside them.
//
// Only the chart of accounts opens it (create, show modally, release). In: InputText, the proposed symbol (a
// whole symbol or its synthetic part), and OpenMode (2 locks the synthetic part). Out: DialogAccepted ("&Dodaj";
// "&Anuluj     " and Esc cancel) and, when accepted, InputText := the composed symbol. The chart cleans the
// symbol afterwards (CleanAccountSymbol).
//
// The class is the proposal's first digit; its mask is read from Konta_maski_gr.db of the loaded year (the data
// module's KontaMaskiGrT, opened while the dialog is open and closed at its close). The class digit and the mask
// number found for it are kept from one opening to the next: a class without a row keeps the dialog's design
// layout and the previous mask number. A proposal that is empty or does not begin with a digit opens the dialog
// on class 0 with an empty synthetic part. The focus cannot leave the synthetic part until it holds three digits.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "ui/edit.h"
#include "ui/maskedit.h"
#include "ui/modalform.h"

namespace ui {
class KeyNavigation;
}

class TONewKontoH : public ui::ModalForm {
 public:
  explicit TONewKontoH(QWidget* owner = nullptr);

  ui::MaskEdit* EditSynt;  // the synthetic part, "999"
  ui::MaskEdit* EditSeg1;  // "99"
  ui::MaskEdit* EditSeg2;  // "99"
  ui::Edit* EditTail;
  QLabel* LabelSeg1;   // the "-" after segment 1
  QLabel* LabelSeg2;   // the "-" after segment 2
  QLabel* LabelMaska;  // the mask text of the class
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

  // The mask number the dialog composes by.
  long long maskNo() const;

 protected:
  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void EditSyntExit();
  void EditSegExit(ui::MaskEdit* segment);
  // Shows the segments and sets the tail's length for the mask; `cutTail` shortens a longer tail to it.
  void ShowMask(long long maskNo, bool cutTail);
  // Reads the mask of class `cls` into the dialog's state; false when Konta_maski_gr.db has no row for it.
  bool LookUpClass(int cls);

  ui::KeyNavigation* keys_;
};

// The class digit and mask number kept between two openings, back to their values at load (for tests).
void ResetNewAccountDialogState();
