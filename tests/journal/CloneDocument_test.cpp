// Documents from clones as tables of cases and on a real year: the new number and booking day, the register
// names of the copy dialog, which documents may be cloned and what a clone copies, and the new document made from
// a clone with and without its amounts, written whole (a process stopped in the middle leaves nothing).
#include "CloneDocument.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "BooksAgree.h"
#include "BooksCheck.h"
#include "CloneCommands.h"
#include "DocumentPosting.h"
#include "DocumentWrite.h"
#include "JournalYear.h"
#include "KillPoints.h"
#include "db/faults.h"
#include "dbtest.h"
#include "db/table.h"
#include "qjTables.h"
#include "qjTyp.h"

namespace {

// The new number keeps the clone's group and its last four characters and replaces the month and
// sequence between them: "10-03-00012-SPV" with month 07 and sequence 58 becomes
// "10-07-00058-SPV".
TEST(CloneNumbering, NumberAndDayOfTheNewDocument) {
  struct Case {
    const char* clone;
    const char* month;
    const char* mode;
    const char* sequence;
    const char* number;
  };
  // Mode "1" pads the sequence to four digits after a space, the others to five digits. The IMPa
  // case has no dash before its ending, so the last four characters must be copied as they are.
  const Case cases[] = {
      {"10-03-00012-SPV", "07", "0", "58", "10-07-00058-SPV"},
      {"10-03-00012-SPV", "07", "1", "5", "10-07- 0005-SPV"},
      {"20-01- 0003-ZAV", "12", "1", "1", "20-12- 0001-ZAV"},
      {"20-01- 0003-ZAV", "12", "2", "123", "20-12-00123-ZAV"},  // any mode but "1" numbers by the year
      {"23-05-00009IMPa", "06", "0", "77", "23-06-00077IMPa"},
  };
  for (const Case& c : cases) {
    const std::string number = CloneDocumentNumber(c.clone, c.month, c.mode, c.sequence);
    EXPECT_EQ(number, c.number) << c.clone << " mode " << c.mode;
    // The length is checked apart from the text, since both forms of the sequence have to fill the
    // same five places of the 15.
    EXPECT_EQ(number.size(), 15u);
  }

  // The day comes from the journal's date and the month and year from the other two values. A day
  // the month does not have is cut to its last one, so 29 January gives 28 February 2019.
  struct DayCase {
    const char* journalDate;
    int year, month;
    const char* date;
  };
  const DayCase days[] = {
      {"2019-05-31", 2019, 6, "2019-06-30"},                               // the 31st in June: the last day
      {"2019-06-12", 2019, 6, "2019-06-12"}, {"", 2019, 6, "2019-06-01"},  // an empty month journal: the 1st
      {"2020-02-29", 2020, 2, "2020-02-29"},                               // a leap year keeps the 29th
      {"2019-01-29", 2019, 2, "2019-02-28"}, {"2019-03-31", 2019, 12, "2019-12-31"},
  };
  for (const DayCase& d : days)
    EXPECT_EQ(CloneDocumentDate(d.journalDate, d.year, d.month), d.date) << d.journalDate << " " << d.month;
}

// The name depends on the group, and for group 22 also on the flag and the year: the cases expect
// different wording for 2018 and 2019, with each flag. The texts are compared exactly, including
// their uneven spacing.
TEST(CloneNumbering, RegisterNamesOfTheCopyDialog) {
  struct Case {
    int group;
    const char* vat;
    int year;
    const char* name;
  };
  const Case cases[] = {
      {10, "0", 2019, "SPRZEDAŻ VAT"},
      {11, "0", 2019, "SPRZEDAŻ - KOREKTY FAKTUR"},
      {12, "0", 2019, "SPRZEDAŻ - FAKTURA-MARŻA"},
      {13, "0", 2019, "SPRZEDAŻ - Odwrotne obciążenie"},
      {14, "0", 2019, "Transakcje wewnątrzwspólnotowe - do VAT-UE"},
      {15, "0", 2019, "SPRZEDAŻ - KOREKTA do załącznika VAT-7 ZD - złe długi (-/+)"},
      {20, "0", 2019, "ZAKUPY VAT"},
      {21, "0", 2019, "ZAKUPY -KOREKTA REJ.VAT"},
      {22, "0", 2018, "ZAKUPY -50% VAT PALIWO I INNE-samochód osobowy"},
      {22, "0", 2019, "ZAKUPY -50% VAT PALIWO I INNE-sam.osob.-20%-75%-100% kosztów"},
      {22, "1", 2018, "ZAKUPY - PALIWO I INNE-samochód osobowy"},
      {22, "1", 2019, "ZAKUPY - PALIWO I INNE-sam.osob.20%-75%-100% kosztów"},
      {23, "0", 2019, "ZAKUPY -Typ zakupu=1 - wylicz.wg współczynnika"},
      {25, "0", 2019, "ZAKUPY ŚRODKÓW TRWAŁYCH"},
      {26, "0", 2019, "ZAKUPY ŚRODKÓW TRWAŁYCH 50% VAT - sam.osobowe"},
      {27, "0", 2019, "ZAKUPY ŚR.TRWAŁYCH - Typ zakupu=1 -wylicz.wg współczynnika"},
      {30, "0", 2019, "BANK"},
      {40, "0", 2019, "INNE"},
      {60, "0", 2019, "KASA"},
      {70, "0", 2019, "NOTY - SPRZEDAŻ"},
      {80, "0", 2019, "Zapisy transakcji i rozliczeń  NIE wchodzące do rozrachunków"},
      {0, "0", 2019, ""},
      {90, "0", 2019, ""},
  };
  // Groups 0 and 90 have no register name and must give an empty text, not an error. The group is
  // printed with a failure to show which case it was.
  for (const Case& c : cases) EXPECT_EQ(CloneRegisterName(c.group, c.vat, c.year), c.name) << c.group;
}

// The second argument is true for a document that is not posted, the reverse of KSIEGN. An empty
// number is refused as well, even when the flag says posted.
TEST(CloneNumbering, OnlyPostedDocumentsOtherThanTheOpeningBalanceAreCloned) {
  EXPECT_TRUE(IsCloneable("10-03-00012-SPV", false));
  EXPECT_FALSE(IsCloneable("10-03-00012-SPV", true));  // not posted
  EXPECT_FALSE(IsCloneable("00-00-00000-BO", false));
  EXPECT_FALSE(IsCloneable("", false));
}

// ---- on a real year ------------------------------------------------------------------------------------------

class CloneOnYear : public testing::Test {
 protected:
  // The source belongs to March and the new document to July, so a month or date copied by mistake
  // shows up in the checks.
  static constexpr const char* Source = "20-03-00012-ZAV";

