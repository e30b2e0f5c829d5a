// The year set-up on temporary program folders: a year with nothing before it, a year taken over from the
// previous year, files of earlier versions converted and deleted, the layout upgrade of the year parameters,
// the tax-scale row by year, a second call in the same run, and tables that fail while the rest goes on.
// The SYSTEM folder is the one the build ships. Every table file written is checked by SQLite at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "CompanyYear.h"
#include "CompanyYearEdge.h"
#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "Wfkproc.h"
#include "YearSetup.h"
#include "db/table.h"
#include "dbtest.h"
#include "qjRoktrans.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "sys/files.h"
#include "ui/scripthost.h"

namespace {

namespace fs = std::filesystem;
namespace s = ui::script;
using db::Value;

// The tests compare this text character for character, with its \r line breaks and the space
// before the last one. A yes takes the chart from Kontaqj1.db and a no takes it from Kontaqj2.db,
// as the two cases of FreshYear show.
const std::string ChartQuestion =
    "Brak zbioru kont. Wybierz systemowy plan kont.\r\rTak - ROZSZERZONY \rNie - UPROSZCZONY";

using Rows = std::vector<std::vector<std::pair<const char*, Value>>>;

// A table file of any layout with its rows (the old versions' files are tables of the same engine under older
// names).
using dbtest::makeTable;

// Takes the definition by value, so only the copy gets the other file name and the shared
// definition in qjTables stays as it is. It suits the old files whose layout equals today's; an
// old layout that differs is written out in its test.
db::TableDef renamed(db::TableDef def, const char* file) {
  def.fileName = file;
  return def;
}

// What the set-up showed and asked, in order.
struct YearSetupRecorder {
  std::vector<std::string> shown;  // "warning CAPTION: TEXT", "ask TEXT", "failed TEXT"
  // The reply given to each yes/no question of a run. The chart question is the one the tests
  // expect, so true means the extended chart and false the simplified one.
  bool answer = true;

  // The callbacks hold a pointer to this recorder, so it must stay alive and in place for as long
  // as the prompts are in use. In the fixture it is a member, which outlasts each call of run().
  YearSetupPrompts prompts() {
    YearSetupPrompts p;
    p.warning = [this](const std::string& c, const std::string& t) { shown.push_back("warning " + c + ": " + t); };
    // The caption of a question is dropped and only its text is kept, so the tests compare "ask "
    // plus the question. Warnings keep their caption, because it differs between messages ("Uwaga
    // !" and "Uwaga Błąd !").
    p.askYesNo = [this](const std::string&, const std::string& t) {
      shown.push_back("ask " + t);
      return answer;
    };
    // An exception_ptr can't be read directly, so it is thrown again here to reach its message.
    // Only types derived from std::exception are caught; anything else would leave the callback
    // and go on into the set-up.
    p.failed = [this](std::exception_ptr e) {
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& x) {
        shown.push_back(std::string("failed ") + x.what());
      }
    };
    return p;
  }
};

// Gives each test its own program tree in a temporary folder and points the global state qj at it.
// A test lays out files, calls run(), then reads rec.shown, the table files and the counters in
// qj.
class YearSetup : public testing::Test {
 protected:
  // The reset comes before the assignments, so that the folders and the year set here are what the
  // set-up finds, whatever an earlier test left in the global state.
  YearSetup() {
    ResetProgramState();
    qj.DataRoot = root.path() + "/FK/";
    qj.SystemFolderName = "SYSTEM";
    fs::create_directories(paramFolder());
    fs::create_directories(systemFolder());
    // Copies are used so that a test can delete a template or put old files beside it without
    // touching the build's own folder. The -PARAM- folder stays empty, so the tax scale has to be
    // made by the set-up or by the test.
    for (const char* shipped : {"Konta_typ.db", "Konta_maski.db", "Kontaqj1.db", "Kontaqj2.db", "Kontsyntqj.db",
                                "Miastau.db", "cdsKodyUST.xml"})
      fs::copy_file(fs::path(QJP_BIN_DIR) / "FK" / "SYSTEM" / shipped, fs::path(systemFolder()) / shipped);
    // The default is company FIRMA in 2019, with no folder for the year yet. A test that needs
    // another company or year calls openYear again before it writes its files.
    openYear("FIRMA", 2019);
  }

  // Sets the company folder and both forms of the year together, since yearFolder() builds its
  // path from YearText. It leaves qj.InitialisedYear alone: going to another company in the same
  // year also needs that mark set to 0, or the set-up takes the year as done.
  void openYear(const std::string& company, int year) {
    qj.CompanyFolder = qj.DataRoot + company;
    qj.CurrentYear = year;
    qj.YearText = std::to_string(year);
  }

  std::string systemFolder() const { return qj.DataRoot + "SYSTEM"; }
  // This folder lies beside the companies, so its tax scale is shared by all of them.
  // commonFolder() lies inside one company and is shared by that company's years.
  std::string paramFolder() const { return qj.DataRoot + "-PARAM-"; }
  // Zero stands for the current year. With FIRMA open in 2019, yearFolder() ends in FIRMA/2019 and
  // yearFolder(2018) in FIRMA/2018, the folder a takeover reads from.
  std::string yearFolder(int year = 0) const {
    return qj.CompanyFolder + "/" + (year ? std::to_string(year) : qj.YearText);
  }
  std::string commonFolder() const { return qj.CompanyFolder + "/WSPOLNY"; }

  // The messages of repeated runs pile up in rec.shown. A test with a second run has to clear the
  // list or compare its size.
  void run() { RunYearSetup(rec.prompts()); }

  // The rows of a table file as SQLite holds them ("a|b|NULL").
  std::vector<std::string> rows(const std::string& folder, const std::string& file, const std::string& columns,
                                const std::string& order = "rowid") const {
    // Goes to the file through SQL rather than through the table classes that the set-up writes
    // with. The order text is put in as it stands: the default rowid shows the order of writing,
    // and a caller may add a LIMIT after it.
    return dbtest::rows(folder + "/" + file,
                        "SELECT " + columns + " FROM \"" + db::tableNameOf(file) + "\" ORDER BY " + order);
  }
  // Selects the constant 1 for each row and counts the lines that come back, so it works for a
  // table of any layout.
  std::size_t count(const std::string& folder, const std::string& file) const { return rows(folder, file, "1").size(); }

  // Every table file under the program folder is sound.
  void expectSound() const {
    // Walks the company years, SYSTEM and -PARAM- alike. The filter looks at the extension alone,
    // so a folder named Kontaqj.db would match too; the tests that leave such folders or damaged
    // files behind do not call this check.
    for (const auto& e : fs::recursive_directory_iterator(root.path()))
      if (e.path().extension() == ".db") {
        EXPECT_EQ(dbtest::integrity(e.path().string()), "ok") << e.path();
      }
  }

  // These three members are built in this order before the constructor body runs, so root already
  // has its path when the body uses it. They are torn down in reverse order.
  FixedEnvironment env{2019, 6, 15};
  TempFolder root;
  YearSetupRecorder rec;
};

// ---- a year with nothing before it ------------------------------------------------------------------------

struct ChartCase {
  // Becomes the last part of the test's name, so it has to be unique within the suite and hold
  // only characters that GoogleTest accepts in names.
  const char* name;
  // The scripted answer to the chart question; templateFile names the SYSTEM table that this
  // answer must lead to.
  bool extended;
  const char* templateFile;
};

// GoogleTest finds this by the argument's type and uses it to show the parameter. Without it a
// failure would print the raw bytes of the struct.
void PrintTo(const ChartCase& c, std::ostream* os) { *os << c.name; }

class FreshYear : public YearSetup, public testing::WithParamInterface<ChartCase> {};

