// The document window's VAT register block: the enter and exit handlers of the amount boxes (the VAT of a net,
// the checks and their messages, the focus after the last VAT box, the totals colour), the keys of the thirteen
// amount boxes, the sales type box with its list, and the layout the block gets when the window is shown (the
// first slot's captions, the type tables and their lists, the other-transactions items, the window size by VAT
// status). The rules live in VatRegister.h and TypeTables.h; here they meet the controls and the focus.
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTreeView>

#include "CompanyYear.h"
#include "DocumentGroups.h"
#include "DocumentLayout.h"
#include "QJ_DM.h"
#include "QJ_Dowod.h"
#include "QJ_DowodShared.h"
#include "TypeTables.h"
#include "VatRegister.h"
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
using dowod::SetHeaderAmount;

// The description of `code` in an open type table; empty when the table lacks it.
std::string descriptionOf(db::Table& table, const char* codeField, const std::string& code) {
  // An empty code is not looked up. A successful locate leaves the table's cursor on the found
  // row, which is the row the description is then read from.
  if (!table.isOpen() || code.empty() || !table.locate(codeField, db::Value(code))) return {};
  return table.field("OPIS").asString();
}

}  // namespace

// ---- wiring ----------------------------------------------------------------------------------------------------

ui::DBEdit* TODowRRH::NetBox(int slot) const {
  // The order is the slot numbering: the exit handlers pair the box returned here with the net and
  // vat fields of VatSlotOf(slot), so a box moved in this list would work on another rate's
  // amounts. The slot is not checked; it must be from 0 to VatSlotCount - 1.
  ui::DBEdit* const boxes[VatSlotCount] = {cxDBNetto22, cxDBNetto07, cxDBNetto05, cxDBNetto03};
  return boxes[slot];
}

ui::DBEdit* TODowRRH::VatBox(int slot) const {
  ui::DBEdit* const boxes[VatSlotCount] = {cxDBVat22, cxDBVat07, cxDBVat05, cxDBVat03};
  return boxes[slot];
}

std::vector<ui::DBEdit*> TODowRRH::VatBlockBoxes() const {
  // Membership in this list gives a box its key handling and its entry mark. A box left out would
  // get no mark in vatBlockEvent, so its exit handler would skip the checks as if it had not been
  // entered.
  return {cxDBNetto22, cxDBNetto07, cxDBNetto05, cxDBNetto03, cxDBNetto00,  cxDBNetto00Zw, cxDBNetto00Zw2,
          cxDBVat22,   cxDBVat07,   cxDBVat05,   cxDBVat03,   cxDBNettoPoz, cxDBVatPoz};
}

void TODowRRH::connectVatBlock() {
  for (ui::DBEdit* box : VatBlockBoxes()) {
    // The common key navigation is switched off for these boxes because cxDBNetto22KeyDown decides
    // where Enter and the arrows lead; the event filter is what brings the keys there.
    keys_->setKeys(box, ui::KeyNavigation::NoKeys);
    box->installEventFilter(this);
  }
  for (int slot = 0; slot < VatSlotCount; ++slot) {
    // The slot is captured by value, since the handlers run long after the loop variable is gone.
    NetBox(slot)->setOnExit([this, slot] { NetExit(slot); });
    VatBox(slot)->setOnExit([this, slot] { VatExit(slot); });
  }
  cxDBNetto00->setOnExit([this] { ZeroOrExemptExit(*cxDBNetto00, "D1NETTO00"); });
  cxDBNetto00Zw->setOnExit([this] { ZeroOrExemptExit(*cxDBNetto00Zw, "D1NETTOZW"); });
  // Both exempt boxes check the same header field, D1NETTOZW.
  cxDBNetto00Zw2->setOnExit([this] { ZeroOrExemptExit(*cxDBNetto00Zw2, "D1NETTOZW"); });
  cxDBNettoPoz->setOnExit([this] { cxDBNettoPozExit(); });
  cxDBVatPoz->setOnExit([this] { cxDBVatPozExit(); });

  keys_->setKeys(cxDBLookupComboBox2, ui::KeyNavigation::NoKeys);
  cxDBLookupComboBox2->installEventFilter(this);
  connect(cxDBLookupComboBox2, &ui::LookupCombo::listOpened, this,
          ui::guard([this] { cxDBLookupComboBox2PropertiesInitPopup(); }));
  connect(cxDBLookupComboBox2, &ui::LookupCombo::listClosed, this, ui::guard([this] { SalesListClosed(); }));
  // Just the closing of the purchase list is wired here; the keys of that box go through the
  // filter set in connectPurchaseBoxes.
  connect(cxDBLookupComboBox1, &ui::LookupCombo::listClosed, this, ui::guard([this] { PurchaseListClosed(); }));
}

