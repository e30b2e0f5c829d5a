// The contractor register's backstage view, its workbook exports and the two imports of contractors: the
// controls of the four tabs, opening and closing the view, the tab changes that choose what the export writes,
// the export through the platform's workbook writers, the import from another company's Klienci*.db through
// ImportContractors and the CSV import through the shell's command table.
#include "ContractorBackstage.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "AccountImport.h"
#include "AccountPostings.h"
#include "CompanyYear.h"
#include "ContractorHistory.h"
#include "ContractorWindowSide.h"
#include "Messages.h"
#include "PostingsBackstage.h"
#include "QJ_DM.h"
#include "ShellEntryPoints.h"
#include "Wfkproc.h"
#include "qjTyp.h"
#include "sys/paths.h"
#include "ui/application.h"
#include "ui/backstage.h"
#include "ui/busy.h"
#include "ui/gridexport.h"
#include "ui/pivotgrid.h"
#include "ui/qtext.h"
#include "ui/ribbon.h"

namespace {

using ui::qs;

// Shared by the grid columns, their sums and the pivot, so that an amount looks the same on both
// tabs.
const char* const ContractorBackstageAmountMask = "# ### ##0.00";

// The contractor's documents: their sums under the amounts, the amounts shown in red in the alert colour.
PostingsTabLayout contractorPostingsTab() {
  // The four names in the last list repeat the field names of the amount columns above, so a
  // renamed field has to be changed in both places.
  return {"ZAPISY dla kontrahenta",
          false,
          {ui::GridColumn("NRLP", "Lp", 50), ui::GridColumn("DOWOD", QString::fromUtf8("Dowód"), 120),
           ui::GridColumn("DATAD", QString::fromUtf8("Data księgi"), 90),
           ui::GridColumn("TEKST", QString::fromUtf8("Tekst nagłówka"), 260),
           ui::GridColumn("SUMAD", "Suma dowodu", 110)
               .withFormat(ContractorBackstageAmountMask)
               .withSum({}, ContractorBackstageAmountMask),
           ui::GridColumn("SUMBRUTTO", "Brutto", 110)
               .withFormat(ContractorBackstageAmountMask)
               .withSum({}, ContractorBackstageAmountMask),
           ui::GridColumn("SUMNETTO", "Netto", 110)
               .withFormat(ContractorBackstageAmountMask)
               .withSum({}, ContractorBackstageAmountMask),
           ui::GridColumn("SUMVAT", "VAT", 100)
               .withFormat(ContractorBackstageAmountMask)
               .withSum({}, ContractorBackstageAmountMask),
           ui::GridColumn("DATAR", "Data rej.VAT", 90).withCount("Suma "), ui::GridColumn("DFAKTZ", "Faktura", 160)},
          {"SUMAD", "SUMBRUTTO", "SUMNETTO", "SUMVAT"}};
}

// The pivot over the headers of the snapshot.
AnalysisTabLayout contractorAnalysisTab() {
  // The three short lists refer by name to fields declared just before them; a field renamed there
  // must be renamed here too.
  return {
      "ANALIZA zapisów kontrahentów",
      "Analiza zapisów kontrahentów - stan po ostatnim zamknięciu programu",
      {ui::PivotField("DSYMBOLKL", "Kontrahent"), ui::PivotField("DOWOD", "Dowód"), ui::PivotField("MCREJ", "Mc rej."),
       ui::PivotField("SUMAD", "Suma dowodu ").withFormat(ContractorBackstageAmountMask),
       ui::PivotField("GrDow", "Grupa dow."),
       ui::PivotField("SUMBRUTTO", " Suma Brutto    ").withFormat(ContractorBackstageAmountMask)},
      {{"DSYMBOLKL"}, {"MCREJ"}, {"SUMAD"}},
      HeadersSnapshotName,
      ContractorPivotFilter};
}

}  // namespace

