// The vouchers of the document window's "&Drukuj" on real widgets and a real year, played by the scripted host and
// read back from the exported PDF: PK no. 1 and no. 2, the accounting note of a sales note with its gross-total
// check and its pay-or-refund label, KP and KW of one line (two copies) and of the whole document with their
// checks and the number asked; the menu by group; the value handler's table by template.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <cstdlib>
#include <filesystem>

#include "CheckedScriptHost.h"
#include "DocumentWindowSteps.h"
#include "JournalYear.h"
#include "PdfText.h"
#include "QJ_Dowod.h"
#include "VoucherPrintouts.h"
#include "WidgetTestApp.h"
#include "Wfkproc.h"
#include "qjTyp.h"
#include "sys/environment.h"
#include "text/numfmt.h"
#include "ui/scripthost.h"

namespace {

namespace fs = std::filesystem;
namespace s = ui::script;
using docwindow::leave;
using docwindow::shows;
using docwindow::step;

// The current posting line made the n-th.
s::Item lineNo(int n) {
  // A step passes when its function returns an empty string; any other text is the failure
  // message, as the menu check further down shows. This one moves the record of the shared DM and
  // so cannot fail by itself.
  return step("line " + std::to_string(n), [n](TODowRRH&) {
    DM->cdsNotyT.setRecNo(n);
    return std::string();
  });
}

// The text of all pages of a PDF, runs of blanks made one.
std::string pdfTextVoucherPrintouts(const std::string& pdf) {
  // Pages are joined with nothing between them, so a phrase looked for should lie within one page.
  std::string all;
  for (const std::string& page : PdfPages(pdf)) all += page;
  // Blanks are collapsed because the gaps in the text of a PDF follow the column layout; expected
  // strings can then be written with single blanks.
  return OneBlankBetweenWords(all);
}

// " Słownie :" with the amount in words, as the text of the page reads.
std::string inWords(double x) { return OneBlankBetweenWords("Słownie : " + AmountInWords("PLN", 0, x)); }

// An amount of a line or a total as the display mask prints it.
std::string amountVoucherPrintouts(double x) { return text::formatMasked("# ### ##0.00", x, sys::locale().decimalSep); }

// Fixture of the tests below: the constructor fills the global settings and the accounts, a test
// adds its document, play() runs the window on it, and the exported PDFs are read after the window
// has closed. The application base is constructed before the members, so it is in place before the
// year and the host are made.
class VoucherPrintouts : public testing::Test, public uitest::WithApplication {
 protected:
  VoucherPrintouts() {
    qj.CostSettlementAccount = "000";
    qj.CashAccountPrefix = "100";
    // The two name fields are printed as one, joined by a blank: the tests expect "FIRMA PRÓBNA".
    qj.CompanyName1 = "FIRMA";
    qj.CompanyName2 = "PRÓBNA";
    qj.CompanyAddress = "UL. DŁUGA 1";
    qj.CompanyCity = "WARSZAWA";
    qj.CompanyNip = "525-000-00-00";
    qj.CompanyBankAccount = "11 2222 3333";
    // A fixed print date keeps the "Druk : 2019-06-30" footer the same on whatever day the tests
    // run.
    qj.PrintDate = "2019-06-30";
    // These are the accounts the test documents post to; name() later reads their names back to
    // check the payer and payee on the cash vouchers.
    for (const char* symbol : {"100-01", "200-01", "201-01", "221-01", "401-01", "730-01", "760-01"})
      y.setAccount(symbol, 0, 0);
    y.applyAll();
  }
  // The body of a destructor runs before the members are destroyed, so the year and its folder can
  // still be used here. The folder named by the variable has to exist beforehand, since copy_file
  // creates no directories. Files of the same name from an earlier run are replaced.
  ~VoucherPrintouts() override {
    // QJP_VOUCHER_PDFS names a folder that keeps the printouts for a look at them.
    if (const char* keep = std::getenv("QJP_VOUCHER_PDFS"))
      for (const auto& e : fs::directory_iterator(y.yearFolder()))
        if (e.path().extension() == ".pdf")
          fs::copy_file(e.path(), fs::path(keep) / e.path().filename(), fs::copy_options::overwrite_existing);
  }

