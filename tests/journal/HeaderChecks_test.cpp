// The header checks of a document as tables of cases: the booking day, the VAT and payment dates by group, the
// sales and purchase types, the document without postings, the close query, the duplicate invoice pair; the
// invoice box's exit and the contractor's data on a real year.
#include "HeaderChecks.h"

#include <gtest/gtest.h>

#include "JournalYear.h"
#include "db/table.h"

namespace {

// Arguments run year, month, day, as in the ISO texts, so that the case tables below stay one
// short line a case.
text::Date d(int y, int m, int day) { return text::Date{y, m, day}; }

// ---- dates -------------------------------------------------------------------------------------------------

TEST(HeaderDates, VatDateByGroupForBookingMayOf2019) {
  // Only the booking year and month reach VatDateAccepted, not the booking day, so the first day
  // of the booking month is already accepted.
  struct Case {
    int group;
    text::Date date;
    bool accepted;
  };
  // The rows sit on both sides of each limit. For May 2019 group 10 runs from 2019-05-01 to
  // 2020-03-31, while group 14 starts at the same month but ends with 2019-12-31. Group 21 takes
  // the whole of 2019, months before the booking included. Group 27 is not held to the booking
  // year: 2020-01-15 passes.
  const Case cases[] = {
      {10, d(2019, 5, 1), true},    {10, d(2019, 4, 30), false}, {10, d(2020, 3, 31), true},
      {14, d(2020, 3, 31), false},  {10, d(2020, 4, 1), false},  {14, d(2019, 12, 31), true},
      {14, d(2019, 4, 30), false},  {21, d(2019, 1, 1), true},   {21, d(2019, 12, 31), true},
      {21, d(2018, 12, 31), false}, {21, d(2020, 1, 1), false},  {27, d(2020, 1, 15), true},
      {15, d(2021, 1, 15), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VatDateAccepted(c.group, 2019, 5, c.date), c.accepted) << c.group << " " << text::isoText(c.date);
}

TEST(HeaderDates, PaymentDateByGroup) {
  struct Case {
    int group;
    text::Date date;
    bool accepted;
  };
  // The limits are the ends of the booking year, and the group decides which end is open. Group 10
  // refuses 2018-12-31 and group 15 accepts it; group 15 refuses 2020-06-30 and group 20 accepts
  // it. The booking month plays no part, as it is not passed.
  const Case cases[] = {
      {10, d(2018, 12, 31), false}, {15, d(2018, 12, 31), true}, {15, d(2020, 6, 30), false},
      {20, d(2020, 6, 30), true},   {15, d(2019, 12, 31), true}, {20, d(2019, 1, 1), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PaymentDateAccepted(c.group, 2019, c.date), c.accepted) << c.group << " " << text::isoText(c.date);
}

TEST(HeaderDates, RefusalTextsByGroup) {
  // The whole text is compared, so the \r breaks and the order of the paragraphs count. Groups 21,
  // 14 and 10 differ only in the middle part; the opening with the typed value and the closing
  // with the booking date are shared.
  EXPECT_EQ(VatDateRefusal(21, "2018-12-31", "2019-05-10").text,
            "Błędna data : 2018-12-31 w polu : DATA ROZLICZENIA VAT\r\rDla grupy 21 - można wpisać dowolny miesiąc w "
            "ramach dnego roku.\r\rProgram zmieni datę transakcji na datę księgi : 2019-05-10");
  // The typed value goes into the message as text: "x" is no date and is quoted unchanged.
  EXPECT_EQ(VatDateRefusal(14, "x", "2019-05-10").text,
            "Błędna data : x w polu : DATA ROZLICZENIA VAT\r\rNie można wpisać roku lub miesiąca wcześniejszego niż "
            "data księgi.\r\rDla VAT-UE nie można wpisać roku innego niż data księgi.\r\rProgram zmieni datę "
            "transakcji na datę księgi : 2019-05-10");
  EXPECT_EQ(VatDateRefusal(10, "x", "2019-05-10").text,
            "Błędna data : x w polu : DATA ROZLICZENIA VAT\r\rNie można wpisać roku lub miesiąca wcześniejszego niż "
            "data księgi.\r\rJeśli data transakcji dotyczy roku następnego,\rmożliwe jest wprowadzenie daty za "
            "miesiące (styczeń .. marzec).\r\rProgram zmieni datę transakcji na datę księgi : 2019-05-10");
  EXPECT_EQ(VatDateRefusal(10, "x", "2019-05-10").caption, "UWAGA !");
  // Unlike the VAT refusal this one takes no group. The Notice is compared as a whole, so a
  // changed icon or caption fails here as well as a changed text.
  EXPECT_EQ(PaymentDateRefusal("2018-12-31", "2019-05-10"),
            (Notice{Notice::Kind::Warning, "Uwaga !",
                    "Błędna data Termin płatności : 2018-12-31\r\rProgram zmieni datę na datę księgi : 2019-05-10"}));
}

// ---- the booking day ---------------------------------------------------------------------------------------

TEST(BookingDay, DaysByMonthAndTheFirstOfTheNumbersMonthAfterARefusal) {
  // The first four fields go into BookingDayExit and the rest is what it must return: the refusal,
  // the booking date, and the day and month texts for the boxes.
  struct Case {
    const char* docDate;
    const char* month;
    const char* day;
    const char* number;
    bool refused;
    const char* date;
    const char* dayShown;
    const char* monthShown;
  };
  // A refused day falls back to the first of the month: 29 February is no day of 2019, so the date
  // becomes 2019-02-01 and the day box "01", while 2020 is a leap year and keeps the 29th. The
  // opening balance ignores the typed 15 and stays on 2019-01-01 without a refusal.
  const Case cases[] = {
      {"2019-02-10", "02", "29", "10-02-00001-SPV", true, "2019-02-01", "01", "02"},
      {"2020-02-10", "02", "29", "10-02-00001-SPV", false, "2020-02-29", "29", "02"},
      {"2019-04-10", "04", "31", "20-04-00001-ZAV", true, "2019-04-01", "01", "04"},
      {"2019-04-10", "04", "00", "20-04-00001-ZAV", true, "2019-04-01", "01", "04"},
      {"2019-04-10", "04", "30", "20-04-00001-ZAV", false, "2019-04-30", "30", "04"},
      {"2019-04-10", "04", "  ", "20-04-00001-ZAV", false, "2019-04-10", "10", "04"},  // empty: DocDate's day
      {"2019-04-10", "04", "3 ", "20-04-00001-ZAV", false, "2019-04-01", "01", "04"},  // blank second digit
      {"2019-01-01", "01", "15", "00-00-00000-BO", false, "2019-01-01", "01", "01"},   // opening balance
      {"2019-12-10", "12", "31", "80-12-00001-NOR", false, "2019-12-31", "31", "12"},
  };
  for (const Case& c : cases) {
    const BookingDayResult r = BookingDayExit(c.docDate, c.month, c.day, c.number);
    EXPECT_EQ(r.refused, c.refused) << c.docDate << " day " << c.day;
    EXPECT_EQ(r.date, c.date) << c.docDate << " day " << c.day;
    EXPECT_EQ(r.dayText, c.dayShown) << c.docDate << " day " << c.day;
    EXPECT_EQ(r.monthText, c.monthShown) << c.docDate << " day " << c.day;
    // The notice comes exactly with a refusal. A day such as "3 " is replaced by the first of the
    // month silently, with neither.
    EXPECT_EQ(r.notice.has_value(), c.refused);
  }
  // The notice is optional and is dereferenced without a test, so this needs a day that is
  // refused, here 31 April. The space at the end of the text is part of the comparison.
  EXPECT_EQ(*BookingDayExit("2019-04-10", "04", "31", "20-04-00001-ZAV").notice,
            (Notice{Notice::Kind::Warning, "Uwaga BŁĄD !", "Błędna data. "}));
}

// ---- the whole header --------------------------------------------------------------------------------------

// An editable sale of group 10 in May 2019 with everything in order: one line with accounts.
HeaderValues sale(int group = 10, const std::string& type = "000") {
  // The flags for blank VAT and payment boxes are left at their defaults. A test that gives a date
  // must also set vatBlank or paymentBlank to false, as the tests below do, or the box still
  // counts as empty.
  HeaderValues v;
  v.group = group;
  // The group is written without padding: sale(0) gets "0-05-00001-SPV", not "00-05-00001-SPV".
  v.docNumber = std::to_string(group) + "-05-00001-SPV";
  v.docDate = "2019-05-10";
  v.bookingYear = 2019;
  v.dayText = "10";
  v.contractor = "ALFA";
  v.invoiceNo = "FV 1/2019";
  v.salesType = type;
  // "0" stands for no purchase type. It is refused on a purchase but brings no message on a sale.
  v.purchaseType = "0";
  // Together these two make a document with postings. Tests of a document without postings clear
  // lineHasAccount and leave the line number at 1.
  v.lastLineNo = 1;
  v.lineHasAccount = true;
  return v;
}

// Built on the sale so that the dates, contractor, invoice number and the one line with an account
// stay in order. Only the type and the VAT total are left to the test, the latter for the rule of
// type 7.
HeaderValues purchase(const std::string& type, double sumVat = 0) {
  HeaderValues v = sale(20);
  v.docNumber = "20-05-00001-ZAV";
  v.salesType = "";
  v.purchaseType = type;
  v.sumVat = sumVat;
  return v;
}

// Passes an empty lookup for the duplicate invoice, so no test going through here can get that
// warning. A correct sale() does reach the lookup step, so CheckDocumentHeader must cope with an
// empty one.
HeaderCheckResult check(const HeaderValues& v) { return CheckDocumentHeader(v, {}); }

// The caption and the first line of each message.
std::vector<std::string> captions(const HeaderCheckResult& r) {
  // A text without \r is taken whole, since find then gives npos. A document without postings
  // comes out as "UWAGA !|Brak zapisów księgowych.", which is the form the tables below expect.
  std::vector<std::string> out;
  for (const HeaderMessage& m : r.messages)
    out.push_back(m.notice.caption + "|" + m.notice.text.substr(0, m.notice.text.find('\r')));
  return out;
}

TEST(HeaderChecks, ADocumentInOrderPassesAndTakesItsDates) {
  HeaderValues v = sale();
  // June is a later month than the booking in May, so the result shows that an accepted date is
  // kept and not replaced by the booking date.
  v.vatBlank = false;
  v.vatDate = d(2019, 6, 3);
  const HeaderCheckResult r = check(v);
  EXPECT_FALSE(r.refused);
  EXPECT_FALSE(r.incomplete);
  EXPECT_TRUE(r.messages.empty());
  EXPECT_EQ(r.vatDate, "2019-06-03");
  EXPECT_EQ(r.paymentDate, "2019-05-10");  // the empty payment box takes DocDate
  // Documents without register dates take none.
  HeaderValues bank = sale(30);
  EXPECT_EQ(check(bank).vatDate, "");
}

TEST(HeaderChecks, AMissingBookingDayEndsTheCheck) {
  // A day with a blank second digit counts as not entered here, while BookingDayExit turns such a
  // day into the first of the month without a word.
  for (const char* day : {"  ", "1 "}) {
    HeaderValues v = sale();
    v.dayText = day;
    v.salesType = "";  // would be refused too, were the check to go on
    const HeaderCheckResult r = check(v);
    EXPECT_TRUE(r.refused);
    // Exactly one message proves that the check stopped: the emptied sales type would have added
    // its own. The assertion also guards the indexing that follows.
    ASSERT_EQ(r.messages.size(), 1u) << day;
    EXPECT_EQ(r.messages[0], (HeaderMessage{{Notice::Kind::Warning, "Uwaga BŁĄD !",
                                             "Brak pola lub błędnie wprowadzone : DZIEŃ KSIĘGOWANIA DOWODU."},
                                            HeaderBox::BookingDay}));
    // The day box is given a usable value even though the check ended with a refusal.
    EXPECT_EQ(r.dayText, "01");
  }
}

TEST(HeaderChecks, RefusedDatesAreResetToTheBookingDate) {
  // Group 14 is what makes the VAT date wrong: 2020-03-31 would pass for group 10, but group 14
  // must stay within the booking year.
  HeaderValues v = sale(14, "WDT");
  v.vatBlank = false;
  v.vatDate = d(2020, 3, 31);
  // The typed text travels beside the parsed date because the refusal quotes what stood in the
  // box.
  v.vatTyped = "2020-03-31";
  v.paymentBlank = false;
  v.paymentDate = d(2018, 12, 31);
  v.paymentTyped = "2018-12-31";
  const HeaderCheckResult r = check(v);
  EXPECT_TRUE(r.refused);
  EXPECT_TRUE(r.vatReset);
  EXPECT_TRUE(r.paymentReset);
  EXPECT_EQ(r.vatDate, "2019-05-10");
  EXPECT_EQ(r.paymentDate, "2019-05-10");
  // A refused VAT date does not end the check as a missing booking day does: the payment date is
  // still examined, and its message comes second.
  ASSERT_EQ(r.messages.size(), 2u);
  EXPECT_EQ(r.messages[0].focus, HeaderBox::VatDate);
  EXPECT_EQ(r.messages[0].notice, VatDateRefusal(14, "2020-03-31", "2019-05-10"));
  EXPECT_EQ(r.messages[1].focus, HeaderBox::PaymentDate);
  // A box holding no real day is refused and reset like a date out of range, but said to be wrong, not early.
  for (const char* typed : {"2019-02-30", "2019-13-01"}) {
    HeaderValues bad = sale();
    bad.vatBlank = false;
    bad.vatTyped = typed;
    bad.vatDate = text::parseIso(typed);
    const HeaderCheckResult refused = check(bad);
    EXPECT_TRUE(refused.vatReset) << typed;
    // Only the first message is looked at, so the list must not be empty before it is indexed.
    ASSERT_FALSE(refused.messages.empty()) << typed;
    EXPECT_EQ(refused.messages[0].notice, VatDateNoDayRefusal(typed, "2019-05-10")) << typed;
    EXPECT_EQ(refused.messages[0].notice.text.find("wcześniejszego"), std::string::npos) << typed;
  }
}

TEST(HeaderChecks, TheDuplicateInvoiceWarnsWithoutRefusingAndAnEmptyNumberIsNeverAPair) {
  int lookups = 0;
  // Stands in for the search among stored invoices and counts its calls, so the test can tell a
  // lookup that found nothing from one that was not made. The row it returns supplies the document
  // number and date quoted in the warning.
  auto other = [&lookups](const std::string& contractor, const std::string& number) -> std::optional<InvoiceRow> {
    ++lookups;
    if (contractor == "ALFA" && number == "FV 1/2019") return InvoiceRow{"10-04-00007-SPV", "2019-04-02"};
    return std::nullopt;
  };
  HeaderCheckResult r = CheckDocumentHeader(sale(), other);
  EXPECT_FALSE(r.refused);
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0].notice.text,
            "Podany symbol faktury dla kontrahenta <ALFA> już istnieje.\rSprawdź dowód : 10-04-00007-SPV\rZ dnia: "
            "2019-04-02\rWprowadź inny symbol faktury lub zapisz ponownie.");
  HeaderValues v = sale();
  v.invoiceNo.clear();
  EXPECT_TRUE(CheckDocumentHeader(v, other).messages.empty());
  // Still the one call made for the first sale: an empty number is not even looked up, so two
  // documents without a number cannot be taken for a pair.
  EXPECT_EQ(lookups, 1);
  // Not looked up after a refusal.
  v = sale();
  // The date lies before the booking month and is refused. That is the single message expected,
  // and the counter must stay at 1.
  v.vatBlank = false;
  v.vatDate = d(2018, 1, 1);
  EXPECT_EQ(CheckDocumentHeader(v, other).messages.size(), 1u);
  EXPECT_EQ(lookups, 1);
}

TEST(HeaderChecks, SalesTypes) {
  // total and lines go to docTotal and lastLineNo; lineAccount tells whether the line carries an
  // account. An empty messages list means that the header passes.
  struct Case {
    int group;
    const char* type;
    double total;
    int lines;
    bool lineAccount;
    std::vector<std::string> messages;
  };
  // Caption and first line as captions() joins them; the rest of the notice is not compared in
  // this test.
  const std::string noPostings = "UWAGA !|Dla typu sprzedaży = WNT";
  const Case cases[] = {
      {10, "WNT", 0, 1, false, {}},              // one empty line passes (its postings are the purchase's)
      {10, "WNT", 0, 2, true, {noPostings}},     // a second line
      {10, "WNT", 12.5, 1, true, {noPostings}},  // a total
      {13, "WNT", 0, 1, true, {"UWAGA !|Wybrano typ sprzedaży = WNT"}},  // the SOOT/SOOU rule instead
      {13, "SOOU", 0, 1, true, {}},
      {10, "SOOT", 0, 1, true, {"UWAGA !|Wybrano typ sprzedaży = SOOT"}},
      {11, "", 0, 1, true, {"UWAGA !|Brak pola: TYP TRANSAKCJI POZOSTAŁYCH."}},
      {10, "000", 0, 1, false, {"UWAGA !|Brak zapisów księgowych."}},  // a plain sale without postings
  };
  for (const Case& c : cases) {
    HeaderValues v = sale(c.group, c.type);
    v.docTotal = c.total;
    v.lastLineNo = c.lines;
    v.lineHasAccount = c.lineAccount;
    const HeaderCheckResult r = check(v);
    EXPECT_EQ(captions(r), c.messages) << c.group << " " << c.type;
    // The expected refusal is derived from the message. "Brak pola: ..." for group 11 refuses,
    // whereas "Brak zapisów księgowych." for the plain sale only marks the document, so refused
    // must stay false there.
    const bool refuses = !c.messages.empty() && c.messages[0].find("Brak zapisów") == std::string::npos;
    EXPECT_EQ(r.refused, refuses) << c.group << " " << c.type;
    // The refusals must put the focus on the sales type box. The message about absent postings
    // does not concern that box and is left out.
    for (const HeaderMessage& m : r.messages)
      if (m.notice.text.find("Brak zapisów") == std::string::npos) {
        EXPECT_EQ(m.focus, HeaderBox::SalesType);
      }
  }
}

TEST(HeaderChecks, ALinkedSaleIsStoredForItsPurchaseWhenNew) {
  HeaderValues v = sale(10, "WNT");
  // A WNT sale of group 10 with one empty line and a zero total passes, so the check gets through
  // to the linked sale.
  v.lineHasAccount = false;
  v.text = "TOWAR Z UE";
  v.sumAd = 0;
  v.sumNet = 1000;
  v.sumVat = 230;
  v.vatBlank = false;
  v.vatDate = d(2019, 5, 20);
  // The same values without newDocument give no linked sale; the flag set below is the only
  // difference between the two checks.
  EXPECT_FALSE(check(v).sale.has_value());
  v.newDocument = true;
  const HeaderCheckResult r = check(v);
  ASSERT_TRUE(r.sale.has_value());
  EXPECT_EQ(r.sale->LinkedDocNumber, "10-05-00001-SPV");
  EXPECT_EQ(r.sale->SaleTransactionType, "WNT");
  EXPECT_EQ(r.sale->SaleInvoiceNo, "FV 1/2019");
  EXPECT_EQ(r.sale->SaleText, "TOWAR Z UE");
  EXPECT_EQ(r.sale->SaleVatDate, "2019-05-20");
  // The payment box was left empty, so the linked sale carries the booking date here, while its
  // VAT date is the one entered.
  EXPECT_EQ(r.sale->SalePaymentDate, "2019-05-10");
  EXPECT_EQ(r.sale->DocContractorSymbol, "ALFA");
  EXPECT_EQ(r.sale->SaleNet, 1000);
  EXPECT_EQ(r.sale->SaleVat, 230);
}

TEST(HeaderChecks, PurchaseTypes) {
  // Type 7: a VAT total of 0.001 passes, 0.01 is refused with the information icon on the first VAT box.
  EXPECT_FALSE(check(purchase("7", 0.001)).refused);
  // 0.001 and 0.01 enclose the tolerance: a rounding remainder of the summed VAT must not refuse
  // the document, but a hundredth must.
  const HeaderCheckResult seven = check(purchase("7", 0.01));
  EXPECT_TRUE(seven.refused);
  ASSERT_EQ(seven.messages.size(), 1u);
  EXPECT_EQ(seven.messages[0],
            (HeaderMessage{{Notice::Kind::Information, "Informacja !",
                            "Dla typu zakupu = 7 suma VAT NIE MOŻE być wartością DODATNIĄ.\r- Zmień typ zakupu lub "
                            "wprowadź ujemną kwotę VAT"},
                           HeaderBox::FirstVat}));
  // An empty type: its refusal only, no further purchase check nor the no-postings message.
  for (const char* type : {"", "0"}) {
    HeaderValues v = purchase(type);
    // The line without an account would mark the document incomplete if the check went on. That
    // incomplete stays false shows that an absent type ends the purchase checks.
    v.lineHasAccount = false;
    const HeaderCheckResult r = check(v);
    EXPECT_TRUE(r.refused);
    EXPECT_FALSE(r.incomplete);
    EXPECT_EQ(captions(r), std::vector<std::string>{"UWAGA !|Brak pola: W TYM ZAKUPY."}) << type;
  }
  // Above 4 with postings refused; with one empty line not, and without the no-postings message.
  HeaderValues five = purchase("5");
  five.docTotal = 10;
  EXPECT_EQ(captions(check(five)), std::vector<std::string>{"UWAGA !|Dla typu zakupów = 5"});
  // Both must go for the document to count as empty: the total back to zero and the account off
  // the line.
  five.docTotal = 0;
  five.lineHasAccount = false;
  EXPECT_TRUE(check(five).messages.empty());
  // The same empty line under type 1 does mark the document incomplete; the exemption belongs to
  // the types above 4.
  HeaderValues one = purchase("1");
  one.lineHasAccount = false;
  EXPECT_TRUE(check(one).incomplete);
}

TEST(HeaderChecks, NoPostingsMarksTheDocumentIncompleteWithoutRefusing) {
  HeaderValues bank = sale(30);
  bank.lineHasAccount = false;
  const HeaderCheckResult r = check(bank);
  EXPECT_TRUE(r.incomplete);
  EXPECT_FALSE(r.refused);
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0].notice.text,
            "Brak zapisów księgowych.\rDokument nie zostanie zaksięgowany.\r\rPonownie wczytaj aby uzupełnić "
            "brakujące zapisy \rlub usuń z listy dokumentów.");
  // Group 0, the opening balance, is exempt: the same empty line brings neither the mark nor the
  // message.
  HeaderValues opening = sale(0);
  opening.lineHasAccount = false;
  EXPECT_FALSE(check(opening).incomplete);
  EXPECT_TRUE(check(opening).messages.empty());
  // lineHasAccount is still false in this copy, yet a second line is enough: the rule concerns
  // only a document whose last line number is 1.
  HeaderValues twoLines = bank;
  twoLines.lastLineNo = 2;
  EXPECT_FALSE(check(twoLines).incomplete);
}

