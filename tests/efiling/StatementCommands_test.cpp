// The e-statement commands without a window: the file names, the checks of each annex as tables of cases, the
// order of the steps of "Utwórz *.XML" over a recording window side (what is saved, asked, shown and written,
// and what is not after a stop), and the writer chosen by the annex number, compared with the golden statements.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "AnnexPositions.h"
#include "AnnexStatements.h"
#include "StatementCommands.h"
#include "StatementInput.h"
#include "TempFolder.h"
#include "sys/files.h"

namespace fs = std::filesystem;

namespace {

// A complete input of the annex: every check passes.
StatementCommandInput Valid(int annex) {
  // The tests spoil one or two fields of this input, so whatever stop they get comes from the
  // field they changed.
  StatementCommandInput in;
  in.annex = annex;
  in.ParamFolder = "/dane/FK/-PARAM-";
  in.CompanySymbol = "ABC";
  in.DateFrom = "2019-01-01";
  in.DateTo = "2019-12-31";
  in.NipDigits = "5250001009";
  // "0" makes the company a legal person; annex 4 then checks the KRS, and with "1" it checks the
  // NIP instead.
  in.cdsDll = {{"Rodzplat", db::Value("0")},
               {"NAZWAU", db::Value("Przykładowa Sp. z o.o.")},
               {"WOJEWU", db::Value("MAZOWIECKIE")},
               {"POWIATU", db::Value("Warszawa")},
               {"Gmina", db::Value("Warszawa")},
               {"Miejsc", db::Value("Warszawa")},
               {"Nrdom", db::Value("1")},
               {"KODP", db::Value("00-001")},
               {"POCZTAU", db::Value("Warszawa")}};
  // PKD and KRS are both filled although an annex checks only one of them. CzasOgranicz is 0, so
  // the question about the limited period is not raised.
  in.notes = {{"PKD", db::Value("6201Z")},
              {"KRS", db::Value("0000123456")},
              {"CzasOgranicz", db::Value(0)},
              {"RZiS_v", db::Value(0)}};
  // The fields come from the annex's own rules, so a text added to them is filled here without a
  // change.
  for (const RequiredText& r : StatementRulesOf(annex).requiredTexts) in.notes.set(r.field, db::Value("Opis"));
  // Agrees with RZiS_v above; a difference between the two would stop the run before any other
  // check.
  in.storedVariant = 0;
  return in;
}

std::optional<StatementFocus> FocusOf(const std::optional<StatementStop>& s) {
  // Cuts a stop down to the place it points to, so that a table of cases can say "passes" with
  // nullopt.
  return s ? std::optional<StatementFocus>(s->focus) : std::nullopt;
}

}  // namespace

TEST(StatementCommands, FileNamesAndReportCaptionsPerAnnex) {
  // Annexes 1 and 4 have one caption for a legal person and another for a natural person; annexes
  // 5 and 6 give the same caption for both, so their texts are repeated.
  const std::tuple<int, const char*, const char*, const char*> cases[] = {
      {1, "INNE_Z1_ABC_20190101_20191231.xml", "Utworzono plik dla podmiotów INNE - Zał.1 -Osoba Niefizyczna",
       "Utworzono plik dla podmiotów INNE - Zał.1 -Osoba Fizyczna"},
      {4, "MIKRO_Z4_ABC_20190101_20191231.xml", "Utworzono plik dla podmiotów MIKRO - Zał.4 -Osoba Niefizyczna",
       "Utworzono plik dla podmiotów MIKRO - Zał.4 -Osoba Fizyczna"},
      {5, "MALE_Z5_ABC_20190101_20191231.xml", "Utworzono plik dla podmiotów - MAŁE",
       "Utworzono plik dla podmiotów - MAŁE"},
      {6, "OP_Z6_ABC_20190101_20191231.xml", "Utworzono plik dla podmiotów - Organizacje Pozarządowe",
       "Utworzono plik dla podmiotów - Organizacje Pozarządowe"},
  };
  for (const auto& [annex, name, legal, natural] : cases) {
    const StatementRules& r = StatementRulesOf(annex);
    EXPECT_EQ(StatementFileName(r, "ABC", "2019-01-01", "2019-12-31"), name);
    EXPECT_EQ(StatementReportCaption(r, "0"), legal);
    EXPECT_EQ(StatementReportCaption(r, "1"), natural);
  }
  // The path is only put together as text, so the folder need not exist.
  EXPECT_EQ(StatementPath("/dane/FK/-PARAM-", "X.xml"), "/dane/FK/-PARAM-/eSprawozdania/X.xml");
}