  // The header fills fields that a new document copies, replaces or clears, each with a value that
  // differs from the expected result: DYSP is "00" against the new "01", and KSIEGN 1 and TRANSR 3
  // against 0.
  CloneOnYear() {
    year_.addHeader({{"DOWOD", Source},
                     {"DATAD", "2019-03-05"},
                     {"SUMAD", 123.0},
                     {"TEKST", "Czynsz marzec"},
                     {"DFAKTZ", "FV 12/03"},
                     {"DSYMBOLKL", "KL01"},
                     {"DATAR", "2019-03-04"},
                     {"DYSP", "00"},
                     {"D1NETTO22", 100.0},
                     {"D1VAT22", 23.0},
                     {"DZWYLOPN", 100.0},
                     {"DZWYLOPV", 23.0},
                     {"DZTYP", "2"},
                     {"DSTRANSPOZ", ""},
                     {"KSIEGN", 1},
                     {"TRANSR", 3}});
    // The amounts run from 1.5 to 105 in steps of 1.5, so the 70 lines add up to 1.5 * 2485 =
    // 3727.5, the sum the tests look for.
    for (int lp = 1; lp <= 70; ++lp) {
      year_.addLine(Source, "402-01", "202-KL01", lp * 1.5, "poz " + std::to_string(lp));
      // LP is set in a second edit, which relies on the line just added still being the current
      // record.
      year_.dm().cdsNotyT.edit();
      year_.dm().cdsNotyT.setField("LP", lp);
      year_.dm().cdsNotyT.post();
    }
    year_.applyAll();
    TDM& d = year_.dm();
    // The clone table is pointed at this test's folder before it is opened, so the list is kept
    // next to the journal it belongs to.
    SetTableFolder(d.KlonNotyRejT, year_.yearFolder());
    d.KlonNotyRejT.setIndexName("LSTDOWX");
    d.cdsKlonNotyRejT.setIndexFieldNames("DOWOD");
    d.OpenClient(d.cdsKlonNotyRejT);
    // The detail link makes the clone's lines follow the current clone by DOWOD. They are read
    // from the source document's own lines, so nothing is copied when a clone is added.
    d.cdsKlonNotyT.setMasterSource(&d.cdsKlonNotyRejT, "DOWOD");
    d.OpenClient(d.cdsKlonNotyT);
    // The source is selected last because `addClone` copies whichever header is current in the
    // journal.
    year_.select(Source);
  }
  ~CloneOnYear() override {
    // The link to the clone headers is cut before either dataset is closed, so the lines do not
    // follow a header dataset that is going away. `year_` is destroyed only after this body has
    // run.
    year_.dm().cdsKlonNotyT.setMasterSource(nullptr, "");
    year_.dm().cdsKlonNotyT.close();
    year_.dm().cdsKlonNotyRejT.close();
  }
  void addClone() {
    AppendCloneHeader(year_.dm().cdsKlonNotyRejT, year_.dm().cdsNotyRejT, "2019-03-05", "KL01");
    year_.dm().cdsKlonNotyRejT.applyUpdates(-1);
  }
  // `nrlp` and `nrlpData` differ by one so that a swap of the two would show. `lastPostingId` 500
  // means that the lines take the ids from 501 on.
  CloneDocumentValues values(bool amounts) {
    CloneDocumentValues v;
    v.number = "20-07-00058-ZAV";
    v.date = "2019-07-05";
    v.operatorSymbol = "01";
    v.contractor = "KL01";
    v.nrlp = 58;
    v.nrlpData = 59;
    v.lastPostingId = 500;
    v.copyAmounts = amounts;
    return v;
  }
  int make(bool amounts) {
    TDM& d = year_.dm();
    return MakeDocumentFromClone(d.cdsNotyRejT, d.cdsNotyT, d.cdsKontaT, d.cdsKlonNotyRejT, d.cdsKlonNotyT,
                                 values(amounts), year_.yearFolder());
  }
  // This and `lines` read the files, not the datasets in memory, and look only for the number set
  // in `values`. A test that uses another number needs its own query.
  std::string header(const std::string& fields) {
    return year_.stored("Rejestrqj.db", "SELECT " + fields + " FROM Rejestrqj WHERE DOWOD = '20-07-00058-ZAV'");
  }
  std::string lines(const std::string& what) {
    return year_.stored("Notyqj.db", "SELECT " + what + " FROM Notyqj WHERE DOWOD = '20-07-00058-ZAV'");
  }

