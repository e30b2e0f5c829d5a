// The data half of the journal's analysis view: the whole year's headers and posting lines as they were saved at
// the last close of the company-year (the snapshots cdsNotyRejT.xml and cdsNotyT.xml of the loaded year's
// folder, CompanyYear.h), loaded into the data module's cdsNotyRejAnaliza and cdsNotyAnaliza, and the captions
// of the view's VAT columns from the year's rates.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CompanyYear.h"

class TDM;

// Loads cdsNotyRejAnaliza from the headers' snapshot, then cdsNotyAnaliza from the lines' snapshot, each created
// anew (LoadYearSnapshot). When one cannot be loaded both are left closed and the component name of the one that
// failed ("cdsNotyRejT" or "cdsNotyT") is returned, for MissingSnapshotText.
std::optional<std::string> LoadAnalysisSnapshots(TDM& dm);
// Closes both analysis datasets.
void CloseAnalysisSnapshots(TDM& dm);

inline constexpr std::string_view AnalysisCaption = "Uwaga !";

// The captions of the VAT columns of the four rate slots: (field, caption) for D1NETTO22, D1VAT22, D1NETTO07, ...,
// " Netto " + rate + " %" and " VAT " + rate + " %".
std::vector<std::pair<std::string, std::string>> VatColumnCaptions(const YearParameterRow& rates);