// ---- construction ----------------------------------------------------------------------------------------------

ContractorBackstage::ContractorBackstage(ContractorWindowSide& side) : side_(side) {}

// A null grid means build() never ran. Otherwise the grid must still exist here; it is detached
// from the journal's headers, which belong to the data module and not to this view.
ContractorBackstage::~ContractorBackstage() {
  if (cxGridZapisy == nullptr) return;
  cxGridZapisy->view()->removeEventFilter(this);
  cxGridZapisy->setDataset(nullptr);
}

// The order matters: the view must exist before the tabs are added to it, and the signals are
// connected last because they need the grid and both import buttons. The tabs are added as
// documents, analysis, import from a company and import from *.csv.
void ContractorBackstage::build(QWidget* window, ui::Ribbon& ribbon) {
  window_ = window;
  ribbon_ = &ribbon;
  BackstageKlienci = MakeBackstageView(window, ribbon_, "BackstageKlienci",
                                       "Zapisy kontrahenta, analiza zapisów i import kontrahentów");

  postings_ = std::make_unique<PostingsBackstage>(BackstageKlienci, contractorAnalysisTab());
  postings_->addPostingsTab(contractorPostingsTab());
  // The caption, grid and pivot are made by postings_, and these pointers are only shortcuts to
  // them. They are set after the calls that add the tabs they belong to.
  cxLabelZapisy = postings_->caption();
  cxGridZapisy = postings_->grid();
  postings_->addAnalysisTab();
  cxPivotAnaliza = postings_->pivot();
  buildImportTabs();
  connectBackstage();
}

void ContractorBackstage::buildImportTabs() {
  // ---- "IMPORT kontrahentów" ----
  QWidget* import = BackstageKlienci->addTab("TabImport", QString::fromUtf8("IMPORT kontrahentów"));
  QVBoxLayout* column = ui::BackstageView::pageLayout(import);
  column->addWidget(ui::BackstageView::pageTitle("Import kontrahentów z kartoteki innej firmy", import));
  auto* hint =
      new QLabel(QString::fromUtf8("Wskaż zbiór Klienci*.db w folderze roku innej firmy. Do kartoteki zostaną dopisani "
                                   "kontrahenci, których w niej brak;\nkontrahenci o istniejących symbolach pozostają "
                                   "bez zmian."),
                 import);
  hint->setObjectName("LabelImport");
  column->addWidget(hint);
  BtnImportujKontrahentow =
      ui::BackstageView::pageButton(import, column, "BtnImportujKontrahentow", "Importuj kontrahentów", 260);
  BtnImportujKontrahentow->setToolTip(QString::fromUtf8("Wykonaj Import danych adresowych"));
  column->addStretch(1);

  // ---- "IMPORT z pliku *.csv" ----
  QWidget* importCsv = BackstageKlienci->addTab("TabImportCsv", "IMPORT z pliku *.csv");
  // The variable now points to the layout of the second import tab, so what follows is added
  // there.
  column = ui::BackstageView::pageLayout(importCsv);
  column->addWidget(ui::BackstageView::pageTitle("Import kontrahentów z pliku *.csv", importCsv));
  BtnImportCsv = ui::BackstageView::pageButton(importCsv, column, "BtnImportCsv", "Importuj kontrahentów z *.CSV", 260);
  column->addStretch(1);
}

