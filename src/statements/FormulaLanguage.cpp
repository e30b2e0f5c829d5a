// The formula evaluator: reading a term, valuing it from the turnover table and the loop over a position's terms.
#include "FormulaLanguage.h"

#include <cassert>

#include "Wfkproc.h"
#include "db/dataset.h"

namespace {

// Values a position's formula, a row of bracketed terms such as "[OWN10][-SAL20]", from the
// turnover table. EvalPositionFormula strips the separators and takes terms off the front of
// FormulaText; for each, EvalFormulaTerm has ReadFormulaTerm split it into sign, code and account
// prefix, sums the matching rows, and AddTermToPosition adds the result. The steps share one
// FormulaEvaluation, so their order matters. Its bracket positions count from 1, and a TermOpenPos
// of 0 means no term and ends the loop.
constexpr int kRejected = 99;

std::string bracketErrorText(std::string_view label, std::string_view rest) {
  std::string t = "-Sprawdź poprawność wpisania formuły w poz : ";
  t += label;
  t += "  ";
  t += rest;
  t += "\r-Sprawdź nawiasy klamrowe [ ] dla poszczególnych pozycji."
       "\r-Znak + jest domyślny i można go pominąć"
       "\r-Zakończ procedurę i wczytaj ponownie aby poprawić formułę.";
  return t;
}

std::string invalidCodeText(std::string_view term) {
  std::string t = "BŁĄD w formule :  ";
  t += term;
  t += "\r\rDostępne kody : \r\r"
       "   Saldo dowolna strona - SAL\r"
       "   Saldo  po stronie WN - SWN\r"
       "   Saldo  po stronie  MA - SMA\r"
       "   Obroty po stronie WN - OWN\r"
       "   Obroty po stronie  MA - OMA";
  return t;
}

// TermKind of a code, in the order the codes are compared; -1 for none.
int kindOfCode(std::string_view code) {
  // The numbers carry meaning elsewhere: EvalFormulaTerm treats 0 to 2 as balances and the others
  // as turnovers, and AddTermToPosition switches on them. The comparison is case-sensitive, so
  // "own" is no code.
  static constexpr std::pair<std::string_view, int> codes[] = {
      {"OWN", 3}, {"OMA", 4}, {"SAL", 0}, {"SWN", 1}, {"SMA", 2}};
  for (const auto& [c, kind] : codes)
    if (code == c) return kind;
  return -1;
}

// The position (from 1) in `formula` of its `n`-th byte that is no separator (n from 1).
int positionInFormula(std::string_view formula, std::size_t n) {
  for (std::size_t i = 0; i < formula.size(); ++i) {
    const char c = formula[i];
    if (c != ' ' && c != ',' && c != ';' && --n == 0) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace

// Separators go inside the brackets too: "[OWN 20 1]" is read as "[OWN201]".
std::string StripFormulaSeparators(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != ',' && c != ';') out += c;
  return out;
}

// Needs TermOpenPos already set to the first "[" of FormulaText. Both failures set it to 0 and
// give TermKind a value that AddTermToPosition ignores.
TermOutcome ReadFormulaTerm(FormulaEvaluation& e, std::string_view positionLabel, const FormulaWindow& owner) {
  assert(e.TermOpenPos > 0);
  const std::string& formula = e.FormulaText;
  // Searched from the start of the text and not from the "[", so that a stray "]" in front is
  // caught: "][OWN1]" gives close 1 below open 2. A "]" that is absent gives 0 and fails the same
  // test.
  const std::size_t close = formula.find(']');
  e.TermClosePos = close == std::string::npos ? 0 : static_cast<int>(close) + 1;
  if (e.TermClosePos < e.TermOpenPos) {
    // The bracket that pairs with none: a "]" before the "[", else the "[" left open.
    e.BracketAt = e.TermClosePos > 0 ? e.TermClosePos : e.TermOpenPos;
    e.FormulaError = true;
    e.TermOpenPos = 0;
    e.TermKind = kRejected;
    if (owner.warning) owner.warning("Uwaga błąd !", bracketErrorText(positionLabel, formula));
    return TermOutcome::BracketError;
  }
  const std::string term = formula.substr(static_cast<std::size_t>(e.TermOpenPos) - 1,
                                          static_cast<std::size_t>(e.TermClosePos - e.TermOpenPos) + 1);
  std::string body;
  for (char c : term)
    if (c != '[' && c != ']') body += c;
  // After this the body starts with a sign, so the code is at 1 to 3 and the account prefix from
  // 4: "[OWN10]" becomes "+OWN10", kind 3, prefix "10". Only a sign inside the brackets counts.
  // "[]" becomes "+", whose empty code is rejected.
  if (!body.empty() && body.front() == '-') {
    e.TermSign = -1;
  } else {
    e.TermSign = 1;
    if (body.empty() || body.front() != '+') body.insert(0, "+");
  }
  e.FormulaTermPrefix = body;
  const int kind = kindOfCode(std::string_view(body).substr(1, 3));
  if (kind < 0) {
    e.TermOpenPos = 0;
    e.TermKind = kRejected;
    if (owner.warning) owner.warning("Uwaga !", invalidCodeText(term));
    return TermOutcome::InvalidCode;
  }
  e.TermKind = kind;
  // A recognised code means at least four characters, so substr(4) cannot throw; it may give an
  // empty prefix.
  e.FormulaTermPrefix = body.substr(4);
  return TermOutcome::Accepted;
}

// The amounts already carry the term's sign, so they are simply added.
void AddTermToPosition(FormulaEvaluation& e) {
  switch (e.TermKind) {
    case 0: e.PositionValue += e.DebitBalance + e.CreditBalance; break;
    case 1: e.PositionValue += e.DebitBalance; break;
    case 2: e.PositionValue += e.CreditBalance; break;
    case 3: e.PositionValue += e.TermDebitTurnover; break;
    case 4: e.PositionValue += e.TermCreditTurnover; break;
    default: break;
  }
}

// For a turnover term the two balances keep what an earlier term left, which does no harm because
// AddTermToPosition reads only the amounts of the term's kind.
TermOutcome EvalFormulaTerm(FormulaEvaluation& e, const FormulaWindow& window, std::string_view positionLabel) {
  e.TermDebitTurnover = 0;
  e.TermCreditTurnover = 0;
  e.TermSign = 1;
  const std::size_t open = e.FormulaText.find('[');
  e.TermOpenPos = open == std::string::npos ? 0 : static_cast<int>(open) + 1;
  if (e.TermOpenPos == 0) {  // an empty term: worth nothing whatever the last term's kind was
    e.DebitBalance = 0;
    e.CreditBalance = 0;
    return TermOutcome::NoTerm;
  }
  const TermOutcome read = ReadFormulaTerm(e, positionLabel, window);
  if (read != TermOutcome::Accepted) return read;

  const std::string& prefix = e.FormulaTermPrefix;
  // Without a prefix or a table no row is summed, yet the term is still accepted.
  if (!prefix.empty() && window.turnovers) {
    const db::Dataset& table = *window.turnovers;
    const int fSymbol = table.fieldIndex("DKONTO"), fDebit = table.fieldIndex("DKWOTAWN"),
              fCredit = table.fieldIndex("DKWOTAMA");
    for (int row = 0; row < table.rowCount(); ++row) {
      const db::Value symbol = table.value(row, fSymbol);
      // Matches the beginning of the account: prefix "20" takes "20" and "201-1", but not "2".
      if (symbol.textView().substr(0, prefix.size()) != prefix) continue;
      e.TermDebitTurnover += table.value(row, fDebit).asFloat();
      e.TermCreditTurnover += table.value(row, fCredit).asFloat();
    }
  }
  if (e.TermKind <= 2) {
    // SplitBalance gets the totals of all matching rows, not each row, and the sign is applied
    // afterwards so that it has no part in choosing the side.
    const OneSidedBalance b = SplitBalance(-2, e.TermDebitTurnover, e.TermCreditTurnover);
    e.DebitBalance = e.TermSign * b.DebitBalance;
    e.CreditBalance = e.TermSign * b.CreditBalance;
  } else {
    e.TermDebitTurnover *= e.TermSign;
    e.TermCreditTurnover *= e.TermSign;
  }
  return TermOutcome::Accepted;
}

PositionResult EvalPositionFormula(FormulaEvaluation& e, std::string_view formula, std::string_view positionLabel,
                                   const FormulaWindow& window, const std::function<void(double)>& store) {
  PositionResult result;
  // An empty formula leaves `e` untouched and does not call `store`. One made only of separators
  // does reset PositionValue, but stores nothing either.
  if (formula.empty()) return result;
  e.PositionValue = 0;
  e.FormulaText = StripFormulaSeparators(formula);
  std::size_t consumed = 0;  // bytes of the stripped formula read before FormulaText
  // After an error the value is still the sum of the terms accepted before it.
  const auto finish = [&](PositionOutcome outcome) {
    result.outcome = outcome;
    result.value = e.PositionValue;
    return result;
  };
  PositionOutcome outcome = PositionOutcome::NothingStored;
  do {
    if (e.FormulaText.empty()) {
      e.TermOpenPos = 0;
      break;
    }
    const TermOutcome term = EvalFormulaTerm(e, window, positionLabel);
    if (term == TermOutcome::InvalidCode) return finish(PositionOutcome::InvalidCode);
    if (term == TermOutcome::BracketError) {
      result.bracketErrorPos = positionInFormula(formula, consumed + static_cast<std::size_t>(e.BracketAt));
      return finish(PositionOutcome::BracketError);
    }
    if (term == TermOutcome::Accepted) AddTermToPosition(e);
    // Called on each pass with the running total, so the last call holds the result: 100 and then
    // 70 for "[OWN10][-OMA20]" with turnovers of 100 and 30. Text without "[" adds nothing but is
    // stored and counts as evaluated.
    if (store) store(e.PositionValue);
    outcome = PositionOutcome::Evaluated;
    if (e.TermOpenPos > 0) {
      // TermClosePos counts from 1, so it is also the number of bytes up to and including "]". The
      // next search then starts behind this term, and `consumed` must grow by the same amount for
      // error positions to stay right.
      e.FormulaText.erase(0, static_cast<std::size_t>(e.TermClosePos));
      consumed += static_cast<std::size_t>(e.TermClosePos);
      if (e.FormulaText.empty()) e.TermOpenPos = 0;
    }
  } while (e.TermOpenPos != 0);
  return finish(outcome);
}
