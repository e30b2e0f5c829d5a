// The audit-file window on real widgets under the scripted host, opened through its entry of the shell's command
// table as the main window's commands open it: the captions and previews of both kinds, the date warning, the
// loaded month kept while the window is open and put back after it, the counter's keys and range, the purpose
// number JPK_KR refuses, the overwrite notice, the missing parameter file, and the grids of the review rows.
#include "QJ_JPK_KR.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBrush>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <fstream>

#include "CompanyYear.h"
#include "ParDll.h"
#include "ShellEntryPoints.h"
#include "TaxCommands.h"
#include "TempFolder.h"
#include "TurnoverBalance.h"
#include "Wfkproc.h"
#include "db/table.h"
#include "qjTables.h"
#include "WidgetTestApp.h"
#include "qjTyp.h"
#include "sys/environment.h"
#include "ui/datagrid.h"
#include "ui/gridmodel.h"
#include "ui/layoutgroup.h"
#include "ui/levelgrid.h"
#include "ui/scripthost.h"

namespace {

namespace s = ui::script;

// The file name is made of the kind, the company symbol, the purpose number and both ends of the
// period without dashes. It therefore has to agree with the company and dates given in SetUp. One
// name is enough because JPK_KR accepts purpose number 1 only.
const char* const KrFile = "JPK_KR_FIRMA_1_20190101_20190331.xml";

// Shared ground of the window tests. The window takes its input from the program-wide `qj` and
// from tables on disk, so SetUp fixes both, a test adds the books it needs, and Play runs the
// script against them. GoogleTest builds a new fixture object for each test, which gives each one
// its own empty temporary folder.
class JpkWindowTest : public testing::Test, public uitest::WithApplication {
 protected:
  void SetUp() override {
    // The reset comes first: the assignments below fill in only part of `qj`, and a value left by
    // an earlier test would otherwise show up in captions, file names or the loaded month.
    ResetProgramState();
    // The command table is shared by the whole process, so it is emptied before the tax commands
    // are registered again; Play finds the window through this table.
    shell::clearCommands();
    RegisterTaxCommands();
    // A fixed clock makes the creation stamp predictable and decides when the date warning
    // appears: the default period ends in March, well before this 15 June, so most tests open
    // without the warning.
    sys::setNow(text::DateTime{{2019, 6, 15}, 10, 20, 30});
    // The closing slash matters, as the company folder below is made by plain concatenation.
    qj.DataRoot = dir.path() + "/FK/";
    qj.CompanySymbol = "FIRMA";
    qj.CompanyFolder = qj.DataRoot + "FIRMA";
    qj.CurrentYear = 2019;
    qj.YearText = "2019";
    // June lies outside the default period of January to March, so a test can tell the month
    // loaded by the window from the one that was there before.
    qj.CurrentMonth = 6;
    qj.DateFrom = "2019-01-01";
    qj.DateTo = "2019-03-31";
    qj.NipDigits = "5251234567";
    qj.CompanyAddress = "00-950 WARSZAWA UL. PROSTA 5/2";
    // The folder has to exist before the parameter record is saved into it at the end of SetUp.
    std::filesystem::create_directories(ParamFolderPath());
    db::Dataset cdsDll;
    // A minimal parameter record: the company name is what the captions and the taxpayer panel are
    // checked against. It holds no address fields; WriteBooks saves a fuller record for the runs
    // that write a JPK_KR file.
    NewParDllRecord(cdsDll);
    cdsDll.setField("NAZWAU", "Firma Handlowa Żuraw");
    cdsDll.setField("Zprogramu", "QJP");
    SaveParDll(cdsDll, ParamFolderPath());
  }
  void TearDown() override {
    // Clock, locale and commands are process-wide, so they are put back here even when a test
    // leaves early. The locale is included because the date-warning test changes it.
    sys::resetNow();
    sys::resetLocale();
    shell::clearCommands();
  }

  // Plays the window opened in `mode` with its steps (and whatever comes before it), and checks the script.
  void Play(int mode, s::Items items) {
    // The same command opens both kinds of window; the mode in `qj` tells them apart, so it has to
    // be set before the command runs.
    qj.JpkMode = mode;
    ui::ScriptHost host(std::move(items));
    // The scope puts the scripted host in force for the time of the command. It is declared after
    // the host and so is destroyed before it, which keeps the host alive as long as it is in use.
    ui::HostScope scope(host);
    shell::run(cmd::ShowTJPK_KR_O, nullptr);
    // An empty result means the script was played out as written; otherwise the returned text
    // appears in the failure message.
    EXPECT_EQ(host.finish(), "");
    // The host is local to this call, so the flag is copied to the fixture for a test to read
    // after Play returns.
    terminated = host.terminated();
  }

  std::string JpkFolder() const { return ParamFolderPath() + "/JPK"; }

