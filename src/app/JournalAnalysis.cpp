// The snapshots of the analysis view and its captions.
#include "JournalAnalysis.h"

#include "QJ_DM.h"
#include "db/error.h"

// Loads the two year snapshots of the analysis view in turn, headers before lines, and stops at
// the first db::Error. Both datasets are then closed, so headers are never left open without their
// lines; an empty result means both are loaded.
std::optional<std::string> LoadAnalysisSnapshots(TDM& dm) {
  const std::pair<db::Dataset*, const char*> snapshots[] = {{&dm.cdsNotyRejAnaliza, "cdsNotyRejT"},
                                                            {&dm.cdsNotyAnaliza, "cdsNotyT"}};
  for (const auto& [dataset, component] : snapshots) {
    try {
      LoadYearSnapshot(*dataset, component);
    } catch (const db::Error&) {
      CloseAnalysisSnapshots(dm);
      return std::string(component);
    }
  }
  return std::nullopt;
}

void CloseAnalysisSnapshots(TDM& dm) {
  dm.cdsNotyRejAnaliza.close();
  dm.cdsNotyAnaliza.close();
}

std::vector<std::pair<std::string, std::string>> VatColumnCaptions(const YearParameterRow& rates) {
  std::vector<std::pair<std::string, std::string>> out;
  // The slot is a fixed part of the field name, while the rate is the year's own text: "23" in
  // STVAT22 captions D1NETTO22 as " Netto 23 %".
  const std::pair<const char*, const std::string*> slots[] = {
      {"22", &rates.STVAT22}, {"07", &rates.STVAT07}, {"05", &rates.STVAT05}, {"03", &rates.STVAT03}};
  for (const auto& [slot, rate] : slots) {
    out.emplace_back(std::string("D1NETTO") + slot, " Netto " + *rate + " %");
    out.emplace_back(std::string("D1VAT") + slot, " VAT " + *rate + " %");
  }
  return out;
}
