// The VAT register block of the document window: its controls, built from its tables (the rate slots, the
// totals row, the sales note), the handlers of its amount boxes and its layout by group.
#include "DocumentVatBlock.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <iterator>

#include "DocumentControls.h"
#include "DocumentGroups.h"
#include "DocumentWindowSide.h"
#include "QJ_DM.h"
#include "QJ_DowodShared.h"
#include "TypeTables.h"
#include "VatRegister.h"
#include "Wfkproc.h"
#include "db/table.h"
#include "qjTyp.h"
#include "ui/application.h"
#include "ui/keynavigation.h"
#include "ui/qtext.h"
#include "ui/datagrid.h"
#include "ui/dbeditors.h"
#include "ui/focushighlight.h"
#include "ui/layoutgroup.h"
#include "ui/listcombo.h"
#include "ui/lookupcombo.h"
#include "ui/skin.h"

namespace {

using dowod::amountBox;
using dowod::named;
using dowod::plainGroup;
using dowod::sideColumn;
using ui::qs;

// An amount box of the block: its member, component name and header field, and the caption that names it in
// the message about a text that is no amount.
struct AmountBox {
  // A pointer to member lets a constant table name a box before any window exists; `block.*box`
  // then picks it from the given block.
  ui::DBEdit* DocumentVatBlock::*box;
  const char* name;
  const char* field;
  const char* caption;
};

// How a rate slot's row sits in the grid (net in column 1, rate in 2, VAT in 3).
enum class SlotRow {
  FirstRate,      // "Netto", "%" and "VAT" over the boxes
  Plain,          // the boxes alone
  PurchasesOnly,  // "RR" at the left; every item hidden until a purchase shows them
  ZeroRate,       // the hidden "NKUP" item in the VAT column
};

// A rate slot: its net, its VAT (none for 0 % and ZW), the year's rate beside them, the caption at the left.
struct RateSlot {
  AmountBox net;
  // An entry left as {} has a null `box`, and the code tests that before it creates, hints or
  // places a VAT box.
  AmountBox vat;
  ui::Edit* DocumentVatBlock::*rate;
  const char* rateName;
  SlotRow kind;
  const char* rowCaption;
};

using B = DocumentVatBlock;

// The index in this table is the grid row. The first four entries stand in the same order as the
// lists in NetBox and VatBox, which are written out separately, so adding or moving a slot means
// changing those too.
constexpr RateSlot RateSlots[] = {
    {{&B::cxDBNetto22, "cxDBNetto22", "D1NETTO22", "Netto, 1. stawka"},
     {&B::cxDBVat22, "cxDBVat22", "D1VAT22", "VAT, 1. stawka"},
     &B::cxStawkaVat22,
     "cxStawkaVat22",
     SlotRow::FirstRate,
     nullptr},
    {{&B::cxDBNetto07, "cxDBNetto07", "D1NETTO07", "Netto, 2. stawka"},
     {&B::cxDBVat07, "cxDBVat07", "D1VAT07", "VAT, 2. stawka"},
     &B::cxStawkaVat07,
     "cxStawkaVat07",
     SlotRow::Plain,
     nullptr},
    {{&B::cxDBNetto05, "cxDBNetto05", "D1NETTO05", "Netto RR"},
     {&B::cxDBVat05, "cxDBVat05", "D1VAT05", "VAT RR"},
     &B::cxStawkaVat05,
     "cxStawkaVat05",
     SlotRow::PurchasesOnly,
     nullptr},
    {{&B::cxDBNetto03, "cxDBNetto03", "D1NETTO03", "Netto, 4. stawka"},
     {&B::cxDBVat03, "cxDBVat03", "D1VAT03", "VAT, 4. stawka"},
     &B::cxStawkaVat03,
     "cxStawkaVat03",
     SlotRow::Plain,
     nullptr},
    {{&B::cxDBNetto00, "cxDBNetto00", "D1NETTO00", "Netto 0 %"},
     {},
     &B::cxStawkaVat00,
     "cxStawkaVat00",
     SlotRow::ZeroRate,
     "0 %"},
    {{&B::cxDBNetto00Zw, "cxDBNetto00Zw", "D1NETTOZW", "Netto ZW"},
     {},
     &B::cxStawkaVatZW,
     "cxStawkaVatZW",
     SlotRow::Plain,
     "ZW"},
};

// The totals row (disabled boxes), each captioned as its amount.
struct TotalBox {
  AmountBox box;
  const char* itemName;
};

// The order here is the order from left to right in the totals row.
constexpr TotalBox TotalBoxes[] = {
    {{&B::cxDBNettoSum, "cxDBNettoSum", "SUMNETTO", "NETTO"}, "LayRazemNetto"},
    {{&B::cxDBVatSum, "cxDBVatSum", "SUMVAT", "VAT"}, "LayRazemVat"},
    {{&B::cxDBSumBrutto, "cxDBSumBrutto", "SUMBRUTTO", "BRUTTO"}, "LayRazemBrutto"},
};

// An amount box of the block, stored in its member: right-aligned, an amount only (a correction may be
// negative).
ui::DBEdit* amountEdit(DocumentVatBlock& block, QWidget* parent, ui::DataSource& source, const AmountBox& spec) {
  ui::DBEdit* e = amountBox(parent, source, spec.name, spec.field, spec.caption);
  // The member is filled at once because the placing code that runs next reads the box from there,
  // not from the return value.
  block.*spec.box = e;
  return e;
}

// The year's rate beside a slot (disabled), stored in its member.
ui::Edit* rateBox(DocumentVatBlock& block, QWidget* parent, const RateSlot& slot) {
  // This box is not bound to a field: it stays blank until ShowYearRates writes its text.
  auto* e = named(new ui::Edit(parent), slot.rateName);
  e->setFixedWidth(44);
  e->setAlignment(Qt::AlignRight);
  e->setEnabled(false);
  block.*slot.rate = e;
  return e;
}

}  // namespace

