// The printouts of the settlement reports, as report templates (report/Report.h): each transaction of
// TransMast.db (bound as "TransMast") followed by its settlements from RozliczDet.db ("RozliczDet", the detail
// on NRTRANS), the totals of WN, MA and WN minus MA over what is printed after the list and at the end, the
// company lines, the report's number and title in the page header and the print date with the page number in
// the page footer.
//
// frxReport140 (the transactions of one account, codes 140 to 142): columns "Trans", "Treść", "Dowód",
// "Termin płatności", "Winien", "MA", "Rozrahunki". frxReport145 (the range reports 145 and 146): the running
// number, every second transaction shaded, the account with its name and the subtitle line of the range.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "report/Report.h"

inline constexpr const char* TransMastSource = "TransMast";
inline constexpr const char* RozliczDetSource = "RozliczDet";

report::Report frxReport140();
report::Report frxReport145();

// The variables of both templates: the company, the print date, the program's caption, the print code, the
// report's title (ReportTitle) and `subtitle`; std::nullopt for any other name.
std::optional<report::Value> SettlementReportValue(std::string_view name, const std::string& subtitle);
