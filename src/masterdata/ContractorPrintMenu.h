// The contractor register's commands that print or hand the focused contractor on: the turnover of its payables
// account with its entries report across years (BtnObroty, report 212), the contractor list (BtnDrukuj's Wdr211,
// PopDrukuj; report 211) and the transfer order (BtnPrzelew). The entries are collected by
// CollectContractorEntries and the printouts built by ContractorPrintouts; the analytics and the transfer form are
// reached through the shell's command table. The part reaches the window only through ContractorWindowSide.
#pragma once

#include <string>

#include "db/dataset.h"

class ContractorWindowSide;
class QWidget;

class ContractorPrintMenu {
 public:
  // `window` owns the dialogs, the previews and the windows the commands open.
  ContractorPrintMenu(QWidget* window, ContractorWindowSide& side) : window_(window), side_(side) {}
  ContractorPrintMenu(const ContractorPrintMenu&) = delete;
  ContractorPrintMenu& operator=(const ContractorPrintMenu&) = delete;

  void BtnObrotyClick();
  void PrintContractorEntries();
  void PrintContractorList();
  void BtnPrzelewClick();

  // The entries of one contractor across years for report 212 (ContractorHistory.h).
  db::Dataset MemtblRozlK;

 private:
  // The full name and address line of the focused contractor, for the reports.
  void TakeContractorAddress();

  QWidget* window_;
  ContractorWindowSide& side_;
  std::string contractorName_;     // NAZWA1 of the contractor of the entries report
  std::string contractorAddress_;  // its address line
};