// Containers come before their contents: the rate slots and the totals need LayGrVat, the sales
// note needs PanVat. The VAT panels start hidden, and ApplyGroupLayout and ApplyVatLayout reveal
// what the document's group uses. connectHandlers may run only after this.
void DocumentVatBlock::build(QWidget* parent, ui::DataSource& header) {
  QVBoxLayout* box = sideColumn(parent);
  LayDaneVAT = plainGroup(parent, "LayDaneVAT");
  box->addWidget(LayDaneVAT);

  PanVat = plainGroup(LayDaneVAT, "PanVat");
  PanVat->setVisible(false);
  LayDaneVAT->addWidget(PanVat);

  LayGrVat = named(new ui::LayoutGroup(QStringLiteral("6 Dane Vat"), PanVat), "LayGrVat");
  LayGrVat->setCollapsible(true);
  LayGrVat->setVisible(false);
  PanVat->addWidget(LayGrVat);
  buildRateSlots(header);
  buildTotals(header);
  buildSalesNote(header);
  // The sales and purchase parts are built beside PanVat, not inside it, so showing or hiding
  // PanVat leaves them alone.
  Sales.build(LayDaneVAT, header);
  Purchases.build(LayDaneVAT);
  box->addStretch(1);
}

void DocumentVatBlock::buildRateSlots(ui::DataSource& header) {
  auto* slotGrid = new QWidget(LayGrVat);
  auto* grid = new QGridLayout(slotGrid);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(2);
  const QString netHint = QString::fromUtf8(
      "Po wpisaniu kwoty Netto, VAT wyliczy się automatycznie. Wyzeruj VAT aby przeliczył się ponownie.");
  const QString vatHint = QString::fromUtf8("Wyzeruj VAT aby przeliczył się ponownie.");
  for (int row = 0; row < static_cast<int>(std::size(RateSlots)); ++row) {
    const RateSlot& slot = RateSlots[row];
    ui::DBEdit* net = amountEdit(*this, slotGrid, header, slot.net);
    // The 0 % and ZW slots have no VAT to calculate, so they get neither the second box nor a
    // hint.
    if (slot.vat.box) {
      net->setToolTip(netHint);
      amountEdit(*this, slotGrid, header, slot.vat)->setToolTip(vatHint);
    }
    rateBox(*this, slotGrid, slot);
    // Placing comes last in the round because it reads the slot's boxes from their members.
    placeRateSlot(slotGrid, grid, row);
  }
  // The empty column 4 takes the spare width, which keeps the boxes together at the left.
  grid->setColumnStretch(4, 1);
  LayGrVat->addWidget(slotGrid);
}

