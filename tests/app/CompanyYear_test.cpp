// The company-year without its window, on real table files: the lock file's states, the start file, the year
// parameters with their defaults and the fiscal year, the register row and address, the menus by VAT status,
// the close of a cached dataset that loses nothing, the company register's upgrade, the years list, and the
// reading of the system date format.
#include "CompanyYear.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "CompanyRegister.h"
#include "CompanyYearEdge.h"
#include "ProgramStart.h"
#include "TempFolder.h"
#include "YearsList.h"
#include "db/packet.h"
#include "db/table.h"
#include "dbtest.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "sys/files.h"
#include "sys/paths.h"

namespace {

// Collects prompts as pairs of caption and text. The years-list test has two of these, one for
// warnings and one for notices, so that it can count them separately. The returned function refers
// to this object, which must stay in place while it is used.
struct CompanyYearWarnings {
  std::vector<std::pair<std::string, std::string>> shown;
  WarningPrompt prompt() {
    return [this](const std::string& c, const std::string& t) { shown.emplace_back(c, t); };
  }
};

using dbtest::appendRow;

// Tests mostly hold the result in an inner block: leaving the block destroys the handle, and the
// routine under test then opens the file itself, as the program would.
std::unique_ptr<db::Table> makeTable(const std::string& folder, const db::TableDef& def) {
  auto t = std::make_unique<db::Table>(folder, def.fileName);
  t->create(def);
  t->open("");
  return t;
}

// Binary mode keeps "\r\n" as two characters, which the lock file test compares. A file that is
// missing or cannot be opened reads as an empty text, with no error.
std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class CompanyYearTest : public testing::Test {
 protected:
  // Program-wide state is cleared on both sides of a test, so a test that needs a year or a
  // company in qj has to set it itself.
  CompanyYearTest() { ResetProgramState(); }
  ~CompanyYearTest() override { ResetProgramState(); }
  TempFolder folder_;
  FixedEnvironment env_{2019, 6, 15};
};

// ---- lock file -----------------------------------------------------------------------------------------

TEST(LockFile, StatesByTheFirstLine) {
  // No file or exactly "CLOSE" is free; otherwise the line is compared with today as text. A line
  // that sorts earlier is stale, and this includes the empty one. Today, a later date or a word is
  // locked: "close" in small letters is not the free line, and letters sort after the digit "2".
  struct Case {
    std::optional<std::string> line;
    LockState state;
  } cases[] = {
      {std::nullopt, LockState::Free},   {"CLOSE", LockState::Free},   {"2019-06-14", LockState::Stale},
      {"2018-12-31", LockState::Stale},  {"", LockState::Stale},       {"2019-06-15", LockState::Locked},
      {"2019-06-16", LockState::Locked}, {"close", LockState::Locked}, {"OTWARTA", LockState::Locked},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LockStateOf(c.line, "2019-06-15"), c.state) << (c.line ? *c.line : std::string("(no file)"));
}

TEST_F(CompanyYearTest, LockFileIsOneLineInTheCompanysCommonFolder) {
  const std::string company = folder_.file("FIRMA");
  // The lock file lives in the company's common folder, so that folder has to exist before the
  // line is written. A folder without the file counts as free.
  sys::forceDirectories(CommonFolderOf(company));
  EXPECT_EQ(ReadLockState(company, "2019-06-15"), LockState::Free);
  WriteOneLineFile(LockFilePath(company), "2019-06-15");
  EXPECT_EQ(readText(folder_.file("FIRMA/WSPOLNY/Open.log")), "2019-06-15\r\n");
  EXPECT_EQ(ReadLockState(company, "2019-06-15"), LockState::Locked);
  // The file has not changed, only the day passed in. The same line locks on its own day and is
  // stale on the next.
  EXPECT_EQ(ReadLockState(company, "2019-06-16"), LockState::Stale);
  // The new line has to replace the file's content. If it were added at the end, the first line
  // would still be the date and the company would stay locked.
  WriteOneLineFile(LockFilePath(company), LockFreeLine);
  EXPECT_EQ(ReadLockState(company, "2019-06-15"), LockState::Free);
}

// ---- start file ----------------------------------------------------------------------------------------

TEST_F(CompanyYearTest, StartFileRoundTripAndUnreadableFiles) {
  // One dataset serves the save and the loads in turn. Each call has to leave it closed, the
  // failing ones too, because the next call fills it afresh.
  db::Dataset cdsStart;
  const std::string path = folder_.file("Start_firmyQJ.XML");
  SaveStartFile(cdsStart, path, {2019, 6, "/dane/FK/FIRMA", "FIRMA"});
  EXPECT_FALSE(cdsStart.isOpen());
  const std::string xml = readText(path);
  EXPECT_NE(xml.find("<?xml version=\"1.0\" encoding=\"UTF-8\""), std::string::npos);
  // The file declares its own field widths, so the 250 characters for the path are part of the
  // format that is read back and not just a limit in memory.
  EXPECT_NE(xml.find("attrname=\"SCIEZKABAZ\" fieldtype=\"string\" WIDTH=\"250\""), std::string::npos);

  const auto back = LoadStartFile(cdsStart, path);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->ROK, 2019);
  EXPECT_EQ(back->NRMC, 6);
  EXPECT_EQ(back->SCIEZKABAZ, "/dane/FK/FIRMA");
  EXPECT_EQ(back->SYMBOLU, "FIRMA");

  // A missing file and a cut-off one both give an empty result instead of an exception, so the
  // caller has a single case to handle when there is nothing to start from.
  EXPECT_FALSE(LoadStartFile(cdsStart, folder_.file("brak.XML")).has_value());
  sys::writeFileBytes(folder_.file("zly.XML"), "<DATAPACKET><ROWDATA>");
  EXPECT_FALSE(LoadStartFile(cdsStart, folder_.file("zly.XML")).has_value());
  EXPECT_FALSE(cdsStart.isOpen());
}

// ---- year parameters -----------------------------------------------------------------------------------

