// The launch protocol of the add-ons, the declaration add-ons by year, the exchange-difference add-on and the
// sibling programs.
#include "AddonLaunch.h"

#include "CompanyYear.h"
#include "ParDll.h"
#include "qjTyp.h"
#include "sys/files.h"
#include "sys/paths.h"

namespace {

constexpr const char* AuthorAdvice = "W razie niepowodzenia-skontaktuj się z autorem programu.";

std::string InProgramFolder(const std::string& name) { return sys::joinPath(qj.ProgramFolder, name); }

bool Rename(const AddonHost& host, const std::string& from, const std::string& to) {
  return host.renameFile ? host.renameFile(from, to) : sys::renameFile(from, to);
}

// The texts of one add-on's launch: the plain add-ons put a full stop after the file name of their two
// warnings, the declaration add-ons do not.
struct LaunchTexts {
  std::string startFailed;       // the first rename failed, or the program did not start
  std::string previousInstance;  // only the ".exe" was there
};

LaunchTexts TextsFor(const std::string& dll, bool declaration) {
  const std::string stop = declaration ? "" : ".";
  const std::string again = "\rUruchom " + dll + " ponownie.\r\r" + AuthorAdvice;
  return {"Błąd przy uruchomieniu dodatku " + dll + stop + again,
          "Błąd przy zakończeniu poprzedniej instancji dodatku " + dll + stop + again};
}

// Neither the ".dll" nor the ".exe" of an add-on is in the program folder: which add-on, and where the program
// looked for it.
bool AddonMissing(const std::string& dll, const std::string& exe, const AddonHost& host) {
  if (sys::fileExists(InProgramFolder(dll)) || sys::fileExists(InProgramFolder(exe))) return false;
  const std::string stem = dll.substr(0, dll.rfind('.'));
  host.warning("Uwaga !", "Brak dodatku : " + AddonNameOfStem(stem) + "\r\rProgram szukał pliku " + dll + " (lub " +
                              exe + ")\rw folderze programu : " + qj.ProgramFolder +
                              "\r\rDodatek jest osobnym programem: umieść jego plik w tym folderze\r"
                              "i ponownie wybierz polecenie.");
  return true;
}

// Steps 3 to 5 of the launch protocol, after the marker `marker` (a path) was written.
void StartByRenaming(const std::string& dll, const std::string& exe, const std::string& marker,
                     const LaunchTexts& texts, const AddonHost& host) {
  const std::string dllPath = InProgramFolder(dll);
  const std::string exePath = InProgramFolder(exe);
  if (sys::fileExists(dllPath)) {
    if (!Rename(host, dllPath, exePath)) {
      if (sys::fileExists(exePath)) sys::removeFile(exePath);
      // The marker goes too, whether or not a stale ".exe" was there: nothing started, and the next click is
      // to start the add-on, not to clear the marker.
      sys::removeFile(marker);
      host.warning("Uwaga !", texts.startFailed);
      return;
    }
    const bool started = host.startProgram(exePath, qj.ProgramFolder);
    if (!Rename(host, exePath, dllPath)) throw AddonError("Błąd przy zakończeniu dodatku " + dll);
    if (!started) {
      sys::removeFile(marker);
      host.warning("Uwaga !", texts.startFailed);
    }
    return;
  }
  if (sys::fileExists(exePath)) {
    host.warning("Uwaga !", texts.previousInstance);
    sys::removeFile(marker);
    if (!Rename(host, exePath, dllPath))
      throw AddonError("Błędne zakończenie poprzedniej instancji dodatku " + dll + "\rUruchom " + dll +
                       " ponownie.\r\r" + AuthorAdvice);
    return;
  }
  // Neither file: the marker stays, and the user is told what is missing where.
  AddonMissing(dll, exe, host);
}

void Launch(const std::string& dll, const std::string& exe, bool declaration, const AddonHost& host) {
  const std::string marker = InProgramFolder(AddonMarkerFileName);
  if (sys::fileExists(marker)) {
    sys::removeFile(marker);
    // The click that clears the marker of a missing add-on says so too.
    AddonMissing(dll, exe, host);
    return;
  }
  sys::writeOneLineFile(marker, ParamFolderPath());
  StartByRenaming(dll, exe, marker, TextsFor(dll, declaration), host);
}

}  // namespace

void LaunchAddon(const std::string& dll, const std::string& exe, const AddonHost& host) {
  Launch(dll, exe, false, host);
}

void LaunchDeclarationAddon(int version, const std::string& dll, const std::string& exe, const AddonHost& host) {
  qj.DeclarationVersion = version;
  Launch(dll, exe, true, host);
}

