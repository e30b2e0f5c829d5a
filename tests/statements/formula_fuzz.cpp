// formula_fuzz: the position loop of the formula language over a fixed turnover table, with a position labelled
// "A01" and the warning boxes recorded instead of shown.
//
//   formula_fuzz --eval FORMULA   evaluates one formula from a cleared state and prints
//                                   stored=V          the last amount stored (two decimals), or stored=none
//                                   error=0|1         FormulaError afterwards
//                                   message "CAPTION" "TEXT"   per message shown, in order (scenario quoting)
//   formula_fuzz --eval-each FORMULA...   the same for each formula in turn, each from a cleared state, each
//                                 output followed by a line "--" (one process for a whole golden file)
//   formula_fuzz RUNS SEED        evaluates RUNS random formulas made from SEED (brackets, signs, the five codes in
//                                 any case and misspelt, account prefixes, letters, digits, separators, Polish
//                                 letters, control characters, bytes that are not UTF-8, nested and unbalanced
//                                 brackets, 0 to 1,000 bytes) and compares each with a reference evaluator written
//                                 here from the grammar alone; the first formula that throws, runs past its bound
//                                 of steps or differs is printed and the exit code is 1; otherwise the last line
//                                 is "RUNS formulas, 0 faults". With QJP_LONG_TESTS=1 in the environment it
//                                 runs ten times RUNS formulas.
//
// The fixed table (DKONTO, DKWOTAWN, DKWOTAMA): "010-01" 100.00 30.00, "0100" 5.00 0, "201-01" 100.004 100.00,
// "202" 0 0.005, "70" 10.00 0, "71" 2.50 0, "Łódź-1" 1.00 0, "" (empty) 0 7.00.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FormulaLanguage.h"
#include "LongRuns.h"
#include "TurnoverTable.h"
#include "Wfkproc.h"
#include "db/dataset.h"
#include "ui/script.h"

namespace {

struct Row {
  const char* symbol;
  double debit, credit;
};

const Row kTable[] = {{"010-01", 100.00, 30.00}, {"0100", 5.00, 0.00}, {"201-01", 100.004, 100.00},
                      {"202", 0.00, 0.005},      {"70", 10.00, 0.00},  {"71", 2.50, 0.00},
                      {"Łódź-1", 1.00, 0.00},    {"", 0.00, 7.00}};

constexpr const char* kLabel = "A01";

using Message = std::pair<std::string, std::string>;

struct Outcome {
  std::optional<double> stored;
  bool error = false;
  std::vector<Message> messages;
};

// ---- the real loop ---------------------------------------------------------------------------------------

struct StepBound : std::runtime_error {
  StepBound() : std::runtime_error("the loop ran past its bound of steps") {}
};

class RealLoop {
 public:
  RealLoop() {
    CreateTurnoverTable(table_);
    for (const Row& r : kTable) {
      table_.append();
      table_.setField("DKONTO", r.symbol);
      table_.setField("DKWOTAWN", r.debit);
      table_.setField("DKWOTAMA", r.credit);
      table_.post();
    }
  }

  Outcome run(const std::string& formula) {
    Outcome out;
    FormulaEvaluation state;
    const std::size_t bound = formula.size() + 2;
    std::size_t steps = 0;
    FormulaWindow window;
    window.turnovers = &table_;
    window.warning = [&](const std::string& caption, const std::string& text) {
      if (++steps > bound) throw StepBound();
      out.messages.emplace_back(caption, text);
    };
    EvalPositionFormula(state, formula, kLabel, window, [&](double value) {
      if (++steps > bound) throw StepBound();
      out.stored = value;
    });
    out.error = state.FormulaError;
    if (state.TermOpenPos != 0) throw std::logic_error("TermOpenPos is not 0 after the loop");
    return out;
  }