bool TODowRRH::vatBlockEvent(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::FocusIn && type != QEvent::KeyPress) return false;
  if (watched == cxDBLookupComboBox2) {
    bool used = false;
    // While the list is open its keys are left to the list, so that the arrows and Enter choose a
    // row there instead of moving the focus.
    if (type == QEvent::KeyPress && !cxDBLookupComboBox2->listOpen())
      ui::runGuarded([&] { used = cxDBLookupComboBox2KeyDown(*static_cast<QKeyEvent*>(event)); });
    return used;
  }
  const std::vector<ui::DBEdit*> boxes = VatBlockBoxes();
  const auto it = std::find(boxes.begin(), boxes.end(), watched);
  if (it == boxes.end()) return false;
  ui::DBEdit& box = **it;
  if (type == QEvent::FocusIn) {
    // Every entry, also the one after a message box or another window: the field holds what the box showed when
    // it was entered (a typed amount reaches it only when the box is left), so the net of the entry is never stale.
    enteredBox_ = &box;
    const bool byUser = ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason());
    for (int slot = 0; slot < VatSlotCount; ++slot)
      if (&box == NetBox(slot)) ui::runGuarded([this, slot, byUser] { NetEnter(slot, byUser); });
    // Up sets this flag in whichever amount box it is pressed, while VatExit reads it for the
    // fourth VAT box. Clearing it on entry means that an Up pressed earlier, say in cxDBVat07,
    // does not stop the jump onward when cxDBVat03 is later left with Enter.
    if (&box == cxDBVat03) LeftByUpArrow = false;
    return false;
  }
  bool used = false;
  // A key reported as used stops here; any other goes on to the box as ordinary input.
  ui::runGuarded([&] { used = cxDBNetto22KeyDown(box, *static_cast<QKeyEvent*>(event)); });
  return used;
}

// ---- the amount boxes ------------------------------------------------------------------------------------------

bool TODowRRH::TakeEntry(QWidget* box) {
  // The mark is cleared whichever box asks, so one entry serves one exit at most. An exit with no
  // matching entry gets false, and its handler then leaves the amounts alone.
  const bool entered = enteredBox_ == box;
  enteredBox_ = nullptr;
  return entered;
}

// The percentage comes from the settlement year's parameters through the slot's field name; the 22
// or 07 in the control names does not fix it.
double TODowRRH::SlotRate(int slot) const { return YearRate(VatSlotOf(slot).rate); }

double TODowRRH::YearRate(const char* field) const {
  db::Table& param = DM->ParamT;
  // The 0 returned for a closed table or a year without a row looks to the callers the same as a
  // stored rate of 0.
  if (!param.isOpen() || !param.locate("ROK", db::Value(qj.SettlementYearText))) return 0.0;
  return param.field(field).asFloat();
}

bool TODowRRH::CheckTwoDecimals(double amount) {
  const std::optional<Notice> refusal = ::CheckTwoDecimals(amount);
  // The outcome is kept in EntryRejected before the message is shown, so it is already up to date
  // while the message is on screen; a passing amount clears it.
  EntryRejected = refusal.has_value();
  if (refusal) Show(*refusal);
  return !EntryRejected;
}

