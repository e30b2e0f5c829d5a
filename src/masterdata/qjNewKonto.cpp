// The new-account dialog: its controls, the mask of the class, the segments and the composition on closing.
#include "qjNewKonto.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "AccountSymbol.h"
#include "CompanyYear.h"
#include "QJ_DM.h"
#include "qjTyp.h"
#include "text/encoding.h"
#include "ui/application.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

namespace {

using ui::qs;
using ui::utf8;

// Kept from one opening of the dialog to the next.
struct DialogState {
  int classDigit = 0;
  // A failed lookup leaves this as it was, so each caller of LookUpClass decides whether the old
  // number still counts: FormCreate keeps it, EditSyntExit sets it to 0.
  long long maskNo = 0;
};
DialogState state;

const char* const DesignMaskCaption = "Maska konta";

// True for a non-empty run of ASCII digits. A blank or a digit of another script fails, so "40 "
// is refused although it has three characters.
bool allDigits(const QString& s) {
  if (s.isEmpty()) return false;
  for (QChar c : s)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

QLabel* dash(QWidget* parent) {
  auto* l = new QLabel(QStringLiteral("-"), parent);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

// Builds a masked field for a fixed number of digits; `chars` only sets the width, while `mask`
// decides what can be typed. A null `hint` leaves the field without a tooltip.
ui::MaskEdit* digitsEdit(QWidget* parent, const char* name, const char* mask, int chars, const char* hint) {
  auto* e = new ui::MaskEdit(QString::fromLatin1(mask), parent);
  e->setObjectName(name);
  // Room for one digit more than the field holds, plus 14 pixels: the three-digit synthetic part
  // is four zeros wide plus 14.
  e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(chars + 1, QLatin1Char('0'))) + 14);
  if (hint != nullptr) e->setToolTip(QString::fromUtf8(hint));
  return e;
}

}  // namespace

void ResetNewAccountDialogState() { state = DialogState{}; }