// enabled is the state of the invoice box. The mark and the warning are expected separately,
// because a zero total gives the first without the second.
TEST(HeaderChecks, TheCloseQueryMarksAMissingInvoiceOrContractor) {
  struct Case {
    int group;
    bool enabled;
    const char* contractor;
    const char* invoice;
    double total;
    bool incomplete;
    const char* text;  // nullptr: no warning
  };
  // When both fields are empty, as for group 70, the warning names the invoice before the
  // contractor. Groups 30 and 24 require neither, so their empty fields pass even with a total of
  // 100.
  const Case cases[] = {
      {10, true, "ALFA", "FV 1", 100, false, nullptr},
      {10, true, "", "FV 1", 100, true,
       "Uzupełnij wymagane dane dla pola: \rKontrahent\r\rDokument nie zostanie zaksięgowany."},
      {20, true, "ALFA", "", 100, true,
       "Uzupełnij wymagane dane dla pola: \rFaktura\r\rDokument nie zostanie zaksięgowany."},
      {70, true, "", "", 5, true,
       "Uzupełnij wymagane dane dla pola: \rFaktura\rKontrahent\r\rDokument nie zostanie zaksięgowany."},
      {10, true, "", "", 0, true, nullptr},      // marked, no warning for a zero total
      {10, false, "", "", 100, false, nullptr},  // the invoice box disabled
      {30, true, "", "", 100, false, nullptr},
      {24, true, "", "", 100, false, nullptr},
  };
  for (const Case& c : cases) {
    const CloseQueryResult r = CheckRequiredHeaderData(c.group, c.enabled, c.contractor, c.invoice, c.total);
    EXPECT_EQ(r.incomplete, c.incomplete) << c.group << " " << c.contractor << "/" << c.invoice;
    EXPECT_EQ(r.notice.has_value(), c.text != nullptr) << c.group;
    // The expectation above does not stop the test on a mismatch, so both sides are checked before
    // either is dereferenced.
    if (r.notice && c.text) {
      EXPECT_EQ(r.notice->caption, "Uwaga !!! ");
      EXPECT_EQ(r.notice->text, c.text);
    }
  }
}

