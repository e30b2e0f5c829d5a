// The settings dialog on real widgets and real table files: a company year set up from the shipped SYSTEM
// tables, its document headers open in the data module as the main window leaves them (filtered to the loaded
// month), and the dialog played by the scripted host. What it stores is read back from the files through
// SQLite, which also checks them at the end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTreeView>
#include <filesystem>

#include "CompanyYearEdge.h"
#include "CompanyYearSetUp.h"
#include "QJ_DM.h"
#include "QJ_Linki.h"
#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "db/faults.h"
#include "db/table.h"
#include "dbtest.h"
#include "qjTyp.h"
#include "qjUstaw.h"
#include "ui/scripthost.h"

namespace {

namespace fs = std::filesystem;
namespace s = ui::script;
using db::Value;

// Expected when the year has no row of its own in Paramqj.db, whether the table is empty or holds
// another year's row.
const std::string ParamNotice = "Brak danych w zb. Paramqj.db";
const std::string ScaleWarning = "Brak danych w zbiorze : Skalapod.db";

// A step of the test's own on the open dialog.
s::Item step(std::string what, std::function<std::string(TOUstawaH&)> fn) {
  // The cast is to a reference, so it throws std::bad_cast if the open dialog is not TOUstawaH.
  // The function is moved into the closure because the step runs later, when step() has long
  // returned.
  return s::run(std::move(what), [fn = std::move(fn)](QDialog& d) { return fn(dynamic_cast<TOUstawaH&>(d)); });
}

// Makes a tab current, as a click on it does.
s::Item tab(const char* page) {
  // The closure keeps the bare pointer until the dialog is open, so pass a string literal or other
  // text that lives as long as the script. An empty result means the step succeeded.
  return step(std::string("tab ") + page, [page](TOUstawaH& w) {
    w.PageControl1->setCurrentPage(page);
    return std::string();
  });
}

// Puts the cursor of a table of the data module on the record of a key (the grid follows it).
s::Item onKey(db::Table& table, Value key) {
  // The table is held by reference and looked up when the step runs, so it must be open by then;
  // the key is copied. A text returned instead of "" is reported as the step's failure.
  return s::run("record " + key.asString(), [&table, key](QDialog&) {
    return table.findKey({key}) ? std::string() : "no record " + key.asString();
  });
}

// Each script here ends with this step: the modal loop returns once the dialog is closed, and
// closing is also when values still unsaved are written.
s::Item finish() { return s::click("BtnZakoncz"); }

// Each test gets its own folder, data module and fixed date. The usual order is setUpYear(), then
// changes to the table files, then openJournal(), then run(), and at last a look at the files
// through rows() and at the globals in qj.
class Settings : public testing::Test {
 protected:
  Settings() {
    // Qt needs the application object before a widget is created. The short name is assigned after
    // the reset so that it stands when the dialog builds its caption, which the first test
    // compares.
    uitest::ensureApplication();
    ResetProgramState();
    qj.CompanyShortName = "FIRMA TESTOWA";
    testyear::ShipCompanyData(root.path());
  }

  ~Settings() override {
    // This body runs before the members are destroyed, so the folder and its files still exist
    // while they are checked.
    for (const auto& e : fs::recursive_directory_iterator(root.path()))
      if (e.path().extension() == ".db") {
        // EXPECT, not ASSERT: gtest's fatal assertions cannot be used in a destructor, and this
        // way the remaining files are checked too.
        EXPECT_EQ(dbtest::integrity(e.path().string()), "ok") << e.path();
      }
  }

  // The year set up as the start-up does it (the simplified chart), the loaded month June.
  void setUpYear(int year) {
    qj.InitialisedYear = 0;
    testyear::SetUpYear(year, "06");
  }

  // Put together from the globals at each call, so it follows the year set up last, for example
  // ".../2019".
  std::string yearFolder() const { return qj.CompanyFolder + "/" + qj.YearText; }
  // There is no separator between the two parts, so DataRoot has to end with a slash. The tax
  // scale of all years lies in this folder, one row per year, whereas rates and journals lie in
  // the year's own folder.
  std::string paramFolder() const { return qj.DataRoot + "-PARAM-"; }

