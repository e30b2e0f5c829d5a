// The account-range input.
#include "WktaOdDo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "Messages.h"
#include "qjTyp.h"
#include "sys/environment.h"
#include "text/numfmt.h"

namespace {

// The constructor sizes both account fields from a sample of the same shape, three digits, a dash
// and sixteen characters, so a longer mask needs a longer sample there.
const char* const AccountMask = ">999\\-aaaaaaaaaaaaaaaa;1; ";

// The days text as a number with the system's decimal separator: 0 when empty, nothing when it is not a number.
std::optional<double> daysValue(const QString& text) {
  const std::string t = text.trimmed().toStdString();
  // Blank text has to be caught before parsing, so that an empty field counts as 0 days and not as
  // a wrong number.
  if (t.empty()) return 0.0;
  return text::parseNumber(t, sys::locale().decimalSep);
}

}  // namespace

// Builds and wires the widgets only; the accounts, the caller's label and the visibility of the
// days box come from qj in FormCreate.
TOKotaOdDo::TOKotaOdDo(QWidget* owner) : ModalForm("TOKotaOdDo", owner) {
  setWindowTitle("Zakres szukania");

  MsgLab = new QGroupBox("Konta Od .. Do", this);
  MsgLab->setObjectName("MsgLab");
  cxFromKonto = new ui::MaskEdit(AccountMask, MsgLab);
  cxFromKonto->setObjectName("cxFromKonto");
  cxToKonto = new ui::MaskEdit(AccountMask, MsgLab);
  cxToKonto->setObjectName("cxToKonto");
  for (auto* e : {cxFromKonto, cxToKonto})
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance("000-WWWWWWWWWWWWWWWW") + 12);
  auto* accounts = new QHBoxLayout(MsgLab);
  auto* fromLabel = new QLabel("Od", MsgLab);
  fromLabel->setBuddy(cxFromKonto);
  auto* toLabel = new QLabel("Do", MsgLab);
  toLabel->setBuddy(cxToKonto);
  accounts->addWidget(fromLabel);
  accounts->addWidget(cxFromKonto);
  accounts->addSpacing(12);
  accounts->addWidget(toLabel);
  accounts->addWidget(cxToKonto);

  GrIloscDni = new QGroupBox("Ilość dni od terminu płatności", this);
  GrIloscDni->setObjectName("GrIloscDni");
  cxEdit1 = new ui::Edit(GrIloscDni);
  cxEdit1->setObjectName("cxEdit1");
  cxEdit1->setKeyFilter(ui::KeyFilter::DigitsCommaMinus);
  // FormCreate does not touch this text, so 120 is also what FormClose stores in DaysLimit when
  // the days box stays hidden.
  cxEdit1->setText("120");
  cxEdit1->setFixedWidth(cxEdit1->fontMetrics().horizontalAdvance("0000000000") + 12);
  auto* days = new QHBoxLayout(GrIloscDni);
  days->addWidget(cxEdit1);
  days->addStretch();

  OkBtn = new QPushButton("&Dalej", this);
  OkBtn->setObjectName("OkBtn");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OkBtn);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MsgLab);
  layout->addWidget(GrIloscDni);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // The window follows the layout's size hint, so it shrinks when FormCreate hides the days box.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  setButtonResult(OkBtn, ui::mrOk);
  keys_ = new ui::KeyNavigation(this);
  keys_->setOrder({cxFromKonto, cxToKonto, cxEdit1, OkBtn});
  cxFromKonto->setFocus();
}

void TOKotaOdDo::FormCreate() {
  cxFromKonto->setEditText(QString::fromStdString(qj.AccountFrom));
  cxToKonto->setEditText(QString::fromStdString(qj.AccountTo));
  MsgLab->setTitle(QString::fromStdString(qj.InputText));
  GrIloscDni->setVisible(qj.PrintCode == DaysPrintCode);
}

// Tests only whether daysValue returned a number, not which one: an empty field passes as 0, and
// no range is checked.
bool TOKotaOdDo::FormCloseQuery() {
  if (daysValue(cxEdit1->text())) return true;
  cxEdit1->setFocus();
  ShowWarning("Uwaga !",
              "Błędna ilość dni : \"" + cxEdit1->text().toStdString() + "\"\rWpisz liczbę dni od terminu płatności.");
  return false;
}

// Writes the fields back to qj without asking how the window was closed. The fallback of 0 days is
// for text that does not parse, which FormCloseQuery refuses.
void TOKotaOdDo::FormClose() {
  qj.AccountFrom = cxFromKonto->editText().trimmed().toStdString();
  qj.AccountTo = cxToKonto->editText().trimmed().toStdString();
  qj.DaysLimit = daysValue(cxEdit1->text()).value_or(0);
}
