// The two tax computations and the month table's calculated-fields handler.
#include "PitTax.h"

#include <string>

#include "Wfkproc.h"
#include "db/dataset.h"

namespace {

// A sum or difference of amounts, to the grosz.
double AtTheGrosz(double x) { return RoundAmount(-2, x); }

// Computes a partner's monthly tax advance, at the progressive scale or at the flat rate. Both
// computations net the companies first, derive a whole-zloty base and the tax on it, and finish in
// Advance; later steps read results that earlier ones left in PitComputed, so their order matters.
// Stored amounts arrive through a lookup by field name, which lets the same arithmetic serve a
// single record and the month table's calculated fields.
struct Split {
  double income = 0, loss = 0;
};
// A result into income and loss: a result of 0 or below is a loss (0 gives 0 and 0).
Split SplitResult(double r) {
  // Rounding comes before the sign test, so a floating-point remainder such as -0.0001 counts as
  // zero and not as a loss. The separate zero case avoids returning a negative zero.
  r = AtTheGrosz(r);
  if (r <= 0) return {0, r == 0 ? 0.0 : -r};
  return {r, 0};
}

// The whole-zloty base: rounded halves away from zero, anything below 0.001 is 0.
double WholeBase(double x) {
  // A negative amount also ends as 0, so the tax brackets never see a base below zero.
  const double r = RoundAmount(0, x);
  return r < 0.001 ? 0.0 : r;
}

// The four companies' income and loss, and the business's revenue, costs, income and loss.
void Companies(const PitStoredAmount& v, PitComputed& c) {
  double* income[] = {&c.K1DOCHOD, &c.K2DOCHOD, &c.K3DOCHOD, &c.K4DOCHOD};
  double* loss[] = {&c.K1STRATA, &c.K2STRATA, &c.K3STRATA, &c.K4STRATA};
  double revenue = 0, costs = 0;
  for (int k = 0; k < 4; ++k) {
    const std::string p = "K" + std::to_string(k + 1);
    const double r = v(p + "PRZYCH"), k_ = v(p + "KOSZTY");
    const Split s = SplitResult(r - k_);
    *income[k] = s.income;
    *loss[k] = s.loss;
    // The totals add raw revenue and costs, not the rounded results per company, so one company's
    // loss reduces another's income: 1000 income and 400 loss give C21DOCHOD 600 and C22STRATA 0.
    revenue += r;
    costs += k_;
  }
  c.C19PRZYCH = AtTheGrosz(revenue);
  c.C20KOSZTY = AtTheGrosz(costs);
  const Split s = SplitResult(c.C19PRZYCH - c.C20KOSZTY);
  c.C21DOCHOD = s.income;
  c.C22STRATA = s.loss;
}

// The advance from the tax after the deductions from tax: J51PODPOCZ onwards.
void Advance(const PitStoredAmount& v, double deductionsFromTax, PitComputed& c) {
  // Example: tax 1000, deductions 300 and J52ODPOCZR 500 give J51PODPOCZ 700, J53ZALMC 200 and
  // CALCZALROK 700. With J59KWDOZR 50 and J61REMLIKW 20, J60ZALPOOG is 150 and J62DOZAPL 170.
  c.J51PODPOCZ = c.J45PODAT - deductionsFromTax;
  if (c.J51PODPOCZ < 0) c.J51PODPOCZ = 0;
  double month = c.J51PODPOCZ - v("J52ODPOCZR");
  // When J52ODPOCZR already exceeds the tax, the month's advance is 0 and CALCZALROK stays at
  // J52ODPOCZR; nothing is handed back here.
  if (month < 0) month = 0;
  c.J53ZALMC = RoundAmount(0, month);
  c.CALCZALROK = AtTheGrosz(c.J53ZALMC + v("J52ODPOCZR"));
  // Unlike the steps above, this one has no lower limit, so a J59KWDOZR larger than the month's
  // advance gives a negative amount.
  c.J60ZALPOOG = AtTheGrosz(c.J53ZALMC - v("J59KWDOZR"));
  c.J62DOZAPL = AtTheGrosz(c.J60ZALPOOG + v("J61REMLIKW"));
}

}  // namespace

