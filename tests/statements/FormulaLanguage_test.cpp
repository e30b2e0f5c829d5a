// The formula language through the real routines: a table of formulas over a turnover table, each with the
// amounts the window stores, FormulaError afterwards and the warning boxes shown through the scripted host,
// verbatim, once per faulty term; the place of a bracket error; and evaluations side by side.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "FormulaLanguage.h"
#include "Messages.h"
#include "TurnoverTable.h"
#include "db/dataset.h"
#include "ui/script.h"
#include "ui/scripthost.h"

namespace {

// Evaluates report formulas, strings of bracketed terms such as [+SAL010-], and compares the
// results with amounts worked out by hand. Two helpers build the expected warning texts, and a
// fixture fills one turnover table and runs rows of cases through EvalPositionFormula. One
// evaluation state is carried from case to case, so its error flag carries over too. Later tests
// call the single steps directly, ask for the place of a bracket error, and run two evaluations
// inside one another and on two threads.
std::string bracketError(const std::string& label, const std::string& rest) {
  return "-Sprawdź poprawność wpisania formuły w poz : " + label + "  " + rest +
         "\r-Sprawdź nawiasy klamrowe [ ] dla poszczególnych pozycji.\r-Znak + jest domyślny i można go pominąć"
         "\r-Zakończ procedurę i wczytaj ponownie aby poprawić formułę.";
}

std::string invalidCode(const std::string& term) {
  return "BŁĄD w formule :  " + term +
         "\r\rDostępne kody : \r\r   Saldo dowolna strona - SAL\r   Saldo  po stronie WN - SWN\r"
         "   Saldo  po stronie  MA - SMA\r   Obroty po stronie WN - OWN\r   Obroty po stronie  MA - OMA";
}

// The defaults let a row with just a name, a formula and its amounts expect no error flag, no
// warning and the outcome Evaluated. An empty stored list means that the window receives no
// amount, which differs from receiving 0.
struct Case {
  const char* name;
  std::string formula;
  std::vector<double> stored;  // every amount the window stores, in order
  bool error = false;
  ui::script::Items messages = {};
  PositionOutcome outcome = PositionOutcome::Evaluated;
};

class FormulaLanguage : public testing::Test {
 protected:
  // Thousandths such as 0.005 and 100.004 tell rounded balances from unrounded turnovers. The
  // window is given a plain pointer to the table, so the table has to exist for as long as
  // formulas are evaluated.
  void SetUp() override {
    CreateTurnoverTable(table);
    // The D = 100.00 / C = 30.00 of the analytic accounts of 010, the 0.005 balances, the turnovers of 70 and 71,
    // a synthetic 201 beside its analytic account, a balanced account and a Polish symbol.
    add("010-01", 100.00, 30.00);
    add("0100", 5.00, 0.00);
    add("201", 3.00, 0.00);
    add("201-01", 100.004, 100.00);
    add("202", 0.00, 0.005);
    add("203", 0.005, 0.00);
    add("300-01", 50.00, 50.00);
    add("70", 10.00, 0.00);
    add("71", 2.50, 0.00);
    add("Łódź-1", 1.00, 0.00);
    add("", 0.00, 7.00);
    window.turnovers = &table;
    window.warning = ShowWarning;
  }

  void add(const char* symbol, double debit, double credit) {
    table.append();
    table.setField("DKONTO", symbol);
    table.setField("DKWOTAWN", debit);
    table.setField("DKWOTAMA", credit);
    table.post();
  }

  // The scripted host is put in place first, since warnings are shown while a formula is being
  // read. The ASSERT on the number of amounts guards the indexed loop; when it fails it leaves
  // this function, and the calling loop goes on with the next case.
  void check(const Case& c, const std::string& label = "A01") {
    SCOPED_TRACE(std::string(c.name) + ": " + c.formula);
    ui::ScriptHost host(c.messages);
    ui::HostScope scope(host);
    std::vector<double> stored;
    const PositionOutcome outcome =
        EvalPositionFormula(state, c.formula, label, window, [&](double v) { stored.push_back(v); }).outcome;
    ASSERT_EQ(stored.size(), c.stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) EXPECT_NEAR(stored[i], c.stored[i], 1e-9) << "store " << i;
    EXPECT_EQ(state.FormulaError, c.error);
    EXPECT_EQ(state.TermOpenPos, 0) << "TermOpenPos is 0 after every loop";
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(host.finish(), "");
  }

