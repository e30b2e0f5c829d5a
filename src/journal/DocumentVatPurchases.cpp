// The purchase variant of the document window's VAT register block: the purchase type, the cost share and the
// split of the nets.
#include "DocumentVatPurchases.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <cmath>

#include "DocumentControls.h"
#include "DocumentGroups.h"
#include "DocumentLayout.h"
#include "DocumentPosting.h"
#include "DocumentWindowSide.h"
#include "Messages.h"
#include "PurchaseTypes.h"
#include "QJ_DM.h"
#include "QJ_DowodShared.h"
#include "TypeTables.h"
#include "Wfkproc.h"
#include "qjTyp.h"
#include "ui/application.h"
#include "ui/dbeditors.h"
#include "ui/keynavigation.h"
#include "ui/layoutgroup.h"
#include "ui/listcombo.h"
#include "ui/lookupcombo.h"
#include "ui/qtext.h"

using ui::qs;

namespace {

using dowod::HeaderAmount;
using dowod::HeaderRow;
using dowod::PostHeader;

constexpr dowod::TypeGroupSpec PurchaseTypeGroup = {
    .groupName = "ScrollZak",
    .caption = "&7   RODZAJ ZAKUPU - odliczenie VAT",
    .listName = "cxDBLookupComboBox1",
    .width = 60,
    .hint =
        "Rodzaj zakupu. Typ odliczenia VAT','1 - odliczasz wg. wspołczynnika (sprawdź w ustawieniach); 2 - "
        "rozliczasz 100%; 3 i 4 brak odliczenia.",
    .codeField = "TYPZAK",
    .codeHead = "Typ zak.",
    .codeWidth = 75,
    .descriptionWidth = 600,
    .dropDownRows = 11,
    .listWidth = 700,
    .memoName = "cxMemo1",
    .itemName = "LayTypZakupu",
};

// The description of `code` in the open purchase type table; empty when the table lacks it.
std::string purchaseTypeDescription(db::Table& table, const std::string& code) {
  if (!table.isOpen() || code.empty() || !table.locate("TYPZAK", db::Value(code))) return {};
  return table.field("OPIS").asString();
}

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

}  // namespace

DocumentVatPurchases::DocumentVatPurchases(DocumentWindowSide& side) : TypZakT("", "Typ_Zakupy17.db"), side_(side) {}

// ---- the controls --------------------------------------------------------------------------------------------------

void DocumentVatPurchases::build(ui::LayoutGroup* parent) {
  const dowod::TypeGroupControls c = dowod::typeGroup(parent, PurchaseTypeGroup);
  ScrollZak = c.group;
  cxDBLookupComboBox1 = c.list;
  cxMemo1 = c.memo;
  LayTypZakupu = c.item;
  parent->addWidget(ScrollZak);
  buildCarCostShare(parent);
}

// The car cost share of group 22.
void DocumentVatPurchases::buildCarCostShare(ui::LayoutGroup* parent) {
  LayProcKosztow = dowod::named(
      new ui::LayoutGroup(QString::fromUtf8("Procent kosztów - samochód osobowy 20% - 75% - 100%"), parent),
      "LayProcKosztow");
  LayProcKosztow->setVisible(false);
  cxComboBox1 = dowod::named(new ui::ListCombo(LayProcKosztow), "cxComboBox1");
  LayProcKosztow->addWidget(cxComboBox1);
  parent->addWidget(LayProcKosztow);
}

void DocumentVatPurchases::connectHandlers(ui::KeyNavigation& keys, const BlockControls& block) {
  block_ = block;
  connect(cxDBLookupComboBox1, &ui::LookupCombo::listClosed, this, ui::guard([this] { PurchaseListClosed(); }));
  for (QWidget* box : std::initializer_list<QWidget*>{cxComboBox1, cxDBLookupComboBox1}) {
    keys.setKeys(box, ui::KeyNavigation::NoKeys);
    box->installEventFilter(this);
  }
  connect(cxComboBox1, &QComboBox::activated, this, ui::guard([this] { cxComboBox1PropertiesCloseUp(); }));
}

void DocumentVatPurchases::Close() {
  if (TypZakT.isOpen()) TypZakT.close();
}

