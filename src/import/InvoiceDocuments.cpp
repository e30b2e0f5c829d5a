// The staged invoices made documents of the VAT register.
#include "InvoiceDocuments.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <optional>

#include "CloneDocument.h"
#include "DocumentNumbering.h"
#include "DocumentPosting.h"
#include "DocumentWrite.h"
#include "HeaderChecks.h"
#include "StagingList.h"
#include "NewDocument.h"
#include "Wfkproc.h"
#include "db/dataset.h"
#include "db/error.h"
#include "db/multiwrite.h"
#include "db/table.h"
#include "qjTyp.h"
#include "sys/paths.h"

namespace imports {

namespace {

constexpr std::size_t NumberWidth = 15;  // DOWOD
constexpr const char* CountersFile = "NrRejMc.db";

// std::isdigit is undefined for negative values, and a byte of UTF-8 text can be negative as a
// plain char, hence the cast.
bool Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Removes the first row of `ds` (any row, whatever its filter) whose `field` equals `value`.
void RemoveRow(db::Dataset& ds, const char* field, const db::Value& value) {
  if (!ds.isOpen()) return;
  // The search runs on a clone, so a filter on `ds` cannot hide the row.
  db::Dataset all;
  all.cloneCursor(ds);
  if (all.locate(field, value)) all.remove();
}

// What a run appended to the datasets, to take it out again when its write fails.
struct Appended {
  // Each key is noted right after its row is appended. A number enters invoiceRows only when the
  // run added that row itself, so a row the year already held is never taken out.
  std::vector<long long> headerKeys, lineIds;
  std::vector<std::string> invoiceRows;

  void takeBack(const InvoiceRunDatasets& ds) const {
    for (const std::string& number : invoiceRows) RemoveRow(ds.invoices, "Dowod", db::Value(number));
    for (long long id : lineIds) RemoveRow(ds.lines, "IDNOTY", db::Value(id));
    for (long long key : headerKeys) RemoveRow(ds.headers, "NRLP", db::Value(key));
  }
};

// Letter case is ignored here, as in the check for a taken document number. A dataset that is not
// open answers false, so a caller that means to append must test isOpen itself, as appendDocument
// does.
bool HasInvoiceRow(db::Dataset& invoices, const std::string& number) {
  if (!invoices.isOpen()) return false;
  db::Dataset all;
  all.cloneCursor(invoices);
  db::LocateOptions options;
  options.caseInsensitive = true;
  return all.locate("Dowod", db::Value(number), options);
}

// The header of a new document: the fields the new-document command gives every header, then the invoice's.
void AppendHeader(db::Dataset& headers, const InvoiceRunState& s, const InvoiceRunPlace& place, const InvoiceRow& row,
                  bool moved) {
  // The counters, number and date are read from `s`, so drawNumber must have run and docDate must
  // be set before this call. Until post() the row is still being edited; an exception in between
  // leaves it for abandon() to cancel.
  headers.append();
  headers.setField("NRLP", static_cast<long long>(s.nrlpCounter));
  headers.setField("NRLPDATA", static_cast<long long>(s.nrlpDataCounter));
  headers.setField("DOWOD", s.docNumber);
  headers.setField("DATAD", s.docDate);
  headers.setField("SUMAD", 0.0);
  headers.setField("TEKST", row.nazwa1);
  // A document moved into the loaded month takes the moved date for DATAR and DATAZ as well; the
  // invoice's own settlement and payment dates are then not used.
  headers.setField("DATAR", moved ? s.docDate : row.dataRozlVat);
  headers.setField("DATAZ", moved ? s.docDate : row.terminPlatn);
  headers.setField("DFAKTZ", row.faktura);
  headers.setField("DYSP", place.operatorSymbol);
  headers.setField("DSYMBOLKL", row.symbolKl);
  // Net 100, VAT 23, gross 123 fills D1NETTO22 with 100 and D1VAT22 with 23. Net 100, VAT 0, gross
  // 100 gives no tax and fills only D1NETTOZW with 100.
  const InvoiceVat vat = InvoiceVatRule(row.netto, row.vat, row.brutto);
  if (vat.taxed) {
    headers.setField("D1NETTO22", vat.netto);
    headers.setField("D1VAT22", vat.vat);
  } else {
    headers.setField("D1NETTOZW", vat.netto);
  }
  headers.setField("DSTRANSPOZ", place.group == 10 ? std::string("000") : std::string());
  headers.setField("DZTYP", place.group == 10 ? std::string() : std::string("2"));
  headers.setField("KSIEGN", 0LL);
  headers.setField("TRANSR", 0LL);
  headers.post();
}

// The warning that stops a run at `number`: too long for DOWOD, or held by the year already.
std::optional<std::string> NumberRefusal(const std::string& number, db::Dataset& headers) {
  if (number.size() > NumberWidth) return InvoiceDocumentTexts::NumberTooLong(number);
  if (DocumentNumberTaken(headers, number)) return DuplicateNumberText(number);
  return std::nullopt;
}

// One run over the marked items: the documents it appends to the datasets, the counters it moves in `state` and
// the month sequence it draws, until its write.
class InvoiceRun {
 public:
  // The place, state and datasets are kept by reference, so they must outlive the run, and every
  // counter change reaches the caller's state at once.
  InvoiceRun(const InvoiceRunPlace& place, InvoiceRunState& state, const InvoiceRunDatasets& ds)
      : place_(place), state_(state), ds_(ds), perMonth_(PerMonthNumbering(place.numberingMode)) {}

