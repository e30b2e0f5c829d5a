// What the document window offers its parts (the header panel, the line editor, the VAT register block, the
// phrase list and the voucher menu): the state of the open document, the flags every box's handlers share, and
// the few moves that reach beyond a part - the totals, the grid's focus, the write of the lines, the template
// button and the boxes another part's keys move to. The window implements it; a part knows no other part.
#pragma once

#include <Qt>
#include <string>

#include "HeaderChecks.h"
#include "VoucherPrintouts.h"

class QWidget;
struct DocumentState;

// The flags the handlers of every part share while the window is open.
struct DocumentWindowFlags {
  bool FieldKeyDown = false;  // a key went down in the focused box
  bool Closing = false;       // the close runs: the exits of the boxes act no more
};

class DocumentWindowSide {
 public:
  virtual ~DocumentWindowSide() = default;

  // The document's state as the close and the handlers keep it, and the flags the parts share.
  virtual DocumentState& State() = 0;
  virtual DocumentWindowFlags& Flags() = 0;

  // The lines' totals computed and shown; the sum panel and the gross total coloured against each other.
  virtual void UpdateDocumentTotals() = 0;
  virtual void ColourSumPanel() = 0;
  // The focus on the posting grid; whether the grid is shown.
  virtual void FocusGrid(Qt::FocusReason reason = Qt::OtherFocusReason) = 0;
  virtual bool GridShown() const = 0;
  // The lines as they stand written with the header, in one write.
  virtual void ApplyLineChanges() = 0;
  // Every line dated with the document's booking date (qj.DocDate) and written with the header.
  virtual void RedateLines() = 0;
  // "&Szablon" / "&Księguj" pressed, and the focus put on that button.
  virtual void RunTemplate() = 0;
  virtual void FocusTemplateButton() = 0;
  // The template, new-line buttons and the line editor enabled or disabled together.
  virtual void EnableLineEditing(bool enabled) = 0;

  // The header's invoice-number and contractor boxes, which the VAT block's keys move back to.
  virtual QWidget* InvoiceBox() const = 0;
  virtual QWidget* ContractorBox() const = 0;
  // The VAT block's box the invoice box's Enter moves to (none: the header description).
  virtual QWidget* VatEntryAfterInvoice() const = 0;
  // The VAT block's box a header check of the close focuses (SalesType, PurchaseType, FirstVat).
  virtual QWidget* VatCheckedBox(HeaderBox box) const = 0;
  // The last box of the header that the Wn box's Up arrow goes back to (the journal when shown, else the
  // description).
  virtual void FocusHeaderEnd() = 0;
  // The header description as typed.
  virtual std::string HeaderDescription() const = 0;
  // The payment date box's date taken into qj.PaymentDate (a blank box clears it).
  virtual void TakePaymentDate() = 0;

  // The save button focused; the template button captioned "&Szablon" again (when shown); the window saved
  // and closed from the grid; the focus to the window's next box.
  virtual void FocusSaveButton() = 0;
  virtual void ResetTemplateButton() = 0;
  virtual void SaveFromGrid() = 0;
  virtual void FocusNextBox() = 0;

  // The names of the current line's Wn and Ma accounts in the status bar (empty: none).
  virtual void ShowLineAccountNames(const std::string& wn, const std::string& ma) = 0;

  // The header and totals part of a voucher the print button fills in.
  virtual VoucherInput VoucherHeader() const = 0;
};
