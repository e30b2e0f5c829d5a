// The header checks of a document: the booking day, the dates by group, the types, the document without
// postings, the invoice pair and the contractor's data (see HeaderChecks.h).
#include "HeaderChecks.h"

#include <algorithm>
#include <array>

#include "DocumentGroups.h"
#include "db/dataset.h"
#include "text/encoding.h"
#include "text/numfmt.h"
#include "text/strings.h"

namespace {

// The caption and text are taken by value and moved into the Notice, so callers can build long
// messages from temporaries without a further copy.
Notice warning(std::string caption, std::string text) {
  return Notice{Notice::Kind::Warning, std::move(caption), std::move(text)};
}

// Blanks around the digits are dropped and a text that is no number gives 0. The booking-day check
// relies on this: an unreadable month or day becomes 0, which no calendar accepts, so it is
// refused there.
int number(std::string_view s) { return static_cast<int>(text::parseInt(text::trimmed(s)).value_or(0)); }

// A two-position box text: blank at the start (or nothing) takes the day of the date.
bool startsBlank(const std::string& s) { return s.empty() || s[0] == ' '; }
// A text shorter than two characters counts as blank here, so "5" and "5 " are treated alike,
// while " 5" has its second position filled.
bool secondBlank(const std::string& s) { return s.size() < 2 || s[1] == ' '; }

// Reads the current record of the dataset, so the caller must have placed the cursor first. A
// field the table does not have reads as an empty text.
std::string fieldText(const db::Dataset& ds, std::string_view name) {
  const int f = ds.findField(name);
  return f < 0 ? std::string() : ds.field(f).asString();
}

}  // namespace

// ---- the booking day -----------------------------------------------------------------------------------------

bool BookingDayValid(int year, int month, int day) { return day >= 1 && day <= text::daysInMonthOf(year, month); }

// The three parts of the date are settled one after another: blanks in the day, then the
// opening-balance rule, then the calendar test. The result always carries day, month and date
// together, so the caller can refresh its boxes from it whether or not the day was refused.
BookingDayResult BookingDayExit(const std::string& docDate, const std::string& monthText, const std::string& dayText,
                                const std::string& docNumber) {
  BookingDayResult r;
  std::string day = dayText;
  // The blank start is handled before the blank second position, because an empty text satisfies
  // both tests: with docDate "2024-05-17" it becomes "17" here and so escapes the "01" below. "5 "
  // does not start blank and ends as "01".
  if (startsBlank(day)) day = text::mid(docDate, 8, 2);
  if (secondBlank(day)) day = "01";
  std::string month = monthText;
  const std::string year = text::left(docDate, 4);
  std::string date = year + "-" + month + "-" + day;
  // Runs only when the boxes give a date other than docDate. For a number starting "00-00" in
  // 2024, a typed 15 January is turned into 2024-01-01 without a message, since the replaced day
  // passes the test that follows.
  if (date != docDate && docNumber.rfind("00-00", 0) == 0) {
    month = day = "01";
    date = year + "-01-01";
  }
  // Example: 2023 with month "02" and day "30" exceeds 28 days and is refused; a document number
  // with "02" as its characters 4 and 5 then gives 2023-02-01. The year still comes from docDate,
  // and the replacement is not tested again.
  if (!BookingDayValid(number(year), number(month), number(day))) {
    r.refused = true;
    month = text::mid(docNumber, 3, 2);
    day = "01";
    date = year + "-" + month + "-01";
    r.notice = warning("Uwaga BŁĄD !", "Błędna data. ");
  }
  r.dayText = day;
  r.monthText = month;
  r.date = date;
  return r;
}

// ---- the VAT and payment dates ---------------------------------------------------------------------------------

bool HasRegisterDates(int group) { return (group >= 10 && group <= 15) || IsPurchaseGroup(group); }

