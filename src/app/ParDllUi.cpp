// The parameter file and the add-on launchers through the UI host.
#include "ParDllUi.h"

#include "CompanyYear.h"
#include "Messages.h"
#include "ParDll.h"
#include "QJMain.h"
#include "ui/host.h"

AddonHost UiAddonHost() {
  AddonHost h;
  h.warning = [](const std::string& caption, const std::string& text) { ShowWarning(caption, text); };
  h.information = [](const std::string& caption, const std::string& text) { ShowInformation(caption, text); };
  h.askYesNo = [](const std::string& caption, const std::string& text) {
    return AskYesNo(caption, text, ui::Icon::Question);
  };
  h.startProgram = [](const std::string& program, const std::string& folder) {
    return ui::host().startDetached(program, {}, folder);
  };
  return h;
}

bool OpenParDll(db::Dataset& cdsDll, std::string_view missingText) {
  if (LoadParDll(cdsDll, ParamFolderPath())) return true;
  ShowWarning("Uwaga !", missingText);
  EndProgram();
  return false;
}

void EndProgram() {
  if (frmMain != nullptr) frmMain->close();
  ui::host().terminate();
}