  // A document of every marked item in its order, appended to the datasets; items passed over at the date
  // question stay out, and the walk stops at the first number that cannot be used.
  void makeDocuments(const std::vector<StagedInvoice>& marked, const InvoiceRunPrompts& prompts) {
    // A month outside 0 to 13 falls back to entry 0 instead of reading past the table of names.
    const std::string monthName(MonthNames[place_.month >= 0 && place_.month <= 13 ? place_.month : 0]);
    if (ds_.headers.isOpen()) ds_.headers.setIndexFieldNames("DOWOD");
    // The first line id above every line the year holds, pending ones included.
    postingId_ = std::max(state_.postingIdCounter, NextPostingId(place_.yearFolder, ds_.lines) - 1);
    for (const StagedInvoice& item : marked) {
      // The date is put into year-month-day order first, because the month test below and
      // DateMovedIntoMonth both read it by position.
      const std::string date = StagedIssueDate(item.row.dataWyst);
      // The length test comes first because substr(5, 2) throws on a text shorter than five
      // characters. A date too short to tell its month counts as outside the month and leads to
      // the question.
      const bool inMonth =
          date.size() >= 7 && date.substr(0, 4) == place_.yearText && date.substr(5, 2) == place_.monthText;
      std::string docDate = date;
      if (!inMonth) {
        // The question comes before any counter moves, so an item passed over uses up no number.
        if (!prompts.ask(InvoiceDocumentTexts::DifferentDatesCaption,
                         InvoiceDocumentTexts::DifferentDatesQuestion(place_.yearText, monthName, date)))
          continue;
        docDate = DateMovedIntoMonth(date, place_.year, place_.month);
      }
      // drawNumber moves the counters before it is known whether the number can be used, so the
      // state is saved for each item.
      const InvoiceRunState beforeItem = state_;
      const std::string number = drawNumber(item.row);
      if (const std::optional<std::string> refusal = NumberRefusal(number, ds_.headers)) {
        // Nothing of this item is made; the documents before it are written, the items from it on stay.
        state_ = beforeItem;
        // The counters go back, but docNumber keeps the refused number.
        state_.docNumber = number;
        prompts.warn(InvoiceDocumentTexts::NumberCaption, *refusal);
        break;
      }
      appendDocument(item, number, docDate, !inMonth);
    }
  }

