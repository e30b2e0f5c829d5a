// The check of the 'of which' positions.
#include "AnnexOfWhich.h"

#include <cmath>

#include "db/dataset.h"

std::optional<double> OfWhichExcess(double parent, double first, double second) {
  const double sum = first + second;
  if (std::fabs(sum) - std::fabs(parent) > 0.001) return sum;
  return std::nullopt;
}

bool CheckOfWhich(const OfWhichCheck& check, db::Dataset& amounts) {
  // A new year's row is appended and not posted yet: it is the record as well.
  if (!amounts.isOpen() || (!amounts.editing() && amounts.isEmpty())) return false;
  const auto amount = [&amounts](const char* field) { return amounts.field(field).asFloat(); };
  const auto raised = OfWhichExcess(amount(check.parent), amount(check.first), amount(check.second));
  if (!raised) return false;
  if (!amounts.editing()) amounts.edit();
  amounts.setField(check.parent, db::Value(*raised));
  amounts.post();
  return true;
}