// The first and the purchase slots wrap their boxes in layout items and so have methods of their
// own; the others go straight into the grid.
void DocumentVatBlock::placeRateSlot(QWidget* slotGrid, QGridLayout* grid, int row) {
  const RateSlot& slot = RateSlots[row];
  if (slot.kind == SlotRow::FirstRate) {
    placeFirstSlot(slotGrid, grid, row);
    return;
  }
  if (slot.kind == SlotRow::PurchasesOnly) {
    placePurchaseSlot(slotGrid, grid, row);
    return;
  }
  if (slot.rowCaption) grid->addWidget(new QLabel(QString::fromUtf8(slot.rowCaption), slotGrid), row, 0);
  grid->addWidget(this->*slot.net.box, row, 1);
  grid->addWidget(this->*slot.rate, row, 2);
  if (slot.vat.box) grid->addWidget(this->*slot.vat.box, row, 3);
  if (slot.kind == SlotRow::ZeroRate) {
    // The 0 % row has no VAT box, so its column 3 is free for this item. ApplyGroupLayout shows it
    // for the groups and years with a cost share.
    LayNKUP = named(new ui::LayoutItem("NKUP", new QWidget(slotGrid), slotGrid), "LayNKUP");
    LayNKUP->setVisible(false);
    grid->addWidget(LayNKUP, row, 3);
  }
}

// The captions above these boxes double as the headings of the columns. The net and VAT items are
// kept in members because ApplyVatLayout changes their captions by group; the "%" caption is
// fixed.
void DocumentVatBlock::placeFirstSlot(QWidget* slotGrid, QGridLayout* grid, int row) {
  LayNetto22 = named(new ui::LayoutItem("Netto", cxDBNetto22, slotGrid, Qt::Vertical), "LayNetto22");
  LayVAT22 = named(new ui::LayoutItem("VAT", cxDBVat22, slotGrid, Qt::Vertical), "LayVAT22");
  grid->addWidget(LayNetto22, row, 1);
  grid->addWidget(named(new ui::LayoutItem("%", cxStawkaVat22, slotGrid, Qt::Vertical), "LayStawkaVat22"), row, 2);
  grid->addWidget(LayVAT22, row, 3);
}

// Every cell is wrapped in an item so that the whole row can disappear, captions included.
// ApplyVatLayout shows the same five items again for purchase groups, and AmountKeyDown looks at
// the boxes' visibility to decide whether the Up arrow stops in this row.
void DocumentVatBlock::placePurchaseSlot(QWidget* slotGrid, QGridLayout* grid, int row) {
  LayDyst1 = plainGroup(slotGrid, "LayDyst1");
  LayOpisVat05 = named(new ui::LayoutItem("RR", new QWidget(LayDyst1), LayDyst1), "LayOpisVat05");
  LayDyst1->addWidget(LayOpisVat05);
  LaycxDBNetto05 = named(new ui::LayoutItem({}, cxDBNetto05, slotGrid), "LaycxDBNetto05");
  LayStawkaVat05 = named(new ui::LayoutItem({}, cxStawkaVat05, slotGrid), "LayStawkaVat05");
  LaycxDBVat05 = named(new ui::LayoutItem({}, cxDBVat05, slotGrid), "LaycxDBVat05");
  grid->addWidget(LayDyst1, row, 0);
  grid->addWidget(LaycxDBNetto05, row, 1);
  grid->addWidget(LayStawkaVat05, row, 2);
  grid->addWidget(LaycxDBVat05, row, 3);
  for (QWidget* w :
       std::initializer_list<QWidget*>{LayDyst1, LayOpisVat05, LaycxDBNetto05, LayStawkaVat05, LaycxDBVat05})
    w->setVisible(false);
}

void DocumentVatBlock::buildTotals(ui::DataSource& header) {
  LayRazemVAT = plainGroup(LayGrVat, "LayRazemVAT", Qt::Horizontal);
  // Disabled boxes take no focus and so need no exit handler; for the same reason they are not in
  // AmountBoxes.
  for (const TotalBox& t : TotalBoxes) amountEdit(*this, LayRazemVAT, header, t.box)->setEnabled(false);
  for (const TotalBox& t : TotalBoxes) LayRazemVAT->addItem(t.itemName, t.box.caption, this->*t.box.box);
  LayRazemVAT->contentLayout()->addStretch(1);
  LayGrVat->addWidget(LayRazemVAT);
}