void ContractorBackstage::connectBackstage() {
  cxGridZapisy->view()->installEventFilter(this);
  connect(ribbon_, &ui::Ribbon::applicationButtonClicked, this, ui::guard([this] { BackstageViewPopup(); }));
  // A click on a ribbon tab only asks the view to close. The state is put back in
  // BackstageViewCloseUp, which the closedUp signal runs, so each way of closing goes through the
  // same steps.
  connect(ribbon_, &ui::Ribbon::tabClicked, this, [this](const QString&) {
    if (backstageOpen_) BackstageKlienci->closeUp();
  });
  connect(BackstageKlienci, &ui::BackstageView::currentTabChanged, this,
          [this](const QString& tab) { ui::runGuarded([&] { BackstageViewTabChanged(tab); }); });
  connect(BackstageKlienci, &ui::BackstageView::closedUp, this, ui::guard([this] { BackstageViewCloseUp(); }));
  connect(BtnImportujKontrahentow, &QPushButton::clicked, this, ui::guard([this] { BtnImportujKontrahentowClick(); }));
  connect(BtnImportCsv, &QPushButton::clicked, this, ui::guard([this] { BtnImportCsvClick(); }));
}

// ---- opening, tabs and closing ---------------------------------------------------------------------------------

void ContractorBackstage::BackstageViewPopup() {
  // A second click while the view is open would filter and load everything again; with OpenMode 1
  // the view is not offered at all.
  if (backstageOpen_ || qj.OpenMode == 1) return;
  side_.LeaveEdit();
  db::Dataset& contractors = DM->cdsKlienciT;
  {
    // Painting is held back while the ribbon groups vanish, the tab changes and the grid is
    // refilled. Resume turns it on again at the end of the block, also when an exception leaves
    // it; otherwise the window would stay frozen.
    window_->setUpdatesEnabled(false);
    struct Resume {
      QWidget* w;
      ~Resume() { w->setUpdatesEnabled(true); }
    } resume{window_};
    ribbon_->setGroupsVisible(false);
    // backstageOpen_ is still false here, so BackstageViewTabChanged ignores this change. That is
    // why exportSource_ is set by hand once the view is open.
    BackstageKlienci->setCurrentTab("TabZapisy");
    // With the register closed the symbol is empty, and the caption and filter below are built
    // from that.
    qj.ContractorSymbol = contractors.isOpen() ? contractors.field("SYMBOLKL").asString() : std::string();
    qj.DateFrom = qj.YearText + "-01-01";
    // Must run before DateTo is put together, which reads DaysInMonthText. The range goes from the
    // start of the year to the end of the current month: year 2024 and month 11 give 2024-01-01 to
    // 2024-11-30.
    DaysInMonth(qj.MonthText, qj.YearText);
    qj.DateTo = qj.YearText + "-" + qj.MonthText + "-" + qj.DaysInMonthText;
    cxLabelZapisy->setText(qs(ContractorEntriesTabCaption(qj.ContractorSymbol, qj.DateFrom, qj.DateTo)));
    FilterEntriesGrid();
    BackstageKlienci->popup();
  }
  backstageOpen_ = true;
  exportSource_ = ExportDocuments;

  // The pivot sums the headers as the last close left them.
  postings_->loadSnapshot(DM->cdsNotyRejAnaliza);
  cxGridZapisy->view()->setFocus(Qt::OtherFocusReason);
}

void ContractorBackstage::FilterEntriesGrid() {
  db::Dataset& headers = DM->cdsNotyRejT;
  // The grid is detached while the filter changes and attached again only when the headers are
  // open; with closed headers it stays empty. The dataset is shared with the journal, so
  // headersFiltered_ records that a foreign filter now lies on it, and Close uses that to have the
  // main window's filter applied again.
  cxGridZapisy->setDataset(nullptr);
  if (!headers.isOpen()) return;
  headers.setFilter(ContractorEntriesFilter(qj.ContractorSymbol, qj.DateFrom, qj.DateTo));
  headers.setFiltered(true);
  headersFiltered_ = true;
  cxGridZapisy->setDataset(&headers);
}

