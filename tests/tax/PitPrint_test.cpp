// The printouts of the partners' tax advances: the print record filled from a real month table with its computed
// fields (the company's income or loss, the two year-to-date sums, the advances from January, the names cut to
// their width), the report variables; and the print command of both windows on real widgets over real year
// tables under the scripted host: the opening month printed twice, another month printed and not saved, the grid
// moved without a load, and the four printouts exported from the preview to PDF and read back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTreeView>
#include <filesystem>

#include "ParDll.h"
#include "PdfText.h"
#include "PitForm.h"
#include "PitMonth.h"
#include "PitPrint.h"
#include "PitPrintWindow.h"
#include "PitYearTables.h"
#include "ShellEntryPoints.h"
#include "TaxCommands.h"
#include "TempFolder.h"
#include "WidgetTestApp.h"
#include "db/table.h"
#include "qjTables.h"
#include "qjTyp.h"
#include "report/PreviewDialog.h"
#include "sys/environment.h"
#include "text/encoding.h"
#include "text/numfmt.h"
#include "ui/datagrid.h"
#include "ui/pagecontrol.h"
#include "ui/scripthost.h"

namespace {

namespace fs = std::filesystem;
namespace s = ui::script;

constexpr const char* kNipPitPrint = "1234567890";
constexpr const char* kKeyPitPrint = "FIRMA_1234567890";

std::string Amount(double x) { return text::formatMasked("# ### ##0.00", x, sys::locale().decimalSep); }

// ---- the print record ---------------------------------------------------------------------------------------

class PitPrintRecord : public testing::Test {
 protected:
  // One month record of the variant in a real table, with the computation of a 10 % scale or a 19 % rate.
  db::Table& Record(PitKind kind) {
    t = std::make_unique<db::Table>(dir.path(), PitRecordLayout(kind).fileName);
    t->create(PitRecordLayout(kind));
    PitRates rates;
    rates.scale = {100000, 200000, 10, 20, 30, 0};
    rates.citRate = 19;
    InstallPit5TCalcFields(*t, kind, rates);
    t->open("");
    t->append();
    t->setField("FOLDNIPMC", std::string(kKeyPitPrint) + "_03");
    t->setField("NRMC", 3);
    return *t;
  }
  db::Dataset& Parameters() {
    NewParDllRecord(par);
    par.setField("NAZWAU", "Firma Handlowa Sp. j.");
    par.setField("ADRESU", "00-001 WARSZAWA DŁUGA 5");
    par.setField("NIPU", "525-000-00-00");
    par.setField("URZSKCIT", "Urząd Skarbowy Warszawa-Śródmieście");
    par.post();
    return par;
  }
  void Fill(PitKind kind, double revenue, double costs) {
    CreatePitPrintTable(print, kind);
    FillPitPrintRecord(print, kind, {3, "2019", &par, t.get(), revenue, costs});
  }

  TempFolder dir;
  std::unique_ptr<db::Table> t;
  db::Dataset par, print;
};

// The company's revenue less its costs is its income or its loss; equal revenue and costs give neither.
TEST_F(PitPrintRecord, CompanyResultIsIncomeOrLoss) {
  const struct {
    double revenue, costs, income, loss;
  } cases[] = {{1000, 1500.5, 0, 500.5}, {1000, 1000, 0, 0}, {0.3, 0.1, 0.2, 0}, {12500.25, 10000, 2500.25, 0}};
  Record(PitKind::Pit5).post();
  Parameters();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.revenue << " - " << c.costs);
    Fill(PitKind::Pit5, c.revenue, c.costs);
    EXPECT_EQ(print.recordCount(), 1);
    EXPECT_EQ(print.field("PrzychodF").asFloat(), c.revenue);
    EXPECT_EQ(print.field("KosztyF").asFloat(), c.costs);
    EXPECT_EQ(print.field("DochodF").asFloat(), c.income);
    EXPECT_EQ(print.field("StrataF").asFloat(), c.loss);
  }
}

