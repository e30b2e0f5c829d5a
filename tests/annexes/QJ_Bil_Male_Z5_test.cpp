// The annex 5 workbench on real widgets and real table files under the scripted host, opened through its entry of
// the shell's command table: the first opening with the new introduction row's defaults, its own captions, the
// income-tax amounts of any size, the sections of the balance sheet and the boxes they focus, the check of the
// 'of which' items in each column, the totals with the negative row VII, the import from the books with the
// annex's row map, the carry-over question at every opening, the profit and loss re-opening the result table of
// the variant, and the one-page printout read back from its PDF.
#include "QJ_Bil_Male_Z5.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <filesystem>

#include "AnnexIntroductionTab.h"
#include "AnnexWindowYear.h"
#include "AnnexesCommands.h"
#include "CompanyYear.h"
#include "ParDll.h"
#include "PdfText.h"
#include "QJ_DM.h"
#include "ShellEntryPoints.h"
#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "db/table.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "ui/pagecontrol.h"
#include "ui/scripthost.h"

namespace {

namespace s = ui::script;
namespace fs = std::filesystem;

// Annex 5, taken when a test runs: a definition made during this file's static initialisation could miss the
// values it copies from the definitions' own file.
struct {
  // The call to AnnexMaleZ5() happens each time Z5-> is evaluated, so nothing is looked up while
  // Z5 itself is constructed. Z5 holds no data and never caches the definition.
  const AnnexDef* operator->() const { return &AnnexMaleZ5(); }
} const Z5;

// Every test runs on its own fixture object with a fresh temporary folder, but the settings in qj
// and the shell's command table are process-wide. The usual course is to write table files, play a
// script against the window, and then reopen the files to see what the window stored.
class AnnexFiveWindow : public testing::Test, public uitest::WithApplication {
 protected:
  void SetUp() override {
    annextest::LoadWorkbenchYear(dir.path(), "FIRMA", "Firma Handlowa Żuraw");
    qj.SystemFolderName = "SYSTEM";
    qj.AnnexNo = 5;
    annextest::WriteWorkbenchParDll("2019-01-01", "2019-12-31");
    // The three formulas serve the import test. Rows 3 and 45 lead to the stored positions
    // Aktywa_A_I and Pasywa_B_III_C, while row 24 is the total of the liabilities side and must
    // leave every position alone. Both kinds of formula give 1000 from that test's books.
    WriteFormulas({{3, "[+SMA 800]"}, {24, "[+SWN 100]"}, {45, "[+SWN 100]"}});
  }
  // The command table outlives the fixture, so it is emptied here to keep one test's entries from
  // reaching the next.
  void TearDown() override { shell::clearCommands(); }

  // The path is put together at each call because qj.DataRoot is a run-time setting. A value
  // computed before SetUp would not follow it.
  std::string Year() const { return qj.DataRoot + "FIRMA/2019"; }

  void WriteFormulas(const std::vector<std::pair<int, std::string>>& rows) {
    annextest::WriteFormulaRows(AnnexMaleZ5(), rows);
  }

  // One amount row of `def` in `folder`.
  static void WriteAmounts(const std::string& folder, const db::TableDef& def,
                           const std::vector<std::pair<const char*, double>>& amounts) {
    fs::create_directories(folder);
    db::Table t(folder, def.fileName);
    // The table is created at the first call only; a later call for the same file keeps the row
    // that is already there.
    if (!t.exists()) t.create(def);
    t.open();
    // These tables hold a single row. An empty table gets its row by append, an existing row is
    // edited, so fields that are not named keep their values and Stored still finds exactly one
    // row.
    if (t.isEmpty()) t.append();
    else t.edit();
    for (const auto& [field, value] : amounts) t.setField(field, value);
    t.post();
  }

  // The same one-row rule as in WriteAmounts, with db::Value because the introduction mixes texts
  // such as KRS with numbers such as RZiS_v. Called before Play, it makes the window start from a
  // stored introduction instead of from the defaults.
  void WriteIntroduction(const std::vector<std::pair<const char*, db::Value>>& values) {
    db::Table m(Year(), Z5->introductionLayout.fileName);
    if (!m.exists()) m.create(Z5->introductionLayout);
    m.open();
    if (m.isEmpty()) m.append();
    else m.edit();
    for (const auto& [field, value] : values) m.setField(field, value);
    m.post();
  }