TEST_F(CompanyYearTest, YearParametersFromTheRowOfTheYear) {
  // The two-argument call takes the year from qj, so both the text and the number must be set
  // before it.
  qj.YearText = "2019";
  qj.CurrentYear = 2019;
  {
    auto t = makeTable(folder_.path(), qjTables::Paramqj());
    // A row of another year with another rate. If the lookup took the first row instead of the one
    // for 2019, STVAT22 would come out as "22".
    appendRow(*t, {{"ROK", "2018"}, {"STVAT22", 22.0}});
    appendRow(*t, {{"ROK", "2019"},
                   {"STVAT22", 23.0},
                   {"STVAT07", 8.0},
                   {"STVAT05", 5.5},
                   {"STVAT03", 0.0},
                   {"STCIT", 9.0},
                   {"KTOODBIOR", "202"},
                   {"KTODOST", "203"},
                   {"PKASA", "101"},
                   {"PBANK", "131"},
                   {"PKTO490", "000"},
                   {"PZVAT", "221"},
                   {"PSVAT", "222"},
                   {"RozlNALICZ", 87.0},
                   {"VATKWART", 1},
                   {"CITPIT", "2"},
                   {"DataBO", "2019-04-01"},
                   {"NrRejMc", "1"}});
  }
  // The handle is made without a folder. The loader is given the folder, points the table there,
  // and closes it again at the end.
  db::Table ParamT("", "Paramqj.db");
  const YearParameterRow row = LoadYearParameters(ParamT, folder_.path());
  EXPECT_TRUE(row.found);
  // The rates come back as text for display: no trailing zeros and a decimal comma, so 23.0 gives
  // "23" and 5.5 gives "5,5". A rate of zero is "0" and not blank.
  EXPECT_EQ(row.STVAT22, "23");
  EXPECT_EQ(row.STVAT07, "8");
  EXPECT_EQ(row.STVAT05, "5,5");
  EXPECT_EQ(row.STVAT03, "0");
  EXPECT_EQ(row.CitPitCode, "2");
  EXPECT_EQ(qj.ReceivablesPrefix, "202");
  EXPECT_EQ(qj.PayablesPrefix, "203");
  EXPECT_EQ(qj.CashAccountPrefix, "101");
  EXPECT_EQ(qj.BankAccountPrefix, "131");
  EXPECT_EQ(qj.CostSettlementAccount, "000");
  EXPECT_EQ(qj.PurchaseVatAccount, "221");
  EXPECT_EQ(qj.SalesVatAccount, "222");
  EXPECT_DOUBLE_EQ(qj.DeductionRatio, 87.0);
  // The stored STCIT sets both the year's rate and the rate in use. The two differ only when the
  // year has none, as the test without a row shows.
  EXPECT_DOUBLE_EQ(qj.YearCitRate, 9.0);
  EXPECT_DOUBLE_EQ(qj.CitRate, 9.0);
  EXPECT_TRUE(qj.QuarterlyVat);
  EXPECT_EQ(qj.NumberingMode, "1");
  // A fiscal year from April.
  EXPECT_EQ(qj.OpeningBalanceDate, "2019-04-01");
  EXPECT_EQ(qj.FiscalStartMonth, 4);
  EXPECT_EQ(qj.PrevOpeningBalanceDate, "2018-04-01");
  EXPECT_FALSE(qj.CalendarFiscalYear);
  EXPECT_FALSE(ParamT.isOpen());
}

// A row without a usable opening-balance date opens as a calendar year, and the user is told so.
TEST_F(CompanyYearTest, YearParametersWithoutAnOpeningDateTakeTheCalendarYear) {
  qj.YearText = "2019";
  qj.CurrentYear = 2019;
  // The notice is compared whole, so an empty date and an impossible one must be worded
  // differently, although they lead to the same calendar year.
  struct Case {
    const char* stored;
    const char* notice;  // empty: none
  };
  for (const Case& c :
       {Case{"",
             "Brak daty bilansu otwarcia w parametrach roku 2019 (zbiór Paramqj.db).\rPrzyjęto początek roku "
             "kalendarzowego: 2019-01-01."},
        Case{"2019-13-01",
             "Nieprawidłowa data bilansu otwarcia '2019-13-01' w parametrach roku 2019 (zbiór "
             "Paramqj.db).\rPrzyjęto początek roku kalendarzowego: 2019-01-01."},
        Case{"2019-01-01", ""}}) {
    SCOPED_TRACE(c.stored);
    // Each case has a folder of its own, named after the stored text, so no case finds the table
    // of the one before it.
    const std::string year = folder_.file(std::string("y") + c.stored);
    sys::forceDirectories(year);
    {
      auto t = makeTable(year, qjTables::Paramqj());
      appendRow(*t, {{"ROK", "2019"}, {"DataBO", c.stored}});
    }
    db::Table ParamT("", "Paramqj.db");
    const YearParameterRow row = LoadYearParameters(ParamT, year);
    EXPECT_TRUE(row.found);
    // The loader shows nothing itself: the notice travels back in the row, and the caller has to
    // display it. For a usable date it is empty.
    EXPECT_EQ(row.OpeningDateNotice, c.notice);
    // These values are the same for the three cases. The month 13 must not reach FiscalStartMonth,
    // and for a January start the previous opening date is the same day.
    EXPECT_EQ(qj.OpeningBalanceDate, "2019-01-01");
    EXPECT_EQ(qj.PrevOpeningBalanceDate, "2019-01-01");
    EXPECT_EQ(qj.FiscalStartMonth, 1);
    EXPECT_TRUE(qj.CalendarFiscalYear);
  }
}

TEST_F(CompanyYearTest, YearParametersDefaultWithoutTheRowOrTheTable) {
  qj.YearText = "2019";
  qj.CurrentYear = 2019;
  // A table that lacks the year and a folder that lacks the table have to end in the same
  // defaults, without an exception in either case.
  for (bool withTable : {true, false}) {
    SCOPED_TRACE(withTable ? "table without the year's row" : "no table");
    const std::string year = folder_.file(withTable ? "a" : "b");
    sys::forceDirectories(year);
    if (withTable) {
      auto t = makeTable(year, qjTables::Paramqj());
      // The other year carries a rate of 9.0, so a loader that borrowed from a neighbouring row
      // would show it below.
      appendRow(*t, {{"ROK", "2018"}, {"STCIT", 9.0}});
    }
    // Wrong values are planted in qj first. The 19 and the 1 expected below can then come only
    // from the load and not from the reset state.
    qj.CitRate = 0;
    qj.FiscalStartMonth = 7;
    db::Table ParamT("", "Paramqj.db");
    const YearParameterRow row = LoadYearParameters(ParamT, year);
    EXPECT_FALSE(row.found);
    EXPECT_EQ(row.CitPitCode, "0");
    EXPECT_EQ(qj.CostSettlementAccount, "490");
    EXPECT_EQ(qj.ReceivablesPrefix, "200");
    EXPECT_EQ(qj.PayablesPrefix, "201");
    EXPECT_DOUBLE_EQ(qj.DeductionRatio, 100.0);
    // With nothing stored, the year's own rate is 0 while the rate in use falls back to 19. Code
    // that needs to know whether the year has a rate must look at the first, and code that
    // calculates takes the second.
    EXPECT_DOUBLE_EQ(qj.YearCitRate, 0.0);
    EXPECT_DOUBLE_EQ(qj.CitRate, 19.0);
    EXPECT_EQ(qj.OpeningBalanceDate, "2019-01-01");
    EXPECT_EQ(qj.PrevOpeningBalanceDate, "2019-01-01");
    EXPECT_EQ(qj.FiscalStartMonth, 1);
    EXPECT_TRUE(qj.CalendarFiscalYear);
  }
}