  // The document headers of the year open in the data module, filtered to the loaded month.
  void openJournal() {
    // The table must know its folder before the client dataset is opened over it.
    SetTableFolder(DM->NotyRejT, yearFolder());
    DM->OpenClient(DM->cdsNotyRejT);
    // The date is filtered as text and the asterisk stands for the day: with June 2019 loaded the
    // filter is [DATAD] = '2019-06*', which keeps 2019-06-03 and hides 2019-02-10.
    DM->cdsNotyRejT.setFilter("[DATAD] = '" + qj.YearText + "-" + qj.MonthText + "*'");
    DM->cdsNotyRejT.setFiltered(true);
  }

  // Writes straight to the file, past the data module. The date has to be YYYY-MM-DD for the month
  // filter to match it, and transr is the number of the journal the document is booked in.
  void addHeader(int nrlp, const char* dowod, const char* datad, int transr) {
    db::Table t(yearFolder(), "Rejestrqj.db");
    t.open("");
    t.append();
    t.setField("NRLP", nrlp);
    t.setField("DOWOD", dowod);
    t.setField("DATAD", datad);
    t.setField("TRANSR", transr);
    t.post();
  }

  // Changes fields of the row with `key` in a table file; with no fields given the row is deleted.
  void changeRow(const std::string& folder, const char* file, Value key,
                 std::vector<std::pair<const char*, Value>> fields) {
    // A table object of its own, local to the call, so the change does not go through the data
    // module's tables.
    db::Table t(folder, file);
    t.open("");
    // A failed ASSERT leaves this helper but not the test that called it, which runs on with the
    // row unchanged.
    ASSERT_TRUE(t.findKey({key})) << file << " " << key.asString();
    if (fields.empty()) {
      t.remove();
      return;
    }
    t.edit();
    // The key field may be among the fields: setting ROK to "2018" on the row found as "2019"
    // hands that row to another year.
    for (const auto& [name, v] : fields) t.setField(name, v);
    t.post();
  }

  void appendRow(const std::string& folder, const char* file, std::vector<std::pair<const char*, Value>> fields) {
    db::Table t(folder, file);
    t.open("");
    // The names are turned from char pointers into strings, the form the shared helper takes.
    dbtest::appendRow(t, std::vector<std::pair<std::string, Value>>(fields.begin(), fields.end()));
  }

  // The rows of a table file as SQLite holds them ("a|b|NULL"), in key order.
  std::vector<std::string> rows(const std::string& folder, const char* file, const std::string& columns,
                                const std::string& order) const {
    // Columns and order go into the statement as they are, so they may be any SQL, such as "ROK
    // DESC". Real columns come back with their decimals: 23 reads "23.0".
    return dbtest::rows(folder + "/" + file,
                        "SELECT " + columns + " FROM \"" + db::tableNameOf(file) + "\" ORDER BY " + order);
  }

  // Creates the dialog (the interactions of its opening first), shows it with its steps and releases it.
  // Returns the scripted host's report ("" when everything happened as written).
  std::string run(s::Items opening, s::Items steps) {
    // The messages expected while the dialog opens come before the window itself, because the
    // script is played in the order written.
    opening.push_back(s::window("TOUstawaH", std::move(steps)));
    ui::ScriptHost host(std::move(opening));
    // The host is in place before the form is created, so that messages raised during creation
    // reach the script too.
    ui::HostScope scope(host);
    {
      // The inner block releases the form before the report is taken, so whatever its release does
      // still happens under the scripted host.
      auto form = ui::create<TOUstawaH>();
      host.showModal(*form);
    }
    // Copied out because the host ends with this call, while the help test reads the list
    // afterwards.
    shown = host.shown();
    return host.finish();
  }

