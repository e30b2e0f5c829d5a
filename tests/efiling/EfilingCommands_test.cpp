// The e-statement commands on the annex 1 workbench, real widgets and table files under the scripted host, the
// commands run through the shell's command table as the window's buttons run them: the statement written,
// validated against its schema and shown on the XML tab; the P_3 question and the P_3 state kept after a stop;
// the overwrite question answered No leaving the file as it was; a folder that cannot be written reported with
// no report of success; the signing question opening the ministry's application only on Yes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <filesystem>

#include "../annexes/AnnexWindowYear.h"
#include "AnnexesCommands.h"
#include "CompanyYear.h"
#include "EfilingCommands.h"
#include "ParDll.h"
#include "QJ_Bil_Inne_Z1.h"
#include "QJ_DM.h"
#include "QJ_Linki.h"
#include "ShellEntryPoints.h"
#include "StatementCommands.h"
#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "XmlSchema.h"
#include "db/table.h"
#include "qjTyp.h"
#include "sys/files.h"
#include "sys/paths.h"
#include "ui/scripthost.h"

namespace {

namespace s = ui::script;
namespace fs = std::filesystem;

// Drives the annex 1 window with scripted steps and checks what the run leaves in files, tables
// and widgets. The fixture writes the tables and company data the window reads; a test replaces
// some of them before Play, which opens the window through the shell's command table and walks the
// steps. Play returns the host's account of the run, an empty string when all went as scripted,
// and keeps the recorded lines in `shown`. The helpers ahead of the tests build script items, so a
// create step is followed by the prompts it must raise, in order. The settings in qj are shared by
// the window and the tests.
const AnnexDef& Z1 = AnnexInneZ1();
// Put together from the fixture's own data: the symbol FIRMA and the period 2019-01-01 to
// 2019-12-31 with its dashes dropped. Changing the symbol in SetUp or the period in WriteParDll
// means changing this name too.
const std::string FileName = "INNE_Z1_FIRMA_20190101_20191231.xml";

// The temporary folder is a member and gtest builds a new fixture for each test, so the year is
// laid down afresh every time and a table changed by one test does not reach the next.
class EStatementCommands : public testing::Test, public uitest::WithApplication {
 protected:
  void SetUp() override {
    // The company name carries an ampersand: copied raw into the file it would make the XML
    // unreadable, and the schema check would report it.
    annextest::LoadWorkbenchYear(dir.path(), "FIRMA", "Żuraw & Syn");
    RegisterEfilingCommands();
    WriteParDll();
    annextest::WriteFormulaRows(Z1, {});
    // PKD and every text that annex 1 requires are filled in, so a test that only wants a written
    // file needs no further input. MetodaWycen mixes markup characters with Polish letters, to be
    // looked for in the written bytes.
    WriteIntroduction({{"PKD", "6201Z"},
                       {"KRS", "0000123456"},
                       {"MetRozlPolacz", "Metoda nabycia"},
                       {"MetodaWycen", "Wycena & <koszt> > zero, żółć"},
                       {"UstWynFinans", "Wynik porównawczy"},
                       {"SposSporzSpraw", "Sprawozdanie"},
                       {"POolitRach", "Bez zmian"},
                       {"DodInfo", "Zatrudnienie: 3 osoby"}});
  }
  // Undoes the registration made in SetUp; the command table lies outside the fixture and would
  // outlive it.
  void TearDown() override { shell::clearCommands(); }

  std::string Year() const { return qj.DataRoot + "FIRMA/2019"; }
  // Spelled out here instead of taken from StatementPath, so if the program starts to write
  // elsewhere, the tests find no file and fail.
  std::string Folder() const { return ParamFolderPath() + "/eSprawozdania"; }
  std::string Statement() const { return Folder() + "/" + FileName; }