// ---- the layout when the window is shown ------------------------------------------------------------------------

void DocumentVatPurchases::ApplyGroupLayout(int group) {
  if (HasCostShare(group, qj.CurrentYear)) {
    cxComboBox1->clear();
    for (std::string_view item : CarCostShareItems()) cxComboBox1->addItem(qs(item));
    cxComboBox1->setCurrentIndex(0);
    side_.State().CarCostChoice = 0;
    LayProcKosztow->setVisible(CostShareVisible(DM->cdsNotyRejT.field("SUMBRUTTO").asFloat()));
  }
  // The slot grosses belong to the document shown: a split of another document is never counted in its sums.
  SlotGross.fill(0);
  if (group == 22)
    qj.CarCostShare = qj.CurrentYear > 2018 ? CarCostShareOf(side_.State().CarCostChoice, qj.CarCostShare) : 1.0;
}

bool DocumentVatPurchases::ApplyLayout(int group) {
  if (std::optional<Notice> failure = OpenTypeTable(TypZakT, SystemFolderPath(), PurchaseTypeTableName(qj.CurrentYear)))
    dowod::ShowNotice(*failure);
  cxDBLookupComboBox1->setListDataset(TypZakT.isOpen() ? &TypZakT : nullptr);
  ShowPurchaseType();
  const std::string type = HeaderRow().field("DZTYP").asString();
  if (!type.empty() && type[0] > '4' && type[0] <= '9') side_.EnableLineEditing(false);
  if (!IsLinkedPurchaseSuffix(DocumentSuffixOf(qj.DocNumber)) || (group != 20 && group != 23)) return false;
  ScrollZak->setEnabled(false);
  return true;
}

// ---- the purchase type list ---------------------------------------------------------------------------------------

void DocumentVatPurchases::PurchaseListClosed() {
  if (side_.Flags().Closing || !cxDBLookupComboBox1->window()->isVisible()) return;
  db::Dataset& h = HeaderRow();
  const std::string typed = ui::utf8(cxDBLookupComboBox1->text());
  if (!typed.empty() && typed != h.field("DZTYP").asString() && TypZakT.isOpen() &&
      TypZakT.locate("TYPZAK", db::Value(typed))) {
    h.edit();
    h.setField("DZTYP", db::Value(TypZakT.field("TYPZAK").asString()));
    h.post();
  }
  cxDBLookupComboBox1PropertiesCloseUp();
}

void DocumentVatPurchases::ShowPurchaseType() {
  const std::string type = HeaderRow().field("DZTYP").asString();
  cxDBLookupComboBox1->setText(qs(type));
  cxMemo1->setPlainText(qs(purchaseTypeDescription(TypZakT, type)));
}

void DocumentVatPurchases::cxDBLookupComboBox1PropertiesCloseUp() {
  // The list's choice is shown with its description, then the purchase type's own rules run (the questions of
  // types 1 and 2, the correction types); a type they change is shown again.
  side_.EnableLineEditing(true);
  ShowPurchaseType();
  if (ApplyPurchaseTypeRules()) ShowPurchaseType();
}

bool DocumentVatPurchases::eventFilter(QObject* box, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  bool used = false;
  ui::runGuarded([&] {
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (key.modifiers() & Qt::AltModifier) return;  // Alt+Up and Alt+Down open the list
    if (box == cxComboBox1) used = cxComboBox1KeyDown(key);
    else if (box == cxDBLookupComboBox1 && !cxDBLookupComboBox1->listOpen()) used = cxDBLookupComboBox1KeyDown(key);
  });
  return used;
}

SplitContext DocumentVatPurchases::CurrentSplitContext() const {
  SplitContext c;
  c.group = qj.DocGroup;
  c.year = qj.CurrentYear;
  c.vatPayer = qj.VatPayerCode == "0";
  c.purchaseType = HeaderRow().isOpen() && !HeaderRow().isEmpty() ? HeaderRow().field("DZTYP").asString() : "";
  c.deductionRatio = qj.DeductionRatio;
  c.carCostShare = qj.CarCostShare;
  c.carCostChoice = side_.State().CarCostChoice;
  return c;
}

// ---- the cost-share box ------------------------------------------------------------------------------------------

