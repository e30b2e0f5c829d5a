// The main window's clone commands.
#include "CloneDocumentCommands.h"

#include <QTreeView>

#include "CloneCommands.h"
#include "DocumentCommands.h"
#include "DocumentNumbering.h"
#include "DocumentRecords.h"
#include "Messages.h"
#include "NewDocumentCommands.h"
#include "MainWindowSide.h"
#include "QJ_DM.h"
#include "QJ_KlonujXX.h"
#include "qjTyp.h"

namespace {

void FocusGrid(MainWindowSide& frm) { frm.FocusJournal(); }

}  // namespace

void NowyKopiujClick(MainWindowSide& frm) {
  db::Dataset& headers = DM->cdsNotyRejT;
  // The menu is disabled while the year's main tables are not at hand.
  if (qj.CriticalDataFlag || !headers.isOpen() || !DM->cdsKlonNotyRejT.isOpen()) {
    FocusGrid(frm);
    return;
  }
  qj.NewDocument = false;
  ShowTNowyKlonHO(frm.Window());
  if (qj.NewDocument) {
    // The document the list made, whatever the order left current.
    headers.locate("DOWOD", db::Value(qj.DocNumber));
    journal::WprowadzBtnClick(frm);
    if (!headers.isEmpty()) {
      const HeaderFields f(headers);
      const DocumentHeader current(headers, f);
      if (current.date() > qj.LastDocDate) {
        qj.LastDocNumber = current.number();
        qj.LastDocDate = current.date();
      }
    }
  }
  qj.NewDocument = false;
  FocusGrid(frm);
}

void BtonNowyKlonXXClick(MainWindowSide& frm) {
  db::Dataset& headers = DM->cdsNotyRejT;
  db::Dataset& clones = DM->cdsKlonNotyRejT;
  if (qj.CriticalDataFlag || !headers.isOpen() || !clones.isOpen()) {
    FocusGrid(frm);
    return;
  }
  frm.SnapshotCurrentHeader();
  if (!IsCloneable(qj.DocNumber, qj.EditAllowed)) {
    ShowWarning("UWAGA !", NotCloneableText());
    FocusGrid(frm);
    return;
  }
  qj.LinkedDocNumber = qj.DocNumber;
  qj.DocContractorSymbol = qj.ContractorSymbol;
  const HeaderFields f(headers);
  qj.DocDate = DocumentHeader(headers, f).date();
  clones.setIndexFieldNames("DOWOD");
  if (CloneListed(clones, qj.DocNumber)) {
    ShowWarning("UWAGA !", AlreadyClonedText(qj.DocNumber));
    FocusGrid(frm);
    return;
  }
  AppendCloneHeader(clones, headers, qj.DocDate, qj.ContractorSymbol);
  // The clone is kept in RejestrKlon.db at once.
  ApplyPendingChanges(clones);
  clones.locate("DOWOD", db::Value(qj.DocNumber));
  qj.NewDocument = false;
  ShowTNowyKlonHO(frm.Window());
  // A document made there is not opened here; its month counter was written with it.
  qj.NewDocument = false;
  FocusGrid(frm);
}
