// src/masterdata's entries of the shell's command table.
#include "MasterdataCommands.h"

#include "ChartEdge.h"
#include "QJ_FirmyRA.h"
#include "QJ_GUS.h"
#include "QJ_GUS_Okno.h"
#include "QJ_Konta.h"
#include "ShellEntryPoints.h"
#include "qjTyp.h"
#include "ui/host.h"

void RegisterMasterdataCommands() {
  shell::registerCommand(cmd::ShowTFirmyORAH, [](QWidget* owner) { ShowTFirmyORAH(owner); });
  shell::registerCommand(cmd::ContractorPick,
                         [](QWidget* owner) { qj.ContractorSymbol = ContractorPick(owner, qj.NewContractorSymbol); });
  shell::registerCommand(cmd::ShowTKontaHO, [](QWidget* owner) { ShowTKontaHO(owner); });
  shell::registerEntry(cmd::PickAccount, &PickAccount);
  shell::registerCommand(cmd::ChartPickOrCreateAccount, [](QWidget* owner) {
    const std::optional<AccountPickResult> picked = shell::run(cmd::PickAccount, owner, {qj.AccountSymbol});
    qj.AccountSymbol = picked ? picked->symbol : std::string();
    qj.DialogAccepted = picked && picked->chosen;
  });
  shell::registerCommand(cmd::ShowTQjGUSO, [](QWidget* owner) {
    {
      auto form = ui::create<TQjGUSO>(owner);
      ui::host().showModal(*form);
    }
    qj.FetchedCompany = {};
    if (!qj.DialogAccepted) return;
    qj.FetchedCompany = {gus.GusRegon,   gus.GusName,     gus.GusPostCode, gus.GusPostOffice,
                         gus.GusCity,    gus.GusStreet,   gus.GusHouseNo,  gus.GusFlatNo,
                         gus.GusCommune, gus.GusDistrict, gus.GusProvince};
  });
}
