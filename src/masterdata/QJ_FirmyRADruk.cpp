// The contractor register's turnover and entries report across years, its contractor list, the transfer order's
// hand-over and the VAT-status link. The entries are collected by CollectContractorEntries and the printouts
// built by ContractorPrintouts; the analytics and the transfer form are reached through the shell's command table.
#include <QToolButton>

#include "ChartReportRules.h"
#include "CompanyYear.h"
#include "ContractorHistory.h"
#include "ContractorPrintouts.h"
#include "Messages.h"
#include "QJ_DM.h"
#include "QJ_FirmyRA.h"
#include "QJ_Linki.h"
#include "ReportPreview.h"
#include "ShellEntryPoints.h"
#include "DateRangeEdge.h"
#include "qjTyp.h"
#include "report/DatasetSource.h"
#include "ui/application.h"
#include "ui/busy.h"

// Does nothing when the register is closed or the remembered symbol is empty; otherwise the search
// for SYMBOLKL ignores letter case.
void TFirmyORAH::LocateContractor() {
  db::Dataset& contractors = DM->cdsKlienciT;
  if (contractors.isOpen() && !qj.ContractorSymbol.empty())
    contractors.locate("SYMBOLKL", db::Value(qj.ContractorSymbol), db::LocateOptions{.caseInsensitive = true});
}

// Copies the name and the one-line address from the current row, so it has to run while the
// contractor to be printed is still current; both printouts pass these copies on to their reports.
void TFirmyORAH::TakeContractorAddress() {
  contractorName_ = Field("NAZWA1");
  contractorAddress_ =
      ContractorAddressLine(Field("KOD"), Field("MIASTO"), Field("ULICA"), Field("NRDOM"), Field("NRLOK"));
}

// ---- the turnover and the entries report ----------------------------------------------------------------------

void TFirmyORAH::BtnObrotyClick() {
  db::Dataset& contractors = DM->cdsKlienciT;
  if (!contractors.isOpen() || contractors.currentRow() < 0) return;
  // The edit is left before the row is read, which drops description text that was not saved.
  if (editing_) LeavePanelEdit();
  // The payables account decides whether the analytics come first. When filled it becomes both
  // ends of the account range, so exactly one account is analysed; when empty the analytics and
  // their date question are skipped.
  qj.AccountSymbol = Field("KONTOFIRM");
  if (!qj.AccountSymbol.empty()) {
    qj.AccountFrom = qj.AccountSymbol;
    qj.AccountTo = qj.AccountSymbol;
    if (KeepDateRange(shell::run(cmd::AskDates, this, {std::string(AnalyticsRangeLabel)}))) {
      // The analytics of the payables account, previewed as report 150 while the window is created.
      qj.PrintCode = 150;
      // The flag is raised only while the command runs, and the destructor lowers it even if the
      // command throws.
      struct AutoRun {
        AutoRun() { qj.AnalyticsAutoRun = true; }
        ~AutoRun() { qj.AnalyticsAutoRun = false; }
      } autoRun;
      shell::run(cmd::CreateTOAnalitH, this);
    }
  } else {
    qj.AccountSymbol = "000";
  }
  // Runs on both branches and asks for its own dates, so turning down the first range skips only
  // the analytics.
  PrintContractorEntries();
  setModalResult(ui::mrNone);
  FocusGrid();
}