// Through the window, as the start-up creates it: the only thing the user sees is the chart question.
TEST_P(FreshYear, BuiltInRowsTheChosenChartAndTheCounters) {
  uitest::ensureApplication();
  const ChartCase& c = GetParam();
  // The script holds a single step, the chart question with this case's answer. The tables, the
  // parameters and the other default rows must therefore come about without asking.
  ui::ScriptHost host({s::ask(ui::Icon::Warning, "Uwaga !", ChartQuestion, c.extended)});
  ui::HostScope hs(host);
  // Creating the window is what starts the set-up here, so this test does not call run() and rec
  // stays unused.
  ui::create<TORokTransH>();
  EXPECT_EQ(host.finish(), "");

  // Every table of the year exists with exactly its layout.
  for (const auto* def : {&qjTables::Paramqj(), &qjTables::Miastau(), &qjTables::Rejestrqj(), &qjTables::RejestrKlon(),
                          &qjTables::Notyqj(), &qjTables::Klienciqj(), &qjTables::Kontaqj(), &qjTables::Kontsyntqj(),
                          &qjTables::Dzienniqj(), &qjTables::Dopisz(), &qjTables::NrRejMc(), &qjTables::Fakt_kontrahn(),
                          &qjTables::Dok_wewn(), &qjTables::Konta_maski_gr(), &qjTables::Kprwlas()}) {
    // Names the table in each failure of this loop; otherwise the fifteen tables could not be told
    // apart in the output.
    SCOPED_TRACE(def->fileName);
    db::Table t(yearFolder(), def->fileName);
    // Ends the test at a missing table, since there would be no definition to compare on the next
    // lines.
    ASSERT_TRUE(t.exists());
    EXPECT_EQ(t.definition().fields, def->fields);
    EXPECT_EQ(t.definition().indexes, def->indexes);
  }
  EXPECT_TRUE(fs::is_directory(commonFolder()));

  // All 23 fields in layout order. Reals show with a decimal part, as in 23.0, and text keeps its
  // leading zero, as in 010. The last value is NrRejMc, which a year with no earlier parameters
  // starts with 1.
  EXPECT_EQ(rows(yearFolder(), "Paramqj.db", "*"),
            std::vector<std::string>{
                "2019|23.0|8.0|7.0|5.0|0.0|0.0|19.0|300|010|100.0|201|200|100|130|224|223|490|0|0|2019-01-01|0|1"});
  EXPECT_EQ(rows(yearFolder(), "Klienciqj.db", "SYMBOLKL, NAZWASKR, NIP, KOD, MIASTO, NAZWA1, GRUPA, DOPISEK, ULICA"),
            std::vector<std::string>{"DOMYSLNY|NAZWA DOMYŚLNA|0000000000|00-001|Warszawa|NAZWA|0|DOMYŚLNY OPIS|NULL"});
  // A new year opens with one header, number 0, for the opening balance. The single row of
  // Notyqj.db carries the same document number and also has number 0, so header and line belong
  // together from the start.
  EXPECT_EQ(rows(yearFolder(), "Rejestrqj.db",
                 "NRLP, DOWOD, SUMAD, DATAD, TEKST, DATAR, DATAZ, D1NETTO22, DSPOZOSV, KSIEGN, NRLPDATA, TRANSR"),
            std::vector<std::string>{"0|00-00-00000-BO|0.0|2019-01-01|BILANS OTWARCIA|2019-01-01|NULL|0.0|0.0|0|0|0"});
  EXPECT_EQ(rows(yearFolder(), "Notyqj.db", "*"),
            std::vector<std::string>{"0|00-00-00000-BO|1|2019-01-01|NULL|NULL|0.0|NULL|NULL|NULL"});
  // These four tables are made with their layout but no rows. An existing empty table differs from
  // a missing one: count() would have nothing to read if the file were not there.
  EXPECT_EQ(count(yearFolder(), "RejestrKlon.db"), 0u);
  EXPECT_EQ(count(yearFolder(), "Fakt_kontrahn.db"), 0u);
  EXPECT_EQ(count(yearFolder(), "Dok_wewn.db"), 0u);
  EXPECT_EQ(count(yearFolder(), "Kprwlas.db"), 0u);

  // The chart is the chosen template with balances 0; synthetic accounts and postal codes from SYSTEM.
  EXPECT_EQ(rows(yearFolder(), "Kontaqj.db", "SYMBOL, NAZWA, GRP, Nrmaski", "SYMBOL"),
            rows(systemFolder(), c.templateFile, "SYMBOL, NAZWA, GRP, Nrmaski", "SYMBOL"));
  // DISTINCT leaves a single row only if both balances are the same in every account. An empty
  // chart or one account with NULL would change the result.
  EXPECT_EQ(rows(yearFolder(), "Kontaqj.db", "DISTINCT STANWN, STANMA"), std::vector<std::string>{"0.0|0.0"});
  EXPECT_EQ(count(yearFolder(), "Kontsyntqj.db"), count(systemFolder(), "Kontsyntqj.db"));
  EXPECT_EQ(count(yearFolder(), "Miastau.db"), count(systemFolder(), "Miastau.db"));

  EXPECT_EQ(rows(yearFolder(), "Dzienniqj.db", "*"), std::vector<std::string>{"0|Dziennik domyślny"});
  EXPECT_EQ(rows(yearFolder(), "Dopisz.db", "*"), std::vector<std::string>{"DOMYSLNY OPIS"});
  // Twenty groups are expected, sorted as text. The list has gaps, for instance 50, so it can't be
  // replaced by a plain count or a loop over tens.
  EXPECT_EQ(rows(yearFolder(), "NrRejMc.db", "GrDow", "GrDow"),
            (std::vector<std::string>{"10", "11", "12", "13", "14", "15", "16", "20", "21", "22",
                                      "23", "24", "25", "26", "27", "30", "40", "60", "70", "80"}));
  // Takes three of the columns as a sample. A NULL in one of them would make the whole sum NULL,
  // so a single "0" also shows that the columns were filled.
  EXPECT_EQ(rows(yearFolder(), "NrRejMc.db", "DISTINCT GrDow01 + GrDow06 + GrDow12"), std::vector<std::string>{"0"});
  // Both fields are joined into one text, such as "3:0": one row for each digit from 0 to 9, each
  // with mask number 0.
  EXPECT_EQ(rows(yearFolder(), "Konta_maski_gr.db", "Grkont || ':' || NrMaski", "Grkont"),
            (std::vector<std::string>{"0:0", "1:0", "2:0", "3:0", "4:0", "5:0", "6:0", "7:0", "8:0", "9:0"}));
  EXPECT_EQ(rows(paramFolder(), "Skalapodqj.db", "*"),
            std::vector<std::string>{"2019|85528.0|999999.0|18.0|32.0|32.0|556.02"});
  // No list of companies exists beforehand, so the set-up makes one in SYSTEM with the single
  // start row WZOR.
  EXPECT_EQ(rows(systemFolder(), "Uzytk_QJ.db",
                 "FOLDER, NAZWASKR, NIP, KOD, MIASTO, GMINA, VATOWIEC, RODZPLAT, KodusVAT, KodusCIT"),
            std::vector<std::string>{"WZOR|FIRMA STARTOWA|0000000000|00-001|Warszawa|Warszawa|0|0|1435|1435"});

  // InitialisedYear is the mark that makes a later call for the same year skip the tables. The
  // counters below hold the last number in use, read from the opening header and line; 0 means
  // that only the opening balance is there.
  EXPECT_EQ(qj.InitialisedYear, 2019);
  EXPECT_EQ(qj.WorkYear, 2019);
  EXPECT_EQ(qj.NrlpCounter, 0);
  EXPECT_EQ(qj.NrlpDataCounter, 0);
  EXPECT_EQ(qj.PostingIdCounter, 0);
  EXPECT_EQ(qj.LastDocNumber, "00-00-00000-BO");
  EXPECT_EQ(qj.LastDocDate, "2019-01-01");
  expectSound();
}

