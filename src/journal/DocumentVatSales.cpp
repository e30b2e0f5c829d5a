// The sales variant of the document window's VAT register block: the sales type and the other transactions.
#include "DocumentVatSales.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "DocumentControls.h"
#include "DocumentGroups.h"
#include "DocumentWindowSide.h"
#include "QJ_DM.h"
#include "QJ_DowodShared.h"
#include "TypeTables.h"
#include "VatRegister.h"
#include "Wfkproc.h"
#include "qjTyp.h"
#include "ui/application.h"
#include "ui/dbeditors.h"
#include "ui/keynavigation.h"
#include "ui/layoutgroup.h"
#include "ui/lookupcombo.h"
#include "ui/qtext.h"

using ui::qs;

namespace {

// Builds and runs the sales type box of a sale together with the net and VAT of its other
// transactions. The controls are created first and wired second, because the layout code uses the
// block's controls handed over at wiring. When the window is shown, the type table is opened and
// the layout follows the type stored in DSTRANSPOZ. Later, opening the list remembers that type,
// and closing it stores a valid choice, has the rules compute an outcome and applies that to the
// header amounts, the captions and the editing state. The open table and the header row are shared
// by these steps.
constexpr dowod::TypeGroupSpec SalesTypeGroup = {
    .groupName = "ScrollSprz",
    .caption = "&7   TRANSAKCJE POZOSTAŁE (IMP,IMPa,DTUn..)",
    .listName = "cxDBLookupComboBox2",
    .width = 90,
    .hint = "Typ rozliczenia transakcji sprzedaży. ",
    .codeField = "TYPSPRZ",
    .codeHead = "Typ sprz.",
    .codeWidth = 70,
    .descriptionWidth = 660,
    .dropDownRows = 15,
    .listWidth = 750,
    .memoName = "cxMemo2",
    .itemName = "LayTypSprzedazy",
};

// The description of `code` in the open sales type table; empty when the table lacks it.
std::string salesTypeDescription(db::Table& table, const std::string& code) {
  // A successful locate moves the table's cursor to the type found, so a caller must not count on
  // the position it had before. The closed-table test comes first because locate and field need an
  // open table.
  if (!table.isOpen() || code.empty() || !table.locate("TYPSPRZ", db::Value(code))) return {};
  return table.field("OPIS").asString();
}

}  // namespace

DocumentVatSales::DocumentVatSales(DocumentWindowSide& side) : TypSprzT("", "Typ_sprzedaz17a.db"), side_(side) {}

// The sales type and the other transactions' amounts of a sale, each amount in its hidden item.
void DocumentVatSales::build(ui::LayoutGroup* parent, ui::DataSource& header) {
  const dowod::TypeGroupControls c = dowod::typeGroup(parent, SalesTypeGroup);
  ScrollSprz = c.group;
  cxDBLookupComboBox2 = c.list;
  cxMemo2 = c.memo;
  auto* otherAmounts = new QWidget(ScrollSprz);
  auto* otherRow = new QHBoxLayout(otherAmounts);
  otherRow->setContentsMargins(0, 0, 0, 0);
  cxDBNettoPoz = dowod::amountBox(otherAmounts, header, "cxDBNettoPoz", "DSPOZOSN", "Netto transakcji pozostałych");
  cxDBVatPoz = dowod::amountBox(otherAmounts, header, "cxDBVatPoz", "DSPOZOSV", "VAT transakcji pozostałych");
  LabNettoSp = dowod::named(new ui::LayoutItem("Netto", cxDBNettoPoz, otherAmounts), "LabNettoSp");
  LabVatSp = dowod::named(new ui::LayoutItem("VAT", cxDBVatPoz, otherAmounts), "LabVatSp");
  // Both amounts start hidden; ApplyLayout and ApplySalesTypeLayout show the ones the type uses.
  for (ui::LayoutItem* item : {LabNettoSp, LabVatSp}) {
    item->setVisible(false);
    otherRow->addWidget(item);
  }
  otherRow->addStretch(1);
  ScrollSprz->addWidget(otherAmounts);
  parent->addWidget(ScrollSprz);
}

// Must run before ApplyLayout, which uses the pointers in block_ without a null check.
void DocumentVatSales::connectHandlers(ui::KeyNavigation& keys, const BlockControls& block) {
  block_ = block;
  cxDBNettoPoz->setOnExit([this] { cxDBNettoPozExit(); });
  cxDBVatPoz->setOnExit([this] { cxDBVatPozExit(); });
  // The shared navigation gives up the keys of the type box, so that the event filter below
  // decides where Enter, Up and Down lead.
  keys.setKeys(cxDBLookupComboBox2, ui::KeyNavigation::NoKeys);
  cxDBLookupComboBox2->installEventFilter(this);
  connect(cxDBLookupComboBox2, &ui::LookupCombo::listOpened, this,
          ui::guard([this] { cxDBLookupComboBox2PropertiesInitPopup(); }));
  connect(cxDBLookupComboBox2, &ui::LookupCombo::listClosed, this, ui::guard([this] { SalesListClosed(); }));
}