TONewKontoH::TONewKontoH(QWidget* owner) : ModalForm("TONewKontoH", owner) {
  setWindowTitle("Nowe konto");

  EditSynt = digitsEdit(this, "EditSynt", "999;1; ", 3, "Konto syntetyczne");
  EditSeg1 = digitsEdit(this, "EditSeg1", "99;1; ", 2, nullptr);
  EditSeg2 = digitsEdit(this, "EditSeg2", "99;1; ", 2, nullptr);
  EditTail = new ui::Edit(this);
  EditTail->setObjectName("EditTail");
  EditTail->setKeyFilter(ui::KeyFilter::LettersDigitsUpper);
  EditTail->setUpperCase(true);
  EditTail->setMaxChars(16);
  // Seventeen of a wide letter, one more than the 16 characters allowed above, so that a full tail
  // stays readable.
  EditTail->setMinimumWidth(EditTail->fontMetrics().horizontalAdvance(QString(17, QLatin1Char('W'))));
  LabelSeg1 = dash(this);
  LabelSeg2 = dash(this);
  LabelMaska = new QLabel(DesignMaskCaption, this);
  LabelMaska->setObjectName("LabelMaska");
  QFont mono = LabelMaska->font();
  mono.setFamily("Monospace");
  mono.setStyleHint(QFont::Monospace);
  mono.setBold(true);
  LabelMaska->setFont(mono);

  OKBtn = new QPushButton("&Dodaj", this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setToolTip("Dodaj nowe konto");
  CancelBtn = new QPushButton("&Anuluj     ", this);
  CancelBtn->setObjectName("CancelBtn");
  CancelBtn->setToolTip("Anuluj zapis");

  auto* row = new QHBoxLayout;
  row->addWidget(EditSynt);
  row->addWidget(dash(this));
  row->addWidget(EditSeg1);
  row->addWidget(LabelSeg1);
  row->addWidget(EditSeg2);
  row->addWidget(LabelSeg2);
  row->addWidget(EditTail, 1);
  row->addSpacing(12);
  row->addWidget(LabelMaska);
  auto* legend = new QLabel(
      "Znaki w masce konta oznaczają : | 9-znak cyfry  | - | X-znak alfanumeryczny (cyfry lub litery) |", this);
  auto* settings = new QLabel("Patrz <F8> Ustawienia - Grupy kont - maski", this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(settings);
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(legend);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // The window follows the size its contents ask for, so it grows and shrinks as ShowMask shows or
  // hides the segments.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The design layout: no segments until a mask asks for them.
  for (QWidget* w : {static_cast<QWidget*>(EditSeg1), static_cast<QWidget*>(LabelSeg1), static_cast<QWidget*>(EditSeg2),
                     static_cast<QWidget*>(LabelSeg2)})
    w->hide();

  keys_ = new ui::KeyNavigation(this);
  keys_->setOrder({EditSynt, EditSeg1, EditSeg2, EditTail, OKBtn, CancelBtn});
  // Only the four input fields are watched, and eventFilter relies on this: its test for "not
  // EditTail" then means the synthetic part or a segment.
  for (QWidget* w : {static_cast<QWidget*>(EditSynt), static_cast<QWidget*>(EditSeg1), static_cast<QWidget*>(EditSeg2),
                     static_cast<QWidget*>(EditTail)})
    w->installEventFilter(this);
  // Enter in the last box adds the account at once.
  keys_->setKeys(EditTail, ui::KeyNavigation::UpKey | ui::KeyNavigation::DownKey);
  setButtonResult(OKBtn, ui::mrOk);
  setButtonResult(CancelBtn, ui::mrCancel);
  setCancelButton(CancelBtn);
  setDefaultButton(OKBtn);
}

long long TONewKontoH::maskNo() const { return state.maskNo; }

// The digit is stored even when the lookup fails, but the mask number changes only when a row is
// found. A table that is not open counts as a class without a row.
bool TONewKontoH::LookUpClass(int cls) {
  db::Table& masks = DM->KontaMaskiGrT;
  state.classDigit = cls;
  if (!masks.isOpen() || !masks.findKey({db::Value(cls)})) return false;
  state.maskNo = masks.field("NrMaski").asInteger();
  return true;
}

// Opens the mask table, which must stay open until FormClose because EditSyntExit looks classes up
// again, then fills the fields from the proposal. For "401-01" the class is 4 and the synthetic
// part "401"; for an empty proposal the class is 0 and the synthetic part is blank.
void TONewKontoH::FormCreate() {
  db::Table& masks = DM->KontaMaskiGrT;
  SetTableFolder(masks, YearFolderPath());
  masks.open("");

  const std::string proposal = qj.InputText;
  const bool leadingDigit = !proposal.empty() && proposal[0] >= '0' && proposal[0] <= '9';
  if (!LookUpClass(leadingDigit ? proposal[0] - '0' : 0)) return;  // the design layout, the previous mask

  EditSynt->show();
  EditTail->show();
  EditSynt->setEditText(leadingDigit ? qs(text::left(proposal, 3)) : QString());
  LabelMaska->setText(qs(MaskText(state.maskNo).value_or(std::string())));
  EditSeg1->setEditText(QString());
  EditSeg2->setEditText(QString());
  EditTail->clear();
  // The tail was cleared just above, so there is nothing to cut.
  ShowMask(state.maskNo, false);
  // Only mask 0 takes over the rest of the proposal; under other masks the tail starts empty. This
  // runs after ShowMask, when any length limit of the mask is already set.
  if (state.maskNo == 0) EditTail->setText(qs(ProposalTail(proposal)));
}

// In mode 2 the synthetic part is disabled and so never gets or loses the focus. EditSyntExit then
// does not run, and the mask found by FormCreate stays in force.
void TONewKontoH::FormShow() {
  if (qj.OpenMode == 2) {
    EditSynt->setEnabled(false);
    EditTail->setFocus(Qt::OtherFocusReason);
  } else {
    EditSynt->setFocus(Qt::OtherFocusReason);
  }
}

// Visibility follows the number of segments: with one, only the first field and its dash appear;
// with two, both pairs do. A mask without a layout hides both pairs and leaves the tail's length
// limit untouched.
void TONewKontoH::ShowMask(long long maskNo, bool cutTail) {
  const std::optional<MaskLayout> layout = LayoutOfMask(maskNo);
  const int segments = layout ? layout->segments : 0;
  EditSeg1->setVisible(segments >= 1);
  LabelSeg1->setVisible(segments >= 1);
  EditSeg2->setVisible(segments >= 2);
  LabelSeg2->setVisible(segments >= 2);
  if (!layout) return;
  EditTail->setMaxChars(layout->tailLength);
  if (cutTail && EditTail->text().size() > layout->tailLength)
    EditTail->setText(EditTail->text().left(layout->tailLength));
}

// Runs when the focus leaves the synthetic part: looks up the mask of the typed class, then either
// takes the focus back or prepares the other fields and moves on. The mask text is refreshed
// before the digits are checked, so it changes even when the focus is sent back.
void TONewKontoH::EditSyntExit() {
  const QString synt = EditSynt->editText();
  const QChar first = synt.isEmpty() ? QChar() : synt[0];
  const bool digit = first >= QLatin1Char('0') && first <= QLatin1Char('9');
  // Here, unlike at opening, a class without a row does not keep the previous mask: composing goes
  // on with number 0.
  if (!digit || !LookUpClass(first.unicode() - '0')) state.maskNo = 0;
  LabelMaska->setText(qs(MaskText(state.maskNo).value_or(std::string())));
  // Both tests are needed: "40" has only digits but is too short, and "4 1" is long enough but has
  // a gap.
  if (!allDigits(synt) || synt.size() != 3) {
    EditSynt->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The tail may hold text typed under another mask, so it is cut to the new limit.
  ShowMask(state.maskNo, true);
  if (state.maskNo == 1 || state.maskNo == 2) EditSeg1->setFocus(Qt::OtherFocusReason);
  else EditTail->setFocus(Qt::OtherFocusReason);
}

void TONewKontoH::EditSegExit(ui::MaskEdit* segment) {
  segment->setEditText(qs(NormalizeSegment(utf8(segment->editText()))));
}

// Returning true swallows a key before the field sees it. Focus changes are only observed: after
// the exit handler has run, the event still goes on to the base class.
bool TONewKontoH::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Delete does nothing in the synthetic part and the segments, Backspace nothing in the synthetic part.
    if (key->key() == Qt::Key_Delete && watched != EditTail) return true;
    if (key->key() == Qt::Key_Backspace && watched == EditSynt) return true;
  }
  // The exit handlers run only while the dialog is visible and the focus moves inside the window.
  // Otherwise closing the dialog could start the check that pulls the focus back to the synthetic
  // part.
  if (event->type() == QEvent::FocusOut && isVisible() &&
      ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason())) {
    if (watched == EditSynt) ui::runGuarded([this] { EditSyntExit(); });
    if (watched == EditSeg1 || watched == EditSeg2)
      ui::runGuarded([this, watched] { EditSegExit(static_cast<ui::MaskEdit*>(watched)); });
  }
  return ModalForm::eventFilter(watched, event);
}

// The table is closed whether the dialog was accepted or cancelled. Cancelling returns before the
// composition, so the caller finds its proposal unchanged in InputText.
void TONewKontoH::FormClose() {
  DM->KontaMaskiGrT.close();
  qj.DialogAccepted = accepted();
  if (!qj.DialogAccepted) return;
  // The symbol is composed by the mask number in the kept state, so the fields and that number
  // must belong together; EditSyntExit sees to this when the class is edited.
  const std::optional<std::string> composed =
      ComposeAccountSymbol(state.maskNo, utf8(EditSynt->editText()), utf8(EditSeg1->editText()),
                           utf8(EditSeg2->editText()), utf8(EditTail->text()));
  if (composed) qj.InputText = *composed;
}
