// The statement staging windows on real widgets over a real year: the open document's lines in the data module's
// cdsNotyT as the document window leaves them, the lists as real table files of the company folder, the user
// played by the scripted host. What the windows leave is read from cdsNotyT, the program-wide counters and the
// list files (through SQLite, which also checks every table file at the end).
#include <gtest/gtest.h>

#include <filesystem>

#include "CheckedScriptHost.h"
#include "JournalYear.h"
#include "PlainNumbers.h"
#include "TBankImpO.h"
#include "TKasaImpO.h"
#include "TNbpO.h"
#include "WidgetTestApp.h"
#include "BankConversion.h"
#include "db/faults.h"
#include "db/tablebuild.h"
#include "dbtest.h"
#include "qjTyp.h"
#include "sys/environment.h"
#include "sys/files.h"
#include "text/encoding.h"

namespace {

namespace fs = std::filesystem;
namespace s = ui::script;
namespace stagingTexts = imports::StagingTexts;
using db::Value;
using StatementStagingWindowsRows = std::vector<std::string>;

constexpr const char* StatementStagingWindowsCaution = "Uwaga !";

// Each test builds its document first, then a list or an import file, and only then plays a
// window, because the window finds the program-wide state (`qj`, cdsNotyT) and the list file
// already in place. The destructor body runs before the members are destroyed, so the table files
// are checked while `year` and `host` still exist.
class StatementStaging : public testing::Test {
 protected:
  // `year` and `host` are constructed before this body runs, so the prefixes set here are the ones
  // in force when a test starts. The import files below write amounts with the comma set here as
  // decimal separator, such as 45,50.
  StatementStaging() {
    uitest::ensureApplication();
    sys::setLocale(sys::Locale{"%Y-%m-%d", ','});
    qj.CashAccountPrefix = "100";
    qj.BankAccountPrefix = "130";
  }

  // The loop picks entries by extension alone, so a folder named like a table would be checked as
  // one too; a test that makes such a folder has to remove it before it ends. EXPECT rather than
  // ASSERT lets the loop go on to the remaining tables after a failure.
  ~StatementStaging() override {
    sys::resetLocale();
    for (const auto& e : fs::directory_iterator(qj.CompanyFolder))
      if (e.path().extension() == ".db") {
        EXPECT_EQ(dbtest::integrity(e.path().string()), "ok") << e.path();
      }
  }

  // A document of the year with its lines (KONTO1, KONTO2, KWOTA; LP 1, 2 ...), open as the document window has
  // it: its lines in cdsNotyT with the first current, DocNumber, DocDate, DocGroup and LastLineNo set.
  struct Line {
    // The two sides of the line: an item's WNPrzychod account goes to KONTO1 and its MARozchod
    // account to KONTO2. Two empty accounts with amount 0 make the empty line that an import fills
    // before it appends.
    const char* konto1;
    const char* konto2;
    double kwota;
  };
  // The header goes in before its lines. LP and DATA are written in a second step on the current
  // record, so this relies on addLine leaving cdsNotyT on the line it has just added. The first
  // line gets an empty description and later ones ISTNIEJĄCA, as `lp` is still 0 when the first is
  // added.
  void document(const std::string& dowod, const std::string& date, const std::vector<Line>& lines) {
    year.addHeader({{"DOWOD", Value(dowod)}, {"DATAD", Value(date)}, {"TEKST", Value("WYCIĄG")}});
    int lp = 0;
    for (const Line& l : lines) {
      year.addLine(dowod, l.konto1, l.konto2, l.kwota, lp == 0 ? "" : "ISTNIEJĄCA");
      db::Dataset& ds = year.dm().cdsNotyT;
      ds.edit();
      ds.setField("LP", Value(++lp));
      ds.setField("DATA", Value(date));
      ds.post();
    }
    year.select(dowod);
    // The number of the last line, from which an import goes on counting: with one line it is 1,
    // so the next appended line gets LP 2.
    qj.LastLineNo = lp;
    year.dm().cdsNotyT.first();
  }
  // The open document's lines: IDNOTY|LP|DATA|KONTO1|KONTO2|KWOTA|OPIS.
  StatementStagingWindowsRows documentLines() {
    // Walks the live dataset and leaves it at its end, so the current line set by document() is
    // lost after a call. IDNOTY comes first so that a test can cut it off at the first separator
    // when the number does not matter.
    db::Dataset& ds = year.dm().cdsNotyT;
    StatementStagingWindowsRows out;
    for (ds.first(); !ds.eof(); ds.next())
      out.push_back(ds.field("IDNOTY").asString() + "|" + ds.field("LP").asString() + "|" +
                    ds.field("DATA").asString() + "|" + ds.field("KONTO1").asString() + "|" +
                    ds.field("KONTO2").asString() + "|" + testnum::generalText(ds.field("KWOTA").asFloat(), 15) + "|" +
                    ds.field("OPIS").asString());
    return out;
  }