// Both forms: the record's fields under their print names, the year-to-date sums of social insurance and health
// contribution including the month, the advances from January (CALCZALROK), the parameter record's company and
// tax office, company 2's name of 50 characters cut to its first 40 (Polish letters count as one each).
TEST_F(PitPrintRecord, FilledFromTheRecordItsComputationAndTheParameters) {
  const std::string name50 = "Spółka Cywilna ŻÓŁW Bogusław Ździebło i Ą" + std::string("123456789");
  ASSERT_EQ(text::length(name50), 50u);
  for (PitKind kind : {PitKind::Pit5, PitKind::Pit5L}) {
    const bool scale = kind == PitKind::Pit5;
    SCOPED_TRACE(scale ? "PIT-5" : "PIT-5L");
    db::Table& r = Record(kind);
    r.setField("K1NAZWA", name50);
    r.setField("K2NAZWA", name50);
    r.setField("K1PRZYCH", 10000.0);
    r.setField("K1KOSZTY", 4000.0);
    r.setField("K2PRZYCH", 100.0);
    r.setField("K2KOSZTY", 300.0);
    r.setField("E34UBSPROK", 300.0);
    r.setField("E34UBSPMC", 100.0);
    r.setField("J46ZDRROK", 200.0);
    r.setField("J46ZDRMC", 77.5);
    r.setField("J52ODPOCZR", 100.0);
    r.post();
    Parameters();
    Fill(kind, 20000, 8000);

    EXPECT_EQ(print.field("NRMC").asInteger(), 3);
    EXPECT_EQ(print.field("ROK").asString(), "2019");
    EXPECT_EQ(print.field("NazwaU").asString(), "Firma Handlowa Sp. j.");
    EXPECT_EQ(print.field("AdresU").asString(), "00-001 WARSZAWA DŁUGA 5");
    EXPECT_EQ(print.field("NIPU").asString(), "525-000-00-00");
    EXPECT_EQ(print.field("AURZADSK").asString(), "Urząd Skarbowy Warszawa-Śródmieście");
    EXPECT_EQ(print.field("K1NAZWA").asString(), name50);
    EXPECT_EQ(print.field("K2NAZWA").asString(), "Spółka Cywilna ŻÓŁW Bogusław Ździebło i ");
    EXPECT_EQ(print.field("K1DOCH").asFloat(), 6000);
    EXPECT_EQ(print.field("K2DOCH").asFloat(), 0);
    EXPECT_EQ(print.field("K2STRATA").asFloat(), 200);
    EXPECT_EQ(print.field("C19PRZYCH").asFloat(), 10100);
    EXPECT_EQ(print.field("E34UBSPROK").asFloat(), 400);
    EXPECT_EQ(print.field("J46ZDRROK").asFloat(), 277.5);
    // Income 10100 - 4300 = 5800, less 400 of insurance: 5400. Scale 10 %: 540 - 277.5 = 262.5 from January,
    // 162.5 after the 100 of earlier months, 163 in whole zloty, 263 from January. Rate 19 %: 1026 - 277.5 =
    // 748.5; 648.5 gives 649; 749.
    EXPECT_EQ(print.field("D33DOCHPO").asFloat(), scale ? 5800 : 5400);
    EXPECT_EQ(print.field("I44PODSTAW").asFloat(), 5400);
    EXPECT_EQ(print.field("J53ZALMC").asFloat(), scale ? 163 : 649);
    EXPECT_EQ(print.field("J54ZALPOCZ").asFloat(), scale ? 263 : 749);
    EXPECT_EQ(print.field("J60ZALPO").asFloat(), scale ? 163 : 649);
    EXPECT_EQ(print.field("J62DOZAPL").asFloat(), scale ? 163 : 649);
    // An amount never entered stays an empty box.
    EXPECT_TRUE(print.field("J57KWDEC").isNull());
    if (scale) {
      EXPECT_EQ(print.field("H42DOCHPO").asFloat(), 5400);
      EXPECT_GE(print.findField("M2STRATA"), 0);
    } else {
      // The flat-rate form has no rental sources, no deductions from income or tax, no box 106.
      for (const char* f : {"M1ZRODLO", "C23PRZYCH", "E35ODLICZ", "H42DOCHPO", "J47ULGIINW"})
        EXPECT_LT(print.findField(f), 0) << f;
    }
  }
}

