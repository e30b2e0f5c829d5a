// The template button of the document window: a new sales or purchase document is filled from a posting
// template (qjSzablV.h) and its totals shown; the window stays open.
#include <QTreeView>
#include <cmath>

#include "PostingTemplates.h"
#include "QJ_DM.h"
#include "QJ_Dowod.h"
#include "qjSzablV.h"
#include "qjTyp.h"
#include "ui/host.h"

void TODowRRH::BtnSzablClick() {
  if (!BtnSzabl->isEnabled()) return;
  qj.TemplatesFromDocument = true;
  FieldKeyDown = false;
  const db::Dataset& lines = DM->cdsNotyT;
  const double amount = lines.isOpen() && !lines.isEmpty() ? lines.field("KWOTA").asFloat() : 0;
  // Only a document without real postings yet: its current line has no amount and it has at most one line.
  if (IsTemplateGroup(qj.DocGroup) && std::fabs(amount) < 0.005 && qj.LastLineNo < 2) {
    qj.SettlementPrefix = IsSalesTemplateGroup(qj.DocGroup) ? qj.ReceivablesPrefix : qj.PayablesPrefix;
    {
      auto window = ui::create<TOSzablH>();
      ui::host().showModal(*window);
    }
    if (qj.DialogAccepted) UpdateDocumentTotals();
  }
  setModalResult(ui::mrNone);
  if (!edtSlowka->text().trimmed().isEmpty()) GridNoty->view()->setFocus(Qt::OtherFocusReason);
  else edtSlowka->setFocus(Qt::OtherFocusReason);
}