// The lambda turns each case's name into the test's name, so a failure shows which chart was
// chosen rather than an index.
INSTANTIATE_TEST_SUITE_P(Charts, FreshYear,
                         testing::Values(ChartCase{"YesTakesTheExtendedChart", true, "Kontaqj1.db"},
                                         ChartCase{"NoTakesTheSimplifiedChart", false, "Kontaqj2.db"}),
                         [](const testing::TestParamInfo<ChartCase>& i) { return std::string(i.param.name); });

TEST_F(YearSetup, MissingChartTemplateLeavesAnEmptyChartWithAMessage) {
  // Removes the very template that the answer "no" asks for; Kontaqj1.db is still there but must
  // not be taken in its place.
  fs::remove(systemFolder() + "/Kontaqj2.db");
  makeTable(systemFolder(), renamed(qjTables::Kontaqj(), "Konta.db"), {});  // an old system chart goes first
  rec.answer = false;
  run();
  // Stops here if the number of messages is wrong, because the next lines index into the list.
  ASSERT_EQ(rec.shown.size(), 2u);
  EXPECT_EQ(rec.shown[0], "ask " + ChartQuestion);
  EXPECT_EQ(rec.shown[1], "warning Uwaga !: Brak pliku : " + systemFolder() + "/Kontaqj2.db" +
                              "\raby dokonać transmisji domyślnych danych kont.\rZostał utworzony pusty plik kont." +
                              "\rProszę o kontakt z autorem programu w celu uzupełnienia braku.");
  EXPECT_TRUE(db::Table(yearFolder(), "Kontaqj.db").exists());
  // The table is made even though there is nothing to fill it with, so the rest of the program
  // finds a chart, though an empty one. The old Konta.db is removed all the same.
  EXPECT_EQ(count(yearFolder(), "Kontaqj.db"), 0u);
  EXPECT_FALSE(fs::exists(systemFolder() + "/Konta.db"));
  expectSound();
}

// ---- a year taken over from the previous year -------------------------------------------------------------

TEST_F(YearSetup, TakesThePreviousYearsTables) {
  // Most values differ from the built-in ones, so a copied field can be told from a default.
  // STVAT00 is 9.0 here, yet the new row holds 9.0 just once, for STCIT: that rate is written as
  // 0.0 and not taken over.
  makeTable(
      yearFolder(2018), qjTables::Paramqj(),
      {{{"ROK", "2018"},    {"STVAT22", 23.0},    {"STVAT07", 8.0},  {"STVAT05", 5.0},    {"STVAT03", 0.0},
        {"STVAT00", 9.0},   {"STCIT", 9.0},       {"KTOZAK", "310"}, {"KTOSRTRW", "011"}, {"RozlNALICZ", 87.5},
        {"KTODOST", "202"}, {"KTOODBIOR", "203"}, {"PKASA", "101"},  {"PBANK", "131"},    {"PSVAT", "221"},
        {"PZVAT", "222"},   {"PKTO490", "491"},   {"VATKWART", 1},   {"CITPIT", "2"},     {"DataBO", "2018-04-01"},
        {"MaskaKont", 3},   {"NrRejMc", "1"}}});
  // "Żuk 1" and "żuk1" both fold to ZUK1-, and the row with NIP 725-11-22-333 and no short name
  // survives, so the first in key order wins. "ab" has no NIP and gets its own old symbol "ab"
  // there, not the padded AB---.
  makeTable(yearFolder(2018), qjTables::Klienciqj(),
            {{{"SYMBOLKL", "ab"}, {"NAZWASKR", "Alfa"}, {"GRUPA", 4}, {"PRZELRACH", "11 2222"}},
             {{"SYMBOLKL", "Żuk 1"}, {"NIP", "725-11-22-333"}, {"MIASTO", "Łódź"}},
             {{"SYMBOLKL", "żuk1"}, {"NAZWASKR", "drugi Żuk"}},
             {{"SYMBOLKL", "DOMYSLNY"}, {"NAZWASKR", "NAZWA DOMYŚLNA"}}});
  makeTable(
      yearFolder(2018), qjTables::Kontaqj(),
      {{{"SYMBOL", "200-01"}, {"NAZWA", "ODBIORCA"}, {"STANWN", 10.5}, {"STANMA", 2.25}, {"GRP", "01"}, {"Nrmaski", 1}},
       {{"SYMBOL", "401-LODZ"}, {"NAZWA", "ZUŻYCIE"}, {"Nrmaski", 2}},
       {{"SYMBOL", "401-łódź"}, {"NAZWA", "drugie"}},
       {{"SYMBOL", "402-łąka"}, {"NAZWA", "ŁĄKI"}},
       {{"SYMBOL", "???"}, {"NAZWA", "bez symbolu"}}});
  makeTable(yearFolder(2018), qjTables::Kontsyntqj(), {{{"SSYMBOL", "200"}, {"SNAZWA", "ROZRACHUNKI"}, {"GRP", "01"}}});
  makeTable(yearFolder(2018), qjTables::Dzienniqj(),
            {{{"Numer", 0}, {"Nazwadz", "Główny"}}, {{"Numer", 2}, {"Nazwadz", "Bank"}}});
  makeTable(yearFolder(2018), qjTables::Dopisz(), {{{"DOPISZ", "ZAKUP TOWARU"}}});
  // Only 90-001 passes: 9000 does not have the form of a postal code and 30-001 has no post
  // office. The shipped codes are not added, so a table taken from the previous year stays as
  // short as it was.
  makeTable(yearFolder(2018), qjTables::Miastau(),
            {{{"KOD", "90-001"}, {"POCZTA", "Łódź"}, {"WOJEW", "łódzkie"}},
             {{"KOD", "9000"}, {"POCZTA", "Zły kod"}},
             {{"KOD", "30-001"}}});
  // The numbers 5 and 9 are not kept. The new year counts the rows from 1 in the same order, which
  // gives 1 for Kowalski and 2 for Nowak.
  makeTable(yearFolder(2018), qjTables::Kprwlas(),
            {{{"ID", 5}, {"FOLDER", "FIRMA"}, {"FOLDNIP", "FIRMA_111"}, {"UDZIAL", 60.0}, {"NAZWISKO", "Kowalski"}},
             {{"ID", 9}, {"FOLDER", "FIRMA"}, {"FOLDNIP", "FIRMA_222"}, {"UDZIAL", 40.0}, {"NAZWISKO", "Nowak"}}});
  // The shared scale already has a row for 2018. The set-up must add one for 2019 and leave the
  // 2018 row with its NULL fields as it is.
  makeTable(paramFolder(), qjTables::Skalapodqj(), {{{"ROK", "2018"}, {"PROC1", 18.0}}});
  // The row of the year being set up starts with Transmisja 0 and must end with 1. The row for
  // 2018 is there to show that no second one is added and that it keeps its own value.
  makeTable(commonFolder(), qjTables::Lataksqj(),
            {{{"Rok", 2018}, {"Transmisja", 1}}, {{"Rok", 2019}, {"Transmisja", 0}}});

  run();
  EXPECT_EQ(rec.shown, std::vector<std::string>{});  // nothing asked, nothing wrong

  // Parameters: the opening-balance date moved into the year, the numbering mode kept from 2019 on.
  EXPECT_EQ(rows(yearFolder(), "Paramqj.db", "*"),
            std::vector<std::string>{
                "2019|23.0|8.0|5.0|0.0|0.0|0.0|9.0|310|011|87.5|202|203|101|131|221|222|491|1|2|2019-04-01|3|1"});
  // Contractors (in key order): symbols folded and padded, a later one folding to the same symbol skipped,
  // the old symbol as NIP.
  EXPECT_EQ(rows(yearFolder(), "Klienciqj.db", "SYMBOLKL, NAZWASKR, NIP, MIASTO, GRUPA, PRZELRACH", "SYMBOLKL"),
            (std::vector<std::string>{"AB---|Alfa|ab|NULL|4|11 2222", "DOMYSLNY|NAZWA DOMYŚLNA|DOMYSLNY|NULL|NULL|NULL",
                                      "ZUK1-|NULL|725-11-22-333|Łódź|NULL|NULL"}));
  // Accounts: symbols folded, a duplicate after folding and an empty symbol dropped, balances and masks kept.
  EXPECT_EQ(rows(yearFolder(), "Kontaqj.db", "SYMBOL, NAZWA, STANWN, STANMA, GRP, Nrmaski", "SYMBOL"),
            (std::vector<std::string>{"200-01|ODBIORCA|10.5|2.25|01|1", "401-LODZ|ZUŻYCIE|NULL|NULL|NULL|2",
                                      "402-LAKA|ŁĄKI|NULL|NULL|NULL|NULL"}));
  EXPECT_EQ(rows(yearFolder(), "Kontsyntqj.db", "*"), std::vector<std::string>{"200|ROZRACHUNKI|01"});
  EXPECT_EQ(rows(yearFolder(), "Dzienniqj.db", "*", "Numer"), (std::vector<std::string>{"0|Główny", "2|Bank"}));
  EXPECT_EQ(rows(yearFolder(), "Dopisz.db", "*"), std::vector<std::string>{"ZAKUP TOWARU"});
  EXPECT_EQ(rows(yearFolder(), "Miastau.db", "*"), std::vector<std::string>{"90-001|Łódź|NULL|łódzkie"});
  EXPECT_EQ(rows(yearFolder(), "Kprwlas.db", "ID, FOLDNIP, NAZWISKO, UDZIAL", "ID"),
            (std::vector<std::string>{"1|FIRMA_111|Kowalski|60.0", "2|FIRMA_222|Nowak|40.0"}));
  // The document journal starts anew.
  EXPECT_EQ(rows(yearFolder(), "Rejestrqj.db", "DOWOD"), std::vector<std::string>{"00-00-00000-BO"});
  EXPECT_EQ(rows(paramFolder(), "Skalapodqj.db", "ROK, PROC1, PROC2, PROG1", "ROK"),
            (std::vector<std::string>{"2018|18.0|NULL|NULL", "2019|18.0|32.0|85528.0"}));
  EXPECT_EQ(rows(commonFolder(), "Lataksqj.db", "Rok, Transmisja", "Rok"),
            (std::vector<std::string>{"2018|1", "2019|1"}));
  // The previous year is only read.
  EXPECT_EQ(count(yearFolder(2018), "Klienciqj.db"), 4u);
  expectSound();
}

