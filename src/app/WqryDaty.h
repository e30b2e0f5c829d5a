// The date and date-range input of every subsystem: AskDateRange shows TDataQueryDlgH "Zakres wyszukiwania"
// with the caller's label, a from-date and (in range mode) a to-date in the system date order, and the buttons
// "&Dalej" and "&Wyjście " (also Esc); results in DateFrom and DateTo (YYYY-MM-DD, or empty) with
// DialogAccepted.
//
// The range offered is the loaded month (YearText, MonthText), from 1 January with fromYearStart. In single-date
// mode only the from-date is shown, caption "Wprowadź datę", holding a preset DateFrom or today. In range mode a
// to-date earlier than the from-date is refused; in both modes so is a date that cannot be read. Cancel empties
// both dates.
#pragma once

#include <QGroupBox>
#include <QPushButton>
#include <string_view>

#include "ui/dateedit.h"
#include "ui/keynavigation.h"
#include "ui/modalform.h"

class TDataQueryDlgH : public ui::ModalForm {
 public:
  TDataQueryDlgH(bool singleDate, bool fromYearStart, QWidget* owner = nullptr);

  QGroupBox* MsgLab;
  ui::DateEdit* FromEdit;
  ui::DateEdit* ToEdit;
  QWidget* LayToEdit;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;

 protected:
  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;

 private:
  void OkBtnClick();
  void CancelBtnClick();

  bool singleDate_;
  bool fromYearStart_;
  ui::KeyNavigation* keys_;
};

// Shows TDataQueryDlgH over the application. label: shown above the dates (also left in InputText);
// singleDate: 1 asks for one date; fromYearStart: non-zero starts the range on 1 January.
void AskDateRange(std::string_view label, int singleDate, int fromYearStart);
