// src/import's entries of the shell's command table. The reading windows of delimited files have no entry of
// their own: the staging windows and the contractor register that open them register theirs here as they come.
#include "ImportCommands.h"

void RegisterImportCommands() {}
