// The definition sets of the classic profit-and-loss statements: layouts, creation and carry-over, import and
// group calculation.
#include "StatementSets.h"

#include <cmath>
#include <map>
#include <mutex>
#include <optional>

#include "db/dataset.h"
#include "db/error.h"
#include "db/table.h"
#include "db/tablebuild.h"
#include "db/transaction.h"
#include "CompanyYear.h"
#include "Wfkproc.h"
#include "sys/paths.h"

namespace {

struct Layouts {
  db::TableDef groups;
  db::TableDef positions;
};

const Layouts& LayoutsOf(const StatementVariant& v) {
  static std::mutex mutex;
  static std::map<const StatementVariant*, Layouts> cache;
  const std::lock_guard lock(mutex);
  auto found = cache.find(&v);
  if (found != cache.end()) return found->second;
  Layouts l;
  l.groups = db::TableDef{v.groupsFile,
                          {db::str("GSYMB", v.groupSymbolWidth), db::str("GNAZWA", v.groupNameWidth),
                           db::str("GOPIS", 40), db::flt("GKWOTA"), db::flt("GKWOTABO"), db::str("GOBLICZ", 15)},
                          {}};
  std::vector<db::FieldDef> p{db::str("PSYMBP", v.positionSymbolWidth), db::str("PSYMBG", v.groupSymbolWidth),
                              db::str("PSYMBPBO", v.positionSymbolWidth), db::str("PNAZWA", v.positionNameWidth),
                              db::str("PFORMULA", 240)};
  if (v.previousBeforeCurrent) {
    p.push_back(db::flt("PKWOTABO"));
    p.push_back(db::flt("PKWOTA"));
  } else {
    p.push_back(db::flt("PKWOTA"));
    p.push_back(db::flt("PKWOTABO"));
  }
  p.push_back(db::str("Przymskie", 5));
  l.positions = db::TableDef{v.positionsFile, std::move(p), {{"PSYMBGX", {"PSYMBG"}, false, true}}};
  return cache.emplace(&v, std::move(l)).first->second;
}

// The "Uwaga !" box of a table that cannot be created.
void CreateFailed(const SetPrompts& prompts, const db::Error& e, const std::string& fileName) {
  if (prompts.warning) prompts.warning("Uwaga !", db::tableFailureMessage(e, db::CannotCreateTable, fileName));
}

// What creating one table of the set came to.
enum class Made { Present, Created, CreateFailed, SourceFailed };

// A table the opening reads or would make whose file is there but cannot be read, whatever its size: named in the
// damaged-table message, so that the opening stops before anything is made or changed.
bool ReportDamaged(const std::string& folder, const std::string& fileName, const SetPrompts& prompts) {
  const db::Table::FileLook look = db::Table(folder, fileName).fileState();
  if (look != db::Table::FileState::Damaged) return false;
  if (prompts.warning) prompts.warning("Uwaga !", DamagedTableMessage(look.error().what(), fileName));
  return true;
}

// Creates `def` in the year folder from its source when it is missing: every source row in key order, the
// listed text fields copied, `current` := 0 and `previous` := the source's `current`. Complete or not at all.
Made CreateFromSource(const db::TableDef& def, const std::vector<std::string>& copied, const char* current,
                      const char* previous, const SetFolders& folders, const SetPrompts& prompts) {
  (void)db::TableBuild::recover(folders.year, def.fileName);
  // Only a missing table is made (one that is there and cannot be read was named before).
  if (db::Table(folders.year, def.fileName).fileState() != db::Table::FileState::Missing) return Made::Present;
  db::Table source(SourceFolderOf(folders, def.fileName), def.fileName);
  try {
    source.open();
  } catch (const db::Error&) {
    if (prompts.error) prompts.error(std::current_exception());
    return Made::SourceFailed;
  }
  try {
    db::TableBuild build(folders.year, def);
    db::Table& t = build.table();
    for (source.first(); !source.eof(); source.next()) {
      t.append();
      for (const std::string& f : copied) t.setField(f, source.field(f));
      t.setField(current, db::Value(0.0));
      t.setField(previous, db::Value(source.field(current).asFloat()));
      t.post();
    }
    (void)build.commit();
  } catch (const db::Error& e) {
    CreateFailed(prompts, e, def.fileName);
    return Made::CreateFailed;
  }
  return Made::Created;
}

// `previous` of every row of the year's table whose key is found in the source from the source's `current`.
void CopyPrevious(const db::TableDef& def, const char* key, const char* current, const char* previous,
                  const SetFolders& folders) {
  db::Table source(SourceFolderOf(folders, def.fileName), def.fileName);
  source.open();
  db::Table year(folders.year, def.fileName);
  year.open();
  db::Transaction tx(year);
  for (source.first(); !source.eof(); source.next()) {
    const std::string symbol = source.field(key).asString();
    if (symbol.empty() || !year.findKey({db::Value(symbol)})) continue;
    year.edit();
    year.setField(previous, db::Value(source.field(current).asFloat()));
    year.post();
  }
  tx.commit();
}

double Apply(const GroupRule& rule, const std::map<std::string, GroupAmounts>& values, bool current) {
  double sum = 0;
  for (const GroupRule::Term& t : rule.terms) {
    const auto found = values.find(t.symbol);
    const double x = found == values.end() ? 0.0 : (current ? found->second.current : found->second.previous);
    sum = t.sign < 0 ? sum - x : sum + x;
  }
  return sum;
}

}  // namespace