  // The order of these members matters. They are built downwards and destroyed upwards: the date
  // is fixed before the data module exists, and the data module goes before the folder its tables
  // lie in.
  FixedEnvironment env{2019, 6, 15};
  TempFolder root;
  DataModuleScope dataModule;
  std::vector<std::string> shown;
};

// ---- rates, income-tax rate, scale, numbering ------------------------------------------------------------------

TEST_F(Settings, OpeningCompletesTheYearsRatesAndClosingHandsOnTheIncomeTaxRateAndNumbering) {
  setUpYear(2019);
  // Spoils the row on purpose, so that the values checked below can come from the opening alone:
  // the zero rates must turn into 8, 7, 5 and 19, and the 3 in STVATZW into 0.
  changeRow(yearFolder(), "Paramqj.db", "2019",
            {{"STVAT07", 0.0}, {"STVAT05", 0.0}, {"STVAT03", 0.0}, {"STCIT", 0.0}, {"STVATZW", 3.0}});
  openJournal();
  const std::string caption =
      std::string(qj.SystemCaption) + "    Dane stałe w: 2019 r.     dla firmy : FIRMA - FIRMA TESTOWA";
  EXPECT_EQ(run({}, {s::caption(caption), s::check("DBEditSTVAT22", "23 %"), s::check("DBEditSTVAT07", "8 %"),
                     s::check("DBEditSTVAT05", "7 %"), s::check("DBEditSTVAT03", "5 %"),
                     s::check("DBLabelSTVATZW", "0 %"), s::check("DBEditSTCIT", "19"), s::focused("DBEditSTCIT"),
                     s::check("LabelPROC2Opis", "[ % ] nadwyżki ponad  85 528,00 zł   + 15 394,04 zł"),
                     s::set("DBComboNrRejMc", "0 - Numeracja rejestrów domyślna - narastająco"), finish()}),
            "");
  EXPECT_EQ(rows(yearFolder(), "Paramqj.db",
                 "ROK, STVAT22, STVAT07, STVAT05, STVAT03, STVAT00, STVATZW, STCIT, NrRejMc", "ROK"),
            (std::vector<std::string>{"2019|23.0|8.0|7.0|5.0|0.0|0.0|19.0|0"}));
  EXPECT_EQ(qj.YearCitRate, 19);
  EXPECT_EQ(qj.CitRate, 19);
  // The choice "0 - Numeracja..." is stored as its leading digit and handed on in the same form.
  EXPECT_EQ(qj.NumberingMode, "0");
  EXPECT_TRUE(qj.DialogAccepted);
  // Closing the dialog must also close the tables it worked on.
  EXPECT_FALSE(DM->ParamT.isOpen());
  EXPECT_FALSE(DM->DziennikT.isOpen());
}

struct MissingRowCase {
  const char* name;
  bool otherYearRow;  // the file keeps a row of 2018
};

// gtest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it a failure would print the raw bytes of the case.
void PrintTo(const MissingRowCase& c, std::ostream* os) { *os << c.name; }

class SettingsMissingParamRow : public Settings, public testing::WithParamInterface<MissingRowCase> {};

TEST_P(SettingsMissingParamRow, TheYearTakesTheBuiltInRowNotARowOfItsYearAlone) {
  setUpYear(2019);
  // The row moved to 2018 gets the rate 9, unlike the built-in 19, so a dialog that borrowed the
  // other year's row would be caught by its rate.
  if (GetParam().otherYearRow) changeRow(yearFolder(), "Paramqj.db", "2019", {{"ROK", "2018"}, {"STCIT", 9.0}});
  else changeRow(yearFolder(), "Paramqj.db", "2019", {});
  openJournal();
  // The 6 typed over the built-in 7 is the one value in the expected row below that does not come
  // from the built-in row.
  EXPECT_EQ(run({s::info("Uwaga !", ParamNotice)}, {s::check("DBEditSTVAT22", "23 %"), s::check("DBEditSTCIT", "19"),
                                                    s::keys("DBEditSTVAT05", "6{Enter}"), finish()}),
            "");
  std::vector<std::string> expected;
  if (GetParam().otherYearRow) expected.push_back("2018|9.0");
  expected.push_back("2019|19.0");
  EXPECT_EQ(rows(yearFolder(), "Paramqj.db", "ROK, STCIT", "ROK"), expected);
  // The whole built-in row of the year, with the rate typed in the dialog.
  EXPECT_EQ(rows(yearFolder(), "Paramqj.db",
                 "STVAT22, STVAT07, STVAT05, STVAT03, STVAT00, STVATZW, KTOZAK, KTOSRTRW, RozlNALICZ, KTODOST, "
                 "KTOODBIOR, PKASA, PBANK, PSVAT, PZVAT, PKTO490, VATKWART, CITPIT, DataBO, MaskaKont, NrRejMc",
                 "ROK DESC")
                .front(),
            "23.0|8.0|6.0|5.0|0.0|0.0|300|010|100.0|201|200|100|130|224|223|490|0|0|2019-01-01|0|1");
  EXPECT_EQ(qj.CitRate, 19);
  EXPECT_EQ(qj.YearCitRate, 19);
  EXPECT_EQ(qj.NumberingMode, "1");
}

// The last argument names the cases in the test list. gtest wants such names unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, SettingsMissingParamRow,
                         testing::Values(MissingRowCase{"EmptyTable", false}, MissingRowCase{"OnlyAnotherYear", true}),
                         [](const testing::TestParamInfo<MissingRowCase>& i) { return std::string(i.param.name); });

