// The main window TfrmMain: the program's frame and its flow.
//
// Creating the window builds its parts and runs the start-up sequence (FormCreate, MainStartup.h); showing it
// runs FormShow; closing it (FormClose) writes the start file, closes the company-year with its snapshots and lock
// file, and offers the archive copy. The program's exception handler (HandleAppException) shows every exception,
// and for EZakoncz and EKoniec (ProgramStop.h) the stop warning, then ends the program through the UI host.
//
// The frame holds the ribbon and the navigation bar (MainRibbonBar.h), the journal view with its analysis view
// (MainJournalView.h, MainAnalysisView.h), the company backstage view (MainCompanyPanel.h) and the status line.
// Each part owns its controls and their handlers and speaks to the window through a small interface the window
// implements (JournalViewSide, CompanyYearSide, StartupSide, CompanyPanelSide; MainWindowSide for the parts that
// only run commands and for the other folders). The window keeps the flow between them: a click on a ribbon
// item, a navigation link or a context-menu entry is RunCommand(name), which asks the parts that own commands
// (the company panel, the skin gallery, the journal view, the tools, the add-ons, the print menu,
// MainToolCommands.h, MainAddonCommands.h, MainPrintMenu.h) and otherwise runs the frame's own commands (the
// registers, the settings, the settlements, the year close, the end) or a help or web link. The company-year
// (MainCompanyYear.h) opens and closes the loaded year and changes the company. The windows of the other folders
// (chart of accounts, contractors, documents, settlements, ...) are run through the shell's command table
// (ShellEntryPoints.h); the code that acts on the main window reaches it through the owner the shell passes
// (MainWindowOf, MainWindowSide.h).
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "CompanyYear.h"
#include "MainCompanyPanel.h"
#include "MainCompanyYear.h"
#include "MainJournalView.h"
#include "MainStartup.h"
#include "MainWindowSide.h"
#include "ProgramStop.h"
#include "QJ_DM.h"
#include "QJ_Linki.h"
#include "db/dataset.h"
#include "db/table.h"
#include "ui/datagrid.h"
#include "ui/edit.h"
#include "ui/levelgrid.h"
#include "ui/listcombo.h"
#include "ui/monthtabs.h"
#include "ui/navbar.h"
#include "ui/ribbon.h"
#include "ui/statusbar.h"

class QCheckBox;
class CompanyBackstage;
class QMenu;
class QSplitter;
class MainAddonCommands;
class MainCompanyPanel;
class MainCompanyYear;
class MainJournalView;
class MainStartup;
class MainPrintMenu;
class MainRibbonBar;
class MainSkinGallery;
class MainToolCommands;

