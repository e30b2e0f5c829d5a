// The two tabs the chart of accounts and the contractor register share in their backstage views: the postings of
// the record in focus (a caption, a grid with sums and, for the chart, a "Proszę czekać ..." label) and the
// analysis, a pivot over a snapshot of the year as the last close of the program left it. The window owns the
// part: it fills the postings grid, says which snapshot the pivot sums and chooses what its export writes; the part
// builds the two tabs and loads, attaches and releases the snapshot.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/datagrid.h"
#include "ui/pivotmodel.h"

class QLabel;
class QWidget;

namespace db {
class Dataset;
}

namespace ui {
class BackstageView;
class PivotGrid;
class Ribbon;
class WaitLabel;
}  // namespace ui

// The backstage view `name` of `window` behind the application button "Zapisy / Analiza" of its ribbon (object
// name "BackstageView", tool tip `toolTip`, UTF-8); the ribbon's row of tabs stays in sight above the view, so its
// first tab returns to the window's list.
ui::BackstageView* MakeBackstageView(QWidget* window, ui::Ribbon* ribbon, const char* name, const char* toolTip);

// The file the user picks on an import tab of the backstage (the dialog's title, filter and file name; it starts
// in the data root). Nothing when the user cancels, or picks a file in `yearFolder`, the open year's own folder:
// that choice is refused with a warning.
std::optional<std::string> AskImportFile(const char* title, std::string_view filter, std::string_view fileName,
                                         const std::string& yearFolder);

// The postings tab: "TabZapisy" with its caption, the grid's columns and the amount columns shown in the alert
// colour when PostingAmountInRed.
struct PostingsTabLayout {
  const char* caption;  // UTF-8
  bool waitLabel;
  std::vector<ui::GridColumn> columns;
  std::vector<std::string_view> redAmounts;
};

// The analysis tab: "TabAnaliza" with its caption and page title, the pivot's offered fields and first arrangement,
// and the snapshot it sums (its component name and the filter of its rows).
struct AnalysisTabLayout {
  const char* caption;  // UTF-8
  const char* title;    // UTF-8
  std::vector<ui::PivotField> fields;
  ui::PivotLayout arrangement;
  std::string_view snapshot;
  std::string_view filter;
};

class PostingsBackstage {
 public:
  PostingsBackstage(ui::BackstageView* view, AnalysisTabLayout analysis);

  // The tabs, each added where the window's order of tabs puts it.
  void addPostingsTab(const PostingsTabLayout& layout);
  void addAnalysisTab();

  QLabel* caption() const { return caption_; }
  ui::WaitLabel* waitLabel() const { return wait_; }  // nullptr when the layout has none
  ui::DataGrid* grid() const { return grid_; }
  ui::PivotGrid* pivot() const { return pivot_; }

  // On opening: the snapshot loaded into `lines` and filtered, not yet summed; a notice when it is missing.
  void loadSnapshot(db::Dataset& lines);
  // On showing the analysis tab: the pivot sums `lines` (once per opening) and the notice on its age.
  void showAnalysis(db::Dataset& lines);
  // On closing: the grid's own filter cleared, the pivot emptied and the snapshot closed.
  void release(db::Dataset& lines);

 private:
  void attachPivot(db::Dataset& lines);

  ui::BackstageView* view_;
  AnalysisTabLayout analysis_;
  QLabel* caption_ = nullptr;
  ui::WaitLabel* wait_ = nullptr;
  ui::DataGrid* grid_ = nullptr;
  ui::PivotGrid* pivot_ = nullptr;
};
