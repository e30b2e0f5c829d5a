// The account-range input TOKotaOdDo "Zakres szukania": two account symbols under the mask
// ">999\-aaaaaaaaaaaaaaaa;1; " (three digits, "-", up to sixteen letters or digits, upper case), the caller's
// label, and for print code 146 the number of days from the payment date. The caller sets AccountFrom,
// AccountTo, InputText (the label) and PrintCode, creates the window, shows it modally and releases it; on close
// AccountFrom and AccountTo hold the symbols without surrounding blanks and DaysLimit the days (0 when empty).
// DialogAccepted is left as it was. A days text that is not a number is refused and the window stays open.
#pragma once

#include <QGroupBox>
#include <QPushButton>

#include "ui/keynavigation.h"
#include "ui/maskedit.h"
#include "ui/modalform.h"

class TOKotaOdDo : public ui::ModalForm {
 public:
  explicit TOKotaOdDo(QWidget* owner = nullptr);

  QGroupBox* MsgLab;
  ui::MaskEdit* cxFromKonto;
  ui::MaskEdit* cxToKonto;
  QGroupBox* GrIloscDni;
  ui::Edit* cxEdit1;
  QPushButton* OkBtn;

  // The print code that shows the days field.
  static constexpr int DaysPrintCode = 146;

 protected:
  void FormCreate() override;
  bool FormCloseQuery() override;
  void FormClose() override;

 private:
  ui::KeyNavigation* keys_;
};