// Example for a booking in May 2024: group 21 takes any month of 2024, group 14 takes May to
// December 2024, and the other groups also take January to March 2025. April 2024 is refused
// except in group 21. The upper end of the day is not tested, so the date must come from a parser
// that rejects days the month does not have.
bool VatDateAccepted(int group, int bookingYear, int bookingMonth, const text::Date& d) {
  if (d.day < 1 || d.month < 1) return false;
  const bool sameYearOn = d.year == bookingYear && d.month >= bookingMonth;
  if (group == 21) return d.year == bookingYear;
  if (group == 14) return sameYearOn;
  return sameYearOn || (d.year == bookingYear + 1 && d.month <= 3);
}

// The explanation is chosen by the same groups as in VatDateAccepted, so a change to that rule
// needs the matching text changed here. The function only announces the new date;
// CheckDocumentHeader puts it into its result.
Notice VatDateRefusal(int group, const std::string& typed, const std::string& docDate) {
  std::string t = "Błędna data : " + typed + " w polu : DATA ROZLICZENIA VAT" + "\r\r";
  if (group == 21) t += "Dla grupy 21 - można wpisać dowolny miesiąc w ramach dnego roku.";
  else if (group == 14)
    t += std::string("Nie można wpisać roku lub miesiąca wcześniejszego niż data księgi.") + "\r\r" +
         "Dla VAT-UE nie można wpisać roku innego niż data księgi.";
  else
    t += std::string("Nie można wpisać roku lub miesiąca wcześniejszego niż data księgi.") + "\r\r" +
         "Jeśli data transakcji dotyczy roku następnego," + "\r" +
         "możliwe jest wprowadzenie daty za miesiące (styczeń .. marzec).";
  t += "\r\rProgram zmieni datę transakcji na datę księgi : " + docDate;
  return warning("UWAGA !", t);
}

Notice VatDateNoDayRefusal(const std::string& typed, const std::string& docDate) {
  return warning("UWAGA !", "Błędna data : " + typed + " w polu : DATA ROZLICZENIA VAT" + "\r\r" +
                                "Taki dzień nie istnieje w kalendarzu." + "\r\r" +
                                "Program zmieni datę transakcji na datę księgi : " + docDate);
}

// Group 15 turns the comparison round. With booking year 2024, a payment date in 2023 passes in
// group 15 and fails elsewhere, one in 2025 does the opposite, and any month of 2024 passes in
// both.
bool PaymentDateAccepted(int group, int bookingYear, const text::Date& d) {
  if (d.day < 1 || d.month < 1) return false;
  return group == 15 ? d.year <= bookingYear : d.year >= bookingYear;
}

Notice PaymentDateRefusal(const std::string& typed, const std::string& docDate) {
  return warning("Uwaga !", "Błędna data Termin płatności : " + typed + "\r\r" +
                                "Program zmieni datę na datę księgi : " + docDate);
}

// ---- the invoice number ---------------------------------------------------------------------------------------

std::optional<InvoiceRow> FindInvoiceOfOtherDocument(const db::Dataset& invoices, const std::string& contractor,
                                                     const std::string& invoiceNo, const std::string& ownDocument) {
  // Without this exit an empty number would match rows stored with an empty number and report them
  // as duplicates.
  if (invoiceNo.empty() || !invoices.isOpen()) return std::nullopt;
  const int fSymbol = invoices.fieldIndex("Symbolkl"), fNumber = invoices.fieldIndex("Faktura"),
            fDowod = invoices.fieldIndex("Dowod"), fDate = invoices.fieldIndex("DataD");
  // Scans by row index instead of using locate, which keeps the cursor still and lets the dataset
  // be const. The first matching row in table order is returned, even if several documents hold
  // the pair.
  for (int row = 0; row < invoices.rowCount(); ++row) {
    if (invoices.value(row, fNumber).asString() != invoiceNo) continue;
    if (invoices.value(row, fSymbol).asString() != contractor) continue;
    std::string dowod = invoices.value(row, fDowod).asString();
    // The document's own row is passed over, so confirming an unchanged number is no duplicate,
    // and the search goes on to later rows.
    if (dowod == ownDocument) continue;
    return InvoiceRow{std::move(dowod), invoices.value(row, fDate).asString()};
  }
  return std::nullopt;
}

