// The annex 1 workbench on real widgets and real table files under the scripted host, opened through its entry of
// the shell's command table: what it takes over from the parameter file, the preparation date in both date
// orders, the introduction's captions for every choice, the rows the closing writes, the P_3 dates that reach the
// introduction row only at the close, the balance sheet's totals and the formula row of the position entered
// last, the printout read back from its PDF, and the missing parameter file.
#include "QJ_Bil_Inne_Z1.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "AnnexWindowYear.h"
#include "AnnexesCommands.h"
#include "CompanyYear.h"
#include "PdfText.h"
#include "ParDll.h"
#include "QJ_DM.h"
#include "ShellEntryPoints.h"
#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "db/table.h"
#include "qjTyp.h"
#include "ui/scripthost.h"

namespace {

namespace s = ui::script;
namespace fs = std::filesystem;

// The program's own definition, so the tests write and read the same files and fields as the
// window does.
const AnnexDef& Z1 = AnnexInneZ1();

// Each test gets a loaded year in its own temporary folder, with a parameter file and two formula
// rows. A test may then add an introduction row or amounts, runs the window through Play and reads
// the result back from the table files.
class AnnexOneWindow : public testing::Test, public uitest::WithApplication {
 protected:
  // The year comes first: the two writers after it are given no folder and depend on the program
  // state that loading leaves.
  void SetUp() override {
    annextest::LoadWorkbenchYear(dir.path(), "FIRMA", "Firma Handlowa Żuraw");
    WriteParDll("2019-01-01", "2019-12-31");
    // The year's formulas: row 9 and row 3 only.
    annextest::WriteFormulaRows(Z1, {{3, "[+SWN 020]"}, {9, "[+SWN 010]"}});
  }
  // The command table belongs to the whole program, not to the fixture, so it is emptied before
  // the next test.
  void TearDown() override { shell::clearCommands(); }

  // Built from DataRoot, which carries its own closing slash, and not from qj.CompanyFolder,
  // because one test sets that to a wrong value on purpose before the window opens.
  std::string Year() const { return qj.DataRoot + "FIRMA/2019"; }

  // Must run before Play, since the window takes the period over at its opening. The printout test
  // calls it a second time to replace the calendar year by a fiscal one.
  void WriteParDll(const std::string& from, const std::string& to) { annextest::WriteWorkbenchParDll(from, to); }

  // The introduction row written before the window opens.
  void WriteIntroduction(const std::vector<std::pair<const char*, db::Value>>& values) {
    // Values go in by field name, so a test names just the fields it depends on.
    annextest::WriteIntroductionRow(Z1, values);
  }

  // Opens the file anew, so it sees what was posted and not what a window still holds. The row
  // count matters for the null checks: an empty table also gives a null value, and without the
  // count a missing row would pass for an empty amount.
  db::Value Stored(const db::TableDef& def, const char* field) {
    db::Table t(Year(), def.fileName);
    t.open();
    EXPECT_EQ(t.rowCount(), 1) << def.fileName;
    return t.isEmpty() ? db::Value() : t.field(field);
  }

  // Plays the window with its steps after what comes before it.
  std::string Play(s::Items items) {
    // Declared first and so destroyed last: the data module outlives the host and its scope. Every
    // Play has its own three objects, so a test can open the window several times over the same
    // files.
    DataModuleScope dm;
    ui::ScriptHost host(std::move(items));
    ui::HostScope scope(host);
    // The script's steps are played during this call, so the termination flag is read after it.
    shell::run(cmd::ShowTOBilansInneZal1, nullptr);
    terminated = host.terminated();
    // An empty text means that the script went through as written; otherwise it tells what failed,
    // which is why the tests compare it with "".
    return host.finish();
  }