TEST(PitPrintVariables, PartnerAndRateByNameWithoutRegardToCase) {
  const PitPrintVariables v{"KOWALSKI  JAN", "00-950 WARSZAWA MARSZAŁKOWSKA 1", "123-456-78-90", 18.5};
  EXPECT_EQ(PitPrintVariable(PitKind::Pit5, v, "nazwaupar1"), report::Value("KOWALSKI  JAN"));
  EXPECT_EQ(PitPrintVariable(PitKind::Pit5L, v, "ADRESUPAR"), report::Value("00-950 WARSZAWA MARSZAŁKOWSKA 1"));
  EXPECT_EQ(PitPrintVariable(PitKind::Pit5, v, "NipUPar"), report::Value("123-456-78-90"));
  EXPECT_EQ(PitPrintVariable(PitKind::Pit5L, v, "stawkapit5lpar"), report::Value(18.5));
  EXPECT_EQ(PitPrintVariable(PitKind::Pit5, v, "StawkaPit5LPar"), std::nullopt);
  EXPECT_EQ(PitPrintVariable(PitKind::Pit5, v, "DataWydr"), std::nullopt);
}

// ---- the print command ------------------------------------------------------------------------------------------

TOPitForm& printWindow(QDialog& d) { return dynamic_cast<TOPitForm&>(d); }

s::Item ExpectPrint(std::string what, std::function<bool(TOPitForm&)> condition) {
  return s::run(what, [what, condition](QDialog& d) { return condition(printWindow(d)) ? std::string() : what; });
}
s::Item PitPrintField(std::string field, double value) {
  return s::run("field " + field, [field, value](QDialog& d) {
    db::Table& t = printWindow(d).session().Pit5T;
    t.edit();
    t.setField(field, value);
    t.post();
    return std::string();
  });
}
s::Item PitPrintQuestion(PitKind kind, const char* month, bool yes) {
  return s::ask(ui::Icon::Information, "Uwaga ! ",
                std::string("Wybór miesiąca.\rWczytać dane do ") + PitVariantOf(kind).formName + " za miesiąc : 2019 " +
                    month + " ?",
                yes);
}
// The question that chooses the printout, answered Yes (simplified) or No (extended).
s::Item Choice(PitKind kind, bool simplified) {
  const bool scale = kind == PitKind::Pit5;
  return s::ask(ui::Icon::Information, "Wybierz wydruk ",
                std::string("Wydruk miesięcznego rozliczenia podatku ") + (scale ? "PIT-5" : "PIT-5L") +
                    "\r\rTak - uproszczony (1 strona)\rNie - rozszerzony (" + (scale ? "3" : "2") + " strony)",
                simplified);
}
// The preview, exported to `pdf` when one is given, then closed.
s::Item Preview(const std::string& pdf = {}) {
  s::Items steps{s::run("the preview at 100 %", [](QDialog& d) {
    auto& p = dynamic_cast<report::PreviewDialog&>(d);
    return p.zoom() == 1.0 && p.findChild<QComboBox*>()->currentText().startsWith("100") ? std::string()
                                                                                         : std::string("zoom");
  })};
  if (!pdf.empty()) {
    steps.push_back(s::click("ExportPdfBtn"));
    steps.push_back(s::saveFile(pdf));
  }
  steps.push_back(s::click("CloseBtn"));
  return s::window("ReportPreview", std::move(steps));
}
s::Item OnYearGrid() {
  return ExpectPrint("tab 0 with the year grid focused", [](TOPitForm& f) {
    return f.PageControl1->currentIndex() == 0 && f.gvPit5T->view()->hasFocus() && f.isVisible();
  });
}

