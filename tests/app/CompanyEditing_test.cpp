// The company register and the year parameters as the company backstage view edits them, on real table files:
// the address line, the account defaults, the postal codes, the NIP check, new symbols and companies, the
// deletion refusals, the opening-balance month, the business-register values and the close of the view.
#include "CompanyEditing.h"

#include <gtest/gtest.h>

#include <memory>

#include "CompanyYearEdge.h"
#include "TempFolder.h"
#include "db/table.h"
#include "dbtest.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "sys/paths.h"

namespace {

using dbtest::appendRow;

// The prompts a tested routine raises land here as caption and text, in the order they came. The
// function prompt() returns holds a pointer to this object, so the object has to outlive it and
// must not be moved meanwhile.
struct EditingWarnings {
  std::vector<std::pair<std::string, std::string>> shown;
  WarningPrompt prompt() {
    return [this](const std::string& c, const std::string& t) { shown.emplace_back(c, t); };
  }
};

// Writes a real table file named by the definition into the folder and hands it back already open.
// The caller owns the handle, and destroying it is the last step before the temporary folder goes.
std::unique_ptr<db::Table> makeEditingTable(const std::string& folder, const db::TableDef& def) {
  auto t = std::make_unique<db::Table>(folder, def.fileName);
  t->create(def);
  t->open("");
  return t;
}

// Null and an empty text both come back as "", so a test that expects "" here does not tell the
// two apart.
std::string textOfCompanyEditing(const db::Dataset& ds, const char* field) {
  const db::Value v = ds.field(field);
  return v.isNull() ? std::string() : v.asString();
}

// Four register rows around the loaded company FIRMA: ABC is a VAT payer (VATOWIEC "0"), NIEVAT is
// not ("1"), and WZOR is the start company with the all-zero NIP. The NIP tests depend on exactly
// these values, so a changed row can turn a refusal into a pass without an error anywhere else.
class CompanyEditingTest : public testing::Test {
 protected:
  CompanyEditingTest() {
    // qj is shared by the whole program, so whatever an earlier test left is cleared first. The
    // reset has to come before the assignments below, or it would wipe them; the destructor clears
    // them again for the next test.
    ResetProgramState();
    qj.DataRoot = folder_.path() + "/";
    qj.YearText = "2019";
    qj.CurrentYear = 2019;
    qj.CompanySymbol = "FIRMA";
    companies_ = makeEditingTable(folder_.path(), qjTables::Uzytk_QJ());
    codes_ = makeEditingTable(folder_.path(), qjTables::Miastau());
    appendRow(*companies_,
              {{"FOLDER", "ABC"}, {"NAZWASKR", "ABC SP. Z O.O."}, {"NIP", "5260001111"}, {"VATOWIEC", "0"}});
    appendRow(*companies_, {{"FOLDER", "FIRMA"}, {"NAZWASKR", "FIRMA"}, {"NIP", "1111111111"}, {"VATOWIEC", "0"}});
    appendRow(*companies_, {{"FOLDER", "NIEVAT"}, {"NAZWASKR", "NIE VAT"}, {"NIP", "7770002222"}, {"VATOWIEC", "1"}});
    appendRow(*companies_,
              {{"FOLDER", "WZOR"}, {"NAZWASKR", "FIRMA STARTOWA"}, {"NIP", "0000000000"}, {"VATOWIEC", "0"}});
    appendRow(*codes_, {{"KOD", "00-001"}, {"POCZTA", "WARSZAWA"}});
    // The routines under test work on the current row, so the cursor must stand on the row that
    // qj.CompanySymbol names, not on the last one added.
    companies_->locate("FOLDER", db::Value("FIRMA"));
  }
  ~CompanyEditingTest() override { ResetProgramState(); }

