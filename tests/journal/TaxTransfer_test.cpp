// The tax-office payment of a partner's income-tax advance, TOPrzelUSH, through the real window under the
// scripted host: the entry record filled from Par_dll.XML, the print code and the year; the payment kind and
// the payer's account; the key filters and the lists; the Up order; and the printout (the preview exported as
// PDF, read back with pdftotext and pdfinfo) on an A4 landscape page.
#include <QComboBox>
#include <functional>

#include "TransferFixture.h"
#include "TransferForms.h"
#include "TransferPrintouts.h"
#include "Wfkproc.h"
#include "qjPrzelewUS.h"
#include "report/PreviewDialog.h"

namespace {

// The record as the partners' tax flow leaves it after the tax window and WriteTransferParams.
void WriteTaxTransferRecord(const std::string& paramFolder, int month, double amount) {
  db::Dataset cdsDll;
  NewParDllRecord(cdsDll);
  // The month goes in as a plain number. The tests expect it back in three forms: 3 becomes
  // "03-MARZEC" in the list, "03" in the entry record and "MARZEC" in the description.
  cdsDll.setField("NRMC", month);
  cdsDll.setField("ROK", 2019);
  cdsDll.setField("KWOTA", amount);
  cdsDll.setField("NAZWAU", "Zakład Usług Księgowych „Żuraw” Spółka z o.o.");
  cdsDll.setField("ADRESU", "31-019  Kraków Floriańska 12 /3a");
  cdsDll.setField("NIPU", "123-456-32-18");
  cdsDll.setField("RACHUNU", "11 1010 0000 0000 0000 0000 0001");
  cdsDll.setField("URZSKCIT", "Małopolski Urząd Skarbowy w Krakowie");
  cdsDll.setField("URZSKCITRB", "55 1010 1270 0000 2222 3000 0000");
  // A second office under another name. The forms tested here must show the URZSKCIT office as
  // payee, so a mix-up of the two fields would fail the name check.
  cdsDll.setField("URZSKVAT", "Pierwszy Urząd Skarbowy Kraków");
  SaveParDll(cdsDll, paramFolder);
}

class TaxTransfer : public TransferFixture {
 protected:
  // The base constructor has already reset the program state and made the parameter folder, so the
  // values set here last and the file has a place to go. Each test starts from this state and may
  // change it before it opens the window.
  TaxTransfer() {
    qj.PrintCode = PrintCodePit5L;
    qj.TransferAmount = 1234.56;
    WriteTaxTransferRecord(ParamFolderPath(), 3, 1234.56);
  }

  // Plays the steps inside the tax transfer window and returns what the host reports, which the
  // tests compare with "". The scope must be in place before the window is shown, and the result
  // is taken after the window has closed. The steps therefore have to end by closing it, here by
  // clicking "Anuluj".
  std::string Run(std::vector<s::Item> steps) {
    ui::ScriptHost host({s::window("TOPrzelUSH", std::move(steps))});
    ui::HostScope scope(host);
    ShowTOPrzelUSH(nullptr);
    return host.finish();
  }

  // A step that reads the entry record as it is then.
  static s::Item Record(std::function<void(const db::Dataset&)> read) {
    // The reader is captured by value because the step runs later, inside Run. The cast relies on
    // the step being placed in the TOPrzelUSH window itself and not in the preview. The returned
    // empty string reports no error; whatever was read is checked by the test afterwards.
    return s::run("the entry record", [read](QDialog& w) {
      read(static_cast<TOPrzelUSH&>(w).dxMemPrzel);
      return std::string();
    });
  }
};

struct CodeCase {
  const char* name;
  int printCode;
  const char* caption;
  const char* symbol;
};

// googletest finds this by argument lookup and shows the case name in messages instead of the raw
// bytes of the struct.
void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }

class TaxTransferByCode : public TaxTransfer, public testing::WithParamInterface<CodeCase> {};

