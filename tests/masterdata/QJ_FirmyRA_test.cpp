// The contractor register on real widgets over a real year: the year is set up from the shipped SYSTEM tables, its
// contractors and post codes replaced by a few of the test's own, and the data module's cached contractors and
// chart of accounts opened on them as the main window has them. The scripted host plays the user; what the window
// stores is read back from the table files through SQLite, which also checks them at the end. The business-register
// look-up runs against the local stand-in service over HTTPS.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

#include "BirStandIn.h"
#include "CompanyYear.h"
#include "CompanyYearEdge.h"
#include "CompanyYearSetUp.h"
#include "MasterdataCommands.h"
#include "QJ_DM.h"
#include "QJ_FirmyRA.h"
#include "QJ_GUS.h"
#include "ShellEntryPoints.h"
#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "db/table.h"
#include "db/transaction.h"
#include "dbtest.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "ui/scripthost.h"

namespace {

namespace fs = std::filesystem;
namespace s = ui::script;
using db::Value;
using QJFirmyRARows = std::vector<std::string>;

// A step of the test's own on the open register.
s::Item stepQJFirmyRA(std::string what, std::function<std::string(TFirmyORAH&)> fn) {
  // The function is moved into the closure because the step runs later, when the script is played.
  // An empty string means the step passed and other text is the reason it failed. The reference
  // cast throws std::bad_cast if the dialog on top is not the register.
  return s::run(std::move(what), [fn = std::move(fn)](QDialog& d) { return fn(dynamic_cast<TFirmyORAH&>(d)); });
}

// The register's current contractor is `symbol`.
s::Item onContractor(const std::string& symbol) {
  // The symbol is captured by value, since the item outlives this call. The failure text names
  // both the row found and the row wanted.
  return s::run("on " + symbol, [symbol](QDialog&) {
    // Reads the data module's cursor and not a widget, so this tells which row the window has made
    // current, whatever the grid paints.
    const std::string shown = DM->cdsKlienciT.field("SYMBOLKL").asString();
    return shown == symbol ? std::string() : "the current contractor is " + shown + ", not " + symbol;
  });
}

// The user moves the grid to `symbol`.
s::Item goToQJFirmyRA(const std::string& symbol) {
  // Moves the cursor of the shared data set directly instead of sending keys, so the window has to
  // follow the change of row by itself. A symbol that is filtered out or deleted makes the step
  // fail with its name.
  return s::run("go to " + symbol, [symbol](QDialog&) {
    return DM->cdsKlienciT.locate("SYMBOLKL", Value(symbol)) ? std::string() : "no contractor " + symbol;
  });
}

// The first group of the panel is captioned `caption`.
s::Item firstGroup(const std::string& caption) {
  // The caption carries the symbol of the current row, so this shows that the panel followed the
  // grid and not only that the cursor moved.
  return stepQJFirmyRA("first group", [caption](TFirmyORAH& w) {
    const std::string shown = w.Panel.GroupDaneGlowne->caption().toStdString();
    return shown == caption ? std::string() : "the first group reads " + shown;
  });
}

// The rows are built to differ in one respect each. ALFA and BETA share a NIP, one with dashes and
// one without, but lie in different towns. GAMMA lies in ALFA's town with another NIP. PUSTY has
// little beyond its symbol. STARY, BETA and BIEZACY have last documents in 2014, 2018 and 2019.
// Expected counts use the size of this array, but the list after the deletions is written out and
// must be changed along with it.
const char* const Contractors[][12] = {
    // SYMBOLKL, NAZWASKR, NIP, KOD, MIASTO, ULICA, NRDOM, NRLOK, NAZWA1, OSTDATA, KONTODBIO, KONTOFIRM
    {"DOMYSLNY", "NAZWA DOMYŚLNA", "0000000000", "35-001", "RZESZÓW", "", "", "", "NAZWA", "", "", ""},
    {"ALFA", "ALFA", "517-035-94-58", "35-322", "RZESZÓW", "KRUCZA", "14", "3", "Biuro Rachunkowe Żółw spółka z o.o.",
     "2019-05-31", "", ""},
    {"BETA", "BETA", "5170359458", "31-001", "KRAKÓW", "", "", "", "BETA S.A.", "2018-02-01", "", ""},
    {"GAMMA", "GAMMA", "8130001120", "35-001", "RZESZÓW", "", "", "", "GAMMA", "", "", ""},
    {"PUSTY", "", "", "", "", "DŁUGA", "5", "", "", "", "", ""},
    {"STARY", "STARY", "STARY", "35-001", "RZESZÓW", "", "", "", "STARY", "2014-12-31", "200-", ""},
    {"BIEZACY", "BIEZACY", "BIEZACY", "35-001", "RZESZÓW", "", "", "", "BIEZACY", "2019-03-05", "", ""},
    {"AB-12 C", "AB SPÓŁKA", "AB-12 C", "35-001", "RZESZÓW", "", "", "", "AB SPÓŁKA", "", "", ""},
};
// The order must match the columns of the rows above, since the two are paired by index. There are
// twelve names for twelve columns; a thirteenth name would read past the end of a row.
const char* const ContractorFields[] = {"SYMBOLKL", "NAZWASKR", "NIP",    "KOD",     "MIASTO",    "ULICA",
                                        "NRDOM",    "NRLOK",    "NAZWA1", "OSTDATA", "KONTODBIO", "KONTOFIRM"};

// Builds a fresh year for each test in the constructor, lets the test play a script against the
// window, and closes the tables and checks the files in the destructor. The program state sits in
// the globals qj and DM, so the helpers are static and a test passes its input to the window by
// setting fields of qj.
class ContractorWindow : public testing::Test {
 protected:
  ContractorWindow() {
    uitest::ensureApplication();
    // The state in qj is global and would carry over from the test before, so it is reset before
    // the fields below are given their values.
    ResetProgramState();
    qj.CompanyCaption = "FIRMA TESTOWA SP. Z O.O.";
    // The blanks count: the first test compares the whole window title, which starts with this
    // text and goes on with the year and the company caption.
    qj.SystemCaption = "  brovik  QJ1 19.11 ";
    // A new contractor is expected to start with this town and post code. The DOMYSLNY row carries
    // the same pair.
    qj.CompanyCity = "RZESZÓW";
    qj.CompanyPostCode = "35-001";
    // The two prefixes decide which accounts a contractor may have: 200-AB12C fits the receivables
    // box and 201-AB12C the payables box, while 300-1 is turned away from the latter.
    qj.ReceivablesPrefix = "200";
    qj.PayablesPrefix = "201";
    // The company data must be in place before the year is set up from it, and YearFolderPath() is
    // used only after both steps.
    testyear::ShipCompanyData(root.path());
    testyear::SetUpYear(2019, "06");

    // The test's own contractors.
    db::Table contractors(YearFolderPath(), "Klienciqj.db");
    // Creating the table anew drops the shipped contractors, so the counts in the tests depend on
    // the rows above alone.
    contractors.create(qjTables::Klienciqj());
    contractors.open("");
    {
      // One transaction spans the whole loop, so the rows are written together. The inner block
      // ends the transaction object before the table is closed.
      db::Transaction together(contractors);
      for (const auto& row : Contractors) {
        contractors.append();
        for (std::size_t i = 0; i < std::size(ContractorFields); ++i)
          contractors.setField(ContractorFields[i], Value(row[i]));
        // The group is set apart from the text columns because it is a number. The first test
        // reads it back as 0 after a save.
        contractors.setField("GRUPA", Value(0));
        contractors.post();
      }
      together.commit();
    }
    contractors.close();
    // The test's own post codes.
    db::Table postCodes(YearFolderPath(), "Miastau.db");
    // These are the codes the contractors above use, apart from PUSTY, which has none.
    postCodes.create(qjTables::Miastau());
    postCodes.open("");
    // Only the first element spells out its type; the list takes its element type from it and the
    // other braces convert to that. The office of 35-322 is RZESZÓW 2 and not plain RZESZÓW, so
    // that a test can tell a post office read from this table from a copied town name.
    for (const auto& [code, office] : {std::pair{"35-001", "RZESZÓW"}, {"35-322", "RZESZÓW 2"}, {"31-001", "KRAKÓW"}}) {
      postCodes.append();
      postCodes.setField("KOD", Value(code));
      postCodes.setField("POCZTA", Value(office));
      postCodes.post();
    }
    postCodes.close();
    // A payables account of one contractor is in the chart already.
    db::Table chart(YearFolderPath(), "Kontaqj.db");
    // The chart is opened without being created, so the shipped accounts stay and this one is
    // added to them.
    chart.open("");
    chart.append();
    // The tail is the symbol "AB-12 C" without its dash and blank, which is the form the window
    // builds when it looks for a contractor's account.
    chart.setField("SYMBOL", Value("201-AB12C"));
    chart.setField("NAZWA", Value("AB SPÓŁKA"));
    chart.setField("GRP", Value("00"));
    chart.post();
    chart.close();

    // The cached sets are opened last because they load their rows on opening. Opened earlier,
    // they would miss the contractors and the account just written to the files.
    SetTableFolder(DM->KontaT, YearFolderPath());
    DM->OpenClient(DM->cdsKontaT);
    SetTableFolder(DM->KlienciT, YearFolderPath());
    DM->OpenClient(DM->cdsKlienciT);
  }

