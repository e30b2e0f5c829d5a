// The chart of accounts' backstage view, its workbook export and the import of accounts: the controls of the four
// tabs, opening and closing the view, the tab changes that choose what the export writes, the tree's pop-up
// entries, the export through the platform's workbook writers and the import through ImportAccounts. The rules
// with numbers and texts are in AccountPostings and AccountImport.
#include "ChartBackstageView.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

#include "AccountImport.h"
#include "AccountPostings.h"
#include "ChartOfAccounts.h"
#include "ChartWindowSide.h"
#include "CompanyYear.h"
#include "Messages.h"
#include "PostingsBackstage.h"
#include "QJ_DM.h"
#include "qjTyp.h"
#include "sys/paths.h"
#include "ui/application.h"
#include "ui/backstage.h"
#include "ui/busy.h"
#include "ui/gridexport.h"
#include "ui/pivotgrid.h"
#include "ui/ribbon.h"
#include "ui/qtext.h"

namespace {

using ui::qs;

// Builds the four-tab backstage view over the chart of accounts and runs its opening, closing,
// export and account import. Two fields carry its state: backstageOpen_, and exportSource_, which
// picks the view the export writes and lets the tree commands through. Opening fixes the account
// in qj.AccountSymbol and loads its postings and the snapshot, tab changes move exportSource_, and
// closing returns the chart to that account and resets both fields. QryNoty belongs to this part,
// while the chart and the snapshot belong to the data module.
const char* const ChartBackstageAmountMask = "# ### ##0.00";

// The postings of the account: its sums under the amounts, the amounts a posting shows in red in the alert colour.
PostingsTabLayout chartPostingsTab() {
  return {"ZAPISY konta ",
          true,
          {ui::GridColumn("CalcWN", "Kwota WN", 115)
               .withFormat(ChartBackstageAmountMask)
               .withSum({}, ChartBackstageAmountMask),
           ui::GridColumn("CalcMA", "Kwota MA", 115)
               .withFormat(ChartBackstageAmountMask)
               .withSum({}, ChartBackstageAmountMask),
           ui::GridColumn("CalcKontoPrz", "Konto Przeciwne", 150).withCount("Suma "),
           ui::GridColumn("DOWOD", QString::fromUtf8("Dowód"), 130),
           ui::GridColumn("DATA", QString::fromUtf8("Data Księgi"), 95), ui::GridColumn("LP", "Lp (dow)", 70),
           ui::GridColumn("OPIS", "Opis poz.ks.", 400)},
          {"CalcWN", "CalcMA"}};
}

// The pivot over the posting lines of the snapshot.
AnalysisTabLayout chartAnalysisTab() {
  return {"ANALIZA zapisów kont",
          "Analiza zapisów kont - stan po ostatnim zamknięciu programu",
          {ui::PivotField("KONTO1", " Konto WN"), ui::PivotField("KONTO2", " Konto MA"),
           ui::PivotField("GrDow", "Grupa dow."), ui::PivotField("DOWOD", "Dowód"), ui::PivotField("MCREJ", "Mc rej."),
           ui::PivotField("CWN", " Kwota WN  ").withFormat(ChartBackstageAmountMask),
           ui::PivotField("CMA", " Kwota MA  ").withFormat(ChartBackstageAmountMask)},
          {{"KONTO1"}, {"MCREJ"}, {"CWN"}},
          PostingsSnapshotName,
          PivotLinesFilter};
}

}  // namespace

// ---- construction ----------------------------------------------------------------------------------------------

