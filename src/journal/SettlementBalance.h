// The settlement window's balance display: the current transaction's amount (EditSumaWN, EditSumaMA), the
// balance of the transaction and its settlements (EditSaldoWN, EditSaldoMA: red while not zero) and the label
// "TRANSAKCJA  NIEROZLICZONA" beside an unbalanced transaction. The part only shows what it is given.
#pragma once

#include <QLabel>
#include <QLineEdit>

#include "db/dataset.h"

class SettlementBalance {
 public:
  // Creates the fields as children of `window` and lays them out on a panel of their own.
  explicit SettlementBalance(QWidget* window);
  SettlementBalance(const SettlementBalance&) = delete;
  SettlementBalance& operator=(const SettlementBalance&) = delete;

  QLineEdit* EditSumaWN;  // the transaction's KWOTAWN and KWOTAMA
  QLineEdit* EditSumaMA;
  QLineEdit* EditSaldoWN;  // SALDOWN and SALDOMA of MemSumarobT
  QLineEdit* EditSaldoMA;
  QLabel* LabNierozl;

  // The panel of the fields ("LaySumy"), for the window to place.
  QWidget* panel() const { return panel_; }
  // Shows the current row of the transactions `t` with the balance `m` (MemSumarobT); hides the fields when
  // there is no transaction.
  void show(const db::Dataset& t, const db::Dataset& m);

 private:
  QWidget* panel_;
};