  // Printouts go into the year's folder, which is where the destructor looks for the PDFs to keep.
  std::string pdf(const std::string& name) const { return y.yearFolder() + "/" + name; }
  // Script of the preview window, in the order the user would meet it: the export button, the
  // answer to the file dialog that it opens, then closing, which lets the script go on in the
  // document window.
  static s::Item exported(const std::string& path) {
    return s::window("ReportPreview", {s::click("ExportPdfBtn"), s::saveFile(path), s::click("CloseBtn")});
  }
  // Name of an account as the year holds it, so that tests need not repeat the text. It moves the
  // current record of cdsKontaT; an unknown symbol gives "(none)", which then shows up in the
  // failure message.
  std::string name(const std::string& symbol) {
    db::Dataset& k = y.dm().cdsKontaT;
    return k.locate("SYMBOL", db::Value(symbol)) ? k.field("NAZWA").asString() : "(none)";
  }

  // Runs the document window on one document from opening to closing. The script has to end with
  // leave(), as the steps of the tests do, because showModal comes back when the window is closed.
  void play(const std::string& dowod, s::Items steps) {
    y.select(dowod);
    // The script is handed over before the window is shown, since showModal is what plays it.
    host.expect({s::window("TODowRRH", std::move(steps))});
    auto w = ui::create<TODowRRH>();
    host.showModal(*w);
  }

  // A sales note of `gross` whose lines post `posted` (receivable against income).
  void salesNote(double gross, double posted) {
    // D1NETTOZW is the gross total that the printout compares with the sum of the lines. It is set
    // apart from the posted amount so that a test can make the two differ.
    y.addHeader({{"DOWOD", "70-06-00001-NOT"},
                 {"DATAD", "2019-06-10"},
                 {"TEKST", "KARA UMOWNA"},
                 {"DFAKTZ", "NK 1/2019"},
                 {"D1NETTOZW", gross}});
    y.addLine("70-06-00001-NOT", "200-01", "760-01", posted, "KARA ZA ZWŁOKĘ");
    y.applyAll();
  }
  // A cash document of May: two receipts and one payment.
  void cashDocument() {
    y.addHeader({{"DOWOD", "60-05-00012-KSA"}, {"DATAD", "2019-05-20"}, {"TEKST", "RAPORT KASOWY"}});
    // The accounts are given WN first, then MA. The order of the lines matters to the tests:
    // lineNo(1) and lineNo(2) are receipts with cash on the WN side, lineNo(3) is the payment with
    // cash on the MA side. Together they make 300.00 + 45.50 + 20.00 = 365.50.
    y.addLine("60-05-00012-KSA", "100-01", "200-01", 300.00, "WPŁATA OD KLIENTA");
    y.addLine("60-05-00012-KSA", "100-01", "201-01", 45.50, "ZWROT ZALICZKI");
    y.addLine("60-05-00012-KSA", "401-01", "100-01", 20.00, "ZAKUP BIUROWY");
    y.applyAll();
  }

