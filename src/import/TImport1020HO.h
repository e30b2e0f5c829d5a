// The invoice staging window: the staged invoices of Imp1020.db (sales of group 10 or purchases of group 20 by
// DocGroup) read through the invoice converter window TImpObrob1020HO, marked, deleted and made unposted documents
// of the loaded month ("&Importuj dowody", imports::CreateInvoiceDocuments: a run written whole or not at all).
// The list handling - marks, the select-all box, keys, deleting, the import block - is the staging-list window's.
//
// Reads DocGroup, YearText, MonthText, CurrentYear, CurrentMonth, NumberingMode, OperatorSymbol, CompanyFolder,
// SystemCaption and CompanyCaption; moves NrlpCounter, NrlpDataCounter, PostingIdCounter, RegisterCounter,
// LastLineNo, InputText, DocDate, DocNumber, ContractorSymbol and DocumentCreated as the documents it makes leave
// them, and leaves cdsNotyRejT filtered to the loaded month in the order of NRLPDATA.
#pragma once

#include "StagingListForm.h"

class TImport1020HO : public StagingListForm {
 public:
  explicit TImport1020HO(QWidget* owner = nullptr);

  void ZrobImportBtnClick() override;
  void cxOKBtnClick(bool fromButton) override;

 protected:
  void OpenList() override;
  std::string ListFileName() const override;
  void FormShow() override;

 private:
  // Closes the list, writes the run, opens the list again; false when the list could not be opened again.
  void CreateDocuments();
  bool ReopenList();
  // The register left on the loaded month, on its last number, in journal order.
  void ShowLoadedMonth();

  int group_;
};