void TODowRRH::NetEnter(int slot, bool byUser) {
  // The net before typing is kept for the exit rules. With 100.00 stored and 200.00 typed, this
  // holds 100.00 while the field gives 200.00 on exit, and the rules receive both.
  NetOnEnter = HeaderAmount(VatSlotOf(slot).net);
  // The warnings belong to the user's move into the box, not to the focus coming back after a message.
  if (slot == 0 && byUser) ShowFirstNetEntryWarnings();
}

void TODowRRH::ShowFirstNetEntryWarnings() {
  // The purchase groups whose nets are split warn here how the split works (QJ_DowodZakup.cpp).
  ShowSplitEntryWarning();
}

void TODowRRH::NetExit(int slot) {
  const VatSlotFields& f = VatSlotOf(slot);
  // Without an entry of this box NetOnEnter may belong to another slot, so the check and the VAT
  // rules are skipped and just the totals colour is refreshed.
  if (!TakeEntry(NetBox(slot))) {
    VatTotalsSignal();
    return;
  }
  if (!CheckTwoDecimals(HeaderAmount(f.net))) {
    // Putting the focus back counts as a new entry, so the corrected amount is checked again on
    // the next exit. No VAT is worked out from the refused one.
    NetBox(slot)->setFocus(Qt::OtherFocusReason);
  } else {
    // The two branches differ in reach: the split may rewrite the nets and VATs of several slots
    // and may ask a question first, while the ordinary rule writes this slot's VAT at most.
    if (IsSplitGroup(qj.DocGroup)) ApplyNetExitSplit(slot);
    else ApplyOrdinaryNetExit(slot);
  }
  VatTotalsSignal();
}

void TODowRRH::ApplyNetExitSplit(int slot) {
  // Groups 22, 23, 26 and 27 split the invoice's amounts into deductible and non-deductible parts
  // (QJ_DowodZakup.cpp).
  SplitNetOfSlot(slot, SlotRate(slot), NetOnEnter, *NetBox(slot));
}

void TODowRRH::ApplyOrdinaryNetExit(int slot) {
  const VatSlotFields& f = VatSlotOf(slot);
  const NetExitResult r = OrdinaryNetExit(SlotRate(slot), NetOnEnter, HeaderAmount(f.net), HeaderAmount(f.vat));
  // An empty result means that the stored VAT stays as it is. A value is posted at once, before
  // the message, so the header row is not left in edit mode while the message is open.
  if (r.vat) {
    SetHeaderAmount(f.vat, *r.vat);
    PostHeader();
  }
  if (r.notice) {
    // The focus is set before the message, so it is this net box and not the next one that has the
    // focus when the message closes.
    if (r.focusBack) NetBox(slot)->setFocus(Qt::OtherFocusReason);
    Show(*r.notice);
  }
}

