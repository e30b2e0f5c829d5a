// The document window's purchase side: the purchase-type box with its rules and keys, the group-22 cost-share
// box, and the split of the nets in groups 22, 23, 26 and 27 - the warning on entering the first net, the split
// on leaving a net box with its report, and question Q on a changed net. The rules live in PurchaseTypes.h and
// VatSplit.h; here they meet the header row, the controls and the focus. The VAT block's handlers
// (QJ_DowodVat.cpp) call in here at the points where these groups and the purchase list differ.
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <cmath>

#include "Messages.h"
#include "PurchaseTypes.h"
#include "QJ_DM.h"
#include "QJ_Dowod.h"
#include "QJ_DowodShared.h"
#include "VatSplit.h"
#include "Wfkproc.h"
#include "qjTyp.h"
#include "ui/application.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"

using ui::qs;

namespace {

using dowod::HeaderAmount;
using dowod::HeaderRow;
using dowod::PostHeader;

// The split's amounts of the header's register: the four rate slots, the 0 % net and the exempt net.
SplitAmounts readAmounts() {
  const RegisterAmounts r = dowod::HeaderRegisterAmounts();
  SplitAmounts a;
  for (std::size_t i = 0; i < VatSlotCount; ++i) {
    a.net[i] = r.net[i];
    a.vat[i] = r.vat[i];
  }
  a.net00 = r.net[4];
  a.netZw = r.net[5];
  return a;
}

RegisterAmounts withSplit(RegisterAmounts r, const SplitAmounts& a) {
  for (std::size_t i = 0; i < VatSlotCount; ++i) {
    r.net[i] = a.net[i];
    r.vat[i] = a.vat[i];
  }
  r.net[4] = a.net00;
  r.net[5] = a.netZw;
  return r;
}

// The fields of `after` that differ from `before` written into the header row (put into edit mode first); the
// caller posts.
void writeAmounts(const SplitAmounts& before, const SplitAmounts& after) {
  const RegisterAmounts stored = dowod::HeaderRegisterAmounts();
  dowod::SetHeaderRegisterAmounts(withSplit(stored, before), withSplit(stored, after));
}

bool askYes(const Notice& question) { return AskYesNo(question.caption, question.text, ui::Icon::Information); }

// The focus moved to `target` once the focus change under way has ended: an exit handler runs while the focus
// goes to the next box, and a box the focus is taken from before it arrived would be left without being entered
// (its exit then running on the net another box was entered with); a list puts the focus back on its box after
// its closing handler.
void focusLater(QWidget* target) {
  QTimer::singleShot(0, target, [t = QPointer<QWidget>(target)] {
    if (t && t->isVisible() && t->isEnabled()) t->setFocus(Qt::OtherFocusReason);
  });
}

// The keys of the purchase-type and cost-share boxes, ahead of the window's key conventions.
class PurchaseBoxKeys : public QObject {
 public:
  explicit PurchaseBoxKeys(TODowRRH& window) : QObject(&window), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    bool used = false;
    ui::runGuarded([&] { used = window_.purchaseBoxKeyDown(watched, *static_cast<QKeyEvent*>(event)); });
    return used;
  }

 private:
  TODowRRH& window_;
};

}  // namespace

// ---- wiring ------------------------------------------------------------------------------------------------------

void TODowRRH::connectPurchaseBoxes() {
  auto* filter = new PurchaseBoxKeys(*this);
  for (QWidget* box : std::initializer_list<QWidget*>{cxComboBox1, cxDBLookupComboBox1}) {
    keys_->setKeys(box, ui::KeyNavigation::NoKeys);
    box->installEventFilter(filter);
  }
  connect(cxComboBox1, &QComboBox::activated, this, ui::guard([this] { cxComboBox1PropertiesCloseUp(); }));
}

bool TODowRRH::purchaseBoxKeyDown(QObject* box, const QKeyEvent& key) {
  if (key.modifiers() & Qt::AltModifier) return false;  // Alt+Up and Alt+Down open the list
  if (box == cxComboBox1) return cxComboBox1KeyDown(key);
  if (box == cxDBLookupComboBox1 && !cxDBLookupComboBox1->listOpen()) return cxDBLookupComboBox1KeyDown(key);
  return false;
}

void TODowRRH::ResetPurchaseSplit() {
  // The slot grosses belong to the document shown: a split of another document is never counted in its sums.
  SlotGross.fill(0);
  if (qj.DocGroup == 22) qj.CarCostShare = qj.CurrentYear > 2018 ? CarCostShareOf(CarCostChoice, qj.CarCostShare) : 1.0;
}

SplitContext TODowRRH::CurrentSplitContext() const {
  SplitContext c;
  c.group = qj.DocGroup;
  c.year = qj.CurrentYear;
  c.vatPayer = qj.VatPayerCode == "0";
  c.purchaseType = HeaderRow().isOpen() && !HeaderRow().isEmpty() ? HeaderRow().field("DZTYP").asString() : "";
  c.deductionRatio = qj.DeductionRatio;
  c.carCostShare = qj.CarCostShare;
  c.carCostChoice = CarCostChoice;
  return c;
}

// ---- the cost-share box ------------------------------------------------------------------------------------------