  JournalYear year_;
};

TEST_F(CloneOnYear, AClonedHeaderCopiesItsDocumentAndIsListedOnce) {
  EXPECT_FALSE(CloneListed(year_.dm().cdsKlonNotyRejT, Source));
  addClone();
  EXPECT_TRUE(CloneListed(year_.dm().cdsKlonNotyRejT, Source));
  // The clone keeps KSIEGN 1 and TRANSR 3 from its source. They are set to 0 only later, in the
  // document made from it.
  EXPECT_EQ(year_.stored("RejestrKlon.db",
                         "SELECT DOWOD, DATAD, SUMAD, TEKST, DFAKTZ, DYSP, DSYMBOLKL, D1NETTO22, D1VAT22, DZWYLOPN, "
                         "DZWYLOPV, DZTYP, KSIEGN, TRANSR FROM RejestrKlon"),
            "20-03-00012-ZAV|2019-03-05|123.0|Czynsz marzec|FV 12/03|00|KL01|100.0|23.0|100.0|23.0|2|1|3");
  // The clone's lines are its document's own.
  EXPECT_EQ(year_.dm().cdsKlonNotyT.recordCount(), 70);
}

TEST_F(CloneOnYear, ADocumentWithItsAmountsTakesEveryLineWithItsLp) {
  addClone();
  // The result is the last line id used: 500 plus 70 lines. A caller can carry on numbering from
  // it.
  EXPECT_EQ(make(true), 570);
  // No change may be left waiting in memory, or a later write of these datasets would send the
  // same rows again.
  EXPECT_EQ(year_.dm().cdsNotyRejT.changeCount() + year_.dm().cdsNotyT.changeCount(), 0);
  // The new document takes its own numbers, date and operator and starts unposted with TRANSR 0.
  // DATAR is left NULL, although the source has a date there.
  EXPECT_EQ(header("NRLP, NRLPDATA, DATAD, SUMAD, TEKST, DFAKTZ, DYSP, DSYMBOLKL, D1NETTO22, D1VAT22, DZWYLOPV, "
                   "DZTYP, KSIEGN, TRANSR, DATAR"),
            "58|59|2019-07-05|123.0|Czynsz marzec|FV 12/03|01|KL01|100.0|23.0|23.0|2|0|0|NULL");
  EXPECT_EQ(lines("COUNT(*), MIN(LP), MAX(LP), MIN(IDNOTY), MAX(IDNOTY), SUM(KWOTA), MIN(DATA), MAX(DATA)"),
            "70|1|70|501|570|3727.5|2019-07-05|2019-07-05");
  EXPECT_EQ(lines("KONTO1, KONTO2, OPIS, KWOTA") + "", "402-01|202-KL01|poz 1|1.5");
  EXPECT_EQ(year_.stored("Notyqj.db",
                         "SELECT COUNT(*) FROM Notyqj WHERE IDNOTY = 540 AND LP = 40 AND "
                         "DOWOD = '20-07-00058-ZAV'"),
            "1");
  // The source document keeps its lines.
  EXPECT_EQ(year_.stored("Notyqj.db", "SELECT COUNT(*) FROM Notyqj WHERE DOWOD = '20-03-00012-ZAV'"), "70");
}

TEST_F(CloneOnYear, ADocumentWithoutAmountsKeepsTheTextsButNoRegisterAmountsNorTypes) {
  addClone();
  make(false);
  // SUMAD and the texts stay, while the register amounts, DZTYP and DSTRANSPOZ become NULL, not
  // zero.
  EXPECT_EQ(header("SUMAD, TEKST, DFAKTZ, D1NETTO22, D1VAT22, DZWYLOPN, DZWYLOPV, DZTYP, DSTRANSPOZ"),
            "123.0|Czynsz marzec|FV 12/03|NULL|NULL|NULL|NULL|NULL|NULL");
  // `SUM(KWOTA <> 0)` counts the lines with an amount. A plain sum of 0.0 could also come from
  // amounts that cancel out.
  EXPECT_EQ(lines("COUNT(*), SUM(KWOTA), SUM(KWOTA <> 0), MAX(LP)"), "70|0.0|0|70");
}

TEST_F(CloneOnYear, AProcessStoppedInTheMiddleOfTheWriteLeavesNeitherHeaderNorLines) {
  addClone();
  // The write runs in a child process so that it can really be cut off. The hook is set in the
  // child alone, and the parent then reads what is left in the files.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    db::faults::setApplyHook([](int rows) {
      // A header and 70 lines are more than 40 rows, so the stop falls inside the write. `_exit`
      // ends the process at once, with no destructors that could finish or undo anything.
      if (rows == 40) _exit(42);  // the power goes off after 40 rows of the document
    });
    try {
      make(true);
    } catch (...) {
      _exit(1);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  // Code 42 proves that the hook stopped the write. Code 0 would mean that the write ran to its
  // end and code 1 that it threw, and in both cases the checks below would prove nothing.
  ASSERT_EQ(WEXITSTATUS(status), 42);
  EXPECT_EQ(header("COUNT(*)"), "0");
  EXPECT_EQ(lines("COUNT(*)"), "0");
}

