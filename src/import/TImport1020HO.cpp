// The invoice staging window and its document creation.
#include "TImport1020HO.h"

#include <QTreeView>

#include "CompanyYear.h"
#include "InvoiceDocuments.h"
#include "JournalView.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "TImpObrob1020HO.h"
#include "db/error.h"
#include "qjTyp.h"
#include "sys/paths.h"
#include "ui/application.h"
#include "ui/busy.h"
#include "ui/qtext.h"

using ui::qs;
namespace invoiceTexts = imports::InvoiceDocumentTexts;

// The group is copied when the window is created. The converter window opened from here does not
// get this copy: it reads qj.DocGroup itself.
TImport1020HO::TImport1020HO(QWidget* owner)
    : StagingListForm(ListLayout{"TImport1020HO", "Import dokumentów sprzedaży", "&Czytaj plik *.CSV",
                                 "Zaznacz   &Wszystko", imports::InvoiceStagingColumns(), "Nazwa1"},
                      owner),
      group_(qj.DocGroup) {
  cxOKBtn->setText(qs("&Importuj dowody"));
  cxOKBtn->setToolTip(qs("Utwórz dowody z zaznaczonych faktur"));
}

void TImport1020HO::OpenList() { imports::OpenInvoiceStagingList(ListT, qj.CompanyFolder); }

std::string TImport1020HO::ListFileName() const { return imports::InvoiceStagingTableName; }

void TImport1020HO::FormShow() {
  setWindowTitle(qs(invoiceTexts::Caption(qj.SystemCaption, group_, qj.YearText, qj.CompanyCaption)));
  StagingListForm::FormShow();
}

// Shared by reading and document creation, which both close the list first. The grid gets the
// dataset only after a successful opening; on false the callers must not touch ListT.
bool TImport1020HO::ReopenList() {
  try {
    OpenList();
  } catch (const db::Error& e) {
    ListFailed(e);
    return false;
  }
  cxGridKontaPrT->setDataset(&ListT);
  return true;
}

// ---- reading ----------------------------------------------------------------------------------------------------

void TImport1020HO::ZrobImportBtnClick() {
  // The mark being edited is posted while the list is still open. Then the grid and the table let
  // go of the file, because the converter's export makes it anew.
  PostPendingMark();
  cxGridKontaPrT->setDataset(nullptr);
  ListT.close();
  {
    // The inner block destroys the converter before the list is opened again. A converter that
    // already carries mrCancel after its creation is not shown at all.
    auto converter = ui::create<TImpObrob1020HO>(this);
    if (converter->modalResult() != ui::mrCancel) ui::host().showModal(*converter);
  }
  // Needed after a cancelled reading too, since the grid has had no dataset since the start of
  // this method.
  if (!ReopenList()) return;
  AfterReading();
  if (ListT.isEmpty()) {
    OdznaczBtn->setEnabled(false);
    cxOKBtn->setEnabled(false);
    UsunPozBut->setEnabled(false);
  }
}

// ---- document creation ------------------------------------------------------------------------------------------

void TImport1020HO::CreateDocuments() {
  // The marked invoices are copied out first, because the list is closed before the documents are
  // written.
  const std::vector<imports::StagedInvoice> marked = imports::MarkedInvoices(ListT);
  const imports::InvoiceRunPlace place{qj.CompanyFolder, YearFolderPath(),  qj.YearText,
                                       qj.MonthText,     qj.CurrentYear,    qj.CurrentMonth,
                                       qj.NumberingMode, qj.OperatorSymbol, group_};
  // Filled by position, so the order has to match InvoiceRunState. The run moves these copies, and
  // they are carried back into qj at the end.
  imports::InvoiceRunState state{qj.NrlpCounter,      qj.NrlpDataCounter, qj.PostingIdCounter, qj.RegisterCounter,
                                 qj.LastLineNo,       qj.InputText,       qj.DocDate,          qj.DocNumber,
                                 qj.ContractorSymbol, qj.DocumentCreated};
  // The run asks and warns through these two callbacks, which keeps the message windows on this
  // side.
  const imports::InvoiceRunPrompts prompts{
      [](const std::string& caption, const std::string& text) { return AskYesNo(caption, text, ui::Icon::Warning); },
      [](const std::string& caption, const std::string& text) { ShowWarning(caption, text); }};
  db::Dataset& headers = DM->cdsNotyRejT;
  // Every header of the year is looked at for a number in use.
  if (headers.isOpen()) headers.setFiltered(false);
  // The list file is written together with the documents: the window lets go of it meanwhile.
  cxGridKontaPrT->setDataset(nullptr);
  ListT.close();
  try {
    // Declared inside the try, so the busy cursor is gone before the catch shows its warning.
    ui::BusyCursor busy;
    imports::CreateInvoiceDocuments(marked, place, state,
                                    imports::InvoiceRunDatasets{headers, DM->cdsNotyT, DM->cdsFakt_kontrahT}, prompts);
  } catch (const db::Error& e) {
    ShowWarning("Uwaga !", invoiceTexts::WriteFailed(e.what(), e.tableFile()));
  }
  // Reached after a failed run as well, with the values the call left in state.
  qj.NrlpCounter = state.nrlpCounter;
  qj.NrlpDataCounter = state.nrlpDataCounter;
  qj.PostingIdCounter = state.postingIdCounter;
  qj.RegisterCounter = state.registerCounter;
  qj.LastLineNo = state.lastLineNo;
  qj.InputText = state.inputText;
  qj.DocDate = state.docDate;
  qj.DocNumber = state.docNumber;
  qj.ContractorSymbol = state.contractorSymbol;
  qj.DocumentCreated = state.documentCreated;
}

// Puts back the month filter that CreateDocuments switched off. The order by DOWOD serves only
// last(), which finds the highest document; the journal order is set after that.
void TImport1020HO::ShowLoadedMonth() {
  db::Dataset& headers = DM->cdsNotyRejT;
  if (!headers.isOpen()) return;
  headers.setFilter(MonthFilterText(qj.YearText, qj.MonthText));
  headers.setFiltered(true);
  headers.setIndexFieldNames("DOWOD");
  headers.last();
  headers.setIndexFieldNames("Nrlpdata");
}

// The order matters: the pending mark is posted before the marks are collected, and
// CreateDocuments leaves the list closed, so it must be reopened before isEmpty. The register is
// filtered again first, so it is restored even when the list cannot be reopened.
void TImport1020HO::cxOKBtnClick(bool fromButton) {
  if (ImportBlock || !ListT.isOpen()) return;
  PostPendingMark();
  CreateDocuments();
  ShowLoadedMonth();
  if (!ReopenList()) return;
  if (ListT.isEmpty()) {
    ListEmptied();
    // With no invoice left the window ends, with mrOk after the button and mrCancel after another
    // trigger.
    setModalResult(fromButton ? ui::mrOk : ui::mrCancel);
    return;
  }
  ListT.first();
  // After a start from the grid, the focus returns there so that work by keyboard can go on.
  if (!fromButton) cxGridKontaPrT->view()->setFocus(Qt::OtherFocusReason);
}