  // The company data the e-statement's schema requires, beside what the workbench reads; `changes` replace some.
  void WriteParDll(const std::vector<std::pair<const char*, db::Value>>& changes = {}) {
    // Rodzplat "0" gives the report caption ending in "Osoba Niefizyczna", which Report() expects.
    // Nrlok has no value here, as a flat number is optional.
    std::vector<std::pair<const char*, db::Value>> values = {{"WOJEWU", "MAZOWIECKIE"},
                                                             {"POWIATU", "Warszawa"},
                                                             {"Gmina", "Warszawa"},
                                                             {"Miejsc", "Warszawa"},
                                                             {"Ulica", "Prosta"},
                                                             {"Nrdom", "5"},
                                                             {"KODP", "00-950"},
                                                             {"POCZTAU", "Warszawa"},
                                                             {"Rodzplat", "0"}};
    // The changes go behind the defaults, so a replaced field stands in the list twice, for
    // instance KODP as "00-950" and then as "__-___". The replacement rests on the later pair
    // winning, so keep this order.
    values.insert(values.end(), changes.begin(), changes.end());
    annextest::WriteWorkbenchParDll("2019-01-01", "2019-12-31", values);
  }

  // Fields that are not named keep what SetUp stored. The failed-check test passes only PKD and
  // CzasOgranicz, and its last warning still lists just the two texts it cleared itself.
  void WriteIntroduction(const std::vector<std::pair<const char*, db::Value>>& values) {
    annextest::WriteIntroductionRow(Z1, values);
  }

  // Reads through a table object of its own, so it gives what has been saved and not what the open
  // form holds. That lets a step check the saving while the window is still open.
  db::Value Stored(const char* field) {
    db::Table m(Year(), Z1.introductionLayout.fileName);
    m.open();
    return m.field(field);
  }

  std::string Play(s::Items items) {
    DataModuleScope dm;
    ui::ScriptHost script(std::move(items));
    // Has to be in place before the command runs, because the window and its prompts are played by
    // this host.
    ui::HostScope scope(script);
    shell::run(cmd::ShowTOBilansInneZal1, nullptr);
    // Copied out because the host ends with this call. A second Play in the same test replaces the
    // lines of the first.
    shown = script.shown();
    return script.finish();
  }

  TempFolder dir;
  std::vector<std::string> shown;
};

// A cast to a reference throws std::bad_cast when another dialog is in front, so a step meant for
// this window cannot quietly work on a wrong one.
TOBilansInneZal1& Form(QDialog& d) { return dynamic_cast<TOBilansInneZal1&>(d); }

// "Utwórz *.XML" as its button runs it (the button itself waits for "&RZiS").
s::Item Create() {
  // An empty string tells the host that the step succeeded. The prompts raised by the click are
  // met by the items that follow this one in the script.
  return s::run("Utwórz *.XML", [](QDialog& d) {
    Form(d).UtworzBtnClick();
    return std::string();
  });
}

s::Item Expect(std::string what, std::function<bool(TOBilansInneZal1&)> condition) {
  // `what` is both the name of the step and the text of its failure. It and the condition are
  // captured by value, since the step runs long after this helper has returned.
  return s::run(what, [what, condition](QDialog& d) { return condition(Form(d)) ? std::string() : what; });
}

s::Item Report() {
  return s::info("Utworzono plik dla podmiotów INNE - Zał.1 -Osoba Niefizyczna",
                 ReportText(ParamFolderPath(), FileName));
}

s::Item Overwrite(bool yes) {
  // `yes` is the answer the script gives, while the caption and the text are what it expects to be
  // asked.
  return s::ask(ui::Icon::Warning, "Uwaga - nadpisanie pliku !", OverwriteText(ParamFolderPath(), FileName), yes);
}

}  // namespace

