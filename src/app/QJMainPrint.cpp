// The main window's print commands: each entry of the print menus sets its print code and runs the print
// dispatcher; the analytics runs its data check first, the CIT commands look at the company's income-tax
// settlement, the annex commands open their windows directly, and the two disabled RZiS entries do nothing.
#include <QString>

#include "PrintDispatcher.h"
#include "QJMain.h"
#include "qjTyp.h"

namespace {

enum class Kind { Code, DataCheck, Cit2, Cit8, Annex, Nothing };

struct PrintMenuCommand {
  const char* name;     // the menu entry
  const char* handler;  // the handler it runs
  Kind kind;
  int value;  // the print code, or the annex number
};

const PrintMenuCommand PrintMenuCommands[] = {
    {"BtnSubMenuDziennik125", "Wdr125aClick", Kind::Code, 125},
    {"BtnSubMenuDziennikZpoz", "Wdr125bClick", Kind::Code, 126},
    {"BtnSubMenuDziennikWybr", "Wdr125cClick", Kind::Code, 127},
    {"BtnSubMenu150", "Wdr150Click", Kind::DataCheck, 150},
    {"BtnSubMenu152", "Wdr152Click", Kind::Code, 152},
    {"BtnSubMenu154", "Wdr154Click", Kind::Code, 154},
    {"BtnSubMenu156Kasa", "Wdr156Click", Kind::Code, 156},
    {"BtnSubMenu157Bank", "BtnSubMenu157BankClick", Kind::Code, 157},
    {"BtnSubMenuBO158", "Wdr158Click", Kind::Code, 158},
    {"BtnSubMenuRZiSKalk", "Wdr201bClick", Kind::Code, 200},
    {"BtnSubMenuRZiSPorown", "Wdr201aClick", Kind::Code, 201},
    {"BtnSubMenuRachUproszcz", "BtnSubMenuRachUproszczClick", Kind::Code, 209},
    {"BtnSubMenuRZiSPMikroDzialaln", "BtnSubMenuRZiSPMikroDzialalnClick", Kind::Code, 212},
    {"BtnSubMenuRZiSPOrganNieProwDzialaln", "BtnSubMenuRZiSPOrganNieProwDzialalnClick", Kind::Code, 213},
    {"BtnSubMenuBilans203a", "Wdr203aClick", Kind::Code, 203},
    {"BtnSubMenuBilans203b", "Wdr203bClick", Kind::Code, 204},
    {"BtnSubMenuBilans203c", "BtnSubMenuBilans203cClick", Kind::Code, 206},
    {"BtnSubMenuBilans203d", "BtnSubMenuBilans203dClick", Kind::Code, 211},
    {"BtnSubMenuBilans203e", "BtnSubMenuBilans203eClick", Kind::Code, 217},
    {"BtnSubMenuBilans203f", "BtnSubMenuBilans203fClick", Kind::Code, 214},
    {"BtnSubMenuListaDow210", "Wdr210Click", Kind::Code, 210},
    {"BtnSubMenu252a", "Wdr220aClick", Kind::Code, 252},
    {"BtnSubMenu252b", "Wdr220bClick", Kind::Code, 253},
    {"BtnSubMenuCit2", "Wdr202Click", Kind::Cit2, 202},
    {"BtnSubMenuCit8", "Wdr208Click", Kind::Cit8, 208},
    {"BtnSubMenuRZiSMicroOrgZ6Kalk", "BtnSubMenuRZiSMicroOrgZ6KalkClick", Kind::Nothing, 0},
    {"BtnSubMenuRZiSMicroZ4Kalk", "BtnSubMenuRZiSMicroZ4KalkClick", Kind::Nothing, 0},
    {"BtnSubMenuESprawZal1", "BtnSubMenuESprawZal1Click", Kind::Annex, 1},
    {"BtnSubMenuESprawZal4", "BtnSubMenuESprawZal4Click", Kind::Annex, 4},
    {"BtnSubMenuESprawZal5", "BtnSubMenuESprawZal5Click", Kind::Annex, 5},
    {"BtnSubMenuESprawZal6", "BtnSubMenuESprawZal6Click", Kind::Annex, 6},
};

}  // namespace

bool TfrmMain::RunPrintMenuCommand(const QString& name) {
  for (const PrintMenuCommand& c : PrintMenuCommands) {
    if (name != QLatin1String(c.name) && name != QLatin1String(c.handler)) continue;
    switch (c.kind) {
      case Kind::Code:
        qj.PrintCode = c.value;
        RunPrintCode(this);
        break;
      case Kind::DataCheck: RunAnalyticsWithDataCheck(this); break;
      case Kind::Cit2: RunCit2Command(CitPitCode(), this); break;
      case Kind::Cit8: RunCit8Command(CitPitCode(), this); break;
      case Kind::Annex: RunAnnexCommand(c.value, this); break;
      case Kind::Nothing: break;
    }
    return true;
  }
  return false;
}