TEST_F(YearSetup, NumberingModeTakenOverOnlyFrom2019On) {
  // Each year gets its own company, so neither run can see the other's files. The mark needs no
  // reset because the two year numbers differ. The source holds NrRejMc 1 both times, which
  // becomes 0 for 2018 and stays 1 for 2019.
  for (int year : {2018, 2019}) {
    SCOPED_TRACE(year);
    openYear("F" + std::to_string(year), year);
    makeTable(yearFolder(year - 1), qjTables::Paramqj(),
              {{{"ROK", std::to_string(year - 1)},
                {"DataBO", std::to_string(year - 1) + "-01-01"},
                {"NrRejMc", "1"},
                {"VATKWART", 1}}});
    run();
    EXPECT_EQ(rows(yearFolder(), "Paramqj.db", "ROK, NrRejMc, DataBO, VATKWART"),
              std::vector<std::string>{std::to_string(year) + (year < 2019 ? "|0|" : "|1|") + std::to_string(year) +
                                       "-01-01|1"});
  }
  expectSound();
}

// ---- files of earlier versions ------------------------------------------------------------------------------

TEST_F(YearSetup, OldVersionFilesAreConvertedAndDeleted) {
  const std::string year = yearFolder();
  // This layout has no STVAT00, DataBO, MaskaKont or NrRejMc, so the conversion has to supply
  // them: 0.0, the first of January, 0 and 0. KTOSRTRW is a number here, so it arrives as 10,
  // without the leading zero that the built-in row has.
  makeTable(year,
            db::TableDef{
                "Param7a.db",
                {db::str("ROK", 4), db::flt("STVAT22"), db::flt("STVAT07"), db::flt("STVAT05"), db::flt("STVAT03"),
                 db::flt("STCIT"), db::i32("KTOZAK"), db::i32("KTOSRTRW"), db::flt("RozlNALICZ"), db::str("KTODOST", 3),
                 db::str("KTOODBIOR", 3), db::str("PKASA", 3), db::str("PBANK", 3), db::str("PSVAT", 3),
                 db::str("PZVAT", 3), db::str("PKTO490", 3), db::i32("VATKWART"), db::str("CITPIT", 1)},
                {}},
            {{{"ROK", "2019"},
              {"STVAT22", 22.0},
              {"STCIT", 19.0},
              {"KTOZAK", 300},
              {"KTOSRTRW", 10},
              {"RozlNALICZ", 100.0},
              {"KTODOST", "201"},
              {"KTOODBIOR", "200"},
              {"VATKWART", 0},
              {"CITPIT", "1"}}});
  // The opening balance carries the document number 40-00-00000-BO and must come out as
  // 00-00-00000-BO. Both rows end with KSIEGN 1 and an empty KSIEG, whether the old row had a "+"
  // and 0 or neither.
  makeTable(year, renamed(qjTables::Rejestrqj(), "Notyreja.db"),
            {{{"NRLP", 0},
              {"DOWOD", "40-00-00000-BO"},
              {"KSIEG", "+"},
              {"DATAD", "2019-01-01"},
              {"KSIEGN", 0},
              {"NRLPDATA", 0},
              {"TRANSR", 0}},
             {{"NRLP", 7},
              {"DOWOD", "10-02-00001"},
              {"DATAD", "2019-02-03"},
              {"DSYMBOLKL", "AB---"},
              {"DFAKTZ", "FV 1/2019"},
              {"SUMAD", 123.0},
              {"NRLPDATA", 1},
              {"TRANSR", 2}}});
  // The first line follows its header to the new document number and loses its NRTRANS of 4. The
  // last two lines, with number -1 and with no number, are left out, so four old lines give two
  // new ones.
  makeTable(
      year, renamed(qjTables::Notyqj(), "Notya.db"),
      {{{"IDNOTY", 0}, {"DOWOD", "40-00-00000-BO"}, {"LP", 1}, {"KONTO1", "130"}, {"KWOTA", 50.0}, {"NRTRANS", 4}},
       {{"IDNOTY", 3}, {"DOWOD", "10-02-00001"}, {"LP", 1}, {"KONTO1", "200-AB"}, {"KWOTA", 123.0}, {"ROZRACH", "1"}},
       {{"IDNOTY", -1}, {"DOWOD", "10-02-00001"}},
       {{"DOWOD", "10-02-00001"}}});
  makeTable(year, renamed(qjTables::Klienciqj(), "Klienci7.db"), {{{"SYMBOLKL", "ab"}, {"NIP", "111"}}});
  // The mask number 2 comes out as 0, unlike in a chart taken from the previous year, where the
  // masks are kept.
  makeTable(year, renamed(qjTables::Kontaqj(), "Konta.db"), {{{"SYMBOL", "130"}, {"NAZWA", "BANK"}, {"Nrmaski", 2}}});
  // The group 05 is not carried over; the converted row has 01.
  makeTable(year, renamed(qjTables::Kontsyntqj(), "Kontsyn7.db"),
            {{{"SSYMBOL", "130"}, {"SNAZWA", "BANK"}, {"GRP", "05"}}});
  makeTable(year, renamed(qjTables::Dzienniqj(), "Dziennik.db"), {{{"Numer", 1}, {"Nazwadz", "Stary"}}});
  makeTable(year, renamed(qjTables::Dopisz(), "Dopisek.db"), {{{"DOPISZ", "STARY OPIS"}}});
  // Empty on purpose: the new table's single row then can't have come from this file and must be
  // built from the converted headers.
  makeTable(year, renamed(qjTables::Fakt_kontrahn(), "Fakt_kontrah.db"), {});
  // The row with code "1" is dropped. The other two are written in key order, so 00-001 comes
  // before 11-111 although it stands after it here.
  makeTable(systemFolder(), renamed(qjTables::Miastau(), "Miastauz.db"),
            {{{"KOD", "11-111"}, {"POCZTA", "Stare"}},
             {{"KOD", "00-001"}, {"POCZTA", "Warszawa 1"}},
             {{"KOD", "1"}, {"POCZTA", "X"}}});
  // The old WZOR row gives way to the built-in start row. ABC is kept with its account number, and
  // the fields it lacks are filled with defaults: RODZPLAT 0 and KodusVAT 1435.
  makeTable(systemFolder(), renamed(qjTables::Uzytk_QJ(), "FkUz7.db"),
            {{{"FOLDER", "WZOR"}, {"NAZWASKR", "stary wzór"}},
             {{"FOLDER", "ABC"}, {"NAZWASKR", "Firma ABC"}, {"RACHBANK3", "99"}}});
  makeTable(systemFolder(), renamed(qjTables::Kontaqj(), "Konta.db"), {});
  makeTable(paramFolder(), renamed(qjTables::Skalapodqj(), "Skalapod.db"), {{{"ROK", "2006"}, {"PROC1", 19.0}}});

  run();
  EXPECT_EQ(rec.shown, std::vector<std::string>{});

  for (const char* old : {"Param7a.db", "Notyreja.db", "Notya.db", "Klienci7.db", "Konta.db", "Kontsyn7.db",
                          "Dziennik.db", "Dopisek.db", "Fakt_kontrah.db"})
    EXPECT_FALSE(fs::exists(year + "/" + old)) << old;
  EXPECT_FALSE(fs::exists(systemFolder() + "/Miastauz.db"));
  EXPECT_FALSE(fs::exists(systemFolder() + "/FkUz7.db"));
  EXPECT_FALSE(fs::exists(paramFolder() + "/Skalapod.db"));
  EXPECT_TRUE(fs::exists(systemFolder() + "/Konta.db"));  // only a chart taken from a template removes it

  EXPECT_EQ(
      rows(year, "Paramqj.db", "ROK, STVAT22, STVAT00, KTOZAK, KTOSRTRW, VATKWART, CITPIT, DataBO, MaskaKont, NrRejMc"),
      std::vector<std::string>{"2019|22.0|0.0|300|10|0|1|2019-01-01|0|0"});
  EXPECT_EQ(rows(year, "Rejestrqj.db", "NRLP, DOWOD, KSIEG, KSIEGN, NRLPDATA, TRANSR, SUMAD", "NRLP"),
            (std::vector<std::string>{"0|00-00-00000-BO|NULL|1|0|0|NULL", "7|10-02-00001|NULL|1|1|2|123.0"}));
  // Lines with a number, their settlement state read afresh; the opening balance follows its header.
  EXPECT_EQ(rows(year, "Notyqj.db", "IDNOTY, DOWOD, KONTO1, KWOTA, ROZRACH, NRTRANS", "IDNOTY"),
            (std::vector<std::string>{"0|00-00-00000-BO|130|50.0|NULL|NULL", "3|10-02-00001|200-AB|123.0|1|NULL"}));
  EXPECT_EQ(rows(year, "Klienciqj.db", "SYMBOLKL, NIP"), std::vector<std::string>{"AB---|111"});
  EXPECT_EQ(rows(year, "Kontaqj.db", "SYMBOL, NAZWA, Nrmaski"), std::vector<std::string>{"130|BANK|0"});
  EXPECT_EQ(rows(year, "Kontsyntqj.db", "*"), std::vector<std::string>{"130|BANK|01"});
  EXPECT_EQ(rows(year, "Dzienniqj.db", "*"), std::vector<std::string>{"1|Stary"});
  EXPECT_EQ(rows(year, "Dopisz.db", "*"), std::vector<std::string>{"STARY OPIS"});
  // Old postal codes first, then the shipped ones that are not there yet.
  EXPECT_EQ(rows(year, "Miastau.db", "KOD, POCZTA", "rowid LIMIT 2"),
            (std::vector<std::string>{"00-001|Warszawa 1", "11-111|Stare"}));
  // Two old codes were kept, but the table is only one row longer than the shipped one. So one of
  // them is also shipped, and its old entry took the place of the shipped row rather than standing
  // beside it.
  EXPECT_EQ(count(year, "Miastau.db"), count(systemFolder(), "Miastau.db") + 1);
  EXPECT_EQ(rows(systemFolder(), "Uzytk_QJ.db", "FOLDER, NAZWASKR, RACHBANK3, RODZPLAT, KodusVAT"),
            (std::vector<std::string>{"WZOR|FIRMA STARTOWA|NULL|0|1435", "ABC|Firma ABC|99|0|1435"}));
  EXPECT_EQ(rows(paramFolder(), "Skalapodqj.db", "ROK, PROC1", "ROK"),
            (std::vector<std::string>{"2006|19.0", "2019|18.0"}));
  // The invoice numbers come from the converted headers; the counters from the last header and line.
  EXPECT_EQ(rows(year, "Fakt_kontrahn.db", "*"), std::vector<std::string>{"10-02-00001|2019-02-03|AB---|FV 1/2019"});
  EXPECT_EQ(qj.NrlpCounter, 7);
  EXPECT_EQ(qj.NrlpDataCounter, 1);
  EXPECT_EQ(qj.LastDocNumber, "10-02-00001");
  EXPECT_EQ(qj.LastDocDate, "2019-02-03");
  EXPECT_EQ(qj.PostingIdCounter, 3);
  expectSound();
}

