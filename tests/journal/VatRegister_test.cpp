// The VAT register block's rules: the two-decimal check, the VAT of a net, the net and VAT exits with their
// messages, the focus step after the last VAT box, the totals colour, the sales type rules, the captions and the
// window size by VAT status; and the type tables created in a fresh SYSTEM folder and read from the shipped ones.
#include "VatRegister.h"

#include <gtest/gtest.h>

#include "DocumentPosting.h"
#include "JournalYear.h"
#include "LocaleScope.h"
#include "TempFolder.h"
#include "TypeTables.h"
#include "Wfkproc.h"
#include "db/table.h"
#include "dbtest.h"
#include "text/encoding.h"
#include "sys/paths.h"
#include "sys/files.h"
#include "CompanyYear.h"

namespace {

TEST(VatRegister, AnAmountWithAThirdDecimalIsRefused) {
  const std::optional<Notice> refused = CheckTwoDecimals(100.005);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->kind, Notice::Kind::Warning);
  EXPECT_EQ(refused->caption, "UWAGA BŁĄD!");
  EXPECT_EQ(refused->text,
            "Sprawdź wprowadzaną kwotę : " + FloatToFixed(15, 3, 100.005) +
                "\rMaksymalna liczba cyfr po przecinku(kropce) nie może przekroczyć 2\rProgram wyświetla liczby z "
                "dwoma miejscami po przecinku.\r\rWpisz ponownie wprowadzaną kwotę,nawet gdy widzisz poprawną "
                "wartość.");
  // Rounded to three decimals first: a fourth decimal that rounds away passes; negative amounts alike.
  for (double ok : {100.0004, 100.0, 0.0, -12.34, 99.99}) EXPECT_FALSE(CheckTwoDecimals(ok)) << ok;
  for (double bad : {0.001, -100.005, 12.3456}) EXPECT_TRUE(CheckTwoDecimals(bad)) << bad;
}

TEST(VatRegister, TheVatOfANetIsRoundedToTheCentHalvesAwayFromZero) {
  EXPECT_DOUBLE_EQ(VatFromNet(23, 100), 23.00);
  EXPECT_DOUBLE_EQ(VatFromNet(23, 1000), 230.00);
  EXPECT_DOUBLE_EQ(VatFromNet(8, 0.5625), 0.05);  // 0.045 -> 0.05
  EXPECT_DOUBLE_EQ(VatFromNet(8, -0.5625), -0.05);
  EXPECT_DOUBLE_EQ(VatFromNet(23, 10.01), 2.30);  // 2.3023
  EXPECT_DOUBLE_EQ(VatFromNet(0, 500), 0.00);
}

// A sale of net 1000,00 at 23 % is 230,00 VAT and 1 230,00 gross to the grosz under the Polish locale (whose
// printf writes a decimal comma) exactly as under the C locale, and its correct posting of 1 230,00 agrees.
TEST(VatRegister, TheVatOfASaleIsTheSameUnderThePolishAndTheCLocale) {
  for (const char* locale : {testlocale::Polish, testlocale::Plain}) {
    SCOPED_TRACE(locale);
    testlocale::LocaleScope scope(locale);
    ASSERT_TRUE(scope.ok()) << locale << " is not installed";
    const double vat = VatFromNet(23, 1000);
    EXPECT_EQ(vat, 230.00);
    EXPECT_EQ(RoundAmount(-2, 1000 + vat), 1230.00);
    EXPECT_FALSE(GrossTotalDiffers(1000 + vat, RoundAmount(-2, 1230.00)));
    EXPECT_TRUE(GrossTotalDiffers(1000 + vat, 1230.01));
    EXPECT_EQ(VatFromNet(8, 0.5625), 0.05);
    EXPECT_FALSE(CheckTwoDecimals(1230.00));
  }
}