TEST_F(EStatementCommands, WritesAStatementThatValidatesAndShowsItOnTheXmlTab) {
  // The name is program-wide state, so it is emptied first; the value found after the run can then
  // only come from this run.
  XmlFileNameZ1.clear();
  // The label is checked as hidden before the create step, otherwise finding it visible afterwards
  // would prove nothing. Index 3 of PageControl1 is the XML tab.
  EXPECT_EQ(Play({s::window("TOBilansInneZal1",
                            {s::hidden("cxLabelNazwaPliku"), Create(), Report(), s::check("PageControl1", "3"),
                             s::focused("cxMemo1"), s::visible("cxLabelNazwaPliku"),
                             s::check("cxLabelNazwaPliku", "Nazwa pliku :  " + FileName),
                             Expect("the file's text in the memo",
                                    [this](TOBilansInneZal1& f) {
                                      std::string text;
                                      for (const std::string& l : sys::readLines(Statement(), sys::Encoding::Utf8))
                                        text += (text.empty() ? "" : "\n") + l;
                                      // The lines are joined with a bare line feed because
                                      // toPlainText returns that, whatever line ends the file has.
                                      // Without the second condition an empty file and an empty
                                      // memo would count as a match.
                                      return f.cxMemo1->toPlainText().toStdString() == text && !text.empty();
                                    }),
                             s::click("cxZakonczBtn")})}),
            "");
  EXPECT_EQ(XmlFileNameZ1, FileName);
  // An assertion and not an expectation: without the tool there is no validation result worth
  // reading, so the test ends here.
  ASSERT_TRUE(XmllintAvailable()) << "xmllint is not installed (scripts/setup installs it)";
  EXPECT_EQ(SchemaErrors(Statement(), SchemaFolder("eSprawozdania_v1-2"), "JednostkaInnaWZlotych(1)_v1-2.xsd"), "");
  const std::string xml = sys::readFileBytes(Statement());
  // Searched in the raw bytes, because a parser would turn the entities back into characters and
  // hide a missing escape.
  EXPECT_NE(xml.find("Wycena &amp; &lt;koszt&gt; &gt; zero, żółć"), std::string::npos);
  EXPECT_NE(xml.find("<ns7:KodPKD>6201Z</ns7:KodPKD>"), std::string::npos);
  // The statement must be the only entry, so a temporary copy left beside it would fail here.
  EXPECT_EQ(sys::listFolder(Folder()), std::vector<std::string>{FileName});
}

// The company's values by the rules every file's check uses: a NIP the schemas refuse and a post code left as its
// mask stop "Utwórz *.XML" with one warning naming both boxes, and nothing is written; with them mended, a street
// and a flat number of blanks are left out as empty ones, and the statement validates and is reported.
TEST_F(EStatementCommands, TheCompanysValuesAreNamedByTheirBoxesAndBlankOptionalOnesLeftOut) {
  const std::string address = " :\r   Firma -> OBSŁUGA FIRMY -> Edytuj -> Dane adresowe\r";
  // A post code left as its mask is not an empty string, yet it counts as missing: the warning
  // names its box without a refused value, unlike the NIP, whose value is quoted.
  WriteParDll({{"KODP", "__-___"}, {"Ulica", "   "}, {"Nrlok", "   "}});
  // The NIP as the shell holds it once the window is open.
  EXPECT_EQ(Play({s::window("TOBilansInneZal1",
                            {s::run("NIP the schemas refuse",
                                    [](QDialog&) {
                                      // Ten digits that are not all zeros get past the identifier
                                      // check, so this NIP is stopped only with the company data,
                                      // in the same warning as the post code.
                                      qj.NipDigits = "0123456789";
                                      return std::string();
                                    }),
                             Create(),
                             s::warning("UWAGA BŁĄD", "Brak lub błąd w danych firmy :\r"
                                                      "- \"NIP\" (błędna wartość \"0123456789\")" +
                                                          address + "- \"Poczta\" (kod pocztowy)" + address +
                                                          "\rPlik *.XML bez tych danych nie zostanie przyjęty.\r\r"
                                                          "- Zakończ procedurę\r- Uzupełnij wymienione pola"),
                             s::hidden("cxLabelNazwaPliku"), s::click("cxZakonczBtn")})}),
            "");
  EXPECT_FALSE(fs::exists(Statement()));
  // Only the post code is mended here. The NIP set in the first run is not put back, so the report
  // can be reached only if opening the window loads the company's own again.
  WriteParDll({{"Ulica", "   "}, {"Nrlok", "   "}});
  EXPECT_EQ(Play({s::window("TOBilansInneZal1", {Create(), Report(), s::click("cxZakonczBtn")})}), "");
  ASSERT_TRUE(XmllintAvailable()) << "xmllint is not installed (scripts/setup installs it)";
  EXPECT_EQ(SchemaErrors(Statement(), SchemaFolder("eSprawozdania_v1-2"), "JednostkaInnaWZlotych(1)_v1-2.xsd"), "");
  const std::string xml = sys::readFileBytes(Statement());
  // The names are searched with the colon and the closing bracket, which finds a tag under any
  // namespace prefix. The house number found below shows that the address itself was written, so
  // the two absences mean something.
  EXPECT_EQ(xml.find(":Ulica>"), std::string::npos);
  EXPECT_EQ(xml.find(":NrLokalu>"), std::string::npos);
  EXPECT_NE(xml.find(":NrDomu>5</"), std::string::npos);
}

