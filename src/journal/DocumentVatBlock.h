// The VAT register block of the document window (the right-hand side of its header): the amounts by rate with
// the year's rates beside them and the totals row, the sales note's amount, and the two variants of the type
// group - the sales type with the other transactions for sales, the purchase type with the car cost share for
// purchases. Every control carries its component name and starts as the window's layout by group expects it
// (QJ_DowodVat.cpp shows the variant of the document's group).
//
// The window owns the block and builds it once on the side it gives; the block binds its amount boxes to the
// header source it is given and knows nothing else of the window. The window's handlers (QJ_DowodVat.cpp,
// QJ_DowodZakup.cpp) reach the controls under their component names.
#pragma once

class QGridLayout;
class QPlainTextEdit;
class QWidget;

namespace ui {
class DataSource;
class DBEdit;
class Edit;
class LayoutGroup;
class LayoutItem;
class ListCombo;
class LookupCombo;
}  // namespace ui

class DocumentVatBlock {
 public:
  // The block's controls on `parent`, its amount boxes bound to the fields of `header`.
  void build(QWidget* parent, ui::DataSource& header);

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
  ui::LayoutGroup* PanGr70 = nullptr;              // the sales note
  ui::LayoutItem* LabNotaSprz = nullptr;           // "&4 Kwota noty "
  ui::DBEdit* cxDBNetto00Zw2 = nullptr;            // D1NETTOZW of a note
  ui::LayoutGroup* ScrollSprz = nullptr;           // other transactions of a sale
  ui::LookupCombo* cxDBLookupComboBox2 = nullptr;  // DSTRANSPOZ over TypSprzT
  QPlainTextEdit* cxMemo2 = nullptr;
  ui::LayoutItem* LabNettoSp = nullptr;
  ui::DBEdit* cxDBNettoPoz = nullptr;  // DSPOZOSN
  ui::LayoutItem* LabVatSp = nullptr;
  ui::DBEdit* cxDBVatPoz = nullptr;      // DSPOZOSV
  ui::LayoutGroup* ScrollZak = nullptr;  // purchase type
  ui::LayoutItem* LayTypZakupu = nullptr;
  ui::LookupCombo* cxDBLookupComboBox1 = nullptr;  // DZTYP over TypZakT
  QPlainTextEdit* cxMemo1 = nullptr;
  ui::LayoutGroup* LayProcKosztow = nullptr;  // "Procent kosztów - samochód osobowy 20% - 75% - 100%"
  ui::ListCombo* cxComboBox1 = nullptr;

 private:
  void buildRateSlots(ui::DataSource& header);
  void placeRateSlot(QWidget* slotGrid, QGridLayout* grid, int row);
  void placeFirstSlot(QWidget* slotGrid, QGridLayout* grid, int row);
  void placePurchaseSlot(QWidget* slotGrid, QGridLayout* grid, int row);
  void buildTotals(ui::DataSource& header);
  void buildSalesNote(ui::DataSource& header);
  void buildSalesType(ui::DataSource& header);
  void buildPurchaseType();
  void buildCarCostShare();
};