const db::TableDef& StatementGroupsLayout(const StatementVariant& v) { return LayoutsOf(v).groups; }

const db::TableDef& StatementPositionsLayout(const StatementVariant& v) { return LayoutsOf(v).positions; }

std::string SourceFolderOf(const SetFolders& folders, const std::string& fileName) {
  // A previous year's table that cannot be read is the source all the same: reading it fails and says so, rather
  // than the template standing in for it.
  return db::Table(folders.previous, fileName).fileState() != db::Table::FileState::Missing ? folders.previous
                                                                                             : folders.system;
}

bool PrepareStatementSet(const StatementVariant& v, const SetFolders& folders, const SetPrompts& prompts) {
  const db::TableDef& groups = StatementGroupsLayout(v);
  const db::TableDef& positions = StatementPositionsLayout(v);
  // The year's tables, the groups' source (read at every opening) and the positions' source (read when the
  // positions are made): one that cannot be read stops the opening before anything is made or changed.
  for (const db::TableDef* def : {&groups, &positions}) {
    (void)db::TableBuild::recover(folders.year, def->fileName);
    if (ReportDamaged(folders.year, def->fileName, prompts)) return false;
  }
  if (ReportDamaged(SourceFolderOf(folders, groups.fileName), groups.fileName, prompts)) return false;
  if (db::Table(folders.year, positions.fileName).fileState() == db::Table::FileState::Missing &&
      ReportDamaged(SourceFolderOf(folders, positions.fileName), positions.fileName, prompts))
    return false;
  if (CreateFromSource(groups, {"GSYMB", "GNAZWA", "GOPIS", "GOBLICZ"}, "GKWOTA", "GKWOTABO", folders, prompts) ==
      Made::SourceFailed)
    return false;
  try {
    CopyPrevious(groups, "GSYMB", "GKWOTA", "GKWOTABO", folders);
  } catch (const db::Error&) {
    if (prompts.error) prompts.error(std::current_exception());
    return false;
  }
  if (CreateFromSource(positions, {"PSYMBP", "PSYMBG", "PSYMBPBO", "PNAZWA", "PFORMULA", "Przymskie"}, "PKWOTA",
                       "PKWOTABO", folders, prompts) == Made::SourceFailed)
    return false;
  return true;
}

void CarryOverPreviousYear(const StatementVariant& v, const SetFolders& folders) {
  CopyPrevious(StatementPositionsLayout(v), "PSYMBP", "PKWOTA", "PKWOTABO", folders);
}

ImportResult ImportStatementPositions(db::Dataset& positions, FormulaEvaluation& evaluation,
                                      const FormulaWindow& window, bool zeroFirst) {
  ImportResult result;
  // A table file takes the walk's stores in one transaction: the amounts of one import appear together.
  std::optional<db::Transaction> tx;
  if (auto* table = dynamic_cast<db::Table*>(&positions)) tx.emplace(*table);
  const std::string order = positions.indexFieldNames();
  const std::string index = positions.indexName();
  positions.setIndexFieldNames("PSYMBP");
  const auto store = [&positions](double value) {
    positions.edit();
    positions.setField("PKWOTA", db::Value(value));
    positions.post();
  };
  for (positions.first(); !positions.eof() && !evaluation.FormulaError; positions.next()) {
    const std::string formula = positions.field("PFORMULA").asString();
    if (formula.empty()) continue;
    if (zeroFirst) store(0.0);
    ++result.evaluated;
    EvalPositionFormula(evaluation, formula, positions.field("PSYMBP").asString(), window, store);
  }
  result.bracketError = evaluation.FormulaError;
  if (!index.empty()) positions.setIndexName(index);
  else positions.setIndexFieldNames(order);
  if (tx) tx->commit();
  return result;
}

