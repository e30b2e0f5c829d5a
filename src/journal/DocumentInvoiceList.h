// The list of the month's invoices under the invoice box of the document window's header: the year's invoice
// numbers of the document's group and month, shown on the typed number (or on the last one), left with Enter or
// Esc back to the invoice box and hidden when the focus leaves it.
#pragma once

#include <QObject>

#include "db/dataset.h"

class QWidget;

namespace ui {
class DataGrid;
class DBEdit;
}  // namespace ui

class DocumentInvoiceList : public QObject {
 public:
  // The list (hidden) on `window`, under `invoiceBox` when shown.
  void build(QWidget* window, ui::DBEdit* invoiceBox);
  void connectHandlers();
  // The invoice numbers of the year for the list (groups 1..29).
  void MakeClone();
  // The list of the group and the month under the invoice box, on the typed number or its last row.
  void Show();
  bool isShown() const;
  void Close();

  ui::DataGrid* cxGrid3 = nullptr;   // the invoice list (hidden)
  db::Dataset CloncdsFakt_kontrahT;  // the invoice numbers by Faktura (groups 1..29)
  bool InvoiceListNavClick = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ReturnFromInvoiceList();
  void HideInvoiceList();

  ui::DBEdit* invoiceBox_ = nullptr;
};
