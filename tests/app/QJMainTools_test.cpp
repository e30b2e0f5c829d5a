// The tool commands of the main window on real widgets and table files (the first run of the start company up to
// June 2019): the renumbering of the journal, the keyed-text import with its close and re-opening of the year,
// the audit-file commands with stand-ins in the entries of the analytics and audit-file windows, the windows of
// the templates, budgets and invoice imports, the documents folder, the calculator and the posting-line colours.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QApplication>
#include <QTreeView>
#include <filesystem>

#include "AppCommands.h"
#include "JournalRenumber.h"
#include "MainWindowFixture.h"
#include "ParDll.h"
#include "QJMain.h"
#include "QJ_DM.h"
#include "ShellEntryPoints.h"
#include "dbtest.h"
#include "qjTyp.h"
#include "ui/gridmodel.h"
#include "ui/scripthost.h"

namespace {

using namespace ui::script;

// Runs one SQL statement on a table file, as another program writing into the year would.
void Exec(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

class MainToolsTest : public apptest::RunningMainWindowTest {
 protected:
  TfrmMain& w() { return *window_; }
  db::Dataset& headers() { return DM->cdsNotyRejT; }
  std::string yearTable() const { return yearFolder() + "/Rejestrqj.db"; }
  void addHeader(int nrlp, const char* dowod, const char* datad, int nrlpdata) {
    dbtest::appendRow(headers(), {{"NRLP", nrlp},
                                  {"NRLPDATA", nrlpdata},
                                  {"DOWOD", dowod},
                                  {"DATAD", datad},
                                  {"KSIEG", "+"},
                                  {"KSIEGN", 1},
                                  {"SUMAD", 100.0},
                                  {"TEKST", "DOWÓD"}});
  }
  // The year's headers with their running numbers as the table file holds them, in number order.
  std::vector<std::string> storedNumbers() {
    return dbtest::rows(yearTable(), "SELECT NRLPDATA, DOWOD FROM Rejestrqj ORDER BY NRLPDATA, DOWOD");
  }
  // January is loaded: the booking month, the month box and the headers' filter.
  void expectJanuaryLoaded() {
    EXPECT_EQ(qj.CurrentMonth, 1);
    EXPECT_EQ(w().Journal().cxCombMcKsieg->currentIndex(), 0);
    EXPECT_TRUE(headers().filtered());
    EXPECT_EQ(headers().filter(), "[DATAD] = '2019-01*'");
    EXPECT_EQ(headers().indexFieldNames(), "Nrlpdata");
    EXPECT_FALSE(headers().controlsDisabled());
  }
};

const Item RenumberAsked(bool yes) { return ask(ui::Icon::Error, "Uwaga !", std::string(RenumberQuestion), yes); }

TEST_F(MainToolsTest, RenumberingNumbersTheYearInBookingDateOrderAndLoadsJanuary) {
  // Entered out of date order: the numbers follow the entry. Two documents of 4 March: the header id decides.
  addHeader(1, "10-06-00001-SPV", "2019-06-03", 1);
  addHeader(2, "20-03-00002-ZAV", "2019-03-04", 2);
  addHeader(3, "10-02-00003-SPV", "2019-02-20", 3);
  addHeader(4, "30-03-00004-BNK", "2019-03-04", 4);
  addHeader(5, "40-01-00005-INE", "2019-01-31", 5);
  ASSERT_EQ(headers().applyUpdates(-1), 0);
  // A pending change of the journal is written with the numbers.
  ASSERT_TRUE(headers().locate("DOWOD", db::Value("10-06-00001-SPV")));
  headers().edit();
  headers().setField("TEKST", "ZMIANA");
  qj.NrlpDataCounter = 5;

  host_.expect({RenumberAsked(true), info("Informacja !", RenumberDoneText(6))});
  w().RunCommand("RenumeracjaLpdziennika");
  ASSERT_EQ(host_.finish(), "");
  EXPECT_EQ(storedNumbers(), (std::vector<std::string>{"0|00-00-00000-BO", "1|40-01-00005-INE", "2|10-02-00003-SPV",
                                                       "3|20-03-00002-ZAV", "4|30-03-00004-BNK", "5|10-06-00001-SPV"}));
  EXPECT_EQ(qj.NrlpDataCounter, 5);
  EXPECT_EQ(dbtest::rows(yearTable(), "SELECT TEKST FROM Rejestrqj WHERE NRLP = 1"),
            std::vector<std::string>{"ZMIANA"});
  EXPECT_EQ(dbtest::integrity(yearTable()), "ok");
  EXPECT_EQ(headers().changeCount(), 0);
  expectJanuaryLoaded();
  EXPECT_EQ(headers().recordCount(), 2);  // the opening balance and the document of 31 January
  EXPECT_EQ(headers().field("DOWOD").asString(), "40-01-00005-INE");

  // Declined from the context menu: nothing changes, but January is loaded again.
  w().Journal().cxCombMcKsieg->setCurrentIndex(5);
  ASSERT_EQ(qj.CurrentMonth, 6);
  host_.expect({RenumberAsked(false)});
  w().RunCommand("PopRenumeruj");
  ASSERT_EQ(host_.finish(), "");
  expectJanuaryLoaded();
}

TEST_F(MainToolsTest, RenumberingASingleDocumentOnlySaysSoAndLoadsJanuary) {
  ASSERT_EQ(qj.CurrentMonth, 6);
  // Through the shell's entry, as the other windows reach it.
  shell::CommandTableScope table;
  RegisterAppCommands();
  host_.expect({info("Uwaga !", "Brak wprowadzonych danych.")});
  shell::run(cmd::RenumeracjaLpdziennikaClick, &w());
  ASSERT_EQ(host_.finish(), "");
  expectJanuaryLoaded();
  EXPECT_EQ(storedNumbers(), std::vector<std::string>{"0|00-00-00000-BO"});
}

TEST_F(MainToolsTest, WhileTheDataAreCriticalRenumberingAndAuditFilesDoNothingAndTheImportIsRefused) {
  addHeader(1, "10-06-00001-SPV", "2019-06-03", 7);
  ASSERT_EQ(headers().applyUpdates(-1), 0);
  shell::CommandTableScope table;
  int windows = 0;
  for (const shell::Entry<>* e : {&cmd::ShowTOImportH, &cmd::ShowTOAnalitH, &cmd::ShowTJPK_KR_O})
    shell::registerCommand(*e, [&](QWidget*) { ++windows; });
  qj.CriticalDataFlag = true;
  for (const char* command :
       {"RenumeracjaLpdziennika", "dxBarLargeButtonOpcjeJPK_SprzZak", "dxBarLargeButtonOpcjeJPK_KR"})
    w().RunCommand(command);
  EXPECT_EQ(host_.finish(), "");
  EXPECT_EQ(qj.CurrentMonth, 6);
  EXPECT_EQ(storedNumbers(), (std::vector<std::string>{"0|00-00-00000-BO", "7|10-06-00001-SPV"}));

  const int beeps = host_.beeps();
  for (const char* command : {"RibBtnDodImport", "dxBarLargeButtonOpcjePobierz"}) {
    host_.expect({warning("Uwaga !",
                          "Program wykrył błąd krytyczny jednej z baz.\rWykonanie importu niemożliwe. \r\r"
                          "Uruchom Awaryjną reindeksację danych lub\rZamknij program i ponownie uruchom.\r"
                          "Jeśli próba się nie powiedzie - \rpo utworzeniu kopii skontaktuj się z autorem programu.")});
    w().RunCommand(command);
    EXPECT_EQ(host_.finish(), "") << command;
  }
  EXPECT_EQ(host_.beeps(), beeps + 2);
  EXPECT_EQ(windows, 0);
  qj.CriticalDataFlag = false;
}

TEST_F(MainToolsTest, TheImportSeesTheWholeYearByNumberThenTheYearIsClosedAndOpenedAgain) {
  addHeader(1, "10-06-00001-SPV", "2019-06-03", 1);
  addHeader(2, "10-03-00002-SPV", "2019-03-03", 2);
  ASSERT_EQ(headers().applyUpdates(-1), 0);
  // A pending change of the journal: the close of the year writes it.
  ASSERT_TRUE(headers().locate("DOWOD", db::Value("10-06-00001-SPV")));
  headers().edit();
  headers().setField("TEKST", "NIE ZAPISANY");
  headers().post();
  shell::CommandTableScope table;
  std::string seen;
  shell::registerCommand(cmd::ShowTOImportH, [&](QWidget*) {
    db::Dataset& h = DM->cdsNotyRejT;
    seen = h.indexFieldNames() + (h.filtered() ? " filtered " : " all ") + std::to_string(h.recordCount());
    // The import adds a document to the table file.
    Exec(yearTable(),
         "INSERT INTO Rejestrqj (NRLP, NRLPDATA, DOWOD, DATAD, KSIEGN) "
         "VALUES (9, 2, '10-06-00009-IMP', '2019-06-20', 0)");
  });
  w().RunCommand("RibBtnDodImport");
  ASSERT_EQ(host_.finish(), "");
  EXPECT_EQ(seen, "DOWOD all " + dbtest::rows(yearTable(), "SELECT COUNT(*) FROM Rejestrqj WHERE NRLP <> 9").front());
  EXPECT_NE(seen, "DOWOD all 1");
  EXPECT_EQ(dbtest::rows(yearTable(), "SELECT TEKST FROM Rejestrqj WHERE NRLP = 1"),
            std::vector<std::string>{"NIE ZAPISANY"});
  // The imported document came back from the table; the journal is on June again.
  EXPECT_TRUE(headers().filtered());
  EXPECT_EQ(headers().filter(), "[DATAD] = '2019-06*'");
  EXPECT_TRUE(headers().locate("DOWOD", db::Value("10-06-00009-IMP")));
  EXPECT_EQ(w().Ribbon->currentTab(), "RibkaTabKsiegowosc");
  EXPECT_EQ(qj.MainWindowReady, true);
  EXPECT_EQ(w().OpenFailed(), 0);
}

class AuditFileTest : public MainToolsTest {
 protected:
  AuditFileTest() {
    // The analytics window leaves TurnoverStatementDone as code 154 does; the audit-file window notes the mode
    // and the parameter file it finds.
    shell::registerCommand(cmd::ShowTOAnalitH, [this](QWidget*) {
      ++analytics_;
      qj.TurnoverStatementDone = true;
    });
    shell::registerCommand(cmd::ShowTJPK_KR_O, [this](QWidget*) {
      db::Dataset dll;
      const bool loaded = LoadParDll(dll, qj.ParamFolder);
      audit_.push_back(std::to_string(qj.JpkMode) + " " +
                       (loaded ? "NrJPK " + dll.field("NrJPK").asString() + " " + dll.field("DATAOD").asString() +
                                     ".." + dll.field("DATADO").asString()
                               : "no file"));
    });
  }
  static Item range(const char* from, const char* to, bool accept = true) {
    if (!accept) return window("TDataQueryDlgH", {click("CancelBtn")});
    return window("TDataQueryDlgH", {set("FromEdit", from), set("ToEdit", to), click("OkBtn")});
  }
  static Item krQuestion(bool yes) {
    return ask(ui::Icon::Information, "Uwaga !",
               "Utworzenie pliku JPK_KR(1)\r\rZaleca się wykonanie : Narzędzia -> Renumeracja Lp dziennika\r"
               "porządkujące kolejność numerów dziennika chronologicznie.\rZignoruj to jeżeli kolejność jest "
               "prawidłowa.\r\rProcedura wymaga wygenerowania wydruku \r154- Zestawienie Obrotów i Sald - wybrany "
               "okres Od..Do.. \rbędącego podstawą danych do pliku JPK_KR.\r\rCzy chcesz uruchomić procedurę "
               "generującą plik JPK_KR ?",
               yes);
  }
  std::string parDll() const { return program_.path() + "/FK/-PARAM-/Par_dll.XML"; }

  shell::CommandTableScope table_;
  int analytics_ = 0;
  std::vector<std::string> audit_;
};

TEST_F(AuditFileTest, JpkVatOpensTheWindowOnlyForARangeWithinTheLoadedYear) {
  // Reaching into the year before: nothing, silently.
  host_.expect({range("2018-12-01", "2019-06-30")});
  w().RunCommand("dxBarLargeButtonOpcjeJPK_SprzZak");
  ASSERT_EQ(host_.finish(), "");
  EXPECT_TRUE(audit_.empty());
  EXPECT_FALSE(std::filesystem::exists(parDll()));
  // Cancelled: nothing.
  host_.expect({range("", "", false)});
  w().RunCommand("dxBarLargeButtonOpcjeJPK_SprzZak");
  ASSERT_EQ(host_.finish(), "");
  EXPECT_TRUE(audit_.empty());
  // Accepted in the year: the parameter file with NrJPK 1 and the range is there when the window opens.
  w().Ribbon->setCurrentTab("RibkaTabOpcje");
  host_.expect({range("2019-06-01", "2019-06-30")});
  w().RunCommand("dxBarLargeButtonOpcjeJPK_SprzZak");
  ASSERT_EQ(host_.finish(), "");
  EXPECT_EQ(audit_, std::vector<std::string>{"1 NrJPK 1 2019-06-01..2019-06-30"});
  EXPECT_EQ(w().Ribbon->currentTab(), "RibkaTabKsiegowosc");
  EXPECT_EQ(analytics_, 0);
}

TEST_F(AuditFileTest, JpkKrFollowsTheTurnoverStatementOnly) {
  // Usable as the JPK_VAT command beside it is.
  EXPECT_TRUE(w().itemEnabled("dxBarLargeButtonOpcjeJPK_KR"));
  EXPECT_TRUE(w().itemEnabled("dxBarLargeButtonOpcjeJPK_SprzZak"));
  // The question declined: no statement, no window.
  qj.TurnoverStatementDone = true;
  host_.expect({krQuestion(false)});
  w().RunCommand("dxBarLargeButtonOpcjeJPK_KR");
  ASSERT_EQ(host_.finish(), "");
  EXPECT_EQ(analytics_, 0);
  // The statement's range cancelled: TurnoverStatementDone stays 0 and no audit-file window opens.
  host_.expect({krQuestion(true), range("", "", false)});
  w().RunCommand("dxBarLargeButtonOpcjeJPK_KR");
  ASSERT_EQ(host_.finish(), "");
  EXPECT_FALSE(qj.TurnoverStatementDone);
  EXPECT_EQ(analytics_, 0);
  EXPECT_TRUE(audit_.empty());
  // The statement ran for the year's first half: the audit file of JpkMode 3.
  host_.expect({krQuestion(true), range("2019-01-01", "2019-06-30")});
  w().RunCommand("dxBarLargeButtonOpcjeJPK_KR");
  ASSERT_EQ(host_.finish(), "");
  EXPECT_EQ(analytics_, 1);
  EXPECT_EQ(audit_, std::vector<std::string>{"3 NrJPK 3 2019-01-01..2019-06-30"});
  EXPECT_EQ(qj.PrintCode, 154);
}

TEST_F(MainToolsTest, TemplatesBudgetsInvoiceImportsAndPasswordsOpenTheirWindows) {
  shell::CommandTableScope table;
  std::vector<std::string> opened;
  const auto note = [&](const char* name) {
    return [&opened, name](QWidget*) {
      opened.push_back(std::string(name) + " " + std::to_string(qj.DocGroup) + " " +
                       std::to_string(qj.TemplatesFromDocument) + std::to_string(qj.TemplateNo) +
                       std::to_string(qj.EditAllowed) + " " + qj.DateFrom);
    };
  };
  for (const shell::Entry<>* e :
       {&cmd::ShowTOSzablH, &cmd::ShowTOBudzetDoch, &cmd::ShowTOBudzetWyd, &cmd::ShowTImport1020HO})
    shell::registerCommand(*e, note(e->name.data()));
  qj.TemplatesFromDocument = true;
  qj.TemplateNo = 4;
  qj.EditAllowed = true;
  w().RunCommand("BtnSzablSprz");
  w().RunCommand("BtnSzablZak");
  qj.DateFrom = "";
  w().RunCommand("BtnSubMenuImpCSV1");
  w().RunCommand("BtnSubMenuImpCSV2");
  // The budgets ask their range from 1 January; cancelled, the window stays shut.
  host_.expect({window("TDataQueryDlgH", {check("FromEdit", "2019-01-01"), click("OkBtn")}),
                window("TDataQueryDlgH", {click("OkBtn")}), window("TDataQueryDlgH", {click("CancelBtn")})});
  w().RunCommand("BtnBudzSubMenu210a");
  w().RunCommand("BtnBudzSubMenu210b");
  w().RunCommand("BtnBudzSubMenu210a");
  w().RunCommand("ButnBudzSubMenu215");
  ASSERT_EQ(host_.finish(), "");
  EXPECT_EQ(opened,
            (std::vector<std::string>{"ShowTOSzablH 10 000 ", "ShowTOSzablH 20 000 ", "ShowTImport1020HO 10 000 ",
                                      "ShowTImport1020HO 20 000 ", "ShowTOBudzetDoch 1 000 2019-01-01",
                                      "ShowTOBudzetWyd 2 000 2019-01-01"}));
  // The password change: its window, then the journal with "Księgowość" in front.
  w().Ribbon->setCurrentTab("RibkaTabOpcje");
  host_.expect({window("TW_operHO", {click("OKBtn")})});
  w().RunCommand("RibBtnAdministrator");
  ASSERT_EQ(host_.finish(), "");
  EXPECT_EQ(w().Ribbon->currentTab(), "RibkaTabKsiegowosc");
  EXPECT_FALSE(w().itemVisible("ButnBudzSubMenu215"));
  EXPECT_FALSE(w().itemEnabled("ButnBudzSubMenu215"));
  EXPECT_EQ(w().itemCaption("BtnSubMenuImpCSV1"), "10 - SPRZEDAŻ  VAT  ");
  EXPECT_EQ(w().itemCaption("BtnSubMenuImpCSV2"), "20 - ZAKUPY  VAT");
}

TEST_F(MainToolsTest, TheDocumentsFolderOpensTheChosenFileAsNamed) {
  const std::string chosen = program_.path() + "/FK/Dokumenty/Raport Kwartalny.xlsx";
  host_.expect({openFile(chosen)});
  w().RunCommand("NavBarExcel");
  ASSERT_EQ(host_.finish(), "");
  ASSERT_EQ(host_.fileRequests().size(), 1u);
  const ui::FileRequest& r = host_.fileRequests().back();
  EXPECT_EQ(r.folder, program_.path() + "/FK/Dokumenty");
  EXPECT_EQ(r.defaultExtension, "xls");
  EXPECT_EQ(r.fileName, "*.xls*");
  EXPECT_EQ(r.filter, "Nazwa pliku | *.xls*");
  EXPECT_EQ(host_.shown().back(), "shell-open " + ui::script::quoted(chosen));

  // The desktop cannot open it: the name in the message.
  host_.setShellOpenResult(false);
  const std::string letter = program_.path() + "/FK/Dokumenty/pismo.docx";
  host_.expect({openFile(letter), info("Uwaga !", "Wystąpił błąd przy otwarciu pliku : \r" + letter)});
  w().RunCommand("NavBarWord");
  ASSERT_EQ(host_.finish(), "");
  EXPECT_EQ(host_.fileRequests().back().filter, "Nazwa pliku | *.doc*");
  // Cancelled: nothing opened.
  host_.expect({openFile(std::nullopt)});
  w().RunCommand("NavBarWord");
  ASSERT_EQ(host_.finish(), "");
  EXPECT_TRUE(w().Journal().GridMaster->view()->hasFocus());
}

TEST_F(MainToolsTest, TheCalculatorIsTheProgramOfTheSetting) {
  w().RunCommand("NavBarKalkulSyst");
  EXPECT_EQ(host_.shown().back().rfind("start-program \"gnome-calculator\"", 0), 0u) << host_.shown().back();
  host_.setSetting("CalculatorProgram", "galculator");
  w().RunCommand("NavBarKalkulSyst");
  EXPECT_EQ(host_.shown().back().rfind("start-program \"galculator\"", 0), 0u) << host_.shown().back();
  host_.setStartDetachedResult(false);
  host_.expect({warning("Uwaga !", "Nie można uruchomić kalkulatora : \rgalculator")});
  w().RunCommand("NavBarKalkulSyst");
  ASSERT_EQ(host_.finish(), "");
}

TEST_F(MainToolsTest, UnlinkedSettlementAccountsAreBlueAndAmountsOfZeroRedInThePostingLines) {
  qj.ReceivablesPrefix = "200";
  qj.PayablesPrefix = "210";
  addHeader(1, "10-06-00001-SPV", "2019-06-03", 1);
  ASSERT_EQ(headers().applyUpdates(-1), 0);
  w().ApplyMonthFilter();
  ASSERT_TRUE(headers().locate("DOWOD", db::Value("10-06-00001-SPV")));
  db::Dataset& lines = DM->cdsNotyT;
  dbtest::appendRow(lines, {{"IDNOTY", 1},
                            {"DOWOD", "10-06-00001-SPV"},
                            {"LP", 1},
                            {"KONTO1", "200-ABC01"},
                            {"KONTO2", "700-01"},
                            {"KWOTA", 123.0}});
  dbtest::appendRow(lines, {{"IDNOTY", 2},
                            {"DOWOD", "10-06-00001-SPV"},
                            {"LP", 2},
                            {"KONTO1", "200-ABC01"},
                            {"KONTO2", "700-01"},
                            {"KWOTA", 0.0},
                            {"NRTRANS", 12}});
  dbtest::appendRow(lines, {{"IDNOTY", 3},
                            {"DOWOD", "10-06-00001-SPV"},
                            {"LP", 3},
                            {"KONTO1", "402-01"},
                            {"KONTO2", "210-XYZ"},
                            {"KWOTA", 10.0}});
  const ui::GridModel& model = *w().Journal().GridDetail->model();
  ASSERT_EQ(lines.rowCount(), 3);
  const int wn = model.columnOf("KONTO1"), ma = model.columnOf("KONTO2"), amount = model.columnOf("CalcKwota");
  EXPECT_EQ(model.cellStyle(0, wn).text, ui::linkColour());
  EXPECT_FALSE(model.cellStyle(0, ma).text.isValid());
  EXPECT_FALSE(model.cellStyle(0, amount).text.isValid());
  EXPECT_FALSE(model.cellStyle(1, wn).text.isValid());  // linked to transaction 12
  EXPECT_EQ(model.cellStyle(1, amount).text, ui::alertColour());
  EXPECT_FALSE(model.cellStyle(2, wn).text.isValid());
  EXPECT_EQ(model.cellStyle(2, ma).text, ui::linkColour());
  ASSERT_EQ(lines.applyUpdates(-1), 0);
}

}  // namespace