  // The colour of a cell's text, as the grid paints it.
  static QColor TextColour(ui::DataGrid& grid, int row, const char* field) {
    // A cell without a colour of its own gives an invalid variant, which is turned into a default
    // QColor. Comparing with `QColor()` in the tests therefore means "not marked".
    const QVariant v = grid.model()->index(row, grid.columnIndex(field)).data(Qt::ForegroundRole);
    return v.isValid() ? v.value<QBrush>().color() : QColor();
  }

  // The books a JPK_KR run reads: a complete address in the parameter record, the trial balance of one account,
  // its synthetic account, one posted document with one line, whose description is empty.
  void WriteBooks() {
    // This record is saved over the one from SetUp and repeats its name and program fields, so the
    // captions stay the same while the address becomes complete.
    db::Dataset cdsDll;
    NewParDllRecord(cdsDll);
    const std::pair<const char*, const char*> values[] = {{"NAZWAU", "Firma Handlowa Żuraw"},
                                                          {"Zprogramu", "QJP"},
                                                          {"KodusVAT", "1471"},
                                                          {"WOJEWU", "mazowieckie"},
                                                          {"POWIATU", "Warszawa"},
                                                          {"Gmina", "Warszawa"},
                                                          {"Nrdom", "5"},
                                                          {"Miejsc", "Warszawa"},
                                                          {"KODP", "00-950"},
                                                          {"POCZTAU", "Warszawa"}};
    for (const auto& [field, value] : values) cdsDll.setField(field, std::string(value));
    SaveParDll(cdsDll, ParamFolderPath());
    // Makes one table with its rows, creating the folder first. The file name comes from the table
    // definition, so the folder and the definition are all a caller has to match.
    const auto add = [](const std::string& folder, const db::TableDef& def,
                        std::vector<std::vector<std::pair<const char*, db::Value>>> rows) {
      std::filesystem::create_directories(folder);
      db::Table t(folder, def.fileName);
      t.create(def);
      t.open();
      for (const auto& row : rows) {
        t.append();
        for (const auto& [field, value] : row) t.setField(field, value);
        t.post();
      }
    };
    // The trial balance goes to the company folder itself, the other three tables to the folder of
    // the year.
    const std::string year = qj.CompanyFolder + "/2019";
    // The figures agree across the tables: 10.0 as the account's turnover here, as the document's
    // sum in the register and as the amount of its single line.
    add(qj.CompanyFolder, RejaTable(),
        {{{"KONTO", "100-01"},
          {"TEKST1", "Kasa"},
          {"TEKST3", "B.Z."},
          {"LICZBA1", 10.0},
          {"LICZBA2", 0.0},
          {"LICZBA3", 10.0},
          {"LICZBA4", 0.0}}});
    add(year, qjTables::Kontsyntqj(), {{{"SSYMBOL", "100"}, {"SNAZWA", "Kasa"}}});
    add(year, qjTables::Rejestrqj(),
        {{{"NRLP", 1},
          {"DOWOD", "60-01-00001-KP"},
          {"NRLPDATA", 1},
          {"DATAD", "2019-01-02"},
          {"DYSP", "AD"},
          {"TEKST", "Wpłata"},
          {"SUMAD", 10.0},
          {"KSIEGN", 1}}});
    // The line belongs to the register's document through the same DOWOD. It names an account on
    // both sides, so its one empty description leads to two warnings, one for each side, as
    // BooksMessages expects.
    add(year, qjTables::Notyqj(),
        {{{"IDNOTY", 1},
          {"DOWOD", "60-01-00001-KP"},
          {"LP", 1},
          {"DATA", "2019-01-02"},
          {"KONTO1", "100-01"},
          {"KONTO2", "800-01"},
          {"KWOTA", 10.0},
          {"OPIS", ""}}});
  }

