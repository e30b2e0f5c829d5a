// The settlement window's reports: the "&Drukuj" button with its menu WDRMenu of the five reports (140, 141,
// 142 of the current account; 145 and 146 over an account range), the dialogs of the range reports, the
// selections, the work tables and the preview of the two templates. The part owns its controls and their
// handlers; it reaches the window only through SettlementReportSide.
#pragma once

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <optional>
#include <string>
#include <string_view>

#include "db/dataset.h"
#include "report/Value.h"

// What the reports ask of the settlement window.
class SettlementReportSide {
 public:
  virtual ~SettlementReportSide() = default;
  // Writes the window's pending changes to the files the reports read; false when they could not go (the
  // warning naming the table has been shown).
  virtual bool WriteBackForReport() = 0;
  // The current account as the window shows it: its symbol and name.
  virtual std::string CurrentAccountCaption() const = 0;
  virtual void FocusTransactions() = 0;
  virtual void FocusAccounts() = 0;
};

class SettlementReportMenu {
 public:
  // Creates the button and its menu as children of `window` (the owner of the dialogs and the preview).
  SettlementReportMenu(QWidget* window, SettlementReportSide& side);
  SettlementReportMenu(const SettlementReportMenu&) = delete;
  SettlementReportMenu& operator=(const SettlementReportMenu&) = delete;

  QPushButton* DrukujBtn;  // "&Drukuj": drops WDRMenu down
  QMenu* WDRMenu;          // the settlement reports
  QAction* Wdr1;           // 140 open transactions of the account
  QAction* Wdr2;           // 141 closed transactions of the account
  QAction* Wdr3;           // 142 all transactions of the account
  QAction* Wdr4;           // 145 open transactions due in a date range, for an account range
  QAction* Wdr5;           // 146 open transactions overdue by at least a number of days

  // The menu beside the button, then the focus to the transactions.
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

 private:
  QWidget* window_;
  SettlementReportSide& side_;
  std::string ReportSubtitle_;
};
