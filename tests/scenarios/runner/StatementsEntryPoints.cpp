// The entry points of the ledger analytics windows: the account analytics TOAnalitH opened as the print
// dispatcher opens it with a company-year open (shown), or as the chart's balance refresh does (released
// unshown); the five classic profit-and-loss windows (TOrzisKdr201d, TOrzisPdr201, TOrachwyn201c, TOrzisMDG,
// TOrzisOND) as the dispatcher opens them after the range dialog. The statement definition sets' layouts are registered, so that `table` writes them.
#include "EntryPointSetUp.h"
#include "QJ_Analityka.h"
#include "QJ_DM.h"
#include "QJ_Rach_Wyn.h"
#include "QJ_RzisK.h"
#include "QJ_RzisMikDzial.h"
#include "QJ_RzisONDzial.h"
#include "QJ_RzisP.h"
#include "StatementVariants.h"
#include "Runner.h"
#include "qjTyp.h"
#include "ui/host.h"

namespace scenario {

namespace {

// The company-year COMPANY YEAR MONTH as its opening leaves it for the analytics window: the company, year and
// month variables and a data module whose chart cdsKontaT is open on the year folder; then the window, shown
// modally or released unshown. Every other variable is the scenario's.
void OpenAnalytics(const Args& a, bool shown) {
  a.expectCount(3);
  useCompanyYear(a);
  useMonth(a.whole(2));
  qj.WorkMonthText = qj.MonthText;
  DataModuleScope dataModule;
  openYearChart(dataModule.dm());
  auto form = ui::create<TOAnalitH>();
  if (shown) ui::host().showModal(*form);
}

// A profit-and-loss statement window for COMPANY YEAR: the company and year variables, then the window created
// and shown modally; the period, the operator and the company's fields are the scenario's.
template <class Window>
void OpenStatement(const Args& a) {
  a.expectCount(2);
  useCompanyYear(a);
  auto form = ui::create<Window>();
  ui::host().showModal(*form);
}

}  // namespace

void registerStatementsEntryPoints() {
  RegisterStatementSetLayouts();
  addEntryPoint("TOrzisKdr201d", "TOrzisKdr201d COMPANY YEAR", OpenStatement<TOrzisKdr201d>);
  addEntryPoint("TOrzisPdr201", "TOrzisPdr201 COMPANY YEAR", OpenStatement<TOrzisPdr201>);
  addEntryPoint("TOrachwyn201c", "TOrachwyn201c COMPANY YEAR", OpenStatement<TOrachwyn201c>);
  addEntryPoint("TOrzisMDG", "TOrzisMDG COMPANY YEAR", OpenStatement<TOrzisMDG>);
  addEntryPoint("TOrzisOND", "TOrzisOND COMPANY YEAR", OpenStatement<TOrzisOND>);
  addEntryPoint("TOAnalitH", "TOAnalitH COMPANY YEAR MONTH", [](const Args& a) { OpenAnalytics(a, true); });
  addEntryPoint("TOAnalitHUnshown", "TOAnalitHUnshown COMPANY YEAR MONTH",
                [](const Args& a) { OpenAnalytics(a, false); });
}

}  // namespace scenario
