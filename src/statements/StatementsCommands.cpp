// src/statements' entries of the shell's command table. None of the folder's windows is built yet: until they
// are, their entries keep the table's defaults (nothing happens, and a caller that reads DialogAccepted sees the
// window refused).
#include "StatementsCommands.h"

void RegisterStatementsCommands() {}
