// The definition sets of the classic profit-and-loss statements and the rules the statement window applies to
// them: the layouts, the creation of a year's set from its source with the carry-over of the previous year's
// amounts, the import of the current amounts through the position formulas, and the group calculation.
//
// A set is a pair of tables in the year folder (file names of the descriptor, StatementVariant.h):
//
//   groups     GSYMB s(1|4) key, GNAZWA s(70|65|200), GOPIS s(40), GKWOTA f, GKWOTABO f, GOBLICZ s(15)
//   positions  PSYMBP s(3|4) key, PSYMBG s(1|4), PSYMBPBO s(3|4), PNAZWA s(80|200), PFORMULA s(240),
//              PKWOTA f, PKWOTABO f (in some sets PKWOTABO first), Przymskie s(5);
//              index PSYMBGX on PSYMBG, case-insensitive
//
// GKWOTA and PKWOTA are the current period's amounts, GKWOTABO and PKWOTABO the previous year's. The source of
// a set is the same table of the previous year's folder, or, when that folder has none, the shipped template
// of the SYSTEM folder. Files are found without regard to case.
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "CompanyYear.h"
#include "FormulaLanguage.h"
#include "StatementVariant.h"
#include "db/schema.h"

namespace db {
class Dataset;
}

// The layouts of a descriptor's two tables (the same object at every call).
const db::TableDef& StatementGroupsLayout(const StatementVariant& v);
const db::TableDef& StatementPositionsLayout(const StatementVariant& v);

// The three folders a set is looked for in.
struct SetFolders {
  std::string year;      // CompanyFolder/YearText
  std::string previous;  // CompanyFolder/(CurrentYear - 1)
  std::string system;    // DataRoot + SystemFolderName
};

// The folder that gives the source of `fileName`: the previous year's when the table is there, else SYSTEM.
std::string SourceFolderOf(const SetFolders& folders, const std::string& fileName);

// What the opening of a set reports.
struct SetPrompts {
  WarningPrompt warning;  // "Uwaga !" when a table cannot be created or is damaged
  ErrorReport error;      // a source that cannot be read, as the program's exception handling shows it
};

// Opening steps of the set: a missing groups or positions table is created from its source (current amounts 0,
// previous-year amounts from the source's current ones) complete or not at all, and GKWOTABO of every group
// found in the source groups is refreshed from the source's GKWOTA. A table that cannot be created is reported
// as a warning and the opening goes on; a source that cannot be read is reported as an error and the opening
// stops there, leaving no new table behind, so the next opening tries again. A table of the year or a source whose
// file is there but cannot be read, whatever its size, is named first in the damaged-table message ("Uwaga !"),
// and the opening stops with nothing made or changed. True when the opening went through.
bool PrepareStatementSet(const StatementVariant& v, const SetFolders& folders, const SetPrompts& prompts);

// The carry-over (the answer Yes): PKWOTABO of every position found in the source positions from the source's
// PKWOTA; positions without a source row keep theirs. The source's error is raised (db::Error).
void CarryOverPreviousYear(const StatementVariant& v, const SetFolders& folders);

// What an import left.
struct ImportResult {
  bool bracketError = false;  // FormulaError is set: the walk stopped, or never began
  int evaluated = 0;          // positions whose formula was run
};

// The import's walk over `positions` (open, without a master link) in PSYMBP order: the position loop of the
// formula language on every non-empty PFORMULA, PKWOTA stored after every accepted term (and 0 for a formula
// without any term); an empty or separators-only formula, or a rejected first term, leaves PKWOTA alone
// (with zeroFirst it is 0 before the formula is read); the walk stops before the next position once
// FormulaError of the window's `evaluation` is set (a walk that finds it set touches nothing). The turnover table
// of `window` holds the period's turnovers. A table file gets the walk's stores in one transaction, committed at
// its end.
ImportResult ImportStatementPositions(db::Dataset& positions, FormulaEvaluation& evaluation,
                                      const FormulaWindow& window, bool zeroFirst);

// The two amounts of a group.
struct GroupAmounts {
  double current = 0;
  double previous = 0;
  friend bool operator==(const GroupAmounts&, const GroupAmounts&) = default;
};

// The values of the listed groups in the list's order: a plain group takes `plainSums` of its symbol (0 and 0
// when it gives nothing), a computed one its arithmetic of the values computed before it, separately per
// column, left to right, without rounding.
std::map<std::string, GroupAmounts> ComputeGroupValues(
    const std::vector<GroupRule>& rules,
    const std::function<std::optional<GroupAmounts>(const std::string& symbol)>& plainSums);

// Whether the position coded `code` takes part in its group's sum under the descriptor's GroupSum rule.
bool CountsInGroupSum(const StatementVariant& v, const std::string& code);

// The descriptor's split of a result `value` of one column: {profit, loss}. Above 0.001 the profit takes it, below
// -0.001 the loss; in between both are 0 (never the amounts of an earlier computation).
std::pair<double, double> SplitResult(double value);

// The group calculation over the open `groups` and `positions` (without a master link): a listed plain group
// that has a row sums PKWOTA and PKWOTABO of the positions whose PSYMBG equals its symbol exactly (and which
// count under the descriptor's GroupSum rule); a listed
// plain group without a row counts 0; every listed group that has a row gets its value in GKWOTA and GKWOTABO;
// a computed group without a row is computed but stored nowhere; unlisted groups stay as they are. With a
// ResultSplit, the split group's value is then written into its profit and loss positions, column by column.
void CalculateStatementGroups(const StatementVariant& v, db::Dataset& groups, db::Dataset& positions);