// The plain routines take the year and the company as arguments and return what they read: two years and two
// companies read one after the other leave nothing in the program-wide state.
TEST_F(CompanyYearTest, TheYearAndTheCompanyAreReadAsArgumentsAlone) {
  // Register in SYSTEM, parameters in the folder of each year: the two tables are looked for in
  // different places, and the years must not share a folder because the file name is the same.
  const std::string system = folder_.file("SYSTEM"), y2019 = folder_.file("F/2019"), y2020 = folder_.file("F/2020");
  for (const std::string& f : {system, y2019, y2020}) sys::forceDirectories(f);
  {
    auto p19 = makeTable(y2019, qjTables::Paramqj());
    appendRow(*p19, {{"ROK", "2019"}, {"PKASA", "101"}, {"RozlNALICZ", 87.0}, {"DataBO", "2019-04-01"}});
    auto p20 = makeTable(y2020, qjTables::Paramqj());
    appendRow(*p20, {{"ROK", "2020"}, {"PKASA", "102"}, {"RozlNALICZ", 100.0}, {"DataBO", "2020-01-01"}});
    auto u = makeTable(system, qjTables::Uzytk_QJ());
    appendRow(*u,
              {{"FOLDER", "F"}, {"NAZWASKR", "EFKA"}, {"VATOWIEC", "0"}, {"KOD", "00-001"}, {"MIASTO", "Warszawa"}});
    appendRow(*u, {{"FOLDER", "G"}, {"NAZWASKR", "GIE"}, {"NAZWA1", "GIE SA"}});
  }
  // The same three handles are used for both years and both companies, so each load must point
  // them at its own folder and not keep anything from the last one.
  db::Table ParamT("", "Paramqj.db"), UzytkowT("", "Uzytk_QJ.db"), MiastauT("", "Miastau.db");
  const YearParameterRow r19 = LoadYearParameters(ParamT, y2019, "2019", 2019);
  const YearParameterRow r20 = LoadYearParameters(ParamT, y2020, "2020", 2020);
  // The folder of 2019 has no row for 2021. The defaults are then built from the arguments, which
  // gives 2021-01-01 and not a date of the year that happens to be in the folder.
  const YearParameterRow none = LoadYearParameters(ParamT, y2019, "2021", 2021);
  EXPECT_EQ(r19.values.CashAccountPrefix, "101");
  EXPECT_DOUBLE_EQ(r19.values.DeductionRatio, 87.0);
  EXPECT_EQ(r19.values.fiscal.PrevOpeningBalanceDate, "2018-04-01");
  EXPECT_EQ(r19.values.fiscal.FiscalStartMonth, 4);
  EXPECT_EQ(r20.values.CashAccountPrefix, "102");
  EXPECT_TRUE(r20.values.fiscal.CalendarFiscalYear);
  EXPECT_FALSE(none.found);
  EXPECT_EQ(none.values.fiscal.OpeningBalanceDate, "2021-01-01");
  EXPECT_EQ(none.values.CashAccountPrefix, "100");

  // The symbol is an argument here. The year folder has no Miastau.db, and the company must still
  // load, only without a post office in its address.
  const std::optional<CompanyRow> f = LoadCompanyRow(UzytkowT, MiastauT, system, y2019, "F");
  const std::optional<CompanyRow> g = LoadCompanyRow(UzytkowT, MiastauT, system, y2019, "G");
  ASSERT_TRUE(f && g);
  EXPECT_EQ(f->CompanyName1, "F");  // no full name: the symbol given
  EXPECT_EQ(f->VatPayerCode, "0");
  // The blanks can be counted: two after the code because there is no post office, then one each
  // after the town, the missing street and the missing house number.
  EXPECT_EQ(f->CompanyAddress, "00-001  Warszawa   ");
  EXPECT_EQ(g->CompanyName1, "GIE SA");
  // A symbol the register does not have gives an empty optional, so a caller must test the result
  // before it reads a field.
  EXPECT_FALSE(LoadCompanyRow(UzytkowT, MiastauT, system, y2019, "H"));

  // Nothing read from or left in the program-wide state.
  EXPECT_EQ(qj.CashAccountPrefix, ProgramState().CashAccountPrefix);
  EXPECT_EQ(qj.OpeningBalanceDate, "");
  EXPECT_EQ(qj.CompanyName1, "");
  EXPECT_EQ(qj.VatPayerCode, ProgramState().VatPayerCode);
}

// ---- the register row ----------------------------------------------------------------------------------