// The running totals follow the lines whatever writes them: a document made from a clone, a line changed while
// its document is open (written at once), the document's close; a kill at any file operation of those writes
// leaves the whole write or none of it, the totals still the sums of the lines.
class TotalsOnYear : public CloneOnYear {
 protected:
  // The base fixture leaves SUMAD at 123.0 against lines of 3727.5, and no totals for them on the
  // chart. Both are brought into line here, since `booksSound` has to hold before any write is
  // tested.
  TotalsOnYear() {
    // The source's lines on the chart and its total, as posting leaves them.
    year_.setAccount("402-01", 3727.5, 0);
    year_.setAccount("202-KL01", 0, 3727.5);
    db::Dataset& h = year_.dm().cdsNotyRejT;
    h.locate("DOWOD", db::Value(Source));
    h.edit();
    h.setField("SUMAD", 3727.5);
    h.post();
    year_.applyAll();
    // The clone is added after SUMAD is corrected, so it carries 3727.5 and the document made from
    // it agrees with its lines too.
    addClone();
    // Numbering by month: group 20 has made four documents in July.
    {
      // The table and the row for group 20 are made only if they are not there yet. The table is
      // closed before the folder is copied, so the copy includes the 4.
      db::Table t(year_.yearFolder(), "NrRejMc.db");
      if (!t.exists()) t.create(qjTables::NrRejMc());
      t.open("");
      if (!t.locate("GrDow", db::Value(20LL))) {
        t.append();
        t.setField("GrDow", 20);
        t.post();
      }
      t.edit();
      t.setField("GrDow07", 4);
      t.post();
      t.close();
    }
    start_ = year_.yearFolder() + ".start";
    std::filesystem::copy(year_.yearFolder(), start_, std::filesystem::copy_options::recursive);
  }
  // Only the files go back to the saved start; the datasets in memory keep what they hold.
  void reset() {
    std::filesystem::remove_all(year_.yearFolder());
    std::filesystem::copy(start_, year_.yearFolder(), std::filesystem::copy_options::recursive);
  }
  // The files after the next start: sound, and the totals the sums of the lines (else a split, reported).
  bool booksSound() {
    // All three checks run before any result is returned, so a failure reports everything that is
    // wrong. The returned value lets the callers count the state as a split.
    const auto unsound =
        qjtest::unsoundTables(year_.yearFolder(), {"Rejestrqj.db", "Notyqj.db", "Kontaqj.db", "NrRejMc.db"});
    const auto apart = qjtest::totalsApartFromLines(year_.yearFolder());
    const auto disagree = BooksDisagreements(year_.yearFolder());
    EXPECT_EQ(unsound, std::vector<std::string>{});
    EXPECT_EQ(apart, std::vector<std::string>{});
    EXPECT_EQ(disagree, std::vector<std::string>{});
    return unsound.empty() && apart.empty() && disagree.empty();
  }
  // The opened source document (its lines taken off the chart in memory) with line `lp`'s amount changed and
  // written at once, as the document window writes a changed line.
  void changeLineWhileOpen(int lp, double amount) {
    TDM& d = year_.dm();
    year_.select(Source);
    // Only an unposted document is opened for editing.
    d.cdsNotyRejT.edit();
    d.cdsNotyRejT.setField("KSIEGN", 0);
    d.cdsNotyRejT.post();
    // From here the chart in memory lacks this document's lines, so neither write below passes it
    // on. Written now, it would put totals without those lines into the file.
    TakeOffDocumentLines(d.cdsNotyT, d.cdsKontaT, Source, "2019-03-05", [](const Notice&) {});
    WriteDocumentWhole(year_.yearFolder(), d.cdsNotyRejT, d.cdsNotyT);
    ASSERT_TRUE(d.cdsNotyT.locate("LP", db::Value(lp)));
    d.cdsNotyT.edit();
    d.cdsNotyT.setField("KWOTA", amount);
    d.cdsNotyT.post();
    // The second write carries the changed line alone, and the totals in the file must move by the
    // difference in its amount.
    WriteDocumentWhole(year_.yearFolder(), d.cdsNotyRejT, d.cdsNotyT);
  }
  std::string start_;
};