  db::Dataset table;
  FormulaWindow window;
  FormulaEvaluation state;  // the window's, kept from one position to the next
};

using ui::script::warning;

}  // namespace

TEST_F(FormulaLanguage, CodesSignsAndPrefixes) {
  // Prefix 010 takes 010-01 and 0100, so OWN gives 100 + 5 = 105, while 010- takes 010-01 alone.
  // Balances are rounded to cents: for 201- the difference is 100.004 - 100 = 0.004, hence 0. A
  // balance on the other side gives 0 and not a negative, so SMA of 010- is 0 and not -70. Where
  // two amounts are listed, the second is the running sum after the second term.
  const Case cases[] = {
      {"separators are ignored", "[+OWN 010-]", {100.00}},
      {"no sign counts as +", "[OWN010-]", {100.00}},
      {"a prefix matches every account beginning with it", "[+OWN 010]", {105.00}},
      {"SAL", "[+SAL010-]", {70.00}},
      {"SWN", "[+SWN010-]", {70.00}},
      {"SMA on the debit side", "[+SMA010-]", {0.00}},
      {"OWN", "[+OWN010-]", {100.00}},
      {"OMA", "[+OMA010-]", {30.00}},
      {"-SAL", "[-SAL010-]", {-70.00}},
      {"-SWN", "[-SWN010-]", {-70.00}},
      {"-SMA stays 0", "[-SMA010-]", {0.00}},
      {"-OWN", "[-OWN010-]", {-100.00}},
      {"-OMA", "[-OMA010-]", {-30.00}},
      {"D = C: SAL", "[+SAL300]", {0.00}},
      {"D = C: SWN", "[+SWN300]", {0.00}},
      {"D = C: SMA", "[+SMA300]", {0.00}},
      {"D - C = 0.005 gives SWN 0.01", "[+SWN203]", {0.01}},
      {"C - D = 0.005 gives SMA 0.01", "[+SMA202]", {0.01}},
      {"turnovers are not rounded", "[+OWN203]", {0.005}},
      {"a difference of 0.004 is no balance", "[+SAL201-]", {0.00}},
      {"201- matches the analytic accounts only", "[+OWN201-]", {100.004}},
      {"201 matches 201 itself too", "[+OWN201]", {103.004}},
      {"the + outside the brackets is ignored", "+[OWN70]+[OWN71]", {10.00, 12.50}},
      {"brackets inside a term are dropped", "[+SAL[010-]", {70.00}},
      {"[+SAL[201] reads as +SAL201", "[+SAL[201]", {3.00}},
      {"an empty prefix matches nothing", "[+SAL]", {0.00}},
      {"the empty-symbol row is never matched", "[+OMA]", {0.00}},
      {"a prefix with Polish letters", "[+OWNŁódź]", {1.00}},
      {"prefixes are case-sensitive", "[+OWNłódź]", {0.00}},
      {"a prefix that matches nothing gives 0 without a message", "[-OMA999]", {0.00}},
  };
  for (const Case& c : cases) check(c);
}

