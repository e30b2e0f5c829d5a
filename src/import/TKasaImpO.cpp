// The window TKasaImpO: the statement staging window of its variant.
#include "TKasaImpO.h"

TKasaImpO::TKasaImpO(QWidget* owner) : StatementStagingForm(imports::StagingKind::Cash, owner) {}
