// The header panel of the document window (the left-hand side of its header): the booking date with the payment
// and VAT dates, the contractor with its register, look-up and VAT-status page, the invoice number with the list
// of the month's invoices, the header description with its phrases, and the journal. It owns these controls and
// their handlers, shows the document's dates, contractor and journal when the window opens, and runs the checks
// of the whole header at the close (their rules in HeaderChecks.h). It reaches the rest of the window only
// through DocumentWindowSide.
#pragma once

#include <QObject>
#include <string>

#include "DocumentContractorBox.h"
#include "DocumentInvoiceList.h"
#include "DocumentLayout.h"
#include "HeaderChecks.h"
#include "db/dataset.h"

class DocumentPhrases;
class DocumentWindowSide;
class QBoxLayout;
class QKeyEvent;
class QLabel;
class QToolButton;
class QPushButton;
struct CloseContext;

namespace ui {
class DataGrid;
class DataSource;
class DateEdit;
class DBEdit;
class Edit;
class KeyNavigation;
class LayoutGroup;
class LayoutItem;
class LookupCombo;
class MaskEdit;
}  // namespace ui

class DocumentHeaderPanel : public QObject {
 public:
  DocumentHeaderPanel(DocumentWindowSide& side, DocumentPhrases& phrases)
      : Contractor(side), side_(side), phrases_(phrases) {}

  // The controls on `parent`, the invoice list on `window`; the invoice box bound to `header`.
  void build(QWidget* parent, QWidget* window, ui::DataSource& header);
  // The handlers wired, the boxes' keys taken from `keys`.
  void connectHandlers(ui::KeyNavigation& keys);

  ui::LayoutGroup* LayDaneDokumentu = nullptr;      // dates, contractor and invoice
  ui::LayoutGroup* LayDataKsiegowania = nullptr;    // the booking date
  ui::MaskEdit* cxMaskRok = nullptr;                // year of the booking date (read only)
  ui::MaskEdit* cxMaskEMc = nullptr;                // month of the booking date (read only)
  ui::MaskEdit* cxMaskEdit1 = nullptr;              // day of the booking date, "!99;1; "
  ui::LayoutItem* LayDataWystawienia = nullptr;     // "&2 Data płatności  "
  ui::DateEdit* cxData3 = nullptr;                  // payment date
  ui::LayoutGroup* LayDatyVat = nullptr;            // the VAT date
  ui::DateEdit* cxData2 = nullptr;                  // VAT date
  DocumentContractorBox Contractor;                 // the contractor with its name and address
  ui::LayoutItem* LabFaktura = nullptr;             // invoice number
  ui::DBEdit* cxDBDFAKTZ = nullptr;                 // DFAKTZ
  QToolButton* FakturyBtn = nullptr;                // the list of the month's invoices
  DocumentInvoiceList Invoices;                     // the month's invoices under the invoice box (hidden)
  ui::LayoutItem* LayDopisz = nullptr;              // the header description
  ui::Edit* edtSlowka = nullptr;                    // TEKST
  QPushButton* BtnOpis = nullptr;                   // adds the header description to the phrases
  ui::LayoutGroup* LayDziennik = nullptr;           // the journal
  ui::LookupCombo* cxDBLookupComboBoxDz = nullptr;  // TRANSR, list of Dzienniqj.db

  // ---- opening and showing ------------------------------------------------------------------------------------
  // The booking date's boxes, the VAT and payment dates of the document (qj); the caption's month in DocMonth.
  void ShowDates();
  // The header description of the header row in its box.
  void ShowHeaderDescription();
  // The year's journals under the journal box, the document's journal chosen (a new document takes qj's).
  void OpenJournals();
  // The header's part of the layout by group: the contractor's caption, the invoice box, the register dates.
  void ApplyGroupLayout(int group, DocumentLayoutKind kind);
  // The boxes of the header locked (a linked document); read-only mode of a posted document.
  void LockDates();
  void ApplyReadOnlyMode();
  // The first box of the header a document still lacks, focused; false when the header is complete.
  bool FocusFirstMissing();
  // The header description, the VAT and the payment date as the close writes them.
  void FillCloseContext(CloseContext& c) const;
  // The tables the header opened, closed.
  void CloseTables();

  // ---- handlers -------------------------------------------------------------------------------------------------
  // The focus on the journal box when shown, else on the header description.
  void FocusLastBox();
  // The payment date box's date taken into qj.PaymentDate (a blank box clears it).
  void TakePaymentDate();
  // The close's checks of the required data and of the whole header (editable documents only): refusals set
  // CloseRefused, focus their box and show their warning; true when the window may close.
  bool CheckBeforeClose();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildHeaderDates();
  void buildInvoiceBox(QWidget* window, ui::DataSource& header);
  void buildHeaderDescription(QWidget* parent, QBoxLayout* box);
  void buildJournalBox(QWidget* parent, QBoxLayout* box);
  bool boxEvent(QObject* watched, QEvent* event);
  bool descriptionEvent(QEvent* event);
  void BookingDayExit();
  bool DateBoxKeyDown(ui::DateEdit& box, const QKeyEvent& key);
  void InvoiceExit();
  bool InvoiceKeyDown(const QKeyEvent& key);
  bool JournalKeyDown(const QKeyEvent& key);
  void HeaderDescriptionEnter();
  void HeaderDescriptionExit();
  bool HeaderDescriptionKeyDown(const QKeyEvent& key);
  HeaderValues ReadHeaderValues() const;
  QWidget* HeaderBoxWidget(HeaderBox box) const;
  void ValidateDocumentHeader();

  DocumentWindowSide& side_;
  DocumentPhrases& phrases_;
  ui::KeyNavigation* keys_ = nullptr;
};
