// The document's computations without the window: the caption table, the totals, the posting status, the
// purchase breakdown and the cost check as tables of cases; the balances taken off and put back, and the whole
// close, on a real year through the data module.
#include "DocumentPosting.h"

#include <gtest/gtest.h>

#include <cstring>

#include "DocumentEdit.h"
#include "DocumentGroups.h"
#include "DocumentLayout.h"
#include "DocumentWrite.h"
#include "JournalYear.h"
#include "PostingAccounts.h"
#include "Wfkproc.h"
#include "qjTyp.h"

namespace {

// ---- the caption table ---------------------------------------------------------------------------------------

TEST(DocumentLayout, WindowCaptionOfEveryGroup) {
  // The month (3, MARZEC), the share (75) and the firm are the same for every case, so only group
  // and year can change the text. The share shows up only in groups 23 and 27, printed as "75.00
  // %".
  struct Case {
    int group;
    int year;
    // The caption without the firm; the loop adds the tail before comparing, so a blank lost in
    // either part fails the case.
    const char* caption;
  };
  const std::string tail = "     dla firmy : WZOR - FIRMA STARTOWA";
  // Spacing, dashes and abbreviations differ from group to group and are compared literally. Group
  // 22 stands twice because its text depends on the year: in 2018 it has no cost shares, from 2019
  // it lists -20% -75% -100%.
  const Case cases[] = {
      {0, 2019, "Dowód rejestru : 0 BO - BILANS OTWARCIA za rok 2019"},
      {10, 2019, "Dowód rejestru VAT : 10 SPRZEDAŻ - za m-c MARZEC"},
      {11, 2019, "Dowód rejestru VAT : 11 SPRZEDAŻ-faktury korygujące - za m-c MARZEC"},
      {12, 2019, "Dowód rejestru VAT : 12 SPRZEDAŻ-faktury MARŻA - za m-c MARZEC"},
      {13, 2019, "Dowód rejestru VAT : 13 SPRZEDAŻ-Odwrotne obciążenie - za m-c MARZEC"},
      {14, 2019, "Dowód rejestru VAT-UE : 14 Transakcje wewnątrzwsp.do VAT-UE - za m-c MARZEC"},
      {15, 2019, "Dowód rejestru VAT : 15 SPRZEDAŻ-faktury korygujące do załącznika ZD - za m-c MARZEC"},
      {20, 2019, "Dowód rejestru VAT : 20 ZAKUPY za m-c MARZEC"},
      {21, 2019, "Dowód rejestru VAT : 21 KOREKTA REJ.VAT-ZAKUPY za m-c MARZEC"},
      {22, 2018, "Dowód rejestru VAT : 22 ZAKUPY 50% VAT PALIWO samochód osobowy -za m-c MARZEC"},
      {22, 2019, "Dowód rejestru VAT : 22 ZAKUPY 50% VAT PALIWO sam.osob. -20% -75% -100% kosztów -za m-c MARZEC"},
      {23, 2019, "Dowód rejestru VAT : 23 ZAKUPY opodatk. i zwoln. wg współcz.    75.00 %  MARZEC"},
      {25, 2019, "Dowód rejestru VAT : 25 ZAKUPY ŚRODKÓW TRWAŁYCH za m-c MARZEC"},
      {26, 2019, "Dowód rejestru VAT : 26 ZAKUPY ŚRODK.TRWAŁ.50% VAT sam.osob.-za m-c MARZEC"},
      {27, 2019, "Dowód rejestru VAT : 27 ZAKUPY ŚR.TRW.opodatk.i zwoln. wg współcz.    75.00 %  MARZEC"},
      {70, 2019, "Dowód rejestru : 70 NOTY - SPRZEDAŻ- za m-c MARZEC"},
      {30, 2019, "Dowód rejestru : 30 RAPORT BANKOWY- za m-c MARZEC"},
      {40, 2019, "Dowód rejestru : 40 INNE - za m-c MARZEC"},
      {60, 2019, "Dowód rejestru : 60 KASA- za m-c MARZEC"},
      {80, 2019, "Dowód rejestru : 80 Pozostałe bez rozrachunków za m-c MARZEC"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DocumentWindowCaption(c.group, c.year, std::to_string(c.year), 3, 75, "WZOR", "FIRMA STARTOWA"),
              c.caption + tail)
        << c.group << " " << c.year;
  // The off-balance document has its caption whole; a group without a text keeps the form's caption.
  EXPECT_EQ(DocumentWindowCaption(99, 2019, "2019", 3, 75, "WZOR", "X"), "Dowód : 99 POZABILANSOWY");
  // Neither this caption nor the off-balance one gets the firm at its end, unlike the groups in
  // the table.
  EXPECT_EQ(DocumentWindowCaption(50, 2019, "2019", 3, 75, "WZOR", "X"), "QJ-Dowód - Rozrachunki");
}

// The month is read from the second part of the document number. When that part is 00, as in an
// opening balance, the date supplies it; with both texts empty the answer is 0 and not an error.
TEST(DocumentLayout, MonthFromTheNumberOrForTheOpeningBalanceFromTheDate) {
  EXPECT_EQ(DocumentMonthOf("10-03-00042-SPV", "2019-03-05"), 3);
  EXPECT_EQ(DocumentMonthOf("00-00-00000-BO", "2019-01-01"), 1);
  // The text form keeps two digits, so month 1 comes out as "01".
  EXPECT_EQ(DocumentMonthText("00-00-00000-BO", "2019-01-01"), "01");
  EXPECT_EQ(DocumentMonthOf("", ""), 0);
}

// Both conditions must hold: group 22 and a year from 2019 on. Group 26, also a 50% VAT car group,
// has no share even in 2019.
TEST(DocumentLayout, CostShareOfGroup22From2019) {
  EXPECT_TRUE(HasCostShare(22, 2019));
  EXPECT_FALSE(HasCostShare(22, 2018));
  EXPECT_FALSE(HasCostShare(26, 2019));
  // The leading blank belongs to the item's text.
  EXPECT_EQ(CarCostShareItems()[0], " 20%  w koszt podatk.- sam.osob.- NIE jest ŚRODKIEM TRWAŁYM");
  EXPECT_EQ(CarCostShareItems()[2], "100% w koszt podatk. - RATY LEASINGOWE - umowy do 2018r.");
  // The share is visible only while the amount passed counts as zero, and the limit of 0.001 is
  // itself included on both sides of zero; 0.0011 already hides it.
  EXPECT_TRUE(CostShareVisible(0.001));
  EXPECT_TRUE(CostShareVisible(-0.001));
  EXPECT_FALSE(CostShareVisible(0.0011));
  EXPECT_FALSE(CostShareVisible(123.0));
}

// ---- totals, status, breakdown, cost check --------------------------------------------------------------------

TEST(DocumentTotals, ComparedAsTheirTextsToTheCent) {
  // Each side is rounded to cents before the two are compared. The sum 0.1 + 0.2 is
  // 0.30000000000000004 as a double, so comparing the raw values would call this document
  // unbalanced.
  const DocumentTotals a = TotalsOf(0.1 + 0.2, 0.3);  // float noise in the last bits
  EXPECT_TRUE(a.balanced);
  EXPECT_EQ(a.docTotal, 0.30);
  // 100.004 rounds to 100.00, and the document total is that rounded figure, not the sum that was
  // passed in.
  const DocumentTotals b = TotalsOf(100.004, 100.00);
  EXPECT_TRUE(b.balanced);
  EXPECT_EQ(b.docTotal, 100.00);
  const DocumentTotals c = TotalsOf(0.004, 0);  // shows as 0
  // The number kept is rounded too, not just its text, so the value and what is shown cannot
  // disagree.
  EXPECT_EQ(c.wn, 0.0);
  EXPECT_EQ(c.wnText, FormatAmountGrouped(0));
  const DocumentTotals d = TotalsOf(100.01, 100.00);
  EXPECT_FALSE(d.balanced);
  // An unbalanced document has no total of its own: a difference of one cent sets it to 0, not to
  // either side's sum.
  EXPECT_EQ(d.docTotal, 0.0);
  EXPECT_TRUE(GrossTotalDiffers(123.006, 123.0));
  EXPECT_FALSE(GrossTotalDiffers(123.005, 123.0));
}

TEST(DocumentTotals, TheTotalsAreBlackWithinHalfACent) {
  EXPECT_FALSE(GrossTotalDiffers(1230.00, 1230.00));
  EXPECT_FALSE(GrossTotalDiffers(123.005, 123.00));  // 0.005 as a binary fraction is a hair above it
  EXPECT_FALSE(GrossTotalDiffers(100.00, 100.005));
  EXPECT_TRUE(GrossTotalDiffers(123.006, 123.00));
  EXPECT_TRUE(GrossTotalDiffers(0, 0.01));
}

// A document is posted ("+" and 1) only when the first flag is set and the other two are clear.
// The third flag outranks the rest, so "?" results even for an unbalanced document; the second
// turns a balanced one into "-". The number is 1 for "+" alone.
TEST(DocumentTotals, PostingStatus) {
  EXPECT_EQ(PostingStatusOf(true, false, false), (PostingStatus{"+", 1}));
  EXPECT_EQ(PostingStatusOf(false, false, false), (PostingStatus{"-", 0}));
  EXPECT_EQ(PostingStatusOf(true, true, false), (PostingStatus{"-", 0}));
  EXPECT_EQ(PostingStatusOf(true, false, true), (PostingStatus{"?", 0}));
  EXPECT_EQ(PostingStatusOf(false, true, true), (PostingStatus{"?", 0}));
}

// Types 1 and 2 both carry 1000 - 100 - 50 = 850 and the VAT 195.5, but into different pairs of
// fields. Type 3 takes only the exempt 50, type 4 the whole net of 1000, types 5 and 8 only the
// VAT, and type 0 nothing.
TEST(DocumentTotals, PurchaseBreakdownByType) {
  struct Case {
    int type;
    PurchaseBreakdown expected;
  };
  // SUMNETTO 1000 of which 100 at 0 % and 50 exempt, SUMVAT 195.5.
  const Case cases[] = {
      {1, {0, 0, 0, 0, 850.00, 195.5}}, {2, {0, 0, 850.00, 195.5, 0, 0}}, {3, {0, 50, 0, 0, 0, 0}},
      {4, {1000, 0, 0, 0, 0, 0}},       {5, {0, 0, 0, 195.5, 0, 0}},      {8, {0, 0, 0, 195.5, 0, 0}},
      {0, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const PurchaseBreakdown b = PurchaseBreakdownOf(c.type, 1000, 100, 50, 195.5);
    // Fields are compared one by one, so a failure shows which field took the amount as well as
    // the type.
    EXPECT_EQ(b.DZZAKZWOL, c.expected.DZZAKZWOL) << c.type;
    EXPECT_EQ(b.DZWYLZW, c.expected.DZWYLZW) << c.type;
    EXPECT_EQ(b.DZWYLOPN, c.expected.DZWYLOPN) << c.type;
    EXPECT_EQ(b.DZWYLOPV, c.expected.DZWYLOPV) << c.type;
    EXPECT_EQ(b.DZOPZWN, c.expected.DZOPZWN) << c.type;
    EXPECT_EQ(b.DZOPZWV, c.expected.DZOPZWV) << c.type;
  }
  // Whole cents, not float noise: 0.1 + 0.2 taken off 0.3.
  EXPECT_EQ(PurchaseBreakdownOf(2, 0.3, 0.1, 0.2, 0).DZWYLOPN, 0.0);
  EXPECT_EQ(PurchaseTypeOf("2"), 2);
  // An empty or non-numeric type becomes 0, and type 0 fills no field of the breakdown, so a bad
  // type leaves zeros and raises no error.
  EXPECT_EQ(PurchaseTypeOf(""), 0);
  EXPECT_EQ(PurchaseTypeOf("x"), 0);
}

// The arguments after the account are the sums of 4.. WN, 5.. WN and 4.. MA. The account "000"
// switches the check off even when the sums differ.
TEST(DocumentTotals, CostCheck) {
  EXPECT_TRUE(CostCheckWarnings("000", 100, 0, 0).empty());
  EXPECT_TRUE(CostCheckWarnings("490", 0, 0, 0).empty());
  // The MA side is left out while its sum is 0, so 100 against 0 gives no warning here; only the
  // two WN sums are compared.
  EXPECT_TRUE(CostCheckWarnings("490", 100, 100, 0).empty());
  const auto w4w5 = CostCheckWarnings("490", 100, 90, 0);
  ASSERT_EQ(w4w5.size(), 1u);
  EXPECT_EQ(w4w5[0].text,
            "Sprawdź zapisy dotyczące rozliczenia kosztów\rJeżeli nie ma kontroli kosztów, wprowadź "
            "\"000\" w parametrach programu\r" +
                FormatAmountGrouped(100) + " - Suma 4.. WN\r" + FormatAmountGrouped(90) +
                " - Suma 5.. WN\r - Suma 4.. WN różna od sumy 5.. WN.");
  // With 4.. WN equal to 5.. WN the first comparison is silent, but the MA sum of 90 differs from
  // each of them. That gives two separate warnings, the one about 5.. WN first.
  const auto ma = CostCheckWarnings("490", 100, 100, 90);
  ASSERT_EQ(ma.size(), 2u);
  EXPECT_EQ(ma[0].caption, "UWAGA !");
  EXPECT_EQ(ma[0].text, "Sprawdź zapisy dotyczące rozliczenia kosztów\r" + FormatAmountGrouped(100) +
                            " - Suma 5.. WN \r" + FormatAmountGrouped(90) +
                            " - Suma 4.. MA  (490)\r - Suma 5.. WN różna od sumy 4.. MA (490).");
  // The blanks and the dash differ slightly from the warning before it ("\r- Suma" against "\r -
  // Suma"), so the two texts cannot share one template without changing what is displayed.
  EXPECT_EQ(ma[1].text, "Sprawdź zapisy dotyczące rozliczenia kosztów\r" + FormatAmountGrouped(100) +
                            " - Suma 4.. WN \r" + FormatAmountGrouped(90) +
                            " - Suma 4.. MA  (490)\r- Suma 4.. WN różna od sumy 4.. MA  (490).");
}

// ---- on a real year ------------------------------------------------------------------------------------------

using DocumentPostingFields = JournalYear::Fields;

// Fixture for the tests on a whole year. It plays the part of the document window: it selects a
// document, takes its lines off the balances, closes it, writes it and then reads the files back.
// googletest builds a new fixture for each test, so the year, the notices and the close state do
// not carry over between tests.
class DocumentBooks : public testing::Test {
 protected:
  // Bundles the data module's own datasets, so what the posting code changes through it can be
  // read back from y.dm(). The phrases dataset stays unopened except in the test of description
  // words.
  DocumentData data() {
    TDM& d = y.dm();
    return {d.cdsNotyRejT, d.cdsNotyT, d.cdsKontaT, d.cdsKlienciT, d.cdsFakt_kontrahT, phrases};
  }
  // Collects the messages instead of displaying them. The callback holds this fixture, so it must
  // not outlive the test.
  NoticeSink sink() {
    return [this](const Notice& n) { notices.push_back(n); };
  }
  // The window's context of a close, from the program-wide state as the edit command left it.
  CloseContext context() {
    // The values are copied at the moment of the call. A test that needs another VAT payer code,
    // operator or template must set it in qj before calling openAndClose.
    CloseContext c;
    c.DocNumber = qj.DocNumber;
    c.DocDate = qj.DocDate;
    c.DocGroup = qj.DocGroup;
    c.accounts = {qj.ReceivablesPrefix, qj.PayablesPrefix, qj.SalesVatAccount, qj.PurchaseVatAccount,
                  qj.CostSettlementAccount};
    c.VatPayerCode = qj.VatPayerCode;
    c.OperatorSymbol = qj.OperatorSymbol;
    c.DescriptionText = qj.DescriptionText;
    c.VatDate = qj.VatDate;
    c.PaymentDate = qj.PaymentDate;
    c.ContractorSymbol = qj.ContractorSymbol;
    c.TemplateNo = qj.TemplateNo;
    return c;
  }
  // Opens the document as the window does (lines off the balances) and closes it (lines back, status, header,
  // the document written whole).
  CloseResult openAndClose(const std::string& dowod) {
    // Selecting comes first because the document number and date passed on below are read from qj.
    y.select(dowod);
    // Cleared before the opening, so afterwards the list holds the messages of both the opening
    // and the close, in the order they came.
    notices.clear();
    TakeOffDocumentLines(y.dm().cdsNotyT, y.dm().cdsKontaT, qj.DocNumber, qj.DocDate, sink());
    DocumentData d = data();
    // A refusal left in the state by an earlier close must not reach this one, since one test
    // closes several documents.
    state = DocumentState{};
    const CloseResult r = CloseEditableDocument(d, state, context(), sink());
    TDM& m = y.dm();
    // header() and balance() read the stored tables, so without this write the assertions after a
    // close would see the old contents.
    WriteDocumentWhole(y.yearFolder(), m.cdsNotyRejT, m.cdsNotyT, {&m.cdsKontaT, &m.cdsKlienciT, &m.cdsFakt_kontrahT});
    return r;
  }
  // Returns one text with the columns separated by "|" and missing values spelled NULL, for
  // example "+|1".
  std::string header(const std::string& dowod, const std::string& fields) {
    return y.stored("Rejestrqj.db", "SELECT " + fields + " FROM Rejestrqj WHERE DOWOD = '" + dowod + "'");
  }
  std::vector<std::string> captions() const {
    std::vector<std::string> out;
    for (const Notice& n : notices) out.push_back(n.caption);
    return out;
  }

  JournalYear y;
  db::Dataset phrases;
  std::vector<Notice> notices;
  DocumentState state;
};

// The first account of a line is its WN side and the second its MA side. The 100.00 therefore goes
// off 401-01 WN (250 to 150) and off 201-DOMYSLNY MA (300 to 200).
TEST_F(DocumentBooks, OpeningTakesTheLinesOffTheBalancesExactly) {
  y.setAccount("401-01", 250.00, 0);
  y.setAccount("201-DOMYSLNY", 0, 300.00);
  y.addHeader({{"DOWOD", "20-06-00001-ZAV"}, {"DATAD", "2019-06-10"}});
  y.addLine("20-06-00001-ZAV", "401-01", "201-DOMYSLNY", 100.00);
  y.applyAll();
  y.select("20-06-00001-ZAV");
  const int lines = TakeOffDocumentLines(y.dm().cdsNotyT, y.dm().cdsKontaT, qj.DocNumber, qj.DocDate, sink());
  EXPECT_EQ(lines, 1);
  // Both accounts are in the chart, so the opening has nothing to report.
  EXPECT_TRUE(notices.empty());
  db::Dataset& k = y.dm().cdsKontaT;
  ASSERT_TRUE(k.locate("SYMBOL", db::Value("401-01")));
  EXPECT_EQ(k.field("STANWN").asFloat(), 150.00);
  ASSERT_TRUE(k.locate("SYMBOL", db::Value("201-DOMYSLNY")));
  EXPECT_EQ(k.field("STANMA").asFloat(), 200.00);
  // The line got its number and the booking date.
  EXPECT_EQ(y.dm().cdsNotyT.field("LP").asInteger(), 1);
  EXPECT_EQ(y.dm().cdsNotyT.field("DATA").asString(), "2019-06-10");
  // Nothing of the balances is written by the opening.
  EXPECT_EQ(y.balance("401-01"), "250.0|0.0");
}

// The line has a different fault on each side. "12" is rejected as a symbol: a warning, and no
// account is made. "200-ABC" is acceptable but missing, so it is added to the chart with a notice
// asking for its name.
TEST_F(DocumentBooks, OpeningRepairsAnAccountMissingFromTheChart) {
  y.addHeader({{"DOWOD", "80-06-00001-NOR"}, {"DATAD", "2019-06-10"}});
  y.addLine("80-06-00001-NOR", "12", "200-ABC", 40.00);
  y.applyAll();
  // A snapshot of the stored chart, compared at the end to show that the repair and the close
  // touched no other account.
  const auto chartBefore = y.storedRows("Kontaqj.db", "SELECT SYMBOL, STANWN, STANMA FROM Kontaqj ORDER BY SYMBOL");
  y.select("80-06-00001-NOR");
  TakeOffDocumentLines(y.dm().cdsNotyT, y.dm().cdsKontaT, qj.DocNumber, qj.DocDate, sink());
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0],
            (Notice{Notice::Kind::Warning, "Uwaga !", "Błędny symbol konta : 12\rPopraw błędny zapis po stronie WN."}));
  EXPECT_EQ(notices[1],
            (Notice{Notice::Kind::Warning, "Informacja",
                    "Dopisanie brakującego symbolu konta : \r200-ABC\rUzupełnij nazwę konta w kartotece kont."}));
  db::Dataset& k = y.dm().cdsKontaT;
  ASSERT_TRUE(k.locate("SYMBOL", db::Value("200-ABC")));
  EXPECT_EQ(k.field("NAZWA").asString(), "(2)");
  // The 40.00 is not taken off an account that has just been added. Otherwise it would stand at
  // -40.00 and the close would bring it to 0.00 instead of 40.00.
  EXPECT_EQ(k.field("STANMA").asFloat(), 0.0);
  EXPECT_EQ(k.field("GRP").asString(), "00");
  EXPECT_FALSE(k.locate("SYMBOL", db::Value("12")));
  EXPECT_EQ(y.dm().cdsNotyT.field("KONTO1").asString(), "12");  // the line keeps its symbol

  // The close puts the line on the new account (it was never counted there) and nothing on "12".
  DocumentData d = data();
  notices.clear();
  CloseEditableDocument(d, state, context(), sink());
  TDM& m = y.dm();
  WriteDocumentWhole(y.yearFolder(), m.cdsNotyRejT, m.cdsNotyT, {&m.cdsKontaT, &m.cdsKlienciT, &m.cdsFakt_kontrahT});
  EXPECT_EQ(y.stored("Kontaqj.db", "SELECT NAZWA, STANWN, STANMA, OSTDOW FROM Kontaqj WHERE SYMBOL = '200-ABC'"),
            "(2)|0.0|40.0|80-06-00001-NOR");
  auto chartAfter = y.storedRows("Kontaqj.db", "SELECT SYMBOL, STANWN, STANMA FROM Kontaqj ORDER BY SYMBOL");
  // Removes exactly the one expected new row; what is left must equal the snapshot, so a second
  // added account or a shifted balance fails the comparison.
  chartAfter.erase(std::remove(chartAfter.begin(), chartAfter.end(), "200-ABC|0.0|40.0"), chartAfter.end());
  EXPECT_EQ(chartAfter, chartBefore);
}

// Taking an amount off a double and adding it again need not give the same bits, and an error of
// the last bit can grow with each reopening. The balances therefore have to be brought back to
// whole cents at every step, and a thousand rounds would show even a tiny drift.
TEST_F(DocumentBooks, ReopeningAThousandTimesLeavesTheBalancesBitForBit) {
  // Amounts that no binary fraction holds exactly, and a line stored with a third decimal (imports do that).
  y.setAccount("401-01", 1234.56, 0.1);
  y.setAccount("402-03", 0.3, 7.7);
  y.setAccount("201-DOMYSLNY", 0.07, 99999.99);
  y.addHeader({{"DOWOD", "80-06-00001-NOR"}, {"DATAD", "2019-06-10"}});
  y.addLine("80-06-00001-NOR", "401-01", "201-DOMYSLNY", 0.1);
  y.addLine("80-06-00001-NOR", "402-03", "201-DOMYSLNY", 0.2);
  // Lines with one side only, so the third decimal reaches a WN balance and an MA balance
  // separately.
  y.addLine("80-06-00001-NOR", "401-01", "", 100.005);
  y.addLine("80-06-00001-NOR", "", "402-03", 100.005);
  y.applyAll();
  db::Dataset& k = y.dm().cdsKontaT;
  // Reads WN and MA of the three accounts straight from memory and leaves the chart dataset on the
  // last of them.
  const auto balances = [&k] {
    std::vector<std::pair<double, double>> out;
    for (const char* s : {"401-01", "402-03", "201-DOMYSLNY"}) {
      k.locate("SYMBOL", db::Value(s));
      out.emplace_back(k.field("STANWN").asFloat(), k.field("STANMA").asFloat());
    }
    return out;
  };
  const auto before = balances();
  y.select("80-06-00001-NOR");
  for (int i = 0; i < 1000; ++i) {
    TakeOffDocumentLines(y.dm().cdsNotyT, y.dm().cdsKontaT, qj.DocNumber, qj.DocDate, sink());
    DocumentData d = data();
    state = DocumentState{};
    // Only the lines go back here; status, header and files are left alone, so the loop measures
    // nothing but the arithmetic on the balances.
    PutBackDocumentLines(d, context(), true, sink());
  }
  const auto after = balances();
  for (std::size_t i = 0; i < before.size(); ++i) {
    // Compares the bytes and not the values, which is stricter than ==: a balance that came back
    // as -0.0 instead of 0.0 would pass an equality test.
    EXPECT_EQ(std::memcmp(&before[i].first, &after[i].first, sizeof(double)), 0) << i;
    EXPECT_EQ(std::memcmp(&before[i].second, &after[i].second, sizeof(double)), 0) << i;
  }
  // And written: the file holds what it held.
  const std::string stored = y.balance("401-01");
  TDM& m = y.dm();
  WriteDocumentWhole(y.yearFolder(), m.cdsNotyRejT, m.cdsNotyT, {&m.cdsKontaT});
  EXPECT_EQ(y.balance("401-01"), stored);
}

// Both directions have to round the line's amount alike. If one took 100.01 and the other 100.00,
// a single opening and close would leave 499.99 on the account.
TEST_F(DocumentBooks, TheSameRoundedAmountGoesOffAndBack) {
  y.setAccount("401-01", 500.00, 0);
  y.addHeader({{"DOWOD", "80-06-00001-NOR"}, {"DATAD", "2019-06-10"}});
  y.addLine("80-06-00001-NOR", "401-01", "", 100.005);
  y.applyAll();
  y.select("80-06-00001-NOR");
  TakeOffDocumentLines(y.dm().cdsNotyT, y.dm().cdsKontaT, qj.DocNumber, qj.DocDate, sink());
  db::Dataset& k = y.dm().cdsKontaT;
  k.locate("SYMBOL", db::Value("401-01"));
  EXPECT_EQ(k.field("STANWN").asFloat(), 399.99);  // 100.005 counts as 100.01 on both ways
  DocumentData d = data();
  PutBackDocumentLines(d, context(), true, sink());
  // Located again because putting the lines back may leave the dataset on another account.
  k.locate("SYMBOL", db::Value("401-01"));
  EXPECT_EQ(k.field("STANWN").asFloat(), 500.00);
}

// A sale of type "000" with the register's gross 123.00 (net 100.00, VAT 23.00) and a receivable line.
void addSale(JournalYear& y, const std::string& dowod, double receivable, double vatPosted,
             const std::string& type = "000") {
  y.addHeader({{"DOWOD", dowod},
               {"DATAD", "2019-06-10"},
               {"DSTRANSPOZ", type},
               {"D1NETTO22", 100.0},
               {"D1VAT22", 23.0},
               {"DSPOZOSN", 100.0},
               {"DSPOZOSV", 23.0},
               {"DSYMBOLKL", "ALFA"},
               {"DFAKTZ", "FV 1/06"},
               {"TEKST", "SPRZEDAŻ"}});
  // The three lines balance for whatever amounts are passed: 123.01 on WN stands against 100.01 +
  // 23.00 on MA. A status other than "+" can then come only from the comparison with the register,
  // not from the totals.
  y.addLine(dowod, "200-DOMYSLNY", "", receivable);
  y.addLine(dowod, "", "700-01", receivable - vatPosted);
  y.addLine(dowod, "", "224-01", vatPosted);
}

TEST_F(DocumentBooks, SaleComparedWithTheRegister) {
  // An account missing from the chart draws a notice at the opening, which would spoil the lists
  // of captions expected below.
  y.setAccount("224-01", 0, 0);
  struct Case {
    const char* dowod;
    double receivable;
    double vat;
    const char* type;
    const char* payer;
    // KSIEG and KSIEGN as header() returns them, "+|1" for posted and "?|0" for a mismatch with
    // the register.
    const char* status;
    std::vector<std::string> messages;
  };
  const std::string mismatch = "UWAGA !";
  // The register's gross is 100.00 + 23.00 = 123.00, so a receivable of 123.01 is one cent too
  // much and blocks the posting. The same cent passes under payer code "1", and type "SPIN" passes
  // even with 500.00. VAT posted as 22.99 gives a warning but does not change the status.
  const Case cases[] = {
      {"10-06-00001-SPV", 123.00, 23.00, "000", "0", "+|1", {}},
      {"10-06-00002-SPV", 123.01, 23.00, "000", "0", "?|0", {mismatch}},
      {"10-06-00003-SPV", 123.01, 23.00, "000", "1", "+|1", {}},   // not a VAT payer
      {"10-06-00004-SPV", 500.00, 23.00, "SPIN", "0", "+|1", {}},  // not compared
      {"10-06-00005-SPV", 123.00, 22.99, "000", "0", "+|1", {"UWAGA sprawdź zapisy VAT należny !"}},
  };
  for (const Case& c : cases) addSale(y, c.dowod, c.receivable, c.vat, c.type);
  y.applyAll();
  for (const Case& c : cases) {
    // Must be set before the close, because context() copies it from qj.
    qj.VatPayerCode = c.payer;
    openAndClose(c.dowod);
    EXPECT_EQ(header(c.dowod, "KSIEG, KSIEGN"), c.status) << c.dowod;
    EXPECT_EQ(captions(), c.messages) << c.dowod;
  }
  // The register line names the gross total and the posting compared.
  qj.VatPayerCode = "0";
  openAndClose("10-06-00002-SPV");
  ASSERT_EQ(notices.size(), 1u);
  // Only the two amounts are searched for, with the breaks around them; the rest of the text is
  // not checked here.
  EXPECT_NE(notices[0].text.find("\r\r-Brutto = " + FormatAmountGrouped(123.00) +
                                 "\r-Dekret = " + FormatAmountGrouped(123.01) + "\r\r"),
            std::string::npos)
      << notices[0].text;
  // The VAT warning, and the document posted all the same.
  openAndClose("10-06-00005-SPV");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].text,
            "Zapisy związane z VAT różnią się od zapisów księgowych.\r\r    VAT   = " + FormatAmountGrouped(23) +
                "\rDekret   = " + FormatAmountGrouped(22.99) +
                "   konto 224 strona MA \rRóżnica = " + FormatAmountGrouped(23 - 22.99) +
                "\r\rJeżeli brak innych błędów dokument zostanie zaksięgowany ale :\r-  Zignoruj ten komunikat jeśli "
                "dane są prawidłowe\r-  Odksięguj i ponownie wczytaj aby zmienić błędne zapisy \r-  Zmień ustawienia "
                "firmy \r\rZ ustawień firmy - zakładka < Konta VAT > wynika :\rVAT należny (SPRZEDAŻ) = 224");
}