  // The registers a JPK_VAT run reads: the year's parameter row, one contractor, one sale with the invoice
  // number "1" and one purchase.
  void WriteVatBooks() {
    // Needs only the folders and the period from SetUp. The amounts are chosen so that sales and
    // purchases cannot be confused: tax of 23 on the sale, 46 on the purchase.
    const std::string year = qj.CompanyFolder + "/2019";
    std::filesystem::create_directories(year);
    // Writes a table of exactly one row, since it creates the table anew at each call. The
    // register needs two rows and is therefore filled by its own loop below.
    const auto add = [&](const db::TableDef& def, std::vector<std::pair<const char*, db::Value>> row) {
      db::Table t(year, def.fileName);
      t.create(def);
      t.open();
      t.append();
      for (const auto& [field, value] : row) t.setField(field, value);
      t.post();
    };
    add(qjTables::Paramqj(), {{"ROK", "2019"}, {"ROZLNALICZ", 100.0}});
    add(qjTables::Klienciqj(), {{"SYMBOLKL", "ALFA"},
                                {"NAZWA1", "Alfa"},
                                {"KOD", "00-950"},
                                {"MIASTO", "Warszawa"},
                                {"ULICA", "Prosta"},
                                {"NRDOM", "5"},
                                {"NIP", "5251234567"}});
    db::Table t(year, "Rejestrqj.db");
    t.create(qjTables::Rejestrqj());
    t.open();
    // Only the first row draws the warning of VatRowWarning, because of its invoice number "1"; "Z
    // 1" passes. The contractor symbol is in capitals in one row and in small letters in the
    // other, so a test can see which spelling ends up in the program state.
    for (const auto& row : std::vector<std::vector<std::pair<const char*, db::Value>>>{{{"NRLP", 1},
                                                                                        {"DOWOD", "10-01-00001-SPV"},
                                                                                        {"DATAD", "2019-01-10"},
                                                                                        {"DATAR", "2019-01-10"},
                                                                                        {"DFAKTZ", "1"},
                                                                                        {"DSYMBOLKL", "ALFA"},
                                                                                        {"DSTRANSPOZ", "000"},
                                                                                        {"D1NETTO22", 100.0},
                                                                                        {"D1VAT22", 23.0},
                                                                                        {"KSIEGN", 1}},
                                                                                       {{"NRLP", 2},
                                                                                        {"DOWOD", "20-02-00001-ZAV"},
                                                                                        {"DATAD", "2019-02-01"},
                                                                                        {"DATAR", "2019-02-01"},
                                                                                        {"DFAKTZ", "Z 1"},
                                                                                        {"DSYMBOLKL", "alfa"},
                                                                                        {"DZTYP", "2"},
                                                                                        {"DZWYLOPN", 200.0},
                                                                                        {"DZWYLOPV", 46.0},
                                                                                        {"KSIEGN", 1}}}) {
      t.append();
      for (const auto& [field, value] : row) t.setField(field, value);
      t.post();
    }
  }
  // The warning expected for the sale from WriteVatBooks. It comes once in each run, so a script
  // that runs twice lists it twice. Its document number and date must follow that row if the row
  // changes.
  static s::Item VatRowWarning() {
    return s::warning("Uwaga - błąd !",
                      "Błędny numer faktury : 1\rDowód księgowy : 10-01-00001-SPV\rData dowodu  : 2019-01-10\r\r"
                      "Dane takie mogą spowodować błędy w pliku JPK_VAT\r\r- Zakończ pracę tego modułu\r"
                      "- Odszukaj ten dowód\r- Zmień numer faktury \r"
                      "- Ponownie uruchom funkcję generowania pliku JPK_VAT");
  }

  // The warnings of the empty description on both sides of that line, then the success box.
  s::Items BooksMessages() const {
    // Messages of one complete JPK_KR run over the WriteBooks data, in the order in which they
    // appear. Each call builds a fresh list, so a script with two runs calls this twice and may
    // move the items out.
    s::Items items;
    // The two warnings differ only in the caption and in the name of the element that receives
    // "BRAK"; the debit side comes first.
    for (const auto& [caption, element] :
         {std::pair{"Uwaga - brak opisu księgowania po stronie Winien !", "OpisZapisuWinien"},
          std::pair{"Uwaga - brak opisu księgowania po stronie MA !", "OpisZapisuMa"}})
      items.push_back(s::warning(caption, std::string("Dowód księgowy : 60-01-00001-KP\rData dowodu    : 2019-01-02\r\r"
                                                      "Brak opisu pozycji dowodu\r"
                                                      "co generuje błąd podczas weryfikowania pliku JPK_KR\r"
                                                      "Program wstawi w polu ") +
                                              element +
                                              " - \"BRAK\"\r\r- Zakończ pracę tego modułu\r"
                                              "- Odszukaj ten dowód i odksięguj \r"
                                              "- Uzupełnij brakujący opis pozycji dokumentu.\r\r"
                                              "- Ponownie uruchom funkcję generowania pliku JPK_KR"));
    // The success box names the folder and the file separately, so this step also checks that the
    // purpose number entered the file name as 1.
    items.push_back(
        s::info("Utworzono plik JPK_KR!", "Lokalizacja : \r" + JpkFolder() + "\r\rPlik o nazwie :  \r" + KrFile +
                                              "\r\rZapamiętaj lokalizację i nazwę tego pliku.\r\r"
                                              "Wczytaj ten plik do darmowej aplikacji MF - Klient JPK 2.0\r"
                                              "Prawidłowa weryfikacja umożliwia podpisanie i wysłanie.\r\r"
                                              "Prosimy o przesyłanie nam informacji o ewentualnych błędach po\r"
                                              "weryfikacji w celu poprawienia funkcjonalności programu.\r\r"
                                              "Aplikację Klient JPK 2.0 można pobrać korzystając\r"
                                              "z zakładki programu : Pomoc -> Przydatne Linki -> MF JPK\r\r"
                                              "Możliwe jest oczywiście korzystanie z innych aplikacji."));
    return items;
  }

