// The contractor register's turnover and entries report across years, its contractor list and the transfer
// order's hand-over.
#include "ContractorPrintMenu.h"

#include "ChartReportRules.h"
#include "CompanyYear.h"
#include "ContractorHistory.h"
#include "ContractorPrintouts.h"
#include "ContractorWindowSide.h"
#include "DateRangeEdge.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "ReportPreview.h"
#include "ShellEntryPoints.h"
#include "qjTyp.h"
#include "report/DatasetSource.h"
#include "ui/application.h"
#include "ui/busy.h"

// Runs the commands that print the focused contractor or hand it on. Each one copies what it needs
// from the shared register dataset into the program-wide state and this object's fields, asks for
// a range where the report needs one, and then opens a preview or a shell window. The turnover
// command always goes on to the entries report, while the list and the transfer order stand alone.
// The state must be filled before the preview or window opens, because the report handler reads it
// from there. This method refreshes the name and address that both reports print.
void ContractorPrintMenu::TakeContractorAddress() {
  contractorName_ = FocusedContractorField("NAZWA1");
  contractorAddress_ = ContractorAddressLine(FocusedContractorField("KOD"), FocusedContractorField("MIASTO"),
                                             FocusedContractorField("ULICA"), FocusedContractorField("NRDOM"),
                                             FocusedContractorField("NRLOK"));
}

// ---- the turnover and the entries report ----------------------------------------------------------------------

void ContractorPrintMenu::BtnObrotyClick() {
  db::Dataset& contractors = DM->cdsKlienciT;
  if (!contractors.isOpen() || contractors.currentRow() < 0) return;
  side_.LeaveEdit();
  qj.AccountSymbol = FocusedContractorField("KONTOFIRM");
  if (!qj.AccountSymbol.empty()) {
    // Both ends of the range are the same symbol, so the analytics cover just this contractor's
    // payables account.
    qj.AccountFrom = qj.AccountSymbol;
    qj.AccountTo = qj.AccountSymbol;
    if (KeepDateRange(shell::run(cmd::AskDates, window_, {std::string(AnalyticsRangeLabel)}))) {
      // The analytics of the payables account, previewed as report 150 while the window is created.
      qj.PrintCode = 150;
      // The guard lowers the flag on leaving the block, even by an exception, so a later opening
      // of the analytics does not run by itself.
      struct AutoRun {
        AutoRun() { qj.AnalyticsAutoRun = true; }
        ~AutoRun() { qj.AnalyticsAutoRun = false; }
      } autoRun;
      shell::run(cmd::CreateTOAnalitH, window_);
    }
  } else {
    // Stands in for the symbol when the contractor has no payables account; the analytics are
    // skipped then.
    qj.AccountSymbol = "000";
  }
  // Runs whether or not the analytics were shown, and asks for its own date range.
  PrintContractorEntries();
  side_.KeepOpen();
  side_.FocusGrid();
}

void ContractorPrintMenu::PrintContractorEntries() {
  db::Dataset& contractors = DM->cdsKlienciT;
  // Tested again because this method is public and can be called without BtnObrotyClick.
  if (!contractors.isOpen() || contractors.currentRow() < 0) return;
  qj.ContractorSymbol = FocusedContractorField("SYMBOLKL");
  TakeContractorAddress();
  if (KeepDateRange(shell::run(cmd::AskDates, window_, {EntriesRangeLabel(qj.ContractorSymbol)}))) {
    // Empties the entries on every way out: no rows, a closed preview or an exception. The report
    // and its source live in an inner block, so they are gone before the dataset closes.
    struct Close {
      db::Dataset& ds;
      ~Close() { ds.close(); }
    } close{MemtblRozlK};
    int rows = 0;
    {
      // The busy cursor ends with this block, before the warning or the preview waits for the
      // user; only the row count is carried out of it.
      ui::BusyCursor busy;
      const ContractorEntries entries =
          CollectContractorEntries(MemtblRozlK, qj.CompanyFolder, qj.ContractorSymbol, qj.DateFrom, qj.DateTo);
      rows = entries.rows;
      // The last document taken stays in the program-wide state, as the walk over the headers leaves it.
      if (entries.DocNumber) qj.DocNumber = *entries.DocNumber;
      if (entries.DocDate) qj.DocDate = *entries.DocDate;
    }
    if (rows == 0) {
      ShowWarning(NoEntriesCaption, NoEntriesText);
    } else {
      // Must be set before the preview: ContractorReportValue gives OPISWDR, the title of this
      // report, only while the code is 212.
      qj.PrintCode = 212;
      report::Report r = frxRep212();
      report::DatasetSource source(MemtblRozlK);
      r.bind(ContractorEntriesSourceName, source);
      const ContractorReportInfo info{contractorName_, contractorAddress_};
      // The handler holds its own copy of the name and address, so it does not depend on this
      // object's fields while the preview is open.
      r.onGetValue([info](std::string_view name) { return ContractorReportValue(name, info); });
      PreviewReport(r, window_);
    }
  }
  // Done after a refused date range and after an empty result as well; the filter goes first and
  // the contractor is located afterwards.
  side_.ResetSearchFilter();
  LocateContractor();
}

// ---- the contractor list -----------------------------------------------------------------------------------

void ContractorPrintMenu::PrintContractorList() {
  db::Dataset& contractors = DM->cdsKlienciT;
  if (!contractors.isOpen()) return;
  side_.LeaveEdit();
  // A register without a current row is still printed, with an empty contractor symbol.
  qj.ContractorSymbol = contractors.currentRow() < 0 ? std::string() : FocusedContractorField("SYMBOLKL");
  TakeContractorAddress();
  qj.PrintCode = 211;
  {
    // The report reads the live register, so its controls are frozen for the whole preview. The
    // block ends before the search filter is reset and the contractor located, so those act on
    // controls that follow again.
    db::FrozenControls frozen(contractors);
    report::Report r = frxRep211();
    report::DatasetSource source(contractors);
    r.bind(ContractorsSourceName, source);
    const ContractorReportInfo info{contractorName_, contractorAddress_};
    r.onGetValue([info](std::string_view name) { return ContractorReportValue(name, info); });
    PreviewReport(r, window_);
  }
  side_.ResetSearchFilter();
  LocateContractor();
  side_.FocusGrid();
}

// ---- the transfer order ----------------------------------------------------------------------------------------

void ContractorPrintMenu::BtnPrzelewClick() {
  db::Dataset& contractors = DM->cdsKlienciT;
  if (!contractors.isOpen() || contractors.currentRow() < 0) return;
  side_.LeaveEdit();
  const TransferPayee payee{FocusedContractorField("NAZWASKR"),
                            ContractorAddressLine(FocusedContractorField("KOD"), FocusedContractorField("MIASTO"),
                                                  FocusedContractorField("ULICA"), FocusedContractorField("NRDOM"),
                                                  FocusedContractorField("NRLOK")),
                            FocusedContractorField("PRZELRACH")};
  // The payee and the company's data are saved to the parameter folder before the window opens,
  // because the command is given only the parent window and no payee.
  db::Dataset cdsDll;
  SaveTransferRecord(cdsDll, payee, {qj.CurrentMonth, qj.CompanyName1, qj.CompanyAddress, qj.CompanyBankAccount},
                     ParamFolderPath());
  shell::run(cmd::ShowTOPrzelNewH, window_);
  side_.KeepOpen();
}
