// The settlement window's account list: the group "Lista kont rozrachunkowych" with the search field edtSzukaj
// and the grid of the settlement accounts of the chart (cdsKontaT filtered to the receivables and payables
// prefixes). The part owns the search: typing narrows the grid to the accounts whose symbol or name contains the
// text, Enter goes to the grid (or, with nothing found, starts the search again), Escape empties the field.
// Which account is current, and what follows from it, is the window's.
#pragma once

#include <QObject>
#include <string>

#include "ui/datagrid.h"
#include "ui/edit.h"
#include "ui/layoutgroup.h"

// The filter of the chart that keeps the settlement accounts: symbols from the lower of the receivables prefix
// `r` and the payables prefix `p` up to the higher one followed by "-" and sixteen "Z", compared as text.
std::string SettlementAccountsFilter(const std::string& r, const std::string& p);

class SettlementAccountList : public QObject {
 public:
  // Creates the group, the search field and the grid as children of `window`.
  explicit SettlementAccountList(QWidget* window);

  ui::LayoutGroup* LayKonta;  // "Lista kont rozrachunkowych"
  ui::Edit* edtSzukaj;
  ui::DataGrid* cxGridKonta;  // its view: gvGridKonta

  // Keeps the settlement accounts of the chart in cdsKontaT (the prefixes of the program-wide state).
  void applyAccountFilter();
  void focusGrid();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void edtSzukajEnter();
  void edtSzukajKeyUp(int key);
  void edtSzukajExit();
};
