// The settlement window's balance display.
#include "SettlementBalance.h"

#include <QGridLayout>
#include <cmath>
#include <initializer_list>

#include "sys/environment.h"
#include "text/numfmt.h"
#include "ui/qtext.h"
#include "ui/skin.h"

namespace {

// Builds four read-only amount fields and a warning label on one panel, then fills or hides them
// from two datasets. The constructor makes the widgets and gives them Qt parents, so nothing here
// deletes them. Each later show() reads the transaction's amounts from `t` and the balance from
// `m`; the two must already belong together, since neither is recalculated here.
constexpr const char* SettlementAmountMask = "# ### ### ##0.00 ";

QString settlementAmountText(double x) {
  return ui::qs(text::formatMasked(SettlementAmountMask, x, sys::locale().decimalSep));
}

QLineEdit* settlementAmountField(QWidget* parent, const char* name, const char* hint) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  e->setAlignment(Qt::AlignRight);
  e->setToolTip(QString::fromUtf8(hint));
  // The sample is as long as the full mask, ten digits before the separator, so amounts up to 9
  // 999 999 999,99 fit; 16 pixels are added to that.
  e->setMinimumWidth(e->fontMetrics().horizontalAdvance("0 000 000 000,00 ") + 16);
  return e;
}

}  // namespace

SettlementBalance::SettlementBalance(QWidget* window) {
  const char* sumHint = "Suma transakcji. W zależności od typu transakcji (Sprzedaż,Zakupy)";
  const char* balanceHint = "Zapisy transakcji i rozliczeń, dla których saldo jest zerowe znikają z listy.";
  EditSumaWN = settlementAmountField(window, "EditSumaWN", sumHint);
  EditSumaMA = settlementAmountField(window, "EditSumaMA", sumHint);
  EditSaldoWN = settlementAmountField(window, "EditSaldoWN", balanceHint);
  EditSaldoMA = settlementAmountField(window, "EditSaldoMA", balanceHint);
  LabNierozl = new QLabel(QString::fromUtf8("   TRANSAKCJA  NIEROZLICZONA "), window);
  LabNierozl->setObjectName("LabNierozl");
  QFont bold = LabNierozl->font();
  bold.setBold(true);
  LabNierozl->setFont(bold);
  ui::setAlertText(*LabNierozl, true);
  LabNierozl->hide();
  panel_ = new QWidget(window);
  panel_->setObjectName("LaySumy");
  auto* sumGrid = new QGridLayout(panel_);
  sumGrid->setContentsMargins(0, 0, 0, 0);
  sumGrid->addWidget(new QLabel(QString::fromUtf8("                               Suma Transakcji    "), panel_), 0, 0,
                     Qt::AlignRight);
  sumGrid->addWidget(EditSumaWN, 0, 1);
  sumGrid->addWidget(EditSumaMA, 0, 2);
  sumGrid->addWidget(new QLabel(QString::fromUtf8("         Saldo Transakcji i Rozliczeń    "), panel_), 1, 0,
                     Qt::AlignRight);
  sumGrid->addWidget(EditSaldoWN, 1, 1);
  sumGrid->addWidget(EditSaldoMA, 1, 2);
  sumGrid->addWidget(LabNierozl, 1, 3);
  // Column 4 holds no widget and takes the spare width, which keeps the fields and the label
  // together on the left.
  sumGrid->setColumnStretch(4, 1);
}

void SettlementBalance::show(const db::Dataset& t, const db::Dataset& m) {
  // An open dataset with rows but no current one (row below 0) also counts as no transaction.
  const bool any = t.isOpen() && !t.isEmpty() && t.currentRow() >= 0;
  for (QWidget* w : std::initializer_list<QWidget*>{EditSumaWN, EditSumaMA, EditSaldoWN, EditSaldoMA})
    w->setVisible(any);
  if (!any) {
    LabNierozl->hide();
    return;
  }
  EditSumaWN->setText(settlementAmountText(t.field("KWOTAWN").asFloat()));
  EditSumaMA->setText(settlementAmountText(t.field("KWOTAMA").asFloat()));
  EditSaldoWN->setText(settlementAmountText(m.field("SALDOWN").asFloat()));
  EditSaldoMA->setText(settlementAmountText(m.field("SALDOMA").asFloat()));
  if (t.field("NRTRANS").asInteger() > 0) {
    // Both sides must be within 0.001 of zero: a remainder of 0.0004 left by floating-point sums
    // passes as balanced, a single cent does not.
    const bool balanced =
        std::fabs(m.field("SALDOWN").asFloat()) < 0.001 && std::fabs(m.field("SALDOMA").asFloat()) < 0.001;
    for (QLineEdit* e : {EditSaldoWN, EditSaldoMA}) ui::setAlertText(*e, !balanced);
    LabNierozl->setVisible(!balanced);
  }
}