// ---- the contractor's address ------------------------------------------------------------------------------

TEST(ContractorAddress, ThePostOfficeDroppedWhenItIsTheTownAndTheFlatAfterASlash) {
  // The arguments are postcode, post office, town, street, house and flat. Dropping the post
  // office leaves its separator, hence two spaces after 00-950, and an empty flat leaves the space
  // after the house number.
  EXPECT_EQ(ContractorAddress("00-950", "WARSZAWA", "WARSZAWA", "MARSZAŁKOWSKA", "12", ""),
            "00-950  WARSZAWA MARSZAŁKOWSKA 12 ");
  EXPECT_EQ(ContractorAddress("05-500", "PIASECZNO", "JÓZEFOSŁAW", "LEŚNA", "3", "7"),
            "05-500 PIASECZNO JÓZEFOSŁAW LEŚNA 3 /7");
}

// ---- on a real year ----------------------------------------------------------------------------------------

class HeaderOnYear : public testing::Test {
 protected:
  JournalYear y;
};

TEST_F(HeaderOnYear, TheInvoiceExitRefusesAnEmptyNumberAndAnotherDocumentsPairAndWritesItsOwnRow) {
  db::Dataset& inv = y.dm().cdsFakt_kontrahT;
  // Two rows: another document that already holds the pair, and the row of the document under test
  // with its contractor and number still empty.
  for (const auto& [dowod, symbol, number] :
       {std::tuple{"10-04-00007-SPV", "ALFA", "FV 1/2019"}, std::tuple{"10-05-00001-SPV", "", ""}}) {
    inv.append();
    inv.setField("Dowod", dowod);
    inv.setField("DataD", "2019-04-02");
    inv.setField("Symbolkl", symbol);
    inv.setField("Faktura", number);
    inv.post();
  }
  y.applyAll();

  // An empty number is refused before anything is stored, so the document's row keeps its old
  // content.
  InvoiceExitResult r = InvoiceNumberExit(inv, "ALFA", "", "10-05-00001-SPV", "2019-05-10");
  EXPECT_TRUE(r.refused);
  EXPECT_EQ(r.notice->text, "Podany symbol faktury jest nieprawidłowy.\rWprowadź inny symbol faktury. ");
  EXPECT_FALSE(r.rowWritten);

  // The pair is found in the row of 10-04-00007-SPV, and the message names that document and its
  // date so that the user can look it up.
  r = InvoiceNumberExit(inv, "ALFA", "FV 1/2019", "10-05-00001-SPV", "2019-05-10");
  EXPECT_TRUE(r.refused);
  EXPECT_EQ(r.notice->kind, Notice::Kind::Information);
  EXPECT_EQ(r.notice->caption, "Informacja");
  EXPECT_EQ(r.notice->text,
            "Uwaga ! \r\rDla kontrahenta <ALFA> \rsymbol faktury <FV 1/2019> już istnieje.\r\rSprawdź dowód : "
            "10-04-00007-SPV\rZ dnia: 2019-04-02\r\rWprowadź inny symbol faktury lub zapisz ponownie.");
  EXPECT_TRUE(r.rowWritten);  // the own row is rewritten all the same

  // The same number for another contractor is no pair.
  r = InvoiceNumberExit(inv, "BETA", "FV 1/2019", "10-05-00001-SPV", "2019-05-10");
  EXPECT_FALSE(r.refused);
  EXPECT_FALSE(r.notice.has_value());
  y.applyAll();
  // There are still two rows: the document's own row was changed in place, first by the refused
  // ALFA call and then by BETA, whose values remain. Its date moved from 2019-04-02 to the booking
  // date passed in; the other document's row is untouched.
  EXPECT_EQ(
      y.storedRows("Fakt_kontrahn.db", "SELECT Dowod, DataD, Symbolkl, Faktura FROM Fakt_kontrahn ORDER BY Dowod"),
      (std::vector<std::string>{"10-04-00007-SPV|2019-04-02|ALFA|FV 1/2019",
                                "10-05-00001-SPV|2019-05-10|BETA|FV 1/2019"}));
  // A document without its row gets one.
  InvoiceNumberExit(inv, "ALFA", "FV 9", "20-05-00002-ZAV", "2019-05-11");
  y.applyAll();
  EXPECT_EQ(y.stored("Fakt_kontrahn.db", "SELECT Symbolkl, Faktura FROM Fakt_kontrahn WHERE Dowod = '20-05-00002-ZAV'"),
            "ALFA|FV 9");
  // The dataset is left standing on the row just added, even after applyAll.
  EXPECT_EQ(inv.field("Dowod").asString(), "20-05-00002-ZAV");
}

