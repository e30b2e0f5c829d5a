// The staged invoices of Imp1020.db made documents of the VAT register, as plain code without widgets: each marked
// invoice becomes an unposted document of the loaded month in group 10 (sales) or 20 (purchases) - a header with
// its register amounts, one empty posting line and, when it has an invoice number, a row of the invoice numbers
// per document - numbered as the new-document command numbers (DocumentNumbering.h, NewDocument.h) with the
// suffix of imported documents ("-SPX", "-ZVX").
//
// One run is written whole or not at all: the new headers, lines and invoice rows (appended to the data module's
// datasets), the month counter of NrRejMc.db and the removal of the created items from the staging list reach
// their files in one write (WriteDocumentWhole with the counter and the list as its companions). When that
// fails, the rows the run appended leave the datasets again, the counters return to their values before the run
// and every item stays in the list: the next run creates them once, not twice.
//
// The walk stops, after its warning, at the first number the year already holds (letter case ignored) and at the
// first number that would not fit the 15 characters of DOWOD; the documents made before it are written and
// their items leave the list, the items from it on stay. Items passed over at the date question stay too.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "InvoiceConversion.h"
#include "StagingList.h"

namespace db {
class Dataset;
class Table;
}  // namespace db

namespace imports {

// The suffix of an imported document's number: "-SPX" for group 10, "-ZVX" for group 20 (and any other).
std::string_view ImportNumberSuffix(int group);

// ---- the number ----------------------------------------------------------------------------------------------

struct ImportNumberInput {
  std::string yearFolder;   // NrRejMc.db
  std::string mode;         // NumberingMode
  int group = 0;            // DocGroup
  int month = 0;            // CurrentMonth
  int nrlpCounter = 0;      // NrlpCounter, already raised for the new document
  int registerCounter = 0;  // RegisterCounter as it stands
  std::string inputText;    // InputText as it stands
  // The highest month sequence a run has drawn and not yet stored (its documents are written at its end).
  int drawnInRun = 0;
};
struct ImportNumber {
  std::string inputText;    // the sequence of the number as text
  int registerCounter = 0;  // RegisterCounter afterwards
};
// The sequence of the next imported document: mode "0" the running counter; mode "1" the group's counter of the
// month in NrRejMc.db (its row added with twelve zeros when missing; the counter itself is not changed here),
// or the run's own when higher, plus one, with no cap; any other mode leaves InputText and RegisterCounter.
// Raises db::Error naming NrRejMc.db when it cannot be read.
ImportNumber NextImportDocNumber(const ImportNumberInput& in);

// ---- the rules of one item ----------------------------------------------------------------------------------

// The register amounts of an invoice: `taxed` puts `netto` into D1NETTO22 and `vat` into D1VAT22, otherwise
// `netto` goes into D1NETTOZW. Every amount rounded to cents (halves away from zero).
struct InvoiceVat {
  bool taxed = false;
  double netto = 0;
  double vat = 0;
};
// VAT from the list: the gross less the net when only those two are given, the gross when only it is given, the
// VAT when it is given; taxed when that VAT is not zero.
InvoiceVat InvoiceVatRule(double netto, double vat, double brutto);

// The staged issue date as year-month-day: a text whose fifth character is a digit is read day first.
std::string StagedIssueDate(std::string_view dataWyst);
// The date moved into the loaded month: its day, lowered to the month's last day (a date without a day: the 1st).
std::string DateMovedIntoMonth(std::string_view date, int year, int month);

// ---- the list ---------------------------------------------------------------------------------------------------

// The columns of the invoice staging grid; Netto, Vat and Brutto with their sums.
std::vector<StagingColumn> InvoiceStagingColumns();
// Opens `table` on Imp1020.db of `companyFolder`, made first (whole or not at all) when missing, on its first item.
// Raises db::Error when it cannot be made or opened.
void OpenInvoiceStagingList(db::Table& table, const std::string& companyFolder);

// ---- a run --------------------------------------------------------------------------------------------------

struct StagedInvoice {
  long long id = 0;  // ID in Imp1020.db
  InvoiceRow row;
};

// The loaded company-year and the run's group.
struct InvoiceRunPlace {
  std::string companyFolder;  // Imp1020.db
  std::string yearFolder;     // the year's tables
  std::string yearText, monthText;
  int year = 0, month = 0;
  std::string numberingMode, operatorSymbol;
  int group = 10;
};

// The program-wide values a run moves (read before it, left as the last created document leaves them).
struct InvoiceRunState {
  int nrlpCounter = 0, nrlpDataCounter = 0, postingIdCounter = 0, registerCounter = 0, lastLineNo = 0;
  std::string inputText, docDate, docNumber, contractorSymbol;
  bool documentCreated = false;
};

// The data module's datasets the documents go into: cdsNotyRejT, cdsNotyT, cdsFakt_kontrahT.
struct InvoiceRunDatasets {
  db::Dataset& headers;
  db::Dataset& lines;
  db::Dataset& invoices;
};

struct InvoiceRunPrompts {
  std::function<bool(const std::string& caption, const std::string& text)> ask;   // a Yes/No warning question
  std::function<void(const std::string& caption, const std::string& text)> warn;  // a warning
};

struct InvoiceRunResult {
  std::vector<long long> created;  // IDs of the items that became documents (gone from the list)
  std::vector<std::string> numbers;
};

// The marked items of the open list, in list order.
std::vector<StagedInvoice> MarkedInvoices(db::Table& list);

// Makes documents of the marked items in their order (see the file's head) and writes them. Raises db::Error when
// a table cannot be read or the write fails: nothing of the run is then in any file or dataset and `state` is as
// it was.
InvoiceRunResult CreateInvoiceDocuments(const std::vector<StagedInvoice>& marked, const InvoiceRunPlace& place,
                                        InvoiceRunState& state, const InvoiceRunDatasets& datasets,
                                        const InvoiceRunPrompts& prompts);

// ---- texts --------------------------------------------------------------------------------------------------

namespace InvoiceDocumentTexts {
// The staging window's caption.
std::string Caption(std::string_view systemCaption, int group, std::string_view yearText,
                    std::string_view companyCaption);
inline constexpr const char* DifferentDatesCaption = "Uwaga różne daty !";
std::string DifferentDatesQuestion(std::string_view yearText, std::string_view monthName, std::string_view date);
inline constexpr const char* NumberCaption = "UWAGA !";
std::string NumberTooLong(std::string_view number);
// The run's write failed: nothing of it was written.
std::string WriteFailed(std::string_view error, std::string_view table);
}  // namespace InvoiceDocumentTexts

}  // namespace imports