TEST_F(EStatementCommands, AFailedCheckStopsAfterTheLimitedPeriodWasSaved) {
  // The tick starts cleared, so the 1 read back later can only have been saved by the create step.
  WriteIntroduction({{"PKD", "00000"}, {"CzasOgranicz", 0}});
  EXPECT_EQ(Play({s::window(
                "TOBilansInneZal1",
                {s::click("GroupP2"), s::set("CzasOgranicz", "1"), s::set("DataOd", "2019-03-01"),
                 s::set("PageControl1", "2"), Create(),
                 s::warning("UWAGA BŁĄD",
                            "Brak lub niepoprawny symbol PKD.\r\rW zakładce 1 Informacje dodatkowe\r"
                            "wprowadź symbol PKD (5 zn). \roraz wprowadz informacje dodatkowe."),
                 s::check("PageControl1", "0"), s::focused("PKD"), s::hidden("cxLabelNazwaPliku"),
                 Expect("saved before the check",
                        [this](TOBilansInneZal1&) {
                          // The script changed DataOd alone; the end date saved with it is the
                          // last day of the statement period.
                          return Stored("CzasOgranicz").asInteger() == 1 &&
                                 Stored("DataOdOgr").asString() == "2019-03-01" &&
                                 Stored("DataDoOgr").asString() == "2019-12-31";
                        }),
                 // A NIP of nine digits: the close button, the tab as it was.
                 s::set("PKD", "6201Z"), s::set("PageControl1", "1"),
                 s::run("NIP of nine",
                        [](QDialog&) {
                          // One digit short. It is set while the window is open, between two runs
                          // of the command, so only the second run meets it.
                          qj.NipDigits = "525123456";
                          return std::string();
                        }),
                 Create(),
                 s::warning("UWAGA BŁAD",
                            "Błędny NIP\r\r- Zakończ procedurę\r- Zmień ustawienia w zakładce <Firma>\r- "
                            "<Edytuj> -> <Dane adresowe>"),
                 s::check("PageControl1", "1"), s::focused("cxZakonczBtn"),
                 s::run("NIP of ten",
                        [](QDialog&) {
                          // With ten digits the identifier check passes, and the next run gets as
                          // far as the required texts.
                          qj.NipDigits = "5251234567";
                          return std::string();
                        }),
                 // The first empty required text, its section opened.
                 s::set("PageControl1", "0"), s::click("GroupP7"), s::set("UstWynFinans", ""), s::set("POolitRach", ""),
                 s::click("GroupP7"), s::hidden("UstWynFinans"), s::set("PageControl1", "2"), Create(),
                 s::warning("UWAGA BŁĄD - pole wymagane",
                            "Dodatkowe informacje i objaśnienia. \r\rPole nie może być puste.\rPuste pole : P_7B - "
                            "Ustalenie wyniku finansowego\rPuste są też pola : P_7D\r- wpisz treść.\r- uruchom "
                            "ponownie < Utwórz *.XML >"),
                 s::check("PageControl1", "0"), s::visible("UstWynFinans"), s::focused("UstWynFinans"),
                 s::click("cxZakonczBtn")})}),
            "");
  // Three stops in one window, each at a later check than the one before, and still no file.
  EXPECT_FALSE(fs::exists(Statement()));
}

