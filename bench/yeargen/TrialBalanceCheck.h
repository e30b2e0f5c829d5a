// The cross-check of a trial balance: the Reja.db of a code-154 run over the full account range (calendar fiscal
// year, one year folder), the chart's running totals and the summary sums, against plain SQL sums over the
// generated tables (posting lines joined to their posted headers, the period class by the header's date:
// "0" the opening-balance document, "1" before the period, "2" inside it). It trusts nothing of the run: the
// sums come straight from SQLite, and the expected rows are derived from them by the rules of the statement
// (a pair counts when |debit| + |credit| > 0.004; balances rounded to cents on the larger side). Meant for
// generated books, whose documents have no faults but unposted ones: the benchmark and its test share it.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace yeargen {

struct TrialBalanceCheck {
  std::string companyFolder;  // holds Reja.db and the year folder
  int year = 0;
  std::string periodFrom, periodTo;
  std::map<std::string, double> summary;  // PBOWN ... P5MA as the run left them in MemSumujAT
};

// The differences of half a cent or more (and rows present on one side only), each as one readable line, in
// the order found; empty when everything agrees. Also checks that the rows of each account stand together.
std::vector<std::string> CrossCheckTrialBalance(const TrialBalanceCheck& check);

}  // namespace yeargen
