// The partners' tax-advance windows TOPit5H and TOPit5LH on real widgets over real year tables, opened through
// their entries of the shell's command table under the scripted host: the January month loaded and closed (the
// February record and the hand-back), the load answered No, another month loaded with the month lock and the
// tab change's warning, the health-contribution fill from each box that has it, the keys along the chains with
// the jumps and the NIP and REGON boxes, a bracket error that turns to the formula tab, the formula edit, and a
// missing parameter file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeView>
#include <filesystem>

#include "ParDll.h"
#include "PitForm.h"
#include "PitMonth.h"
#include "ShellEntryPoints.h"
#include "TaxCommands.h"
#include "TempFolder.h"
#include "PitYearTables.h"
#include "PlainNumbers.h"
#include "WidgetTestApp.h"
#include "db/table.h"
#include "db/transaction.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "sys/files.h"
#include "ui/datagrid.h"
#include "ui/dbeditors.h"
#include "ui/pagecontrol.h"
#include "ui/scripthost.h"

namespace {

namespace fs = std::filesystem;
namespace s = ui::script;

constexpr const char* kNip = "1234567890";
constexpr const char* kKey = "FIRMA_1234567890";
const std::string kZeroTax = "Podatek zerowy-DO ZAPŁATY.\r-Sprawdź ustawienia progów podatkowych.";

TOPitForm& pitWindow(QDialog& d) { return dynamic_cast<TOPitForm&>(d); }

// A step that checks the window, naming what it expected when it does not hold.
s::Item ExpectPit(std::string what, std::function<bool(TOPitForm&)> condition) {
  return s::run(what, [what, condition](QDialog& d) { return condition(pitWindow(d)) ? std::string() : what; });
}
// The user's click on a tab.
s::Item Tab(int index) {
  return s::run("tab " + std::to_string(index), [index](QDialog& d) {
    pitWindow(d).PageControl1->setCurrentIndex(index);
    return std::string();
  });
}
// A value written into the current record, as an earlier edit would have left it.
s::Item Field(std::string field, double value) {
  return s::run("field " + field, [field, value](QDialog& d) {
    db::Table& t = pitWindow(d).session().Pit5T;
    t.edit();
    t.setField(field, value);
    t.post();
    return std::string();
  });
}
s::Item FieldIs(std::string field, double value, std::string after = {}) {
  return s::run(field + " after " + after, [field, value, after](QDialog& d) {
    const double is = pitWindow(d).session().Pit5T.field(field).asFloat();
    return is == value ? std::string() : field + " is " + testnum::generalText(is, 10) + " after " + after;
  });
}

// The load question for the month, answered Yes or No.
s::Item Question(PitKind kind, const char* month, bool yes) {
  return s::ask(ui::Icon::Information, "Uwaga ! ",
                std::string("Wybór miesiąca.\rWczytać dane do ") + PitVariantOf(kind).formName + " za miesiąc : 2019 " +
                    month + " ?",
                yes);
}

class PitWindowTest : public testing::Test, public uitest::WithApplication {
 protected:
  void SetUp() override {
    ResetProgramState();
    ResetPitStates();
    shell::clearCommands();
    RegisterTaxCommands();
    qj.DataRoot = dir.path() + "/FK/";
    qj.CompanySymbol = "FIRMA";
    qj.CompanyFolder = qj.DataRoot + "FIRMA";
    qj.CurrentYear = 2019;
    qj.YearText = "2019";
    yearFolder = qj.CompanyFolder + "/2019";
    fs::create_directories(ParamFolderPath());
    fs::create_directories(yearFolder);
    pittest::WritePartnerList(yearFolder, kKey, kNip);
    pittest::WriteTaxScale(ParamFolderPath(), "2019");
    pittest::WriteJanuaryBooks(yearFolder, "2019");
  }
  void TearDown() override { shell::clearCommands(); }