  // Runs before the members are destroyed, so the data module and the folder still exist here. The
  // check has to be an EXPECT: the ASSERT macros return from the function, which a destructor does
  // not allow.
  ~ContractorWindow() override {
    // The tables are closed before the files are opened a second time for the check.
    DM->cdsKlienciT.close();
    DM->cdsKontaT.close();
    // The constructor does not open this one. The window opens it and can leave it open, as the
    // pick test shows.
    DM->MiastauT.close();
    // Walks the whole tree, so the tables of the company are checked along with those of the year,
    // whether or not the test touched them.
    for (const auto& e : fs::recursive_directory_iterator(root.path()))
      if (e.path().extension() == ".db") {
        EXPECT_EQ(dbtest::integrity(e.path().string()), "ok") << e.path();
      }
  }

  // Gives one string per record with the columns joined by "|" and SQL nulls written as NULL, so
  // an expected row reads like "ABC|NULL|NULL". It reads the file and not the cache, and so sees
  // only what was really stored.
  static QJFirmyRARows rows(const char* file, const std::string& sql) {
    return dbtest::rows(YearFolderPath() + "/" + file, sql);
  }
  // Sorted in SQL because the result is compared by position. The dash sorts before letters, which
  // puts "AB-12 C" ahead of "ALFA".
  static QJFirmyRARows symbols() { return rows("Klienciqj.db", "SELECT SYMBOLKL FROM Klienciqj ORDER BY SYMBOLKL"); }

  // Plays `items` while `action` runs; "" when the script went as written.
  static std::string play(s::Items items, const std::function<void()>& action) {
    // The host must be the current one before the action opens a window, and it must outlive the
    // scope that installs it, hence this order. The action returns once the script has closed the
    // window, and only then can finish() tell whether an item was left over.
    ui::ScriptHost host(std::move(items));
    ui::HostScope scope(host);
    action();
    return host.finish();
  }

  // The main window's F3 on `symbol`.
  static void openFromMainWindow(const std::string& symbol) {
    // The symbol chooses the row the window opens on, and the same field holds the row it was
    // closed on afterwards. Mode 0 is the plain register, in which Enter on the grid starts an
    // edit instead of picking.
    qj.ContractorSymbol = symbol;
    qj.OpenMode = 0;
    ShowTFirmyORAH(nullptr);
    qj.MainWindowReady = true;
  }

