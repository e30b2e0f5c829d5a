// The settlement rebuild's prompts through the program's message boxes.
#include "SettlementPrompts.h"

#include "Messages.h"

SettlementPrompts HostSettlementPrompts() {
  SettlementPrompts p;
  p.warning = [](const std::string& caption, const std::string& text) { ShowWarning(caption, text); };
  p.askYesNo = [](const std::string& caption, const std::string& text) {
    return AskYesNo(caption, text, ui::Icon::Information);
  };
  return p;
}