TEST_F(HeaderOnYear, TheContractorsDataBySideOfTheGroup) {
  // The numbers 3 and 4 are the template for sales and the one for purchases, as the lookups for
  // groups 10 and 20 show. KONTODBIO and KONTOFIRM divide the same way, and "-" in the latter
  // stands for no account.
  y.addContractor("ALFA", 3, 4,
                  {{"NAZWA1", "ALFA SPÓŁKA Z OGRANICZONĄ ODPOWIEDZIALNOŚCIĄ PRZEDSIĘBIORSTWO HANDLOWE"},
                   {"NIP", "526-000-12-46"},
                   {"KOD", "05-500"},
                   {"MIASTO", "JÓZEFOSŁAW"},
                   {"ULICA", "LEŚNA"},
                   {"NRDOM", "3"},
                   {"NRLOK", "7"},
                   {"PRZELRACH", "12 1020 0000 0000 0000 0000 0000"},
                   {"DOPISEK", "STAŁY KLIENT"},
                   {"KONTODBIO", "200-ALFA"},
                   {"KONTOFIRM", "-"}});
  y.applyAll();
  db::Table postcodes(y.yearFolder(), "Miastau.db");
  postcodes.open("");
  // The postcode may already be in the table, so its row is changed when found and added
  // otherwise; this avoids a second row for 05-500. Either branch leaves the row open for POCZTA
  // and the post below.
  if (postcodes.locate("KOD", db::Value("05-500"))) {
    postcodes.edit();
  } else {
    postcodes.append();
    postcodes.setField("KOD", "05-500");
  }
  postcodes.setField("POCZTA", "PIASECZNO");
  postcodes.post();

  // The post office in the address comes from the postcode table and the town from the
  // contractor's row. They differ here, so both appear.
  const ContractorData s = LookUpContractor(y.dm().cdsKlienciT, &postcodes, "ALFA", 10);
  EXPECT_TRUE(s.found);
  EXPECT_EQ(s.address, "05-500 PIASECZNO JÓZEFOSŁAW LEŚNA 3 /7");
  EXPECT_EQ(s.nip, "526-000-12-46");
  EXPECT_EQ(s.note, "STAŁY KLIENT");
  EXPECT_EQ(s.bankAccount, "12 1020 0000 0000 0000 0000 0000");
  EXPECT_EQ(s.templateNo, 3);
  EXPECT_EQ(s.workText, "200-ALFA");
  const ContractorData p = LookUpContractor(y.dm().cdsKlienciT, &postcodes, "ALFA", 20);
  EXPECT_EQ(p.templateNo, 4);
  EXPECT_EQ(p.workText, "");  // an account beginning with "-" is none
  // Without a postcode table the post office is empty, which shows as two spaces after 05-500. A
  // group that is neither sale nor purchase gets no template number at all.
  const ContractorData bank = LookUpContractor(y.dm().cdsKlienciT, nullptr, "ALFA", 30);
  EXPECT_EQ(bank.workText, "");  // "-" of any group is none
  EXPECT_FALSE(bank.templateNo.has_value());
  EXPECT_EQ(bank.address, "05-500  JÓZEFOSŁAW LEŚNA 3 /7");
  const ContractorData none = LookUpContractor(y.dm().cdsKlienciT, &postcodes, "NIKT", 10);
  EXPECT_FALSE(none.found);
  // An unknown contractor gives template 0, which differs from the empty value that group 30 gets
  // for a known one.
  EXPECT_EQ(none.templateNo, 0);
  EXPECT_EQ(none.name, "");
}

}  // namespace