  // The run's documents with the month counter and the removal of their items from the list, in one write.
  void write() {
    // The other files of the write are named relative to the year's folder, while the list lies in
    // the company's folder, so it is given by its full path.
    const std::string list =
        std::filesystem::absolute(sys::joinPath(place_.companyFolder, InvoiceStagingTableName)).string();
    DocumentCompanionWrite also;
    if (perMonth_) {
      also.file = CountersFile;
      also.moreFiles = {list};
    } else {
      also.file = list;
    }
    // This reads drawn_ and result.created, so makeDocuments must have finished. The month counter
    // is stored once, with the sequence of the last document made, not once per document.
    also.write = [this](db::MultiWrite& w) {
      if (perMonth_) StoreRegisterCounter(w, place_.group, place_.month, drawn_);
      for (long long id : result.created) w.remove(InvoiceStagingTableName, db::Value(id));
    };
    WriteDocumentWhole(place_.yearFolder, ds_.headers, ds_.lines, {&ds_.invoices}, &also);
  }

  // What the run appended leaves the datasets again.
  void abandon() const {
    // Cancelling comes before the take-back: a row whose append or post failed has no key in
    // appended_ yet, so takeBack would not find it.
    if (ds_.headers.editing()) ds_.headers.cancel();
    if (ds_.lines.editing()) ds_.lines.cancel();
    if (ds_.invoices.isOpen() && ds_.invoices.editing()) ds_.invoices.cancel();
    appended_.takeBack(ds_);
  }

  InvoiceRunResult result;

 private:
  // The number of the item's document, with the counters as the new-document command moves them.
  std::string drawNumber(const InvoiceRow& row) {
    // The order matters: the header key is raised first, because the input text and the document
    // number are both built from it. The key is asked for again for each item, after the header of
    // the previous one was appended.
    state_.nrlpDataCounter += 1;
    state_.nrlpCounter = NextHeaderKey(state_.nrlpCounter, ds_.headers);
    state_.contractorSymbol = row.symbolKl;
    // In a mode that is neither "0" nor monthly, NextImportDocNumber hands this text back
    // unchanged, so the header key stays as the input text.
    state_.inputText = std::to_string(state_.nrlpCounter);
    state_.documentCreated = true;
    const ImportNumber next =
        NextImportDocNumber({place_.yearFolder, place_.numberingMode, place_.group, place_.month, state_.nrlpCounter,
                             state_.registerCounter, state_.inputText, drawn_});
    state_.inputText = next.inputText;
    state_.registerCounter = next.registerCounter;
    state_.docNumber = BuildDocumentNumber(place_.numberingMode, place_.group, place_.monthText, state_.nrlpCounter,
                                           state_.registerCounter, ImportNumberSuffix(place_.group));
    return state_.docNumber;
  }

  // The header, the invoice row (when the item has an invoice number the year lacks) and the empty first line.
  void appendDocument(const StagedInvoice& item, const std::string& number, const std::string& docDate, bool moved) {
    const InvoiceRow& row = item.row;
    // The date is set before AppendHeader, which reads it from the state.
    state_.docDate = docDate;
    AppendHeader(ds_.headers, state_, place_, row, moved);
    appended_.headerKeys.push_back(state_.nrlpCounter);
    if (!row.faktura.empty() && ds_.invoices.isOpen() && !HasInvoiceRow(ds_.invoices, number)) {
      InvoiceNumberExit(ds_.invoices, row.symbolKl, row.faktura, number, docDate);
      appended_.invoiceRows.push_back(number);
    }
    state_.lastLineNo = 1;
    // Line ids move only for documents really made; a refused item never gets this far.
    state_.postingIdCounter = ++postingId_;
    AppendEmptyLine(ds_.lines, postingId_, number, docDate, 1, "");
    appended_.lineIds.push_back(postingId_);
    // Set only once the document is complete, so the sequence of a refused number is not stored as
    // the month's counter.
    if (perMonth_) drawn_ = state_.registerCounter;
    // The two lists grow together: the same index in both means the same document.
    result.created.push_back(item.id);
    result.numbers.push_back(number);
  }