TEST_F(CompanyYearTest, RegisterRowGivesTheCompanyAndItsAddress) {
  // The company register is common to the whole installation and sits in SYSTEM, while the postal
  // codes belong to the company's year. The loader needs both folders.
  const std::string system = folder_.file("SYSTEM"), year = folder_.file("FIRMA/2019");
  sys::forceDirectories(system);
  sys::forceDirectories(year);
  {
    auto u = makeTable(system, qjTables::Uzytk_QJ());
    appendRow(*u, {{"FOLDER", "FIRMA"},
                   {"NAZWASKR", "FIRMA SP. Z O.O."},
                   {"NIP", "123"},
                   {"KOD", "05-500"},
                   {"MIASTO", "Chyliczki"},
                   {"ULICA", "Polna"},
                   {"NRDOM", "3"},
                   {"VATOWIEC", "1"},
                   {"RACHBANK3", "11 2222"},
                   {"URZSKARVAT", "US Piaseczno"}});
    appendRow(*u, {{"FOLDER", "DRUGA"},
                   {"NAZWASKR", "DRUGA"},
                   {"NAZWA1", "DRUGA SPÓŁKA"},
                   {"KOD", "00-001"},
                   {"MIASTO", "Warszawa"},
                   {"ULICA", "Długa"},
                   {"NRDOM", "1"},
                   {"NRLOK", "12"}});
    auto m = makeTable(year, qjTables::Miastau());
    appendRow(*m, {{"KOD", "05-500"}, {"POCZTA", "Piaseczno"}});
    appendRow(*m, {{"KOD", "00-001"}, {"POCZTA", "Warszawa"}});
  }
  db::Table UzytkowT("", "Uzytk_QJ.db"), MiastauT("", "Miastau.db");
  qj.CompanySymbol = "FIRMA";
  // This form takes the symbol from qj.CompanySymbol and stores what it finds in qj, so the symbol
  // must be set before each call.
  ASSERT_TRUE(LoadCompanyRow(UzytkowT, MiastauT, system, year));
  EXPECT_EQ(qj.CompanyCaption, "FIRMA - FIRMA SP. Z O.O.");
  EXPECT_EQ(qj.CompanyName1, "FIRMA");  // no full name: the symbol
  EXPECT_EQ(qj.VatPayerCode, "1");
  // The company's own account is read from RACHBANK3, the only bank field this row fills.
  EXPECT_EQ(qj.CompanyBankAccount, "11 2222");
  EXPECT_EQ(qj.VatOfficeName, "US Piaseczno");
  // The post office is found through the code 05-500 and differs from the town, so it is printed.
  // The blank at the end stands before the flat number, which is missing.
  EXPECT_EQ(qj.CompanyAddress, "05-500 Piaseczno Chyliczki Polna 3 ");

  qj.CompanySymbol = "DRUGA";
  ASSERT_TRUE(LoadCompanyRow(UzytkowT, MiastauT, system, year));
  EXPECT_EQ(qj.CompanyName1, "DRUGA SPÓŁKA");
  EXPECT_EQ(qj.CompanyAddress, "00-001  Warszawa Długa 1 /12");  // the post office is the town

  qj.CompanySymbol = "BRAK";
  // A failed lookup has to leave the previous company's values alone, so the caller must act on
  // the result; qj by itself still looks like a loaded company.
  EXPECT_FALSE(LoadCompanyRow(UzytkowT, MiastauT, system, year));
  EXPECT_EQ(qj.CompanyCaption, "DRUGA - DRUGA");  // unchanged
  // Both tables are closed after a failed load as well, so the files are not held open for the
  // next step.
  EXPECT_FALSE(UzytkowT.isOpen());
  EXPECT_FALSE(MiastauT.isOpen());
}

// ---- menus by VAT status -------------------------------------------------------------------------------

bool visibleIn(const std::vector<MenuItemState>& items, const std::string& name, bool& listed) {
  // An item that is hidden and an item that is not in the plan both give false. The extra flag
  // tells them apart, and callers have to look at it when they expect false.
  for (const auto& i : items)
    if (i.name == name) {
      listed = true;
      return i.visible;
    }
  listed = false;
  return false;
}

TEST(VatMenus, ByVatStatusAndYear) {
  // The printouts, declarations and rate columns follow the VAT status alone, and the menus from
  // before 2019 follow the year alone. Group 22 depends on both: it is hidden only for "1" before
  // 2019, and from 2019 on it returns with a longer caption about the 20%, 75% and 100% cost
  // shares.
  struct Case {
    const char* vatowiec;
    int year;
    bool vatItems;  // register printouts, declarations, groups 13..15, 21, 23, 26, 27
    bool group22;
    bool columns;
    const char* caption22;
    bool pre2019;
  } cases[] = {
      {"0", 2018, true, true, true, "22-  ZAKUPY - 50% VAT na paliwo i inne - samochód osobowy", true},
      {"0", 2019, true, true, true,
       "22-  ZAKUPY - 50% VAT na paliwo i inne - samochód osobowy - 20% - 75% - 100% koszt podatkowy", false},
      {"1", 2018, false, false, false, "22-  ZAKUPY - paliwo i inne - samochód osobowy", true},
      {"1", 2019, false, true, false,
       "22-  ZAKUPY - paliwo i inne - samochód osobowy - 20% - 75% - 100% koszt podatkowy", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.vatowiec) + " " + std::to_string(c.year));
    // Both status arguments get the same value, so these cases do not show what happens when the
    // two differ.
    const VatMenuPlan plan = PlanVatMenus(c.vatowiec, c.vatowiec, c.year);
    bool listed = false;
    for (const char* name :
         {"SeparatorWdrVAT", "BtnSubMenuSprz170", "BtnSubMenuZakup160", "BtnSubMenuSrTrw165", "SubMenuVAT", "BtnNowy13",
          "BtnNowy14", "BtnNowy15", "BtnNowy21", "BtnNowy23", "BtnNowy26", "BtnNowy27"}) {
      EXPECT_EQ(visibleIn(plan.items, name, listed), c.vatItems) << name;
      // Without this check the cases that expect false would also pass for a misspelt or forgotten
      // button.
      EXPECT_TRUE(listed) << name;
    }
    EXPECT_EQ(visibleIn(plan.items, "BtnNowy22", listed), c.group22);
    EXPECT_EQ(plan.rateColumnsVisible, c.columns);
    EXPECT_EQ(plan.group22Caption, c.caption22);
    EXPECT_EQ(plan.pre2019MenusEnabled, c.pre2019);
  }
  EXPECT_EQ(RateColumnFields().size(), 10u);
}

TEST(VatMenus, GroupsWithPartialDeductionFollowTheRatio) {
  // PlanVatMenus shows groups 23 and 27 to every "0" case above. This plan hides the same two when
  // the full tax is deducted, at a ratio of 100, and shows them at 99.5. For status "1" it returns
  // no items and so does not touch what the other plan decided.
  EXPECT_EQ(PlanDeductionRatioItems("0", 100),
            (std::vector<MenuItemState>{{"BtnNowy23", false}, {"BtnNowy27", false}}));
  EXPECT_EQ(PlanDeductionRatioItems("0", 99.5), (std::vector<MenuItemState>{{"BtnNowy23", true}, {"BtnNowy27", true}}));
  EXPECT_TRUE(PlanDeductionRatioItems("1", 50).empty());
}

