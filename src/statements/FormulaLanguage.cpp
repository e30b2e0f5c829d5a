// The formula evaluator: reading a term, valuing it from the turnover table and the loop over a position's terms.
#include "FormulaLanguage.h"

#include <cassert>

#include "Wfkproc.h"
#include "db/dataset.h"
#include "qjTyp.h"

namespace {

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
  static constexpr std::pair<std::string_view, int> codes[] = {{"OWN", 3}, {"OMA", 4}, {"SAL", 0}, {"SWN", 1}, {"SMA", 2}};
  for (const auto& [c, kind] : codes)
    if (code == c) return kind;
  return -1;
}

}  // namespace

std::string StripFormulaSeparators(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != ',' && c != ';') out += c;
  return out;
}

TermOutcome ReadFormulaTerm(std::string_view positionLabel, const FormulaWindow& owner) {
  assert(qj.TermOpenPos > 0);
  const std::string& formula = qj.FormulaText;
  const std::size_t close = formula.find(']');
  qj.TermClosePos = close == std::string::npos ? 0 : static_cast<int>(close) + 1;
  if (qj.TermClosePos < qj.TermOpenPos) {
    qj.FormulaError = true;
    qj.TermOpenPos = 0;
    qj.TermKind = kRejected;
    owner.warning("Uwaga błąd !", bracketErrorText(positionLabel, formula));
    return TermOutcome::BracketError;
  }
  const std::string term = formula.substr(static_cast<std::size_t>(qj.TermOpenPos) - 1,
                                          static_cast<std::size_t>(qj.TermClosePos - qj.TermOpenPos) + 1);
  std::string body;
  for (char c : term)
    if (c != '[' && c != ']') body += c;
  if (!body.empty() && body.front() == '-') {
    qj.TermSign = -1;
  } else {
    qj.TermSign = 1;
    if (body.empty() || body.front() != '+') body.insert(0, "+");
  }
  qj.FormulaTermPrefix = body;
  const int kind = kindOfCode(std::string_view(body).substr(1, 3));
  if (kind < 0) {
    qj.TermOpenPos = 0;
    qj.TermKind = kRejected;
    owner.warning("Uwaga !", invalidCodeText(term));
    return TermOutcome::InvalidCode;
  }
  qj.TermKind = kind;
  qj.FormulaTermPrefix = body.substr(4);
  return TermOutcome::Accepted;
}

void AddTermToPosition() {
  switch (qj.TermKind) {
    case 0: qj.PositionValue += qj.DebitBalance + qj.CreditBalance; break;
    case 1: qj.PositionValue += qj.DebitBalance; break;
    case 2: qj.PositionValue += qj.CreditBalance; break;
    case 3: qj.PositionValue += qj.TermDebitTurnover; break;
    case 4: qj.PositionValue += qj.TermCreditTurnover; break;
    default: break;
  }
}

TermOutcome EvalFormulaTerm(const FormulaWindow& window, std::string_view positionLabel) {
  qj.TermDebitTurnover = 0;
  qj.TermCreditTurnover = 0;
  qj.TermSign = 1;
  const std::size_t open = qj.FormulaText.find('[');
  qj.TermOpenPos = open == std::string::npos ? 0 : static_cast<int>(open) + 1;
  if (qj.TermOpenPos == 0) {  // an empty term: worth nothing whatever the last term's kind was
    qj.DebitBalance = 0;
    qj.CreditBalance = 0;
    return TermOutcome::NoTerm;
  }
  const TermOutcome read = ReadFormulaTerm(positionLabel, window);
  if (read != TermOutcome::Accepted) return read;

  const std::string& prefix = qj.FormulaTermPrefix;
  if (!prefix.empty() && window.turnovers) {
    const db::Dataset& table = *window.turnovers;
    const int fSymbol = table.fieldIndex("DKONTO"), fDebit = table.fieldIndex("DKWOTAWN"),
              fCredit = table.fieldIndex("DKWOTAMA");
    for (int row = 0; row < table.rowCount(); ++row) {
      const db::Value symbol = table.value(row, fSymbol);
      if (symbol.textView().substr(0, prefix.size()) != prefix) continue;
      qj.TermDebitTurnover += table.value(row, fDebit).asFloat();
      qj.TermCreditTurnover += table.value(row, fCredit).asFloat();
    }
  }
  if (qj.TermKind <= 2) {
    SplitBalance(-2, qj.TermDebitTurnover, qj.TermCreditTurnover);
    qj.DebitBalance *= qj.TermSign;
    qj.CreditBalance *= qj.TermSign;
  } else {
    qj.TermDebitTurnover *= qj.TermSign;
    qj.TermCreditTurnover *= qj.TermSign;
  }
  return TermOutcome::Accepted;
}

PositionOutcome EvalPositionFormula(std::string_view formula, std::string_view positionLabel,
                                    const FormulaWindow& window, const std::function<void(double)>& store) {
  if (formula.empty()) return PositionOutcome::Untouched;
  qj.PositionValue = 0;
  qj.FormulaText = StripFormulaSeparators(formula);
  PositionOutcome outcome = PositionOutcome::NothingStored;
  do {
    if (qj.FormulaText.empty()) {
      qj.TermOpenPos = 0;
      break;
    }
    const TermOutcome term = EvalFormulaTerm(window, positionLabel);
    if (term == TermOutcome::InvalidCode) return PositionOutcome::InvalidCode;
    if (term == TermOutcome::BracketError) return PositionOutcome::BracketError;
    if (term == TermOutcome::Accepted) AddTermToPosition();
    store(qj.PositionValue);
    outcome = PositionOutcome::Evaluated;
    if (qj.TermOpenPos > 0) {
      qj.FormulaText.erase(0, static_cast<std::size_t>(qj.TermClosePos));
      if (qj.FormulaText.empty()) qj.TermOpenPos = 0;
    }
  } while (qj.TermOpenPos != 0);
  return outcome;
}
