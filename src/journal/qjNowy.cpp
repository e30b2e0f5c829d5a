// The copy dialog of the clone list.
#include "qjNowy.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "CloneCommands.h"
#include "qjTyp.h"
#include "ui/host.h"
#include "ui/qtext.h"

using ui::qs;

namespace {

// Runs a small modal dialog whose exchange with its caller goes through the shared qj state. The
// caller fills the numbers, date and group in qj first; FormCreate copies them into read-only
// boxes, and FormClose writes the answers back. The caller reads those answers once ShowTONowyH
// returns.
QLineEdit* readOnlyBox(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setReadOnly(true);
  // Without focus the box is passed over by Tab, so the keyboard reaches just the check box and
  // the buttons.
  e->setFocusPolicy(Qt::NoFocus);
  e->setFixedWidth(160);
  return e;
}

}  // namespace

TONowyH::TONowyH(QWidget* owner) : ui::ModalForm("TONowyH", owner) {
  setWindowTitle(qs("Nowy dowód - kopiowanie z bieżącego klonu"));
  auto* column = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  cxEdit1 = readOnlyBox(this, "cxEdit1");
  cxEdit2 = readOnlyBox(this, "cxEdit2");
  cxEdit3 = readOnlyBox(this, "cxEdit3");
  form->addRow(qs("   Klonowany dowód "), cxEdit1);
  form->addRow(qs("             Nowy dowód "), cxEdit2);
  form->addRow(qs("             Data dowodu"), cxEdit3);
  column->addLayout(form);
  Label3 = new QLabel(this);
  Label3->setObjectName("Label3");
  QFont bold = Label3->font();
  bold.setBold(true);
  Label3->setFont(bold);
  column->addWidget(Label3);
  cxCheckBox1 = new QCheckBox(qs(" &Kopiuj kwoty"), this);
  cxCheckBox1->setObjectName("cxCheckBox1");
  column->addWidget(cxCheckBox1);
  auto* buttons = new QHBoxLayout();
  ZapisDow = new QPushButton(qs("&Dodaj dowód"), this);
  ZapisDow->setObjectName("ZapisDow");
  CancelBtn = new QPushButton(qs("&Anuluj"), this);
  CancelBtn->setObjectName("CancelBtn");
  buttons->addStretch(1);
  buttons->addWidget(ZapisDow);
  buttons->addWidget(CancelBtn);
  column->addLayout(buttons);
  setButtonResult(ZapisDow, ui::mrOk);
  setButtonResult(CancelBtn, ui::mrCancel);
  setCancelButton(CancelBtn);
  setDefaultButton(ZapisDow);
}

void TONowyH::FormCreate() {
  cxEdit1->setText(qs(qj.LinkedDocNumber));
  cxEdit2->setText(qs(qj.DocNumber));
  cxEdit3->setText(qs(qj.DocDate));
  cxCheckBox1->setChecked(true);
  // Set by hand together with the tick, because no handler links the box to the flag; the two meet
  // again in FormClose.
  qj.CloneCopyAmounts = true;
  Label3->setText(qs(CloneRegisterName(qj.DocGroup, qj.VatPayerCode, qj.CurrentYear)));
}

// The flag is written whatever the outcome, so after a cancel it still holds the state of the box;
// DialogAccepted must be checked before it is used.
void TONowyH::FormClose() {
  qj.CloneCopyAmounts = cxCheckBox1->isChecked();
  qj.DialogAccepted = accepted();
}

void ShowTONowyH(QWidget* owner) {
  auto window = ui::create<TONowyH>(owner);
  ui::host().showModal(*window);
}