void TODowRRH::VatExit(int slot) {
  const VatSlotFields& f = VatSlotOf(slot);
  if (!TakeEntry(VatBox(slot))) {
    VatTotalsSignal();
    return;
  }
  // A refused amount ends the handler here: the VAT is not compared with the net, and the focus
  // step of the last slot does not pull the focus away from the box to be corrected.
  if (!CheckTwoDecimals(HeaderAmount(f.vat))) {
    VatBox(slot)->setFocus(Qt::OtherFocusReason);
    VatTotalsSignal();
    return;
  }
  // The rule gets the document group, the rate and both stored amounts. It may hand back a VAT to
  // store, a mismatch mark and a message, each handled on its own below.
  const VatExitResult r = VatBoxExit(qj.DocGroup, SlotRate(slot), HeaderAmount(f.net), HeaderAmount(f.vat));
  if (r.vat) {
    SetHeaderAmount(f.vat, *r.vat);
    PostHeader();
  }
  if (r.mismatch) {
    // The mark is set by a mismatch in any slot and is not reset here, so one found in the first
    // slot still steers the focus when the fourth is left. The counter, by contrast, grows just
    // for the fourth slot.
    VatMismatchNoted = true;
    if (slot == VatSlotCount - 1) ++LastSlotMismatchCount;
  }
  if (r.notice) Show(*r.notice);
  // The jump onward belongs to the fourth VAT box. It is skipped after Up, because that key has
  // already chosen the box above and the jump would override it.
  if (slot == VatSlotCount - 1 && !LeftByUpArrow) {
    switch (FourthVatFocusStep(VatMismatchNoted, qj.NewDocument != 0, LastSlotMismatchCount)) {
      case VatFocusStep::TemplateButton: BtnSzabl->setFocus(Qt::OtherFocusReason); break;
      case VatFocusStep::ExemptNet: cxDBNetto00Zw->setFocus(Qt::OtherFocusReason); break;
      case VatFocusStep::TypeBox: {
        // Groups 10 to 19 go to the sales type box, the others to the purchase type box.
        QWidget* typeBox = qj.DocGroup >= 10 && qj.DocGroup <= 19 ? static_cast<QWidget*>(cxDBLookupComboBox2)
                                                                  : static_cast<QWidget*>(cxDBLookupComboBox1);
        // A hidden or disabled type box cannot take the focus, so the template button gets it
        // instead.
        if (typeBox->isEnabled() && typeBox->isVisible()) typeBox->setFocus(Qt::OtherFocusReason);
        else BtnSzabl->setFocus(Qt::OtherFocusReason);
        break;
      }
      // This runs the button's handler directly, which does nothing when the button is disabled
      // and otherwise ends by moving the focus to the lines or to the header description.
      case VatFocusStep::RunTemplate: BtnSzablClick(); break;
    }
  }
  VatTotalsSignal();
}

void TODowRRH::ZeroOrExemptExit(ui::DBEdit& box, const char* field) {
  // TakeEntry stands first so that the entry mark is used up on each exit; the decimals are
  // checked just for a box that was really entered. There is no VAT to work out for these nets.
  if (TakeEntry(&box) && !CheckTwoDecimals(HeaderAmount(field))) box.setFocus(Qt::OtherFocusReason);
  VatTotalsSignal();
}

void TODowRRH::cxDBNettoPozExit() {
  if (!TakeEntry(cxDBNettoPoz)) {
    // Left without having been entered: nothing was typed in it.
  } else if (!CheckTwoDecimals(HeaderAmount("DSPOZOSN"))) {
    cxDBNettoPoz->setFocus(Qt::OtherFocusReason);
  } else if (const std::optional<double> vat = OtherTransactionsVat(
                 LabVatSp->isVisible(), YearRate("STVAT22"), HeaderAmount("DSPOZOSN"), HeaderAmount("DSPOZOSV"))) {
    // Reached for an entered box whose amount passed the check and for which the rule gave a VAT;
    // an empty result leaves DSPOZOSV untouched. The rule is also told whether the VAT item is
    // visible.
    SetHeaderAmount("DSPOZOSV", *vat);
    PostHeader();
  }
  VatTotalsSignal();
}

void TODowRRH::cxDBVatPozExit() {
  if (TakeEntry(cxDBVatPoz) && !CheckTwoDecimals(HeaderAmount("DSPOZOSV"))) cxDBVatPoz->setFocus(Qt::OtherFocusReason);
  VatTotalsSignal();
}

// The exit handlers above call this on each of their paths, also after a refused amount or an exit
// without an entry, so the colour follows what the header row holds at that moment.
void TODowRRH::VatTotalsSignal() { ColourSumPanel(); }

