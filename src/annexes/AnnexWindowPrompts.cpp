// The annex workbenches' prompts of the year set-up.
#include "AnnexWindowPrompts.h"

#include "Messages.h"
#include "ui/application.h"

AnnexPrompts AnnexWindowPrompts() {
  return {
      [](const std::string& caption, const std::string& text) { ShowWarning(caption, text); },
      [](const std::string& caption, const std::string& text) { return AskYesNo(caption, text, ui::Icon::Warning); },
      [](std::exception_ptr e) { ui::handleException(e); }};
}
