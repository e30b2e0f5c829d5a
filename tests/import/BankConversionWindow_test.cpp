// The bank window's conversion and export on real widgets over a real year: the year is set up from the shipped
// SYSTEM tables, its contractors replaced by a few of the test's own, and the data module's contractors and chart
// of accounts opened as the main window has them. The scripted host plays the user through the questions, the
// chart's new-account dialog and the contractor picker; what the window writes is read back through SQLite, which
// also checks every table file at the end.
#include <gtest/gtest.h>

#include <QToolButton>
#include <filesystem>

#include "CheckedScriptHost.h"
#include "CompanyYear.h"
#include "CompanyYearEdge.h"
#include "CompanyYearSetUp.h"
#include "MasterdataCommands.h"
#include "QJ_DM.h"
#include "ShellCommands.h"
#include "FieldRules.h"
#include "ImportFile.h"
#include "TBankImpObrobHO.h"
#include "TOFirmySzuk.h"
#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "db/faults.h"
#include "db/table.h"
#include "db/transaction.h"
#include "dbtest.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "sys/environment.h"
#include "sys/files.h"
#include "text/encoding.h"

namespace {

namespace fs = std::filesystem;
namespace s = ui::script;
using db::Value;
using Rows = std::vector<std::string>;

constexpr const char* BankConversionWindowCaution = "Uwaga !";
const std::string BankSeparatorSearch = imports::ReaderTexts::SeparatorSearch;
const std::string BankRemoveStrayRecords = imports::ReaderTexts::RemoveStrayRecords;

const std::string AlfaAccount = "11 1111 2222 3333 4444 5555 6666";
const std::string BetaAccount = "22 1111 2222 3333 4444 5555 6666";
const std::string SharedAccount = "33 1111 2222 3333 4444 5555 6666";
const std::string OmegaAccount = "99 1111 2222 3333 4444 5555 6666";

// SYMBOLKL, NAZWASKR, PRZELRACH, KONTOFIRM, KONTODBIO, MIASTO, NAZWA1 - in the register's order.
const char* const Contractors[][7] = {
    {"ALFA", "ALFA SP. Z O.O.", "11 1111 2222 3333 4444 5555 6666", "201-ALFA", "", "RZESZÓW", "ALFA SPÓŁKA"},
    {"BETA", "BETA S.A.", "22 1111 2222 3333 4444 5555 6666", "", "", "KRAKÓW", "BETA SPÓŁKA AKCYJNA"},
    {"DELTA", "DELTA", "33 1111 2222 3333 4444 5555 6666", "", "200-DELTA", "RZESZÓW", "DELTA"},
    {"DOMYSLNY", "NAZWA DOMYŚLNA", "", "", "", "RZESZÓW", "NAZWA"},
    {"EPSILON", "EPSILON", "33 1111 2222 3333 4444 5555 6666", "", "200-EPSILON", "RZESZÓW", "EPSILON"},
    {"OMEGA", "OMEGA", "99 1111 2222 3333 4444 5555 6666", "", "", "LUBLIN", "OMEGA"},
    {"ZETA", "ZETA HURT", "", "", "", "TARNÓW", "ZETA HURTOWNIA ŻELAZA"},
};
const char* const ContractorFields[] = {"SYMBOLKL",  "NAZWASKR", "PRZELRACH", "KONTOFIRM",
                                        "KONTODBIO", "MIASTO",   "NAZWA1"};

// A statement line of the PEKAO SA scheme (5): date 1, amount 4, account 7, descriptions 8 to 10.
std::string Item(const std::string& date, const std::string& amount, const std::string& account,
                 const std::string& desc1, const std::string& desc2 = "", const std::string& desc3 = "") {
  return date + ";PRZELEW;PLN;" + amount + ";X;Y;" + account + ";" + desc1 + ";" + desc2 + ";" + desc3 + "\r\n";
}

class BankConversion : public testing::Test {
 protected:
  BankConversion() {
    uitest::ensureApplication();
    ResetProgramState();
    sys::setLocale(sys::Locale{"%Y-%m-%d", ','});
    qj.ProgramFolder = root.path() + "/";
    qj.CompanyCaption = "FIRMA - ŻURAW SP. Z O.O.";
    qj.CompanyName1 = "ŻURAW SP. Z O.O.";
    qj.CompanyAddress = "35-001 RZESZÓW RZESZÓW KRUCZA 14";
    qj.SystemCaption = " QJ1 19.11 ";
    qj.ReceivablesPrefix = "200";
    qj.PayablesPrefix = "201";
    qj.BankAccountPrefix = "130";
    testyear::ShipCompanyData(root.path());
    testyear::SetUpYear(2019, "06");

    db::Table contractors(YearFolderPath(), "Klienciqj.db");
    contractors.create(qjTables::Klienciqj());
    contractors.open("");
    {
      db::Transaction together(contractors);
      for (const auto& row : Contractors) {
        contractors.append();
        for (std::size_t i = 0; i < std::size(ContractorFields); ++i)
          contractors.setField(ContractorFields[i], Value(row[i]));
        contractors.post();
      }
      together.commit();
    }
    contractors.close();
    SetTableFolder(DM->KontaT, YearFolderPath());
    DM->OpenClient(DM->cdsKontaT);
    SetTableFolder(DM->KlienciT, YearFolderPath());
    DM->OpenClient(DM->cdsKlienciT);
    // The window reaches the chart through the shell's command table, as in the program.
    RegisterMasterdataCommands();
  }

  ~BankConversion() override {
    db::faults::setApplyHook({});
    DM->cdsKlienciT.close();
    DM->cdsKontaT.close();
    sys::resetLocale();
    for (const auto& e : fs::recursive_directory_iterator(root.path()))
      if (e.path().extension() == ".db") {
        EXPECT_EQ(dbtest::integrity(e.path().string()), "ok") << e.path();
      }
  }

