// The import button of the document window on real widgets and a real year, played by the scripted host: the
// opening balance of 2019 from the closing-balance packet of 2018 (the file sought, its messages, the question
// before the lines present are deleted, the lines in the settlements, one line per record, the accounts added to
// the chart, the balances untouched until the close, the writes in batches) and the statement imports of the
// bank, exchange-difference and cash documents through stand-ins of their entries.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>

#include "CheckedScriptHost.h"
#include "DocumentWindowSteps.h"
#include "JournalYear.h"
#include "OpeningBalanceImport.h"
#include "QJ_Dowod.h"
#include "TempFolder.h"
#include "ShellEntryPoints.h"
#include "WidgetTestApp.h"
#include "Wfkproc.h"
#include "db/faults.h"
#include "db/packet.h"
#include "dbtest.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "text/money.h"
#include "text/numfmt.h"
#include "ui/scripthost.h"

namespace {

namespace fs = std::filesystem;
namespace s = ui::script;
using docwindow::leave;
using docwindow::shows;
using docwindow::step;

constexpr const char* BO = "00-00-00000-BO";

s::Item replaceLines(bool yes) {
  const Notice q = ReplaceLinesQuestion();
  return s::ask(ui::Icon::Warning, q.caption, q.text, yes);
}

// The window left without its close.
struct Record {
  std::string konto;
  double liczba3, liczba4;
};

// The closing-balance packet as the year close writes it.
void writeClosingBalance(const std::string& path, const std::vector<Record>& records) {
  fs::create_directories(fs::path(path).parent_path());
  db::PacketWriter out(path, {db::str("Konto", 20), db::flt("Liczba3"), db::flt("Liczba4"), db::str("Tekst3", 25)});
  for (const Record& r : records)
    out.writeRow({db::Value(r.konto), db::Value(r.liczba3), db::Value(r.liczba4), db::Value("B.Z.")});
  out.finish();
}

class OpeningBalanceImport : public testing::Test, public uitest::WithApplication {
 protected:
  OpeningBalanceImport() {
    qj.CostSettlementAccount = "000";
    for (const char* symbol : {"100-01", "130-01", "200-01", "201-01", "201-02"}) y.setAccount(symbol, 0, 0);
    y.applyAll();
  }
  ~OpeningBalanceImport() override {
    for (const char* file : {"Rejestrqj.db", "Notyqj.db", "Kontaqj.db"})
      EXPECT_EQ(dbtest::integrity(y.table(file)), "ok") << file;
  }

  std::string closingFile() const { return qj.DataRoot + "WZOR/2018/BZ_2018.XML"; }

  void play(const std::string& dowod, s::Items steps) {
    y.select(dowod);
    host.expect({s::window("TODowRRH", std::move(steps))});
    auto w = ui::create<TODowRRH>();
    host.showModal(*w);
  }
  // The posting lines of a document as the file holds them, "LP|KONTO1|KONTO2|KWOTA|OPIS" in LP order.
  std::vector<std::string> stored(const std::string& dowod) {
    return y.storedRows("Notyqj.db",
                        "SELECT LP, IFNULL(KONTO1,''), IFNULL(KONTO2,''), KWOTA, IFNULL(OPIS,'') FROM "
                        "Notyqj WHERE DOWOD = '" +
                            dowod + "' ORDER BY LP, IDNOTY");
  }
  std::string name(const std::string& symbol) {
    db::Dataset& k = y.dm().cdsKontaT;
    return k.locate("SYMBOL", db::Value(symbol)) ? k.field("NAZWA").asString() : "(none)";
  }
  void link(int nrtrans) {
    db::Dataset& l = y.dm().cdsNotyT;
    l.edit();
    l.setField("NRTRANS", db::Value(nrtrans));
    l.post();
  }