TEST(StatementCommands, IdentifierChecksStopAtTheAnnexsFirstFault) {
  // `stop` is the place the focus must go to, or nullopt when the identifiers pass.
  struct Case {
    const char* what;
    int annex;
    const char* pkd;
    const char* nip;
    const char* krs;
    const char* rodzplat;
    std::optional<StatementFocus> stop;
  };
  using F = StatementFocus;
  // A PKD or KRS fault leads to its box in the window. A NIP fault leads to the close button,
  // because the number is mended elsewhere, in the company's address data. The empty PKD with an
  // empty NIP shows that annex 1 looks at the PKD first.
  const Case cases[] = {
      {"annex 1 default PKD", 1, "00000", "5250001009", "", "0", F::PKD},
      {"annex 1 empty PKD before a bad NIP", 1, "", "", "", "0", F::PKD},
      {"annex 1 NIP of nine", 1, "6201Z", "525000100", "", "0", F::CloseButton},
      {"annex 1 NIP of eleven", 1, "6201Z", "52500010091", "", "0", F::CloseButton},
      {"annex 1 empty NIP", 1, "6201Z", "", "", "0", F::CloseButton},
      {"annex 1 NIP of zeros", 1, "6201Z", "0000000000", "", "0", F::CloseButton},
      {"annex 1 needs no KRS", 1, "6201Z", "5250001009", "", "0", std::nullopt},
      {"annex 4 legal person: KRS even with a valid NIP", 4, "", "5250001009", "0000000000", "0", F::KRS},
      {"annex 4 legal person: empty KRS", 4, "", "5250001009", "", "0", F::KRS},
      {"annex 4 natural person: bad NIP whatever the KRS", 4, "", "52500", "0000123456", "1", F::CloseButton},
      {"annex 4 natural person: KRS not needed", 4, "", "5250001009", "0000000000", "1", std::nullopt},
      {"annex 5 KRS of zeros", 5, "", "5250001009", "0000000000", "0", F::KRS},
      {"annex 5 never checks the NIP", 5, "", "", "0000123456", "0", std::nullopt},
      {"annex 6 empty KRS", 6, "", "5250001009", "", "1", F::KRS},
      {"annex 6 never checks the NIP", 6, "", "123", "0000123456", "0", std::nullopt},
  };
  for (const Case& c : cases) {
    StatementCommandInput in = Valid(c.annex);
    in.notes.set("PKD", db::Value(c.pkd)).set("KRS", db::Value(c.krs));
    in.NipDigits = c.nip;
    in.cdsDll.set("Rodzplat", db::Value(c.rodzplat));
    // Called alone, without the other checks: a bad NIP passes here for annexes 5 and 6, but
    // CheckCompanyData refuses it later in a whole run.
    const auto stop = CheckIdentifiers(StatementRulesOf(c.annex), in);
    EXPECT_EQ(FocusOf(stop), c.stop) << c.what;
  }
  // The texts and captions as the user reads them.
  StatementCommandInput in = Valid(1);
  in.notes.set("PKD", db::Value("00000"));
  // The whole stop is compared, including its last member, the field name, which stays empty for
  // an identifier.
  EXPECT_EQ(*CheckIdentifiers(StatementRulesOf(1), in),
            (StatementStop{"UWAGA BŁĄD",
                           "Brak lub niepoprawny symbol PKD.\r\rW zakładce 1 Informacje dodatkowe\rwprowadź symbol PKD "
                           "(5 zn). \roraz wprowadz informacje dodatkowe.",
                           StatementFocus::PKD,
                           {}}));
  in = Valid(1);
  // Ten digits long and still refused, so the check is not one of length alone.
  in.NipDigits = "0000000000";
  EXPECT_EQ(*CheckIdentifiers(StatementRulesOf(1), in),
            (StatementStop{"UWAGA BŁAD",
                           "Błędny NIP\r\r- Zakończ procedurę\r- Zmień ustawienia w zakładce <Firma>\r- <Edytuj> -> "
                           "<Dane adresowe>",
                           StatementFocus::CloseButton,
                           {}}));
  in = Valid(5);
  in.notes.set("KRS", db::Value(""));
  EXPECT_EQ(CheckIdentifiers(StatementRulesOf(5), in)->text,
            "Brak lub niepoprawny symbol KRS.\r\rW zakładce 1 Informacje dodatkowe\rwprowadź symbol KRS (10 zn). "
            "\roraz wprowadz informacje dodatkowe.");
}