// The number's suffix decides what a payable is compared with. The register holds net 1000 and
// gross 1230, so 1000 is right for WNT, while the same 1000 under ZAV is a mismatch.
TEST_F(DocumentBooks, PurchaseComparedWithGrossOrNetBySuffix) {
  y.setAccount("223-01", 0, 0);
  y.setAccount("224-01", 0, 0);
  const auto addPurchase = [&](const std::string& dowod, std::vector<double> payables) {
    y.addHeader({{"DOWOD", dowod},
                 {"DATAD", "2019-06-10"},
                 {"DZTYP", "2"},
                 {"D1NETTO22", 1000.0},
                 {"D1VAT22", 230.0},
                 {"DSYMBOLKL", "BETA"},
                 {"DFAKTZ", "12/2019"}});
    // The cost line takes what remains after the VAT, so the document balances: payables of 1000
    // stand against 230 + 770, and 100 + 1230 against 230 + 1100.
    double sum = 0;
    for (double p : payables) {
      y.addLine(dowod, "", "201-DOMYSLNY", p);
      sum += p;
    }
    y.addLine(dowod, "223-01", "", 230.0);
    y.addLine(dowod, "401-01", "", sum - 230.0);
  };
  addPurchase("20-06-00001-WNT", {1000.0});         // a purchase made from a sale: the net
  addPurchase("20-06-00002-ZAV", {1000.0});         // a plain purchase: the gross
  addPurchase("20-06-00003-ZAV", {100.0, 1230.0});  // the last posting compared is shown
  y.applyAll();
  openAndClose("20-06-00001-WNT");
  EXPECT_EQ(header("20-06-00001-WNT", "KSIEG, KSIEGN"), "+|1");
  EXPECT_TRUE(notices.empty());
  openAndClose("20-06-00002-ZAV");
  EXPECT_EQ(header("20-06-00002-ZAV", "KSIEG, KSIEGN"), "?|0");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].text.find("-Brutto = " + FormatAmountGrouped(1230) + "\r-Dekret = " + FormatAmountGrouped(1000)),
            std::string::npos);
  openAndClose("20-06-00003-ZAV");
  // Each payable is compared by itself, not their sum. The 100 alone is enough for "?", although
  // the 1230 after it equals the gross.
  EXPECT_EQ(header("20-06-00003-ZAV", "KSIEG, KSIEGN"), "?|0");
  // Two postings were compared, yet there is one message for the document, not one for each
  // posting.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].text.find("-Dekret = " + FormatAmountGrouped(1230) + "\r"), std::string::npos);
}

