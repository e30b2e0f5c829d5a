// The set-up of the company-year entry points.
#include "EntryPointSetUp.h"

#include <cstdio>

#include "CompanyYear.h"
#include "QJ_DM.h"
#include "Runner.h"
#include "Wfkproc.h"
#include "qjTyp.h"

namespace scenario {

void useCompanyYear(const Args& a) {
  qj.SystemFolderName = "SYSTEM";
  qj.CompanySymbol = a.text(0);
  qj.CompanyFolder = qj.DataRoot + a.text(0);
  qj.CurrentYear = a.whole(1);
  qj.YearText = a.text(1);
}

void useMonth(int month) {
  char mm[4];
  std::snprintf(mm, sizeof mm, "%02d", month % 100);
  qj.CurrentMonth = month;
  qj.MonthText = mm;
  DaysInMonth(month, qj.CurrentYear);
}

void openYearChart(TDM& dm) {
  SetTableFolder(dm.KontaT, YearFolderPath());
  dm.KontaT.setIndexName("");
  dm.OpenClient(dm.cdsKontaT);
}

}  // namespace scenario
