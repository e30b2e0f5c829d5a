// The VAT register block of the document window (the right-hand side of its header): the amounts by rate with
// the year's rates beside them and the totals row, the sales note's amount, and the two variants of the type
// group - the sales type with the other transactions for sales (DocumentVatSales.h), the purchase type with the
// car cost share and the split of the nets for purchases (DocumentVatPurchases.h). Every control carries its
// component name and starts as the window's layout by group expects it.
//
// The block owns its controls and their handlers: the enter and exit handlers of the amount boxes (the VAT of a
// net, the checks and their messages, the focus after the last VAT box, the totals colour), the keys of the
// thirteen amount boxes, and the layout it gets when the window is shown (the first slot's captions, the type
// tables and their lists, the window size by VAT status). The rules live in VatRegister.h and TypeTables.h; the
// block reaches the rest of the window only through DocumentWindowSide.
#pragma once

#include <QObject>
#include <vector>

#include "DocumentLayout.h"
#include "DocumentVatSales.h"
#include "DocumentVatPurchases.h"
#include "HeaderChecks.h"

class DocumentWindowSide;
class QGridLayout;
class QKeyEvent;
class QPlainTextEdit;
class QWidget;

namespace db {
class Table;
}

namespace ui {
class DataSource;
class DBEdit;
class Edit;
class KeyNavigation;
class LayoutGroup;
class LayoutItem;
class ListCombo;
class LookupCombo;
}  // namespace ui

// What the VAT layout of a shown document asks of the rest of the window.
struct VatLayoutEffects {
  bool showVatDate = false;         // the VAT date of the header shown
  bool hideTemplateButton = false;  // a group without a VAT register hides the template button
  bool gridFitsWidth = false;       // the sales note's grid shares its width
  bool lockHeader = false;          // a linked document: the header's dates and data locked
};

class DocumentVatBlock : public QObject {
 public:
  explicit DocumentVatBlock(DocumentWindowSide& side) : Sales(side), Purchases(side), side_(side) {}

  // The block's controls on `parent`, its amount boxes bound to the fields of `header`.
  void build(QWidget* parent, ui::DataSource& header);
  // The handlers wired; the keys of the amount boxes taken from `keys`.
  void connectHandlers(ui::KeyNavigation& keys);

  ui::LayoutGroup* LayDaneVAT = nullptr;  // the VAT data
  ui::LayoutGroup* PanVat = nullptr;      // the amounts by rate
  ui::LayoutGroup* LayGrVat = nullptr;    // "6 Dane Vat"
  ui::LayoutItem* LayNetto22 = nullptr;   // caption of the first slot's net
  ui::LayoutItem* LayVAT22 = nullptr;     // caption of the first slot's VAT
  ui::DBEdit* cxDBNetto22 = nullptr;
  ui::DBEdit* cxDBVat22 = nullptr;
  ui::DBEdit* cxDBNetto07 = nullptr;
  ui::DBEdit* cxDBVat07 = nullptr;
  ui::LayoutGroup* LayDyst1 = nullptr;  // the third slot ("RR"), purchases only
  ui::LayoutItem* LayOpisVat05 = nullptr;
  ui::LayoutItem* LayStawkaVat05 = nullptr;
  ui::LayoutItem* LaycxDBNetto05 = nullptr;
  ui::LayoutItem* LaycxDBVat05 = nullptr;
  ui::DBEdit* cxDBNetto05 = nullptr;
  ui::DBEdit* cxDBVat05 = nullptr;
  ui::DBEdit* cxDBNetto03 = nullptr;
  ui::DBEdit* cxDBVat03 = nullptr;
  ui::DBEdit* cxDBNetto00 = nullptr;
  ui::DBEdit* cxDBNetto00Zw = nullptr;
  ui::LayoutGroup* LayRazemVAT = nullptr;  // the totals row
  ui::DBEdit* cxDBNettoSum = nullptr;      // SUMNETTO, SUMVAT, SUMBRUTTO (disabled)
  ui::DBEdit* cxDBVatSum = nullptr;
  ui::DBEdit* cxDBSumBrutto = nullptr;
  ui::LayoutItem* LayNKUP = nullptr;  // "NKUP" (group 22 from 2019)
  ui::Edit* cxStawkaVat22 = nullptr;  // the year's rates beside the slots (disabled)
  ui::Edit* cxStawkaVat07 = nullptr;
  ui::Edit* cxStawkaVat05 = nullptr;
  ui::Edit* cxStawkaVat03 = nullptr;
  ui::Edit* cxStawkaVat00 = nullptr;
  ui::Edit* cxStawkaVatZW = nullptr;
  ui::LayoutGroup* PanGr70 = nullptr;     // the sales note
  ui::LayoutItem* LabNotaSprz = nullptr;  // "&4 Kwota noty "
  ui::DBEdit* cxDBNetto00Zw2 = nullptr;   // D1NETTOZW of a note
  DocumentVatSales Sales;                 // the sales type and the other transactions
  DocumentVatPurchases Purchases;         // the purchase type, the cost share and the split

  // ---- showing ---------------------------------------------------------------------------------------------------
  // The year's rates beside the slots, from the year parameters' row of `param`.
  void ShowYearRates(db::Table& param);
  // The block's part of the layout by group: the panels of the kind, the cost share of group 22.
  void ApplyGroupLayout(int group, const DocumentGroupLayout& layout);
  // The first slot's captions, the VAT panels, the type tables and the layout by type.
  VatLayoutEffects ApplyVatLayout();
  // The type groups hidden by the window size of the VAT status.
  void ApplyVatStatus(bool hideSalesType, bool hidePurchaseType);
  // The read-only mode of a posted document.
  void ApplyReadOnlyMode();
  // The gross total red or black.
  void ShowGrossTotalRed(bool red);
  // The box the header's invoice box moves on to (none: the header description); the box a header check focuses.
  QWidget* EntryAfterInvoice() const;
  QWidget* CheckedBox(HeaderBox box) const;
  void Close();

  // The four rate slots' boxes (0 first rate .. 3 fourth rate).
  ui::DBEdit* NetBox(int slot) const;
  ui::DBEdit* VatBox(int slot) const;
  bool LeftByUpArrow = false;  // an Up arrow left a box of the block (cleared entering the fourth VAT box)

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildRateSlots(ui::DataSource& header);
  void placeRateSlot(QWidget* slotGrid, QGridLayout* grid, int row);
  void placeFirstSlot(QWidget* slotGrid, QGridLayout* grid, int row);
  void placePurchaseSlot(QWidget* slotGrid, QGridLayout* grid, int row);
  void buildTotals(ui::DataSource& header);
  void buildSalesNote(ui::DataSource& header);
  std::vector<ui::DBEdit*> AmountBoxes() const;
  // The exits act only on a box the focus entered (a box the focus passed while a message was shown was never
  // typed in); true for the box entered last, which then counts as left.
  bool TakeEntry(QWidget* box);
  void NetEnter(int slot, bool byUser);
  void NetExit(int slot);
  void ApplyOrdinaryNetExit(int slot);
  void VatExit(int slot);
  void MoveOnFromFourthVat();
  void ZeroOrExemptExit(ui::DBEdit& box, const char* field);
  bool AmountKeyDown(ui::DBEdit& box, const QKeyEvent& key);
  double SlotRate(int slot) const;

  DocumentWindowSide& side_;
  ui::KeyNavigation* keys_ = nullptr;
  double NetOnEnter = 0;           // the slot's net when its box was entered
  QWidget* enteredBox_ = nullptr;  // the amount box of the block the focus entered last
};
