// The year set-up window: its creation runs the set-up with the program's message boxes.
#include "qjRoktrans.h"

#include "CompanyYearEdge.h"
#include "Messages.h"
#include "ui/application.h"

TORokTransH::TORokTransH(QWidget* owner) : ModalForm("TORokTransH", owner) {
  setWindowTitle("Transmisja podstawowych danych");
}

YearSetupPrompts YearSetupMessageBoxes() {
  YearSetupPrompts prompts;
  prompts.warning = ShowWarning;
  prompts.askYesNo = [](const std::string& caption, const std::string& text) {
    return AskYesNo(caption, text, ui::Icon::Warning);
  };
  prompts.failed = ui::handleException;
  return prompts;
}

void TORokTransH::FormCreate() { RunYearSetup(YearSetupMessageBoxes()); }
