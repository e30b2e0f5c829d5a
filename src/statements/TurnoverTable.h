// The turnover table of a statement window: the period's debit and credit turnovers per account, collected once
// from the year's posting lines and then read by every formula term of the window's positions. Each window owns
// its own table (MemDrukAT in the balance-sheet and tax windows, MemDrukARKT or MemDrukARPT in the
// profit-and-loss windows), an in-memory table of the dataset engine:
//
//   ID        autoinc     row number, in the order the accounts were met
//   DKONTO    string(20)  account symbol as posted; null for the lines without a credit account
//   DKWOTAWN  float       debit turnover of the account in the period, shown "0.00"
//   DKWOTAMA  float       credit turnover of the account in the period, shown "0.00"
//
// It holds one row per account symbol compared without regard to case, and is sorted on DKONTO (index DKONTOX,
// case-insensitive).
#pragma once

#include <string>

class BooksReader;
namespace db {
class Dataset;
}

// Makes `table` an empty turnover table, open and ordered by DKONTOX (whatever it held before is dropped).
void CreateTurnoverTable(db::Dataset& table);

// Where and when the turnovers are collected: the posting lines of Notyqj.db in companyFolder/yearText dated
// dateFrom..dateTo (inclusive, "YYYY-MM-DD").
struct TurnoverPeriod {
  std::string companyFolder;
  std::string yearText;
  std::string dateFrom;
  std::string dateTo;
};

// Adds to `table` the posting lines of the period whose KONTO1 or KONTO2 lies between LowestAccount and
// HighestAccount (AnalyticsRules.h), whatever their document's posting status: KWOTA to DKWOTAWN of KONTO1's row
// when KONTO1 is not empty, and always to DKWOTAMA of KONTO2's row (a line without KONTO2 feeds the row with the
// empty symbol, which no formula term matches). A row is found without regard to case and appended when
// missing; a new account written in several ways is shown as in its first document in DOWOD order. The lines
// are read from the table file one at a time, so only changes already written back count. Reads and writes
// nothing else: collections of several periods or companies run side by side. Raises db::Error naming
// Notyqj.db when the file cannot be read; the table then holds what it held before.
void CollectTurnovers(db::Dataset& table, const TurnoverPeriod& period);
// The same over the folders of `books` in turn (the two folders of a fiscal year that spans two calendar years),
// each over its own dates.
void CollectTurnovers(db::Dataset& table, const BooksReader& books);