TEST(StatementCommands, RequiredTextsAreSearchedInTheAnnexsOrder) {
  // Returns the field of the stop, or "-" when there is none; an empty string would not tell a
  // missing stop from a stop without a field.
  const auto firstEmpty = [](int annex, std::initializer_list<const char*> empty, bool notesShown = true) {
    StatementCommandInput in = Valid(annex);
    for (const char* f : empty) in.notes.set(f, db::Value(""));
    in.notesShown = notesShown;
    const auto stop = CheckRequiredTexts(StatementRulesOf(annex), in);
    return stop ? stop->field : std::string("-");
  };
  // Two empty texts: the first in the table's order, whatever order they are named in here.
  EXPECT_EQ(firstEmpty(1, {"POolitRach", "MetodaWycen"}), "MetodaWycen");
  // MetRozlPolacz is named second here but stands before UstWynFinans in the rules of annex 1, so
  // it is the one reported.
  EXPECT_EQ(firstEmpty(1, {"UstWynFinans", "MetRozlPolacz"}), "MetRozlPolacz");
  EXPECT_EQ(firstEmpty(4, {"DodInfo", "ZasadyRach"}), "ZasadyRach");
  EXPECT_EQ(firstEmpty(5, {"SposSporzSpraw", "ZasadyUproszczen"}), "ZasadyUproszczen");
  EXPECT_EQ(firstEmpty(6, {"DodInfo", "ZasadyRachunk"}), "ZasadyRachunk");
  // Annex 6 has no UstWynFinans to fill.
  EXPECT_EQ(firstEmpty(6, {"UstWynFinans"}), "-");
  // DodInfo counts only while the window shows its section.
  EXPECT_EQ(firstEmpty(1, {"DodInfo"}, false), "-");
  // The same empty field as in the line above, now with its section shown, so only notesShown
  // makes the difference.
  EXPECT_EQ(firstEmpty(1, {"DodInfo"}, true), "DodInfo");
  // A text of blanks and line breaks is as empty as no text.
  StatementCommandInput in = Valid(4);
  // db::Value holds six characters here, none of them visible, and the field is reported like an
  // empty one.
  in.notes.set("MetodaWycen", db::Value("  \r\n "));
  const auto stop = CheckRequiredTexts(StatementRulesOf(4), in);
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->field, "MetodaWycen");
  EXPECT_EQ(stop->caption, "UWAGA BŁĄD - pole wymagane");
  // With a single empty text the line about further empty fields is left out. The symbol comes
  // from the rules of the annex: MetodaWycen is P_6A in annex 4 and P_7A in annex 1.
  EXPECT_EQ(stop->text,
            "Dodatkowe informacje i objaśnienia. \r\rPole nie może być puste.\rPuste pole : P_6A - Omówienie metod "
            "wyceny aktywów i pasywów (także amortyzacji)\r- wpisz treść.\r- uruchom ponownie < Utwórz *.XML >");
}

TEST(StatementCommands, TheRequiredTextMessageNamesTheFirstEmptyFieldAndTheOthers) {
  // Annex 1 with P_6B and P_7A..P_7D empty and the notes filled: one message names them all, the focus goes to the
  // first.
  StatementCommandInput in = Valid(1);
  // The five fields stand for P_6B, P_7A, P_7B, P_7C and P_7D in this order. DodInfo keeps its
  // text and must not appear in the message.
  for (const char* f : {"MetRozlPolacz", "MetodaWycen", "UstWynFinans", "SposSporzSpraw", "POolitRach"})
    in.notes.set(f, db::Value(""));
  const auto stop = CheckRequiredTexts(StatementRulesOf(1), in);
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->field, "MetRozlPolacz");
  // The first empty field is given with its symbol and full description, the remaining ones with
  // their symbols only, in the order of the rules.
  EXPECT_EQ(stop->text,
            "Dodatkowe informacje i objaśnienia. \r\rPole nie może być puste.\rPuste pole : P_6B - Wskazanie "
            "zastosowanej metody rozliczenia połączenia (nabycia, łączenia udziałów)\rPuste są też pola : P_7A, "
            "P_7B, P_7C, P_7D\r- wpisz treść.\r- uruchom ponownie < Utwórz *.XML >");
}