TEST_F(TotalsOnYear, ADocumentFromACloneReachesTheTotalsWholeOrNotAtAll) {
  ASSERT_TRUE(booksSound());
  // The three steps restore the files, do the write and judge what a kill left behind. Either the
  // header and all 70 lines are there or nothing is; any other count is a split, and so are books
  // that disagree.
  const qjtest::KillFigures f = qjtest::killAtEveryOperation({[&] { reset(); }, [&] { make(true); },
                                                              [&] {
                                                                if (!booksSound()) return qjtest::KillOutcome::Split;
                                                                const std::string made =
                                                                    header("COUNT(*)") + "/" + lines("COUNT(*)");
                                                                return made == "1/70"  ? qjtest::KillOutcome::All
                                                                       : made == "0/0" ? qjtest::KillOutcome::None
                                                                                       : qjtest::KillOutcome::Split;
                                                              }},
                                                             qjtest::KillStride());
  EXPECT_EQ(f.split, 0) << f.text();
  // At least one kill has to come before the write took effect, otherwise the run would not have
  // tested an interrupted write at all.
  EXPECT_GT(f.none, 0);
  // Made in this process: the chart in memory holds what the file holds, so that opening the new document and
  // closing it again leaves the totals where they are.
  reset();
  make(true);
  // The source and its copy each bring 3727.5, together 7455.0. The copy is unposted, yet its
  // lines count in the balance all the same.
  EXPECT_EQ(year_.balance("402-01"), "7455.0|0.0");
  TDM& d = year_.dm();
  ASSERT_TRUE(d.cdsKontaT.locate("SYMBOL", db::Value("402-01")));
  EXPECT_DOUBLE_EQ(d.cdsKontaT.field("STANWN").asFloat(), 7455.0);
}