  // Declared before the folder, so it is created first and destroyed last. The constructor body
  // needs both members, and they are complete by the time it runs.
  DataModuleScope dataModule;
  TempFolder root;
};

// ---- opening, saving and the defaults ------------------------------------------------------------------------

TEST_F(ContractorWindow, SavingEmptyBoxesFillsTheDefaults) {
  // clang-format off
  EXPECT_EQ(
      play({s::window("TFirmyORAH",
                      {s::caption("  brovik  QJ1 19.11    - Lista KONTRAHENTÓW     rok: 2019    dla: FIRMA TESTOWA SP. Z O.O."),
                       onContractor("PUSTY"), s::hidden("BtnWczytaj"), s::hidden("PanelDane"),
                       s::check("CheckPanel", "0"), s::command("BtnEdytuj"), s::visible("PanelDane"),
                       s::check("CheckPanel", "1"), s::enabled("BtnZapisz"), firstGroup("&1. Dane główne dla symbolu : PUSTY"),
                       s::focused("NIP"), s::check("NAZWASKR", "PUSTY"), s::check("MIASTO", "< WPISZ MIASTO >"),
                       s::visible("POCZTA"), s::hidden("LabelPoczta"), s::visible("DOPISEK"), s::hidden("DBDopisek"),
                       s::set("NAZWASKR", ""), s::click("BtnZapisz"),
                       s::warning("Uwaga !", "Pole nie może by puste."),
                       s::focused("gvKlienciView"), s::disabled("BtnZapisz"), s::disabled("NIP"), s::visible("PanelDane"),
                       s::hidden("DOPISEK"), s::visible("LabelPoczta"), s::check("NIP", "PUSTY"),
                       s::command("BtnZamknij")})},
           [] { openFromMainWindow("PUSTY"); }),
      "");
  // clang-format on
  EXPECT_EQ(rows("Klienciqj.db",
                 "SELECT NAZWASKR, NAZWA1, NIP, KOD, MIASTO, PRZELNAZ1, PRZELNAZ2, GRUPA FROM "
                 "Klienciqj WHERE SYMBOLKL = 'PUSTY'"),
            QJFirmyRARows{"PUSTY|PUSTY|PUSTY|00-000|< WPISZ MIASTO >|NULL|NULL|0"});
  // PUSTY had no names, NIP, post code or town. The save put the symbol into both names and the
  // NIP, 00-000 into the code and a prompt into the town. The warning about the empty box did not
  // stop it.
  EXPECT_EQ(qj.ContractorSymbol, "PUSTY");
  // Closing the plain register is not a choice, even after a successful save.
  EXPECT_FALSE(qj.DialogAccepted);
  // Nothing is left pending in the cache, so the row read from the file above is the final one.
  EXPECT_EQ(DM->cdsKlienciT.changeCount(), 0);
}

// The first Alt+Z ends the edit and the second closes the window, so the same key does two jobs
// depending on the state. Esc in the description box closes neither, since the script goes on
// after it.
TEST_F(ContractorWindow, AltZSavesAnEditThenClosesAndTheDescriptionWordsBecomePhrases) {
  EXPECT_EQ(play({s::window("TFirmyORAH",
                            {s::keys("gvKlienciView", "{Enter}"), s::focused("NIP"),
                             s::keys("DOPISEK", "{End}sprzedaż materiałów{Esc}"), s::keys("{Alt+Z}"),
                             s::hidden("DOPISEK"), s::check("DBDopisek", "SPRZEDAŻ MATERIAŁÓW"), s::keys("{Alt+Z}")})},
                 [] { openFromMainWindow("GAMMA"); }),
            "");
  // The description typed in small letters is stored in capitals, Polish letters included.
  EXPECT_EQ(rows("Klienciqj.db", "SELECT DOPISEK, PRZELNAZ1, PRZELNAZ2 FROM Klienciqj WHERE SYMBOLKL = 'GAMMA'"),
            QJFirmyRARows{"SPRZEDAŻ MATERIAŁÓW|NULL|NULL"});
  // The phrase table is not replaced by the test's own and may hold other rows, so the two words
  // are searched for instead of comparing the whole list.
  const QJFirmyRARows phrases = rows("Dopisz.db", "SELECT DOPISZ FROM Dopisz ORDER BY DOPISZ");
  EXPECT_NE(std::find(phrases.begin(), phrases.end(), "MATERIAŁÓW"), phrases.end());
  EXPECT_NE(std::find(phrases.begin(), phrases.end(), "SPRZEDAŻ"), phrases.end());
}

// Merely focusing the grid drops the edit, which is why the second keys item sends no key at all.
// The label then shows the office of the row's code: 35-322 gives RZESZÓW 2 for ALFA, and 31-001
// gives KRAKÓW after the move to BETA.
TEST_F(ContractorWindow, EnteringTheGridLeavesTheEditAndMovingShowsTheRowsPostOffice) {
  EXPECT_EQ(play({s::window("TFirmyORAH",
                            {s::command("BtnEdytuj"), s::keys("DOPISEK", "NIE ZAPISANY"), s::keys("gvKlienciView", ""),
                             s::hidden("DOPISEK"), s::disabled("BtnZapisz"), s::disabled("NIP"),
                             s::check("DBDopisek", ""), s::check("LabelPoczta", "RZESZÓW 2"), goToQJFirmyRA("BETA"),
                             firstGroup("&1. Dane główne dla symbolu : BETA"), s::check("LabelPoczta", "KRAKÓW"),
                             s::check("NIP", "5170359458"), s::set("CheckPanel", "0"), s::hidden("PanelDane"),
                             s::command("BtnZamknij")})},
                 [] { openFromMainWindow("ALFA"); }),
            "");
  // The seed rows leave this field unset, so NULL shows that the typed text did not reach the
  // file.
  EXPECT_EQ(rows("Klienciqj.db", "SELECT DOPISEK FROM Klienciqj WHERE SYMBOLKL = 'ALFA'"), QJFirmyRARows{"NULL"});
  EXPECT_TRUE(qj.MainWindowReady);
}

// Each text hits one contractor by a different column: "kraków" finds BETA by town, "81 30" finds
// GAMMA by NIP once the blank is dropped, and "żółw" finds ALFA by its long name regardless of
// case. A text without a hit, confirmed with Enter, brings back the full list.
TEST_F(ContractorWindow, SearchLooksInSevenFieldsAndTheCheckBoxOpensTheEdit) {
  // Looks at the last thing the host recorded, so this step has to come right after the F1 key.
  // The cast works because play() has installed a ScriptHost as the current host.
  const s::Item helpOpened = s::run("help", [](QDialog&) {
    const auto& shown = dynamic_cast<ui::ScriptHost&>(ui::host()).shown();
    const std::string wanted = "shell-open \"https://www.qjp.example/pomoc/index.html?Kontrahenci.html\"";
    return !shown.empty() && shown.back() == wanted ? std::string() : "the help page was not opened";
  });
  // Counts the records of the grid's view, which shrinks with the filter, and reports the actual
  // number when it differs.
  const auto found = [](int count) {
    return stepQJFirmyRA("found", [count](TFirmyORAH& w) {
      return w.Grid.gvKlienci->recordCount() == count
                 ? std::string()
                 : "the grid shows " + std::to_string(w.Grid.gvKlienci->recordCount());
    });
  };
  // clang-format off
  EXPECT_EQ(
      play({s::window("TFirmyORAH",
                      {s::keys("edtSzukaj", "kraków"), found(1), onContractor("BETA"), s::keys("{Enter}"),
                       s::focused("gvKlienciView"), s::check("edtSzukaj", "USUŃ  FILTR"), s::keys("edtSzukaj", "81 30"),
                       found(1), onContractor("GAMMA"), s::keys("edtSzukaj", "żółw"), found(1), s::keys("{Esc}"),
                       s::focused("gvKlienciView"), s::keys("edtSzukaj", "XYZ{Enter}"), found(std::size(Contractors)),
                       s::keys("gvKlienciView", "{F1}"), helpOpened, goToQJFirmyRA("GAMMA"), s::set("CheckPanel", "1"),
                       s::visible("PanelDane"), s::focused("NIP"), s::keys("ULICA", "KRÓTKA"),
                       s::click("BtnDodajUlice"), s::focused("ULICA"), s::keys("PRZELRACH", "12345678{Enter}"),
                       s::hidden("DOPISEK"), s::focused("gvKlienciView"), s::keys("{Esc}")})},
           [] { openFromMainWindow("ALFA"); }),
      "");
  // clang-format on
  EXPECT_EQ(rows("Klienciqj.db", "SELECT ULICA, PRZELRACH FROM Klienciqj WHERE SYMBOLKL = 'GAMMA'"),
            QJFirmyRARows{"KRÓTKA|12 3456 78"});
  // The street button feeds the same phrase table as the words of the description.
  EXPECT_EQ(rows("Dopisz.db", "SELECT DOPISZ FROM Dopisz WHERE DOPISZ = 'KRÓTKA'"), QJFirmyRARows{"KRÓTKA"});
  // The window was opened on ALFA and closed on GAMMA; the field follows the row it was closed on.
  EXPECT_EQ(qj.ContractorSymbol, "GAMMA");
}

// ---- new contractors and new symbols -------------------------------------------------------------------------

TEST_F(ContractorWindow, NewContractorFromAShortSymbolCompletedOnRequest) {
  // Asked when the symbol has fewer than five characters, and before the search for an existing
  // one: "beta" gets this question, while the five letters of "gamma" go straight to the message
  // that the symbol exists. Answering no ends the entry. Answering yes reopens the box with the
  // text in capitals, and "AB1" is completed to "AB123". The text is compared exactly, trailing
  // blanks included.
  const std::string question =
      "Zaleca się aby symbol składał się z minimum 5 znaków. \rProgram pomija wprowadzanie \"polskich\" liter ( "
      "Ą,Ć,Ś .. )   \ra także <spacji>,<_> i innych znaków graficznych.\rWprowadzać tylko litery i cyfry.\r\rCzy "
      "chcesz uzupełnić znakami wpisany wcześniej symbol ?   ";
  EXPECT_EQ(play({s::window("TFirmyORAH",
                            {s::keys("gvKlienciView", "{Ins}"),
                             s::window("TOSzukH", {s::caption("Nowy kontrahent"), s::check("cxLabel1", "&Symbol"),
                                                   s::keys("cxEdit1", "ab1{Enter}")}),
                             s::ask(ui::Icon::Information, "Informacja !", question, false),
                             onContractor("ALFA"),
                             s::command("BtnNowy"),
                             s::window("TOSzukH", {s::keys("cxEdit1", "gamma{Enter}")}),
                             s::info("Informacja !", "Podany symbol już istnieje."),
                             onContractor("GAMMA"),
                             s::focused("gvKlienciView"),
                             s::command("PopNowy"),
                             s::window("TOSzukH", {s::keys("cxEdit1", "beta{Enter}")}),
                             s::ask(ui::Icon::Information, "Informacja !", question, true),
                             s::window("TOSzukH", {s::caption("Nowy klient"), s::check("cxEdit1", "BETA"),
                                                   s::keys("cxEdit1", "{End}{Enter}")}),
                             s::command("PopNowy"),
                             s::window("TOSzukH", {s::keys("cxEdit1", "ab1{Enter}")}),
                             s::ask(ui::Icon::Information, "Informacja !", question, true),
                             s::window("TOSzukH", {s::caption("Nowy klient"), s::check("cxEdit1", "AB1"),
                                                   s::keys("cxEdit1", "{End}23{Enter}")}),
                             onContractor("AB123"),
                             s::focused("NIP"),
                             s::check("NIP", "AB123"),
                             s::check("NAZWASKR", "AB123"),
                             s::check("MIASTO", "RZESZÓW"),
                             s::check("KOD", "35-001"),
                             s::check("POCZTA", "RZESZÓW"),
                             s::command("BtnZamknij"),
                             s::command("BtnZamknij")})},
                 [] { openFromMainWindow("ALFA"); }),
            "");
  // The names and the NIP take the symbol as their default when the user leaves them alone. Of the
  // two closing commands, the first saves the edit and the second closes the window.
  EXPECT_EQ(rows("Klienciqj.db",
                 "SELECT NIP, NAZWASKR, NAZWA1, KOD, MIASTO, PRZELNAZ1, PRZELNAZ2 FROM Klienciqj "
                 "WHERE SYMBOLKL = 'AB123'"),
            QJFirmyRARows{"AB123|AB123|AB123|35-001|RZESZÓW|NULL|NULL"});
  // "AB1" and "BETA" were not added, nor "GAMMA" again.
  EXPECT_EQ(symbols().size(), std::size(Contractors) + 1);
}

// Goes through one contractor twice and changes only the current year, so the difference in the
// outcome comes from the five-year rule alone.
TEST_F(ContractorWindow, RenameAllowedFiveYearsAfterTheLastDocumentAndOnlyToAFreeSymbol) {
  const std::string question =
      "Zmiana symbolu kontrahenta : STARY\r\rBrak zapisów lub ostatni zapis starszy niż 5 lat."
      "\r\rCzy chcesz zmienić symbol ?";
  // STARY's last document is from 2014, and 2018 - 2014 = 4 is still too recent, so the window
  // refuses before asking for a symbol.
  qj.CurrentYear = 2018;
  EXPECT_EQ(
      play({s::window("TFirmyORAH",
                      {s::command("PopZmianaSymbolu"),
                       s::info("Informacja !",
                               "Zmiana symbolu : STARY niemożliwa do wykonania.\rIstnieją zapisy w rejestrach dla "
                               "wybranego kontrahenta.\r\rOstatni zapis z dnia : 2014-12-31\r\rProgram umożliwia "
                               "zmianę symbolu z zapisami starszymi niż 5 lat."),
                       s::command("BtnZamknij")})},
           [] { openFromMainWindow("STARY"); }),
      "");
  // Now 2019 - 2014 = 5, which is enough. A taken symbol is refused and the grid jumps to its
  // owner, GAMMA, so the script has to go back to STARY before the second attempt. The dash in the
  // new symbol is kept.
  qj.CurrentYear = 2019;
  // The receivables account "200-" of four characters is no account of its own.
  EXPECT_EQ(
      play({s::window("TFirmyORAH",
                      {s::command("PopZmianaSymbolu"), s::ask(ui::Icon::Information, "Informacja !", question, true),
                       s::window("TOSzukH", {s::caption("Zmień symbol"), s::check("cxEdit1", "STARY"),
                                             s::keys("cxEdit1", "gamma{Enter}")}),
                       s::warning("UWAGA !",
                                  "Podany symbol kontrahenta <GAMMA> już istnieje.\rSprawdź kontrahenta "
                                  ": GAMMA\rNIP: 8130001120\rWprowadź inny symbol kontrahenta. "),
                       onContractor("GAMMA"), goToQJFirmyRA("STARY"), s::command("PopZmianaSymbolu"),
                       s::ask(ui::Icon::Information, "Informacja !", question, true),
                       s::window("TOSzukH", {s::keys("cxEdit1", "nowy-stary{Enter}")}), onContractor("NOWY-STARY"),
                       s::focused("NIP"), firstGroup("&1. Dane główne dla symbolu : NOWY-STARY"),
                       s::command("BtnZamknij"), s::command("BtnZamknij")})},
           [] { openFromMainWindow("STARY"); }),
      "");
  // The pattern fits the old symbol as well as the new one, so a single row shows that the
  // contractor was renamed and not copied. The rename clears the date of the last document and
  // keeps the account text.
  EXPECT_EQ(rows("Klienciqj.db", "SELECT SYMBOLKL, OSTDATA, KONTODBIO FROM Klienciqj WHERE SYMBOLKL LIKE '%STARY'"),
            QJFirmyRARows{"NOWY-STARY|NULL|200-"});
  // The caller gets the new symbol; the one it passed in no longer exists.
  EXPECT_EQ(qj.ContractorSymbol, "NOWY-STARY");
}

// Covers both ways a contractor is protected, then the two that may go. BIEZACY is held by a
// document of 2019, while BETA's of 2018 belongs to a past year. Shift+Del brings up no question,
// and answering no leaves PUSTY in place for the later attempt. Eight contractors less two leave
// the six expected.
TEST_F(ContractorWindow, DefaultContractorAndContractorsWithDocumentsOfTheYearStay) {
  EXPECT_EQ(
      play({s::window(
               "TFirmyORAH",
               {onContractor("DOMYSLNY"),
                s::command("PopZmianaSymbolu"),
                s::info("Informacja !", "Nie można zmieniać domyślnego symbolu."),
                s::keys("gvKlienciView", "{Del}"),
                s::warning("Uwaga !", "Kasowanie anulowane.\rNie można usunąć zapisów domyślnego kontrahenta."),
                goToQJFirmyRA("BIEZACY"),
                s::command("BtnKasuj"),
                s::warning("Uwaga !",
                           "Kasowanie anulowane.\rIstnieją zapisy w rejestrach dla wybranego kontrahenta.\rProgram "
                           "pozwala skasować kontrahenta jeśli ostatni zapis\rdotyczy poprzednich lat.\r\rOstatni "
                           "zapis z dnia : 2019-03-05"),
                goToQJFirmyRA("PUSTY"),
                s::keys("gvKlienciView", "{Shift+Del}"),
                s::command("PopKasuj"),
                s::ask(ui::Icon::Information, "Uwaga !", "Kasowanie pozycji w zbiorze klientów.\rCzy kasować rekord ?",
                       false),
                goToQJFirmyRA("BETA"),
                s::keys("gvKlienciView", "{Del}"),
                s::ask(ui::Icon::Information, "Uwaga !", "Kasowanie pozycji w zbiorze klientów.\rCzy kasować rekord ?",
                       true),
                goToQJFirmyRA("PUSTY"),
                s::command("BtnKasuj"),
                s::ask(ui::Icon::Information, "Uwaga !", "Kasowanie pozycji w zbiorze klientów.\rCzy kasować rekord ?",
                       true),
                s::focused("gvKlienciView"),
                s::command("BtnZamknij")})},
           [] { openFromMainWindow("DOMYSLNY"); }),
      "");
  // Applied at once; the contractor of last year (BETA) and the one without documents are gone.
  EXPECT_EQ(symbols(), (QJFirmyRARows{"AB-12 C", "ALFA", "BIEZACY", "DOMYSLNY", "GAMMA", "STARY"}));
}

// ---- the field checks ----------------------------------------------------------------------------------------

TEST_F(ContractorWindow, DuplicateNipWarnedOnlyInTheSameTownAndTheGridSortedByNip) {
  // Told when the NIP box is left and again at the save; ALFA's NIP is written with dashes, GAMMA's without.
  const s::Item duplicateOfAlfa = s::warning("UWAGA !",
                                             "Podany symbol NIP już istnieje dla firmy o symbolu < ALFA> \r"
                                             "Sprawdź poprawność NIP lub pozostaw jeżli dotyczy to oddziału firmy.");
  // BETA shares ALFA's NIP in another town: nothing to say.
  EXPECT_EQ(play({s::window("TFirmyORAH", {s::command("BtnEdytuj"), s::click("BtnZapisz"), s::command("BtnZamknij")})},
                 [] { openFromMainWindow("BETA"); }),
            "");
  // A save that finds no duplicate in the same town leaves the grid in symbol order. This is the
  // state to compare with the one after the next script.
  EXPECT_EQ(DM->cdsKlienciT.indexFieldNames(), "SYMBOLKL");
  // The number typed equals ALFA's once the dashes are ignored, and both firms are in RZESZÓW.
  // BETA has it too, but in KRAKÓW, so the message names ALFA.
  EXPECT_EQ(
      play({s::window("TFirmyORAH", {s::command("BtnEdytuj"), s::keys("NIP", "5170359458{Tab}"), duplicateOfAlfa,
                                     s::focused("KODDE"), s::click("BtnZapisz"), duplicateOfAlfa,
                                     // the grid by NIP, still on the contractor saved
                                     onContractor("GAMMA"),
                                     s::command("BtnZamknij")})},
           [] { openFromMainWindow("GAMMA"); }),
      "");
  // Finding the duplicate switched the order to NIP, and it stays so after the window has closed.
  // Code that searches this set by key must not rely on symbol order.
  EXPECT_EQ(DM->cdsKlienciT.indexFieldNames(), "NIP");
  // The NIP handed back is the one just saved, not the one the contractor had when the window
  // opened.
  EXPECT_EQ(qj.ContractorNip, "5170359458");
  // The warning only warns: the NIP is saved.
  EXPECT_EQ(rows("Klienciqj.db", "SELECT NIP FROM Klienciqj WHERE SYMBOLKL = 'GAMMA'"), QJFirmyRARows{"5170359458"});
}

// Dashes and dots are stripped before the digits are counted: "12-34.5" becomes 12345, which has
// five instead of ten. Leaving the country box puts the code in capitals and starts the EU
// identifier with it, so the digits are typed after "DE". The code "pl" empties both boxes again.
TEST_F(ContractorWindow, NipAndEuBoxesWarnAndCompleteOnLeaving) {
  const std::string wrongNip =
      "Błędny NIP : 12345 kontrahenta o symbolu GAMMA\r- NIP musi zawierać 10 znaków "
      "cyfrowych (bez -). \r\rDane takie mogą spowodować błędy w pliku JPK_VAT ";
  EXPECT_EQ(
      play(
          {s::window(
              "TFirmyORAH",
              {s::command("BtnEdytuj"), s::keys("NIP", "12-34.5{Tab}"), s::warning("Uwaga - błąd !", wrongNip),
               s::focused("KODDE"), s::keys("de{Tab}"),
               s::info(
                   "Informacja !",
                   "Format i struktura nr identyfikacji podatkowej w UE \r\rZgodnie z Dziennikiem Urzędowym Unii "
                   "Europejskiej 2016/C 481/08\r\rDla kodu = DE  NIEMCY \rFormat : 99999999999 - 11 cyfr (bez spacji)"),
               s::check("IDENTYFIK", "DE"), s::keys("IDENTYFIK", "{End}123456789{Tab}"), s::focused("NAZWASKR"),
               // With an EU identifier the NIP is not tested.
               s::keys("NIP", "ABC{Tab}"), s::check("NIP", "ABC"), s::keys("KODDE", "pl{Tab}"), s::check("KODDE", ""),
               s::check("IDENTYFIK", ""), s::keys("NAZWA1", "{Tab}"), s::command("BtnZamknij"),
               s::command("BtnZamknij")})},
          [] { openFromMainWindow("GAMMA"); }),
      "");
  // The NIP is kept as typed, and the two boxes emptied by "pl" are stored as NULL.
  EXPECT_EQ(rows("Klienciqj.db", "SELECT NIP, KODDE, IDENTYFIK FROM Klienciqj WHERE SYMBOLKL = 'GAMMA'"),
            QJFirmyRARows{"ABC|NULL|NULL"});
}

// The length of the code decides. "3532" clears the town and the office and adds nothing, whereas
// "36-100" gets a dictionary row whose office can be typed in at once and is then offered as the
// town.
TEST_F(ContractorWindow, PostCodesOfSixCharactersEnterTheDictionaryWithTheirPostOffice) {
  // Without a dictionary row of the code there is no post office to edit.
  const auto postOfficeReadOnly = [](bool readOnly) {
    // The failure text describes the state found, which is the opposite of the one asked for.
    return stepQJFirmyRA("post office", [readOnly](TFirmyORAH& w) {
      return w.Panel.Address.POCZTA->isReadOnly() == readOnly
                 ? std::string()
                 : std::string("the post office box is ") + (readOnly ? "editable" : "read-only");
    });
  };
  // The label can be checked between the two closing commands because the first one only ends the
  // edit.
  EXPECT_EQ(
      play({s::window("TFirmyORAH",
                      {s::command("BtnEdytuj"), s::check("POCZTA", "RZESZÓW"), s::keys("KOD", "3532{Tab}"),
                       s::check("MIASTO", ""), s::check("POCZTA", ""), postOfficeReadOnly(true),
                       s::keys("KOD", "36-100{Enter}"), s::focused("POCZTA"), postOfficeReadOnly(false),
                       s::keys("KOLBUSZOWA{Enter}"), s::focused("MIASTO"), s::check("MIASTO", "KOLBUSZOWA"),
                       s::command("BtnZamknij"), s::check("LabelPoczta", "KOLBUSZOWA"), s::command("BtnZamknij")})},
           [] { openFromMainWindow("GAMMA"); }),
      "");
  // One row more than the test began with. The unfinished code "3532" left no trace.
  EXPECT_EQ(rows("Miastau.db", "SELECT KOD, POCZTA FROM Miastau ORDER BY KOD"),
            (QJFirmyRARows{"31-001|KRAKÓW", "35-001|RZESZÓW", "35-322|RZESZÓW 2", "36-100|KOLBUSZOWA"}));
  EXPECT_EQ(rows("Klienciqj.db", "SELECT KOD, MIASTO FROM Klienciqj WHERE SYMBOLKL = 'GAMMA'"),
            QJFirmyRARows{"36-100|KOLBUSZOWA"});
}

// ---- the contractor's own accounts -------------------------------------------------------------------------------

TEST_F(ContractorWindow, AccountAddedThroughTheChartReachesTheChartAndTheBox) {
  // The proposed account joins the fixed prefix 200 and the tail AB12C, made from "AB-12 C". A
  // filled box blocks a second account until it is emptied. For the payables side 201-AB12C is
  // found in the chart and taken over directly. The list can also put in the bare prefix "201-",
  // which passes the test on leaving.
  EXPECT_EQ(play({s::window(
                     "TFirmyORAH",
                     {s::command("BtnEdytuj"), s::click("BtnKontoOdbiorcy"),
                      s::window("TONewKontoH", {s::disabled("EditSynt"), s::check("EditSynt", "200"),
                                                s::check("EditTail", "AB12C"), s::click("OKBtn")}),
                      s::focused("KONTODBIO"), s::check("KONTODBIO", "200-AB12C"), s::click("BtnKontoOdbiorcy"),
                      s::warning("Uwaga !", " Konto odbiorcy istnieje. \r-Usuń istniejący zapis aby dodać nowe konto."),
                      // The payables account is in the chart already: no dialog.
                      s::click("BtnKontoDostawcy"), s::check("KONTOFIRM", "201-AB12C"),
                      // A wrong prefix is removed on leaving.
                      s::keys("KONTOFIRM", "{Del}"), s::check("KONTOFIRM", ""), s::keys("KONTOFIRM", "300-1{Tab}"),
                      s::warning("Uwaga błąd !",
                                 "Konto dostawcy musi być z grupy kont : 201\r\rBłędny zapis zostanie usunięty."),
                      s::check("KONTOFIRM", ""), s::keys("KONTOFIRM", "{Alt+Down}{PgUp}{Enter}"),
                      s::check("KONTOFIRM", "201-"), s::command("BtnZamknij"), s::command("BtnZamknij")})},
                 [] { openFromMainWindow("AB-12 C"); }),
            "");
  // Looks in the cached chart the program works with, not in the file. It is an ASSERT because the
  // next line reads the row this call moved to.
  ASSERT_TRUE(DM->cdsKontaT.locate("SYMBOL", Value("200-AB12C")));
  // The new account is named after the contractor.
  EXPECT_EQ(DM->cdsKontaT.field("NAZWA").asString(), "AB SPÓŁKA");
  EXPECT_EQ(rows("Klienciqj.db", "SELECT KONTODBIO, KONTOFIRM FROM Klienciqj WHERE SYMBOLKL = 'AB-12 C'"),
            QJFirmyRARows{"200-AB12C|201-"});
  // Opening the account dialog from within the register must leave the mode as the caller set it.
  EXPECT_EQ(qj.OpenMode, 0);
}

// ---- pick mode ---------------------------------------------------------------------------------------------------

// The pick through its typed entry, as the document window runs it: a request in, a result out.
class ContractorPickEntry : public ContractorWindow {
 protected:
  // Commands are registered in the body, after the scope member below has been constructed, so the
  // scope is in place around them.
  ContractorPickEntry() { RegisterMasterdataCommands(); }

