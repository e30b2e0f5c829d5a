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
// The window is made of parts, each owning its controls (under their component names) and their handlers: the
// account grids with the search box and the pop-up menu (ChartAccountGrids.h), the data panel with the name
// editor, new accounts and the delete (ChartDataPanel.h), the backstage view with the workbook export and the
// import of accounts (ChartBackstageView.h), and the running totals, the turnover and the printouts
// (ChartStatesMenu.h). The parts speak to the window through ChartWindowSide, which the window implements; the
// window keeps the ribbon and the flow between them (open, the two views, close, the dispatch of commands).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ChartAccountGrids.h"
#include "ChartBackstageView.h"
#include "ChartDataPanel.h"
#include "ChartStatesMenu.h"
#include "ChartWindowSide.h"
#include "ui/modalform.h"
#include "ui/ribbon.h"

class TKontaHO : public ui::ModalForm, private ChartWindowSide {
 public:
  explicit TKontaHO(QWidget* owner = nullptr);
  ~TKontaHO() override;

  ui::Ribbon* Ribbon;

  // ---- the parts ----
  ChartAccountGrids& Grids() { return *grids_; }
  ChartDataPanel& Panel() { return *panel_; }
  ChartBackstageView& Backstage() { return *backstage_; }
  ChartStatesMenu& States() { return *states_; }

  // Runs a ribbon item or pop-up entry by its name.
  void RunCommand(const QString& name) override;
  // The synthetic view is current (its button is disabled there).
  bool SyntheticView() const override;

 protected:
  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  void changeEvent(QEvent* event) override;

 private:
  void buildRibbon();

  // The commands.
  void BtnWyborClick();
  void BtnSyntetyczneClick();
  void BtnZamknijClick();
  void HelpClick();
  // The analytic view again, positioned on AccountSymbol.
  void ShowAnalyticView();

  // What the parts ask of the window (ChartWindowSide.h).
  ChartWindowSide& side() { return *this; }
  void FocusGrid() override { grids_->FocusGrid(); }
  void KeepCurrentRowVisible() override { grids_->KeepCurrentRowVisible(); }
  const ui::DataGrid& CurrentAccountGrid() const override { return grids_->CurrentGrid(); }
  void ResetSearchFilter() override { grids_->ResetSearchFilter(); }
  void ClearSearchBox() override { grids_->ClearSearchBox(); }
  void GridEnter() override { panel_->GridEnter(); }
  void ShowPopup(QAbstractItemView* view, const QPoint& globalPos) override;
  void UpdatePopupEntries() override;
  void KeepOpen() override { setModalResult(ui::mrNone); }

  std::unique_ptr<ChartAccountGrids> grids_;
  std::unique_ptr<ChartDataPanel> panel_;
  std::unique_ptr<ChartBackstageView> backstage_;
  std::unique_ptr<ChartStatesMenu> states_;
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
