// The sales variant of the document window's VAT register block: the sales type with its list (the year's
// Typ_sprzedaz table of SYSTEM) and its description, and the other transactions' net and VAT. It owns these
// controls and their handlers - the type list's closing with the type's rules on the amounts and the layout, the
// keys of the type box, the exits of the two amounts - with the rules in VatRegister.h and TypeTables.h. The block
// builds it into its group and names the few of its own controls the type's layout changes.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "db/table.h"

class DocumentWindowSide;
class QKeyEvent;
class QPlainTextEdit;
class QWidget;
struct OtherTransactionItems;

namespace ui {
class DataSource;
class DBEdit;
class KeyNavigation;
class LayoutGroup;
class LayoutItem;
class LookupCombo;
}  // namespace ui

class DocumentVatSales : public QObject {
 public:
  explicit DocumentVatSales(DocumentWindowSide& side);

  // The block's controls the sales type shows or captions: the VAT group, its totals row, the fourth VAT box (the
  // type box's Up arrow goes back to it).
  struct BlockControls {
    ui::LayoutGroup* vatGroup = nullptr;
    ui::LayoutGroup* totalsRow = nullptr;
    ui::DBEdit* fourthVat = nullptr;
  };

  // The group added to `parent`, its amounts bound to `header`.
  void build(ui::LayoutGroup* parent, ui::DataSource& header);
  // The handlers wired; the keys of its boxes taken from `keys`.
  void connectHandlers(ui::KeyNavigation& keys, const BlockControls& block);
  // The amount boxes the focus enters (their exits act on an entry only) and the entry they report back.
  void setEntryTaker(std::function<bool(QWidget*)> takeEntry) { takeEntry_ = std::move(takeEntry); }

  ui::LayoutGroup* ScrollSprz = nullptr;           // other transactions of a sale
  ui::LookupCombo* cxDBLookupComboBox2 = nullptr;  // DSTRANSPOZ over TypSprzT
  QPlainTextEdit* cxMemo2 = nullptr;
  ui::LayoutItem* LabNettoSp = nullptr;
  ui::DBEdit* cxDBNettoPoz = nullptr;  // DSPOZOSN
  ui::LayoutItem* LabVatSp = nullptr;
  ui::DBEdit* cxDBVatPoz = nullptr;  // DSPOZOSV
  db::Table TypSprzT;                // the sales type table of SYSTEM

  // The layout of a sale when the window is shown: the type table opened under the list, the VAT group by type,
  // the other-transactions items; a sale linked to a purchase locks the editing (true: the header is to be
  // locked as well).
  bool ApplyLayout(int group);
  // The sales type list: opening keeps the type, closing applies the type's rules to the amounts and layout.
  void cxDBLookupComboBox2PropertiesInitPopup();
  void cxDBLookupComboBox2PropertiesCloseUp();
  // The keys of the two amounts (Up goes back within the group); true when the key was used.
  bool AmountKeyDown(ui::DBEdit& box, const QKeyEvent& key);
  void Close();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SalesListClosed();
  bool cxDBLookupComboBox2KeyDown(const QKeyEvent& key);
  void ApplySalesTypeLayout(const std::string& type, bool domestic, const OtherTransactionItems& items);
  void cxDBNettoPozExit();
  void cxDBVatPozExit();

  DocumentWindowSide& side_;
  BlockControls block_;
  std::function<bool(QWidget*)> takeEntry_;
  std::string PreviousSalesType;  // DSTRANSPOZ when the sales type list was opened
};