Notice DuplicateInvoiceWarning(const std::string& contractor, const InvoiceRow& other) {
  return warning("UWAGA !", "Podany symbol faktury dla kontrahenta <" + contractor + "> już istnieje." + "\r" +
                                "Sprawdź dowód : " + other.Dowod + "\r" + "Z dnia: " + other.DataD + "\r" +
                                "Wprowadź inny symbol faktury lub zapisz ponownie.");
}

// Three outcomes are possible: an empty number returns before anything is touched, a duplicate is
// refused yet still written, and a new number is written without a message. With the dataset
// closed, a number that is not empty gives neither a refusal nor a row.
InvoiceExitResult InvoiceNumberExit(db::Dataset& invoices, const std::string& contractor, const std::string& invoiceNo,
                                    const std::string& docNumber, const std::string& docDate) {
  InvoiceExitResult r;
  if (invoiceNo.empty()) {
    r.refused = true;
    r.notice = warning("UWAGA !", "Podany symbol faktury jest nieprawidłowy.\rWprowadź inny symbol faktury. ");
    return r;
  }
  if (const auto other = FindInvoiceOfOtherDocument(invoices, contractor, invoiceNo, docNumber)) {
    // There is no return here, so refused and rowWritten can both be true. A caller must not take
    // a refusal to mean that the invoice row was left unchanged.
    r.refused = true;
    r.notice = Notice{Notice::Kind::Information, "Informacja",
                      "Uwaga ! \r\rDla kontrahenta <" + contractor + "> " + "\r" + "symbol faktury <" + invoiceNo +
                          "> już istnieje." + "\r\r" + "Sprawdź dowód : " + other->Dowod + "\r" +
                          "Z dnia: " + other->DataD + "\r\r" + "Wprowadź inny symbol faktury lub zapisz ponownie."};
  }
  if (!invoices.isOpen()) return r;
  // The current row is tried first and locate runs only if it belongs to another document. The
  // order matters: edit must act on the row of this document, otherwise the fields set below would
  // overwrite another document's invoice.
  if (fieldText(invoices, "Dowod") == docNumber || invoices.locate("Dowod", db::Value(docNumber))) invoices.edit();
  else invoices.append();
  invoices.setField("Dowod", db::Value(docNumber));
  invoices.setField("DataD", db::Value(docDate));
  invoices.setField("Symbolkl", db::Value(contractor));
  invoices.setField("Faktura", db::Value(invoiceNo));
  invoices.post();
  r.rowWritten = true;
  return r;
}

// ---- the whole header at the close ------------------------------------------------------------------------------

bool IsLinkedSalesType(const std::string& type) {
  // The comparison is exact and case matters: "IMPa" is listed beside "IMP", whereas "wnt" would
  // not be found.
  static const std::array<std::string_view, 5> linked{"WNT", "WTT", "IMP", "IMPa", "DTUn"};
  return std::find(linked.begin(), linked.end(), type) != linked.end();
}