TEST_F(TotalsOnYear, ALineWrittenWhileItsDocumentIsOpenMovesTheTotalsWithIt) {
  const qjtest::KillFigures f = qjtest::killAtEveryOperation(
      {[&] { reset(); }, [&] { changeLineWhileOpen(1, 100.0); },
       [&] {
         if (!booksSound()) return qjtest::KillOutcome::Split;
         const std::string first = year_.stored(
             "Notyqj.db", "SELECT KWOTA FROM Notyqj WHERE DOWOD = '" + std::string(Source) + "' AND LP = 1");
         return first == "100.0" ? qjtest::KillOutcome::All
                : first == "1.5" ? qjtest::KillOutcome::None
                                 : qjtest::KillOutcome::Split;
       }},
      qjtest::KillStride());
  EXPECT_EQ(f.split, 0) << f.text();
  EXPECT_GT(f.none, 0);
  // The close then writes the totals the chart holds in memory: the same sums.
  reset();
  changeLineWhileOpen(1, 100.0);
  TDM& d = year_.dm();
  CloseContext ctx;
  ctx.DocNumber = Source;
  ctx.DocDate = "2019-03-05";
  ctx.DocGroup = 20;
  db::Dataset phrases;
  DocumentData data{d.cdsNotyRejT, d.cdsNotyT, d.cdsKontaT, d.cdsKlienciT, d.cdsFakt_kontrahT, phrases};
  // The lines go back on the chart in memory before it is written. In the opposite order the file
  // would receive totals that lack this document.
  PutBackDocumentLines(data, ctx, false, [](const Notice&) {});
  WriteDocumentWhole(year_.yearFolder(), d.cdsNotyRejT, d.cdsNotyT, {&d.cdsKontaT});
  EXPECT_EQ(year_.balance("402-01"), "3826.0|0.0");
  EXPECT_TRUE(booksSound());
}