  // The result is empty when no such command is registered; otherwise it holds the symbol and
  // whether the user chose it.
  static std::optional<ContractorPickResult> pick(const ContractorPickRequest& request) {
    return shell::run(cmd::PickContractor, nullptr, request);
  }

  // The command table is global, so its contents are tied to the life of one test. As a member of
  // the derived class it goes before the tables are closed in the base destructor.
  shell::CommandTableScope commands;
};

// The two fields of the result are independent: the symbol is the row the window was closed on,
// and only "chosen" tells a pick from a way out. A caller must test the flag before it uses the
// symbol.
TEST_F(ContractorPickEntry, HandsBackTheFocusedContractorHoweverItCloses) {
  // With no symbol of its own to start from, the window opens on the contractor of the document.
  qj.ContractorSymbol = "";
  qj.DocContractorSymbol = "ALFA";
  std::optional<ContractorPickResult> picked;
  EXPECT_EQ(play({s::window("TFirmyORAH", {onContractor("ALFA"), s::visible("BtnWczytaj"), s::hidden("BtnDrukuj"),
                                           goToQJFirmyRA("GAMMA"), s::keys("gvKlienciView", "{Esc}")})},
                 [&] { picked = pick({}); }),
            "");
  // Stops the test here if there is no result, since the lines below dereference it.
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->symbol, "GAMMA");
  EXPECT_FALSE(picked->chosen);
  // Picking leaves the post code table open. The destructor above closes it before the files are
  // checked.
  EXPECT_TRUE(DM->MiastauT.isOpen());
  // Starts on GAMMA, where the first pick ended, and no longer on the document's contractor. In
  // this mode Enter on the grid takes the row, where the plain register would begin an edit.
  EXPECT_EQ(play({s::window("TFirmyORAH",
                            {onContractor("GAMMA"), goToQJFirmyRA("BETA"), s::keys("gvKlienciView", "{Enter}")})},
                 [&] { picked = pick({}); }),
            "");
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->symbol, "BETA");
  EXPECT_TRUE(picked->chosen);
  // Unregistered: nothing, and no window.
  shell::clearCommands();
  // The empty script makes any window a failure. The assignment also overwrites the result for
  // BETA, so the check below cannot pass on an old value.
  EXPECT_EQ(play({}, [&] { picked = pick({}); }), "");
  EXPECT_FALSE(picked);
}

