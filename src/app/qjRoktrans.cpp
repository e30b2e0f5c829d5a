// The year set-up window: its creation runs the set-up with the program's message boxes.
#include "qjRoktrans.h"

#include "Messages.h"
#include "YearSetup.h"
#include "ui/application.h"

TORokTransH::TORokTransH(QWidget* owner) : ModalForm("TORokTransH", owner) {
  setWindowTitle("Transmisja podstawowych danych");
}

void TORokTransH::FormCreate() {
  YearSetupPrompts prompts;
  prompts.warning = [](const std::string& caption, const std::string& text) { ShowWarning(caption, text); };
  prompts.askYesNo = [](const std::string& caption, const std::string& text) {
    return AskYesNo(caption, text, ui::Icon::Warning);
  };
  prompts.failed = [](std::exception_ptr e) { ui::handleException(e); };
  RunYearSetup(prompts);
}
