// "Import BANK", the bank-statement staging list BankImp30.db imported into an open bank document (group 30); its
// items are read by the bank converter window TBankImpObrobHO.
#pragma once

#include "StatementStagingForm.h"

class TBankImpO : public StatementStagingForm {
 public:
  explicit TBankImpO(QWidget* owner = nullptr);
};