class PitPrintWindow : public testing::Test, public uitest::WithApplication {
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
    qj.PartnerName = "KOWALSKI  JAN";
    qj.PartnerAddress = "00-950 WARSZAWA MARSZAŁKOWSKA 1/2";
    qj.PartnerNip = "123-456-78-90";
    yearFolder = qj.CompanyFolder + "/2019";
    fs::create_directories(ParamFolderPath());
    fs::create_directories(yearFolder);
    pittest::WritePartnerList(yearFolder, kKeyPitPrint, kNipPitPrint);
    pittest::WriteTaxScale(ParamFolderPath(), "2019");
    pittest::WriteJanuaryBooks(yearFolder, "2019");
    for (PitKind kind : {PitKind::Pit5, PitKind::Pit5L}) pittest::WriteBookFormulas(yearFolder, kind);
  }
  void TearDown() override { shell::clearCommands(); }

  // The partner record for month `month` (the program in the same month), share 50 %, rate `rate`.
  void Partner(int month, double rate = 19) {
    qj.CurrentMonth = month;
    db::Dataset cdsDll;
    NewParDllRecord(cdsDll);
    cdsDll.setField("NRMC", month);
    cdsDll.setField("NAZWWSP", "KOWALSKI  JAN");
    cdsDll.setField("FOLDERNIP", kKeyPitPrint);
    cdsDll.setField("NIPWSP", kNipPitPrint);
    cdsDll.setField("RegonWsp", "123456785");
    cdsDll.setField("UDZIAL", 50.0);
    cdsDll.setField("STCIT", rate);
    cdsDll.setField("SCIEZKABAZ", yearFolder);
    cdsDll.setField("NAZWAU", "Firma Handlowa Sp. j.");
    cdsDll.setField("ADRESU", "00-001 WARSZAWA DŁUGA 5");
    cdsDll.setField("NIPU", "525-000-00-00");
    cdsDll.setField("URZSKCIT", "Urząd Skarbowy Warszawa-Śródmieście");
    SaveParDll(cdsDll, ParamFolderPath());
  }
  void Record(PitKind kind, int month, double share = 25) {
    BuildMissingPitTable(yearFolder, PitRecordLayout(kind), {});
    db::Table t(yearFolder, PitRecordLayout(kind).fileName);
    t.open("");
    t.append();
    t.setField("FOLDNIPMC", std::string(kKeyPitPrint) + "_0" + std::to_string(month));
    t.setField("NRMC", month);
    t.setField("K1NIP", kNipPitPrint);
    t.setField("K1UDZIAL", share);
    t.post();
  }
  db::Value Stored(PitKind kind, int month, const char* field) const {
    db::Table t(yearFolder, PitRecordLayout(kind).fileName);
    t.open("");
    if (!t.findKey({db::Value(std::string(kKeyPitPrint) + "_0" + std::to_string(month))})) return db::Value("<none>");
    return t.field(field);
  }
  // A step that checks the stored values of a month while the window is open.
  s::Item StoredIs(PitKind kind, int month, const char* field, db::Value expected) const {
    return s::run(std::string("stored ") + field, [this, kind, month, field, expected](QDialog&) {
      const db::Value v = Stored(kind, month, field);
      return v == expected ? std::string()
                           : std::string(field) + " of month " + std::to_string(month) + " is " + v.asString();
    });
  }
  db::Value HandedBack(const char* field) const {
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
  }
  std::string Pdf(const std::string& name) const { return dir.path() + "/" + name; }

  TempFolder dir;
  std::string yearFolder;
};