  std::string statement(const std::string& name, const std::string& lines, bool cp1250 = true) {
    const std::string path = qj.DataRoot + "-PARAM-/" + name;
    sys::writeFileBytes(path, cp1250 ? text::toCp1250(lines) : lines);
    return path;
  }

  static Rows company(const char* file, const std::string& sql) {
    return dbtest::rows(qj.CompanyFolder + "/" + file, sql);
  }
  static Rows year(const char* file, const std::string& sql) {
    return dbtest::rows(YearFolderPath() + "/" + file, sql);
  }
  static Rows workRows() {
    return company(
        "Bankimp30_rob.db",
        "SELECT ID, Wyb, RachBnk, DataTr, Opis1, Kwota, WNPrzychod, MARozchod FROM Bankimp30_rob ORDER BY ID");
  }

  // The window over `path` with scheme `scheme` chosen, then `steps`; the modal result.
  int play(const std::string& path, const std::string& scheme, s::Items steps) {
    s::Items window{s::warning(BankConversionWindowCaution, BankSeparatorSearch),
                    s::warning(BankConversionWindowCaution, BankRemoveStrayRecords), s::set("cxComboBox1", scheme)};
    window.insert(window.end(), steps.begin(), steps.end());
    host.expect({s::openFile(path), s::window("TBankImpObrobHO", std::move(window))});
    auto w = ui::create<TBankImpObrobHO>();
    int result = w->modalResult();
    if (result != ui::mrCancel) result = host.showModal(*w);
    return result;
  }

  // The question for a contractor without its settlement account.
  static s::Item missingAccount(bool payables, const std::string& name, const std::string& account,
                                const std::string& proposed, bool yes) {
    return s::ask(
        ui::Icon::Warning,
        payables ? imports::ConversionTexts::MissingSupplierCaption : imports::ConversionTexts::MissingCustomerCaption,
        imports::ConversionTexts::MissingAccountQuestion(payables, name, account, payables ? "201" : "200", proposed),
        yes);
  }