bool TODowRRH::cxDBNetto22KeyDown(ui::DBEdit& box, const QKeyEvent& key) {
  if (ui::isEnterKey(key) || key.key() == Qt::Key_Down) {
    // With Alt held the key is passed on unused, so it does not move the focus.
    if (ui::altAlone(key)) return false;
    keys_->moveNext(&box);
    return true;
  }
  if (key.key() != Qt::Key_Up) return false;
  LeftByUpArrow = true;
  QWidget* to = nullptr;
  if (&box == cxDBNetto22) {
    // Up from the first net leaves the block. In group 22 the cost-share box comes first while it
    // is enabled and its panel visible; otherwise the focus goes to cxDBDFAKTZ. If that is
    // disabled, the target stays null.
    if (qj.DocGroup == 22 && cxComboBox1->isEnabled() && LayProcKosztow->isVisible()) to = cxComboBox1;
    else if (cxDBDFAKTZ->isEnabled()) to = cxDBDFAKTZ;
  } else if (&box == cxDBNetto07) {
    to = cxDBNetto22;
  } else if (&box == cxDBNetto05) {
    to = cxDBNetto07;
  } else if (&box == cxDBNetto03) {
    // The third slot may be hidden, so Up from the fourth passes over it to the second; the VAT
    // column below does the same.
    to = cxDBNetto05->isVisible() ? cxDBNetto05 : cxDBNetto07;
  } else if (&box == cxDBNetto00) {
    to = cxDBNetto03;
  } else if (&box == cxDBNetto00Zw) {
    to = cxDBNetto00;
  } else if (&box == cxDBNetto00Zw2) {
    to = cxDBDFAKTZ;
  } else if (&box == cxDBVat22) {
    // The two columns are joined here: the first VAT box follows the exempt net, so Up runs
    // through the VATs and then back through the nets.
    to = cxDBNetto00Zw;
  } else if (&box == cxDBVat07) {
    to = cxDBVat22;
  } else if (&box == cxDBVat05) {
    to = cxDBVat07;
  } else if (&box == cxDBVat03) {
    to = cxDBVat05->isVisible() ? cxDBVat05 : cxDBVat07;
  } else if (&box == cxDBNettoPoz) {
    to = cxDBLookupComboBox2;
  } else if (&box == cxDBVatPoz) {
    to = cxDBNettoPoz->isVisible() ? static_cast<QWidget*>(cxDBNettoPoz) : cxDBLookupComboBox2;
  }
  // The focus reason reaches vatBlockEvent, where movesWithinWindow decides from it whether the
  // entry counts as the user's own move.
  if (to != nullptr) to->setFocus(Qt::BacktabFocusReason);
  // Up counts as used even without a target; the focus then stays in the box.
  return true;
}

// ---- the sales type box ----------------------------------------------------------------------------------------

void TODowRRH::cxDBLookupComboBox2PropertiesInitPopup() {
  // The type is remembered as the list opens, because by the time the list closes the header may
  // already hold the new one. CloseSalesTypeList needs the earlier type for the case where the
  // choice is taken back.
  PreviousSalesType = HeaderRow().field("DSTRANSPOZ").asString();
}

void TODowRRH::SalesListClosed() {
  // The list can also close because the window is going away; the header row must not be changed
  // then.
  if (closing_ || !isVisible()) return;
  db::Dataset& h = HeaderRow();
  const std::string current = h.field("DSTRANSPOZ").asString();
  // The list is fixed: only a code of the list is taken, anything else typed in the box gives way to the type.
  const std::string typed = ui::utf8(cxDBLookupComboBox2->text());
  if (!typed.empty() && typed != current && TypSprzT.isOpen() && TypSprzT.locate("TYPSPRZ", db::Value(typed))) {
    h.edit();
    // The code is taken from the row found and not from the typed text, so the header gets it as
    // the table spells it.
    h.setField("DSTRANSPOZ", db::Value(TypSprzT.field("TYPSPRZ").asString()));
    h.post();
  }
  // Runs also when the type has not changed: the layout step writes the stored type back into the
  // box, which removes any text not taken.
  cxDBLookupComboBox2PropertiesCloseUp();
}

