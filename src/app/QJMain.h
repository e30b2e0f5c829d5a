// The main window TfrmMain: the program's frame and its start.
//
// Creating the window runs the start-up sequence (FormCreate): the exception handling of the program, today's
// date and the system's date format, the data folders under the program's folder, a probe of the table engine,
// the start file, the login, the company (the first run takes the start company "WZOR"; otherwise the company
// list, honouring the company's lock file), the period dialog, the year set-up and the opening of the
// company-year. Showing it runs FormShow; closing it (FormClose) writes the start file, closes the company-year
// with its snapshots and lock file, and offers the archive copy.
//
// The frame holds the ribbon (tabs "Księgowość", "Opcje" and "Pomoc" with the items that the company-year and
// the other windows enable, hide and caption by name; the fifth group of "Księgowość" names the loaded company;
// "Pomoc" holds the online help and the web links), the navigation bar "Inne funkcje programu" and "Pomoc", and
// the journal view: the booking-month box cxCombMcKsieg, the folder label cxLabelFolder, the search box
// edtSzukaj, the month-tab row (month tabs TabControl2 and the document-group list cxComboBox2, shown while the
// search box is in use), the journal grid gvGridMaster over the loaded month's documents (cdsNotyRejT through
// dsCds2NotyRejT), the posting lines of the current document below it (gvGridDetail over cdsNotyT) and the
// status line.
//
// The journal view is in its normal state while the headers carry the month filter of the booking month; entering
// the search box lists the whole year, where the month tabs, the group list and the search text filter the
// list; leaving the box for anything but the month-tab row without a search filter (or "Usuń filtr", or
// ResetJournalFilter then ApplyMonthFilter) returns to the booking month. Its keys (Enter, Space, Ins, Del, F1
// to F8) and the posting toggle are the window's; the rules behind them are plain functions (JournalView.h).
// The administrator's rule on past months (UnpostBlocked) holds for every way of posting from the list: Space,
// Ctrl+Space, the ribbon, the context menu and the "K" check box. The windows of the other folders (chart of
// accounts, contractors, documents, settlements, ...) are run through the shell's command table
// (ShellEntryPoints.h).
//
// Parts of the window own their items' commands and speak to it through MainWindowSide: the print menu
// (MainPrintMenu.h), the ribbon and navigation bar (MainRibbonBar.h), the skin gallery (MainSkinGallery.h), the add-on programs (MainAddonCommands.h) and the
// tools (MainToolCommands.h). The rest is split by what it does: the frame and its commands (QJMain.cpp), the start and the end of the program
// (QJMainStart.cpp), the company-year (QJMainCompanyYear.cpp; its data half is CompanyYear.h) and the journal
// view (QJMainJournal.cpp).
//
// A start-up step the user refuses (login, company list, period dialog) raises EZakoncz; a table engine that
// cannot create the probe table raises EKoniec with the engine's own text. The program's exception handler
// (HandleAppException) shows every exception, and for these two the stop warning, then ends the program through
// the UI host.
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
class MainPrintMenu;
class MainRibbonBar;
class MainSkinGallery;
class MainToolCommands;

class TfrmMain : public QMainWindow, public MainWindowSide {
 public:
  // `programFolder`: the folder of the program file; its FK/ subfolder is the data root. Runs FormCreate.
  explicit TfrmMain(std::string programFolder, QWidget* parent = nullptr);
  ~TfrmMain() override;

  // ---- controls ---------------------------------------------------------------------------------------------
  ui::Ribbon* Ribbon;            // "dxRibbon1" (MainRibbonBar.h)
  ui::NavBar* NavBar;            // "dxNavBar1" (MainRibbonBar.h)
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
  // ---- the analysis view (QJMainAnalysis.cpp) ----
  QCheckBox* cxCheckBox1;     // "Analiza ": the analysis view on and off
  ui::LevelGrid* GridLevels;  // the levels " Główny panel " (GridMaster), " Analiza dzienników ", " Noty   "
  ui::DataGrid* GridAnaliza;  // the snapshot's headers by month and group, each with its posting lines
  ui::DataGrid* GridNoty;     // the snapshot's posting lines by month, group and document
  QMenu* PopupMenu2;          // the analysis level's context menu
  QMenu* PopupMenu3;          // the notes level's context menu
  ui::StatusBar* StatusBar1;

