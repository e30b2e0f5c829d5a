// The statement windows' shared work on the staging-list window: the bank, cash and exchange-difference lists read
// and imported into the document open in the document window. The bank list is filled by the bank converter
// window TBankImpObrobHO; the cash and exchange lists by a file of fields ended by ";", read whole and checked
// before it replaces the list. The import turns every marked item into a posting line of cdsNotyT (the open
// document's lines), its account resolved against the chart, and writes the lines with the document in the one
// write that deletes their items from the list (imports::HandOverStatementItems): all of it or none of it.
//
// Reads DocNumber, DocDate, LastLineNo, PostingIdCounter, CompanyFolder, DataRoot, CashAccountPrefix and
// BankAccountPrefix; leaves LastLineNo and PostingIdCounter advanced by the lines added.
#pragma once

#include "StagingListForm.h"

class StatementStagingForm : public StagingListForm {
 public:
  const imports::StagingVariant& variant() const { return variant_; }

  void ZrobImportBtnClick() override;
  void cxOKBtnClick(bool fromButton) override;

 protected:
  StatementStagingForm(imports::StagingKind kind, QWidget* owner);

  void OpenList() override;
  std::string ListFileName() const override { return variant_.tableFile; }

 private:
  void ReadBank();
  void ReadFile();
  // The items to import with the date questions answered; the bank window's missing dates warned about.
  std::vector<imports::StatementLine> ChosenItems();

  const imports::StagingVariant& variant_;
};
