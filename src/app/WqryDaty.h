// The date and date-range input of every subsystem (the entry cmd::AskDates): TDataQueryDlgH "Zakres
// wyszukiwania" with the request's label, a from-date and (in range mode) a to-date in the system date order, and
// the buttons "&Dalej" and "&Wyjście " (also Esc); the result is the dates (YYYY-MM-DD, or empty) when accepted.
//
// The range offered is the loaded month (YearText, MonthText), from 1 January with fromYearStart. In single-date
// mode only the from-date is shown, caption "Wprowadź datę", holding the request's preset date or today. In range
// mode a to-date earlier than the from-date is refused; in both modes so is a date that cannot be read. Cancel
// empties both dates. The dialog leaves DaysInMonthText (the loaded month's days) in the program-wide state.
#pragma once

#include <QGroupBox>
#include <QPushButton>
#include <optional>
#include <string_view>

#include "ShellEntryPoints.h"
#include "ui/dateedit.h"
#include "ui/keynavigation.h"
#include "ui/modalform.h"

class TDataQueryDlgH : public ui::ModalForm {
 public:
  explicit TDataQueryDlgH(DateRangeRequest request = {}, QWidget* owner = nullptr);

  QGroupBox* MsgLab;
  ui::DateEdit* FromEdit;
  ui::DateEdit* ToEdit;
  QWidget* LayToEdit;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;

  // The dates as the dialog closed: set by its close; nothing while it runs or when it was left.
  const std::optional<DateRange>& result() const { return result_; }

 protected:
  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;

 private:
  void OkBtnClick();
  void CancelBtnClick();

  DateRangeRequest request_;
  std::optional<DateRange> result_;
  ui::KeyNavigation* keys_;
};

// Shows TDataQueryDlgH over the application for the request (the owner is not made its parent); the dates when
// accepted, else nothing (cmd::AskDates).
std::optional<DateRange> AskDates(QWidget* owner, const DateRangeRequest& request);