  // ---- state of the main window ---------------------------------------------------------------------------
  // A main dataset failed to open in the last opening of the company-year (1), else 0.
  int OpenFailed() const { return openFailed_; }
  // The chosen company's lock file holds today's date or a later one.
  bool CompanyLocked() const { return companyLocked_; }
  // CITPIT of the loaded year ("0" when the row is missing).
  const std::string& CitPitCode() const override { return citPitCode_; }
  // Posting and unposting from the journal refused for the loaded month.
  bool UnpostBlocked() const { return unpostBlocked_; }
  // The company backstage view is open: the journal grid's keys are ignored while it is.
  bool BackstageOpen() const { return backstageOpen_; }
  void SetBackstageOpen(bool open) { backstageOpen_ = open; }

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
  void RunCommand(const QString& name);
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
  // A click on a cell of the journal grid: the "K" cell toggles the posted mark.
  void gvGridMasterCellClick(int datasetRow, const QString& field);
  // A key in the journal grid; true when the view has used it.
  bool gvGridMasterKeyDown(int key, Qt::KeyboardModifiers modifiers);
  // The change of the booking month, the month tabs and the document-group list.
  void cxCombMcKsiegChange();
  void TabControl2Change();
  void cxComboBox2Change();
  // The search box: entering it, a key released in it, Enter and Esc in it, leaving it.
  void edtSzukajEnter();
  void edtSzukajKeyUp();
  void edtSzukajKeyDown(int key);
  void edtSzukajExit();
  // "Usuń filtr" of the context menu.
  void PopUsunFiltrClick();
  // The status line shows the current document.
  void UpdateStatusLine();

  // ---- exports and the analysis view (QJMainAnalysis.cpp) ---------------------------------------------------
  // The loaded list's posted documents with their posting lines as Dokumenty/RejNot-QJ-<company>.csv, then
  // offered to be opened.
  void PopEksportujdoExcelaCSVClick() override;
  // The grid's active level as a workbook: "Rejestry.xlsx", "Rejestry.xls", "Noty.xlsx", "Noty.xls".
  void PopExcelClick() override;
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
  // ---- the company backstage view (QJMainCompany.cpp; its controls CompanyBackstage.h) ----------------------
  CompanyBackstage* CompanyView() const { return companyView_.get(); }
  // The view shown over the journal and filled, as the application button "Firma" opens it; nothing while it is
  // open already.
  void ShowCompanyView();
  void BackstageViewPopup();    // the view's controls filled as it opens
  void BackstageViewCloseUp();  // the view closes ("Powrót", Esc)
  void BackstageViewTabChanged(const QString& tab);
  void LayGlownyAdrUzCaptionClick();  // "&Edytuj    " / "&Zapisz"
  void EdytujBtnUClick();             // the save of the company data
  void CheckCompanyNipUnique();       // leaving the NIP field, saving
  void NowyBtnUClick();               // "&Nowa    "
  void KasujBtnUClick();              // "&Usuń"
  void ZmienUzytkownikaExecute();     // "Zmień Firmę / Rok"
  void ButGUSClick();                 // "&GUS": the business-register look-up
  void cxComboBox1Exit();             // leaving the opening-balance month
  // The company view's NIP field takes the focus (the view is opened first).
  void FocusCompanyNip() override;
  // A command of the company view by its name (BackstageView, Powrot, the buttons by their handlers without
  // "Click"); false when the name is none of them.
  bool RunCompanyCommand(const QString& name);
  // The typed NIP belonged to another company at the last check.
  bool NipRejected() const { return nipRejected_; }
  // ---- the partners tab of the company backstage view (QJMainPartners.cpp; rules in Partners.h) -------------
  void LayGlownyUstawWspolnicyCaptionClick();  // "&Edytuj    " / "&Zapisz"
  void EdytujBtnNowyUdzClick();                // "&Nowy " (also Ins and numeric + in the grid)
  void EdytujBtnKasujUdzClick();               // "&Usun" (also Del in the grid)
  void gvKprWlasTFocusedRecordChanged();       // the post office and the declaration kind of the row
  // A command of the partners tab by its handler's name without "Click"; false when the name is none of them.
  bool RunPartnerCommand(const QString& name);