  TempFolder folder_;
  std::unique_ptr<db::Table> companies_;
  std::unique_ptr<db::Table> codes_;
  EditingWarnings warnings_;
};

// The text is joined with a blank after each part even when the part is empty. An unknown post
// office, or one equal to the town, therefore leaves two blanks after the code, and a missing flat
// leaves the blank after the house number.
TEST(CompanyAddress, PostOfficeOnlyWhenKnownAndNotTheTownFlatOnlyWhenThere) {
  struct Case {
    const char* postOffice;
    const char* nrlok;
    const char* address;
  } cases[] = {
      {"", "", "12-345  GDAŃSK DŁUGA 5 "},
      {"GDAŃSK", "", "12-345  GDAŃSK DŁUGA 5 "},
      {"OLIWA", "", "12-345 OLIWA GDAŃSK DŁUGA 5 "},
      {"OLIWA", "7", "12-345 OLIWA GDAŃSK DŁUGA 5 /7"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CompanyAddressText("12-345", c.postOffice, "GDAŃSK", "DŁUGA", "5", c.nrlok), c.address)
        << c.postOffice << " " << c.nrlok;
}

// A value under three characters is replaced by the field's whole default rather than padded: "22"
// in PZVAT becomes "223", and "2" in KTOODBIOR becomes "200". Three or more characters stay, so
// "221" and "1011" are kept. NIP has no default and may remain empty.
TEST(AccountFields, ShortValuesTakeTheirDefaults) {
  struct Case {
    const char* field;
    const char* value;
    const char* kept;
  } cases[] = {{"PZVAT", "22", "223"},    {"PSVAT", "", "224"},    {"KTOODBIOR", "2", "200"}, {"KTODOST", "", "201"},
               {"PKTO490", "49", "490"},  {"PKASA", "", "100"},    {"PBANK", "", "130"},      {"KTOZAK", "", "000"},
               {"KTOSRTRW", "01", "010"}, {"PZVAT", "221", "221"}, {"PKASA", "1011", "1011"}, {"NIP", "", ""}};
  for (const Case& c : cases) EXPECT_EQ(AccountFieldValue(c.field, c.value), c.kept) << c.field << "=" << c.value;
  EXPECT_TRUE(AccountFieldKeyAccepted(U'7'));
  EXPECT_TRUE(AccountFieldKeyAccepted(U','));
  // Backspace reaches the filter as a character like the digits do, so it has to be let through
  // for the user to be able to delete.
  EXPECT_TRUE(AccountFieldKeyAccepted(U'\b'));
  EXPECT_FALSE(AccountFieldKeyAccepted(U'a'));
  EXPECT_FALSE(AccountFieldKeyAccepted(U'-'));
}

// The form is checked before anything is written: "12345" lacks the dash and the empty text has
// nothing to match. The result is true only when a row was really added, which is why the second
// call with the same code gives false.
TEST_F(CompanyEditingTest, OnlyACompanyCodeOfTheFormNNdashNNNIsAdded) {
  EXPECT_TRUE(EnsureCompanyPostCode(*codes_, "12-345"));
  EXPECT_FALSE(EnsureCompanyPostCode(*codes_, "12-345"));  // there now
  EXPECT_FALSE(EnsureCompanyPostCode(*codes_, "12345"));
  EXPECT_FALSE(EnsureCompanyPostCode(*codes_, ""));
  // Reopening makes the count come from the file and not from rows held in memory. Two records are
  // the seeded 00-001 and the added 12-345, so neither the repeat nor the malformed codes left a
  // row.
  codes_->close();
  codes_->open("");
  EXPECT_EQ(codes_->recordCount(), 2);
  EXPECT_TRUE(codes_->locate("KOD", db::Value("12-345")));
  EXPECT_EQ(textOf(*codes_, "POCZTA"), "");
  EXPECT_EQ(PostOfficeOf(*codes_, "00-001"), "WARSZAWA");
  // A code that is not in the table gives an empty post office, the same answer as the row just
  // added without one. Callers cannot tell the two cases apart, and the address text treats them
  // alike.
  EXPECT_EQ(PostOfficeOf(*codes_, "99-999"), "");
}

// Three blanks count as empty. This outcome is reported as emptied and not as rejected, although
// in both cases the symbol takes the place of the NIP and one warning is shown.
TEST_F(CompanyEditingTest, EmptyNipBecomesTheSymbolWithItsWarning) {
  companies_->edit();
  companies_->setField("NIP", db::Value("   "));
  const NipCheckResult r = CheckCompanyNipUnique(*companies_, "FIRMA", warnings_.prompt());
  EXPECT_TRUE(r.emptied);
  EXPECT_FALSE(r.rejected);
  EXPECT_EQ(textOf(*companies_, "NIP"), "FIRMA");
  ASSERT_EQ(warnings_.shown.size(), 1u);
  EXPECT_EQ(warnings_.shown[0].second, "Pole nie może byc puste.   ");
}

// The value belongs to ABC, whose VATOWIEC is "0", and that makes it a duplicate. The result names
// the other company's folder so that the caller can say who holds the number.
TEST_F(CompanyEditingTest, NipOfAnotherVatPayerIsRefusedAndReplacedByTheSymbol) {
  companies_->edit();
  companies_->setField("NIP", db::Value("5260001111"));
  const NipCheckResult r = CheckCompanyNipUnique(*companies_, "FIRMA", warnings_.prompt());
  EXPECT_TRUE(r.rejected);
  EXPECT_EQ(r.otherFolder, "ABC");
  ASSERT_EQ(warnings_.shown.size(), 1u);
  EXPECT_EQ(warnings_.shown[0].first, "UWAGA !");
  // The expected text is built by the same function the program has, so this proves which folder
  // and name are passed on, not the wording itself.
  EXPECT_EQ(warnings_.shown[0].second, NipTakenText("ABC", "ABC SP. Z O.O."));
  // Posted: the file holds the symbol as the loaded company's NIP.
  companies_->close();
  companies_->open("");
  ASSERT_TRUE(companies_->locate("FOLDER", db::Value("FIRMA")));
  EXPECT_EQ(textOfCompanyEditing(*companies_, "NIP"), "FIRMA");
}

// Another company's NIP however it is written: dashes, blanks, a leading "PL".
TEST_F(CompanyEditingTest, NipOfAnotherVatPayerWrittenOtherwiseIsRefusedToo) {
  for (const char* nip : {"526-000-11-11", "PL 5260001111"}) {
    // A refusal has already posted the row with the symbol in it, so each pass has to find the row
    // and start a new edit before it sets the next NIP.
    companies_->locate("FOLDER", db::Value("FIRMA"));
    companies_->edit();
    companies_->setField("NIP", db::Value(nip));
    const NipCheckResult r = CheckCompanyNipUnique(*companies_, "FIRMA", warnings_.prompt());
    EXPECT_TRUE(r.rejected) << nip;
    EXPECT_EQ(r.otherFolder, "ABC") << nip;
    EXPECT_EQ(textOfCompanyEditing(*companies_, "NIP"), "FIRMA") << nip;
  }
  // One warning for each refused spelling; a total of two also shows that the second pass was not
  // silenced by the first.
  EXPECT_EQ(warnings_.shown.size(), 2u);
}

// The first number is held by NIEVAT, which is no VAT payer, the second is the one FIRMA was
// seeded with, and the third belongs to nobody. None of them may be replaced or raise a prompt.
TEST_F(CompanyEditingTest, NipHeldOnlyByNonPayersOrByTheCompanyItselfPasses) {
  for (const char* nip : {"7770002222", "1111111111", "9999999999"}) {
    companies_->locate("FOLDER", db::Value("FIRMA"));
    companies_->edit();
    companies_->setField("NIP", db::Value(nip));
    const NipCheckResult r = CheckCompanyNipUnique(*companies_, "FIRMA", warnings_.prompt());
    EXPECT_FALSE(r.rejected) << nip;
    EXPECT_EQ(textOfCompanyEditing(*companies_, "NIP"), nip);
    // When the NIP passes, the posting is left to the caller, so the test posts here before the
    // next round begins a new edit.
    companies_->post();
  }
  EXPECT_TRUE(warnings_.shown.empty());
}

// A new company starts with the start company's placeholder NIP: no duplicate, nothing replaced; a real NIP
// with zeros in it is still checked.
TEST_F(CompanyEditingTest, PlaceholderNipIsNoDuplicateOfTheStartCompany) {
  // WZOR holds 0000000000 and is marked as a VAT payer, so the plain duplicate rule would refuse
  // this number. The placeholder is recognised after dashes are taken out, yet the field keeps the
  // spelling that was typed.
  for (const char* nip : {"0000000000", "000-000-00-00"}) {
    companies_->locate("FOLDER", db::Value("FIRMA"));
    companies_->edit();
    companies_->setField("NIP", db::Value(nip));
    const NipCheckResult r = CheckCompanyNipUnique(*companies_, "FIRMA", warnings_.prompt());
    EXPECT_FALSE(r.rejected) << nip;
    EXPECT_EQ(textOfCompanyEditing(*companies_, "NIP"), nip);
    companies_->post();
  }
  EXPECT_TRUE(warnings_.shown.empty());
  EXPECT_FALSE(IsPlaceholderNip("5260001111"));
  // An empty NIP is not a placeholder. If it were, it would slip past the check that fills in the
  // symbol and warns.
  EXPECT_FALSE(IsPlaceholderNip(""));
  EXPECT_TRUE(IsPlaceholderNip("PL 000 000 00 00"));
}

// The save fills the gaps and posts in one call, so the row is no longer in edit afterwards. An
// empty code becomes "00-000", and the town, which the fixture never set, gets its default text
// with it. The short name and the NIP both fall back to the symbol passed in.
TEST_F(CompanyEditingTest, SaveFillsEmptyCodeShortNameAndNip) {
  companies_->edit();
  for (const char* f : {"KOD", "NAZWASKR", "NIP"}) companies_->setField(f, db::Value(""));
  SaveCompanyRowDefaults(*companies_, "FIRMA");
  EXPECT_FALSE(companies_->editing());
  EXPECT_EQ(textOfCompanyEditing(*companies_, "KOD"), "00-000");
  EXPECT_EQ(textOfCompanyEditing(*companies_, "MIASTO"), "DOMYŚLNE MIASTO");
  EXPECT_EQ(textOfCompanyEditing(*companies_, "NAZWASKR"), "FIRMA");
  EXPECT_EQ(textOfCompanyEditing(*companies_, "NIP"), "FIRMA");
}

// Letters are raised to capitals, anything outside A to Z and 0 to 9 is dropped, and what remains
// is cut to eight. The symbol names a folder, so dots and slashes must not survive: "../../etc"
// leaves "ETC". A Polish letter is dropped and not replaced by its plain form, so "Żuk" gives
// "UK".
TEST(NewCompanySymbol, LettersAndDigitsInCapitalsAtMostEight) {
  EXPECT_EQ(NewCompanySymbolText("system"), "SYSTEM");
  EXPECT_EQ(NewCompanySymbolText("ABC-1"), "ABC1");
  EXPECT_EQ(NewCompanySymbolText("abcdefghi"), "ABCDEFGH");
  EXPECT_EQ(NewCompanySymbolText("../../etc"), "ETC");
  EXPECT_EQ(NewCompanySymbolText("Żuk"), "UK");
}

// Symbols are normalised before they are compared, so "system" meets the reserved name and "abc"
// meets the existing ABC. The blank symbol is refused without a prompt, which is why three
// refusals leave only two warnings.
TEST_F(CompanyEditingTest, NewCompanyRefusalsAndTheRowWithItsFolders) {
  EXPECT_FALSE(AddCompany(*companies_, "system", warnings_.prompt()));
  EXPECT_FALSE(AddCompany(*companies_, "abc", warnings_.prompt()));
  EXPECT_FALSE(AddCompany(*companies_, "  ", warnings_.prompt()));
  ASSERT_EQ(warnings_.shown.size(), 2u);
  EXPECT_EQ(warnings_.shown[0].second, "Nazwa zastrzeżona dla SYSTEMU");
  EXPECT_EQ(warnings_.shown[1].second, "Podany symbol już istnieje.");
  EXPECT_EQ(companies_->recordCount(), 4);

  // The return value is the symbol as stored, not as typed: "nowa-1" loses its dash and becomes
  // "NOWA1". Callers must use the returned text to find the row and the folder.
  EXPECT_EQ(AddCompany(*companies_, "nowa-1", warnings_.prompt()), std::optional<std::string>("NOWA1"));
  companies_->close();
  companies_->open("");
  ASSERT_TRUE(companies_->locate("FOLDER", db::Value("NOWA1")));
  EXPECT_EQ(textOfCompanyEditing(*companies_, "NAZWASKR"), "NOWA1");
  EXPECT_EQ(textOfCompanyEditing(*companies_, "NIP"), "0000000000");
  EXPECT_EQ(textOfCompanyEditing(*companies_, "VATOWIEC"), "0");
  EXPECT_EQ(textOfCompanyEditing(*companies_, "RODZPLAT"), "0");
  EXPECT_EQ(textOfCompanyEditing(*companies_, "KOD"), "00-001");
  EXPECT_FALSE(textOfCompanyEditing(*companies_, "MIASTO").empty());
  // The common folder is created under qj.DataRoot together with the row. The year's parameter
  // file is not, so a new company has no year data at this point.
  EXPECT_TRUE(sys::dirExists(folder_.file("NOWA1/WSPOLNY")));
  EXPECT_FALSE(sys::fileExists(folder_.file("NOWA1/2019/Paramqj.db")));
}

// An empty optional means the deletion may go on; otherwise it carries the reason to show. The
// loaded company and the start company WZOR have different reasons, and any caller has to ask
// before it removes data.
TEST(CompanyDeletion, LoadedCompanyAndStartCompanyAreRefused) {
  EXPECT_EQ(CompanyDeletionRefusal("FIRMA", "FIRMA"), std::optional<std::string>("Nie można usunąć bieżącej firmy."));
  EXPECT_EQ(CompanyDeletionRefusal("WZOR", "FIRMA"),
            std::optional<std::string>("Nie można usunąć domyślnych zapisów."));
  EXPECT_EQ(CompanyDeletionRefusal("ABC", "FIRMA"), std::nullopt);
  EXPECT_NE(CompanyDeletionQuestion("ABC", "ABC SP").find("Symbol: ABC\rNazwa : ABC SP"), std::string::npos);
}

TEST_F(CompanyEditingTest, OpeningBalanceMonthMovesTheFiscalYearAndTheDocument) {
  // Only the month is exchanged; the year and the first day stay. It works in both directions,
  // from January to April and back.
  EXPECT_EQ(OpeningBalanceDateFor("2019-01-01", "04"), "2019-04-01");
  EXPECT_EQ(OpeningBalanceDateFor("2019-04-01", "01"), "2019-01-01");

  // A fiscal year from April puts the previous opening balance twelve months earlier, on
  // 2018-04-01.
  SetFiscalYearVariables("2019-04-01");
  EXPECT_EQ(qj.OpeningBalanceDate, "2019-04-01");
  EXPECT_EQ(qj.FiscalStartMonth, 4);
  EXPECT_EQ(qj.PrevOpeningBalanceDate, "2018-04-01");
  EXPECT_FALSE(qj.CalendarFiscalYear);

  // For a January start the previous opening date equals the current one instead of going back a
  // year. Code that reads the pair has to expect both being 2019-01-01.
  SetFiscalYearVariables("2019-01-01");
  EXPECT_EQ(qj.FiscalStartMonth, 1);
  EXPECT_EQ(qj.PrevOpeningBalanceDate, "2019-01-01");
  EXPECT_TRUE(qj.CalendarFiscalYear);

  db::Dataset headers;
  headers.setFields({db::str("DOWOD", 15), db::str("DATAD", 10), db::str("DATAR", 10)});
  headers.createDataSet();
  appendRow(headers, {{"DOWOD", "00-00-00000-bo"}, {"DATAD", "2019-01-01"}, {"DATAR", "2019-01-01"}});
  appendRow(headers, {{"DOWOD", "10-01-00001"}, {"DATAD", "2019-01-05"}, {"DATAR", "2019-01-05"}});
  // The filter hides the opening-balance document on purpose. The routine has to switch it off to
  // find the row, and it leaves it off and the cursor on the moved document, which the reads below
  // rely on.
  headers.setFilter("[DOWOD] = '10-*'");
  headers.setFiltered(true);
  EXPECT_TRUE(MoveOpeningBalanceDocument(headers, "2019-04-01"));
  EXPECT_FALSE(headers.filtered());
  EXPECT_EQ(textOfCompanyEditing(headers, "DOWOD"), "00-00-00000-bo");
  EXPECT_EQ(textOfCompanyEditing(headers, "DATAD"), "2019-04-01");
  EXPECT_EQ(textOfCompanyEditing(headers, "DATAR"), "2019-04-01");
}

// The limit counts characters, not bytes. Fifty-nine B's and "Ż" make sixty characters but
// sixty-one bytes in UTF-8, so a cut by bytes would split the letter in half.
TEST(FetchedName, LongNameSplitsAtSixtyCharacters) {
  const std::string sixty(60, 'A');
  EXPECT_EQ(SplitCompanyName(sixty), std::make_pair(sixty, std::string()));
  const std::string polish = std::string(59, 'B') + "ŻÓŁW SPÓŁKA";
  const auto [one, two] = SplitCompanyName(polish);
  EXPECT_EQ(one, std::string(59, 'B') + "Ż");
  EXPECT_EQ(two, "ÓŁW SPÓŁKA");
}

// The row is posted before the call, so the edit state seen afterwards was started by the copying
// itself. The user can still cancel everything that was fetched.
TEST_F(CompanyEditingTest, FetchedValuesThatDifferAreCopiedAndTheRowStaysInEdit) {
  companies_->edit();
  companies_->setField("KOD", db::Value("00-001"));
  companies_->setField("ULICA", db::Value("STARA"));
  companies_->post();
  CompanyRegisterData fetched{.Regon = "123456785",
                              .Name = std::string(50, 'X') + " SPÓŁKA Z OGRANICZONĄ ODPOWIEDZIALNOŚCIĄ",
                              .PostCode = "80-180",
                              .PostOffice = "GDAŃSK",
                              .City = "GDAŃSK",
                              .Street = "DŁUGA",
                              .HouseNo = "5",
                              .FlatNo = "",
                              .Commune = "GDAŃSK",
                              .District = "GDAŃSK",
                              .Province = "POMORSKIE"};
  ApplyFetchedCompanyData(*companies_, *codes_, fetched);
  EXPECT_TRUE(companies_->editing());
  EXPECT_EQ(textOfCompanyEditing(*companies_, "REGON"), "123456785");
  EXPECT_EQ(textOfCompanyEditing(*companies_, "NAZWA1"), SplitCompanyName(fetched.Name).first);
  EXPECT_EQ(textOfCompanyEditing(*companies_, "NAZWA2"), SplitCompanyName(fetched.Name).second);
  EXPECT_EQ(textOfCompanyEditing(*companies_, "KOD"), "80-180");
  EXPECT_EQ(textOfCompanyEditing(*companies_, "ULICA"), "DŁUGA");
  EXPECT_EQ(textOfCompanyEditing(*companies_, "NIP"), "1111111111");  // not fetched: kept
  // The postal code takes another way than the company: its row is in the codes table as soon as
  // the call returns, with post office and province, and does not wait for the company to be
  // saved.
  ASSERT_TRUE(codes_->locate("KOD", db::Value("80-180")));
  EXPECT_EQ(textOfCompanyEditing(*codes_, "POCZTA"), "GDAŃSK");
  EXPECT_EQ(textOfCompanyEditing(*codes_, "WOJEW"), "POMORSKIE");
  // Nothing of the company reached the file before the save.
  companies_->cancel();
  EXPECT_EQ(textOfCompanyEditing(*companies_, "KOD"), "00-001");
}

// The row to write is the one for qj.YearText, here 2019. The flag passed in goes to VATKWART, and
// the accounts and rates of the row go to qj. The returned "1" is the row's CITPIT value and not
// the flag: the next test passes the same flag and gets "0".
TEST_F(CompanyEditingTest, ClosingWritesTheYearRowAndTakesItsValues) {
  auto params = makeEditingTable(folder_.path(), qjTables::Paramqj());
  appendRow(*params, {{"ROK", "2018"}, {"PKASA", "101"}, {"VATKWART", 0}});
  appendRow(*params, {{"ROK", "2019"},
                      {"PKASA", "102"},
                      {"PBANK", "131"},
                      {"PZVAT", "223"},
                      {"PSVAT", "224"},
                      {"KTOODBIOR", "200"},
                      {"KTODOST", "201"},
                      {"PKTO490", "490"},
                      {"RozlNALICZ", 80.0},
                      {"STCIT", 9.0},
                      {"CITPIT", "1"},
                      {"VATKWART", 0}});
  EXPECT_EQ(WriteYearParametersOnClose(*params, true), "1");
  EXPECT_TRUE(qj.QuarterlyVat);
  EXPECT_EQ(qj.CashAccountPrefix, "102");
  EXPECT_EQ(qj.BankAccountPrefix, "131");
  EXPECT_DOUBLE_EQ(qj.DeductionRatio, 80.0);
  EXPECT_DOUBLE_EQ(qj.CitRate, 9.0);
  // The single STCIT of the row feeds both rates, so 9.0 must appear in each.
  EXPECT_DOUBLE_EQ(qj.YearCitRate, 9.0);
  params->close();
  params->open("");
  ASSERT_TRUE(params->findKey({db::Value("2019")}));
  EXPECT_EQ(params->field("VATKWART").asInteger(), 1);
  // The 2018 row must still hold 0, or the flag was written to more than the year's own row.
  ASSERT_TRUE(params->findKey({db::Value("2018")}));
  EXPECT_EQ(params->field("VATKWART").asInteger(), 0);
}

// Without a row for 2019 the close must not write to the row under the cursor. It appends one with
// the built-in accounts, such as 100 for PKASA and 223 for PZVAT, sets the flag in it and hands
// the same values to qj.
TEST_F(CompanyEditingTest, ClosingAYearWithoutItsRowAppendsTheBuiltInRowAndLeavesOtherYears) {
  auto params = makeEditingTable(folder_.path(), qjTables::Paramqj());
  appendRow(*params, {{"ROK", "2018"}, {"PKASA", "101"}, {"VATKWART", 0}});
  params->first();  // the cursor on another year's row
  EXPECT_EQ(WriteYearParametersOnClose(*params, true), "0");
  params->close();
  params->open("");
  EXPECT_EQ(params->recordCount(), 2);
  ASSERT_TRUE(params->findKey({db::Value("2018")}));
  EXPECT_EQ(params->field("VATKWART").asInteger(), 0);
  EXPECT_EQ(textOfCompanyEditing(*params, "PKASA"), "101");
  ASSERT_TRUE(params->findKey({db::Value("2019")}));
  EXPECT_EQ(params->field("VATKWART").asInteger(), 1);
  EXPECT_EQ(textOfCompanyEditing(*params, "PKASA"), "100");
  EXPECT_EQ(textOfCompanyEditing(*params, "PZVAT"), "223");
  EXPECT_EQ(qj.CashAccountPrefix, "100");
  EXPECT_EQ(qj.PurchaseVatAccount, "223");
}

TEST_F(CompanyEditingTest, CompanyValuesFromTheRow) {
  companies_->edit();
  for (const auto& [f, v] : std::vector<std::pair<const char*, const char*>>{{"NAZWA1", ""},
                                                                             {"KOD", "00-001"},
                                                                             {"MIASTO", "WARSZAWA"},
                                                                             {"ULICA", "PROSTA"},
                                                                             {"NRDOM", "1"},
                                                                             {"NRLOK", "2"},
                                                                             {"URZSKARVAT", "US VAT"},
                                                                             {"RACHBANK1", "11"}})
    companies_->setField(f, db::Value(v));
  companies_->post();
  // The second argument is the post office. It equals the town, so the address leaves it out and
  // keeps two blanks after the code.
  TakeCompanyValues(*companies_, "WARSZAWA");
  // NAZWA1 is empty, so another name has to stand in. Symbol and short name are both FIRMA in this
  // fixture, so the test does not show which of them is taken.
  EXPECT_EQ(qj.CompanyName1, "FIRMA");
  EXPECT_EQ(qj.CompanyAddress, "00-001  WARSZAWA PROSTA 1 /2");
  EXPECT_EQ(qj.VatOfficeName, "US VAT");
  EXPECT_EQ(qj.VatOfficeAccount, "11");
  EXPECT_EQ(qj.VatPayerCode, "0");
}

}  // namespace
