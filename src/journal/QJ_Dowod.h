// The document window TODowRRH ("QJ-Dowód - Rozrachunki"): one journal document of the data module's current
// header (cdsNotyRejT) with its posting lines (cdsNotyT, the detail of the header), viewed, entered and posted.
//
// The document commands of the main window create it with the main window as owner, show it modally and
// release it. Creating it (FormCreate) fills the date boxes, opens the year parameters, the phrase dictionary and
// the journals, and - for a document that may be edited (EditAllowed) - takes its lines off the account balances
// and writes the renumbered lines together with the header. Showing it (FormShow) lays the window out by
// document group, sets the read-only mode of a posted document and puts the focus. Every way of leaving it (the
// save button "&Zapisz", the close box, Escape) runs the close (FormCloseQuery, then FormClose): the header
// checks may keep it open; otherwise the lines go back on the balances, the posting status is decided and the
// document is written whole (DocumentPosting.h, DocumentWrite.h).
//
// The window is made of parts, each owning its controls (under their component names) and their handlers: the
// header panel (DocumentHeaderPanel.h), the VAT register block with its sales and purchase variants
// (DocumentVatBlock.h), the posting-line editor with the grid (DocumentLineEditor.h), the totals panels
// (DocumentTotalsPanel.h), the print button with its voucher menu (DocumentVoucherMenu.h) and the phrase list
// (DocumentPhrases.h). The parts speak to the window through DocumentWindowSide, which the window implements;
// the window keeps the flow between them (open, show, save, close) and the buttons of that flow.
#pragma once

#include <QPushButton>
#include <QToolButton>
#include <string_view>

#include "DocumentHeaderPanel.h"
#include "DocumentLineEditor.h"
#include "DocumentPhrases.h"
#include "DocumentPosting.h"
#include "DocumentTotalsPanel.h"
#include "DocumentVatBlock.h"
#include "DocumentVoucherMenu.h"
#include "DocumentWindowSide.h"
#include "db/dataset.h"
#include "ui/datagrid.h"
#include "ui/datasource.h"
#include "ui/dbeditors.h"
#include "ui/layoutgroup.h"
#include "ui/listcombo.h"
#include "ui/lookupcombo.h"
#include "ui/modalform.h"
#include "ui/phraselist.h"
#include "ui/statusbar.h"

class QBoxLayout;
class QResizeEvent;

namespace ui {
class KeyNavigation;
class LayoutGroup;
class LayoutItem;
class StatusBar;
}  // namespace ui

// The topic of the online help on documents.
inline constexpr std::string_view HelpTopicDocument = "Dowody.html";

class TODowRRH : public ui::ModalForm, public DocumentState, private DocumentWindowSide {
 public:
  explicit TODowRRH(QWidget* owner = nullptr);
  ~TODowRRH() override;

  // ---- the parts -------------------------------------------------------------------------------------------------
  DocumentPhrases Phrases;       // the phrase list under the description boxes
  DocumentHeaderPanel Header;    // dates, contractor, invoice, description, journal
  DocumentVatBlock VatBlock;     // the VAT register block with its sales and purchase variants
  DocumentLineEditor Lines;      // the line editor and the posting grid
  DocumentTotalsPanel Totals;    // the Wn, Ma and sum panels
  DocumentVoucherMenu Vouchers;  // "&Drukuj" with its voucher menu

  // ---- the window's own controls ---------------------------------------------------------------------------------
  ui::LayoutGroup* LayDopisek = nullptr;  // "Dowód gr. " + the group's caption
  QPushButton* ZapisDow = nullptr;        // "&Zapisz"
  QPushButton* BtnSzabl = nullptr;        // "&Szablon" / "&Księguj"
  ui::LayoutItem* LayImportBZ = nullptr;
  QPushButton* ImportBZ = nullptr;
  QPushButton* HelpBtn = nullptr;       // "&Pomoc  "
  ui::StatusBar* StatusBar1 = nullptr;  // panels "WN" (0) and "MA" (1)
  db::Dataset cdsBZ;                    // the previous year's closing balance while it is imported

  // ---- handlers -------------------------------------------------------------------------------------------------
  // Totals of the lines: DocWnTotal, DocMaTotal, DocBalanced, DocTotal, the panels and their colours.
  void UpdateDocumentTotals() override;
  // "&Zapisz": closes the window; an unbalanced document that may be edited stays open with the warning.
  void ZapisDowClick();
  // "&Pomoc  ": the help topic on documents; the focus returns to the grid.
  void HelpBtnClick();
  // "&Szablon" / "&Księguj": a sales or purchase document without postings yet is filled from a posting template
  // chosen in TOSzablH; the window stays open and the focus goes to the grid or the header description.
  void BtnSzablClick();
  // The import button by group: the opening balance from the previous year's closing balance (0), the statement
  // imports (30, 40, 60); the focus to the grid in any other group.
  void ImportBZClick();
  // The panel and gross-total colour: red when SUMBRUTTO differs from DocTotal.
  bool grossTotalRed() const { return grossRed_; }

 protected:
  void FormCreate() override;
  void FormShow() override;
  bool FormCloseQuery() override;
  void FormClose() override;
  void reject() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // What the parts ask of the window (DocumentWindowSide.h).
  DocumentState& State() override { return *this; }
  DocumentWindowFlags& Flags() override { return flags_; }
  void ColourSumPanel() override;
  void FocusGrid(Qt::FocusReason reason) override { Lines.FocusGrid(reason); }
  bool GridShown() const override;
  void ApplyLineChanges() override { Lines.ApplyLineChanges(); }
  void RedateLines() override { Lines.RedateLines(); }
  void RunTemplate() override { BtnSzablClick(); }
  void FocusTemplateButton() override;
  void EnableLineEditing(bool enabled) override;
  QWidget* InvoiceBox() const override;
  QWidget* ContractorBox() const override;
  QWidget* VatEntryAfterInvoice() const override { return VatBlock.EntryAfterInvoice(); }
  QWidget* VatCheckedBox(HeaderBox box) const override { return VatBlock.CheckedBox(box); }
  void FocusHeaderEnd() override { Header.FocusLastBox(); }
  std::string HeaderDescription() const override;
  void TakePaymentDate() override { Header.TakePaymentDate(); }
  void FocusSaveButton() override;
  void ResetTemplateButton() override;
  void SaveFromGrid() override;
  void FocusNextBox() override { focusNextChild(); }
  void ShowLineAccountNames(const std::string& wn, const std::string& ma) override;
  VoucherInput VoucherHeader() const override;

  void buildButtons(QWidget* parent);
  void buildKeyOrder();
  void connectButtons();
  void OpenYearParameters();
  void OpenPhrasesAndMasks();
  void TakeOffLines();
  void ApplyGroupLayout();
  void ApplyVatLayout();
  // The import items by group and the document's contractor.
  void ApplyContractorAndImportItems();
  void ApplyReadOnlyMode();
  void PlaceFocus();
  void ApplyVatStatusSize();
  CloseContext MakeCloseContext() const;
  void WriteDocument();
  void CloseWindowTables();

  DocumentWindowFlags flags_;
  ui::DataSource headerSource_;
  ui::DataSource lineSource_;
  ui::KeyNavigation* keys_ = nullptr;
  bool grossRed_ = false;
};
