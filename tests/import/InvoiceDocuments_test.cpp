// The staged invoices made documents over a real year: the VAT rule and the dates as plain rules; the numbers of
// both numbering modes, their limits and a number in use through the run itself; the staging window on real
// widgets with the scripted host answering its questions - dates of another month, an item passed over that stays,
// an item without an invoice number, forty documents in one run, and a write that fails after the 35th document
// leaving every table, counter and item as it was. What a run leaves is read from the table files through SQLite,
// which also checks every table file at the end.
#include <gtest/gtest.h>

#include <filesystem>

#include "CheckedScriptHost.h"
#include "DocumentNumbering.h"
#include "InvoiceDocuments.h"
#include "JournalYear.h"
#include "PlainNumbers.h"
#include "TImport1020HO.h"
#include "WidgetTestApp.h"
#include "db/error.h"
#include "db/faults.h"
#include "db/table.h"
#include "db/tablebuild.h"
#include "dbtest.h"
#include "qjTyp.h"

namespace {

namespace fs = std::filesystem;
namespace s = ui::script;
namespace invoiceTexts = imports::InvoiceDocumentTexts;
using InvoiceDocumentsRows = std::vector<std::string>;

// ---- the plain rules ----------------------------------------------------------------------------------------------

struct VatCase {
  double netto, vat, brutto;
  bool taxed;
  double storedNetto, storedVat;
};

TEST(InvoiceVatRule, TheFourCasesAndTheirRounding) {
  const VatCase cases[] = {
      {100, 0, 123, true, 100, 23},                // the gross less the net
      {100, 0, 100, false, 100, 0},                // no VAT: exempt
      {0, 0, 50, true, 0, 50},                     // only the gross: all of it VAT
      {100, 23, 0, true, 100, 23},                 // the VAT as given
      {-100, 0, -123, true, -100, -23},            // a correction keeps its sign
      {100.005, 0, 123.015, true, 100.01, 23.01},  // each amount to the cent, halves away from zero
      {10.1, 0, 12.42, true, 10.1, 2.32},          // no binary remainder left in the VAT
      {0, 0, 0, false, 0, 0},
  };
  for (const VatCase& c : cases) {
    const imports::InvoiceVat v = imports::InvoiceVatRule(c.netto, c.vat, c.brutto);
    const std::string row = testnum::generalText(c.netto, 15) + "/" + testnum::generalText(c.vat, 15) + "/" +
                            testnum::generalText(c.brutto, 15);
    EXPECT_EQ(v.taxed, c.taxed) << row;
    EXPECT_EQ(v.netto, c.storedNetto) << row;
    EXPECT_EQ(v.vat, c.storedVat) << row;
  }
}

TEST(InvoiceDates, DayFirstDatesAndDatesMovedIntoTheLoadedMonth) {
  EXPECT_EQ(imports::StagedIssueDate("15-03-2019"), "2019-03-15");
  EXPECT_EQ(imports::StagedIssueDate("2019-03-15"), "2019-03-15");
  EXPECT_EQ(imports::StagedIssueDate(""), "");
  const struct {
    const char* date;
    int year, month;
    const char* moved;
  } cases[] = {{"2019-04-30", 2019, 2, "2019-02-28"}, {"2020-01-30", 2020, 2, "2020-02-29"},
               {"2019-01-31", 2019, 4, "2019-04-30"}, {"2018-12-05", 2019, 3, "2019-03-05"},
               {"", 2019, 3, "2019-03-01"},           {"2019-05", 2019, 3, "2019-03-01"}};
  for (const auto& c : cases) EXPECT_EQ(imports::DateMovedIntoMonth(c.date, c.year, c.month), c.moved) << c.date;
}

// ---- runs over a real year ----------------------------------------------------------------------------------------

// An invoice of the list: contractor, invoice number, issue date and amounts; the due and VAT dates a few days on.
imports::InvoiceRow Invoice(const std::string& symbol, const std::string& faktura, const std::string& issued,
                            double netto, double vat, double brutto) {
  imports::InvoiceRow r;
  r.wyb = 1;
  r.symbolKl = symbol;
  r.nip = "5260001246";
  r.nazwa1 = "FIRMA " + symbol + " SPÓŁKA Z OGRANICZONĄ ODPOWIEDZIALNOŚCIĄ I WSPÓLNICY";
  r.faktura = faktura;
  r.dataWyst = issued;
  r.terminPlatn = issued.substr(0, 8) + "25";
  r.dataRozlVat = issued.substr(0, 8) + "20";
  r.netto = netto;
  r.vat = vat;
  r.brutto = brutto;
  return r;
}

class InvoiceDocuments : public testing::Test {
 protected:
  InvoiceDocuments() {
    uitest::ensureApplication();
    month(2019, 6);
    qj.NumberingMode = "0";
    qj.DocGroup = 10;
    qj.SystemCaption = " QJ1 19.11 ";
    qj.CompanyCaption = "WZOR - FIRMA STARTOWA";
    qj.NrlpCounter = 0;
    qj.NrlpDataCounter = 0;
    qj.RegisterCounter = 0;
  }

