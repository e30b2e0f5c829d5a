// The window TNbpO: the statement staging window of its variant.
#include "TNbpO.h"

TNbpO::TNbpO(QWidget* owner) : StatementStagingForm(imports::StagingKind::Exchange, owner) {}
