// The contractor register's history, backstage view, imports, exports and transfer hand-over on real widgets over
// two generated years (bench/yeargen: 2018 and the open 2019, with the snapshots of the last close): the
// turnover with and without a payables account, the entries report 212 across both years and the list 211 read
// back from PDF, the documents of the year with their footer sums, the pivot and its notice, the workbook
// exports read back by the export tests' reader, both imports, the transfer record and the VAT-status link. The
// analytics window, the transfer form, the CSV import and the main window's filter are stand-ins registered in
// the shell's command table; the scripted host plays the user.
#include <gtest/gtest.h>

#include <QStackedWidget>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CompanyYear.h"
#include "CompanyYearSetUp.h"
#include "PlainNumbers.h"
#include "ContractorHistory.h"
#include "PdfText.h"
#include "QJ_DM.h"
#include "QJ_FirmyRA.h"
#include "QJ_Linki.h"
#include "ShellEntryPoints.h"
#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "YearGenerator.h"
#include "db/packet.h"
#include "db/table.h"
#include "dbtest.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "readback.h"
#include "ui/backstage.h"
#include "ui/gridexport.h"
#include "ui/pivotgrid.h"
#include "ui/scripthost.h"
#include "WqryDaty.h"

namespace {

namespace fs = std::filesystem;
namespace s = ui::script;
using db::Value;
using QJFirmyRAHistoryRows = std::vector<std::string>;

const char* const Busy = "KL00001";  // a contractor with documents in both years

// Wraps a check on the open register as a script step. The function returns an empty string when
// all is well, or a short text saying what was wrong, which then surfaces through the host's
// finish(). The cast is to a reference, so a step that runs while some other dialog is on top
// throws std::bad_cast instead of reading a wrong object.
s::Item stepQJFirmyRAHistory(std::string what, std::function<std::string(TFirmyORAH&)> fn) {
  return s::run(std::move(what), [fn = std::move(fn)](QDialog& d) { return fn(dynamic_cast<TFirmyORAH&>(d)); });
}

// Answers the date dialog. The label is checked before the dates are typed, so when two date
// dialogs follow each other, as in the turnover, the script also proves which of them is open.
s::Item range(const std::string& label, const std::string& from, const std::string& to) {
  return s::window("TDataQueryDlgH",
                   {s::check("MsgLab", label), s::set("FromEdit", from), s::set("ToEdit", to), s::click("OkBtn")});
}

// Saves the previewed report as a PDF and leaves the preview. The file answer has to follow the
// click directly, because the click is what asks for the file name.
s::Item exportedQJFirmyRAHistory(const std::string& pdf) {
  return s::window("ReportPreview", {s::click("ExportPdfBtn"), s::saveFile(pdf), s::click("CloseBtn")});
}

// Joins the pages into one searchable text. Blanks are normalised, so wanted texts that may hold
// several blanks go through OneBlankBetweenWords too. The form feed after each page keeps a phrase
// from matching across a page break.
std::string QJFirmyRAHistoryPdfText(const std::string& pdf) {
  std::string all;
  for (const std::string& page : PdfPages(pdf)) all += OneBlankBetweenWords(page) + "\f";
  return all;
}

// Two fixed decimals, the same shape that printf('%.2f') gives in the SQL queries, so that sums
// can be compared as text.
std::string centsQJFirmyRAHistory(double x) { return testnum::fixedText(x, 2); }

// The full text of the message, with \r as its line break. The scripts expect this message each
// time the analysis tab is clicked, even when the pivot has no data.
const std::string PivotNotice =
    "Analiza pokazuje stan po ostatnim zamknięciu programu\ri nie obejmuje świeżo wprowadzonych zmian.\r\r"
    "Zignoruj komunikat - jeżeli nie było zmian.\rAby odświeżyć zapisy, zamknij program i uruchom ponownie.";

class ContractorHistoryWindow : public testing::Test {
 protected:
  // The order matters here: the program state is reset before the fields of qj are filled, the
  // years are generated before any table is opened, and the extra contractor is posted before the
  // data module loads its client datasets.
  ContractorHistoryWindow() {
    shell::registerEntry(cmd::AskDates, &AskDates);  // the date dialog, as the program has it
    uitest::ensureApplication();
    ResetProgramState();
    qj.DateYearFirst = true;
    yeargen::Options o;
    o.root = root.path();
    o.company = "FIRMA";
    // Two years from 2018 on give the folders 2018 and 2019, which the tests query separately
    // through sql().
    o.firstYear = 2018;
    o.years = 2;
    o.lines = 500;
    // Four contractors, of which the tests name the first, KL00001, and the last, KL00004.
    o.contractors = 4;
    o.snapshots = true;
    yeargen::generate(o);
    // Makes 2019 the open year. The lines below build paths from qj.DataRoot and YearFolderPath()
    // without setting them here, so this call has to stay ahead of them.
    testyear::NameCompanyYear(root.path(), "FIRMA", 2019, "12");
    qj.CompanyCaption = "FIRMA - TESTOWA";
    qj.SystemCaption = "QJP 1.0";
    // This name is looked for again in the PDF of report 212 and in the NAZWAU field of the
    // transfer record.
    qj.CompanyName1 = "Zakład Usług Księgowych";
    qj.CompanyAddress = "31-019 Kraków Floriańska 12";
    qj.CompanyCity = "Kraków";
    qj.CompanyBankAccount = "11 1010 0000 0000 0000 0000 0001";
    qj.PrintDate = "2020-01-10";
    // Comes back as NRMC = 12 in the transfer record.
    qj.CurrentMonth = 12;
    qj.PayablesPrefix = "201";
    qj.ReceivablesPrefix = "200";
    // Dokumenty receives the exports and -PARAM- the transfer record. A folder "Brak" is not
    // created, and the last export of ContractorExports counts on its absence to get the error
    // message.
    for (const char* folder : {"SYSTEM", "Dokumenty", "-PARAM-"}) fs::create_directories(qj.DataRoot + folder);
    // The year's post-code dictionary, empty.
    db::Table(YearFolderPath(), "Miastau.db").create(qjTables::Miastau());
    db::Table(YearFolderPath(), "Dopisz.db").create(qjTables::Dopisz());
    // A contractor without documents and without a payables account.
    {
      // KONTOFIRM is left unset, which is what sends the turnover of this contractor straight to
      // the entries. The address parts are all filled because the transfer test expects them
      // joined into one line: "00-950 Warszawa Długa 5 /12".
      db::Table t(YearFolderPath(), "Klienciqj.db");
      t.open("");
      t.append();
      t.setField("SYMBOLKL", Value("NOWY-"));
      t.setField("NAZWASKR", Value("NOWY KONTRAHENT"));
      t.setField("NAZWA1", Value("Nowy Kontrahent Sp. z o.o."));
      t.setField("KOD", Value("00-950"));
      t.setField("MIASTO", Value("Warszawa"));
      t.setField("ULICA", Value("Długa"));
      t.setField("NRDOM", Value("5"));
      t.setField("NRLOK", Value("12"));
      t.setField("PRZELRACH", Value("22 2020 0000 0000 0000 0000 0002"));
      t.post();
    }
    TDM& dm = *DM;
    // The folder must be set before OpenClient runs, since the client datasets are filled from
    // these tables. MiastauT and KontaT are only pointed at the year here and not opened.
    for (db::Table* t : {&dm.KlienciT, &dm.NotyRejT, &dm.MiastauT, &dm.KontaT}) SetTableFolder(*t, YearFolderPath());
    dm.OpenClient(dm.cdsKlienciT);
    dm.OpenClient(dm.cdsNotyRejT);

    // Logs the program-wide state as the analytics would find it, for example "analytics 150 auto
    // X..X 2019-01-01..2019-06-30" for an account X.
    shell::registerCommand(cmd::CreateTOAnalitH, [this](QWidget*) {
      calls.push_back("analytics " + std::to_string(qj.PrintCode) + " " + (qj.AnalyticsAutoRun ? "auto " : "") +
                      qj.AccountFrom + ".." + qj.AccountTo + " " + qj.DateFrom + ".." + qj.DateTo);
      // The flag is cleared after it has been logged. Clearing it first would lose the "auto" in
      // the entry, and leaving it set would fail the turnover test, which expects false
      // afterwards.
      qj.AnalyticsAutoRun = false;
    });
    // Whether the file exists is asked at the moment the form would open, so "with" in the log
    // proves that the record was written before the form and not after it.
    shell::registerCommand(cmd::ShowTOPrzelNewH, [this](QWidget*) {
      calls.push_back("transfer " + (fs::exists(ParDllPathHere()) ? std::string("with") : std::string("without")) +
                      " Par_dll.XML");
    });
    shell::registerCommand(cmd::RunTImpKontrahHO, [this](QWidget*) {
      calls.push_back("csv import");
      // The import closes the post-code dictionary, as the real one may.
      DM->MiastauT.close();
    });
    // Logs that the register asked for the main window's filter, and switches the dataset's filter
    // off in place of setting a month.
    shell::registerCommand(cmd::ApplyMonthFilter, [this](QWidget*) {
      calls.push_back("month filter");
      DM->cdsNotyRejT.setFiltered(false);
    });
  }