TEST_F(Settings, ABuiltInRowThatCannotBeWrittenAtOpeningIsWrittenAtClosing) {
  setUpYear(2019);
  changeRow(yearFolder(), "Paramqj.db", "2019", {});
  openJournal();
  // Set after the year is set up and the journal opened, since those steps have to write and must
  // not meet the fault.
  db::faults::ScopedFault diskFull(0, db::faults::Fault::DiskFull);
  EXPECT_EQ(run({s::info("Uwaga !", ParamNotice),
                 s::error("qjp", "Błąd zapisu do zbioru Paramqj.db: brak miejsca na dysku.")},
                {s::run("disk freed",
                        [](QDialog&) {
                          // Cleared while the dialog is still open, so the write at closing finds
                          // room again and can store the row that failed at opening.
                          db::faults::clear();
                          return std::string();
                        }),
                 finish()}),
            "");
  EXPECT_EQ(rows(yearFolder(), "Paramqj.db", "ROK, STVAT22, STCIT, KTOODBIOR, RozlNALICZ, NrRejMc", "ROK"),
            (std::vector<std::string>{"2019|23.0|19.0|200|100.0|1"}));
}

TEST_F(Settings, AYearWithoutItsScaleRowWarnsAndLeavesTheOtherYearsRowAlone) {
  setUpYear(2019);
  // The table is not empty, it merely lacks 2019. A dialog that took whatever row it found would
  // edit the one of 2018.
  changeRow(paramFolder(), "Skalapodqj.db", "2019", {{"ROK", "2018"}});
  openJournal();
  EXPECT_EQ(run({s::warning("Uwaga !", ScaleWarning)}, {s::check("DBEditPROG1", ""), s::keys("DBEditPROC1", "5{Enter}"),
                                                        s::check("DBEditPROC1", ""), finish()}),
            "");
  // The 5 typed in the dialog went nowhere: the row of 2018 keeps 18.0, and no row of 2019 was
  // made, unlike with the rates in Paramqj.db.
  EXPECT_EQ(rows(paramFolder(), "Skalapodqj.db", "ROK, PROG1, PROG2, PROC1", "ROK"),
            (std::vector<std::string>{"2018|85528.0|999999.0|18.0"}));
}

struct CitCase {
  const char* name;
  const char* typed;
  const char* shown;
  double stored;
};

void PrintTo(const CitCase& c, std::ostream* os) { *os << c.name; }

class SettingsCitRate : public Settings, public testing::WithParamInterface<CitCase> {};

TEST_P(SettingsCitRate, ARateAbove99Becomes19AsTheFieldIsLeft) {
  const CitCase& c = GetParam();
  setUpYear(2019);
  openJournal();
  // Enter moves the focus to the next field, and leaving the field is what applies the limit: 120
  // becomes 19 while 99, the highest rate allowed, stays. In "1a5" the letter is dropped, which
  // leaves 15.
  EXPECT_EQ(run({}, {s::keys("DBEditSTCIT", std::string(c.typed) + "{Enter}"), s::focused("DBEditSTVAT22"),
                     s::check("DBEditSTCIT", c.shown), finish()}),
            "");
  // The field shows whole numbers but the column holds reals, hence the added ".0": "19" is stored
  // as "19.0".
  EXPECT_EQ(rows(yearFolder(), "Paramqj.db", "STCIT", "ROK"), (std::vector<std::string>{c.shown + std::string(".0")}));
  EXPECT_EQ(qj.CitRate, c.stored);
  EXPECT_EQ(qj.YearCitRate, c.stored);
}