void ContractorBackstage::BackstageViewTabChanged(const QString& tab) {
  // Tab changes made while the view is being opened, or after it has closed, must not alter what
  // the export writes.
  if (!backstageOpen_) return;
  // The import tabs match neither name and leave the source as it was: going from TabAnaliza to
  // TabImport, the export still writes the pivot.
  if (tab == "TabZapisy") {
    exportSource_ = ExportDocuments;
  } else if (tab == "TabAnaliza") {
    exportSource_ = ExportPivot;
    // The pivot is shown only when its tab is chosen; opening the view has only loaded the
    // snapshot behind it.
    postings_->showAnalysis(DM->cdsNotyRejAnaliza);
  }
}

void ContractorBackstage::BackstageViewCloseUp() {
  // Close calls this directly besides the closedUp signal, so a second call for the same closing
  // must stop here.
  if (!backstageOpen_) return;
  ribbon_->setGroupsVisible(true);
  LocateContractor();
  backstageOpen_ = false;
  // From here the export writes the register again. The filter on the journal's headers is not
  // lifted now but in Close, when the window goes.
  exportSource_ = ExportContractors;
  postings_->release(DM->cdsNotyRejAnaliza);
  side_.FocusGrid();
}

// ---- the imports -------------------------------------------------------------------------------------------------

void ContractorBackstage::BtnImportujKontrahentowClick() {
  TDM& dm = *DM;
  // The file dialog starts in the folder of the register's table or, when the table has none yet,
  // in the folder of the current year. The same folder is given to the table before the import.
  const std::string yearFolder = dm.KlienciT.folder().empty() ? YearFolderPath() : dm.KlienciT.folder();
  const std::optional<std::string> chosen =
      AskImportFile("Import kontrahentów", ContractorImportFileFilter, ContractorImportFileName, yearFolder);
  if (chosen) {
    // The register is read again after the import: what was typed in it reaches its file first, and when it
    // cannot, nothing is imported and nothing typed is lost.
    db::Dataset& contractors = dm.cdsKlienciT;
    // The order carries the typed text one stage further each time: out of the panel's edit, into
    // the record, posted to the dataset, and at last written to the file by ApplyPendingChanges.
    // Its result decides whether the import starts.
    side_.LeaveEdit();
    side_.PostTyped();
    if (contractors.editing()) contractors.post();
    if (ApplyPendingChanges(contractors)) {
      ContractorImportResult result;
      {
        ui::BusyCursor busy;
        // The import works on the table directly, so a table without a folder gets one first.
        if (dm.KlienciT.folder().empty()) SetTableFolder(dm.KlienciT, yearFolder);
        result = ImportContractors(dm.KlienciT, *chosen);
      }
      // An error is reported but does not end the handler: the register is still closed and opened
      // again below, so the list shows what its file holds now.
      if (result.error)
        ShowWarning(ImportErrorCaption, ContractorImportErrorText(*result.error, dm.KlienciT.fileName(), *chosen));
      if (!result.sharedNips.empty()) ShowWarning(DuplicateNipCaption, SharedNipsText(result.sharedNips));
      // Closing the dataset loses the current row, so its symbol is kept and sought again once the
      // register is open and sorted. An empty symbol, from a closed or blank row, is not sought.
      const std::string focused = contractors.isOpen() ? contractors.field("SYMBOLKL").asString() : std::string();
      contractors.close();
      try {
        dm.OpenClient(contractors);
        // The register now lists by the short name.
        contractors.setIndexFieldNames("NAZWASKR");
        if (!focused.empty()) contractors.locate("SYMBOLKL", db::Value(focused));
      } catch (...) {
        // A failed opening is reported here rather than passed on, so the window is still kept
        // open and the focus still returns to the button.
        ui::handleException(std::current_exception());
      }
      ShowWarning(ContractorImportDoneCaption, ContractorImportDoneText);
    }
  }
  // Runs also when the file dialog was cancelled or the typed changes could not be written.
  side_.KeepOpen();
  BtnImportujKontrahentow->setFocus(Qt::OtherFocusReason);
}

