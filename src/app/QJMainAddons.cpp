// The main window's commands that start the add-on and sibling programs: the buttons of the add-ons tab, the
// VAT-register and declaration entries of the print menu, and the depreciation and equipment add-ons of F6 and
// F7. What each program gets and how it is started (Par_dll.XML, the markers, the renames) is AddonLaunch.h;
// these commands set what the record carries (the range, AddonGroup), run the launcher with the program's
// message boxes and put the journal back afterwards.
#include "AddonLaunch.h"
#include "AddonPrograms.h"
#include "ParDllUi.h"
#include "QJMain.h"
#include "DateRangeEdge.h"
#include "qjTyp.h"

void TfrmMain::EndAddonCommand(bool journalTab) {
  ResetJournalFilter();
  ApplyMonthFilter();
  if (journalTab) Ribbon->setCurrentTab("RibkaTabKsiegowosc");
  GridMaster->setFocus();
}

void TfrmMain::RunAddonCommand(const std::function<void()>& start, bool journalTab) {
  try {
    start();
  } catch (...) {
    // The journal is put back before the error is shown.
    EndAddonCommand(journalTab);
    throw;
  }
  EndAddonCommand(journalTab);
}

void TfrmMain::KalkodsClick() {
  RunAddonCommand([] { RunAddon(AddonRole::InterestCalculator, UiAddonHost()); }, true);
}

void TfrmMain::AmortyzacjaClick() {
  RunAddonCommand([] { RunAddon(AddonRole::Depreciation, UiAddonHost()); }, true);
}

void TfrmMain::WyposazClick() {
  RunAddonCommand([] { RunAddon(AddonRole::Equipment, UiAddonHost()); }, true);
}

void TfrmMain::RunVatRegister(const char* label, int groupFirst, int groupAfterRange, AddonRole role) {
  RunAddonCommand(
      [&] {
        if (groupFirst != 0) qj.AddonGroup = groupFirst;
        if (!KeepDateRange(shell::run(cmd::AskDates, this, {label}))) return;
        if (groupAfterRange != 0) qj.AddonGroup = groupAfterRange;
        // The journal list stands still while the register is handed over; ApplyMonthFilter lets it go again.
        DM->cdsNotyRejT.disableControls();
        RunAddon(role, UiAddonHost());
      },
      false);
}

void TfrmMain::RejSprzedazyClick() {
  RunVatRegister("Rejestr sprzedaży za okres Od ... Do", 0, 10, AddonRole::SalesRegister);
}

void TfrmMain::RejZakupowClick() {
  RunVatRegister("Rejestr zakupu za okres Od ... Do", 20, 0, AddonRole::PurchaseRegister);
}

void TfrmMain::RejZakSRTRWClick() {
  RunVatRegister("Rejestr zakupu środków trwałych za okres Od..Do:", 25, 0, AddonRole::PurchaseRegister);
}

void TfrmMain::Vat7Click() {
  RunAddonCommand([] { RunDeclarationAddon(Declaration::Vat7, UiAddonHost()); }, false);
}

void TfrmMain::VatUEClick() {
  RunAddonCommand([] { RunDeclarationAddon(Declaration::VatUE, UiAddonHost()); }, false);
}

void TfrmMain::BtnSubMenuVAT27Click() {
  RunAddonCommand([] { RunDeclarationAddon(Declaration::Vat27, UiAddonHost()); }, false);
}

void TfrmMain::RibBtnDodNBPClick() { RunExchangeDifferenceAddon(UiAddonHost()); }

void TfrmMain::SiblingProgramClick(SiblingProgram program) {
  LaunchSiblingProgram(program, UiAddonHost());
  GridMaster->setFocus();
}
