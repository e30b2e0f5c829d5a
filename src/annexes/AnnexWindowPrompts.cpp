// The annex workbenches' prompts and the program-wide state their engines take.
#include "AnnexWindowPrompts.h"

#include "Messages.h"
#include "StatementsEdge.h"
#include "qjTyp.h"
#include "ui/application.h"

// Binds the program's message boxes and global state to what the annex engines take; the three
// callbacks are positional, in the order warning, askYesNo, error.
AnnexPrompts AnnexWindowPrompts() {
  return {
      [](const std::string& caption, const std::string& text) { ShowWarning(caption, text); },
      [](const std::string& caption, const std::string& text) { return AskYesNo(caption, text, ui::Icon::Warning); },
      [](std::exception_ptr e) { ui::handleException(e); }};
}

// Filled by position: the loaded year first, then the start and the end date.
AnnexImportPeriod AnnexImportPeriodOfProgramState() { return {LoadedAnalyticsYear(), qj.DateFrom, qj.DateTo}; }
