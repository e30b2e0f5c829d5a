// The login dialog.
#include "qjPasw.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "CompanyYear.h"
#include "Messages.h"
#include "OperatorChoice.h"
#include "OperatorTable.h"
#include "qjOper.h"
#include "qjTyp.h"
#include "text/encoding.h"
#include "ui/application.h"
#include "ui/host.h"
#include "ui/keynavigation.h"

namespace {

// The operator symbol of a list text: its first two characters.
std::string symbolOf(const QString& listText) { return text::left(listText.toStdString(), 2); }

// Enter in the password edit presses "&Dalej   ", Ctrl+Enter in the operator list opens the list.
class LoginKeys : public QObject {
 public:
  // The parent owns the filter, so Qt deletes it together with the dialog and nobody has to keep
  // the pointer. The three controls must belong to that same dialog, because they are held as
  // plain pointers.
  LoginKeys(QObject* parent, QWidget* password, QPushButton* next, QComboBox* list)
      : QObject(parent), password_(password), next_(next), list_(list) {
    password_->installEventFilter(this);
    list_->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returning false passes the event on to the control; only the two key combinations below are
    // kept from it.
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = ui::isEnterKey(*key);
    // The mask drops other modifiers such as the keypad flag, so an Enter from the numeric keypad
    // is compared like the main one. The comparisons below are exact: Ctrl+Shift+Enter in the list
    // matches neither.
    const auto mods = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    if (watched == password_ && enter && mods == Qt::NoModifier) {
      // Enter is consumed even while the button is disabled, so it cannot trigger anything else in
      // the dialog.
      if (next_->isEnabled()) next_->click();
      return true;
    }
    if (watched == list_ && enter && mods == Qt::ControlModifier) {
      list_->showPopup();
      return true;
    }
    return false;
  }

 private:
  QWidget* password_;
  QPushButton* next_;
  QComboBox* list_;
};

}  // namespace

// Sets up the controls and the key handling; the table is opened in FormCreate and the first-start
// step waits for FormShow. The password goes into a plain edit that is not bound to the table, so
// typing here never changes an operator's record.
TOPaswH::TOPaswH(QWidget* owner) : ModalForm("TOPaswH", owner) {
  setWindowTitle("Logowanie do programu");
  hideCloseButton();

  LbProgram = new QLabel("QJP", this);
  LbProgram->setObjectName("LbProgram");
  QFont big = LbProgram->font();
  // The title is scaled from the font in use: a 10 point font gives 18 points.
  big.setPointSizeF(big.pointSizeF() * 1.8);
  big.setBold(true);
  LbProgram->setFont(big);
  LbProducent = new QLabel("brovik", this);
  LbProducent->setObjectName("LbProducent");
  LbWersja = new QLabel(this);
  LbWersja->setObjectName("LbWersja");

  cxComboBox1 = NewOperatorList(this);
  cxDBLabel1 = NewOperatorNameLabel(this);
  Password = new ui::Edit(this);
  Password->setObjectName("Password");
  MakePasswordBox(*Password, *this);
  btn1 = new QPushButton("&Dalej   ", this);
  btn1->setObjectName("btn1");
  CancelBtn = new QPushButton("&Zakończ", this);
  CancelBtn->setObjectName("CancelBtn");
  CancelBtn->setToolTip("Zakończ program");

  auto* operatorLabel = new QLabel("&Operator", this);
  operatorLabel->setBuddy(cxComboBox1);
  auto* passwordLabel = new QLabel("&Hasło", this);
  passwordLabel->setBuddy(Password);
  auto* fields = new QGridLayout;
  fields->addWidget(operatorLabel, 0, 0);
  fields->addWidget(cxComboBox1, 0, 1);
  fields->addWidget(cxDBLabel1, 0, 2);
  fields->addWidget(passwordLabel, 1, 0);
  fields->addWidget(Password, 1, 1, 1, 2, Qt::AlignLeft);
  auto* title = new QVBoxLayout;
  title->addWidget(LbProgram);
  title->addWidget(LbProducent);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(LbWersja);
  buttons->addStretch();
  buttons->addWidget(btn1);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(title);
  layout->addSpacing(12);
  layout->addLayout(fields);
  layout->addSpacing(12);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The button gets no modal result of its own, unlike CancelBtn: the dialog may close with mrOk
  // only after btn1Click has checked the password.
  onClick(btn1, [this] { btn1Click(); });
  setButtonResult(CancelBtn, ui::mrCancel);
  setCancelButton(CancelBtn);
  keys_ = new ui::KeyNavigation(this);
  keys_->setOrder({cxComboBox1, Password, CancelBtn});
  // Only Up navigates from the password; Enter is left to LoginKeys, which presses btn1.
  keys_->setKeys(Password, ui::KeyNavigation::UpKey);
  // Qt calls the filter installed last first, so LoginKeys sees a key before any filter placed
  // earlier on the same control.
  new LoginKeys(this, Password, btn1, cxComboBox1);

  source_.setDataset(&OperT);
  // The source serves only the label with the operator's name, so it must not put the record into
  // edit mode.
  source_.setAutoEdit(false);
  cxDBLabel1->setDataSource(&source_);
  cxDBLabel1->setDataField("OPRNAZWA");
  QObject::connect(cxComboBox1, &QComboBox::activated, this,
                   [this] { ui::runGuarded([this] { cxComboBox1Change(); }); });
  cxComboBox1->setFocus();
}

