// The journal's exports and its analysis view in the main window: the CSV file of the listed posted documents,
// the workbook exports of the grid's active level, and the check box "Analiza " that turns the journal grid into
// the year's snapshot shown in two further levels (" Analiza dzienników ": the headers by month and group, each
// with its posting lines; " Noty   ": the posting lines by month, group and document) and back. The file layouts
// and the loading of the snapshots are plain functions (JournalExport.h, JournalAnalysis.h). The part owns the
// check box, the two levels' grids and their context menus; it speaks to the journal view through
// AnalysisViewSide and hides or shows the journal's controls it is given (AnalysisControls).
#pragma once

#include <QString>
#include <string_view>

class QCheckBox;
class QLabel;
class QMenu;
class QWidget;
namespace ui {
class DataGrid;
class Edit;
class LevelGrid;
class ListCombo;
}  // namespace ui

// The journal's controls that the analysis view hides while it is on and shows again after.
struct AnalysisControls {
  ui::Edit* edtSzukaj = nullptr;
  ui::ListCombo* cxCombMcKsieg = nullptr;
  ui::DataGrid* GridMaster = nullptr;
  ui::DataGrid* GridDetail = nullptr;
  QWidget* MonthTabRow = nullptr;
  QLabel* cxLabelFolder = nullptr;
  ui::LevelGrid* GridLevels = nullptr;
};

// What the analysis view asks of the journal view.
class AnalysisViewSide {
 public:
  // The window: the owner of the levels' context menus, repainted once per switch.
  virtual QWidget* Window() = 0;
  // Runs the window's command of a context-menu entry by its name.
  virtual void RunWindowCommand(const QString& name) = 0;
  // The ribbon hidden while the analysis is on.
  virtual void ShowRibbon(bool shown) = 0;
  // The search box entered: the whole year listed.
  virtual void edtSzukajEnter() = 0;
  // The month filter of the booking month on the headers again.
  virtual void ApplyMonthFilter() = 0;

 protected:
  ~AnalysisViewSide() = default;
};

class MainAnalysisView {
 public:
  // `journal` is filled by the journal view before the user can reach the analysis.
  MainAnalysisView(AnalysisViewSide& side, const AnalysisControls& journal);
  ~MainAnalysisView();
  MainAnalysisView(const MainAnalysisView&) = delete;
  MainAnalysisView& operator=(const MainAnalysisView&) = delete;

  // The check box "Analiza " in `journal` (the journal's top row).
  QWidget* BuildCheckBox(QWidget* journal);
  // The analysis and notes levels after the journal grid's level, with their context menus.
  void BuildLevels(ui::LevelGrid& levels);

  QCheckBox* cxCheckBox1 = nullptr;     // "Analiza ": the analysis view on and off
  ui::DataGrid* GridAnaliza = nullptr;  // the snapshot's headers by month and group, each with its posting lines
  ui::DataGrid* GridNoty = nullptr;     // the snapshot's posting lines by month, group and document
  QMenu* PopupMenu2 = nullptr;          // the analysis level's context menu
  QMenu* PopupMenu3 = nullptr;          // the notes level's context menu

  // The command of an entry of the levels' context menus by its name; false when the name is none of them.
  bool RunCommand(const QString& name);

  // The loaded list's posted documents with their posting lines as Dokumenty/RejNot-QJ-<company>.csv, then
  // offered to be opened.
  void PopEksportujdoExcelaCSVClick();
  // The grid's active level as a workbook: "Rejestry.xlsx", "Rejestry.xls", "Noty.xlsx", "Noty.xls".
  void PopExcelClick();
  void PopExcelOldClick();
  void PopNotyExcelClick();
  void PopNotyExcelOldClick();
  // The check box "Analiza ": the year's snapshot in the analysis levels, or back to the journal.
  void cxCheckBox1Click();
  // "Usuń Filtr" of the analysis and the notes level: that level's own filter cleared.
  void Pop2UsunFiltrClick();
  void Pop3UsunFiltrClick();
  // The analysis view is on (the check box checked and its levels shown).
  bool AnalysisOn() const { return analysisOn_; }
  // The check box acts only after it took the focus or a mouse press again.
  void Disarm();

 private:
  void ExportGridWorkbook(std::string_view fileName, bool oldFormat);
  bool SwitchAnalysisOn();
  void SwitchAnalysisOff();
  void AnalysisLevelChanged(int level);

  AnalysisViewSide& side_;
  const AnalysisControls& journal_;
  bool AnalysisClickArmed = false;  // the analysis check box may act
  bool analysisOn_ = false;
};
