// The journal view of the main window: the booking-month box cxCombMcKsieg, the folder label cxLabelFolder, the
// search box edtSzukaj, the month-tab row (month tabs TabControl2 and the document-group list cxComboBox2, shown
// while the search box is in use), the journal grid gvGridMaster over the loaded month's documents (cdsNotyRejT)
// with its context menu PopupMenu1, the posting lines of the current document below it (gvGridDetail over
// cdsNotyT) and the analysis view inside the grid's levels (MainAnalysisView.h).
//
// The view is in its normal state while the headers carry the month filter of the booking month; entering the
// search box lists the whole year, where the month tabs, the group list and the search text filter the list;
// leaving the box for anything but the month-tab row without a search filter (or "Usuń filtr", or
// ResetJournalFilter then ApplyMonthFilter) returns to the booking month. Its keys (Enter, Space, Ins, Del) and the
// posting toggle are its own; F1 to F8 are the window's. The administrator's rule on past months (UnpostBlocked)
// holds for every way of posting from the list: Space, Ctrl+Space, the ribbon, the context menu and the "K"
// check box. The rules behind them are plain functions (JournalView.h). The view speaks to its window through
// JournalViewSide.
#pragma once

#include <QLabel>
#include <QObject>
#include <memory>

#include "MainAnalysisView.h"
#include "ui/datagrid.h"
#include "ui/edit.h"
#include "ui/levelgrid.h"
#include "ui/listcombo.h"
#include "ui/monthtabs.h"

class QMenu;
class QSplitter;

// What the journal view asks of its window.
class JournalViewSide {
 public:
  // The window: the owner of what the view opens and of its context menu.
  virtual QWidget* Window() = 0;
  // Runs the window's command of an item by its name (the context menus' entries).
  virtual void RunCommand(const QString& name) = 0;
  // The ribbon's tab "Księgowość" in front.
  virtual void ShowJournalTab() = 0;
  // The ribbon shown or hidden (hidden while the analysis view is on).
  virtual void ShowRibbon(bool shown) = 0;
  // The company backstage view is open: the journal grid's keys are ignored while it is.
  virtual bool BackstageOpen() const = 0;
  // The caption of the loaded period and company.
  virtual void ShowPeriodCaption() = 0;
  // The menu of "&Nowy   <Ins>" opened under its button (Ins, numeric +).
  virtual void OpenNewDocumentMenu() = 0;
  // The window's command of F1 to F8 in the journal grid.
  virtual void FunctionKey(int key) = 0;

 protected:
  ~JournalViewSide() = default;
};

class MainJournalView : public QObject, public AnalysisViewSide {
 public:
  // Builds the view's controls in `journal` (the window's journal panel).
  MainJournalView(JournalViewSide& side, QWidget* journal);
  ~MainJournalView() override;

  // ---- controls ---------------------------------------------------------------------------------------------
  ui::ListCombo* cxCombMcKsieg;  // the booking month
  QLabel* cxLabelFolder;         // " 2019  FIRMA  FIRMA SP. Z O.O."
  ui::DataGrid* GridMaster;      // the journal grid, view "gvGridMaster"
  ui::DataGrid* GridDetail;      // the posting lines of the current document, view "gvGridDetail"
  QSplitter* Splitter1;          // between the two grids
  ui::Edit* edtSzukaj;           // the search box
  QWidget* MonthTabRow;          // the month tabs and the document-group list
  ui::MonthTabs* TabControl2;    // "*", "01" ... "12"
  ui::ListCombo* cxComboBox2;    // the document groups
  QMenu* PopupMenu1;             // the journal grid's context menu
  QWidget* LabelCzekaj;          // "Proszę czekać ..." while a long command runs
  ui::LevelGrid* GridLevels;     // the levels " Główny panel " (GridMaster) and those of the analysis view

  MainAnalysisView& Analysis() const { return *analysis_; }

  // The command of an item the view owns by its name (the posting toggle, the renumbering, "Usuń filtr", the
  // analysis view's entries); false when the name is none of them.
  bool RunCommand(const QString& name);

  // Posting and unposting from the journal refused for the loaded month.
  bool UnpostBlocked() const { return unpostBlocked_; }
  void SetUnpostBlocked(bool blocked);
  // The month tabs and group list follow each other again and the navigator is forgotten (the window shown, a
  // company-year opened).
  void ResetGuards();
  // The month tabs and the group list do not act on the change the next one makes in the other.
  void LockFilterSync() { FilterSyncLock = true; }
  // The month box shows CurrentMonth.
  void ShowCurrentMonth();
  // cxLabelFolder names the loaded year and company.
  void ShowFolderLabel();

  // The month filter of YearText and MonthText on the headers, on; the last document current; the order
  // "Nrlpdata"; the headers' bound controls enabled again.
  void ApplyMonthFilter() override;
  // Only while the journal grid's own filter is active: clears it, hides the month-tab row and shows the search
  // box's empty prompt.
  void ResetJournalFilter();
  // Writes the posting lines' pending changes to their table, then reads them again.
  void ApplyAndRefreshLines();
  // The posting toggle of the current document (Space, "&Od/Księguj <Spacja>", "Odksięguj / Zaksięguj
  // dokument").
  void OdznaczBtnClick();
  // A click on a cell of the journal grid: the "K" cell toggles the posted mark.
  void gvGridMasterCellClick(int datasetRow, const QString& field);
  // A key in the journal grid; true when the view has used it.
  bool gvGridMasterKeyDown(int key, Qt::KeyboardModifiers modifiers);
  // The change of the booking month, the month tabs and the document-group list.
  void cxCombMcKsiegChange();
  void TabControl2Change();
  void cxComboBox2Change();
  // The search box: entering it, a key released in it, Enter and Esc in it, leaving it.
  void edtSzukajEnter() override;
  void edtSzukajKeyUp();
  void edtSzukajKeyDown(int key);
  void edtSzukajExit();
  // "Usuń filtr" of the context menu.
  void PopUsunFiltrClick();
  // The renumbering of the journal's running numbers NRLPDATA in booking-date order (JournalRenumber.h),
  // asked first; nothing while the data are critical; afterwards January is loaded.
  void RenumeracjaLpdziennikaClick();

  // ---- what the analysis view asks of the journal (AnalysisViewSide) ----
  QWidget* Window() override;
  void RunWindowCommand(const QString& name) override;
  void ShowRibbon(bool shown) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildJournalGrid();
  void buildDetailGrid();
  QLayout* buildJournalTopRow(QWidget* journal);
  void buildMonthTabRow(QWidget* journal);
  void buildContextMenu();
  void connectJournalControls();
  // Writes the headers' pending changes to their table now; a change the table refuses is shown and stays
  // pending for the next apply.
  void ApplyHeaderChanges();
  // Ctrl+Space on a document whose amounts differ from its postings ("?"): marked "+" and toggled again.
  void ForcePostingOfCheckedDocument();

  JournalViewSide& side_;
  AnalysisControls analysisControls_;
  std::unique_ptr<MainAnalysisView> analysis_;
  bool unpostBlocked_ = false;
  bool FilterSyncLock = false;    // the month tabs and group list follow each other
  bool NavigatorClicked = false;  // the last mouse action was a navigator button
};