std::map<std::string, GroupAmounts> ComputeGroupValues(
    const std::vector<GroupRule>& rules,
    const std::function<std::optional<GroupAmounts>(const std::string& symbol)>& plainSums) {
  std::map<std::string, GroupAmounts> values;
  for (const GroupRule& rule : rules) {
    GroupAmounts a;
    switch (rule.kind) {
      case GroupRule::Kind::Plain: a = plainSums(rule.symbol).value_or(GroupAmounts{}); break;
      case GroupRule::Kind::Formula: a = {Apply(rule, values, true), Apply(rule, values, false)}; break;
      case GroupRule::Kind::Surplus:
      case GroupRule::Kind::Shortage: {
        const double c = Apply(rule, values, true);
        const double p = Apply(rule, values, false);
        const bool surplus = rule.kind == GroupRule::Kind::Surplus;
        // Compared in whole cents: 1.01 - 1 is a little more than 0.01 as a double, yet a surplus of one cent.
        const auto above = [](double x) { return RoundAmount(-2, x) > 0.01; };
        a = {above(c) == surplus ? c : 0.0, above(p) == surplus ? p : 0.0};
        break;
      }
    }
    values[rule.symbol] = a;
  }
  return values;
}

bool CountsInGroupSum(const StatementVariant& v, const std::string& code) {
  if (v.groupSum == StatementVariant::GroupSum::AllPositions) return true;
  return code.size() >= 3 && code[2] == '0' && code[1] != 'J';
}

std::pair<double, double> SplitResult(double value) {
  if (std::fabs(value) <= 0.001) return {0.0, 0.0};
  return value > 0 ? std::pair{value, 0.0} : std::pair{0.0, value};
}

namespace {

// The split of the descriptor's result group into its profit and loss positions, found by their codes.
void WriteResultSplit(const StatementVariant& v, const GroupAmounts& result, db::Dataset& positions) {
  const auto [profit, loss] = SplitResult(result.current);
  const auto [profitBefore, lossBefore] = SplitResult(result.previous);
  std::optional<db::Transaction> tx;
  if (auto* table = dynamic_cast<db::Table*>(&positions)) tx.emplace(*table);
  const std::pair<const std::string*, std::pair<double, double>> parts[] = {
      {&v.split.profitCode, {profit, profitBefore}}, {&v.split.lossCode, {loss, lossBefore}}};
  for (const auto& [code, amounts] : parts) {
    for (positions.first(); !positions.eof(); positions.next()) {
      if (positions.field("PSYMBG").asString() != v.split.group || positions.field("PSYMBP").asString() != *code)
        continue;
      positions.edit();
      positions.setField("PKWOTA", db::Value(amounts.first));
      positions.setField("PKWOTABO", db::Value(amounts.second));
      positions.post();
    }
  }
  if (tx) tx->commit();
}

}  // namespace

void CalculateStatementGroups(const StatementVariant& v, db::Dataset& groups, db::Dataset& positions) {
  // The positions' sums by their group symbol exactly as written.
  std::map<std::string, GroupAmounts> sums;
  for (positions.first(); !positions.eof(); positions.next()) {
    if (!CountsInGroupSum(v, positions.field("PSYMBP").asString())) continue;
    GroupAmounts& s = sums[positions.field("PSYMBG").asString()];
    s.current += positions.field("PKWOTA").asFloat();
    s.previous += positions.field("PKWOTABO").asFloat();
  }
  const auto rowOf = [&groups](const std::string& symbol) { return groups.locate("GSYMB", db::Value(symbol)); };
  const auto values = ComputeGroupValues(v.groups, [&](const std::string& symbol) -> std::optional<GroupAmounts> {
    if (!rowOf(symbol)) return std::nullopt;
    const auto found = sums.find(symbol);
    return found == sums.end() ? GroupAmounts{} : found->second;
  });
  std::optional<db::Transaction> tx;
  if (auto* table = dynamic_cast<db::Table*>(&groups)) tx.emplace(*table);
  for (const GroupRule& rule : v.groups) {
    if (!rowOf(rule.symbol)) continue;
    const GroupAmounts& a = values.at(rule.symbol);
    groups.edit();
    groups.setField("GKWOTA", db::Value(a.current));
    groups.setField("GKWOTABO", db::Value(a.previous));
    groups.post();
  }
  if (tx) tx->commit();
  groups.first();
  if (!v.split.group.empty()) {
    const auto found = values.find(v.split.group);
    WriteResultSplit(v, found == values.end() ? GroupAmounts{} : found->second, positions);
  }
}