  // The partner record the partners' flow writes for month `month`, the program standing in the same month.
  void Partner(int month, double share = 50) {
    qj.CurrentMonth = month;
    db::Dataset cdsDll;
    NewParDllRecord(cdsDll);
    cdsDll.setField("NRMC", month);
    cdsDll.setField("KWOTA", 0.0);
    cdsDll.setField("NAZWWSP", "KOWALSKI  JAN");
    cdsDll.setField("FOLDERNIP", kKey);
    cdsDll.setField("NIPWSP", kNip);
    cdsDll.setField("RegonWsp", "123456785");
    cdsDll.setField("UDZIAL", share);
    cdsDll.setField("STCIT", 19.0);
    cdsDll.setField("SCIEZKABAZ", yearFolder);
    cdsDll.setField("NAZWAU", "Firma Handlowa Sp. j.");
    SaveParDll(cdsDll, ParamFolderPath());
  }

  // The formula rows of the kind's table, revenue and costs.
  void Formulas(PitKind kind, const std::string& revenue, const std::string& costs) {
    BuildMissingPitTable(yearFolder, PitFormulaLayout(kind), {});
    db::Table t(yearFolder, PitFormulaLayout(kind).fileName);
    t.open("");
    const std::pair<const char*, std::string> rows[] = {{"C1", revenue}, {"C2", costs}};
    for (const auto& [symb, formula] : rows) {
      if (!t.findKey({db::Value(symb)})) {
        t.append();
        t.setField("SYMB", symb);
        t.setField("WIERSZ", symb[1] - '0');
      } else {
        t.edit();
      }
      t.setField("FORMULA", formula);
      t.post();
    }
  }

  void Record(PitKind kind, int month, double share = 25) {
    BuildMissingPitTable(yearFolder, PitRecordLayout(kind), {});
    db::Table t(yearFolder, PitRecordLayout(kind).fileName);
    t.open("");
    t.append();
    t.setField("FOLDNIPMC", std::string(kKey) + "_0" + std::to_string(month));
    t.setField("NRMC", month);
    t.setField("K1NIP", kNip);
    t.setField("K1UDZIAL", share);
    t.post();
  }

  db::Value Stored(PitKind kind, int month, const char* field) {
    db::Table t(yearFolder, PitRecordLayout(kind).fileName);
    t.open("");
    if (!t.findKey({db::Value(std::string(kKey) + "_0" + std::to_string(month))})) return db::Value("<none>");
    return t.field(field);
  }

  db::Value HandedBack(const char* field) {
    db::Dataset cdsDll;
    LoadParDll(cdsDll, ParamFolderPath());
    return cdsDll.field(field);
  }

  void Play(PitKind kind, s::Items steps, s::Items after = {}) {
    s::Items items{s::window(kind == PitKind::Pit5 ? "OPit5H" : "OPit5LH", std::move(steps))};
    items.insert(items.end(), after.begin(), after.end());
    ui::ScriptHost host(std::move(items));
    ui::HostScope scope(host);
    shell::run(kind == PitKind::Pit5 ? cmd::ShowPit5 : cmd::ShowPit5L, nullptr);
    EXPECT_EQ(host.finish(), "");
    terminated = host.terminated();
    shown = host.shown();
  }