INSTANTIATE_TEST_SUITE_P(Rates, SettingsCitRate,
                         testing::Values(CitCase{"Above99", "120", "19", 19}, CitCase{"Exactly99", "99", "99", 99},
                                         CitCase{"Flat9", "9", "9", 9}, CitCase{"LettersIgnored", "1a5", "15", 15}),
                         [](const testing::TestParamInfo<CitCase>& i) { return std::string(i.param.name); });

TEST_F(Settings, AVatRateAbove99IsRefusedAndTheFieldKeepsItsRate) {
  setUpYear(2019);
  openJournal();
  // Unlike the income-tax rate, a VAT rate too high is not replaced by a default: the error is
  // shown, the old 23 returns and the focus stays. A focused field shows "23", without the " %" it
  // has otherwise.
  EXPECT_EQ(run({}, {s::keys("DBEditSTVAT22", "120{Enter}"), s::error("qjp", "Stawka VAT 120 % jest większa od 99 %."),
                     s::check("DBEditSTVAT22", "23"), s::focused("DBEditSTVAT22"), finish()}),
            "");
  EXPECT_EQ(rows(yearFolder(), "Paramqj.db", "STVAT22", "ROK"), (std::vector<std::string>{"23.0"}));
}

// The cases take both ends of the fixed span, 2008 and 2019, and the first year after it.
struct LimitCase {
  const char* name;
  int year;
  const char* limits;  // PROG1|PROG2|ULGAPOD12X stored after leaving the first limit
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class SettingsScaleLimit : public Settings, public testing::WithParamInterface<LimitCase> {};

TEST_P(SettingsScaleLimit, TheFirstLimitIsFixedFrom2008To2019) {
  const LimitCase& c = GetParam();
  setUpYear(c.year);
  // Zeroed so that 556.02 in the result can only have been written by the dialog.
  changeRow(paramFolder(), "Skalapodqj.db", std::to_string(c.year), {{"ULGAPOD12X", 0.0}});
  openJournal();
  // The same 50000 is typed for each year. In 2008 and 2019 leaving the field puts back 85528 with
  // its second limit and allowance; in 2020 the 50000 stays and the allowance remains 0.
  EXPECT_EQ(run({}, {s::keys("DBEditPROG1", "50000{Enter}"), s::focused("DBEditPROC1"), finish()}), "");
  EXPECT_EQ(rows(paramFolder(), "Skalapodqj.db", "PROG1, PROG2, ULGAPOD12X", "ROK"),
            (std::vector<std::string>{c.limits}));
}

INSTANTIATE_TEST_SUITE_P(Years, SettingsScaleLimit,
                         testing::Values(LimitCase{"Y2019", 2019, "85528.0|999999.0|556.02"},
                                         LimitCase{"Y2008", 2008, "85528.0|999999.0|556.02"},
                                         LimitCase{"Y2020", 2020, "50000.0|NULL|0.0"}),
                         [](const testing::TestParamInfo<LimitCase>& i) { return std::string(i.param.name); });

TEST_F(Settings, UpGoesBackAlongTheChainOfRateAndScaleEdits) {
  setUpYear(2019);
  openJournal();
  // The rates and the scale form one chain: Up on the income-tax rate, its head, stays where it
  // is, and the step between the last VAT rate and the first limit works in both directions.
  EXPECT_EQ(run({}, {s::keys("DBEditSTCIT", "{Up}"), s::focused("DBEditSTCIT"), s::keys("DBEditPROG1", "{Up}"),
                     s::focused("DBEditSTVAT03"), s::keys("DBEditULGAPOD12X", "{Up}"), s::focused("DBEditPROC2"),
                     s::keys("DBEditSTVAT03", "{Down}"), s::focused("DBEditPROG1"), finish()}),
            "");
}

// ---- journals ----------------------------------------------------------------------------------------------------

TEST_F(Settings, ANewJournalTakesTheFirstFreeNumberAndItsNameIsSavedWithEnter) {
  setUpYear(2019);
  // With the default journal 0 from the set-up, the numbers 0, 1 and 3 are taken. The new journal
  // must fill the gap with 2 and not follow the highest with 4.
  appendRow(yearFolder(), "Dzienniqj.db", {{"Numer", 1}, {"Nazwadz", "SPRZEDAŻ"}});
  appendRow(yearFolder(), "Dzienniqj.db", {{"Numer", 3}, {"Nazwadz", "BANK"}});
  openJournal();
  EXPECT_EQ(
      run({}, {tab("TabSheet2"), s::focused("GridDziennikView"), s::keys("{Ins}"), s::check("DBLabelNumer", "2"),
               s::focused("DBEditNazwadz"), s::keys("zakupy{Enter}"), s::check("DBEditNazwadz", "ZAKUPY"), finish()}),
      "");
  // The typed name is stored in capitals, while the default journal, which was not edited, keeps
  // its mixed case.
  EXPECT_EQ(rows(yearFolder(), "Dzienniqj.db", "Numer, Nazwadz", "Numer"),
            (std::vector<std::string>{"0|Dziennik domyślny", "1|SPRZEDAŻ", "2|ZAKUPY", "3|BANK"}));
}

TEST_F(Settings, TheDefaultJournalCannotBeRenamedNorDeleted) {
  setUpYear(2019);
  openJournal();
  // The field shows the name in capitals although the file has it in mixed case. The letter,
  // Backspace and Del typed there must change nothing, and the file must not take over the
  // capitals either.
  EXPECT_EQ(run({}, {tab("TabSheet2"), onKey(DM->DziennikT, 0), s::keys("{Enter}"),
                     s::warning("Uwaga !", "Nie można zmieniać domyślnego zapisu."), s::focused("GridDziennikView"),
                     s::keys("DBEditNazwadz", "X{Backspace}{Del}{Enter}"),
                     s::check("DBEditNazwadz", "DZIENNIK DOMYŚLNY"), s::keys("GridDziennikView", "{Del}"),
                     s::warning("Uwaga !", "Nie można kasować domyślnego zapisu."), finish()}),
            "");
  EXPECT_EQ(rows(yearFolder(), "Dzienniqj.db", "Numer, Nazwadz", "Numer"),
            (std::vector<std::string>{"0|Dziennik domyślny"}));
}

TEST_F(Settings, AJournalBookedInAnyDocumentOfTheYearCannotBeDeleted) {
  setUpYear(2019);
  appendRow(yearFolder(), "Dzienniqj.db", {{"Numer", 1}, {"Nazwadz", "KASA"}});
  appendRow(yearFolder(), "Dzienniqj.db", {{"Numer", 3}, {"Nazwadz", "BANK"}});
  addHeader(1, "30-02-00001", "2019-02-10", 3);  // February, outside the loaded month
  addHeader(2, "10-06-00002", "2019-06-03", 0);
  openJournal();
  const std::string refusal =
      "Nie można kasować wybranego dziennika.\r\rIstnieje zapis tego dziennika w dowodzie : 30-02-00001"
      "\rOdksięguj i zmień numer dziennika w tym dowodzie i wówczas można"
      "\rkasować pozycję dziennika o ile nie występuje w innych dowodach.";
  // Journal 3 is refused outright, without a question. Journal 1 is in no document, so it is asked
  // about twice, by key and by button: the first answer, no, keeps it and the second deletes it.
  EXPECT_EQ(run({}, {tab("TabSheet2"), onKey(DM->DziennikT, 3), s::click("BtnUsunDz"), s::warning("Uwaga !", refusal),
                     onKey(DM->DziennikT, 1), s::keys("GridDziennikView", "{Del}"),
                     s::ask(ui::Icon::Warning, "Uwaga !",
                            "Kasowanie pozycji w zbiorze.\r\rOpis dziennika : KASA\rNumer : 1", false),
                     s::click("BtnUsunDz"),
                     s::ask(ui::Icon::Warning, "Uwaga !",
                            "Kasowanie pozycji w zbiorze.\r\rOpis dziennika : KASA\rNumer : 1", true),
                     finish()}),
            "");
  EXPECT_EQ(rows(yearFolder(), "Dzienniqj.db", "Numer", "Numer"), (std::vector<std::string>{"0", "3"}));
  // The journal view keeps its filter and its order.
  EXPECT_TRUE(DM->cdsNotyRejT.filtered());
  // The search for booked documents covers the whole year, yet it must leave the view as it was:
  // filter on, no sort order, and one of the two documents visible, that of June.
  EXPECT_EQ(DM->cdsNotyRejT.indexFieldNames(), "");
  EXPECT_EQ(DM->cdsNotyRejT.recordCount(), 1);
}

// ---- phrases -----------------------------------------------------------------------------------------------------

TEST_F(Settings, PhrasesAreAddedAndDeletedButNeverTheLastOne) {
  setUpYear(2019);
  openJournal();
  EXPECT_EQ(
      run({}, {tab("TabSheet3"), s::focused("GridDopiszView"), s::keys("{Del}"),
               s::warning("Uwaga !", "Nie można kasować zapisu."), s::click("BtnDodajOp"), s::focused("DBEditDopisz"),
               s::keys("czynsz za lokal{Enter}"), s::keys("GridDopiszView", "{Del}"),
               s::ask(ui::Icon::Warning, "Uwaga !", "Kasowanie pozycji w zbiorze.\r\rOpis : CZYNSZ ZA LOKAL", false),
               finish()}),
      "");
  // The set-up leaves a single phrase, which is why the first Del is refused. With a second one
  // Del asks instead, and as the answer is no both remain.
  EXPECT_EQ(rows(yearFolder(), "Dopisz.db", "DOPISZ", "DOPISZ"),
            (std::vector<std::string>{"CZYNSZ ZA LOKAL", "DOMYSLNY OPIS"}));
}

// ---- masks and types ---------------------------------------------------------------------------------------------

TEST_F(Settings, AClassTakesTheChosenMaskAndClass2KeepsItsOwn) {
  setUpYear(2019);
  openJournal();
  // Alt+Down opens the list, Down moves from mask 0 to mask 1 and Enter takes it; a second Enter
  // returns to the grid. For class 2 the lookup is disabled, so its mask cannot be chosen at all.
  EXPECT_EQ(run({}, {tab("TabSheet5"), s::focused("GridMaskiView"), onKey(DM->KontaMaskiGrT, 2),
                     s::disabled("cxLookupMaska"), onKey(DM->KontaMaskiGrT, 4), s::enabled("cxLookupMaska"),
                     s::keys("{Enter}"), s::focused("cxLookupMaska"), s::keys("{Alt+Down}{Down}{Enter}"),
                     s::check("cxLookupMaska", "1"), s::keys("{Enter}"), s::focused("GridMaskiView"),
                     s::check("DBLabelMaska", "999-99-XXXXXXXXXXXXX"), finish()}),
            "");
  // Of the ten classes just the fourth has changed its mask.
  EXPECT_EQ(rows(yearFolder(), "Konta_maski_gr.db", "Grkont, NrMaski", "Grkont"),
            (std::vector<std::string>{"0|0", "1|0", "2|0", "3|0", "4|1", "5|0", "6|0", "7|0", "8|0", "9|0"}));
}

TEST_F(Settings, TabsTakeTheFocusOnTheirFirstControlAndTheTypesAreShown) {
  setUpYear(2019);
  openJournal();
  EXPECT_EQ(run({}, {tab("TabSheet4"), s::focused("GridTypKontView"),
                     step("types",
                          [](TOUstawaH& w) {
                            // Returns a text instead of asserting, so that a wrong count appears
                            // in the host's report with the name of the step.
                            return w.accountTypesTab().GridTypKont->recordCount() == 7 ? std::string()
                                                                                       : "types not shown";
                          }),
                     tab("TabSheet1"), s::focused("DBEditSTCIT"), finish()}),
            "");
}

// ---- help ----------------------------------------------------------------------------------------------------------

TEST_F(Settings, HelpOpensTheSettingsPageFromTheButtonAndF1InTheGrids) {
  setUpYear(2019);
  openJournal();
  EXPECT_EQ(run({}, {s::click("BtnPomoc"), tab("TabSheet2"), s::keys("GridDziennikView", "{F1}"), tab("TabSheet3"),
                     s::keys("GridDopiszView", "{F1}"), finish()}),
            "");
  const std::string opened = "shell-open " + s::quoted(HelpAddress(HelpTopicSettings));
  // One opening each from the button and from F1 in the two grids. The scripted host records the
  // address in its list, where it is counted.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), opened), 3) << testing::PrintToString(shown);
}

}  // namespace