// The company's data by the same rules as every other file's (RequiredValues.h): each value emptied in turn, a
// post code left as its mask, a NIP the schemas refuse; one stop names every box to mend, with the value refused,
// before anything is written.
TEST(StatementCommands, CompanyDataTheSchemasRequireIsNamedWhenMissing) {
  // The way to the box, which the message repeats after every box it names.
  const std::string address = " :\r   Firma -> OBSŁUGA FIRMY -> Edytuj -> Dane adresowe\r";
  // Two kinds of fault are told apart. A value that counts as missing gives only the name of the
  // box: a blank, a name made up of &, ; and a quotation mark, the empty mask, a NIP of zeros. A
  // NIP with some content that is refused is quoted, as with "0123456789".
  const struct {
    const char* field;  // of the parameter record, or "NIP"
    const char* value;
    const char* box;  // the line that names the box, without the way to it
  } cases[] = {
      {"NAZWAU", " ", "- \"Nazwa pełna\""},
      {"NAZWAU", "&;\"", "- \"Nazwa pełna\""},
      {"WOJEWU", "", "- \"Województwo\""},
      {"POWIATU", "", "- \"Powiat\""},
      {"Gmina", "", "- \"Gmina\""},
      {"Nrdom", "", "- \"Dom\""},
      {"Miejsc", "", "- \"Miejscowość\""},
      {"KODP", "", "- \"Poczta\" (kod pocztowy)"},
      {"KODP", "__-___", "- \"Poczta\" (kod pocztowy)"},
      {"POCZTAU", "", "- \"Poczta\" (nazwa poczty)"},
      {"NIP", "", "- \"NIP\""},
      {"NIP", "0000000000", "- \"NIP\""},
      {"NIP", "0123456789", "- \"NIP\" (błędna wartość \"0123456789\")"},
      {"NIP", "525-000-10", "- \"NIP\" (błędna wartość \"525-000-10\")"},
      {"NIP", "525000100", "- \"NIP\" (błędna wartość \"525000100\")"},
  };
  // A complete input must pass, otherwise the single faults below would not be the cause of their
  // stops.
  EXPECT_FALSE(CheckCompanyData(Valid(5)));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " \"" + c.value + "\"");
    // Taken for annex 6, whose identifier check leaves the NIP alone; the company data are checked
    // by the same rules whatever the annex.
    StatementCommandInput in = Valid(6);
    // The NIP has a member of its own, apart from the parameter record.
    if (std::string(c.field) == "NIP") in.NipDigits = c.value;
    else in.cdsDll.set(c.field, db::Value(c.value));
    const auto stop = CheckCompanyData(in);
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->caption, "UWAGA BŁĄD");
    EXPECT_EQ(stop->focus, StatementFocus::CloseButton);
    // The heading depends on the kind of fault: "Brak lub błąd" when a refused value is quoted,
    // plain "Brak" when something is only missing.
    const bool refused = std::string(c.box).find("błędna") != std::string::npos;
    EXPECT_EQ(stop->text, std::string(refused ? "Brak lub błąd w danych firmy :" : "Brak w danych firmy :") + "\r" +
                              c.box + address +
                              "\rPlik *.XML bez tych danych nie zostanie przyjęty.\r\r- Zakończ procedurę\r"
                              "- Uzupełnij wymienione pola");
  }
  // Every box to mend in one stop, in the order of the file.
  StatementCommandInput in = Valid(1);
  in.NipDigits = "0000000000";
  in.cdsDll.set("NAZWAU", db::Value(""));
  in.cdsDll.set("KODP", db::Value("__-___"));
  const auto stop = CheckCompanyData(in);
  ASSERT_TRUE(stop);
  // Cut before "\rPlik", so only the heading and the list are compared. The list runs NIP, name,
  // post code although NAZWAU was emptied after the NIP and before KODP; no value is quoted, since
  // zeros count as missing.
  EXPECT_EQ(stop->text.substr(0, stop->text.find("\rPlik")), "Brak w danych firmy :\r- \"NIP\"" + address +
                                                                 "- \"Nazwa pełna\"" + address +
                                                                 "- \"Poczta\" (kod pocztowy)" + address);
}

TEST(StatementCommands, ResultsStoredForAnotherVariantAreRefused) {
  StatementCommandInput in = Valid(1);
  // The notes now ask for variant 1 while the stored results are those of variant 0. Without the
  // stop the statement would announce one variant and carry the amounts of the other.
  in.notes.set("RZiS_v", db::Value(1));
  const auto stop = CheckStoredVariant(StatementRulesOf(1), in);
  ASSERT_TRUE(stop);
  // The stop points to the profit and loss, where the results are stored, and not to a box in the
  // notes.
  EXPECT_EQ(stop->focus, StatementFocus::ProfitAndLoss);
  EXPECT_EQ(stop->caption, "Uwaga !");
  // Only the stored variant changes, and the same input passes.
  in.storedVariant = 1;
  EXPECT_FALSE(CheckStoredVariant(StatementRulesOf(1), in));
  // Annexes 4 and 5 file by the variant too; annex 6 has one.
  for (int annex : {4, 5}) {
    StatementCommandInput other = Valid(annex);
    other.notes.set("RZiS_v", db::Value(1));
    EXPECT_TRUE(CheckStoredVariant(StatementRulesOf(annex), other)) << annex;
  }
  StatementCommandInput op = Valid(6);
  // Annex 6 ignores a 1 left in RZiS_v.
  op.notes.set("RZiS_v", db::Value(1));
  EXPECT_FALSE(CheckStoredVariant(StatementRulesOf(6), op));
}