void DocumentVatPurchases::cxComboBox1PropertiesCloseUp() {
  const CostShareChoice c = CloseCostShare(cxComboBox1->currentIndex(), qj.CarCostShare);
  side_.State().CarCostChoice = c.choice;
  qj.CarCostShare = c.share;
}

bool DocumentVatPurchases::cxComboBox1KeyDown(const QKeyEvent& key) {
  if (ui::isEnterKey(key) || key.key() == Qt::Key_Down) {
    if (block_.firstNet->isVisible()) block_.firstNet->setFocus(Qt::TabFocusReason);
    return true;
  }
  if (key.key() == Qt::Key_Up) {
    if (side_.InvoiceBox()->isVisible()) side_.InvoiceBox()->setFocus(Qt::BacktabFocusReason);
    else side_.ContractorBox()->setFocus(Qt::BacktabFocusReason);
    return true;
  }
  return false;
}

// ---- the purchase-type box ---------------------------------------------------------------------------------------

bool DocumentVatPurchases::cxDBLookupComboBox1KeyDown(const QKeyEvent& key) {
  if (ui::isEnterKey(key) || key.key() == Qt::Key_Down) {
    side_.RunTemplate();
    return true;
  }
  if (key.key() == Qt::Key_Up) {
    if (block_.fourthVat->isVisible()) block_.fourthVat->setFocus(Qt::BacktabFocusReason);
    else side_.ContractorBox()->setFocus(Qt::BacktabFocusReason);
    return true;
  }
  return false;
}

bool DocumentVatPurchases::ApplyPurchaseTypeRules() {
  db::Dataset& h = HeaderRow();
  if (!h.isOpen() || h.isEmpty()) return false;
  const std::string chosen = h.field("DZTYP").asString();
  std::string code = chosen;
  const SplitAmounts before = readAmounts();
  SplitAmounts after = before;
  // A correction code takes the editing away before its message.
  if (IsCorrectionPurchaseType(code)) side_.EnableLineEditing(false);
  const PurchaseTypeOutcome o = ClosePurchaseType(qj.DocGroup, qj.DeductionRatio, code, after, askYes,
                                                  [](const Notice& n) { dowod::ShowNotice(n); });
  if (o.headerChanged) {
    if (!h.editing()) h.edit();
    if (code != chosen) h.setField("DZTYP", db::Value(code));
    writeAmounts(before, after);
    PostHeader();
  }
  if (o.amountsEmptied) SlotGross.fill(0);
  if (o.beep) SignalBeep();
  if (o.firstNetCaption) block_.firstNetCaption->setCaption(qs(*o.firstNetCaption));
  if (o.firstVatCaption) block_.firstVatCaption->setCaption(qs(*o.firstVatCaption));
  switch (o.focus) {
    case PurchaseTypeFocus::Stay: break;
    case PurchaseTypeFocus::FirstNet: focusLater(block_.firstNet); break;
    case PurchaseTypeFocus::PurchaseBox: focusLater(cxDBLookupComboBox1); break;
    case PurchaseTypeFocus::FirstVat: focusLater(block_.firstVat); break;
  }
  side_.ColourSumPanel();
  return code != chosen;
}

// ---- the split of groups 22, 23, 26 and 27 ------------------------------------------------------------------------

void DocumentVatPurchases::ShowSplitEntryWarning() {
  if (!IsSplitGroup(qj.DocGroup) || std::fabs(HeaderAmount("D1VAT22")) >= 0.005) return;
  const EntryOutcome o = EntryWarning(CurrentSplitContext());
  qj.CarCostShare = o.carCostShare;
  if (o.notice) dowod::ShowNotice(*o.notice);
}

void DocumentVatPurchases::SplitNetOfSlot(int slot, double rate, double netOnEnter, ui::DBEdit& netBox) {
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
        dowod::ShowNotice(*o.report);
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
          focusLater(block_.firstNet);
        }
      } else {
        writeAmounts(before, RestoreSlotNet(before, slot, netOnEnter));
        PostHeader();
        if (cars) {
          LayProcKosztow->setVisible(false);
          focusLater(&netBox);
        } else {
          focusLater(block_.firstNet);
        }
      }
      break;
  }
}