TEST_F(TotalsOnYear, ADocumentFromACloneAndItsMonthCounterAreWrittenTogether) {
  CloneDocumentValues v = values(true);
  v.number = "20-07- 0005-ZAV";
  // The three values are group 20, month 7 and counter 5, which is stored in GrDow07 of that
  // group's row and matches the 0005 in the number.
  v.monthCounter = CloneDocumentValues::MonthCounter{20, 7, 5};
  const auto counter = [&] { return year_.stored("NrRejMc.db", "SELECT GrDow07 FROM NrRejMc WHERE GrDow = 20"); };
  const auto made = [&] {
    return year_.stored("Rejestrqj.db", "SELECT COUNT(*) FROM Rejestrqj WHERE DOWOD = '20-07- 0005-ZAV'");
  };
  const qjtest::KillFigures f =
      qjtest::killAtEveryOperation({[&] { reset(); },
                                    [&] {
                                      TDM& d = year_.dm();
                                      MakeDocumentFromClone(d.cdsNotyRejT, d.cdsNotyT, d.cdsKontaT, d.cdsKlonNotyRejT,
                                                            d.cdsKlonNotyT, v, year_.yearFolder());
                                    },
                                    [&] {
                                      if (!booksSound()) return qjtest::KillOutcome::Split;
                                      const std::string now = made() + "/" + counter();
                                      // Document and counter must change together: "1/5" or "0/4".
                                      // With "1/4" the next document would be offered 0005 again,
                                      // and with "0/5" the number would be skipped.
                                      return now == "1/5"   ? qjtest::KillOutcome::All
                                             : now == "0/4" ? qjtest::KillOutcome::None
                                                            : qjtest::KillOutcome::Split;
                                    }},
                                   qjtest::KillStride());
  EXPECT_EQ(f.split, 0) << f.text();
  EXPECT_GT(f.none, 0);
  // A counter already above the sequence is never lowered.
  reset();
  // The lambdas hold `v` by reference, so this changes the values for the last call. The document
  // is still made, and the stored 4 stays because 3 is lower.
  v.monthCounter->counter = 3;
  TDM& d = year_.dm();
  MakeDocumentFromClone(d.cdsNotyRejT, d.cdsNotyT, d.cdsKontaT, d.cdsKlonNotyRejT, d.cdsKlonNotyT, v,
                        year_.yearFolder());
  EXPECT_EQ(made() + "/" + counter(), "1/4");
}

TEST_F(CloneOnYear, TheNewNumberIsLookedUpWithoutRegardToCase) {
  // The same number in lower case counts as taken, while one that differs in a single digit is
  // free.
  EXPECT_TRUE(DocumentNumberTaken(year_.dm().cdsNotyRejT, "20-03-00012-zav"));
  EXPECT_FALSE(DocumentNumberTaken(year_.dm().cdsNotyRejT, "20-03-00013-ZAV"));
}

}  // namespace
