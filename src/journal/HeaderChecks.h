// The checks of a document's header, without widgets: the booking day, the VAT and payment dates by group, the
// sales and purchase types, the document without postings, the invoice number with its pair of contractor and
// number, and the contractor's data as the document shows and prints it.
//
// The document window reads its boxes into HeaderValues, runs the check and applies what it returns: the
// messages in their order with the box each one focuses, the boxes to reset, the dates taken, whether the close
// is refused and whether the document is saved unposted. Nothing here asks the user anything, and nothing
// here reads the program-wide state: a test calls every check with plain values.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DocumentPosting.h"
#include "text/dates.h"

namespace db {
class Dataset;
}

// The header boxes a message puts the focus on.
enum class HeaderBox { None, BookingDay, PaymentDate, VatDate, Contractor, Invoice, SalesType, PurchaseType, FirstVat };

// A message of the header checks and the box it focuses (when that box is visible).
struct HeaderMessage {
  Notice notice;
  HeaderBox focus = HeaderBox::None;
  friend bool operator==(const HeaderMessage&, const HeaderMessage&) = default;
};

// ---- the booking day -----------------------------------------------------------------------------------------

// A day of `month` in `year` exists: 1 up to the month's days in the Gregorian calendar (29 February in a leap
// year only); false for a month outside 1..12.
bool BookingDayValid(int year, int month, int day);

// What leaving the booking-day box gives.
struct BookingDayResult {
  bool refused = false;   // the day does not exist: the focus goes back, "Błędna data. " is shown
  std::string dayText;    // the day box
  std::string monthText;  // the month box
  std::string date;       // the new DocDate ("YYYY-MM-DD")
  std::optional<Notice> notice;
};
// The booking day typed in the box (`dayText`, two positions) with the month box `monthText` against `docDate`:
// an empty text or one starting with a blank takes the day of docDate, a blank second digit makes it "01"; the
// opening-balance document (number starting "00-00") always books on 1 January; a day the month does not have
// resets month, day and date to the first of the month of the document number (its characters 4 and 5).
BookingDayResult BookingDayExit(const std::string& docDate, const std::string& monthText, const std::string& dayText,
                                const std::string& docNumber);

// ---- the VAT and payment dates ---------------------------------------------------------------------------------

// Groups 10..15, 20..23 and 25..27: the documents with a VAT date and a payment date.
bool HasRegisterDates(int group);

// A VAT date accepted in `group` for the booking year and month: group 21 any day of the booking year; group 14
// the booking year from the booking month on; the others the same or the next year's January to March.
bool VatDateAccepted(int group, int bookingYear, int bookingMonth, const text::Date& d);
// The warning of a refused VAT date: `typed` as the box shows it, `docDate` the date the box takes instead.
Notice VatDateRefusal(int group, const std::string& typed, const std::string& docDate);
// The refusal of a VAT date that is no day of the calendar ("2019-02-30", "2019-13-01"): the date is wrong.
Notice VatDateNoDayRefusal(const std::string& typed, const std::string& docDate);

// A payment date accepted in `group`: in group 15 not after the booking year, in the others not before it.
bool PaymentDateAccepted(int group, int bookingYear, const text::Date& d);
Notice PaymentDateRefusal(const std::string& typed, const std::string& docDate);

// ---- the invoice number ---------------------------------------------------------------------------------------

// A row of the invoice numbers (Fakt_kontrahn.db).
struct InvoiceRow {
  std::string Dowod;
  std::string DataD;
};
// The row holding the pair (contractor, invoice number) for a document other than `ownDocument`, if any; nothing
// for an empty number. Compares the texts exactly; the invoices' cursor does not move.
std::optional<InvoiceRow> FindInvoiceOfOtherDocument(const db::Dataset& invoices, const std::string& contractor,
                                                     const std::string& invoiceNo, const std::string& ownDocument);

// The close's warning of a pair of another document (it does not refuse the close).
Notice DuplicateInvoiceWarning(const std::string& contractor, const InvoiceRow& other);

// What leaving the invoice box gives.
struct InvoiceExitResult {
  bool refused = false;
  std::optional<Notice> notice;  // the warning of an empty number or the information of another's pair
  bool rowWritten = false;       // the document's own row of the invoice numbers was rewritten
};
// Leaving the invoice box with `invoiceNo`: an empty number is refused; a pair (contractor, number) of another
// document is refused with the information dialog; a number that is not empty is then written to the
// document's own row of `invoices` (Dowod, DataD, Symbolkl, Faktura; the row is appended when missing), which
// is left current.
InvoiceExitResult InvoiceNumberExit(db::Dataset& invoices, const std::string& contractor, const std::string& invoiceNo,
                                    const std::string& docNumber, const std::string& docDate);