// January is the opening month: each print saves it and rolls it into February before the printout, and the
// second print carries the same values as the first (insurance and health contribution up to January, the
// advances, not added twice). Both PIT-5 printouts read back from their PDFs.
TEST_F(PitPrintWindow, OpeningMonthPrintedTwiceSavesAndRollsTheSameValuesTwice) {
  const PitKind kind = PitKind::Pit5;
  Partner(1);
  // Income 3000 (half of 10000 - 4000) less 100 of insurance: base 2900, tax 290, less 50 of health: 240.
  const auto carried = [this, kind](const char* after) {
    return s::Items{StoredIs(kind, 2, "J52ODPOCZR", 240.0), StoredIs(kind, 2, "E34UBSPROK", 100.0),
                    StoredIs(kind, 2, "J46ZDRROK", 50.0),   StoredIs(kind, 2, "K1UDZIAL", 50.0),
                    StoredIs(kind, 1, "E34UBSPROK", 0.0),   s::run(after, [](QDialog&) { return std::string(); })};
  };
  // clang-format off
  s::Items steps{PitPrintQuestion(kind, "STYCZEŃ", true), PitPrintField("E34UBSPMC", 100), PitPrintField("J46ZDRMC", 50),
                 s::click("cxDrukujBtn"), Choice(kind, true), Preview(Pdf("pit5-upr.pdf")), OnYearGrid(),
                 s::enabled("cxDrukujBtn"), s::enabled("cxTabSheet2")};
  // clang-format on
  for (s::Item& i : carried("first print")) steps.push_back(std::move(i));
  steps.push_back(s::click("cxDrukujBtn"));
  steps.push_back(Choice(kind, false));
  steps.push_back(Preview(Pdf("pit5.pdf")));
  steps.push_back(OnYearGrid());
  for (s::Item& i : carried("second print")) steps.push_back(std::move(i));
  steps.push_back(s::click("cxZakonczBtn"));
  Play(kind, std::move(steps));
  EXPECT_EQ(Stored(kind, 2, "J52ODPOCZR").asFloat(), 240);
  EXPECT_EQ(Stored(kind, 2, "E34UBSPROK").asFloat(), 100);
  EXPECT_EQ(HandedBack("KWOTA").asFloat(), 240);

  // The simplified printout: one page with the company, the taxpayer and the boxes of the computation.
  ASSERT_EQ(PdfInfo(Pdf("pit5-upr.pdf")).pages, 1);
  const std::vector<std::string> upr = PdfPages(Pdf("pit5-upr.pdf"));
  ASSERT_EQ(upr.size(), 1u);
  const std::string u = upr[0];
  EXPECT_NE(u.find("FORMULARZ NA ZALICZKĘ MIESIĘCZNĄ NA PODATEK DOCHODOWY"), std::string::npos);
  EXPECT_NE(LineWith(u, "4. Miesiąc-rok").find("1 - 2019"), std::string::npos) << u;
  EXPECT_NE(LineWith(u, "Nazwa i adres firmy").find("Firma Handlowa Sp. j."), std::string::npos) << u;
  EXPECT_NE(LineWith(u, "NIP:").find("525-000-00-00"), std::string::npos) << u;
  EXPECT_NE(LineWith(u, "Przychód").find(Amount(10000)), std::string::npos) << u;
  EXPECT_NE(LineWith(u, "Dochód").find(Amount(6000)), std::string::npos) << u;
  EXPECT_NE(OneBlankBetweenWords(LineWith(u, "Nazwisko i Imię podatnika")).find("KOWALSKI JAN"), std::string::npos)
      << u;
  EXPECT_NE(LineWith(u, "Adres ").find("00-950 WARSZAWA MARSZAŁKOWSKA 1/2"), std::string::npos) << u;
  EXPECT_NE(u.find("Urząd Skarbowy Warszawa-Śródmieście"), std::string::npos);
  const std::pair<const char*, double> boxes[] = {
      {"7. Przychód", 5000}, {"8. Koszty", 2000}, {"9. Dochód", 3000}, {"97. ", 3000}, {"98. ", 100},
      {"106. ", 2900},       {"108. ", 2900},     {"109. ", 290},      {"110. ", 50},  {"115. ", 240},
      {"117. ", 240},        {"118. ", 240},      {"124. ", 240},      {"126. ", 240}};
  for (const auto& [box, amount] : boxes)
    EXPECT_NE(LineWith(u, box).find(Amount(amount)), std::string::npos) << box << "\n" << u;
  EXPECT_EQ(LineWith(u, "116. ").find(","), std::string::npos) << "January has no earlier advances: an empty box";
  EXPECT_EQ(LineWith(u, "99. "), "");  // not on the simplified page
  EXPECT_NE(OneBlankBetweenWords(u).find("Miesięczne rozliczenie podatku 1/1 (1)"), std::string::npos) << u;
  EXPECT_NE(u.find("Strona 1 z 1"), std::string::npos);

  // The extended printout: the form's three pages.
  ASSERT_EQ(PdfInfo(Pdf("pit5.pdf")).pages, 3);
  const std::vector<std::string> p = PdfPages(Pdf("pit5.pdf"));
  ASSERT_EQ(p.size(), 3u);
  EXPECT_NE(OneBlankBetweenWords(LineWith(p[0], "Pełna nazwa")).find("KOWALSKI JAN"), std::string::npos) << p[0];
  EXPECT_NE(LineWith(p[0], "Numer Identyfikacji Podatkowej płatnika").find("123-456-78-90"), std::string::npos);
  EXPECT_NE(LineWith(p[0], "2. NIP spółki").find(kNipPitPrint), std::string::npos) << p[0];
  EXPECT_NE(LineWith(p[0], "7. Przychód").find(Amount(5000)), std::string::npos) << p[0];
  EXPECT_NE(p[0].find("29. NIP spółki"), std::string::npos);
  EXPECT_NE(p[1].find("69. Źródło przychodu"), std::string::npos) << p[1];
  EXPECT_NE(LineWith(p[1], "83. Przychód").find(Amount(5000)), std::string::npos) << p[1];
  EXPECT_NE(LineWith(p[1], "98. ").find(Amount(100)), std::string::npos) << p[1];
  EXPECT_NE(LineWith(p[1], "106. ").find(Amount(2900)), std::string::npos) << p[1];
  EXPECT_NE(LineWith(p[2], "109. ").find(Amount(290)), std::string::npos) << p[2];
  EXPECT_NE(LineWith(p[2], "118. ").find(Amount(240)), std::string::npos) << p[2];
  EXPECT_NE(LineWith(p[2], "126. ").find(Amount(240)), std::string::npos) << p[2];
  EXPECT_NE(p[2].find("127. "), std::string::npos);
  for (int page = 1; page <= 3; ++page)
    EXPECT_NE(
        OneBlankBetweenWords(p[page - 1]).find("Miesięczne rozliczenie podatku " + std::to_string(page) + "/3 (1)"),
        std::string::npos)
        << page;
}