TEST_F(EStatementCommands, TheLimitedPeriodShownDayFirstIsSavedYearFirst) {
  // The three settings belong together: the print date is written day first with dots, just as the
  // window is then expected to show its dates.
  qj.DateYearFirst = false;
  qj.DateSeparatorText = ".";
  qj.PrintDate = "15.03.2020";
  // The empty PKD ends the run at a check, which is enough here, since the period has been saved
  // by then.
  WriteIntroduction({{"PKD", ""}, {"CzasOgranicz", 0}});
  EXPECT_EQ(
      Play({s::window("TOBilansInneZal1", {s::click("GroupP2"), s::set("CzasOgranicz", "1"),
                                           s::check("DataOd", "01.01.2019"), s::set("DataDo", "30.11.2019"), Create(),
                                           s::containing(s::warning("UWAGA BŁĄD", "Brak lub niepoprawny symbol PKD.")),
                                           s::click("cxZakonczBtn")})}),
      "");
  // DataOd was left as shown, 01.01.2019, and DataDo was typed as 30.11.2019; both are stored
  // turned round, which is the form the statement's dates have.
  EXPECT_EQ(Stored("DataOdOgr").asString(), "2019-01-01");
  EXPECT_EQ(Stored("DataDoOgr").asString(), "2019-11-30");
}

TEST_F(EStatementCommands, ALimitedPeriodOfTheWholeStatementPeriodIsQuestioned) {
  WriteIntroduction({{"CzasOgranicz", 1}, {"DataOdOgr", "2019-01-01"}, {"DataDoOgr", "2019-12-31"}});
  // Yes means that the user wants to change the period, so the command stops at its section and
  // writes nothing: the second create step meets no overwrite question. No accepts the period, and
  // the same run goes on to the report.
  EXPECT_EQ(
      Play({s::window(
          "TOBilansInneZal1",
          {s::set("PageControl1", "2"), Create(), s::ask(ui::Icon::Warning, "Uwaga !", LimitedPeriodText(), true),
           s::check("PageControl1", "0"), s::visible("CzasOgranicz"), s::focused("CzasOgranicz"), Create(),
           s::ask(ui::Icon::Warning, "Uwaga !", LimitedPeriodText(), false), Report(), s::click("cxZakonczBtn")})}),
      "");
  // Neither answer clears the tick; Yes only leads the user to the box.
  EXPECT_EQ(Stored("CzasOgranicz").asInteger(), 1);
  EXPECT_EQ(SchemaErrors(Statement(), SchemaFolder("eSprawozdania_v1-2"), "JednostkaInnaWZlotych(1)_v1-2.xsd"), "");
  EXPECT_NE(sys::readFileBytes(Statement()).find("<ns0:P_2>"), std::string::npos);
}

