// Starting the add-on and sibling programs (AddonPrograms.h). The program starts them and does not wait for them;
// what they do afterwards is theirs. The working folder of every marker and program file is the program folder
// (ProgramFolder).
//
// Add-ons: the launch protocol (LaunchAddon). An add-on rests in the program folder as stem + ".dll" and runs as
// stem + ".exe"; the marker Wywolaj.log, one line naming the -PARAM- folder, tells it where Par_dll.XML is.
//   1. A marker left from the last command is deleted and nothing starts: one more click clears it (an add-on
//      whose files are both missing is named again, with the folder searched).
//   2. The marker is written.
//   3. With the ".dll" there, it is renamed to the ".exe", the ".exe" is started, and it is renamed back at once.
//      A failed first rename removes a stale ".exe" and the marker and warns "Błąd przy uruchomieniu dodatku";
//      a failed rename back raises AddonError "Błąd przy zakończeniu dodatku " + the ".dll" name (the add-on
//      keeps running). A program that does not start is warned about like a failed rename, after the rename
//      back, and the marker is removed.
//   4. With only the ".exe" there (an earlier start did not rename it back), the user is warned, the marker is
//      removed and the ".exe" is renamed back to the ".dll"; when that fails AddonError "Błędne zakończenie
//      poprzedniej instancji dodatku ...".
//   5. With neither there, the user is told which add-on is missing, which file was looked for and in which
//      folder; the marker stays, and the next click removes it.
// The declaration add-ons run the same protocol (LaunchDeclarationAddon); their two warnings have no full stop
// after the first file name.
//
// The exchange-difference add-on is started through the marker Startprg.log holding "QJP" instead of Wywolaj.log.
// Sibling programs are started through Startprg.log holding "QJP.exe", which a sibling finds at its start; a
// marker found by the next start is the trace of an abnormal end and is removed with a warning, and that start
// is skipped. The cash program is started without a marker.
//
// The calls one command or print code makes (RunAddon, RunDeclarationAddon, RunExchangeDifferenceAddon,
// LaunchSiblingProgram) write the parameter file first where the program hands it over, so a window or the print
// dispatcher makes one call per add-on.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "AddonPrograms.h"
#include "DeclarationChoice.h"

// How the launchers talk to the user and reach the desktop; the windows fill it from the UI host (ParDllUi.h).
struct AddonHost {
  // A warning box and an information box (caption, text with lines joined by "\r").
  std::function<void(const std::string& caption, const std::string& text)> warning;
  std::function<void(const std::string& caption, const std::string& text)> information;
  // A question with the question icon and Yes/No; true for Yes.
  std::function<bool(const std::string& caption, const std::string& text)> askYesNo;
  // Starts `program` (a path) in `folder` without waiting; false when it did not start.
  std::function<bool(const std::string& program, const std::string& folder)> startProgram;
  // Renames an add-on's file (from, to: paths); false when it failed. Empty: the file layer's rename. The
  // seam through which tests make a rename fail.
  std::function<bool(const std::string& from, const std::string& to)> renameFile;
  // Writes Par_dll.XML for the loaded company and period before an add-on starts, its warnings through
  // `warning` (the windows: WriteAddonParams over the program-wide state, ParDllUi.h). Empty: nothing written.
  std::function<void()> writeParameterFile;
};

// A launch that could not put an add-on's file back: shown by the application's exception handling.
class AddonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* AddonMarkerFileName = "Wywolaj.log";
inline constexpr const char* SiblingMarkerFileName = "Startprg.log";
// The program's own code, written into Startprg.log.
inline constexpr const char* CallingProgramCode = "QJP";

// The launch protocol for the add-on whose files are `dll` and `exe` (names in the program folder).
void LaunchAddon(const std::string& dll, const std::string& exe, const AddonHost& host);

// The launch protocol for a declaration add-on: DeclarationVersion := `version`, then as LaunchAddon with the
// declaration's texts.
void LaunchDeclarationAddon(int version, const std::string& dll, const std::string& exe, const AddonHost& host);

// One add-on role (the commands of the add-ons tab, the VAT registers, the add-on print codes 202-217 but 208):
// WriteAddonParams (the record carries PrintCode, DateFrom, DateTo and AddonGroup as the caller left them;
// a company missing from the register is warned about and the add-on still starts with the previous file),
// then the launch protocol for the role's add-on.
void RunAddon(AddonRole role, const AddonHost& host);

// A declaration add-on of the loaded year and month (Vat7Click, VatUEClick, BtnSubMenuVAT27Click, and print
// code 208 for CIT-8): PrintCode as the choice sets it (207 or 208 for VAT-7/VAT-7K, 202 for CIT-8), then
// WriteAddonParams, then the refusal, nothing, or the notice and the start of the chosen version.
void RunDeclarationAddon(Declaration declaration, const AddonHost& host);

// The exchange-difference add-on ("-NBP-"): the question "Czy uruchomić moduł NBP - bankowe różnice
// kursowe ?", WriteAddonParams, then Startprg.log: a marker already there is deleted and nothing starts (an
// add-on missing from the program folder is named, as at the click that wrote the marker); otherwise it is
// written with "QJP" and steps 3 to 5 of the launch protocol follow (a failed start removes Startprg.log).
void RunExchangeDifferenceAddon(const AddonHost& host);

// A sibling program: the administrator rule, the question, then the start through Startprg.log (or, for the
// cash program, directly), or the warning that the program is missing.
void LaunchSiblingProgram(SiblingProgram program, const AddonHost& host);
