// The document window's import button: in the opening-balance document the lines from the previous year's closing
// balance (OpeningBalanceImport.h), in the bank, exchange-difference and cash documents the statement import
// windows of the import folder, reached through the shell's command table. The button shows only for a document
// that may be edited.
#include <QMenu>
#include <QTreeView>

#include "Messages.h"
#include "OpeningBalanceImport.h"
#include "QJ_DM.h"
#include "QJ_Dowod.h"
#include "ShellEntryPoints.h"
#include "db/error.h"
#include "qjTyp.h"
#include "sys/paths.h"
#include "ui/application.h"

void TODowRRH::connectImportAndPrint() {
  // The hint of the opening-balance document; the bank, exchange-difference and cash documents put their own.
  ImportBZ->setToolTip(QString::fromUtf8("Importuj bilans zamknięcia utworzony w grudniu poprzedniego roku"));
  onClick(ImportBZ, [this] { ImportBZClick(); });
  connect(DrukujBtn, &QToolButton::clicked, this, ui::guard([this] { DrukujBtnClick(); }));
  // The drop-down arrow opens the menu in every group; the menu's items follow the group each time it opens.
  DrukujBtn->setMenu(WDRMenu);
  connect(WDRMenu, &QMenu::aboutToShow, this, [this] { AdjustVoucherMenuItems(); });
  const char* items[] = {"WDRMenuPK1", "WDRMenuPK2", "WDRMenuKP", "WDRMenuKW"};
  for (int choice = 1; choice <= 4; ++choice) {
    connect(WDRMenu->findChild<QAction*>(items[choice - 1]), &QAction::triggered, this, ui::guard([this, choice] {
              qj.PrintCode = choice;
              PrintVoucher();
            }));
  }
}

void TODowRRH::ImportBZClick() {
  if (!qj.EditAllowed) return;
  const int group = qj.DocGroup;
  if (group == 0) {
    ImportOpeningBalance();
  } else if (group == 30 || group == 40 || group == 60) {
    db::Dataset& lines = DM->cdsNotyT;
    if (lines.editing()) lines.post();
    shell::run(group == 30 ? cmd::ShowTBankImpO : group == 40 ? cmd::ShowTNbpO : cmd::ShowTKasaImpO, this);
    // The bank statement's reading may have closed the account masks, which the account boxes need.
    if (group == 30 && !DM->KontaMaskiGrT.isOpen()) {
      try {
        DM->KontaMaskiGrT.open("");
      } catch (...) {
        ui::handleException(std::current_exception());
      }
    }
    if (lines.recordCount() > 0) LabEdycja->setEnabled(true);
    UpdateDocumentTotals();
  }
  FocusGrid();
}

void TODowRRH::ImportOpeningBalance() {
  const std::string path = ClosingBalanceFileName(qj.CompanyFolder, qj.CurrentYear);
  if (!sys::fileExists(path)) {
    Show(MissingClosingBalanceWarning(path));
    return;
  }
  try {
    OpenClosingBalance(cdsBZ, path);
  } catch (const db::Error& e) {
    Show(UnreadableClosingBalanceWarning(e.what(), path));
    if (cdsBZ.isOpen()) cdsBZ.close();
    return;
  }
  struct Closing {
    db::Dataset& ds;
    ~Closing() {
      if (ds.isOpen()) ds.close();
    }
  } closing{cdsBZ};
  if (ClosingBalanceRecordCount(cdsBZ) == 0) {
    Show(NoClosingBalanceData());
    return;
  }
  db::Dataset& lines = DM->cdsNotyT;
  if (lines.editing()) lines.post();
  // Only lines that hold something are asked about; the empty first line of a new document is replaced as it is.
  if (DocumentHasEntries(lines)) {
    const Notice q = ReplaceLinesQuestion();
    if (!AskYesNo(q.caption, q.text, ui::Icon::Warning)) return;
  }
  if (qj.LastLineNo >= 1 || !lines.isEmpty()) DeleteDocumentLines(lines, &TODowRRH::Show);
  Show(OpeningBalanceImportInfo());
  qj.LastLineNo = 0;
  ImportClosingBalanceLines(cdsBZ, lines, DM->cdsKontaT, {qj.DocNumber, qj.DocDate}, qj.LastLineNo, qj.PostingIdCounter,
                            &TODowRRH::Show);
  // The old lines go and the new ones come in one write, with the totals they move.
  ApplyLineChanges();
  UpdateDocumentTotals();
}