ChartBackstageView::ChartBackstageView(QWidget* window, ui::Ribbon& ribbon, ChartWindowSide& side)
    : window_(window), ribbon_(ribbon), side_(side) {
  // Order matters here: the caption, wait label and grid are fetched after addPostingsTab, the
  // pivot after addAnalysisTab, and connectBackstage comes last because it uses controls from all
  // the tabs.
  BackstageKonta =
      MakeBackstageView(window, &ribbon, "BackstageKonta", "Zapisy konta, drzewo kont, analiza zapisów i import kont");

  postings_ = std::make_unique<PostingsBackstage>(BackstageKonta, chartAnalysisTab());
  postings_->addPostingsTab(chartPostingsTab());
  cxLabelZapisy = postings_->caption();
  LabelCzekaj = postings_->waitLabel();
  cxGridZapisy = postings_->grid();
  // Bound once for the life of the part: LoadAccountPostings fills the query and
  // BackstageViewCloseUp closes it, with the grid attached throughout.
  cxGridZapisy->setDataset(&QryNoty);
  buildTreeTab();
  postings_->addAnalysisTab();
  cxPivotAnaliza = postings_->pivot();
  buildImportTab();
  connectBackstage();
}

void ChartBackstageView::buildTreeTab() {
  QWidget* drzewo = BackstageKonta->addTab("TabDrzewo", "Drzewo");
  QVBoxLayout* column = ui::BackstageView::pageLayout(drzewo);
  column->addWidget(ui::BackstageView::pageTitle("Plan kont - konta analityczne pod kontami syntetycznymi", drzewo));
  cxTreeKonta = new ui::TreeList(drzewo);
  cxTreeKonta->setObjectName("cxTreeKonta");
  cxTreeKonta->view()->setObjectName("cxTreeKontaView");
  cxTreeKonta->setColumns({ui::GridColumn("SYMBOL", "Symbol", 170),
                           ui::GridColumn("NAZWA", "Nazwa", 360).withCount("Suma "),
                           ui::GridColumn("STANWN", "Stan WN", 115).withFormat(ChartBackstageAmountMask).withSum(),
                           ui::GridColumn("STANMA", "Stan MA", 115).withFormat(ChartBackstageAmountMask).withSum(),
                           ui::GridColumn("ROZNICA", QString::fromUtf8("Różnica  WN-MA"), 120)
                               .withFormat(ChartBackstageAmountMask)
                               .withSum(),
                           ui::GridColumn("OSTDATA", "Ostatnia data", 95),
                           ui::GridColumn("OSTDOW", QString::fromUtf8("Ostatni dowód"), 130)});
  // A row hangs under the row whose SYMBOL equals its ParentID, so the bound dataset has to supply
  // ParentID although no column shows it.
  cxTreeKonta->setKeyFields("SYMBOL", "ParentID");
  cxTreeKonta->setCellStyle([](const ui::CellContext& c, ui::CellStyle& s) {
    const std::string& field = c.column().field;
    if ((field == "STANWN" || field == "STANMA" || field == "ROZNICA") && ChartAmountInRed(c.value()))
      s.text = ui::alertColour();
  });
  column->addWidget(cxTreeKonta, 1);
}

void ChartBackstageView::buildImportTab() {
  QWidget* import = BackstageKonta->addTab("TabImport", "IMPORT kont");
  QVBoxLayout* column = ui::BackstageView::pageLayout(import);
  column->addWidget(ui::BackstageView::pageTitle("Import kont z planu kont innej firmy", import));
  auto* hint =
      new QLabel(QString::fromUtf8("Wskaż zbiór Kontaqj.db w folderze roku innej firmy. Do planu kont zostaną dopisane "
                                   "konta analityczne, których w nim brak,\nze stanami zerowymi; konta istniejące "
                                   "i konta syntetyczne pozostają bez zmian."),
                 import);
  hint->setObjectName("LabelImport");
  column->addWidget(hint);
  BtnImportujKonta = ui::BackstageView::pageButton(import, column, "BtnImportujKonta", "Importuj konta", 180);
  column->addStretch(1);
}

