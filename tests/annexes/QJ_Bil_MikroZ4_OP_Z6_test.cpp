// The annex 4 and annex 6 workbenches on real widgets and real table files under the scripted host, opened
// through their entries of the shell's command table: the totals with amounts typed into the boxes, the groups of
// the balance sheet open and fixed, the boxes Enter moves to, the import from the books through the window with
// each annex's row map, the introduction's own groups and captions, income-tax amounts of any size, and the
// one-page printout read back from its PDF.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "AnnexWindowYear.h"
#include "AnnexesCommands.h"
#include "CompanyYear.h"
#include "PdfText.h"
#include "ParDll.h"
#include "QJ_Bil_MikroZ4.h"
#include "QJ_Bil_OP_Z6.h"
#include "QJ_DM.h"
#include "ShellEntryPoints.h"
#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "db/table.h"
#include "db/transaction.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "ui/scripthost.h"

namespace {

namespace s = ui::script;
namespace fs = std::filesystem;

// Only the references are bound during static initialisation. The fields behind Z4 and Z6 are read
// when a test runs.
const AnnexDef& Z4 = AnnexMikroZ4();
const AnnexDef& Z6 = AnnexOPZ6();

// The whole message is compared, so the \r characters and the blanks before some of them count.
// Both annexes show the same text.
const std::string ImportWarning =
    "Program importuje dane tylko do kolumny \"Koniec roku\" : 2019\rzgodnie z zapisami w formułach "
    "dt.poszczególnych pozycji.\r\rJeżeli dokonano korekty bilansu w poprzednim roku, \rzmiany w kolumnie "
    "\"Początek roku\" należy wprowadzić \"ręcznie\".\r\rJeżeli jest to pierwszy rok użytkowania, dane początku "
    "roku \rnależy wprowadzić \"ręcznie\".";

// One fixture serves two windows. What differs between them, the annex definition and the shell
// entry, is passed in by each test, while the company, the period and the books are common.
class SmallAnnexWindows : public testing::Test, public uitest::WithApplication {
 protected:
  // The books are written for every test, but the formulas are not: their row numbers mean
  // different positions in annex 4 and annex 6, so each test writes its own.
  void SetUp() override {
    annextest::LoadWorkbenchYear(dir.path(), "FUND", "Fundacja Żurawie");
    WriteParDll("2019-01-01", "2019-12-31");
    WriteBooks();
  }
  // Removes this test's entries from the process-wide command table.
  void TearDown() override { shell::clearCommands(); }

  std::string Year() const { return qj.DataRoot + "FUND/2019"; }

  // A member of its own because the printout test calls it a second time to replace the calendar
  // year with a period from July to June.
  void WriteParDll(const std::string& from, const std::string& to) { annextest::WriteWorkbenchParDll(from, to); }

  // One posted document: 100-01 debit 1 234,56 against 800 credit.
  void WriteBooks() {
    // The header of the document. Its DOWOD is repeated in the line below, and its SUMAD equals
    // the amount of that single line.
    db::Table h(Year(), "Rejestrqj.db");
    h.create(qjTables::Rejestrqj());
    h.open();
    h.append();
    h.setField("NRLP", 1);
    h.setField("DOWOD", "00-00-00000-BO");
    h.setField("DATAD", "2019-01-01");
    h.setField("KSIEGN", 1);
    h.setField("SUMAD", 1234.56);
    h.post();
    db::Table n(Year(), "Notyqj.db");
    n.create(qjTables::Notyqj());
    n.open();
    n.append();
    n.setField("IDNOTY", 1);
    n.setField("DOWOD", "00-00-00000-BO");
    n.setField("LP", 1);
    n.setField("DATA", "2019-01-01");
    n.setField("KONTO1", "100-01");
    n.setField("KONTO2", "800-");
    // With this one entry the formula "[+SWN 100]" comes to 1234.56, the amount the import test
    // looks for.
    n.setField("KWOTA", 1234.56);
    n.post();
  }

