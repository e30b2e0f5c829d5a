// The contractor register's rules without its window: the NIP test, the EU code and identifier rules with their
// format hints, the normalisation of a new symbol with its questions, the account proposal and prefix test, who
// may be renamed or deleted, and, on real table files, the save's defaults, the duplicate-NIP search, the post-code
// dictionary and what a business-register look-up copies.
#include "ContractorRegister.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "QJ_GUS.h"
#include "ShellEntryPoints.h"
#include "TempFolder.h"
#include "db/dataset.h"
#include "db/table.h"
#include "dbtest.h"
#include "qjTables.h"
#include "qjTyp.h"

namespace {

using ContractorRegisterRows = std::vector<std::string>;

// ---- NIP ---------------------------------------------------------------------------------------------------------

struct NipCase {
  // Becomes the last part of the generated test name, so it must be unique in the list and hold
  // just letters, digits and underscores.
  const char* name;
  const char* nip;
  const char* code;
  const char* identifier;
  const char* caption;  // "" when nothing is shown
  // True when the expected text carries the extra line about non-VAT payers. Among the cases that
  // is the NIP without a single digit, while a wrong count of digits such as 12345 gives the text
  // without that line.
  bool nonVatLine;
};

// An instantiation is registered as Cases/NipOnExit, so the plain TEST further down can use the
// same suite name without a clash.
class NipOnExit : public testing::TestWithParam<NipCase> {};

// The contractor's symbol is fixed to KLIENT for these cases, which is why a NIP of KLIENT in the
// list stands for a box holding the symbol itself.
TEST_P(NipOnExit, WarnsByTheCountOfDigits) {
  const NipCase& c = GetParam();
  const NipExit r = CheckNipOnExit(c.nip, "KLIENT", c.code, c.identifier);
  // A box that holds something is not overwritten, however wrong its content; the exit just warns.
  // Filling with the symbol is left to the empty box, tested separately below.
  EXPECT_FALSE(r.fillWithSymbol);
  EXPECT_EQ(r.caption, c.caption);
  // With no caption there must be no text either, and the comparison with the full warning below
  // is skipped.
  if (std::string(c.caption).empty()) {
    EXPECT_EQ(r.text, "");
    return;
  }
  // The line breaks of these messages are bare \r characters, so a changed break fails the
  // comparison just as a changed word does.
  const std::string nonVat = c.nonVatLine ? "- Zignorować jeśli kontrahent jest tzw. \"NIEvatowcem\"\r\r" : "";
  // The NIP is quoted in the message as it was typed, not reduced to its digits.
  EXPECT_EQ(r.text, "Błędny NIP : " + std::string(c.nip) +
                        " kontrahenta o symbolu KLIENT\r- NIP musi zawierać 10 znaków cyfrowych (bez -). \r\r" +
                        nonVat + "Dane takie mogą spowodować błędy w pliku JPK_VAT ");
}

// Digits are counted, not characters: 517-035-94-58 is 13 characters long but has ten digits and
// passes, while 5 or 11 digits are reported. An EU code or an EU identifier, either one alone,
// silences the warning for the same 12345 or for a NIP made of letters.
INSTANTIATE_TEST_SUITE_P(Cases, NipOnExit,
                         testing::Values(NipCase{"TenDigitsWithDashes", "517-035-94-58", "", "", "", false},
                                         NipCase{"TenDigits", "5170359458", "", "", "", false},
                                         NipCase{"FiveDigits", "12345", "", "", "Uwaga - błąd !", false},
                                         NipCase{"ElevenDigits", "51703594581", "", "", "Uwaga - błąd !", false},
                                         NipCase{"LettersOnly", "BRAKNIP", "", "", "Uwaga - błąd !", true},
                                         NipCase{"TheSymbolItself", "KLIENT", "", "", "", false},
                                         NipCase{"WithAnEuCode", "12345", "DE", "", "", false},
                                         NipCase{"WithAnEuIdentifier", "BRAK", "", "DE123456789", "", false}),
                         [](const testing::TestParamInfo<NipCase>& i) { return std::string(i.param.name); });

// The empty box is handled ahead of the EU exemption: DE silences the warning for 12345 in the
// cases above, yet here the box is still to be filled and the message shown.
TEST(NipOnExit, AnEmptyBoxGetsTheSymbolWithAWarning) {
  const NipExit r = CheckNipOnExit("", "KLIENT", "DE", "");
  EXPECT_TRUE(r.fillWithSymbol);
  EXPECT_EQ(r.caption, "Uwaga !");
  EXPECT_EQ(r.text, "Pole nie może by puste.");
}

// ---- EU code and identifier --------------------------------------------------------------------------------------

struct EuCase {
  const char* name;
  bool codeBox;  // leaving the code box (else the identifier box)
  const char* code;
  const char* identifier;
  const char* codeAfter;
  const char* identifierAfter;
  // Expected to be true just when leaving the code box starts the identifier, the moment at which
  // the user needs to know the format to go on typing.
  bool hint;
};

class EuRules : public testing::TestWithParam<EuCase> {};

TEST_P(EuRules, CodeAndIdentifierAfterLeavingABox) {
  const EuCase& c = GetParam();
  // Both exits take the pair and return the pair, since leaving one box can change the other one
  // as well.
  const EuFields r = c.codeBox ? EuCodeExit(c.code, c.identifier) : EuIdentifierExit(c.code, c.identifier);
  EXPECT_EQ(r.code, c.codeAfter);
  EXPECT_EQ(r.identifier, c.identifierAfter);
  EXPECT_EQ(r.showFormat, c.hint);
}

// Leaving the code box keeps or drops both values together: DE with nothing beside it starts the
// identifier as DE, while PL, a single character or an empty code clears both. D1 survives beside
// an identifier but 12 does not, so one letter is enough there. ŻŁ is two letters but four bytes
// in UTF-8, and must not pass as a country prefix. Leaving the identifier box is different: a code
// of D stays and just the identifier goes, whereas DE without an identifier is itself removed.
INSTANTIATE_TEST_SUITE_P(
    Cases, EuRules,
    testing::Values(EuCase{"CodeWithoutIdentifierStartsIt", true, "DE", "", "DE", "DE", true},
                    EuCase{"CodeWithIdentifierStays", true, "DE", "DE123456789", "DE", "DE123456789", false},
                    EuCase{"PlWithIdentifierRemoved", true, "PL", "PL5170359458", "", "", false},
                    EuCase{"PlAloneRemoved", true, "PL", "", "", "", false},
                    EuCase{"OneCharacterRemoved", true, "D", "D123", "", "", false},
                    EuCase{"EmptyCodeEmptiesIdentifier", true, "", "DE123", "", "", false},
                    EuCase{"DigitsWithoutIdentifierRemoved", true, "12", "", "", "", false},
                    EuCase{"DigitsWithIdentifierRemoved", true, "12", "X1", "", "", false},
                    EuCase{"LetterAndDigitWithIdentifierStay", true, "D1", "X1", "D1", "X1", false},
                    EuCase{"PolishLettersAreNoCountryPrefix", true, "ŻŁ", "", "", "", false},
                    EuCase{"IdentifierWithoutCodeRemoved", false, "", "DE123", "", "", false},
                    EuCase{"IdentifierWithOneCharacterCodeRemoved", false, "D", "DE123", "D", "", false},
                    EuCase{"CodeWithoutIdentifierRemoved", false, "DE", "", "", "", false},
                    EuCase{"CodeAndIdentifierStay", false, "DE", "DE123", "DE", "DE123", false}),
    [](const testing::TestParamInfo<EuCase>& i) { return std::string(i.param.name); });

// DE and FR are compared in full, one for the layout with a known format and one for the fallback
// given when a code has no description. The others check the part that varies by country, such as
// the one or two letters after the seven digits for IE.
TEST(EuRules, FormatHintsByCountry) {
  EXPECT_EQ(EuVatIdFormatText("DE"),
            "Format i struktura nr identyfikacji podatkowej w UE \r\rZgodnie z Dziennikiem Urzędowym Unii Europejskiej "
            "2016/C 481/08\r\rDla kodu = DE  NIEMCY \rFormat : 99999999999 - 11 cyfr (bez spacji)");
  EXPECT_NE(EuVatIdFormatText("IE").find("IE  IRLANDIA \rFormat : 9999999L - 7 cyfr (bez spacji) oraz 1 lub 2 litery"),
            std::string::npos);
  EXPECT_NE(EuVatIdFormatText("SK").find("SK  SŁOWACJA \rFormat : 9999999999 - 10 cyfr"), std::string::npos);
  EXPECT_NE(EuVatIdFormatText("AT").find("AT  AUSTRIA \rFormat : U99999999 - 8 cyfr"), std::string::npos);
  EXPECT_EQ(EuVatIdFormatText("FR"),
            "Format i struktura nr identyfikacji podatkowej w UE \r\rBrak informacji o kodzie = FR\r\rSprawdź format "
            "identyfikatora zgodnie z Dziennikiem \rUrzędowym Unii Europejskiej 2016/C 481/08");
}

// ---- new symbols -------------------------------------------------------------------------------------------------

// The questions of the normalisation as a test answers them, recorded.
struct Answers {
  // The member order matters, because the tests below fill this struct by position, as in {true,
  // "abcd1", {}}.
  bool complete = false;                  // the answer to the question
  std::optional<std::string> typedAgain;  // the second input (nothing: cancelled)
  std::vector<std::string> asked;         // what was shown, in order