  // The content is written here as UTF-8 and converted, because the import files are in code page
  // 1250. The folder is the one the windows' file dialog is expected to open in.
  std::string file(const std::string& name, const std::string& content) {
    const std::string path = qj.DataRoot + "-PARAM-/" + name;
    sys::writeFileBytes(path, text::toCp1250(content));
    return path;
  }
  // Reads the stored table and not the window's dataset, so it shows what would be found at the
  // next opening. Rows come in ID order with the columns joined by a bar and a missing value shown
  // as NULL.
  static StatementStagingWindowsRows list(const char* file, const std::string& columns) {
    return dbtest::rows(qj.CompanyFolder + "/" + file,
                        "SELECT " + columns + " FROM " + db::tableNameOf(file) + " ORDER BY ID");
  }

  // The bank list as the conversion exports it; `marked` items have Wyb 1.
  void bankList(const std::vector<imports::StatementItem>& items) {
    // IDs follow the position in the vector, starting at 1, so the third item is ID 3 in the
    // expected rows. An empty result from commit means success. The list has to be written before
    // play(), since the window opens the file that is there.
    const db::TableDef layout = imports::StagingTableLayout();
    db::TableBuild build(qj.CompanyFolder, layout);
    int id = 0;
    for (const imports::StatementItem& item : items) {
      std::vector<Value> row = imports::ItemRow(++id, item, layout);
      (void)build.appendRow(row);
    }
    EXPECT_TRUE(build.commit().empty());
  }

  // Returns how the window closed. A window may already cancel itself while it is being created,
  // for instance when its list cannot be made; it is then not shown, and the cancel result is
  // returned as it is.
  template <class Window>
  int play(s::Items steps) {
    // The script is queued before the window is created, because creation can already show a
    // message that the host has to answer.
    host.expect({s::window(imports::Variant(kindOf<Window>()).formName, std::move(steps))});
    auto w = ui::create<Window>();
    int result = w->modalResult();
    if (result != ui::mrCancel) result = host.showModal(*w);
    return result;
  }
  template <class Window>
  static imports::StagingKind kindOf() {
    // Whatever is neither the bank nor the cash window counts as Exchange, which suits TNbpO. A
    // further window type needs its own branch, or it would be expected under the exchange
    // window's form name.
    if constexpr (std::is_same_v<Window, TBankImpO>) return imports::StagingKind::Bank;
    else if constexpr (std::is_same_v<Window, TKasaImpO>) return imports::StagingKind::Cash;
    else return imports::StagingKind::Exchange;
  }

  // A run step reports success with an empty string and failure with the text to show; the other
  // run steps of these tests follow the same rule. The comparison is exact, and the cash caption
  // ends in a space where the bank caption does not.
  static s::Item selectAllCaption(const std::string& caption) {
    return s::run("the select-all caption", [caption](QDialog& d) {
      const std::string shown = static_cast<StagingListForm&>(d).cxCheckBox1->text().toStdString();
      return shown == caption ? std::string() : "the select-all box reads " + s::quoted(shown);
    });
  }
  // Both dates are given as the question shows them, year first, whatever form the file used:
  // 30-03-2019 in a cash file is asked about as 2019-03-30.
  static s::Item differentDates(const std::string& item, const std::string& doc, bool yes) {
    return s::ask(ui::Icon::Warning, stagingTexts::DifferentDatesCaption,
                  stagingTexts::DifferentDatesQuestion(item, doc), yes);
  }

