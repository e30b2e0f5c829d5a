// The entry points of the annex balance sheets: the year set-up (OpenYearTables of annex ANNEX for COMPANY and
// YEAR as a workbench's creation runs it) and the import of the end-of-year column from the books after it, their
// questions and warnings through the host, the tables closed afterwards. The annex tables' layouts are
// registered, so that `table` writes them.
#include "AnnexImport.h"
#include "AnnexTables.h"
#include "AnnexWindowPrompts.h"
#include "EntryPointSetUp.h"
#include "QJ_DM.h"
#include "QJ_RZiS_Zx_Por.h"
#include "Runner.h"
#include "StatementsEdge.h"
#include "db/table.h"
#include "qjTyp.h"
#include "ui/application.h"

namespace scenario {

namespace {

// ANNEX COMPANY YEAR: the company and year variables (SystemFolderName, CompanySymbol, CompanyFolder,
// CurrentYear, YearText), a data module for the introduction table, then the set-up over a workbench's own
// three tables.
void OpenAnnexYearTables(const Args& a) {
  a.expectCount(3);
  const AnnexDef* annex = AnnexOf(a.whole(0));
  if (!annex) a.fail("ANNEX is 1, 4, 5 or 6");
  useCompanyYear(Args({a.text(1), a.text(2)}, "OpenYearTables ANNEX COMPANY YEAR"));
  DataModuleScope dataModule;
  db::Table FormulyT, Bil_rokT, Bil_poczT;
  db::Table& MemT = IntroductionTableOf(*annex, dataModule.dm());
  (void)OpenYearTables(*annex, CurrentSetFolders(), qj.YearText, {FormulyT, Bil_rokT, Bil_poczT, MemT},
                       AnnexWindowPrompts());
  for (db::Table* t : {&FormulyT, &Bil_rokT, &Bil_poczT, &MemT}) t->close();
}

// ANNEX COMPANY YEAR FROM TO: the set-up above (its questions first), then the import of the period FROM..TO
// (DateFrom, DateTo) as "&Import" runs it; a failure is shown as the program shows exceptions.
void AnnexImport(const Args& a) {
  a.expectCount(5);
  const AnnexDef* annex = AnnexOf(a.whole(0));
  if (!annex) a.fail("ANNEX is 1, 4, 5 or 6");
  useCompanyYear(Args({a.text(1), a.text(2)}, "AnnexImport ANNEX COMPANY YEAR FROM TO"));
  qj.DateFrom = a.text(3);
  qj.DateTo = a.text(4);
  DataModuleScope dataModule;
  db::Table FormulyT, Bil_rokT, Bil_poczT;
  db::Table& MemT = IntroductionTableOf(*annex, dataModule.dm());
  if (OpenYearTables(*annex, CurrentSetFolders(), qj.YearText, {FormulyT, Bil_rokT, Bil_poczT, MemT},
                     AnnexWindowPrompts())) {
    db::Dataset MemDrukAT;
    FormulaEvaluation evaluation;
    try {
      ImportAnnexFromBooks(*annex, AnnexImportPeriodOfProgramState(), FormulyT, Bil_rokT, MemDrukAT, evaluation,
                           AnnexWindowPrompts().warning, {});
    } catch (...) {
      ui::handleException(std::current_exception());
    }
  }
  for (db::Table* t : {&FormulyT, &Bil_rokT, &Bil_poczT, &MemT}) t->close();
}

// ANNEX COMPANY YEAR FROM TO: the annex profit-and-loss window as a workbench's "&RZiS" opens it: AnnexNo, the
// company-year variables, the period, the annex's introduction table open in the year folder (for RZiS_v, when
// the scenario made it) and AnalyticsAutoRun := 0; then the window shown modally. AnalyticsAutoRun is left for
// `expect`.
void OpenAnnexProfitAndLoss(const Args& a) {
  a.expectCount(5);
  const AnnexDef* annex = AnnexOf(a.whole(0));
  if (!annex) a.fail("ANNEX is 1, 4, 5 or 6");
  useCompanyYear(Args({a.text(1), a.text(2)}, "TOrzisZ1P ANNEX COMPANY YEAR FROM TO"));
  qj.AnnexNo = annex->annexNo;
  qj.DateFrom = a.text(3);
  qj.DateTo = a.text(4);
  DataModuleScope dataModule;
  db::Table& MemT = IntroductionTableOf(*annex, dataModule.dm());
  SetTableFolder(MemT, CurrentSetFolders().year);
  if (MemT.exists()) MemT.open();
  qj.AnalyticsAutoRun = false;
  {
    auto form = ui::create<TOrzisZ1P>();
    ui::host().showModal(*form);
  }
  MemT.close();
}

}  // namespace

void registerAnnexesEntryPoints() {
  RegisterAnnexLayouts();
  addEntryPoint("OpenYearTables", "OpenYearTables ANNEX COMPANY YEAR", OpenAnnexYearTables);
  addEntryPoint("AnnexImport", "AnnexImport ANNEX COMPANY YEAR FROM TO", AnnexImport);
  addEntryPoint("TOrzisZ1P", "TOrzisZ1P ANNEX COMPANY YEAR FROM TO", OpenAnnexProfitAndLoss);
}

}  // namespace scenario
