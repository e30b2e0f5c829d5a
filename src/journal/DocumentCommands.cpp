// The edit command of the journal, with the month counter and the linked purchase of a new document.
#include "DocumentCommands.h"

#include <QTreeView>

#include "DocumentEdit.h"
#include "DocumentGroups.h"
#include "Messages.h"
#include "NewDocument.h"
#include "NewDocumentCommands.h"
#include "MainWindowSide.h"
#include "QJ_DM.h"
#include "QJ_Dowod.h"
#include "qjTyp.h"
#include "ui/application.h"

namespace journal {

namespace {

// After the window closed a new document: its month counter stored (mode "1"), and for a new sale of an
// intra-community acquisition or import type the linked purchase made and opened.
void StoreCounterAndMakeLinkedPurchase(MainWindowSide& frm) {
  if (!qj.NewDocument) return;
  if (PerMonthNumbering(qj.NumberingMode) && qj.EditAllowed) StoreNewDocumentCounter();
  const int linked = LinkedPurchaseGroup(qj.SaleTransactionType);
  if (linked == 0) return;
  // Taken at once: the purchase's own edit never starts another one.
  qj.SaleTransactionType.clear();
  qj.DocGroup = linked;
  if (qj.DeductionRatio == 100) ShowInformation("Uwaga !", LinkedPurchaseInfoText(qj.LinkedDocNumber));
  CreateNewDocument(frm);
}

}  // namespace

void WprowadzBtnClick(MainWindowSide& frm) {
  if (qj.CriticalDataFlag) {
    frm.FocusJournal();
    return;
  }
  db::Dataset& headers = DM->cdsNotyRejT;
  frm.SnapshotCurrentHeader();
  if (!qj.DocNumber.empty()) {
    qj.DocGroup = DocumentGroupOf(qj.DocNumber);
    if (auto caption = DocumentGroupCaption(qj.DocGroup, qj.VatPayerCode, qj.CurrentYear))
      qj.DocGroupCaption = *caption;
    bool prepared = false;
    try {
      PrepareHeaderForEdit(headers, DM->cdsFakt_kontrahT, qj.DocGroup, qj.EditAllowed, qj.DocNumber, qj.DocDate,
                           qj.DeductionRatio);
      prepared = true;
    } catch (...) {
      headers.cancel();
      ui::handleException(std::current_exception());
    }
    if (prepared) {
      {
        auto window = ui::create<TODowRRH>(frm.Window());
        ui::host().showModal(*window);
      }
      qj.JournalNo = static_cast<int>(headers.field("TRANSR").asInteger());
      StoreCounterAndMakeLinkedPurchase(frm);
    }
    qj.NewDocument = false;
  }
  // The journal lists the month again, on the document.
  frm.ResetJournalFilter();
  headers.disableControls();
  frm.Window()->setUpdatesEnabled(false);
  frm.ApplyMonthFilter();
  if (!qj.DocNumber.empty()) headers.locate("DOWOD", db::Value(qj.DocNumber));
  frm.Window()->setUpdatesEnabled(true);
  frm.FocusJournal();
}

}  // namespace journal