  JournalYear y;
  uitest::CheckedScriptHost host;
  shell::CommandTableScope commands;
};

TEST_F(OpeningBalanceImport, TheFileOfThePreviousYearIsSoughtAndAMissingEmptyOrForeignFileDeletesNothing) {
  // The opening-balance document of the year set-up, dated on in the year: the file is still 2018's.
  y.addLine(BO, "130-01", "", 10.00, "STARY ZAPIS");
  y.applyAll();
  y.dm().cdsNotyRejT.locate("DOWOD", db::Value(BO));
  y.dm().cdsNotyRejT.edit();
  y.dm().cdsNotyRejT.setField("DATAD", "2019-03-15");
  y.dm().cdsNotyRejT.post();
  y.applyAll();
  const std::string file = closingFile();
  EXPECT_EQ(ClosingBalanceFileName(qj.CompanyFolder, 2019), file);
  play(BO, {s::visible("ImportBZ"), s::check("ImportBZ", "&ImportBZ"),
            step("the hint",
                 [](TODowRRH& w) {
                   return w.ImportBZ->toolTip().toStdString() ==
                                  "Importuj bilans zamknięcia utworzony w grudniu poprzedniego roku"
                              ? ""
                              : "hint " + w.ImportBZ->toolTip().toStdString();
                 }),
            s::click("ImportBZ"),
            s::warning("Uwaga !", "Brak zbioru : " + file +
                                      "\r\r- wczytaj dane z poprzedniego roku za miesiąc grudzień\r- uruchom "
                                      "procedurę : grupa C -> Narzędzia -> Zamknij rok-utwórz bilans zamknięcia roku "
                                      "za m-c grudzień"),
            s::focused("gvNoty"),
            step("an empty packet",
                 [file](TODowRRH&) {
                   writeClosingBalance(file, {});
                   return std::string();
                 }),
            s::click("ImportBZ"), s::info("Uwaga !", "Brak danych do importu"),
            step("a packet of other fields",
                 [file](TODowRRH&) {
                   db::PacketWriter out(file, {db::str("SYMBOL", 20), db::flt("KWOTA")});
                   out.writeRow({db::Value("130-01"), db::Value(5.0)});
                   out.finish();
                   return std::string();
                 }),
            s::click("ImportBZ"), s::info("Uwaga !", "Brak danych do importu"),
            step("a file that is no data packet",
                 [file](TODowRRH&) {
                   std::ofstream(file) << "Konto;Liczba3;Liczba4\n100-01;5;0\n";
                   return std::string();
                 }),
            s::click("ImportBZ"),
            s::containing(s::warning("Uwaga !", "Zbiór nie zawiera bilansu zamknięcia poprzedniego roku.")),
            step("cdsBZ closed", [](TODowRRH& w) { return w.cdsBZ.isOpen() ? "cdsBZ open" : ""; }), leave()});
  // Two lines: the empty one of the set-up and the old one, untouched.
  EXPECT_EQ(stored(BO), (std::vector<std::string>{"1|||0.0|", "2|130-01||10.0|STARY ZAPIS"}));
}

TEST_F(OpeningBalanceImport, TheEmptyLineOfANewDocumentIsReplacedWithoutAQuestion) {
  writeClosingBalance(closingFile(), {{"130-01", 100, 0}});
  play(BO, {s::click("ImportBZ"), shows(OpeningBalanceImportInfo()),
            s::check("PanelWN", FormatAmountGrouped(100) + " "), leave()});
  EXPECT_EQ(stored(BO), (std::vector<std::string>{"1|130-01||100.0|BO - " + name("130-01")}));
}

TEST_F(OpeningBalanceImport, ALineWithAnEntryIsAskedAboutAndNoImportsNothing) {
  y.select(BO);
  db::Dataset& lines = y.dm().cdsNotyT;
  EXPECT_FALSE(DocumentHasEntries(lines)) << "the set-up's empty line holds nothing";
  y.addLine(BO, "", "", 0.01, "");
  EXPECT_TRUE(DocumentHasEntries(lines)) << "an amount alone is an entry";
  y.applyAll();
  writeClosingBalance(closingFile(), {{"130-01", 100, 0}});
  play(BO, {s::click("ImportBZ"), replaceLines(false), s::check("PanelWN", FormatAmountGrouped(0) + " "), leave()});
  EXPECT_EQ(stored(BO), (std::vector<std::string>{"1|||0.0|", "2|||0.01|"}));
}

TEST_F(OpeningBalanceImport, OneLinePerRecordOnItsSideToTheCentNamedAfterItsAccountAndTheBalancesWaitForTheClose) {
  y.setAccount("130-01", 500.00, 0);
  y.setAccount("201-01", 0, 80.00);
  y.setAccount("800-01", 0, 0);
  y.applyAll();
  // An analytic symbol longer than 14 characters comes whole; a lower-case symbol finds its account.
  const std::string longSymbol = "202-01-01-KOWALSKI";
  writeClosingBalance(
      closingFile(),
      {{"201-01", 0, 0.125}, {"130-01", 1500.50, 20.00}, {longSymbol, 0, 99.99}, {"", 5, 0}, {"800-01", 0, 1400.38}});
  const Notice missing = MissingAccountWarning(longSymbol);
  play(BO, {s::click("ImportBZ"), shows(OpeningBalanceImportInfo()), shows(missing),
            s::check("PanelWN", FormatAmountGrouped(1500.50) + " "),
            s::check("PanelMA", FormatAmountGrouped(1500.50) + " "),
            step("balances untouched while open",
                 [](TODowRRH&) {
                   db::Dataset& k = DM->cdsKontaT;
                   k.locate("SYMBOL", db::Value("130-01"));
                   const double wn = k.field("STANWN").asFloat();
                   k.locate("SYMBOL", db::Value("201-01"));
                   const double ma = k.field("STANMA").asFloat();
                   return wn == 500.00 && ma == 80.00
                              ? ""
                              : "balances moved: " + std::to_string(wn) + " " + std::to_string(ma);
                 }),
            step("counters",
                 [](TODowRRH&) { return qj.LastLineNo == 4 ? "" : "LastLineNo " + std::to_string(qj.LastLineNo); }),
            s::focused("gvNoty"), s::click("ZapisDow")});
  // The lines were written by the import itself, the balances only by the close.
  EXPECT_EQ(stored(BO), (std::vector<std::string>{"1||201-01|0.13|BO - " + name("201-01"),
                                                  "2|130-01||1500.5|BO - " + name("130-01"),
                                                  "3||" + longSymbol + "|99.99|BO - (?) brak konta : " + longSymbol,
                                                  "4||800-01|1400.38|BO - " + name("800-01")}));
  EXPECT_EQ(y.balance("130-01"), "2000.5|0.0");
  EXPECT_EQ(y.balance("201-01"), "0.0|80.13");
  EXPECT_EQ(y.stored("Kontaqj.db",
                     "SELECT NAZWA, STANWN, STANMA, OSTDOW, GRP FROM Kontaqj WHERE SYMBOL = '" + longSymbol + "'"),
            "(2) z BO|0.0|99.99|" + std::string(BO) + "|00");
}

TEST_F(OpeningBalanceImport, LinesInTheSettlementsAreReportedOneByOneAndDeletedAllTheSame) {
  y.addLine(BO, "130-01", "", 10.00, "BEZ ROZRACHUNKU");
  y.addLine(BO, "200-01", "", 20.00, "NIEROZLICZONY");  // an unsettled entry of the settlements
  link(0);
  y.addLine(BO, "", "201-01", 30.00, "W TRANSAKCJI");
  link(7);
  y.addLine(BO, "", "201-02", 40.00, "POZA");
  link(-1);
  y.applyAll();
  writeClosingBalance(closingFile(), {{"130-01", 10, 0}});
  const Notice info = DeletedLineInSettlementsInfo();
  play(BO, {s::click("ImportBZ"), replaceLines(true), shows(info), shows(info), shows(OpeningBalanceImportInfo()),
            s::check("PanelWN", FormatAmountGrouped(10) + " "), leave()});
  EXPECT_EQ(stored(BO), (std::vector<std::string>{"1|130-01||10.0|BO - " + name("130-01")}));
}

// A long import replacing many lines: the deletions and the new lines stay pending until the window writes them,
// then reach the file in one write with the totals they move.
TEST_F(OpeningBalanceImport, SeventyRecordsAreKeptPendingUntilTheDocumentIsWritten) {
  y.select(BO);
  db::Dataset& lines = y.dm().cdsNotyT;
  for (int k = 0; k < 40; ++k) y.addLine(BO, "130-01", "", 1);
  y.applyAll();
  EXPECT_EQ(DeleteDocumentLines(lines, [](const Notice&) {}), 41);
  EXPECT_EQ(stored(BO).size(), 41u);

  std::vector<Record> records;
  for (int k = 1; k <= 70; ++k) records.push_back({"130-" + std::to_string(100 + k), static_cast<double>(k), 0});
  const std::string file = closingFile();
  writeClosingBalance(file, records);
  db::Dataset bz;
  OpenClosingBalance(bz, file);
  int lastLineNo = 0, postingId = 1000, warnings = 0;
  EXPECT_EQ(ImportClosingBalanceLines(bz, lines, y.dm().cdsKontaT, {BO, "2019-01-01"}, lastLineNo, postingId,
                                      [&](const Notice&) { ++warnings; }),
            70);
  EXPECT_EQ(lastLineNo, 70);
  EXPECT_EQ(postingId, 1070);
  EXPECT_EQ(warnings, 70);  // none of the accounts is in the chart
  EXPECT_EQ(stored(BO).size(), 41u);
  lines.applyUpdates(0);
  const auto rows = stored(BO);
  ASSERT_EQ(rows.size(), 70u);
  EXPECT_EQ(rows.front(), "1|130-101||1.0|BO - (?) brak konta : 130-101");
  EXPECT_EQ(rows.back(), "70|130-170||70.0|BO - (?) brak konta : 130-170");
}

// The same through the window: one write takes the old lines away and brings the new ones, with the totals.
TEST_F(OpeningBalanceImport, SeventyRecordsThroughTheWindowAreWrittenInOneWrite) {
  std::vector<Record> records;
  for (int k = 1; k <= 70; ++k) records.push_back({"130-01", 1, 0});
  writeClosingBalance(closingFile(), records);
  std::vector<int> writes;
  db::faults::setApplyHook([&writes](int rows) {
    if (rows == 1) writes.push_back(0);
    writes.back() = rows;
  });
  play(BO, {s::click("ImportBZ"), shows(OpeningBalanceImportInfo()),
            step("LastLineNo", [](TODowRRH&) { return qj.LastLineNo == 70 ? "" : std::to_string(qj.LastLineNo); }),
            step("Totals",
                 [this](TODowRRH&) {
                   // While the window is open the file's totals are already the sums of the file's lines.
                   const std::string b = y.balance("130-01");
                   return b == "70.0|0.0" ? "" : b;
                 }),
            leave()});
  db::faults::setApplyHook({});
  // The set-up's empty line deleted and the 70 lines added (71 rows), then the total of 130-01 (one row); then
  // the close.
  ASSERT_GE(writes.size(), 1u);
  EXPECT_EQ(writes.front(), 72);
  const auto rows = stored(BO);
  ASSERT_EQ(rows.size(), 70u);
  EXPECT_EQ(rows.front(), "1|130-01||1.0|BO - " + name("130-01"));
  EXPECT_EQ(rows.back(), "70|130-01||1.0|BO - " + name("130-01"));
  EXPECT_EQ(y.balance("130-01"), "70.0|0.0");
}

// The bank, exchange-difference and cash documents open their import window, which adds lines to the document;
// the totals follow. Without the import folder the button does nothing.
TEST_F(OpeningBalanceImport, TheStatementDocumentsCallTheirImportAndTheTotalsFollow) {
  struct Case {
    const char* dowod;
    const char* caption;
    shell::Entry<> entry;
  };
  const Case cases[] = {{"30-06-00001-BAN", "&Import Bank", cmd::ShowTBankImpO},
                        {"40-06-00001-NBP", "&Import NBP", cmd::ShowTNbpO},
                        {"60-06-00001-KSA", "&Import Kasa", cmd::ShowTKasaImpO}};
  double onBooks = 0;  // the running totals of 130-01 (Wn) and 100-01 (Ma): the sums of the lines
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dowod);
    y.addHeader({{"DOWOD", c.dowod}, {"DATAD", "2019-06-10"}, {"TEKST", "WYCIĄG"}});
    y.addLine(c.dowod, "130-01", "100-01", 10.00, "PIERWSZY");
    onBooks += 10.00;
    y.setAccount("130-01", onBooks, 0);
    y.setAccount("100-01", 0, onBooks);
    y.applyAll();
    std::vector<std::string> calls;
    shell::clearCommands();
    // Unregistered: nothing happens.
    play(c.dowod, {s::check("ImportBZ", c.caption), s::click("ImportBZ"),
                   s::check("PanelWN", FormatAmountGrouped(10) + " "), s::focused("gvNoty"), leave()});
    // Left without its close, the window kept the document's lines off the chart in memory only: the chart is
    // read again from its file, as the next start reads it.
    y.dm().cdsKontaT.close();
    y.dm().cdsKontaT.open();
    qj.PostingIdCounter += 1000;  // the stand-in's lines stay apart from the test's own
    shell::registerCommand(c.entry, [&calls](QWidget* owner) {
      calls.push_back(owner ? owner->objectName().toStdString() : "no owner");
      db::Dataset& l = DM->cdsNotyT;
      ++qj.PostingIdCounter;
      ++qj.LastLineNo;
      l.append();
      l.setField("IDNOTY", qj.PostingIdCounter);
      l.setField("DOWOD", qj.DocNumber);
      l.setField("DATA", qj.DocDate);
      l.setField("LP", qj.LastLineNo);
      l.setField("KONTO1", "130-01");
      l.setField("KONTO2", "100-01");
      l.setField("KWOTA", 25.50);
      l.setField("OPIS", "Z WYCIĄGU");
      l.post();
    });
    play(c.dowod, {s::click("ImportBZ"), s::check("PanelWN", FormatAmountGrouped(35.50) + " "),
                   s::check("PanelSUM", FormatAmountGrouped(35.50) + " "), s::enabled("LabEdycja"),
                   s::focused("gvNoty"), s::click("ZapisDow")});
    EXPECT_EQ(calls, (std::vector<std::string>{"TODowRRH"}));
    EXPECT_EQ(stored(c.dowod),
              (std::vector<std::string>{"1|130-01|100-01|10.0|PIERWSZY", "2|130-01|100-01|25.5|Z WYCIĄGU"}));
    onBooks += 25.50;
    EXPECT_EQ(y.balance("130-01"), text::strFixed(onBooks, 0, 1) + "|0.0");
  }
}

