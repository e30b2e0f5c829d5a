// The invoice converter and the contractor CSV import on real widgets over a real year: the year set up from the
// shipped SYSTEM tables with a few contractors of the test's own, the data module's contractor register open as the
// main window has it, the scripted host playing the user through the messages. What the windows write is read
// back through SQLite, which also checks every table file at the end.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>

#include "CheckedScriptHost.h"
#include "CompanyYear.h"
#include "CompanyYearEdge.h"
#include "CompanyYearSetUp.h"
#include "ContractorImport.h"
#include "ImportFile.h"
#include "InvoiceConversion.h"
#include "QJ_DM.h"
#include "TImpKontrahHO.h"
#include "TImpObrob1020HO.h"
#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "db/faults.h"
#include "db/table.h"
#include "dbtest.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "text/amount.h"
#include "sys/environment.h"
#include "sys/files.h"
#include "text/encoding.h"

namespace {

namespace fs = std::filesystem;
namespace s = ui::script;
using db::Value;
using ListImportWindowsRows = std::vector<std::string>;

constexpr const char* ListCaution = "Uwaga !";
const std::string ListSeparatorSearch = imports::ReaderTexts::SeparatorSearch;
const std::string ListSeparatorSearchShort = imports::ReaderTexts::SeparatorSearchShort;
const std::string ListRemoveStrayRecords = imports::ReaderTexts::RemoveStrayRecords;

// The bytes of a text of ASCII and Polish letters in a one-byte code page, found through its decoder.
std::string Encoded(std::string_view utf8, std::string (*decode)(std::string_view)) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t n = static_cast<unsigned char>(utf8[i]) < 0x80 ? 1 : 2;
    const std::string_view ch = utf8.substr(i, n);
    if (n == 1) out += ch[0];
    for (int b = 0x80; n == 2 && b <= 0xFF; ++b)
      if (decode(std::string(1, static_cast<char>(b))) == ch) {
        out += static_cast<char>(b);
        break;
      }
    i += n;
  }
  return out;
}