bool DocumentVatSales::eventFilter(QObject* watched, QEvent* event) {
  if (watched != cxDBLookupComboBox2 || event->type() != QEvent::KeyPress) return false;
  bool used = false;
  // While the list is open the keys belong to it, for instance Up and Down to move in it.
  // Returning false passes the event on.
  if (!cxDBLookupComboBox2->listOpen())
    ui::runGuarded([&] { used = cxDBLookupComboBox2KeyDown(*static_cast<QKeyEvent*>(event)); });
  return used;
}

void DocumentVatSales::Close() {
  if (TypSprzT.isOpen()) TypSprzT.close();
}

// ---- the layout when the window is shown ------------------------------------------------------------------------

bool DocumentVatSales::ApplyLayout(int group) {
  db::Dataset& h = dowod::HeaderRow();
  // A failed opening is reported but does not stop the layout: the list then gets no dataset and
  // the description stays empty.
  if (std::optional<Notice> failure =
          OpenTypeTable(TypSprzT, SystemFolderPath(), SalesTypeTableName(qj.CurrentYear, group)))
    dowod::ShowNotice(*failure);
  cxDBLookupComboBox2->setListDataset(TypSprzT.isOpen() ? &TypSprzT : nullptr);
  const std::string type = h.field("DSTRANSPOZ").asString();
  // The code 000 is the domestic sale. Another type folds the VAT group away, while a domestic
  // sale that may not be edited hides the other transactions instead.
  if (type != "000") {
    block_.vatGroup->collapse();
    block_.vatGroup->setCaption(QString::fromUtf8("6   SPRZEDAŻ VAT"));
  } else {
    block_.vatGroup->setCaption(QString::fromUtf8("&6   SPRZEDAŻ VAT ( krajowa )"));
    if (!qj.EditAllowed) ScrollSprz->setVisible(false);
  }
  const OtherTransactionItems items = OtherTransactionItemsOf(type, group);
  LabNettoSp->setVisible(items.net);
  LabVatSp->setVisible(items.vat);
  cxDBLookupComboBox2->setText(qs(type));
  cxMemo2->setPlainText(qs(salesTypeDescription(TypSprzT, type)));
  // A linked sale in group 13 keeps its editing and leaves the header unlocked.
  if (!IsLinkedPurchaseSaleType(type) || group == 13) return false;
  side_.EnableLineEditing(false);
  // A new linked document loses its line editing but keeps the type box usable and its header
  // unlocked; a stored one goes on to lock both.
  if (qj.NewDocument) return false;
  ScrollSprz->setEnabled(false);
  return true;
}

// ---- the other transactions ---------------------------------------------------------------------------------------

void DocumentVatSales::cxDBNettoPozExit() {
  // The entry is taken back here, so an exit without a preceding entry neither checks nor
  // computes. The sum panel is coloured on every path.
  if (!takeEntry_(cxDBNettoPoz)) {
    // Left without having been entered: nothing was typed in it.
  } else if (!dowod::CheckTwoDecimals(dowod::HeaderAmount("DSPOZOSN"))) {
    // The focus returns to the faulty net, and no VAT is derived from it.
    cxDBNettoPoz->setFocus(Qt::OtherFocusReason);
  } else if (const std::optional<double> vat =
                 OtherTransactionsVat(LabVatSp->isVisible(), dowod::YearRate("STVAT22"),
                                      dowod::HeaderAmount("DSPOZOSN"), dowod::HeaderAmount("DSPOZOSV"))) {
    dowod::SetHeaderAmount("DSPOZOSV", *vat);
    dowod::PostHeader();
  }
  side_.ColourSumPanel();
}

void DocumentVatSales::cxDBVatPozExit() {
  // The entry is taken before the check, so a box that was not entered raises no message.
  if (takeEntry_(cxDBVatPoz) && !dowod::CheckTwoDecimals(dowod::HeaderAmount("DSPOZOSV")))
    cxDBVatPoz->setFocus(Qt::OtherFocusReason);
  side_.ColourSumPanel();
}

bool DocumentVatSales::AmountKeyDown(ui::DBEdit& box, const QKeyEvent& key) {
  if (key.key() != Qt::Key_Up) return false;
  // From the net, Up leads to the type box. From the VAT it leads to the net when that is visible,
  // else also to the type box.
  QWidget* to = &box == cxDBNettoPoz || !cxDBNettoPoz->isVisible() ? static_cast<QWidget*>(cxDBLookupComboBox2)
                                                                   : static_cast<QWidget*>(cxDBNettoPoz);
  to->setFocus(Qt::BacktabFocusReason);
  return true;
}

// ---- the sales type box -------------------------------------------------------------------------------------------

void DocumentVatSales::cxDBLookupComboBox2PropertiesInitPopup() {
  // Has to be read at opening: SalesListClosed may overwrite DSTRANSPOZ before the rules compare
  // the old type with the new one.
  PreviousSalesType = dowod::HeaderRow().field("DSTRANSPOZ").asString();
}

