// The entry points of the budget plans TOBudzetDoch and TOBudzetWyd as the budget commands open them after the
// range dialog: the company and year variables and a data module whose chart cdsKontaT is open on the year
// folder, then the window created, shown modally and released. DateFrom, DateTo and the company's fields are the
// scenario's.
#include "EntryPointSetUp.h"
#include "QJ_BudzD.h"
#include "QJ_BudzW.h"
#include "QJ_DM.h"
#include "Runner.h"
#include "ui/host.h"

namespace scenario {

namespace {

template <class Window>
void OpenBudget(const Args& a) {
  a.expectCount(2);
  useCompanyYear(a);
  DataModuleScope dataModule;
  openYearChart(dataModule.dm());
  auto form = ui::create<Window>();
  ui::host().showModal(*form);
}

}  // namespace

void registerBudgetEntryPoints() {
  addEntryPoint("TOBudzetDoch", "TOBudzetDoch COMPANY YEAR", OpenBudget<TOBudzetDoch>);
  addEntryPoint("TOBudzetWyd", "TOBudzetWyd COMPANY YEAR", OpenBudget<TOBudzetWyd>);
}

}  // namespace scenario