// WN has 0.10 and 0.20 on separate lines and MA has 0.30, so the sums agree only when they are
// built in cents. The header starts with dates in DATAR and DATAZ to show that the close of this
// group 80 document empties them.
TEST_F(DocumentBooks, CentsAddUpAndTheHeaderFieldsFollow) {
  y.addHeader({{"DOWOD", "80-06-00001-NOR"},
               {"DATAD", "2019-06-10"},
               {"DATAR", "2019-06-10"},
               {"DATAZ", "2019-06-20"},
               {"DSYMBOLKL", "X"}});
  y.addLine("80-06-00001-NOR", "401-01", "", 0.10);
  y.addLine("80-06-00001-NOR", "402-03", "", 0.20);
  y.addLine("80-06-00001-NOR", "", "201-DOMYSLNY", 0.30);
  y.applyAll();
  qj.OperatorSymbol = "01";
  const CloseResult r = openAndClose("80-06-00001-NOR");
  EXPECT_TRUE(r.totals.balanced);
  // DYSP receives the operator's symbol, and register amounts the header was created without are
  // stored as 0.0, not NULL.
  EXPECT_EQ(header("80-06-00001-NOR", "KSIEG, KSIEGN, DYSP, DATAR, DATAZ, D1NETTO07, D1VAT03"),
            "+|1|01|NULL|NULL|0.0|0.0");
  // The double 0.30, not 0.1 + 0.2.
  EXPECT_EQ(header("80-06-00001-NOR", "SUMAD = 0.3, SUMAD = 0.1 + 0.2"), "1|0");
  // The line numbers follow the order in which the lines were added, and each line takes the
  // header's date.
  EXPECT_EQ(y.storedRows("Notyqj.db", "SELECT LP, DATA FROM Notyqj WHERE DOWOD = '80-06-00001-NOR' ORDER BY IDNOTY"),
            (std::vector<std::string>{"1|2019-06-10", "2|2019-06-10", "3|2019-06-10"}));
}

