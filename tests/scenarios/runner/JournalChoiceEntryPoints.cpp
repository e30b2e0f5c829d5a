// The entry point of the journal choice TOWybdzH as the print dispatcher opens it for one journal: the company
// and year variables and a data module, then the dialog created, shown modally and released.
#include "CompanyYear.h"
#include "QJ_DM.h"
#include "Runner.h"
#include "qjTyp.h"
#include "qjWybdz.h"

namespace scenario {

void registerJournalChoiceEntryPoints() {
  addEntryPoint("TOWybdzH", "TOWybdzH COMPANY YEAR", [](const Args& a) {
    a.expectCount(2);
    qj.CompanySymbol = a.text(0);
    qj.CompanyFolder = qj.DataRoot + a.text(0);
    qj.CurrentYear = a.whole(1);
    qj.YearText = a.text(1);
    DataModuleScope dataModule;
    ShowTOWybdzH(nullptr);
  });
}

}  // namespace scenario
