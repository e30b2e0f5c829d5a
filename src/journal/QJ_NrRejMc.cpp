// The new-number dialog of a new document in numbering mode "1".
#include "QJ_NrRejMc.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "Messages.h"
#include "NewDocument.h"
#include "QJ_DM.h"
#include "Wfkproc.h"
#include "qjTyp.h"
#include "ui/host.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

using ui::qs;

namespace {

// A read-only box also gives up the focus, so Tab and the focusNextChild() of the event filter
// pass over it: from the sequence box the focus goes on to ZapisDow, the next enabled control.
QLineEdit* box(QWidget* parent, const char* name, int width, bool readOnly) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setFixedWidth(width);
  e->setReadOnly(readOnly);
  if (readOnly) e->setFocusPolicy(Qt::NoFocus);
  return e;
}

}  // namespace

// The request is moved into request_, so the body reads the member and not the emptied parameter.
// result_ starts out as the proposal, which gives cxTextNrDowExit and FormCloseQuery an accepted
// number to compare with before anything is typed.
TODowRR2H::TODowRR2H(NewNumberRequest request, QWidget* owner)
    : ui::ModalForm("TODowRR2H", owner), request_(std::move(request)) {
  result_.number = request_.proposedNumber;
  result_.registerCounter = request_.registerCounter;
  setWindowTitle(qs("Opis nowego dowodu"));
  auto* column = new QVBoxLayout(this);
  LabNazwa = new QLabel(this);
  LabNazwa->setObjectName("LabNazwa");
  QFont bold = LabNazwa->font();
  bold.setBold(true);
  LabNazwa->setFont(bold);
  column->addWidget(LabNazwa);

  GroupNr = new QGroupBox(this);
  GroupNr->setObjectName("GroupNr");
  auto* numberRow = new QHBoxLayout(GroupNr);
  cxTextGr = box(GroupNr, "cxTextGr", 34, true);
  cxTextMM = box(GroupNr, "cxTextMM", 34, true);
  cxTextNrDow = box(GroupNr, "cxTextNrDow", 56, false);
  // Four characters at most, in step with the 9999 upper end of UpDown1.
  cxTextNrDow->setMaxLength(4);
  cxTextKod = box(GroupNr, "cxTextKod", 52, true);
  const auto dash = [this](const char* text) { return new QLabel(qs(text), GroupNr); };
  numberRow->addWidget(cxTextGr);
  numberRow->addWidget(dash("-"));
  numberRow->addWidget(cxTextMM);
  numberRow->addWidget(dash("-"));
  numberRow->addWidget(cxTextNrDow);
  numberRow->addWidget(cxTextKod);
  numberRow->addSpacing(24);
  numberRow->addWidget(new QLabel(qs("Licznik:"), GroupNr));
  cxLicznik = box(GroupNr, "cxLicznik", 56, true);
  cxLicznik->setEnabled(false);
  UpDown1 = new QSpinBox(GroupNr);
  UpDown1->setObjectName("UpDown1");
  UpDown1->setRange(1, 9999);
  UpDown1->setToolTip(qs("Domyślny licznik dokumentów"));
  cxLicznik->setToolTip(UpDown1->toolTip());
  UpDown1->setEnabled(false);
  UpDown1->setFixedWidth(18);
  numberRow->addWidget(cxLicznik);
  numberRow->addWidget(UpDown1);
  numberRow->addStretch(1);
  column->addWidget(GroupNr);

  LabNazwaFirmy = new QLabel(this);
  LabNazwaFirmy->setObjectName("LabNazwaFirmy");
  LabAdresFirmy = new QLabel(this);
  LabAdresFirmy->setObjectName("LabAdresFirmy");
  column->addWidget(LabNazwaFirmy);
  column->addWidget(LabAdresFirmy);

  auto* buttons = new QHBoxLayout;
  HelpBtn = new QPushButton(qs("&Pomoc"), this);
  HelpBtn->setObjectName("HelpBtn");
  HelpBtn->setEnabled(false);
  HelpBtn->hide();
  ZapisDow = new QPushButton(qs("&Dalej"), this);
  ZapisDow->setObjectName("ZapisDow");
  ZapisDow->setToolTip(qs("Zapisz zmiany - utwórz nowy dokument"));
  AnulujBtn = new QPushButton(qs("&Zakończ"), this);
  AnulujBtn->setObjectName("AnulujBtn");
  buttons->addWidget(HelpBtn);
  buttons->addStretch(1);
  buttons->addWidget(ZapisDow);
  buttons->addWidget(AnulujBtn);
  column->addLayout(buttons);
  // Only mrOk makes FormCloseQuery check the number; the mrCancel of AnulujBtn closes without a
  // lookup.
  setButtonResult(ZapisDow, ui::mrOk);
  setButtonResult(AnulujBtn, ui::mrCancel);
  setCancelButton(AnulujBtn);
  cxTextNrDow->installEventFilter(this);
  setMinimumWidth(560);
}

// Takes the proposed number apart. Only the sequence can be edited; the other pieces stay in
// pieces_, from which CandidateNumber later builds the full number around the typed digits.
void TODowRR2H::FormCreate() {
  pieces_ = SplitRegisterNumber(request_.proposedNumber);
  cxTextGr->setText(qs(pieces_.group));
  cxTextMM->setText(qs(pieces_.month));
  cxTextNrDow->setText(qs(pieces_.sequence));
  cxTextKod->setText(qs(pieces_.suffix));
}