// The flat-rate printouts show the rate of the parameter record (18 %) and the tax at that rate, while their
// footers name 19 % as the paper form does.
TEST_F(PitPrintWindow, FlatRatePrintoutsShowTheRecordsRateAndTheFormsFooter) {
  const PitKind kind = PitKind::Pit5L;
  Partner(1, 18);
  // Income 3000 less 100 of insurance: 2900 at 18 % is 522, less 50 of health: 472.
  Play(kind, {PitPrintQuestion(kind, "STYCZEŃ", true), PitPrintField("E34UBSPMC", 100), PitPrintField("J46ZDRMC", 50),
              s::click("cxDrukujBtn"), Choice(kind, true), Preview(Pdf("pit5l-upr.pdf")), OnYearGrid(),
              s::click("cxDrukujBtn"), Choice(kind, false), Preview(Pdf("pit5l.pdf")), s::click("cxZakonczBtn")});
  EXPECT_EQ(HandedBack("KWOTA").asFloat(), 472);

  ASSERT_EQ(PdfInfo(Pdf("pit5l-upr.pdf")).pages, 1);
  const std::string u = PdfPages(Pdf("pit5l-upr.pdf")).at(0);
  EXPECT_NE(OneBlankBetweenWords(u).find("Stawka podatku : 18 %"), std::string::npos) << u;
  const std::pair<const char*, double> boxes[] = {{"43. ", 100}, {"44. ", 2900}, {"46. ", 2900}, {"47. ", 522},
                                                  {"48. ", 50},  {"51. ", 472},  {"52. ", 472},  {"60. ", 472}};
  for (const auto& [box, amount] : boxes)
    EXPECT_NE(LineWith(u, box).find(Amount(amount)), std::string::npos) << box << "\n" << u;
  EXPECT_NE(OneBlankBetweenWords(LineWith(u, "47. ")).find("według stawki 18 %"), std::string::npos) << u;
  EXPECT_NE(OneBlankBetweenWords(LineWith(u, "Nazwisko i Imię podatnika")).find("KOWALSKI JAN"), std::string::npos)
      << u;
  EXPECT_NE(OneBlankBetweenWords(u).find("Miesięczne rozliczenie podatku (19%) 1/1 (1)"), std::string::npos) << u;

  ASSERT_EQ(PdfInfo(Pdf("pit5l.pdf")).pages, 2);
  const std::vector<std::string> p = PdfPages(Pdf("pit5l.pdf"));
  ASSERT_EQ(p.size(), 2u);
  EXPECT_NE(OneBlankBetweenWords(p[0]).find("Stawka podatku : 18 %"), std::string::npos) << p[0];
  EXPECT_NE(LineWith(p[0], "Adres").find("00-950 WARSZAWA MARSZAŁKOWSKA 1/2"), std::string::npos) << p[0];
  EXPECT_NE(LineWith(p[0], "38. Przychód").find(Amount(5000)), std::string::npos) << p[0];
  EXPECT_NE(LineWith(p[0], "46. ").find(Amount(2900)), std::string::npos) << p[0];
  EXPECT_NE(LineWith(p[1], "47. ").find(Amount(522)), std::string::npos) << p[1];
  EXPECT_NE(LineWith(p[1], "60. Kwota do zapłaty").find(Amount(472)), std::string::npos) << p[1];
  EXPECT_NE(OneBlankBetweenWords(p[1]).find("Miesięczne rozliczenie podatku (19%) 2/2 (1)"), std::string::npos) << p[1];
  EXPECT_NE(p[1].find("Strona 2 z 2"), std::string::npos);
}

