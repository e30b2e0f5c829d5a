// The sample report of the report tests and of the screenshot program: open transactions of settlement
// accounts, grouped by account, each transaction with its settlements under it, sums per account and over the
// report, on A4 with the company block, the title and the column heads in the page header and the print line
// and "Strona N z M" in the page footer. Its rows are made up, with Polish letters in the names and texts.
#pragma once

#include <string>

#include "report/MemorySource.h"
#include "report/Report.h"

struct SampleReport {
  // TransMast: KONTO, NazwaKonta, NRTRANS, DOWOD, DATAD, TERMINPL, OPIS, KWOTAWN, KWOTAMA (by KONTO, NRTRANS).
  report::MemorySource transactions;
  // RozliczDet: NRTRANS, DOWOD, DATAD, OPIS, KWOTAWN, KWOTAMA.
  report::MemorySource settlements;
  report::Report report;

  SampleReport();
  SampleReport(const SampleReport&) = delete;
  SampleReport& operator=(const SampleReport&) = delete;
};

// The values the report's handler answers: the company, the title, the period and the print line.
inline constexpr const char* SampleCompany = "Biuro Rachunkowe „Księga” Sp. z o.o.";
