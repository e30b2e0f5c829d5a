// The window TBankImpO: the statement staging window of its variant.
#include "TBankImpO.h"

TBankImpO::TBankImpO(QWidget* owner) : StatementStagingForm(imports::StagingKind::Bank, owner) {}
