// The descriptors of the classic profit-and-loss windows (StatementVariant.h) and the layouts of their
// definition sets, registered with the shared layouts so that every tool that makes a table by its file name
// (the scenario runner's table rows, the SYSTEM converter) knows them.
#pragma once

#include <vector>

#include "StatementVariant.h"

// The by-function statement TOrzisKdr201d (set RZiS_K, dispatcher code 200).
const StatementVariant& ByFunctionVariant();

// Every descriptor built so far.
const std::vector<const StatementVariant*>& AllStatementVariants();

// Registers the groups and positions layouts of every descriptor with qjTables::RegisterSubsystemLayout. May be
// called more than once.
void RegisterStatementSetLayouts();
