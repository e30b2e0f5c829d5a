// The print menu of the main window ("&Drukuj" and its submenus): each entry of the print menus sets its print code and runs the print
// dispatcher; the analytics runs its data check first, the CIT commands look at the company's income-tax
// settlement, the annex commands open their windows directly, and the two disabled RZiS entries do nothing.
#include <QString>

#include "MainPrintMenu.h"

#include "MainWindowSide.h"
#include "PrintDispatcher.h"
#include "qjTyp.h"

namespace {

enum class PrintCodeKind { Code, DataCheck, Cit2, Cit8, Annex, Nothing };

struct PrintMenuCommand {
  const char* name;     // the menu entry
  const char* handler;  // the handler it runs
  PrintCodeKind kind;
  int value;  // the print code, or the annex number
};

const PrintMenuCommand PrintMenuCommands[] = {
    {"BtnSubMenuDziennik125", "Wdr125aClick", PrintCodeKind::Code, 125},
    {"BtnSubMenuDziennikZpoz", "Wdr125bClick", PrintCodeKind::Code, 126},
    {"BtnSubMenuDziennikWybr", "Wdr125cClick", PrintCodeKind::Code, 127},
    {"BtnSubMenu150", "Wdr150Click", PrintCodeKind::DataCheck, 150},
    {"BtnSubMenu152", "Wdr152Click", PrintCodeKind::Code, 152},
    {"BtnSubMenu154", "Wdr154Click", PrintCodeKind::Code, 154},
    {"BtnSubMenu156Kasa", "Wdr156Click", PrintCodeKind::Code, 156},
    {"BtnSubMenu157Bank", "BtnSubMenu157BankClick", PrintCodeKind::Code, 157},
    {"BtnSubMenuBO158", "Wdr158Click", PrintCodeKind::Code, 158},
    {"BtnSubMenuRZiSKalk", "Wdr201bClick", PrintCodeKind::Code, 200},
    {"BtnSubMenuRZiSPorown", "Wdr201aClick", PrintCodeKind::Code, 201},
    {"BtnSubMenuRachUproszcz", "BtnSubMenuRachUproszczClick", PrintCodeKind::Code, 209},
    {"BtnSubMenuRZiSPMikroDzialaln", "BtnSubMenuRZiSPMikroDzialalnClick", PrintCodeKind::Code, 212},
    {"BtnSubMenuRZiSPOrganNieProwDzialaln", "BtnSubMenuRZiSPOrganNieProwDzialalnClick", PrintCodeKind::Code, 213},
    {"BtnSubMenuBilans203a", "Wdr203aClick", PrintCodeKind::Code, 203},
    {"BtnSubMenuBilans203b", "Wdr203bClick", PrintCodeKind::Code, 204},
    {"BtnSubMenuBilans203c", "BtnSubMenuBilans203cClick", PrintCodeKind::Code, 206},
    {"BtnSubMenuBilans203d", "BtnSubMenuBilans203dClick", PrintCodeKind::Code, 211},
    {"BtnSubMenuBilans203e", "BtnSubMenuBilans203eClick", PrintCodeKind::Code, 217},
    {"BtnSubMenuBilans203f", "BtnSubMenuBilans203fClick", PrintCodeKind::Code, 214},
    {"BtnSubMenuListaDow210", "Wdr210Click", PrintCodeKind::Code, 210},
    {"BtnSubMenu252a", "Wdr220aClick", PrintCodeKind::Code, 252},
    {"BtnSubMenu252b", "Wdr220bClick", PrintCodeKind::Code, 253},
    {"BtnSubMenuCit2", "Wdr202Click", PrintCodeKind::Cit2, 202},
    {"BtnSubMenuCit8", "Wdr208Click", PrintCodeKind::Cit8, 208},
    {"BtnSubMenuRZiSMicroOrgZ6Kalk", "BtnSubMenuRZiSMicroOrgZ6KalkClick", PrintCodeKind::Nothing, 0},
    {"BtnSubMenuRZiSMicroZ4Kalk", "BtnSubMenuRZiSMicroZ4KalkClick", PrintCodeKind::Nothing, 0},
    {"BtnSubMenuESprawZal1", "BtnSubMenuESprawZal1Click", PrintCodeKind::Annex, 1},
    {"BtnSubMenuESprawZal4", "BtnSubMenuESprawZal4Click", PrintCodeKind::Annex, 4},
    {"BtnSubMenuESprawZal5", "BtnSubMenuESprawZal5Click", PrintCodeKind::Annex, 5},
    {"BtnSubMenuESprawZal6", "BtnSubMenuESprawZal6Click", PrintCodeKind::Annex, 6},
};

}  // namespace

bool MainPrintMenu::RunCommand(const QString& name) {
  QWidget* owner = side_.Window();
  for (const PrintMenuCommand& c : PrintMenuCommands) {
    if (name != QLatin1String(c.name) && name != QLatin1String(c.handler)) continue;
    switch (c.kind) {
      case PrintCodeKind::Code:
        qj.PrintCode = c.value;
        RunPrintCode(owner);
        break;
      case PrintCodeKind::DataCheck: RunAnalyticsWithDataCheck(owner); break;
      case PrintCodeKind::Cit2: RunCit2Command(side_.CitPitCode(), owner); break;
      case PrintCodeKind::Cit8: RunCit8Command(side_.CitPitCode(), owner); break;
      case PrintCodeKind::Annex: RunAnnexCommand(c.value, owner); break;
      case PrintCodeKind::Nothing: break;
    }
    return true;
  }
  return false;
}
