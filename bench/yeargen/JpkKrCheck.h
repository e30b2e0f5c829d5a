// The cross-check of a JPK_KR file written from a generated year (the benchmark's and the test's): the file
// re-read in one streaming pass, every amount taken as whole grosze from its text, and compared with sums that
// trust nothing of the program: integer grosze over the year's tables by SQLite (round(KWOTA * 100) of every
// posting line of a posted document of the year, SUMAD of every posted header), never Reja.db or a double sum.
//   - every ZOiS entry: its opening balance (the opening-balance document "00-00-00000-BO"), its turnovers of the
//     year without it, its turnovers with it and its closing balance on the larger side, per analytic account;
//     one entry for every account the posted lines touch;
//   - the journal's rows against the posted headers, SumaKwotOperacji against their SUMAD;
//   - SumaWinien and SumaMa against the debit and credit sides of the posted lines;
//   - every control element against the file's own elements.
// The period is the calendar year (the file of a trial balance over YYYY-01-01..YYYY-12-31), or a part of it that
// begins on the first of January, when the period's turnovers are the year's so far.
#pragma once

#include <string>

struct JpkKrCheck {
  long long zoisEntries = 0, journalRows = 0, lineEntries = 0;  // as the file holds them
  long long zoisDebitGrosze = 0, debitGrosze = 0;               // the file's own sums of ZOiS and KwotaWinien
  long long largestTurnoverGrosze = 0;                          // the largest ZOiS turnover with the opening
  bool ok = false;
  std::string why;  // the first difference found
};

// `yearFolder` holds Rejestrqj.db and Notyqj.db of `year`.
JpkKrCheck CheckJpkKrFile(const std::string& xmlFile, const std::string& yearFolder, int year);
// The same for the period dateFrom..dateTo ("YYYY-MM-DD"), dateFrom the first of January of the folder's year.
JpkKrCheck CheckJpkKrFile(const std::string& xmlFile, const std::string& yearFolder, const std::string& dateFrom,
                          const std::string& dateTo);