// DialogAccepted carries the outcome from here to FormShow: it starts as true and turns false when
// the operators table cannot be opened. FormClose later overwrites it with the result of the
// login.
void TOPaswH::FormCreate() {
  LbWersja->setText(QString::fromStdString(qj.SystemCaption));
  qj.DialogAccepted = true;
  const std::string folder = SystemFolderPath();
  OperT.close();
  OperT.setLocation(folder, OperatorTableFile);

  // Has to run before the table is opened, since it may have to create the file first. Whether it
  // did is kept in tableCreated_, because FormShow then asks for a first password.
  const OperatorTableSetup setup = CreateOperatorTable(folder);
  tableCreated_ = setup.created;
  for (const std::string& warning : setup.warnings) ShowWarning("Uwaga !", warning);

  try {
    OperT.open("");
  } catch (const db::Error& e) {
    qj.DialogAccepted = false;
    // A damaged table is said to be damaged, not held by another program.
    if (OperT.fileState() == db::Table::FileState::Damaged) {
      ShowWarning("Uwaga !", DamagedTableMessage(e.what(), OperatorTableFile) + "\r\rProgram zostanie zatrzymany.");
      return;
    }
    ShowWarning("Uwaga !", std::string(e.what()) + "\r\r" + "Problem podczas próby otwarcia zbioru : " +
                               OperatorTableFile + "\r" + "Istnieje kolizja z innym uruchomionym programem." + "\r" +
                               "Zamknij inne programy spróbuj uruchomić je w innej kolejności." + "\r\r" +
                               "Program zostanie zatrzymany.");
    return;
  }
  FillOperatorList();
}

// The leading :: is needed: inside the class the plain name finds this method, which takes no
// arguments, and the call would not compile.
void TOPaswH::FillOperatorList() { ::FillOperatorList(*cxComboBox1, OperT); }

void TOPaswH::GoToListedOperator() {
  // An empty list has index -1 and no symbol to look up; the table then stays where it is.
  if (cxComboBox1->currentIndex() >= 0) OperT.findKey({db::Value(symbolOf(cxComboBox1->currentText()))});
}

// Three cases: without a table only CancelBtn stays usable; after the table was made, or on a
// first run, the password dialog comes first; otherwise the login is ready at once.
void TOPaswH::FormShow() {
  if (!qj.DialogAccepted) {
    for (QWidget* w : std::initializer_list<QWidget*>{Password, cxComboBox1, btn1}) w->setEnabled(false);
    CancelBtn->setFocus(Qt::OtherFocusReason);
  } else if (tableCreated_ || qj.FirstRun) {
    {
      // The inner block releases the password dialog, which has its own OperT on the same file,
      // before this dialog opens the file again.
      auto passwords = ui::create<TW_operHO>(this);
      passwords->ShowFirstStartNote();
      ui::host().showModal(*passwords);
    }
    // The password dialog wrote the file: read it again, on the operator the list shows.
    OperT.close();
    OperT.open("");
    GoToListedOperator();
  }
  Password->clear();
  // From here on a choice in the list takes effect; until then cxComboBox1Change returns at once.
  shown_ = true;
}

// Moving the table to the chosen operator is also what refreshes the name label, which follows the
// current record.
void TOPaswH::cxComboBox1Change() {
  if (!shown_) return;
  qj.OperatorSymbol = symbolOf(cxComboBox1->currentText());
  OperT.findKey({db::Value(qj.OperatorSymbol)});
}

void TOPaswH::btn1Click() {
  if (!btn1->isEnabled()) return;
  // Trimming serves only the test for an empty entry; the password goes to the check exactly as
  // typed, with its blanks.
  const std::string typed = Password->text().toStdString();
  if (Password->text().trimmed().isEmpty()) {
    Password->setFocus(Qt::OtherFocusReason);
    ShowWarning("Uwaga !", " Wprowadź hasło użytkownika ");
    return;
  }
  // Taken from the list again, because a user who keeps the operator already shown never triggers
  // cxComboBox1Change.
  qj.OperatorSymbol = symbolOf(cxComboBox1->currentText());
  if (CheckOperatorPassword(OperT, qj.OperatorSymbol, typed)) {
    setModalResult(ui::mrOk);
    return;
  }
  // Yes keeps the dialog open with an emptied edit, the chosen operator unchanged; No ends the
  // login the same way as CancelBtn.
  if (AskYesNo("Uwaga !", "Uwaga błędne hasło.\rCzy chcesz powtórzyć wprowadzenie hasła ?", ui::Icon::Warning)) {
    Password->clear();
    Password->setFocus(Qt::OtherFocusReason);
  } else {
    setModalResult(ui::mrCancel);
  }
}

// From here DialogAccepted tells the caller whether the login succeeded. After a failed opening it
// stays false, since only cancelling was possible.
void TOPaswH::FormClose() {
  if (OperT.isOpen()) OperT.close();
  qj.DialogAccepted = accepted();
}