class TfrmMain : public QMainWindow,
                 public MainWindowSide,
                 public JournalViewSide,
                 public CompanyYearSide,
                 public StartupSide,
                 public CompanyPanelSide {
 public:
  // `programFolder`: the folder of the program file; its FK/ subfolder is the data root. Runs FormCreate.
  explicit TfrmMain(std::string programFolder, QWidget* parent = nullptr);
  ~TfrmMain() override;

  // ---- controls ---------------------------------------------------------------------------------------------
  ui::Ribbon* Ribbon;  // "dxRibbon1" (MainRibbonBar.h)
  ui::NavBar* NavBar;  // "dxNavBar1" (MainRibbonBar.h)
  // The journal grid and its neighbours are the journal view's (Journal()), the analysis grids its analysis
  // view's (Journal().Analysis()).
  ui::StatusBar* StatusBar1;

  // ---- state of the main window ---------------------------------------------------------------------------
  // A main dataset failed to open in the last opening of the company-year (1), else 0.
  int OpenFailed() const;
  // The chosen company's lock file holds today's date or a later one.
  bool CompanyLocked() const;
  // CITPIT of the loaded year ("0" when the row is missing).
  const std::string& CitPitCode() const override;
  // Posting and unposting from the journal refused for the loaded month.
  bool UnpostBlocked() const;
  // The company backstage view is open: the journal grid's keys are ignored while it is.
  bool BackstageOpen() const override;
  void SetBackstageOpen(bool open);

  // ---- start, show, close ---------------------------------------------------------------------------------
  void FormCreate();
  void FormShow();
  void FormClose();
  // The program's exception handler (after the standard box): EKoniec and EZakoncz stop the program.
  void HandleAppException(std::exception_ptr e) override;

  // ---- the company-year (MainCompanyYear.h) ----------------------------------------------------------------
  void OpenCompanyYear();
  void CloseCompanyYear();
  // The current header of cdsNotyRejT into the program-wide current-document variables.
  void SnapshotCurrentHeader() override;
  // UnpostBlocked and the password button by the logged-in operator.
  void SetAdminUnpostWindow();

  // ---- commands -------------------------------------------------------------------------------------------
  void NavBarZmienFirmeClick();  // change of company (F2)
  // The change routine: closes the loaded company-year and opens the company of ChosenCompanySymbol with the
  // period dialog and the year set-up.
  void WybrZmianauytkownika1Click() override;
  void dxBarLargeButtonOpcjeZamknijRokClick();    // year close
  void Kontrahenci1Click();                       // contractor register (F3)
  void Plankont1Click();                          // chart of accounts (F4)
  void ParamprogrClick() override;                // settings (F8)
  void FileExitItemClick();                       // end of the program, asked first
  void Rozrachunki1Click();                       // settlements (F5)
  void BtnSubMenuRozrachunkiAktualizODBClick();   // manual settlement update, customers
  void BtnSubMenuRozrachunkiAktualizDOSTClick();  // manual settlement update, suppliers
  // After a tool command: the company-year closed (its changes applied) and opened again, the ribbon's
  // "Księgowość" tab in front and the journal grid focused.
  void ReopenCompanyYear() override;
  // The renumbering of the journal's running numbers NRLPDATA in booking-date order (JournalRenumber.h),
  // asked first; nothing while the data are critical; afterwards January is loaded.
  void RenumeracjaLpdziennikaClick() override;
  // F6 and F7: the depreciation and equipment add-ons (MainAddonCommands.h).
  void AmortyzacjaClick() override;
  void WyposazClick() override;
  // Runs the command of a ribbon item, navigation link or context-menu entry by its name (what a click on it
  // does).
  void RunCommand(const QString& name) override;
  // After a help or link command: the journal ("Księgowość" active, the grid focused), the company's NIP field,
  // or nothing.
  void ActOnLinkFocus(LinkFocus focus);

  // ---- the journal view ----------------------------------------------------------------------------------
  // The month filter of YearText and MonthText on the headers, on; the last document current; the order
  // "Nrlpdata"; the headers' bound controls enabled again.
  void ApplyMonthFilter() override;
  // Only while the journal grid's own filter is active: clears it, hides the month-tab row and shows the search
  // box's empty prompt.
  void ResetJournalFilter() override;
  // The posting toggle of the current document (Space, "&Od/Księguj <Spacja>", "Odksięguj / Zaksięguj
  // dokument").
  void OdznaczBtnClick() override;
  // The status line shows the current document.
  void UpdateStatusLine() override;
  MainJournalView& Journal() const { return *journal_; }

  // ---- the exports of the analysis view (MainAnalysisView.h) ----
  void PopEksportujdoExcelaCSVClick() override;
  void PopExcelClick() override;
  // ---- the company backstage view (MainCompanyPanel.h; its controls CompanyBackstage.h) ----
  CompanyBackstage* CompanyView() const;
  MainCompanyPanel& Company() const { return *companyPanel_; }
  // The company view's NIP field takes the focus (the view is opened first).
  void FocusCompanyNip() override;

  // ---- parts ----------------------------------------------------------------------------------------------
  MainSkinGallery& Skins() const { return *skins_; }

  // ---- frame ----------------------------------------------------------------------------------------------
  QWidget* Window() override { return this; }
  void FocusJournal() override;
  void ShowJournalTab() override;
  void ShowRibbon(bool shown) override;
  void OpenNewDocumentMenu() override;
  void FunctionKey(int key) override;
  // The month box shows CurrentMonth.
  void ShowCurrentMonth() override;
  // The fifth group of "Księgowość" and cxLabelFolder name the loaded year and company.
  void ShowLoadedCompany() override;
  // The caption of the loaded period and company.
  void ShowPeriodCaption() override;

  // Items of the frame by name, for tests and scenarios: ribbon items, navigation links, the journal grid's
  // columns ("gvGridMaster" + field), and any other control by its object name.
  bool itemVisible(const QString& name) const;
  bool itemEnabled(const QString& name) const override;
  QString itemCaption(const QString& name) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildStatusBar();
  std::unique_ptr<MainRibbonBar> ribbonBar_;
  std::unique_ptr<MainJournalView> journal_;
  std::unique_ptr<MainCompanyYear> companyYear_;
  std::unique_ptr<MainStartup> startup_;
  std::unique_ptr<MainCompanyPanel> companyPanel_;
  std::unique_ptr<MainPrintMenu> printMenu_;
  std::unique_ptr<MainSkinGallery> skins_;
  std::unique_ptr<MainAddonCommands> addons_;
  std::unique_ptr<MainToolCommands> tools_;
  class HeaderObserver;
  std::unique_ptr<HeaderObserver> headerObserver_;
  bool shown_ = false;
  bool closed_ = false;
};
