// The entry points of the import windows, until their openers exist and for the scenarios of their readers: the
// company-year of the line's COMPANY YEAR (and the booking month of CurrentMonth, when the scenario set one), a
// data module with the year's contractors cdsKlienciT and postal codes MiastauT open, then the window created -
// its creation asks for the file - shown modally unless the creation set Cancel, and released.
#include <type_traits>

#include "CompanyYear.h"
#include "EntryPointSetUp.h"
#include "QJ_DM.h"
#include "Runner.h"
#include "TBankImpObrobHO.h"
#include "TImpKontrahHO.h"
#include "TImpObrob1020HO.h"
#include "TOFirmySzuk.h"
#include "sys/paths.h"
#include "qjTyp.h"
#include "ui/host.h"

namespace scenario {

namespace {

template <class Window>
void OpenReadingWindow(const Args& a) {
  useCompanyYear(a);
  if (qj.CurrentMonth >= 1 && qj.CurrentMonth <= 12) useMonth(qj.CurrentMonth);
  DataModuleScope dataModule;
  TDM& dm = dataModule.dm();
  SetTableFolder(dm.KlienciT, YearFolderPath());
  dm.OpenClient(dm.cdsKlienciT);
  SetTableFolder(dm.MiastauT, YearFolderPath());
  dm.MiastauT.open("");
  if (sys::fileExists(YearFolderPath() + "/Kontaqj.db")) openYearChart(dm);
  auto form = ui::create<Window>();
  if (form->modalResult() != ui::mrCancel) ui::host().showModal(*form);
}

}  // namespace

void registerImportEntryPoints() {
  addEntryPoint("TBankImpObrobHO", "TBankImpObrobHO COMPANY YEAR", [](const Args& a) {
    a.expectCount(2);
    OpenReadingWindow<TBankImpObrobHO>(a);
  });
  addEntryPoint("TImpObrob1020HO", "TImpObrob1020HO COMPANY YEAR GROUP", [](const Args& a) {
    a.expectCount(3);
    qj.DocGroup = a.whole(2);
    OpenReadingWindow<TImpObrob1020HO>(a);
  });
  addEntryPoint("TImpKontrahHO", "TImpKontrahHO COMPANY YEAR", [](const Args& a) {
    a.expectCount(2);
    OpenReadingWindow<TImpKontrahHO>(a);
  });
  addEntryPoint("TOFirmySzuk", "TOFirmySzuk COMPANY YEAR", [](const Args& a) {
    a.expectCount(2);
    OpenReadingWindow<TOFirmySzuk>(a);
  });
}

}  // namespace scenario
