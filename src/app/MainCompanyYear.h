// The company-year of the main window: opening and closing it (the data half is CompanyYear.h), the menus,
// captions and journal columns that follow the opened year, the change of company (F2, "Zmień Firmę / Rok") and
// the operator's posting rule. The part holds what the opening found (a failed table, the company's lock, the
// year's CIT setting); it shows it in the ribbon and the journal view and speaks to the window through
// CompanyYearSide.
#pragma once

#include <string>

#include "QJ_DM.h"

class MainJournalView;
class QWidget;
struct CompanyYearOpening;
namespace ui {
class Ribbon;
}

// What the company-year asks of its window.
class CompanyYearSide {
 public:
  // The window: the owner of the company list and the period dialog.
  virtual QWidget* Window() = 0;
  // The caption of the loaded period and company.
  virtual void ShowPeriodCaption() = 0;
  // The month box shows CurrentMonth.
  virtual void ShowCurrentMonth() = 0;
  // The ribbon's company group and the folder label name the loaded year and company.
  virtual void ShowLoadedCompany() = 0;
  // The status line shows the current document.
  virtual void UpdateStatusLine() = 0;
  // "Księgowość" in front; the journal grid focused.
  virtual void ShowJournalTab() = 0;
  virtual void FocusJournal() = 0;

 protected:
  ~CompanyYearSide() = default;
};

class MainCompanyYear {
 public:
  MainCompanyYear(CompanyYearSide& side, ui::Ribbon& ribbon, MainJournalView& journal);

  // A main dataset failed to open in the last opening of the company-year (1), else 0.
  int OpenFailed() const { return openFailed_; }
  void ClearOpenFailed() { openFailed_ = 0; }
  // The chosen company's lock file holds today's date or a later one.
  bool CompanyLocked() const { return companyLocked_; }
  void SetCompanyLocked(bool locked) { companyLocked_ = locked; }
  // CITPIT of the loaded year ("0" when the row is missing); the company view writes it when it saves the year.
  const std::string& CitPitCode() const { return citPitCode_; }
  void SetCitPitCode(std::string code) { citPitCode_ = std::move(code); }

  void OpenCompanyYear();
  void CloseCompanyYear();
  // The current header of cdsNotyRejT into the program-wide current-document variables.
  void SnapshotCurrentHeader();
  // UnpostBlocked and the password button by the logged-in operator.
  void SetAdminUnpostWindow();
  // The change of company (F2): the company list, the lock of the chosen company, then the change routine.
  void NavBarZmienFirmeClick();
  // The change routine: closes the loaded company-year and opens the company of ChosenCompanySymbol with the
  // period dialog and the year set-up.
  void WybrZmianauytkownika1Click();
  // After a tool command: the company-year closed (its changes applied) and opened again, the ribbon's
  // "Księgowość" tab in front and the journal grid focused.
  void ReopenCompanyYear();

 private:
  // Shows the menus, captions and columns that follow the opened company-year.
  void ShowCompanyYearMenus(const CompanyYearOpening& opening);

  CompanyYearSide& side_;
  ui::Ribbon* Ribbon;
  MainJournalView& journal_;
  DataSource dsCds2NotyRejT = nullptr;
  DataSource dsCds2NotyT = nullptr;
  int openFailed_ = 0;
  bool companyLocked_ = false;
  std::string citPitCode_;
};