void DocumentVatSales::SalesListClosed() {
  // A list that closes because the window is going away must not run the rules or show their
  // notices.
  if (side_.Flags().Closing || !cxDBLookupComboBox2->window()->isVisible()) return;
  db::Dataset& h = dowod::HeaderRow();
  const std::string current = h.field("DSTRANSPOZ").asString();
  // The list is fixed: only a code of the list is taken, anything else typed in the box gives way to the type.
  const std::string typed = ui::utf8(cxDBLookupComboBox2->text());
  if (!typed.empty() && typed != current && TypSprzT.isOpen() && TypSprzT.locate("TYPSPRZ", db::Value(typed))) {
    h.edit();
    // The code is stored as the table spells it, not as it was typed.
    h.setField("DSTRANSPOZ", db::Value(TypSprzT.field("TYPSPRZ").asString()));
    h.post();
  }
  // The rules run even when no new type was stored. An unknown code typed in the box is thus
  // replaced by the header's type when the layout is applied.
  cxDBLookupComboBox2PropertiesCloseUp();
}

void DocumentVatSales::cxDBLookupComboBox2PropertiesCloseUp() {
  db::Dataset& h = dowod::HeaderRow();
  // Editing is enabled first and taken away again below if the outcome demands it, so leaving a
  // linked type gives the buttons back.
  side_.EnableLineEditing(true);
  const RegisterAmounts a = dowod::HeaderRegisterAmounts();
  const SalesTypeOutcome o =
      CloseSalesTypeList(h.field("DSTRANSPOZ").asString(), PreviousSalesType, qj.NewDocument != 0, qj.DocGroup, a);

  // Counts the notices already shown. With a restored type and two notices, the first appears
  // before the type is put back and the loop below starts at index 1; without a restore it starts
  // at 0.
  std::size_t shown = 0;
  // A restored outcome must carry at least one notice, since the first is read without a size
  // check.
  if (o.restored) {
    dowod::ShowNotice(o.notices[shown++]);
    h.edit();
    h.setField("DSTRANSPOZ", db::Value(o.type));
    h.post();
  }
  if (o.amounts != a) dowod::SetHeaderRegisterAmounts(a, o.amounts);
  // Only changed amounts are written above; a pair the type assigns is stored even when it stays 0 but was empty.
  if (o.setsOtherNet && h.field("DSPOZOSN").isNull()) dowod::SetHeaderAmount("DSPOZOSN", o.amounts.otherNet);
  if (o.setsOtherVat && h.field("DSPOZOSV").isNull()) dowod::SetHeaderAmount("DSPOZOSV", o.amounts.otherVat);
  dowod::PostHeader();
  // The layout is brought up to date before the remaining notices, so they appear over the final
  // state.
  ApplySalesTypeLayout(o.type, o.domestic, o.items);
  if (!o.editingEnabled) side_.EnableLineEditing(false);
  for (; shown < o.notices.size(); ++shown) dowod::ShowNotice(o.notices[shown]);
  if (o.refocus) cxDBLookupComboBox2->setFocus(Qt::OtherFocusReason);
  side_.ColourSumPanel();
}

void DocumentVatSales::ApplySalesTypeLayout(const std::string& type, bool domestic,
                                            const OtherTransactionItems& items) {
  if (domestic) {
    block_.vatGroup->setCaption(QString::fromUtf8("&6   SPRZEDAŻ VAT ( krajowa )"));
    // Group 70 gets the domestic caption but neither the totals row nor the expanded group.
    if (qj.DocGroup != 70) {
      block_.totalsRow->setVisible(true);
      block_.vatGroup->expand();
    }
  } else {
    block_.vatGroup->setCaption(QString::fromUtf8("6   SPRZEDAŻ VAT"));
    block_.vatGroup->collapse();
  }
  LabNettoSp->setVisible(items.net);
  LabVatSp->setVisible(items.vat);
  cxDBLookupComboBox2->setText(qs(type));
  cxMemo2->setPlainText(qs(salesTypeDescription(TypSprzT, type)));
}

bool DocumentVatSales::cxDBLookupComboBox2KeyDown(const QKeyEvent& key) {
  if (ui::keyModifiers(key) & Qt::AltModifier) return false;  // Alt+Up and Alt+Down open the list
  if (ui::isEnterKey(key)) {
    // Enter goes to the first visible amount and, when the type shows none, straight to the
    // template.
    if (cxDBNettoPoz->isVisible()) cxDBNettoPoz->setFocus(Qt::TabFocusReason);
    else if (cxDBVatPoz->isVisible()) cxDBVatPoz->setFocus(Qt::TabFocusReason);
    else side_.RunTemplate();
    return true;
  }
  // Down skips the amounts even when they are visible.
  if (key.key() == Qt::Key_Down) {
    side_.RunTemplate();
    return true;
  }
  if (key.key() == Qt::Key_Up) {
    // A Qt widget inside a hidden parent counts as not visible, so Up then falls back to the
    // invoice number box.
    if (block_.fourthVat->isVisible()) block_.fourthVat->setFocus(Qt::BacktabFocusReason);
    else side_.InvoiceBox()->setFocus(Qt::BacktabFocusReason);
    return true;
  }
  return false;
}