// ---- the whole header at the close ------------------------------------------------------------------------------

// The header as the close reads it.
struct HeaderValues {
  int group = 0;
  std::string docNumber;
  std::string docDate;   // DocDate, "YYYY-MM-DD"
  int bookingYear = 0;   // SettlementYearText as a number
  std::string dayText;   // the booking-day box
  std::string vatTyped;  // the VAT date box as shown; blank: empty
  bool vatBlank = true;
  std::optional<text::Date> vatDate;  // its date (nothing when it holds no real day)
  std::string paymentTyped;
  bool paymentBlank = true;
  std::optional<text::Date> paymentDate;
  std::string contractor;    // the contractor box
  std::string invoiceNo;     // the invoice box
  std::string salesType;     // DSTRANSPOZ
  std::string purchaseType;  // DZTYP
  std::string text;          // TEKST
  double docTotal = 0;       // DocTotal
  double sumAd = 0;          // SUMAD, SUMNETTO, SUMVAT
  double sumNet = 0;
  double sumVat = 0;
  int lastLineNo = 0;           // LastLineNo
  bool lineHasAccount = false;  // the current line has a Wn or a Ma account
  bool newDocument = false;
};

// The sale kept for the purchase a linked sale creates (stored for a new document only).
struct StoredSale {
  std::string LinkedDocNumber, SaleTransactionType, SaleInvoiceNo, SaleText, SaleVatDate, SalePaymentDate,
      DocContractorSymbol;
  double SaleTotal = 0, SaleNet = 0, SaleVat = 0;
};

struct HeaderCheckResult {
  bool refused = false;     // CloseRefused
  bool incomplete = false;  // no postings: saved, not posted
  std::vector<HeaderMessage> messages;
  std::optional<std::string> dayText;  // the day box's new text
  bool vatReset = false;               // the VAT date box takes DocDate
  bool paymentReset = false;           // the payment date box takes DocDate (FieldKeyDown cleared)
  std::string vatDate;                 // VatDate and PaymentDate as the check leaves them (dates groups only)
  std::string paymentDate;
  std::optional<StoredSale> sale;
};

// The five sales types whose postings belong to the purchase they create.
bool IsLinkedSalesType(const std::string& type);

// The check of the header at the close, step by step: the booking day (a missing day ends it), the dates of the
// register groups with the duplicate invoice pair (a warning only, looked up through `findOther` and only for a
// number that is not empty), the sales types of groups 10..15, the purchase types of the purchase groups (none
// after an empty type) and the document without postings.
HeaderCheckResult CheckDocumentHeader(
    const HeaderValues& v,
    const std::function<std::optional<InvoiceRow>(const std::string& contractor, const std::string& invoiceNo)>&
        findOther);

// The close query's test: in the invoice groups and group 70 (with the invoice box enabled) a document without
// its invoice number or its contractor is saved unposted; the warning only for a non-zero total.
struct CloseQueryResult {
  bool incomplete = false;
  std::optional<Notice> notice;
};
CloseQueryResult CheckRequiredHeaderData(int group, bool invoiceBoxEnabled, const std::string& contractor,
                                         const std::string& invoiceNo, double docTotal);

// ---- the contractor -------------------------------------------------------------------------------------------

// The address as printed: KOD, the post office (dropped when it equals the town), MIASTO, ULICA, NRDOM, each
// followed by a blank, then "/" + NRLOK when there is one.
std::string ContractorAddress(const std::string& kod, const std::string& postOffice, const std::string& town,
                              const std::string& street, const std::string& houseNo, const std::string& flatNo);

// The contractor's data the document shows and keeps.
struct ContractorData {
  bool found = false;
  std::string name;               // NAZWA1
  std::string address;            // ContractorAddress
  std::string bankAccount;        // PRZELRACH
  std::string nip;                // ContractorNip and DocReportText
  std::string note;               // DOPISEK (ContractorNote)
  std::string workText;           // DocWorkText: "-", or the settlement account of the group's side
  std::optional<int> templateNo;  // TemplateNo by the group's side (none: unchanged); 0 when not found
};
// Looks `symbol` up in `contractors` by SYMBOLKL (the cursor goes to the row) and the post office of its KOD in
// `postcodes` (may be closed): sales groups take TYPTRANS and KONTODBIO, purchase groups TYPTRANZ and
// KONTOFIRM; a settlement account beginning with "-" is none.
ContractorData LookUpContractor(db::Dataset& contractors, db::Dataset* postcodes, const std::string& symbol, int group);