void TODowRRH::cxComboBox1PropertiesCloseUp() {
  const CostShareChoice c = CloseCostShare(cxComboBox1->currentIndex(), qj.CarCostShare);
  CarCostChoice = c.choice;
  qj.CarCostShare = c.share;
}

bool TODowRRH::cxComboBox1KeyDown(const QKeyEvent& key) {
  if (ui::isEnterKey(key) || key.key() == Qt::Key_Down) {
    if (cxDBNetto22->isVisible()) cxDBNetto22->setFocus(Qt::TabFocusReason);
    return true;
  }
  if (key.key() == Qt::Key_Up) {
    if (cxDBDFAKTZ->isVisible()) cxDBDFAKTZ->setFocus(Qt::BacktabFocusReason);
    else edtSymbKl->setFocus(Qt::BacktabFocusReason);
    return true;
  }
  return false;
}

// ---- the purchase-type box ---------------------------------------------------------------------------------------

bool TODowRRH::cxDBLookupComboBox1KeyDown(const QKeyEvent& key) {
  if (ui::isEnterKey(key) || key.key() == Qt::Key_Down) {
    BtnSzablClick();
    return true;
  }
  if (key.key() == Qt::Key_Up) {
    if (cxDBVat03->isVisible()) cxDBVat03->setFocus(Qt::BacktabFocusReason);
    else edtSymbKl->setFocus(Qt::BacktabFocusReason);
    return true;
  }
  return false;
}

bool TODowRRH::ApplyPurchaseTypeRules() {
  db::Dataset& h = HeaderRow();
  if (!h.isOpen() || h.isEmpty()) return false;
  const std::string chosen = h.field("DZTYP").asString();
  std::string code = chosen;
  const SplitAmounts before = readAmounts();
  SplitAmounts after = before;
  // A correction code takes the editing away before its message.
  if (IsCorrectionPurchaseType(code))
    for (QWidget* w : std::initializer_list<QWidget*>{BtnSzabl, NowyRekBtn, LabEdycja}) w->setEnabled(false);
  const PurchaseTypeOutcome o =
      ClosePurchaseType(qj.DocGroup, qj.DeductionRatio, code, after, askYes, [](const Notice& n) { Show(n); });
  if (o.headerChanged) {
    if (!h.editing()) h.edit();
    if (code != chosen) h.setField("DZTYP", db::Value(code));
    writeAmounts(before, after);
    PostHeader();
  }
  if (o.amountsEmptied) SlotGross.fill(0);
  if (o.beep) SignalBeep();
  if (o.firstNetCaption) LayNetto22->setCaption(qs(*o.firstNetCaption));
  if (o.firstVatCaption) LayVAT22->setCaption(qs(*o.firstVatCaption));
  switch (o.focus) {
    case PurchaseTypeFocus::Stay: break;
    case PurchaseTypeFocus::FirstNet: focusLater(cxDBNetto22); break;
    case PurchaseTypeFocus::PurchaseBox: focusLater(cxDBLookupComboBox1); break;
    case PurchaseTypeFocus::FirstVat: focusLater(cxDBVat22); break;
  }
  ColourSumPanel();
  return code != chosen;
}

// ---- the split of groups 22, 23, 26 and 27 ------------------------------------------------------------------------

void TODowRRH::ShowSplitEntryWarning() {
  if (!IsSplitGroup(qj.DocGroup) || std::fabs(HeaderAmount("D1VAT22")) >= 0.005) return;
  const EntryOutcome o = EntryWarning(CurrentSplitContext());
  qj.CarCostShare = o.carCostShare;
  if (o.notice) Show(*o.notice);
}

void TODowRRH::SplitNetOfSlot(int slot, double rate, double netOnEnter, ui::DBEdit& netBox) {
  const SplitAmounts before = readAmounts();
  const SplitOutcome o = SplitNetExit(CurrentSplitContext(), slot, rate, netOnEnter, before, SlotGross);
  const bool cars = qj.DocGroup == 22 || qj.DocGroup == 26;
  if (o.lockCostShare) {
    LayProcKosztow->setFrameShape(QFrame::NoFrame);
    cxComboBox1->setEnabled(false);
  }
  switch (o.action) {
    case SplitAction::None: break;
    case SplitAction::Split:
      writeAmounts(before, o.after);
      PostHeader();
      SlotGross = o.grosses;
      if (o.report) {
        focusLater(&netBox);
        Show(*o.report);
      }
      break;
    case SplitAction::Question:
      if (askYes(*o.question)) {
        writeAmounts(before, EmptyRegisterAmounts());
        PostHeader();
        SlotGross.fill(0);
        if (qj.DocGroup == 22) {
          LayProcKosztow->setVisible(true);
          if (slot == 0) LayProcKosztow->setFrameShape(QFrame::StyledPanel);
          cxComboBox1->setEnabled(true);
          focusLater(cxComboBox1);
        } else {
          focusLater(cxDBNetto22);
        }
      } else {
        writeAmounts(before, RestoreSlotNet(before, slot, netOnEnter));
        PostHeader();
        if (cars) {
          LayProcKosztow->setVisible(false);
          focusLater(&netBox);
        } else {
          focusLater(cxDBNetto22);
        }
      }
      break;
  }
}
