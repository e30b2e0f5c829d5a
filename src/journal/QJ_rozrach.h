// The settlement window TORozrach "Edycja rozrachunków": the settlement accounts of the year, and for the
// focused account its transactions, the settlements of the current transaction and its unsettled entries, with
// the transaction's amount and balance. It runs the rebuild as it opens, starts the settlement operations on
// its buttons, keys and pop-up menu, and writes everything back in one write as it closes.
//
// Three switches steer its refreshes: refresh blocked (a change of the focused account does not refresh the
// lists: from creation until the account list first gets the focus, after unticking CheckBox1, from the close
// query on), lists shown (on from the end of the first balance calculation; then a data change of the
// transactions recalculates the balance) and auto-close (Settlements::AutoClose: a link, a detach or an account
// change may close a balanced transaction, merely scrolling never does).
#pragma once

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <memory>
#include <optional>
#include <string_view>

#include "SettlementOperations.h"
#include "Settlements.h"
#include "db/dataset.h"
#include "db/observer.h"
#include "report/Value.h"
#include "ui/datagrid.h"
#include "ui/edit.h"
#include "ui/layoutgroup.h"
#include "ui/modalform.h"

// The filter of the chart that keeps the settlement accounts: symbols from the lower of the receivables prefix
// `r` and the payables prefix `p` up to the higher one followed by "-" and sixteen "Z", compared as text.
std::string SettlementAccountsFilter(const std::string& r, const std::string& p);

class TORozrach : public ui::ModalForm, private db::DatasetObserver {
 public:
  explicit TORozrach(QWidget* owner = nullptr);
  ~TORozrach() override;

  ui::LayoutGroup* LayGlownyRozrach;
  ui::LayoutGroup* LayKonta;  // "Lista kont rozrachunkowych"
  ui::Edit* edtSzukaj;
  ui::DataGrid* cxGridKonta;     // its view: gvGridKonta
  ui::LayoutGroup* LayAktKonto;  // "Aktualne konto": the current account as its caption
  ui::LayoutGroup* LayTransakcje;
  QPushButton* LayGlownyRozrachGroup16Button0;  // help
  ui::DataGrid* cxGrid1;                        // the transactions, view gvTransakcje
  QCheckBox* CheckBox1;
  ui::LayoutGroup* LayRozlicz1;
  ui::DataGrid* cxGrid2;  // the settlements of the transaction, view gvRozlicz1
  ui::LayoutGroup* LayRozlicz0;
  ui::DataGrid* cxGrid3;  // the unsettled entries, view gvRozlicz0
  QLineEdit* EditSumaWN;  // the transaction's KWOTAWN and KWOTAMA
  QLineEdit* EditSumaMA;
  QLineEdit* EditSaldoWN;  // SALDOWN and SALDOMA of MemSumarobT
  QLineEdit* EditSaldoMA;
  QLabel* LabNierozl;
  QPushButton* DodajDoRozl;
  QPushButton* OdlaczBtn;
  QPushButton* KasujBtn;
  QPushButton* DodajDoTrans;
  QPushButton* OdlaczTrBtn;
  QPushButton* DrukujBtn;  // "&Drukuj": drops WDRMenu down
  QMenu* WDRMenu;          // the settlement reports
  QAction* Wdr1;           // 140 open transactions of the account
  QAction* Wdr2;           // 141 closed transactions of the account
  QAction* Wdr3;           // 142 all transactions of the account
  QAction* Wdr4;           // 145 open transactions due in a date range, for an account range
  QAction* Wdr5;           // 146 open transactions overdue by at least a number of days
  QPushButton* cxButton1;  // "&Zamknij"
  QMenu* PopupTrans;       // the transactions' pop-up menu
  QAction* TerminItem1;

  db::Dataset cds0RozliczT;  // the unsettled entries of the account

  Settlements& settlements() { return *settlements_; }
  SettlementActions* actions() { return actions_.get(); }
  bool refreshBlocked() const { return refreshBlocked_; }
  bool listsShown() const { return listsShown_; }
  // Whether the transactions and the settlements stand side by side.
  bool sideBySide() const;

  // The reports: the menu beside the button, then the focus to the transactions.
  void DrukujBtnClick();
  void Wdr1Click();
  void Wdr2Click();
  void Wdr3Click();
  void Wdr4Click();
  void Wdr5Click();
  // Selects, builds and shows the report of PrintCode (140, 141, 142, 145 or 146), after writing back the
  // window's pending changes; "Brak danych do wydruku." when nothing is selected.
  void PrintSettlementReport();
  // Re-creates TransMast.db and RozliczDet.db of the year folder from the report's two selections; true when
  // both were written.
  bool BuildSettlementReportTables(db::Dataset& transactions, db::Dataset& settlements);
  // The report variables of both templates.
  std::optional<report::Value> frxReport140GetValue(std::string_view name) const;
  // The subtitle of the last report (the account range of 145 and 146; empty for 140 to 142).
  const std::string& reportSubtitle() const { return ReportSubtitle_; }

 protected:
  void FormCreate() override;
  void FormShow() override;
  bool FormCloseQuery() override;
  void FormClose() override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // ---- the window's parts (QJ_rozrachForm.cpp) ----
  void buildAccountList();
  void buildTransactions();
  void buildSettlements();
  void buildBalance();
  void buildButtons();
  void arrange();
  void connectControls();

  // Data changes of the transactions (DatasetObserver).
  void currentChanged() override;
  void endReset() override;
  void rowsChanged(int first, int last) override;
  void dsCdsTransRozTDataChange();

  void ShowAccountSettlements();
  void gvGridKontaFocusedRecordChanged();
  void showAccountCaption();
  void filterLists(const std::string& account);
  void showBalance();
  void CheckBox1PropertiesEditValueChanged();
  void edtSzukajEnter();
  void edtSzukajKeyUp(int key);
  void edtSzukajExit();
  void applyAccountFilter();
  void cxGridKontaEnter();
  void cxGrid1Enter();
  void cxGrid2Enter();
  void cxGrid3Enter();
  void LayGlownyRozrachResize();
  void LayGlownyRozrachGroup16Button0Click();
  void focusAfter(SettlementFocus focus);
  void runOperation(SettlementFocus (SettlementActions::*op)());
  void TerminItem1Click();

  std::unique_ptr<Settlements> settlements_;
  std::unique_ptr<SettlementActions> actions_;
  QBoxLayout* listsLayout_ = nullptr;  // the transactions and the settlements
  bool refreshBlocked_ = true;
  bool listsShown_ = false;
  bool recalculating_ = false;
  std::string ReportSubtitle_;
};

// Creates the settlement window over `owner`, shows it modally and releases it; the account it shows first is
// AccountSymbol (the shell's entry ShowTORozrach, for the main window and the document window alike).
void ShowTORozrach(QWidget* owner);
