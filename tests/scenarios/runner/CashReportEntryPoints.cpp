// The entry point of the cash report TODrukMH as the print dispatcher opens it for print code 156 or 157 with a
// company-year open: the company, year and month variables and a data module (whose class-mask table the window
// opens on the year folder), then the window created, shown modally and released.
#include <cstdio>

#include "QJ_DM.h"
#include "QJ_Rapkasa.h"
#include "Runner.h"
#include "Wfkproc.h"
#include "qjTyp.h"
#include "ui/host.h"

namespace scenario {

void registerCashReportEntryPoints() {
  addEntryPoint("TODrukMH", "TODrukMH COMPANY YEAR MONTH", [](const Args& a) {
    a.expectCount(3);
    qj.SystemFolderName = "SYSTEM";
    qj.CompanySymbol = a.text(0);
    qj.CompanyFolder = qj.DataRoot + a.text(0);
    qj.CurrentYear = a.whole(1);
    qj.YearText = a.text(1);
    const int month = a.whole(2);
    char mm[4];
    std::snprintf(mm, sizeof mm, "%02d", month % 100);
    qj.CurrentMonth = month;
    qj.MonthText = mm;
    DaysInMonth(month, qj.CurrentYear);
    DataModuleScope dataModule;
    auto form = ui::create<TODrukMH>();
    ui::host().showModal(*form);
  });
}

}  // namespace scenario