// ---- the steps --------------------------------------------------------------------------------------------

namespace {

// The window side as a list of what the command did, with the answers and the file system it is given.
class RecordingSide : public StatementCommandSide {
 public:
  // Handed out by Read as it stands; a test fills it before the run.
  StatementCommandInput input;
  std::vector<bool> answers;  // to the questions, in order
  bool exists = false;
  // Success without an error text unless a test replaces it.
  xml::XmlFileResult writeResult{true, {}};
  // Most tests compare the whole list, so a step that is added, left out or moved fails them.
  std::vector<std::string> log;

  void SaveLimitedPeriod() override {
    log.push_back("save P_3");
    // Noted for Read, which checks that the saving came first.
    saved = true;
  }
  StatementCommandInput Read() override {
    // The input must be read after the saving, since it contains the state of P_3 that the window
    // has just stored.
    EXPECT_TRUE(saved) << "read before the P_3 state was saved";
    return input;
  }
  // A stop without a field leaves a blank at the end of the entry, so the expected "stop UWAGA
  // BŁĄD " has to keep it.
  void Stop(const StatementStop& s) override { log.push_back("stop " + s.caption + " " + s.field); }
  void ShowLimitedPeriod() override { log.push_back("show P_3"); }
  void ShowFileName(const std::string& name) override { log.push_back("name " + name); }
  void ShowFirstTab() override { log.push_back("tab 0"); }
  xml::XmlFileResult Write(const std::string& name) override {
    // Nothing reaches the disk; the test decides the result beforehand.
    log.push_back("write " + name);
    return writeResult;
  }
  void ShowFile(const std::string& path) override { log.push_back("show " + path); }
  void Warning(std::string_view caption, std::string_view text) override {
    // Keeps the text as well as the caption, because the message about a failed write is built
    // from the error of the writer.
    log.push_back("warning " + std::string(caption) + " " + std::string(text));
  }
  void Information(std::string_view caption, std::string_view) override {
    // Only the caption is kept; the text of the report has a test of its own.
    log.push_back("info " + std::string(caption));
  }
  bool AskWarning(std::string_view caption, std::string_view) override {
    log.push_back("ask " + std::string(caption));
    EXPECT_FALSE(answers.empty()) << "unexpected question " << caption;
    // EXPECT_FALSE above does not end the function, and front() of an empty vector is undefined,
    // so an unexpected question is answered No here.
    if (answers.empty()) return false;
    const bool a = answers.front();
    // Each answer is used once, so a second question needs a second entry.
    answers.erase(answers.begin());
    return a;
  }
  bool FileExists(const std::string& path) override {
    // The expected path is fixed to the file of Valid(1), so this class serves runs of annex 1
    // only.
    EXPECT_EQ(path, "/dane/FK/-PARAM-/eSprawozdania/INNE_Z1_ABC_20190101_20191231.xml");
    return exists;
  }

 private:
  // Starts as false for every object, so each run needs a RecordingSide of its own.
  bool saved = false;
};

const std::string Name = "INNE_Z1_ABC_20190101_20191231.xml";
// Uses Name, which is defined above it; within one source file such constants are initialised in
// the order of their definitions.
const std::string Path = "/dane/FK/-PARAM-/eSprawozdania/" + Name;

}  // namespace

TEST(StatementCommandSteps, AWholeRunNamesWritesReportsAndShowsTheFile) {
  RecordingSide side;
  side.input = Valid(1);
  EXPECT_EQ(RunCreateStatement(side), StatementOutcome::Written);
  // The name is shown before the write, while the report and the file come after it. No question
  // appears, as the file does not exist and the period is not limited.
  EXPECT_EQ(side.log, (std::vector<std::string>{"save P_3", "name " + Name, "write " + Name,
                                                "info Utworzono plik dla podmiotów INNE - Zał.1 -Osoba Niefizyczna",
                                                "show " + Path}));
}