void ChartBackstageView::connectBackstage() {
  for (QObject* watched : backstageViews()) watched->installEventFilter(this);
  connect(&ribbon_, &ui::Ribbon::applicationButtonClicked, this, ui::guard([this] { BackstageViewPopup(); }));
  // A click on a ribbon tab leaves the backstage. closeUp only closes the control; the state is
  // reset in BackstageViewCloseUp, reached through the closedUp signal connected below.
  connect(&ribbon_, &ui::Ribbon::tabClicked, this, [this](const QString&) {
    if (backstageOpen_) BackstageKonta->closeUp();
  });
  connect(BackstageKonta, &ui::BackstageView::currentTabChanged, this,
          [this](const QString& tab) { ui::runGuarded([&] { BackstageViewTabChanged(tab); }); });
  connect(BackstageKonta, &ui::BackstageView::closedUp, this, ui::guard([this] { BackstageViewCloseUp(); }));
  connect(BtnImportujKonta, &QPushButton::clicked, this, ui::guard([this] { BtnImportujKontaClick(); }));
}

ChartBackstageView::~ChartBackstageView() {
  // The controls outlive this part, and QryNoty is destroyed with it, so both the filters and the
  // datasets are detached while everything still exists.
  for (QObject* watched : backstageViews()) watched->removeEventFilter(this);
  cxPivotAnaliza->setDataset(nullptr);
  cxTreeKonta->setDataset(nullptr);
  cxGridZapisy->setDataset(nullptr);
}

// One list for installing and removing the filter. A view added here also needs adding to the
// condition in eventFilter, or its context menu will not open.
std::vector<QObject*> ChartBackstageView::backstageViews() const {
  return {cxGridZapisy->view(), cxTreeKonta->view(), cxPivotAnaliza->view()};
}

void ChartBackstageView::BindChart(db::Dataset* chart) { cxTreeKonta->setDataset(chart); }