void TODowRRH::cxDBLookupComboBox2PropertiesCloseUp() {
  db::Dataset& h = HeaderRow();
  // Enabled first and disabled again below if the outcome asks for it, so changing from a blocking
  // type to an ordinary one frees the buttons.
  for (QWidget* w : std::initializer_list<QWidget*>{BtnSzabl, NowyRekBtn, LabEdycja}) w->setEnabled(true);
  // This snapshot is what the outcome is compared with, so it must be taken before anything is
  // written to the header.
  const RegisterAmounts a = dowod::HeaderRegisterAmounts();
  const SalesTypeOutcome o =
      CloseSalesTypeList(h.field("DSTRANSPOZ").asString(), PreviousSalesType, qj.NewDocument != 0, qj.DocGroup, a);

  // Counts the messages already shown. With two messages and a restored type, the first appears
  // before the type is written back and the second after the layout; without a restored type both
  // come after it. A restored type must therefore bring at least one message.
  std::size_t shown = 0;
  if (o.restored) {
    Show(o.notices[shown++]);
    h.edit();
    h.setField("DSTRANSPOZ", db::Value(o.type));
    h.post();
  }
  if (o.amounts != a) dowod::SetHeaderRegisterAmounts(a, o.amounts);
  // Only changed amounts are written above; a pair the type assigns is stored even when it stays 0 but was empty.
  if (o.setsOtherNet && h.field("DSPOZOSN").isNull()) dowod::SetHeaderAmount("DSPOZOSN", o.amounts.otherNet);
  if (o.setsOtherVat && h.field("DSPOZOSV").isNull()) dowod::SetHeaderAmount("DSPOZOSV", o.amounts.otherVat);
  PostHeader();
  // The layout uses the type of the outcome, which after a refusal is the restored one, and is in
  // place before the remaining messages appear.
  ApplySalesTypeLayout(o.type, o.domestic, o.items);
  if (!o.editingEnabled)
    for (QWidget* w : std::initializer_list<QWidget*>{BtnSzabl, NowyRekBtn, LabEdycja}) w->setEnabled(false);
  for (; shown < o.notices.size(); ++shown) Show(o.notices[shown]);
  // Comes after the messages, so that none of them opens after the focus has been put back.
  if (o.refocus) cxDBLookupComboBox2->setFocus(Qt::OtherFocusReason);
  VatTotalsSignal();
}

void TODowRRH::ApplySalesTypeLayout(const std::string& type, bool domestic, const OtherTransactionItems& items) {
  if (domestic) {
    LayGrVat->setCaption(QString::fromUtf8("&6   SPRZEDAŻ VAT ( krajowa )"));
    // Group 70 gets the caption, but its block is not opened and its VAT total not shown.
    if (qj.DocGroup != 70) {
      LayRazemVAT->setVisible(true);
      LayGrVat->expand();
    }
  } else {
    LayGrVat->setCaption(QString::fromUtf8("6   SPRZEDAŻ VAT"));
    LayGrVat->collapse();
  }
  LabNettoSp->setVisible(items.net);
  LabVatSp->setVisible(items.vat);
  // The box text is set by hand from the type in force; text that was typed but not taken
  // disappears here.
  cxDBLookupComboBox2->setText(qs(type));
  cxMemo2->setPlainText(qs(descriptionOf(TypSprzT, "TYPSPRZ", type)));
}

bool TODowRRH::cxDBLookupComboBox2KeyDown(const QKeyEvent& key) {
  if (ui::keyModifiers(key) & Qt::AltModifier) return false;  // Alt+Up and Alt+Down open the list
  if (ui::isEnterKey(key)) {
    // Enter goes to the first visible box of the other transactions, net before VAT. When neither
    // is shown there is nothing left to fill in, and the template step runs.
    if (cxDBNettoPoz->isVisible()) cxDBNettoPoz->setFocus(Qt::TabFocusReason);
    else if (cxDBVatPoz->isVisible()) cxDBVatPoz->setFocus(Qt::TabFocusReason);
    else BtnSzablClick();
    return true;
  }
  // Down passes over the other-transactions boxes and goes straight to the template step.
  if (key.key() == Qt::Key_Down) {
    BtnSzablClick();
    return true;
  }
  if (key.key() == Qt::Key_Up) {
    // The fourth VAT box is not visible while the block is closed, in which case Up goes to
    // cxDBDFAKTZ.
    if (cxDBVat03->isVisible()) cxDBVat03->setFocus(Qt::BacktabFocusReason);
    else cxDBDFAKTZ->setFocus(Qt::BacktabFocusReason);
    return true;
  }
  return false;
}

