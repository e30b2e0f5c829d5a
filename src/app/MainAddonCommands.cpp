// The main window's commands that start the add-on and sibling programs: the buttons of the add-ons tab, the
// VAT-register and declaration entries of the print menu, and the depreciation and equipment add-ons of F6 and
// F7. What each program gets and how it is started (Par_dll.XML, the markers, the renames) is AddonLaunch.h;
// these commands set what the record carries (the range, AddonGroup), run the launcher with the program's
// message boxes and put the journal back afterwards.
#include "MainAddonCommands.h"

#include "AddonLaunch.h"
#include "AddonPrograms.h"
#include "ParDllUi.h"
#include "MainWindowSide.h"
#include "QJ_DM.h"
#include "DateRangeEdge.h"
#include "qjTyp.h"

namespace {

// An add-on command by the names of the items that run it.
struct AddonCommand {
  const char* name;
  void (MainAddonCommands::*run)();
};

const AddonCommand AddonCommands[] = {
    {"RibBtnDodKalkOds", &MainAddonCommands::KalkodsClick},
    {"RibBtnDodAmort", &MainAddonCommands::AmortyzacjaClick},
    {"RibBtnDodWyposaz", &MainAddonCommands::WyposazClick},
    {"RibBtnDodNBP", &MainAddonCommands::RibBtnDodNBPClick},
    {"BtnSubMenuSprz170", &MainAddonCommands::RejSprzedazyClick},
    {"BtnSubMenuZakup160", &MainAddonCommands::RejZakupowClick},
    {"BtnSubMenuSrTrw165", &MainAddonCommands::RejZakSRTRWClick},
    {"BtnSubMenuVAT7", &MainAddonCommands::Vat7Click},
    {"BtnSubMenuVATUE", &MainAddonCommands::VatUEClick},
    {"BtnSubMenuVAT27", &MainAddonCommands::BtnSubMenuVAT27Click},
};

}  // namespace

bool MainAddonCommands::RunCommand(const QString& name) {
  for (const AddonCommand& c : AddonCommands)
    if (name == QLatin1String(c.name)) {
      (this->*c.run)();
      return true;
    }
  for (const SiblingProgramInfo& p : SiblingPrograms())
    if (name == QLatin1String(p.button)) {
      SiblingProgramClick(p.program);
      return true;
    }
  return false;
}

void MainAddonCommands::EndAddonCommand(bool journalTab) {
  side_.ResetJournalFilter();
  side_.ApplyMonthFilter();
  if (journalTab) side_.ShowJournalTab();
  side_.FocusJournal();
}

void MainAddonCommands::RunAddonCommand(const std::function<void()>& start, bool journalTab) {
  try {
    start();
  } catch (...) {
    // The journal is put back before the error is shown.
    EndAddonCommand(journalTab);
    throw;
  }
  EndAddonCommand(journalTab);
}

void MainAddonCommands::KalkodsClick() {
  RunAddonCommand([] { RunAddon(AddonRole::InterestCalculator, UiAddonHost()); }, true);
}

void MainAddonCommands::AmortyzacjaClick() {
  RunAddonCommand([] { RunAddon(AddonRole::Depreciation, UiAddonHost()); }, true);
}

void MainAddonCommands::WyposazClick() {
  RunAddonCommand([] { RunAddon(AddonRole::Equipment, UiAddonHost()); }, true);
}

void MainAddonCommands::RunVatRegister(const char* label, int groupFirst, int groupAfterRange, AddonRole role) {
  RunAddonCommand(
      [&] {
        if (groupFirst != 0) qj.AddonGroup = groupFirst;
        if (!KeepDateRange(shell::run(cmd::AskDates, side_.Window(), {label}))) return;
        if (groupAfterRange != 0) qj.AddonGroup = groupAfterRange;
        // The journal list stands still while the register is handed over; ApplyMonthFilter lets it go again.
        DM->cdsNotyRejT.disableControls();
        RunAddon(role, UiAddonHost());
      },
      false);
}

void MainAddonCommands::RejSprzedazyClick() {
  RunVatRegister("Rejestr sprzedaży za okres Od ... Do", 0, 10, AddonRole::SalesRegister);
}

void MainAddonCommands::RejZakupowClick() {
  RunVatRegister("Rejestr zakupu za okres Od ... Do", 20, 0, AddonRole::PurchaseRegister);
}

void MainAddonCommands::RejZakSRTRWClick() {
  RunVatRegister("Rejestr zakupu środków trwałych za okres Od..Do:", 25, 0, AddonRole::PurchaseRegister);
}

void MainAddonCommands::Vat7Click() {
  RunAddonCommand([] { RunDeclarationAddon(Declaration::Vat7, UiAddonHost()); }, false);
}

void MainAddonCommands::VatUEClick() {
  RunAddonCommand([] { RunDeclarationAddon(Declaration::VatUE, UiAddonHost()); }, false);
}

void MainAddonCommands::BtnSubMenuVAT27Click() {
  RunAddonCommand([] { RunDeclarationAddon(Declaration::Vat27, UiAddonHost()); }, false);
}

void MainAddonCommands::RibBtnDodNBPClick() { RunExchangeDifferenceAddon(UiAddonHost()); }

void MainAddonCommands::SiblingProgramClick(SiblingProgram program) {
  LaunchSiblingProgram(program, UiAddonHost());
  side_.FocusJournal();
}
