// The main window TfrmMain (instance frmMain): the program's frame and its start.
//
// Creating the window runs the start-up sequence (FormCreate): the exception handling of the program, today's
// date and the system's date format, the data folders under the program's folder, a probe of the table engine,
// the start file, the login, the company (the first run takes the start company "WZOR"; otherwise the company
// list, honouring the company's lock file), the period dialog, the year set-up and the opening of the
// company-year. Showing it runs FormShow; closing it (FormClose) writes the start file, closes the company-year
// with its snapshots and lock file, and offers the archive copy.
//
// The frame holds the ribbon (tabs "Księgowość" and "Opcje" with the items that the company-year and the later
// windows enable, hide and caption by name; the fifth group of "Księgowość" names the loaded company), the navigation bar "Inne funkcje programu", the month box
// cxCombMcKsieg, the folder label cxLabelFolder, the journal grid gvGridMaster over the loaded month's documents
// (cdsNotyRejT through dsCds2NotyRejT) and the status line.
//
// A start-up step the user refuses (login, company list, period dialog) raises EZakoncz; a table engine that
// cannot create the probe table raises EKoniec. The program's exception handler (HandleAppException) shows every
// exception, and for these two the stop warning, then ends the program through the UI host.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <exception>
#include <stdexcept>
#include <string>

#include "QJ_DM.h"
#include "db/dataset.h"
#include "db/table.h"
#include "ui/datagrid.h"
#include "ui/listcombo.h"
#include "ui/navbar.h"
#include "ui/ribbon.h"
#include "ui/statusbar.h"

// The data layer cannot work: the program stops at once.
class EKoniec : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The user refused a start-up step (or a repair found damaged data): the program stops.
class EZakoncz : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TfrmMain : public QMainWindow {
 public:
  // `programFolder`: the folder of the program file; its FK/ subfolder is the data root. Runs FormCreate.
  explicit TfrmMain(std::string programFolder, QWidget* parent = nullptr);
  ~TfrmMain() override;

  // ---- controls ---------------------------------------------------------------------------------------------
  ui::Ribbon* Ribbon;              // "dxRibbon1"
  ui::NavBar* NavBar;              // "dxNavBar1"
  ui::ListCombo* cxCombMcKsieg;    // the booking month
  QLabel* cxLabelFolder;           // " 2019  FIRMA  FIRMA SP. Z O.O."
  ui::DataGrid* GridMaster;        // the journal grid, view "gvGridMaster"
  ui::StatusBar* StatusBar1;

  // ---- the window's own data ------------------------------------------------------------------------------
  db::Dataset cdsStart;            // the start file's one row
  db::Table InitBT;                // the table-engine probe InitB.db (exists only for the moment of the probe)
  DataSource dsCds2NotyRejT = nullptr;  // the headers the journal grid shows
  DataSource dsCds2NotyT = nullptr;     // their posting lines

  // ---- state of the main window, shared by its commands ---------------------------------------------------
  int OpenFailed = 0;              // a main dataset failed to open in the last opening of the company-year
  bool CompanyLocked = false;      // the chosen company's lock file holds today's date or a later one
  std::string StartFileName;       // "Start_firmyQJ.XML"
  std::string CitPitCode;          // CITPIT of the loaded year ("0" when the row is missing)
  bool UnpostBlocked = false;      // posting and unposting from the journal refused for the loaded month
  bool FilterSyncLock = false;     // journal view: the month tabs and group list follow each other
  bool NavigatorClicked = false;   // journal view: the last mouse action was a navigator button
  bool AnalysisClickArmed = false; // journal view: the analysis check box may act

  // ---- start, show, close ---------------------------------------------------------------------------------
  void FormCreate();
  void FormShow();
  void FormClose();
  // The program's exception handler (after the standard box): EKoniec and EZakoncz stop the program.
  void HandleAppException(std::exception_ptr e);

  // ---- the company-year -----------------------------------------------------------------------------------
  void OpenCompanyYear();
  void CloseCompanyYear();
  // The current header of cdsNotyRejT into the program-wide current-document variables.
  void SnapshotCurrentHeader();
  // UnpostBlocked and the password button by the logged-in operator.
  void SetAdminUnpostWindow();

  // ---- commands -------------------------------------------------------------------------------------------
  void NavBarZmienFirmeClick();             // change of company (F2)
  void dxBarLargeButtonOpcjeZamknijRokClick();  // year close
  void Kontrahenci1Click();                 // contractor register (F3)
  void Plankont1Click();                    // chart of accounts (F4)
  void ParamprogrClick();                   // settings (F8)
  void FileExitItemClick();                 // end of the program, asked first
  // Runs the command of a ribbon item or navigation link by its name (what a click on it does).
  void RunCommand(const QString& name);

  // ---- frame ----------------------------------------------------------------------------------------------
  // The month box shows CurrentMonth.
  void ShowCurrentMonth();
  // The fifth group of "Księgowość" and cxLabelFolder name the loaded year and company.
  void ShowLoadedCompany();
  // The caption of the loaded period and company.
  void ShowPeriodCaption();

  // Items of the frame by name, for tests and scenarios: ribbon items, navigation links, the journal grid's
  // columns ("gvGridMaster" + field), and any other control by its object name.
  bool itemVisible(const QString& name) const;
  bool itemEnabled(const QString& name) const;
  QString itemCaption(const QString& name) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildRibbon();
  void buildNavBar();
  void buildJournalGrid();
  // Opens one cached dataset of the company-year; a failure enters the critical state with `message`.
  bool OpenMainDataset(db::Dataset& cds, bool shortMessage);
  void ApplyVatMenus();
  bool shown_ = false;
  bool closed_ = false;
  std::string programFolder_;
};

// The main window of this run (nullptr while there is none).
extern TfrmMain* frmMain;