TEST_F(FormulaLanguage, TextOutsideTermsAddsNothing) {
  // Text behind the terms takes one more pass that stores the sum again unchanged, so
  // [+SAL010-]abc stores 70 twice. Separators alone store nothing, and an empty formula is told
  // apart from them by its own outcome, Untouched.
  const Case cases[] = {
      {"the balance is counted once", "[+SAL010-]abc", {70.00, 70.00}},
      {"as written in the books", "[+SAL201]abc", {3.00, 3.00}},
      {"a SAL term after another, then text", "[+SAL010-][+SAL70]xyz", {70.00, 80.00, 80.00}},
      {"no term stores 0", "abc", {0.00}},
      {"a \"]\" after the last term is no error", "[+OWN70]]", {10.00, 10.00}},
      {"separators only store nothing", " ,; ;, ", {}, false, {}, PositionOutcome::NothingStored},
      {"an empty formula leaves the position alone", "", {}, false, {}, PositionOutcome::Untouched},
  };
  for (const Case& c : cases) check(c);
}

TEST_F(FormulaLanguage, InvalidCodesAreShownOnceAndEndThePosition) {
  // An unknown code stops the position without setting FormulaError; that flag belongs to bracket
  // errors. Terms before it have been stored by then, so [+OWN70][+sal1][+OWN71] leaves 10 and not
  // 12.5. The warning quotes the term with its brackets.
  const Case cases[] = {
      {"lower case is no code",
       "[+sal201]",
       {},
       false,
       {warning("Uwaga !", invalidCode("[+sal201]"))},
       PositionOutcome::InvalidCode},
      {"nothing between the brackets",
       "[]",
       {},
       false,
       {warning("Uwaga !", invalidCode("[]"))},
       PositionOutcome::InvalidCode},
      {"a term shorter than its code: [+]",
       "[+]",
       {},
       false,
       {warning("Uwaga !", invalidCode("[+]"))},
       PositionOutcome::InvalidCode},
      {"[-S]", "[-S]", {}, false, {warning("Uwaga !", invalidCode("[-S]"))}, PositionOutcome::InvalidCode},
      {"[SA]", "[SA]", {}, false, {warning("Uwaga !", invalidCode("[SA]"))}, PositionOutcome::InvalidCode},
      {"the term is named with its inner brackets",
       "[+sa[l]",
       {},
       false,
       {warning("Uwaga !", invalidCode("[+sa[l]"))},
       PositionOutcome::InvalidCode},
      {"the sum before the bad term stays; the third term is never read",
       "[+OWN70][+sal1][+OWN71]",
       {10.00},
       false,
       {warning("Uwaga !", invalidCode("[+sal1]"))},
       PositionOutcome::InvalidCode},
  };
  for (const Case& c : cases) check(c);
}

TEST_F(FormulaLanguage, BracketErrorsSetFormulaError) {
  // The warning quotes what is left of the formula from the failing point on: after two good terms
  // "[-SAL 0" is shown as "[-SAL0". The amounts of the good terms are stored all the same.
  const Case cases[] = {
      {"the brackets turned round",
       "]+SAL201[",
       {},
       true,
       {warning("Uwaga błąd !", bracketError("A01", "]+SAL201["))},
       PositionOutcome::BracketError},
      {"no closing bracket",
       "[+SAL201",
       {},
       true,
       {warning("Uwaga błąd !", bracketError("A01", "[+SAL201"))},
       PositionOutcome::BracketError},
      {"a \"]\" before the \"[\"",
       "abc][+SAL1]",
       {},
       true,
       {warning("Uwaga błąd !", bracketError("A01", "abc][+SAL1]"))},
       PositionOutcome::BracketError},
      {"the rest after the good terms, separators removed",
       "[+OWN70] [OWN 71] [-SAL 0",
       {10.00, 12.50},
       true,
       {warning("Uwaga błąd !", bracketError("A01", "[-SAL0"))},
       PositionOutcome::BracketError},
  };
  for (const Case& c : cases) {
    // Cleared for each case because the evaluation does not clear it; otherwise the flag from the
    // first case would make the later checks pass by themselves.
    state.FormulaError = false;
    check(c);
  }
}