  // ---- parts ----------------------------------------------------------------------------------------------
  MainSkinGallery& Skins() const { return *skins_; }

  // ---- frame ----------------------------------------------------------------------------------------------
  QWidget* Window() override { return this; }
  void FocusJournal() override;
  void ShowJournalTab() override;
  // The month box shows CurrentMonth.
  void ShowCurrentMonth();
  // The fifth group of "Księgowość" and cxLabelFolder name the loaded year and company.
  void ShowLoadedCompany();
  // The caption of the loaded period and company.
  void ShowPeriodCaption();

  // Items of the frame by name, for tests and scenarios: ribbon items, navigation links, the journal grid's
  // columns ("gvGridMaster" + field), and any other control by its object name.
  bool itemVisible(const QString& name) const;
  bool itemEnabled(const QString& name) const override;
  QString itemCaption(const QString& name) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // ---- frame (QJMain.cpp, QJMainRibbon.cpp) -----------------------------------------------------------------
  void buildStatusBar();
  void buildContextMenu();
  // ---- start (QJMainStart.cpp) ------------------------------------------------------------------------------
  void StartExceptionHandling();
  void ReadTodayAndDateFormat();
  void MakeDataFolders();
  void ProbeTableEngine();
  void ReadStartFile();
  void LogIn();
  void OpenStartCompanyOnFirstRun();
  void ChooseCompanyOfStartFile();
  void ChoosePeriodAndSetUpYear();
  void OpenFirstCompanyYear();
  // ---- the company-year (QJMainCompanyYear.cpp) -------------------------------------------------------------
  // Shows the menus, captions and columns that follow the opened company-year.
  void ShowCompanyYearMenus(const CompanyYearOpening& opening);
  // ---- the company backstage view (QJMainCompany.cpp) ---------------------------------------------------------
  void buildCompanyBackstage();  // QJMainCompanyConnect.cpp, with the three below
  void connectCompanyBackstage();
  void connectCompanyView();
  void connectCompanyRegister();
  void connectCompanyFields();
  // The payer kind, the declaration kind and the VAT status chosen while editing.
  void RODZPLATChange();
  void CITPITChange();
  void VATOWIECChange();
  // Remembers KOD as EditedPostCode and adds it to the postal codes when it is a company code missing there.
  void EnsureCompanyPostCode();
  // Editing starts: the group enabled, the post-office edit shown, the first field of the tab focused.
  void StartCompanyEditing();
  // The focused register row is the loaded company; else the refusal, naming <Zapisz> when `fromButton`.
  bool OnLoadedCompany(bool fromButton);
  // The visibility that follows the register's row: the person fields, the VAT groups, the post office.
  void ShowCompanyRowState();
  // The payer radio's caption and the VAT groups by VATOWIEC.
  void ShowVatPayerState();
  // The menus and journal columns by the company's VAT status and the year.
  void ApplyVatMenus(const std::string& vatowiec);
  void companyFieldExit(QWidget* field);
  bool companyKeyDown(QObject* watched, int key, Qt::KeyboardModifiers modifiers);
  // The view's keys and the opening-balance month's exit; true when the event was used.
  bool companyEventFilter(QObject* watched, QEvent* event);
  // ---- the partners tab (QJMainPartners.cpp) ------------------------------------------------------------------
  void connectPartners();
  // The partner tables opened on the loaded year when the view opens; closed (a pending edit posted) when it
  // closes.
  void OpenPartnerTables();
  void ClosePartnerTables();
  void StartPartnerEditing(bool addressTab);
  void StopPartnerEditing();
  void partnerFieldExit(QWidget* field);
  bool partnerKeyDown(QObject* watched, int key, Qt::KeyboardModifiers modifiers);
  // ---- the journal view (QJMainJournal.cpp) ------------------------------------------------------------------
  void buildJournalGrid();
  void buildDetailGrid();
  void buildJournalControls(QWidget* journal);
  QLayout* buildJournalTopRow(QWidget* journal);
  void buildMonthTabRow(QWidget* journal);
  void connectJournalControls();
  // The analysis and notes levels with their context menus, the check box and the level tabs (QJMainAnalysis.cpp).
  void buildAnalysisLevels();
  QWidget* buildAnalysisCheckBox(QWidget* journal);
  void ExportGridWorkbook(std::string_view fileName, bool oldFormat);
  bool SwitchAnalysisOn();
  void SwitchAnalysisOff();
  void AnalysisLevelChanged(int level);
  // Writes the headers' pending changes to their table now; a change the table refuses is shown and stays
  // pending for the next apply.
  void ApplyHeaderChanges();
  // Writes the posting lines' pending changes to their table, then reads them again.
  void ApplyAndRefreshLines();
  // Ctrl+Space on a document whose amounts differ from its postings ("?"): marked "+" and toggled again.
  void ForcePostingOfCheckedDocument();
  // The window's own data: the start file's one row, the table-engine probe InitB.db (it exists only for the
  // moment of the probe), the headers the journal grid shows and their posting lines.
  db::Dataset cdsStart;
  db::Table InitBT;
  DataSource dsCds2NotyRejT = nullptr;
  DataSource dsCds2NotyT = nullptr;
  std::string StartFileName;                  // "Start_firmyQJ.XML"
  std::optional<StartFileRecord> startFile_;  // the start file's row, while the start runs