TEST_F(YearSetup, OldParameterLayoutIsUpgradedInPlace) {
  db::TableDef old = qjTables::Paramqj();
  old.fields.pop_back();  // no NrRejMc: 22 fields
  // Three values show what the upgrade changes: STVAT00 5.0 becomes 0.0, the date 2018-07-01
  // becomes 2019-07-01, and the missing NrRejMc becomes 1. The other fields checked below come
  // through unchanged.
  makeTable(yearFolder(), old,
            {{{"ROK", "2019"},
              {"STVAT22", 23.0},
              {"STVAT00", 5.0},
              {"KTOODBIOR", "204"},
              {"VATKWART", 1},
              {"CITPIT", "1"},
              {"DataBO", "2018-07-01"},
              {"MaskaKont", 2}}});
  run();
  EXPECT_EQ(rec.shown, std::vector<std::string>{"ask " + ChartQuestion});
  db::Table t(yearFolder(), "Paramqj.db");
  EXPECT_EQ(t.definition().fields, qjTables::Paramqj().fields);
  EXPECT_EQ(rows(yearFolder(), "Paramqj.db",
                 "ROK, STVAT22, STVAT00, KTOODBIOR, VATKWART, CITPIT, DataBO, MaskaKont, NrRejMc"),
            std::vector<std::string>{"2019|23.0|0.0|204|1|1|2019-07-01|2|1"});
  // Exactly one file may start with this name. A copy set aside during the upgrade, such as
  // Paramqj.db.old, would make it two.
  EXPECT_EQ(std::count_if(fs::directory_iterator(yearFolder()), fs::directory_iterator(),
                          [](const auto& e) { return e.path().filename().string().starts_with("Paramqj"); }),
            1);

  // A table of the current layout is left alone.
  ResetProgramState();
  qj.DataRoot = root.path() + "/FK/";
  qj.SystemFolderName = "SYSTEM";
  openYear("FIRMA", 2019);
  db::Table p(yearFolder(), "Paramqj.db");
  p.open();
  p.edit();
  // An upgrade would write 1 here, as it did above, so a 0 that survives the next run shows that
  // the table was not rebuilt.
  p.setField("NrRejMc", "0");
  p.post();
  p.close();
  run();
  EXPECT_EQ(rows(yearFolder(), "Paramqj.db", "NrRejMc"), std::vector<std::string>{"0"});
  expectSound();
}