// The sales note: its amount alone.
void DocumentVatBlock::buildSalesNote(ui::DataSource& header) {
  PanGr70 = plainGroup(PanVat, "PanGr70");
  PanGr70->setVisible(false);
  // This box is bound to D1NETTOZW, the same field as the ZW slot. Both edit one amount, and the
  // sales note layout hides the rate slots so that only this one is offered.
  amountEdit(*this, PanGr70, header, {&B::cxDBNetto00Zw2, "cxDBNetto00Zw2", "D1NETTOZW", "Kwota noty"});
  LabNotaSprz = PanGr70->addItem("LabNotaSprz", QString::fromUtf8("&4 Kwota noty "), cxDBNetto00Zw2);
  LabNotaSprz->setVisible(false);
  PanVat->addWidget(PanGr70);
}

// ---- wiring ----------------------------------------------------------------------------------------------------

ui::DBEdit* DocumentVatBlock::NetBox(int slot) const {
  // `slot` must lie in 0..VatSlotCount-1, as nothing checks it here. The pointers are read at each
  // call, so they are null until build has run.
  ui::DBEdit* const boxes[VatSlotCount] = {cxDBNetto22, cxDBNetto07, cxDBNetto05, cxDBNetto03};
  return boxes[slot];
}

// The order has to match NetBox: the same index must give the net and the VAT of one rate.
ui::DBEdit* DocumentVatBlock::VatBox(int slot) const {
  ui::DBEdit* const boxes[VatSlotCount] = {cxDBVat22, cxDBVat07, cxDBVat05, cxDBVat03};
  return boxes[slot];
}

// Membership in this list decides which boxes get the event filter and the key handling, the two
// boxes of the sales part included. An amount box left out would never be noted as entered, so
// TakeEntry would refuse its exit.
std::vector<ui::DBEdit*> DocumentVatBlock::AmountBoxes() const {
  return {cxDBNetto22, cxDBNetto07, cxDBNetto05, cxDBNetto03, cxDBNetto00,        cxDBNetto00Zw,   cxDBNetto00Zw2,
          cxDBVat22,   cxDBVat07,   cxDBVat05,   cxDBVat03,   Sales.cxDBNettoPoz, Sales.cxDBVatPoz};
}

void DocumentVatBlock::connectHandlers(ui::KeyNavigation& keys) {
  // Only the address is kept, so the navigation object must live as long as these boxes can
  // receive keys.
  keys_ = &keys;
  for (ui::DBEdit* box : AmountBoxes()) {
    // The general key navigation is switched off for these boxes because AmountKeyDown decides
    // about Enter and the arrows itself.
    keys.setKeys(box, ui::KeyNavigation::NoKeys);
    box->installEventFilter(this);
  }
  for (int slot = 0; slot < VatSlotCount; ++slot) {
    // `slot` is captured by value, since the loop variable is gone by the time the handler runs.
    NetBox(slot)->setOnExit([this, slot] { NetExit(slot); });
    VatBox(slot)->setOnExit([this, slot] { VatExit(slot); });
  }
  cxDBNetto00->setOnExit([this] { ZeroOrExemptExit(*cxDBNetto00, "D1NETTO00"); });
  cxDBNetto00Zw->setOnExit([this] { ZeroOrExemptExit(*cxDBNetto00Zw, "D1NETTOZW"); });
  cxDBNetto00Zw2->setOnExit([this] { ZeroOrExemptExit(*cxDBNetto00Zw2, "D1NETTOZW"); });
  // The sales part asks this block about entries, because the focus events of its two boxes are
  // noted here too. Both parts thus share one record of the box last entered.
  Sales.setEntryTaker([this](QWidget* box) { return TakeEntry(box); });
  Sales.connectHandlers(keys, {LayGrVat, LayRazemVAT, cxDBVat03});
  Purchases.connectHandlers(keys, {cxDBNetto22, cxDBVat22, LayNetto22, LayVAT22, cxDBVat03});
}