  // gtest makes a new fixture for each test, so files don't carry over between tests, but two Play
  // calls within one test share them.
  TempFolder dir;
  // Whether the last Play ended the program; each Play overwrites it.
  bool terminated = false;
};

// The cast to a reference throws when another dialog is in front, so a condition can't be
// evaluated on the wrong window.
TOBilansInneZal1& Form(QDialog& d) { return dynamic_cast<TOBilansInneZal1&>(d); }

// Makes a script step of a condition on the form. The step runs later, inside Play, so text and
// condition are captured by value; an empty result is success, and the text itself serves as the
// failure message.
s::Item Expect(std::string what, std::function<bool(TOBilansInneZal1&)> condition) {
  return s::run(what, [what, condition](QDialog& d) { return condition(Form(d)) ? std::string() : what; });
}

TEST_F(AnnexOneWindow, TakesOverTheParameterFileAndClosingMakesTheRowOfEachNewAmountTable) {
  // Wrong on purpose: the checks after Play can then hold only if the window replaced these values
  // with those of the parameter file.
  qj.CompanyFolder = "elsewhere";
  qj.YearText = "2018";
  qj.NipDigits = "";
  EXPECT_EQ(Play({s::window(
                "TOBilansInneZal1",
                {s::caption(" QJ1 test  BILANS - INNE wg zał.1  od dnia  2019-01-01  do dnia  2019-12-31"
                            "  dla FIRMA Firma Handlowa Żuraw"),
                 s::check("PageControl1", "0"), s::focused("PKD"), s::check("NIP", "5251234567"),
                 s::check("NazwaLabel", "Firma Handlowa Żuraw"), s::disabled("UtworzBtn"), s::enabled("DrukujBtn"),
                 // The notes are required by the statement's schema: shown; the income tax is not.
                 s::visible("GroupNoty"), s::hidden("GroupPodatek"), s::keys("PKD", "{Enter}"), s::focused("KRS"),
                 s::keys("{Up}"), s::focused("PKD"), s::click("cxZakonczBtn")})}),
            "");
  // The folder is put together from the data root and the firm's symbol, without the year, which
  // is kept apart in YearText.
  EXPECT_EQ(qj.CompanyFolder, qj.DataRoot + "FIRMA");
  EXPECT_EQ(qj.YearText, "2019");
  EXPECT_EQ(qj.SystemCaption, " QJ1 test ");
  EXPECT_EQ(qj.DateFrom, "2019-01-01");
  EXPECT_EQ(qj.DateTo, "2019-12-31");
  EXPECT_EQ(qj.NipDigits, "5251234567");
  EXPECT_TRUE(qj.DialogAccepted);
  EXPECT_EQ(PrepDateZ1, "2020-03-15");
  // Both amount tables were made at the opening and got their one empty row at the close.
  for (const db::TableDef* def : {&Z1.endOfYearLayout, &Z1.startOfYearLayout}) {
    // Stored itself demands exactly one row; the null then shows that the closing left the amount
    // empty instead of writing a zero.
    EXPECT_TRUE(Stored(*def, "Aktywa_A_II_1").isNull()) << def->fileName;
  }
}

// Both layouts of the print date must end in the same year-first text. The day is 15, which can't
// be a month, so a mix-up of day and month would show.
TEST_F(AnnexOneWindow, PreparationDateFromAYearFirstOrADayFirstPrintDate) {
  for (const auto& [yearFirst, printDate] : {std::pair{true, "2020-03-15"}, std::pair{false, "15-03-2020"}}) {
    qj.DateYearFirst = yearFirst;
    qj.PrintDate = printDate;
    // Cleared in each round, or the second could pass on the date left by the first.
    PrepDateZ1.clear();
    EXPECT_EQ(Play({s::window("TOBilansInneZal1", {s::click("cxZakonczBtn")})}), "");
    EXPECT_EQ(PrepDateZ1, "2020-03-15") << printDate;
  }
}

// One introduction row and the captions it must give. A null text means that the caption is not
// checked in that case; p5 is used without such a test, so every case has to fill it.
struct CaptionCase {
  // The stored codes run against intuition: in daneLaczne, kont and p6 a 0 is TAK and a 1 is NIE,
  // and zagr 0 means no threat. In czas a 1 means a limited period, and rzisV 0 is the comparative
  // variant, 1 the KALKULACYJNY one.
  int rzisV, daneLaczne, kont, zagr, p6, czas;
  const char* variant;
  const char* p2;
  const char* p4;
  const char* p5;
  const char* p6caption;
};

TEST_F(AnnexOneWindow, IntroductionCaptionsFollowTheRow) {
  // All codes 0, then all 1, then kont 0 with zagr 1, which shows that the two halves of the P_5
  // caption follow their own fields.
  const CaptionCase cases[] = {
      {0, 0, 0, 0, 0, 0, "Rachunek Zysków i Strat -   wariant PORÓWNAWCZY    - kliknij aby pokazać / ukryć",
       "P_2    Czas trwania działalności jednostki, jeżeli jest ograniczony   - BRAK ograniczenia      -  kliknij aby "
       "pokazać / ukryć",
       "P_4    Wskazanie, że sprawozdanie finansowe zawiera dane łączne  - TAK- zawiera dane łączne    - kliknij aby "
       "pokazać / ukryć",
       "P_5    Założenie kontynuacji działalności - P_5A TAK (BĘDZIE kontynuowana)    P_5B TAK (BRAK zagrożenia "
       "kontynuowana)    - kliknij aby pokazać / ukryć",
       "P_6    Informacja czy sprawozdanie finansowe jest sporządzone po połączeniu spółek - TAK (po połączeniu "
       "spółek)    - kliknij aby pokazać / ukryć"},
      {1, 1, 1, 1, 1, 1, "Rachunek Zysków i Strat -   wariant KALKULACYJNY    - kliknij aby pokazać / ukryć",
       "P_2 / P_3   Czas trwania działalności jednostki, ograniczony od 2019-02-01 do 2019-11-30      -  kliknij aby "
       "pokazać / ukryć",
       "P_4    Wskazanie, że sprawozdanie finansowe zawiera dane łączne  - NIE- nie zawiera danych łącznych    - "
       "kliknij aby pokazać / ukryć",
       "P_5    Założenie kontynuacji działalności - P_5A NIE (NIE będzie kontynuowana)    P_5B NIE (ZAGROŻENIE "
       "kontynuowana)    - kliknij aby pokazać / ukryć",
       "P_6    Informacja czy sprawozdanie finansowe jest sporządzone po połączeniu spółek - NIE (przed połączeniem "
       "spółek)    - kliknij aby pokazać / ukryć"},
      {0, 1, 0, 1, 0, 0, nullptr, nullptr, nullptr,
       "P_5    Założenie kontynuacji działalności - P_5A TAK (BĘDZIE kontynuowana)    P_5B NIE (ZAGROŻENIE "
       "kontynuowana)    - kliknij aby pokazać / ukryć",
       nullptr},
  };
  for (const CaptionCase& c : cases) {
    // The limit dates are filled in for every case, so the cases with czas 0 also show that the
    // caption leaves them out when no limit is set.
    WriteIntroduction({{"RZiS_v", c.rzisV},
                       {"Dane_laczne", c.daneLaczne},
                       {"KontDzial", c.kont},
                       {"ZagrKontDzial", c.zagr},
                       {"P6_po_polacz", c.p6},
                       {"CzasOgranicz", c.czas},
                       {"DataOdOgr", "2019-02-01"},
                       {"DataDoOgr", "2019-11-30"}});
    s::Items steps;
    if (c.variant) steps.push_back(s::check("GroupWariant", c.variant));
    if (c.p2) steps.push_back(s::check("GroupP2", c.p2));
    if (c.p4) steps.push_back(s::check("GroupP4", c.p4));
    steps.push_back(s::check("GroupP5", c.p5));
    if (c.p6caption) steps.push_back(s::check("GroupP6", c.p6caption));
    // The description of a threat is there only while there is one.
    steps.push_back(s::click("GroupP5"));
    // The click before it has to open the section first: in a closed one the memo would be hidden
    // whatever zagr says.
    steps.push_back(c.zagr == 1 ? s::visible("OpisZagrKontDzial") : s::hidden("OpisZagrKontDzial"));
    steps.push_back(s::click("cxZakonczBtn"));
    // The third case has no variant text; gtest prints a null pointer in a message as (null).
    EXPECT_EQ(Play({s::window("TOBilansInneZal1", std::move(steps))}), "") << c.variant;
  }
}

TEST_F(AnnexOneWindow, ARadioChoiceIsPostedAtOnceAndRecaptionsItsSection) {
  // All three start at 0, so each choice made below really changes the row.
  WriteIntroduction({{"Dane_laczne", 0}, {"ZagrKontDzial", 0}, {"RZiS_v", 0}});
  // Choosing Dane_laczne or RZiS_v folds its section up again, while the threat choice keeps P_5
  // open because its description now has to be written: the memo appears, takes the focus and is
  // 110 high until a click elsewhere brings it back to 25.
  EXPECT_EQ(
      Play({s::window(
          "TOBilansInneZal1",
          {s::click("GroupP4"), s::set("Dane_laczne", " NIE - nie zawiera danych łącznych"),
           s::check("GroupP4",
                    "P_4    Wskazanie, że sprawozdanie finansowe zawiera dane łączne  - NIE- nie "
                    "zawiera danych łącznych    - kliknij aby pokazać / ukryć"),
           s::hidden("Dane_laczne"),
           Expect("posted at once",
                  [](TOBilansInneZal1&) {
                    // A second look at the file while the window is still open finds posted values
                    // only. The lambda captures nothing, so it takes the folder from qj, which the
                    // window has set by then.
                    db::Table m(qj.CompanyFolder + "/2019", Z1.introductionLayout.fileName);
                    m.open();
                    return m.field("Dane_laczne").asInteger() == 1;
                  }),
           s::click("GroupP5"),
           s::set("ZagrKontDzial",
                  " NIE   ( Wystąpiły okoliczności wskazujące na zagrożenie kontynuowania "
                  "działalności)"),
           s::visible("OpisZagrKontDzial"), s::focused("OpisZagrKontDzial"),
           Expect("a memo grows while it is being written",
                  [](TOBilansInneZal1& f) { return f.findChild<QWidget*>("OpisZagrKontDzial")->height() == 110; }),
           s::keys("OpisZagrKontDzial", "Spór sądowy"), s::click("GroupWariant"),
           Expect("and shrinks when left",
                  [](TOBilansInneZal1& f) { return f.findChild<QWidget*>("OpisZagrKontDzial")->height() == 25; }),
           s::set("RZiS_v", "KALKULACYJNY"), s::hidden("RZiS_v"), s::click("cxZakonczBtn")})}),
      "");
  EXPECT_EQ(Stored(Z1.introductionLayout, "OpisZagrKontDzial").asString(), "Spór sądowy");
  // 1 is the code of KALKULACYJNY, as in the caption cases.
  EXPECT_EQ(Stored(Z1.introductionLayout, "RZiS_v").asInteger(), 1);
}

TEST_F(AnnexOneWindow, ThePeriodLimitsDatesReachTheRowOnlyAtTheCloseAndOnlyWhileTicked) {
  // Dates outside the loaded year, so the row's old values can't be confused with the 2019 dates
  // that the boxes offer.
  WriteIntroduction({{"CzasOgranicz", 0}, {"DataOdOgr", "2018-01-01"}, {"DataDoOgr", "2018-12-31"}});
  // Makes a step that reads the row from the file in the middle of the script. The pointers may be
  // captured as they are, because the callers pass string literals, which outlive the script.
  const auto dates = [this](const char* from, const char* to) {
    return Expect(std::string("row dates ") + from, [this, from, to](TOBilansInneZal1&) {
      db::Table m(Year(), Z1.introductionLayout.fileName);
      m.open();
      return m.field("DataOdOgr").asString() == from && m.field("DataDoOgr").asString() == to;
    });
  };
  // Ticking the box offers the first day of the loaded period, 2019-01-01, and not the row's
  // 2018-01-01. The caption follows the edited boxes at once, yet the row still holds the 2018
  // dates just before the close.
  EXPECT_EQ(Play({s::window("TOBilansInneZal1",
                            {s::click("GroupP2"), s::hidden("DataOd"), s::set("CzasOgranicz", "1"),
                             s::visible("DataOd"), s::check("DataOd", "2019-01-01"), s::set("DataOd", "2019-03-01"),
                             s::set("DataDo", "2019-10-31"), s::keys("DataDo", "{Up}"), s::focused("DataOd"),
                             s::check("GroupP2",
                                      "P_2 / P_3   Czas trwania działalności jednostki, ograniczony od "
                                      "2019-03-01 do 2019-10-31      -  kliknij aby pokazać / ukryć"),
                             dates("2018-01-01", "2018-12-31"), s::click("cxZakonczBtn")})}),
            "");
  EXPECT_EQ(Stored(Z1.introductionLayout, "CzasOgranicz").asInteger(), 1);
  EXPECT_EQ(Stored(Z1.introductionLayout, "DataOdOgr").asString(), "2019-03-01");
  EXPECT_EQ(Stored(Z1.introductionLayout, "DataDoOgr").asString(), "2019-10-31");
  // Unticked: the box is posted at once, the dates stay as they were.
  EXPECT_EQ(Play({s::window("TOBilansInneZal1",
                            {s::check("CzasOgranicz", "1"), s::click("GroupP2"), s::check("DataDo", "2019-10-31"),
                             s::keys("DataDo", "{Backspace}"), s::check("DataDo", "2019-12-31"),
                             s::set("CzasOgranicz", "0"), s::hidden("DataOd"), s::click("cxZakonczBtn")})}),
            "");
  // In this second run Backspace set the end date box back to the period's last day, 2019-12-31,
  // before the box was unticked.
  EXPECT_EQ(Stored(Z1.introductionLayout, "CzasOgranicz").asInteger(), 0);
  // Still the date from the first run, because the close wrote no dates with the box unticked.
  EXPECT_EQ(Stored(Z1.introductionLayout, "DataOdOgr").asString(), "2019-03-01");
}

TEST_F(AnnexOneWindow, TotalsFollowATypedAmountAndTheFormulasTabOpensThePositionsFormula) {
  // The 100 typed into cxAktywa_A_II_1 reaches the totals cxCALAAII, cxCALAA and cxCALA, but not
  // cxCALAAII1, which stays 0,00. The formulas tab then shows row 9, [+SWN 010]. Aktywa_A_III_1
  // has no formula row in this year, so the tab stays on row 9 and the focus goes to the grid
  // instead.
  EXPECT_EQ(Play({s::window(
                "TOBilansInneZal1",
                {s::set("PageControl1", "1"), s::visible("cxAktywa_A_I_1"), s::hidden("cxAktywa_A_II_1"),
                 s::click("Sekcja4"), s::focused("boAktywa_A_II_1"), s::keys("{Enter}"), s::focused("cxAktywa_A_II_1"),
                 s::set("cxAktywa_A_II_1", "100"), s::keys("{Enter}"), s::focused("boAktywa_A_II_1_A"), s::keys("{Up}"),
                 s::focused("cxAktywa_A_II_1"), s::check("cxCALAAII1", "0,00"), s::check("cxCALAAII", "100,00"),
                 s::check("cxCALAA", "100,00"), s::check("cxCALA", "100,00"), s::set("PageControl1", "2"),
                 s::focused("cxDBFormula"), s::check("cxDBFormula", "[+SWN 010]"), s::set("PageControl1", "1"),
                 s::click("Sekcja5"), s::focused("boAktywa_A_III_1"), s::set("PageControl1", "2"),
                 s::check("cxDBFormula", "[+SWN 010]"), s::focused("cxGridFormulyView"), s::set("PageControl1", "3"),
                 s::focused("cxMemo1"),
                 // A total's box moves to the next box on the screen, Up to the one before it; Up from a
                 // section's first position goes to the last position before it.
                 s::set("PageControl1", "1"), s::keys("cxCALAAII1", "{Enter}"), s::focused("boAktywa_A_II_1_A"),
                 s::keys("boAktywa_A_II_1", "{Up}"), s::focused("cxAktywa_A_I_4"), s::keys("cxCALAAII1", "{Up}"),
                 s::focused("boCALAAII1"), s::click("cxZakonczBtn")})}),
            "");
  // The cx boxes belong to the end-of-year table and the bo boxes to the start-of-year one, so the
  // amount must be in the first and the second stays null.
  EXPECT_DOUBLE_EQ(Stored(Z1.endOfYearLayout, "Aktywa_A_II_1").asFloat(), 100);
  EXPECT_TRUE(Stored(Z1.startOfYearLayout, "Aktywa_A_II_1").isNull());
}

TEST_F(AnnexOneWindow, PrintsThreePagesWithEveryRowBothColumnsAndEachDatesOwnYear) {
  // A fiscal year from July: its first day lies in the year before.
  WriteParDll("2018-07-01", "2019-06-30");
  {
    // Both tables are made before the window opens, so it finds them filled instead of making
    // empty ones.
    db::Table pocz(Year(), Z1.startOfYearLayout.fileName), rok(Year(), Z1.endOfYearLayout.fileName);
    // Amounts no total can show: each position's own cents.
    for (auto [t, base] : {std::pair{&pocz, 100.13}, std::pair{&rok, 500.37}}) {
      t->create(t == &pocz ? Z1.startOfYearLayout : Z1.endOfYearLayout);
      t->open();
      t->append();
      int i = 0;
      // The whole part numbers the position and the cents mark the table: the first position gets
      // 101.13 at the start and 501.37 at the end of the year, the second 102.13 and 502.37.
      for (const std::string& p : Z1.positions) t->setField(p, base + (++i));
      t->post();
    }
  }
  const std::string pdf = dir.path() + "/bilans.pdf";
  // The preview has to be exported and closed within the script; the PDF is read after Play has
  // returned.
  EXPECT_EQ(
      Play({s::window("TOBilansInneZal1",
                      {s::click("DrukujBtn"),
                       s::window("ReportPreview", {s::click("ExportPdfBtn"), s::saveFile(pdf), s::click("CloseBtn")}),
                       s::focused("cxRZiSBtn"), s::click("cxZakonczBtn")})}),
      "");
  const std::vector<std::string> pages = PdfPages(pdf);
  ASSERT_EQ(pages.size(), 3u);
  // Where the pages break: rows 1 to 43, 44 to 88, and the rest. A changed layout of the printout
  // has to be followed here.
  const auto onPage = [&](int row) { return row <= 43 ? 0 : row <= 88 ? 1 : 2; };
  // Counts stored rows alone, to repeat the numbering used when the amounts were written; this
  // needs Z1.positions to be in the order of the stored rows in Z1.rows.
  int i = 0;
  for (const AnnexRow& row : Z1.rows) {
    const std::string& page = pages[static_cast<std::size_t>(onPage(row.row))];
    if (row.kind == RowKind::Stored) {
      ++i;
      // The end-of-year amount identifies the line, since no other position has it; the leading
      // blank keeps 501,37 from matching the tail of a longer number.
      std::string line = OneBlankBetweenWords(LineWith(page, " " + std::to_string(500 + i) + ",37"));
      line.erase(0, line.find_first_not_of(' '));
      // A search from place 0 that must answer 0 is a starts-with test. The blank after the number
      // keeps row 1 from matching row 10.
      EXPECT_EQ(line.rfind(std::to_string(row.row) + " ", 0), 0u) << row.row << ": " << line;
      // The start-of-year amount has to stand on the same line, so a row printed with another
      // position's amount would fail.
      EXPECT_NE(line.find(" " + std::to_string(100 + i) + ",13 "), std::string::npos) << row.row << ": " << line;
    }
  }
  const std::string first = OneBlankBetweenWords(pages[0]);
  // The file's year-first dates are printed day first, and the first day keeps its own year 2018
  // although the loaded year is 2019.
  EXPECT_NE(first.find("za okres : od 01-07-2018 do 30-06-2019"), std::string::npos) << first;
  EXPECT_NE(first.find("AKTYWA"), std::string::npos);
  EXPECT_NE(first.find("Regon : 012345678"), std::string::npos);
  EXPECT_NE(first.find("NIP : 525-123-45-67"), std::string::npos);
  EXPECT_NE(first.find("Strona 1 z 3"), std::string::npos);
  const std::string last = OneBlankBetweenWords(pages[2]);
  for (const char* text : {"PASYWA", "miejscowość, data", "data i podpis kierownika jednostki", "Warszawa",
                           "Druk : 2020-03-15 QJ1 test", "Strona 3 z 3"})
    EXPECT_NE(last.find(text), std::string::npos) << text;
  // The row totals print too: assets and liabilities totals on their pages.
  EXPECT_NE(OneBlankBetweenWords(pages[1]).find("44 B. AKTYWA OBROTOWE"), std::string::npos) << pages[1];
}

TEST_F(AnnexOneWindow, AMissingParameterFileEndsTheProgramAndTheWindowDoesNothingMore) {
  // The fixture has already written the file, so it is taken away before the window is opened.
  fs::remove(ParDllPath(ParamFolderPath()));
  // The script has the warning alone and no step for a window, as none is expected to open after
  // it.
  EXPECT_EQ(Play({s::warning("Uwaga !", "Nie znaleziono zbioru Par_dll.XML")}), "");
  EXPECT_TRUE(terminated);
  // A normal opening makes this table, so its absence shows that the opening stopped before the
  // set-up.
  EXPECT_FALSE(fs::exists(Year() + "/" + Z1.endOfYearLayout.fileName)) << "no table was set up";
}

}  // namespace