// Runs a statement on a table file, as another program would.
void Exec(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

class ListImports : public testing::Test {
 protected:
  ListImports() {
    uitest::ensureApplication();
    ResetProgramState();
    sys::setLocale(sys::Locale{"%Y-%m-%d", ','});
    qj.ProgramFolder = root.path() + "/";
    qj.CompanyCaption = "FIRMA - ŻURAW SP. Z O.O.";
    qj.SystemCaption = " QJ1 19.11 ";
    testyear::ShipCompanyData(root.path());
    qj.DocGroup = 10;
    testyear::SetUpYear(2019, "03");

    db::Table contractors(YearFolderPath(), "Klienciqj.db");
    contractors.create(qjTables::Klienciqj());
    contractors.open("");
    for (const char* symbol : {"DOMYSLNY", "gamma1", "BETA1"}) {
      contractors.append();
      contractors.setField("SYMBOLKL", Value(symbol));
      contractors.setField("NAZWASKR", Value(std::string("ISTNIEJĄCY ") + symbol));
      contractors.post();
    }
    contractors.close();
    SetTableFolder(DM->KlienciT, YearFolderPath());
    DM->OpenClient(DM->cdsKlienciT);
    DM->cdsKlienciT.setIndexFieldNames("SYMBOLKL");
  }

  ~ListImports() override {
    db::faults::setApplyHook({});
    db::faults::clear();
    DM->cdsKlienciT.close();
    sys::resetLocale();
    for (const auto& e : fs::recursive_directory_iterator(root.path()))
      if (e.path().extension() == ".db") {
        EXPECT_EQ(dbtest::integrity(e.path().string()), "ok") << e.path();
      }
  }

  std::string file(const std::string& name, const std::string& bytes) {
    const std::string path = qj.DataRoot + "-PARAM-/" + name;
    sys::writeFileBytes(path, bytes);
    return path;
  }

  // The window over `path`, the scheme "Inne     " chosen and the columns set, then `steps`; the modal result.
  template <class Window>
  int play(const std::string& path, const std::vector<int>& columns, s::Items steps) {
    constexpr bool invoices = std::is_same_v<Window, TImpObrob1020HO>;
    s::Items window{s::warning(ListCaution, invoices ? ListSeparatorSearch : ListSeparatorSearchShort),
                    s::warning(ListCaution, ListRemoveStrayRecords), s::set("cxComboBox1", "Inne     ")};
    for (std::size_t i = 0; i < columns.size(); ++i)
      window.push_back(
          s::set("cxComboBox" + std::to_string(i + 2), columns[i] ? "Kol. " + std::to_string(columns[i]) : "Brak"));
    window.insert(window.end(), steps.begin(), steps.end());
    host.expect({s::openFile(path), s::window(invoices ? "TImpObrob1020HO" : "TImpKontrahHO", std::move(window))});
    auto w = ui::create<Window>();
    int result = w->modalResult();
    if (result != ui::mrCancel) result = host.showModal(*w);
    return result;
  }

  static ListImportWindowsRows company(const char* file, const std::string& sql) {
    return dbtest::rows(qj.CompanyFolder + "/" + file, sql);
  }
  static ListImportWindowsRows year(const char* file, const std::string& sql) {
    return dbtest::rows(YearFolderPath() + "/" + file, sql);
  }
  static ListImportWindowsRows workRows() {
    return company(
        "Imp1020_rob.db",
        "SELECT ID, SymbolKl, NIP, KodP, Miasto, Nrdom, Nrlok, DataWyst, Netto, Vat FROM Imp1020_rob ORDER BY ID");
  }
  static ListImportWindowsRows staged() {
    return company(
        "Imp1020.db",
        "SELECT ID, SymbolKl, NIP, KodP, Faktura, DataWyst, TerminPlatn, DataRozlVat, Netto FROM Imp1020 ORDER BY ID");
  }
  static ListImportWindowsRows newContractors() {
    return year("Klienciqj.db",
                "SELECT SYMBOLKL, NAZWASKR, NAZWA1, NIP, KOD, MIASTO, ULICA, NRDOM, NRLOK FROM Klienciqj "
                "WHERE NAZWASKR IS NULL OR NAZWASKR NOT LIKE 'ISTNIEJ%' ORDER BY rowid");
  }
  static ListImportWindowsRows postCode(const std::string& code) {
    return year("Miastau.db", "SELECT KOD, POCZTA FROM Miastau WHERE KOD = '" + code + "'");
  }

  // The message of a field on a line of `path`.
  static s::Item fieldWarning(const std::string& path, std::size_t line, const std::string& field,
                              const std::string& text) {
    return s::warning(ListCaution, imports::PlaceMessage({path, line, field}, text));
  }

  TempFolder root;
  DataModuleScope dataModule;
  uitest::CheckedScriptHost host;
};

// Symbol, NIP, name, postal code, town, street with numbers, invoice, issue date, due date, net, VAT, gross,
// contact, and a column of other amounts; a heading line first, the last invoice without an issue date.
const std::string Invoices =
    "SYMBOL;NIP;NAZWA;KOD;MIASTO;ADRES;FAKTURA;DATA;TERMIN;NETTO;VAT;BRUTTO;KONTAKT;INNE\r\n"
    "Gamma1;;Gamma;35-001;Rzeszów;ul. Krucza 14/2;FV 1/2019;15.03.2019;2019-03-29;1 000,00;230,00;1 230,00;Jan "
    "Żak;1,00\r\n"
    "AB;123;Bez symbolu;12-345;12-345 Lipowo;Długa 12M3;FV 2/2019;2019/03/16;;100.50;23,12;123,62;;1.234,50\r\n"
    "\"Żółwik\";;Łukasz Żółw;98-765;98-765;ULICA DŁUGA 5;FV 3/2019;16.03.2019;;10;2,3;12,3;;3,00\r\n"
    ";;Anonim;;;;FV 4/2019;17.03.2019;;1;0;1;;4,00\r\n"
    "nowa firma;;Nowa;35-001;Rzeszów;;FV 5/2019;;;1;0;1;;5,00\r\n";
const std::vector<int> InvoiceColumns{1, 2, 3, 4, 5, 6, 6, 6, 7, 8, 9, 0, 10, 11, 12, 13};

// The heading line refuses the file (its date is no date); deleted as the reader's message tells, the file is
// converted and exported with the new contractors and codes.
TEST_F(ListImports, AnInvoiceListIsConvertedOnceItsHeadingIsDeletedAndExportedWithNewContractorsAndCodes) {
  const std::string path = file("FAKTURY.CSV", text::toCp1250(Invoices));
  EXPECT_EQ(
      play<TImpObrob1020HO>(
          path, InvoiceColumns,
          {s::disabled("cxOKBtn"), s::click("WykonajBtn"),
           fieldWarning(path, 1, "Data wystaw.", imports::RuleTexts::DateRefused("DATA")), s::disabled("cxOKBtn"),
           s::focused("cxGrid2DBTableView2View"), s::click("UsunPozBut"),
           s::ask(ui::Icon::Warning, ListCaution, imports::ReaderTexts::DeleteRecordsQuestion, true),
           s::click("WykonajBtn"), s::enabled("cxOKBtn"), s::focused("cxGridKontaPrTView"), s::click("cxOKBtn"),
           s::warning(imports::InvoiceExportTexts::NoIssueDateCaption, imports::InvoiceExportTexts::NoIssueDate)}),
      ui::mrOk);
  EXPECT_EQ(workRows(), (ListImportWindowsRows{"1|GAMMA1|NULL|35-001|RZESZÓW|14|2|2019-03-15|1000.0|230.0",
                                               "2|NULL|123|12-345|LIPOWO|12|3|2019-03-16|100.5|23.12",
                                               "3|ZOLWIK|NULL|98-765|NULL|5|NULL|2019-03-16|10.0|2.3",
                                               "4|NULL|NULL|00-001|Warszawa|NULL|NULL|2019-03-17|1.0|0.0",
                                               "5|NOWAFIRMA|NULL|35-001|RZESZÓW|NULL|NULL|NULL|1.0|0.0"}));
  // The row without a date stays out; the symbols come from the NIP or the default contractor.
  EXPECT_EQ(staged(),
            (ListImportWindowsRows{"1|GAMMA1|GAMMA1|35-001|FV 1/2019|2019-03-15|2019-03-29|2019-03-15|1000.0",
                                   "2|123--|123--|12-345|FV 2/2019|2019-03-16|2019-03-16|2019-03-16|100.5",
                                   "3|ZOLWIK|ZOLWIK|00-001|FV 3/2019|2019-03-16|2019-03-16|2019-03-16|10.0",
                                   "4|DOMYSLNY|DOMYSLNY|00-001|FV 4/2019|2019-03-17|2019-03-17|2019-03-17|1.0"}));
  // "gamma1" is in the register in another letter case: not added again.
  EXPECT_EQ(newContractors(),
            (ListImportWindowsRows{"123--|BEZ SYMBOLU|BEZ SYMBOLU|123--|12-345|LIPOWO|DŁUGA 12M3|12|3",
                                   "ZOLWIK|ŁUKASZ ŻÓŁW|ŁUKASZ ŻÓŁW|ZOLWIK|00-001|NULL|DŁUGA 5|5|NULL"}));
  EXPECT_EQ(postCode("12-345"), ListImportWindowsRows{"12-345|LIPOWO"});
  EXPECT_EQ(postCode("98-765"), ListImportWindowsRows{});
  EXPECT_EQ(qj.DocDate, "");  // the last row walked has no issue date
  // The register shows the new contractors at once.
  EXPECT_TRUE(DM->cdsKlienciT.locate("SYMBOLKL", Value("ZOLWIK")));
}

// After a conversion, another column choice that reads "1.234,50" (a point grouping the thousands) refuses the
// file: the message names its line and field, the export is disabled and nothing reaches the staging list.
TEST_F(ListImports, AnAmountTheReaderRefusesStopsTheConversionAndDisablesTheExport) {
  const std::string path = file("FAKTURY.CSV", Invoices);
  EXPECT_EQ(
      play<TImpObrob1020HO>(
          path, InvoiceColumns,
          {s::click("WykonajBtn"), s::containing(s::warning(ListCaution, "Data wystaw.")), s::click("UsunPozBut"),
           s::ask(ui::Icon::Warning, ListCaution, imports::ReaderTexts::DeleteRecordsQuestion, true),
           s::click("WykonajBtn"), s::enabled("cxOKBtn"),
           // The other amounts as the net amount: "1.234,50" on the file's third line refuses the file.
           s::set("cxComboBox14", "Kol. 14"), s::click("WykonajBtn"),
           fieldWarning(path, 3, "Netto", imports::RuleTexts::AmountRefused("1.234,50", text::AmountFault::NotANumber)),
           s::focused("cxGrid2DBTableView2View"), s::disabled("cxOKBtn"), s::click("CancelBtn")}),
      ui::mrCancel);
  EXPECT_FALSE(fs::exists(qj.CompanyFolder + "/Imp1020.db"));
}

// Hostile values through the invoice list's conversion: each refused with the file, its line and its field, and
// nothing of the file stored (no work table, no staging list); a no-break blank grouping the thousands is read.
struct HostileValue {
  const char* name;
  int field;  // 1 .. 13: the column of the second data line replaced
  std::string value;
  std::string caption;  // the field the message names ("" for a line)
  std::string message;
};

class HostileInvoiceValues : public ListImports, public testing::WithParamInterface<HostileValue> {};

TEST_P(HostileInvoiceValues, AreRefusedWithTheirPlaceAndNothingIsStored) {
  const HostileValue& c = GetParam();
  std::vector<std::string> good{"ALFA1",      "", "Alfa",   "35-001", "Rzeszów", "Lipowa 1", "FV 1/2019",
                                "15.03.2019", "", "100,00", "23,00",  "123,00",  ""};
  std::vector<std::string> bad = good;
  bad[static_cast<std::size_t>(c.field - 1)] = c.value;
  const auto line = [](const std::vector<std::string>& f) {
    std::string l;
    for (const std::string& v : f) l += v + ";";
    return l + "\r\n";
  };
  const std::string path = file("WROGIE.CSV", text::toCp1250(line(good) + line(bad)));
  EXPECT_EQ(play<TImpObrob1020HO>(path, InvoiceColumns,
                                  {s::click("WykonajBtn"), fieldWarning(path, 2, c.caption, c.message),
                                   s::disabled("cxOKBtn"), s::click("CancelBtn")}),
            ui::mrCancel);
  EXPECT_FALSE(fs::exists(qj.CompanyFolder + "/Imp1020_rob.db"));
  EXPECT_FALSE(fs::exists(qj.CompanyFolder + "/Imp1020.db"));
}

const std::string LongField(2u << 20, 'X');  // a field of two megabytes: the line is longer than the list keeps

INSTANTIATE_TEST_SUITE_P(
    Values, HostileInvoiceValues,
    testing::Values(
        HostileValue{"Exponent", 10, "1e15", "Netto",
                     imports::RuleTexts::AmountRefused("1e15", text::AmountFault::NotANumber)},
        HostileValue{"BeyondTheLimit", 10, "1000000000000000.01", "Netto",
                     imports::RuleTexts::AmountRefused("1000000000000000.01", text::AmountFault::BeyondLimit)},
        HostileValue{"ThreeDecimals", 11, "12,345", "VAT",
                     imports::RuleTexts::AmountRefused("12,345", text::AmountFault::TooManyDecimals)},
        HostileValue{"NoCalendarDay", 8, "2026-02-30", "Data wystaw.", imports::RuleTexts::DateRefused("2026-02-30")},
        HostileValue{"DueDateNoDay", 9, "31.04.2019", "Termin platn.", imports::RuleTexts::DateRefused("31.04.2019")},
        HostileValue{"GroupsOfTwo", 10, "12 34", "Netto",
                     imports::RuleTexts::AmountRefused("12 34", text::AmountFault::NotANumber)},
        HostileValue{"TheCurrencyAlone", 12, "PLN", "Brutto",
                     imports::RuleTexts::AmountRefused("PLN", text::AmountFault::Empty)},
        HostileValue{"AHugeField", 3, LongField, "", imports::RuleTexts::LineCut(550)}),
    [](const testing::TestParamInfo<HostileValue>& i) { return std::string(i.param.name); });

// A line with fewer fields than the file, as the first, a middle or the last line, is refused with its place: it is
// never joined to the next line, whose fields would land in its invoice.
TEST_F(ListImports, ALineCutShortIsRefusedAndNeverJoinedToTheNext) {
  const std::string good = "ALFA1;;Alfa;35-001;Rzeszów;;FV 1/2019;15.03.2019;;100,00;23,00;123,00;;\r\n";
  const std::string cutShort = "ALFA2;;Alfa;35-001;\r\n";
  for (std::size_t at = 0; at < 3; ++at) {
    SCOPED_TRACE(at);
    std::string lines;
    for (std::size_t k = 0; k < 3; ++k) lines += k == at ? cutShort : good;
    // The separator is read from the first line: a heading of the file's width stands above.
    const std::string path =
        file("KROTKI" + std::to_string(at) + ".CSV", "S;N;A;K;M;U;F;D;T;NE;V;B;KO;\r\n" + lines);
    EXPECT_EQ(play<TImpObrob1020HO>(
                  path, InvoiceColumns,
                  {s::click("WykonajBtn"), s::containing(s::warning(ListCaution, "Data wystaw.")), s::click("UsunPozBut"),
                   s::ask(ui::Icon::Warning, ListCaution, imports::ReaderTexts::DeleteRecordsQuestion, true),
                   s::click("WykonajBtn"),
                   fieldWarning(path, at + 2, "",
                                imports::RuleTexts::RecordRefused(imports::RecordDefect::TooFewColumns, 5, {';', 13},
                                                                  550)),
                   s::disabled("cxOKBtn"), s::click("CancelBtn")}),
              ui::mrCancel);
    EXPECT_FALSE(fs::exists(qj.CompanyFolder + "/Imp1020_rob.db"));
    EXPECT_FALSE(fs::exists(qj.CompanyFolder + "/Imp1020.db"));
  }
}

// A no-break blank between the thousands, as a spreadsheet writes "1 234,56", is an amount like any other.
TEST_F(ListImports, AnAmountGroupedWithANoBreakBlankIsReadToTheGrosz) {
  const std::string line =
      "ALFA1;;Alfa;35-001;Rzeszów;;FV 1/2019;15.03.2019;;1\xC2\xA0"
      "234,56;284,95;1\xC2\xA0"
      "519,51;;\r\n";
  const std::string path = file("NBSP.CSV", line + line);
  EXPECT_EQ(play<TImpObrob1020HO>(path, InvoiceColumns,
                                  {s::click("WykonajBtn"), s::enabled("cxOKBtn"), s::click("CancelBtn")}),
            ui::mrCancel);
  EXPECT_EQ(company("Imp1020_rob.db", "SELECT Netto, Vat, Brutto FROM Imp1020_rob"),
            (ListImportWindowsRows{"1234.56|284.95|1519.51", "1234.56|284.95|1519.51"}));
}

TEST_F(ListImports, AnExportFailingHalfWayLeavesTheStagingListContractorsAndCodesAsTheyWere) {
  std::string lines;
  for (int i = 10; i < 50; ++i)
    lines += "FIRMA" + std::to_string(i) + ";;Firma " + std::to_string(i) + ";" + std::to_string(i) + "-100;Miasto " +
             std::to_string(i) + ";2019-03-01;" + std::to_string(i) + ",00\r\n";
  const std::string path = file("DUZO.CSV", lines);
  const std::vector<int> columns{1, 2, 3, 4, 5, 0, 0, 0, 0, 6, 0, 0, 7};
  const ListImportWindowsRows contractorsBefore = newContractors();
  const ListImportWindowsRows codesBefore = year("Miastau.db", "SELECT count(*) FROM Miastau");
  // The disk fails half way through the export's one write.
  EXPECT_EQ(play<TImpObrob1020HO>(path, columns,
                                  {s::click("WykonajBtn"),
                                   s::run("the disk fails half way",
                                          [](QDialog&) {
                                            db::faults::failWritesAfter(5, db::faults::Fault::DiskFull);
                                            return std::string();
                                          }),
                                   s::click("cxOKBtn"),
                                   s::containing(s::warning(ListCaution, "\r\rProblem podczas zapisu do zbioru : "))}),
            ui::mrCancel);
  db::faults::clear();
  // The list, missing before, is there whole and empty: made before the write, so that a kill never leaves a file
  // without its table.
  EXPECT_EQ(company("Imp1020.db", "SELECT count(*) FROM Imp1020"), ListImportWindowsRows{"0"});
  EXPECT_EQ(newContractors(), contractorsBefore);
  EXPECT_EQ(year("Miastau.db", "SELECT count(*) FROM Miastau"), codesBefore);

  // Again, unhindered: 40 new contractors and codes with their staged invoices.
  EXPECT_EQ(play<TImpObrob1020HO>(path, columns, {s::click("WykonajBtn"), s::click("cxOKBtn")}), ui::mrOk);
  EXPECT_EQ(company("Imp1020.db", "SELECT count(*) FROM Imp1020"), ListImportWindowsRows{"40"});
  EXPECT_EQ(newContractors().size(), 40u);
  EXPECT_EQ(postCode("49-100"), ListImportWindowsRows{"49-100|MIASTO 49"});
}

// Symbol, NIP, name, name continued, postal code, town, street with numbers.
const std::string ContractorList =
    "ab;PL 526-10-00-000;Żuraw;sp. z o.o.; 12-345;12-345 Lipowo;UL. Lipowa 12/3\r\n"
    "Żółw 1;;Łukasz Żółw;;12345;00-950 Warszawa;ULICA DŁUGA 5/7\r\n"
    ";123;Bez symbolu;;;;\r\n"
    ";;Nikt;;;;\r\n"
    "beta1;;Beta;;;;\r\n";
const std::vector<int> ContractorColumns{1, 2, 3, 4, 5, 6, 7, 7, 7};

TEST_F(ListImports, AContractorListAddsTheMissingContractorsInEveryCodePage) {
  const ListImportWindowsRows added{"AB---|ŻURAW|ŻURAW SP. Z O.O.|PL5261000000|12-345|LIPOWO|LIPOWA 12/3|12|3",
                                    "ZOLW1|ŁUKASZ ŻÓŁW|ŁUKASZ ŻÓŁW |ZOLW1|00-001|WARSZAWA|DŁUGA 5/7|5|7",
                                    "123--|BEZ SYMBOLU|BEZ SYMBOLU |123--|00-001|Warszawa|NULL|NULL|NULL"};
  const std::pair<const char*, std::string> pages[] = {
      {"CP1250", text::toCp1250(ContractorList)},
      {"UTF-8", ContractorList},
      {"CP852", Encoded(ContractorList, text::fromCp852)},
      {"Mazovia", Encoded(ContractorList, text::fromMazovia)},
  };
  for (const auto& [page, bytes] : pages) {
    SCOPED_TRACE(page);
    const std::string path = file(std::string("KONTRAHENCI_") + page + ".CSV", bytes);
    EXPECT_EQ(play<TImpKontrahHO>(
                  path, ContractorColumns,
                  {s::click("WykonajBtn"), s::enabled("cxOKBtn"), s::keys("cxGridKontaPrTView", "{Enter}"),
                   s::warning(ListCaution, imports::ContractorImportTexts::Done(3, imports::ImportDefaults()))}),
              ui::mrCancel);
    EXPECT_EQ(newContractors(), added);
    EXPECT_EQ(postCode("12-345"), ListImportWindowsRows{"12-345|LIPOWO"});
    EXPECT_TRUE(DM->cdsKlienciT.locate("SYMBOLKL", Value("ZOLW1")));
    // The same list again: every symbol exists.
    EXPECT_EQ(play<TImpKontrahHO>(path, ContractorColumns,
                                  {s::click("WykonajBtn"), s::click("cxOKBtn"),
                                   s::warning(ListCaution, imports::ContractorImportTexts::NothingAdded)}),
              ui::mrCancel);
    EXPECT_EQ(newContractors(), added);
    // Back to the register without them, for the next code page.
    Exec(YearFolderPath() + "/Klienciqj.db", "DELETE FROM Klienciqj WHERE NAZWASKR NOT LIKE 'ISTNIEJ%'");
    Exec(YearFolderPath() + "/Miastau.db", "DELETE FROM Miastau WHERE KOD = '12-345'");
    DM->cdsKlienciT.refresh();
  }
}

TEST_F(ListImports, AContractorImportFailingHalfWayAddsNothing) {
  std::string lines;
  for (int i = 10; i < 40; ++i)
    lines += "NOWY" + std::to_string(i) + ";;Nowy;;" + std::to_string(i) + "-200;Miasto\r\n";
  const std::string path = file("NOWI.CSV", lines);
  const ListImportWindowsRows before = newContractors();
  db::faults::setApplyHook([](int rows) {
    if (rows == 31) throw db::Error(db::Error::Kind::WriteFailed, "Klienciqj.db", "Zapis przerwany.");
  });
  EXPECT_EQ(
      play<TImpKontrahHO>(
          path, {1, 2, 3, 4, 5, 6},
          {s::click("WykonajBtn"), s::click("cxOKBtn"),
           s::warning(ListCaution, imports::ContractorImportTexts::WriteFailed("Zapis przerwany.", "Klienciqj.db"))}),
      ui::mrCancel);
  db::faults::setApplyHook({});
  EXPECT_EQ(newContractors(), before);
  EXPECT_EQ(postCode("10-200"), ListImportWindowsRows{});
}

}  // namespace