// Focus events are only observed: false is returned and the box still handles them. A key press is
// swallowed when AmountKeyDown reports it as used.
bool DocumentVatBlock::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::FocusIn && type != QEvent::KeyPress) return false;
  const std::vector<ui::DBEdit*> boxes = AmountBoxes();
  const auto it = std::find(boxes.begin(), boxes.end(), watched);
  if (it == boxes.end()) return false;
  ui::DBEdit& box = **it;
  if (type == QEvent::FocusIn) {
    // Every entry, also the one after a message box or another window: the field holds what the box showed when
    // it was entered (a typed amount reaches it only when the box is left), so the net of the entry is never stale.
    enteredBox_ = &box;
    // The reason of the focus event separates a move made by the user inside the window from focus
    // that comes back by itself; NetEnter warns only for the former.
    const bool byUser = ui::movesWithinWindow(static_cast<QFocusEvent*>(event)->reason());
    for (int slot = 0; slot < VatSlotCount; ++slot)
      if (&box == NetBox(slot)) ui::runGuarded([this, slot, byUser] { NetEnter(slot, byUser); });
    // Any Up arrow sets this flag, so it is cleared on entry to the fourth VAT box. It is then
    // true at the exit only if Up was pressed in that box during this visit.
    if (&box == cxDBVat03) LeftByUpArrow = false;
    return false;
  }
  // This stays false unless AmountKeyDown returns, so a key whose handling broke off still reaches
  // the box.
  bool used = false;
  ui::runGuarded([&] { used = AmountKeyDown(box, *static_cast<QKeyEvent*>(event)); });
  return used;
}

// ---- the amount boxes ------------------------------------------------------------------------------------------

bool DocumentVatBlock::TakeEntry(QWidget* box) {
  // An entry can be used once. If leaving a box opens a message and that causes a second exit, the
  // second call gets false and the amount is not checked or recalculated again; the next focus-in
  // arms the box anew. Asking for another box also clears the record.
  const bool entered = enteredBox_ == box;
  enteredBox_ = nullptr;
  return entered;
}

// The rate comes from YearRate at each call, not from the text of the disabled rate box.
double DocumentVatBlock::SlotRate(int slot) const { return dowod::YearRate(VatSlotOf(slot).rate); }

void DocumentVatBlock::NetEnter(int slot, bool byUser) {
  // This is the starting value for NetExit, which passes it on with the new net so that the
  // calculation can tell whether the amount was changed during the visit.
  NetOnEnter = dowod::HeaderAmount(VatSlotOf(slot).net);
  // The warnings belong to the user's move into the box, not to the focus coming back after a message: the
  // purchase groups whose nets are split warn here how the split works.
  if (slot == 0 && byUser) Purchases.ShowSplitEntryWarning();
}

void DocumentVatBlock::NetExit(int slot) {
  const VatSlotFields& f = VatSlotOf(slot);
  // Without a fresh entry only the colour is brought up to date; the amounts were dealt with at
  // the first exit.
  if (!TakeEntry(NetBox(slot))) {
    side_.ColourSumPanel();
    return;
  }
  // A net that fails the check sends the user back to the box, and no VAT is derived from it.
  if (!dowod::CheckTwoDecimals(dowod::HeaderAmount(f.net))) {
    NetBox(slot)->setFocus(Qt::OtherFocusReason);
  } else if (IsSplitGroup(qj.DocGroup)) {
    // Groups 22, 23, 26 and 27 split the invoice's amounts into deductible and non-deductible parts.
    Purchases.SplitNetOfSlot(slot, SlotRate(slot), NetOnEnter, *NetBox(slot));
  } else {
    ApplyOrdinaryNetExit(slot);
  }
  // The colour comes last because the branches above may have changed the header's amounts.
  side_.ColourSumPanel();
}

void DocumentVatBlock::ApplyOrdinaryNetExit(int slot) {
  const VatSlotFields& f = VatSlotOf(slot);
  // The decision is made by OrdinaryNetExit from four numbers: the rate, the net on entry, the net
  // now and the VAT now. This method only carries out the result.
  const NetExitResult r =
      OrdinaryNetExit(SlotRate(slot), NetOnEnter, dowod::HeaderAmount(f.net), dowod::HeaderAmount(f.vat));
  // An unset result means that the VAT already in the header stays, for instance one typed by
  // hand; only a set one is written and posted.
  if (r.vat) {
    dowod::SetHeaderAmount(f.vat, *r.vat);
    dowod::PostHeader();
  }
  if (r.notice) {
    // The focus is moved before the notice appears, so the net box is the place to which it
    // returns when the message closes.
    if (r.focusBack) NetBox(slot)->setFocus(Qt::OtherFocusReason);
    dowod::ShowNotice(*r.notice);
  }
}