// ---- closing a cached dataset --------------------------------------------------------------------------

class CloseDatasetTest : public CompanyYearTest {
 protected:
  // The two documents are written through a handle that is gone when the constructor ends. The
  // tests then open the file with handles of their own, and one of them can delete it.
  CloseDatasetTest() {
    auto t = makeTable(folder_.path(), qjTables::Rejestrqj());
    appendRow(*t, {{"NRLP", 1}, {"DOWOD", "10-06-00001-SPV"}, {"DATAD", "2019-06-03"}});
    appendRow(*t, {{"NRLP", 2}, {"DOWOD", "20-06-00002-ZAV"}, {"DATAD", "2019-06-04"}});
  }
  std::string path() const { return folder_.file("Rejestrqj.db"); }
};

TEST_F(CloseDatasetTest, AppliesChangesWritesTheSnapshotAndCloses) {
  db::Table table(folder_.path(), "Rejestrqj.db");
  db::Dataset cds;
  cds.setProvider(table);
  cds.open();
  // Neither the seeded June documents nor the one added below match a July filter. The close
  // therefore works on a dataset that shows none of its rows, and a routine that walked only the
  // visible ones would lose them.
  cds.setFilter("[DATAD] = '2019-07*'");
  cds.setFiltered(true);
  cds.append();
  cds.setField("NRLP", 3);
  cds.setField("DOWOD", "30-06-00003-BNK");
  cds.setField("DATAD", "2019-06-30");  // left in editing: the close posts it
  CompanyYearWarnings w;
  // The text function gives the wording for a failure. It returns a mere "?" because a successful
  // close must not show anything.
  EXPECT_TRUE(CloseCachedDataset(
      cds, table, "cdsNotyRejT", folder_.path(), [](const std::string&) { return "?"; }, w.prompt()));
  EXPECT_TRUE(w.shown.empty());
  EXPECT_FALSE(cds.isOpen());
  // The file is read with a plain query and not through the dataset, so the result does not depend
  // on the code being tested.
  EXPECT_EQ(dbtest::rows(path(), "SELECT NRLP, DOWOD FROM Rejestrqj ORDER BY NRLP"),
            (std::vector<std::string>{"1|10-06-00001-SPV", "2|20-06-00002-ZAV", "3|30-06-00003-BNK"}));
  // The snapshot holds every row, whatever the filter.
  db::Dataset snapshot;
  db::loadPacket(snapshot, folder_.file("cdsNotyRejT.xml"));
  EXPECT_EQ(snapshot.recordCount(), 3);
  EXPECT_EQ(dbtest::integrity(path()), "ok");
}

TEST_F(CloseDatasetTest, TheAnalysisDatasetLoadsTheSnapshotOfTheLastCloseOrIsLeftClosed) {
  qj.CompanyFolder = folder_.path() + "/FIRMA";
  qj.YearText = "2019";
  // The snapshot is written into the year's folder, which must exist; the path is put together
  // from the company folder and the year text in qj.
  std::filesystem::create_directories(YearFolderPath());
  EXPECT_EQ(YearSnapshotPath("cdsNotyRejT"), folder_.path() + "/FIRMA/2019/cdsNotyRejT.xml");
  db::Dataset analysis;
  // GrDow is not stored in the snapshot but worked out on this side from the first two characters
  // of DOWOD. The field and its function have to be in place before the load so that the rows come
  // out with it.
  analysis.addCalculatedField(db::str("GrDow", 2));
  analysis.setOnCalcFields([](db::CalcRecord& r) { r.set("GrDow", r.field("DOWOD").asString().substr(0, 2)); });
  // The error is caught by hand because its kind matters: a snapshot that does not exist must be
  // reported as CannotOpen, the case that MissingSnapshotText describes to the user.
  try {
    LoadYearSnapshot(analysis, "cdsNotyRejT");
    ADD_FAILURE() << "a missing snapshot was loaded";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.kind(), db::Error::Kind::CannotOpen);
  }
  EXPECT_FALSE(analysis.isOpen());
  EXPECT_EQ(MissingSnapshotText("cdsNotyRejT"),
            "Brak zbioru : cdsNotyRejT.xml\rZamknij program i uruchom ponownie aby utworzyć szukany plik.");

  db::Table table(folder_.path(), "Rejestrqj.db");
  db::Dataset cds;
  cds.setProvider(table);
  cds.open();
  CompanyYearWarnings w;
  ASSERT_TRUE(CloseCachedDataset(
      cds, table, "cdsNotyRejT", YearFolderPath(), [](const std::string&) { return "?"; }, w.prompt()));
  // A document entered after the close is not in the analysis.
  table.open("");
  // This goes straight into the table file after the snapshot was written. A count of two below
  // proves that the analysis reads the snapshot and not the table.
  appendRow(table, {{"NRLP", 9}, {"DOWOD", "80-06-00009"}});
  table.close();
  LoadYearSnapshot(analysis, "cdsNotyRejT");
  ASSERT_TRUE(analysis.isOpen());
  EXPECT_EQ(analysis.recordCount(), 2);
  analysis.first();
  EXPECT_EQ(analysis.field("GrDow").asString(), "10");
  // A damaged snapshot leaves the dataset closed.
  std::ofstream(YearSnapshotPath("cdsNotyRejT"), std::ios::trunc) << "<DATAPACKET><ROWDATA><ROW";
  EXPECT_THROW(LoadYearSnapshot(analysis, "cdsNotyRejT"), db::Error);
  EXPECT_FALSE(analysis.isOpen());
}