const std::vector<PitComputedField>& PitComputedFields(PitKind kind) {
  using P = PitComputed;
  static const std::vector<PitComputedField> companies = {
      {"K1DOCHOD", &P::K1DOCHOD},   {"K1STRATA", &P::K1STRATA},   {"K2DOCHOD", &P::K2DOCHOD},
      {"K2STRATA", &P::K2STRATA},   {"K3DOCHOD", &P::K3DOCHOD},   {"K3STRATA", &P::K3STRATA},
      {"K4DOCHOD", &P::K4DOCHOD},   {"K4STRATA", &P::K4STRATA},   {"C19PRZYCH", &P::C19PRZYCH},
      {"C20KOSZTY", &P::C20KOSZTY}, {"C21DOCHOD", &P::C21DOCHOD}, {"C22STRATA", &P::C22STRATA}};
  static const std::vector<PitComputedField> tail = {{"D33DOCHODL", &P::D33DOCHODL}, {"CALCE34ROK", &P::CALCE34ROK},
                                                     {"I44PODST", &P::I44PODST},     {"J45PODAT", &P::J45PODAT},
                                                     {"CALCZDRROK", &P::CALCZDRROK}, {"J51PODPOCZ", &P::J51PODPOCZ},
                                                     {"J53ZALMC", &P::J53ZALMC},     {"CALCZALROK", &P::CALCZALROK},
                                                     {"J60ZALPOOG", &P::J60ZALPOOG}, {"J62DOZAPL", &P::J62DOZAPL}};
  // Built once from the two shared lists, which must be declared above it. The scale form gets 12
  // + 13 + 10 = 35 computed fields, the flat-rate form 22.
  static const std::vector<PitComputedField> scale = [] {
    std::vector<PitComputedField> f = companies;
    f.insert(f.end(), {{"M1DOCH", &P::M1DOCH},
                       {"M1STRATA", &P::M1STRATA},
                       {"M2DOCH", &P::M2DOCH},
                       {"M2STRATA", &P::M2STRATA},
                       {"C23PRZYCH", &P::C23PRZYCH},
                       {"C24KOSZTY", &P::C24KOSZTY},
                       {"C25DOCHOD", &P::C25DOCHOD},
                       {"C26STRATA", &P::C26STRATA},
                       {"C27RAZPRZ", &P::C27RAZPRZ},
                       {"C28RAZKOSZ", &P::C28RAZKOSZ},
                       {"C29RAZDOCH", &P::C29RAZDOCH},
                       {"C30RAZSTR", &P::C30RAZSTR},
                       {"H42DOCH", &P::H42DOCH}});
    f.insert(f.end(), tail.begin(), tail.end());
    return f;
  }();
  static const std::vector<PitComputedField> flat = [] {
    std::vector<PitComputedField> f = companies;
    f.insert(f.end(), tail.begin(), tail.end());
    return f;
  }();
  return kind == PitKind::Pit5 ? scale : flat;
}

PitComputed ComputePit5(const PitStoredAmount& v, const PitTaxScale& s) {
  PitComputed c;
  Companies(v, c);

  const Split m1 = SplitResult(v("M1PRZYCH") - v("M1KOSZT"));
  const Split m2 = SplitResult(v("M2PRZYCH") - v("M2KOSZT"));
  c.M1DOCH = m1.income;
  c.M1STRATA = m1.loss;
  c.M2DOCH = m2.income;
  c.M2STRATA = m2.loss;
  c.C23PRZYCH = AtTheGrosz(v("M1PRZYCH") + v("M2PRZYCH"));
  c.C24KOSZTY = AtTheGrosz(v("M1KOSZT") + v("M2KOSZT"));
  const Split rental = SplitResult(c.C23PRZYCH - c.C24KOSZTY);
  c.C25DOCHOD = rental.income;
  c.C26STRATA = rental.loss;

  c.C27RAZPRZ = AtTheGrosz(c.C19PRZYCH + c.C23PRZYCH);
  c.C28RAZKOSZ = AtTheGrosz(c.C20KOSZTY + c.C24KOSZTY);
  // Incomes and losses are summed separately, so a loss in one source does not reduce the other's
  // income: a business loss of 500 beside a C25DOCHOD of 800 gives C29RAZDOCH 800 and C30RAZSTR
  // 500.
  c.C29RAZDOCH = AtTheGrosz(c.C21DOCHOD + c.C25DOCHOD);
  c.C30RAZSTR = AtTheGrosz(c.C22STRATA + c.C26STRATA);

  c.D33DOCHODL = AtTheGrosz(c.C29RAZDOCH - (v("D31DOCHZW") + v("D32STRUB")));
  c.CALCE34ROK = AtTheGrosz(v("E34UBSPROK") + v("E34UBSPMC"));
  const double g41 = v("G41DOCHZW");
  c.H42DOCH =
      AtTheGrosz(c.D33DOCHODL - (c.CALCE34ROK + v("E35ODLICZ") + v("E37WYDMIE") + v("E39INNE") + v("F40DODOBN") + g41));

  double base;
  // With business income, G41DOCHZW is added back after H42DOCH subtracted it, so it cancels out
  // of the base.
  if (c.C21DOCHOD > 0) base = c.H42DOCH + g41;
  else if (AtTheGrosz(g41) > c.C22STRATA) base = c.H42DOCH + v("I43KWZWPOD") - c.C22STRATA;
  else base = c.H42DOCH;
  // Rounding to the grosz first clears binary noise: 1000.4999999 becomes 1000.50 and then 1001,
  // where one direct rounding would give 1000.
  c.I44PODST = WholeBase(AtTheGrosz(base));

  // Each bracket test overwrites the one before when it holds.
  const double b = c.I44PODST;
  // With invented thresholds 10000 and 20000, rates 10, 20 and 30 and a reduction of 500, a base
  // of 25000 gives 1000 + 2000 + 1500 - 500 = 4000. A base equal to a threshold belongs to the
  // lower bracket.
  double tax = 0;
  if (b <= s.PROG1) tax = b * s.PROC1 / 100 - s.ULGAPOD12X;
  if (s.PROG1 < b && b <= s.PROG2) tax = s.PROG1 * s.PROC1 / 100 + (b - s.PROG1) * s.PROC2 / 100 - s.ULGAPOD12X;
  if (b > s.PROG2)
    tax = s.PROG1 * s.PROC1 / 100 + (s.PROG2 - s.PROG1) * s.PROC2 / 100 + (b - s.PROG2) * s.PROC3 / 100 - s.ULGAPOD12X;
  // The reduction can exceed the tax on a small base, hence the floor at 0.
  c.J45PODAT = tax < 0 ? 0 : tax;

  c.CALCZDRROK = AtTheGrosz(v("J46ZDRROK") + v("J46ZDRMC"));
  Advance(v, AtTheGrosz(c.CALCZDRROK + v("J47ULGIINW") + v("J48ULGUCZN") + v("J50INNEOD")), c);
  return c;
}

