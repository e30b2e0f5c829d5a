// The focused contractor of the register's cdsKlienciT, as its parts read and write it, and the year's post codes
// opened again.
#include "ContractorWindowSide.h"

#include "CompanyYear.h"
#include "QJ_DM.h"
#include "qjTyp.h"
#include "ui/application.h"

std::string FocusedContractorField(const char* field) { return DM->cdsKlienciT.field(field).asString(); }

void SetFocusedContractorField(const char* field, const std::string& value) {
  db::Dataset& contractors = DM->cdsKlienciT;
  contractors.edit();
  contractors.setField(field, db::Value(value));
}

void LocateContractor() {
  db::Dataset& contractors = DM->cdsKlienciT;
  if (contractors.isOpen() && !qj.ContractorSymbol.empty())
    contractors.locate("SYMBOLKL", db::Value(qj.ContractorSymbol), db::LocateOptions{.caseInsensitive = true});
}

void ReopenPostCodes() {
  TDM& dm = *DM;
  if (!dm.MiastauT.isOpen()) {
    try {
      SetTableFolder(dm.MiastauT, YearFolderPath());
      dm.MiastauT.open("");
    } catch (...) {
      ui::handleException(std::current_exception());
    }
  }
}
