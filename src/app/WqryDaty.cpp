// The date and date-range input.
#include "WqryDaty.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "Messages.h"
#include "Wfkproc.h"
#include "qjTyp.h"
#include "sys/environment.h"
#include "text/numfmt.h"
#include "ui/host.h"

namespace {

// A date of the loaded year, or nothing when the year or month text is not a real date.
std::optional<text::Date> loadedDate(int month, int day) {
  // A year text that does not parse gives no date, and the field it was meant for starts empty.
  const auto year = text::parseInt(qj.YearText);
  if (!year) return std::nullopt;
  const text::Date d{static_cast<int>(*year), month, day};
  // FormCreate passes 0 for a month or day count it could not parse; such a date is turned away
  // here.
  if (!text::isValidDate(d)) return std::nullopt;
  return d;
}

std::string isoOrEmpty(const ui::DateEdit* edit) {
  const auto d = edit->date();
  return d ? text::isoText(*d) : std::string();
}

}  // namespace

// The request is taken by value and kept, because FormCreate, FormShow and OkBtnClick read it long
// after the constructor has returned.
TDataQueryDlgH::TDataQueryDlgH(DateRangeRequest request, QWidget* owner)
    : ModalForm("TDataQueryDlgH", owner), request_(std::move(request)) {
  setWindowTitle("Zakres wyszukiwania");
  hideCloseButton();

  MsgLab = new QGroupBox(this);
  MsgLab->setObjectName("MsgLab");
  FromEdit = new ui::DateEdit(MsgLab);
  FromEdit->setObjectName("FromEdit");
  ToEdit = new ui::DateEdit(MsgLab);
  ToEdit->setObjectName("ToEdit");
  for (auto* e : {FromEdit, ToEdit}) e->setMinimumWidth(e->fontMetrics().horizontalAdvance("0000-00-00") + 48);

  auto* fromLabel = new QLabel("Od", MsgLab);
  fromLabel->setBuddy(FromEdit);
  // The label and the to-date share one container, so that FormShow can hide both with a single
  // call.
  LayToEdit = new QWidget(MsgLab);
  LayToEdit->setObjectName("LayToEdit");
  auto* toLabel = new QLabel("Do", LayToEdit);
  toLabel->setBuddy(ToEdit);
  auto* toRow = new QHBoxLayout(LayToEdit);
  toRow->setContentsMargins(0, 0, 0, 0);
  toRow->addWidget(toLabel);
  toRow->addWidget(ToEdit);

  auto* dates = new QHBoxLayout(MsgLab);
  dates->addWidget(fromLabel);
  dates->addWidget(FromEdit);
  dates->addSpacing(12);
  dates->addWidget(LayToEdit);
  dates->addStretch();

  OkBtn = new QPushButton("&Dalej", this);
  OkBtn->setObjectName("OkBtn");
  CancelBtn = new QPushButton("&Wyjście ", this);
  CancelBtn->setObjectName("CancelBtn");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MsgLab);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // Lets the window shrink to its contents when FormShow hides the to-date.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // OkBtnClick can withdraw this mrOk by setting mrNone, which is how refused dates keep the
  // dialog open.
  onClick(
      OkBtn, [this] { OkBtnClick(); }, ui::mrOk);
  onClick(
      CancelBtn, [this] { CancelBtnClick(); }, ui::mrCancel);
  setCancelButton(CancelBtn);

  keys_ = new ui::KeyNavigation(this);
  keys_->setOrder({FromEdit, ToEdit, OkBtn, CancelBtn});
  FromEdit->setFocus();
}

// Offers the loaded month: for year 2019 and month 2 the range is 2019-02-01 to 2019-02-28. With
// fromYearStart only the first date changes, to 2019-01-01.
void TDataQueryDlgH::FormCreate() {
  MsgLab->setTitle(QString::fromStdString(request_.label));
  FromEdit->setDateOrder(qj.DateYearFirst);
  ToEdit->setDateOrder(qj.DateYearFirst);
  const auto month = text::parseInt(qj.MonthText).value_or(0);
  FromEdit->setDate(loadedDate(request_.fromYearStart ? 1 : static_cast<int>(month), 1));
  // Leaves its answer in qj.DaysInMonthText, so it must run before the to-date is built from that
  // text.
  DaysInMonth(qj.MonthText, qj.YearText);
  ToEdit->setDate(
      loadedDate(static_cast<int>(month), static_cast<int>(text::parseInt(qj.DaysInMonthText).value_or(0))));
}

// In single-date mode this replaces the from-date set by FormCreate. The hidden to-date keeps the
// month's end, and FormClose still copies it into the result.
void TDataQueryDlgH::FormShow() {
  if (!request_.singleDate) return;
  LayToEdit->hide();
  setWindowTitle("Wprowadź datę");
  std::optional<text::Date> date;
  // Each source is tried only when the one before gave no date: the preset, then the program's
  // today text, then the system clock.
  if (!request_.presetDate.empty()) date = text::parseIso(request_.presetDate);
  if (!date) date = text::parseIso(qj.TodayText);
  if (!date) date = sys::today();
  FromEdit->setDate(date);
}

void TDataQueryDlgH::OkBtnClick() {
  if (!FromEdit->isReadable() || !ToEdit->isReadable()) {
    setModalResult(ui::mrNone);
    QWidget* focused = focusWidget();
    // The focus stays on the date the user was editing. From elsewhere, such as the button, it
    // goes to the to-date, or to the from-date when the to-date is hidden.
    if (focused != FromEdit && focused != ToEdit) focused = ToEdit->isVisible() ? ToEdit : FromEdit;
    focused->setFocus();
    ShowWarning("Uwaga !", " BŁĘDNA DATA ");
    return;
  }
  // Must come before the order check: a single date of 2019-05-20 would otherwise be refused
  // against a hidden to-date of 2019-03-31.
  if (request_.singleDate) return;
  const auto from = FromEdit->date();
  const auto to = ToEdit->date();
  // Equal dates pass as a range of one day, and a range with an empty end is not compared.
  if (from && to && *from > *to) {
    setModalResult(ui::mrNone);
    ToEdit->setFocus();
    ShowWarning("Uwaga !", "Data \"Do\" nie może być wcześniejsza od daty \"Od\" ");
  }
}

// The result does not depend on this clearing, since FormClose stores dates only for an accepted
// dialog.
void TDataQueryDlgH::CancelBtnClick() {
  FromEdit->clearDate();
  ToEdit->clearDate();
}

void TDataQueryDlgH::FormClose() {
  result_.reset();
  if (accepted()) result_ = DateRange{isoOrEmpty(FromEdit), isoOrEmpty(ToEdit)};
}

// The dates are copied out while the form still exists; result() only returns a reference to its
// member.
std::optional<DateRange> AskDates(QWidget*, const DateRangeRequest& request) {
  auto form = ui::create<TDataQueryDlgH>(request);
  ui::host().showModal(*form);
  return form->result();
}