  ~InvoiceDocuments() override {
    db::faults::setApplyHook({});
    for (const std::string& file : {year.table("Rejestrqj.db"), year.table("Notyqj.db"), year.table("NrRejMc.db"),
                                    year.table("Fakt_kontrahn.db"), qj.CompanyFolder + "/Imp1020.db"})
      if (fs::exists(file)) {
        EXPECT_EQ(dbtest::integrity(file), "ok") << file;
      }
  }

  static void month(int y, int m) {
    qj.CurrentYear = y;
    qj.YearText = std::to_string(y);
    qj.CurrentMonth = m;
    qj.MonthText = (m < 10 ? "0" : "") + std::to_string(m);
  }

  // The staging list made of these invoices (IDs 1, 2, 3 ...).
  void stage(const std::vector<imports::InvoiceRow>& rows) {
    db::TableBuild build(qj.CompanyFolder, imports::InvoiceTableLayout(imports::InvoiceStagingTableName));
    int id = 0;
    for (const imports::InvoiceRow& r : rows) {
      std::vector<db::Value> row = imports::InvoiceTableRow(++id, r);
      (void)build.appendRow(row);
    }
    EXPECT_TRUE(build.commit().empty());
  }
  static InvoiceDocumentsRows staged(const std::string& columns = "ID") {
    return dbtest::rows(qj.CompanyFolder + "/Imp1020.db", "SELECT " + columns + " FROM Imp1020 ORDER BY ID");
  }
  InvoiceDocumentsRows headers(const std::string& columns, const std::string& where = "DOWOD LIKE '__-__-%X'") const {
    return year.storedRows("Rejestrqj.db", "SELECT " + columns + " FROM Rejestrqj WHERE " + where + " ORDER BY NRLP");
  }
  InvoiceDocumentsRows lines() const {
    return year.storedRows("Notyqj.db",
                           "SELECT IDNOTY, DOWOD, DATA, LP, KONTO1, KONTO2, KWOTA, OPIS FROM Notyqj "
                           "WHERE DOWOD LIKE '__-__-%X' ORDER BY IDNOTY");
  }
  InvoiceDocumentsRows invoiceRows() const {
    return year.storedRows("Fakt_kontrahn.db",
                           "SELECT Dowod, DataD, Symbolkl, Faktura FROM Fakt_kontrahn ORDER BY Dowod");
  }
  // The year without a counter row of `group`.
  void dropCounterRow(int group) {
    db::Table counters(year.yearFolder(), "NrRejMc.db");
    counters.open("");
    if (counters.locate("GrDow", db::Value(group))) counters.remove();
  }
  std::string counter(int group, int m) const {
    const std::string field = std::string("GrDow") + (m < 10 ? "0" : "") + std::to_string(m);
    return year.stored("NrRejMc.db", "SELECT " + field + " FROM NrRejMc WHERE GrDow = " + std::to_string(group));
  }

  // The run called as the window calls it; the boxes it shows ("caption|text"), questions answered by `answers`.
  imports::InvoiceRunResult run(std::vector<bool> answers = {}) {
    db::Table list;
    imports::OpenInvoiceStagingList(list, qj.CompanyFolder);
    const std::vector<imports::StagedInvoice> marked = imports::MarkedInvoices(list);
    list.close();
    const imports::InvoiceRunPlace place{qj.CompanyFolder, year.yearFolder(), qj.YearText,
                                         qj.MonthText,     qj.CurrentYear,    qj.CurrentMonth,
                                         qj.NumberingMode, qj.OperatorSymbol, qj.DocGroup};
    state = imports::InvoiceRunState{};
    state.nrlpCounter = qj.NrlpCounter;
    state.nrlpDataCounter = qj.NrlpDataCounter;
    state.postingIdCounter = qj.PostingIdCounter;
    state.registerCounter = qj.RegisterCounter;
    state.lastLineNo = qj.LastLineNo;
    std::size_t next = 0;
    const imports::InvoiceRunPrompts prompts{
        [&](const std::string& c, const std::string& t) {
          boxes.push_back("?" + c + "|" + t);
          return next < answers.size() && answers[next++];
        },
        [&](const std::string& c, const std::string& t) { boxes.push_back(c + "|" + t); }};
    TDM& dm = year.dm();
    return imports::CreateInvoiceDocuments(marked, place, state, {dm.cdsNotyRejT, dm.cdsNotyT, dm.cdsFakt_kontrahT},
                                           prompts);
  }

