// The edit command of the journal.
#include "DocumentCommands.h"

#include <QTreeView>

#include "DocumentEdit.h"
#include "DocumentGroups.h"
#include "QJMain.h"
#include "QJ_DM.h"
#include "QJ_Dowod.h"
#include "qjTyp.h"
#include "ui/application.h"

namespace journal {

void WprowadzBtnClick(TfrmMain& frm) {
  if (qj.CriticalDataFlag) {
    frm.GridMaster->view()->setFocus();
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
        auto window = ui::create<TODowRRH>(&frm);
        ui::host().showModal(*window);
      }
      qj.JournalNo = static_cast<int>(headers.field("TRANSR").asInteger());
    }
    qj.NewDocument = false;
  }
  // The journal lists the month again, on the document.
  frm.ResetJournalFilter();
  headers.disableControls();
  frm.setUpdatesEnabled(false);
  frm.ApplyMonthFilter();
  if (!qj.DocNumber.empty()) headers.locate("DOWOD", db::Value(qj.DocNumber));
  frm.setUpdatesEnabled(true);
  frm.GridMaster->view()->setFocus();
}

}  // namespace journal
