// The purchase variant of the document window's VAT register block: the purchase type with its list (the year's
// Typ_Zakupy table of SYSTEM) and its description, the car cost share of group 22, and the split of the nets in
// groups 22, 23, 26 and 27 - the warning on entering the first net, the split on leaving a net box with its
// report, and question Q on a changed net. It owns these controls and their handlers, with the rules in
// PurchaseTypes.h and VatSplit.h; the block builds it into its group, names the few of its own controls the
// purchase type changes, and calls the split where its net exits differ for these groups.
#pragma once

#include <QObject>
#include <string>

#include "VatSplit.h"
#include "db/table.h"

class DocumentWindowSide;
class QKeyEvent;
class QPlainTextEdit;
class QWidget;

namespace ui {
class DBEdit;
class KeyNavigation;
class LayoutGroup;
class LayoutItem;
class ListCombo;
class LookupCombo;
}  // namespace ui

class DocumentVatPurchases : public QObject {
 public:
  explicit DocumentVatPurchases(DocumentWindowSide& side);

  // The block's controls the purchase type focuses or captions: the first slot's boxes and captions, and the
  // fourth VAT box (the type box's Up arrow goes back to it).
  struct BlockControls {
    ui::DBEdit* firstNet = nullptr;
    ui::DBEdit* firstVat = nullptr;
    ui::LayoutItem* firstNetCaption = nullptr;
    ui::LayoutItem* firstVatCaption = nullptr;
    ui::DBEdit* fourthVat = nullptr;
  };

  // The purchase type group and the cost share added to `parent`.
  void build(ui::LayoutGroup* parent);
  // The handlers wired; the keys of its boxes taken from `keys`.
  void connectHandlers(ui::KeyNavigation& keys, const BlockControls& block);

  ui::LayoutGroup* ScrollZak = nullptr;  // purchase type
  ui::LayoutItem* LayTypZakupu = nullptr;
  ui::LookupCombo* cxDBLookupComboBox1 = nullptr;  // DZTYP over TypZakT
  QPlainTextEdit* cxMemo1 = nullptr;
  ui::LayoutGroup* LayProcKosztow = nullptr;  // "Procent kosztów - samochód osobowy 20% - 75% - 100%"
  ui::ListCombo* cxComboBox1 = nullptr;
  db::Table TypZakT;  // the purchase type table of SYSTEM
  // Net + full VAT of each rate slot at its last split in group 22 or 26 (SlotGross22 .. SlotGross03); cleared
  // whenever a document is shown and whenever its amounts are emptied.
  SlotGrosses SlotGross{};

  // The cost share items of group 22 (from 2019) and the split's state of the document shown.
  void ApplyGroupLayout(int group);
  // The layout of a purchase when the window is shown: the type table under the list, the type shown; a type
  // from 5 on takes the editing away. True when the document is a purchase linked to a sale (its header locked).
  bool ApplyLayout(int group);
  // The cost-share list closed on a choice: CarCostChoice and the program-wide CarCostShare follow it.
  void cxComboBox1PropertiesCloseUp();
  // The purchase type list's closing: the editing buttons enabled, the type's description shown, its rules run.
  void cxDBLookupComboBox1PropertiesCloseUp();
  // The rules of the purchase type just chosen (its questions, the correction codes, the first slot's captions,
  // the focus); true when they changed the type, whose description is then to be shown again.
  bool ApplyPurchaseTypeRules();
  // Entering the first net box of a split group with an empty first VAT: the cost share of group 22 and the
  // warning on how the split works.
  void ShowSplitEntryWarning();
  // Leaving net box `slot` (rate `rate`, entered with `netOnEnter`) of a split group, after the two-decimal check:
  // the split of a first entry with its report, or question Q on a changed net.
  void SplitNetOfSlot(int slot, double rate, double netOnEnter, ui::DBEdit& netBox);
  // The regime of the split for the document shown.
  SplitContext CurrentSplitContext() const;
  void Close();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildCarCostShare(ui::LayoutGroup* parent);
  bool cxComboBox1KeyDown(const QKeyEvent& key);
  bool cxDBLookupComboBox1KeyDown(const QKeyEvent& key);
  void PurchaseListClosed();
  void ShowPurchaseType();

  DocumentWindowSide& side_;
  BlockControls block_;
};