// The symbol in the request opens the entry box straight away, prefilled as it was typed. Nine
// characters are enough to avoid the question about short symbols. The new row must be saved by
// the first command before the second can pick it.
TEST_F(ContractorPickEntry, OffersTheTypedSymbolAsANewContractor) {
  std::optional<ContractorPickResult> picked;
  EXPECT_EQ(play({s::window("TFirmyORAH",
                            {s::window("TOSzukH", {s::check("cxEdit1", "nowafirma"), s::keys("cxEdit1", "{Enter}")}),
                             onContractor("NOWAFIRMA"), s::focused("NIP"), s::command("BtnZamknij"),
                             s::command("BtnWczytaj")})},
                 [&] { picked = pick({"nowafirma"}); }),
            "");
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->symbol, "NOWAFIRMA");
  EXPECT_TRUE(picked->chosen);
  // The request is used up, so the next opening does not offer the same symbol again.
  EXPECT_EQ(qj.NewContractorSymbol, "");
  // The contractor is in the file with its symbol as NIP, the same default as in the plain
  // register.
  EXPECT_EQ(rows("Klienciqj.db", "SELECT NIP FROM Klienciqj WHERE SYMBOLKL = 'NOWAFIRMA'"), QJFirmyRARows{"NOWAFIRMA"});
}