  JournalYear year;
  uitest::CheckedScriptHost host;
};

// Five lines that give three items. The blank line and the line without a separator give none, yet
// KW2 on the fifth line gets ID 4, so one of the two still uses up a number; the expected IDs are
// therefore 1, 2 and 4.
const std::string CashFile =
    "KP1;31-03-2019;Wpłata utargu;100;kasa;\r\n"
    "KW1;31-03-2019;Zakup znaczków;45,50;poczta;\r\n"
    "\r\n"
    "BEZ SEPARATORA\r\n"
    "KW2;31-03-2019;Zwrot zaliczki;-20;;\r\n";

TEST_F(StatementStaging, CashItemsFillTheEmptyFirstLineThenAppendAndLeaveTheList) {
  document("60-03-00001", "2019-03-31", {{"", "", 0}});
  // Read after document() has made its line, so it counts that line too. The filled first line
  // also gets a new number: idBefore + 1 on LP 1, then idBefore + 2 on the appended LP 2.
  const int idBefore = qj.PostingIdCounter;
  const std::string path = file("KASA_KP_KW_IMP.CSV", CashFile);
  EXPECT_EQ(play<TKasaImpO>(
                {s::caption("Import KASA"), s::disabled("cxOKBtn"), s::disabled("UsunPozBut"), s::focused("CancelBtn"),
                 s::check("ZrobImportBtn", "&Czytaj KP/KW"), selectAllCaption("Zaznacz   &Wszystko "),
                 s::check("cxCheckBox1", "0"), s::click("ZrobImportBtn"), s::openFile(path), s::enabled("cxOKBtn"),
                 s::focused("cxGridKontaPrTView"),
                 // Opened on the last item: up one, marked and on to the next, marked.
                 s::keys("cxGridKontaPrTView", "{Up}{Ctrl+Space}{Space}"), s::keys("cxGridKontaPrTView", "{Enter}"),
                 // Enter leaves the window open while items remain.
                 s::enabled("cxOKBtn"), s::check("cxCheckBox1", "0"), s::click("CancelBtn")}),
            ui::mrCancel);
  const auto& request = host.fileRequests().back();
  EXPECT_EQ(request.fileName, "*_KP_KW_IMP.CSV");
  EXPECT_EQ(request.filter, "Nazwa pliku|*_KP_KW_IMP.csv");
  EXPECT_EQ(request.defaultExtension, "csv");
  EXPECT_TRUE(request.mustExist);
  EXPECT_EQ(request.folder, qj.DataRoot + "-PARAM-");
  const std::string first = std::to_string(idBefore + 1), second = std::to_string(idBefore + 2);
  // The cash account 100- of the items becomes 100-01, the only posting account under it in the chart.
  EXPECT_EQ(documentLines(), (StatementStagingWindowsRows{first + "|1|2019-03-31||100-01|45.5|KW1 / ZAKUP ZNACZKÓW",
                                                          second + "|2|2019-03-31|100-01||20|KW2 / ZWROT ZALICZKI"}));
  // Two items but one new line: the first item took over LP 1, so the count goes from 1 to 2 and
  // not to 3.
  EXPECT_EQ(qj.LastLineNo, 2);
  EXPECT_EQ(qj.PostingIdCounter, idBefore + 2);
  // KP1 was not marked and stays. Its account is still 100- here, as the posting account is looked
  // up only for lines going into the document. The texts are stored in capitals, and the side
  // without an account is NULL.
  EXPECT_EQ(list("KasaImp60.db", "ID, Wyb, DokumentKPW, DataTr, Opis1, Kwota, Opis2, WNPrzychod, MARozchod"),
            StatementStagingWindowsRows{"1|0|KP1|31-03-2019|WPŁATA UTARGU|100.0|KASA|100-|NULL"});
}

// The only line already has accounts, so nothing is filled and the item is appended as LP 2. The
// list opens on its last item, so the space marks NBP2. The button closes the window with OK
// although NBP1 is still on the list, unlike Enter in the cash test.
TEST_F(StatementStaging, TheButtonImportsIntoADocumentWithLinesAndClosesTheWindow) {
  document("40-03-00002", "2019-03-31", {{"130-05", "750-02", 3}});
  const std::string path =
      file("MARZEC_NBP_IMP.CSV", "NBP1;2019-03-31;Różnica EUR;-12,50;\r\nNBP2;2019-03-31;Różnica USD;7;\r\n");
  EXPECT_EQ(play<TNbpO>({s::caption("Import NBP - różnice kursowe"), s::click("ZrobImportBtn"), s::openFile(path),
                         s::keys("cxGridKontaPrTView", "{Space}"), s::click("cxOKBtn")}),
            ui::mrOk);
  EXPECT_EQ(host.fileRequests().back().fileName, "*_NBP_IMP.CSV");
  const StatementStagingWindowsRows lines = documentLines();
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[1].substr(lines[1].find('|')), "|2|2019-03-31|751-04|130-05|7|NBP2 / RÓŻNICA USD");
  // The sign of the amount picks the sides: -12,50 is kept as 12.5 with 130-05 on the WN side and
  // 750-02 on the MA side, while the positive 7 went in as 751-04 against 130-05.
  EXPECT_EQ(list("NBPimp40.db", "ID, Dokument, Kwota, WNPrzychod, MARozchod"),
            StatementStagingWindowsRows{"1|NBP1|12.5|130-05|750-02"});
}

