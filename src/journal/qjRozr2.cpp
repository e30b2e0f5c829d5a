// The partial-link dialog.
#include "qjRozr2.h"

#include <QGridLayout>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "Messages.h"
#include "SettlementOperations.h"
#include "qjTyp.h"
#include "sys/environment.h"
#include "text/numfmt.h"

namespace {

// Amounts travel between the shared record rozr2 and the two editors as text with two decimals.
// FormCreate clears the record's flags, FormShow fills the boxes and leaves the entry's own side
// open for typing, and leaving an editor leads to leaveAmount, which hands the parsed number to
// LeaveSettleAmount and rewrites the box from rozr2. FormCreate has to run before FormShow,
// because FormShow sets SettleDebitSide for a debit entry but does not clear it for a credit one.
QString amountText(double x) { return QString::fromStdString(text::formatFloat("0.00", x, sys::locale().decimalSep)); }

// The amount typed, with "," or "." before the cents and blanks between the thousands; 0 when unreadable.
double amountOf(const QString& t) {
  std::string s;
  for (char c : t.toStdString()) {
    // Either separator becomes the point that parseNumber is told to expect: "1 234,50" turns into
    // "1234.50" and gives 1234.5.
    if (c == ',') c = '.';
    if (c != ' ') s += c;
  }
  return text::parseNumber(s, '.').value_or(0.0);
}

}  // namespace

TORozrach2::TORozrach2(QWidget* owner) : ModalForm("TORozrach2", owner) {
  setWindowTitle("Rozliczenie transakcji");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);  // no title-bar buttons
  GroupBox1 = new QGroupBox("Dopasuj kwoty rozliczeń", this);
  GroupBox1->setObjectName("GroupBox1");
  LabDow1 = new QLabel(GroupBox1);
  LabDow1->setObjectName("LabDow1");
  LabDow2 = new QLabel(GroupBox1);
  LabDow2->setObjectName("LabDow2");
  Edit1 = new QLineEdit(GroupBox1);
  Edit1->setObjectName("Edit1");
  Edit2 = new QLineEdit(GroupBox1);
  Edit2->setObjectName("Edit2");
  for (QLineEdit* e : {Edit1, Edit2}) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
  }
  cxEdit3 = new ui::Edit(GroupBox1);
  cxEdit3->setObjectName("cxEdit3");
  cxEdit4 = new ui::Edit(GroupBox1);
  cxEdit4->setObjectName("cxEdit4");
  for (QLineEdit* e : {static_cast<QLineEdit*>(Edit1), static_cast<QLineEdit*>(Edit2), static_cast<QLineEdit*>(cxEdit3),
                       static_cast<QLineEdit*>(cxEdit4)}) {
    e->setAlignment(Qt::AlignRight);
    // The sample text makes room for ten digits before the comma, measured in the widget's own
    // font.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance("0 000 000 000,00") + 16);
  }

  auto* grid = new QGridLayout(GroupBox1);
  grid->addWidget(new QLabel("Transakcja:", GroupBox1), 0, 0);
  grid->addWidget(LabDow1, 0, 1, 1, 3);
  grid->addWidget(new QLabel("Rozliczenie:", GroupBox1), 1, 0);
  grid->addWidget(LabDow2, 1, 1, 1, 3);
  grid->addWidget(new QLabel("Saldo WN", GroupBox1), 2, 1);
  grid->addWidget(new QLabel("Saldo MA", GroupBox1), 2, 2);
  grid->addWidget(new QLabel("Saldo transakcji", GroupBox1), 3, 0);
  grid->addWidget(Edit1, 3, 1);
  grid->addWidget(Edit2, 3, 2);
  grid->addWidget(new QLabel("Kwota rozliczana", GroupBox1), 4, 0);
  grid->addWidget(cxEdit3, 4, 1);
  grid->addWidget(cxEdit4, 4, 2);

  BitBtn1 = new QPushButton("&Zapisz    ", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn2 = new QPushButton("&Anuluj     ", this);
  BitBtn2->setObjectName("BitBtn2");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Once an amount was refused, Zapisz can only end the dialog without settling.
  onClick(BitBtn1, [this] {
    // Zapisz by its key leaves the editor in place: its amount counts as left.
    if (cxEdit3->hasFocus()) leaveAmount(true);
    if (cxEdit4->hasFocus()) leaveAmount(false);
    // The flag is read after the focused amount was left, so a refusal recorded during this same
    // press counts too.
    setModalResult(rozr2.AmountRefused ? ui::mrCancel : ui::mrOk);
  });
  setButtonResult(BitBtn2, ui::mrCancel);
  setCancelButton(BitBtn2);
  cxEdit3->installEventFilter(this);
  cxEdit4->installEventFilter(this);
  keys_ = new ui::KeyNavigation(this);
}