  // The state of the window (see the accessors above) and of its journal view.
  int openFailed_ = 0;
  bool companyLocked_ = false;
  std::string citPitCode_;
  bool unpostBlocked_ = false;
  bool backstageOpen_ = false;
  bool FilterSyncLock = false;      // the month tabs and group list follow each other
  bool NavigatorClicked = false;    // the last mouse action was a navigator button
  bool AnalysisClickArmed = false;  // the analysis check box may act
  bool analysisOn_ = false;

  std::unique_ptr<CompanyBackstage> companyView_;
  std::unique_ptr<MainRibbonBar> ribbonBar_;
  std::unique_ptr<MainPrintMenu> printMenu_;
  std::unique_ptr<MainSkinGallery> skins_;
  std::unique_ptr<MainAddonCommands> addons_;
  std::unique_ptr<MainToolCommands> tools_;
  bool backstageShown_ = false;  // opened since the journal grid last had the focus
  bool nipRejected_ = false;
  std::string nipWarned_;          // the company NIP whose check-digit warning was shown while it was edited
  bool companyEditing_ = false;    // the editing group is enabled
  bool showingRow_ = false;        // the radios show the row: their change handlers do not write
  bool officeKeyPressed_ = false;  // a key was pressed in a tax-office look-up since it got the focus
  std::string editedPostCode_;
  bool partnerEditing_ = false;       // the partner group is enabled
  std::string EditedPartnerPostCode;  // the partner's postal code when its row was focused

  class HeaderObserver;
  std::unique_ptr<HeaderObserver> headerObserver_;
  bool shown_ = false;
  bool closed_ = false;
  std::string programFolder_;
};