// KP1 is declined and keeps its mark, KP2 is accepted and fills the empty line, and KP3 is
// appended, which makes two lines. The window still closes with OK although a declined item
// remains.
TEST_F(StatementStaging, EveryDifferingCashDateIsAskedAndADeclinedItemStaysMarked) {
  document("60-03-00001", "2019-03-31", {{"", "", 0}});
  const std::string path =
      file("KASA_KP_KW_IMP.CSV", "KP1;30-03-2019;A;1;\r\nKP2;2019-03-29;B;2;\r\nKP3;31-03-2019;C;3;\r\n");
  EXPECT_EQ(play<TKasaImpO>({s::click("ZrobImportBtn"), s::openFile(path), s::click("cxCheckBox1"),
                             s::check("cxCheckBox1", "1"), s::click("cxOKBtn"),
                             differentDates("2019-03-30", "2019-03-31", false),
                             // No follow-up question: the next differing date is asked about too.
                             differentDates("2019-03-29", "2019-03-31", true)}),
            ui::mrOk);
  // The item of the document's date is added without a question.
  EXPECT_EQ(documentLines().size(), 2U);
  EXPECT_EQ(list("KasaImp60.db", "ID, Wyb"), StatementStagingWindowsRows{"1|1"});
}

TEST_F(StatementStaging, BankDatesWithTheFollowUpQuestionForOneRun) {
  document("30-03-00001", "2019-03-15", {{"", "", 0}});
  imports::StatementItem item;
  item.wyb = 1;
  item.kwota = 10;
  item.wnPrzychod = "130-";
  item.maRozchod = "200-ALFA";
  std::vector<imports::StatementItem> items;
  // One item is reused with only the date changed. The date is repeated in the description because
  // the document's lines carry the document's own date, so the description is what tells the items
  // apart afterwards.
  for (const char* date : {"15.03.2019", "2019-3-15", "", "2019-03-16", "16-03-2019"}) {
    item.dataTr = date;
    item.opis1 = std::string("WPŁATA ") + date;
    items.push_back(item);
  }
  // Unmarked, so the first run passes over it; being the one item left, it keeps the window open
  // after Enter and is there for the second run.
  items[1].wyb = 0;
  bankList(items);
  EXPECT_EQ(play<TBankImpO>({s::caption("Import BANK"), selectAllCaption("Zaznacz   &Wszystko"),
                             s::keys("cxGridKontaPrTView", "{Enter}"),
                             // 15.03.2019 is the document's date; the missing date takes it after the warning.
                             s::warning(stagingTexts::MissingDateCaption, stagingTexts::MissingDate("2019-03-15")),
                             differentDates("2019-03-16", "2019-03-15", true),
                             s::ask(ui::Icon::Warning, stagingTexts::DifferentDatesCaption,
                                    stagingTexts::KeepCheckingQuestion("2019-03-15"), false),
                             // No: 16-03-2019 goes in without a question.
                             s::focused("cxGridKontaPrTView"),
                             // The next run asks again: 2019-3-15 (nine characters) is compared as no date.
                             s::run("mark the second item",
                                    [](QDialog& d) {
                                      auto& w = static_cast<TBankImpO&>(d);
                                      w.ListT.first();
                                      // The button turns the mark of the current item round: here
                                      // it marks an unmarked item, while in the marking test below
                                      // it unmarks a marked one.
                                      w.OdznaczBtnClick();
                                      return std::string();
                                    }),
                             s::click("cxOKBtn"), differentDates("", "2019-03-15", true),
                             s::ask(ui::Icon::Warning, stagingTexts::DifferentDatesCaption,
                                    stagingTexts::KeepCheckingQuestion("2019-03-15"), true)}),
            ui::mrOk);
  const StatementStagingWindowsRows lines = documentLines();
  ASSERT_EQ(lines.size(), 5U);
  // Every line carries the document's date, whatever its item's date.
  for (const std::string& l : lines) EXPECT_NE(l.find("|2019-03-15|130-|200-ALFA|10|"), std::string::npos) << l;
  // The first item filled the empty line. The second item of the list comes last, as it was handed
  // over only in the second run.
  EXPECT_NE(lines[0].find("WPŁATA 15.03.2019"), std::string::npos);
  EXPECT_NE(lines[4].find("WPŁATA 2019-3-15"), std::string::npos);
  EXPECT_TRUE(list("BankImp30.db", "ID").empty());
}

