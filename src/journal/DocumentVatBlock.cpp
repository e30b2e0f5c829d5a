// The VAT register block of the document window, built from its tables: the rate slots, the totals row, the
// sales note, the sales and purchase type groups and the other transactions' amounts.
#include "DocumentVatBlock.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <iterator>

#include "DocumentControls.h"
#include "ui/datagrid.h"
#include "ui/dbeditors.h"
#include "ui/focushighlight.h"
#include "ui/layoutgroup.h"
#include "ui/listcombo.h"
#include "ui/lookupcombo.h"

// The control makers shared with the window (DocumentControls.h).
using namespace dowod;

namespace {

// An amount box of the block: its member, component name and header field, and the caption that names it in
// the message about a text that is no amount.
struct AmountBox {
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
  AmountBox vat;
  ui::Edit* DocumentVatBlock::*rate;
  const char* rateName;
  SlotRow kind;
  const char* rowCaption;
};

using B = DocumentVatBlock;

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

constexpr TotalBox TotalBoxes[] = {
    {{&B::cxDBNettoSum, "cxDBNettoSum", "SUMNETTO", "NETTO"}, "LayRazemNetto"},
    {{&B::cxDBVatSum, "cxDBVatSum", "SUMVAT", "VAT"}, "LayRazemVat"},
    {{&B::cxDBSumBrutto, "cxDBSumBrutto", "SUMBRUTTO", "BRUTTO"}, "LayRazemBrutto"},
};

// The other transactions' amounts of a sale, each in its hidden item.
struct OtherAmount {
  AmountBox box;
  ui::LayoutItem* DocumentVatBlock::*item;
  const char* itemName;
  const char* itemCaption;
};

constexpr OtherAmount OtherAmounts[] = {
    {{&B::cxDBNettoPoz, "cxDBNettoPoz", "DSPOZOSN", "Netto transakcji pozostałych"},
     &B::LabNettoSp,
     "LabNettoSp",
     "Netto"},
    {{&B::cxDBVatPoz, "cxDBVatPoz", "DSPOZOSV", "VAT transakcji pozostałych"}, &B::LabVatSp, "LabVatSp", "VAT"},
};

// A type group (the sales type of a sale, the purchase type of a purchase): a collapsible group, hidden until
// the layout by group shows it, with the type's list box and the read-only description of the type chosen.
struct TypeGroup {
  ui::LayoutGroup* DocumentVatBlock::*group;
  const char* groupName;
  const char* caption;
  ui::LookupCombo* DocumentVatBlock::*list;
  const char* listName;
  int width;
  const char* hint;
  const char* codeField;  // the list's columns: the code, then the description (OPIS)
  const char* codeHead;
  int codeWidth;
  int descriptionWidth;
  int dropDownRows;
  int listWidth;
  QPlainTextEdit* DocumentVatBlock::*memo;
  const char* memoName;
  const char* itemName;
};

constexpr TypeGroup SalesTypeGroup = {
    .group = &B::ScrollSprz,
    .groupName = "ScrollSprz",
    .caption = "&7   TRANSAKCJE POZOSTAŁE (IMP,IMPa,DTUn..)",
    .list = &B::cxDBLookupComboBox2,
    .listName = "cxDBLookupComboBox2",
    .width = 90,
    .hint = "Typ rozliczenia transakcji sprzedaży. ",
    .codeField = "TYPSPRZ",
    .codeHead = "Typ sprz.",
    .codeWidth = 70,
    .descriptionWidth = 660,
    .dropDownRows = 15,
    .listWidth = 750,
    .memo = &B::cxMemo2,
    .memoName = "cxMemo2",
    .itemName = "LayTypSprzedazy",
};

constexpr TypeGroup PurchaseTypeGroup = {
    .group = &B::ScrollZak,
    .groupName = "ScrollZak",
    .caption = "&7   RODZAJ ZAKUPU - odliczenie VAT",
    .list = &B::cxDBLookupComboBox1,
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
    .memo = &B::cxMemo1,
    .memoName = "cxMemo1",
    .itemName = "LayTypZakupu",
};

// An amount box of the block, stored in its member: right-aligned, an amount only (a correction may be
// negative).
ui::DBEdit* amountEdit(DocumentVatBlock& block, QWidget* parent, ui::DataSource& source, const AmountBox& spec) {
  ui::DBEdit* e = boundEdit(parent, spec.name, source, spec.field, 110);
  e->setAlignment(Qt::AlignRight);
  e->setKeyFilter(ui::KeyFilter::Amount);
  e->setAccessibleName(QString::fromUtf8(spec.caption));
  block.*spec.box = e;
  return e;
}

// The year's rate beside a slot (disabled), stored in its member.
ui::Edit* rateBox(DocumentVatBlock& block, QWidget* parent, const RateSlot& slot) {
  auto* e = named(new ui::Edit(parent), slot.rateName);
  e->setFixedWidth(44);
  e->setAlignment(Qt::AlignRight);
  e->setEnabled(false);
  block.*slot.rate = e;
  return e;
}

// The group of `spec` on `parent` with its list box and description; returns the item holding them.
ui::LayoutItem* buildTypeGroup(DocumentVatBlock& block, QWidget* parent, const TypeGroup& spec) {
  auto* group = named(new ui::LayoutGroup(QString::fromUtf8(spec.caption), parent), spec.groupName);
  group->setCollapsible(true);
  group->setVisible(false);
  auto* list = named(new ui::LookupCombo(group), spec.listName);
  list->setFixedWidth(spec.width);
  list->setKeyField(spec.codeField);
  list->setListColumns({ui::GridColumn(spec.codeField, spec.codeHead, spec.codeWidth),
                        ui::GridColumn("OPIS", "Opis", spec.descriptionWidth)});
  list->setDropDownRows(spec.dropDownRows);
  list->setListWidth(spec.listWidth);
  list->setToolTip(QString::fromUtf8(spec.hint));
  ui::installFocusHighlight(list);
  auto* memo = named(new QPlainTextEdit(group), spec.memoName);
  memo->setReadOnly(true);
  memo->setFixedHeight(44);
  memo->setFocusPolicy(Qt::NoFocus);
  block.*spec.group = group;
  block.*spec.list = list;
  block.*spec.memo = memo;
  return group->addItem(spec.itemName, QString::fromUtf8("Typ"), controlRow(group, {list, memo}, 1));
}

}  // namespace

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
  buildSalesType(header);
  buildPurchaseType();
  buildCarCostShare();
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
    if (slot.vat.box) {
      net->setToolTip(netHint);
      amountEdit(*this, slotGrid, header, slot.vat)->setToolTip(vatHint);
    }
    rateBox(*this, slotGrid, slot);
    placeRateSlot(slotGrid, grid, row);
  }
  grid->setColumnStretch(4, 1);
  LayGrVat->addWidget(slotGrid);
}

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
    LayNKUP = named(new ui::LayoutItem("NKUP", new QWidget(slotGrid), slotGrid), "LayNKUP");
    LayNKUP->setVisible(false);
    grid->addWidget(LayNKUP, row, 3);
  }
}

