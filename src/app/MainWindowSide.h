// What the main window offers the code that acts on it: the journal commands of src/journal (the current header,
// the posting toggle, the journal grid's focus), src/app's entries of the shell's command table, the print
// dispatcher and the add-on parameter file's end of the program. The main window TfrmMain implements it; the
// code reaches it through the owner the shell passes (MainWindowOf), never through a program-wide pointer.
#pragma once

#include <string>

class QString;
class QWidget;

class MainWindowSide {
 public:
  // The window itself: the owner of the windows its commands open.
  virtual QWidget* Window() = 0;

  // ---- the journal -------------------------------------------------------------------------------------------
  // The month filter of YearText and MonthText on the headers, on; the last document current; the order
  // "Nrlpdata"; the headers' bound controls enabled again.
  virtual void ApplyMonthFilter() = 0;
  // Only while the journal grid's own filter is active: clears it, hides the month-tab row and shows the search
  // box's empty prompt.
  virtual void ResetJournalFilter() = 0;
  // The journal grid takes the focus.
  virtual void FocusJournal() = 0;
  // The ribbon's tab "Księgowość" in front.
  virtual void ShowJournalTab() = 0;
  // The current header of cdsNotyRejT into the program-wide current-document variables.
  virtual void SnapshotCurrentHeader() = 0;
  // The posting toggle of the current document.
  virtual void OdznaczBtnClick() = 0;
  // An item of the frame (ribbon, navigation bar, context menus) is enabled.
  virtual bool itemEnabled(const QString& name) const = 0;

  // ---- commands of the window that the other folders run -----------------------------------------------------
  virtual void ParamprogrClick() = 0;  // settings (F8)
  virtual void PopExcelClick() = 0;    // the grid's active level as a workbook
  virtual void PopEksportujdoExcelaCSVClick() = 0;
  virtual void WybrZmianauytkownika1Click() = 0;  // the change of company
  virtual void FocusCompanyNip() = 0;
  virtual void AmortyzacjaClick() = 0;
  virtual void WyposazClick() = 0;
  virtual void RenumeracjaLpdziennikaClick() = 0;
  // The company-year closed and opened again, "Księgowość" in front and the journal grid focused.
  virtual void ReopenCompanyYear() = 0;
  // CITPIT of the loaded year ("0" when the row is missing).
  virtual const std::string& CitPitCode() const = 0;

 protected:
  ~MainWindowSide() = default;
};

// The main window that `owner` belongs to (itself, or the window among its parents); without one (no owner, or
// an owner shown on its own), the main window of this run. nullptr while no main window runs.
MainWindowSide* MainWindowOf(QWidget* owner);

// Every main window of this run closes (the end of the program).
void CloseMainWindows();
