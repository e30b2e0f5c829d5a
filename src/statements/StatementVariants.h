// The descriptors of the classic profit-and-loss windows (StatementVariant.h) and the layouts of their
// definition sets, registered with the shared layouts so that every tool that makes a table by its file name
// (the scenario runner's table rows, the SYSTEM converter) knows them.
#pragma once

#include <vector>

#include "StatementVariant.h"

// The by-function statement TOrzisKdr201d (set RZiS_K, dispatcher code 200).
const StatementVariant& ByFunctionVariant();

// The comparative statement TOrzisPdr201 (set RZiS_P, dispatcher code 201).
const StatementVariant& ComparativeVariant();
// The simplified results statement TOrachwyn201c (set RachWyn, dispatcher code 209).
const StatementVariant& SimplifiedResultsVariant();
// The statement of a micro unit running a business TOrzisMDG (set RZiS_MDG, dispatcher code 212).
const StatementVariant& MicroUnitVariant();
// The statement of an organisation not running a business TOrzisOND (set RZiS_OND, dispatcher code 213).
const StatementVariant& OrganisationVariant();

// The five descriptors, by-function first.
const std::vector<const StatementVariant*>& AllStatementVariants();

// Registers the groups and positions layouts of every descriptor with qjTables::RegisterSubsystemLayout. May be
// called more than once.
void RegisterStatementSetLayouts();