TEST_P(TaxTransferByCode, FillsTheEntryRecordFromTheParameterFileYearAndCode) {
  // Replaces the code set by the fixture's constructor. It has to happen before Run, as the window
  // takes its caption and form symbol from it.
  qj.PrintCode = GetParam().printCode;
  std::vector<std::pair<std::string, std::string>> fields;
  EXPECT_EQ(
      Run({s::caption(GetParam().caption), s::check("cxRadioGroup1", "P"), s::enabled("cxEditRACHZLEC"),
           s::check("cxEditANAZWA", "Małopolski Urząd Skarbowy w Krakowie"), s::check("cxEditAADRES", ""),
           s::check("cxEditARACH", "55 1010 1270 0000 2222 3000 0000"), s::check("cxEditKWOTA", "1234,56"),
           s::check("cxEditRACHZLEC", "11 1010 0000 0000 0000 0000 0001"),
           s::check("cxEditNAZWAZLEC", "Zakład Usług Księgowych „Żuraw” Spółka z o.o."),
           s::check("cxEditADRESZLEC", "31-019  Kraków Floriańska 12 /3a"), s::check("cxEditNIPZLEC", "123-456-32-18"),
           s::check("cxDBComboBox1", "N-NIP"), s::check("cxEditROK", "19"), s::check("cxDBComboBox2", "M-Miesiąc"),
           s::check("cxDBComboBox3", "03-MARZEC"), s::check("cxEditSYMBFORM", GetParam().symbol),
           s::check("cxEditOPISPRZEL", "DEKLARACJA ZA MARZEC 2019 ROK"), Record([&](const db::Dataset& r) {
             // The edits show what the user sees, while these fields show what is stored. They are
             // copied out while the window is open and compared after Run. The year is stored as
             // "19" although the description spells out 2019, and the month is stored as "03"
             // without its name.
             for (const char* f : {"ROK", "MIES", "SYMBFORM", "OPISPRZEL", "TYPIDENT", "TYPOKRESU"})
               fields.emplace_back(f, r.field(f).asString());
           }),
           s::click("Anuluj")}),
      "");
  using P = std::pair<std::string, std::string>;
  EXPECT_EQ(fields, (std::vector<P>{{"ROK", "19"},
                                    {"MIES", "03"},
                                    {"SYMBFORM", GetParam().symbol},
                                    {"OPISPRZEL", "DEKLARACJA ZA MARZEC 2019 ROK"},
                                    {"TYPIDENT", "N-NIP"},
                                    {"TYPOKRESU", "M-Miesiąc"}}));
}

// The last argument turns the case name into the suffix of the test name, so the names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Codes, TaxTransferByCode,
                         testing::Values(CodeCase{"FlatRate206", 206, "Przelew PIT-5L", "PIT-5L"},
                                         CodeCase{"Scale205", 205, "Przelew PIT-5", "PIT-5"}),
                         [](const testing::TestParamInfo<CodeCase>& i) { return std::string(i.param.name); });

TEST_F(TaxTransfer, CashPaymentPrintsTheAmountInWordsAndTheCashMark) {
  const std::string pdf = file("wplata.pdf");
  // Filled by a step after the preview has closed but before the form does, then checked once Run
  // has returned.
  PaymentMarks marks;
  EXPECT_EQ(Run({s::set("cxRadioGroup1", "W"), s::disabled("cxEditRACHZLEC"), s::keys("cxEditKWOTA", "1234,56"),
                 s::click("DrukujBtn"), ExportPreview(pdf),
                 s::run("the marks",
                        [&marks](QDialog& w) {
                          marks = static_cast<TOPrzelUSH&>(w).printMarks();
                          return std::string();
                        }),
                 s::click("Anuluj")}),
            "");
  // The words of 1 234, a blank, "ZŁ", a blank, 56 and "/100".
  EXPECT_EQ(marks.BankSlowniePar, " JEDEN tyś  DWIEŚCIE  TRZYDZIEŚCI  CZTERY  ZŁ 56/100");
  EXPECT_EQ(marks.WplataPar, "W");
  // The mark that doesn't apply is a single blank, not an empty string.
  EXPECT_EQ(marks.PrzelewPar, " ");
  const std::vector<std::string> pages = PdfPages(pdf);
  // Stops the test here if the page count is wrong, since pages[0] is read next.
  ASSERT_EQ(pages.size(), 1u);
  const std::string& text = pages[0];
  EXPECT_EQ(CountOf(text, "JEDEN tyś"), 2) << text;
  EXPECT_EQ(CountOf(text, "CZTERY ZŁ 56/100"), 2) << text;  // pdftotext sets one blank between words
  EXPECT_EQ(CountOf(text, "1 234,56"), 2) << text;
  EXPECT_EQ(CountOf(text, "11 1010 0000 0000 0000 0000 0001"), 0);  // no account for a cash payment
  // Box 04 holds "W" in both parts and no "P" mark.
  const std::string box04 = LineWith(text, "PLN");
  // The two parts stand side by side, so one line of text holds box 04 of both and the count is 2.
  // The blanks around the letter keep a W inside a word from being counted.
  EXPECT_EQ(CountOf(box04, " W "), 2) << box04;
  EXPECT_EQ(CountOf(box04, " P "), 0) << box04;
}