TEST(StatementCommandSteps, AFailedCheckStopsAfterThePeriodStateWasSaved) {
  RecordingSide side;
  side.input = Valid(1);
  // Two faults at once, a PKD and a text: the log must show one stop, that of the PKD.
  side.input.notes.set("PKD", db::Value("00000")).set("MetodaWycen", db::Value(""));
  EXPECT_EQ(RunCreateStatement(side), StatementOutcome::Stopped);
  EXPECT_EQ(side.log, (std::vector<std::string>{"save P_3", "stop UWAGA BŁĄD "}));

  RecordingSide texts;
  texts.input = Valid(1);
  texts.input.notes.set("MetodaWycen", db::Value("")).set("POolitRach", db::Value(""));
  EXPECT_EQ(RunCreateStatement(texts), StatementOutcome::Stopped);
  // The entry ends with the first empty field, MetodaWycen, although POolitRach is empty too.
  EXPECT_EQ(texts.log, (std::vector<std::string>{"save P_3", "stop UWAGA BŁĄD - pole wymagane MetodaWycen"}));

  // The variant comes first: nothing else is looked at with results of the other one.
  RecordingSide variant;
  variant.input = Valid(1);
  // The empty PKD would stop the run with the caption "UWAGA BŁĄD"; "Uwaga !" in the log shows
  // that the variant was checked before it.
  variant.input.notes.set("RZiS_v", db::Value(1)).set("PKD", db::Value(""));
  EXPECT_EQ(RunCreateStatement(variant), StatementOutcome::Stopped);
  EXPECT_EQ(variant.log, (std::vector<std::string>{"save P_3", "stop Uwaga ! "}));

  // The company data after the texts, before the file is named.
  RecordingSide company;
  company.input = Valid(1);
  company.input.cdsDll.set("KODP", db::Value(""));
  EXPECT_EQ(RunCreateStatement(company), StatementOutcome::Stopped);
  // No "name" entry follows, so a file that will not be written is not announced in the window.
  EXPECT_EQ(company.log, (std::vector<std::string>{"save P_3", "stop UWAGA BŁĄD "}));
}

TEST(StatementCommandSteps, ALimitedPeriodEqualToTheStatementPeriodIsQuestioned) {
  // Runs annex 1 with the period ticked and returns the log. With an empty list of answers, any
  // question fails the test inside AskWarning.
  const auto run = [](const char* from, const char* to, std::vector<bool> answers) {
    RecordingSide side;
    side.input = Valid(1);
    side.input.notes.set("CzasOgranicz", db::Value(1))
        .set("DataOdOgr", db::Value(from))
        .set("DataDoOgr", db::Value(to));
    side.answers = std::move(answers);
    RunCreateStatement(side);
    return side.log;
  };
  // Yes means "change the settings": the run ends by showing P_3, before the file is named.
  EXPECT_EQ(run("2019-01-01", "2019-12-31", {true}), (std::vector<std::string>{"save P_3", "ask Uwaga !", "show P_3"}));
  // No confirms the period, and the run goes on as if nothing had been asked.
  EXPECT_EQ(
      run("2019-01-01", "2019-12-31", {false}),
      (std::vector<std::string>{"save P_3", "ask Uwaga !", "name " + Name, "write " + Name,
                                "info Utworzono plik dla podmiotów INNE - Zał.1 -Osoba Niefizyczna", "show " + Path}));
  // One date differs in each pair, the start in the first and the end in the second; either is
  // enough to make the period a limited one. The five entries are save, name, write, info and
  // show, and a question would add a sixth.
  for (auto [from, to] : {std::pair{"2019-02-01", "2019-12-31"}, std::pair{"2019-01-01", "2019-11-30"}})
    EXPECT_EQ(run(from, to, {}).size(), 5u) << from << " " << to << ": no question";
  // Not ticked: the dates kept from an earlier run ask nothing.
  RecordingSide side;
  side.input = Valid(1);
  // The dates equal the statement period, but CzasOgranicz stays 0 from Valid(1), and the tick is
  // what counts. No answer is provided, so a question would fail.
  side.input.notes.set("DataOdOgr", db::Value("2019-01-01")).set("DataDoOgr", db::Value("2019-12-31"));
  EXPECT_EQ(RunCreateStatement(side), StatementOutcome::Written);
  EXPECT_EQ(LimitedPeriodText(),
            "Zaznaczono pole \rP_3 Wskazanie okresu objętego sprawozdaniem finansowym \rdotyczące czasu trwania "
            "działalności jednostki, jeżeli jest ograniczony.\r\rCzy chcesz zmienić te ustawienia ?\r    TAK - zmień "
            "zaznaczenie - uruchom ponownie < Utwórz *.XML >\r     NIE - ograniczony czas działalności - utwórz plik "
            "*XML");
}

TEST(StatementCommandSteps, AnExistingFileIsReplacedOnlyWhenTheUserAgrees) {
  RecordingSide no;
  no.input = Valid(1);
  no.exists = true;
  no.answers = {false};
  EXPECT_EQ(RunCreateStatement(no), StatementOutcome::Stopped);
  // The name is shown before the question is asked. After No the run turns to the first tab and
  // neither writes nor shows the file.
  EXPECT_EQ(no.log, (std::vector<std::string>{"save P_3", "name " + Name, "ask Uwaga - nadpisanie pliku !", "tab 0"}));
  RecordingSide yes;
  yes.input = Valid(1);
  yes.exists = true;
  yes.answers = {true};
  EXPECT_EQ(RunCreateStatement(yes), StatementOutcome::Written);
  // Entry 3 follows the saving, the name and the question, so the write comes straight after the
  // Yes.
  EXPECT_EQ(yes.log.at(3), "write " + Name);
}