  // Every listed row gets the same formula, so an amount stored through a wrong row number shows
  // up as 1234.56 in a position where 0 is expected.
  void WriteFormulas(const AnnexDef& a, const std::vector<int>& rows) {
    std::vector<std::pair<int, std::string>> formulas;
    for (int row : rows) formulas.emplace_back(row, "[+SWN 100]");
    annextest::WriteFormulaRows(a, formulas);
  }

  // Every stored position of the annex typed by hand in the end-of-year row.
  void WriteTypedEndOfYear(const AnnexDef& a) {
    db::Table t(Year(), a.endOfYearLayout.fileName);
    t.create(a.endOfYearLayout);
    t.open();
    t.append();
    // 77 differs both from 0 and from the books' 1234.56, so after an import it is clear whether a
    // position was cleared, filled or left untouched.
    for (const std::string& p : a.positions) t.setField(p, 77.0);
    t.post();
  }

  // The caller owns the open table and can read several fields from it. When the result is used
  // directly, as in Open(...)->field("AB"), the table lives to the end of that statement. The row
  // count also catches a window that appended a second row instead of editing the first.
  std::unique_ptr<db::Table> Open(const db::TableDef& def) {
    auto t = std::make_unique<db::Table>(Year(), def.fileName);
    t->open();
    EXPECT_EQ(t->rowCount(), 1) << def.fileName;
    return t;
  }

  // The entry decides which annex opens. The data module exists for this one opening only, so
  // whatever a test reads afterwards comes from the table files.
  std::string Play(const cmd::Entry<>& entry, s::Items items) {
    DataModuleScope dm;
    ui::ScriptHost host(std::move(items));
    ui::HostScope scope(host);
    shell::run(entry, nullptr);
    return host.finish();
  }

