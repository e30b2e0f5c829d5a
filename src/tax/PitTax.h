// The advance of income tax computed from one monthly record: the progressive scale of the year (PIT-5) or the
// flat rate (PIT-5L). All amounts are cumulative from 1 January, as the stored ones are; nothing computed is
// stored: the month table shows the results as calculated fields (Pit5TCalcFields), computed again on every
// fetch and every change of a field.
//
// The sums and differences of amounts are kept to the grosz (the stored amounts are money), so that a loss of
// exactly 100.00 compares as 100.00 whatever the binary fractions of the figures it came from; the scale tax is
// not rounded; the base and the month's advance are rounded to whole zloty, halves away from zero.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "PitTables.h"

namespace db {
class Dataset;
}

// A stored amount of the record by field name; an empty field is 0.
using PitStoredAmount = std::function<double(std::string_view field)>;

// The year's row of Skalapodqj.db.
struct PitTaxScale {
  double PROG1 = 0, PROG2 = 0;             // upper bounds of the first and second bracket
  double PROC1 = 0, PROC2 = 0, PROC3 = 0;  // rates in percent
  double ULGAPOD12X = 0;                   // tax-reducing amount
};

// Every computed field of a record. The flat-rate form has no rental sources (M, C23..C30) and no H42DOCH:
// those stay 0 there.
struct PitComputed {
  double K1DOCHOD = 0, K1STRATA = 0, K2DOCHOD = 0, K2STRATA = 0, K3DOCHOD = 0, K3STRATA = 0, K4DOCHOD = 0, K4STRATA = 0;
  double C19PRZYCH = 0, C20KOSZTY = 0, C21DOCHOD = 0, C22STRATA = 0;
  double M1DOCH = 0, M1STRATA = 0, M2DOCH = 0, M2STRATA = 0;
  double C23PRZYCH = 0, C24KOSZTY = 0, C25DOCHOD = 0, C26STRATA = 0;
  double C27RAZPRZ = 0, C28RAZKOSZ = 0, C29RAZDOCH = 0, C30RAZSTR = 0;
  double D33DOCHODL = 0;
  double CALCE34ROK = 0;
  double H42DOCH = 0;
  double I44PODST = 0;
  double J45PODAT = 0;
  double CALCZDRROK = 0;
  double J51PODPOCZ = 0;
  double J53ZALMC = 0;
  double CALCZALROK = 0;
  double J60ZALPOOG = 0;
  double J62DOZAPL = 0;
};

// A computed field's name and where PitComputed holds it.
struct PitComputedField {
  const char* name;
  double PitComputed::*value;
};
// The computed fields of the variant, in the order of the form.
const std::vector<PitComputedField>& PitComputedFields(PitKind kind);

// The progressive scale, step by step as the form runs: income and loss of the four companies, of the business
// and of the two rental sources, the totals, the income after exemptions and deductions, the base (by the rule
// of G41DOCHZW against the loss), the scale tax with the tax-reducing amount (each bracket test overwriting the
// one before), the deductions from tax and the advance.
PitComputed ComputePit5(const PitStoredAmount& stored, const PitTaxScale& scale);

// The flat rate: the companies' income and loss, the base (by the rule of I43KWZWPOD against the loss), the tax
// at citRate percent, the health contribution and the advance.
PitComputed ComputePit5L(const PitStoredAmount& stored, double citRate);

// The tax inputs of a variant: the scale (PIT-5) or the rate (PIT-5L).
struct PitRates {
  PitTaxScale scale;
  double citRate = 0;
};

// The computation of the variant from the current values of `record` (a dataset over the month table).
PitComputed ComputePitRecord(PitKind kind, const db::Dataset& record, const PitRates& rates);

// Makes the computed fields calculated fields of `Pit5T` (before it is opened), shown "# ### ### ##0.00", and
// installs Pit5TCalcFields as their handler with the rates given.
void InstallPit5TCalcFields(db::Dataset& Pit5T, PitKind kind, const PitRates& rates);
