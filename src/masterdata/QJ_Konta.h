// The chart-of-accounts window TKontaHO: the analytic accounts of the loaded year (the data module's cached
// cdsKontaT over Kontaqj.db, with their running debit and credit totals) and the synthetic accounts
// (Kontsyntqj.db through the table KontSynT, with their account type from Konta_typ.db of SYSTEM). It is the one
// place where accounts are added, named, typed and deleted. A ribbon form: the account grid gvKonta (or, in the
// synthetic view, cxGridKontaSyntet), the incremental search box, and a data panel under the grid with the name
// editor of an analytic account (its phrase list is the year's Dopisz.db, cdsSlowopisT, which a saved name's
// longer words are added to) and the name and type of a synthetic account.
//
// Other windows use it in three ways, by the program-wide OpenMode:
//   0  the main window's "Plan Kont  <F4>": the chart is browsed and kept (ShowTKontaHO).
//   1  the document window, for a typed symbol missing from the chart: the window is shown over its owner; an
//      unknown symbol runs the new-account dialog at once; AccountSymbol holds the account the user chose
//      ("&Wczytaj <Enter>") or created, and is empty when the window was left without either
//      (ChartPickOrCreateAccount).
//   2  the contractor register and the imports: the window is created and released without being shown; it
//      only runs the new-account dialog and appends the account (ChartCreateAccount).
// A new account's row reaches Kontaqj.db when the chart's change log is applied: by the save of a name, by the
// mode-1 entry below, or at the latest when the company-year is closed.
//
// The backstage view, opened by the ribbon's application button (QJ_KontaBackstage.cpp): the postings of the
// focused account ("ZAPISY konta "), the accounts as a tree ("Drzewo"), a pivot over the posting lines of the
// last close's snapshot ("ANALIZA zapisów kont") and the import of accounts from another company's chart
// ("IMPORT kont"); the workbook export (BtnExcel, PopExcel, PopExcelOld) writes whichever view is current.
//
// The running totals' refresh, the turnover of one account and the printouts (BtnAktualizuj, BtnObroty,
// BtnDrukuj with Wdr150 .. Wdr190) are in QJ_KontaDruk.cpp; the data panel, new accounts and the delete in
// QJ_KontaPanel.cpp.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GridSearch.h"
#include "db/dataset.h"
#include "db/query.h"
#include "db/table.h"
#include "ui/datagrid.h"
#include "ui/datasource.h"
#include "ui/dbeditors.h"
#include "ui/edit.h"
#include "ui/layoutgroup.h"
#include "ui/modalform.h"
#include "ui/phraselist.h"
#include "ui/ribbon.h"

class PhraseCompletion;
class PostingsBackstage;
class QAbstractItemView;
class QMenu;
class QStackedWidget;

namespace ui {
class BackstageView;
class KeyNavigation;
class PivotGrid;
class TreeList;
class WaitLabel;
}  // namespace ui

class TKontaHO : public ui::ModalForm {
 public:
  explicit TKontaHO(QWidget* owner = nullptr);
  ~TKontaHO() override;

  ui::Ribbon* Ribbon;
  QLabel* cxLabelLista;       // "Lista kont  ANALITYCZNYCH" / "Lista kont  SYNTETYCZNYCH"
  QLabel* cxLabelPoziom;      // the grid level: " Konta ANALITYCZNE " / " Konta SYNTETYCZNE "
  QLabel* cxLabelSzukaj;      // "Szukaj..."
  ui::Edit* edtSzukaj;        // the incremental search
  QCheckBox* cxCheckBoxDane;  // "&Pokaż okno danych "
  QStackedWidget* GridLevels;
  ui::DataGrid* gvKonta;
  ui::DataGrid* cxGridKontaSyntet;
  // The pop-up menu of the account grid and of the backstage's grids: PopEdytuj, PopKasuj, PopExcel,
  // PopExcelOld, and the tree's PopRozwinWszystko, PopZwinWszystko, PopRozwinGrupe, PopZwinGrupe.
  QMenu* PopupKonta;

  // The data panel.
  QWidget* PanelDane;
  ui::LayoutGroup* GroupAnalityczne;
  ui::DBLabel* DBLabelSymbol;
  ui::DBLabel* DBLabelNazwa;  // the bound name box
  ui::Edit* EditNazwa;        // the name editor (at most 80 characters, upper case)
  QPushButton* BtnDopisz;     // adds the editor's text to the phrases
  QPushButton* BtnZapisz;     // "&Zapisz      "
  ui::DBLabel* DBLabelOstData;
  ui::DBLabel* DBLabelOstDow;
  ui::DBLabel* DBLabelStanWn;
  ui::DBLabel* DBLabelStanMa;
  ui::PhraseList* PhraseList;  // the phrases of cdsSlowopisT under the name editor
  ui::LayoutGroup* GroupSyntetyczne;
  ui::DBLabel* DBLabelSSymbol;
  ui::DBEdit* DBEditSNazwa;
  ui::DBListCombo* DBComboGrp;  // the type: NazwaGRP shown, GRP stored