TEST(VatRegister, TheNetExitComputesTheVatOfAChangedNetAndTellsAChangedVat) {
  // A first net: the VAT silently.
  NetExitResult r = OrdinaryNetExit(23, 0, 100.00, 0);
  ASSERT_TRUE(r.vat);
  EXPECT_DOUBLE_EQ(*r.vat, 23.00);
  EXPECT_FALSE(r.notice);
  EXPECT_FALSE(r.focusBack);
  // The net changed under an existing VAT: computed again, the box with both nets and both VATs, focus back.
  r = OrdinaryNetExit(23, 100.00, 200.00, 23.00);
  ASSERT_TRUE(r.vat);
  EXPECT_DOUBLE_EQ(*r.vat, 46.00);
  ASSERT_TRUE(r.notice);
  EXPECT_TRUE(r.focusBack);
  EXPECT_EQ(r.notice->kind, Notice::Kind::Information);
  EXPECT_EQ(r.notice->caption, "Zmiana VAT     23 %");
  EXPECT_EQ(r.notice->text,
            "Zmiana kwoty Netto : \r\r      200.00  - Kwota Netto ( wprowadzona ) \r      100.00  - Kwota Netto ( "
            "poprzednia ) \r\rProgram dokona ponownego wyliczenia VAT\r\r       46.00  - Kwota VAT ( z wyliczenia) "
            "\r       23.00  - Kwota VAT ( poprzednia ) \r\rProgram zapisał zmianę VAT wynikającą z wyliczenia.\r\r"
            "Sprawdź czy kwota Brutto jest zgodna z fakturą.");
  // An unchanged net leaves the VAT alone, even an empty one.
  r = OrdinaryNetExit(23, 100.00, 100.0005, 0);
  EXPECT_FALSE(r.vat);
  EXPECT_FALSE(r.notice);
  // A changed net whose VAT stays the same: no box.
  r = OrdinaryNetExit(23, 100.00, 100.01, 23.00);
  ASSERT_TRUE(r.vat);
  EXPECT_DOUBLE_EQ(*r.vat, 23.00);
  EXPECT_FALSE(r.notice);
}

TEST(VatRegister, TheVatExitComputesAnEmptiedVatAndReportsWhatItKeeps) {
  // Emptied with a net: computed again, silently.
  VatExitResult r = VatBoxExit(10, 23, 1000.00, 0);
  ASSERT_TRUE(r.vat);
  EXPECT_DOUBLE_EQ(*r.vat, 230.00);
  EXPECT_FALSE(r.notice);
  // A VAT without a net: reported, kept.
  r = VatBoxExit(10, 23, 0, 5.00);
  EXPECT_FALSE(r.vat);
  ASSERT_TRUE(r.notice);
  EXPECT_EQ(r.notice->caption, "Informacja");
  EXPECT_EQ(r.notice->text, "Uwaga.   Brak kwoty Netto dla VAT     23 %\r\r" + FormatAmountGrouped(0) +
                                "  - Kwota Netto\r" + FormatAmountGrouped(5) +
                                "  - Kwota VAT wprowadzona \r\rIstnieje możliwość korekty VAT wynikającej z "
                                "zaokrągleń\rlub korekty błędnie wprowadzonej kwoty VAT.\r\rSprawdź czy VAT i "
                                "BRUTTO są zgodne z fakturą.");
  // A VAT unlike the computed one in an ordinary group: no ZW line, no mismatch mark.
  r = VatBoxExit(10, 23, 1000.00, 229.99);
  EXPECT_FALSE(r.vat);
  EXPECT_FALSE(r.mismatch);
  ASSERT_TRUE(r.notice);
  const std::string head = "Uwaga.  Zmiana VAT     23 %\r\r" + FormatAmountGrouped(230) + "  - Z wyliczenia \r" +
                           FormatAmountGrouped(229.99) + "  - Kwota wprowadzona \r\r";
  EXPECT_EQ(r.notice->text, head + "Sprawdź czy VAT i BRUTTO są zgodne z fakturą.");
  EXPECT_NE(FormatAmountGrouped(230).find("230,00"), std::string::npos);
  // In the split groups the hint by how much to change the exempt net, and the mark.
  r = VatBoxExit(23, 23, 1000.00, 229.99);
  EXPECT_TRUE(r.mismatch);
  ASSERT_TRUE(r.notice);
  EXPECT_EQ(r.notice->text,
            head + "Zwiększ Netto ZW o różnicę VAT =        0.01\r\rSprawdź czy VAT i BRUTTO są zgodne z fakturą.");
  r = VatBoxExit(22, 23, 1000.00, 230.02);
  ASSERT_TRUE(r.notice);
  EXPECT_NE(r.notice->text.find("Zmniejsz Netto ZW o różnicę VAT =       -0.02\r"), std::string::npos);
  // Nothing to say: the computed VAT, or neither amount.
  for (const auto& [net, vat] : std::vector<std::pair<double, double>>{{1000, 230}, {0, 0}, {0.004, 0.004}}) {
    r = VatBoxExit(23, 23, net, vat);
    EXPECT_FALSE(r.notice) << net << " " << vat;
    EXPECT_FALSE(r.vat) << net << " " << vat;
  }
}