namespace {

const std::string SooText = std::string("  SOOT- Dostawa TOWARÓW art.17 ust.1 pkt.7 ustawy ") + "\r" +
                            "  SOOU- Świadczenie USŁUG art.17 ust.1 pkt.8 ustawy";

// Must run after the dates are settled, because the stored sale copies r.vatDate and
// r.paymentDate. The tests do not exclude one another: an empty type in group 13 gives both the
// missing-type message and the one asking for SOOT or SOOU.
void checkSalesType(const HeaderValues& v, HeaderCheckResult& r) {
  const std::string& type = v.salesType;
  auto refuse = [&r](std::string text) {
    r.refused = true;
    r.messages.push_back({warning("UWAGA !", std::move(text)), HeaderBox::SalesType});
  };
  if (type.empty()) refuse("Brak pola: TYP TRANSAKCJI POZOSTAŁYCH.");
  if (IsLinkedSalesType(type) && v.group != 13) {
    // A last line number of 1 is still allowed, since a document without postings also has it (see
    // step 5 of CheckDocumentHeader). A non-zero total or a second line means there are postings.
    if (v.docTotal != 0 || v.lastLineNo > 1)
      refuse("Dla typu sprzedaży = " + type + "\r" + "nie można wprowadzać żadnych zapisów księgowych." + "\r" +
             "Netto i VAT przenoszone są w odpowiednie pola deklaracji VAT-7" + "\r\r" + "- Zmień typ sprzedaży lub " +
             "\r" + "- Usuń zbędne zapisy księgowe." + "\r" + "- Zakończ i jeśli dokument pozostanie niezaksięgowany" +
             "\r" + "  ponownie wczytaj aby program uzupełnił brakujące zapisy.");
    // The sale is kept even when the type was just refused for its postings, so the caller has to
    // look at refused as well as at sale.
    if (v.newDocument)
      r.sale = StoredSale{v.docNumber,   type,         v.invoiceNo, v.text,   r.vatDate,
                          r.paymentDate, v.contractor, v.sumAd,     v.sumNet, v.sumVat};
  }
  // Group 13 and the two codes require each other; this test and the next one cover the two
  // directions.
  const bool soo = type == "SOOT" || type == "SOOU";
  if (v.group == 13 && !soo)
    refuse("Wybrano typ sprzedaży = " + type + "\r" + "Dla rejestru 13 możliwy jest jedynie kod SOOT lub SOOU." +
           "\r\r" + "- Zmień typ sprzedaży na : " + "\r" + SooText);
  if (v.group != 13 && soo)
    refuse("Wybrano typ sprzedaży = " + type + "\r\r" + "Kod SOOT lub SOOU możliwy jest jedynie dla rejestru 13" +
           "\r" + "związanym z VAT-27 dotyczącym sprzedaży-odwrotne obciążenie" + "\r\r" + SooText + "\r\r" +
           "- Zmień typ sprzedaży.");
}

// The purchase type as a number; nothing when the type is empty, "0" or not a number (checks skipped).
std::optional<int> checkPurchaseType(const HeaderValues& v, HeaderCheckResult& r) {
  const std::string& type = v.purchaseType;
  // This compares characters, not numbers: an empty text, "0" and a text with a leading blank all
  // sort before "1" and count as missing. Letters sort after it and are left to parseInt below.
  if (type < "1") {
    r.refused = true;
    r.messages.push_back({warning("UWAGA !", "Brak pola: W TYM ZAKUPY."), HeaderBox::PurchaseType});
    return std::nullopt;
  }
  const auto n = text::parseInt(text::trimmed(type));
  if (!n) return std::nullopt;
  // Types above 4 must have no postings, by the same test as the linked sales types. The function
  // goes on after the refusal, so type 7 can add its own message and the number still reaches step
  // 5.
  if (*n > 4 && (v.docTotal != 0 || v.lastLineNo > 1)) {
    r.refused = true;
    r.messages.push_back(
        {warning("UWAGA !", "Dla typu zakupów = " + type + "\r" + "nie można wprowadzać żadnych zapisów księgowych." +
                                "\r" + "Kwoty VAT przenoszone są w odpowiednie pola deklaracji VAT-7" + "\r\r" +
                                "- Zmień typ zakupów lub " + "\r" + "- Zmień roboczo typ zakupów na mniejszy niż 5" +
                                "\r" + "  aby umożliwić usunięcie zbędnych zapisów a następnie " + "\r" +
                                "  wybierz poprzedni typ zakupów."),
         HeaderBox::PurchaseType});
  }
  // The margin absorbs the rounding residue of sums held as double: 0.0000001 passes as zero,
  // while 0.01 is refused.
  if (*n == 7 && v.sumVat > 0.001) {
    r.refused = true;
    r.messages.push_back({Notice{Notice::Kind::Information, "Informacja !",
                                 "Dla typu zakupu = 7 suma VAT NIE MOŻE być wartością DODATNIĄ.\r- Zmień typ zakupu "
                                 "lub wprowadź ujemną kwotę VAT"},
                          HeaderBox::FirstVat});
  }
  return static_cast<int>(*n);
}

}  // namespace