// ---- the business-register look-up -------------------------------------------------------------------------------

class ContractorLookUp : public ContractorWindow {
 protected:
  ContractorLookUp() {
    ClearGusResults();
    // The global settings are saved before they are replaced, so that the destructor can put them
    // back.
    saved_ = GusSettings;
    GusSettings = service.settings();
    BirEntity e;
    // The spelling differs from the program's on purpose: mixed case, and "ul." before the street.
    // The tests expect capitals and the bare street name DŁUGA.
    e.search = {{"Regon", "18085317700000"},
                {"RegonLink", ""},
                {"Nazwa", "Biuro Rachunkowe Żółw spółka z o.o."},
                {"Wojewodztwo", "PODKARPACKIE"},
                {"Powiat", "m. Rzeszów"},
                {"Gmina", "M. Rzeszów"},
                {"Miejscowosc", "Rzeszów"},
                {"KodPocztowy", "35-322"},
                {"Ulica", "ul. Długa"},
                {"Typ", "P"},
                {"SilosID", "6"}};
    // The house and flat numbers come only from this second answer, not from the search result
    // above, so both requests must succeed for a full address.
    e.reportName = "PublDaneRaportPrawna";
    e.report = {{"praw_adSiedzNumerNieruchomosci", "14"}, {"praw_adSiedzNumerLokalu", "3"}};
    // Filed under the bare digits. ALFA's NIP has dashes in its row and still finds this entry, so
    // the window strips them before asking.
    service.add("5170359458", e);
  }
  // Runs before the destructor of the base and while the service still exists, so the settings
  // stop pointing to it before it goes.
  ~ContractorLookUp() override {
    GusSettings = saved_;
    ClearGusResults();
  }
  // Declared as a member so that it is ready when the constructor body asks for its settings.
  BirStandIn service;
  TGUSSettings saved_;
};