void TFirmyORAH::PrintContractorEntries() {
  db::Dataset& contractors = DM->cdsKlienciT;
  if (!contractors.isOpen() || contractors.currentRow() < 0) return;
  qj.ContractorSymbol = Field("SYMBOLKL");
  TakeContractorAddress();
  if (KeepDateRange(shell::run(cmd::AskDates, this, {EntriesRangeLabel(qj.ContractorSymbol)}))) {
    // Declared before the report and its source, so the table is closed after both are gone, and
    // also when collecting throws.
    struct Close {
      db::Dataset& ds;
      ~Close() { ds.close(); }
    } close{MemtblRozlK};
    int rows = 0;
    {
      // The inner block ends the busy cursor before a warning or the preview appears; the row
      // count is therefore kept outside it.
      ui::BusyCursor busy;
      const ContractorEntries entries =
          CollectContractorEntries(MemtblRozlK, qj.CompanyFolder, qj.ContractorSymbol, qj.DateFrom, qj.DateTo);
      rows = entries.rows;
      // The last document taken stays in the program-wide state, as the walk over the headers leaves it.
      if (entries.DocNumber) qj.DocNumber = *entries.DocNumber;
      // Number and date are tested separately; a missing one leaves the earlier value in place.
      if (entries.DocDate) qj.DocDate = *entries.DocDate;
    }
    if (rows == 0) {
      ShowWarning(NoEntriesCaption, NoEntriesText);
    } else {
      qj.PrintCode = 212;
      report::Report r = frxRep212();
      report::DatasetSource source(MemtblRozlK);
      r.bind(ContractorEntriesSourceName, source);
      const ContractorReportInfo info{contractorName_, contractorAddress_};
      r.onGetValue([info](std::string_view name) { return ContractorReportValue(name, info); });
      PreviewReport(r, this);
    }
  }
  // Reached with a preview, with no entries and with no dates given alike: the filter is reset
  // first, then the contractor is looked up by the symbol set above.
  ResetSearchFilter();
  LocateContractor();
}

// ---- the contractor list -----------------------------------------------------------------------------------

void TFirmyORAH::PrintContractorList() {
  db::Dataset& contractors = DM->cdsKlienciT;
  if (!contractors.isOpen()) return;
  if (editing_) LeavePanelEdit();
  // With no current row the symbol is emptied, and LocateContractor below then leaves the cursor
  // alone.
  qj.ContractorSymbol = contractors.currentRow() < 0 ? std::string() : Field("SYMBOLKL");
  TakeContractorAddress();
  qj.PrintCode = 211;
  {
    // The report reads the very dataset the grid shows, so the controls stay frozen until the
    // preview returns and thaw before the filter is reset.
    db::FrozenControls frozen(contractors);
    report::Report r = frxRep211();
    report::DatasetSource source(contractors);
    r.bind(ContractorsSourceName, source);
    const ContractorReportInfo info{contractorName_, contractorAddress_};
    r.onGetValue([info](std::string_view name) { return ContractorReportValue(name, info); });
    PreviewReport(r, this);
  }
  ResetSearchFilter();
  LocateContractor();
  FocusGrid();
}

// ---- the transfer order ----------------------------------------------------------------------------------------

void TFirmyORAH::BtnPrzelewClick() {
  db::Dataset& contractors = DM->cdsKlienciT;
  if (!contractors.isOpen() || contractors.currentRow() < 0) return;
  if (editing_) LeavePanelEdit();
  const TransferPayee payee{
      Field("NAZWASKR"),
      ContractorAddressLine(Field("KOD"), Field("MIASTO"), Field("ULICA"), Field("NRDOM"), Field("NRLOK")),
      Field("PRZELRACH")};
  db::Dataset cdsDll;
  // The record is saved before the form opens, because the command itself receives only the owner
  // window and no payee.
  SaveTransferRecord(cdsDll, payee, {qj.CurrentMonth, qj.CompanyName1, qj.CompanyAddress, qj.CompanyBankAccount},
                     ParamFolderPath());
  shell::run(cmd::ShowTOPrzelNewH, this);
  setModalResult(ui::mrNone);
}

// ---- the VAT status --------------------------------------------------------------------------------------------

void TFirmyORAH::PopStatusVatClick() {
  // The address is joined from two constants; the contractor's tax number is not part of it.
  ui::host().shellOpen(std::string(LinkHosts::VatStatusService) + std::string(VatStatusQuery));
  NIP->setFocus(Qt::OtherFocusReason);
}