PitComputed ComputePit5L(const PitStoredAmount& v, double citRate) {
  PitComputed c;
  Companies(v, c);
  c.CALCE34ROK = AtTheGrosz(v("E34UBSPROK") + v("E34UBSPMC"));
  c.D33DOCHODL = AtTheGrosz(c.C21DOCHOD - (v("D32STRUB") + c.CALCE34ROK));

  const double i43 = AtTheGrosz(v("I43KWZWPOD"));
  // In a loss month the deductions in D33DOCHODL play no part: a loss of 300 against I43KWZWPOD
  // 500 leaves 200, against 200 it leaves 0.
  double base;
  if (c.C21DOCHOD > 0) base = c.D33DOCHODL + i43;
  else if (i43 >= c.C22STRATA) base = i43 - c.C22STRATA;
  else base = 0;
  c.I44PODST = WholeBase(AtTheGrosz(base));

  const double tax = c.I44PODST * citRate / 100;
  c.J45PODAT = tax < 0 ? 0 : tax;
  c.CALCZDRROK = AtTheGrosz(v("J46ZDRROK") + v("J46ZDRMC"));
  Advance(v, c.CALCZDRROK, c);
  return c;
}

PitComputed ComputePitRecord(PitKind kind, const db::Dataset& record, const PitRates& rates) {
  // A field the record does not have counts as 0 instead of failing.
  const PitStoredAmount stored = [&record](std::string_view f) {
    const int i = record.findField(f);
    return i < 0 ? 0.0 : record.field(i).asFloat();
  };
  return kind == PitKind::Pit5 ? ComputePit5(stored, rates.scale) : ComputePit5L(stored, rates.citRate);
}

// The handler keeps its own copy of the kind and rates, so later changes to the caller's rates do
// not reach it; the fields must exist before it fills them.
void InstallPit5TCalcFields(db::Dataset& Pit5T, PitKind kind, const PitRates& rates) {
  for (const PitComputedField& f : PitComputedFields(kind)) {
    Pit5T.addCalculatedField(db::flt(f.name));
    Pit5T.setDisplayFormat(f.name, "# ### ### ##0.00");
  }
  // Pit5TCalcFields: the record's computed fields from its stored ones, on every fetch and change.
  Pit5T.setOnCalcFields([kind, rates](db::CalcRecord& r) {
    const PitStoredAmount stored = [&r](std::string_view f) { return r.field(f).asFloat(); };
    const PitComputed c =
        kind == PitKind::Pit5 ? ComputePit5(stored, rates.scale) : ComputePit5L(stored, rates.citRate);
    for (const PitComputedField& f : PitComputedFields(kind)) r.set(f.name, db::Value(c.*(f.value)));
  });
}