// ---- the purchase type box -------------------------------------------------------------------------------------

void TODowRRH::PurchaseListClosed() {
  if (closing_ || !isVisible()) return;
  db::Dataset& h = HeaderRow();
  const std::string typed = ui::utf8(cxDBLookupComboBox1->text());
  // The lookup comes last in the condition, so the table is searched just for a changed, non-empty
  // code in an open table.
  if (!typed.empty() && typed != h.field("DZTYP").asString() && TypZakT.isOpen() &&
      TypZakT.locate("TYPZAK", db::Value(typed))) {
    h.edit();
    h.setField("DZTYP", db::Value(TypZakT.field("TYPZAK").asString()));
    h.post();
  }
  // Called even when nothing new was chosen, so the purchase type's rules run on each closing of
  // the list in a visible window.
  cxDBLookupComboBox1PropertiesCloseUp();
}

void TODowRRH::ShowPurchaseType() {
  // The type is read from the header row each time, so a second call after the rules have changed
  // it shows the new code with its description.
  const std::string type = HeaderRow().field("DZTYP").asString();
  cxDBLookupComboBox1->setText(qs(type));
  cxMemo1->setPlainText(qs(descriptionOf(TypZakT, "TYPZAK", type)));
}

void TODowRRH::cxDBLookupComboBox1PropertiesCloseUp() {
  // The list's choice is shown with its description, then the purchase type's own rules run (the questions of
  // types 1 and 2, the correction types: QJ_DowodZakup.cpp); a type they change is shown again.
  for (QWidget* w : std::initializer_list<QWidget*>{BtnSzabl, NowyRekBtn, LabEdycja}) w->setEnabled(true);
  // The buttons must be enabled before the rules run, because ApplyPurchaseTypeRules disables them
  // for a correction code. It returns true when it has replaced the chosen code.
  ShowPurchaseType();
  if (ApplyPurchaseTypeRules()) ShowPurchaseType();
}

// ---- the layout of the block when the window is shown ---------------------------------------------------------