  TempFolder dir;
  std::string yearFolder;
  bool terminated = false;
  std::vector<std::string> shown;
};

const char* WindowName(PitKind kind) { return kind == PitKind::Pit5 ? "OPit5H" : "OPit5LH"; }

TEST_F(PitWindowTest, JanuaryLoadedAndClosedCreatesFebruaryAndHandsTheTaxBack) {
  for (PitKind kind : {PitKind::Pit5, PitKind::Pit5L}) {
    SCOPED_TRACE(WindowName(kind));
    Formulas(kind, "[OMA700]", "[OWN400]");
    Partner(1);
    const bool scale = kind == PitKind::Pit5;
    Play(kind,
         {Question(kind, "STYCZEŃ", true),
          s::caption(std::string(scale ? "PIT-5" : "PIT-5L") +
                     " wzór(1) ZALICZKA NA POD.DOCH. za : 2019 STYCZEŃ  dla : FIRMA - KOWALSKI  JAN"),
          s::enabled("cxTabSheet2"), s::enabled("cxDrukujBtn"), s::enabled(scale ? "cxEDeklPIT36" : "cxEDeklPIT36L"),
          s::hidden("cxImportBtn"), s::focused("gvPit5T"), s::check("cxPrzychodSpolki", "10 000,00"),
          s::check("cxKosztyWsp", "2 000,00"), s::check("cxK1PRZYCH", "5 000,00"), s::check("cxK1MIEJSCE", "WARSZAWA"),
          ExpectPit("13 columns, three footer sums",
                    [](TOPitForm& f) {
                      return f.gvPit5T->columns().size() == 13 && f.gvPit5T->summaryText("J62DOZAPL") != "";
                    }),
          ExpectPit("tab count", [scale](TOPitForm& f) { return f.PageControl1->count() == (scale ? 6 : 5); }),
          s::click("cxZakonczBtn")});
    // 3000 of income: 300 on the scale, 570 at 19 %, minus nothing; February carries the share.
    const double tax = scale ? 300 : 570;
    EXPECT_EQ(Stored(kind, 2, "K1UDZIAL").asFloat(), 50);
    EXPECT_EQ(Stored(kind, 2, "J52ODPOCZR").asFloat(), tax);
    EXPECT_EQ(HandedBack("KWOTA").asFloat(), tax);
    EXPECT_EQ(HandedBack("NRMC").asInteger(), 1);
    EXPECT_EQ(qj.CurrentMonth, 1);
  }
}

TEST_F(PitWindowTest, LoadAnsweredNoLeavesTabsAndPrintingDisabledAndSavesNothing) {
  Partner(3);
  Play(PitKind::Pit5,
       {Question(PitKind::Pit5, "MARZEC", false),
        s::caption("PIT-5 wzór(1) ZALICZKA NA POD.DOCH. za 2019 MARZEC dla  FIRMA - KOWALSKI  JAN"),
        s::disabled("cxTabSheet2"), s::disabled("cxTabSheet3"), s::disabled("cxTabSheet4"), s::disabled("cxTabSheet5"),
        s::disabled("cxDrukujBtn"), s::enabled("cxTabSheetFormuly"), s::focused("gvPit5T"),
        // F1 on the year grid opens the window's help page.
        s::keys("gvPit5T", "{F1}"), s::click("cxZakonczBtn")});
  ASSERT_FALSE(shown.empty());
  EXPECT_NE(shown.back().find("https://www.qjp.example/pomoc/index.html?Pit5.html"), std::string::npos) << shown.back();
  EXPECT_EQ(Stored(PitKind::Pit5, 4, "NRMC").asString(), "<none>");
  EXPECT_EQ(HandedBack("KWOTA").asFloat(), 0);
  EXPECT_EQ(HandedBack("NRMC").asInteger(), 3);
}

TEST_F(PitWindowTest, AnotherMonthLoadedIsLockedAndTheTabChangeWarns) {
  const PitKind kind = PitKind::Pit5L;
  Record(kind, 1);
  Record(kind, 2);
  Partner(3);
  Play(kind,
       {Question(kind, "MARZEC", false), s::keys("gvPit5T", "{Up}"), s::click("cxBtnWczytaj"),
        Question(kind, "LUTY", true),
        s::containing(s::warning("Uwaga !", "Wczytano dane za inny miesiąc niż pierwszorazowo za mc MARZEC")),
        s::disabled("cxTabSheet2"), s::enabled("cxDrukujBtn"), s::check("cxUdzialWsp", "25,00"),
        // The grid moved to January, away from the month loaded: tab "&2" goes back to the grid with the warning.
        s::keys("gvPit5T", "{Up}"),
        s::caption("PIT-5L wzór(1) ZALICZKA NA POD.DOCH. za : 2019 STYCZEŃ  dla : FIRMA-KOWALSKI  JAN"), Tab(1),
        s::warning("Uwaga ! ",
                   "Zmiana miesiąca.\rMiesiąc rozliczeniowy wczytany pierwszorazowo : MARZEC\r\rWczytaj dane za "
                   "wybrany miesiąc rozliczeniowy : STYCZEŃ\rDane za miesiąc : STYCZEŃ\rsą niedostępne dla zmian."),
        ExpectPit("tab 0", [](TOPitForm& f) { return f.PageControl1->currentIndex() == 0; }), s::focused("gvPit5T"),
        s::disabled("cxDrukujBtn"), s::click("cxZakonczBtn"),
        s::warning("Uwaga !", "Zmiana miesiąca.\rNie zapisano zmian za miesiąc : MARZEC")});
  EXPECT_EQ(HandedBack("KWOTA").asFloat(), 0);
  EXPECT_EQ(HandedBack("NRMC").asInteger(), 2);
  EXPECT_EQ(qj.CurrentMonth, 3);
}

// April opened for a partner whose January and February records the program wrote (the January window loaded and
// closed saves January and rolls it into February), March missing: the window asks for April, the month it was
// opened for, and not for the first record the grid can stand on; Yes refuses April naming March, printing and
// loading stay disabled, nothing is handed back and the record table is left as it was to the byte.
TEST_F(PitWindowTest, AMonthWhoseMonthBeforeHasNoRecordIsAskedForAndRefused) {
  for (PitKind kind : {PitKind::Pit5, PitKind::Pit5L}) {
    SCOPED_TRACE(WindowName(kind));
    Formulas(kind, "[OMA700]", "[OWN400]");
    Partner(1);
    Play(kind, {Question(kind, "STYCZEŃ", true), s::click("cxZakonczBtn")});
    ASSERT_EQ(Stored(kind, 2, "K1NIP").asString(), kNip);
    ASSERT_EQ(Stored(kind, 3, "NRMC").asString(), "<none>");
    const std::string records = yearFolder + "/" + PitRecordLayout(kind).fileName;
    const std::string before = sys::readFileBytes(records);

    Partner(4);
    const std::string form = PitVariantOf(kind).formName;
    Play(kind, {Question(kind, "KWIECIEŃ", true),
                s::warning("Uwaga Błąd !",
                           "Brak zapisu w " + form +
                               " za miesiąc poprzedzający : MARZEC\r\rZakończ procedurę i wczytaj poprzedni "
                               "miesiąc.\rOdśwież zapisy narastająco od STYCZEŃ do KWIECIEŃ\r\rSytuacja taka mogła "
                               "wystąpić po zmianie symbolu NIP wspólnika\ri wcześniejszym wykonaniu tej procedury dla "
                               "poprzedniego NIP-u."),
                s::disabled("cxDrukujBtn"), s::disabled("cxBtnWczytaj"), s::disabled("cxTabSheet2"),
                s::visible("cxLabelWskazowka"), s::focused("gvPit5T"), s::keys("gvPit5T", "{Enter}"),
                s::click("cxZakonczBtn")});
    EXPECT_EQ(sys::readFileBytes(records), before);
    EXPECT_EQ(HandedBack("KWOTA").asFloat(), 0);
    EXPECT_EQ(HandedBack("NRMC").asInteger(), 4);
    EXPECT_EQ(qj.CurrentMonth, 4);
  }
}

// The health contribution filled on leaving the boxes that have the fill (ten on PIT-5, only J46PODST on PIT-5L),
// each left with J46ZDRMC at 0 and J46PODST at 1000; 0.01 is never overwritten.
s::Items HealthSteps(PitKind kind) {
  const int tab = kind == PitKind::Pit5 ? 4 : 2;
  s::Items steps{Question(kind, "STYCZEŃ", true), Tab(tab),
                 s::focused(kind == PitKind::Pit5 ? "cxJ46PODST" : "cxD32STRUB"), Field("J46PODST", 1000)};
  const std::vector<std::string> boxes = {"J46PODST", "J46ZDRMC",   "J47ULGIINW", "J48ULGUCZN", "J50INNEOD",
                                          "J57KWDEC", "J58KWZREAL", "J59KWDOZR",  "J61REMLIKW", "J63ODSETK"};
  for (const std::string& b : boxes) {
    const bool fills = kind == PitKind::Pit5 || b == "J46PODST";
    const bool otherTab = kind == PitKind::Pit5L && b.compare(0, 3, "J46") != 0;
    if (kind == PitKind::Pit5L && (b == "J47ULGIINW" || b == "J48ULGUCZN" || b == "J50INNEOD")) continue;
    if (otherTab) steps.push_back(Tab(3));
    steps.push_back(Field("J46ZDRMC", 0));
    // The last box of a tab has nowhere to go on Enter: it is left with Tab.
    const std::string leave = b == "J63ODSETK" ? "{Tab}" : "{Enter}";
    steps.push_back(s::keys("cx" + b, b == "J46ZDRMC" ? "0" + leave : leave));
    steps.push_back(FieldIs("J46ZDRMC", fills ? 77.5 : 0, b));
    if (otherTab) steps.push_back(Tab(2));
  }
  steps.push_back(Field("J46ZDRMC", 0.01));
  steps.push_back(s::keys("cxJ46PODST", "{Enter}"));
  steps.push_back(FieldIs("J46ZDRMC", 0.01, "J46PODST"));
  steps.push_back(s::click("cxZakonczBtn"));
  steps.push_back(s::warning("Uwaga !", kZeroTax));
  return steps;
}

TEST_F(PitWindowTest, HealthContributionFillsFromEachOfTheTenBoxesOfTheScaleWindow) {
  Partner(1);
  Play(PitKind::Pit5, HealthSteps(PitKind::Pit5));
}

TEST_F(PitWindowTest, HealthContributionFillsOnlyFromTheBasisInTheFlatRateWindow) {
  Partner(1);
  Play(PitKind::Pit5L, HealthSteps(PitKind::Pit5L));
}

TEST_F(PitWindowTest, KeysOfTheScaleWindow) {
  Partner(1);
  Play(PitKind::Pit5,
       {Question(PitKind::Pit5, "STYCZEŃ", true), Tab(1), s::focused("cxK1NIP"),
        // Enter and Down along the companies' chain, Up back along it and ignored at its first box.
        s::keys("cxK1NIP", "{Enter}"), s::focused("cxK1REGON"), s::keys("cxK1REGON", "{Down}"), s::focused("cxK1NAZWA"),
        s::keys("cxK1NAZWA", "{Up}"), s::focused("cxK1REGON"), s::keys("cxK1NIP", "{Up}"), s::focused("cxK1NIP"),
        s::keys("cxK2NIP", "{Up}"), s::focused("cxK1KOSZTY"), s::keys("cxK1KOSZTY", "{Alt+Down}"),
        s::focused("cxK1KOSZTY"),
        // A NIP box takes digits and "-", a letter moves on; a REGON box takes digits only.
        s::keys("cxK1NIP", "12-3a"), s::focused("cxK1REGON"), s::check("cxK1NIP", "12-3"), s::keys("cxK1REGON", "9-"),
        s::focused("cxK1NAZWA"), s::check("cxK1REGON", "9"),
        // The rental sources: the two jumps, Up along the chain to D32STRUB, across the computed boxes.
        Tab(2), s::focused("cxM1ZRODLO"), s::keys("cxM2MIEJSC", "{Enter}"), s::focused("cxM2PROC"),
        s::keys("cxM2PRZYCH", "{Down}"), s::focused("cxM2KOSZT"), s::keys("cxD31DOCHZW", "{Up}"),
        s::focused("cxM2KOSZT"), s::keys("cxM1ZRODLO", "{Up}"), s::focused("cxM1ZRODLO"), Tab(3),
        s::focused("cxE34UBSPMC"), s::keys("cxE34UBSPMC", "{Up}"), s::focused("cxE34UBSPMC"),
        s::keys("cxI43KWZWPOD", "{Up}"), s::focused("cxG41DOCHZW"), s::keys("cxE35ODLICZ", "{Up}"),
        s::focused("cxE35ODLICZ"), Tab(4), s::focused("cxJ46PODST"), s::keys("cxJ47ULGIINW", "{Up}"),
        s::focused("cxJ46ZDRMC"), s::keys("cxJ46ZDRMC", "{Up}"), s::focused("cxJ46ZDRMC"),
        s::keys("cxJ55NRDECYZ", "{Up}"), s::focused("cxJ50INNEOD"), s::keys("cxJ63ODSETK", "{Up}"),
        s::focused("cxJ61REMLIKW"),
        // The " F" buttons go to the tab "&5   K ".
        Tab(1), s::click("cxFK1PRZYCH"),
        ExpectPit("tab 4", [](TOPitForm& f) { return f.PageControl1->currentIndex() == 4; }),
        // The formula tab: its grid first, Enter to the edit, Enter back to the grid with the formula stored.
        Tab(5), s::focused("gvPit5FormT"), s::keys("gvPit5FormT", "{Enter}"), s::focused("cxDBEditFormula"),
        s::keys("cxDBEditFormula", "[OMA700]{Enter}"), s::focused("gvPit5FormT"),
        ExpectPit("formula stored",
                  [](TOPitForm& f) {
                    db::Table t(f.session().yearFolder, "Pit5Fv1.db");
                    t.open("");
                    return t.findKey({db::Value("C1")}) && t.field("FORMULA").asString() == "[OMA700]";
                  }),
        s::click("cxZakonczBtn"), s::warning("Uwaga !", kZeroTax)});
}

TEST_F(PitWindowTest, KeysOfTheFlatRateWindow) {
  Partner(1);
  // clang-format off
  Play(PitKind::Pit5L,
       {Question(PitKind::Pit5L, "STYCZEŃ", true), Tab(1), s::focused("cxK1NIP"), s::keys("cxK3KOSZTY", "{Enter}"),
        s::focused("cxK4NIP"), s::keys("cxK4NIP", "{Up}"), s::focused("cxK3KOSZTY"),
        Tab(2), s::focused("cxD32STRUB"), s::keys("cxD32STRUB", "{Up}"), s::focused("cxD32STRUB"),
        s::keys("cxI43KWZWPOD", "{Up}"), s::focused("cxE34UBSPMC"), s::keys("cxE34UBSPMC", "{Up}"),
        s::focused("cxE34UBSPMC"), s::keys("cxJ46ZDRMC", "{Up}"), s::focused("cxJ46PODST"),
        Tab(3), s::focused("cxJ55NRDECYZ"), s::keys("cxJ63ODSETK", "{Up}"), s::focused("cxJ61REMLIKW"),
        s::keys("cxJ55NRDECYZ", "{Up}"), s::focused("cxJ55NRDECYZ"),
        Tab(1), s::click("cxFK1KOSZTY"), ExpectPit("tab 3", [](TOPitForm& f) { return f.PageControl1->currentIndex() == 3; }),
        Tab(4), s::focused("gvPit5FormT"), s::click("cxZakonczBtn"), s::warning("Uwaga !", kZeroTax)});
  // clang-format on
}

TEST_F(PitWindowTest, BracketErrorTurnsToTheFormulaTab) {
  for (PitKind kind : {PitKind::Pit5, PitKind::Pit5L}) {
    SCOPED_TRACE(WindowName(kind));
    Formulas(kind, "[OMA700", "");
    Partner(1);
    const int formulaTab = kind == PitKind::Pit5 ? 5 : 4;
    Play(kind,
         {Question(kind, "STYCZEŃ", true),
          s::containing(s::warning("Uwaga błąd !", "-Sprawdź poprawność wpisania formuły w poz : 1  [OMA700")),
          s::warning("Uwaga błąd !",
                     "-Sprawdź poprawność wpisania formuły.\r-Sprawdź nawiasy klamrowe [ ] dla "
                     "poszczególnych pozycji."),
          ExpectPit("formula tab", [formulaTab](TOPitForm& f) { return f.PageControl1->currentIndex() == formulaTab; }),
          s::disabled("cxDrukujBtn"), s::click("cxZakonczBtn"), s::warning("Uwaga !", kZeroTax)});
  }
}

TEST_F(PitWindowTest, MissingParameterFileEndsTheProgram) {
  ui::ScriptHost host({s::warning("Uwaga !", "Nie znaleziono zbioru Par_dll.XML")});
  ui::HostScope scope(host);
  shell::run(cmd::ShowPit5L, nullptr);
  EXPECT_EQ(host.finish(), "");
  EXPECT_TRUE(host.terminated());
}

}  // namespace
