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

#include "SettlementAccountList.h"
#include "SettlementBalance.h"
#include "SettlementOperations.h"
#include "SettlementReportMenu.h"
#include "Settlements.h"
#include "db/dataset.h"
#include "db/observer.h"
#include "ui/datagrid.h"
#include "ui/edit.h"
#include "ui/layoutgroup.h"
#include "ui/modalform.h"

// The window keeps the flow between its parts: the account list (SettlementAccountList), the balance display
// (SettlementBalance) and the reports (SettlementReportMenu, through SettlementReportSide); the lists of
// transactions, settlements and unsettled entries and the buttons of the operations are its own.
class TORozrach : public ui::ModalForm, private db::DatasetObserver, private SettlementReportSide {
 public:
  explicit TORozrach(QWidget* owner = nullptr);
  ~TORozrach() override;

  ui::LayoutGroup* LayGlownyRozrach;
  ui::LayoutGroup* LayAktKonto;  // "Aktualne konto": the current account as its caption
  ui::LayoutGroup* LayTransakcje;
  QPushButton* LayGlownyRozrachGroup16Button0;  // help
  ui::DataGrid* cxGrid1;                        // the transactions, view gvTransakcje
  QCheckBox* CheckBox1;
  ui::LayoutGroup* LayRozlicz1;
  ui::DataGrid* cxGrid2;  // the settlements of the transaction, view gvRozlicz1
  ui::LayoutGroup* LayRozlicz0;
  ui::DataGrid* cxGrid3;  // the unsettled entries, view gvRozlicz0
  QPushButton* DodajDoRozl;
  QPushButton* OdlaczBtn;
  QPushButton* KasujBtn;
  QPushButton* DodajDoTrans;
  QPushButton* OdlaczTrBtn;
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

  // The parts.
  SettlementAccountList& accounts() { return *accounts_; }
  SettlementBalance& balance() { return *balance_; }
  SettlementReportMenu& reports() { return *reports_; }

 protected:
  void FormCreate() override;
  void FormShow() override;
  bool FormCloseQuery() override;
  void FormClose() override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // ---- building the controls ----
  void buildTransactions();
  void buildSettlements();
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
  void cxGridKontaEnter();
  void cxGrid1Enter();
  void cxGrid2Enter();
  void cxGrid3Enter();
  void LayGlownyRozrachResize();
  void LayGlownyRozrachGroup16Button0Click();
  void focusAfter(SettlementFocus focus);
  void runOperation(SettlementFocus (SettlementActions::*op)());
  void TerminItem1Click();

  // SettlementReportSide
  bool WriteBackForReport() override;
  std::string CurrentAccountCaption() const override;
  void FocusTransactions() override;
  void FocusAccounts() override;

  SettlementAccountList* accounts_;  // a child of the window
  std::unique_ptr<SettlementBalance> balance_;
  std::unique_ptr<SettlementReportMenu> reports_;
  std::unique_ptr<Settlements> settlements_;
  std::unique_ptr<SettlementActions> actions_;
  QBoxLayout* listsLayout_ = nullptr;  // the transactions and the settlements
  bool refreshBlocked_ = true;
  bool listsShown_ = false;
  bool recalculating_ = false;
};

// Creates the settlement window over `owner`, shows it modally and releases it; the account it shows first is
// AccountSymbol (the shell's entry ShowTORozrach, for the main window and the document window alike).
void ShowTORozrach(QWidget* owner);