  // The table is opened anew at each call, so the value comes from the file and not from the
  // window's memory. More or fewer rows than one is reported, and an empty table yields an empty
  // value so that no field is read without a row. EXPECT is used because ASSERT cannot return from
  // a function with a result.
  db::Value Stored(const db::TableDef& def, const char* field) {
    db::Table t(Year(), def.fileName);
    t.open();
    EXPECT_EQ(t.rowCount(), 1) << def.fileName;
    return t.isEmpty() ? db::Value() : t.field(field);
  }

  // One call is one complete opening of the window: a new data module, a host that plays the
  // items, and the command that shows the form. The tests compare the result of finish() with an
  // empty string, so any text it returns becomes the failure message. Declaration order matters,
  // since the host scope has to end before the host and the data module goes last.
  std::string Play(s::Items items) {
    DataModuleScope dm;
    ui::ScriptHost host(std::move(items));
    ui::HostScope scope(host);
    shell::run(cmd::ShowTOBilansMaleZ5, nullptr);
    return host.finish();
  }

  TempFolder dir;
};

// The cast is to a reference, so a dialog of another class raises std::bad_cast at once instead of
// giving a null pointer to the condition.
TOBilansMaleZ5& QJBilMaleZ5Form(QDialog& d) { return dynamic_cast<TOBilansMaleZ5&>(d); }

// Turns a yes-or-no condition on the form into a script step. An empty string means the step
// passed; otherwise the step's own name is returned, which is why the names describe the expected
// state.
s::Item QJBilMaleZ5Expect(std::string what, std::function<bool(TOBilansMaleZ5&)> condition) {
  return s::run(what, [what, condition](QDialog& d) { return condition(QJBilMaleZ5Form(d)) ? std::string() : what; });
}

// Title and text of the message are compared as they stand, including the \r between its two
// lines. The item belongs directly after the Enter that pushes the items above their parent.
s::Item OfWhichWarning() {
  return s::warning("Uwaga błąd !", "-Kwota przekracza pozycję nadrzędną.\r-Zmień kwotę nadrzędną.");
}

// No introduction row is written beforehand, so the KRS of ten zeros and the NIP are what the
// window supplies itself. The script then changes values in several groups, and the checks after
// Play prove that they reached the table.
TEST_F(AnnexFiveWindow, FirstOpeningGivesTheDefaultIntroductionAndShowsAnnexFivesOwnSections) {
  EXPECT_EQ(
      Play({s::window(
          "TOBilansMaleZ5",
          {s::caption(" QJ1 test  BILANS - MAŁE wg zał.5  od dnia  2019-01-01  do dnia  2019-12-31  dla FIRMA Firma "
                      "Handlowa Żuraw"),
           s::check("PageControl1", "0"), s::focused("KRS"), s::check("KRS", "0000000000"),
           s::check("NIP", "5251234567"),
           QJBilMaleZ5Expect("no PKD, no choice of combined data, no merger",
                             [](TOBilansMaleZ5& f) {
                               // Null pointers are expected here, which means that these controls
                               // were not built at all for annex 5. Hidden controls would fail
                               // this condition.
                               return !f.introduction->PKD && !f.introduction->Dane_laczne &&
                                      !f.introduction->P6_po_polacz && !f.introduction->GroupP6;
                             }),
           QJBilMaleZ5Expect("tabs and buttons",
                             [](TOBilansMaleZ5& f) {
                               // The comparison is exact: the ampersand marks the shortcut letter
                               // in Qt, and the blanks at the ends belong to the captions.
                               return f.PageControl1->tabText(1) == "&2  AKTYWA / PASYWA " &&
                                      f.PodpiszBtn->text() == "Podpisz *.&XML   " &&
                                      f.PomocBtn->text() == "&Pomoc   " && !f.UtworzBtn->isEnabled();
                             }),
           s::check("GroupWariant",
                    "Rachunek Zysków i Strat -   wariant PORÓWNAWCZY                       -  kliknij "
                    "aby pokazać / ukryć"),
           s::check("GroupP4",
                    "P_4   Wskazanie zastosowanych uproszczeń przewidzianych dla jednostek małych        -  "
                    "kliknij aby pokazać / ukryć"),
           s::check("GroupP7",
                    "P_6   Zasady (polityka) rachunkowości                    -  kliknij aby pokazać / "
                    "ukryć"),
           s::visible("GroupNoty"), s::visible("GroupPodatek"), s::hidden("ZasadyUproszczen"),
           s::check("GroupPodatek", "Informacja dodatkowa dotyczaca podatku dochodowego"),
           // P_4's memo is stored when left.
           s::click("GroupP4"), s::keys("ZasadyUproszczen", "Bez badania sprawozdania"),
           // P_6 and the income-tax note focus their first editor when opened.
           s::click("GroupP7"), s::focused("MetodaWycen"), s::click("GroupPodatek"), s::focused("P_ID_1A"),
           // An amount of any size; Enter moves on; leaving the last one folds the note.
           s::keys("P_ID_1A", "1234567,89{Enter}"), s::focused("P_ID_1B"), s::check("P_ID_1A", "1 234 567,89"),
           s::keys("P_ID_11B", "-98765,4{Tab}"), s::hidden("P_ID_11B"),
           // Maximised, every memo shows 90 pixels.
           QJBilMaleZ5Expect(
               "memos of 90 pixels while maximised",
               [](TOBilansMaleZ5& f) {
                 // The new size reaches the child widgets through events, so the queue is
                 // processed before any height is read. Without that call the loop could still see
                 // the heights of the normal window.
                 f.showMaximized();
                 QApplication::processEvents();
                 for (QWidget* m : {f.findChild<QWidget*>("ZasadyUproszczen"), f.findChild<QWidget*>("DodInfo")})
                   if (m->height() != 90) return false;
                 return true;
               }),
           s::click("GroupWariant"), s::set("RZiS_v", "KALKULACYJNY"),
           s::check("GroupWariant",
                    "Rachunek Zysków i Strat -   wariant KALKULACYJNY                          -  "
                    "kliknij aby pokazać / ukryć"),
           s::click("cxZakonczBtn")})}),
      "");
  // The introduction is read after the window has closed. P_ID_11B checks the sign and the decimal
  // comma on the way to the file: "-98765,4" typed becomes -98765.4 stored.
  EXPECT_EQ(Stored(Z5->introductionLayout, "KRS").asString(), "0000000000");
  EXPECT_EQ(Stored(Z5->introductionLayout, "ZasadyUproszczen").asString(), "Bez badania sprawozdania");
  EXPECT_DOUBLE_EQ(Stored(Z5->introductionLayout, "P_ID_1A").asFloat(), 1234567.89);
  EXPECT_DOUBLE_EQ(Stored(Z5->introductionLayout, "P_ID_11B").asFloat(), -98765.4);
  // The field holds the index of the chosen variant: 1 for KALKULACYJNY, 0 for PORÓWNAWCZY.
  EXPECT_EQ(Stored(Z5->introductionLayout, "RZiS_v").asInteger(), 1);
  // PrepDateZ5 is not a member of the form, so it can still be read once the window is gone. The
  // same date stands in the "Druk" line of the printout.
  EXPECT_EQ(PrepDateZ5, "2020-03-15");
}

// At the start only the first assets group shows its positions. Opening Sekcja2, 3, 5 or 6 moves
// the focus to the group's first start-of-year box, and entering boPasywa_B_I also sets the global
// CurrentFormulaRowZ5 to 36. Sekcja4 folds equity in the same way, but reopening it leaves the
// focus in boAktywa_A_I, where the previous step had put it.
TEST_F(AnnexFiveWindow, SectionsStartAsTheStatementHasThemAndTheFourGroupsFocusTheirFirstPosition) {
  EXPECT_EQ(
      Play({s::window("TOBilansMaleZ5",
                      {s::set("PageControl1", "1"), s::visible("boAktywa_A_I"), s::visible("cxCALCA"),
                       s::hidden("boAktywa_B_I"), s::hidden("boPasywa_A_I"), s::hidden("boPasywa_B_I"),
                       s::visible("boAktywa_C"), s::visible("cxCALCP"), s::click("Sekcja3"), s::focused("boAktywa_B_I"),
                       s::click("Sekcja5"), s::focused("boPasywa_A_I"), s::click("Sekcja6"), s::focused("boPasywa_B_I"),
                       QJBilMaleZ5Expect("the position's row for its formula",
                                         [](TOBilansMaleZ5&) { return CurrentFormulaRowZ5 == 36; }),
                       s::click("Sekcja2"), s::hidden("boAktywa_A_I"), s::click("Sekcja2"), s::focused("boAktywa_A_I"),
                       // The side totals only fold.
                       s::click("Sekcja4"), s::hidden("boPasywa_A_I"), s::click("Sekcja4"), s::focused("boAktywa_A_I"),
                       s::click("cxZakonczBtn")})}),
      "");
}

// The items are compared with their parent by size, whatever the sign. 30 + 50 = 80 fits under 100
// and 60 + 40 = 100 is still accepted, while 70 + 50 = 120 raises the parent to 120. With negative
// amounts, -60 and -50 give -110, which goes beyond -100, so the parent becomes -110 and the
// end-of-year total of the group 100 - 110 = -10.
TEST_F(AnnexFiveWindow, ItemsAboveTheirParentRaiseItInTheirOwnColumnOnly) {
  // Aktywa_A_IV is left out of the start-of-year row on purpose, so that a correction spilling
  // over from the other column would be visible.
  WriteAmounts(Year(), Z5->startOfYearLayout, {{"Aktywa_A_II", 100}});
  WriteAmounts(Year(), Z5->endOfYearLayout, {{"Aktywa_A_II", 100}, {"Aktywa_A_IV", -100}});
  EXPECT_EQ(
      Play({s::window(
          "TOBilansMaleZ5",
          {s::set("PageControl1", "1"),
           // Start of year: 30 and 50 stay below 100.
           s::keys("boAktywa_A_II_1", "30{Enter}"), s::keys("boAktywa_A_II_2", "50{Enter}"),
           s::focused("cxAktywa_A_II_2"), s::check("boAktywa_A_II", "100,00"),
           // 70 and 50: the start-of-year parent becomes 120, the end of year stays.
           s::keys("boAktywa_A_II_1", "70{Enter}"), OfWhichWarning(), s::focused("boAktywa_A_II"),
           s::check("boAktywa_A_II", "120,00"), s::check("boCALCAA", "120,00"), s::check("cxAktywa_A_II", "100,00"),
           // Equal passes, in either sign.
           s::keys("cxAktywa_A_II_1", "60{Enter}"), s::keys("cxAktywa_A_II_2", "40{Enter}"),
           s::check("cxAktywa_A_II", "100,00"),
           // End of year, fixed assets' items -60 and -50 under -100: -110.
           s::keys("cxAktywa_A_IV_1", "-60{Enter}"), s::keys("cxAktywa_A_IV_2", "-50{Enter}"), OfWhichWarning(),
           s::focused("cxAktywa_A_IV"), s::check("cxAktywa_A_IV", "-110,00"), s::check("cxCALCAA", "-10,00"),
           s::check("boAktywa_A_IV", ""), s::click("cxZakonczBtn")})}),
      "");
  EXPECT_DOUBLE_EQ(Stored(Z5->startOfYearLayout, "Aktywa_A_II").asFloat(), 120);
  EXPECT_DOUBLE_EQ(Stored(Z5->endOfYearLayout, "Aktywa_A_II").asFloat(), 100);
  EXPECT_DOUBLE_EQ(Stored(Z5->endOfYearLayout, "Aktywa_A_IV").asFloat(), -110);
  // Null, not 0: the correction of the end of year must not write anything to the start-of-year
  // field of the same position.
  EXPECT_TRUE(Stored(Z5->startOfYearLayout, "Aktywa_A_IV").isNull());
}

// Row VII keeps the sign that is typed: with 1000 in Pasywa_A_I, -30 gives 970 and 30 gives 1030.
// The import then replaces the end-of-year column. Its 1000 in Pasywa_B_III_C is an 'of which'
// amount, so the liabilities total stays at 0.
TEST_F(AnnexFiveWindow, RowSevenOfEquityIsAddedAsTypedAndTheImportFollowsTheRowMap) {
  // The books: 100-01 debit 1000 against 800 credit.
  {
    // Both tables live in this inner block, so the objects are gone before the window opens the
    // same files.
    db::Table h(Year(), "Rejestrqj.db"), n(Year(), "Notyqj.db");
    h.create(qjTables::Rejestrqj());
    n.create(qjTables::Notyqj());
    h.open();
    n.open();
    n.append();
    n.setField("IDNOTY", 1);
    n.setField("DOWOD", "00-00-00000-BO");
    n.setField("LP", 1);
    n.setField("DATA", "2019-01-01");
    n.setField("KONTO1", "100-01");
    n.setField("KONTO2", "800-");
    // The single line carries the whole amount of the document, equal to SUMAD in the header; the
    // two records share the DOWOD text.
    n.setField("KWOTA", 1000.0);
    n.post();
    h.append();
    h.setField("NRLP", 1);
    h.setField("DOWOD", "00-00-00000-BO");
    h.setField("DATAD", "2019-01-01");
    h.setField("KSIEGN", 1);
    h.setField("SUMAD", 1000.0);
    h.post();
  }
  // Pasywa_A_I gives row VII something to be added to. Aktywa_B_I has no formula, so its 55 shows
  // that the import clears typed amounts as well.
  WriteAmounts(Year(), Z5->endOfYearLayout, {{"Pasywa_A_I", 1000}, {"Aktywa_B_I", 55}});
  // The same position in the start-of-year column, which the import must leave at 44.
  WriteAmounts(Year(), Z5->startOfYearLayout, {{"Aktywa_B_I", 44}});
  EXPECT_EQ(
      Play({s::window(
          "TOBilansMaleZ5",
          {s::set("PageControl1", "1"), s::click("Sekcja5"), s::click("Sekcja6"),
           s::keys("cxPasywa_A_VII", "-30{Enter}"), s::check("cxCALCPA", "970,00"), s::check("cxCALCP", "970,00"),
           s::keys("cxPasywa_A_VII", "30{Enter}"), s::check("cxCALCPA", "1 030,00"), s::check("cxCALCP", "1 030,00"),
           s::click("ImportBtn"),
           s::containing(s::warning("UWAGA ", "Program importuje dane tylko do kolumny \"Koniec roku\" : 2019")),
           s::enabled("DrukujBtn"), s::focused("DrukujBtn"), s::set("PageControl1", "1"),
           // Row 3 from its formula, row 45 into the special funds, row 24 nowhere; typed amounts zeroed.
           s::check("cxAktywa_A_I", "1 000,00"), s::check("cxPasywa_B_III_C", "1 000,00"), s::check("cxCALCP", "0,00"),
           s::check("cxPasywa_A_VII", "0,00"), s::check("boAktywa_B_I", "44,00"), s::click("cxZakonczBtn")})}),
      "");
  EXPECT_DOUBLE_EQ(Stored(Z5->endOfYearLayout, "Pasywa_B_III_C").asFloat(), 1000);
  EXPECT_DOUBLE_EQ(Stored(Z5->endOfYearLayout, "Aktywa_B_I").asFloat(), 0);
  EXPECT_DOUBLE_EQ(Stored(Z5->endOfYearLayout, "Pasywa_A_I").asFloat(), 0);
  EXPECT_DOUBLE_EQ(Stored(Z5->startOfYearLayout, "Aktywa_B_I").asFloat(), 44);
}

// Two openings in a row, first answered yes and then no. The question stands before the window in
// both scripts because it comes up before the window is shown.
TEST_F(AnnexFiveWindow, TheCarryOverIsAskedAtEveryOpeningAndNoKeepsWhatWasTyped) {
  // An end-of-year row in the 2018 folder is what there is to carry over; its amounts are expected
  // in the start-of-year row of 2019.
  WriteAmounts(qj.DataRoot + "FIRMA/2018", Z5->endOfYearLayout, {{"Aktywa_A_I", 500}, {"Pasywa_B_III_C", 7}});
  const s::Item question = s::ask(ui::Icon::Warning, "Uwaga !", CarryOverQuestion(2018, "2019"), true);
  EXPECT_EQ(
      Play({question, s::window("TOBilansMaleZ5", {s::check("KRS", "0000000000"), s::set("PageControl1", "1"),
                                                   s::check("boAktywa_A_I", "500,00"), s::click("Sekcja3"),
                                                   s::keys("boAktywa_B_I", "77{Enter}"), s::click("cxZakonczBtn")})}),
      "");
  // The 7 was never shown or touched in the script, so its presence proves that the whole row was
  // carried over and not just the visible box.
  EXPECT_DOUBLE_EQ(Stored(Z5->startOfYearLayout, "Pasywa_B_III_C").asFloat(), 7);
  EXPECT_EQ(Play({s::ask(ui::Icon::Warning, "Uwaga !", CarryOverQuestion(2018, "2019"), false),
                  s::window("TOBilansMaleZ5", {s::set("PageControl1", "1"), s::click("Sekcja3"),
                                               s::check("boAktywa_B_I", "77,00"), s::click("cxZakonczBtn")})}),
            "");
  // The 2018 row has no amount for Aktywa_B_I, so the 77 can come only from typing in the first
  // opening. The 500 below is the amount carried over at that time, which the second answer also
  // leaves alone.
  EXPECT_DOUBLE_EQ(Stored(Z5->startOfYearLayout, "Aktywa_B_I").asFloat(), 77);
  EXPECT_DOUBLE_EQ(Stored(Z5->startOfYearLayout, "Aktywa_A_I").asFloat(), 500);
}

TEST_F(AnnexFiveWindow, TheProfitAndLossReopensTheResultTableOfTheVariant) {
  // The result window gets a copy of the program's SYSTEM folder under the name set in SetUp. This
  // form of fs::copy throws when the source is missing, so the test fails here and not later in
  // the window.
  fs::copy(std::string(QJP_BIN_DIR) + "/FK/SYSTEM", qj.DataRoot + "SYSTEM", fs::copy_options::recursive);
  // Variant 0 is stored in advance, so the first click has to follow the row in the table.
  WriteIntroduction({{"KRS", "0000000000"}, {"RZiS_v", 0}});
  // The returned step runs long after this lambda has ended, so the inner lambda copies both
  // flags. Each check looks at both tables, to catch the wrong one being open as well as the right
  // one being closed.
  const auto open = [](bool comparative, bool byFunction) {
    return QJBilMaleZ5Expect(std::string("open: comparative ") + (comparative ? "yes" : "no") + ", by function " +
                                 (byFunction ? "yes" : "no"),
                             [=](TOBilansMaleZ5&) {
                               return DM->RZiS_Male_Z5_PT.isOpen() == comparative &&
                                      DM->RZiS_Male_Z5_KT.isOpen() == byFunction;
                             });
  };
  // The result window is closed without storing anything in either variant, so the same message is
  // expected both times.
  const s::Item nothingStored = s::info(NoResultsCaption, NoResultsText());
  // Neither table is open before the first click. The comparative one is opened after the first
  // visit, the by-function one after the variant has been switched. The last check asks only for
  // the by-function table and says nothing about the other.
  EXPECT_EQ(
      Play({s::window(
          "TOBilansMaleZ5",
          {open(false, false), s::click("cxRZiSBtn"), s::window("TOrzisZ1P", {s::click("cxZakonczBtn")}), nothingStored,
           open(true, false), s::disabled("UtworzBtn"), s::click("GroupWariant"), s::set("RZiS_v", "KALKULACYJNY"),
           s::click("cxRZiSBtn"), s::window("TOrzisZ1P", {s::click("cxZakonczBtn")}), nothingStored,
           QJBilMaleZ5Expect("by function", [](TOBilansMaleZ5&) { return DM->RZiS_Male_Z5_KT.isOpen(); }),
           s::click("cxZakonczBtn")})}),
      "");
}

TEST_F(AnnexFiveWindow, PrintsOnePageWithEveryRowInItsPrintedWordingAndBothColumns) {
  {
    // The amounts identify their row: the first position gets 101.13 and 501.37, the second 102.13
    // and 502.37, and so on.
    std::vector<std::pair<const char*, double>> start, end;
    int i = 0;
    for (const std::string& p : Z5->positions) {
      ++i;
      // The vectors keep bare pointers into the strings of the annex definition. Taking p by
      // reference is what keeps them valid after each turn of the loop.
      start.emplace_back(p.c_str(), 100.13 + i);
      end.emplace_back(p.c_str(), 500.37 + i);
    }
    WriteAmounts(Year(), Z5->startOfYearLayout, start);
    WriteAmounts(Year(), Z5->endOfYearLayout, end);
  }
  const std::string pdf = dir.path() + "/bilans5.pdf";
  EXPECT_EQ(
      Play({s::window("TOBilansMaleZ5",
                      {s::click("DrukujBtn"),
                       s::window("ReportPreview", {s::click("ExportPdfBtn"), s::saveFile(pdf), s::click("CloseBtn")}),
                       s::focused("cxRZiSBtn"), s::click("cxZakonczBtn")})}),
      "");
  const std::vector<std::string> pages = PdfPages(pdf);
  // ASSERT ends the test here, because pages[0] is read next.
  ASSERT_EQ(pages.size(), 1u);
  const std::string page = OneBlankBetweenWords(pages[0]);
  // Counts stored rows only, and must run in step with the numbering used when the amounts were
  // written. This relies on the stored rows of Z5->rows coming in the same order as Z5->positions.
  int i = 0;
  for (const AnnexRow& row : Z5->rows) {
    const std::string number = (row.row < 10 ? "0" : "") + std::to_string(row.row);
    // A row that is not stored has no amount of its own in the tables, so only its number and
    // wording are looked for, and the counter does not advance.
    if (row.kind != RowKind::Stored) {
      EXPECT_NE(page.find(number + " " + OneBlankBetweenWords(row.printCaption ? row.printCaption : row.caption)),
                std::string::npos)
          << number;
      continue;
    }
    ++i;
    // A stored row is found by its end-of-year amount, for example " 501,37" for the first
    // position; its number and its start-of-year amount are then expected on that same line.
    std::string line = OneBlankBetweenWords(LineWith(pages[0], " " + std::to_string(500 + i) + ",37"));
    // Leading blanks are removed so that the row number stands at position 0, where rfind with 0
    // tests for a beginning.
    line.erase(0, line.find_first_not_of(' '));
    EXPECT_EQ(line.rfind(number + " ", 0), 0u) << line;
    EXPECT_NE(line.find(" " + std::to_string(100 + i) + ",13 "), std::string::npos) << line;
  }
  // The printout's own wording: an en dash before a dash item, rows 27 and 43 worded their own way.
  // clang-format off
  for (const char* text : {"05 – środki trwałe", "16 – do 12 miesięcy", "27 II. Kapitał (fundusz) zapasowy, w tym ",
                           "43 – Do 12 miesięcy", "44 – Powyżej 12 miesięcy", "24 PASYWA RAZEM (A+B)",
                           "Sprawozdanie finansowe dla MAŁE na podstawie załącznika 5- ustawy o rachunkowości",
                           "BILANS sporządzony", "na dzień (data koniec roku obrotowego) od 01-01-2019 do 31-12-2019",
                           "Wiersz", "Wyszczególnienie", "Stan na dzień:", "Początek roku", "Koniec roku", "AKTYWA",
                           "PASYWA", "Regon : 012345678", "NIP : 525-123-45-67", "Warszawa", "Sporządzono dnia",
                           "(imię, nazwisko i podpis osoby sporządzającej)",
                           "(imię, nazwisko i podpis kierownika jednostki, a jeżeli jednostką",
                           "kieruje organ wieloosobowy, wszystkich członków tego organu)",
                           "Druk : 2020-03-15 QJ1 test", "Strona 1 z 1"})
    EXPECT_NE(page.find(text), std::string::npos) << text;
  // clang-format on
}

}  // namespace