  // Being a member, the folder outlives the windows opened by the test and is still there for
  // checks on files after Play.
  TempFolder dir;
  bool terminated = false;
};

// The cast is to a reference, so a dialog of another type throws std::bad_cast instead of giving a
// null pointer to the conditions.
TJPK_KR_O& Form(QDialog& d) { return dynamic_cast<TJPK_KR_O&>(d); }

// A step that checks a condition on the window.
s::Item Expect(std::string what, std::function<bool(TJPK_KR_O&)> condition) {
  // A step reports failure by returning text and success by returning an empty string. The
  // description doubles as the failure text, so it must not be empty, or a failed condition would
  // pass as success.
  return s::run(what, [what, condition](QDialog& d) { return condition(Form(d)) ? std::string() : what; });
}

// What differs between the two kinds of window: title, file name preview, first counter value, the
// explanation beside the counter and the grid on show.
struct KindCase {
  const char* name;
  int mode;
  const char* caption;
  const char* preview;
  const char* counter;
  const char* description;
  const char* grid;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class JpkWindowKinds : public JpkWindowTest, public testing::WithParamInterface<KindCase> {};

// The order of the steps follows the two stages of the window. Before Utwórz the taxpayer is shown
// and the file panel is hidden; the click reveals the counter with its preset and moves the focus
// to Wykonaj, so Enter would run at once.
TEST_P(JpkWindowKinds, OpensWithTheTaxpayerAndTheKindsPreviewThenPresetsTheCounter) {
  const KindCase& c = GetParam();
  Play(c.mode, {s::window("TJPK_KR_O", {
                                           s::caption(c.caption),
                                           s::visible("LayPodatnik"),
                                           s::check("cxNIP", "5251234567"),
                                           s::check("cxNazwa", "Firma Handlowa Żuraw"),
                                           s::check("cxAdres", "00-950 WARSZAWA UL. PROSTA 5/2"),
                                           s::hidden("LayPlik"),
                                           s::hidden("LayGrupa1"),
                                           s::hidden("LayGrupa2"),
                                           s::hidden("LayGrupa3"),
                                           s::check("cxLabelNazwaPliku", c.preview),
                                           s::visible(c.grid),
                                           s::focused("UtworzBtn"),
                                           s::click("UtworzBtn"),
                                           s::visible("LayPlik"),
                                           s::check("LayPlik", "Utwórz plik JPK *.xml *.csv"),
                                           s::check("cxLicznik", c.counter),
                                           s::check("cxLabelOpis", c.description),
                                           s::enabled("cxLicznik"),
                                           s::focused("WykonajBtn"),
                                           s::click("CancelBtn"),
                                       })});
}

// The previews keep an X because the purpose number is not yet chosen when the window opens.
// JPK_VAT counts from 0 and names two files, JPK_KR counts from 1 and names one.
INSTANTIATE_TEST_SUITE_P(
    Kinds, JpkWindowKinds,
    testing::Values(KindCase{"JpkVat", JpkModeVat,
                             "  JPK_VAT za okres od: 2019-01-01  do: 2019-03-31  dla: FIRMA  Firma Handlowa Żuraw",
                             "JPK_VAT_FIRMA_X_20190101_20190331.xml   oraz   JPK_VAT_FIRMA_X_20190101_20190331.csv   "
                             "(gdzie za X wstawi nr celu złożenia)",
                             "0", "   0- pierwszorazowa wysyłka  /  1,2,3.. numery dotyczące kolejnych korekt   ",
                             "gvRejVAT"},
                    KindCase{"JpkKr", JpkModeKr,
                             "  JPK_KR za okres od: 2019-01-01  do: 2019-03-31  dla: FIRMA  Firma Handlowa Żuraw",
                             "JPK_KR_FIRMA_X_20190101_20190331.xml   (gdzie za X wstawi nr celu złożenia)", "1",
                             "   1- pierwszorazowa wysyłka  /  2,3,4.. numery dotyczące kolejnych korekt   ",
                             "gvRejKR"}),
    [](const testing::TestParamInfo<KindCase>& i) { return std::string(i.param.name); });

TEST_F(JpkWindowTest, PeriodEndingTomorrowIsWarnedAboutAndTheWindowOpensAllTheSame) {
  // One day after the clock's 15 June, the smallest step that brings the warning.
  qj.DateTo = "2019-06-16";
  // The dates of the notice as a Polish system shows them.
  sys::setLocale({"%d.%m.%Y", ','});
  // The warning appears before the window, so it stands outside the window's steps. Its dates
  // follow the locale (16.06.2019), while the stamp kept for the file stays in ISO form whatever
  // the locale.
  Play(JpkModeVat,
       {s::warning("Uwaga !",
                   " Data Do dnia : 16.06.2019\r Data wytworzenia JPK : 15.06.2019 10:20:30\r\r Okres pliku kończy "
                   "się po dacie jego wytworzenia: plik obejmie tylko zapisy wprowadzone do dziś.\r Przed wysyłką "
                   "utwórz plik ponownie po zakończeniu okresu."),
        s::window("TJPK_KR_O", {Expect("the stamp taken once at the opening",
                                       [](TJPK_KR_O& f) { return f.run()->JpkCreatedStamp == "2019-06-15T10:20:30"; }),
                                s::click("CancelBtn")})});
  // The boundary case: a period ending on the day of creation is accepted, so the script has no
  // warning before the window.
  qj.DateTo = "2019-06-15";
  Play(JpkModeVat, {s::window("TJPK_KR_O", {s::click("CancelBtn")})});
  sys::resetLocale();
}

TEST_F(JpkWindowTest, TheLoadedMonthIsTheStartsMonthWhileOpenAndComesBackAfter) {
  // SetUp loads June, so a period starting in May makes the change of month visible: 5 while the
  // window is open, 6 after it closes.
  qj.DateFrom = "2019-05-01";
  qj.DateTo = "2019-05-31";
  // The window is left with Esc here rather than with the button, so putting the month back is
  // checked for that way out too.
  Play(JpkModeVat,
       {s::window("TJPK_KR_O", {Expect("CurrentMonth 5 while open", [](TJPK_KR_O&) { return qj.CurrentMonth == 5; }),
                                s::keys("{Esc}")})});
  EXPECT_EQ(qj.CurrentMonth, 6) << "June is loaded again";
}

TEST_F(JpkWindowTest, CounterTakesDigitsOnlyAndEnterOrAnyOtherCharacterMovesToWykonaj) {
  // In "1x2" the x moves the focus to Wykonaj, so the 2 no longer reaches the counter and 1
  // remains. In the next entry 12 loses its last digit and gains a 7, giving 17, and two presses
  // of Up make it 19. Each new entry replaces the old number instead of extending it.
  Play(JpkModeVat, {s::window("TJPK_KR_O", {
                                               s::click("UtworzBtn"),
                                               s::keys("cxLicznik", "a"),
                                               s::check("cxLicznik", "0"),
                                               s::focused("WykonajBtn"),
                                               s::keys("cxLicznik", "1x2"),
                                               s::check("cxLicznik", "1"),
                                               s::focused("WykonajBtn"),
                                               s::keys("cxLicznik", "12{Backspace}7{Enter}"),
                                               s::check("cxLicznik", "17"),
                                               s::focused("WykonajBtn"),
                                               s::keys("cxLicznik", "{Up}{Up}"),
                                               s::check("cxLicznik", "19"),
                                               s::click("CancelBtn"),
                                           })});
}

TEST_F(JpkWindowTest, JpkVatTakesZeroAndHoldsANumberAboveTheRangeAtItsTop) {
  WriteVatBooks();
  // Two runs in one window. The first keeps the preset 0 and is started by Enter on the focused
  // button; the second asks for 999 and is held at 255. Utwórz has to be clicked between them, as
  // a finished run disables both the counter and Wykonaj.
  Play(JpkModeVat,
       {s::window("TJPK_KR_O",
                  {
                      s::click("UtworzBtn"),
                      s::focused("WykonajBtn"),
                      s::keys("{Enter}"),
                      VatRowWarning(),
                      s::containing(s::info("Utworzono plik JPK_VAT!", "JPK_VAT_FIRMA_0_20190101_20190331.xml")),
                      Expect("purpose 0", [](TJPK_KR_O& f) { return f.run()->JpkPurposeNo == 0; }),
                      s::check("cxLabelNazwaPliku",
                               "JPK_VAT_FIRMA_0_20190101_20190331.xml   oraz   "
                               "JPK_VAT_FIRMA_0_20190101_20190331.csv"),
                      s::visible("LayGrupa1"),
                      s::check("LayGrupa1", "1. Razem SPRZEDAŻ - JPK_VAT"),
                      s::check("LaycxCalcEdit2", "Podatek należny"),
                      s::check("LayGrupa2", "2. Razem ZAKUPY - JPK_VAT"),
                      s::check("LaycxCalcEdit4", "Podatek naliczony"),
                      s::hidden("LayGrupa3"),
                      s::visible("LayPodatnik"),
                      s::check("LayPlik", "W lokalizacji : " + JpkFolder() +
                                              "       Utworzono pliki JPK_VAT_*.xml  oraz  JPK_VAT_*.csv"),
                      s::disabled("WykonajBtn"),
                      s::disabled("cxLicznik"),
                      s::focused("CancelBtn"),
                      // The totals and the review rows of the run: a sale with invoice "1" marked.
                      s::check("cxCalcEdit1", "1"),
                      s::check("cxCalcEdit2", FormatAmountGrouped(23)),
                      s::check("cxCalcEdit3", "1"),
                      s::check("cxCalcEdit4", FormatAmountGrouped(46)),
                      Expect("the review rows",
                             [](TJPK_KR_O& f) {
                               // Row 0 is the sale with invoice number "1", marked in the alert
                               // colour, and row 1 the purchase, left plain. Sales tax is summed
                               // in K20 and purchase tax in K46, so the footers repeat the totals
                               // 23 and 46 from the panels above.
                               ui::DataGrid& grid = *f.gvRejVAT;
                               return grid.emptyText() == "< Brak danych >" && grid.recordCount() == 2 &&
                                      TextColour(grid, 0, "RFAKTZ") == ui::alertColour() &&
                                      TextColour(grid, 1, "RFAKTZ") == QColor() && grid.summaryText("K20") == "23,00" &&
                                      grid.summaryText("K46") == "46,00";
                             }),
                      s::click("UtworzBtn"),
                      s::hidden("LayGrupa1"),
                      s::keys("cxLicznik", "999"),
                      s::click("WykonajBtn"),
                      VatRowWarning(),
                      s::containing(s::info("Utworzono plik JPK_VAT!", "JPK_VAT_FIRMA_255_20190101_20190331.xml")),
                      s::check("cxLicznik", "255"),
                      Expect("purpose 255", [](TJPK_KR_O& f) { return f.run()->JpkPurposeNo == 255; }),
                      s::click("CancelBtn"),
                  })});
  EXPECT_TRUE(std::filesystem::is_directory(JpkFolder())) << "the JPK folder is made when missing";
  // The number is part of the name, so the second run adds a pair of files beside the first: four
  // files in all, an .xml and a .csv for each number.
  for (const char* name : {"JPK_VAT_FIRMA_0_20190101_20190331", "JPK_VAT_FIRMA_255_20190101_20190331"})
    for (const char* extension : {".xml", ".csv"})
      EXPECT_TRUE(std::filesystem::exists(JpkFolder() + "/" + name + extension)) << name << extension;
  // The last register row's working values stay in the program-wide state.
  EXPECT_EQ(qj.DocNumber, "20-02-00001-ZAV");
  // The date, like the document number and the symbol, comes from the purchase row, which stands
  // second in the register.
  EXPECT_EQ(qj.VatDate, "2019-02-01");
  EXPECT_EQ(qj.ContractorSymbol, "alfa") << "as the register row holds it";
  EXPECT_EQ(qj.SettlementYearText, "2019");
}

TEST_F(JpkWindowTest, JpkKrRefusesAnyPurposeNumberButOneBeforeWritingAnything) {
  WriteBooks();
  // Both neighbours of the only accepted value are tried, 0 and 2. After a refusal the focus
  // returns to the counter and Wykonaj stays enabled, so the number can be corrected without
  // clicking Utwórz again.
  s::Items steps = {
      s::click("UtworzBtn"),
      s::keys("cxLicznik", "0"),
      s::click("WykonajBtn"),
      s::warning("Uwaga !", "Plik JPK_KR(1) przyjmuje tylko numer celu złożenia 1."),
      s::focused("cxLicznik"),
      s::enabled("WykonajBtn"),
      s::hidden("LayGrupa1"),
      s::keys("cxLicznik", "2"),
      s::click("WykonajBtn"),
      s::warning("Uwaga !", "Plik JPK_KR(1) przyjmuje tylko numer celu złożenia 1."),
      Expect("nothing made",
             [this](TJPK_KR_O& f) {
               // The refused 2 has not replaced the run's own purpose number, and the missing
               // folder shows that the number is checked before anything is created on disk.
               return f.run()->JpkPurposeNo == 1 && f.run()->JpkFileName.empty() &&
                      !std::filesystem::exists(JpkFolder());
             }),
      s::keys("cxLicznik", "1"),
      s::click("WykonajBtn"),
  };
  // The items are moved, not copied, out of the temporary list, which the range-based loop keeps
  // alive until it ends.
  for (s::Item& i : BooksMessages()) steps.push_back(std::move(i));
  // The rest of the script is appended after the run's messages, since the window can be examined
  // only once those boxes are closed.
  for (s::Item& i : s::Items{
           Expect("the file written",
                  [this](TJPK_KR_O& f) {
                    // The run keeps the full path of the file, not the bare name, so it is
                    // compared with the folder and the name joined.
                    return f.run()->JpkFileName == JpkFolder() + "/" + KrFile && f.run()->JpkFileWritten &&
                           std::filesystem::exists(JpkFolder() + "/" + KrFile);
                  }),
           s::check("LayGrupa1", "1. Obroty kont Narastająco"),
           s::check("LaycxCalcEdit1", "Winien"),
           s::check("LayGrupa2", "2. Dziennik - lista dowodów"),
           s::check("LaycxCalcEdit4", "Suma dowodów"),
           s::check("LayGrupa3", "3. Dekrety dziennika JPK_KR"),
           s::check("LaycxCalcEdit5", "      Winien"),
           s::hidden("LayPodatnik"),
           s::check("LayPlik", "W lokalizacji : " + JpkFolder() + "       Utworzono plik JPK_KR_*.xml  "),
           s::focused("CancelBtn"),
           s::click("CancelBtn"),
       })
    steps.push_back(std::move(i));
  Play(JpkModeKr, {s::window("TJPK_KR_O", std::move(steps))});
  EXPECT_EQ(qj.DocNumber, "60-01-00001-KP") << "the last document written";
}

TEST_F(JpkWindowTest, SecondRunWithTheSameNumberNeedsUtworzAndGivesNoticeOfTheOverwrite) {
  WriteBooks();
  // The preset counter is already 1, so the run can start without typing.
  s::Items steps = {s::click("UtworzBtn"), s::click("WykonajBtn")};
  for (s::Item& i : BooksMessages()) steps.push_back(std::move(i));
  steps.push_back(s::disabled("WykonajBtn"));
  steps.push_back(s::click("UtworzBtn"));
  steps.push_back(s::click("WykonajBtn"));
  // The notice comes before the messages of the second run. Its text is taken from
  // JpkOverwriteNoticeText, so this step checks that it appears at the right moment with the right
  // folder and file, not its wording.
  steps.push_back(s::info("Uwaga - nadpisanie pliku !", JpkOverwriteNoticeText(JpkFolder(), KrFile)));
  for (s::Item& i : BooksMessages()) steps.push_back(std::move(i));
  steps.push_back(s::disabled("WykonajBtn"));
  steps.push_back(s::click("CancelBtn"));
  Play(JpkModeKr, {s::window("TJPK_KR_O", std::move(steps))});
}

TEST_F(JpkWindowTest, EmptyCounterIsAnErrorThatWritesNothingAndKeepsTheWindowOpen) {
  // The empty text is set directly, as typing offers only digits and Backspace. The message quotes
  // the value between apostrophes, hence the two with nothing between them. Wykonaj stays enabled
  // for another try.
  Play(JpkModeVat,
       {s::window("TJPK_KR_O", {
                                   s::click("UtworzBtn"),
                                   s::set("cxLicznik", ""),
                                   s::click("WykonajBtn"),
                                   s::error("qjp", "Nr celu złożenia : '' nie jest poprawną liczbą całkowitą."),
                                   s::enabled("WykonajBtn"),
                                   s::hidden("LayGrupa1"),
                                   s::click("CancelBtn"),
                               })});
  // The number is converted before the folder is made, so a failed conversion leaves no trace on
  // disk.
  EXPECT_FALSE(std::filesystem::exists(JpkFolder()));
}

TEST_F(JpkWindowTest, MissingParameterFileEndsTheProgramAfterItsMessage) {
  // Removes the record saved by SetUp. The script then holds only the warning and no window step,
  // because the window does not open.
  std::filesystem::remove(ParDllPath(ParamFolderPath()));
  Play(JpkModeKr, {s::warning("Uwaga !", "Nie znaleziono zbioru Par_dll.XML")});
  EXPECT_TRUE(terminated);
  // The period starts in January, so a month changed on the way and not put back would show as 1
  // here.
  EXPECT_EQ(qj.CurrentMonth, 6);
}

// ---- the grids of the review rows ----------------------------------------------------------------------------

class JpkGridTest : public JpkWindowTest {
 protected:
  // Creates the form directly, without the command table and Play, so that the test can keep it
  // open and fill its review tables by hand.
  void Open(int mode) {
    qj.JpkMode = mode;
    form = ui::create<TJPK_KR_O>();
    // The window must be active, not merely visible, for the focus check after the Enter key to
    // work.
    uitest::showActive(*form);
  }
  // The form goes first, while the clock, locale and commands are still as it was created with;
  // only then does the base fixture put them back.
  void TearDown() override {
    form->close();
    form.reset();
    JpkWindowTest::TearDown();
  }