TEST(VatRegister, LeavingTheFourthVatBoxMovesOnByMismatchAndNewDocument) {
  struct Case {
    bool noted;
    bool isNew;
    int count;
    VatFocusStep step;
    int countAfter;
  };
  for (const Case c :
       {Case{false, true, 0, VatFocusStep::TypeBox, 0}, Case{false, false, 0, VatFocusStep::RunTemplate, 0},
        Case{true, false, 1, VatFocusStep::TemplateButton, 1}, Case{true, true, 1, VatFocusStep::ExemptNet, 1},
        Case{true, true, 2, VatFocusStep::TypeBox, 0}, Case{true, true, 0, VatFocusStep::TypeBox, 0}}) {
    int count = c.count;
    EXPECT_EQ(FourthVatFocusStep(c.noted, c.isNew, count), c.step) << c.noted << c.isNew << c.count;
    EXPECT_EQ(count, c.countAfter);
  }
}

TEST(VatRegister, TheOtherTransactionsVatIsAtTheFirstRateOnlyWhenShownAndEmpty) {
  EXPECT_EQ(OtherTransactionsVat(true, 23, 1000, 0), std::optional<double>(230.00));
  EXPECT_EQ(OtherTransactionsVat(false, 23, 1000, 0), std::nullopt);
  EXPECT_EQ(OtherTransactionsVat(true, 23, 1000, 80), std::nullopt);
  EXPECT_EQ(OtherTransactionsVat(true, 23, 0, 0), std::nullopt);
}

// ---- sales types ---------------------------------------------------------------------------------------------

RegisterAmounts amountsOf(std::array<double, 6> net, std::array<double, 4> vat, double otherNet = 0,
                          double otherVat = 0) {
  RegisterAmounts a;
  a.net = net;
  a.vat = vat;
  a.otherNet = otherNet;
  a.otherVat = otherVat;
  return a;
}

TEST(SalesTypes, ClassesAndTheItemsTheyShow) {
  struct Case {
    const char* code;
    int group;
    SalesTypeClass cls;
    OtherTransactionItems items;
  };
  for (const Case& c :
       {Case{"000", 10, SalesTypeClass::Domestic, {false, false}},
        Case{"EXP", 10, SalesTypeClass::NetOnly, {true, false}},
        Case{"SOOT", 13, SalesTypeClass::NetOnly, {true, false}},
        Case{"WTT", 10, SalesTypeClass::NetAndVat, {true, true}},
        Case{"WTT", 13, SalesTypeClass::NetAndVat, {true, false}},
        Case{"IMT", 10, SalesTypeClass::NetAndVat, {true, true}},
        Case{"SPIN", 10, SalesTypeClass::VatOnly, {false, true}},
        Case{"XYZ", 10, SalesTypeClass::Other, {false, false}}, Case{"", 10, SalesTypeClass::Other, {false, false}}}) {
    EXPECT_EQ(SalesTypeClassOf(c.code), c.cls) << c.code;
    EXPECT_EQ(OtherTransactionItemsOf(c.code, c.group), c.items) << c.code << " " << c.group;
  }
  for (const char* linked : {"WNT", "WTT", "IMP", "IMPa", "DTUn"}) EXPECT_TRUE(IsLinkedPurchaseSaleType(linked));
  for (const char* other : {"IMT", "000", "EXP", "SPIN"}) EXPECT_FALSE(IsLinkedPurchaseSaleType(other));
}