TEST_F(CloseDatasetTest, AChangeTheTableRefusesIsReportedWithItsKeyAndKeptInTheSnapshot) {
  db::Table table(folder_.path(), "Rejestrqj.db");
  db::Dataset cds;
  cds.setProvider(table);
  cds.open();
  // A header the user entered, and one changed; meanwhile another program wrote header 3 into the file.
  cds.append();
  cds.setField("NRLP", 3);
  cds.setField("DOWOD", "40-06-00003-INE");
  cds.post();
  ASSERT_TRUE(cds.locate("NRLP", 1));
  cds.edit();
  cds.setField("DATAD", "2019-06-05");
  cds.post();
  {
    // The second handle writes key 3 after the cached dataset was opened, so the dataset cannot
    // know of it and the clash appears only when its changes are applied.
    db::Table other(folder_.path(), "Rejestrqj.db");
    other.open("");
    appendRow(other, {{"NRLP", 3}, {"DOWOD", "60-06-00003-KSA"}});
  }
  CompanyYearWarnings w;
  // The result is false as soon as one change is refused, although the others are written. The
  // dataset closes with a snapshot in either case.
  EXPECT_FALSE(CloseCachedDataset(
      cds, table, "cdsNotyRejT", folder_.path(),
      [](const std::string&) { return "Wystapił problem z zapisem do zbioru cdsNotyRejT.xml"; }, w.prompt()));
  // One warning only: the snapshot could be written, so there is nothing to say about it beyond
  // where the refused change was kept.
  ASSERT_EQ(w.shown.size(), 1u);
  EXPECT_EQ(w.shown[0].first, "Uwaga !");
  const std::string& text = w.shown[0].second;
  EXPECT_NE(text.find("Rejestrqj.db"), std::string::npos) << text;
  EXPECT_NE(text.find("Klucz: 3."), std::string::npos) << text;
  EXPECT_NE(text.find("Zmiana nie została zapisana w zbiorze Rejestrqj.db."), std::string::npos) << text;
  EXPECT_NE(text.find("Zmiana jest zachowana w kopii " + folder_.file("cdsNotyRejT.xml")), std::string::npos) << text;

  // The change the table took is there; the refused one is in the snapshot.
  EXPECT_EQ(dbtest::rows(path(), "SELECT NRLP, DOWOD, DATAD FROM Rejestrqj ORDER BY NRLP"),
            (std::vector<std::string>{"1|10-06-00001-SPV|2019-06-05", "2|20-06-00002-ZAV|2019-06-04",
                                      "3|60-06-00003-KSA|NULL"}));
  const std::string snapshot = readText(folder_.file("cdsNotyRejT.xml"));
  EXPECT_NE(snapshot.find("DOWOD=\"40-06-00003-INE\""), std::string::npos);
  EXPECT_EQ(dbtest::integrity(path()), "ok");
}

TEST_F(CloseDatasetTest, ATableThatCannotBeWrittenAndAFailedSnapshotBothWarn) {
  db::Table table(folder_.path(), "Rejestrqj.db");
  db::Dataset cds;
  cds.setProvider(table);
  cds.open();
  cds.append();
  cds.setField("NRLP", 3);
  cds.setField("DOWOD", "40-06-00003-INE");
  cds.post();
  // The table's file is gone and the snapshot's folder cannot be written.
  std::filesystem::remove(path());
  // A plain file stands where the folder should be, so no path below it can be created. This fails
  // in the same way for every user, unlike folder permissions.
  const std::string blocked = folder_.file("rok");
  sys::writeFileBytes(blocked, "not a folder");
  CompanyYearWarnings w;
  EXPECT_FALSE(CloseCachedDataset(
      cds, table, "cdsNotyRejT", blocked,
      [](const std::string&) { return std::string("Wystąpił problem z zapisem zbioru kont."); }, w.prompt()));
  // The table's failure is reported first and the snapshot's second. The first text is the
  // caller's wording followed by the reason, and the second is that wording alone.
  ASSERT_EQ(w.shown.size(), 2u);
  EXPECT_NE(w.shown[0].second.find("Wystąpił problem z zapisem zbioru kont.\r\rZmiany nie zostały zapisane w zbiorze "
                                   "Rejestrqj.db."),
            std::string::npos)
      << w.shown[0].second;
  EXPECT_EQ(w.shown[1].second, "Wystąpił problem z zapisem zbioru kont.");
  // The dataset is closed whatever became of the data, so the caller can go on shutting down after
  // the warnings.
  EXPECT_FALSE(cds.isOpen());
}

// ---- the company register ------------------------------------------------------------------------------

TEST_F(CompanyYearTest, RegisterUpgradeKeepsEveryRowAndItsValues) {
  // The register is rebuilt in the current layout in a temporary folder of its own inside SYSTEM,
  // and that folder must be gone when the upgrade is over.
  const std::string system = folder_.file("SYSTEM");
  sys::forceDirectories(system);
  {
    // A register of an older layout: no e-mail, fields in another order.
    db::TableDef old{"Uzytk_QJ.db",
                     {db::str("FOLDER", 8), db::str("NIP", 13), db::str("NAZWASKR", 40), db::str("VATOWIEC", 1),
                      db::str("KodusCIT", 4)},
                     {}};
    auto t = makeTable(system, old);
    appendRow(*t,
              {{"FOLDER", "ABC"}, {"NIP", "111"}, {"NAZWASKR", "ABC SP. J."}, {"VATOWIEC", "1"}, {"KodusCIT", "1471"}});
    appendRow(*t, {{"FOLDER", "WZOR"}, {"NIP", "0000000000"}, {"NAZWASKR", "FIRMA STARTOWA"}});
  }
  CompanyYearWarnings w;
  // The failed upgrade further down returns the same 27, so the number does not tell whether it
  // worked; the prompt does.
  EXPECT_EQ(UpgradeCompanyRegister(system, w.prompt()), 27);
  EXPECT_TRUE(w.shown.empty());
  db::Table t(system, "Uzytk_QJ.db");
  EXPECT_EQ(t.definition().fields, qjTables::Uzytk_QJ().fields);
  // Values are carried over by field name. In the old layout NIP stands before NAZWASKR, so a copy
  // by position would swap the two. Fields the old table did not have, such as EmailU, stay null,
  // and so do values that were null before.
  EXPECT_EQ(
      dbtest::rows(t.path(), "SELECT FOLDER, NAZWASKR, NIP, VATOWIEC, KodusCIT, EmailU FROM Uzytk_QJ ORDER BY FOLDER"),
      (std::vector<std::string>{"ABC|ABC SP. J.|111|1|1471|NULL", "WZOR|FIRMA STARTOWA|0000000000|NULL|NULL|NULL"}));
  EXPECT_FALSE(std::filesystem::exists(folder_.file("SYSTEM/~Uzytk_QJ")));
  EXPECT_EQ(dbtest::integrity(t.path()), "ok");
}