// Neither item is marked at first, so the delete question is answered with yes and still ends in
// the warning that nothing was deleted. The space then marks the last item, ID 2, which Enter
// hands over, leaving ID 1.
TEST_F(StatementStaging, BankDescriptionCutToEightyCharactersAndNothingMarkedNothingDeleted) {
  document("30-03-00001", "2019-03-15", {{"130-", "201-X", 5}});
  imports::StatementItem item;
  item.dataTr = "2019-03-15";
  item.kwota = 1;
  item.opis1 = std::string(60, 'A');
  item.opis2 = "ŻÓŁW";
  item.opis3 = std::string(40, 'C');
  bankList({item, item});
  EXPECT_EQ(
      play<TBankImpO>({s::click("UsunPozBut"),
                       s::ask(ui::Icon::Warning, StatementStagingWindowsCaution, stagingTexts::DeleteQuestion, true),
                       s::warning(stagingTexts::NothingDeletedCaption, stagingTexts::NothingDeleted),
                       s::keys("cxGridKontaPrTView", "{Space}"), s::keys("cxGridKontaPrTView", "{Enter}"),
                       s::click("CancelBtn")}),
      ui::mrCancel);
  const StatementStagingWindowsRows lines = documentLines();
  ASSERT_EQ(lines.size(), 2U);
  // The parts are joined by spaces and cut at 80: 60 + 1 + 4 + 1 leaves 14 of the 40 letters C.
  // The limit counts characters and not bytes, as ŻÓŁW takes seven bytes in UTF-8. The description
  // is the last field and holds no bar here, so rfind finds its start.
  EXPECT_EQ(lines[1].substr(lines[1].rfind('|') + 1), std::string(60, 'A') + " ŻÓŁW " + std::string(14, 'C'));
  EXPECT_EQ(list("BankImp30.db", "ID"), StatementStagingWindowsRows{"1"});
}