void DocumentVatBlock::placeFirstSlot(QWidget* slotGrid, QGridLayout* grid, int row) {
  LayNetto22 = named(new ui::LayoutItem("Netto", cxDBNetto22, slotGrid, Qt::Vertical), "LayNetto22");
  LayVAT22 = named(new ui::LayoutItem("VAT", cxDBVat22, slotGrid, Qt::Vertical), "LayVAT22");
  grid->addWidget(LayNetto22, row, 1);
  grid->addWidget(named(new ui::LayoutItem("%", cxStawkaVat22, slotGrid, Qt::Vertical), "LayStawkaVat22"), row, 2);
  grid->addWidget(LayVAT22, row, 3);
}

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
  for (const TotalBox& t : TotalBoxes) amountEdit(*this, LayRazemVAT, header, t.box)->setEnabled(false);
  for (const TotalBox& t : TotalBoxes) LayRazemVAT->addItem(t.itemName, t.box.caption, this->*t.box.box);
  LayRazemVAT->contentLayout()->addStretch(1);
  LayGrVat->addWidget(LayRazemVAT);
}

// The sales note: its amount alone.
void DocumentVatBlock::buildSalesNote(ui::DataSource& header) {
  PanGr70 = plainGroup(PanVat, "PanGr70");
  PanGr70->setVisible(false);
  amountEdit(*this, PanGr70, header, {&B::cxDBNetto00Zw2, "cxDBNetto00Zw2", "D1NETTOZW", "Kwota noty"});
  LabNotaSprz = PanGr70->addItem("LabNotaSprz", QString::fromUtf8("&4 Kwota noty "), cxDBNetto00Zw2);
  LabNotaSprz->setVisible(false);
  PanVat->addWidget(PanGr70);
}

// The sales type and the other transactions' amounts of a sale.
void DocumentVatBlock::buildSalesType(ui::DataSource& header) {
  buildTypeGroup(*this, LayDaneVAT, SalesTypeGroup);
  auto* otherAmounts = new QWidget(ScrollSprz);
  auto* otherRow = new QHBoxLayout(otherAmounts);
  otherRow->setContentsMargins(0, 0, 0, 0);
  for (const OtherAmount& a : OtherAmounts) amountEdit(*this, otherAmounts, header, a.box);
  for (const OtherAmount& a : OtherAmounts) {
    ui::LayoutItem* item = named(new ui::LayoutItem(a.itemCaption, this->*a.box.box, otherAmounts), a.itemName);
    item->setVisible(false);
    otherRow->addWidget(item);
    this->*a.item = item;
  }
  otherRow->addStretch(1);
  ScrollSprz->addWidget(otherAmounts);
  LayDaneVAT->addWidget(ScrollSprz);
}

void DocumentVatBlock::buildPurchaseType() {
  LayTypZakupu = buildTypeGroup(*this, LayDaneVAT, PurchaseTypeGroup);
  LayDaneVAT->addWidget(ScrollZak);
}

// The car cost share of group 22.
void DocumentVatBlock::buildCarCostShare() {
  LayProcKosztow =
      named(new ui::LayoutGroup(QString::fromUtf8("Procent kosztów - samochód osobowy 20% - 75% - 100%"), LayDaneVAT),
            "LayProcKosztow");
  LayProcKosztow->setVisible(false);
  cxComboBox1 = named(new ui::ListCombo(LayProcKosztow), "cxComboBox1");
  LayProcKosztow->addWidget(cxComboBox1);
  LayDaneVAT->addWidget(LayProcKosztow);
}