TEST_F(TaxTransfer, TransferPrintsTheCorrectedPayerAccountOnALandscapePage) {
  const std::string pdf = file("przelew.pdf");
  // {Home} puts the cursor at the start of the mask, so the 26 typed digits overwrite the old ones
  // and the mask supplies the blanks between the groups.
  EXPECT_EQ(Run({s::keys("cxEditRACHZLEC", "{Home}99888877776666555544443333"),
                 s::check("cxEditRACHZLEC", "99 8888 7777 6666 5555 4444 3333"), s::click("DrukujBtn"),
                 ExportPreview(pdf), s::click("Anuluj")}),
            "");
  // PDF sizes are in points, 72 to the inch: 297 mm / 25.4 * 72 = 841.89 and 210 mm / 25.4 * 72 =
  // 595.28.
  const PdfPageInfo info = PdfInfo(pdf);
  EXPECT_EQ(info.pages, 1);
  EXPECT_NEAR(info.width, 841.89, 0.5);  // A4 landscape: 297 x 210 mm
  EXPECT_NEAR(info.height, 595.28, 0.5);
  EXPECT_EQ(info.name, "A4");
  const std::string text = PdfText(pdf);
  EXPECT_EQ(CountOf(text, "99 8888 7777 6666 5555 4444 3333"), 2) << text;
  // The account from the parameter file must be gone from both parts, which shows that the
  // printout follows the corrected edit.
  EXPECT_EQ(CountOf(text, "11 1010 0000 0000 0000 0000 0001"), 0);
  // Both parts side by side, each with its heading and its boxes.
  EXPECT_EQ(CountOf(LineWith(text, "Odcinek dla banku"), "Odcinek dla zleceniodawcy"), 1) << text;
  EXPECT_EQ(CountOf(text, "Polecenie przelewu"), 2);
  for (const char* box : {"01. Nazwa i adres organu podatkowego", "05. Kwota przelewu", "10.Typ identyfikatora",
                          "13. Identyfikacja zobow.", "Data pieczęć,podpis zobowiązanego", "15. Opłata"})
    EXPECT_EQ(CountOf(text, box), 2) << box;
  // Each value is expected once in each part. The amount is shown as "1234,56" in the edit but
  // printed with a blank between the thousands, "1 234,56".
  for (const char* value : {"Małopolski Urząd Skarbowy w Krakowie", "55 1010 1270 0000 2222 3000 0000", "1 234,56",
                            "123-456-32-18", "N-NIP", "M-Miesiąc", "PIT-5L", "DEKLARACJA ZA MARZEC 2019 ROK"})
    EXPECT_EQ(CountOf(text, value), 2) << value;
  const std::string box04 = LineWith(text, "PLN");
  EXPECT_EQ(CountOf(box04, " P "), 2) << box04;
  EXPECT_EQ(CountOf(box04, " W "), 0) << box04;
}

// Goes to cash, back to transfer and to cash again, so the account edit has to follow every change
// of the payment kind and not just the first.
TEST_F(TaxTransfer, CashDisablesThePayerAccountAndTransferEnablesIt) {
  EXPECT_EQ(Run({s::set("cxRadioGroup1", "W"), s::disabled("cxEditRACHZLEC"), s::set("cxRadioGroup1", "P"),
                 s::enabled("cxEditRACHZLEC"), s::set("cxRadioGroup1", "W"), s::disabled("cxEditRACHZLEC"),
                 s::click("Anuluj")}),
            "");
}

// A transfer's amount is never negative: its box refuses the minus as it refuses letters.
TEST_F(TaxTransfer, KeyFiltersRefuseLettersAndTheListsIgnoreTyping) {
  // Refused keys are dropped one by one and the rest is kept. In the NIP "12a3-4,5 x6" loses the
  // letters, the comma and the blank, which leaves "123-456". In the amount "-1a2,5.0e" loses the
  // minus, the letters and the point, which leaves "12,50". The lists keep their value even on
  // {Del}.
  EXPECT_EQ(
      Run({s::keys("cxEditROK", "2a0b"), s::check("cxEditROK", "20"), s::keys("cxEditNIPZLEC", "12a3-4,5 x6"),
           s::check("cxEditNIPZLEC", "123-456"), s::keys("cxEditKWOTA", "-1a2,5.0e"), s::check("cxEditKWOTA", "12,50"),
           s::keys("cxDBComboBox1", "R2p{Del}"), s::check("cxDBComboBox1", "N-NIP"), s::keys("cxDBComboBox2", "K{Del}"),
           s::check("cxDBComboBox2", "M-Miesiąc"), s::keys("cxDBComboBox3", "12{Del}"),
           s::check("cxDBComboBox3", "03-MARZEC"), s::click("Anuluj")}),
      "");
}

