// The date edit and its calendar pop-up.
#include "dateedit.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "sys/environment.h"

namespace ui {

namespace {

// Turns a masked line edit into a date edit with a pop-up calendar. The edit's text is the one
// place the date is kept: date() parses it and setDate() writes it, both by yearFirst_, which must
// therefore agree with the mask. Choices made by the user in the calendar, with its buttons or
// with Delete go through userSetDate, which also reports an edit, while setDate alone stays
// silent. The calendar is built on first use and then reused.
QString maskFor(bool yearFirst, QChar sep) {
  // With '-' and the year first the finished mask reads 0000\-00\-00;1; and with the day first
  // 00\-00\-0000;1; each ending in a blank.
  const QString s = QString("\\") + sep;
  return (yearFirst ? "0000" + s + "00" + s + "00" : "00" + s + "00" + s + "0000") + ";1; ";
}

}  // namespace

DateEdit::DateEdit(QWidget* parent, bool yearFirst, QChar separator)
    : MaskEdit(parent), yearFirst_(yearFirst), separator_(separator) {
  setKeyFilter(KeyFilter::Digits);
  setEditMask(maskFor(yearFirst_, separator_));
  QAction* drop = addDropDownButton("Kalendarz");
  QObject::connect(drop, &QAction::triggered, this, [this] { showCalendar(); });
}

void DateEdit::setDateOrder(bool yearFirst, QChar separator) {
  // The date is read before the order changes, because date() parses the text by yearFirst_;
  // 2019-03-15 would not be understood as day first.
  const auto d = date();
  yearFirst_ = yearFirst;
  separator_ = separator;
  setEditMask(maskFor(yearFirst_, separator_));
  setDate(d);
}

std::optional<text::Date> DateEdit::date() const {
  if (!isComplete()) return std::nullopt;
  return text::parseDisplay(editText().toStdString(), yearFirst_);
}

void DateEdit::setDate(const std::optional<text::Date>& d) {
  if (!d || !text::isValidDate(*d)) {
    setEditText(QString());
    return;
  }
  // toLatin1 gives 0 for a character outside Latin-1, so the separator has to be a Latin-1 one.
  setEditText(QString::fromStdString(text::displayText(*d, yearFirst_, static_cast<char>(separator_.toLatin1()))));
}

void DateEdit::userSetDate(const std::optional<text::Date>& d) {
  setDate(d);
  // QLineEdit emits textEdited for typing but not for text set by the program, so it is raised
  // here; otherwise a bound control would never write the chosen date.
  Q_EMIT textEdited(text());
}

void DateEdit::setToday() { userSetDate(sys::today()); }

bool DateEdit::calendarOpen() const { return popup_ != nullptr && popup_->isVisible(); }

void DateEdit::showCalendar() {
  if (isReadOnly()) return;
  if (popup_ == nullptr) {
    popup_ = new QFrame(this, Qt::Popup);
    // The names are taken once, at the first opening, so the edit needs its own object name before
    // that.
    popup_->setObjectName(objectName() + "Calendar");
    popup_->setFrameShape(QFrame::StyledPanel);
    calendar_ = new QCalendarWidget(popup_);
    calendar_->setGridVisible(true);
    auto* today = new QPushButton("Dziś", popup_);
    today->setObjectName(objectName() + "Today");
    auto* clear = new QPushButton("Wyczyść", popup_);
    clear->setObjectName(objectName() + "Clear");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(today);
    buttons->addWidget(clear);
    auto* layout = new QVBoxLayout(popup_);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(calendar_);
    layout->addLayout(buttons);
    QObject::connect(calendar_, &QCalendarWidget::clicked, this, [this](QDate d) {
      userSetDate(text::Date{d.year(), d.month(), d.day()});
      popup_->hide();
    });
    // clicked reports the mouse only; activated adds the choice made with Enter.
    QObject::connect(calendar_, &QCalendarWidget::activated, this, [this](QDate d) {
      userSetDate(text::Date{d.year(), d.month(), d.day()});
      popup_->hide();
    });
    QObject::connect(today, &QPushButton::clicked, this, [this] {
      setToday();
      popup_->hide();
    });
    QObject::connect(clear, &QPushButton::clicked, this, [this] {
      userSetDate(std::nullopt);
      popup_->hide();
    });
  }
  // A blank or unreadable edit opens on today. This only selects the day in the calendar; the edit
  // keeps its text until the user picks one.
  const text::Date shown = date().value_or(sys::today());
  calendar_->setSelectedDate(QDate(shown.year, shown.month, shown.day));
  popup_->adjustSize();
  popup_->move(mapToGlobal(rect().bottomLeft()));
  popup_->show();
  calendar_->setFocus(Qt::PopupFocusReason);
}

void DateEdit::keyPressEvent(QKeyEvent* event) {
  // Only these three modifiers are compared, so the keypad flag that Qt sets for keys of the
  // numeric keypad does not get in the way.
  const auto mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
  if (mods == Qt::NoModifier && event->key() == Qt::Key_Delete && !isReadOnly()) {
    userSetDate(std::nullopt);
    event->accept();
    return;
  }
  if (mods == Qt::AltModifier && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up)) {
    showCalendar();
    event->accept();
    return;
  }
  MaskEdit::keyPressEvent(event);
}

}  // namespace ui