TEST_F(CompanyYearTest, RegisterUpgradeKeepsTheEmailAddressAtEveryStart) {
  const std::string system = folder_.file("SYSTEM");
  sys::forceDirectories(system);
  {
    auto t = makeTable(system, qjTables::Uzytk_QJ());
    appendRow(*t, {{"FOLDER", "ABC"}, {"NAZWASKR", "ABC"}, {"EmailU", "biuro@abc.pl"}});
  }
  CompanyYearWarnings w;
  // The upgrade runs at each program start, also on a register that already has the current
  // layout. Run twice, it must neither lose the address nor add the row a second time.
  UpgradeCompanyRegister(system, w.prompt());
  UpgradeCompanyRegister(system, w.prompt());
  EXPECT_EQ(dbtest::rows(folder_.file("SYSTEM/Uzytk_QJ.db"), "SELECT FOLDER, EmailU FROM Uzytk_QJ"),
            (std::vector<std::string>{"ABC|biuro@abc.pl"}));
}

// A plain file takes the name of the temporary folder, so the new register cannot be built. The
// old one may be replaced only after the new one is complete, which is why its row is still there
// at the end.
TEST_F(CompanyYearTest, AFailedRegisterUpgradeWarnsAndLeavesTheOldRegister) {
  const std::string system = folder_.file("SYSTEM");
  sys::forceDirectories(system);
  {
    auto t = makeTable(system, qjTables::Uzytk_QJ());
    appendRow(*t, {{"FOLDER", "ABC"}, {"NAZWASKR", "ABC"}});
  }
  // Something in the way of the new register's folder.
  sys::writeFileBytes(folder_.file("SYSTEM/~Uzytk_QJ"), "x");
  CompanyYearWarnings w;
  EXPECT_EQ(UpgradeCompanyRegister(system, w.prompt()), 27);
  ASSERT_EQ(w.shown.size(), 1u);
  EXPECT_EQ(w.shown[0].first, "Uwaga !");
  EXPECT_NE(w.shown[0].second.find("\r\rProblem podczas próby utworzenia zbioru : Uzytk_QJ.db"), std::string::npos);
  EXPECT_EQ(dbtest::rows(folder_.file("SYSTEM/Uzytk_QJ.db"), "SELECT FOLDER FROM Uzytk_QJ"),
            (std::vector<std::string>{"ABC"}));
}

TEST_F(CompanyYearTest, StartCompanyRowIsAddedOnce) {
  const std::string system = folder_.file("SYSTEM");
  sys::forceDirectories(system);
  // There is no register file yet, so the first call has to create it with the row. The second one
  // finds WZOR and adds nothing.
  AddStartCompanyRow(system);
  AddStartCompanyRow(system);
  // The start company is marked as a VAT payer with an all-zero NIP. New companies begin with the
  // same number, and the NIP check lets that placeholder through.
  EXPECT_EQ(dbtest::rows(folder_.file("SYSTEM/Uzytk_QJ.db"),
                         "SELECT FOLDER, NAZWASKR, NIP, VATOWIEC, RODZPLAT, EmailU FROM Uzytk_QJ"),
            (std::vector<std::string>{"WZOR|FIRMA STARTOWA|0000000000|0|0|NULL"}));
}

// ---- years list ----------------------------------------------------------------------------------------

TEST_F(CompanyYearTest, NewYearsListTakesTheYearFoldersFrom2008ToTheCalendarYear) {
  const std::string company = folder_.file("FIRMA"), common = folder_.file("FIRMA/WSPOLNY");
  // 2007 lies below the lower limit of 2008 and must be left out. 2016 and 2018 have no folder, so
  // the list has to show gaps and not a run of years.
  for (const char* year : {"2007", "2015", "2017", "2019", "2020"}) sys::forceDirectories(company + "/" + year);
  sys::forceDirectories(common);
  // A list under the older name is present at the start. Once the new list has been written it is
  // removed.
  db::Table(common, "Lataks.db").create(qjTables::Lataksqj());
  CompanyYearWarnings warnings, notices;
  YearsListPrompts prompts{warnings.prompt(), notices.prompt()};
  // On 14 December 2026 the company has the years of its folders, 2020 included; none that it has not.
  EXPECT_TRUE(CreateYearsList(common, company, "FIRMA", prompts, 2026));
  EXPECT_EQ(dbtest::rows(common + "/Lataksqj.db", "SELECT Rok, Transmisja FROM Lataksqj ORDER BY Rok"),
            (std::vector<std::string>{"2015|0", "2017|0", "2019|0", "2020|0"}));
  // The last year of the list becomes the settlement year, here 2020 and not the calendar year
  // 2026.
  EXPECT_EQ(qj.SettlementYearText, "2020");
  EXPECT_EQ(notices.shown.size(), 1u);
  EXPECT_TRUE(warnings.shown.empty());
  EXPECT_FALSE(std::filesystem::exists(common + "/Lataks.db"));
  // A list that exists is left alone; the start company gets no notice.
  EXPECT_FALSE(CreateYearsList(common, company, "FIRMA", prompts, 2026));
  // A company without years starts with the calendar year.
  const std::string wzor = folder_.file("WZOR/WSPOLNY");
  sys::forceDirectories(wzor);
  EXPECT_TRUE(CreateYearsList(wzor, folder_.file("WZOR"), "WZOR", prompts, 2026));
  // Still one notice in total, the one for FIRMA: creating the list for WZOR was silent.
  EXPECT_EQ(notices.shown.size(), 1u);
  EXPECT_EQ(dbtest::rows(wzor + "/Lataksqj.db", "SELECT Rok FROM Lataksqj"), std::vector<std::string>{"2026"});
  EXPECT_EQ(qj.SettlementYearText, "2026");
}

TEST_F(CompanyYearTest, NewYearIsTheOneAfterTheLastOrTheCalendarYear) {
  const std::string common = folder_.file("FIRMA/WSPOLNY");
  sys::forceDirectories(common);
  db::Table years(common, "Lataksqj.db");
  years.create(qjTables::Lataksqj());
  years.open("");
  EXPECT_EQ(ProposedNewYear(years, 2026), 2026);  // no year yet
  // The years are entered out of order. The greatest is 2025, so the next is 2026, which is also
  // the calendar year; with 2026 in the list too, the proposal moves on to 2027.
  for (int year : {2024, 2019, 2025}) {
    years.append();
    years.setField("Rok", year);
    years.post();
  }
  EXPECT_EQ(ProposedNewYear(years, 2026), 2026);
  years.append();
  years.setField("Rok", 2026);
  years.post();
  EXPECT_EQ(ProposedNewYear(years, 2026), 2027);  // never a year the list has
}

