// The cross-check of a JPK_VAT file written from a generated year (the benchmark's and the test's): the file
// re-read in one streaming pass, its rows counted and its output and input tax added up from its own K_ elements
// by the schema's formulas, both compared with its control elements and with what plain SQL over the year's
// register gives by an independent formula in whole cents (posted sales of groups 10 to 15 and purchases of
// groups 20 to 23 and 25 to 27 whose VAT register date lies in the period; the proportion applied in groups 20,
// 21 and 25 as a whole percent).
#pragma once

#include <string>

struct JpkVatCheck {
  long long salesRows = 0, purchaseRows = 0;  // as the file holds them
  long long outputTaxCents = 0, inputTaxCents = 0;
  bool ok = false;
  std::string why;  // the first difference found
};

// `yearFolder` holds Rejestrqj.db; `proportionPercent` is the year's ROZLNALICZ.
JpkVatCheck CheckJpkVatFile(const std::string& xmlFile, const std::string& yearFolder, const std::string& dateFrom,
                            const std::string& dateTo, int proportionPercent);