  // The callbacks hold a pointer to this object, so it must outlive the call they are passed to. A
  // question is recorded as "caption / text" and an input as "caption [initial value]", which lets
  // a test tell from the list which of the two was shown.
  SymbolPrompts prompts() {
    return {[this](std::string_view caption, std::string_view text) {
              asked.push_back(std::string(caption) + " / " + std::string(text));
              return complete;
            },
            [this](std::string_view caption, std::string_view initial) {
              asked.push_back(std::string(caption) + " [" + std::string(initial) + "]");
              return typedAgain;
            }};
  }
};

// Żółć_ 12 becomes ZOLC12: letters are folded and raised to upper case, the underscore and the
// blank are dropped, and six characters remain, enough to raise no question.
TEST(NewSymbol, PolishLettersFoldedBlanksAndUnderscoresDropped) {
  Answers a;
  EXPECT_EQ(NormalizeNewSymbol("Żółć_ 12", a.prompts()), std::optional<std::string>("ZOLC12"));
  // A hyphen inside a symbol survives while the slash goes, leaving AB-CDE. The account proposal
  // below is stricter and drops the hyphen too.
  EXPECT_EQ(NormalizeNewSymbol("ab-cd/e", a.prompts()), std::optional<std::string>("AB-CDE"));
  EXPECT_TRUE(a.asked.empty());
  // Nothing left: empty, without a question (the command is cancelled).
  EXPECT_EQ(NormalizeNewSymbol("_ /", a.prompts()), std::optional<std::string>(""));
  EXPECT_TRUE(a.asked.empty());
}

// The length is taken after the cleaning: "ab_c d" is six characters as typed but ABCD is four,
// below the minimum of five. Answering no gives nullopt, which differs from the empty string
// returned when nothing was left at all.
TEST(NewSymbol, FourCharactersAreAskedAboutAndRefusedOnNo) {
  Answers a;
  EXPECT_EQ(NormalizeNewSymbol("ab_c d", a.prompts()), std::nullopt);
  // Stops the test here if nothing was recorded, because the next line reads the first element.
  // One entry also proves that after a no the second input is not opened.
  ASSERT_EQ(a.asked.size(), 1u);
  EXPECT_EQ(a.asked[0], "Informacja ! / " + ShortSymbolQuestion());
  EXPECT_EQ(ShortSymbolQuestion(),
            "Zaleca się aby symbol składał się z minimum 5 znaków. \rProgram pomija wprowadzanie \"polskich\" liter ( "
            "Ą,Ć,Ś .. )   \ra także <spacji>,<_> i innych znaków graficznych.\rWprowadzać tylko litery i cyfry.\r\rCzy "
            "chcesz uzupełnić znakami wpisany wcześniej symbol ?   ");
}

// After a yes the input opens with the cleaned symbol, here ABCD, and what is typed there is
// cleaned again, so abcd1 comes back as ABCD1. A second entry that is still too short, such as
// abc, and a cancelled input both end in nullopt.
TEST(NewSymbol, CompletedOnYesOrStillRefused) {
  Answers a{true, std::string("abcd1"), {}};
  EXPECT_EQ(NormalizeNewSymbol("ABCD", a.prompts()), std::optional<std::string>("ABCD1"));
  EXPECT_EQ(a.asked.back(), "Nowy klient [ABCD]");
  Answers still{true, std::string("abc"), {}};
  EXPECT_EQ(NormalizeNewSymbol("AB", still.prompts()), std::nullopt);
  Answers cancelled{true, std::nullopt, {}};
  EXPECT_EQ(NormalizeNewSymbol("AB", cancelled.prompts()), std::nullopt);
}

// ---- accounts ----------------------------------------------------------------------------------------------------

TEST(ContractorAccounts, ProposalPrefixTestAndListFilter) {
  // The account is the prefix, a hyphen and the symbol without hyphens and blanks, so AB-12 C
  // under 200 gives 200-AB12C. The one hyphen left is the separator.
  EXPECT_EQ(ContractorAccountProposal("200", "AB-12 C"), "200-AB12C");
  EXPECT_EQ(ContractorAccountProposal("201", "Łódź 1"), "201-LODZ1");
  // An empty account fits, so a contractor need not have one. The text 20 is shorter than the
  // prefix 200 and must be refused even though its characters match as far as they go.
  EXPECT_TRUE(AccountFitsPrefix("", "200"));
  EXPECT_TRUE(AccountFitsPrefix("200-AB", "200"));
  EXPECT_FALSE(AccountFitsPrefix("201-AB", "200"));
  EXPECT_FALSE(AccountFitsPrefix("20", "200"));
  // The filter is a range of text, not a pattern: symbols from 200- up to 200-ZZZZZZZZZZ in string
  // order, which takes in letters and digits after the hyphen.
  EXPECT_EQ(AccountListFilter("200"), "[Symbol] >= '200-' and [Symbol] <= '200-ZZZZZZZZZZ'");
  // The flag picks the wording: true speaks of the customer's account (odbiorca), false of the
  // supplier's (dostawca).
  EXPECT_EQ(WrongAccountText(true, "200"),
            "Konto odbiorcy musi być z grupy kont : 200\r\rBłędny zapis zostanie usunięty.");
  EXPECT_EQ(AccountExistsText(false), " Konto dostawcy istnieje. \r-Usuń istniejący zapis aby dodać nowe konto.");
}

// ---- rename and delete -------------------------------------------------------------------------------------------

TEST(ContractorRename, FiveYearsAfterTheLastDocumentAndNoAccountsOfItsOwn) {
  // The year of the last document is set against the open year: 2014 is five years before 2019 and
  // allows the rename, but four before 2018 and refuses it. No date means no documents. An account
  // counts as the contractor's own when something follows the hyphen, so 200- and 201- do not
  // block while 200-K does. DOMYSLNY is refused even with no documents and no accounts.
  const struct {
    const char *symbol, *ostdata;
    int year;
    const char *odb, *dost;
    RenameRefusal expected;
  } cases[] = {{"KLIENT", "2014-12-31", 2019, "", "", RenameRefusal::None},
               {"KLIENT", "2014-12-31", 2018, "", "", RenameRefusal::RecentEntries},
               {"KLIENT", "2019-01-02", 2019, "", "", RenameRefusal::RecentEntries},
               {"KLIENT", "", 2019, "", "", RenameRefusal::None},
               {"KLIENT", "", 2019, "200-", "201-", RenameRefusal::None},
               {"KLIENT", "", 2019, "200-K", "", RenameRefusal::OwnAccounts},
               {"KLIENT", "2010-05-05", 2019, "", "201-KLIENT", RenameRefusal::OwnAccounts},
               {"DOMYSLNY", "", 2019, "", "", RenameRefusal::DefaultContractor}};
  // One loop runs the whole table, so the streamed values are what tells a failing row from the
  // others.
  for (const auto& c : cases)
    EXPECT_EQ(CheckRename(c.symbol, c.ostdata, c.year, c.odb, c.dost), c.expected)
        << c.symbol << " " << c.ostdata << " " << c.year << " " << c.odb << " " << c.dost;
  EXPECT_EQ(
      RenameRefusalText(RenameRefusal::RecentEntries, "KLIENT", "2015-03-01", "", ""),
      "Zmiana symbolu : KLIENT niemożliwa do wykonania.\rIstnieją zapisy w rejestrach dla wybranego kontrahenta."
      "\r\rOstatni zapis z dnia : 2015-03-01\r\rProgram umożliwia zmianę symbolu z zapisami starszymi niż 5 lat.");
  // Both accounts are listed even if one is empty, and the missing date leaves its line blank
  // instead of dropping it.
  EXPECT_EQ(RenameRefusalText(RenameRefusal::OwnAccounts, "KLIENT", "", "200-KLIENT", ""),
            "Zmiana symbolu : KLIENT niemożliwa do wykonania.\rIstnieją zapisy na kontach dla wybranego kontrahenta "
            "\rz dnia : \r\rKonto odbiorcy : 200-KLIENT\rKonto dostawcy : \r\rUsuń zapisy Konto odbiorcy / Konto "
            "dostawcy i spróbuj ponownie");
}

// A date later than the open year blocks as well: with 2019 open, 2020-01-02 is refused and
// 2018-12-31 is the last day that lets the deletion through.
TEST(ContractorDelete, OnlyWithoutDocumentsOfTheOpenYearOrLater) {
  EXPECT_EQ(CheckDelete("KLIENT", "2019-06-01", "2019"), DeleteRefusal::EntriesInYear);
  EXPECT_EQ(CheckDelete("KLIENT", "2020-01-02", "2019"), DeleteRefusal::EntriesInYear);
  EXPECT_EQ(CheckDelete("KLIENT", "2018-12-31", "2019"), DeleteRefusal::None);
  EXPECT_EQ(CheckDelete("KLIENT", "", "2019"), DeleteRefusal::None);
  EXPECT_EQ(CheckDelete("DOMYSLNY", "", "2019"), DeleteRefusal::DefaultContractor);
  EXPECT_EQ(DeleteRefusalText(DeleteRefusal::EntriesInYear, "2019-06-01"),
            "Kasowanie anulowane.\rIstnieją zapisy w rejestrach dla wybranego kontrahenta.\rProgram pozwala skasować "
            "kontrahenta jeśli ostatni zapis\rdotyczy poprzednich lat.\r\rOstatni zapis z dnia : 2019-06-01");
}

// ---- on real tables ----------------------------------------------------------------------------------------------

class ContractorTables : public testing::Test {
 protected:
  // The rows are written through the table itself and the table is closed before the dataset opens
  // with it as its provider, so the tests start with these three rows and no pending changes.
  ContractorTables() {
    ResetProgramState();
    table.setLocation(folder.path(), "Klienciqj.db");
    table.create(qjTables::Klienciqj());
    table.open("");
    // ALFA and BETA share a NIP but not a town, ALFA and GAMMA share a town but not a NIP. The
    // duplicate search must therefore look at both values, and the tests below rely on this
    // layout.
    add("ALFA", "5170359458", "RZESZÓW");
    add("BETA", "5170359458", "KRAKÓW");
    add("GAMMA", "1111111111", "RZESZÓW");
    table.close();
    contractors.setProvider(table);
    contractors.open();
  }
  // The dataset is closed before the files are checked. Miastau.db is there just for the test that
  // creates it, hence the test for existence.
  ~ContractorTables() override {
    contractors.close();
    for (const char* file : {"Klienciqj.db", "Miastau.db"}) {
      if (std::filesystem::exists(folder.path() + "/" + file)) {
        EXPECT_EQ(dbtest::integrity(folder.path() + "/" + file), "ok");
      }
    }
  }
  // Sets three fields and leaves the others unfilled, which is what the test of the save's
  // defaults starts from.
  void add(const char* symbol, const char* nip, const char* town) {
    table.append();
    table.setField("SYMBOLKL", db::Value(symbol));
    table.setField("NIP", db::Value(nip));
    table.setField("MIASTO", db::Value(town));
    table.post();
  }
  // Reads the database file by SQL and not the dataset, so an edit shows up here once applyUpdates
  // has written it. The columns of a row come back joined by a bar, with NULL spelled out.
  ContractorRegisterRows rows(const std::string& sql) { return dbtest::rows(folder.path() + "/Klienciqj.db", sql); }