void TODowRR2H::FormShow() {
  // The spin box holds 1 to 9999, so a counter of 0 appears there as 1, while cxLicznik beside it
  // shows the counter as it came.
  UpDown1->setValue(std::clamp(request_.registerCounter, 1, 9999));
  cxLicznik->setText(qs(std::to_string(request_.registerCounter)));
  LabNazwa->setText(qs(request_.groupCaption));
  GroupNr->setTitle(qs("&1  Nr kolejny"));
  // Any month outside 0 to 13 falls back to entry 0, which keeps the index inside MonthNames.
  const int month = request_.month >= 0 && request_.month <= 13 ? request_.month : 0;
  setWindowTitle(qs(NewNumberCaption(request_.group, MonthNames[month], qj.CompanySymbol, qj.CompanyShortName)));
  LabNazwaFirmy->setText(qs(qj.CompanyName1));
  LabAdresFirmy->setText(qs(qj.CompanyAddress));
  cxTextNrDow->setFocus(Qt::OtherFocusReason);
  // With the whole sequence selected the first digit typed replaces it; a box already holding its
  // four characters would otherwise take no more.
  cxTextNrDow->selectAll();
}

// Completes the typed sequence, writes it back into the box and looks the resulting number up in
// the journal headers. A free number becomes result_.number; a taken one that equals
// result_.number still passes; any other taken number is kept in refused_ and reported. The return
// value tells the caller whether the focus may move on.
bool TODowRR2H::cxTextNrDowExit() {
  const std::string digits = CompleteSequence(cxTextNrDow->text().toStdString(), request_.registerCounter);
  cxTextNrDow->setText(qs(digits));
  const std::string candidate = CandidateNumber(pieces_, digits);
  const std::optional<std::string> foundDate = FindDocumentNumber(DM->cdsNotyRejT, candidate);
  if (!foundDate) {
    result_.number = candidate;
    // Forgetting the earlier refusal means that the same number typed again is looked up and
    // reported afresh.
    refused_.clear();
    // Leading zeros do not matter here: "0012" gives 12. With a stored counter of 8 the counter
    // row then moves to 12, while "0005" gives 5 and leaves the row as it is.
    const int typed = std::stoi(digits);
    if (typed >= request_.registerCounter) {
      cxLicznik->setText(qs(std::to_string(typed)));
      UpDown1->setValue(typed);
    }
    return true;
  }
  if (candidate == result_.number) return true;  // the proposal itself: the main window refuses it
  // Remembered so that FormCloseQuery does not show the same warning a second time.
  refused_ = candidate;
  ShowWarning("UWAGA !", ExistingNumberText(candidate, candidate, *foundDate));
  cxTextNrDow->setFocus(Qt::OtherFocusReason);
  return false;
}

// Returning false keeps the dialog open. Any result other than mrOk closes at once, whatever the
// box holds.
bool TODowRR2H::FormCloseQuery() {
  if (modalResult() != ui::mrOk) return true;
  // "&Dalej" with a number the box shows but that was not accepted: checked now (once for a number refused on
  // leaving the box), and the dialog stays open while it is refused.
  const std::string candidate =
      CandidateNumber(pieces_, CompleteSequence(cxTextNrDow->text().toStdString(), request_.registerCounter));
  // The usual case: the number was accepted when the box was left, so no second lookup is needed.
  if (candidate == result_.number) return true;
  // The user has already seen the warning for this number, so only the focus goes back to the box.
  if (candidate == refused_) {
    cxTextNrDow->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return cxTextNrDowExit();
}

// Completes result_ for the caller. After a cancel accepted is false, though number still holds
// the last accepted one, so accepted has to be read first. The counter comes from the text in the
// box and not from result_.number.
void TODowRR2H::FormClose() {
  result_.accepted = modalResult() == ui::mrOk;
  result_.registerCounter = CounterAfterDialog(request_.registerCounter, cxTextNrDow->text().toStdString());
}

// Runs the number check on both ways out of the box, by key and by focus change. checking_ marks a
// check in progress, so that focus changes caused by the check itself do not start another.
bool TODowRR2H::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cxTextNrDow) {
    // Leaving the box by a key: the check first, the focus moves on only when the number is accepted.
    const auto leaveByKey = [this] {
      // Set before the check because both the warning window and focusNextChild() take the focus
      // from the box, and that FocusOut would otherwise run cxTextNrDowExit again.
      checking_ = true;
      if (cxTextNrDowExit()) focusNextChild();
      checking_ = false;
    };
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // Enter with Alt held is not taken as leaving the box.
      const bool alt = key->modifiers() & Qt::AltModifier;
      const int k = key->key();
      if ((ui::isEnterKey(k) && !alt) || k == Qt::Key_Down) {
        leaveByKey();
        return true;
      }
      // "7" is left to the box to type, "a" leaves the box as Enter does. Arrow keys have no text
      // and Tab has no printable one, so they go on to the base class.
      const QString text = key->text();
      // Digits and Backspace are typed; any other character acts as Enter.
      if (k != Qt::Key_Backspace && !text.isEmpty() && text.at(0).isPrint()) {
        if (text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9')) return false;
        leaveByKey();
        return true;
      }
    } else if (event->type() == QEvent::FocusOut && !checking_ &&
               ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason()) &&
               QApplication::focusWidget() != AnulujBtn) {
      // Leaving the box checks the number, except on the way to "&Zakończ", which gives the number up.
      checking_ = true;
      // The result is not needed: the focus has already left, and on a refusal cxTextNrDowExit
      // brings it back itself.
      cxTextNrDowExit();
      checking_ = false;
    }
  }
  return ui::ModalForm::eventFilter(watched, event);
}

// The result is returned by value, copied before the window that owns it is released.
NewNumberResult AskNewNumber(QWidget* owner, const NewNumberRequest& request) {
  auto window = ui::create<TODowRR2H>(request, owner);
  ui::host().showModal(*window);
  return window->result();
}
