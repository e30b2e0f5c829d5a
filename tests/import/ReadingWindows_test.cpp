// The three reading windows of delimited files on real widgets and a real company folder, played by the scripted
// host: the file dialog cancelled, the messages in their order, the split records, the scheme and column combos
// with their keys, the deletion of a split record and the scheme saved by the conversion button.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QStackedWidget>
#include <filesystem>

#include "CheckedScriptHost.h"
#include "DelimitedImportForm.h"
#include "TBankImpObrobHO.h"
#include "TImpKontrahHO.h"
#include "TImpObrob1020HO.h"
#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "db/table.h"
#include "dbtest.h"
#include "qjTyp.h"
#include "sys/files.h"
#include "sys/paths.h"
#include "text/encoding.h"
#include "ui/qtext.h"

namespace {

namespace s = ui::script;
using imports::ReaderTexts::NoData;
using imports::ReaderTexts::NoSeparator;
using imports::ReaderTexts::RemoveStrayRecords;
using imports::ReaderTexts::SeparatorSearch;
using imports::ReaderTexts::SeparatorSearchShort;

constexpr const char* Caution = "Uwaga !";

// What the reader's refusal of a file with too few columns says after the line at fault: the separators it looks
// for and the advice, without the line that no separator was found.
std::string SeparatorsLookedFor() {
  return "Program sprawdza istnienie znaku \";\" \",\" \"|\" \"Tab\" \r\rNależy wygenerować plik *.csv zawierający "
         "jeden z tych znaków\r\rW innej sytuacji skontaktuj się z autorem programu w celu\raktualizacji programu "
         "umożliwiającego wczytywanie plików csv\rzawierającego inny znak oddzielający pola.";
}

// A bank statement of June: two heading lines, then three items with seven ";" each.
const std::string BankStatement =
    "Wyciąg nr 6/2019\r\n"
    "Rachunek: 12 1020 4391\r\n"
    "2019-06-03;PRZELEW;Czynsz za czerwiec;ALFA SP. Z O.O.;;-1500,00;PLN;11 1020 4391 0000 6302 0012 3456\r\n"
    "2019-06-04;WPŁATA;Faktura 7/2019;Łukasz Żółw;;246,00;PLN;22 1140 2004 0000 3402 7654 3210\r\n"
    "2019-06-05;OPŁATA;Prowizja;;;-5,00;PLN;\r\n";

std::string checkEq(const std::string& what, const std::string& shown, const std::string& wanted) {
  return shown == wanted ? std::string() : what + ": \"" + shown + "\" instead of \"" + wanted + "\"";
}

// A step on the window being played.
s::Item onForm(std::string what, std::function<std::string(DelimitedImportForm&)> fn) {
  return s::run(std::move(what),
                [fn = std::move(fn)](QDialog& d) { return fn(dynamic_cast<DelimitedImportForm&>(d)); });
}

// The split records' first columns, joined by "|".
s::Item records(std::string wanted, int column = 1) {
  return onForm("the split records", [wanted = std::move(wanted), column](DelimitedImportForm& w) {
    std::string out;
    for (int r = 0; r < w.CDS1.rowCount(); ++r)
      out += (r ? "|" : "") + w.CDS1.value(r, w.CDS1.fieldIndex("Kol" + std::to_string(column))).asString();
    return checkEq("records", out, wanted);
  });
}

class ReadingWindows : public testing::Test, public uitest::WithApplication {
 protected:
  ReadingWindows() {
    ResetProgramState();
    qj.ProgramFolder = sys::withTrailingSlash(folder_.path());
    qj.DataRoot = qj.ProgramFolder + "FK/";
    qj.CompanySymbol = "FIRMA";
    qj.CompanyFolder = qj.DataRoot + "FIRMA";
    qj.CurrentYear = 2019;
    qj.YearText = "2019";
    qj.SystemCaption = " QJ1 19.11 ";
    qj.CompanyCaption = "FIRMA - ŻURAW SP. Z O.O.";
    sys::forceDirectories(qj.DataRoot + "-PARAM-");
    sys::forceDirectories(qj.CompanyFolder);
  }
  ~ReadingWindows() override { ResetProgramState(); }

  std::string paramFile(const std::string& name, const std::string& bytes) {
    const std::string path = qj.DataRoot + "-PARAM-/" + name;
    sys::writeFileBytes(path, bytes);
    return path;
  }

  // Creates the window; when its creation did not cancel, shows it and plays `steps`. The modal result.
  template <class Window>
  int play(s::Items beforeShow, s::Items steps) {
    const char* name = std::is_same_v<Window, TBankImpObrobHO>   ? "TBankImpObrobHO"
                       : std::is_same_v<Window, TImpObrob1020HO> ? "TImpObrob1020HO"
                                                                 : "TImpKontrahHO";
    if (!steps.empty()) beforeShow.push_back(s::window(name, std::move(steps)));
    host.expect(std::move(beforeShow));
    auto w = ui::create<Window>();
    int result = w->modalResult();
    if (result != ui::mrCancel) result = host.showModal(*w);
    return result;
  }