// The code 35-322 is already in the dictionary, so this covers the update of an existing row: its
// office goes from RZESZÓW 2 to the town given by the register. The new name replaces both the
// short and the long one.
TEST_F(ContractorLookUp, DifferingValuesAreCopiedAndThePostOfficeWrittenToThePostCodeRow) {
  EXPECT_EQ(
      play({s::window("TFirmyORAH", {s::command("BtnEdytuj"), s::check("POCZTA", "RZESZÓW 2"), s::click("BtnGus"),
                                     s::window("TQjGUSO", {s::caption("Pobrane dane z bazy GUS dla NIP = 5170359458"),
                                                           s::check("cxNazwa", "BIURO RACHUNKOWE ŻÓŁW SPÓŁKA Z O.O."),
                                                           s::click("cxOKBtn")}),
                                     s::focused("NIP"), s::check("NAZWASKR", "BIURO RACHUNKOWE ŻÓŁW SPÓŁKA Z O.O."),
                                     s::check("ULICA", "DŁUGA"), s::check("POCZTA", "RZESZÓW"),
                                     s::command("BtnZamknij"), s::command("BtnZamknij")})},
           [] { openFromMainWindow("ALFA"); }),
      "");
  EXPECT_EQ(rows("Klienciqj.db",
                 "SELECT NAZWASKR, NAZWA1, KOD, MIASTO, ULICA, NRDOM, NRLOK FROM Klienciqj "
                 "WHERE SYMBOLKL = 'ALFA'"),
            QJFirmyRARows{
                "BIURO RACHUNKOWE ŻÓŁW SPÓŁKA Z O.O.|BIURO RACHUNKOWE ŻÓŁW SPÓŁKA Z O.O.|35-322|RZESZÓW|DŁUGA|14|3"});
  // The change reaches the dictionary itself, and so every contractor with this code, not just
  // ALFA.
  EXPECT_EQ(rows("Miastau.db", "SELECT POCZTA FROM Miastau WHERE KOD = '35-322'"), QJFirmyRARows{"RZESZÓW"});
}