TEST(YearsList, TheStoredLastDateIsReplacedByTheTextRules) {
  // The arguments are the document's date, its number and the stored date. A later date replaces
  // the stored one. An earlier one does so only when the month inside the number, "03" or "20"
  // here, sorts before "19" as text. With nothing stored yet, the first date is taken.
  EXPECT_TRUE(OstdataReplaced("2019-06-30", "10-06-00007-SPV", "2019-05-31"));   // a later date
  EXPECT_FALSE(OstdataReplaced("2019-03-31", "10-20-00007-SPV", "2019-05-31"));  // earlier, month above "19"
  EXPECT_TRUE(OstdataReplaced("2019-03-31", "10-03-00007-SPV", "2019-05-31"));   // "03" sorts before "19"
  EXPECT_TRUE(OstdataReplaced("2019-01-01", "00-00-00000-BO", ""));
}

TEST_F(CompanyYearTest, CloseWritesTheYearsCountersOrWarnsWithoutTheList) {
  const std::string common = folder_.file("WSPOLNY");
  sys::forceDirectories(common);
  CompanyYearWarnings w;
  // There is no list in the folder, so the counters have nowhere to go. The user is told how to
  // refresh them at the next start, and the close itself goes on with a false result.
  EXPECT_FALSE(UpdateYearsListAtClose(common, YearListCounters{2019, 0, "", ""}, w.prompt()));
  ASSERT_EQ(w.shown.size(), 1u);
  EXPECT_EQ(w.shown[0].second,
            "Wystąpił błąd przy zapisie do zbioru : Lataksqj.db\rPrzy następnym uruchomieniu programu wykonaj :\r- "
            "przejdź do zakładki \"Firma\" \r- kliknij w przycisk \"Zmień Firmę/Rok/Mc\"\raby odświeżyć zapisy. ");
  {
    auto t = makeTable(common, qjTables::Lataksqj());
    appendRow(*t, {{"Rok", 2019}, {"Iloscdow", 3}, {"Ostdow", "10-05-00003-SPV"}, {"Ostdata", "2019-05-31"}});
  }
  // The row is found by its year and its counters are overwritten, not added up: 3 becomes 7. The
  // date moves on because 2019-06-12 is later than the stored 2019-05-31.
  EXPECT_TRUE(UpdateYearsListAtClose(common, YearListCounters{2019, 7, "20-06-00007-ZAV", "2019-06-12"}, w.prompt()));
  EXPECT_EQ(dbtest::rows(common + "/Lataksqj.db", "SELECT Rok, Iloscdow, Ostdow, Ostdata FROM Lataksqj"),
            (std::vector<std::string>{"2019|7|20-06-00007-ZAV|2019-06-12"}));
  // A list that is there but cannot be read, whatever its size, is named with what is wrong with it and left.
  const std::string sound = sys::readFileBytes(common + "/Lataksqj.db");
  // The damaged copies are made from these bytes. The test stops here if the file is too small for
  // that.
  ASSERT_GT(sound.size(), 4096u);
  for (const dbtest::Damage& d : dbtest::damagesOf(sound)) {
    SCOPED_TRACE(d.name);
    // The whole file is written anew for each kind of damage, so one does not build on the last.
    sys::writeFileBytes(common + "/Lataksqj.db", d.bytes);
    w.shown.clear();
    EXPECT_FALSE(UpdateYearsListAtClose(common, YearListCounters{2019, 8, "20-06-00008-ZAV", "2019-06-13"}, w.prompt()));
    ASSERT_EQ(w.shown.size(), 1u);
    // A list that exists but cannot be read gets another text than a missing one: first the
    // reason, then the failed write, and without the advice to refresh the entries.
    EXPECT_EQ(w.shown[0].second, std::string("Nie można otworzyć zbioru Lataksqj.db: ") + d.reason +
                                     "\r\rWystąpił błąd przy zapisie do zbioru : Lataksqj.db");
    // The file must be left byte for byte as it was. Recreating or repairing it here would destroy
    // years that might still be recovered.
    EXPECT_EQ(sys::readFileBytes(common + "/Lataksqj.db"), d.bytes);
  }
  // With the good bytes back the file passes its check, so the refusals came from the damage and
  // not from something the loop left behind.
  sys::writeFileBytes(common + "/Lataksqj.db", sound);
  EXPECT_EQ(dbtest::integrity(common + "/Lataksqj.db"), "ok");
}

// ---- program start -------------------------------------------------------------------------------------

TEST(ProgramStart, TheSystemShortDateGivesTheOrderAndTheSeparator) {
  // Order and separator are read from a sample date as the system shows it. A slash is recognised
  // as separator but not supported, in whichever order the date is, so the caller can name what it
  // found when it refuses the format.
  struct Case {
    const char* shown;
    bool yearFirst;
    char separator;
    bool supported;
  } cases[] = {
      {"2019-03-05", true, '-', true},  {"05.03.2019", false, '.', true},  {"2019.03.05", true, '.', true},
      {"05-03-2019", false, '-', true}, {"05/03/2019", false, '/', false}, {"2019/03/05", true, '/', false},
      {"03/05/19", false, '/', false},
  };
  for (const Case& c : cases) {
    const DateFormat f = DateFormatOf(c.shown);
    EXPECT_EQ(f.yearFirst, c.yearFirst) << c.shown;
    EXPECT_EQ(f.separator, c.separator) << c.shown;
    EXPECT_EQ(f.supported, c.supported) << c.shown;
  }
  // Month and day are padded to two digits. The program compares dates as text, and without the
  // zeros "2019-10-01" would sort before "2019-3-05".
  EXPECT_EQ(TodayTextOf({2019, 3, 5}), "2019-03-05");
  // The stored form is always year, month, day; the flag chooses the printed order and the last
  // argument the separator.
  EXPECT_EQ(PrintDateOf("2019-03-05", true, "."), "2019.03.05");
  EXPECT_EQ(PrintDateOf("2019-03-05", false, "-"), "05-03-2019");
  // In both calls the flag matches the order the text already has, so only the separator changes.
  // These cases do not show a date being turned round.
  EXPECT_EQ(RejoinedDate("05.03.2019", false, "-"), "05-03-2019");
  EXPECT_EQ(RejoinedDate("2019.03.05", true, "-"), "2019-03-05");
}

}  // namespace
