// The rules of the year's constants.
#include "YearConstants.h"

#include <set>

#include "text/numfmt.h"

// The order of the four rates matters, because CompleteYearRates pairs them with its slots by
// index. Years are tested from the newest down, so 2010 fails the first test and stops at the
// second.
std::array<double, 4> DefaultVatRates(int year) {
  if (year >= 2011) return {23, 8, 7, 5};
  if (year >= 2009) return {22, 7, 6, 3};
  return {22, 7, 5, 3};
}

void CompleteYearRates(db::Dataset& param, int year) {
  static const char* const slots[] = {"STVAT22", "STVAT07", "STVAT05", "STVAT03"};
  const auto defaults = DefaultVatRates(year);
  for (std::size_t i = 0; i < defaults.size(); ++i)
    if (param.field(slots[i]).asFloat() == 0) param.setField(slots[i], defaults[i]);
  // Unlike the four slots above, these two are overwritten whatever they held.
  param.setField("STVAT00", 0.0);
  param.setField("STVATZW", 0.0);
  if (param.field("STCIT").asFloat() == 0) param.setField("STCIT", DefaultCitRate);
}

std::optional<std::string> VatRateRefusal(const db::Value& rate) {
  // An empty rate is accepted before its value is looked at. Exactly 99 passes, 99.5 is refused.
  if (rate.isNull() || rate.asFloat() <= MaxVatRate) return std::nullopt;
  return "Stawka VAT " + text::formatFloat("0.##", rate.asFloat()) + " % jest większa od " +
         text::formatFloat("0", MaxVatRate) + " %.";
}

bool ScaleLimitsFixed(int year) { return year >= 2008 && year <= 2019; }

void FixScaleLimits(db::Dataset& scale) {
  scale.setField("PROG1", FixedFirstLimit);
  scale.setField("PROG2", FixedSecondLimit);
  // An amount already entered is kept, while the two limits above are always replaced.
  if (scale.field("ULGAPOD12X").asFloat() == 0) scale.setField("ULGAPOD12X", FixedTaxReduction);
}

std::string SecondBracketNote(int year) {
  if (year == 2007) return "[ % ]  nadwyżki ponad  43 405,00 zł   +   7 674,41 zł";
  if (year == 2008) return "[ % ]  nadwyżki ponad  44 490,00 zł   +   7 866,25 zł";
  if (year >= 2009 && year <= 2019) return "[ % ] nadwyżki ponad  85 528,00 zł   + 15 394,04 zł";
  return "% nadwyżki ponad  85 528,00 zł + 15 394,04 zł";
}

// Collecting the numbers in a set first makes row order and duplicates irrelevant; rows without a
// number reserve nothing.
int FirstFreeJournalNumber(const db::Dataset& journals) {
  std::set<long long> used;
  const int numer = journals.fieldIndex("Numer");
  for (int row = 0; row < journals.rowCount(); ++row) {
    const db::Value v = journals.value(row, numer);
    if (!v.isNull()) used.insert(v.asInteger());
  }
  // With 0, 1 and 3 in use the count stops at 2.
  int free = 0;
  while (used.count(free) != 0) ++free;
  return free;
}

// The field read relies on locate having moved the dataset to the matching header.
std::optional<std::string> DocumentOfJournal(db::Dataset& headers, long long journal) {
  if (!headers.locate("TRANSR", db::Value(journal))) return std::nullopt;
  return headers.field("DOWOD").asString();
}