void TODowRRH::ApplyVatLayout() {
  const int group = qj.DocGroup;
  db::Dataset& h = HeaderRow();

  // The first slot's captions and the VAT panels.
  if ((group >= 10 && group <= 15) || group == 20 || group == 21 || group == 25 || IsSplitGroup(group)) {
    // The captions of the first slot depend on the stored purchase type too, so the header row
    // must already be on the document when the layout is applied.
    const FirstSlotCaptions c = FirstSlotCaptionsOf(group, qj.VatPayerCode, h.field("DZTYP").asString());
    LayNetto22->setCaption(qs(c.net));
    LayVAT22->setCaption(qs(c.vat));
    LayDatyVat->setVisible(true);
    PanVat->setVisible(true);
    if (group == 23 || group == 27) LayTypZakupu->setEnabled(false);
  } else if (group == 70) {
    PanVat->setVisible(true);
    PanGr70->setVisible(true);
    GridNoty->setColumnsFitWidth(true);
  } else {
    // Groups without a VAT panel get no template button either.
    BtnSzabl->setVisible(false);
  }

  // The type tables and the layout by type.
  const std::string system = SystemFolderPath();
  if (IsSalesGroup(group)) {
    if (std::optional<Notice> failure = OpenTypeTable(TypSprzT, system, SalesTypeTableName(qj.CurrentYear, group)))
      Show(*failure);
    // If the table could not be opened the list stays without rows, descriptions come out empty,
    // and SalesListClosed takes no typed code.
    cxDBLookupComboBox2->setListDataset(TypSprzT.isOpen() ? &TypSprzT : nullptr);
    LayDataWystawienia->setCaption(QString::fromUtf8("&2 Data płatności  "));
    const std::string type = h.field("DSTRANSPOZ").asString();
    // Just the type "000" is laid out as domestic; an empty type is treated like the others and
    // closes the block.
    if (type != "000") {
      LayGrVat->collapse();
      LayGrVat->setCaption(QString::fromUtf8("6   SPRZEDAŻ VAT"));
    } else {
      LayGrVat->setCaption(QString::fromUtf8("&6   SPRZEDAŻ VAT ( krajowa )"));
      if (!qj.EditAllowed) ScrollSprz->setVisible(false);
    }
    const OtherTransactionItems items = OtherTransactionItemsOf(type, group);
    LabNettoSp->setVisible(items.net);
    LabVatSp->setVisible(items.vat);
    cxDBLookupComboBox2->setText(qs(type));
    cxMemo2->setPlainText(qs(descriptionOf(TypSprzT, "TYPSPRZ", type)));
    if (IsLinkedPurchaseSaleType(type) && group != 13) {
      // A linked type blocks the template and line buttons in new and stored documents alike; the
      // panels below are locked just for a stored one. Group 13 is exempt from both.
      for (QWidget* w : std::initializer_list<QWidget*>{BtnSzabl, NowyRekBtn, LabEdycja}) w->setEnabled(false);
      if (!qj.NewDocument)
        for (QWidget* w : std::initializer_list<QWidget*>{ScrollSprz, LayDataKsiegowania, LayDataWystawienia,
                                                          LayDatyVat, LayDaneDokumentu})
          w->setEnabled(false);
    }
  } else if (IsPurchaseGroup(group)) {
    if (std::optional<Notice> failure = OpenTypeTable(TypZakT, system, PurchaseTypeTableName(qj.CurrentYear)))
      Show(*failure);
    cxDBLookupComboBox1->setListDataset(TypZakT.isOpen() ? &TypZakT : nullptr);
    // Purchases show the controls of the third rate slot; the Up key stops at its boxes when they
    // are visible.
    for (QWidget* w :
         std::initializer_list<QWidget*>{LayDyst1, LayOpisVat05, LayStawkaVat05, LaycxDBNetto05, LaycxDBVat05})
      w->setVisible(true);
    LayDataWystawienia->setCaption(QString::fromUtf8("&2 Data płatności  "));
    // Just the display is refreshed here. The purchase rules are not run, so opening a document
    // asks no questions and changes no amounts.
    ShowPurchaseType();
    const std::string type = h.field("DZTYP").asString();
    // The first character decides: a type starting with 5 to 9 blocks the buttons, while "4" or an
    // empty type does not.
    if (!type.empty() && type[0] > '4' && type[0] <= '9')
      for (QWidget* w : std::initializer_list<QWidget*>{BtnSzabl, NowyRekBtn, LabEdycja}) w->setEnabled(false);
    if (IsLinkedPurchaseSuffix(DocumentSuffixOf(qj.DocNumber)) && (group == 20 || group == 23)) {
      for (QWidget* w : std::initializer_list<QWidget*>{LayDataKsiegowania, LayDataWystawienia, LayDatyVat,
                                                        LayDaneDokumentu, ScrollZak})
        w->setEnabled(false);
      // The register block of such a linked purchase can be edited while the document is new and
      // is locked once it is stored.
      LayGrVat->setEnabled(qj.NewDocument != 0);
    }
  }
}

void TODowRRH::ApplyVatStatusSize() {
  const VatStatusLayout l = VatStatusLayoutOf(qj.VatPayerCode, qj.DocGroup);
  // When no special layout applies, the window keeps its size and both type panels stay as they
  // are.
  if (!l.applies) return;
  resize(l.width, l.height);
  // A width of 0 means that the button keeps its own.
  if (l.contractorButtonWidth > 0) KontrahentBtn->setFixedWidth(l.contractorButtonWidth);
  if (l.hideSalesType) ScrollSprz->setVisible(false);
  if (l.hidePurchaseType) ScrollZak->setVisible(false);
}