  // The window's own phrase dictionary: Dopisz.db of the loaded year.
  db::Dataset cdsSlowopisT;

  // ---- the backstage view ----
  ui::BackstageView* BackstageKonta;  // tabs TabZapisy, TabDrzewo, TabAnaliza, TabImport
  // The postings and analysis tabs; the members below for them are the part's own controls.
  std::unique_ptr<PostingsBackstage> postings_;
  QLabel* cxLabelZapisy;          // the postings tab's caption: the account and how to return
  ui::WaitLabel* LabelCzekaj;     // "Proszę czekać ..." while the postings load
  ui::DataGrid* cxGridZapisy;     // the postings of the account (QryNoty)
  ui::TreeList* cxTreeKonta;      // the accounts of cdsKontaT as a tree (SYMBOL under ParentID)
  ui::PivotGrid* cxPivotAnaliza;  // the posting lines of the snapshot (the data module's cdsNotyAnaliza)
  QPushButton* BtnImportujKonta;  // "Importuj konta"
  // The postings of the account whose postings the backstage shows (AccountPostings.h).
  db::Query QryNoty;

  // Which view the workbook export writes.
  enum ExportSource { ExportAccounts = 0, ExportPostings = 1, ExportTree = 2, ExportPivot = 3 };
  bool BackstageOpen() const { return backstageOpen_; }
  ExportSource CurrentExportSource() const { return exportSource_; }

  // Runs a ribbon item or pop-up entry by its name.
  void RunCommand(const QString& name);
  // The synthetic view is current (its button is disabled there).
  bool SyntheticView() const;
  // An analytic name is being edited (the name editor stands in place of the bound name box).
  bool EditingName() const { return editingName_; }

 protected:
  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // ---- the window's parts ----
  void buildRibbon();
  QStackedWidget* buildGrids();
  void buildPopup();
  void connectGrids();
  // The data panel (QJ_KontaPanel.cpp): the analytic and the synthetic account's groups.
  void buildPanel();
  void buildAnalyticGroup();
  void buildSyntheticGroup();

  // The commands.
  void BtnWyborClick();
  void BtnSyntetyczneClick();
  void BtnZamknijClick();
  void BtnNoweClick();
  void BtnEdytujClick();
  void BtnKasujClick();
  void HelpClick();
  // The analytic view again, positioned on AccountSymbol.
  void ShowAnalyticView();
  // A new synthetic account through AskText; a new analytic account through TONewKontoH.
  void NewSyntheticAccount();
  void NewAnalyticAccount();
  // Opens the phrases and puts the name editor in place of the bound name box.
  void PrepareNameEdit();
  // The save of an analytic account: the name, the phrases harvested from it, both applied.
  void BtnZapiszClick();
  void BtnDopiszClick();
  // Leaves the data panel without saving (entering the grid).
  void LeavePanelEdit();
  void GridEnter();
  void GroupAnalitycznecaptionClick();
  void GroupSyntetycznecaptionClick();
  void cxCheckBoxDaneClick(bool checked);
  // Sets the enabled state of the analytic group's boxes (its caption stays live).
  void SetAnalyticEnabled(bool on);
  void SetSyntheticEnabled(bool on);

  // The incremental search: the filter dropped and the box emptied.
  void ResetSearchFilter() { search_->reset(); }

  // Keys of the synthetic type box; true when used.
  bool DBComboGrpKeyDown(const QKeyEvent& key);

  void FocusGrid();
  // The grid's current row stays in sight when the data panel takes room from the grid.
  void KeepCurrentRowVisible();

  // ---- the backstage view, the export and the import (QJ_KontaBackstage.cpp) ----
  void buildBackstage();
  // Opening: the postings of the focused account, the snapshot of the posting lines for the pivot.
  void BackstageViewPopup();
  void BackstageViewTabChanged(const QString& tab);
  void BackstageViewCloseUp();
  void buildTreeTab();
  void buildImportTab();
  void connectBackstage();
  // Runs the postings query for AccountSymbol; a notice when the account has none.
  void LoadAccountPostings();
  // The current view to a workbook in Dokumenty (.xls with `oldFormat`), then opened by the desktop.
  void ExportToExcel(bool oldFormat);
  void BtnImportujKontaClick();
  // The tree's pop-up entries: all nodes, or the node under the mouse (else the current one) with its children.
  void TreeCommand(const QString& name);
  // The pop-up menu over a grid of the window, its entries shown for the view it is opened on.
  void ShowPopup(QAbstractItemView* view, const QPoint& globalPos);
  void UpdatePopupEntries();
  // The views of the backstage whose pop-up menu is PopupKonta.
  std::vector<QObject*> backstageViews() const;