// Counterpart of the test above: the code the register returns has no dictionary row here, so the
// window has to add one.
TEST_F(ContractorLookUp, ANewPostCodeFromTheRegisterEntersTheDictionary) {
  {
    // The block releases the test's own table object before the window opens the same file.
    db::Table postCodes(YearFolderPath(), "Miastau.db");
    postCodes.open("");
    // Removal acts on the row found, so the test must stop if the key is missing or it would
    // delete some other code.
    ASSERT_TRUE(postCodes.findKey({Value("35-322")}));
    postCodes.remove();
  }
  // BETA's NIP without dashes finds the same business, in another town.
  EXPECT_EQ(play({s::window("TFirmyORAH",
                            {s::command("BtnEdytuj"), s::check("POCZTA", "KRAKÓW"), s::command("MenuGusPobierz"),
                             s::window("TQjGUSO", {s::click("cxOKBtn")}), s::check("KOD", "35-322"),
                             s::check("MIASTO", "RZESZÓW"), s::check("POCZTA", "RZESZÓW"), s::command("BtnZamknij"),
                             // Now in ALFA's town with ALFA's NIP (written with dashes there): told at the save.
                             s::warning("UWAGA !",
                                        "Podany symbol NIP już istnieje dla firmy o symbolu < ALFA> \r"
                                        "Sprawdź poprawność NIP lub pozostaw jeżli dotyczy to oddziału firmy."),
                             s::command("BtnZamknij")})},
                 [] { openFromMainWindow("BETA"); }),
            "");
  // The contractor has moved from KRAKÓW to RZESZÓW, which is why the duplicate warning appears
  // now. It does not hold back the save.
  EXPECT_EQ(rows("Klienciqj.db", "SELECT KOD, MIASTO, NRDOM FROM Klienciqj WHERE SYMBOLKL = 'BETA'"),
            QJFirmyRARows{"35-322|RZESZÓW|14"});
  // Three rows again. The office of 35-322 is now RZESZÓW, as the register has it, and not the
  // RZESZÓW 2 that was removed.
  EXPECT_EQ(rows("Miastau.db", "SELECT KOD, POCZTA FROM Miastau ORDER BY KOD"),
            (QJFirmyRARows{"31-001|KRAKÓW", "35-001|RZESZÓW", "35-322|RZESZÓW"}));
}

}  // namespace
