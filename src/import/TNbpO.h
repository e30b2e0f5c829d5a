// "Import NBP - różnice kursowe", the exchange-rate differences of a "*_NBP_IMP.CSV" file staged in NBPimp40.db and
// imported into an open document of group 40.
#pragma once

#include "StatementStagingForm.h"

class TNbpO : public StatementStagingForm {
 public:
  explicit TNbpO(QWidget* owner = nullptr);
};