  shell::CommandTableScope commands;
  TempFolder root;
  DataModuleScope dataModule;
  uitest::CheckedScriptHost host;
};

TEST_F(BankConversion, ContractorsFoundByTheirAccountGiveTheSettlementAccounts) {
  const std::string path =
      statement("WYCIAG_06.CSV", Item("2019-06-03", "-1 500,00", AlfaAccount, "Czynsz za czerwiec", "Alfa", "FV 1/06") +
                                     Item("2019-06-04", "-200,00", "PL" + BetaAccount, "Zakup towaru") +
                                     Item("2019-06-05", "300,00", "33111122223333444455556666", "Wpłata należności") +
                                     Item("2019-06-06", "-5,00", "", "Prowizja") +
                                     Item("2019-06-07", "100,00", BetaAccount, "Zwrot"));
  EXPECT_EQ(
      play(path, "PEKAO SA",
           {s::disabled("cxOKBtn"), s::click("WykonajBtn"),
            // BETA pays out without its supplier account: the account is made through the chart.
            missingAccount(true, "BETA S.A.", BetaAccount, "201-BETA", true),
            s::window("TONewKontoH", {s::check("EditSynt", "201"), s::check("EditTail", "BETA"), s::click("OKBtn")}),
            // BETA receives: no customer account, declined.
            missingAccount(false, "BETA S.A.", BetaAccount, "200-BETA", false), s::enabled("cxOKBtn"),
            s::focused("cxGridKontaPrTView"), s::click("cxOKBtn")}),
      ui::mrOk);
  const Rows items{"1|0|" + AlfaAccount + "|2019-06-03|CZYNSZ ZA CZERWIEC|1500.0|201-ALFA|130-",
                   "2|0|" + BetaAccount + "|2019-06-04|ZAKUP TOWARU|200.0|201-BETA|130-",
                   // Two contractors with the account: the first in the register's order.
                   "3|0|" + SharedAccount + "|2019-06-05|WPŁATA NALEŻNOŚCI|300.0|130-|200-DELTA",
                   "4|0|NULL|2019-06-06|PROWIZJA|5.0|201-|130-",
                   "5|0|" + BetaAccount + "|2019-06-07|ZWROT|100.0|130-|200-"};
  EXPECT_EQ(workRows(), items);
  EXPECT_EQ(company("BankImp30.db",
                    "SELECT ID, Wyb, RachBnk, DataTr, Opis1, Kwota, WNPrzychod, MARozchod FROM BankImp30 ORDER BY ID"),
            items);
  EXPECT_EQ(company("BankImp30.db", "SELECT Opis2, Opis3, Opis4 FROM BankImp30 WHERE ID = 1"),
            Rows{"ALFA|FV 1/06|NULL"});
  EXPECT_EQ(year("Klienciqj.db", "SELECT KONTOFIRM, KONTODBIO FROM Klienciqj WHERE SYMBOLKL = 'BETA'"),
            Rows{"201-BETA|NULL"});
  EXPECT_EQ(year("Kontaqj.db", "SELECT SYMBOL, NAZWA FROM Kontaqj WHERE SYMBOL = '201-BETA'"),
            Rows{"201-BETA|BETA S.A."});
  // The scheme was saved by the conversion.
  EXPECT_EQ(company("Bankimp30_szabl.db", "SELECT Combo2, Combo6, Combo8 FROM Bankimp30_szabl WHERE ID = 5"),
            Rows{"1|4|7"});
}

TEST_F(BankConversion, AnUnknownAccountIsGivenToThePickerAndStoredWithTheContractorPicked) {
  const std::string unknown = "44 1111 2222 3333 4444 5555 6666";
  const std::string other = "55 1111 2222 3333 4444 5555 6666";
  const std::string path = statement("WYCIAG.CSV", Item("2019-06-03", "-50,00", unknown, "Żelazo", "Hurt", "FV 9") +
                                                       Item("2019-06-04", "20,00", unknown, "Zwrot") +
                                                       Item("2019-06-05", "-7,00", other, "Nieznany") +
                                                       Item("2019-06-06", "-8,00", other, "Nie przeniesiony"));
  play(path, "PEKAO SA",
       {s::click("WykonajBtn"),
        s::window("TOFirmySzuk", {s::caption("Szukaj kontrahentów"), s::check("cxLabelOpis1", "ŻELAZO"),
                                  s::check("cxLabelOpis2", "HURT"), s::check("cxLabelOpis3", "FV 9"),
                                  s::check("cxKwota", "-50,00 PLN"), s::check("cxLabelStrona", "Obciążenie"),
                                  s::check("cxLabelRachunek", "Na rachunek"), s::check("cxRachunek", unknown),
                                  s::check("cxLabelFirma", "ŻURAW SP. Z O.O."), s::keys("edtSzukaj", "żela{Enter}"),
                                  s::focused("gvKontrahenciView"),
                                  // ZETA has no bank account: the pick, then "&Zapisz".
                                  s::keys("{Enter}"), s::focused("ZapisDow"), s::click("ZapisDow")}),
        s::ask(ui::Icon::Warning, "Uwaga zmiana rachunku bankowego !",
               imports::ConversionTexts::StoreBankAccountQuestion("ZETA HURT", unknown), true),
        // Paid out without a supplier account: the account is made without a question.
        s::window("TONewKontoH", {s::check("EditTail", "ZETA"), s::click("OKBtn")}),
        // The account stored on the way finds ZETA for the next item.
        missingAccount(false, "ZETA HURT", unknown, "200-ZETA", false),
        s::window("TOFirmySzuk", {s::check("cxLabelStrona", "Obciążenie"), s::click("AnulujBtn")}),
        s::ask(ui::Icon::Warning, "Uwaga ", imports::ConversionTexts::PickerCancelledQuestion, false),
        s::click("CancelBtn")});
  EXPECT_EQ(workRows(), (Rows{"1|0|" + unknown + "|2019-06-03|ŻELAZO|50.0|201-ZETA|130-",
                              "2|0|" + unknown + "|2019-06-04|ZWROT|20.0|130-|200-",
                              "3|0|" + other + "|2019-06-05|NIEZNANY|7.0|201-|130-"}));
  EXPECT_EQ(year("Klienciqj.db", "SELECT PRZELRACH, KONTOFIRM FROM Klienciqj WHERE SYMBOLKL = 'ZETA'"),
            Rows{unknown + "|201-ZETA"});
  EXPECT_FALSE(fs::exists(qj.CompanyFolder + "/BankImp30.db"));
}

TEST_F(BankConversion, APickedContractorWithABankAccountIsAskedAboutAndAnsweredNoKeepsItsAccount) {
  const std::string unknown = "44 1111 2222 3333 4444 5555 6666";
  const std::string path = statement("WYCIAG.CSV", Item("2019-06-03", "12,50", unknown, "Wpłata"));
  const std::string replace =
      "Wybrany kontrahent : \rOMEGA\rma już zapisany rachunek bankowy. \r\rCzy chcesz zmienić "
      "obecny zapis ?\r\rObecnie jest : " +
      OmegaAccount + "\rPo zmianie   : " + unknown;
  play(path, "PEKAO SA",
       {s::click("WykonajBtn"),
        s::window("TOFirmySzuk", {s::check("cxLabelStrona", "Uznanie"), s::check("cxLabelRachunek", "Z rachunku"),
                                  s::keys("edtSzukaj", "lublin{Enter}"), s::keys("{Enter}"),
                                  s::ask(ui::Icon::Warning, "Uwaga zmiana rachunku bankowego !", replace, false),
                                  s::focused("gvKontrahenciView"), s::click("ZapisDow"),
                                  s::ask(ui::Icon::Warning, "Uwaga zmiana rachunku bankowego !", replace, true)}),
        s::ask(ui::Icon::Warning, "Uwaga zmiana rachunku bankowego !",
               imports::ConversionTexts::StoreBankAccountQuestion("OMEGA", unknown), false),
        // A picked contractor's missing account is offered without a question; the dialog cancelled.
        s::window("TONewKontoH", {s::check("EditSynt", "200"), s::check("EditTail", "OMEGA"), s::click("CancelBtn")}),
        s::click("CancelBtn")});
  EXPECT_EQ(workRows(), Rows{"1|0|" + unknown + "|2019-06-03|WPŁATA|12.5|130-|200-"});
  EXPECT_EQ(year("Klienciqj.db", "SELECT PRZELRACH FROM Klienciqj WHERE SYMBOLKL = 'OMEGA'"), Rows{OmegaAccount});
}

TEST_F(BankConversion, AFailedConversionLeavesTheWorkTableAndTheExportAsTheyWere) {
  // An earlier export left a staging list of three items.
  const std::string first = statement("WYCIAG_A.CSV", Item("2019-06-03", "-1 500,00", AlfaAccount, "Czynsz") +
                                                          Item("2019-06-04", "-5,00", "", "Prowizja"));
  {
    db::TableBuild old(qj.CompanyFolder, imports::StagingTableLayout());
    for (int id : {10, 11, 12}) {
      imports::StatementItem item;
      item.wyb = 1;
      item.opis1 = "STARY";
      std::vector<db::Value> row = imports::ItemRow(id, item, imports::StagingTableLayout());
      (void)old.appendRow(row);
    }
    ASSERT_TRUE(old.commit().empty());
  }
  EXPECT_EQ(play(first, "PEKAO SA", {s::click("WykonajBtn"), s::keys("cxGridKontaPrTView", "{Enter}")}), ui::mrOk);
  const Rows converted{"1|0|" + AlfaAccount + "|2019-06-03|CZYNSZ|1500.0|201-ALFA|130-",
                       "2|0|NULL|2019-06-04|PROWIZJA|5.0|201-|130-"};
  EXPECT_EQ(workRows(), converted);
  // The export replaced the whole list, numbered from 1.
  EXPECT_EQ(company("BankImp30.db", "SELECT ID, Wyb, Opis1 FROM BankImp30 ORDER BY ID"),
            (Rows{"1|0|CZYNSZ", "2|0|PROWIZJA"}));

  // The second statement's second amount is no number: the statement is refused before its first line asks
  // about BETA's missing supplier account.
  const std::string second = statement("WYCIAG_B.CSV", Item("2019-06-10", "-20,00", BetaAccount, "Towar") +
                                                           Item("2019-06-11", "1.234,56", "", "Błędna kwota") +
                                                           Item("2019-06-12", "7,00", "", "Po błędzie"));
  EXPECT_EQ(play(second, "PEKAO SA",
                 {s::click("WykonajBtn"),
                  s::warning(BankConversionWindowCaution,
                             "Plik : WYCIAG_B.CSV\rWiersz : 2   Pole : Kwota uzn./obc.\r\r" +
                                 imports::ConversionTexts::NotANumber("1.234,56", text::AmountFault::NotANumber) +
                                 imports::RuleTexts::FileRefusedTail),
                  s::focused("cxGrid2DBTableView2View"), s::disabled("cxOKBtn"),
                  // The split grid stands on the refused record, ready to be deleted.
                  s::run("on the refused record",
                         [](QDialog& d) {
                           const std::string opis = dynamic_cast<TBankImpObrobHO&>(d).CDS1.field("Kol8").asString();
                           return opis == "BŁĘDNA KWOTA" ? std::string() : "the split grid is on " + opis;
                         }),
                  s::click("CancelBtn")}),
            ui::mrCancel);
  EXPECT_EQ(workRows(), converted);
  EXPECT_EQ(company("BankImp30.db", "SELECT ID, Opis1 FROM BankImp30 ORDER BY ID"), (Rows{"1|CZYNSZ", "2|PROWIZJA"}));
  // Nothing was asked or stored for the contractors.
  EXPECT_EQ(year("Klienciqj.db", "SELECT KONTOFIRM FROM Klienciqj WHERE SYMBOLKL = 'BETA'"), Rows{"NULL"});
  EXPECT_FALSE(fs::exists(qj.CompanyFolder + "/Bankimp30_rob.db.build"));
}

// Hostile values through the conversion with the PEKAO SA scheme and with "Inne banki" (its columns chosen by
// hand), each as the first, a middle and the last line of a statement: a value the one amount reader or the one
// date check refuses, a record without an amount or a date, a line that is not a whole record (too few columns, a
// line cut at the list's width) refuses the whole statement with its file, line and field, before anything is
// asked (BETA's missing supplier account is never offered) or written - the staging list left by an earlier
// export stays byte for byte and cannot be replaced by the export; a value they take is staged to the grosz, and
// the other lines as they are.
struct HostileBankValue {
  const char* name;
  std::string date, amount;
  bool utf8 = false;  // the statement in UTF-8 (a narrow no-break blank has no CP1250 byte)
  bool refused = false;
  imports::RecordField field = imports::RecordField::Amount;
  std::string kept;  // the text the refusal quotes
  text::AmountFault fault = text::AmountFault::None;
  const char* kwota = "";                                   // taken: the staged amount of the item
  std::string line;                                         // a whole line of its own instead of date and amount
  imports::RecordDefect defect = imports::RecordDefect::None;  // the line is not a whole record
  int columns = 0;                                          // ... with so many columns
  bool everyLine = false;                                   // as the first, a middle and the last line
};

TEST_F(BankConversion, HostileValuesAreRefusedWithTheirPlaceOrTakenToTheGrosz) {
  using imports::RecordDefect;
  using imports::RecordField;
  using text::AmountFault;
  const std::string nbsp = "\xC2\xA0", narrow = "\xE2\x80\xAF", mark = "\xEF\xBF\xBD";
  const std::string d = "2019-06-11";
  // The values of the earlier round stand in the middle line only; the others in each of the three lines.
  const HostileBankValue cases[] = {
      {"an exponent", d, "-1e15", false, true, RecordField::Amount, "-1E15", AmountFault::NotANumber},
      {"a third decimal", d, "12,345", false, true, RecordField::Amount, "12,345", AmountFault::TooManyDecimals},
      {"beyond the limit", d, "70 000 000 000 000,01", false, true, RecordField::Amount, "70 000 000 000 000,01",
       AmountFault::BeyondLimit},
      {"no 30 February", "2026-02-30", "5,00", false, true, RecordField::Date, "2026-02-30"},
      {"the limit itself", d, "70 000 000 000 000,00", false, false, {}, "", {}, "70000000000000.0"},
      {"a narrow no-break blank", d, "-1" + narrow + "234,56", true, false, {}, "", {}, "1234.56"},
      {"a currency before", d, "zł 0,01", false, false, {}, "", {}, "0.01"},
      {"groups of two", d, "12 34", false, true, RecordField::Amount, "12 34", AmountFault::NotANumber, "", "", {},
       0, true},
      {"a tab between digits", d, "12\t34", false, true, RecordField::Amount, "12\t34", AmountFault::NotANumber, "",
       "", {}, 0, true},
      {"a short first group", d, "1 23,45", false, true, RecordField::Amount, "1 23,45", AmountFault::NotANumber, "",
       "", {}, 0, true},
      {"a NUL between digits", d, std::string("12\0" "34", 5), false, true, RecordField::Amount, "12" + mark + "34",
       AmountFault::NotANumber, "", "", {}, 0, true},
      {"a short line", "", "", false, true, {}, "", {}, "", "2019-06-04;PRZELEW;PLN;-246,00;X",
       RecordDefect::TooFewColumns, 5, true},
      {"a 600-character column", "", "", false, true, {}, "", {}, "",
       "2019-06-04;" + std::string(600, 'W') + ";PLN;-246,00;X;Y;;OPIS;;", RecordDefect::LineCut, 0, true},
      {"an empty amount", d, "", false, true, RecordField::Amount, "", AmountFault::Empty, "", "", {}, 0, true},
      {"blanks", d, "   ", false, true, RecordField::Amount, "", AmountFault::Empty, "", "", {}, 0, true},
      {"PLN alone", d, "PLN", false, true, RecordField::Amount, "PLN", AmountFault::Empty, "", "", {}, 0, true},
      {"an empty date", "", "5,00", false, true, RecordField::Date, "", {}, "", "", {}, 0, true},
      {"a date with more after it", "2019-06-03xyz", "5,00", false, true, RecordField::Date, "2019-06-03XYZ", {}, "",
       "", {}, 0, true},
      {"a no-break blank", d, "1" + nbsp + "234,56", false, false, {}, "", {}, "1234.56", "", {}, 0, true},
      {"a currency after", d, "-1 234,56 PLN", false, false, {}, "", {}, "1234.56", "", {}, 0, true},
  };
  // An earlier export's staging list.
  {
    db::TableBuild old(qj.CompanyFolder, imports::StagingTableLayout());
    imports::StatementItem item;
    item.opis1 = "STARY";
    std::vector<db::Value> row = imports::ItemRow(1, item, imports::StagingTableLayout());
    (void)old.appendRow(row);
    ASSERT_TRUE(old.commit().empty());
  }
  const std::string list = qj.CompanyFolder + "/BankImp30.db";
  // "Inne banki" has no columns of its own: the PEKAO SA layout chosen by hand.
  const s::Items otherBank{s::set("cxComboBox2", "Kol. 1"), s::set("cxComboBox3", "Kol. 8"),
                           s::set("cxComboBox6", "Kol. 4"), s::set("cxComboBox8", "Kol. 7")};
  const std::string others[] = {Item("2019-06-10", "-20,00", BetaAccount, "Towar"), Item("2019-06-11", "5,00", "", "Środek"),
                                Item("2019-06-12", "7,00", "", "Po")};
  const char* const otherOpis[] = {"TOWAR", "ŚRODEK", "PO"};
  const char* const otherKwota[] = {"20.0", "5.0", "7.0"};
  int n = 0;
  for (const HostileBankValue& c : cases) {
    for (std::size_t at = c.everyLine ? 0 : 1; at < (c.everyLine ? 3U : 2U); ++at) {
      for (const std::string scheme : {"PEKAO SA", "Inne banki"}) {
        SCOPED_TRACE(std::string(c.name) + " as line " + std::to_string(at + 1) + " / " + scheme);
        const std::string name = "WYCIAG_" + std::to_string(++n) + ".CSV";
        std::string lines;
        for (std::size_t k = 0; k < 3; ++k)
          lines += k != at ? others[k] : !c.line.empty() ? c.line + "\r\n" : Item(c.date, c.amount, "", "Badana");
        const std::string path = statement(name, lines, !c.utf8);
        s::Items steps = scheme == "Inne banki" ? otherBank : s::Items{};
        const std::string before = sys::readFileBytes(list);
        if (c.refused) {
          const std::string message =
              c.defect != RecordDefect::None
                  ? imports::PlaceMessage({name, at + 1, ""},
                                          imports::RuleTexts::RecordRefused(c.defect, c.columns, {';', 9}, 550))
                  : imports::PlaceMessage({name, at + 1, c.field == RecordField::Date ? "Data" : "Kwota uzn./obc."},
                                          imports::ConversionTexts::Refusal({c.field, c.kept, c.fault}, at));
          for (s::Item& step : s::Items{s::click("WykonajBtn"), s::warning(BankConversionWindowCaution, message),
                                        s::focused("cxGrid2DBTableView2View"), s::disabled("cxOKBtn"),
                                        s::click("CancelBtn")})
            steps.push_back(std::move(step));
          EXPECT_EQ(play(path, scheme, std::move(steps)), ui::mrCancel);
          EXPECT_EQ(sys::readFileBytes(list), before);
          EXPECT_FALSE(fs::exists(qj.CompanyFolder + "/Bankimp30_rob.db"));
          EXPECT_EQ(year("Klienciqj.db", "SELECT ifnull(KONTOFIRM, '') FROM Klienciqj WHERE SYMBOLKL = 'BETA'"),
                    Rows{""});
        } else {
          steps.push_back(s::click("WykonajBtn"));
          if (at != 0) steps.push_back(missingAccount(true, "BETA S.A.", BetaAccount, "201-BETA", false));
          steps.push_back(s::click("cxOKBtn"));
          EXPECT_EQ(play(path, scheme, std::move(steps)), ui::mrOk);
          Rows staged;
          for (std::size_t k = 0; k < 3; ++k)
            staged.push_back(std::to_string(k + 1) + "|" + (k == at ? std::string("BADANA|") + c.kwota
                                                                     : std::string(otherOpis[k]) + "|" + otherKwota[k]));
          EXPECT_EQ(company("BankImp30.db", "SELECT ID, Opis1, Kwota FROM BankImp30 ORDER BY ID"), staged);
          fs::remove(qj.CompanyFolder + "/Bankimp30_rob.db");
        }
      }
    }
  }
}

// A statement file with nothing in it is refused for being empty; no window opens on it.
TEST_F(BankConversion, AnEmptyStatementIsSaidToBeEmpty) {
  for (const char* bytes : {"", "\r\n\r\n"}) {
    const std::string path = statement("PUSTY.CSV", bytes);
    host.expect({s::openFile(path), s::warning(BankConversionWindowCaution, imports::EmptyFileMessage(path))});
    auto w = ui::create<TBankImpObrobHO>();
    EXPECT_EQ(w->modalResult(), ui::mrCancel);
  }
  EXPECT_FALSE(fs::exists(qj.CompanyFolder + "/BankImp30.db"));
}

TEST_F(BankConversion, SchemeFourAndNonNumericAmountsNameTheirLineAndField) {
  // Millenium: date 2, descriptions 6, 7, 10, debit 8, credit 9, account 5.
  const std::string path = statement(
      "MILLENIUM.CSV", "X;2019-06-03;A;B;" + AlfaAccount + ";Czynsz;Alfa;-1500,00;;\r\n" +
                           "X;2019-06-04;A;B;;Wpłata;;;PLN 250,00;\r\n" + "X;2019-06-05;A;B;;Odsetki;;;,50;\r\n");
  play(path, "Millenium",
       {s::click("WykonajBtn"),
        s::warning(BankConversionWindowCaution, "Plik : MILLENIUM.CSV\rWiersz : 3   Pole : Kwota uznania (+)\r\r" +
                                                    imports::ConversionTexts::NonNumeric(",50")),
        s::click("CancelBtn")});
  EXPECT_EQ(workRows(),
            (Rows{"1|0|" + AlfaAccount + "|2019-06-03|CZYNSZ|1500.0|201-ALFA|130-",
                  "2|0|NULL|2019-06-04|WPŁATA|250.0|130-|200-", "3|0|NULL|2019-06-05|ODSETKI|NULL|NULL|NULL"}));
}

TEST_F(BankConversion, AStatementInUtf8AndInCp1250GiveTheSameItems) {
  const std::string lines = Item("2019-06-03", "-10,00", "", "Zażółć gęślą jaźń", "źdźbło", "ŁÓDŹ") +
                            Item("2019-06-04", "10,00", "", "Pąk róży");
  Rows seen[2];
  for (const bool cp1250 : {true, false}) {
    play(statement(cp1250 ? "CP1250.CSV" : "UTF8.CSV", lines, cp1250), "PEKAO SA",
         {s::click("WykonajBtn"), s::click("CancelBtn")});
    seen[cp1250 ? 0 : 1] = company("Bankimp30_rob.db", "SELECT Opis1, Opis2, Opis3 FROM Bankimp30_rob ORDER BY ID");
  }
  EXPECT_EQ(seen[0], (Rows{"ZAŻÓŁĆ GĘŚLĄ JAŹŃ|ŹDŹBŁO|ŁÓDŹ", "PĄK RÓŻY|NULL|NULL"}));
  EXPECT_EQ(seen[0], seen[1]);
}

TEST_F(BankConversion, AWriteFailureKeepsThePreviousWorkTableAndStagingList) {
  std::string lines;
  for (int i = 1; i <= 30; ++i)
    lines += Item("2019-06-03", std::to_string(i) + ",00", "", "Pozycja " + std::to_string(i));
  const std::string path = statement("DUZY.CSV", lines);
  EXPECT_EQ(play(path, "PEKAO SA", {s::click("WykonajBtn"), s::click("cxOKBtn")}), ui::mrOk);
  ASSERT_EQ(workRows().size(), 30u);

  // The conversion interrupted at its 12th row: the previous work table stays whole.
  db::faults::setApplyHook([](int rows) {
    if (rows == 12) throw db::Error(db::Error::Kind::WriteFailed, "Bankimp30_rob.db", "zapis przerwany");
  });
  EXPECT_EQ(play(path, "PEKAO SA",
                 {s::click("WykonajBtn"),
                  s::containing(s::warning(BankConversionWindowCaution,
                                           "\r\rProblem podczas próby utworzenia zbioru : Bankimp30_rob.db"))}),
            ui::mrCancel);
  db::faults::setApplyHook({});
  EXPECT_EQ(workRows().size(), 30u);

  // The disk fails during the export: the previous staging list stays whole.
  const std::string shorter = statement("KROTKI.CSV", Item("2019-06-03", "1,00", "", "Jedna"));
  EXPECT_EQ(play(shorter, "PEKAO SA",
                 {s::click("WykonajBtn"),
                  s::run("the disk fails",
                         [](QDialog&) {
                           db::faults::failWritesAfter(2, db::faults::Fault::DiskFull);
                           return std::string();
                         }),
                  s::click("cxOKBtn"),
                  s::containing(s::warning(BankConversionWindowCaution,
                                           "\r\rProblem podczas próby utworzenia zbioru : BankImp30.db"))}),
            ui::mrCancel);
  db::faults::clear();
  EXPECT_EQ(company("BankImp30.db", "SELECT COUNT(*) FROM BankImp30"), Rows{"30"});
}

TEST_F(BankConversion, TheNavigatorBlocksTheExportUntilTheNextMousePressInTheWorkGrid) {
  const std::string path = statement("WYCIAG.CSV", Item("2019-06-03", "1,00", "", "Jedna"));
  EXPECT_EQ(play(path, "PEKAO SA",
                 {s::click("WykonajBtn"),
                  s::run("the work grid's navigator",
                         [](QDialog& d) {
                           auto& w = dynamic_cast<TBankImpObrobHO&>(d);
                           auto* last = w.cxGridKontaPrT->findChild<QToolButton*>("NavLast");
                           if (last == nullptr) return std::string("no navigator button");
                           last->click();
                           return w.ExportBlock ? std::string() : std::string("the export is not blocked");
                         }),
                  s::keys("cxGridKontaPrTView", "{Enter}"),
                  s::run("still open",
                         [](QDialog& d) { return d.isVisible() ? std::string() : std::string("the window closed"); }),
                  s::click("cxOKBtn")}),
            ui::mrOk);
  // The blocked export button closed the window without exporting.
  EXPECT_FALSE(fs::exists(qj.CompanyFolder + "/BankImp30.db"));
}

// A staging list that is there but cannot be read - emptied by a crash, cut after 4 KiB, overwritten - is never
// replaced by the conversion's export: the damaged-table message names it with the true reason first, the window
// closes, and the list and the year's tables stay as they were.
TEST_F(BankConversion, ADamagedStagingListIsNamedAndNeverReplaced) {
  std::string lines;
  for (int i = 1; i <= 60; ++i)
    lines += Item("2019-06-03", std::to_string(i) + ",00", "", "Pozycja " + std::to_string(i), std::string(60, 'x'));
  const std::string path = statement("WYCIAG.CSV", lines);
  EXPECT_EQ(play(path, "PEKAO SA", {s::click("WykonajBtn"), s::click("cxOKBtn")}), ui::mrOk);
  const std::string list = qj.CompanyFolder + "/BankImp30.db";
  const std::string sound = sys::readFileBytes(list);
  ASSERT_GT(sound.size(), 4096u);
  const Rows contractors = year("Klienciqj.db", "SELECT * FROM Klienciqj ORDER BY rowid");
  const Rows accounts = year("Kontaqj.db", "SELECT * FROM Kontaqj ORDER BY rowid");

  struct Damage {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  for (const Damage& d : {Damage{"emptied", "", "plik jest pusty."},
                          Damage{"cut after 4 KiB", sound.substr(0, 4096), "zbiór uszkodzony."},
                          Damage{"garbage", std::string(sound.size(), '#'), "plik nie jest zbiorem danych."}}) {
    SCOPED_TRACE(d.name);
    sys::writeFileBytes(list, d.bytes);
    EXPECT_EQ(play(path, "PEKAO SA",
                   {s::click("WykonajBtn"), s::click("cxOKBtn"),
                    s::warning(BankConversionWindowCaution,
                               DamagedTableMessage(std::string("Nie można otworzyć zbioru BankImp30.db: ") + d.reason,
                                                   "BankImp30.db"))}),
              ui::mrCancel);
    EXPECT_EQ(sys::readFileBytes(list), d.bytes);
    EXPECT_EQ(year("Klienciqj.db", "SELECT * FROM Klienciqj ORDER BY rowid"), contractors);
    EXPECT_EQ(year("Kontaqj.db", "SELECT * FROM Kontaqj ORDER BY rowid"), accounts);
  }
  // The damaged file is not checked by SQLite at the end.
  fs::remove(list);
}

// ---- the contractor picker on its own ------------------------------------------------------------------------

namespace picker {

// SYMBOLKL, NAZWASKR, NAZWA1, NIP, MIASTO, PRZELNAZ1, PRZELNAZ2, ULICA, PRZELRACH: each of the first seven holds
// "ABC" in one of the searched fields; NIEMA holds it only in a field the search leaves alone.
const char* const Register[][9] = {
    {"DOMYSLNY", "NAZWA DOMYŚLNA", "", "", "", "", "", "", ""},
    {"K1", "XABCX", "", "", "", "", "", "", ""},
    {"K2", "DRUGI", "zabc", "", "", "", "", "", ""},
    {"KABC3", "TRZECI", "", "", "", "", "", "", ""},
    {"K4", "CZWARTY", "", "12ABC", "", "", "", "", "11 1111 2222 3333 4444 5555 6666"},
    {"K5", "PIĄTY", "", "", "ABCÓW", "", "", "", ""},
    {"K6", "SZÓSTY", "", "", "", "PAN ABC", "", "", ""},
    {"K7", "SIÓDMY", "", "", "", "", "abc@firma.pl", "", ""},
    {"NIEMA", "ABX", "", "", "", "", "", "ABC", ""},
};
const char* const Fields[] = {"SYMBOLKL",  "NAZWASKR",  "NAZWA1", "NIP",      "MIASTO",
                              "PRZELNAZ1", "PRZELNAZ2", "ULICA",  "PRZELRACH"};

class ContractorPicker : public testing::Test {
 protected:
  ContractorPicker() {
    uitest::ensureApplication();
    ResetProgramState();
    db::Table contractors(root.path(), "Klienciqj.db");
    contractors.create(qjTables::Klienciqj());
    contractors.open("");
    for (const auto& row : Register) {
      contractors.append();
      for (std::size_t i = 0; i < std::size(Fields); ++i) contractors.setField(Fields[i], Value(row[i]));
      contractors.post();
    }
    contractors.close();
    SetTableFolder(DM->KlienciT, root.path());
    DM->OpenClient(DM->cdsKlienciT);
    qj.StatementLineDesc1 = "OPŁATA";
    qj.InputText = "       1 234,56";
    qj.EntrySideFlag = 1;
    qj.PartnerBankAccount = "44 1111 2222 3333 4444 5555 6666";
    qj.DialogAccepted = true;
    qj.ContractorSymbol = "STARY";
  }
  ~ContractorPicker() override { DM->cdsKlienciT.close(); }

  int play(s::Items steps) {
    host.expect({s::window("TOFirmySzuk", std::move(steps))});
    auto w = ui::create<TOFirmySzuk>();
    return host.showModal(*w);
  }

  static s::Item shows(int count) {
    return s::run("the grid shows " + std::to_string(count), [count](QDialog& d) {
      const int shown = dynamic_cast<TOFirmySzuk&>(d).gvKontrahenci->recordCount();
      return shown == count ? std::string() : "the grid shows " + std::to_string(shown);
    });
  }
  static s::Item onContractor(const std::string& symbol) {
    return s::run("on " + symbol, [symbol](QDialog&) {
      const std::string shown = DM->cdsKlienciT.field("SYMBOLKL").asString();
      return shown == symbol ? std::string() : "the current contractor is " + shown;
    });
  }

  TempFolder root;
  DataModuleScope dataModule;
  uitest::CheckedScriptHost host;
};

TEST_F(ContractorPicker, TheSearchLooksForTheTextBeforeTheCaretWithoutBlanksInSevenFields) {
  EXPECT_EQ(play({s::check("cxKwota", "1 234,56 PLN"), s::check("cxLabelStrona", "Uznanie"),
                  s::check("cxLabelRachunek", "Z rachunku"), shows(9),
                  // "AB C" finds "ABC" in each of the seven fields, never in the street.
                  s::keys("edtSzukaj", "ab c"), s::check("edtSzukaj", "AB C"), shows(7),
                  // Only the text before the caret filters.
                  s::keys("edtSzukaj", "ABX"), shows(1), s::keys("{Left}"), shows(8),
                  // Enter with nothing found shows the whole register again.
                  s::keys("edtSzukaj", "QQQ"), shows(0), s::keys("{Enter}"), shows(9), s::check("edtSzukaj", ""),
                  s::focused("edtSzukaj"),
                  // Enter with something found goes to the grid; the box then says the filter is on.
                  s::keys("edtSzukaj", "PIĄ{Enter}"), s::focused("gvKontrahenciView"), shows(1),
                  s::check("edtSzukaj", "USUŃ  FILTR"), onContractor("K5"), s::keys("edtSzukaj", "{Del}"),
                  s::check("edtSzukaj", ""), shows(9), s::click("AnulujBtn")}),
            ui::mrCancel);
}

TEST_F(ContractorPicker, NoToReplacingABankAccountKeepsTheWindowOpenAndCancelHandsNothingBack) {
  const std::string replace =
      "Wybrany kontrahent : \rK4\rma już zapisany rachunek bankowy. \r\rCzy chcesz zmienić "
      "obecny zapis ?\r\rObecnie jest : 11 1111 2222 3333 4444 5555 6666\rPo zmianie   : "
      "44 1111 2222 3333 4444 5555 6666";
  DM->cdsKlienciT.setFilter("MIASTO = 'X'");
  EXPECT_EQ(play({s::keys("edtSzukaj", "12ABC{Enter}"), s::keys("{Enter}"),
                  s::ask(ui::Icon::Warning, "Uwaga zmiana rachunku bankowego !", replace, false),
                  s::focused("gvKontrahenciView"),
                  s::run("still open", [](QDialog& d) { return d.isVisible() ? "" : std::string("closed"); }),
                  // A contractor without an account: the pick confirmed, then cancelled.
                  s::keys("edtSzukaj", "SIÓDMY{Enter}"), s::keys("{Enter}"), s::focused("ZapisDow"),
                  s::run("picked", [](QDialog&) { return qj.DialogAccepted ? "" : std::string("not picked"); }),
                  s::click("AnulujBtn")}),
            ui::mrCancel);
  EXPECT_FALSE(qj.DialogAccepted);
  EXPECT_EQ(qj.ContractorSymbol, "");
  EXPECT_EQ(DM->cdsKlienciT.filter(), "");
  EXPECT_FALSE(DM->cdsKlienciT.filtered());
  // The window changed no data.
  EXPECT_EQ(DM->cdsKlienciT.changeCount(), 0);
}

// The register is listed by symbol from the first opening, whatever order another window left it in (by the short
// name after an import); the register's own order stays. "&Zapisz" with no contractor chosen says so.
TEST_F(ContractorPicker, ListsBySymbolFromTheFirstOpeningAndSaysWhenNoContractorIsChosen) {
  qj.StatementLineDesc1 = "OPŁATA BANKOWA";
  qj.PartnerBankAccount = "99 9999 9999 9999 9999 9999 9999";
  DM->cdsKlienciT.setIndexFieldNames("NAZWASKR");
  const auto listed = s::run("listed by symbol", [](QDialog& d) {
    const ui::DataGrid& grid = *dynamic_cast<TOFirmySzuk&>(d).gvKontrahenci;
    const db::Dataset& contractors = DM->cdsKlienciT;
    std::string shown;
    for (int p = 0; p < grid.recordCount(); ++p)
      shown += contractors.value(grid.model()->dataRowAt(p), contractors.findField("SYMBOLKL")).asString() + " ";
    const std::string wanted = "DOMYSLNY K1 K2 K4 K5 K6 K7 KABC3 NIEMA ";
    return shown == wanted ? std::string() : "listed " + shown;
  });
  EXPECT_EQ(play({listed, s::click("ZapisDow"),
                  s::warning("Uwaga !",
                             "Nie wybrano kontrahenta.\r\rNajpierw ustaw się na kontrahencie w tabeli (możesz go "
                             "wyszukać w polu \"Szukaj ...\"), potem zapisz dane."),
                  s::focused("gvKontrahenciView"), s::keys("{Down}"), onContractor("DOMYSLNY"), s::click("ZapisDow")}),
            ui::mrOk);
  EXPECT_EQ(qj.ContractorSymbol, "DOMYSLNY");
  EXPECT_EQ(DM->cdsKlienciT.indexFieldNames(), "NAZWASKR");
}

TEST_F(ContractorPicker, AnItemWithoutAnAmountShowsNoSide) {
  qj.InputText.clear();
  qj.EntrySideFlag = 0;
  EXPECT_EQ(play({s::check("cxKwota", ""), s::check("cxLabelStrona", ""), s::check("cxLabelRachunek", "Rachunek"),
                  s::keys("edtSzukaj", "K6{Enter}"), s::click("ZapisDow")}),
            ui::mrOk);
  EXPECT_TRUE(qj.DialogAccepted);
  EXPECT_EQ(qj.ContractorSymbol, "K6");
}

}  // namespace picker

}  // namespace