// Only a missing booking day ends the check early; the later steps add to the same result, so
// several messages can come back at once. The invoice pair is looked up only while neither date
// has been refused. An empty findOther is allowed and skips the lookup.
HeaderCheckResult CheckDocumentHeader(
    const HeaderValues& v,
    const std::function<std::optional<InvoiceRow>(const std::string& contractor, const std::string& invoiceNo)>&
        findOther) {
  HeaderCheckResult r;
  // 1. The booking day.
  std::string day = v.dayText;
  if (startsBlank(day)) day = text::mid(v.docDate, 8, 2);
  // Tests the box itself, not the day filled in above, so an empty box is refused here and set to
  // "01", although BookingDayExit would take the day of docDate for it.
  if (secondBlank(v.dayText)) {
    r.dayText = "01";
    r.refused = true;
    r.messages.push_back({warning("Uwaga BŁĄD !", "Brak pola lub błędnie wprowadzone : DZIEŃ KSIĘGOWANIA DOWODU."),
                          HeaderBox::BookingDay});
    return r;
  }
  // Set only when the box has to change: " 5" with docDate "2024-03-12" gives "12", while "05"
  // leaves dayText without a value.
  if (day != v.dayText) r.dayText = day;

  // 2. The dates of the register groups.
  if (HasRegisterDates(v.group)) {
    const std::optional<text::Date> docDate = text::parseIso(v.docDate);
    // A docDate that cannot be parsed gives month 0, which puts no lower limit on the month of a
    // typed VAT date. A blank box then has no date to fall back on and is refused.
    const int bookingMonth = docDate ? docDate->month : 0;
    std::optional<text::Date> vat = v.vatBlank ? docDate : v.vatDate;
    if (vat && VatDateAccepted(v.group, v.bookingYear, bookingMonth, *vat)) {
      r.vatDate = text::isoText(*vat);
    } else {
      r.refused = true;
      r.vatReset = true;
      // The result takes docDate in place of the refused date, so a sale stored in step 3 carries
      // the date that the box is reset to.
      r.vatDate = v.docDate;
      // A typed date that is no day at all is said to be wrong, not early.
      r.messages.push_back({vat || v.vatBlank ? VatDateRefusal(v.group, v.vatTyped, v.docDate)
                                              : VatDateNoDayRefusal(v.vatTyped, v.docDate),
                            HeaderBox::VatDate});
    }
    std::optional<text::Date> payment = v.paymentBlank ? docDate : v.paymentDate;
    if (payment && PaymentDateAccepted(v.group, v.bookingYear, *payment)) {
      r.paymentDate = text::isoText(*payment);
    } else {
      r.refused = true;
      r.paymentReset = true;
      r.paymentDate = v.docDate;
      r.messages.push_back({PaymentDateRefusal(v.paymentTyped, v.docDate), HeaderBox::PaymentDate});
    }
    // A document without its invoice number is marked by the close query; only a real number can be a pair.
    if (!r.refused && !v.invoiceNo.empty() && findOther)
      if (const auto other = findOther(v.contractor, v.invoiceNo))
        r.messages.push_back({DuplicateInvoiceWarning(v.contractor, *other), HeaderBox::None});
  }

  // 3. The sales types; 4. the purchase types.
  std::optional<int> purchaseType;
  if (v.group >= 10 && v.group <= 15) checkSalesType(v, r);
  if (IsPurchaseGroup(v.group)) purchaseType = checkPurchaseType(v, r);
  // These are the groups of 20..29 outside the purchase groups. Their type is read without any
  // message, only because step 5 needs the number.
  if (v.group >= 20 && v.group <= 29 && !IsPurchaseGroup(v.group)) {
    if (const auto n = text::parseInt(text::trimmed(v.purchaseType))) purchaseType = static_cast<int>(*n);
  }

  // 5. No postings.
  if (v.lastLineNo == 1 && !v.lineHasAccount) {
    // Documents that are meant to have no postings are left out: linked sales types and purchase
    // types above 4. In groups 20..29 a type that gave no number is left out too. Groups below 10
    // and 16..19 are never marked here.
    const bool applies = (v.group >= 10 && v.group <= 15 && !IsLinkedSalesType(v.salesType)) ||
                         (v.group >= 20 && v.group <= 29 && purchaseType && *purchaseType <= 4) || v.group >= 30;
    if (applies) {
      // Sets incomplete but not refused: the document may be closed and saved, only not posted.
      r.incomplete = true;
      r.messages.push_back({warning("UWAGA !",
                                    "Brak zapisów księgowych.\rDokument nie zostanie zaksięgowany.\r\rPonownie wczytaj "
                                    "aby uzupełnić brakujące zapisy \rlub usuń z listy dokumentów."),
                            HeaderBox::None});
    }
  }
  return r;
}