  // The order of these members matters: they are destroyed from the bottom up, the dataset before
  // the table that provides its data, and the folder last.
  TempFolder folder;
  db::Table table;
  db::Dataset contractors;
};

TEST_F(ContractorTables, DuplicateNipOnlyInTheSameTownAndNeverItself) {
  // The last argument is the symbol being edited, which the search has to skip. NOWY is not in the
  // register, so it skips no row and ALFA is found.
  EXPECT_EQ(FindDuplicateNip(contractors, " 5170359458 ", "RZESZÓW", "NOWY"), std::optional<std::string>("ALFA"));
  EXPECT_EQ(FindDuplicateNip(contractors, "5170359458", "KRAKÓW", "ALFA"), std::optional<std::string>("BETA"));
  // Skipping ALFA leaves BETA with the same NIP but in another town, which is no duplicate.
  EXPECT_EQ(FindDuplicateNip(contractors, "5170359458", "RZESZÓW", "ALFA"), std::nullopt);
  EXPECT_EQ(FindDuplicateNip(contractors, "5170359458", "GDAŃSK", "NOWY"), std::nullopt);
  // The same NIP and town however they are written: dashes and blanks in the NIP, the case of the town.
  EXPECT_EQ(FindDuplicateNip(contractors, "517-035-94-58", "Rzeszów", "NOWY"), std::optional<std::string>("ALFA"));
  EXPECT_EQ(FindDuplicateNip(contractors, "517 035 94 58", " kraków ", "ALFA"), std::optional<std::string>("BETA"));
  // The prefix "PL" before the digits, as a NIP for EU trade is written, is the same NIP too.
  EXPECT_EQ(FindDuplicateNip(contractors, "PL5170359458", "RZESZÓW", "NOWY"), std::optional<std::string>("ALFA"));
  EXPECT_EQ(FindDuplicateNip(contractors, "pl 517-035-94-58", "Kraków", "ALFA"), std::optional<std::string>("BETA"));
  // A NIP of nothing but dashes is no NIP to share.
  EXPECT_EQ(FindDuplicateNip(contractors, "--", "RZESZÓW", "NOWY"), std::nullopt);
  // The contractor itself ahead of another one with the same NIP and town.
  ASSERT_TRUE(contractors.locate("SYMBOLKL", db::Value("GAMMA")));
  // The changed NIP is posted to the dataset but not applied to the file, so the search must see
  // pending edits. GAMMA now matches ALFA's NIP and town, and the search has to go on past ALFA
  // itself to reach it.
  contractors.edit();
  contractors.setField("NIP", db::Value("5170359458"));
  contractors.post();
  EXPECT_EQ(FindDuplicateNip(contractors, "5170359458", "RZESZÓW", "ALFA"), std::optional<std::string>("GAMMA"));
  EXPECT_EQ(DuplicateNipText("ALFA"),
            "Podany symbol NIP już istnieje dla firmy o symbolu < ALFA> \rSprawdź poprawność NIP lub pozostaw jeżli "
            "dotyczy to oddziału firmy.");
}

// ---- a duplicate NIP among an import's new contractors -----------------------------------------------------------

TEST(SharedNips, NewContractorsSharingANipAndTownWithTheRegisterOrAnEarlierNewOne) {
  // The register holds the awkward forms on purpose: a NIP with dashes, an empty town, and DELTA,
  // whose NIP is its own symbol, the value the save fills in for an empty NIP.
  const std::vector<ContractorNip> registered{{"ALFA", "5170359458", "RZESZÓW"},
                                              {"BETA", "517-035-94-58", "Kraków"},
                                              {"GAMMA", "1234563218", ""},
                                              {"DELTA", "DELTA", "WARSZAWA"}};
  // An expected entry in shared gives the new symbol, its NIP as it was written, and the symbol of
  // the contractor it shares it with.
  struct Case {
    const char* name;
    std::vector<ContractorNip> added;
    std::vector<SharedNip> shared;
  };
  // PL is cut off before digits but not before letters, so PLDELTA and DELTA stay different. Two
  // empty towns count as the same town. In TwoNewOfOneFile NOWY3 names NOWY1, the first match, and
  // not NOWY2, and a match in the register goes ahead of one among the new contractors, so NOWY2
  // in the last case names ALFA.
  const Case cases[] = {
      {"SameNipAndTown", {{"NOWY1", "5170359458", "RZESZÓW"}}, {{"NOWY1", "5170359458", "ALFA"}}},
      {"WrittenOtherwise",
       {{"NOWY1", "517-035-94-58", "Rzeszów"}, {"NOWY2", "517 035 94 58", " KRAKÓW "}, {"NOWY3", "PL5170359458", "Kraków"}},
       {{"NOWY1", "517-035-94-58", "ALFA"}, {"NOWY2", "517 035 94 58", "BETA"}, {"NOWY3", "PL5170359458", "BETA"}}},
      {"SymbolsAsNipsStayApart", {{"PLDELTA", "PLDELTA", "WARSZAWA"}}, {}},
      {"AnotherTownIsABranch", {{"NOWY1", "5170359458", "GDAŃSK"}}, {}},
      {"NoTownOnEitherSide", {{"NOWY1", "1234563218", ""}}, {{"NOWY1", "1234563218", "GAMMA"}}},
      {"NoNipSharesNothing", {{"NOWY1", "", "RZESZÓW"}, {"NOWY2", "--", "RZESZÓW"}, {"NOWY3", "", "RZESZÓW"}}, {}},
      {"TwoNewOfOneFile",
       {{"NOWY1", "9999999999", "LUBLIN"}, {"NOWY2", "999-999-99-99", "Lublin"}, {"NOWY3", "9999999999", "LUBLIN"}},
       {{"NOWY2", "999-999-99-99", "NOWY1"}, {"NOWY3", "9999999999", "NOWY1"}}},
      {"TheRegisterBeforeAnEarlierNewOne",
       {{"NOWY1", "5170359458", "RZESZÓW"}, {"NOWY2", "5170359458", "RZESZÓW"}},
       {{"NOWY1", "5170359458", "ALFA"}, {"NOWY2", "5170359458", "ALFA"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindSharedNips(registered, c.added), c.shared);
  }
}

TEST(SharedNips, OneWarningListsTheFirstTenAndCountsTheRest) {
  // Nothing shared gives an empty text, which a caller can tell apart from a warning.
  EXPECT_EQ(SharedNipsText({}), "");
  EXPECT_EQ(SharedNipsText({{"STALPOL", "5170359458", "ALFA"}}),
            "Dodani kontrahenci, których NIP już istnieje dla firmy w tej samej miejscowości :\r\r- STALPOL : NIP "
            "5170359458 jak u firmy o symbolu ALFA\r\rKontrahenci zostali dodani.\rSprawdź poprawność NIP lub "
            "pozostaw jeżeli dotyczy to oddziału firmy.");
  std::vector<SharedNip> many;
  // Twelve entries against a limit of ten: NOWY10 is the last one listed and the remaining two
  // appear as a count.
  for (int i = 1; i <= 12; ++i) many.push_back({"NOWY" + std::to_string(i), "5170359458", "ALFA"});
  const std::string text = SharedNipsText(many);
  EXPECT_NE(text.find("- NOWY10 : NIP 5170359458 jak u firmy o symbolu ALFA\r... i jeszcze 2 poz.\r\r"),
            std::string::npos)
      << text;
  // The search is for NOWY11 because NOWY1 would also match NOWY10, and NOWY11 is the first entry
  // past the limit.
  EXPECT_EQ(text.find("NOWY11"), std::string::npos);
}

// RegisterNips gets just the folder and reads the register there, while the fixture's dataset is
// still open on the same file. The lower-case town shows that its result works directly as input
// to FindSharedNips.
TEST_F(ContractorTables, TheRegisterNipsOfAYearFolder) {
  const std::vector<ContractorNip> nips = RegisterNips(folder.path());
  ASSERT_FALSE(nips.empty());
  EXPECT_EQ(FindSharedNips(nips, {{"NOWY1", "517-035-94-58", "rzeszów"}}),
            (std::vector<SharedNip>{{"NOWY1", "517-035-94-58", "ALFA"}}));
}

TEST_F(ContractorTables, NewContractorTakesTheCompanyAddressAndAnExistingSymbolIsFound) {
  // False means the symbol was there already. The case does not matter, the dataset is left
  // standing on the found BETA, and the change count of 0 proves that no row was added or altered.
  EXPECT_FALSE(AddContractor(contractors, "beta", "LUBLIN", "20-001"));
  EXPECT_EQ(contractors.field("SYMBOLKL").asString(), "BETA");
  EXPECT_EQ(contractors.changeCount(), 0);
  EXPECT_TRUE(AddContractor(contractors, "NOWY1", "LUBLIN", "20-001"));
  // The new row must be applied without an error first, because the next check reads the file.
  // There the symbol doubles as NIP and short name, and DOPISEK stays NULL.
  ASSERT_EQ(contractors.applyUpdates(0), 0);
  EXPECT_EQ(rows("SELECT SYMBOLKL, NIP, NAZWASKR, MIASTO, KOD, GRUPA, DOPISEK FROM Klienciqj WHERE SYMBOLKL = 'NOWY1'"),
            ContractorRegisterRows{"NOWY1|NOWY1|NOWY1|LUBLIN|20-001|0|NULL"});
}

TEST_F(ContractorTables, SaveFillsTheDefaultsOfEmptyBoxes) {
  ASSERT_TRUE(contractors.locate("SYMBOLKL", db::Value("GAMMA")));
  contractors.edit();
  contractors.setField("NIP", db::Value(""));
  // Street and house number are filled so that the check of PRZELNAZ2 means something: with an
  // address at hand it must still stay NULL.
  contractors.setField("ULICA", db::Value("DŁUGA"));
  contractors.setField("NRDOM", db::Value("14"));
  contractors.post();
  // The record has just been posted, so the function has to start the edit itself. The second call
  // below comes while the record is still being edited, and both ways must work.
  FillSaveDefaults(contractors, "GAMMA", "USŁUGI");
  contractors.post();
  ASSERT_EQ(contractors.applyUpdates(0), 0);
  EXPECT_EQ(rows("SELECT NAZWASKR, NAZWA1, NIP, KOD, GRUPA, PRZELNAZ1, PRZELNAZ2, DOPISEK FROM Klienciqj "
                 "WHERE SYMBOLKL = 'GAMMA'"),
            ContractorRegisterRows{
                "GAMMA|GAMMA|GAMMA|00-000|0|NULL|NULL|USŁUGI"});  // no name as contact, no address as e-mail

  // Filled boxes stay; a post code beginning with a blank is a default still; contact and e-mail stay as typed.
  contractors.edit();
  // The first element names std::pair and thereby fixes the element type; the braces after it are
  // converted to that type.
  for (const auto& [field, value] : {std::pair{"NAZWASKR", "GAMMA SP. Z O.O."},
                                     {"NAZWA1", "GAMMA SPÓŁKA"},
                                     {"KOD", " 5-322"},
                                     {"PRZELNAZ1", "JAN"},
                                     {"PRZELNAZ2", "00-000"}})
    contractors.setField(field, db::Value(value));
  FillSaveDefaults(contractors, "GAMMA", "");
  contractors.post();
  EXPECT_EQ(contractors.field("NAZWA1").asString(), "GAMMA SPÓŁKA");
  // The typed " 5-322" was replaced by 00-000. The same text in PRZELNAZ2 is a value the user
  // typed and stays.
  EXPECT_EQ(contractors.field("KOD").asString(), "00-000");
  EXPECT_EQ(contractors.field("PRZELNAZ1").asString(), "JAN");
  EXPECT_EQ(contractors.field("PRZELNAZ2").asString(), "00-000");
}

// The result tells whether the code is in the dictionary after the call, be it found or appended.
// A known code keeps its post office: 35-322 stays with RZESZÓW although KRAKÓW is passed.
TEST_F(ContractorTables, PostCodeDictionaryTakesOnlyFullCodes) {
  db::Table postCodes(folder.path(), "Miastau.db");
  postCodes.create(qjTables::Miastau());
  postCodes.open("");
  postCodes.append();
  postCodes.setField("KOD", db::Value("35-322"));
  postCodes.setField("POCZTA", db::Value("RZESZÓW"));
  postCodes.post();

  EXPECT_TRUE(EnsurePostCode(postCodes, "35-322", "KRAKÓW"));
  EXPECT_EQ(postCodes.field("POCZTA").asString(), "RZESZÓW");
  // 3532 is too short, and 353-22 has the right length of six but its hyphen in the wrong place.
  // Neither adds a row, as the final list of two shows.
  EXPECT_FALSE(EnsurePostCode(postCodes, "3532", "KRAKÓW"));
  EXPECT_FALSE(EnsurePostCode(postCodes, "353-22", "KRAKÓW"));
  EXPECT_FALSE(EnsurePostCode(postCodes, "", "KRAKÓW"));
  EXPECT_TRUE(EnsurePostCode(postCodes, "31-001", "KRAKÓW"));
  // Appended, posted by the save.
  EXPECT_TRUE(postCodes.editing());
  // The appended row is still open for editing and would be missing from the file check below
  // without this post.
  postCodes.post();
  postCodes.close();
  EXPECT_EQ(dbtest::rows(folder.path() + "/Miastau.db", "SELECT KOD, POCZTA FROM Miastau ORDER BY KOD"),
            (ContractorRegisterRows{"31-001|KRAKÓW", "35-322|RZESZÓW"}));
}

// The record, handed and fetched start out alike in address, and fetched then differs in name,
// street and flat number. Those are the values that must arrive, in a record that was posted
// before the call.
TEST_F(ContractorTables, LookUpCopiesOnlyTheDifferingValues) {
  ASSERT_TRUE(contractors.locate("SYMBOLKL", db::Value("ALFA")));
  contractors.edit();
  for (const auto& [field, value] : {std::pair{"NAZWASKR", "ALFA"},
                                     {"NAZWA1", "Alfa sp. z o.o."},
                                     {"KOD", "35-322"},
                                     {"ULICA", "KRUCZA"},
                                     {"NRDOM", "14"},
                                     {"NRLOK", "3"}})
    contractors.setField(field, db::Value(value));
  contractors.post();
  CompanyRegisterData handed;
  handed.Name = "Alfa sp. z o.o.";
  handed.PostCode = "35-322";
  handed.PostOffice = "RZESZÓW";
  handed.City = "RZESZÓW";
  handed.Street = "KRUCZA";
  handed.HouseNo = "14";
  handed.FlatNo = "3";
  CompanyRegisterData fetched = handed;
  fetched.Name = "ALFA SPÓŁKA Z O.O.";
  fetched.Street = "DŁUGA";
  // An emptied value is a difference too: the flat number 3 has to be cleared, not kept because
  // the register returned nothing.
  fetched.FlatNo = "";
  const GusCopy copy = CopyGusValues(contractors, fetched, handed);
  contractors.post();
  EXPECT_FALSE(copy.postCodeChanged);
  EXPECT_FALSE(copy.postOfficeChanged);
  // One fetched name goes into both name fields, replacing the short name ALFA as well.
  EXPECT_EQ(contractors.field("NAZWASKR").asString(), "ALFA SPÓŁKA Z O.O.");
  EXPECT_EQ(contractors.field("NAZWA1").asString(), "ALFA SPÓŁKA Z O.O.");
  EXPECT_EQ(contractors.field("ULICA").asString(), "DŁUGA");
  EXPECT_EQ(contractors.field("NRLOK").asString(), "");
  EXPECT_EQ(contractors.field("KOD").asString(), "35-322");

  // The flags are set separately for the post code and the post office. The first call left both
  // false because neither differed, and now both differ from the values in handed.
  fetched.PostCode = "35-001";
  fetched.PostOffice = "RZESZÓW 1";
  const GusCopy second = CopyGusValues(contractors, fetched, handed);
  contractors.post();
  EXPECT_TRUE(second.postCodeChanged);
  EXPECT_TRUE(second.postOfficeChanged);
  EXPECT_EQ(contractors.field("KOD").asString(), "35-001");
}

// The title is used untrimmed: its two leading blanks stay, and its trailing blank adds to the
// three before the hyphen, which makes the four expected here.
TEST(ContractorCaption, NamesTheYearAndTheCompany) {
  EXPECT_EQ(ContractorRegisterCaption("  brovik  QJ1 19.11 ", "2019", "FIRMA"),
            "  brovik  QJ1 19.11    - Lista KONTRAHENTÓW     rok: 2019    dla: FIRMA");
}

}  // namespace