// The two lists store differently: the month is cut to its digits, "11", while the identifier type
// is stored as the whole item, "P-PESEL".
TEST_F(TaxTransfer, ListChoiceIsStoredAndMonthAsItsTwoDigits) {
  std::string mies, typident;
  EXPECT_EQ(Run({s::set("cxDBComboBox3", "11-LISTOPAD"), s::set("cxDBComboBox1", "P-PESEL"),
                 Record([&](const db::Dataset& r) {
                   mies = r.field("MIES").asString();
                   typident = r.field("TYPIDENT").asString();
                 }),
                 s::click("Anuluj")}),
            "");
  EXPECT_EQ(mies, "11");
  EXPECT_EQ(typident, "P-PESEL");
}

TEST_F(TaxTransfer, EnterDownAndUpFollowTheFormsOrderPassingADisabledPayerAccount) {
  const std::vector<std::string> order = {"cxEditANAZWA",   "cxEditAADRES",    "cxEditARACH",     "cxEditKWOTA",
                                          "cxEditRACHZLEC", "cxEditNAZWAZLEC", "cxEditADRESZLEC", "cxEditNIPZLEC",
                                          "cxDBComboBox1",  "cxEditROK",       "cxDBComboBox2",   "cxDBComboBox3",
                                          "cxEditSYMBFORM", "cxEditOPISPRZEL"};
  std::vector<s::Item> steps;
  // Runs from the last edit down to index 1, because order[k - 1] needs an edit before it. Up in
  // the first edit, tested after the loop, leaves the focus where it is.
  for (std::size_t k = order.size() - 1; k > 0; --k) {
    steps.push_back(s::keys(order[k], "{Up}"));
    steps.push_back(s::focused(order[k - 1]));
  }
  steps.push_back(s::keys("cxEditANAZWA", "{Up}"));
  steps.push_back(s::focused("cxEditANAZWA"));
  for (std::size_t k = 0; k + 1 < order.size(); ++k) {
    // No edit is named, so the key goes to the one that has the focus. The chain starts from
    // cxEditANAZWA, where the last Up left it, and each step relies on the one before. Even
    // positions use Enter and odd ones Down.
    steps.push_back(s::keys(k % 2 == 0 ? "{Enter}" : "{Down}"));
    steps.push_back(s::focused(order[k + 1]));
  }
  // With a cash payment the payer account is passed over both ways.
  steps.push_back(s::set("cxRadioGroup1", "W"));
  steps.push_back(s::keys("cxEditNAZWAZLEC", "{Up}"));
  steps.push_back(s::focused("cxEditKWOTA"));
  steps.push_back(s::keys("{Enter}"));
  steps.push_back(s::focused("cxEditNAZWAZLEC"));
  steps.push_back(s::click("Anuluj"));
  EXPECT_EQ(Run(std::move(steps)), "");
}

TEST_F(TaxTransfer, MissingParameterFileEndsTheProgramWithItsOwnWording) {
  // The fixture's constructor wrote the file, so it has to be removed first. The script then
  // expects the warning alone and no window, which is why Run isn't used. The blanks at both ends
  // of the message are part of the expected text.
  sys::removeFile(parDll());
  ui::ScriptHost host({s::warning("Uwaga !", " Nie znaleziono zbioru Par_dll.XML ")});
  ui::HostScope scope(host);
  ShowTOPrzelUSH(nullptr);
  EXPECT_EQ(host.finish(), "");
  EXPECT_TRUE(host.terminated());
}

// Calls the helper functions directly for values the window tests don't reach. Month 0, month 13
// and the form symbol for code 208 give an empty string, while the caption for 208 falls back to a
// general wording.
TEST_F(TaxTransfer, RecordValuesForMonthsAndCodesOutsideTheirRange) {
  EXPECT_EQ(PeriodMonthItem(10), "10-PAŹDZIERNIK");
  EXPECT_EQ(MonthTwoDigits(9), "09");
  EXPECT_EQ(MonthTwoDigits(0), "");
  EXPECT_EQ(TaxPaymentDescription(12, "2019"), "DEKLARACJA ZA GRUDZIEŃ 2019 ROK");
  EXPECT_EQ(TaxPaymentDescription(13, "2019"), "");
  EXPECT_EQ(TaxTransferCaption(208), "Przelew do Urzędu Skarbowego VAT,CIT");
  EXPECT_EQ(TaxFormSymbol(208), "");
  // For a transfer (true) this field carries the payer's account as given; for cash (false) it
  // carries the amount in words and the account is left out.
  EXPECT_EQ(TaxPaymentMarks(true, "11 2222", 5).BankSlowniePar, "11 2222");
  EXPECT_EQ(TaxPaymentMarks(false, "11 2222", 1000000).BankSlowniePar, AmountInWords("ZŁ", 0, 1000000));
}

}  // namespace