bool ChartBackstageView::eventFilter(QObject* watched, QEvent* event) {
  // The test against the three views is also what makes the cast to QAbstractItemView below valid.
  if (event->type() == QEvent::ContextMenu &&
      (watched == cxGridZapisy->view() || watched == cxTreeKonta->view() || watched == cxPivotAnaliza->view())) {
    side_.ShowPopup(static_cast<QAbstractItemView*>(watched), static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  }
  return QObject::eventFilter(watched, event);
}

// ---- opening, tabs and closing ---------------------------------------------------------------------------------

void ChartBackstageView::BackstageViewPopup() {
  // A second click on the application button while the view is open would otherwise reload
  // everything and move the account.
  if (backstageOpen_) return;
  db::Dataset& chart = DM->cdsKontaT;
  {
    // Painting is held back so that the ribbon and the view change in one step. Resume turns it on
    // again on any way out of the block, an exception included, and the block ends before the
    // postings load so that the wait label can be painted.
    window_->setUpdatesEnabled(false);
    struct Resume {
      QWidget* w;
      ~Resume() { w->setUpdatesEnabled(true); }
    } resume{window_};
    ribbon_.setGroupsVisible(false);
    // backstageOpen_ is still false, so a tab change signalled by this call is ignored by
    // BackstageViewTabChanged; exportSource_ is set explicitly further down.
    BackstageKonta->setCurrentTab("TabZapisy");
    // The account is fixed here for as long as the view is open. With the chart closed it is
    // empty, and the code that later locates the account skips an empty symbol.
    qj.AccountSymbol = chart.isOpen() ? chart.field("SYMBOL").asString() : std::string();
    const std::string name = chart.isOpen() ? chart.field("NAZWA").asString() : std::string();
    cxLabelZapisy->setText(qs(PostingsTabCaption(qj.AccountSymbol, name)));
    BackstageKonta->popup();
  }
  // Handles its own load errors, so the opening goes on and the flags below are set even when the
  // postings could not be read.
  LoadAccountPostings();
  backstageOpen_ = true;
  exportSource_ = ExportPostings;

  // The pivot sums the posting lines as the last close left them.
  postings_->loadSnapshot(DM->cdsNotyAnaliza);
  // Comes after backstageOpen_ and exportSource_ have their new values, since the entries depend
  // on them.
  side_.UpdatePopupEntries();
  cxGridZapisy->view()->setFocus(Qt::OtherFocusReason);
}

void ChartBackstageView::LoadAccountPostings() {
  bool any = false;
  try {
    ui::BusyScope busy(LabelCzekaj);
    // The leading :: is needed: without it the name would mean this method, which hides the free
    // function that runs the query. The wait label's scope ends with the try block, before any
    // message is shown.
    any = ::LoadAccountPostings(QryNoty, YearFolderPath(), qj.AccountSymbol);
  } catch (...) {
    // The table's own error (Notyqj.db missing or locked); the view stays open with an empty grid.
    ui::handleException(std::current_exception());
    // Returns here so that a failed load is not also reported as an account without postings.
    return;
  }
  if (!any) ShowInformation(NoPostingsCaption, NoPostingsText);
}

void ChartBackstageView::BackstageViewTabChanged(const QString& tab) {
  // Ignores tab changes made while the view is being opened or is closed, when exportSource_ is
  // set elsewhere.
  if (!backstageOpen_) return;
  if (tab == "TabZapisy") {
    exportSource_ = ExportPostings;
  } else if (tab == "TabDrzewo") {
    exportSource_ = ExportTree;
  } else if (tab == "TabAnaliza") {
    exportSource_ = ExportPivot;
    // Uses the snapshot that BackstageViewPopup loaded. A tab with no branch here, such as
    // TabImport, leaves exportSource_ as it was.
    postings_->showAnalysis(DM->cdsNotyAnaliza);
  }
  side_.UpdatePopupEntries();
}

void ChartBackstageView::CloseUp() {
  if (backstageOpen_) BackstageKonta->closeUp();
}

void ChartBackstageView::BackstageViewCloseUp() {
  ribbon_.setGroupsVisible(true);
  db::Dataset& chart = DM->cdsKontaT;
  // The tree works on the same chart dataset, so its current row may have moved while the view was
  // open; the chart goes back to the account noted at opening.
  if (chart.isOpen() && !qj.AccountSymbol.empty())
    chart.locate("SYMBOL", db::Value(qj.AccountSymbol), db::LocateOptions{.caseInsensitive = true});
  QryNoty.close();
  backstageOpen_ = false;
  // With the view closed, the export again writes the account grid of the current level.
  exportSource_ = ExportAccounts;
  postings_->release(DM->cdsNotyAnaliza);
  side_.UpdatePopupEntries();
  // Last, when the view's state is already reset and the focus can return to the window's own
  // grid.
  side_.FocusGrid();
}

// ---- the pop-up menu's tree entries ------------------------------------------------------------------------------

void ChartBackstageView::NotePopupView(QAbstractItemView* view, const QPoint& globalPos) {
  // Cleared for every view, so that a row noted for an earlier menu cannot be used by this one.
  // The position is global and has to be mapped to the viewport before rowAt can use it.
  treeRowUnderMouse_ = -1;
  if (view == cxTreeKonta->view()) treeRowUnderMouse_ = cxTreeKonta->rowAt(view->viewport()->mapFromGlobal(globalPos));
}

void ChartBackstageView::TreeCommand(const QString& name) {
  // The tree entries act only while the tree is the open view's export source; otherwise the
  // command is ignored.
  if (!backstageOpen_ || exportSource_ != ExportTree) return;
  if (name == "PopRozwinWszystko") {
    cxTreeKonta->expandAll();
  } else if (name == "PopZwinWszystko") {
    cxTreeKonta->collapseAll();
  } else {
    // The noted row wins over the current one: with row 7 under the mouse and row 2 current, node
    // 7 is expanded; with -1 noted, node 2 is. When there is neither, nothing happens.
    const int row = treeRowUnderMouse_ >= 0 ? treeRowUnderMouse_ : cxTreeKonta->currentRow();
    if (row < 0) return;
    if (name == "PopRozwinGrupe") cxTreeKonta->expandNode(row);
    else if (name == "PopZwinGrupe") cxTreeKonta->collapseNode(row);
  }
  // The noted row serves one command; a later one without a new menu position works on the current
  // row.
  treeRowUnderMouse_ = -1;
}

// ---- the workbook export ---------------------------------------------------------------------------------------

void ChartBackstageView::ExportToExcel(bool oldFormat) {
  // The proposed name follows the account level and the format, not the tab: "KontaSynt.xlsx" on
  // the synthetic level, "Konta.xls" for the old format on the analytic one, also when the
  // postings or the pivot are written.
  const std::string fileName =
      std::string(side_.SyntheticView() ? "KontaSynt" : "Konta") + (oldFormat ? ".xls" : ".xlsx");
  const std::optional<std::string> chosen =
      ui::askWorkbookPath(sys::joinPath(qj.DataRoot, "Dokumenty"), fileName, oldFormat);
  if (chosen) {
    // Written by the name as chosen.
    const auto write = [&](const auto& view) {
      // A generic lambda, because the grids and the pivot are different types and the writers are
      // called with the view's own type.
      if (oldFormat) ui::writeGridXls(view, *chosen);
      else ui::writeGridXlsx(view, *chosen);
    };
    try {
      switch (exportSource_) {
        case ExportAccounts: write(side_.CurrentAccountGrid()); break;
        case ExportPostings: write(*cxGridZapisy); break;
        // Without the cast the lambda would deduce TreeList; this way the tree is written through
        // the same DataGrid call as the other grids.
        case ExportTree: write(static_cast<const ui::DataGrid&>(*cxTreeKonta)); break;
        case ExportPivot: write(*cxPivotAnaliza); break;
      }
      // Reached only once the workbook is written, so a failed write never opens a file. Only
      // sys::FileError is turned into the message below; other exceptions pass to the caller.
      ui::host().shellOpen(*chosen);
    } catch (const sys::FileError&) {
      ShowInformation(ExportErrorCaption, ExportErrorText(*chosen));
    }
  }
  // Runs after a cancelled dialog too. While the backstage is open the focus is left alone,
  // because the window's grid lies behind it.
  if (!backstageOpen_) side_.FocusGrid();
}

// ---- the import of accounts ------------------------------------------------------------------------------------

void ChartBackstageView::BtnImportujKontaClick() {
  TDM& dm = *DM;
  // The table's own folder comes first; the year folder stands in when none has been set. The same
  // folder is given to the file dialog.
  const std::string yearFolder = dm.KontaT.folder().empty() ? YearFolderPath() : dm.KontaT.folder();
  const std::optional<std::string> chosen = AskImportFile("Import kont", ImportFileFilter, ImportFileName, yearFolder);
  if (chosen) {
    // The chart is read again after the import: what was typed in it reaches its file first, and when it
    // cannot, nothing is imported and nothing typed is lost.
    db::Dataset& chart = dm.cdsKontaT;
    if (chart.editing()) chart.post();
    if (ApplyPendingChanges(chart)) {
      AccountImportResult result;
      {
        ui::BusyCursor busy;
        // An import needs a target folder, so a table that has none gets the one worked out above;
        // a folder already set is not changed.
        if (dm.KontaT.folder().empty()) SetTableFolder(dm.KontaT, yearFolder);
        result = ImportAccounts(dm.KontaT, *chosen);
      }
      if (result.error) ShowWarning(ImportErrorCaption, ImportErrorText(*result.error, dm.KontaT.fileName(), *chosen));
      // The import writes to the table beneath the chart, so the chart is closed and opened again
      // to show the new accounts, whatever result came back.
      chart.close();
      try {
        dm.OpenClient(chart);
        // The SYMBOL order is set again on the reopened chart before the account is looked up, so
        // the window returns to the account it showed.
        chart.setIndexFieldNames("SYMBOL");
        if (!qj.AccountSymbol.empty())
          chart.locate("SYMBOL", db::Value(qj.AccountSymbol), db::LocateOptions{.caseInsensitive = true});
      } catch (...) {
        ui::handleException(std::current_exception());
      }
      ShowWarning(ImportDoneCaption, ImportDoneText);
    }
  }
  // Reached on each normal path, also when the file dialog was cancelled or the pending changes
  // could not be applied.
  side_.KeepOpen();
  BtnImportujKonta->setFocus(Qt::OtherFocusReason);
}
