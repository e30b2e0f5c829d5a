// The add-on and sibling programs of the main window: the buttons of the add-ons tab, the VAT-register and
// declaration entries of the print menu, and the depreciation and equipment add-ons of F6 and F7. Each command
// writes Par_dll.XML, runs the add-on's launch protocol (AddonLaunch.h) and puts the journal back through
// MainWindowSide; the first three also bring "Księgowość" to the front.
#pragma once

#include <QString>
#include <functional>

class MainWindowSide;
enum class SiblingProgram;
enum class AddonRole;

class MainAddonCommands {
 public:
  explicit MainAddonCommands(MainWindowSide& side) : side_(side) {}

  // The command of an add-on item or a sibling program's button by its name; false when the name is neither.
  bool RunCommand(const QString& name);

  void KalkodsClick();      // the interest calculator
  void AmortyzacjaClick();  // fixed-asset depreciation (F6)
  void WyposazClick();      // the equipment register (F7)
  // The VAT-register add-ons, each for the range the user accepts (the loaded month offered): sales (AddonGroup
  // 10 once the range is accepted), purchases (AddonGroup 20) and fixed-asset purchases (AddonGroup 25, both
  // set as soon as the command is chosen).
  void RejSprzedazyClick();
  void RejZakupowClick();
  void RejZakSRTRWClick();
  // The declaration add-ons of the loaded year and month: VAT-7 (VAT-7K for a quarterly payer), VAT-UE, VAT-27.
  void Vat7Click();
  void VatUEClick();
  void BtnSubMenuVAT27Click();
  // The exchange-difference add-on "-NBP-", after its question; the journal is left as it is.
  void RibBtnDodNBPClick();
  // A sibling program of the add-ons tab (its button: SiblingPrograms()); the journal grid takes the focus.
  void SiblingProgramClick(SiblingProgram program);

 private:
  // The end of an add-on command: the grid filter reset and the month filter applied (the headers' controls
  // enabled again), then for the add-ons tab "Księgowość" in front; the journal grid focused.
  void EndAddonCommand(bool journalTab);
  // Runs `start` (a launcher), then EndAddonCommand, also when the launcher raises (the error then goes on to
  // the program's exception handling).
  void RunAddonCommand(const std::function<void()>& start, bool journalTab);
  // A VAT-register command: `groupFirst` (0: none) set at once, the range asked with `label`, and once it is
  // accepted `groupAfterRange` (0: none) set and the register's add-on started with the journal list frozen.
  void RunVatRegister(const char* label, int groupFirst, int groupAfterRange, AddonRole role);

  MainWindowSide& side_;
};