TEST_F(YearSetup, AnUpgradeThatFailsLeavesTheOldParametersAsTheyWere) {
  db::TableDef old = qjTables::Paramqj();
  old.fields.pop_back();
  old.fields[old.fieldIndex("VATKWART")] = db::str("VATKWART", 3);  // a value the new layout cannot take
  makeTable(yearFolder(), old, {{{"ROK", "2019"}, {"STVAT22", 23.0}, {"VATKWART", "tak"}, {"DataBO", "2019-01-01"}}});
  rec.answer = true;
  run();
  // The upgrade reports its failure first and the chart question follows, so the failure did not
  // end the set-up.
  ASSERT_EQ(rec.shown.size(), 2u);
  EXPECT_TRUE(rec.shown[0].starts_with("failed ")) << rec.shown[0];
  // During an upgrade the old file can stand under the name Paramqj.db.old. After a failure it
  // must be back under its own name, with its old layout and row, and nothing may be left under
  // the other name.
  EXPECT_EQ(db::Table(yearFolder(), "Paramqj.db").definition().fields, old.fields);
  EXPECT_EQ(rows(yearFolder(), "Paramqj.db", "ROK, STVAT22, VATKWART"), std::vector<std::string>{"2019|23.0|tak"});
  EXPECT_FALSE(fs::exists(yearFolder() + "/Paramqj.db.old"));
  EXPECT_TRUE(db::Table(yearFolder(), "Miastau.db").exists());  // the set-up went on
  expectSound();
}

// ---- which parameter row a new year takes ----------------------------------------------------------------

struct ParamRowCase {
  const char* name;
  bool oldLayoutInPlace;                                   // the year's own Paramqj.db of the old layout, else the
                                                           // previous year's Paramqj.db
  std::vector<std::pair<const char*, double>> sourceRows;  // ROK and STCIT, in source order
  // STCIT differs between the rows of one source, so this value tells which year's row was taken.
  const char* takenCit;                                    // as SQLite shows it
  const char* warning;                                     // "" for none
};

void PrintTo(const ParamRowCase& c, std::ostream* os) { *os << c.name; }

class ParamRowChoice : public YearSetup, public testing::WithParamInterface<ParamRowCase> {};

TEST_P(ParamRowChoice, TheSourcesOwnYearWinsAndAnythingElseIsTold) {
  const ParamRowCase& c = GetParam();
  db::TableDef def = qjTables::Paramqj();
  // Dropping the last field, NrRejMc, is what makes the set-up see an old layout and upgrade the
  // table in place.
  if (c.oldLayoutInPlace) def.fields.pop_back();
  Rows source;
  for (const auto& [year, cit] : c.sourceRows) {
    source.push_back({{"ROK", year}, {"STCIT", cit}, {"DataBO", std::string(year) + "-01-01"}});
    // Only the current layout has this field, so rows for the shortened one must not name it.
    if (!c.oldLayoutInPlace) source.back().push_back({"NrRejMc", "1"});
  }
  makeTable(c.oldLayoutInPlace ? yearFolder() : yearFolder(2018), def, source);
  makeTable(yearFolder(), qjTables::Kontaqj(), {{{"SYMBOL", "100"}}});  // no chart question
  run();
  // One row is expected however many the source had, and its ROK is 2019 whichever year it came
  // from.
  EXPECT_EQ(rows(yearFolder(), "Paramqj.db", "ROK, STCIT"),
            std::vector<std::string>{std::string("2019|") + c.takenCit});
  // An empty text stands for no message at all. Otherwise exactly one warning is expected, with
  // the caption "Uwaga !" put in front.
  const std::vector<std::string> expected =
      std::string(c.warning).empty() ? std::vector<std::string>{}
                                     : std::vector<std::string>{std::string("warning Uwaga !: ") + c.warning};
  EXPECT_EQ(rec.shown, expected);
  expectSound();
}

// The source's own year is 2018 for the previous year's table and 2019 for an upgrade in place.
// Its row wins; without one the latest other year is taken, so 2017 beats 2016. A warning comes
// when another year's row is used or when rows are passed over, and it names the years left out.
INSTANTIATE_TEST_SUITE_P(
    Sources, ParamRowChoice,
    testing::Values(
        ParamRowCase{"PreviousYearsOwnRow", false, {{"2018", 9.0}}, "9.0", ""},
        ParamRowCase{"PreviousYearsOwnRowAfterAnOlderOne",
                     false,
                     {{"2017", 19.0}, {"2018", 9.0}},
                     "9.0",
                     "Zbiór Paramqj.db roku 2018 zawiera parametry kilku lat.\rDla roku 2019 przyjęto parametry roku "
                     "2018, pominięto parametry lat: 2017.\rSprawdź parametry roku w ustawieniach programu."},
        ParamRowCase{"OnlyAnotherYearsRow",
                     false,
                     {{"2017", 19.0}},
                     "19.0",
                     "Zbiór Paramqj.db roku 2018 nie zawiera parametrów roku 2018.\rDla roku 2019 przyjęto parametry "
                     "roku 2017.\rSprawdź parametry roku w ustawieniach programu."},
        ParamRowCase{"TheLatestOfOtherYears",
                     false,
                     {{"2017", 15.0}, {"2016", 19.0}},
                     "15.0",
                     "Zbiór Paramqj.db roku 2018 nie zawiera parametrów roku 2018.\rDla roku 2019 przyjęto parametry "
                     "roku 2017, pominięto parametry lat: 2016.\rSprawdź parametry roku w ustawieniach programu."},
        ParamRowCase{"UpgradeKeepsTheYearsOwnRow",
                     true,
                     {{"2018", 19.0}, {"2019", 9.0}},
                     "9.0",
                     "Zbiór Paramqj.db roku 2019 zawiera parametry kilku lat.\rDla roku 2019 przyjęto parametry roku "
                     "2019, pominięto parametry lat: 2018.\rSprawdź parametry roku w ustawieniach programu."}),
    [](const testing::TestParamInfo<ParamRowCase>& i) { return std::string(i.param.name); });

// ---- tables an earlier program version left half-made ----------------------------------------------------

TEST_F(YearSetup, AnEmptyTableBesideItsOldFileIsBuiltAgainFromIt) {
  makeTable(yearFolder(), renamed(qjTables::Notyqj(), "Notya.db"),
            {{{"IDNOTY", 1}, {"DOWOD", "10-01-00001"}, {"KWOTA", 100.0}},
             {{"IDNOTY", 2}, {"DOWOD", "10-01-00002"}, {"KWOTA", 200.0}}});
  // The new table exists but holds no rows, which counts as unfinished. It is filled from
  // Notya.db, and only then does the old file go.
  makeTable(yearFolder(), qjTables::Notyqj(), {});
  makeTable(yearFolder(), renamed(qjTables::Dopisz(), "Dopisek.db"), {{{"DOPISZ", "STARY"}}});
  makeTable(yearFolder(), qjTables::Dopisz(),
            {{{"DOPISZ", "WPISANY"}}});  // holds rows: left alone, and so is its old file
  rec.answer = false;
  run();
  EXPECT_EQ(rows(yearFolder(), "Notyqj.db", "IDNOTY, DOWOD, KWOTA"),
            (std::vector<std::string>{"1|10-01-00001|100.0", "2|10-01-00002|200.0"}));
  EXPECT_FALSE(fs::exists(yearFolder() + "/Notya.db"));
  // The highest number among the rebuilt lines, so the counters are read after the table has been
  // filled again.
  EXPECT_EQ(qj.PostingIdCounter, 2);
  EXPECT_EQ(rows(yearFolder(), "Dopisz.db", "*"), std::vector<std::string>{"WPISANY"});
  EXPECT_TRUE(fs::exists(yearFolder() + "/Dopisek.db"));
  expectSound();
}