  // The running totals and the printouts (QJ_KontaDruk.cpp). Runs the refresh, the turnover or a print entry
  // (Wdr150 .. Wdr190) by its name; false for any other name.
  bool RunStatesCommand(const QString& name);
  void BtnAktualizujClick();
  void BtnObrotyClick();
  // The print entry of the code in PrintCode.
  void PrintChartReport();
  void PrintAnalytics();
  void PrintStates();
  void PrintChart();
  void PrintSyntheticAccounts();
  // The balance confirmations at the end of the fiscal year; leaves the chart filtered to the receivables
  // accounts.
  void BuildBalanceConfirmations();

  ui::DataSource kontaSource_;  // cdsKontaT, shown only
  ui::DataSource syntSource_;   // KontSynT, its name and type written straight to the file
  db::Table dopiszTable_;       // the provider of cdsSlowopisT
  ui::KeyNavigation* keys_;
  std::unique_ptr<GridSearch> search_;
  PhraseCompletion* phrases_ = nullptr;  // of the name editor
  std::string nameBeforeEdit_;
  bool editingName_ = false;
  bool analyticEnabled_ = false;
  bool syntheticEnabled_ = false;
  QWidget* analyticBody_ = nullptr;
  QWidget* syntheticBody_ = nullptr;
  bool backstageOpen_ = false;
  std::string addedAccount_;  // mode 1: the account added in this window, handed back unless another is chosen
  ExportSource exportSource_ = ExportAccounts;
  int treeRowUnderMouse_ = -1;  // the tree node the pop-up menu was opened on (a row of cdsKontaT)
};

// The help topic of the chart of accounts (F1, the ribbon's help button).
inline constexpr std::string_view HelpTopicChartOfAccounts = "PlanKont.html";

// ---- the entries other windows call ---------------------------------------------------------------------------

// Mode 0, as the main window opens it (F4): the caller has set OpenMode := 0, AccountSymbol (the account to start
// on) and MainWindowReady := 0; the window is created over `owner`, shown modally and released.
void ShowTKontaHO(QWidget* owner);

// Mode 1, for the document window: OpenMode := 1, AccountSymbol := the typed symbol (blanks at its ends do not
// count), MainWindowReady := 0; the window is created over `owner`, shown modally (an unknown symbol runs the
// new-account dialog at once) and released; then the chart's pending changes are applied (a refused change is
// shown and stays pending) and cdsKontaT and the mask table KontaMaskiGrT are opened again when closed. Returns
// AccountSymbol: the SYMBOL of the row chosen with "&Wczytaj <Enter>"; else the account added in the window (also
// when it was then left with Cancel); else empty: a row merely focused is never handed back. DialogAccepted tells
// whether the user chose a row.
std::string ChartPickOrCreateAccount(QWidget* owner, std::string_view typedSymbol);

// Mode 2, for the contractor register and the imports: AccountSymbol := `symbol`, NewAccountName := `name`,
// OpenMode := 2 (restored afterwards), MainWindowReady := 0; the window is created over `owner` and released
// without being shown: it shows the new-account dialog with the symbol (its synthetic part locked) and appends
// the account to cdsKontaT (name `name`, totals 0, type "00") unless it is there already. Returns DialogAccepted:
// true when the dialog was confirmed and the symbol passed the checks (an existing account is not added again);
// AccountSymbol then holds the symbol as composed and cleaned. The row stays in the chart's change log.
bool ChartCreateAccount(QWidget* owner, std::string_view symbol, std::string_view name);

// A contractor's settlement account made sure of, for the contractor register and the bank-statement import:
// AccountSymbol := `symbol` reduced to a symbol's characters (upper case, Polish letters folded, only "-", digits
// and A to Z); an empty result does nothing more. The chart cdsKontaT loses its filter, is ordered by SYMBOL and
// searched for it without regard to case: found, DialogAccepted := 1. Otherwise ChartCreateAccount over `owner`
// with the contractor's name `contractorName`. Returns DialogAccepted: true when AccountSymbol (not empty) names an
// account of the chart; false, with DialogAccepted 0, for an empty symbol or a closed chart.
bool EnsureContractorAccount(QWidget* owner, std::string_view symbol, std::string_view contractorName);