  const InvoiceRunPlace& place_;
  InvoiceRunState& state_;
  const InvoiceRunDatasets& ds_;
  const bool perMonth_;
  int drawn_ = 0;  // the month sequence of the last document made
  // The last line id used; makeDocuments sets its start and appendDocument raises it before each
  // use.
  int postingId_ = 0;
  Appended appended_;
};

}  // namespace

// Either suffix takes 4 of the 15 characters, which leaves 11 for the rest of the number.
std::string_view ImportNumberSuffix(int group) { return group == 10 ? "-SPX" : "-ZVX"; }

ImportNumber NextImportDocNumber(const ImportNumberInput& in) {
  if (in.mode == "0") return {std::to_string(in.nrlpCounter), in.registerCounter};
  if (!PerMonthNumbering(in.mode)) return {in.inputText, in.registerCounter};
  // The counter is read afresh for each document, but the run's own sequences are not in the file
  // yet, so the higher of the two counts. With 7 stored, the first document gets 8; the second
  // still reads 7, but drawnInRun is 8, so it gets 9.
  db::Table counters(in.yearFolder, CountersFile);
  counters.open("");
  const int stored = ReadRegisterCounter(counters, in.group, in.month);
  counters.close();
  const int next = std::max(stored, in.drawnInRun) + 1;
  return {std::to_string(next), next};
}

InvoiceVat InvoiceVatRule(double netto, double vat, double brutto) {
  // Absolute values serve only the tests against zero; the amounts keep their signs. Net -100, VAT
  // 0, gross -123 gives a tax of -23 and is taxed.
  const double n = std::fabs(netto), v = std::fabs(vat), b = std::fabs(brutto);
  double tax = 0;
  // Net 100 and gross 123 without VAT give 23. Gross 50 alone gives a tax of 50 with a net of 0. A
  // VAT that is given is kept even when it differs from gross less net.
  if (v < 0.001 && b > 0.001 && n > 0.001) tax = RoundAmount(-2, brutto) - RoundAmount(-2, netto);
  else if (v < 0.001 && b > 0.001 && n < 0.001) tax = brutto;
  else if (v > 0.001) tax = vat;
  else tax = v;
  tax = RoundAmount(-2, tax);
  // The test follows the rounding, so a VAT of 0.004 becomes 0.00 and the invoice counts as
  // untaxed.
  return {std::fabs(tax) > 0.001, RoundAmount(-2, netto), tax};
}

std::string StagedIssueDate(std::string_view d) {
  // "05.03.2024" has a digit in fifth place and becomes "2024-03-05"; "2024-03-05" has a dash
  // there and is returned as it is. Texts under ten characters also pass unchanged, and the length
  // test keeps the substr calls in range.
  if (d.size() >= 10 && Digit(d[4]))
    return std::string(d.substr(6, 4)) + "-" + std::string(d.substr(3, 2)) + "-" + std::string(d.substr(0, 2));
  return std::string(d);
}

std::string DateMovedIntoMonth(std::string_view date, int year, int month) {
  std::string day = date.size() >= 10 && Digit(date[8]) && Digit(date[9]) ? std::string(date.substr(8, 2)) : "01";
  const std::string last = DaysInMonthOf(month, year);
  // Days are compared as text, which is right only while both have two digits. "2024-03-31" moved
  // into February 2024 is lowered to 29 and gives "2024-02-29".
  if (day > last) day = last;
  if (day == "00") day = "01";
  return PadLeftWith(std::to_string(year), 4, "0") + "-" + PadLeftWith(std::to_string(month), 2, "0") + "-" + day;
}

std::vector<StagingColumn> InvoiceStagingColumns() {
  return {{"ID", "ID", 40},
          {"Wyb", "Wyb", 40},
          {"SymbolKl", "Symbol kontrah.", 110},
          {"NIP", "NIP", 100},
          {"Faktura", "Faktura", 140},
          {"Netto", "Netto", 100, true},
          {"Vat", "Vat", 90, true},
          {"Brutto", "Brutto", 100, true},
          {"Nazwa1", "Nazwa", 220},
          {"DataWyst", "Data Wyst.", 80},
          {"TerminPlatn", "Term.Płatn.", 80},
          {"DataRozlVat", "Rozl.VAT", 80},
          {"KodP", "Kod", 60},
          {"Miasto", "Miasto", 120},
          {"Ulica", "Ulica", 120},
          {"Nrdom", "Dom", 50},
          {"Nrlok", "Lokal", 50},
          {"Kontakt", "Kontakt", 120}};
}

void OpenInvoiceStagingList(db::Table& table, const std::string& companyFolder) {
  OpenListTable(table, companyFolder, InvoiceTableLayout(InvoiceStagingTableName));
  table.first();
}

std::vector<StagedInvoice> MarkedInvoices(db::Table& list) {
  std::vector<StagedInvoice> marked;
  // A list that is not open gives no items, and CreateInvoiceDocuments then writes nothing.
  // Otherwise the walk leaves the cursor behind the last row.
  if (!list.isOpen()) return marked;
  const int fields = list.fieldCount();
  for (list.first(); !list.eof(); list.next()) {
    if (list.field("Wyb").asInteger() != 1) continue;
    std::vector<db::Value> values;
    // The values are passed in the table's field order, and InvoiceRowOf gets no field names with
    // them, so the order of the columns matters.
    for (int f = 0; f < fields; ++f) values.push_back(list.field(f));
    marked.push_back({list.field("ID").asInteger(), InvoiceRowOf(values)});
  }
  return marked;
}

InvoiceRunResult CreateInvoiceDocuments(const std::vector<StagedInvoice>& marked, const InvoiceRunPlace& place,
                                        InvoiceRunState& state, const InvoiceRunDatasets& ds,
                                        const InvoiceRunPrompts& prompts) {
  // Copied before the run starts, because the run changes `state` directly.
  const InvoiceRunState before = state;
  InvoiceRun run(place, state, ds);
  try {
    run.makeDocuments(marked, prompts);
    if (!run.result.created.empty()) run.write();
  } catch (...) {
    // Any exception ends here, one thrown by a prompt included. The rows are taken out and the
    // counters restored before the same exception goes on to the caller.
    run.abandon();
    state = before;
    throw;
  }
  // A member of a local object is not moved on return by itself; without std::move both lists
  // would be copied.
  return std::move(run.result);
}

namespace InvoiceDocumentTexts {

std::string Caption(std::string_view systemCaption, int group, std::string_view yearText,
                    std::string_view companyCaption) {
  return std::string(systemCaption) +
         (group == 10 ? "   - Faktury Sprzedaży VAT gr.10 do importu  rok: "
                      : "   - Faktury Zakupu VAT gr.20 do importu   rok: ") +
         std::string(yearText) + "    dla: " + std::string(companyCaption);
}

std::string DifferentDatesQuestion(std::string_view yearText, std::string_view monthName, std::string_view date) {
  return "Wybrany okres rozliczeniowy : " + std::string(yearText) + " r. " + std::string(monthName) +
         "\r\rData importowanej transakcji : " + std::string(date) +
         "\r\rCzy sklonować importowane zapisy, zmieniając daty \rzgodne z miesiącem rozliczeniowym ?"
         "\r\rTak- Klonuj zapisy do bieżącego miesiąca : " +
         std::string(monthName) + "\rNie- Anuluj i wczytaj następną pozycję do importu";
}

std::string NumberTooLong(std::string_view number) {
  // The 15 is written out in the text, so it has to change together with NumberWidth.
  return "Numer dokumentu <" + std::string(number) + "> przekracza 15 znaków.";
}

std::string WriteFailed(std::string_view error, std::string_view table) {
  return std::string(error) + "\r\rProblem podczas zapisu do zbioru : " + std::string(table) +
         "\r\rŻaden dokument nie został utworzony, lista faktur pozostała bez zmian.";
}

}  // namespace InvoiceDocumentTexts

}  // namespace imports