  TempFolder folder_;
  uitest::CheckedScriptHost host;
};

TEST_F(ReadingWindows, TheFileDialogCancelledShowsNoWindowAndChangesNothing) {
  EXPECT_EQ(play<TBankImpObrobHO>({s::openFile(std::nullopt)}, {}), ui::mrCancel);
  qj.DocGroup = 20;
  EXPECT_EQ(play<TImpObrob1020HO>({s::openFile(std::nullopt)}, {}), ui::mrCancel);
  EXPECT_EQ(play<TImpKontrahHO>({s::openFile(std::nullopt)}, {}), ui::mrCancel);
  EXPECT_EQ(sys::listFolder(qj.CompanyFolder), std::vector<std::string>{});
  ASSERT_EQ(host.fileRequests().size(), 3u);
  const ui::FileRequest& r = host.fileRequests()[0];
  EXPECT_EQ(r.fileName, "*.CSV");
  EXPECT_EQ(r.folder, qj.DataRoot + "-PARAM-");
  EXPECT_EQ(r.filter, "Nazwa pliku|*.csv");
  EXPECT_EQ(r.defaultExtension, "csv");
  EXPECT_TRUE(r.mustExist);
}

TEST_F(ReadingWindows, AFileThatCannotBeReadIsReportedAndTheWindowNotShown) {
  // A folder chosen where a file should be.
  sys::forceDirectories(qj.DataRoot + "-PARAM-/WYCIAG.CSV");
  EXPECT_EQ(play<TBankImpObrobHO>({s::openFile(qj.DataRoot + "-PARAM-/WYCIAG.CSV"),
                                   s::containing(s::warning(Caution, "Nie można odczytać pliku"))},
                                  {}),
            ui::mrCancel);
}

TEST_F(ReadingWindows, BankStatementSplitSchemeAndDeletion) {
  const std::string path = paramFile("WYCIAG_06.CSV", text::toCp1250(BankStatement));
  play<TBankImpObrobHO>(
      {s::openFile(path)},
      {s::warning(Caution, SeparatorSearch), s::warning(Caution, RemoveStrayRecords), s::caption("Import BANK"),
       // Each heading line is a record of its own, never joined to the first item; the user deletes them.
       records("WYCIĄG NR 6/2019|RACHUNEK: 12 1020 4391|2019-06-03|2019-06-04|2019-06-05"),
       onForm("the file's lines of the records",
              [](DelimitedImportForm& w) {
                return checkEq("line", w.CDS1.value(3, w.CDS1.fieldIndex("NrWiersza")).asString(), "4");
              }),
       s::focused("cxGrid2DBTableView2View"), s::visible("LayComboBox"), s::hidden("TabelaBtn"),
       s::visible("UsunPozBut"), s::enabled("UsunPozBut"), s::visible("cxGridKontaPrT"), s::disabled("cxOKBtn"),
       s::disabled("WykonajBtn"), s::disabled("cxComboBox2"), s::hidden("cxComboBox7"),
       s::check("cxComboBox1", "Brak wyboru"), s::check("cxComboBox8", "Brak"), s::keys("cxGrid2DBTableView2", "{Del}"),
       s::ask(ui::Icon::Warning, Caution, "Kasowanie wybranych pozycji z tabeli ? \r\rCzy chcesz usunąć ?", false),
       records("WYCIĄG NR 6/2019|RACHUNEK: 12 1020 4391|2019-06-03|2019-06-04|2019-06-05"), s::keys("{Del}"),
       s::ask(ui::Icon::Warning, Caution, "Kasowanie wybranych pozycji z tabeli ? \r\rCzy chcesz usunąć ?", true),
       records("RACHUNEK: 12 1020 4391|2019-06-03|2019-06-04|2019-06-05"), s::keys("{Del}"),
       s::ask(ui::Icon::Warning, Caution, "Kasowanie wybranych pozycji z tabeli ? \r\rCzy chcesz usunąć ?", true),
       records("2019-06-03|2019-06-04|2019-06-05"), records("ALFA SP. Z O.O.|ŁUKASZ ŻÓŁW|", 4),
       s::focused("cxGrid2DBTableView2View"),
       // The delete button serves the split grid only.
       s::keys("cxGridKontaPrT", ""), s::disabled("UsunPozBut"), s::keys("cxGrid2DBTableView2", ""),
       s::enabled("UsunPozBut"),
       // Enter in the split grid goes to the scheme combo, which makes the bank's scheme table.
       s::keys("{Enter}"), s::focused("cxComboBox1"),
       onForm("the scheme table",
              [](DelimitedImportForm& w) {
                return checkEq("open", w.SchemeT.isOpen() ? "open" : "closed", "open") +
                       checkEq("rows", std::to_string(w.SchemeT.recordCount()), "11");
              }),
       // Millenium has separate debit and credit columns.
       s::set("cxComboBox1", "Millenium"), s::enabled("cxComboBox2"), s::enabled("WykonajBtn"),
       s::check("cxComboBox2", "Kol. 2"), s::check("cxComboBox6", "Kol. 8"), s::visible("cxComboBox7"),
       s::check("cxComboBox7", "Kol. 9"), s::check("LaycxComboBox6", "Kwota obciążenia (-)"),
       s::keys("cxComboBox6", "{Enter}"), s::focused("cxComboBox7"), s::keys("{Down}"), s::focused("cxComboBox8"),
       s::keys("{Enter}"), s::focused("WykonajBtn"),
       // ALIOR: the credit combo hidden and passed over both ways.
       s::set("cxComboBox1", "ALIOR"), s::hidden("cxComboBox7"), s::check("LaycxComboBox6", "Kwota uzn./obc."),
       s::check("cxComboBox3", "Kol. 1"), s::check("cxComboBox8", "Kol. 14"), s::keys("cxComboBox6", "{Enter}"),
       s::focused("cxComboBox8"), s::keys("{Up}"), s::focused("cxComboBox6"),
       // Typing and Delete choose nothing; Up in the scheme combo keeps the focus.
       s::keys("K{Del}"), s::check("cxComboBox6", "Kol. 9"), s::keys("cxComboBox1", "{Up}"), s::focused("cxComboBox1"),
       onForm("the choices the conversion reads",
              [](DelimitedImportForm& w) {
                return checkEq("scheme", std::to_string(w.SchemeNo), "1") +
                       checkEq("date", std::to_string(w.ColumnChoice[0]), "5");
              }),
       s::click("CancelBtn")});
}

TEST_F(ReadingWindows, AChosenSchemeIsSavedByTheConversionButtonAndAMissingRowAddedWithZeros) {
  const std::string path = paramFile("FAKTURY.CSV",
                                     "Symbol;NIP;Nazwa;Faktura;Data;Netto;VAT;Brutto\r\n"
                                     "ALFA;5170359458;Alfa;FV 1;2019-06-03;100,00;23,00;123,00\r\n");
  qj.DocGroup = 20;
  play<TImpObrob1020HO>(
      {s::openFile(path)},
      {s::warning(Caution, SeparatorSearch), s::warning(Caution, RemoveStrayRecords),
       s::caption(
           " QJ1 19.11    - Konwersja do eksportu - Zakupy VAT gr.20   rok: 2019    dla: FIRMA - ŻURAW SP. Z O.O."),
       s::check("LayFaktura", "F-ra Zakupu"), s::check("LaycxComboBox1", "Schemat "), s::keys("cxComboBox1", ""),
       // The scheme's row went missing from the table: it comes back with zeros.
       onForm("the row of scheme 3 removed",
              [](DelimitedImportForm& w) {
                if (!w.SchemeT.findKey({db::Value(3)})) return std::string("no row 3");
                w.SchemeT.remove();
                return std::string();
              }),
       s::set("cxComboBox1", "Schemat 3"), s::check("cxComboBox4", "Brak"), s::set("cxComboBox4", "Kol. 3"),
       s::set("cxComboBox11", "Kol. 5"), s::set("cxComboBox17", "Kol. 25"), s::click("WykonajBtn"),
       // The heading line converted: its date is reported.
       s::containing(s::warning(Caution, "Wiersz : 1   Pole : Data wystaw.")), s::click("CancelBtn")});
  const std::string table = qj.CompanyFolder + "/Imp20_szabl.db";
  EXPECT_EQ(dbtest::rows(table, "SELECT Combo2, Combo4, Combo11, Combo17 FROM Imp20_szabl WHERE ID = 3"),
            std::vector<std::string>{"0|3|5|25"});
  EXPECT_EQ(dbtest::rows(table, "SELECT COUNT(*) FROM Imp20_szabl"), std::vector<std::string>{"5"});
}

TEST_F(ReadingWindows, InvoicesLookAtTheFirstLineOnlyAndReportAFileOfOneLine) {
  // Three ";" in the first line: no separator, although the items hold ten. The file is refused with its first
  // line named, and no window opens on it.
  const std::string few = paramFile("FV.CSV", "Faktury;czerwiec;2019;\r\n1;2;3;4;5;6;7;8;9;10;11\r\n");
  qj.DocGroup = 10;
  EXPECT_EQ(play<TImpObrob1020HO>({s::openFile(few), s::warning(Caution,
                                                                "Plik : FV.CSV\rZa mało kolumn: wiersz 1 ma 4 "
                                                                "kolumn oddzielonych znakiem \";\", a potrzeba "
                                                                "co najmniej 6\r(co najmniej 5 znaków \";\" w "
                                                                "wierszu).\r\r" +
                                                                    SeparatorsLookedFor())},
                                  {}),
            ui::mrCancel);
  // One line: the message when the file is read; the window goes on.
  const std::string one = paramFile("JEDNA.CSV", "1;2;3;4;5;6");
  play<TImpObrob1020HO>({s::openFile(one), s::warning(Caution, NoData)},
                        {s::warning(Caution, SeparatorSearch), s::warning(Caution, RemoveStrayRecords), records("1"),
                         s::click("CancelBtn")});
  EXPECT_EQ(host.fileRequests().size(), 2u);
}

// An ordinary statement of four ";" a line (five columns) is one column short of what the reader takes: the file is
// refused with the line and what is missing, said first (no word that no separator was found), and no conversion
// window opens on it.
TEST_F(ReadingWindows, AStatementWithTooFewColumnsIsRefusedWithItsLineAndNoWindowOpens) {
  const std::string path = paramFile("WYCIAG.CSV",
                                     "Wyciąg nr 6/2019\r\n"
                                     "2019-06-03;Czynsz;ALFA;-1500,00;11 1020 4391 0000 6302 0012 3456\r\n"
                                     "2019-06-04;Faktura 7;BETA;246,00;22 1140 2004 0000 3402 7654 3210\r\n");
  EXPECT_EQ(play<TBankImpObrobHO>(
                {s::openFile(path),
                 s::warning(Caution,
                            "Plik : WYCIAG.CSV\rZa mało kolumn: wiersz 2 ma 5 kolumn oddzielonych znakiem \";\", a "
                            "potrzeba co najmniej 6\r(co najmniej 5 znaków \";\" w wierszu).\r\r" +
                                SeparatorsLookedFor())},
                {}),
            ui::mrCancel);
  // With no separator at all the separator message stands alone.
  const std::string none = paramFile("BEZ.CSV", "Wyciąg nr 6/2019\r\nPrzelew 100 zł\r\n");
  EXPECT_EQ(play<TBankImpObrobHO>({s::openFile(none), s::warning(Caution, NoSeparator)}, {}), ui::mrCancel);
}

TEST_F(ReadingWindows, ContractorsHaveTheShortMessageAndTheirOwnQuestion) {
  const std::string path = paramFile("KONTRAHENCI.CSV",
                                     "\"Symbol\";\"NIP\";\"Nazwa\";\"Kod\";\"Miasto\";\"Ulica\"\r\n"
                                     "\"ALFA\";\"517-035-94-58\";\"Alfa\";\"35-322\";\"Rzeszów\";\"Długa 5\"\r\n");
  play<TImpKontrahHO>(
      {s::openFile(path)},
      {s::warning(Caution, SeparatorSearchShort), s::warning(Caution, RemoveStrayRecords),
       s::caption("Import KONTRAHENTÓW"), records("Symbol|ALFA"), records("Miasto|Rzeszów", 5),
       s::keys("cxGrid2DBTableView2", "{Del}"),
       s::ask(ui::Icon::Warning, Caution, "Kasowanie wybranej pozycji z tabeli ? \r\rCzy chcesz usunąć ?", true),
       records("ALFA"),
       // Enter and Down stop at the scheme combo while no scheme is chosen.
       s::keys("{Enter}"), s::focused("cxComboBox1"), s::keys("{Down}"), s::focused("cxComboBox1"),
       s::set("cxComboBox1", "Schemat 2"), s::keys("cxComboBox1", "{Enter}"), s::focused("cxComboBox2"),
       s::keys("cxComboBox10", "{Enter}"), s::focused("WykonajBtn"), s::click("CancelBtn")});
  EXPECT_TRUE(sys::fileExists(qj.CompanyFolder + "/ImpKontrahSzabl.db"));
}

TEST_F(ReadingWindows, ASchemeTableThatCannotBeMadeClosesTheWindow) {
  const std::string path = paramFile("WYCIAG.CSV", BankStatement);
  std::filesystem::remove_all(qj.CompanyFolder);
  sys::writeFileBytes(qj.CompanyFolder, "not a folder");
  EXPECT_EQ(
      play<TBankImpObrobHO>(
          {s::openFile(path)},
          {s::warning(Caution, SeparatorSearch), s::warning(Caution, RemoveStrayRecords), s::keys("cxComboBox1", ""),
           s::containing(s::warning(Caution, "\r\rProblem podczas próby utworzenia zbioru : Bankimp30_szabl.db"))}),
      ui::mrCancel);
}

}  // namespace