  // Runs after every test. The datasets and tables are closed first, then each .db file under the
  // root is checked for integrity. The folder still exists at this point because `root` is a
  // member and is destroyed after this body. Only EXPECT can be used here, as the fatal ASSERT
  // macros do not work in a destructor.
  ~ContractorHistoryWindow() override {
    TDM& dm = *DM;
    dm.cdsKlienciT.close();
    dm.cdsNotyRejT.close();
    for (db::Table* t : {&dm.KlienciT, &dm.NotyRejT, &dm.MiastauT, &dm.KontaT}) t->close();
    for (const auto& e : fs::recursive_directory_iterator(root.path()))
      if (e.path().extension() == ".db") {
        EXPECT_EQ(dbtest::integrity(e.path().string()), "ok") << e.path();
      }
  }

  // qj.DataRoot already ends with a separator, so names are appended directly. qj.CompanyFolder
  // does not, and sql() adds the slash itself.
  static std::string ParDllPathHere() { return qj.DataRoot + "-PARAM-/Par_dll.XML"; }

  // Plays `steps` in the register opened by F3 on `symbol`; "" when the script went as written.
  std::string play(const std::string& symbol, s::Items steps) {
    // The script expects one top window, the register, and the steps play inside it. The call that
    // shows the register returns once the steps have closed it, so a script has to end with a
    // closing step.
    ui::ScriptHost host({s::window("TFirmyORAH", std::move(steps))});
    ui::HostScope scope(host);
    qj.ContractorSymbol = symbol;
    qj.OpenMode = 0;
    ShowTFirmyORAH(nullptr);
    // The host is local to this method, so what it recorded is copied into the fixture for the
    // checks made after play().
    requests = host.fileRequests();
    shown = host.shown();
    return host.finish();
  }

