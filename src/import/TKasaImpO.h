// "Import KASA", the cash receipts and payments of a "*_KP_KW_IMP.CSV" file staged in KasaImp60.db and imported into
// an open cash document (group 60).
#pragma once

#include "StatementStagingForm.h"

class TKasaImpO : public StatementStagingForm {
 public:
  explicit TKasaImpO(QWidget* owner = nullptr);
};