TEST_F(FormulaLanguage, FormulaErrorStaysSetUntilTheWindowClearsIt) {
  check({"bracket error",
         "[+OWN70",
         {},
         true,
         {warning("Uwaga błąd !", bracketError("P.3", "[+OWN70"))},
         PositionOutcome::BracketError},
        "P.3");
  // The routines never clear it: a good formula and an invalid code leave it set.
  check({"good formula", "[+OWN70]", {10.00}, true});
  check(
      {"invalid code", "[+xyz]", {}, true, {warning("Uwaga !", invalidCode("[+xyz]"))}, PositionOutcome::InvalidCode});
}

TEST_F(FormulaLanguage, AnEvaluationThatFindsNoTermAddsNothing) {
  ui::ScriptHost host;
  ui::HostScope scope(host);
  state.PositionValue = 0;
  state.FormulaText = "[+SAL010-]abc";
  ASSERT_EQ(EvalFormulaTerm(state, window, "A01"), TermOutcome::Accepted);
  EXPECT_EQ(state.TermKind, 0);
  EXPECT_EQ(state.TermSign, 1);
  EXPECT_EQ(state.FormulaTermPrefix, "010-");
  // Positions count from 1, so the ten characters of [+SAL010-] run from 1 to 10 and 0 is free to
  // mean that no term was found.
  EXPECT_EQ(state.TermOpenPos, 1);
  EXPECT_EQ(state.TermClosePos, 10);
  AddTermToPosition(state);
  EXPECT_DOUBLE_EQ(state.PositionValue, 70.00);
  state.FormulaText = "abc";
  ASSERT_EQ(EvalFormulaTerm(state, window, "A01"), TermOutcome::NoTerm);
  EXPECT_EQ(state.TermOpenPos, 0);
  // Even a caller that adds whenever TermKind is not 99 adds nothing now.
  EXPECT_EQ(state.TermKind, 0);
  AddTermToPosition(state);
  EXPECT_DOUBLE_EQ(state.PositionValue, 70.00);
  EXPECT_EQ(host.finish(), "");
}

TEST_F(FormulaLanguage, ABracketErrorGivesThePlaceOfItsBracketInTheFormulaAsTyped) {
  struct Place {
    const char* formula;
    int position;  // of the "]" before any "[", or of the "[" left open; separators count
    double value;  // the terms before it
  };
  // Positions count from 1. In " ; [+SAL201" three separators come first, so the open bracket is
  // at 4. In "[+OWN70]]x[" the second "]" is an error because a "[" still follows; with no "["
  // after it, it would count as text.
  const Place places[] = {
      {"]+SAL201[", 1, 0},
      {"[+SAL201", 1, 0},
      {"abc][+SAL1]", 4, 0},
      {" ; [+SAL201", 4, 0},
      {"[+OWN70] [OWN 71] [-SAL 0", 19, 12.50},
      {"[+OWN70]]x[", 9, 10.00},
      {"[+OWN 70] , ]", 0, 10.00},  // a "]" after the last term is text: no error
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.formula);
    // A new evaluation per formula keeps the error flag of one from reaching the next. With
    // neither a warning function nor a store callback, the findings come back in the result.
    FormulaEvaluation e;
    FormulaWindow quiet{&table, {}};
    const PositionResult r = EvalPositionFormula(e, p.formula, "A01", quiet, {});
    EXPECT_EQ(r.outcome, p.position ? PositionOutcome::BracketError : PositionOutcome::Evaluated);
    EXPECT_EQ(r.bracketErrorPos, p.position);
    EXPECT_NEAR(r.value, p.value, 1e-9);
    EXPECT_EQ(e.FormulaError, p.position != 0);
  }
}

namespace {

void fillTurnovers(db::Dataset& table, const std::vector<std::tuple<const char*, double, double>>& rows) {
  CreateTurnoverTable(table);
  for (const auto& [symbol, debit, credit] : rows) {
    table.append();
    table.setField("DKONTO", symbol);
    table.setField("DKWOTAWN", debit);
    table.setField("DKWOTAMA", credit);
    table.post();
  }
}

double evaluateAlone(const std::string& formula, const db::Dataset& turnovers) {
  FormulaEvaluation e;
  return EvalPositionFormula(e, formula, "P", FormulaWindow{&turnovers, {}}, {}).value;
}

}  // namespace