TEST_F(StatementStaging, MarkingDeletingAndTheSelectAllBoxTouchedOnlyByTheUser) {
  document("60-03-00001", "2019-03-31", {{"", "", 0}});
  const std::string path = file("KASA_KP_KW_IMP.CSV", CashFile);
  play<TKasaImpO>({s::click("ZrobImportBtn"), s::openFile(path),
                   // The box is ticked by program: nothing changes while the user has not touched it.
                   s::run("tick the box by program",
                          [](QDialog& d) {
                            auto& w = static_cast<TKasaImpO&>(d);
                            // Changes the box without a user's click. The step fails if that arms
                            // the select-all, and the next step checks that the items' marks have
                            // not changed either.
                            w.cxCheckBox1->setChecked(true);
                            return std::string(w.SelectAllArmed ? "armed" : "");
                          }),
                   s::run("no item marked",
                          [](QDialog& d) {
                            auto& w = static_cast<TKasaImpO&>(d);
                            return std::string(imports::MarkedIds(w.ListT).empty() ? "" : "marked by program");
                          }),
                   // The user's click unticks it: every item unmarked, then ticked: every item marked.
                   s::click("cxCheckBox1"), s::click("cxCheckBox1"),
                   s::run("all marked",
                          [](QDialog& d) {
                            auto& w = static_cast<TKasaImpO&>(d);
                            // Three is the number of items in CashFile. The two clicks are needed
                            // because the program left the box ticked: the first click unticks it
                            // and the second ticks it again.
                            return std::string(imports::MarkedIds(w.ListT).size() == 3 ? "" : "not all marked");
                          }),
                   // From the last item up one: unmarked and on to the previous, which the button unmarks.
                   s::keys("cxGridKontaPrTView", "{Up}{Shift+Space}"), s::click("OdznaczBtn"),
                   s::keys("cxGridKontaPrTView", "{Del}"),
                   s::ask(ui::Icon::Warning, StatementStagingWindowsCaution, stagingTexts::DeleteQuestion, false),
                   s::click("UsunPozBut"),
                   s::ask(ui::Icon::Warning, StatementStagingWindowsCaution, stagingTexts::DeleteQuestion, true),
                   s::focused("cxGridKontaPrTView"), s::click("cxOKBtn")});
  // Only KW2, ID 4, was still marked when the deletion was confirmed, so IDs 1 and 2 remain, both
  // unmarked. The final import then finds no marked item, and the document keeps its single line.
  EXPECT_EQ(list("KasaImp60.db", "ID, Wyb"), (StatementStagingWindowsRows{"1|0", "2|0"}));
  EXPECT_EQ(documentLines().size(), 1U);
}

// The bad file fails at its third line, after two good ones, so a list replaced item by item would
// show KP1 and KP2 of that file. The message gives the amount as 3 00, without the currency text.
TEST_F(StatementStaging, ABadAmountLeavesThePreviousListAndANewFileReplacesIt) {
  document("60-03-00001", "2019-03-31", {{"", "", 0}});
  const std::string good = file("A_KP_KW_IMP.CSV", CashFile);
  const std::string bad =
      file("B_KP_KW_IMP.CSV",
           "KP1;31-03-2019;A;1;\r\nKP2;31-03-2019;B;2;\r\nKP3;31-03-2019;C;3 00 zł;\r\nKP4;31-03-2019;D;4;\r\n"
           "KP5;31-03-2019;E;5;\r\n");
  play<TKasaImpO>(
      {s::click("ZrobImportBtn"), s::openFile(good), s::keys("cxGridKontaPrTView", "{Space}"),
       s::click("ZrobImportBtn"), s::openFile(bad),
       s::warning(StatementStagingWindowsCaution, "Plik : B_KP_KW_IMP.CSV\rWiersz : 3   Pole : Kwota\r\r" +
                                                      stagingTexts::BadAmount("3 00", text::AmountFault::NotANumber)),
       // A cancelled dialog reads nothing either.
       s::click("ZrobImportBtn"), s::openFile(std::nullopt), s::click("CancelBtn")});
  // The items of the first file with the mark set on KW2 before the second reading: neither the
  // failed file nor the cancelled dialog touched the list.
  EXPECT_EQ(list("KasaImp60.db", "ID, Wyb, DokumentKPW"),
            (StatementStagingWindowsRows{"1|0|KP1", "2|0|KW1", "4|1|KW2"}));
}

