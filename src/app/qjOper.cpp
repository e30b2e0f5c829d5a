// The password dialog.
#include "qjOper.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "CompanyYear.h"
#include "Messages.h"
#include "OperatorChoice.h"
#include "OperatorTable.h"
#include "qjTyp.h"
#include "text/encoding.h"
#include "ui/application.h"

// Lays out the dialog and binds its controls to OperT while that table is still closed; FormCreate
// opens it and fills the list. The name label and the password edit share one data source, so
// moving the record of OperT changes both together.
TW_operHO::TW_operHO(QWidget* owner) : ModalForm("TW_operHO", owner) {
  setWindowTitle("Zmiana hasła");

  cxComboBox1 = NewOperatorList(this);
  cxDBLabel1 = NewOperatorNameLabel(this);
  cxDBEdit1 = new ui::DBEdit(this);
  cxDBEdit1->setObjectName("cxDBEdit1");
  MakePasswordBox(*cxDBEdit1, *this);
  LabelPierwszeUruchomienie = new QLabel(FirstStartPasswordText, this);
  LabelPierwszeUruchomienie->setObjectName("LabelPierwszeUruchomienie");
  LabelPierwszeUruchomienie->setWordWrap(true);
  LabelPierwszeUruchomienie->setMaximumWidth(440);
  // Stays hidden unless the caller uses ShowFirstStartNote before showing the dialog.
  LabelPierwszeUruchomienie->setVisible(false);
  OKBtn = new QPushButton("&Zapisz    ", this);
  OKBtn->setObjectName("OKBtn");
  CancelBtn = new QPushButton("&Anuluj     ", this);
  CancelBtn->setObjectName("CancelBtn");

  auto* operatorLabel = new QLabel("Operator", this);
  operatorLabel->setBuddy(cxComboBox1);
  auto* passwordLabel = new QLabel("Hasło ( max 10 znaków )", this);
  passwordLabel->setBuddy(cxDBEdit1);
  auto* fields = new QGridLayout;
  fields->addWidget(operatorLabel, 0, 0);
  fields->addWidget(cxComboBox1, 0, 1);
  fields->addWidget(cxDBLabel1, 0, 2);
  fields->addWidget(passwordLabel, 1, 0);
  fields->addWidget(cxDBEdit1, 1, 1, 1, 2, Qt::AlignLeft);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LabelPierwszeUruchomienie);
  layout->addLayout(fields);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  setButtonResult(OKBtn, ui::mrOk);
  setButtonResult(CancelBtn, ui::mrCancel);
  setCancelButton(CancelBtn);
  keys_ = new ui::KeyNavigation(this);
  keys_->setOrder({cxComboBox1, cxDBEdit1, OKBtn, CancelBtn});
  // Enter in the password saves it at once; Up goes back to the operator.
  keys_->setKeys(cxDBEdit1, ui::KeyNavigation::UpKey);
  setDefaultButton(OKBtn);

  source_.setDataset(&OperT);
  cxDBLabel1->setDataSource(&source_);
  cxDBLabel1->setDataField("OPRNAZWA");
  cxDBEdit1->setDataSource(&source_);
  cxDBEdit1->setDataField("OPRPASW");
  cxDBEdit1->setOnExit([this] { cxDBEdit1Exit(); });
  // Qt emits activated only for a choice made by the user, so filling the list in FormCreate does
  // not run the handler.
  QObject::connect(cxComboBox1, &QComboBox::activated, this,
                   [this] { ui::runGuarded([this] { cxComboBox1Change(); }); });
}

// Opens the dialog's own operators table and fills the list from it. When the file cannot be
// opened, the dialog is still usable for leaving: the controls that need a record are disabled and
// FormShow puts the focus on CancelBtn.
void TW_operHO::FormCreate() {
  OperT.close();
  OperT.setLocation(SystemFolderPath(), OperatorTableFile);
  try {
    OperT.open("");
  } catch (const db::Error& e) {
    for (QWidget* w : std::initializer_list<QWidget*>{cxComboBox1, cxDBEdit1, OKBtn}) w->setEnabled(false);
    ShowWarning("Uwaga !",
                std::string(e.what()) + "\r\r" + "Problem podczas próby otwarcia zbioru : " + OperatorTableFile);
    return;
  }
  FillOperatorList(*cxComboBox1, OperT);
}

void TW_operHO::ShowFirstStartNote() { LabelPierwszeUruchomienie->setVisible(true); }

void TW_operHO::FormShow() {
  // The edit is disabled only when FormCreate failed to open the table, so its state tells which
  // of the two cases applies.
  if (cxDBEdit1->isEnabled()) cxDBEdit1->setFocus(Qt::OtherFocusReason);
  else CancelBtn->setFocus(Qt::OtherFocusReason);
}

void TW_operHO::cxComboBox1Change() {
  // As the record is left: what was typed for the operator shown is written and saved first.
  if (!source_.updateRecord()) return;
  // The key is the first two characters of the list text: an entry beginning with "00" looks up
  // the operator "00". A change to the list's text format must keep the symbol in front.
  OperT.findKey({db::Value(text::left(cxComboBox1->currentText().toStdString(), 2))});
}

// Blanks alone count as empty: "   " trims to nothing, while " a " leaves "a" and passes.
bool TW_operHO::PasswordEmpty() const { return cxDBEdit1->text().trimmed().isEmpty(); }

// Shared by the check on leaving the edit and the check on closing, so both give the same text and
// bring the user back to the password.
void TW_operHO::WarnEmptyPassword() {
  cxDBEdit1->setFocus(Qt::OtherFocusReason);
  ShowWarning(
      "Uwaga !",
      "Hasło użytkownika nie może być puste ani \rskładać się tylko ze znaków spacji.\rWprowadź hasło ponownie. ");
}

// Runs when the edit loses the focus, so the application's focus widget is already the control
// being entered. Going to OKBtn by keyboard is still checked here; only a mouse click is left to
// FormCloseQuery, since otherwise one click could bring the same warning twice.
void TW_operHO::cxDBEdit1Exit() {
  // Leaving for "&Anuluj     " cancels; a click on "&Zapisz    " is checked by the close itself.
  const QWidget* to = QApplication::focusWidget();
  if (to == CancelBtn || (to == OKBtn && cxDBEdit1->lastExitReason() == Qt::MouseFocusReason)) return;
  // A result already set means that the dialog is closing, and then FormCloseQuery does the
  // checking.
  if (modalResult() != ui::mrNone || !PasswordEmpty()) return;
  WarnEmptyPassword();
}

// Holds the dialog open only for a save with an empty password on a real record. Cancelling, a
// table that never opened and a table without a current record (recNo 0) all pass, because there
// is no password to refuse.
bool TW_operHO::FormCloseQuery() {
  if (modalResult() != ui::mrOk || !OperT.isOpen() || OperT.recNo() == 0 || !PasswordEmpty()) return true;
  WarnEmptyPassword();
  return false;
}

// The save has to come before the cancel below, which would otherwise drop the typed password.
// After a successful post the cancel finds nothing pending; after "&Anuluj     " it discards what
// was typed.
void TW_operHO::FormClose() {
  qj.DialogAccepted = accepted();
  if (accepted() && OperT.isOpen()) {
    try {
      source_.post();
    } catch (...) {
      // The error is reported here instead of leaving the method, so the table is still cancelled
      // and closed.
      ui::handleException(std::current_exception());
    }
  }
  // A change that was not saved is dropped with the table.
  OperT.cancel();
  OperT.close();
}
