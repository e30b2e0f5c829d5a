// Fuzz target: the statement formulas and a position set walked by the import. Each line of the input is the
// formula of one position (codes "01", "02", ... in order; the first byte of a line after a "#" names its
// group), over a turnover table of a few accounts with amounts in whole cents. Every formula is first evaluated
// alone and must give its documented outcome: a finite sum in whole cents, the messages its outcome shows (none,
// one "Uwaga !" for a rejected code, one "Uwaga błąd !" for a bracket error), and for a bracket error the place
// of a "[" or "]" of the formula as given. The import's walk over the set must then store exactly those sums
// in PSYMBP order up to the first bracket error and touch no position after it, and the group calculation must
// give finite group values (anything else ends the run: a finding).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "FormulaLanguage.h"
#include "StatementSets.h"
#include "StatementVariants.h"
#include "TurnoverTable.h"
#include "db/dataset.h"

namespace {

void require(bool holds) {
  if (!holds) std::abort();
}

bool wholeCents(double x) {
  const double cents = x * 100;
  return std::fabs(cents - std::round(cents)) < 1e-4 * std::max(1.0, std::fabs(cents) / 1e9);
}

// A few accounts whose prefixes overlap ("201" and "201-01"), a mixed-case one and the empty symbol.
void fillTurnovers(db::Dataset& t) {
  CreateTurnoverTable(t);
  const struct {
    const char* account;
    double debit, credit;
  } rows[] = {{"100-01", 1500.25, 300.10},
              {"201-01", 0.01, 999.99},
              {"201-02", 12345.67, 0},
              {"402", 800, 0.5},
              {"700-01", 0, 25000.75},
              {"Abc", 1, 2},
              {"", 0, 7.77}};
  for (const auto& r : rows) {
    t.append();
    if (*r.account) t.setField("DKONTO", db::Value(std::string(r.account)));
    t.setField("DKWOTAWN", db::Value(r.debit));
    t.setField("DKWOTAMA", db::Value(r.credit));
    t.post();
  }
}

struct Position {
  std::string code, group, formula;
};

std::vector<Position> positionsOf(std::string_view in) {
  std::vector<Position> out;
  while (!in.empty() && out.size() < 40) {
    const std::size_t end = in.find('\n');
    std::string_view line = in.substr(0, end);
    in = end == std::string_view::npos ? std::string_view() : in.substr(end + 1);
    Position p;
    p.code = (out.size() < 9 ? "0" : "") + std::to_string(out.size() + 1);
    p.group = "A";
    if (line.size() >= 2 && line[0] == '#') {
      p.group = std::string(1, line[1]);
      line.remove_prefix(2);
    }
    p.formula = std::string(line.substr(0, 240));
    out.push_back(p);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  db::Dataset turnovers;
  fillTurnovers(turnovers);
  std::vector<std::string> shown;
  const FormulaWindow window{&turnovers, [&](const std::string& c, const std::string&) { shown.push_back(c); }};

  // Each formula alone: its documented outcome.
  const std::vector<Position> set = positionsOf(in);
  struct Alone {
    PositionResult r;
    bool stored = false;  // the position loop stored a sum
  };
  std::vector<Alone> alone;
  for (const Position& p : set) {
    FormulaEvaluation e;
    shown.clear();
    std::vector<double> stores;
    const PositionResult r = EvalPositionFormula(e, p.formula, p.code, window, [&](double v) { stores.push_back(v); });
    require(std::isfinite(r.value) && wholeCents(r.value));
    require(e.TermOpenPos == 0);
    require(e.FormulaError == (r.outcome == PositionOutcome::BracketError));
    switch (r.outcome) {
      case PositionOutcome::Untouched: require(p.formula.empty() && stores.empty() && shown.empty()); break;
      case PositionOutcome::NothingStored:
        require(StripFormulaSeparators(p.formula).empty() && stores.empty() && shown.empty());
        break;
      case PositionOutcome::Evaluated: require(shown.empty() && !stores.empty() && stores.back() == r.value); break;
      case PositionOutcome::InvalidCode:
        require(shown == std::vector<std::string>{"Uwaga !"});
        require(stores.empty() ? r.value == 0 : stores.back() == r.value);
        break;
      case PositionOutcome::BracketError:
        require(shown == std::vector<std::string>{"Uwaga błąd !"});
        require(r.bracketErrorPos >= 1 && r.bracketErrorPos <= static_cast<int>(p.formula.size()));
        require(p.formula[r.bracketErrorPos - 1] == '[' || p.formula[r.bracketErrorPos - 1] == ']');
        break;
    }
    alone.push_back({r, !stores.empty()});
  }

  // The set walked by the import, then its groups calculated.
  const StatementVariant& v = ComparativeVariant();
  db::Dataset positions, groups;
  positions.setFields(StatementPositionsLayout(v).fields);
  positions.createDataSet();
  constexpr double Before = 123.45;  // what a position held before the import
  for (const Position& p : set) {
    positions.append();
    positions.setField("PSYMBP", db::Value(p.code));
    positions.setField("PSYMBG", db::Value(p.group));
    positions.setField("PFORMULA", db::Value(p.formula));
    positions.setField("PKWOTA", db::Value(Before));
    positions.setField("PKWOTABO", db::Value(0.0));
    positions.post();
  }
  groups.setFields(StatementGroupsLayout(v).fields);
  groups.createDataSet();
  for (const GroupRule& rule : v.groups) {
    groups.append();
    groups.setField("GSYMB", db::Value(rule.symbol));
    groups.post();
  }
  FormulaEvaluation walk;
  const ImportResult imported = ImportStatementPositions(positions, walk, window, false);
  bool stopped = false;
  for (std::size_t i = 0; i < set.size(); ++i) {
    require(positions.locate("PSYMBP", db::Value(set[i].code)));
    const Alone& a = alone[i];
    require(positions.field("PKWOTA").asFloat() == (!stopped && a.stored ? a.r.value : Before));
    stopped = stopped || a.r.outcome == PositionOutcome::BracketError;
  }
  require(imported.bracketError == stopped && walk.FormulaError == stopped);
  CalculateStatementGroups(v, groups, positions);
  for (groups.first(); !groups.eof(); groups.next())
    require(std::isfinite(groups.field("GKWOTA").asFloat()) && std::isfinite(groups.field("GKWOTABO").asFloat()));
  return 0;
}
