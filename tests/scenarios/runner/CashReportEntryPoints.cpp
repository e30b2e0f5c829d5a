// The entry point of the cash report TODrukMH as the print dispatcher opens it for print code 156 or 157 with a
// company-year open: the company, year and month variables and a data module (whose class-mask table the window
// opens on the year folder), then the window created, shown modally and released.
#include "EntryPointSetUp.h"
#include "QJ_DM.h"
#include "QJ_Rapkasa.h"
#include "Runner.h"
#include "ui/host.h"

namespace scenario {

void registerCashReportEntryPoints() {
  addEntryPoint("TODrukMH", "TODrukMH COMPANY YEAR MONTH", [](const Args& a) {
    a.expectCount(3);
    useCompanyYear(a);
    useMonth(a.whole(2));
    DataModuleScope dataModule;
    auto form = ui::create<TODrukMH>();
    ui::host().showModal(*form);
  });
}

}  // namespace scenario
