// The balance sheets of annexes 1, 4, 5 and 6 as data: for each annex its four table files and their layouts,
// the numbered rows of the statement (row number, field, kind, caption), the check totals of annex 1, the
// totals in the order they are computed, the 'of which' positions, and what the year set-up carries into a new
// introduction row or gives it by default. Every reader of the annex tables - the year set-up, the totals, the
// import from the books, the workbenches, their printouts and the e-statement writers - takes these tables; none
// keeps a list of its own.
//
// The four files of an annex share its prefix (Z1_Inne, Z4_Mikro, Z5_Male, Z6_OP) and live in the year folder:
//
//   <prefix>_Bil_Form.db     formulas     SYMB s(20|10) key, WIERSZ i32, OPIS s(200|120), FORMULA s(255);
//                                         annex 5: ID autoinc key before SYMB; index WIERSZX on WIERSZ,
//                                         case-insensitive
//   <prefix>_Bil_rok.db      end of year  ID autoinc key, then one float per stored position
//   <prefix>_Bil_pocz.db     start of year  the same (annex 5's end of year has Pasywa_B_III_C last)
//   <prefix>_Bil_Mem_v1_2.db introduction and notes, one row: ID autoinc key, KRS s(12), CzasOgranicz,
//                            DataOdOgr s(10), DataDoOgr s(10), KontDzial, ZagrKontDzial, OpisZagrKontDzial,
//                            POolitRach, MetodaWycen, SposSporzSpraw, UstWynFinans, RZiS_v, DodInfo, P_ID_1A ...
//                            P_ID_11B (14 floats), with each annex's own fields among them; integers i32,
//                            texts of notes memos of 3500
//
// A row of the statement is a stored position (a float of the two amount tables) or a total (a calculated field
// of both tables, never stored). The row number is the WIERSZ of the formula that fills a stored position; a
// formula of a total row, or of a number no row has, stores nothing.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/schema.h"
#include "db/value.h"

namespace db {
class CalcRecord;
class Dataset;
}  // namespace db

enum class RowKind { Stored, Total };

// One numbered row of the statement.
struct AnnexRow {
  int row;            // shown beside the start-of-year box; the WIERSZ of its formula
  const char* field;  // the stored position, or the total shown on the row
  RowKind kind;
  const char* caption;                 // as the workbench shows it
  const char* printCaption = nullptr;  // the printout's wording where it differs; nullptr: the caption
  int partOf = 0;                      // an 'of which' position: the row it is part of (it enters no total)
};

// A check total of annex 1: the sum of a stored position's sub-items shown beside that position, without a row
// number and not printed.
struct CheckTotal {
  const char* field;
  int checksRow;
  const char* caption;
};

// A total: the plain sum of its terms, stored positions or totals computed before it.
struct AnnexTotal {
  const char* field;
  std::vector<const char*> terms;
};

// A parent whose two 'of which' items are checked against it when either is left (annex 5).
struct OfWhichCheck {
  const char* parent;
  const char* first;
  const char* second;
};

struct AnnexDef {
  int annexNo = 0;                          // 1, 4, 5 or 6 (AnnexNo)
  std::string prefix;                       // "Z1_Inne"
  std::vector<AnnexRow> rows;               // every numbered row, in statutory order
  std::vector<CheckTotal> checkTotals;      // annex 1 only
  std::vector<AnnexTotal> totals;           // every total, in the order they are computed
  std::vector<const char*> declaredTotals;  // the totals in the order the tables declare them
  std::vector<OfWhichCheck> ofWhichChecks;  // annex 5 only
  // The stored positions in row order: the fields of the start-of-year table after ID, and what the carry-over
  // copies from last year's end of year.
  std::vector<std::string> positions;
  // The introduction fields copied from last year's row into a new one, and a new row's defaults.
  std::vector<std::string> carriedIntroduction;
  std::vector<std::pair<std::string, db::Value>> introductionDefaults;

  db::TableDef formulaLayout;       // <prefix>_Bil_Form.db
  db::TableDef endOfYearLayout;     // <prefix>_Bil_rok.db
  db::TableDef startOfYearLayout;   // <prefix>_Bil_pocz.db
  db::TableDef introductionLayout;  // <prefix>_Bil_Mem_v1_2.db

  // The stored position that a formula of row `wiersz` fills; nullptr for a total row and for a number no row
  // has.
  const char* PositionOfRow(int wiersz) const;
  // The row showing `field` (a stored position or a row total, without regard to case); nullptr for a check
  // total and an unknown name.
  const AnnexRow* RowOfField(std::string_view field) const;
};

// The annexes: 1 other entities, 4 micro entities, 5 small entities, 6 non-governmental organisations. The same
// object at every call.
const AnnexDef& AnnexInneZ1();
const AnnexDef& AnnexMikroZ4();
const AnnexDef& AnnexMaleZ5();
const AnnexDef& AnnexOPZ6();
// The four in the order 1, 4, 5, 6.
const std::vector<const AnnexDef*>& AllAnnexes();
// The annex of AnnexNo; nullptr for any other number.
const AnnexDef* AnnexOf(int annexNo);

// Every total of `annex` computed from the amounts of one row, in the annex's order: plain additions left to
// right, no rounding; `amount` gives a stored position (0 for a missing amount).
std::map<std::string, double, std::less<>> ComputeAnnexTotals(const AnnexDef& annex,
                                                              const std::function<double(std::string_view)>& amount);

// The calculated-field handler of both amount tables (Bil_rokTCalcFields, Bil_poczTCalcFields): every total
// of the annex over the record's own amounts, a null amount counting as 0.
void AnnexTotalsCalcFields(const AnnexDef& annex, db::CalcRecord& record);

// Declares the annex's totals as calculated floats of `amounts` (an amount table of the annex) and makes
// AnnexTotalsCalcFields their handler. Once per dataset.
void AddAnnexTotals(const AnnexDef& annex, db::Dataset& amounts);