void TORozrach2::FormCreate() {
  // FormShow sets this to true for a debit entry and otherwise leaves it alone, so a value kept
  // from an earlier dialog would select the wrong side.
  rozr2.SettleDebitSide = false;
  rozr2.AmountRefused = false;
  LabDow1->setText(QString::fromStdString(rozr2.TransDocLabel));
  LabDow2->setText(QString::fromStdString(rozr2.EntryDocLabel));
}

void TORozrach2::FormShow() {
  Edit1->setText(amountText(rozr2.TransDebitBalance));
  Edit2->setText(amountText(rozr2.TransCreditBalance));
  cxEdit3->setText(amountText(rozr2.EntryDebitAmount));
  cxEdit4->setText(amountText(rozr2.EntryCreditAmount));
  // Only the entry's own side can be edited.
  std::vector<QWidget*> order;
  // Amounts within 0.001 of zero count as zero, so a rounding remainder does not open a side. With
  // debit 0 and credit 150, cxEdit3 first loses its focus policy, is disabled by the second test,
  // and cxEdit4 leads the order.
  if (std::abs(rozr2.EntryDebitAmount) <= 0.001) {
    cxEdit3->setFocusPolicy(Qt::NoFocus);
  } else {
    rozr2.SettleDebitSide = true;
    cxEdit4->setEnabled(false);
    order.push_back(cxEdit3);
  }
  if (std::abs(rozr2.EntryCreditAmount) <= 0.001) {
    cxEdit4->setFocusPolicy(Qt::NoFocus);
  } else {
    cxEdit3->setEnabled(false);
    order.push_back(cxEdit4);
  }
  order.push_back(BitBtn1);
  order.push_back(BitBtn2);
  keys_->setOrder(order);
  // The two buttons are in the order in any case, so front() is valid; when both amounts are zero
  // the focus starts on Zapisz.
  order.front()->setFocus();
}

bool TORozrach2::eventFilter(QObject* watched, QEvent* event) {
  // The loss of focus counts as leaving the amount only for the reasons movesWithinWindow accepts;
  // the event itself still goes on to the base class.
  if (event->type() == QEvent::FocusOut && (watched == cxEdit3 || watched == cxEdit4) &&
      ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason()))
    leaveAmount(watched == cxEdit3);
  return ModalForm::eventFilter(watched, event);
}

void TORozrach2::leaveAmount(bool debitEditor) {
  ui::Edit* e = debitEditor ? cxEdit3 : cxEdit4;
  // A disabled editor is not the entry's side, and once FormClose has set closing_, a late loss of
  // focus must not settle or warn again.
  if (!e->isEnabled() || closing_) return;
  const std::string refused = LeaveSettleAmount(debitEditor, amountOf(e->text()));
  if (!refused.empty()) {
    // A refused amount is replaced by the entry's full amount before the warning appears, so the
    // box no longer shows the refused text behind the message.
    e->setText(amountText(debitEditor ? rozr2.EntryDebitAmount : rozr2.EntryCreditAmount));
    ShowWarning("Uwaga !", refused);
  } else if (debitEditor == rozr2.SettleDebitSide) {
    // Writing back the amount kept in rozr2 also brings the typed text into the two-decimal form.
    e->setText(amountText(debitEditor ? rozr2.SettleDebitAmount : rozr2.SettleCreditAmount));
  }
}

void TORozrach2::FormClose() {
  closing_ = true;
  qj.DialogAccepted = accepted();
}

void ShowTORozrach2(QWidget* owner) {
  auto form = ui::create<TORozrach2>(owner);
  ui::host().showModal(*form);
}