TEST(SalesTypes, ClosingTheListMovesTheSlotSumsByClass) {
  const RegisterAmounts domestic = amountsOf({1000, 0, 500, 0, 0, 0}, {230, 0, 40, 0});
  // "EXP": collapsed, the net sum into DSPOZOSN, DSPOZOSV 0, every slot (the third one too) 0, focus back.
  SalesTypeOutcome o = CloseSalesTypeList("EXP", "000", false, 10, domestic);
  EXPECT_FALSE(o.domestic);
  EXPECT_FALSE(o.restored);
  EXPECT_TRUE(o.notices.empty());
  EXPECT_TRUE(o.refocus);
  EXPECT_TRUE(o.editingEnabled);
  EXPECT_EQ(o.items, (OtherTransactionItems{true, false}));
  EXPECT_EQ(o.amounts, amountsOf({0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, 1500, 0));
  // Back to "000": the pair cleared.
  o = CloseSalesTypeList("000", "EXP", false, 10, o.amounts);
  EXPECT_TRUE(o.domestic);
  EXPECT_EQ(o.items, (OtherTransactionItems{false, false}));
  EXPECT_EQ(o.amounts, RegisterAmounts{});
  // "SPIN": the VAT sum only.
  o = CloseSalesTypeList("SPIN", "000", false, 10, domestic);
  EXPECT_EQ(o.amounts, amountsOf({0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, 0, 270));
  EXPECT_EQ(o.items, (OtherTransactionItems{false, true}));
  // "IMT": both sums, the editing buttons stay enabled.
  o = CloseSalesTypeList("IMT", "000", false, 10, domestic);
  EXPECT_EQ(o.amounts, amountsOf({0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, 1500, 270));
  EXPECT_TRUE(o.editingEnabled);
  // "WNT" in a new document of group 10: taken, the editing buttons disabled; in group 13 the VAT item hidden.
  o = CloseSalesTypeList("WNT", "000", true, 10, domestic);
  EXPECT_EQ(o.type, "WNT");
  EXPECT_FALSE(o.editingEnabled);
  EXPECT_EQ(o.amounts.otherNet, 1500);
  o = CloseSalesTypeList("WNT", "SOOT", true, 13, domestic);
  EXPECT_TRUE(o.editingEnabled);
  EXPECT_EQ(o.items, (OtherTransactionItems{true, false}));
}

TEST(SalesTypes, ALinkedTypeInAnExistingDocumentIsRefusedAndThePreviousTypeComesBack) {
  const RegisterAmounts a = amountsOf({1000, 0, 0, 0, 0, 0}, {230, 0, 0, 0});
  const SalesTypeOutcome o = CloseSalesTypeList("WNT", "000", false, 10, a);
  EXPECT_TRUE(o.restored);
  EXPECT_EQ(o.type, "000");
  EXPECT_TRUE(o.domestic);
  EXPECT_EQ(o.amounts, a);  // nothing moved
  ASSERT_EQ(o.notices.size(), 1u);
  EXPECT_EQ(o.notices[0].caption, "UWAGA !");
  EXPECT_EQ(o.notices[0].text,
            "Wybrano typ sprzedaży = WNT\rw utworzonym wcześniej dokumencie o typie sprzedaży : 000\r\rDla typu "
            "sprzedaży = WNT\rtworzone są automatycznie dokumenty zakupu\rtylko w przypadku utworzenia NOWEGO "
            "dokumentu.\r\rProgram przywróci poprzedni Typ sprzedaży.\r\r-Usuń bieżący dokument.\r-Utwórz nowy "
            "dokument z Typem sprzedaży = WNT\r-Po wyjściu z tego dokumentu zostanie utworzony dok.zakupu.");
}

TEST(SalesTypes, SootOutsideGroup13IsWarnedButKept) {
  const SalesTypeOutcome o = CloseSalesTypeList("SOOT", "000", false, 11, amountsOf({100, 0, 0, 0, 0, 0}, {}));
  EXPECT_EQ(o.type, "SOOT");
  ASSERT_EQ(o.notices.size(), 1u);
  EXPECT_EQ(o.notices[0].caption, "UWAGA !");
  EXPECT_EQ(o.notices[0].text,
            "Wybrano typ sprzedaży = SOOT\r\rKod SOOT lub SOOU możliwy jest jedynie dla rejestru 13\rzwiązanym z "
            "VAT-27 dotyczącym sprzedaży-odwrotne obciążenie\r\r  SOOT- Dostawa TOWARÓW art.17 ust.1 pkt.7 ustawy "
            "\r  SOOU- Świadczenie USŁUG art.17 ust.1 pkt.8 ustawy\r\r- Zmień typ sprzedaży.");
  EXPECT_TRUE(o.refocus);
  EXPECT_EQ(o.amounts.otherNet, 100);
  EXPECT_TRUE(CloseSalesTypeList("SOOU", "SOOT", false, 13, RegisterAmounts{}).notices.empty());
}

TEST(SalesTypes, AnExistingOtherTransactionsAmountIsNeverOverwritten) {
  // The slots are cleared (their sums taken), the pair kept; net only still empties the VAT, VAT only the net.
  const RegisterAmounts a = amountsOf({100, 0, 0, 0, 0, 0}, {23, 0, 0, 0}, 777, 55);
  EXPECT_EQ(CloseSalesTypeList("IMT", "EXP", false, 10, a).amounts, amountsOf({}, {}, 777, 55));
  EXPECT_EQ(CloseSalesTypeList("EXP", "IMT", false, 10, a).amounts, amountsOf({}, {}, 777, 0));
  EXPECT_EQ(CloseSalesTypeList("ZWRK", "IMT", false, 10, a).amounts, amountsOf({}, {}, 0, 55));
  // Sums rounded to the cent.
  const RegisterAmounts odd = amountsOf({0.1, 0.2, 0, 0, 0, 0}, {0.01, 0.02, 0, 0});
  const RegisterAmounts moved = CloseSalesTypeList("IMT", "000", true, 10, odd).amounts;
  EXPECT_EQ(moved.otherNet, 0.3);
  EXPECT_EQ(moved.otherVat, 0.03);
}

// ---- layout by VAT status --------------------------------------------------------------------------------------

TEST(VatLayout, FirstSlotCaptionsByGroupVatPayerAndPurchaseType) {
  struct Case {
    int group;
    const char* payer;
    const char* dztyp;
    const char* net;
  };
  for (const Case& c : {Case{10, "0", "", "Netto"}, Case{20, "0", "2", "Netto"}, Case{22, "0", "2", "Netto 50%"},
                        Case{22, "0", "1", "Netto 50% * współcz."}, Case{26, "1", "1", "Netto"},
                        Case{23, "0", "1", "Netto*współcz."}, Case{27, "1", "2", "Netto*współcz."}}) {
    const FirstSlotCaptions f = FirstSlotCaptionsOf(c.group, c.payer, c.dztyp);
    EXPECT_EQ(f.net, c.net) << c.group << " " << c.payer << " " << c.dztyp;
    EXPECT_EQ(f.vat, "VAT");
  }
}

TEST(VatLayout, WindowSizeByVatStatus) {
  VatStatusLayout l = VatStatusLayoutOf("1", 12);
  EXPECT_TRUE(l.applies);
  EXPECT_EQ(l.height, 675);
  EXPECT_EQ(l.width, 1260);
  EXPECT_EQ(l.contractorButtonWidth, 90);
  EXPECT_FALSE(l.hideSalesType);
  EXPECT_TRUE(l.hidePurchaseType);
  l = VatStatusLayoutOf("1", 14);
  EXPECT_EQ(l.contractorButtonWidth, 103);
  EXPECT_TRUE(l.hideSalesType);
  EXPECT_FALSE(l.hidePurchaseType);
  l = VatStatusLayoutOf("0", 20);
  EXPECT_EQ(l.height, 738);
  EXPECT_EQ(l.contractorButtonWidth, 0);
  EXPECT_FALSE(l.hideSalesType || l.hidePurchaseType);
  EXPECT_FALSE(VatStatusLayoutOf("", 10).applies);
}

// ---- type tables ---------------------------------------------------------------------------------------------

TEST(TypeTables, TheTableByYearAndGroup) {
  EXPECT_EQ(SalesTypeTableName(2014, 13), "Typ_sprzedaz.db");
  EXPECT_EQ(SalesTypeTableName(2015, 13), "Typ_sprzedaz17OO.db");
  EXPECT_EQ(SalesTypeTableName(2015, 14), "Typ_sprzedaz17EU.db");
  for (int g : {10, 11, 12, 15, 70}) EXPECT_EQ(SalesTypeTableName(2019, g), "Typ_sprzedaz17a.db");
  EXPECT_EQ(PurchaseTypeTableName(2016), "Typ_Zakupy.db");
  EXPECT_EQ(PurchaseTypeTableName(2017), "Typ_Zakupy17.db");
}

std::vector<std::string> rowsOfVatRegister(db::Table& t) {
  std::vector<std::string> out;
  for (t.first(); !t.eof(); t.next()) out.push_back(t.field(0).asString() + "|" + t.field(1).asString());
  return out;
}

TEST(TypeTables, AFreshSystemFolderGetsTheBuiltInTablesWithTheirRowsInOrder) {
  TempFolder system;
  struct Case {
    const char* name;
    std::size_t rows;
  };
  for (const Case& c : {Case{"Typ_sprzedaz17OO.db", 2}, Case{"Typ_sprzedaz17EU.db", 4}, Case{"Typ_sprzedaz17a.db", 12},
                        Case{"Typ_Zakupy17.db", 8}}) {
    db::Table t;
    EXPECT_FALSE(OpenTypeTable(t, system.path(), c.name)) << c.name;
    ASSERT_TRUE(t.isOpen()) << c.name;
    const std::vector<std::string> rows = rowsOfVatRegister(t);
    ASSERT_EQ(rows.size(), c.rows) << c.name;
    // The file holds them in the built-in order, each description exactly (the 151st character of WNST cut).
    const std::string base = std::string(c.name).substr(0, std::string(c.name).size() - 3);
    const char* codeField = base.rfind("Typ_Zakupy", 0) == 0 ? "TYPZAK" : "TYPSPRZ";
    const std::vector<std::string> stored =
        dbtest::rows(sys::joinPath(system.path(), c.name),
                     std::string("SELECT ") + codeField + ", OPIS FROM " + base + " ORDER BY rowid");
    const std::vector<TypeRow>& built = BuiltInTypeRows(c.name);
    ASSERT_EQ(stored.size(), built.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
      std::string d(built[i].description);
      if (built[i].code == "WNST") {
        EXPECT_EQ(text::length(d), 151u);
        d = text::left(d, 150);
      }
      EXPECT_EQ(stored[i], std::string(built[i].code) + "|" + d) << c.name << " " << i;
    }
    t.close();
    // An existing table is opened as it is.
    db::Table again;
    EXPECT_FALSE(OpenTypeTable(again, system.path(), c.name));
    EXPECT_EQ(rowsOfVatRegister(again), rows);
  }
  const std::vector<std::string> a = dbtest::rows(sys::joinPath(system.path(), "Typ_sprzedaz17a.db"),
                                                  "SELECT TYPSPRZ FROM Typ_sprzedaz17a ORDER BY rowid");
  EXPECT_EQ(a, (std::vector<std::string>{"000", "EXP", "IMP", "IMPa", "IMT", "WTT", "ZVP", "DTUn", "SPIN", "ZWRK",
                                         "WNST", "WNPS"}));
}

TEST(TypeTables, AFailedCreationIsReportedAndLeavesNoTableBehind) {
  TempFolder root;
  const std::string missing = sys::joinPath(root.path(), "brak/SYSTEM");
  db::Table t;
  const std::optional<Notice> failure = OpenTypeTable(t, missing, "Typ_Zakupy17.db");
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->caption, "Uwaga !");
  EXPECT_NE(failure->text.find("\r\rProblem podczas próby utworzenia zbioru : Typ_Zakupy17.db"), std::string::npos);
  EXPECT_FALSE(t.isOpen());
  // The shipped tables are never created: a missing one is only left closed.
  EXPECT_FALSE(OpenTypeTable(t, root.path(), "Typ_sprzedaz.db"));
  EXPECT_FALSE(t.isOpen());
  EXPECT_FALSE(sys::fileExists(sys::joinPath(root.path(), "Typ_sprzedaz.db")));
}

// A built-in table that is there and cannot be read, whatever its size, is named in the damaged-table message and
// never built anew (the document's type lists stay empty); a table there without rows is built, as an earlier
// version left it unfilled.
TEST(TypeTables, ADamagedBuiltInTableIsNamedAndNeverBuiltAnew) {
  TempFolder system;
  const std::string path = sys::joinPath(system.path(), "Typ_sprzedaz17a.db");
  {
    db::Table made;
    ASSERT_FALSE(OpenTypeTable(made, system.path(), "Typ_sprzedaz17a.db"));
  }
  const std::string sound = sys::readFileBytes(path);
  ASSERT_GT(sound.size(), 4096u);
  for (const dbtest::Damage& d : dbtest::damagesOf(sound)) {
    SCOPED_TRACE(d.name);
    sys::writeFileBytes(path, d.bytes);
    db::Table t;
    const std::optional<Notice> failure = OpenTypeTable(t, system.path(), "Typ_sprzedaz17a.db");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->caption, "Uwaga !");
    EXPECT_EQ(failure->text,
              DamagedTableMessage(std::string("Nie można otworzyć zbioru Typ_sprzedaz17a.db: ") + d.reason,
                                  "Typ_sprzedaz17a.db"));
    EXPECT_FALSE(t.isOpen());
    EXPECT_EQ(sys::readFileBytes(path), d.bytes);
  }
  // Without rows: built with them.
  sys::writeFileBytes(path, sound);
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "DELETE FROM Typ_sprzedaz17a", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  db::Table t;
  EXPECT_FALSE(OpenTypeTable(t, system.path(), "Typ_sprzedaz17a.db"));
  EXPECT_EQ(t.recordCount(), 12);
}

TEST(TypeTables, TheShippedTablesHoldEveryCodeOfTheirClasses) {
  JournalYear y;  // the program folder with the SYSTEM tables the build ships
  const std::string system = sys::joinPath(y.programFolder(), "FK/SYSTEM");
  db::Table sales;
  EXPECT_FALSE(OpenTypeTable(sales, system, SalesTypeTableName(2014, 10)));
  ASSERT_TRUE(sales.isOpen());
  int classes[5] = {};
  for (sales.first(); !sales.eof(); sales.next()) {
    ++classes[static_cast<int>(SalesTypeClassOf(sales.field("TYPSPRZ").asString()))];
    EXPECT_FALSE(sales.field("OPIS").asString().empty());
  }
  EXPECT_EQ(classes[static_cast<int>(SalesTypeClass::Domestic)], 1);
  EXPECT_EQ(classes[static_cast<int>(SalesTypeClass::NetOnly)], 7);
  EXPECT_EQ(classes[static_cast<int>(SalesTypeClass::NetAndVat)], 6);
  EXPECT_EQ(classes[static_cast<int>(SalesTypeClass::VatOnly)], 4);
  EXPECT_EQ(classes[static_cast<int>(SalesTypeClass::Other)], 0);
  db::Table purchases;
  EXPECT_FALSE(OpenTypeTable(purchases, system, PurchaseTypeTableName(2016)));
  ASSERT_TRUE(purchases.isOpen());
  std::string codes;
  for (purchases.first(); !purchases.eof(); purchases.next()) codes += purchases.field("TYPZAK").asString();
  EXPECT_EQ(codes, "12345678");
}

}  // namespace