CloseQueryResult CheckRequiredHeaderData(int group, bool invoiceBoxEnabled, const std::string& contractor,
                                         const std::string& invoiceNo, double docTotal) {
  CloseQueryResult r;
  const bool applies = HasRegisterDates(group) || group == 70;
  if (!invoiceBoxEnabled || !applies) return r;
  if (!contractor.empty() && !invoiceNo.empty()) return r;
  r.incomplete = true;
  // With a total of 0 the document is still marked incomplete, but silently. Otherwise the message
  // names each missing field, one or both.
  if (docTotal != 0) {
    std::string t = "Uzupełnij wymagane dane dla pola: ";
    if (invoiceNo.empty()) t += "\rFaktura";
    if (contractor.empty()) t += "\rKontrahent";
    t += "\r\rDokument nie zostanie zaksięgowany.";
    r.notice = warning("Uwaga !!! ", t);
  }
  return r;
}

// ---- the contractor -------------------------------------------------------------------------------------------

std::string ContractorAddress(const std::string& kod, const std::string& postOffice, const std::string& town,
                              const std::string& street, const std::string& houseNo, const std::string& flatNo) {
  // A dropped post office keeps its separating blank. KOD "00-001", office and town both
  // "Warszawa", street "Prosta", house "5" and flat "3" give "00-001  Warszawa Prosta 5 /3", with
  // two blanks after the code.
  const std::string office = postOffice == town ? std::string() : postOffice;
  std::string a = kod + " " + office + " " + town + " " + street + " " + houseNo + " ";
  if (!flatNo.empty()) a += "/" + flatNo;
  return a;
}

ContractorData LookUpContractor(db::Dataset& contractors, db::Dataset* postcodes, const std::string& symbol,
                                int group) {
  ContractorData d;
  // The tests stand in this order so that locate is never called on a closed dataset. A failed
  // lookup sets templateNo to 0, which differs from leaving it without a value: 0 replaces the
  // template, no value leaves it as it was.
  if (symbol.empty() || !contractors.isOpen() || !contractors.locate("SYMBOLKL", db::Value(symbol))) {
    d.templateNo = 0;
    return d;
  }
  d.found = true;
  d.workText = "-";
  d.note = fieldText(contractors, "DOPISEK");
  d.name = fieldText(contractors, "NAZWA1");
  d.nip = fieldText(contractors, "NIP");
  d.bankAccount = fieldText(contractors, "PRZELRACH");
  // The post office comes from the second table and stays empty when that table is absent or
  // closed, when the code is empty, or when the code is not found; the address is then built
  // without it. The search moves the cursor of postcodes.
  const std::string kod = fieldText(contractors, "KOD");
  std::string office;
  if (postcodes != nullptr && postcodes->isOpen() && !kod.empty() && postcodes->locate("KOD", db::Value(kod)))
    office = fieldText(*postcodes, "POCZTA");
  d.address = ContractorAddress(kod, office, fieldText(contractors, "MIASTO"), fieldText(contractors, "ULICA"),
                                fieldText(contractors, "NRDOM"), fieldText(contractors, "NRLOK"));
  // Groups that are neither sales nor purchase leave templateNo without a value. An empty or
  // unreadable template field gives 0.
  if (IsSalesGroup(group)) {
    d.templateNo = number(fieldText(contractors, "TYPTRANS"));
    d.workText = fieldText(contractors, "KONTODBIO");
  } else if (IsPurchaseGroup(group)) {
    d.templateNo = number(fieldText(contractors, "TYPTRANZ"));
    d.workText = fieldText(contractors, "KONTOFIRM");
  }
  // Only the first character decides, so "-" and "-201" both become empty. The "-" set at the
  // start is cleared here as well when neither branch replaced it.
  if (!d.workText.empty() && d.workText[0] == '-') d.workText.clear();
  return d;
}