// The steps build on each other: check the decimals, let VatBoxExit judge the amount, store a
// corrected VAT, note a mismatch, show the notice, and only then move on. MoveOnFromFourthVat
// reads the mismatch notes, so they must be written before it is called.
void DocumentVatBlock::VatExit(int slot) {
  const VatSlotFields& f = VatSlotOf(slot);
  if (!TakeEntry(VatBox(slot))) {
    side_.ColourSumPanel();
    return;
  }
  if (!dowod::CheckTwoDecimals(dowod::HeaderAmount(f.vat))) {
    VatBox(slot)->setFocus(Qt::OtherFocusReason);
    side_.ColourSumPanel();
    return;
  }
  const VatExitResult r =
      VatBoxExit(qj.DocGroup, SlotRate(slot), dowod::HeaderAmount(f.net), dowod::HeaderAmount(f.vat));
  if (r.vat) {
    dowod::SetHeaderAmount(f.vat, *r.vat);
    dowod::PostHeader();
  }
  DocumentState& state = side_.State();
  if (r.mismatch) {
    // The note is set for a mismatch in any slot and is not cleared here. The counter beside it
    // counts the fourth box alone, and both steer where the focus goes after that box.
    state.VatMismatchNoted = true;
    if (slot == VatSlotCount - 1) ++state.LastSlotMismatchCount;
  }
  if (r.notice) dowod::ShowNotice(*r.notice);
  // Only the last VAT box leads out of the block. After an Up arrow the user is going back, and
  // moving on would pull the focus the other way.
  if (slot == VatSlotCount - 1 && !LeftByUpArrow) MoveOnFromFourthVat();
  side_.ColourSumPanel();
}

void DocumentVatBlock::MoveOnFromFourthVat() {
  DocumentState& state = side_.State();
  // FourthVatFocusStep chooses the next step from the mismatch notes and from whether the document
  // is new; the cases below only perform it.
  switch (FourthVatFocusStep(state.VatMismatchNoted, qj.NewDocument != 0, state.LastSlotMismatchCount)) {
    case VatFocusStep::TemplateButton: side_.FocusTemplateButton(); break;
    case VatFocusStep::ExemptNet: cxDBNetto00Zw->setFocus(Qt::OtherFocusReason); break;
    case VatFocusStep::TypeBox: {
      // Groups 10 to 19 use the sales type box and all others the purchase one: group 12 goes to
      // the former, group 22 to the latter.
      QWidget* typeBox = qj.DocGroup >= 10 && qj.DocGroup <= 19 ? static_cast<QWidget*>(Sales.cxDBLookupComboBox2)
                                                                : static_cast<QWidget*>(Purchases.cxDBLookupComboBox1);
      // A disabled or hidden box cannot take the focus, so the template button takes its place and
      // the user is not left in the VAT box.
      if (typeBox->isEnabled() && typeBox->isVisible()) typeBox->setFocus(Qt::OtherFocusReason);
      else side_.FocusTemplateButton();
      break;
    }
    case VatFocusStep::RunTemplate: side_.RunTemplate(); break;
  }
}

void DocumentVatBlock::ZeroOrExemptExit(ui::DBEdit& box, const char* field) {
  // TakeEntry stands first so that the entry is used up and the decimals are checked once per
  // visit. These amounts carry no VAT, so nothing is calculated.
  if (TakeEntry(&box) && !dowod::CheckTwoDecimals(dowod::HeaderAmount(field))) box.setFocus(Qt::OtherFocusReason);
  side_.ColourSumPanel();
}

