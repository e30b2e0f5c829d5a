// The postings and analysis tabs of the backstage views (PostingsBackstage.h).
#include "PostingsBackstage.h"

#include <QLabel>
#include <QTableView>
#include <QTreeView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "AccountImport.h"
#include "AccountPostings.h"
#include "CompanyYear.h"
#include "Messages.h"
#include "db/dataset.h"
#include "qjTyp.h"
#include "ui/backstage.h"
#include "ui/busy.h"
#include "ui/host.h"
#include "ui/pivotgrid.h"
#include "ui/ribbon.h"

ui::BackstageView* MakeBackstageView(QWidget* window, ui::Ribbon* ribbon, const char* name, const char* toolTip) {
  QToolButton* app = ribbon->setApplicationButton("Zapisy / Analiza");
  // TFirmyORAH::FormShow finds the button by this object name to hide it while a contractor is
  // being picked, so the two must change together.
  app->setObjectName("BackstageView");
  app->setToolTip(QString::fromUtf8(toolTip));
  auto* view = new ui::BackstageView(window);
  view->setObjectName(name);
  view->setTopWidget(ribbon);
  return view;
}

std::optional<std::string> AskImportFile(const char* title, std::string_view filter, std::string_view fileName,
                                         const std::string& yearFolder) {
  ui::FileRequest request;
  request.title = title;
  request.filter = std::string(filter);
  request.fileName = std::string(fileName);
  request.folder = qj.DataRoot;
  request.mustExist = true;
  std::optional<std::string> chosen = ui::host().openFileName(request);
  // A file from the open year's own folder ends in the same empty result as a cancelled dialog.
  // The warning has been shown by then, so the caller simply stops.
  if (chosen && ImportFromOpenYear(*chosen, yearFolder)) {
    ShowWarning(ImportRefusedCaption, ImportRefusedText);
    return std::nullopt;
  }
  return chosen;
}

PostingsBackstage::PostingsBackstage(ui::BackstageView* view, AnalysisTabLayout analysis)
    : view_(view), analysis_(std::move(analysis)) {}

// Creates the caption, the grid and, if asked for, the wait label; until it has run their
// accessors return nullptr. release() uses both the grid and the pivot without a test, so both
// tabs must have been added before it is called.
void PostingsBackstage::addPostingsTab(const PostingsTabLayout& layout) {
  QWidget* page = view_->addTab("TabZapisy", QString::fromUtf8(layout.caption));
  QVBoxLayout* column = ui::BackstageView::pageLayout(page);
  caption_ = ui::BackstageView::pageTitle("", page);
  caption_->setObjectName("cxLabelZapisy");
  caption_->setWordWrap(true);
  column->addWidget(caption_);
  if (layout.waitLabel) {
    wait_ = new ui::WaitLabel(page);
    wait_->setObjectName("LabelCzekaj");
    column->addWidget(wait_);
  }
  grid_ = new ui::DataGrid(page);
  grid_->setObjectName("cxGridZapisy");
  grid_->view()->setObjectName("cxGridZapisyView");
  grid_->setColumns(layout.columns);
  // The list of red columns is copied into the callback because cells are painted long after
  // `layout` may be gone. Its elements are string_views, though, so the field names themselves
  // must outlive the grid.
  grid_->setCellStyle([red = layout.redAmounts](const ui::CellContext& c, ui::CellStyle& s) {
    if (std::ranges::find(red, c.column().field) != red.end() && PostingAmountInRed(c.value()))
      s.text = ui::alertColour();
  });
  column->addWidget(grid_, 1);
}

void PostingsBackstage::addAnalysisTab() {
  QWidget* page = view_->addTab("TabAnaliza", QString::fromUtf8(analysis_.caption));
  QVBoxLayout* column = ui::BackstageView::pageLayout(page);
  column->addWidget(ui::BackstageView::pageTitle(analysis_.title, page));
  pivot_ = new ui::PivotGrid(page);
  pivot_->setObjectName("cxPivotAnaliza");
  pivot_->setFields(analysis_.fields);
  pivot_->setPivotLayout(analysis_.arrangement);
  column->addWidget(pivot_, 1);
}

void PostingsBackstage::loadSnapshot(db::Dataset& lines) {
  // The pivot lets go of the dataset before its rows are replaced. This also makes attachPivot()
  // sum the new snapshot at the next showing instead of taking it for one already attached.
  pivot_->setDataset(nullptr);
  try {
    LoadYearSnapshot(lines, analysis_.snapshot);
    lines.setFilter(analysis_.filter);
    lines.setFiltered(true);
  } catch (const db::Error&) {
    // A snapshot that fails to load, or whose filter fails, is left closed; attachPivot() then
    // skips it and the analysis tab stays empty. Exceptions other than db::Error pass on to the
    // caller.
    lines.close();
    ShowInformation(PivotNoticeCaption, MissingSnapshotText(analysis_.snapshot));
  }
}

void PostingsBackstage::attachPivot(db::Dataset& lines) {
  // The summing is put off until the tab is shown, and a pivot already attached to `lines` is not
  // summed again when the user returns to the tab.
  if (lines.isOpen() && pivot_->dataset() != &lines) {
    ui::BusyCursor busy;
    pivot_->setDataset(&lines);
  }
}

void PostingsBackstage::showAnalysis(db::Dataset& lines) {
  attachPivot(lines);
  ShowInformation(PivotNoticeCaption, PivotNoticeText);
}

// The pivot is detached first, so it is no longer bound to the rows while the filter is dropped
// and the dataset closed. The filter is cleared here so that it does not stay on a dataset that
// outlives the tab.
void PostingsBackstage::release(db::Dataset& lines) {
  if (grid_->viewFilterActive()) ClearGridFilter(*grid_);
  pivot_->setDataset(nullptr);
  if (lines.isOpen()) {
    lines.setFiltered(false);
    lines.setFilter("");
  }
  lines.close();
}