  // Declared before the host, so the host is destroyed first and the year outlives it.
  JournalYear y;
  uitest::CheckedScriptHost host;
};

TEST_F(VoucherPrintouts, TheValueHandlerAnswersEachVariableOfItsTemplates) {
  // The fields get values that differ from one another, so that a variable wired to the wrong
  // field shows. The WN and MA totals, 100 and 99, differ for the same reason.
  VoucherValues v;
  v.numberText = "NR";
  v.amountText = "1 234,50 zł";
  v.amountInWords = "SŁOWNIE";
  v.paidText = "ZAPŁACONO GOTÓWKA";
  v.remarks = "UWAGI";
  v.payOrRefund = " Do zapłaty :";
  v.cashSide = "WN Kasa";
  v.accountSide = "MA Konto";
  v.partnerName = "KONTRAHENT";
  v.partnerAddress = "ADRES";
  v.partnerBankAccount = "RACHUNEK";
  v.singleAmount = 12.5;
  v.singleAccount = "200-01";
  v.description = "OPIS";
  v.wnTotal = 100;
  v.maTotal = 99;
  v.yearBox = "2019";
  // These two values come from the global settings and not from VoucherValues, so the handler has
  // to read both sources.
  qj.DocReportText = "NIP KONTRAHENTA";
  qj.CompanyShortName = "SKRÓT";
  // The template codes under test. The later tests meet three of them in qj.PrintCode: 110 after
  // the accounting note, 111 after posting order no. 1 and 114 after the KW of a whole document.
  const int All[] = {110, 111, 112, 113, 114};
  // A variable, the templates in which it is answered, and its value there. In the templates not
  // listed the handler has to give no answer.
  struct Row {
    const char* name;
    std::vector<int> codes;
    report::Value value;
  };
  // A pair such as {All, All + 5} is taken as a pointer range and copies the five codes, while
  // {110, 112} is a plain list of numbers. If a code is added to All, the 5 has to grow with it.
  const Row rows[] = {
      {"SystemPar", {All, All + 5}, report::Value(qj.SystemCaption)},
      {"MiastoWDR", {All, All + 5}, report::Value("WARSZAWA")},
      {"DataWydr", {All, All + 5}, report::Value("2019-06-30")},
      {"NazwaUPar1", {All, All + 5}, report::Value("FIRMA PRÓBNA")},
      {"AdresUPar", {All, All + 5}, report::Value("UL. DŁUGA 1")},
      {"NAZWAFPAR1", {All, All + 5}, report::Value("KONTRAHENT")},
      {"ADRESFPAR", {All, All + 5}, report::Value("ADRES")},
      {"NIPUPar", {All, All + 5}, report::Value("525-000-00-00")},
      {"RACHUPAR", {All, All + 5}, report::Value("11 2222 3333")},
      {"NIPFirmyPar", {All, All + 5}, report::Value("NIP KONTRAHENTA")},
      {"NazSkrUPar", {All, All + 5}, report::Value("SKRÓT")},
      {"KasaPar", {All, All + 5}, report::Value("WN Kasa")},
      {"KontoPar", {All, All + 5}, report::Value("MA Konto")},
      {"FAKTURA", {110, 112, 113, 114}, report::Value("NR")},
      {"DATASPRZ", {110}, report::Value("")},
      {"RachFPar", {110}, report::Value("RACHUNEK")},
      {"ZAPLATAZWROT", {110}, report::Value(" Do zapłaty :")},
      {"DOZAPLATY", {110, 112, 113, 114}, report::Value("1 234,50 zł")},
      {"ZAPLACONO", {110}, report::Value("ZAPŁACONO GOTÓWKA")},
      {"Slownie", {110, 112, 113, 114}, report::Value("SŁOWNIE")},
      {"TEKSTUWAGI", {110}, report::Value("UWAGI")},
      {"Tekstdowodu", {111}, report::Value("OPIS")},
      {"RazemWN", {111}, report::Value(100.0)},
      {"RazemMA", {111}, report::Value(99.0)},
      {"RokW", {111}, report::Value("2019")},
      {"KWOTA", {112}, report::Value(12.5)},
      {"KONTO", {112}, report::Value("200-01")},
      {"OPIS", {112}, report::Value("OPIS")},
  };
  for (const Row& r : rows) {
    for (int code : All) {
      SCOPED_TRACE(std::string(r.name) + " in " + std::to_string(code));
      const bool answered = std::find(r.codes.begin(), r.codes.end(), code) != r.codes.end();
      const auto got = VoucherValue(r.name, code, v);
      // No answer and an empty answer are different things: DATASPRZ has to return an empty text
      // in 110 and nothing at all in 111. The ASSERT also protects the dereference below, as it
      // ends the test when the answer is missing.
      ASSERT_EQ(got.has_value(), answered);
      if (answered) {
        EXPECT_EQ(*got, r.value);
      }
    }
  }
  // Names are compared without regard to case; others are left to the template.
  EXPECT_EQ(VoucherValue("nazwaupar1", 111, v), report::Value("FIRMA PRÓBNA"));
  EXPECT_EQ(VoucherValue("Page#", 111, v), std::nullopt);
}

TEST_F(VoucherPrintouts, TheMenuShowsItsItemsByGroupAndKeepsTheOthers) {
  using M = VoucherMenuItems;
  // In these groups the print button does not drop the menu down; the tests of groups 10, 70 and
  // 80 below see it lead straight to a printout.
  for (int group : {0, 10, 15, 30, 70, 80, 99}) EXPECT_FALSE(VoucherMenuDropsDown(group)) << group;
  for (int group : {20, 23, 27, 40, 60}) EXPECT_TRUE(VoucherMenuDropsDown(group)) << group;
  // The second argument is the present state of three flags and the result is the new one. Group
  // 60 sets all three, 70 clears the first and keeps the rest, 80 sets the first, and 10 changes
  // nothing, whatever it is given.
  EXPECT_EQ(AdjustVoucherMenu(60, {}), (M{true, true, true}));
  EXPECT_EQ(AdjustVoucherMenu(70, {true, true, true}), (M{false, true, true}));
  EXPECT_EQ(AdjustVoucherMenu(10, {true, false, true}), (M{true, false, true}));
  EXPECT_EQ(AdjustVoucherMenu(10, {}), (M{}));
  EXPECT_EQ(AdjustVoucherMenu(80, {}), (M{true, false, false}));

  salesNote(150, 150);
  cashDocument();
  // Compares the menu with a string of one digit per action in menu order, 1 for visible. "1000"
  // means that the first item is shown and the other three are not. The first item has no flag
  // among the three above, which is why four digits stand against three flags.
  const auto items = [](const std::string& wanted) {
    return step("menu items " + wanted, [wanted](TODowRRH& w) {
      std::string shown;
      // QAction::isVisible tells whether the action is set to be shown, not whether the menu is on
      // the screen now.
      for (QAction* a : w.Vouchers.WDRMenu->actions()) shown += a->isVisible() ? "1" : "0";
      // The popup is closed here so that it is not still open when the next step leaves the
      // window.
      w.Vouchers.WDRMenu->hide();
      return shown == wanted ? std::string() : "menu items " + shown + " instead of " + wanted;
    });
  };
  // Group 60: the button drops the menu down with all four items.
  play("60-05-00012-KSA", {s::click("DrukujBtn"), items("1111"), leave()});
  // Group 70: the arrow opens the menu without item 2.
  play("70-06-00001-NOT", {step("the arrow",
                                [](TODowRRH& w) {
                                  // popup() returns at once, unlike exec(), so the following step
                                  // can look at the items while the menu is open.
                                  w.Vouchers.WDRMenu->popup(w.Vouchers.DrukujBtn->mapToGlobal(QPoint(0, 0)));
                                  return std::string();
                                }),
                           items("1000"), leave()});
}

TEST_F(VoucherPrintouts, GroupTenPrintsPostingOrderOneAtOnceAndTheMenuPrintsNumberTwo) {
  y.addHeader({{"DOWOD", "10-06-00001-SPV"}, {"DATAD", "2019-06-10"}, {"TEKST", "SPRZEDAŻ TOWARU"}});
  // An empty account leaves one side of the posting open. The document balances across its lines:
  // 123.00 on WN against 100.00 + 23.00 on MA, hence the same 123.00 twice in the expected total.
  y.addLine("10-06-00001-SPV", "200-01", "", 123.00, "FAKTURA 1/06");
  y.addLine("10-06-00001-SPV", "", "730-01", 100.00, "PRZYCHÓD");
  y.addLine("10-06-00001-SPV", "", "221-01", 23.00, "VAT NALEŻNY");
  y.applyAll();
  const std::string one = pdf("pk1.pdf");
  // The button leads straight to the preview in group 10. The menu command then prints the same
  // posting order to a second file, to be compared with the first.
  play("10-06-00001-SPV",
       {lineNo(3), s::click("DrukujBtn"), exported(one),
        step("the current line is kept",
             [](TODowRRH&) { return DM->cdsNotyT.recNo() == 1 ? "" : "line " + std::to_string(DM->cdsNotyT.recNo()); }),
        s::command("WDRMenuPK1"), exported(pdf("pk1b.pdf")), leave()});
  const std::string t = pdfTextVoucherPrintouts(one);
  for (const std::string& part : std::vector<std::string>{
           "FIRMA PRÓBNA", "NIP : 525-000-00-00", "PK Nr 10-06-00001-SPV z dnia 2019-06-10", "Opis: SPRZEDAŻ TOWARU",
           "Lp. Opis zdarzenia Konto WN Konto MA Kwota", "1 FAKTURA 1/06 200-01 " + amountVoucherPrintouts(123),
           "3 VAT NALEŻNY 221-01 " + amountVoucherPrintouts(23),
           "RAZEM : " + amountVoucherPrintouts(123) + " " + amountVoucherPrintouts(123), "Wystawił",
           "Podpis osoby uprawnionej", "Druk : 2019-06-30", "Strona 1 z 1"})
    EXPECT_NE(t.find(part), std::string::npos) << part << "\n" << t;
  // This word belongs to the approval block of posting order no. 2, so its absence tells the two
  // forms apart.
  EXPECT_EQ(t.find("Sprawdzono"), std::string::npos);
  EXPECT_EQ(qj.PrintCode, 111);
  EXPECT_EQ(pdfTextVoucherPrintouts(pdf("pk1b.pdf")), t);
}

TEST_F(VoucherPrintouts, PostingOrderTwoCarriesTheApprovalBlock) {
  y.addHeader({{"DOWOD", "80-06-00001-NOR"}, {"DATAD", "2019-06-11"}, {"TEKST", "PRZEKSIĘGOWANIE"}});
  y.addLine("80-06-00001-NOR", "401-01", "201-01", 40.00, "MATERIAŁY");
  y.applyAll();
  const std::string two = pdf("pk2.pdf");
  // The button prints at once here as well, since group 80 does not drop the menu down. Posting
  // order no. 2 is reached through the menu, whose item the rule for group 80 switches on.
  play("80-06-00001-NOR", {s::click("DrukujBtn"), exported(pdf("pk1-80.pdf")),
                           step("the arrow",
                                [](TODowRRH& w) {
                                  w.Vouchers.WDRMenu->popup(QPoint(0, 0));
                                  return std::string();
                                }),
                           s::command("WDRMenuPK2"), exported(two), leave()});
  const std::string t = pdfTextVoucherPrintouts(two);
  for (const std::string& part : std::vector<std::string>{
           "PK Nr 80-06-00001-NOR z dnia 2019-06-11",
           "RAZEM : " + amountVoucherPrintouts(40) + " " + amountVoucherPrintouts(40),
           "Zakup celowy, oszczędny, zgodny z planem finansowym", "Sprawdzono pod względem merytorycznym",
           "Sprawdzono pod względem formalnym i rachunkowym", "dnia 2019-06-11 podpis ....",
           "Ujęto w księgach rachunkowych pod datą : 2019-06-11", "Skarbnik", "Prezes / Przewodniczący"})
    EXPECT_NE(t.find(part), std::string::npos) << part << "\n" << t;
  // The search above is content with one occurrence; the count makes sure that the three signature
  // places of the block are each dated with the document's date.
  EXPECT_EQ(CountOf(t, "dnia 2019-06-11 podpis"), 3);
}

TEST_F(VoucherPrintouts, TheSalesNoteIsTheAccountingNoteWithItsGrossTotal) {
  struct Case {
    double gross, posted;
    bool warned;
    const char* label;
  };
  // A difference of 0.01 is enough for the warning: 150.01 against 150.00. A negative note whose
  // lines agree, -50.00 on both sides, gives no warning but changes the label to "Do zwrotu", and
  // the amount keeps its minus sign.
  const Case cases[] = {{150.00, 150.00, false, "Do zapłaty : 150,00 zł"},
                        {150.01, 150.00, true, "Do zapłaty : 150,01 zł"},
                        {-50.00, -50.00, false, "Do zwrotu : -50,00 zł"}};
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gross);
    // The first round creates the note. Later rounds change the same document, as its number is
    // already taken, so that header and line carry the figures of the case.
    if (k == 0) {
      salesNote(c.gross, c.posted);
    } else {
      y.select("70-06-00001-NOT");
      db::Dataset& h = y.dm().cdsNotyRejT;
      h.edit();
      h.setField("D1NETTOZW", c.gross);
      h.post();
      db::Dataset& l = y.dm().cdsNotyT;
      // The posted amount goes into every line; the note has just one, so the sum of the document
      // equals c.posted.
      for (l.first(); !l.eof(); l.next()) {
        l.edit();
        l.setField("KWOTA", c.posted);
        l.post();
      }
      y.applyAll();
    }
    // Besides numbering the files nota1, nota2 and nota3, the increment sends the next round into
    // the editing branch.
    const std::string file = pdf("nota" + std::to_string(++k) + ".pdf");
    s::Items steps{s::click("DrukujBtn")};
    // The warning comes before the preview and does not stop the printing: the export that follows
    // is expected in either case.
    if (c.warned) steps.push_back(s::info("Uwaga !", "Suma dowodu inna niż kwota sprzedaży."));
    steps.push_back(exported(file));
    // In group 70 the menu's posting order is the note too.
    steps.push_back(s::command("WDRMenuPK1"));
    if (c.warned) steps.push_back(s::info("Uwaga !", "Suma dowodu inna niż kwota sprzedaży."));
    // The name still ends in ".pdf", so the destructor's copy takes this file too.
    steps.push_back(exported(file + ".pk.pdf"));
    steps.push_back(leave());
    play("70-06-00001-NOT", std::move(steps));
    const std::string t = pdfTextVoucherPrintouts(file);
    // The lines and "Suma" follow the posted amount, while the label and the amount in words
    // follow the gross. In the second case the page thus shows 150,00 as the sum and 150,01 zł to
    // pay.
    for (const std::string& part :
         {std::string("NOTA KSIĘGOWA"), std::string("Nr NK 1/2019"), std::string("ORYGINAŁ / KOPIA"),
          std::string("Sprzedawca :"), std::string("Nazwa : FIRMA PRÓBNA"), std::string("Konto bank.: 11 2222 3333"),
          std::string("Nabywca :"), std::string("Obciążyliśmy Treść Uznaliśmy"),
          amountVoucherPrintouts(c.posted) + " KARA ZA ZWŁOKĘ", amountVoucherPrintouts(c.posted) + " Suma",
          std::string(c.label), std::string("ZAPŁACONO GOTÓWKA"), inWords(c.gross), std::string("Uwagi : KARA UMOWNA"),
          std::string("Prosimy o zgodne z nami zaksięgowanie w/w pozycji."), std::string("Główny księgowy"),
          std::string("2019-06-10 WARSZAWA")})
      EXPECT_NE(t.find(part), std::string::npos) << part << "\n" << t;
    // The last printout came from the menu's posting order item, yet the code is that of the note,
    // 110, and not 111.
    EXPECT_EQ(qj.PrintCode, 110);
    EXPECT_EQ(pdfTextVoucherPrintouts(file + ".pk.pdf"), t);
  }
}