  int play(s::Items steps) {
    host.expect({s::window("TImport1020HO", std::move(steps))});
    auto w = ui::create<TImport1020HO>();
    int result = w->modalResult();
    if (result != ui::mrCancel) result = host.showModal(*w);
    return result;
  }

  JournalYear year;
  uitest::CheckedScriptHost host;
  imports::InvoiceRunState state;
  InvoiceDocumentsRows boxes;
};

TEST_F(InvoiceDocuments, NextImportDocNumberInEachMode) {
  imports::ImportNumberInput in{year.yearFolder(), "0", 20, 3, 137, 5, "x"};
  EXPECT_EQ(imports::NextImportDocNumber(in).inputText, "137");
  EXPECT_EQ(imports::NextImportDocNumber(in).registerCounter, 5);
  in.mode = "7";
  EXPECT_EQ(imports::NextImportDocNumber(in).inputText, "x");
  // Mode "1" without a row of the group: the row is added with twelve zeros, the counter itself not changed.
  dropCounterRow(20);
  ASSERT_EQ(counter(20, 3), "(none)");
  in.mode = "1";
  const imports::ImportNumber first = imports::NextImportDocNumber(in);
  EXPECT_EQ(first.inputText, "1");
  EXPECT_EQ(first.registerCounter, 1);
  EXPECT_EQ(year.stored("NrRejMc.db", "SELECT GrDow01 || GrDow03 || GrDow12 FROM NrRejMc WHERE GrDow = 20"), "000");
  // What a run drew and has not stored yet counts.
  in.drawnInRun = 4;
  EXPECT_EQ(imports::NextImportDocNumber(in).inputText, "5");
}

TEST_F(InvoiceDocuments, RunningNumbersAndEveryFieldOfASale) {
  qj.NrlpCounter = 136;
  qj.NrlpDataCounter = 20;
  qj.OperatorSymbol = "07";
  stage({Invoice("ALFA-", "FV 1/06/2019", "2019-06-03", 100, 0, 123),
         Invoice("BETA-", "FV 2/06/2019", "2019-06-04", 100, 0, 100)});
  const int posting = qj.PostingIdCounter;
  const imports::InvoiceRunResult r = run();
  EXPECT_EQ(boxes, InvoiceDocumentsRows{});
  EXPECT_EQ(r.numbers, (InvoiceDocumentsRows{"10-06-00137-SPX", "10-06-00138-SPX"}));
  EXPECT_EQ(headers("NRLP, NRLPDATA, DOWOD, DATAD, SUMAD, TEKST, DATAR, DATAZ, DFAKTZ, DYSP, DSYMBOLKL, D1NETTO22, "
                    "D1VAT22, D1NETTOZW, DSTRANSPOZ, DZTYP, KSIEGN, TRANSR, D1NETTO07, DATAU"),
            (InvoiceDocumentsRows{
                "137|21|10-06-00137-SPX|2019-06-03|0.0|FIRMA ALFA- SPÓŁKA Z OGRANICZONĄ ODPOWIEDZIALNOŚCIĄ I WSPÓLN|"
                "2019-06-20|2019-06-25|FV 1/06/2019|07|ALFA-|100.0|23.0|NULL|000|NULL|0|0|NULL|NULL",
                "138|22|10-06-00138-SPX|2019-06-04|0.0|FIRMA BETA- SPÓŁKA Z OGRANICZONĄ ODPOWIEDZIALNOŚCIĄ I WSPÓLN|"
                "2019-06-20|2019-06-25|FV 2/06/2019|07|BETA-|NULL|NULL|100.0|000|NULL|0|0|NULL|NULL"}));
  const std::string id1 = std::to_string(posting + 1), id2 = std::to_string(posting + 2);
  EXPECT_EQ(lines(), (InvoiceDocumentsRows{id1 + "|10-06-00137-SPX|2019-06-03|1|NULL|NULL|0.0|NULL",
                                           id2 + "|10-06-00138-SPX|2019-06-04|1|NULL|NULL|0.0|NULL"}));
  EXPECT_EQ(invoiceRows(), (InvoiceDocumentsRows{"10-06-00137-SPX|2019-06-03|ALFA-|FV 1/06/2019",
                                                 "10-06-00138-SPX|2019-06-04|BETA-|FV 2/06/2019"}));
  EXPECT_TRUE(staged().empty());
  EXPECT_EQ(state.nrlpCounter, 138);
  EXPECT_EQ(state.nrlpDataCounter, 22);
  EXPECT_EQ(state.postingIdCounter, posting + 2);
  EXPECT_EQ(state.lastLineNo, 1);
  EXPECT_EQ(state.docNumber, "10-06-00138-SPX");
  EXPECT_EQ(state.contractorSymbol, "BETA-");
  EXPECT_TRUE(state.documentCreated);
  // Nothing is left pending: the datasets hold what the files hold.
  EXPECT_EQ(
      year.dm().cdsNotyRejT.changeCount() + year.dm().cdsNotyT.changeCount() + year.dm().cdsFakt_kontrahT.changeCount(),
      0);
}

TEST_F(InvoiceDocuments, MonthNumbersOfAPurchaseStartTheGroupsRowAndRaiseItsCounter) {
  month(2019, 3);
  qj.NumberingMode = "1";
  qj.DocGroup = 20;
  stage({Invoice("ALFA-", "Z/1", "2019-03-11", 200, 46, 246), Invoice("ALFA-", "Z/2", "2019-03-12", 0, 0, 50)});
  dropCounterRow(20);
  ASSERT_EQ(counter(20, 3), "(none)");
  const imports::InvoiceRunResult r = run();
  EXPECT_EQ(r.numbers, (InvoiceDocumentsRows{"20-03- 0001-ZVX", "20-03- 0002-ZVX"}));
  EXPECT_EQ(counter(20, 3), "2");
  EXPECT_EQ(year.stored("NrRejMc.db", "SELECT GrDow02 + GrDow04 FROM NrRejMc WHERE GrDow = 20"), "0");
  EXPECT_EQ(headers("DOWOD, D1NETTO22, D1VAT22, DSTRANSPOZ, DZTYP"),
            (InvoiceDocumentsRows{"20-03- 0001-ZVX|200.0|46.0|NULL|2", "20-03- 0002-ZVX|0.0|50.0|NULL|2"}));
  EXPECT_EQ(state.registerCounter, 2);
}

// The sequence fits its digits up to the limit; the number one beyond it would be longer than DOWOD holds: the run
// stops before it with the warning, the documents before it made, the items from it on staged.
TEST_F(InvoiceDocuments, ASequenceBeyondItsDigitsStopsTheRun) {
  struct Case {
    const char* mode;
    int nrlp, stored;
    const char* made;
    const char* refused;
  };
  for (const Case& c : {Case{"0", 99998, 0, "10-06-99999-SPX", "10-06-100000-SPX"},
                        Case{"1", 0, 9998, "10-06- 9999-SPX", "10-06- 10000-SPX"}}) {
    SCOPED_TRACE(c.mode);
    qj.NumberingMode = c.mode;
    qj.NrlpCounter = c.nrlp;
    if (c.stored > 0) {
      db::Table counters(year.yearFolder(), "NrRejMc.db");
      counters.open("");
      ReadRegisterCounter(counters, 10, 6);
      StoreRegisterCounter(counters, 10, 6, c.stored);
    }
    stage({Invoice("ALFA-", "A", "2019-06-01", 1, 0, 1), Invoice("ALFA-", "B", "2019-06-02", 1, 0, 1),
           Invoice("ALFA-", "C", "2019-06-03", 1, 0, 1)});
    boxes.clear();
    const imports::InvoiceRunResult r = run();
    EXPECT_EQ(r.numbers, InvoiceDocumentsRows{c.made});
    EXPECT_EQ(boxes,
              InvoiceDocumentsRows{std::string("UWAGA !|Numer dokumentu <") + c.refused + "> przekracza 15 znaków."});
    EXPECT_EQ(staged(), (InvoiceDocumentsRows{"2", "3"}));
    EXPECT_EQ(headers("DOWOD", "DOWOD = '" + std::string(c.made) + "'"), InvoiceDocumentsRows{c.made});
    if (c.stored > 0) {
      EXPECT_EQ(counter(10, 6), "9999");
    } else {
      EXPECT_EQ(state.nrlpCounter, c.nrlp + 1);
    }
  }
}

// A number the year holds, in another letter case: the warning, the run stops, the counters step back; the
// documents before it are written and the items from it on stay staged.
TEST_F(InvoiceDocuments, ANumberInUseStopsTheRunAndKeepsTheRestStaged) {
  qj.NrlpCounter = 136;
  year.addHeader({{"DOWOD", db::Value("10-06-00138-spx")}, {"DATAD", db::Value("2019-06-01")}});
  year.applyAll();
  stage({Invoice("ALFA-", "A", "2019-06-01", 1, 0, 1), Invoice("BETA-", "B", "2019-06-02", 1, 0, 1),
         Invoice("GAMMA", "C", "2019-06-03", 1, 0, 1)});
  // The header added above took key 1: the counter stays the run's guide.
  const imports::InvoiceRunResult r = run();
  EXPECT_EQ(r.numbers, InvoiceDocumentsRows{"10-06-00137-SPX"});
  EXPECT_EQ(boxes,
            InvoiceDocumentsRows{"UWAGA !|Podany symbol dokumentu <10-06-00138-SPX> już istnieje.\rWprowadź inny numer "
                                 "dokumentu. "});
  EXPECT_EQ(staged(), (InvoiceDocumentsRows{"2", "3"}));
  EXPECT_EQ(state.nrlpCounter, 137);
  EXPECT_EQ(state.docNumber, "10-06-00138-SPX");
  EXPECT_EQ(state.contractorSymbol, "ALFA-");
}

// ---- the window ---------------------------------------------------------------------------------------------------

s::Item DifferentDates(const std::string& date, bool yes) {
  return s::ask(
      ui::Icon::Warning, invoiceTexts::DifferentDatesCaption,
      invoiceTexts::DifferentDatesQuestion(qj.YearText, MonthNames[static_cast<std::size_t>(qj.CurrentMonth)], date),
      yes);
}

s::Item Footer(const char* field, const char* text) {
  return s::run(std::string("the footer of ") + field, [field, text](QDialog& d) {
    const std::string shown = static_cast<TImport1020HO&>(d).cxGridKontaPrT->summaryText(field).toStdString();
    return shown == text ? std::string() : std::string("the footer of ") + field + " reads " + s::quoted(shown);
  });
}

// February 2019 loaded: an item of April answered Yes is booked on the month's last day; an item of another year
// answered No stays in the list although the run made documents; an item without an invoice number has no
// invoice-number row; the register is left on the loaded month.
TEST_F(InvoiceDocuments, TheWindowAsksAboutOtherMonthsAndKeepsWhatItPassedOver) {
  month(2019, 2);
  qj.NrlpCounter = 10;
  stage({Invoice("ALFA-", "FV 4/2019", "2019-04-30", 100, 23, 123),
         Invoice("BETA-", "FV 9/2018", "2018-02-10", 10, 0, 12.3),
         Invoice("GAMMA", "", "2019-02-14", 1234.5, 0, 1518.44)});
  EXPECT_EQ(play({s::caption(" QJ1 19.11    - Faktury Sprzedaży VAT gr.10 do importu  rok: 2019    dla: WZOR - FIRMA "
                             "STARTOWA"),
                  s::check("cxOKBtn", "&Importuj dowody"), s::check("ZrobImportBtn", "&Czytaj plik *.CSV"),
                  Footer("Netto", "1 344,50"), Footer("Vat", "23,00"), Footer("Brutto", "1 653,74"),
                  s::click("cxOKBtn"), DifferentDates("2019-04-30", true), DifferentDates("2018-02-10", false)}),
            ui::mrOk);
  EXPECT_EQ(headers("DOWOD, DATAD, DATAR, DATAZ, DFAKTZ, D1NETTO22, D1VAT22, D1NETTOZW"),
            (InvoiceDocumentsRows{"10-02-00011-SPX|2019-02-28|2019-02-28|2019-02-28|FV 4/2019|100.0|23.0|NULL",
                                  "10-02-00012-SPX|2019-02-14|2019-02-20|2019-02-25|NULL|1234.5|283.94|NULL"}));
  EXPECT_EQ(invoiceRows(), InvoiceDocumentsRows{"10-02-00011-SPX|2019-02-28|ALFA-|FV 4/2019"});
  EXPECT_EQ(staged("ID, Wyb"), InvoiceDocumentsRows{"2|1"});
  EXPECT_EQ(qj.NrlpCounter, 12);
  EXPECT_EQ(qj.LastLineNo, 1);
  db::Dataset& register_ = year.dm().cdsNotyRejT;
  EXPECT_TRUE(register_.filtered());
  EXPECT_EQ(register_.filter(), "[DATAD] = '2019-02*'");
  EXPECT_EQ(register_.indexFieldNames(), "Nrlpdata");
  EXPECT_EQ(register_.field("DOWOD").asString(), "10-02-00012-SPX");
}

// An empty list made as the window opens; a reading whose file dialog is cancelled leaves it empty and the window
// open with nothing to import.
TEST_F(InvoiceDocuments, ACancelledReadingLeavesTheEmptyListOpen) {
  EXPECT_EQ(play({s::caption(" QJ1 19.11    - Faktury Sprzedaży VAT gr.10 do importu  rok: 2019    dla: WZOR - FIRMA "
                             "STARTOWA"),
                  s::disabled("cxOKBtn"), s::disabled("UsunPozBut"), s::focused("CancelBtn"), s::click("ZrobImportBtn"),
                  s::openFile(std::nullopt), s::disabled("cxOKBtn"), s::disabled("OdznaczBtn"), s::focused("CancelBtn"),
                  s::click("CancelBtn")}),
            ui::mrCancel);
  EXPECT_TRUE(staged().empty());
}

// Forty documents in one run. The first attempt fails in its write after the 35th document: every table, the month
// counter, the program-wide counters and every item are as before, with the message naming the table. The second
// attempt makes all forty and empties the list.
TEST_F(InvoiceDocuments, FortyDocumentsWrittenWholeOrNotAtAll) {
  qj.NumberingMode = "1";
  qj.DocGroup = 20;
  std::vector<imports::InvoiceRow> items;
  for (int i = 1; i <= 40; ++i)
    items.push_back(Invoice("DOST" + std::to_string(100 + i), "Z/" + std::to_string(i), "2019-06-15", i, 0, i * 1.23));
  stage(items);
  const auto snapshot = [this] {
    // clang-format off
    return InvoiceDocumentsRows{year.stored("Rejestrqj.db", "SELECT COUNT(*) FROM Rejestrqj"),
                year.stored("Notyqj.db", "SELECT COUNT(*) FROM Notyqj"),
                year.stored("Fakt_kontrahn.db", "SELECT COUNT(*) FROM Fakt_kontrahn"), counter(20, 6),
                std::to_string(staged().size()), std::to_string(qj.NrlpCounter), std::to_string(qj.NrlpDataCounter),
                std::to_string(qj.PostingIdCounter), std::to_string(qj.RegisterCounter), std::to_string(qj.LastLineNo)};
    // clang-format on
  };
  {
    // The counter row exists before the run (its making is no part of the write).
    db::Table counters(year.yearFolder(), "NrRejMc.db");
    counters.open("");
    ReadRegisterCounter(counters, 20, 6);
  }
  const InvoiceDocumentsRows before = snapshot();
  const std::string failure = "Błąd zapisu na dysku.";
  // Forty headers are written first, then the lines: the hook fails the write at the 35th document's line.
  db::faults::setApplyHook([&](int rows) {
    if (rows == 40 + 35) throw db::Error(db::Error::Kind::WriteFailed, "Notyqj.db", failure);
  });
  EXPECT_EQ(play({s::click("cxCheckBox1"), s::click("cxOKBtn"),
                  s::warning("Uwaga !", invoiceTexts::WriteFailed(failure, "Notyqj.db"))}),
            ui::mrOk);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(
      year.dm().cdsNotyRejT.changeCount() + year.dm().cdsNotyT.changeCount() + year.dm().cdsFakt_kontrahT.changeCount(),
      0);
  db::faults::setApplyHook({});

  EXPECT_EQ(play({s::click("cxOKBtn")}), ui::mrOk);
  EXPECT_EQ(headers("COUNT(*)"), InvoiceDocumentsRows{"40"});
  EXPECT_EQ(year.stored("Notyqj.db", "SELECT COUNT(*) FROM Notyqj WHERE DOWOD LIKE '20-06-%-ZVX' AND LP = 1"), "40");
  EXPECT_EQ(invoiceRows().size(), 40U);
  EXPECT_EQ(headers("DOWOD", "DOWOD LIKE '20-06- 0040-ZVX'"), InvoiceDocumentsRows{"20-06- 0040-ZVX"});
  EXPECT_EQ(counter(20, 6), "40");
  EXPECT_TRUE(staged().empty());
  EXPECT_EQ(qj.RegisterCounter, 40);
}

}  // namespace
