// The add-on launch protocol on a real program folder, as a table of cases over the marker, the ".dll", the
// ".exe", a failing rename (through the protocol's rename seam) and a program that does not start; the choice of
// the declaration add-ons over every row of its table; the declaration, exchange-difference and sibling
// launchers with what the user sees and what the desktop was asked to start.
#include "AddonLaunch.h"

#include <set>

#include "AddonFixture.h"
#include "ParDll.h"
#include "ParDllUi.h"
#include "sys/files.h"

namespace {

// Plays the user and the desktop, recording every message and start in order.
struct LaunchRecorder {
  // One string per callback, in call order, so comparing the whole vector checks wording and
  // sequence together and also catches a message or start that nobody expected.
  std::vector<std::string> events;
  bool answer = true;         // the answer to every question
  bool startResult = true;    // whether a started program starts
  std::set<int> failRenames;  // the calls of the rename seam (from 1) that fail
  // Counts over the whole life of the recorder, across every host it hands out, so the numbers in
  // failRenames only fit a recorder that has not been used yet.
  int renames = 0;

  // The callbacks capture this, so the recorder must outlive the host. They read answer and
  // startResult when called, which lets a test change either field between two clicks. Several
  // hosts from one recorder share its events and its rename count.
  AddonHost host() {
    AddonHost h;
    h.warning = [this](const std::string& c, const std::string& t) { events.push_back("warning " + c + " / " + t); };
    h.information = [this](const std::string& c, const std::string& t) {
      events.push_back("information " + c + " / " + t);
    };
    h.askYesNo = [this](const std::string& c, const std::string& t) {
      events.push_back("question " + c + " / " + t);
      return answer;
    };
    h.startProgram = [this](const std::string& program, const std::string& folder) {
      events.push_back("start " + program + " in " + folder);
      return startResult;
    };
    // A call that is not told to fail renames the real file, so the tests can check the folder
    // afterwards instead of trusting the record.
    h.renameFile = [this](const std::string& from, const std::string& to) {
      // The count goes up before the lookup, so the first call is number 1. With failRenames {2},
      // call 1 reaches the disk and call 2 returns false, leaving the file under the name that
      // call 1 gave it.
      if (failRenames.count(++renames) != 0) return false;
      return sys::renameFile(from, to);
    };
    // The record is written as the windows write it, its warnings recorded with the rest.
    h.writeParameterFile = [warning = h.warning] { WriteAddonParams(warning); };
    // The parameter-file callback owns a copy of the warning callback, so it keeps no reference to
    // the local h that goes out of scope here.
    return h;
  }
};

// Adds short file helpers to the fixture; their names are relative to the program folder, where
// the launchers look for markers and programs.
class AddonLaunchTest : public AddonFixture {
 protected:
  bool exists(const std::string& name) const { return sys::fileExists(inProgramFolder(name)); }
  // Only the presence of the file matters, because startProgram is recorded and never runs it.
  void touch(const std::string& name) const { WriteFileText(inProgramFolder(name), "MZ"); }
  // Must match the text built by startProgram in LaunchRecorder::host() character for character.
  // It takes the ".exe" name even when a test created only the ".dll", since an add-on is renamed
  // before it is started.
  std::string startOf(const std::string& exe) const {
    return "start " + inProgramFolder(exe) + " in " + qj.ProgramFolder;
  }
  std::string markerText(const std::string& name) const { return ReadFileText(inProgramFolder(name)); }
};

// ---- the launch protocol ---------------------------------------------------------------------------------

TEST_F(AddonLaunchTest, ProtocolOverMarkerFilesAndFailures) {
  const std::string againAmort =
      "\rUruchom QJAmort.dll ponownie.\r\rW razie niepowodzenia-skontaktuj się z autorem programu.";
  const std::string againDekl =
      "\rUruchom QJDekl5.dll ponownie.\r\rW razie niepowodzenia-skontaktuj się z autorem programu.";
  const std::string startFailed = "warning Uwaga ! / Błąd przy uruchomieniu dodatku QJAmort.dll." + againAmort;
  const std::string previous =
      "warning Uwaga ! / Błąd przy zakończeniu poprzedniej instancji dodatku QJAmort.dll." + againAmort;
  // The declaration texts go straight from the file name to the line break, while the QJAmort ones
  // have a full stop there, so the two pairs are written out separately.
  const std::string startFailedDekl = "warning Uwaga ! / Błąd przy uruchomieniu dodatku QJDekl5.dll" + againDekl;
  const std::string previousDekl =
      "warning Uwaga ! / Błąd przy zakończeniu poprzedniej instancji dodatku QJDekl5.dll" + againDekl;

  const std::string missing =
      "warning Uwaga ! / Brak dodatku : Amortyzacja środków trwałych\r\rProgram szukał pliku "
      "QJAmort.dll (lub QJAmort.exe)\rw folderze programu : " +
      qj.ProgramFolder +
      "\r\rDodatek jest osobnym programem: umieść jego plik w tym folderze\ri ponownie wybierz "
      "polecenie.";

  // The fields up to startFails set up one click and the rest are what it must leave behind. The
  // rows fill them by position, so a new field has to be added to every row in the same place.
  struct Case {
    const char* name;
    bool declaration;
    bool marker, dll, exe;  // files before the click
    // The number means a different rename depending on the files. With the dll present, 1 is dll
    // to exe and 2 is the rename back; with only the exe, 1 is already the repair back to dll.
    std::set<int> failRenames;
    bool startFails;
    bool markerAfter, dllAfter, exeAfter;
    // Means that a start was attempted, not that it worked: the row whose program does not start
    // has true here and expects both the start and the warning.
    bool started;
    std::string warning;  // the one warning shown, or empty
    std::string error;    // the AddonError raised, or empty
  };
  // clang-format off
  const Case cases[] = {
      {"marker left by the last click: removed, nothing starts", false, true, true, false, {}, false,
       false, true, false, false, "", ""},
      {"neither file: the marker stays for the next click, and the user is told", false, false, false, false, {},
       false, true, false, false, false, missing, ""},
      {"the add-on starts and its file is renamed back", false, false, true, false, {}, false,
       true, true, false, true, "", ""},
      {"a stale exe beside the dll is replaced by the start", false, false, true, true, {}, false,
       true, true, false, true, "", ""},
      {"first rename fails", false, false, true, false, {1}, false,
       false, true, false, false, startFailed, ""},
      {"first rename fails with a stale exe: the exe goes", false, false, true, true, {1}, false,
       false, true, false, false, startFailed, ""},
      {"rename back fails: error, the add-on runs", false, false, true, false, {2}, false,
       true, false, true, true, "", "Błąd przy zakończeniu dodatku QJAmort.dll"},
      {"the program does not start: renamed back, marker removed", false, false, true, false, {}, true,
       false, true, false, true, startFailed, ""},
      {"only the exe: repaired", false, false, false, true, {}, false,
       false, true, false, false, previous, ""},
      {"only the exe and it cannot be renamed back", false, false, false, true, {1}, false,
       false, false, true, false, previous,
       "Błędne zakończenie poprzedniej instancji dodatku QJAmort.dll" + againAmort},
      {"declaration: first rename fails", true, false, true, false, {1}, false,
       false, true, false, false, startFailedDekl, ""},
      {"declaration: only the exe", true, false, false, true, {}, false,
       false, true, false, false, previousDekl, ""},
      {"declaration: starts", true, false, true, false, {}, false,
       true, true, false, true, "", ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string stem = c.declaration ? "QJDekl5" : "QJAmort";
    const std::string dll = stem + ".dll", exe = stem + ".exe";
    // The cases share one program folder, so leftovers would set up the next one. The row that
    // starts normally leaves both its marker and its dll, and that marker alone would stop the
    // following case from starting anything.
    for (const char* f : {"Wywolaj.log", "QJAmort.dll", "QJAmort.exe", "QJDekl5.dll", "QJDekl5.exe"})
      sys::removeFile(inProgramFolder(f));
    if (c.marker) touch("Wywolaj.log");
    if (c.dll) touch(dll);
    if (c.exe) touch(exe);
    // A new recorder for each case restarts the rename count at 1, which the numbers in
    // failRenames rely on.
    LaunchRecorder r;
    r.failRenames = c.failRenames;
    r.startResult = !c.startFails;
    std::string error;
    // An AddonError is kept as text so that the folder and the events are still checked after it:
    // when the rename back fails, the start has already been recorded and the marker must remain.
    // Any other exception fails the test.
    try {
      if (c.declaration) LaunchDeclarationAddon(5, dll, exe, r.host());
      else LaunchAddon(dll, exe, r.host());
    } catch (const AddonError& e) {
      error = e.what();
    }
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(exists("Wywolaj.log"), c.markerAfter);
    EXPECT_EQ(exists(dll), c.dllAfter);
    EXPECT_EQ(exists(exe), c.exeAfter);
    // At most two events, the start before the warning. A program that does not start gives the
    // start of QJAmort.exe and then startFailed; a first rename that fails gives the warning
    // alone.
    std::vector<std::string> expected;
    if (c.started) expected.push_back(startOf(exe));
    if (!c.warning.empty()) expected.push_back(c.warning);
    EXPECT_EQ(r.events, expected);
    // The content is checked wherever the marker stays, including the rows where the add-on is
    // absent or the rename back fails.
    if (c.markerAfter) {
      EXPECT_EQ(markerText("Wywolaj.log"), ParamFolderPath() + "\r\n");
    }
    // Holds for all the declaration rows, also for the two that start nothing: the version is
    // recorded whatever the protocol then does.
    if (c.declaration) {
      EXPECT_EQ(qj.DeclarationVersion, 5);
    }
  }
}

// With no add-on file in the folder the second click both deletes the marker and warns. The first
// row of the protocol table also finds a marker, but its dll is present, so there the removal is
// silent.
TEST_F(AddonLaunchTest, TwoClicksWithTheAddonAbsentWriteThenDeleteTheMarker) {
  LaunchRecorder r;
  RunAddon(AddonRole::InterestCalculator, r.host());
  // The marker carries the folder of the parameter file, ended by CR LF.
  EXPECT_EQ(markerText("Wywolaj.log"), ParamFolderPath() + "\r\n");
  EXPECT_TRUE(sys::fileExists(parDll()));
  RunAddon(AddonRole::InterestCalculator, r.host());
  EXPECT_FALSE(exists("Wywolaj.log"));
  // Neither click is silent: each names the add-on and the folder it was looked for in.
  const std::string missing =
      "warning Uwaga ! / Brak dodatku : Kalkulator odsetkowy\r\rProgram szukał pliku "
      "QJKalkOds.dll (lub QJKalkOds.exe)\rw folderze programu : " +
      qj.ProgramFolder +
      "\r\rDodatek jest osobnym programem: umieść jego plik w tym folderze\ri ponownie wybierz "
      "polecenie.";
  EXPECT_EQ(r.events, (std::vector<std::string>{missing, missing}));
}

TEST_F(AddonLaunchTest, CompanyMissingFromTheRegisterStillStartsTheAddonWithThePreviousFile) {
  LaunchRecorder r;
  // Writes a valid record as the baseline while the company is still in the register. It must do
  // so without a warning, because the same recorder's events are compared in full below.
  ASSERT_TRUE(WriteAddonParams(r.host().warning));
  const std::string before = ReadFileText(parDll());
  touch("QJRejSprz.dll");
  qj.CompanySymbol = "INNA";
  qj.AddonGroup = 10;
  RunAddon(AddonRole::SalesRegister, r.host());
  // The failed write is reported first and does not stop the launch.
  EXPECT_EQ(r.events,
            (std::vector<std::string>{"warning Uwaga ! / Brak danych użytkownika.", startOf("QJRejSprz.exe")}));
  // The failed write must leave the old record untouched, neither emptied nor partly rewritten,
  // since the add-on is started all the same.
  EXPECT_EQ(ReadFileText(parDll()), before);
}

TEST_F(AddonLaunchTest, GroupOfTheSalesRegisterStaysInTheNextAddonsRecord) {
  LaunchRecorder r;
  qj.AddonGroup = 10;
  RunAddon(AddonRole::SalesRegister, r.host());
  RunAddon(AddonRole::SalesRegister, r.host());  // clears the marker
  qj.PrintCode = 203;
  // Nothing resets qj.AddonGroup between the runs, so this record carries the 10 set for the sales
  // register next to the new print code 203.
  RunAddon(AddonRole::BalanceSheetFull, r.host());
  db::Dataset cdsDll;
  ASSERT_TRUE(LoadParDll(cdsDll, ParamFolderPath()));
  EXPECT_EQ(cdsDll.field("GrDOW").asInteger(), 10);
  EXPECT_EQ(cdsDll.field("NrWDR").asInteger(), 203);
}

// ---- the programs ----------------------------------------------------------------------------------------

TEST(AddonPrograms, EveryRoleHasAFileOfItsOwnAndThePrintCodesFindTheirRoles) {
  // One set collects the stems of the add-ons, the sibling programs and the declaration versions,
  // so a name shared between two of these groups fails just like a repeat within one.
  std::set<std::string> stems;
  for (const AddonProgram& p : AddonPrograms()) {
    // Looks each role up again by itself, so the table and AddonStem cannot drift apart.
    EXPECT_EQ(AddonStem(p.role), p.stem);
    EXPECT_TRUE(stems.insert(p.stem).second) << p.stem;
  }
  for (const SiblingProgramInfo& s : SiblingPrograms()) EXPECT_TRUE(stems.insert(s.stem).second) << s.stem;
  // The same versions that the rows of DeclarationChoiceTable start; a version added there belongs
  // here too, or a clash of its file name goes unnoticed.
  for (int version : {1, 2, 3, 4, 5, 6, 30, 31, 32, 33, 34, 35, 60, 61, 90, 120, 121, 122, 123, 124, 125})
    EXPECT_TRUE(stems.insert(DeclarationAddonStem(version)).second) << version;

  const std::pair<int, AddonRole> codes[] = {{202, AddonRole::Cit2},
                                             {203, AddonRole::BalanceSheetFull},
                                             {204, AddonRole::BalanceSheetBudgetUnit},
                                             {206, AddonRole::BalanceSheetSimplified},
                                             {211, AddonRole::BalanceSheetMicro},
                                             {214, AddonRole::BalanceSheetAnnex6},
                                             {217, AddonRole::BalanceSheetAnnex4}};
  for (const auto& [code, role] : codes) EXPECT_EQ(AddonRoleOfPrintCode(code), role) << code;
  // These codes must give an empty result. Among them are 207 and 208, which belong to the monthly
  // and quarterly VAT-7 declarations and not to an add-on role.
  for (int code : {0, 125, 205, 207, 208, 209, 210}) EXPECT_FALSE(AddonRoleOfPrintCode(code)) << code;
}

// ---- the declarations --------------------------------------------------------------------------------------

std::string Refusal(const std::string& name, int year) {
  // The year asked for is the new declaration and the year before it the last one served: 2020
  // gives "2019" in the first sentence and "2020" in the second.
  return "Aktualna wersja programu obsługuje deklarację " + name + " \rza rok : " + std::to_string(year - 1) +
         "  i lata wcześniejsze.\r\rNowa deklaracja za rok : " + std::to_string(year) +
         "\rbędzie dostępna po aktualizacji programu w terminie póżniejszym.";
}

TEST(DeclarationChoiceTable, EveryRow) {
  using O = DeclarationChoice::Outcome;
  // One call of the choice and its expected result. The choice is a plain function of these
  // inputs, so the test needs neither files nor a recorder.
  struct Row {
    Declaration d;
    bool quarterly;
    int year, month;
    O outcome;
    // The print code is compared in every row, refusals included; the version only where something
    // starts, so the 0 in the other rows is a filler.
    int printCode, version;
    const char* refusedName;  // the declaration named by a refusal
  };
  // Neighbouring rows sit on both sides of each change. In 2018 the month decides: monthly VAT-7
  // goes from version 4 in June to 5 in July, and the quarterly one from 33 in March to 34 in
  // September. For the other years shown the year alone settles the version.
  const Row rows[] = {
      {Declaration::Vat7, false, 2021, 1, O::Refused, 207, 0, "VAT-7"},
      {Declaration::Vat7, false, 2020, 6, O::Refused, 207, 0, "VAT-7"},
      {Declaration::Vat7, false, 2019, 12, O::Start, 207, 6, nullptr},
      {Declaration::Vat7, false, 2018, 12, O::Start, 207, 5, nullptr},
      {Declaration::Vat7, false, 2018, 7, O::Start, 207, 5, nullptr},
      {Declaration::Vat7, false, 2018, 6, O::Start, 207, 4, nullptr},
      {Declaration::Vat7, false, 2018, 1, O::Start, 207, 4, nullptr},
      {Declaration::Vat7, false, 2017, 9, O::Start, 207, 4, nullptr},
      {Declaration::Vat7, false, 2016, 3, O::Start, 207, 3, nullptr},
      {Declaration::Vat7, false, 2015, 3, O::Start, 207, 2, nullptr},
      {Declaration::Vat7, false, 2014, 3, O::Start, 207, 1, nullptr},
      {Declaration::Vat7, false, 2009, 3, O::Start, 207, 1, nullptr},
      {Declaration::Vat7, true, 2022, 3, O::Refused, 208, 0, "VAT-7K"},
      {Declaration::Vat7, true, 2020, 3, O::Refused, 208, 0, "VAT-7K"},
      {Declaration::Vat7, true, 2019, 3, O::Start, 208, 35, nullptr},
      {Declaration::Vat7, true, 2018, 9, O::Start, 208, 34, nullptr},
      {Declaration::Vat7, true, 2018, 3, O::Start, 208, 33, nullptr},
      {Declaration::Vat7, true, 2017, 3, O::Start, 208, 33, nullptr},
      {Declaration::Vat7, true, 2016, 3, O::Start, 208, 32, nullptr},
      {Declaration::Vat7, true, 2015, 3, O::Start, 208, 31, nullptr},
      {Declaration::Vat7, true, 2014, 3, O::Start, 208, 30, nullptr},
      {Declaration::VatUE, false, 2021, 1, O::Refused, 0, 0, "VAT-UE"},
      {Declaration::VatUE, true, 2020, 1, O::Start, 0, 61, nullptr},
      {Declaration::VatUE, false, 2018, 1, O::Start, 0, 61, nullptr},
      {Declaration::VatUE, false, 2017, 12, O::Start, 0, 60, nullptr},
      {Declaration::VatUE, false, 2012, 12, O::Start, 0, 60, nullptr},
      {Declaration::Vat27, false, 2021, 1, O::Refused, 0, 0, "VAT-27"},
      {Declaration::Vat27, false, 2020, 1, O::Start, 0, 90, nullptr},
      {Declaration::Vat27, false, 2017, 1, O::Start, 0, 90, nullptr},
      {Declaration::Vat27, false, 2016, 12, O::Nothing, 0, 0, nullptr},
      {Declaration::Cit8, false, 2023, 1, O::Refused, 202, 0, "CIT-8"},
      {Declaration::Cit8, true, 2020, 1, O::Refused, 202, 0, "CIT-8"},
      {Declaration::Cit8, false, 2019, 1, O::NoticeThenStart, 202, 125, nullptr},
      {Declaration::Cit8, false, 2018, 1, O::Start, 202, 125, nullptr},
      {Declaration::Cit8, false, 2017, 1, O::Start, 202, 124, nullptr},
      {Declaration::Cit8, false, 2016, 1, O::Start, 202, 123, nullptr},
      {Declaration::Cit8, false, 2015, 1, O::Start, 202, 122, nullptr},
      {Declaration::Cit8, false, 2014, 1, O::Start, 202, 121, nullptr},
      {Declaration::Cit8, false, 2013, 1, O::Start, 202, 120, nullptr},
      {Declaration::Cit8, false, 2008, 1, O::Start, 202, 120, nullptr},
  };
  for (const Row& r : rows) {
    // A "K" after the number of the declaration marks a quarterly row, so the trace of the
    // quarterly September row ends in "K 2018-9".
    SCOPED_TRACE(std::to_string(static_cast<int>(r.d)) + (r.quarterly ? "K " : " ") + std::to_string(r.year) + "-" +
                 std::to_string(r.month));
    // The function takes the quarterly flag last, while the row holds it before the year.
    const DeclarationChoice c = ChooseDeclarationAddon(r.d, r.year, r.month, r.quarterly);
    EXPECT_EQ(c.outcome, r.outcome);
    EXPECT_EQ(c.printCode, r.printCode);
    if (r.outcome == O::Start || r.outcome == O::NoticeThenStart) {
      EXPECT_EQ(c.version, r.version);
    }
    if (r.refusedName != nullptr) {
      EXPECT_EQ(c.text, Refusal(r.refusedName, r.year));
    }
    // The launcher shows the text to the user, so an ordinary start and a choice of nothing must
    // both leave it empty.
    if (r.outcome == O::Start || r.outcome == O::Nothing) {
      EXPECT_EQ(c.text, "");
    }
  }
  // The loop compares no text for NoticeThenStart, as that row names no refused declaration, so
  // the full notice is checked here.
  EXPECT_EQ(ChooseDeclarationAddon(Declaration::Cit8, 2019, 4, false).text,
            "Aktualna wersja programu obsługuje deklarację CIT-8 \rza rok : 2018  i lata wcześniejsze.\r\r"
            "Nowa deklaracja za rok : 2019\rbędzie dostępna po aktualizacji programu w terminie późniejszym.\r\r"
            "Program umożliwia wczytanie danych za rok : 2019\rtylko w celu roboczego sprawdzenia danych i wydruku "
            "deklaracji. ");
}

TEST_F(AddonLaunchTest, Cit8Of2019ShowsTheNoticeThenStartsVersion125) {
  touch("QJDekl125.dll");
  // Starts from the quarterly VAT-7 code, so finding 202 afterwards proves that the run set it.
  qj.PrintCode = 208;
  LaunchRecorder r;
  RunDeclarationAddon(Declaration::Cit8, r.host());
  // An ASSERT, because the lines below index both events and would read past the end if one were
  // missing.
  ASSERT_EQ(r.events.size(), 2u);
  // rfind with position 0 can only match at the start, which makes this a prefix check; the full
  // wording is compared in DeclarationChoiceTable.
  EXPECT_EQ(r.events[0].rfind("information Uwaga ! / Aktualna wersja programu obsługuje deklarację CIT-8", 0), 0u);
  EXPECT_EQ(r.events[1], startOf("QJDekl125.exe"));
  EXPECT_EQ(qj.PrintCode, 202);
  EXPECT_EQ(qj.DeclarationVersion, 125);
  db::Dataset cdsDll;
  ASSERT_TRUE(LoadParDll(cdsDll, ParamFolderPath()));
  // The record read after the run holds 202 and not the 208 set above, so the new code has to be
  // in qj before the record is last written.
  EXPECT_EQ(cdsDll.field("NrWDR").asInteger(), 202);
}

// None of the cases creates an add-on file, yet no missing-file warning is expected: a refusal or
// an empty choice ends before the launch protocol looks for one.
TEST_F(AddonLaunchTest, DeclarationsThatStartNothing) {
  struct Case {
    Declaration d;
    int year;
    std::vector<std::string> events;
  } cases[] = {
      {Declaration::Vat27, 2016, {}},
      {Declaration::VatUE, 2021, {"information Uwaga ! / " + Refusal("VAT-UE", 2021)}},
      {Declaration::Vat7, 2020, {"information Uwaga ! / " + Refusal("VAT-7", 2020)}},
  };
  for (const Case& c : cases) {
    // The year is held twice, as a number and as text, and both are set so that they agree.
    qj.CurrentYear = c.year;
    qj.YearText = std::to_string(c.year);
    // Removed for each case, so that finding the file below proves this run wrote it and not an
    // earlier one.
    sys::removeFile(parDll());
    LaunchRecorder r;
    RunDeclarationAddon(c.d, r.host());
    EXPECT_EQ(r.events, c.events) << c.year;
    EXPECT_FALSE(exists("Wywolaj.log"));
    EXPECT_TRUE(sys::fileExists(parDll()));  // the parameter file is written before the choice
  }
}

TEST_F(AddonLaunchTest, Vat7ByMonthAndQuarterlyVat) {
  qj.CurrentYear = 2018;
  qj.YearText = "2018";
  touch("QJDekl5.dll");
  touch("QJDekl34.dll");
  LaunchRecorder r;
  // July is the first month of version 5 in 2018; June would choose version 4 and look for a
  // different file.
  qj.CurrentMonth = 7;
  RunDeclarationAddon(Declaration::Vat7, r.host());
  EXPECT_EQ(qj.PrintCode, 207);
  EXPECT_EQ(qj.DeclarationVersion, 5);
  // Without this the second run would find the marker, delete it and start nothing.
  sys::removeFile(inProgramFolder("Wywolaj.log"));  // as the add-on does
  // The month stays 7, so only the quarterly flag moves the choice from version 5 to 34 and the
  // print code from 207 to 208.
  qj.QuarterlyVat = true;
  RunDeclarationAddon(Declaration::Vat7, r.host());
  EXPECT_EQ(qj.PrintCode, 208);
  EXPECT_EQ(qj.DeclarationVersion, 34);
  EXPECT_EQ(r.events, (std::vector<std::string>{startOf("QJDekl5.exe"), startOf("QJDekl34.exe")}));
}

// ---- the exchange-difference add-on ------------------------------------------------------------------------

TEST_F(AddonLaunchTest, ExchangeDifferencesAskFirstAndUseTheirOwnMarker) {
  const std::string question = "question Uwaga ! / Czy uruchomić moduł NBP - bankowe różnice kursowe ?";
  touch("QJNbp.dll");
  LaunchRecorder r;
  // The recorder answers yes unless told otherwise. A no must end the click before anything is
  // written, which the missing parameter file and marker below confirm although the add-on is in
  // place.
  r.answer = false;
  RunExchangeDifferenceAddon(r.host());
  EXPECT_EQ(r.events, std::vector<std::string>{question});
  EXPECT_FALSE(sys::fileExists(parDll()));
  EXPECT_FALSE(exists("Startprg.log"));

  r.answer = true;
  r.events.clear();
  RunExchangeDifferenceAddon(r.host());
  EXPECT_EQ(r.events, (std::vector<std::string>{question, startOf("QJNbp.exe")}));
  // This marker holds a fixed word, unlike Wywolaj.log with its folder path, and it also differs
  // from the "QJP.exe" that the sibling launcher writes into the same file.
  EXPECT_EQ(markerText("Startprg.log"), "QJP\r\n");
  EXPECT_FALSE(exists("Wywolaj.log"));
  // The file is back under its ".dll" name once the click is over, as in the general protocol.
  EXPECT_TRUE(exists("QJNbp.dll"));
  EXPECT_TRUE(sys::fileExists(parDll()));

  // The marker found at the next click is removed without a word, and nothing starts.
  r.events.clear();
  RunExchangeDifferenceAddon(r.host());
  EXPECT_EQ(r.events, std::vector<std::string>{question});
  EXPECT_FALSE(exists("Startprg.log"));
}

TEST_F(AddonLaunchTest, ExchangeDifferencesMissingAreNamedAtBothClicks) {
  const std::string question = "question Uwaga ! / Czy uruchomić moduł NBP - bankowe różnice kursowe ?";
  const std::string missing =
      "warning Uwaga ! / Brak dodatku : NBP - bankowe różnice kursowe\r\rProgram szukał pliku QJNbp.dll (lub "
      "QJNbp.exe)\rw folderze programu : " +
      qj.ProgramFolder +
      "\r\rDodatek jest osobnym programem: umieść jego plik w tym folderze\ri ponownie wybierz polecenie.";
  LaunchRecorder r;
  RunExchangeDifferenceAddon(r.host());
  EXPECT_EQ(markerText("Startprg.log"), "QJP\r\n");
  RunExchangeDifferenceAddon(r.host());
  EXPECT_FALSE(exists("Startprg.log"));
  // The question comes first at both clicks, even when a marker is waiting. The second click
  // removes the marker and still warns, because the add-on is absent.
  EXPECT_EQ(r.events, (std::vector<std::string>{question, missing, question, missing}));
}

// ---- the sibling programs ----------------------------------------------------------------------------------

TEST_F(AddonLaunchTest, SiblingProgramsOfTheAdministratorRefuseOtherOperators) {
  qj.OperatorSymbol = "01";
  const std::string head =
      "warning Uwaga ! / Opcja dostępna tylko dla Administratora.\r\rZakończ program i ponownie uruchom\rlogując "
      "się jako Administrator systemu - kod 00.\r\rPonownie uruchom ";
  // Each program is paired with the first thing the user sees. The first three are refused to
  // operator 01 before any question, while the other three reach their question.
  const std::pair<SiblingProgram, std::string> cases[] = {
      {SiblingProgram::Payroll, head + "dodatek QJ Płace."},
      {SiblingProgram::RevenueBook, head + "doddatek QJ KPiR."},
      {SiblingProgram::LumpSum, head + "dodatek QJ Ryczałt."},
      {SiblingProgram::Invoicing, "question Uwaga ! / Czy uruchomić program QJ Faktury ?"},
      {SiblingProgram::Warehouse, "question Uwaga ! / Czy uruchomić program QJ Magazyn ?"},
      {SiblingProgram::CashBook, "question Uwaga ! / Czy uruchomić program QJ Kasa ?"},
  };
  for (const auto& [program, first] : cases) {
    LaunchRecorder r;
    // Answering no stops the permitted programs at the question; a yes would add a warning about
    // the missing program and the comparison with a single event would fail.
    r.answer = false;
    LaunchSiblingProgram(program, r.host());
    EXPECT_EQ(r.events, std::vector<std::string>{first});
    EXPECT_FALSE(exists("Startprg.log"));
  }
}

TEST_F(AddonLaunchTest, SiblingProgramThroughItsMarker) {
  const std::string question = "question Uwaga ! / Czy uruchomić program QJ Płace ?";
  // The steps below build on each other: each click meets the marker and the files left by the one
  // before it.
  LaunchRecorder r;
  // Missing program: warned, the marker stays.
  LaunchSiblingProgram(SiblingProgram::Payroll, r.host());
  EXPECT_EQ(r.events,
            (std::vector<std::string>{
                question, "warning Uwaga ! / Błąd.\rBrak programu QJPlace.exe\r\rSkontaktuj się z autorem programu."}));
  // The marker stays although the program was not found, so the next click has to clear it first,
  // even with the program in place by then.
  EXPECT_EQ(markerText("Startprg.log"), "QJP.exe\r\n");

  // A marker left behind: removed with the warning, nothing starts.
  touch("QJPlace.exe");
  r.events.clear();
  LaunchSiblingProgram(SiblingProgram::Payroll, r.host());
  EXPECT_EQ(r.events, (std::vector<std::string>{
                          question,
                          "warning Uwaga ! / Błąd.\r\rProgram usunął zapis w pliku,\rktóry uniemożliwiał uruchomienie "
                          "QJ Płace.\r\rBłędny zapis mógł powstać po nieprawidłowym zakończeniu \rpoprzednich "
                          "uruchomień innych modułów. \r\rPonownie uruchom dodatek QJ Płace."}));
  EXPECT_FALSE(exists("Startprg.log"));

  // Started with the marker naming this program.
  r.events.clear();
  LaunchSiblingProgram(SiblingProgram::Payroll, r.host());
  // A sibling lies in the folder as an ".exe" and is started under that name, without the renaming
  // that the add-ons go through.
  EXPECT_EQ(r.events, (std::vector<std::string>{question, startOf("QJPlace.exe")}));
  EXPECT_EQ(markerText("Startprg.log"), "QJP.exe\r\n");

  // A program that does not start leaves no marker behind.
  sys::removeFile(inProgramFolder("Startprg.log"));
  // The marker of the successful start has just been deleted; had it stayed, this click would end
  // with the marker warning and never reach the failing start.
  r.events.clear();
  r.startResult = false;
  LaunchSiblingProgram(SiblingProgram::Payroll, r.host());
  // Only the last event is compared, since the question and the attempted start come before it.
  EXPECT_EQ(r.events.back(),
            "warning Uwaga ! / Błąd.\rNie można uruchomić programu QJ Płace.\r\rSkontaktuj się z autorem programu.");
  EXPECT_FALSE(exists("Startprg.log"));
}

TEST_F(AddonLaunchTest, CashProgramStartsWithoutAMarker) {
  const std::string question = "question Uwaga ! / Czy uruchomić program QJ Kasa ?";
  LaunchRecorder r;
  // No file of the program exists yet, so a yes leads to the warning. Unlike the Payroll case, no
  // marker is left behind.
  LaunchSiblingProgram(SiblingProgram::CashBook, r.host());
  EXPECT_EQ(r.events,
            (std::vector<std::string>{
                question, "warning Uwaga ! / Błąd.\rBrak programu QJ Kasa.\r\rSkontaktuj się z autorem programu."}));
  EXPECT_FALSE(exists("Startprg.log"));

  touch("QJKasa.exe");
  touch("Startprg.log");  // another program's marker is none of its business
  r.events.clear();
  LaunchSiblingProgram(SiblingProgram::CashBook, r.host());
  EXPECT_EQ(r.events, (std::vector<std::string>{question, startOf("QJKasa.exe")}));
  // The foreign marker neither blocks the start nor gets removed, whereas the Payroll launch above
  // stops at one and deletes it.
  EXPECT_TRUE(exists("Startprg.log"));
}

}  // namespace
