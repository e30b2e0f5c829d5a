// The set-up of the company-year entry points.
#include "EntryPointSetUp.h"

#include <cstdio>

#include "CompanyYear.h"
#include "QJ_DM.h"
#include "Runner.h"
#include "Wfkproc.h"
#include "qjTyp.h"

namespace scenario {

void useCompanyYear(const Args& a) { useCompanyYear(a.text(0), a.whole(1)); }

void useCompanyYear(const std::string& company, int year) {
  qj.SystemFolderName = "SYSTEM";
  qj.CompanySymbol = company;
  // No separator is added here, so DataRoot must already end in one, as "FK/" does.
  qj.CompanyFolder = qj.DataRoot + company;
  qj.CurrentYear = year;
  qj.YearText = std::to_string(year);
}

void useMonth(int month) {
  char mm[4];
  // The remainder limits the text to three characters even for a negative month, so it fits mm
  // with its terminator; 6 gives "06".
  std::snprintf(mm, sizeof mm, "%02d", month % 100);
  qj.CurrentMonth = month;
  qj.MonthText = mm;
  // Takes CurrentYear, so useCompanyYear must run before this.
  DaysInMonth(month, qj.CurrentYear);
}

void openYearChart(TDM& dm) {
  // The table gets its folder and index before the dataset is opened.
  SetTableFolder(dm.KontaT, YearFolderPath());
  dm.KontaT.setIndexName("");
  dm.OpenClient(dm.cdsKontaT);
}

}  // namespace scenario