TEST_F(VoucherPrintouts, CashVouchersOfOneLineCheckTheCashSideAndPrintTwoCopies) {
  cashDocument();
  // Caption and text of the question are taken from the function under test's own module, so the
  // script follows a change of wording. The answer true means a voucher of the current line, false
  // one of the whole document.
  const Notice kp = VoucherVariantQuestion(VoucherChoice::KP), kw = VoucherVariantQuestion(VoucherChoice::KW);
  const std::string kpFile = pdf("kp1.pdf"), kwFile = pdf("kw1.pdf");
  play("60-05-00012-KSA",
       {// The payment line is no KP: nothing is printed.
        lineNo(3), s::click("DrukujBtn"), s::command("WDRMenuKP"), s::ask(ui::Icon::Warning, kp.caption, kp.text, true),
        shows(*VoucherLineRefusal(VoucherChoice::KP, "401-01", "100-01", "100")),
        // The first receipt is; the number proposed is taken when the box is cancelled.
        lineNo(1), s::command("WDRMenuKP"), s::ask(ui::Icon::Warning, kp.caption, kp.text, true),
        s::input("Numer KP", "Wpisz numer KP", std::nullopt), exported(kpFile),
        // The payment line as a KW, its number typed.
        lineNo(3), s::command("WDRMenuKW"), s::ask(ui::Icon::Warning, kw.caption, kw.text, true),
        s::input("Numer KW", "Wpisz numer KW", std::string("7/2019")), exported(kwFile),
        // A receipt is no KW.
        lineNo(2), s::command("WDRMenuKW"), s::ask(ui::Icon::Warning, kw.caption, kw.text, true),
        shows(*VoucherLineRefusal(VoucherChoice::KW, "100-01", "201-01", "100")), leave()});
  // Both copies are in the one PDF, so the texts of the voucher are counted twice, while the marks
  // ORYGINAŁ and KOPIA appear once each.
  const std::string t = pdfTextVoucherPrintouts(kpFile);
  EXPECT_EQ(CountOf(t, "Dowód wpłaty-pokwitowanie KP nr 00012/2019 Data wystawienia 2019-05-20"), 2) << t;
  EXPECT_EQ(CountOf(t, "ORYGINAŁ"), 1);
  EXPECT_EQ(CountOf(t, "KOPIA"), 1);
  // The payer is the name of the account opposite the cash side, here 200-01 on MA. For the KW
  // below it is 401-01 on WN.
  EXPECT_EQ(CountOf(t, "Od kogo : " + name("200-01")), 2) << t;
  EXPECT_EQ(CountOf(t, "WN Kasa MA Konto Treść"), 2) << t;
  EXPECT_EQ(CountOf(t, amountVoucherPrintouts(300) + " 200-01 WPŁATA OD KLIENTA"), 2) << t;
  EXPECT_EQ(CountOf(t, "Razem : 300,00 zł"), 2) << t;
  EXPECT_EQ(CountOf(t, inWords(300)), 2) << t;
  EXPECT_EQ(CountOf(t, "Podpis ODBIERAJĄCEGO"), 2) << t;
  const std::string w = pdfTextVoucherPrintouts(kwFile);
  EXPECT_EQ(CountOf(w, "Dowód wypłaty KW nr 7/2019"), 2) << w;
  EXPECT_EQ(CountOf(w, "Komu : " + name("401-01")), 2) << w;
  // For a payment the sides change places: cash is on MA and the other account on WN.
  EXPECT_EQ(CountOf(w, "MA Kasa WN Konto Treść"), 2) << w;
  EXPECT_EQ(CountOf(w, amountVoucherPrintouts(20) + " 401-01 ZAKUP BIUROWY"), 2) << w;
  EXPECT_EQ(CountOf(w, inWords(20)), 2) << w;
  // The proposed number is the middle part of the document's number followed by the year:
  // 60-05-00012-KSA in 2019 gives 00012/2019.
  EXPECT_EQ(ProposedVoucherNumber("60-05-00012-KSA", "2019"), "00012/2019");
}