// DZOPZWN starts with 7.0, which does not belong to type 2. The close must zero the fields the
// type does not use as well as fill its own: net 1000 less 100 and 50 gives 850, with VAT 195.5.
TEST_F(DocumentBooks, PurchaseBreakdownWrittenAtTheClose) {
  y.addHeader({{"DOWOD", "20-06-00001-ZAV"},
               {"DATAD", "2019-06-10"},
               {"DZTYP", "2"},
               {"D1NETTO22", 850.0},
               {"D1NETTO00", 100.0},
               {"D1NETTOZW", 50.0},
               {"D1VAT22", 195.5},
               {"DZOPZWN", 7.0}});
  y.addLine("20-06-00001-ZAV", "401-01", "201-DOMYSLNY", 1195.5);
  y.applyAll();
  // With this code the gross is not compared, as in the sale cases, so the register check plays no
  // part in the result.
  qj.VatPayerCode = "1";
  openAndClose("20-06-00001-ZAV");
  EXPECT_EQ(header("20-06-00001-ZAV", "DZWYLOPN, DZWYLOPV, DZOPZWN, DZOPZWV, DZWYLZW, DZZAKZWOL"),
            "850.0|195.5|0.0|0.0|0.0|0.0");
}

// The first document's contractor exists, the second's (NIEMA) is not in the register. A purchase
// writes the template number into TYPTRANZ and its date into OSTDATA and leaves TYPTRANS alone.
TEST_F(DocumentBooks, ContractorRowOfTheDocumentsOwnContractorOnly) {
  y.addContractor("ALFA", 3, 4);
  y.addContractor("BETA", 5, 6);
  y.addHeader({{"DOWOD", "20-06-00001-ZAV"}, {"DATAD", "2019-06-10"}, {"DZTYP", "2"}, {"DSYMBOLKL", "ALFA"}});
  y.addLine("20-06-00001-ZAV", "401-01", "201-DOMYSLNY", 10.0);
  y.addHeader({{"DOWOD", "20-06-00002-ZAV"}, {"DATAD", "2019-06-11"}, {"DZTYP", "2"}, {"DSYMBOLKL", "NIEMA"}});
  y.addLine("20-06-00002-ZAV", "401-01", "201-DOMYSLNY", 10.0);
  y.applyAll();
  qj.TemplateNo = 9;
  // The close must look the contractor up by symbol and not write to the current row, or BETA
  // would be changed instead of ALFA.
  y.dm().cdsKlienciT.locate("SYMBOLKL", db::Value("BETA"));  // the register stands on another row
  openAndClose("20-06-00001-ZAV");
  openAndClose("20-06-00002-ZAV");
  // ALFA goes from 3|4 to 3|9. Its date stays at the first document's 2019-06-10, which shows that
  // the second one, dated 06-11, did not write to the row left current.
  EXPECT_EQ(y.storedRows("Klienciqj.db",
                         "SELECT SYMBOLKL, TYPTRANS, TYPTRANZ, OSTDATA FROM Klienciqj "
                         "WHERE SYMBOLKL IN ('ALFA', 'BETA') ORDER BY SYMBOLKL"),
            (std::vector<std::string>{"ALFA|3|9|2019-06-10", "BETA|5|6|NULL"}));
}

