// A date edit in the system date order: year first ("2019-03-15") or day first ("15-03-2019"), typed as digits
// under a mask; a drop-down calendar (button at the right, or Alt+Down) with "Dziś" (today) and "Wyczyść"
// (clear), named by the edit's name with "Today" and "Clear" after it; Delete clears the date. Yellow while focused, the window colour while the calendar is open. A read-only
// edit opens no calendar and keeps its date.
#pragma once

#include <optional>

#include "maskedit.h"
#include "text/dates.h"

class QFrame;
class QCalendarWidget;

namespace ui {

class DateEdit : public MaskEdit {
 public:
  explicit DateEdit(QWidget* parent = nullptr, bool yearFirst = true, QChar separator = QLatin1Char('-'));

  // Changes the order (and separator); the date shown is kept.
  void setDateOrder(bool yearFirst, QChar separator = QLatin1Char('-'));
  bool yearFirst() const { return yearFirst_; }

  // The date, or nothing when the edit is blank or does not hold a real calendar day.
  std::optional<text::Date> date() const;
  // Blank, or a real calendar day.
  bool isReadable() const { return isBlank() || date().has_value(); }
  // Shows the date (nothing: blank).
  void setDate(const std::optional<text::Date>& d);
  void setToday();
  void clearDate() { setDate(std::nullopt); }

  void showCalendar();
  bool calendarOpen() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void userSetDate(const std::optional<text::Date>& d);

  bool yearFirst_ = true;
  QChar separator_;
  QFrame* popup_ = nullptr;
  QCalendarWidget* calendar_ = nullptr;
};

}  // namespace ui