  // Reads a year's register file directly, past the program's datasets. Each row comes back as one
  // string with its columns joined by "|".
  static QJFirmyRAHistoryRows sql(int year, const std::string& query) {
    return dbtest::rows(qj.CompanyFolder + "/" + std::to_string(year) + "/Rejestrqj.db", query);
  }
  std::string file(const std::string& name) const { return qj.DataRoot + "Dokumenty/" + name; }

  shell::CommandTableScope commands;
  DataModuleScope dataModule;
  TempFolder root;
  std::vector<std::string> calls;
  std::vector<ui::FileRequest> requests;
  std::vector<std::string> shown;
};

// ---- the turnover and the printouts --------------------------------------------------------------------------

TEST_F(ContractorHistoryWindow, TurnoverRunsTheAnalyticsOfThePayablesAccountThenTheEntriesAcrossYears) {
  // An empty account would make the program skip the analytics, so the ASSERT below stops the test
  // before the script could fail for a misleading reason.
  const std::string account =
      DM->cdsKlienciT.locate("SYMBOLKL", Value(Busy)) ? DM->cdsKlienciT.field("KONTOFIRM").asString() : std::string();
  ASSERT_FALSE(account.empty());
  // The same condition runs against both year files. The range crosses the year end, so the 2018
  // file contributes March to December and the 2019 file January and February. KSIEGN = 1 keeps to
  // booked documents, as the report does.
  const std::string where =
      "WHERE DSYMBOLKL = 'KL00001' AND KSIEGN = 1 AND DATAD BETWEEN '2018-03-01' AND "
      "'2019-02-28' ORDER BY DATAD, DOWOD";
  QJFirmyRAHistoryRows documents = sql(2018, "SELECT DOWOD FROM Rejestrqj " + where);
  const QJFirmyRAHistoryRows documents2019 = sql(2019, "SELECT DOWOD FROM Rejestrqj " + where);
  // Both lists must hold something: the loop over the documents would pass on an empty list, and
  // front() further down needs an element.
  ASSERT_FALSE(documents.empty());
  ASSERT_FALSE(documents2019.empty());
  documents.insert(documents.end(), documents2019.begin(), documents2019.end());
  const std::string pdf = root.file("212.pdf");
  // The two dialogs get different ranges on purpose of the check: the first must reach the
  // analytics and the second the report. The last steps verify that the grid has the focus again
  // and that the cursor still stands on the contractor, although the report has read two years.
  EXPECT_EQ(
      play(Busy, {s::command("BtnObroty"), range("ANALITYKA za okres Od ... Do ", "2019-01-01", "2019-06-30"),
                  range("ZAPISY dla kontrahenta : KL00001 za okres : ", "2018-03-01", "2019-02-28"),
                  exportedQJFirmyRAHistory(pdf), s::focused("gvKlienciView"),
                  s::run("on the contractor",
                         [](QDialog&) { return DM->cdsKlienciT.field("SYMBOLKL").asString() == Busy ? "" : "moved"; }),
                  s::command("BtnZamknij")}),
      "");
  EXPECT_EQ(calls, QJFirmyRAHistoryRows{"analytics 150 auto " + account + ".." + account + " 2019-01-01..2019-06-30"});
  EXPECT_FALSE(qj.AnalyticsAutoRun);
  const std::string text = QJFirmyRAHistoryPdfText(pdf);
  for (const std::string& want :
       {std::string("WDR : 212"), std::string("Wykaz dowodów zaksięgowanych w okresie od 2018-03-01 do 2019-02-28"),
        std::string("Zakład Usług Księgowych")})
    EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
  // Every document of both years, and none of another contractor; 2018 before 2019.
  for (const std::string& dowod : documents)
    EXPECT_NE(text.find(OneBlankBetweenWords(dowod)), std::string::npos) << dowod;
  // The 2019 documents were appended to `documents`, so its front is still the earliest one of
  // 2018.
  EXPECT_LT(text.find(OneBlankBetweenWords(documents.front())), text.find(OneBlankBetweenWords(documents2019.front())));
  // One document of another contractor, dated no later than the end of the range, is taken as the
  // sample that must be missing from the report.
  const QJFirmyRAHistoryRows others =
      sql(2019, "SELECT DOWOD FROM Rejestrqj WHERE DSYMBOLKL <> 'KL00001' AND DATAD <= '2019-02-28'");
  ASSERT_FALSE(others.empty());
  EXPECT_EQ(text.find(OneBlankBetweenWords(others.front())), std::string::npos);
}

// NOWY- has no KONTOFIRM, so the analytics' date dialog must not appear; if it did, the label
// check in range() would fail. It has no documents either, so a warning comes in place of the
// preview.
TEST_F(ContractorHistoryWindow, AContractorWithoutPayablesAccountGoesStraightToTheEntriesAndHasNone) {
  EXPECT_EQ(play("NOWY-", {s::command("BtnObroty"),
                           range("ZAPISY dla kontrahenta : NOWY- za okres : ", "2018-01-01", "2019-12-31"),
                           s::warning("Uwaga !", "Brak danych do wydruku w wybranym okresie."),
                           s::focused("gvKlienciView"), s::command("BtnZamknij")}),
            "");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(qj.AccountSymbol, "000");
}

// The list covers the generated contractors as well as the one added by the fixture, whichever
// contractor the register was opened on.
TEST_F(ContractorHistoryWindow, TheContractorListAndTheEntriesAddressReadBackFromPdf) {
  const std::string pdf = root.file("211.pdf");
  EXPECT_EQ(play("NOWY-", {s::command("Wdr211"), exportedQJFirmyRAHistory(pdf), s::command("BtnZamknij")}), "");
  const std::string text = QJFirmyRAHistoryPdfText(pdf);
  for (const char* want : {"WDR : 211", "Lista kontrahentów - sort według symbolu", "NOWY-", "NOWY KONTRAHENT",
                           "00-950", "Warszawa", "Długa", "KL00001", "KL00004"})
    EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
  // Sorting by symbol puts K before N, although NOWY- was added to the table last.
  EXPECT_LT(text.find("KL00001"), text.find("NOWY-"));
}

// ---- the backstage view ----------------------------------------------------------------------------------------

TEST_F(ContractorHistoryWindow, BackstageShowsTheYearsDocumentsWithSumsAndThePivotWithItsNotice) {
  // Gives a single row of count and sum, such as "40|1234.50", which is the form the step below
  // builds from the grid, so one string comparison covers both.
  const QJFirmyRAHistoryRows want = sql(2019,
                                        "SELECT COUNT(*), printf('%.2f', SUM(SUMAD)) FROM Rejestrqj WHERE DSYMBOLKL = "
                                        "'KL00001' AND DATAD BETWEEN '2019-01-01' AND '2019-12-31'");
  // Captures `want` by reference, which holds because play() runs the step before this test
  // returns. The first mismatch ends the step with its own text.
  const auto documents = stepQJFirmyRAHistory("documents", [&](TFirmyORAH& w) -> std::string {
    const ui::DataGrid& g = *w.Backstage.cxGridZapisy;
    const std::string got = std::to_string(g.recordCount()) + "|" + centsQJFirmyRAHistory(g.summaryValue("SUMAD"));
    if (got != want.front()) return "the grid shows " + got + ", the file " + want.front();
    if (g.summaryText("DATAR").toStdString().rfind("Suma ", 0) != 0) return "the count";
    if (!w.Backstage.BackstageOpen() || w.Backstage.CurrentExportSource() != ContractorBackstage::ExportDocuments)
      return "state";
    return {};
  });
  const auto pivot = stepQJFirmyRAHistory("pivot", [](TFirmyORAH& w) -> std::string {
    if (w.Backstage.CurrentExportSource() != ContractorBackstage::ExportPivot) return "export source";
    if (w.Backstage.cxPivotAnaliza->model()->rowCount() < 4) return "the pivot is empty";
    return {};
  });
  // {Esc} closes only the backstage view and leaves the register open, hence the separate
  // BtnZamknij. The long label is compared as a whole, including its run of blanks.
  EXPECT_EQ(
      play(Busy, {s::command("BackstageView"), s::visible("BackstageKlienci"),
                  s::check("cxLabelZapisy",
                           "KL00001 - Zaksięgowane zapisy w okresie od : 2019-01-01 do : 2019-12-31              "
                           "<Esc> lub kliknij w zakładkę / Kontrahenci / aby wrócić do głównego ekranu."),
                  documents, s::click("TabAnaliza"), s::info("Uwaga !", PivotNotice), pivot, s::click("TabZapisy"),
                  s::keys("{Esc}"), s::hidden("BackstageKlienci"),
                  stepQJFirmyRAHistory("closed",
                                       [](TFirmyORAH& w) -> std::string {
                                         // Leaving the backstage must put the export source back
                                         // to the contractors, close the analysis dataset and keep
                                         // the cursor where it was.
                                         if (w.Backstage.BackstageOpen() || w.Backstage.CurrentExportSource() !=
                                                                                ContractorBackstage::ExportContractors)
                                           return "state";
                                         if (DM->cdsNotyRejAnaliza.isOpen()) return "the analysis is open";
                                         return DM->cdsKlienciT.field("SYMBOLKL").asString() == Busy ? "" : "moved";
                                       }),
                  s::command("BtnZamknij")}),
      "");
  // The main window's own filter of the headers is put back when the register closes.
  EXPECT_EQ(calls, QJFirmyRAHistoryRows{"month filter"});
}

TEST_F(ContractorHistoryWindow, AMissingSnapshotLeavesThePivotEmpty) {
  // The constructor has already opened the datasets, so this affects only what the backstage looks
  // for later. The missing file is reported when the view opens, the usual notice still comes on
  // the tab, and the pivot ends with 0 rows.
  fs::remove(YearFolderPath() + "/cdsNotyRejT.xml");
  EXPECT_EQ(play(Busy, {s::command("BackstageView"),
                        s::info("Uwaga !",
                                "Brak zbioru : cdsNotyRejT.xml\rZamknij program i uruchom ponownie aby utworzyć "
                                "szukany plik."),
                        s::click("TabAnaliza"), s::info("Uwaga !", PivotNotice),
                        stepQJFirmyRAHistory("empty",
                                             [](TFirmyORAH& w) {
                                               return w.Backstage.cxPivotAnaliza->model()->rowCount() == 0
                                                          ? ""
                                                          : "the pivot is not empty";
                                             }),
                        s::keys("{Esc}"), s::command("BtnZamknij")}),
            "");
}

// Picking goes through ContractorPick instead of ShowTFirmyORAH, so play() cannot be used and the
// test sets up its own host.
TEST_F(ContractorHistoryWindow, TheBackstageIsNotOfferedWhileAContractorIsPicked) {
  ui::ScriptHost host({s::window("TFirmyORAH", {s::hidden("BackstageView"), s::keys("{Esc}")})});
  ui::HostScope scope(host);
  ContractorPick(nullptr);
  EXPECT_EQ(host.finish(), "");
}

// ---- the exports -----------------------------------------------------------------------------------------------

class ContractorExports : public ContractorHistoryWindow, public testing::WithParamInterface<bool> {
 protected:
  // After the export of `name`: the file read back holds what `view` shows (unless `sameAsShown` is false) and
  // passes `more`.
  template <class View>
  s::Item writes(const std::string& name, std::function<const View&(TFirmyORAH&)> view,
                 std::function<std::string(const ReadBack&)> more = {}, bool sameAsShown = true) {
    // Everything is captured by value because the step runs long after writes() has returned.
    return stepQJFirmyRAHistory("export " + name, [this, name, view, more, sameAsShown](TFirmyORAH& w) -> std::string {
      const ReadBack read = readBack(file(name));
      // The sheet comparison reports through gtest and returns nothing, so HasFailure() turns its
      // result into a step error. It also reacts to a failure from earlier in the same test.
      if (sameAsShown) expectSameSheet(ui::gridSheet(view(w)), read);
      if (testing::Test::HasFailure()) return "the workbook " + name + " differs";
      return more ? more(read) : std::string();
    });
  }
};

// Runs once per format. The script exports the contractors, the documents and the pivot, then the
// pivot again into a folder that does not exist.
TEST_P(ContractorExports, TheContractorGridTheDocumentsAndThePivotAreWrittenAsShown) {
  const bool old = GetParam();
  const std::string ext = old ? ".xls" : ".xlsx";
  // Inside this test `cmd` is the name of the menu command and hides the namespace of the same
  // name. In the new format the contractor grid is exported with BtnExcel instead, so both ways in
  // are used.
  const std::string cmd = old ? "PopExcelOld" : "PopExcel";
  using G = ui::DataGrid;
  // The contractor grid's workbook: the short name and the address only; the grid shows its columns again.
  const auto addressOnly = [](const ReadBack& r) -> std::string {
    // One heading row plus one row per contractor: four generated ones and NOWY- make 6.
    if (r.rows != DM->cdsKlienciT.recordCount() + 1) return "rows " + std::to_string(r.rows);
    QJFirmyRAHistoryRows heads;
    // A missing cell becomes an empty heading, so a gap shows up in the comparison instead of
    // making at() throw.
    for (int c = 0; c < r.columns; ++c) heads.push_back(r.cells.count({0, c}) ? r.cells.at({0, c}).text : "");
    // The blank in front of "Dom" belongs to the heading.
    const QJFirmyRAHistoryRows want{"Nazwa skrócona", "Kod", "Miejscowość", "Ulica", " Dom", "Lokal"};
    return heads == want ? "" : "the columns are " + testing::PrintToString(heads);
  };
  // Rows count from 0, so the footer is row rows - 1. One non-zero number in it is enough; the
  // values themselves are compared with the grid in writes().
  const auto withSums = [](const ReadBack& r) -> std::string {
    // The footer row under the documents carries the sums.
    for (const auto& [at, cell] : r.cells)
      if (at.first == r.rows - 1 && cell.kind == 'n' && cell.number != 0) return "";
    return "no footer sums";
  };
  // clang-format off
  s::Items steps{
      s::command(old ? "PopExcelOld" : "BtnExcel"), s::saveFile(file("kontrahenci" + ext)),
      writes<G>("kontrahenci" + ext, [](TFirmyORAH& w) -> const G& { return *w.Grid.gvKlienci; }, addressOnly, false),
      stepQJFirmyRAHistory("columns back", [](TFirmyORAH& w) { return w.Grid.gvKlienci->columnVisible("NIP") ? "" : "NIP hidden"; }),
      s::command("BackstageView"), s::command(cmd), s::saveFile(file("zapisy" + ext)),
      writes<G>("zapisy" + ext, [](TFirmyORAH& w) -> const G& { return *w.Backstage.cxGridZapisy; }, withSums),
      s::click("TabAnaliza"), s::info("Uwaga !", PivotNotice), s::command(cmd), s::saveFile(file("analiza" + ext)),
      writes<ui::PivotGrid>("analiza" + ext, [](TFirmyORAH& w) -> const ui::PivotGrid& { return *w.Backstage.cxPivotAnaliza; }),
      s::command(cmd), s::saveFile(qj.DataRoot + "Brak/analiza" + ext),
      s::info("Uwaga !", "Wystąpił błąd przy tworzeniu zbioru : " + qj.DataRoot + "Brak/analiza" + ext),
      s::keys("{Esc}"), s::command("BtnZamknij")};
  // clang-format on
  EXPECT_EQ(play(Busy, steps), "");
  // Three successful exports and the failed one each ask for a file. The suggested name is
  // "Kontrahenci" every time, also for the documents and the pivot.
  ASSERT_EQ(requests.size(), 4u);
  for (const auto& r : requests) {
    EXPECT_EQ(r.folder, qj.DataRoot + "Dokumenty");
    EXPECT_EQ(r.fileName, "Kontrahenci" + ext);
    EXPECT_EQ(r.filter, "Nazwa pliku|*" + ext);
  }
  int opened = 0;
  for (const auto& line : shown)
    if (line.rfind("shell-open", 0) == 0) ++opened;
  // Only the written workbooks are opened; the failed export must not try to open its file.
  EXPECT_EQ(opened, 3);
}

INSTANTIATE_TEST_SUITE_P(Formats, ContractorExports, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Xls" : "Xlsx"; });

// ---- the imports -----------------------------------------------------------------------------------------------

TEST_F(ContractorHistoryWindow, ImportFromAnotherCompanyRefusesTheOpenYearAndKeepsWhatWasTyped) {
  const std::string other = qj.DataRoot + "INNA/2019";
  fs::create_directories(other);
  {
    // Three cases for the import: "AB" is padded to "AB---", KL00001 already exists and must be
    // skipped, and "Żółw" becomes "ZOLW-", in capitals, without Polish letters and padded to five
    // characters.
    db::Table t(other, "Klienciqj.db");
    t.create(qjTables::Klienciqj());
    t.open("");
    for (const auto& [symbol, name] : std::vector<std::pair<const char*, const char*>>{
             {"AB", "AAA NOWY Z INNEJ FIRMY"}, {"KL00001", "JUŻ JEST"}, {"Żółw", "ŻÓŁW"}}) {
      t.append();
      t.setField("SYMBOLKL", Value(symbol));
      t.setField("NAZWASKR", Value(name));
      t.post();
    }
  }
  // Read before the import, to show afterwards that the name "JUŻ JEST" did not replace it.
  const std::string busyName =
      dbtest::rows(YearFolderPath() + "/Klienciqj.db", "SELECT NAZWASKR FROM Klienciqj WHERE SYMBOLKL = 'KL00001'")
          .front();
  // The open year's folder in another spelling of its case.
  std::string ownFolder = YearFolderPath();
  // The last occurrence is taken because the path of the temporary root might hold the same word.
  // Both spellings have 5 characters, so the rest of the path is untouched.
  const auto firma = ownFolder.rfind("FIRMA");
  ownFolder.replace(firma, 5, "firma");
  // Changes a record through the register's own dataset before the import. The SQL at the end
  // looks for the new name in the file, so an import that reloaded the dataset without saving
  // would be caught.
  const auto typed = stepQJFirmyRAHistory("typed", [](TFirmyORAH&) {
    db::Dataset& c = DM->cdsKlienciT;
    c.locate("SYMBOLKL", Value("NOWY-"));
    c.edit();
    c.setField("NAZWASKR", Value("NOWY PO ZMIANIE"));
    c.post();
    return std::string();
  });
  EXPECT_EQ(
      play("NOWY-", {typed, s::command("BackstageView"), s::click("TabImport"), s::click("BtnImportujKontrahentow"),
                     s::openFile(ownFolder + "/Klienciqj.db"),
                     s::warning("Uwaga !", "Import z bieżącej tabeli niedozwolony.\rZmień folder"),
                     s::click("BtnImportujKontrahentow"), s::openFile(other + "/Klienciqj.db"),
                     s::warning("Informacja", "Import kontrahentów zakończony."), s::focused("BtnImportujKontrahentow"),
                     stepQJFirmyRAHistory("by name",
                                          [](TFirmyORAH&) {
                                            db::Dataset& c = DM->cdsKlienciT;
                                            // The import leaves the list ordered by name, so "AAA
                                            // NOWY Z INNEJ FIRMY" comes first, and with it the
                                            // symbol AB---.
                                            if (c.indexFieldNames() != "NAZWASKR")
                                              return "order " + c.indexFieldNames();
                                            c.first();
                                            const std::string first = c.field("SYMBOLKL").asString();
                                            return first == "AB---" ? std::string() : "first " + first;
                                          }),
                     s::click("TabImportCsv"), s::click("BtnImportCsv"), s::enabled("BtnImportCsv"),
                     s::check("BtnImportCsv", "Importuj kontrahentów z *.CSV"), s::focused("BtnImportCsv"),
                     stepQJFirmyRAHistory("post codes",
                                          [](TFirmyORAH&) { return DM->MiastauT.isOpen() ? "" : "Miastau.db closed"; }),
                     s::keys("{Esc}"), s::command("BtnZamknij")}),
      "");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests.front().filter, "Nazwa pliku|Klienci*.db");
  EXPECT_EQ(requests.front().folder, qj.DataRoot);
  // The new ones in, the typed change kept, the existing KL00001 left as it was.
  EXPECT_EQ(dbtest::rows(YearFolderPath() + "/Klienciqj.db",
                         "SELECT SYMBOLKL, NAZWASKR FROM Klienciqj WHERE SYMBOLKL IN ('AB---', 'ZOLW-', 'NOWY-', "
                         "'KL00001') ORDER BY SYMBOLKL"),
            (QJFirmyRAHistoryRows{"AB---|AAA NOWY Z INNEJ FIRMY", "KL00001|" + busyName, "NOWY-|NOWY PO ZMIANIE",
                                  "ZOLW-|ŻÓŁW"}));
  EXPECT_EQ(calls, (QJFirmyRAHistoryRows{"csv import", "month filter"}));
}

// ---- the transfer and the VAT status -------------------------------------------------------------------------

TEST_F(ContractorHistoryWindow, TransferWritesThePayeeRecordBeforeTheFormAndVatStatusOpensTheMinistryPage) {
  EXPECT_EQ(
      play("NOWY-", {s::command("BtnPrzelew"), s::click("CheckPanel"), s::command("PopStatusVat"), s::focused("NIP"),
                     // The NIP box entered the edit: the first close saves it, the second closes.
                     s::command("BtnZamknij"), s::command("BtnZamknij")}),
      "");
  EXPECT_EQ(calls, QJFirmyRAHistoryRows{"transfer with Par_dll.XML"});
  db::Dataset cdsDll;
  // The fields are defined before the packet is loaded, with the same definition the program
  // offers for this record.
  cdsDll.setFields(TransferRecordFields());
  db::loadPacket(cdsDll, ParDllPathHere());
  cdsDll.first();
  EXPECT_EQ(cdsDll.field("NAZWAODB").asString(), "NOWY KONTRAHENT");
  // Joined from KOD, MIASTO, ULICA, NRDOM and NRLOK, with " /" before the flat number.
  EXPECT_EQ(cdsDll.field("ADRESODB").asString(), "00-950 Warszawa Długa 5 /12");
  EXPECT_EQ(cdsDll.field("RACHODB").asString(), "22 2020 0000 0000 0000 0000 0002");
  EXPECT_EQ(cdsDll.field("NAZWAU").asString(), "Zakład Usług Księgowych");
  EXPECT_EQ(cdsDll.field("NRMC").asInteger(), 12);
  // The register knows only the payee, so the amount reads as 0 and the title stays null.
  EXPECT_EQ(cdsDll.field("KWOTA").asFloat(), 0.0);
  EXPECT_TRUE(cdsDll.field("Tytulem").isNull());
  // The host records other events as well, so the list is searched for the exact line and not
  // compared as a whole.
  bool vat = false;
  for (const auto& line : shown)
    if (line == "shell-open \"" + std::string(LinkHosts::VatStatusService) + "?link=VAT&\"") vat = true;
  EXPECT_TRUE(vat) << testing::PrintToString(shown);
}

}  // namespace