TEST_F(StatementStaging, AFailedListWriteTakesTheImportsLinesBack) {
  document("60-03-00001", "2019-03-31", {{"", "", 0}});
  const int idBefore = qj.PostingIdCounter;
  // Whole rows are kept, IDNOTY included, so the later comparison also shows that the filled first
  // line is empty again under its old number.
  const StatementStagingWindowsRows before = documentLines();
  const std::string path = file("KASA_KP_KW_IMP.CSV", CashFile);
  // Declared outside the script because one step sets it and a later one clears it. The fault
  // starts only after the list has been read and marked, so those writes succeed and the hand-over
  // is what fails.
  std::unique_ptr<db::faults::ScopedFault> fault;
  play<TKasaImpO>({s::click("ZrobImportBtn"), s::openFile(path), s::click("cxCheckBox1"),
                   s::run("the disk fills up",
                          [&fault](QDialog&) {
                            fault = std::make_unique<db::faults::ScopedFault>(0, db::faults::Fault::DiskFull);
                            return std::string();
                          }),
                   s::click("cxOKBtn"),
                   s::containing(s::warning(StatementStagingWindowsCaution, "Import do dowodu nie został wykonany")),
                   s::run("the disk has room again",
                          [&fault](QDialog&) {
                            // Ends the fault while the window is still open, so that closing it
                            // and the checks after it run with working writes.
                            fault.reset();
                            return std::string();
                          }),
                   s::enabled("cxOKBtn"), s::click("CancelBtn")});
  EXPECT_EQ(documentLines(), before);
  EXPECT_EQ(qj.LastLineNo, 1);
  EXPECT_EQ(qj.PostingIdCounter, idBefore);
  // All three items are back with their marks, so the same import could be started again without
  // marking anything.
  EXPECT_EQ(list("KasaImp60.db", "ID, Wyb"), (StatementStagingWindowsRows{"1|1", "2|1", "4|1"}));
}

// The refused item stands between two good ones, so the first has already been placed when the
// refusal comes and must be taken out again. Amount and date are the same in all three, which
// leaves the accounts 201-B and 200-A as the only cause.
TEST_F(StatementStaging, ALineTheDocumentRefusesTakesTheImportBack) {
  // Both sides of a line on settlement accounts: the document's lines refuse the second item.
  document("30-03-00001", "2019-03-15", {{"", "", 0}});
  imports::StatementItem ok, refused;
  ok.wyb = refused.wyb = 1;
  ok.dataTr = refused.dataTr = "2019-03-15";
  ok.kwota = refused.kwota = 1;
  ok.wnPrzychod = "130-";
  ok.maRozchod = "200-A";
  refused.wnPrzychod = "201-B";
  refused.maRozchod = "200-A";
  bankList({ok, refused, ok});
  const StatementStagingWindowsRows before = documentLines();
  play<TBankImpO>({s::click("cxOKBtn"),
                   s::containing(s::warning(StatementStagingWindowsCaution, "Import do dowodu nie został wykonany")),
                   s::click("CancelBtn")});
  EXPECT_EQ(documentLines(), before);
  EXPECT_EQ(list("BankImp30.db", "ID, Wyb"), (StatementStagingWindowsRows{"1|1", "2|1", "3|1"}));
}

// No bankList() call here: the window has to make the missing list itself, and the count of 0 at
// the end shows that the table exists and is empty.
TEST_F(StatementStaging, TheBankReadingOpensTheConverterAndReopensTheList) {
  document("30-03-00001", "2019-03-15", {{"", "", 0}});
  EXPECT_EQ(play<TBankImpO>({s::check("ZrobImportBtn", "&Czytaj Bank"), s::click("ZrobImportBtn"),
                             // No file chosen: the converter is not shown.
                             s::openFile(std::nullopt), s::focused("CancelBtn"), s::enabled("LayOdznacz"),
                             s::click("CancelBtn")}),
            ui::mrCancel);
  // The window's own layout when the list was missing.
  EXPECT_EQ(dbtest::rows(qj.CompanyFolder + "/BankImp30.db", "SELECT COUNT(*) FROM BankImp30"),
            StatementStagingWindowsRows{"0"});
}

TEST_F(StatementStaging, AListThatCannotBeMadeClosesTheWindow) {
  fs::create_directories(qj.CompanyFolder + "/KasaImp60.db");  // a folder where the file should be
  // play() is not used because the warning comes while the window is being created and no window
  // is shown after it. The result is already cancel straight after creation, which is the case
  // play() tests for.
  host.expect({s::containing(
      s::warning(StatementStagingWindowsCaution, "Problem podczas próby utworzenia zbioru : KasaImp60.db"))});
  auto w = ui::create<TKasaImpO>();
  EXPECT_EQ(w->modalResult(), ui::mrCancel);
  // Removed before the fixture's destructor runs, which would otherwise take the folder for a
  // table file because of its extension.
  fs::remove_all(qj.CompanyFolder + "/KasaImp60.db");
}

}  // namespace