// The largest balances come to the grosz: 9 999 999 999 999,97, whose nearest double times 100 is no whole
// number, is 999 999 999 999 997 grosze on its line, as the books read a stored amount (Money::ofAmount), and
// so are the largest amount the books hold and a half grosz rounded away from zero.
TEST(ClosingBalanceLines, TheLargestAmountsComeWholeToTheGrosz) {
  TempFolder dir;
  const std::string path = dir.file("BZ_2018.XML");
  writeClosingBalance(path, {{"130-01", 9'999'999'999'999.97, 0},
                             {"201-01", 0, 70'000'000'000'000.00},
                             {"202-01", -9'999'999'999'999.97, 0},
                             {"100-01", 0, 0.125}});
  db::Dataset bz, lines, chart;
  OpenClosingBalance(bz, path);
  lines.setFields(qjTables::Notyqj().fields);
  lines.createDataSet();
  chart.setFields(qjTables::Kontaqj().fields);
  chart.createDataSet();
  int lastLineNo = 0, postingId = 0;
  ASSERT_EQ(ImportClosingBalanceLines(bz, lines, chart, {BO, "2019-01-01"}, lastLineNo, postingId, [](const Notice&) {}),
            4);
  std::vector<long long> grosze;
  for (lines.first(); !lines.eof(); lines.next()) {
    const double kwota = lines.field("KWOTA").asFloat();
    EXPECT_EQ(Money::ofAmount(kwota).amount(), kwota);
    grosze.push_back(Money::ofAmount(kwota).grosze());
  }
  EXPECT_EQ(grosze, (std::vector<long long>{999'999'999'999'997, 7'000'000'000'000'000, -999'999'999'999'997, 13}));
}

}  // namespace
