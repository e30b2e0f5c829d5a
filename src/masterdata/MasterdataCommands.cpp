// src/masterdata's entries of the shell's command table.
#include "MasterdataCommands.h"

#include "ChartEdge.h"
#include "ContractorEdge.h"
#include "QJ_FirmyRA.h"
#include "QJ_GUS.h"
#include "QJ_GUS_Okno.h"
#include "QJ_Konta.h"
#include "ShellEntryPoints.h"
#include "qjTyp.h"
#include "ui/host.h"

void RegisterMasterdataCommands() {
  shell::registerCommand(cmd::ShowTFirmyORAH, [](QWidget* owner) { ShowTFirmyORAH(owner); });
  shell::registerEntry(cmd::PickContractor, &PickContractor);
  shell::registerCommand(cmd::ContractorPick, [](QWidget* owner) {
    const std::optional<ContractorPickResult> picked = shell::run(cmd::PickContractor, owner, {qj.NewContractorSymbol});
    qj.ContractorSymbol = picked ? picked->symbol : std::string();
    qj.DialogAccepted = picked && picked->chosen;
  });
  shell::registerCommand(cmd::ShowTKontaHO, [](QWidget* owner) { ShowTKontaHO(owner); });
  shell::registerEntry(cmd::PickAccount, &PickAccount);
  shell::registerCommand(cmd::ChartPickOrCreateAccount, [](QWidget* owner) {
    const std::optional<AccountPickResult> picked = shell::run(cmd::PickAccount, owner, {qj.AccountSymbol});
    qj.AccountSymbol = picked ? picked->symbol : std::string();
    qj.DialogAccepted = picked && picked->chosen;
  });
  shell::registerEntry(cmd::LookUpCompany, &LookUpCompany);
  shell::registerCommand(cmd::ShowTQjGUSO, [](QWidget* owner) {
    using Caller = CompanyLookupRequest::Caller;
    const Caller caller = qj.GusLookupCaller == 1   ? Caller::Document
                          : qj.GusLookupCaller == 2 ? Caller::ContractorRegister
                                                    : Caller::CompanyData;
    qj.DialogAccepted = shell::run(cmd::LookUpCompany, owner, {qj.NipDigits, caller}).has_value();
  });
}