TEST_F(DocumentBooks, ALineOfAnotherDocumentLeavesTheHeaderAsItWas) {
  y.setAccount("401-01", 100, 0);
  y.addHeader({{"DOWOD", "80-06-00001-NOR"}, {"DATAD", "2019-06-10"}, {"KSIEG", "-"}});
  y.addLine("80-06-00001-NOR", "401-01", "201-DOMYSLNY", 10.0);
  y.addHeader({{"DOWOD", "80-06-00002-NOR"}, {"DATAD", "2019-06-11"}});
  y.addLine("80-06-00002-NOR", "401-01", "201-DOMYSLNY", 5.0);
  y.applyAll();
  y.select("80-06-00001-NOR");
  TakeOffDocumentLines(y.dm().cdsNotyT, y.dm().cdsKontaT, qj.DocNumber, qj.DocDate, sink());
  // The lines the close walks hold a line of the other document.
  y.dm().cdsNotyT.setMasterSource(nullptr, "");
  y.dm().cdsNotyT.setFilter("[DOWOD] = '80-06*'");
  y.dm().cdsNotyT.setFiltered(true);
  notices.clear();
  DocumentData d = data();
  const CloseResult r = CloseEditableDocument(d, state, context(), sink());
  // One foreign line is enough to refuse the close: the header is not written and the state
  // records the refusal, while the document's own lines still return to the balances.
  EXPECT_FALSE(r.headerWritten);
  EXPECT_TRUE(state.CloseRefused);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0],
            (Notice{Notice::Kind::Information, "Uwaga !", "Nadmiarowy zapis dla dowodu  : \r80-06-00002-NOR"}));
  TDM& m = y.dm();
  WriteDocumentWhole(y.yearFolder(), m.cdsNotyRejT, m.cdsNotyT, {&m.cdsKontaT});
  EXPECT_EQ(header("80-06-00001-NOR", "KSIEG, KSIEGN"), "-|0");
  // The opening took 10.00 off and the close put it back. The foreign line's 5.00 was not taken
  // off, so adding it would have left 105.00.
  EXPECT_EQ(y.balance("401-01"), "100.0|0.0");  // the document's own line is back
}

