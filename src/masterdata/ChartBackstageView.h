// The chart-of-accounts window's backstage view, opened by the ribbon's application button: the postings of the
// focused account ("ZAPISY konta "), the accounts as a tree ("Drzewo"), a pivot over the posting lines of the last
// close's snapshot ("ANALIZA zapisów kont") and the import of accounts from another company's chart ("IMPORT
// kont"); and the workbook export (BtnExcel, PopExcel, PopExcelOld), which writes whichever view is current. The
// part owns the view's controls and their handlers; it reaches the window only through ChartWindowSide.
#pragma once

#include <QObject>
#include <memory>
#include <vector>

#include "db/query.h"

class ChartWindowSide;
class PostingsBackstage;
class QAbstractItemView;
class QLabel;
class QPoint;
class QPushButton;
class QString;

namespace db {
class Dataset;
}

namespace ui {
class BackstageView;
class DataGrid;
class PivotGrid;
class Ribbon;
class TreeList;
class WaitLabel;
}  // namespace ui

class ChartBackstageView : public QObject {
 public:
  // Creates the view behind the application button of `ribbon`, with its tabs, as children of `window` (the owner
  // of the dialogs). The window owns the part and releases it before its controls.
  ChartBackstageView(QWidget* window, ui::Ribbon& ribbon, ChartWindowSide& side);
  ~ChartBackstageView() override;

  ui::BackstageView* BackstageKonta;  // tabs TabZapisy, TabDrzewo, TabAnaliza, TabImport
  QLabel* cxLabelZapisy;              // the postings tab's caption: the account and how to return
  ui::WaitLabel* LabelCzekaj;         // "Proszę czekać ..." while the postings load
  ui::DataGrid* cxGridZapisy;         // the postings of the account (QryNoty)
  ui::TreeList* cxTreeKonta;          // the accounts of cdsKontaT as a tree (SYMBOL under ParentID)
  ui::PivotGrid* cxPivotAnaliza;      // the posting lines of the snapshot (the data module's cdsNotyAnaliza)
  QPushButton* BtnImportujKonta;      // "Importuj konta"
  // The postings of the account whose postings the backstage shows (AccountPostings.h).
  db::Query QryNoty;

  // Which view the workbook export writes.
  enum ExportSource { ExportAccounts = 0, ExportPostings = 1, ExportTree = 2, ExportPivot = 3 };
  bool BackstageOpen() const { return backstageOpen_; }
  ExportSource CurrentExportSource() const { return exportSource_; }
  // The tree tab is current in the open view (its pop-up entries show).
  bool TreeCurrent() const { return backstageOpen_ && exportSource_ == ExportTree; }

  // The tree over the chart (nullptr: none).
  void BindChart(db::Dataset* chart);
  // The view closed when it is open (with the window).
  void CloseUp();
  // The pop-up menu is opened over `view` at `globalPos`: the tree node under the mouse is noted for its entries.
  void NotePopupView(QAbstractItemView* view, const QPoint& globalPos);
  // The current view to a workbook in Dokumenty (.xls with `oldFormat`), then opened by the desktop.
  void ExportToExcel(bool oldFormat);
  // The tree's pop-up entries: all nodes, or the node under the mouse (else the current one) with its children.
  void TreeCommand(const QString& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildTreeTab();
  void buildImportTab();
  void connectBackstage();
  // Opening: the postings of the focused account, the snapshot of the posting lines for the pivot.
  void BackstageViewPopup();
  void BackstageViewTabChanged(const QString& tab);
  void BackstageViewCloseUp();
  // Runs the postings query for AccountSymbol; a notice when the account has none.
  void LoadAccountPostings();
  void BtnImportujKontaClick();
  // The views of the backstage whose pop-up menu is the window's.
  std::vector<QObject*> backstageViews() const;

  QWidget* window_;
  ui::Ribbon& ribbon_;
  // The postings and analysis tabs (their controls above are the tabs' own).
  std::unique_ptr<PostingsBackstage> postings_;
  ChartWindowSide& side_;
  bool backstageOpen_ = false;
  ExportSource exportSource_ = ExportAccounts;
  int treeRowUnderMouse_ = -1;  // the tree node the pop-up menu was opened on (a row of cdsKontaT)
};