TEST_F(EStatementCommands, AnExistingFileIsLeftAsItWasWhenTheUserSaysNo) {
  fs::create_directories(Folder());
  const std::string old = "<wyslany/>\r\n";
  sys::writeFileBytes(Statement(), old);
  // Set back by an hour, so that even a rewrite with the same bytes would show, also where the
  // file system keeps coarse times.
  const auto modified = fs::last_write_time(Statement()) - std::chrono::hours(1);
  fs::last_write_time(Statement(), modified);
  // After No the window still names the file but turns to the first tab. The script starts from
  // tab 1 so that this move can be seen. The question comes again at the next attempt, and Yes
  // then replaces the file.
  EXPECT_EQ(Play({s::window("TOBilansInneZal1",
                            {s::set("PageControl1", "1"), Create(), Overwrite(false), s::check("PageControl1", "0"),
                             s::check("cxLabelNazwaPliku", "Nazwa pliku :  " + FileName),
                             Expect("untouched",
                                    [&](TOBilansInneZal1&) {
                                      return sys::readFileBytes(Statement()) == old &&
                                             fs::last_write_time(Statement()) == modified;
                                    }),
                             Create(), Overwrite(true), Report(), s::click("cxZakonczBtn")})}),
            "");
  EXPECT_NE(sys::readFileBytes(Statement()), old);
}

TEST_F(EStatementCommands, AFolderThatCannotBeWrittenIsReportedAndTheOldFileStays) {
  fs::create_directories(Folder());
  const std::string old = "<wyslany/>\r\n";
  sys::writeFileBytes(Statement(), old);
  // A read-only folder; root, whom its mode does not stop, meets a folder where the file's temporary copy would
  // be made instead, which refuses the file all the same.
  if (geteuid() == 0) fs::create_directory(Statement() + ".tmp");
  else chmod(Folder().c_str(), 0555);
  // The user agrees to the overwrite before the write is tried, so the failure comes after a Yes.
  // No report item stands in the script, and one raised by the command would break the run.
  EXPECT_EQ(Play({s::window("TOBilansInneZal1",
                            {Create(), Overwrite(true),
                             s::warning("Uwaga !", "Nie można zapisać pliku " + FileName +
                                                       ".\r\rPlik *.XML nie został utworzony.\rPoprzedni plik o tej "
                                                       "nazwie, jeżeli był, pozostał bez zmian."),
                             s::check("PageControl1", "0"), s::click("cxZakonczBtn")})}),
            "");
  // The mode is restored before anything else, since entries of a read-only folder cannot be
  // removed. Removing a ".tmp" that was never made does no harm, and afterwards the listing below
  // is the same for root and for other users.
  chmod(Folder().c_str(), 0755);
  fs::remove(Statement() + ".tmp");
  EXPECT_EQ(sys::readFileBytes(Statement()), old);
  EXPECT_EQ(sys::listFolder(Folder()), std::vector<std::string>{FileName});
}

TEST_F(EStatementCommands, SigningOpensTheMinistrysApplicationOnlyOnYes) {
  const auto sign = [](bool yes) {
    return std::vector<s::Item>{
        s::click("PodpiszBtn"),
        s::ask(ui::Icon::Warning, "Uwaga - podpisanie pliku Profilem Zaufanym!", SignText(ParamFolderPath()), yes)};
  };
  // The button is checked before any statement has been created in this window: signing does not
  // depend on the create command.
  s::Items steps = {s::check("PodpiszBtn", "&Podpisz *.XML   "), s::enabled("PodpiszBtn")};
  // No comes first and Yes second in the same window, so one recorded opening is expected from two
  // questions.
  for (bool yes : {false, true})
    for (s::Item& i : sign(yes)) steps.push_back(std::move(i));
  steps.push_back(s::click("cxZakonczBtn"));
  EXPECT_EQ(Play({s::window("TOBilansInneZal1", std::move(steps))}), "");
  std::vector<std::string> opened;
  // rfind with position 0 matches only at the start of the line, so a prompt that merely mentions
  // the word is not counted.
  for (const std::string& line : shown)
    if (line.rfind("shell-open ", 0) == 0) opened.push_back(line);
  EXPECT_EQ(opened, std::vector<std::string>{"shell-open \"https://e-sprawozdania.mf.gov.pl/ap/#/step2-start\""});
  // The address is written out in full, so a change in either constant shows up here.
  EXPECT_EQ(std::string(LinkHosts::EFilingApplication) + std::string(SignPath),
            "https://e-sprawozdania.mf.gov.pl/ap/#/step2-start");
}