TEST_F(DocumentBooks, DescriptionWordsOfAChangedTextGoToThePhrases) {
  // The folder and the provider have to be set before the dataset is opened, since opening reads
  // through them.
  SetTableFolder(y.dm().DopisekT, y.yearFolder());
  phrases.setProvider(y.dm().DopisekT);
  phrases.open();
  // The new text comes first and the old one second; when they are equal, no phrase is touched.
  AddDescriptionWords(phrases, "ZAKUP PALIWA DO SAMOCHODU", "ZAKUP PALIWA DO SAMOCHODU");  // unchanged
  EXPECT_EQ(phrases.changeCount(), 0);
  AddDescriptionWords(phrases, "ZAKUP PALIWA DO SAMOCHODU, FAKTURA", "");
  std::vector<std::string> added;
  for (int r = 0; r < phrases.rowCount(); ++r) added.push_back(phrases.value(r, 0).asString());
  // Words are split at blanks and commas, so "SAMOCHODU," is stored without its comma. Six
  // characters are enough for a word to be added.
  EXPECT_NE(std::find(added.begin(), added.end(), "PALIWA"), added.end());
  EXPECT_NE(std::find(added.begin(), added.end(), "SAMOCHODU"), added.end());
  EXPECT_NE(std::find(added.begin(), added.end(), "FAKTURA"), added.end());
  EXPECT_EQ(std::find(added.begin(), added.end(), "ZAKUP"), added.end());  // five characters: not added
}

