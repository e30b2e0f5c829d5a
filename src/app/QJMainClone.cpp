// The main window's clone commands.
#include <QString>
#include <QTreeView>

#include "CloneCommands.h"
#include "CloneDocumentCommands.h"
#include "Messages.h"
#include "NewDocument.h"
#include "NewDocumentCommands.h"
#include "QJMain.h"
#include "QJ_DM.h"
#include "ShellEntryPoints.h"
#include "qjTyp.h"

namespace {

void FocusGrid(TfrmMain& frm) { frm.GridMaster->view()->setFocus(); }

}  // namespace

bool RunCloneCommand(TfrmMain& frm, const QString& name) {
  if (name == QLatin1String("BtonNowyXX") || name == QLatin1String("NowyKopiujClick")) {
    NowyKopiujClick(frm);
    return true;
  }
  if (name == QLatin1String("BtonNowyKlonXX") || name == QLatin1String("BtonNowyKlonXXClick")) {
    BtonNowyKlonXXClick(frm);
    return true;
  }
  return false;
}

void NowyKopiujClick(TfrmMain& frm) {
  db::Dataset& headers = DM->cdsNotyRejT;
  // The menu is disabled while the year's main tables are not at hand.
  if (qj.CriticalDataFlag || !headers.isOpen() || !DM->cdsKlonNotyRejT.isOpen()) {
    FocusGrid(frm);
    return;
  }
  qj.NewDocument = false;
  shell::run(cmd::ShowTNowyKlonHO, &frm);
  if (qj.NewDocument) {
    // The document the list made, whatever the order left current.
    headers.locate("DOWOD", db::Value(qj.DocNumber));
    shell::run(cmd::WprowadzBtnClick, &frm);
    if (!headers.isEmpty() && headers.field("DATAD").asString() > qj.LastDocDate) {
      qj.LastDocNumber = headers.field("DOWOD").asString();
      qj.LastDocDate = headers.field("DATAD").asString();
    }
  }
  qj.NewDocument = false;
  FocusGrid(frm);
}

void BtonNowyKlonXXClick(TfrmMain& frm) {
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
  qj.DocDate = headers.field("DATAD").asString();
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
  shell::run(cmd::ShowTNowyKlonHO, &frm);
  // A document made there is not opened here: its month counter is stored now, as the edit command would have,
  // so that the next number of its group does not repeat it.
  if (qj.NewDocument && PerMonthNumbering(qj.NumberingMode)) StoreNewDocumentCounter();
  qj.NewDocument = false;
  FocusGrid(frm);
}