bool DocumentVatBlock::AmountKeyDown(ui::DBEdit& box, const QKeyEvent& key) {
  if (ui::isEnterKey(key) || key.key() == Qt::Key_Down) {
    // Enter or Down with Alt is left to the box, which may have its own use for it.
    if (ui::altAlone(key)) return false;
    keys_->moveNext(&box);
    return true;
  }
  if (key.key() != Qt::Key_Up) return false;
  // This must be set before setFocus below: Qt delivers the focus change at once, so VatExit runs
  // inside that call and already reads the flag.
  LeftByUpArrow = true;
  if (&box == Sales.cxDBNettoPoz || &box == Sales.cxDBVatPoz) return Sales.AmountKeyDown(box, key);
  // A null target means that the Up arrow is consumed without moving, as when the first net box
  // has no enabled box before it.
  QWidget* to = nullptr;
  if (&box == cxDBNetto22) {
    if (qj.DocGroup == 22 && Purchases.cxComboBox1->isEnabled() && Purchases.LayProcKosztow->isVisible())
      to = Purchases.cxComboBox1;
    else if (side_.InvoiceBox()->isEnabled()) to = side_.InvoiceBox();
  } else if (&box == cxDBNetto00Zw2) {
    to = side_.InvoiceBox();
  } else if (&box == cxDBNetto03) {
    // The RR row is shown only for purchases. When it is hidden, Up from the fourth rate goes
    // straight to the second.
    to = cxDBNetto05->isVisible() ? cxDBNetto05 : cxDBNetto07;
  } else if (&box == cxDBVat03) {
    // The VAT column skips the hidden RR row in the same way.
    to = cxDBVat05->isVisible() ? cxDBVat05 : cxDBVat07;
  } else {
    // Every other box goes back to the box above it.
    const std::pair<ui::DBEdit*, ui::DBEdit*> above[] = {{cxDBNetto07, cxDBNetto22}, {cxDBNetto05, cxDBNetto07},
                                                         {cxDBNetto00, cxDBNetto03}, {cxDBNetto00Zw, cxDBNetto00},
                                                         {cxDBVat22, cxDBNetto00Zw}, {cxDBVat07, cxDBVat22},
                                                         {cxDBVat05, cxDBVat07}};
    // The path runs through the net column and then the VAT column, so Up from the first VAT box
    // leads to the last net box, ZW.
    for (const auto& [from, target] : above)
      if (&box == from) to = target;
  }
  // The Backtab reason marks a backward keyboard move, and eventFilter judges the entered box by
  // this reason.
  if (to != nullptr) to->setFocus(Qt::BacktabFocusReason);
  return true;
}

// ---- showing ---------------------------------------------------------------------------------------------------

void DocumentVatBlock::ShowYearRates(db::Table& param) {
  // Only texts are set here; the calculations take their rates through SlotRate. `param` must
  // stand on the record of the wanted year, because the fields are read from its current record.
  const std::pair<ui::Edit*, const char*> rates[] = {{cxStawkaVat22, "STVAT22"}, {cxStawkaVat07, "STVAT07"},
                                                     {cxStawkaVat05, "STVAT05"}, {cxStawkaVat03, "STVAT03"},
                                                     {cxStawkaVat00, "STVAT00"}, {cxStawkaVatZW, "STVATZW"}};
  for (const auto& [box, fieldName] : rates) box->setText(qs(RateText(param.field(fieldName).asFloat())));
}

// The cases mostly reveal panels and do not hide those of another kind, so they count on the
// hidden state that build leaves. Applying a sales layout after a purchase one would leave both
// parts showing.
void DocumentVatBlock::ApplyGroupLayout(int group, const DocumentGroupLayout& layout) {
  switch (layout.kind) {
    case DocumentLayoutKind::Sales:
      PanVat->setVisible(true);
      LayGrVat->setVisible(true);
      Sales.ScrollSprz->setVisible(true);
      Sales.ScrollSprz->expand();
      // An empty caption keeps the one the panel already has.
      if (!layout.otherTransactionsCaption.empty()) Sales.ScrollSprz->setCaption(qs(layout.otherTransactionsCaption));
      break;
    case DocumentLayoutKind::Purchases:
      LayGrVat->setCaption(QString::fromUtf8("&6  NABYCIE TOWARÓW I USŁUG VAT"));
      PanVat->setVisible(true);
      LayGrVat->setVisible(true);
      Purchases.ScrollZak->setVisible(true);
      Purchases.ScrollZak->expand();
      break;
    case DocumentLayoutKind::SalesNote:
      LayGrVat->setCaption(QString::fromUtf8("&6   SPRZEDAŻ - NOTY KSIĘGOWE"));
      // The note uses a single amount, so the rate slots go and PanGr70 remains as the visible
      // content of PanVat.
      LayGrVat->setVisible(false);
      PanVat->setVisible(true);
      PanGr70->setVisible(true);
      LabNotaSprz->setVisible(true);
      LayRazemVAT->setVisible(false);
      break;
    default: break;
  }
  // This depends on the group and the year rather than on the kind of layout, so it stands outside
  // the switch.
  if (HasCostShare(group, qj.CurrentYear)) LayNKUP->setVisible(true);
  Purchases.ApplyGroupLayout(group);
}