TEST_F(YearSetup, AParameterUpgradeLeftHalfDoneIsFinishedFromTheFileSetAside) {
  db::TableDef old = qjTables::Paramqj();
  old.fields.pop_back();
  // The upgrade may have stopped at two points: with the old file set aside and nothing in its
  // place, or with the new table made but still empty. Both must end in the same finished table.
  for (const bool emptyNewFile : {false, true}) {
    SCOPED_TRACE(emptyNewFile ? "an empty new table beside it" : "no table beside it");
    // Separate companies keep the files of the two passes apart.
    openYear(emptyNewFile ? "B" : "A", 2019);
    // Both passes use 2019, so without this the second run would find the year marked as done and
    // make nothing.
    qj.InitialisedYear = 0;
    makeTable(yearFolder(), renamed(old, "Paramqj.db.old"),
              {{{"ROK", "2019"}, {"STCIT", 9.0}, {"DataBO", "2019-03-01"}, {"MaskaKont", 2}}});
    if (emptyNewFile) makeTable(yearFolder(), qjTables::Paramqj(), {});
    // With an account in the chart there is no chart question, so the list of messages can be
    // expected empty after both passes.
    makeTable(yearFolder(), qjTables::Kontaqj(), {{{"SYMBOL", "100"}}});
    run();
    EXPECT_EQ(rows(yearFolder(), "Paramqj.db", "ROK, STCIT, DataBO, MaskaKont, NrRejMc"),
              std::vector<std::string>{"2019|9.0|2019-03-01|2|1"});
    EXPECT_EQ(db::Table(yearFolder(), "Paramqj.db").definition().fields, qjTables::Paramqj().fields);
    EXPECT_FALSE(fs::exists(yearFolder() + "/Paramqj.db.old"));
  }
  EXPECT_EQ(rec.shown, std::vector<std::string>{});
  expectSound();
}

// ---- the tax scale by year ----------------------------------------------------------------------------------

struct ScaleCase {
  int year;
  // The full row as SQLite shows it, in layout order: the year first, NULL where the set-up has no
  // value for that year.
  const char* row;
};

TEST_F(YearSetup, TaxScaleRowOfTheYear) {
  // The years lie on both sides of each change: the rates go from 19, 30 and 40 in 2008 to 18, 32
  // and 32 in 2009. For 2005 and 2020 the rates are filled but the other amounts stay NULL. The
  // cases stand in rising order because the rows are read back by ROK.
  const ScaleCase cases[] = {
      {2005, "2005|NULL|NULL|19.0|30.0|40.0|NULL"},          {2007, "2007|43405.0|85528.0|19.0|30.0|40.0|572.54"},
      {2008, "2008|85528.0|999999.0|19.0|30.0|40.0|556.02"}, {2009, "2009|85528.0|999999.0|18.0|32.0|32.0|556.02"},
      {2019, "2019|85528.0|999999.0|18.0|32.0|32.0|556.02"}, {2020, "2020|NULL|NULL|18.0|32.0|32.0|NULL"}};
  // No reset is needed between the runs, since each year number differs from the last one. All of
  // them write to the same shared table.
  for (const ScaleCase& c : cases) {
    openYear("FIRMA", c.year);
    run();
  }
  std::vector<std::string> expected;
  for (const ScaleCase& c : cases) expected.push_back(c.row);
  // Compared only after the last run, so it also shows that adding a year leaves the earlier rows
  // alone.
  EXPECT_EQ(rows(paramFolder(), "Skalapodqj.db", "*", "ROK"), expected);
  expectSound();
}

// ---- once per run ---------------------------------------------------------------------------------------

TEST_F(YearSetup, ASecondCallForTheSameYearChangesNothing) {
  rec.answer = false;
  run();
  ASSERT_EQ(rec.shown.size(), 1u);  // the chart question
  {
    // Adds a document after the set-up has run. It carries an invoice number, so a rebuild of
    // Fakt_kontrahn.db would show it as a row. The braces end the table object before the next
    // run.
    db::Table h(yearFolder(), "Rejestrqj.db");
    h.open();
    h.append();
    h.setField("NRLP", 1);
    h.setField("DOWOD", "10-01-00001");
    h.setField("DSYMBOLKL", "DOMYSLNY");
    h.setField("DFAKTZ", "1/2019");
    h.post();
  }
  // Removing the folder tells apart the two parts of a repeated call: the folders are made again
  // while the tables are skipped.
  fs::remove_all(commonFolder());

  run();
  EXPECT_EQ(rec.shown.size(), 1u);
  EXPECT_EQ(count(yearFolder(), "Fakt_kontrahn.db"), 0u);  // not rebuilt
  EXPECT_EQ(qj.NrlpCounter, 0);
  EXPECT_TRUE(fs::is_directory(commonFolder()));  // the folders are made at every call

  // Another company resets the mark; the year is set up again and its invoice numbers rebuilt.
  qj.InitialisedYear = 0;
  run();
  EXPECT_EQ(rows(yearFolder(), "Fakt_kontrahn.db", "Dowod, Faktura"), std::vector<std::string>{"10-01-00001|1/2019"});
  EXPECT_EQ(qj.NrlpCounter, 1);
  EXPECT_EQ(qj.NrlpDataCounter, 1);
  expectSound();
}

// ---- failures -------------------------------------------------------------------------------------------

TEST_F(YearSetup, ATableThatCannotBeCreatedIsReportedAndTheRestGoesOn) {
  // A folder of the same name keeps a file from being created there, which forces the failure
  // without changing any access rights.
  fs::create_directories(yearFolder() + "/Kontaqj.db");  // a folder where the chart's file belongs
  fs::create_directories(yearFolder() + "/Rejestrqj.db");
  run();
  // Two messages and no chart question: without a chart table there is nothing to fill, so the
  // user is not asked.
  ASSERT_EQ(rec.shown.size(), 2u);
  EXPECT_TRUE(rec.shown[0].starts_with("warning Uwaga !: ")) << rec.shown[0];
  // Only the ending is compared, because the text before it comes from the error itself. The
  // message for Rejestrqj.db also tells the user to end the program and start again; the one for
  // Kontaqj.db does not.
  EXPECT_TRUE(
      rec.shown[0].ends_with("\r\rProblem podczas próby utworzenia zbioru : Rejestrqj.db"
                             "\rZakończ program i spróbuj ponownie uruchomić."))
      << rec.shown[0];
  EXPECT_TRUE(rec.shown[1].ends_with("\r\rProblem podczas próby utworzenia zbioru : Kontaqj.db")) << rec.shown[1];
  for (const char* later : {"Notyqj.db", "Klienciqj.db", "Kontsyntqj.db", "Dzienniqj.db", "Dopisz.db", "NrRejMc.db",
                            "Dok_wewn.db", "Konta_maski_gr.db", "Kprwlas.db"})
    EXPECT_TRUE(db::Table(yearFolder(), later).exists()) << later;
  // The year counts as set up in spite of the two failures, so another call in the same run would
  // not try these tables again until the mark is cleared.
  EXPECT_EQ(qj.InitialisedYear, 2019);
}