TEST_F(VoucherPrintouts, CashVouchersOfTheWholeDocumentPrintItsTotalWhateverTheCurrentLine) {
  cashDocument();
  const Notice kp = VoucherVariantQuestion(VoucherChoice::KP), kw = VoucherVariantQuestion(VoucherChoice::KW);
  const std::string kpFile = pdf("kp-all.pdf"), kwFile = pdf("kw-all.pdf");
  // The current line is the payment, which is no KP of its own.
  play("60-05-00012-KSA",
       {lineNo(3), s::click("DrukujBtn"), s::command("WDRMenuKP"),
        s::ask(ui::Icon::Warning, kp.caption, kp.text, false), s::input("Numer KP", "Wpisz numer KP", std::nullopt),
        exported(kpFile), lineNo(1), s::command("WDRMenuKW"), s::ask(ui::Icon::Warning, kw.caption, kw.text, false),
        s::input("Numer KW", "Wpisz numer KW", std::nullopt), exported(kwFile), leave()});
  // The KP prints the MA account of each line, so the payment shows 100-01 there. The total adds
  // the amounts without regard to direction: 300.00 + 45.50 + 20.00 = 365.50.
  const std::string t = pdfTextVoucherPrintouts(kpFile);
  for (const std::string& part :
       {std::string("KP Dowód wpłaty-pokwitowanie nr 00012/2019 Data wystawienia 2019-05-20"),
        "Od kogo : " + name("100-01"), std::string(amountVoucherPrintouts(300) + " 200-01 WPŁATA OD KLIENTA"),
        amountVoucherPrintouts(45.5) + " 201-01 ZWROT ZALICZKI", amountVoucherPrintouts(20) + " 100-01 ZAKUP BIUROWY",
        std::string("Razem : 365,50 zł"), inWords(365.50), std::string("Podpis kasjera")})
    EXPECT_NE(t.find(part), std::string::npos) << part << "\n" << t;
  // The code is that of the last printout of the script, the KW of the whole document.
  EXPECT_EQ(qj.PrintCode, 114);
  // The KW takes the WN account instead, so the first receipt now stands with 100-01, where the KP
  // had 200-01. The total is the same 365,50 zł.
  const std::string w = pdfTextVoucherPrintouts(kwFile);
  for (const std::string& part :
       {std::string("KW Dowód wypłaty nr 00012/2019"), amountVoucherPrintouts(300) + " 100-01 WPŁATA OD KLIENTA",
        std::string("Razem : 365,50 zł"), std::string("Podpis ODBIERAJĄCEGO")})
    EXPECT_NE(w.find(part), std::string::npos) << part << "\n" << w;
}

}  // namespace
