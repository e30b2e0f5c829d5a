// What the entry points of the company-year windows set up before their window: the company and year variables
// from the line's arguments, the booking month, and the data module's chart open on the year folder.
#pragma once

#include <string>

class TDM;

namespace scenario {

class Args;

// The company and year of the arguments COMPANY YEAR (the line's first two): the SYSTEM folder's name,
// CompanySymbol, CompanyFolder under DataRoot, CurrentYear and YearText.
void useCompanyYear(const Args& a);
// The same for a company and year named apart.
void useCompanyYear(const std::string& company, int year);

// The booking month: CurrentMonth, MonthText ("06") and the month's number of days in the current year.
void useMonth(int month);

// The chart of accounts cdsKontaT open on the year folder, in its natural order.
void openYearChart(TDM& dm);

}  // namespace scenario