TEST_F(YearSetup, ASourceThatCannotBeReadLeavesItsTableForTheNextSetUp) {
  // The previous year's journals lack the name field; its phrases are fine.
  makeTable(yearFolder(2018), db::TableDef{"Dzienniqj.db", {db::i32("Numer")}, {}}, {{{"Numer", 0}}});
  makeTable(yearFolder(2018), qjTables::Dopisz(), {{{"DOPISZ", "OPIS"}}});
  rec.answer = true;
  run();
  ASSERT_EQ(rec.shown.size(), 2u);
  EXPECT_EQ(rec.shown[0], "ask " + ChartQuestion);
  EXPECT_TRUE(rec.shown[1].starts_with("failed ")) << rec.shown[1];
  // The message has to name the field that the source lacks, so that the user can tell what is
  // wrong with it.
  EXPECT_NE(rec.shown[1].find("Nazwadz"), std::string::npos) << rec.shown[1];
  // Not even an empty table may stay behind: its absence is what lets the next set-up go back to
  // the source.
  EXPECT_FALSE(db::Table(yearFolder(), "Dzienniqj.db").exists());
  EXPECT_EQ(rows(yearFolder(), "Dopisz.db", "*"), std::vector<std::string>{"OPIS"});
  EXPECT_TRUE(db::Table(yearFolder(), "Kprwlas.db").exists());

  // With the source mended, the next set-up of the year takes it.
  makeTable(yearFolder(2018), qjTables::Dzienniqj(), {{{"Numer", 0}, {"Nazwadz", "Główny"}}});
  // The run with the failure has marked the year as done too, so the mark must be cleared before
  // another set-up does anything.
  qj.InitialisedYear = 0;
  rec.shown.clear();
  run();
  // No chart question this time, because the first run has already filled the chart.
  EXPECT_EQ(rec.shown, std::vector<std::string>{});
  EXPECT_EQ(rows(yearFolder(), "Dzienniqj.db", "*"), std::vector<std::string>{"0|Główny"});
  expectSound();
}

// A previous year's table emptied by a crash is no missing one: the new year's table is not made from the next
// source (the shipped chart, with its question) but left for the next set-up, and the emptied file is named. A
// table of the year itself that the opening does not read is named too; one it reads is left to its message.
TEST_F(YearSetup, ADamagedSourceOrTableIsNamedAndNothingIsMadeInItsPlace) {
  makeTable(yearFolder(2018), qjTables::Kontaqj(), {{{"SYMBOL", "100-01"}, {"NAZWA", "KASA"}}});
  // Cuts the file to nothing while its name stays, so the source exists but can't be opened as a
  // table.
  fs::resize_file(yearFolder(2018) + "/Kontaqj.db", 0);
  fs::create_directories(yearFolder());
  // Two kinds of damage in the year's own folder: content that is no table, and an empty file.
  // Only Dopisz.db is named by the set-up; Notyqj.db is among the tables that the opening reads,
  // so it has to be missing from the list below.
  sys::writeFileBytes(yearFolder() + "/Dopisz.db", "to nie jest tabela");
  sys::writeFileBytes(yearFolder() + "/Notyqj.db", "");
  run();
  // The list is compared as a whole, so it also shows that the chart question was not asked and
  // that the source is named before the year's own table.
  EXPECT_EQ(rec.shown,
            (std::vector<std::string>{
                "warning Uwaga !: " + DamagedTableMessage("Nie można otworzyć zbioru Kontaqj.db: plik jest pusty.",
                                                          "Kontaqj.db"),
                "warning Uwaga !: " + DamagedTableMessage(
                                          "Nie można otworzyć zbioru Dopisz.db: plik nie jest zbiorem danych.",
                                          "Dopisz.db")}));
  EXPECT_FALSE(fs::exists(yearFolder() + "/Kontaqj.db"));
  EXPECT_EQ(fs::file_size(yearFolder(2018) + "/Kontaqj.db"), 0u);
  // The damaged files must keep their bytes, so that whatever they still hold is not lost by the
  // set-up.
  EXPECT_EQ(sys::readFileBytes(yearFolder() + "/Dopisz.db"), "to nie jest tabela");
  EXPECT_EQ(fs::file_size(yearFolder() + "/Notyqj.db"), 0u);
  EXPECT_EQ(qj.PostingIdCounter, 0);
  EXPECT_TRUE(db::Table(yearFolder(), "Dzienniqj.db").exists());  // the rest goes on
}

TEST_F(YearSetup, AContractorThatCannotBeWrittenStopsTheirConversion) {
  // In this older layout GRUPA is text, while the new table takes a number. ALFA1 with "1" can be
  // converted; beta with "x" can't, so the failure comes after one row has already gone through.
  makeTable(yearFolder(),
            db::TableDef{
                "Klienci7.db",
                {db::str("SYMBOLKL", 14),  db::str("KODDE", 3),      db::str("IDENTYFIK", 14), db::str("NAZWASKR", 50),
                 db::str("NIP", 13),       db::str("KOD", 6),        db::str("MIASTO", 30),    db::str("ULICA", 30),
                 db::str("NRDOM", 5),      db::str("NRLOK", 5),      db::str("NAZWA1", 120),   db::str("OSTDATA", 10),
                 db::str("KONTOFIRM", 20), db::str("KONTODBIO", 20), db::str("GRUPA", 5),      db::i32("TYPTRANS"),
                 db::i32("TYPTRANZ"),      db::str("PRZELNAZ1", 50), db::str("PRZELNAZ2", 50), db::str("PRZELRACH", 35),
                 db::str("DOPISEK", 40)},
                {}},
            {{{"SYMBOLKL", "ALFA1"}, {"GRUPA", "1"}}, {{"SYMBOLKL", "beta"}, {"GRUPA", "x"}}});
  rec.answer = true;
  run();
  ASSERT_GE(rec.shown.size(), 2u);
  EXPECT_TRUE(rec.shown[0].starts_with("warning Uwaga Błąd !: ")) << rec.shown[0];
  EXPECT_TRUE(
      rec.shown[0].ends_with("\r\rProblem podczas próby zapisu do zbioru : Klienciqj.db"
                             "\r\rPróba dopisania pozycji o symbolu : BETA-\rzakończyła się niepowodzeniem."
                             "\r\rMożna importować tylko z plików utworzonych w programach QJ."
                             "\rSprawdź poprawność wczytywanego zbioru : Klienci7.db"
                             "\r\rZakończ program i spróbuj ponownie uruchomić."))
      << rec.shown[0];
  EXPECT_EQ(rec.shown[1], "ask " + ChartQuestion);  // the set-up goes on
  // Nothing half-converted: the new table is gone and the old file, the only complete copy, stays.
  EXPECT_FALSE(db::Table(yearFolder(), "Klienciqj.db").exists());
  EXPECT_TRUE(db::Table(yearFolder(), "Klienci7.db").exists());
  EXPECT_TRUE(db::Table(yearFolder(), "Kontaqj.db").exists());
  expectSound();
}

// ---- symbols --------------------------------------------------------------------------------------------

TEST(YearSetupSymbols, ContractorAndAccountSymbolsOfEarlierYears) {
  // Polish letters become plain ones, everything is put in upper case, and spaces, slashes and
  // dots fall out while hyphens stay. The result is filled with hyphens up to five characters:
  // "a/b.c" gives ABC and then ABC--, an empty symbol gives five hyphens, and KOWALSKI stays as
  // long as it is.
  const std::pair<const char*, const char*> contractors[] = {
      {"ab", "AB---"},    {"Żuk 1", "ZUK1-"},       {"ŻUK1", "ZUK1-"}, {"KOWALSKI", "KOWALSKI"},
      {"a/b.c", "ABC--"}, {"źdźbło-7", "ZDZBLO-7"}, {"", "-----"}};
  for (const auto& [old, expected] : contractors) EXPECT_EQ(ConvertedContractorSymbol(old), expected) << old;
  const std::pair<const char*, const char*> accounts[] = {
      {"200-01", "200-01"}, {"401-łódź", "401-LODZ"}, {"???", ""}, {"130 - bank", "130-BANK"}};
  for (const auto& [old, expected] : accounts) EXPECT_EQ(ConvertedAccountSymbol(old), expected) << old;
}

}  // namespace