// Each evaluation keeps its state to itself: two formulas over two turnover tables give what each gives alone,
// whether one runs between two terms of the other or both run at once on two threads.
TEST(FormulaEvaluations, TwoFormulasOverTwoTurnoverTablesAtOnce) {
  db::Dataset first, second;  // the turnovers of two periods
  fillTurnovers(first, {{"700-01", 0, 1000}, {"401-01", 300, 0}, {"100-01", 1000, 300.004}});
  fillTurnovers(second, {{"700-01", 0, 250.55}, {"401-01", 80.2, 0}, {"100-01", 40, 90}, {"401-02", 0.005, 0}});
  const std::string result = "[+SMA700][-SWN401] [-OWN 100-]";
  const std::string cash = "[+SAL100][-OMA100-01][+SWN401-02]";
  const double resultAlone = evaluateAlone(result, first), cashAlone = evaluateAlone(cash, second);
  // SAL gives the size of the balance whichever side it is on: 40 against 90 on 100-01 counts as
  // +50. The first formula ends at -300 and the second at -39.99, where SWN of 401-02 rounds 0.005
  // up to 0.01.
  EXPECT_NEAR(resultAlone, 1000 - 300 - 1000, 1e-9);
  EXPECT_NEAR(cashAlone, 50 - 90 + 0.01, 1e-9);

  // The second evaluated whole after every term of the first.
  FormulaEvaluation outer, inner;
  const FormulaWindow firstWindow{&first, {}}, secondWindow{&second, {}};
  std::vector<double> innerValues, outerStores;
  // The callback runs in the middle of the outer evaluation, after a term has been added and
  // before the next one is read. The running sums are 1000, then 1000 - 300 = 700, then 700 - 1000
  // = -300; state shared between inner and outer would disturb them.
  const PositionResult r = EvalPositionFormula(outer, result, "A", firstWindow, [&](double v) {
    outerStores.push_back(v);
    innerValues.push_back(EvalPositionFormula(inner, cash, "B", secondWindow, {}).value);
  });
  EXPECT_EQ(r.outcome, PositionOutcome::Evaluated);
  EXPECT_NEAR(r.value, resultAlone, 1e-9);
  ASSERT_EQ(outerStores.size(), 3u) << "one store per term: the formula ends on its last term";
  EXPECT_NEAR(outerStores[0], 1000, 1e-9);
  EXPECT_NEAR(outerStores[1], 700, 1e-9);
  EXPECT_NEAR(outerStores[2], resultAlone, 1e-9);
  ASSERT_EQ(innerValues.size(), 3u);
  for (const double v : innerValues) EXPECT_NEAR(v, cashAlone, 1e-9);

  // Both at once on two threads, each over its own table, many times.
  std::vector<double> onFirst(200), onSecond(200);
  std::thread a([&] {
    for (double& v : onFirst) v = evaluateAlone(result, first);
  });
  std::thread b([&] {
    for (double& v : onSecond) v = evaluateAlone(cash, second);
  });
  a.join();
  b.join();
  // Compared exactly, without a tolerance: the same steps on the same data have to give the same
  // value.
  for (const double v : onFirst) ASSERT_EQ(v, resultAlone);
  for (const double v : onSecond) ASSERT_EQ(v, cashAlone);
}

TEST(StripFormulaSeparators, DropsBlanksCommasAndSemicolonsOnly) {
  EXPECT_EQ(StripFormulaSeparators(""), "");
  // Blanks, commas and semicolons go even from inside a term. Tabs, carriage returns and Polish
  // letters stay, as the next check shows.
  EXPECT_EQ(StripFormulaSeparators(" [+OWN 010] , [-OMA;010-01] "), "[+OWN010][-OMA010-01]");
  EXPECT_EQ(StripFormulaSeparators("Łódź\t\r-1"), "Łódź\t\r-1");
  EXPECT_EQ(StripFormulaSeparators(" ,;"), "");
}