void ContractorBackstage::BtnImportCsvClick() {
  // The focus waits in the view while the button is disabled, rather than wandering off to the register.
  if (BtnImportCsv->hasFocus()) BackstageKlienci->setFocus(Qt::OtherFocusReason);
  // A second click cannot start another import while this one runs.
  BtnImportCsv->setEnabled(false);
  BtnImportCsv->setText(QString::fromUtf8("Proszę czekać ..."));
  {
    // The button comes back however the import ends.
    struct Restore {
      QPushButton* b;
      // The caption must repeat the one given in buildImportTabs, since the old text is not saved
      // anywhere.
      ~Restore() {
        b->setText(QString::fromUtf8("Importuj kontrahentów z *.CSV"));
        b->setEnabled(true);
      }
    } restore{BtnImportCsv};
    // The inner block ends right after the import, so Restore has enabled the button again before
    // it is given the focus below; a disabled button could not take it.
    shell::run(cmd::RunTImpKontrahHO, window_);
  }
  ReopenPostCodes();
  side_.KeepOpen();
  BtnImportCsv->setFocus(Qt::OtherFocusReason);
}

// ---- the workbook export ---------------------------------------------------------------------------------------

void ContractorBackstage::ExportToExcel(bool oldFormat) {
  // The export columns are switched for the whole export, the file dialog included. Show switches
  // them back on each way out, be it a cancelled dialog, a failed write or an exception that is
  // not caught here.
  side_.ShowExportColumns(false);
  struct Show {
    ContractorWindowSide& side;
    ~Show() { side.ShowExportColumns(true); }
  } show{side_};
  const std::optional<std::string> chosen = ui::askWorkbookPath(
      sys::joinPath(qj.DataRoot, "Dokumenty"), oldFormat ? "Kontrahenci.xls" : "Kontrahenci.xlsx", oldFormat);
  if (chosen) {
    // Written by the name as chosen.
    const auto write = [&](const auto& view) {
      // The parameter is generic so that the grid and the pivot, which are different types, can
      // share one choice between the two formats.
      if (oldFormat) ui::writeGridXls(view, *chosen);
      else ui::writeGridXlsx(view, *chosen);
    };
    try {
      // The source follows the view: documents once it opens, the pivot after its tab is chosen,
      // the register after it closes. The register's list is written by the window, because its
      // grid is not known here.
      switch (exportSource_) {
        case ExportContractors: side_.WriteContractorList(*chosen, oldFormat); break;
        case ExportDocuments: write(*cxGridZapisy); break;
        case ExportPivot: write(*cxPivotAnaliza); break;
      }
      // Reached only after a complete write; a FileError from the writer jumps to the message
      // instead, so no half-written workbook is opened.
      ui::host().shellOpen(*chosen);
    } catch (const sys::FileError&) {
      ShowInformation("Uwaga !", "Wystąpił błąd przy tworzeniu zbioru : " + *chosen);
    }
  }
  // With the backstage open the focus stays in it rather than going to the register's grid behind
  // it.
  if (!backstageOpen_) side_.FocusGrid();
}

// ---- the window's close and the documents' pop-up ----------------------------------------------------------------

void ContractorBackstage::Close() {
  // The view is closed first, which releases the snapshot and brings the ribbon groups back. Only
  // then is the month filter applied again, and only if the documents' grid had ever put its own
  // filter on the headers.
  if (backstageOpen_) BackstageViewCloseUp();
  // The journal's headers return to the main window's own filter.
  if (headersFiltered_) {
    // Cleared before the command runs, so a repeated Close does not run it again.
    headersFiltered_ = false;
    shell::run(cmd::ApplyMonthFilter, window_);
  }
}

bool ContractorBackstage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cxGridZapisy->view() && event->type() == QEvent::ContextMenu) {
    side_.ShowPopup(true, static_cast<QContextMenuEvent*>(event)->globalPos());
    // The event counts as handled, so the grid's own view does not act on the same right click.
    return true;
  }
  return QObject::eventFilter(watched, event);
}