TEST(StatementCommandSteps, AFileThatCouldNotBeWrittenIsNotReportedAsCreated) {
  RecordingSide side;
  side.input = Valid(1);
  // `written` is false and the error text is set; the command puts this text at the head of its
  // warning.
  side.writeResult = {false, "Nie można zapisać pliku " + Name + "."};
  EXPECT_EQ(RunCreateStatement(side), StatementOutcome::WriteFailed);
  // The last entry is the warning: neither the report nor the display of the file may follow a
  // failed write.
  EXPECT_EQ(side.log,
            (std::vector<std::string>{"save P_3", "name " + Name, "write " + Name,
                                      "warning Uwaga ! Nie można zapisać pliku " + Name +
                                          ".\r\rPlik *.XML nie został utworzony.\rPoprzedni plik o tej nazwie, jeżeli "
                                          "był, pozostał bez zmian."}));
}

TEST(StatementCommands, TheTextsNameTheFolderAndTheFile) {
  // The texts are checked in pieces around the inserted folder and file name. The folder is given
  // without eSprawozdania, which the functions add themselves.
  const std::string overwrite = OverwriteText("/p/FK/-PARAM-", "A.xml");
  EXPECT_TRUE(overwrite.starts_with("Plik w lokalizacji : \r/p/FK/-PARAM-/eSprawozdania\r\ro nazwie : \rA.xml\r"));
  EXPECT_NE(overwrite.find("\rA.xml\r\rdla tego samego okresu Od..Do\r"), std::string::npos);
  EXPECT_NE(overwrite.find("Czy chcesz utworzyć nowy plik *.XML ?\r    TAK - utwórz nowy plik\r     NIE - pomiń "),
            std::string::npos);
  const std::string report = ReportText("/p/FK/-PARAM-", "A.xml");
  EXPECT_TRUE(report.starts_with("Lokalizacja : \r/p/FK/-PARAM-/eSprawozdania\r\rPlik o nazwie :  \rA.xml\r\r"));
  EXPECT_NE(report.find("\r- Wczytaj utworzony plik A.xml\r- z lokalizacji \r/p/FK/-PARAM-/eSprawozdania\r\r"),
            std::string::npos);
  // SignText takes no file name; it names only the folder to pick the statement from.
  const std::string sign = SignText("/p/FK/-PARAM-");
  EXPECT_NE(sign.find(" - z lokalizacji \r/p/FK/-PARAM-/eSprawozdania\r - Uzupełnij"), std::string::npos);
  EXPECT_TRUE(
      sign.ends_with("Czy chcesz podpisać plik *.XML \r      TAK - podpisz Profilem Zaufanym\r      NIE - anuluj "));
}

// ---- the writer by annex number ------------------------------------------------------------------------------