// A month other than the opening one is printed as loaded and not saved: February, the opening month, keeps what
// it had, and the close warns that the opening month was not saved.
TEST_F(PitPrintWindow, AnotherMonthIsPrintedAndNotSaved) {
  const PitKind kind = PitKind::Pit5;
  Record(kind, 1, 25);
  Partner(2);
  Play(kind, {PitPrintQuestion(kind, "LUTY", false), s::keys("gvPit5T", "{Up}"), s::click("cxBtnWczytaj"),
              PitPrintQuestion(kind, "STYCZEŃ", true),
              s::containing(s::warning("Uwaga !", "Wczytano dane za inny miesiąc niż pierwszorazowo za mc LUTY")),
              s::enabled("cxDrukujBtn"), s::click("cxDrukujBtn"), Choice(kind, true), Preview(Pdf("styczen.pdf")),
              OnYearGrid(), StoredIs(kind, 2, "J52ODPOCZR", db::Value()), StoredIs(kind, 2, "K1UDZIAL", db::Value()),
              StoredIs(kind, 1, "K1UDZIAL", 25.0), s::click("cxZakonczBtn"),
              s::warning("Uwaga !", "Zmiana miesiąca.\rNie zapisano zmian za miesiąc : LUTY")});
  EXPECT_EQ(HandedBack("KWOTA").asFloat(), 0);
  EXPECT_EQ(HandedBack("NRMC").asInteger(), 1);
  // January printed at its own share: a quarter of 10000 - 4000.
  const std::string u = PdfPages(Pdf("styczen.pdf")).at(0);
  EXPECT_NE(LineWith(u, "7. Przychód").find(Amount(2500)), std::string::npos) << u;
  EXPECT_NE(LineWith(u, "9. Dochód").find(Amount(1500)), std::string::npos) << u;
}

// The grid moved to another month without loading it: the print command warns, disables printing and the
// editing tabs and saves nothing; loading a month enables printing again.
TEST_F(PitPrintWindow, GridMovedWithoutLoadingWarnsAndDisablesPrinting) {
  const PitKind kind = PitKind::Pit5L;
  Record(kind, 1, 25);
  Partner(2);
  Play(kind, {PitPrintQuestion(kind, "LUTY", true), s::enabled("cxDrukujBtn"), s::enabled("cxTabSheet2"),
              s::keys("gvPit5T", "{Up}"), s::click("cxDrukujBtn"),
              s::warning("Uwaga ! ", "Zmiana miesiąca.\rWczytaj dane za wybrany miesiąc : STYCZEŃ"),
              s::disabled("cxDrukujBtn"), s::disabled("cxTabSheet2"), OnYearGrid(),
              StoredIs(kind, 3, "NRMC", db::Value("<none>")), s::keys("gvPit5T", "{Down}"), s::disabled("cxDrukujBtn"),
              s::click("cxBtnWczytaj"), PitPrintQuestion(kind, "LUTY", true), s::enabled("cxDrukujBtn"),
              s::click("cxZakonczBtn")});
}

// A save of the opening month that fails is shown and nothing is printed: no printout of a month whose save did
// not reach the file. The window stays on the year grid; once the table takes writes again, the close saves.
TEST_F(PitPrintWindow, AFailedSavePrintsNothing) {
  const PitKind kind = PitKind::Pit5;
  Partner(1);
  const auto refuse = [](bool on) {
    return s::run("the month table refuses J52ODPOCZR", [on](QDialog& d) {
      db::Validator v;
      if (on) v = [](const db::Value&, const db::RecordRef&) { return std::optional<std::string>("odmowa"); };
      printWindow(d).session().Pit5T.setValidator("J52ODPOCZR", v);
      return std::string();
    });
  };
  Play(kind, {PitPrintQuestion(kind, "STYCZEŃ", true), refuse(true), s::click("cxDrukujBtn"),
              s::containing(s::warning("Uwaga !", "Nie zapisano zmian za miesiąc STYCZEŃ w zbiorze")), OnYearGrid(),
              StoredIs(kind, 2, "NRMC", db::Value("<none>")), refuse(false), s::click("cxZakonczBtn")});
  EXPECT_EQ(Stored(kind, 2, "J52ODPOCZR").asFloat(), 300);
  EXPECT_EQ(HandedBack("KWOTA").asFloat(), 300);
}

}  // namespace
