// What the contractor register offers its parts (the grid with its search and pop-up, the data panel, the backstage
// view with the workbook exports, the turnover and printouts): its commands by name, the modal result kept open,
// and the few moves that reach from one part into another - the grid's focus, filter and columns, the data panel's
// edit. The window TFirmyORAH implements it; a part knows no other part.
//
// Beside it, the focused contractor of the data module's cdsKlienciT that every part reads and writes.
#pragma once

#include <string>

class QPoint;
class QString;

class ContractorWindowSide {
 public:
  // ---- the window ------------------------------------------------------------------------------------------------
  // Runs a ribbon item or pop-up entry by its name.
  virtual void RunCommand(const QString& name) = 0;
  // The help topic of the register opened; the focus back to the grid.
  virtual void HelpClick() = 0;
  // The window's modal result back to none: the window stays open.
  virtual void KeepOpen() = 0;

  // ---- the grid ----------------------------------------------------------------------------------------------------
  virtual void FocusGrid() = 0;
  // The search's filter dropped and its box emptied.
  virtual void ResetSearchFilter() = 0;
  // The grid's current row scrolled into sight.
  virtual void ScrollGridToCurrent() = 0;
  // The check box "&Pokaż okno danych adresowych" set or cleared (without its handler running).
  virtual void SetPanelChecked(bool checked) = 0;
  // The pop-up menu over the grid, or over the backstage's documents (the exports only).
  virtual void ShowPopup(bool backstage, const QPoint& globalPos) = 0;
  // The grid's columns that its workbook leaves out, hidden or shown again.
  virtual void ShowExportColumns(bool shown) = 0;
  // The grid as shown written to the workbook `path` (the old format: .xls); throws sys::FileError.
  virtual void WriteContractorList(const std::string& path, bool oldFormat) = 0;

  // ---- the data panel ----------------------------------------------------------------------------------------------
  // A contractor is being edited in the data panel.
  virtual bool Editing() const = 0;
  // The edit left without saving, when one is open (typed field values stay in the row).
  virtual void LeaveEdit() = 0;
  // What was typed into the contractor's boxes posted into its row.
  virtual void PostTyped() = 0;
  // The grid took the focus from the user; the grid stands on another row; the check box was clicked.
  virtual void GridEntered() = 0;
  virtual void ContractorRowChanged() = 0;
  virtual void PanelCheckClicked(bool checked) = 0;

 protected:
  ~ContractorWindowSide() = default;
};

// The field of the focused contractor as text; a field set (the row put into edit first).
std::string FocusedContractorField(const char* field);
void SetFocusedContractorField(const char* field, const std::string& value);
// The register back on ContractorSymbol (without regard to case).
void LocateContractor();

// The year's post codes (the data module's MiastauT) open again after a window that closes them; an error that
// stops it is shown.
void ReopenPostCodes();