// Sales keep DSTRANSPOZ, with "000" for an empty one, and lose DZTYP; purchases lose DSTRANSPOZ
// and keep DZTYP. In these cases an empty DZTYP becomes 2 at ratio 100 and 1 at ratio 75, while a
// "3" already there stays. The opening balance loses both, the bank document keeps both, and
// TRANSR goes from 2010 to 0 in all of them.
TEST_F(DocumentBooks, EditCommandDefaultsByGroup) {
  struct Case {
    const char* dowod;
    const char* type;   // DSTRANSPOZ before
    const char* ztype;  // DZTYP before
    double ratio;
    const char* after;  // DSTRANSPOZ|DZTYP|TRANSR
  };
  const Case cases[] = {
      {"00-00-00000-BO", "000", "2", 100, "NULL|NULL|0"}, {"10-06-00001-SPV", "", "2", 100, "000|NULL|0"},
      {"70-06-00001-NSP", "WNT", "", 100, "WNT|NULL|0"},  {"20-06-00001-ZAV", "000", "", 100, "NULL|2|0"},
      {"22-06-00001-ZVP", "", "", 100, "NULL|2|0"},       {"26-06-00001-ZSP", "", "", 75, "NULL|1|0"},
      {"23-06-00001-ZVW", "", "3", 75, "NULL|3|0"},       {"27-06-00001-ZSW", "", "", 75, "NULL|1|0"},
      {"30-06-00001-BNK", "000", "2", 100, "000|2|0"},
  };
  db::Dataset& h = y.dm().cdsNotyRejT;
  for (const Case& c : cases) {
    if (h.locate("DOWOD", db::Value(c.dowod))) {  // the opening balance the year set-up made
      h.edit();
      h.setField("DSTRANSPOZ", c.type);
      h.setField("DZTYP", c.ztype);
      h.setField("TRANSR", 2010);
      h.post();
      continue;
    }
    y.addHeader(
        {{"DOWOD", c.dowod}, {"DATAD", "2019-06-10"}, {"DSTRANSPOZ", c.type}, {"DZTYP", c.ztype}, {"TRANSR", 2010}});
  }
  y.applyAll();
  for (const Case& c : cases) {
    y.select(c.dowod);
    // Runs after the selection because the group is taken from qj, which has to belong to this
    // document by then.
    PrepareHeaderForEdit(y.dm().cdsNotyRejT, y.dm().cdsFakt_kontrahT, qj.DocGroup, true, c.dowod, "2019-06-10",
                         c.ratio);
  }
  y.applyAll();
  for (const Case& c : cases) EXPECT_EQ(header(c.dowod, "DSTRANSPOZ, DZTYP, TRANSR"), c.after) << c.dowod;
  // The invoice rows of the sales and purchases, once each.
  y.select("10-06-00001-SPV");
  // Prepares the same sale a second time; its invoice row already exists and must not be added
  // again.
  PrepareHeaderForEdit(y.dm().cdsNotyRejT, y.dm().cdsFakt_kontrahT, 10, true, "10-06-00001-SPV", "2019-06-10", 100);
  y.applyAll();
  // Seven rows for nine documents: the opening balance and the bank document get none.
  EXPECT_EQ(y.storedRows("Fakt_kontrahn.db", "SELECT Dowod, DataD FROM Fakt_kontrahn ORDER BY Dowod"),
            (std::vector<std::string>{"10-06-00001-SPV|2019-06-10", "20-06-00001-ZAV|2019-06-10",
                                      "22-06-00001-ZVP|2019-06-10", "23-06-00001-ZVW|2019-06-10",
                                      "26-06-00001-ZSP|2019-06-10", "27-06-00001-ZSW|2019-06-10",
                                      "70-06-00001-NSP|2019-06-10"}));
}

}  // namespace