 private:
  db::Dataset table_;
};

// ---- the reference: the grammar, written again without the routines --------------------------------------

bool isCode(const std::string& c) { return c == "OWN" || c == "OMA" || c == "SAL" || c == "SWN" || c == "SMA"; }

Outcome reference(const std::string& formula) {
  Outcome r;
  if (formula.empty()) return r;
  std::string s;
  for (char c : formula)
    if (c != ' ' && c != ',' && c != ';') s += c;
  double sum = 0;
  while (!s.empty()) {
    const std::size_t open = s.find('[');
    if (open == std::string::npos) {  // text after the last term adds nothing, but the sum is stored again
      r.stored = sum;
      break;
    }
    const std::size_t close = s.find(']');
    if (close == std::string::npos || close < open) {
      r.error = true;
      r.messages.emplace_back("Uwaga błąd !", std::string("-Sprawdź poprawność wpisania formuły w poz : ") + kLabel +
                                                  "  " + s +
                                                  "\r-Sprawdź nawiasy klamrowe [ ] dla poszczególnych pozycji."
                                                  "\r-Znak + jest domyślny i można go pominąć"
                                                  "\r-Zakończ procedurę i wczytaj ponownie aby poprawić formułę.");
      break;
    }
    const std::string term = s.substr(open, close - open + 1);
    std::string body;
    for (char c : term)
      if (c != '[' && c != ']') body += c;
    int sign = 1;
    if (!body.empty() && body[0] == '-') sign = -1;
    else if (body.empty() || body[0] != '+') body = "+" + body;
    const std::string code = body.substr(1, 3);
    if (!isCode(code)) {
      r.messages.emplace_back("Uwaga !", "BŁĄD w formule :  " + term +
                                             "\r\rDostępne kody : \r\r"
                                             "   Saldo dowolna strona - SAL\r"
                                             "   Saldo  po stronie WN - SWN\r"
                                             "   Saldo  po stronie  MA - SMA\r"
                                             "   Obroty po stronie WN - OWN\r"
                                             "   Obroty po stronie  MA - OMA");
      break;
    }
    const std::string prefix = body.size() > 4 ? body.substr(4) : std::string();
    double debit = 0, credit = 0;
    if (!prefix.empty())
      for (const Row& row : kTable)
        if (std::string_view(row.symbol).substr(0, prefix.size()) == prefix) {
          debit += row.debit;
          credit += row.credit;
        }
    double value;
    if (code == "OWN") {
      value = sign * debit;
    } else if (code == "OMA") {
      value = sign * credit;
    } else {
      const double debitSide = debit >= credit ? RoundAmount(-2, debit - credit) : 0;
      const double creditSide = debit >= credit ? 0 : RoundAmount(-2, credit - debit);
      value = code == "SAL"   ? sign * debitSide + sign * creditSide
              : code == "SWN" ? sign * debitSide
                              : sign * creditSide;
    }
    sum += value;
    r.stored = sum;
    s.erase(0, close + 1);
  }
  return r;
}

// ---- random formulas ---------------------------------------------------------------------------------------

class Rng {
 public:
  explicit Rng(unsigned long long seed) : state_(seed) {}
  unsigned long long next() {
    unsigned long long z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
  template <std::size_t N>
  const char* pick(const char* const (&items)[N]) {
    return items[below(N)];
  }

 private:
  unsigned long long state_;
};

std::string randomCase(Rng& r, std::string s) {
  for (char& c : s)
    if (r.below(4) == 0 && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string randomFormula(Rng& r) {
  static const char* const codes[] = {"OWN", "OMA", "SAL", "SWN", "SMA"};
  static const char* const misspelt[] = {"OWM", "SA", "SALL", "SW", "OM", "0WN", "S AL", "SMAA", "WN", "", "ŚAL"};
  static const char* const prefixes[] = {"0",    "01",     "010", "010-", "010-01", "0100",    "2",    "20",     "201",
                                         "201-", "201-01", "202", "7",    "70",     "71",      "Łódź", "Łódź-1", "Ł",
                                         "ódź",  "łódź",   "9",   "-",    "",       "010 -01", "2,0;1"};
  static const char* const noise[] = {"[",    "]",      "[[",   "]]",   "+",        "-",        " ",  ",",    ";",
                                      "abc",  "Zażółć", "x",    "1",    "\t",       "\r",       "\n", "\x01", "\x1f",
                                      "\x7f", "\x80",   "\xff", "\xc5", "\xe2\x82", "\xc3\x28", "ł",  "Ą"};
  const std::size_t sizeClass = r.below(100);
  const std::size_t target = sizeClass < 40   ? r.below(21)
                             : sizeClass < 75 ? 20 + r.below(61)
                             : sizeClass < 95 ? 80 + r.below(221)
                                              : 300 + r.below(701);
  std::string f;
  while (f.size() < target) {
    const std::size_t kind = r.below(20);
    if (kind < 14) {  // a term, mostly well formed
      std::string term;
      if (r.below(30)) term += '[';
      const std::size_t sign = r.below(3);
      if (sign == 1) term += '+';
      if (sign == 2) term += '-';
      const std::size_t code = r.below(10);
      term += code < 8   ? std::string(r.pick(codes))
              : code < 9 ? randomCase(r, r.pick(codes))
                         : std::string(r.pick(misspelt));
      if (r.below(8) == 0) term += r.pick(noise);
      term += r.pick(prefixes);
      if (r.below(30)) term += ']';
      f += term;
    } else if (kind < 18) {
      f += r.pick(noise);
    } else if (kind < 19) {
      f += static_cast<char>(r.below(256));
    } else {
      f += static_cast<char>('A' + r.below(26));
    }
  }
  if (f.size() > target) f.resize(target);  // may cut a letter in two: bytes that are not UTF-8 too
  return f;
}

// ---- output ------------------------------------------------------------------------------------------------

std::string amountText(double v) { return FloatToFixed(0, 2, RoundAmount(-2, v)); }

std::string describe(const Outcome& o) {
  std::string s = "stored=" + (o.stored ? amountText(*o.stored) : std::string("none")) + "\n";
  s += std::string("error=") + (o.error ? "1" : "0") + "\n";
  for (const auto& [caption, text] : o.messages)
    s += "message " + ui::script::quoted(caption) + " " + ui::script::quoted(text) + "\n";
  return s;
}

bool same(const Outcome& a, const Outcome& b) {
  if (a.stored.has_value() != b.stored.has_value()) return false;
  if (a.stored && !(*a.stored == *b.stored)) return false;
  return a.error == b.error && a.messages == b.messages;
}

int usage() {
  std::fprintf(stderr, "formula_fuzz --eval FORMULA\nformula_fuzz --eval-each FORMULA...\nformula_fuzz RUNS SEED\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--eval") {
    RealLoop loop;
    std::fputs(describe(loop.run(argv[2])).c_str(), stdout);
    return 0;
  }
  if (argc >= 2 && std::string_view(argv[1]) == "--eval-each") {
    RealLoop loop;
    for (int i = 2; i < argc; ++i) {
      std::fputs(describe(loop.run(argv[i])).c_str(), stdout);
      std::fputs("--\n", stdout);
    }
    return 0;
  }
  if (argc != 3) return usage();
  char* end = nullptr;
  unsigned long long runs = std::strtoull(argv[1], &end, 10);
  if (*end) return usage();
  if (qjtest::longRuns()) runs *= 10;
  const unsigned long long seed = std::strtoull(argv[2], &end, 10);
  if (*end) return usage();

  RealLoop loop;
  Rng rng(seed);
  unsigned long long stored = 0, bracketErrors = 0, invalidCodes = 0, nonZero = 0;
  for (unsigned long long i = 1; i <= runs; ++i) {
    const std::string formula = randomFormula(rng);
    const Outcome expected = reference(formula);
    stored += expected.stored.has_value();
    nonZero += expected.stored && *expected.stored != 0;
    bracketErrors += expected.error;
    invalidCodes += !expected.messages.empty() && !expected.error;
    std::string fault;
    Outcome got;
    try {
      got = loop.run(formula);
      if (!same(got, expected)) fault = "differs";
    } catch (const std::exception& e) {
      fault = std::string("threw: ") + e.what();
    }
    if (!fault.empty()) {
      std::printf("formula %llu of seed %llu %s: %s\n", i, seed, fault.c_str(), ui::script::quoted(formula).c_str());
      std::printf("expected:\n%sgot:\n%s", describe(expected).c_str(), describe(got).c_str());
      return 1;
    }
  }
  std::printf("stored %llu (not 0: %llu), bracket errors %llu, invalid codes %llu\n", stored, nonZero, bracketErrors,
              invalidCodes);
  std::printf("%llu formulas, 0 faults\n", runs);
  return 0;
}