VatLayoutEffects DocumentVatBlock::ApplyVatLayout() {
  const int group = qj.DocGroup;
  // The effects collect what the window has to do outside this block, such as showing the VAT
  // date, hiding the template button or locking the header. The caller must apply them, as nothing
  // here does.
  VatLayoutEffects effects;
  // The first slot's captions and the VAT panels.
  if ((group >= 10 && group <= 15) || group == 20 || group == 21 || group == 25 || IsSplitGroup(group)) {
    // The captions depend on the purchase type stored in the header as well as on the group, so
    // the header must stand on the document before this is called.
    const FirstSlotCaptions c =
        FirstSlotCaptionsOf(group, qj.VatPayerCode, dowod::HeaderRow().field("DZTYP").asString());
    LayNetto22->setCaption(qs(c.net));
    LayVAT22->setCaption(qs(c.vat));
    effects.showVatDate = true;
    PanVat->setVisible(true);
    if (group == 23 || group == 27) Purchases.LayTypZakupu->setEnabled(false);
  } else if (group == 70) {
    PanVat->setVisible(true);
    PanGr70->setVisible(true);
    effects.gridFitsWidth = true;
  } else {
    // A group that is neither on the list above nor 70 has no VAT panel to show here, and the
    // template button is given up as well.
    effects.hideTemplateButton = true;
  }
  // The type tables and the layout by type.
  if (IsSalesGroup(group)) {
    // This second choice is independent of the first, so one group can get its captions above and
    // its type table here.
    effects.lockHeader = Sales.ApplyLayout(group);
  } else if (IsPurchaseGroup(group)) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{LayDyst1, LayOpisVat05, LayStawkaVat05, LaycxDBNetto05, LaycxDBVat05})
      w->setVisible(true);
    effects.lockHeader = Purchases.ApplyLayout(group);
    // With a locked header the rate slots stay editable only for a new document. Without a lock
    // their enabled state is left as it was.
    if (effects.lockHeader) LayGrVat->setEnabled(qj.NewDocument != 0);
  }
  return effects;
}

// The flags can only hide: passing false does not bring back a panel hidden earlier.
void DocumentVatBlock::ApplyVatStatus(bool hideSalesType, bool hidePurchaseType) {
  if (hideSalesType) Sales.ScrollSprz->setVisible(false);
  if (hidePurchaseType) Purchases.ScrollZak->setVisible(false);
}

void DocumentVatBlock::ApplyReadOnlyMode() {
  // Disabling a Qt container also blocks the boxes in it. The two type panels are disabled
  // explicitly as well, so enabling LayDaneVAT alone would not open them again.
  for (QWidget* w : std::initializer_list<QWidget*>{LayDaneVAT, Sales.ScrollSprz, Purchases.ScrollZak})
    w->setEnabled(false);
  LayGrVat->setCollapsible(false);
  Purchases.LayProcKosztow->setVisible(false);
}

void DocumentVatBlock::ShowGrossTotalRed(bool red) { ui::setAlertText(*cxDBSumBrutto, red); }

QWidget* DocumentVatBlock::EntryAfterInvoice() const {
  // In Qt isVisible is true only when all parents are shown too, so a box in a hidden panel or in
  // a window not yet shown does not count as usable.
  const auto usable = [](QWidget* w) { return w->isEnabled() && w->isVisible(); };
  const int group = qj.DocGroup;
  // The sales note has one amount box, so it is returned without a test.
  if (group == 70) return cxDBNetto00Zw2;
  if (group == 22 && usable(Purchases.cxComboBox1)) return Purchases.cxComboBox1;
  if (usable(cxDBNetto22)) return cxDBNetto22;
  // The type boxes are reached only when the first net box cannot be used, for example because the
  // rate slots are locked.
  if (group >= 10 && group <= 15 && Sales.cxDBLookupComboBox2->isEnabled()) return Sales.cxDBLookupComboBox2;
  if (IsPurchaseGroup(group) && group != 22 && Purchases.cxDBLookupComboBox1->isEnabled())
    return Purchases.cxDBLookupComboBox1;
  // Null tells the caller that this block has no box to offer as the next stop.
  return nullptr;
}

// Only the boxes that belong to this block are translated; null means that the window has to look
// for the box elsewhere.
QWidget* DocumentVatBlock::CheckedBox(HeaderBox box) const {
  switch (box) {
    case HeaderBox::SalesType: return Sales.cxDBLookupComboBox2;
    case HeaderBox::PurchaseType: return Purchases.cxDBLookupComboBox1;
    case HeaderBox::FirstVat: return cxDBVat22;
    default: return nullptr;
  }
}

void DocumentVatBlock::Close() {
  // Only the two type parts are closed here; the block's own widgets have Qt parents, which delete
  // them.
  Purchases.Close();
  Sales.Close();
}