void RunAddon(AddonRole role, const AddonHost& host) {
  if (host.writeParameterFile) host.writeParameterFile();
  const std::string stem = AddonStem(role);
  LaunchAddon(stem + ".dll", stem + ".exe", host);
}

void RunDeclarationAddon(Declaration declaration, const AddonHost& host) {
  const DeclarationChoice choice =
      ChooseDeclarationAddon(declaration, qj.CurrentYear, qj.CurrentMonth, qj.QuarterlyVat);
  if (choice.printCode != 0) qj.PrintCode = choice.printCode;
  if (host.writeParameterFile) host.writeParameterFile();
  switch (choice.outcome) {
    case DeclarationChoice::Outcome::Refused: host.information("Uwaga !", choice.text); return;
    case DeclarationChoice::Outcome::Nothing: return;
    case DeclarationChoice::Outcome::NoticeThenStart: host.information("Uwaga !", choice.text); break;
    case DeclarationChoice::Outcome::Start: break;
  }
  const std::string stem = DeclarationAddonStem(choice.version);
  LaunchDeclarationAddon(choice.version, stem + ".dll", stem + ".exe", host);
}

void RunExchangeDifferenceAddon(const AddonHost& host) {
  if (!host.askYesNo("Uwaga !", "Czy uruchomić moduł NBP - bankowe różnice kursowe ?")) return;
  if (host.writeParameterFile) host.writeParameterFile();
  const std::string marker = InProgramFolder(SiblingMarkerFileName);
  const std::string stem = AddonStem(AddonRole::ExchangeDifferences);
  if (sys::fileExists(marker)) {
    sys::removeFile(marker);
    // As for the other add-ons, the click that clears the marker of a missing add-on says so too.
    AddonMissing(stem + ".dll", stem + ".exe", host);
    return;
  }
  sys::writeOneLineFile(marker, CallingProgramCode);
  StartByRenaming(stem + ".dll", stem + ".exe", marker, TextsFor(stem + ".dll", false), host);
}

void LaunchSiblingProgram(SiblingProgram program, const AddonHost& host) {
  const SiblingProgramInfo& p = SiblingProgramOf(program);
  const std::string name = p.name;
  if (p.adminOnly && qj.OperatorSymbol != AdministratorSymbol) {
    const char* word = program == SiblingProgram::RevenueBook ? "doddatek" : "dodatek";
    host.warning("Uwaga !",
                 std::string("Opcja dostępna tylko dla Administratora.\r\rZakończ program i ponownie uruchom\r"
                             "logując się jako Administrator systemu - kod 00.\r\rPonownie uruchom ") +
                     word + " " + name + ".");
    return;
  }
  if (!host.askYesNo("Uwaga !", "Czy uruchomić program " + name + " ?")) return;

  const std::string exe = std::string(p.stem) + ".exe";
  const std::string exePath = InProgramFolder(exe);
  const std::string cannotStart =
      "Błąd.\rNie można uruchomić programu " + name + ".\r\rSkontaktuj się z autorem programu.";
  if (!p.marker) {
    if (!sys::fileExists(exePath)) {
      host.warning("Uwaga !", "Błąd.\rBrak programu " + name + ".\r\rSkontaktuj się z autorem programu.");
      return;
    }
    if (!host.startProgram(exePath, qj.ProgramFolder)) host.warning("Uwaga !", cannotStart);
    return;
  }

  const std::string marker = InProgramFolder(SiblingMarkerFileName);
  if (sys::fileExists(marker)) {
    sys::removeFile(marker);
    host.warning("Uwaga !", "Błąd.\r\rProgram usunął zapis w pliku,\rktóry uniemożliwiał uruchomienie " + name +
                                ".\r\rBłędny zapis mógł powstać po nieprawidłowym zakończeniu \rpoprzednich "
                                "uruchomień innych modułów. \r\rPonownie uruchom dodatek " +
                                name + ".");
    return;
  }
  sys::writeOneLineFile(marker, std::string(CallingProgramCode) + ".exe");
  if (!sys::fileExists(exePath)) {
    // The marker stays; the next start removes it with its warning.
    host.warning("Uwaga !", "Błąd.\rBrak programu " + exe + "\r\rSkontaktuj się z autorem programu.");
    return;
  }
  if (!host.startProgram(exePath, qj.ProgramFolder)) {
    // Nothing started: the marker would only make the next start fail.
    sys::removeFile(marker);
    host.warning("Uwaga !", cannotStart);
  }
}