namespace {

// The expected files are read from the source tree, so the test needs it at the place it was built
// from.
const std::string CommandsGolden = std::string(QJP_SOURCE_DIR) + "/tests/efiling/golden/";

// One row of the table below. Annexes 4 and 6 have a single result section, so both of its last
// members hold the same name.
struct WriterCase {
  int annex;
  const char* prefix;      // of the golden files
  const char* goldenCase;  // the case written
  const char* notesSection;
  const char* comparativeSection;  // the result rows by RZiS_v
  const char* byFunctionSection;
};

AnnexStatementRows RowsOf(const WriterCase& c, const std::string& paramFolder) {
  // The lines of the base come first and those of the case behind them, so where a row is filled
  // by set, a line of the case replaces the base line for the same field.
  std::vector<StatementInputLine> lines = ReadStatementInput(CommandsGolden + c.prefix + "_base.in");
  for (StatementInputLine& l : ReadStatementInput(CommandsGolden + c.goldenCase + ".in")) lines.push_back(std::move(l));
  AnnexStatementRows r;
  r.annex = c.annex;
  // Set by the caller and not taken from the input, so the statement is written to the temporary
  // folder.
  r.ParamFolder = paramFolder;
  for (const StatementInputLine& l : lines) {
    if (l.section == "statement") {
      // Compared by the beginning only, since the fields carry the annex in their names, such as
      // XmlFileNameZ1 or PrepDateZ5.
      if (l.field.starts_with("XmlFileName")) r.XmlFileName = l.value;
      if (l.field.starts_with("PrepDate")) r.PrepDate = l.value;
      if (l.field == "NipDigits") r.NipDigits = l.value;
      if (l.field == "DateFrom") r.DateFrom = l.value;
      if (l.field == "DateTo") r.DateTo = l.value;
    } else if (l.section == "cdsDll") {
      r.cdsDll.set(l.field, l.value);
    }
  }
  if (c.annex == 4) {
    // The annex-4 inputs hold the rows as they stand, the totals included.
    for (const StatementInputLine& l : lines) {
      // Input lines carry text, while amounts have to be stored as numbers: all fields of the
      // balance and result sections, and in the notes those beginning with P_ID_.
      const bool number = l.section == "Bil_rokT" || l.section == "Bil_poczT" || l.section == "RZiS_MikroZ4T" ||
                          l.field.starts_with("P_ID_");
      // Lines of other sections give a null pointer and are passed over; "statement" and "cdsDll"
      // were dealt with in the loop above.
      StatementRow* row = l.section == "MikroZ4_MemT"    ? &r.notes
                          : l.section == "Bil_rokT"      ? &r.Bil_rokT
                          : l.section == "Bil_poczT"     ? &r.Bil_poczT
                          : l.section == "RZiS_MikroZ4T" ? &r.results
                                                         : nullptr;
      if (row) row->set(l.field, number ? db::Value(InputNumber(l)) : db::Value(l.value));
    }
    // Annex 4 is complete here; the layouts used below are chosen only among annexes 1, 5 and 6.
    return r;
  }
  // Whatever is neither 1 nor 5 ends as annex 6, so a case for a further annex needs its own
  // branch.
  const AnnexDef& annex = c.annex == 1 ? AnnexInneZ1() : c.annex == 5 ? AnnexMaleZ5() : AnnexOPZ6();
  // The notes must be built before the results, because RZiS_v in them decides which section and
  // layout the results come from.
  r.notes = LayoutRow(annex.introductionLayout, SectionOf(lines, c.notesSection));
  r.Bil_rokT = BalanceRow(annex, SectionOf(lines, "Bil_rokT"));
  r.Bil_poczT = BalanceRow(annex, SectionOf(lines, "Bil_poczT"));
  // Every value other than 0 is taken as the variant 1.
  const int variant = r.notes.integer("RZiS_v") == 0 ? 0 : 1;
  r.results = LayoutRow(AnnexStatementOf(c.annex, variant)->resultLayout,
                        SectionOf(lines, variant == 0 ? c.comparativeSection : c.byFunctionSection));
  return r;
}

}  // namespace

TEST(StatementCommands, TheAnnexNumberChoosesTheWriterAndTheVariantsResultRow) {
  // Annex 1 appears twice so that both of its variants, and with them both result sections, go
  // through the same entry point.
  const WriterCase cases[] = {
      {1, "inne_z1", "inne_z1_by_function", "Inne_Z1_MemT", "RZiS_Inne_Z1_PT", "RZiS_Inne_Z1_KT"},
      {1, "inne_z1", "inne_z1_full_comparative", "Inne_Z1_MemT", "RZiS_Inne_Z1_PT", "RZiS_Inne_Z1_KT"},
      {4, "mikro_z4", "mikro_z4_full", "MikroZ4_MemT", "RZiS_MikroZ4T", "RZiS_MikroZ4T"},
      {5, "male_z5", "male_z5_by_function", "Male_Z5_MemT", "RZiS_Male_Z5_PT", "RZiS_Male_Z5_KT"},
      {6, "op_z6", "op_z6_full", "OP_Z6_MemT", "RZiS_OP_Z6T", "RZiS_OP_Z6T"},
  };
  for (const WriterCase& c : cases) {
    // A new folder for each case, so no statement is written over that of an earlier one.
    TempFolder param;
    // Made beforehand, as the statement goes into this subfolder of the parameter folder.
    fs::create_directory(param.file("eSprawozdania"));
    const AnnexStatementRows rows = RowsOf(c, param.path());
    std::vector<std::string> warnings;
    // Warnings are collected and not failed on the spot, so that the check below can name the case
    // they belong to.
    const xml::XmlFileResult r =
        WriteAnnexStatement(rows, [&](const std::string& caption, const std::string&) { warnings.push_back(caption); });
    ASSERT_TRUE(r.written) << c.goldenCase << ": " << r.error;
    EXPECT_TRUE(warnings.empty()) << c.goldenCase;
    // Compared byte by byte, so encoding, line ends and the order of attributes count as well. An
    // intended change in a writer needs its golden file changed with it.
    EXPECT_EQ(sys::readFileBytes(StatementPath(param.path(), rows.XmlFileName)),
              sys::readFileBytes(CommandsGolden + c.goldenCase + ".xml"))
        << c.goldenCase;
  }
}