  ui::ScriptHost host;
  // The order of these members matters: the scope refers to the host and so must follow it, and
  // the form comes last so that it would be destroyed before both.
  ui::HostScope scope{host};
  std::unique_ptr<TJPK_KR_O> form;
};

TEST_F(JpkGridTest, JpkVatGridSumsItsFooterAndMarksAShortNipAndAMissingInvoiceNumber) {
  Open(JpkModeVat);
  ui::DataGrid& grid = *form->gvRejVAT;
  EXPECT_EQ(form->cxGrid1->activeGrid(), &grid);
  // Before a run the empty grid says that no file was made, not that the registers are empty.
  EXPECT_EQ(grid.emptyText().toStdString(), JpkNotMadeYetText);
  EXPECT_EQ(form->gvRejKR->emptyText().toStdString(), JpkNotMadeYetText);
  EXPECT_EQ(grid.recordCount(), 0);
  EXPECT_EQ(grid.columnCaption("K12"), "K12  DPKa w tym");
  EXPECT_EQ(grid.columnCaption("RFAKTZ"), "Dowód sprzedaży/zakupu");
  EXPECT_TRUE(grid.isReadOnly());
  EXPECT_TRUE(grid.columnChooser());
  // These are the rows the grid itself shows, so what is posted here appears in it without a run.
  db::Dataset& rows = form->run()->MemRejVAT;
  struct Review {
    const char* nip;
    const char* faktura;
    double k20, k19;
  };
  int lp = 0;
  // The rows are one correct entry, one with a short NIP and the text "BŁĄD" for the invoice, and
  // one without a NIP. The K20 footer is 230.10 + 23.01 + 1 000 000.00 = 1 000 253.11; K19 is 1
  // 000.45 + 100.05 + 4 347 826.09 = 4 348 926.59.
  for (const Review& r : {Review{"5251234567", "FV 1/2019", 230.10, 1000.45}, Review{"123", "BŁĄD", 23.01, 100.05},
                          Review{"", "FV 3/2019", 1000000.0, 4347826.09}}) {
    rows.append();
    rows.setField("Grupa", 1);
    rows.setField("Lp", ++lp);
    rows.setField("RNIP", r.nip);
    rows.setField("RFAKTZ", r.faktura);
    rows.setField("K20", r.k20);
    rows.setField("K19", r.k19);
    rows.post();
  }
  EXPECT_EQ(grid.recordCount(), 3);
  EXPECT_EQ(grid.summaryText("K20"), "1 000 253,11");
  EXPECT_EQ(grid.summaryText("K19"), "4 348 926,59");
  EXPECT_EQ(grid.summaryText("K11"), "") << "only the register's total columns are summed";
  // Trimmed because only the digits and their grouping matter here, not any padding around the
  // number.
  EXPECT_EQ(grid.model()->index(2, grid.columnIndex("K19")).data().toString().trimmed(), "4 347 826,09");
  EXPECT_EQ(TextColour(grid, 0, "RNIP"), QColor());
  EXPECT_EQ(TextColour(grid, 1, "RNIP"), ui::alertColour());
  EXPECT_EQ(TextColour(grid, 2, "RNIP"), QColor()) << "an absent NIP is not marked";
  EXPECT_EQ(TextColour(grid, 1, "RFAKTZ"), ui::alertColour());
  EXPECT_EQ(TextColour(grid, 0, "RFAKTZ"), QColor());
  // The same row has two marked cells, yet its RTEKST is plain: marking is decided cell by cell,
  // not for the row as a whole.
  EXPECT_EQ(TextColour(grid, 1, "RTEKST"), QColor());
  // Rows are counted from 0 in the grid and from 1 in the navigator, so row 1 reads as "2 z 3".
  grid.setCurrentRow(1);
  EXPECT_EQ(grid.navigatorText(), "2 z 3");
}

TEST_F(JpkGridTest, JpkKrGridSumsItsSectionsAndEnterMovesToZakoncz) {
  Open(JpkModeKr);
  ui::DataGrid& grid = *form->gvRejKR;
  EXPECT_EQ(form->cxGrid1->activeGrid(), &grid);
  EXPECT_EQ(grid.columnCaption("Lp"), "Lp.1");
  EXPECT_EQ(grid.columnCaption("RDATAR"), "DataOperacji");
  EXPECT_EQ(grid.columnCaption("NrZapisu"), "NrZapisuDz");
  db::Dataset& rows = form->run()->MemRejKR;
  // One table holds several sections told apart by Grupa, and each row fills only the columns of
  // its own section. The footers still add up whole columns, so the account row and the entries
  // below do not disturb each other's sums.
  rows.append();
  rows.setField("Grupa", 1);
  rows.setField("KodKonta", "200-01");
  rows.setField("SalWN", 1500.5);
  rows.setField("ObrNarWN", 2000.0);
  rows.post();
  for (double amount : {100.25, 0.75}) {
    rows.append();
    rows.setField("Grupa", 3);
    rows.setField("KontoWN", "200-01");
    rows.setField("KwotaWN", amount);
    rows.post();
  }
  // 100.25 + 0.75 from the two entries; the account row leaves this column empty and adds nothing.
  EXPECT_EQ(grid.summaryText("KwotaWN"), "101,00");
  EXPECT_EQ(grid.summaryText("SalWN"), "1 500,50");
  EXPECT_EQ(grid.summaryText("ObrNarWN"), "2 000,00");
  // An empty footer means a column that is not summed: a summed one shows "0,00" even with no
  // rows, as the last summary check below confirms.
  EXPECT_EQ(grid.summaryText("BOWn"), "");

  // A new run empties the table the grid shows.
  form->run()->EmptyReviewTable();
  EXPECT_EQ(grid.recordCount(), 0);
  EXPECT_EQ(grid.summaryText("KwotaWN"), "0,00");

  // The key is handled by the grid's view, so the view takes the focus first; that also makes the
  // later move to the button a real change of focus.
  grid.view()->setFocus();
  QTest::keyClick(grid.view(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), form->CancelBtn);
}

}  // namespace
