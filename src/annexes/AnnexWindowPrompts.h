// How the annex workbenches hand the year set-up its questions and warnings: the program's message boxes.
#pragma once

#include "AnnexTables.h"

// The warning box, the Yes/No question with a warning icon and the program's exception box, through the UI host.
AnnexPrompts AnnexWindowPrompts();