  TempFolder dir;
};

// An amount typed into a box and Enter: the box is left and its row holds the amount.
s::Item Type(const std::string& box, const std::string& amount) { return s::keys(box, amount + "{Enter}"); }

// The 'of which' boxes may even exceed their parent: 800 and 900 under 500 leave the assets at
// 1000 + 500 = 1500, and 300 under 200 leaves the liabilities at 200 + 1300 = 1500. No warning is
// scripted for this. The 25 typed into the other column must change boCALCA and nothing in
// cxCALCA.
TEST_F(SmallAnnexWindows, AnnexFourTotalsLeaveTheOfWhichAmountsOutAndItsGroupsStayOpen) {
  // Row 17 belongs to PB2, the box entered last in the script, so the formula page has a formula
  // to show for it.
  WriteFormulas(Z4, {3, 17});
  EXPECT_EQ(
      Play(cmd::ShowTOBilansMikroZal4,
           {s::window("TOBilansMikroZal4",
                      {s::caption(" QJ1 test  BILANS - MIKRO wg zał.4  od dnia  2019-01-01  do dnia  2019-12-31"
                                  "  dla FUND Fundacja Żurawie"),
                       s::check("PageControl1", "0"), s::focused("KRS"), s::check("NIP", "5251234567"),
                       s::check("PodpiszBtn", "Podpisz *.&XML   "), s::check("PomocBtn", "&Pomoc   "),
                       s::set("PageControl1", "1"), s::focused("boAA"),
                       // Fixed groups captioned by their heading alone: a click folds nothing.
                       s::check("Sekcja1", "AKTYWA RAZEM (A+B+C+D)"), s::click("Sekcja3"), s::visible("cxAB1"),
                       Type("cxAA", "1000"), Type("cxAB", "500"), Type("cxAB1", "800"), Type("cxAB2", "900"),
                       s::check("cxCALCAA", "1 000,00"), s::check("cxCALCAB", "500,00"),
                       s::check("cxCALCA", "1 500,00"), Type("cxPA", "200"), Type("cxPA1", "300"), Type("cxPB", "1300"),
                       Type("cxPB1", "50"), Type("cxPB2", "70"), s::check("cxCALCPA", "200,00"),
                       s::check("cxCALCPB", "1 300,00"), s::check("cxCALCP", "1 500,00"),
                       // The start of the year has its own totals.
                       Type("boAB", "25"), s::check("boCALCA", "25,00"), s::check("cxCALCA", "1 500,00"),
                       // Enter: the start box, the end box, the next position; the jumps land the same way.
                       s::keys("cxAB", "{Enter}"), s::focused("boAB1"), s::keys("{Enter}"), s::focused("cxAB1"),
                       s::keys("{Enter}"), s::focused("boAB2"), s::keys("{Enter}"), s::focused("cxAB2"),
                       s::keys("cxCALCA", "{Enter}"), s::focused("boCALCAA"),
                       // The position entered last opens its formula.
                       s::keys("cxPB2", "{Up}"), s::set("PageControl1", "2"), s::focused("cxDBFormula"),
                       s::click("cxZakonczBtn")})}),
      "");
  // The amounts left out of the totals are still stored in their own fields.
  auto rok = Open(Z4.endOfYearLayout);
  EXPECT_DOUBLE_EQ(rok->field("AB2").asFloat(), 900);
  EXPECT_DOUBLE_EQ(rok->field("PB2").asFloat(), 70);
  EXPECT_DOUBLE_EQ(Open(Z4.startOfYearLayout)->field("AB").asFloat(), 25);
  // Entering a box sets this global, and it keeps its value after the window has closed. 17 is the
  // row of PB2.
  EXPECT_EQ(CurrentFormulaRowZ4, 17);
}

// Here every position counts: 10 + 20 + 30 + 40 + 50 = 150 and 1 + 2 + 3 + 4 = 10, and with the 5
// of cxRACI the assets come to 165. The single liabilities amount of -100 is carried into both of
// its totals with its sign.
TEST_F(SmallAnnexWindows, AnnexSixTotalsAddEveryPositionAndEnterWalksTheTotalsBoxesToo) {
  WriteFormulas(Z6, {3});
  // The steps are collected in a list because the larger part of them is generated from the tables
  // below. Their order is the order of play.
  s::Items steps{s::check("PageControl1", "0"), s::focused("KRS"),   s::hidden("GroupWariant"),
                 s::set("PageControl1", "1"),   s::focused("cxAAI"), s::check("Sekcja5", "PASYWA RAZEM (A+B)")};
  // In this window the end-of-year boxes are the ones with cxR before the position's name; cxRAAV
  // ends up in the field AAV of the end-of-year table. The same name without the R is the box
  // beside it in the other column.
  const std::pair<const char*, const char*> typed[] = {
      {"cxRAAI", "10"}, {"cxRAAII", "20"}, {"cxRAAIII", "30"}, {"cxRAAIV", "40"}, {"cxRAAV", "50"},    {"cxRABI", "1"},
      {"cxRABII", "2"}, {"cxRABIII", "3"}, {"cxRABIV", "4"},   {"cxRACI", "5"},   {"cxRPAIII", "-100"}};
  for (const auto& [box, amount] : typed) steps.push_back(Type(box, amount));
  // Each text is a box and its expected amount, split at the equals sign. The checks come after
  // all the typing, so they see the final totals.
  for (auto* step : {"cxCALCAA=150,00", "cxCALCAB=10,00", "cxCALCA=165,00", "cxCALCPA=-100,00", "cxCALCP=-100,00"}) {
    const std::string t(step);
    steps.push_back(s::check(t.substr(0, t.find('=')), t.substr(t.find('=') + 1)));
  }
  // Enter: beside for three boxes, over the current assets' totals from the last fixed asset, and otherwise the
  // next box with the totals' boxes in their turn.
  for (const auto& [from, to] : std::vector<std::pair<const char*, const char*>>{{"cxABIII", "cxRABIII"},
                                                                                 {"cxABIV", "cxRABIV"},
                                                                                 {"cxRAAV", "cxABI"},
                                                                                 {"CXAAIV", "cxRAAIV"},
                                                                                 {"cxRAAIV", "cxAAV"},
                                                                                 {"cxRACI", "boCALCP"},
                                                                                 {"boCALCP", "cxCALCP"},
                                                                                 {"cxCALCPA", "cxPAI"}}) {
    // The key is sent to a named box, so each pair starts from its own place and does not depend
    // on where the pair before it ended.
    steps.push_back(s::keys(from, "{Enter}"));
    steps.push_back(s::focused(to));
  }
  steps.push_back(s::click("cxZakonczBtn"));
  // The collected steps are moved into the window item, so the list must not be used after this
  // call.
  EXPECT_EQ(Play(cmd::ShowTOBilansOPZal6, {s::window("TOBilansOPZal6", std::move(steps))}), "");
  auto rok = Open(Z6.endOfYearLayout);
  EXPECT_DOUBLE_EQ(rok->field("AAV").asFloat(), 50);
  // A negative amount is stored as typed.
  EXPECT_DOUBLE_EQ(rok->field("PAIII").asFloat(), -100);
}

// The import through the window: the positions typed by hand go to 0 first; a formula of a total row or of a row
// number outside the annex stores nothing; the positions with a formula get the books' amount.
TEST_F(SmallAnnexWindows, TheImportFillsOnlyThePositionsOfItsRowMap) {
  // The references bind to definitions that outlive the test, so a case copies neither the annex
  // nor the entry.
  struct Case {
    const AnnexDef& annex;
    const cmd::Entry<>& entry;
    const char* window;
    std::vector<int> rows;  // formula rows, each "[+SWN 100]" = 1 234,56
    const char* filled;     // the one position filled
  };
  // Row 17 leads to PB2 in annex 4 and row 24 to PBIV in annex 6. The other numbers in each list
  // are there to store nothing.
  const Case cases[] = {
      {Z4, cmd::ShowTOBilansMikroZal4, "TOBilansMikroZal4", {0, 2, 14, 17, 18}, "PB2"},
      {Z6, cmd::ShowTOBilansOPZal6, "TOBilansOPZal6", {0, 8, 15, 24, 25}, "PBIV"},
  };
  for (const Case& c : cases) {
    WriteFormulas(c.annex, c.rows);
    // The amounts have to be in the file before the window opens, since the import is expected to
    // replace them and not to start from an empty row.
    WriteTypedEndOfYear(c.annex);
    // After the warning the window is back on its first page, and the print button is enabled and
    // has the focus.
    EXPECT_EQ(Play(c.entry, {s::window(c.window, {s::click("ImportBtn"), s::warning("UWAGA ", ImportWarning),
                                                  s::check("PageControl1", "0"), s::enabled("DrukujBtn"),
                                                  s::focused("DrukujBtn"), s::click("cxZakonczBtn")})}),
              "")
        << c.window;
    auto rok = Open(c.annex.endOfYearLayout);
    // All positions are compared, not only the filled one. A 77 would mean that the import did not
    // clear the position, a 1234.56 elsewhere that a formula went to the wrong row.
    for (const std::string& p : c.annex.positions)
      EXPECT_DOUBLE_EQ(rok->field(p).asFloat(), p == c.filled ? 1234.56 : 0.0) << c.window << " " << p;
  }
}

// Choosing a variant changes the caption of its group and folds the group at once. Choosing " Nie"
// for the threat to continuation brings up the description memo with the focus in it and changes
// only the P_5B part of the caption; P_5A stays at TAK.
TEST_F(SmallAnnexWindows, AnnexFourIntroductionHasItsOwnGroupsAndVariantCaptions) {
  WriteFormulas(Z4, {3});
  // The two wordings are kept apart from the hint that follows them because the hint is spaced
  // differently: the caption at opening has six blanks before the dash and two after it, the
  // caption after a choice four and one.
  const std::string variant0 =
      "Rachunek Zysków i Strat - wariant dla jednostek mikro, o których mowa w art. 3 ust. 1a pkt 1, 3 i 4 oraz "
      "ust. 1b ustawy";
  const std::string variant1 =
      "Rachunek Zysków i Strat - wariant dla jednostek mikro, o których mowa w art. 3 ust. 1a pkt 2 ustawy";
  // The variant's caption is checked a second time after the choice in P_5, since refreshing one
  // group must not put back the opening caption of the other.
  EXPECT_EQ(Play(cmd::ShowTOBilansMikroZal4,
                 {s::window(
                     "TOBilansMikroZal4",
                     {s::check("KRS", "0000000000"),
                      s::check("GroupWariant", variant0 + "      -  kliknij aby pokazać / ukryć"),
                      s::check("GroupP4",
                               "P_4  Wskazanie zastosowanych zasad rachunkowości przewidzianych dla jednostek "
                               "mikro z wyszczególnieniem wybranych uproszczeń      -  kliknij aby pokazać / "
                               "ukryć"),
                      s::check("GroupP5",
                               "P_5    Założenie kontynuacji działalności - P_5A TAK (BĘDZIE kontynuowana)    "
                               "P_5B TAK (BRAK zagrożenia kontynuowana)    - kliknij aby pokazać / ukryć"),
                      s::check("GroupP6", "P_6    Zasady (polityka) rachunkowości      -  kliknij aby pokazać / ukryć"),
                      s::visible("GroupNoty"), s::visible("GroupPodatek"), s::click("GroupWariant"),
                      s::set("RZiS_v", "dla jednostek mikro, o których mowa w art. 3 ust. 1a pkt 2 ustawy"),
                      s::check("GroupWariant", variant1 + "    - kliknij aby pokazać / ukryć"), s::hidden("RZiS_v"),
                      s::click("GroupP6"), s::focused("MetodaWycen"), s::keys("MetodaWycen", "Ceny nabycia"),
                      s::click("GroupP5"), s::hidden("OpisZagrKontDzial"),
                      s::set("ZagrKontDzial",
                             " Nie ( Wystąpiły okoliczności wskazujące na zagrożenie kontynuowania działalności)"),
                      s::focused("OpisZagrKontDzial"),
                      s::check("GroupP5",
                               "P_5    Założenie kontynuacji działalności - P_5A TAK (BĘDZIE kontynuowana)    "
                               "P_5B NIE (ZAGROŻENIE kontynuowana)    - kliknij aby pokazać / ukryć"),
                      // Another choice keeps the variant's caption of a choice.
                      s::check("GroupWariant", variant1 + "    - kliknij aby pokazać / ukryć"),
                      // An income-tax amount of any size; leaving the last one folds the note.
                      s::click("GroupPodatek"), s::focused("P_ID_1A"), s::set("P_ID_1A", "100000,00"),
                      s::keys("P_ID_1A", "{Enter}"), s::focused("P_ID_1B"), s::set("P_ID_10A", "1234567,89"),
                      s::keys("P_ID_3", "{Enter}"), s::focused("P_ID_4"), s::keys("P_ID_11B", "{Tab}"),
                      s::hidden("P_ID_1A"), s::click("cxZakonczBtn")})}),
            "");
  auto m = Open(Z4.introductionLayout);
  // Both choice fields hold the index of the selected text. 1 is the second variant here, and "
  // Nie" for ZagrKontDzial in the next line.
  EXPECT_EQ(m->field("RZiS_v").asInteger(), 1);
  EXPECT_EQ(m->field("ZagrKontDzial").asInteger(), 1);
  EXPECT_EQ(m->field("MetodaWycen").asString(), "Ceny nabycia");
  EXPECT_DOUBLE_EQ(m->field("P_ID_1A").asFloat(), 100000);
  // P_ID_10A was set without being left by Enter, and it has to be stored all the same.
  EXPECT_DOUBLE_EQ(m->field("P_ID_10A").asFloat(), 1234567.89);
  EXPECT_EQ(m->field("KRS").asString(), "0000000000");
}

// The continuation questions that annex 4 has under P_5 are under P_4 here, and the accounting
// policy under P_5. The variant group is both hidden and disabled. The caption follows the choice:
// with KontDzial set to NIE, P_4A changes and P_4B stays.
TEST_F(SmallAnnexWindows, AnnexSixIntroductionAsksTheContinuationUnderP4AndHasNoVariant) {
  WriteFormulas(Z6, {3});
  // The groups are opened by clicks before the walk with Enter, because a box in a folded group
  // cannot take the focus. Enter reaches the dates here after CzasOgranicz has been set to 1; it
  // is set back to 0 before the window closes.
  EXPECT_EQ(
      Play(cmd::ShowTOBilansOPZal6,
           {s::window("TOBilansOPZal6",
                      {s::check("KRS", "0000000000"),
                       s::caption(" QJ1 test  BILANS - Organizacje Pozarząd. wg zał.6  od dnia  2019-01-01  do dnia  "
                                  "2019-12-31  dla FUND Fundacja Żurawie"),
                       s::hidden("GroupWariant"), s::disabled("GroupWariant"),
                       s::check("GroupP4",
                                "P_4    Założenie kontynuacji działalności - P_4A TAK (BĘDZIE kontynuowana)    "
                                "P_4B TAK (BRAK zagrożenia kontynuowana)    - kliknij aby pokazać / ukryć"),
                       s::click("GroupP4"), s::set("KontDzial", " NIE będzie kontynuowana"),
                       s::check("GroupP4",
                                "P_4    Założenie kontynuacji działalności - P_4A NIE (NIE będzie kontynuowana)"
                                "    P_4B TAK (BRAK zagrożenia kontynuowana)    - kliknij aby pokazać / ukryć"),
                       // Enter from KRS through the P_3 box and its dates to the income-tax amounts; Up in "Data Od"
                       // goes back to KRS.
                       s::click("GroupP2"), s::click("GroupPodatek"), s::keys("KRS", "{Enter}"),
                       s::focused("CzasOgranicz"), s::set("CzasOgranicz", "1"), s::keys("CzasOgranicz", "{Enter}"),
                       s::focused("DataOd"), s::keys("{Enter}"), s::focused("DataDo"), s::keys("{Enter}"),
                       s::focused("P_ID_1A"), s::keys("DataOd", "{Up}"), s::focused("KRS"), s::set("CzasOgranicz", "0"),
                       s::click("GroupP5"), s::focused("ZasadyRachunk"), s::keys("ZasadyRachunk", "Memoriał"),
                       s::click("GroupP4"), s::click("cxZakonczBtn")})}),
      "");
  auto m = Open(Z6.introductionLayout);
  // Index 1 stands for " NIE będzie kontynuowana".
  EXPECT_EQ(m->field("KontDzial").asInteger(), 1);
  // The memo was left by clicking another group, not by a key, and its text must be in the table
  // after that.
  EXPECT_EQ(m->field("ZasadyRachunk").asString(), "Memoriał");
  EXPECT_EQ(m->field("KRS").asString(), "0000000000");
}

// Both one-page printouts: every row with its number, printed wording and both amounts; the titles, the
// signature captions and the period with each date's own year.
TEST_F(SmallAnnexWindows, OnePagePrintoutsHoldEveryRowWithBothAmounts) {
  // A fiscal year from July: its first day lies in the year before.
  WriteParDll("2018-07-01", "2019-06-30");
  // Wordings that differ between the two printouts are listed per case. Those common to both are
  // checked once for each page at the end of the loop.
  struct Case {
    const AnnexDef& annex;
    const cmd::Entry<>& entry;
    const char* window;
    std::vector<const char*> texts;
  };
  // The column heading is among the differences: annex 4 prints "Stan na" where annex 6 prints
  // "Stan na dzień:".
  const Case cases[] = {
      {Z4,
       cmd::ShowTOBilansMikroZal4,
       "TOBilansMikroZal4",
       {"Sprawozdanie finansowe dla mikro", "na podstawie załącznika 4- ustawy o rachunkowości", "Stan na",
        "(Data i podpis osoby, której powierzono prowadzenie ksiąg rachunkowych)",
        "(Data i podpis kierownika jednostki, a jeżeli jednostką",
        "kieruje organ wieloosobowy, wszystkich członków tego organu)"}},
      {Z6,
       cmd::ShowTOBilansOPZal6,
       "TOBilansOPZal6",
       {"Sprawozdanie finansowe dla Organizacji pozarządowych", "na podstawie załącznika 6- ustawy o rachunkowości",
        "Stan na dzień:", "(imię, nazwisko i podpis osoby sporządzającej)",
        "(imię, nazwisko i podpis kierownika jednostki, a jeżeli jednostką"}},
  };
  for (const Case& c : cases) {
    WriteFormulas(c.annex, {3});
    // The list holds pointers, which lets the loop tell the two columns apart by comparing
    // addresses when it chooses the amounts.
    for (const db::TableDef* def : {&c.annex.startOfYearLayout, &c.annex.endOfYearLayout}) {
      db::Table t(Year(), def->fileName);
      t.create(*def);
      t.open();
      t.append();
      // The counter starts again for each table, so one position has the same number in both
      // columns: the first gets 101.13 at the start of the year and 501.37 at the end.
      int i = 0;
      // Amounts no total can show: each position's own cents.
      for (const std::string& p : c.annex.positions)
        t.setField(p, (def == &c.annex.startOfYearLayout ? 100.13 : 500.37) + (++i));
      t.post();
    }
    // The file is named after the window, so the second case does not read the printout of the
    // first.
    const std::string pdf = dir.path() + "/" + c.window + ".pdf";
    // Closing the preview returns to the workbench with the focus on the profit and loss button,
    // the next step after printing.
    EXPECT_EQ(Play(c.entry, {s::window(c.window, {s::click("DrukujBtn"),
                                                  s::window("ReportPreview", {s::click("ExportPdfBtn"),
                                                                              s::saveFile(pdf), s::click("CloseBtn")}),
                                                  s::focused("cxRZiSBtn"), s::click("cxZakonczBtn")})}),
              "");
    const std::vector<std::string> pages = PdfPages(pdf);
    // A wrong page count ends the whole test, including a case still to come, because pages[0] is
    // used right below.
    ASSERT_EQ(pages.size(), 1u) << c.window;
    const std::string page = OneBlankBetweenWords(pages[0]);
    // Advances with the stored rows only, which keeps it in step with the amounts as long as the
    // rows and the positions of the annex come in the same order.
    int i = 0;
    for (const AnnexRow& row : c.annex.rows) {
      const std::string number = (row.row < 10 ? "0" : "") + std::to_string(row.row) + " ";
      // The line is looked up by its two-digit number and its printed wording together, so a
      // wording that occurs in several rows still finds its own. printCaption takes precedence
      // where it is set.
      const std::string line = OneBlankBetweenWords(
          LineWith(page, number + OneBlankBetweenWords(row.printCaption ? row.printCaption : row.caption)));
      // An empty line means that the number and the wording were not found side by side.
      EXPECT_FALSE(line.empty()) << c.window << " " << row.row;
      if (row.kind == RowKind::Stored) {
        ++i;
        // Both amounts are searched as one text, which fixes their order too: " 101,13 501,37" has
        // the start of the year before the end.
        EXPECT_NE(line.find(" " + std::to_string(100 + i) + ",13 " + std::to_string(500 + i) + ",37"),
                  std::string::npos)
            << c.window << " " << row.row << ": " << line;
      }
    }
    // The expected texts pass through the same reduction of blanks as the page, so spacing in
    // either cannot cause a mismatch.
    for (const char* text : c.texts) EXPECT_NE(page.find(OneBlankBetweenWords(text)), std::string::npos) << text;
    // The period line shows why the fiscal year was moved: 2018 and 2019 both have to appear, so a
    // printout that took one year for both dates would fail.
    for (const char* text :
         {"na dzień (data koniec roku obrotowego) od 01-07-2018 do 30-06-2019", "AKTYWA", "PASYWA", "Regon : 012345678",
          "NIP : 525-123-45-67", "Warszawa", "Wiersz", "Wyszczególnienie", "Początek roku", "Koniec roku",
          "Sporządzono dnia", "Druk : 2020-03-15 QJ1 test", "Strona 1 z 1", "Fundacja Żurawie"})
      EXPECT_NE(page.find(text), std::string::npos) << c.window << ": " << text;
  }
}

}  // namespace