// A balanced document with lines that need an account - the synthetic 130- and 201-, which the chart has
// analytic accounts under, and a line with an amount and no account at all - is saved unposted, and the close
// says which lines; the write takes it as it stands. Once the lines carry posting accounts it is posted.
TEST_F(DocumentBooks, LinesWithoutAPostingAccountLeaveTheDocumentUnpostedAndAreNamed) {
  // Each line has the same amount on both sides, so the totals agree and only the accounts can
  // hold the posting back.
  const std::string bank = "30-06-00001-BA";
  y.addHeader({{"DOWOD", bank}, {"DATAD", "2019-06-28"}, {"TEKST", "WYCIĄG"}});
  y.addLine(bank, "130-", "200-DOMYSLNY", 100.00);
  y.addLine(bank, "201-", "130-01", 12.50);
  y.addLine(bank, "", "", 5.00);
  y.applyAll();
  const CloseResult r = openAndClose(bank);
  EXPECT_TRUE(r.totals.balanced);
  EXPECT_EQ(r.status, (PostingStatus{"-", 0}));
  // SUMAD is 100.00 + 12.50; the 5.00 without an account counts on neither side.
  EXPECT_EQ(header(bank, "KSIEG, KSIEGN, SUMAD"), "-|0|112.5");
  ASSERT_FALSE(notices.empty());
  // Only the last message is compared, because the opening may have reported something before it.
  // The LP numbers in the text are those the opening gave the lines.
  EXPECT_EQ(
      notices.back(),
      (Notice{Notice::Kind::Warning, "UWAGA !",
              "        D A N E     N I E P O P R A W N E \r\r-Zapisy bez konta księgowego (konta analitycznego z "
              "planu kont) :\r- LP 1: konto WN 130- (konto syntetyczne - ma konta analityczne)\r- LP 2: konto WN "
              "201- (konto syntetyczne - ma konta analityczne)\r- LP 3: brak konta WN i MA\rDokument nie zostanie "
              "zaksięgowany.\r\rPonownie wczytaj dokument i wybierz dla tych zapisów konto analityczne z planu "
              "kont."}));

  // Mended: every line on a posting account (the empty one without its amount), the document is posted.
  TDM& m = y.dm();
  // Stops on the line with the given LP and edits it there. The LP must exist, otherwise the loop
  // runs off the end and there is no line to edit.
  const auto setLine = [&m](int lp, const char* field, const db::Value& v) {
    for (m.cdsNotyT.first(); !m.cdsNotyT.eof(); m.cdsNotyT.next())
      if (m.cdsNotyT.field("LP").asInteger() == lp) break;
    m.cdsNotyT.edit();
    m.cdsNotyT.setField(field, v);
    m.cdsNotyT.post();
  };
  setLine(1, "KONTO1", db::Value("130-01"));
  setLine(2, "KONTO1", db::Value("402-09"));
  // A line without accounts no longer blocks the posting once its amount is zero.
  setLine(3, "KWOTA", db::Value(0.0));
  m.cdsNotyT.applyUpdates(0);
  const CloseResult mended = openAndClose(bank);
  EXPECT_EQ(mended.status, (PostingStatus{"+", 1}));
  EXPECT_EQ(header(bank, "KSIEG, KSIEGN, SUMAD"), "+|1|112.5");
}

// Which accounts are posting accounts, and what an imported line's account becomes.
TEST(PostingAccountsOfAChart, AnAccountWithNothingUnderItPostsAndASyntheticOneWithOneAnalyticBecomesIt) {
  // The chart has parents with one account under them (100-, 401-01), with two (130-, 201-) and
  // with none (240-), as well as symbols without a trailing dash, so each way of resolving an
  // account has an example.
  const PostingAccounts chart({"100-", "100-01", "130-", "130-01", "130-02", "201-", "201-ABC", "201-ABCD", "240-",
                               "401-01", "401-01-01", "402-09", "700"});
  struct Case {
    const char* symbol;
    bool posting;
    AccountFault fault;
    // An account that cannot be posted to is replaced only when exactly one posting account lies
    // under it; with none or several the symbol comes back as it was, because there is no single
    // choice.
    const char* imported;
  };
  const Case cases[] = {
      {"100-01", true, AccountFault::None, "100-01"},
      {"100-", false, AccountFault::HasAnalytics, "100-01"},  // only 100-01 under it
      {"100", false, AccountFault::NotInChart, "100-01"},     // the synthetic symbol: the same
      {"130-", false, AccountFault::HasAnalytics, "130-"},    // two under it: stays
      {"201-ABC", true, AccountFault::None, "201-ABC"},       // 201-ABCD does not go on from it at a "-"
      {"201-", false, AccountFault::HasAnalytics, "201-"},
      {"240-", true, AccountFault::None, "240-"},
      {"401-01", false, AccountFault::HasAnalytics, "401-01-01"},
      {"402-09", true, AccountFault::None, "402-09"},
      {"402-", false, AccountFault::NotInChart, "402-09"},  // missing, one posting account under it
      {"999-99", false, AccountFault::NotInChart, "999-99"},
      {"700", true, AccountFault::None, "700"},  // in the chart with nothing under it
      {"", false, AccountFault::NotInChart, ""},
      {"130-01", true, AccountFault::None, "130-01"},
      {"130-01 ", true, AccountFault::None, "130-01 "},  // blanks around and letter case are not the symbol's
  };
  for (const Case& c : cases) {
    // Names the symbol in any failure below, as the three checks share one loop.
    SCOPED_TRACE(c.symbol);
    EXPECT_EQ(chart.isPosting(c.symbol), c.posting);
    // The fault must agree with isPosting: None for a posting account, otherwise the reason, which
    // separates a symbol absent from the chart from one that has analytic accounts.
    EXPECT_EQ(AccountFaultOf(chart, c.symbol), c.fault);
    // A posting symbol is returned exactly as given, so "130-01 " keeps its blank although it is
    // recognised as 130-01.
    EXPECT_EQ(ResolvedImportAccount(chart, c.symbol), c.imported);
  }
}
