// The staging lists of the statement imports: the variants, the cash and exchange files, the list tables, the
// dates of the items and the posting lines they become.
#include "StagingList.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "BankConversion.h"
#include "CompanyYear.h"
#include "DocumentPosting.h"
#include "DocumentWrite.h"
#include "ImportFile.h"
#include "db/dataset.h"
#include "db/error.h"
#include "db/multiwrite.h"
#include "db/table.h"
#include "db/tablebuild.h"
#include "db/transaction.h"
#include "sys/paths.h"
#include "text/amount.h"
#include "text/dates.h"
#include "text/encoding.h"
#include "text/numfmt.h"
#include "text/polish.h"
#include "text/strings.h"

namespace imports {

// ---- the three variants ----------------------------------------------------------------------------------------

namespace {

// Builds the description of one import from constants alone, so the same kind gives an equal
// result each time. Each column starts with the field it shows, and that name has to exist in the
// table StagingLayout defines for the kind (or be the signed amount the bank sum uses). Cash and
// exchange share one branch because their lists differ only in texts, group number, file names and
// the name of the document field.
StagingVariant MakeVariant(StagingKind kind) {
  StagingVariant v;
  v.kind = kind;
  const std::vector<StagingColumn> accountsAndAmount{
      {"WNPrzychod", "WN-Przychód", 100}, {"MARozchod", "MA-Rozchód", 100}, {"Kwota", "Kwota", 110}};
  switch (kind) {
    case StagingKind::Bank:
      v.formName = "TBankImpO";
      v.caption = "Import BANK";
      v.docGroup = 30;
      v.tableFile = StagingTableName;
      v.tableComponent = "BankImpT";
      v.readCaption = "&Czytaj Bank";
      v.selectAllCaption = "Zaznacz   &Wszystko";
      v.columns = {{"ID", "ID", 40},
                   {"Wyb", "Wyb", 35},
                   {"DataTr", "Data", 80},
                   {"Opis1", "Opis1", 230},
                   {"Opis2", "Opis2", 160}};
      v.columns.insert(v.columns.end(), accountsAndAmount.begin(), accountsAndAmount.end());
      // Must run while Kwota is still the last column. After the next push_back, back() would be
      // RachBnk and the sum would be tied to the account number.
      v.columns.back().sumOf = SignedAmountField;  // Kwota: inflows and outflows with their signs
      v.columns.push_back({"RachBnk", " Rachunek kontrahenta", 230});
      v.columns.push_back({"Opis3", "Opis3", 160});
      break;
    case StagingKind::Cash:
    case StagingKind::Exchange: {
      const bool cash = kind == StagingKind::Cash;
      v.formName = cash ? "TKasaImpO" : "TNbpO";
      v.caption = cash ? "Import KASA" : "Import NBP - różnice kursowe";
      v.docGroup = cash ? 60 : 40;
      v.tableFile = cash ? "KasaImp60.db" : "NBPimp40.db";
      v.tableComponent = cash ? "KasaImpT" : "NBPImpT";
      v.readCaption = cash ? "&Czytaj KP/KW" : "&Czytaj NBP";
      v.selectAllCaption = cash ? "Zaznacz   &Wszystko " : "Zaznacz   &Wszystko";
      v.documentField = cash ? "DokumentKPW" : "Dokument";
      v.columns = {{"ID", "ID", 40},
                   {"Wyb", "Wyb", 35},
                   {v.documentField, cash ? "KP / KW" : " NBP", 110},
                   {"DataTr", "Data", 80},
                   {"Opis1", "Opis1", 300}};
      v.columns.insert(v.columns.end(), accountsAndAmount.begin(), accountsAndAmount.end());
      v.columns.push_back({"Opis2", "Opis2", 160});
      v.fileName = cash ? "*_KP_KW_IMP.CSV" : "*_NBP_IMP.CSV";
      v.fileFilter = cash ? "Nazwa pliku|*_KP_KW_IMP.csv" : "Nazwa pliku|*_NBP_IMP.csv";
      break;
    }
  }
  return v;
}

// Drops spaces and tabs wherever they stand, not only at the ends, so "KW 12 / 2019" becomes
// "KW12/2019". Other characters are kept.
std::string WithoutBlanks(std::string_view s) {
  std::string out;
  for (const char c : s)
    if (c != ' ' && c != '\t') out += c;
  return out;
}

// The text of a field cut to `width` characters.
db::Value TextValue(const std::string& value, int width) {
  // An empty text becomes a value without content instead of an empty string.
  return value.empty() ? db::Value() : db::Value(text::left(value, static_cast<std::size_t>(width)));
}

// A field the dataset does not have reads as empty text, so callers need not check for it first.
std::string FieldText(db::Dataset& ds, std::string_view field) {
  return ds.findField(field) < 0 ? std::string() : ds.field(field).asString();
}

// Reopens a list whose memory may differ from its file after a failed write, on its last item.
void Reload(db::Table& table) {
  // Called from catch blocks that rethrow afterwards. An error escaping from here would replace
  // the one being handled, so db::Error is swallowed.
  try {
    table.open("");
    table.last();
  } catch (const db::Error&) {
    // The error that made the reload necessary is the one the caller reports.
  }
}

}  // namespace

// Each variant is built on the first call and then lives until the program ends, so callers may
// keep the reference.
const StagingVariant& Variant(StagingKind kind) {
  static const StagingVariant bank = MakeVariant(StagingKind::Bank);
  static const StagingVariant cash = MakeVariant(StagingKind::Cash);
  static const StagingVariant exchange = MakeVariant(StagingKind::Exchange);
  switch (kind) {
    case StagingKind::Bank: return bank;
    case StagingKind::Cash: return cash;
    // Leaves the switch for the return at the end, which gives the function a result on every
    // path.
    case StagingKind::Exchange: break;
  }
  return exchange;
}

// The bank list takes its ID as a plain integer, while the cash and exchange lists use an autoinc
// field. Those two share one layout in which only the file name and the name of the third field
// vary. FileItemRow fills that layout by position, so its order and widths have to change together
// with it.
db::TableDef StagingLayout(StagingKind kind) {
  if (kind == StagingKind::Bank)
    return db::TableDef{StagingTableName,
                        {db::i32("ID"), db::i32("Wyb"), db::str("RachBnk", 32), db::str("DataTr", 10),
                         db::str("Opis1", 40), db::str("Opis2", 40), db::flt("Kwota"), db::str("Opis3", 40),
                         db::str("Opis4", 40), db::str("WNPrzychod", 20), db::str("MARozchod", 20)},
                        {}};
  const StagingVariant& v = Variant(kind);
  return db::TableDef{
      v.tableFile,
      {db::autoinc("ID"), db::i32("Wyb"), db::str(v.documentField, 20), db::str("DataTr", 10), db::str("Opis1", 60),
       db::flt("Kwota"), db::str("Opis2", 20), db::str("WNPrzychod", 20), db::str("MARozchod", 20)},
      {}};
}

// ---- the cash and exchange files --------------------------------------------------------------------------------

std::vector<std::string> SplitStatementFields(std::string_view line) {
  // A field counts only when a ";" closes it: "a;b;c" gives "a" and "b", and "c" is dropped.
  // Whatever follows the tenth ";" is dropped in the same way.
  constexpr std::size_t MaxFields = 10;
  std::vector<std::string> fields;
  while (fields.size() < MaxFields) {
    const std::size_t end = line.find(';');
    if (end == std::string_view::npos) break;
    fields.emplace_back(line.substr(0, end));
    line.remove_prefix(end + 1);
  }
  return fields;
}

// Chooses the side by the sign left after a "KW" document has turned it round, and stores the
// amount without a sign. With prefix "100", "KW7" and 150.00 give x = -150, so maRozchod is "100-"
// and kwota 150. "KP7" and 150.00 put "100-" in wnPrzychod instead. A "KW" with -150 turns
// positive and is posted like an inflow. The other side stays empty.
void CashAccountRule(double amount, std::string_view document, std::string_view cashPrefix, FileItem& item) {
  double x = amount;
  if (document.substr(0, 2) == "KW") x = -x;
  item.kwota = std::fabs(x);
  const std::string cash = std::string(cashPrefix) + "-";
  // The amounts are doubles in whole grosze, so the limit lies below one grosz: 0.01 is still an
  // inflow, while zero goes to the outflow side.
  if (x < 0.001) {
    item.wnPrzychod.clear();
    item.maRozchod = cash;
  } else {
    item.wnPrzychod = cash;
    item.maRozchod.clear();
  }
}

// Fills both accounts, unlike the cash rule. With prefix "130", an amount of -12.50 gives
// wnPrzychod "130-05", maRozchod "750-02" and kwota 12.50; +12.50 gives "751-04" against "130-05".
// Zero falls into the first branch.
void ExchangeRule(double amount, std::string_view bankPrefix, FileItem& item) {
  const std::string bank = std::string(bankPrefix) + "-05";
  if (amount < 0.005) {
    item.wnPrzychod = bank;
    item.maRozchod = "750-02";
    item.kwota = std::fabs(amount);
  } else {
    item.wnPrzychod = "751-04";
    item.maRozchod = bank;
    item.kwota = amount;
  }
}

// Turns one line into an item, a bad date, a bad amount, or nothing at all. The field positions
// are 1 document, 2 date, 3 Opis1, 4 amount and 5 Opis2; fields 6 to 10 are split off but used
// only in the test for an empty line. The date is checked before the amount, so a line with both
// faults reports the date.
LineResult ReadStatementLine(std::string_view line, int id, StagingKind kind, std::string_view prefix,
                             char /*decimalSep*/) {
  const std::vector<std::string> fields = SplitStatementFields(line);
  LineResult result;
  // A line without ";" or with nothing in its fields is no item.
  if (std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return text::trimmed(f).empty(); }))
    return result;
  FileItem item;
  item.id = id;
  // Counts fields from 1 and gives empty text for a field the line lacks, so a short line ends in
  // the date or amount check and not in an access past the vector. The number must not be 0.
  const auto raw = [&fields](std::size_t n) { return n > fields.size() ? std::string() : fields[n - 1]; };
  const auto field = [&raw](std::size_t n, bool dropBlanks, std::size_t width) {
    return text::left(text::upperPl(dropBlanks ? WithoutBlanks(raw(n)) : raw(n)), width);
  };
  // Blanks go and letters are raised before the cut to 20, so "kw 12/2019" is stored as
  // "KW12/2019". CashAccountRule relies on this when it looks for "KW" in the first two
  // characters.
  item.document = field(1, true, 20);
  item.opis1 = field(3, false, 60);
  item.opis2 = field(5, false, 20);
  // The one date check, on the whole date: a calendar day (day first or year first, ten characters), or the file
  // is refused; an empty date too.
  const std::string date = field(2, true, std::string::npos);
  // The length is tested first because FileItemDate looks only at the fifth character.
  // "31-02-2019" passes the length test, is rebuilt as "2019-02-31" and is then refused as no
  // calendar day.
  if (text::length(date) != 10 || !text::parseIso(FileItemDate(date))) {
    result.badDate = date;
    return result;
  }
  // The date is kept in the order the file used; whoever needs year-month-day converts it with
  // FileItemDate.
  item.dataTr = date;
  // The one amount reader, on the field as the one preparation leaves it: a comma or a point before the grosze,
  // whatever the system's separator; the blanks inside the number stay for the reader's group rule. Every item
  // has its amount.
  const std::string amount = text::upperPl(text::amountText(raw(4)));
  const text::AmountRead x = text::readAmount(amount);
  if (!x.ok()) {
    result.badAmount = amount;
    result.fault = x.fault;
    return result;
  }
  if (kind == StagingKind::Exchange) ExchangeRule(x.value(), prefix, item);
  else CashAccountRule(x.value(), item.document, prefix, item);
  result.item = std::move(item);
  return result;
}

// Gives either the items of the whole file or an error with no items. The first bad line clears
// what was gathered, so a caller cannot replace the list with part of a file.
FileRead ReadStatementFile(const std::vector<sys::TextLine>& lines, const std::string& fileName, StagingKind kind,
                           std::string_view prefix, char decimalSep) {
  FileRead read;
  int id = 0;
  for (const sys::TextLine& line : lines) {
    if (text::trimmed(line.text).empty()) continue;
    // The id grows with each line that is not blank, also with one that yields no item. If the
    // second of three such lines has no ";", the items get ids 1 and 3. Messages use line.number
    // instead, which is the line's place in the file.
    LineResult r = ReadStatementLine(line.text, ++id, kind, prefix, decimalSep);
    if (r.badDate) {
      read.items.clear();
      read.error = PlaceMessage({fileName, line.number, "Data"}, StagingTexts::BadDate(*r.badDate));
      return read;
    }
    if (r.badAmount) {
      read.items.clear();
      // Text after the last ";" is no field: an amount standing there is not read.
      const std::size_t last = line.text.rfind(';');
      // For "KP1;05-02-2019;wpłata;150,00" only three fields are closed, so the amount is empty
      // although the user sees 150,00 in the file. The text behind the last ";" is passed to the
      // message to explain that. For other faults the amount itself is quoted and this text is
      // left out.
      const std::string_view after =
          last == std::string::npos ? std::string_view() : text::trimmed(std::string_view(line.text).substr(last + 1));
      read.error = PlaceMessage({fileName, line.number, "Kwota"},
                                StagingTexts::BadAmount(*r.badAmount, r.fault, r.fault == text::AmountFault::Empty
                                                                                   ? after
                                                                                   : std::string_view()));
      return read;
    }
    if (r.item) read.items.push_back(std::move(*r.item));
  }
  return read;
}

// The values stand in the order of the cash and exchange layout of StagingLayout: nine fields,
// with Kwota between Opis1 and Opis2. The bank layout has eleven fields in another order, so these
// rows do not fit it. Wyb starts at 0, so a new item is unmarked.
std::vector<db::Value> FileItemRow(const FileItem& item, StagingKind /*kind*/) {
  return {db::Value(item.id),           db::Value(0),
          TextValue(item.document, 20), TextValue(item.dataTr, 10),
          TextValue(item.opis1, 60),    item.kwota ? db::Value(*item.kwota) : db::Value(),
          TextValue(item.opis2, 20),    TextValue(item.wnPrzychod, 20),
          TextValue(item.maRozchod, 20)};
}

// The new table is filled completely in the build and takes effect with commit. An empty item list
// therefore leaves an empty table, not the old one.
void ReplaceStagingList(const std::string& companyFolder, StagingKind kind, const std::vector<FileItem>& items) {
  db::TableBuild build(companyFolder, StagingLayout(kind));
  for (const FileItem& item : items) {
    std::vector<db::Value> row = FileItemRow(item, kind);
    (void)build.appendRow(row);
  }
  // A consumed file that stays is no concern here: the build consumes none.
  (void)build.commit();
}

// ---- the list table ---------------------------------------------------------------------------------------------

void OpenListTable(db::Table& table, const std::string& companyFolder, const db::TableDef& layout) {
  // The order matters: the location is set before the state is asked for, and recovery runs before
  // the look, so the file is judged as recovery left it. A damaged file raises its error and is
  // not replaced by an empty one; only a missing file is created.
  table.setLocation(companyFolder, layout.fileName);
  (void)db::TableBuild::recover(companyFolder, layout.fileName);
  const db::Table::FileLook look = table.fileState();
  if (look == db::Table::FileState::Damaged) throw look.error();
  if (look == db::Table::FileState::Missing) {
    db::TableBuild build(companyFolder, layout);
    (void)build.commit();
  }
  table.open("");
}

void OpenStagingList(db::Table& table, const std::string& companyFolder, StagingKind kind) {
  OpenListTable(table, companyFolder, StagingLayout(kind));
  table.last();
}

// Sets or clears the mark on all rows in one transaction, so that a failure does not leave half
// the list marked. It walks to the end of the table and leaves the cursor there; a caller that
// wants to keep its place has to save it.
void MarkAll(db::Table& table, bool mark) {
  const int wyb = mark ? 1 : 0;
  try {
    db::Transaction together(table);
    for (table.first(); !table.eof(); table.next()) {
      // Rows that already hold the value are skipped to save a write. An empty Wyb is not taken as
      // 0 here, so clearing the marks also writes 0 into it.
      if (table.field("Wyb").asInteger() == wyb && !table.field("Wyb").isNull()) continue;
      table.edit();
      table.setField("Wyb", db::Value(wyb));
      table.post();
    }
    together.commit();
  } catch (const db::Error&) {
    // The transaction object is already destroyed when the handler runs. The row still being
    // edited has to be given up before the table is opened again.
    table.cancel();
    Reload(table);
    throw;
  }
}

// Returns the number of rows removed, which can be smaller than the number of ids: an id without a
// row is passed over, and so is a repeated one whose row has just gone. No transaction is opened
// for an empty list.
int DeleteItems(db::Table& table, const std::vector<long long>& ids) {
  if (ids.empty()) return 0;
  std::vector<long long> fromLast(ids);
  // Sorting through reverse iterators puts the highest id first: 3, 7, 5 becomes 7, 5, 3. The
  // caller's vector is untouched because a copy is sorted.
  std::sort(fromLast.rbegin(), fromLast.rend());
  int deleted = 0;
  try {
    db::Transaction together(table);
    for (const long long id : fromLast) {
      if (!table.locate("ID", db::Value(id))) continue;
      table.remove();
      ++deleted;
    }
    together.commit();
  } catch (const db::Error&) {
    Reload(table);
    throw;
  }
  return deleted;
}

// Returns the ids in the table's order and leaves the cursor behind the last row.
std::vector<long long> MarkedIds(db::Table& table) {
  std::vector<long long> ids;
  for (table.first(); !table.eof(); table.next())
    if (table.field("Wyb").asInteger() == 1) ids.push_back(table.field("ID").asInteger());
  return ids;
}

// ---- dates -------------------------------------------------------------------------------------------------------

namespace {

// Tells the two date orders apart: in "15-03-2019" the fifth character is the "3" of the month, in
// "2019-03-15" it is the dash after the year.
bool FifthIsDigit(std::string_view s) { return s.size() >= 5 && s[4] >= '0' && s[4] <= '9'; }

// Positions count from 0: "15-03-2019" gives "2019" from 6, "03" from 3 and "15" from 0, joined as
// "2019-03-15". The separators of the source are not looked at.
std::string DayFirstRebuilt(std::string_view s) {
  return text::mid(s, 6, 4) + "-" + text::mid(s, 3, 2) + "-" + text::mid(s, 0, 2);
}

}  // namespace

// Gives empty text for anything but ten characters, which callers can treat as a missing date. It
// does not check that the day exists.
std::string BankItemDate(std::string_view dataTr) {
  if (text::length(dataTr) != 10) return {};
  if (FifthIsDigit(dataTr)) return DayFirstRebuilt(dataTr);
  return std::string(dataTr);
}

// Has no length test of its own; ReadStatementLine makes sure of ten characters before it calls
// this.
std::string FileItemDate(std::string_view dataTr) {
  if (FifthIsDigit(dataTr)) return DayFirstRebuilt(dataTr);
  return std::string(dataTr);
}

// ---- the lines into the document ----------------------------------------------------------------------------------

std::string LineDescription(StagingKind kind, std::string_view document, std::string_view opis1, std::string_view opis2,
                            std::string_view opis3) {
  if (kind == StagingKind::Bank) return std::string(opis1) + " " + std::string(opis2) + " " + std::string(opis3);
  return std::string(document) + " / " + std::string(opis1);
}

namespace {

// An id of 0 stands for "no line" and is not searched for. On success the dataset stands on the
// line found.
bool GoToLine(db::Dataset& lines, long long id) { return id != 0 && lines.locate("IDNOTY", db::Value(id)); }

}  // namespace

// Adds one posting line per item to the open document and records what is needed to undo it. With
// postingIdCounter 500, lastLineNo 1 and a first line without accounts, three items get IDNOTY
// 501, 502, 503 and LP 1, 2, 3: the first fills the existing line, the others are appended. Both
// counters belong to the caller and are moved directly. On any exception the lines and counters
// are put back before it is passed on.
AddedLines AddStatementLines(db::Dataset& lines, const std::vector<StatementLine>& items, const DocumentTarget& doc,
                             int& lastLineNo, int& postingIdCounter) {
  // A line the user is still editing is posted first, so that it is not lost and the current id
  // noted below belongs to a stored line.
  if (lines.editing()) lines.post();
  AddedLines added;
  added.lastLineNoBefore = lastLineNo;
  added.postingIdBefore = postingIdCounter;
  if (!lines.isEmpty()) added.currentIdBefore = lines.field("IDNOTY").asInteger();
  try {
    for (const StatementLine& item : items) {
      ++postingIdCounter;
      // Only the first item can reuse a line, and only when the document has a single line with
      // both accounts empty. Without this a new document would keep a blank line in front of the
      // imported ones.
      const bool reuse = !added.reusedId && added.appendedIds.empty() && lastLineNo == 1 && !lines.isEmpty() &&
                         FieldText(lines, "KONTO1").empty() && FieldText(lines, "KONTO2").empty();
      if (reuse) {
        // The old values are saved before the edit, including the old IDNOTY, which is about to be
        // overwritten. Calculated fields are left out because they are not written back.
        added.reusedBefore.clear();
        for (int f = 0; f < lines.fieldCount(); ++f)
          if (!lines.isCalculated(f)) added.reusedBefore.push_back(lines.field(f));
        lines.edit();
      } else {
        ++lastLineNo;
        lines.append();
      }
      lines.setField("IDNOTY", db::Value(postingIdCounter));
      lines.setField("DOWOD", db::Value(doc.DocNumber));
      lines.setField("DATA", db::Value(doc.DocDate));
      lines.setField("LP", db::Value(lastLineNo));
      lines.setField("KONTO1", db::Value(item.konto1));
      lines.setField("KONTO2", db::Value(item.konto2));
      lines.setField("KWOTA", db::Value(item.kwota));
      lines.setField("OPIS", db::Value(text::left(item.opis, 80)));
      lines.post();
      // Recorded only after post has succeeded, so the undo list names lines that really exist. A
      // failure before this point is covered by cancel.
      if (reuse) added.reusedId = postingIdCounter;
      else added.appendedIds.push_back(postingIdCounter);
    }
  } catch (...) {
    // The line being edited when it failed was never posted; what was posted is taken back.
    lines.cancel();
    TakeBackStatementLines(lines, added, lastLineNo, postingIdCounter);
    throw;
  }
  return added;
}

// Undoes AddStatementLines, also after it has finished, when a later step fails. Appended lines
// are removed from the last to the first, then the reused line gets its old content back, then the
// counters return to their earlier values.
void TakeBackStatementLines(db::Dataset& lines, const AddedLines& added, int& lastLineNo, int& postingIdCounter) {
  if (lines.editing()) lines.cancel();
  for (auto it = added.appendedIds.rbegin(); it != added.appendedIds.rend(); ++it)
    if (GoToLine(lines, *it)) lines.remove();
  if (added.reusedId && GoToLine(lines, *added.reusedId)) {
    lines.edit();
    // Counts only the fields that were saved, so the values go back in the order they were taken
    // even when calculated fields stand between them.
    int stored = 0;
    for (int f = 0; f < lines.fieldCount(); ++f)
      if (!lines.isCalculated(f) && stored < static_cast<int>(added.reusedBefore.size()))
        lines.setField(f, added.reusedBefore[static_cast<std::size_t>(stored++)]);
    lines.post();
  }
  lastLineNo = added.lastLineNoBefore;
  postingIdCounter = added.postingIdBefore;
  // Comes last because the reused line has its old IDNOTY again only after the restore above;
  // searching earlier would miss it. If the line cannot be found, the cursor goes to the first
  // one.
  if (!GoToLine(lines, added.currentIdBefore) && !lines.isEmpty()) lines.first();
}

// Moves items from the staging list into the document as one step. Accounts are resolved before
// any line is touched, so an error there leaves nothing to undo. The list is taken by value
// because the resolved accounts are written into it.
AddedLines HandOverStatementItems(db::Dataset& headers, db::Dataset& lines, std::vector<StatementLine> items,
                                  const DocumentTarget& doc, int& lastLineNo, int& postingIdCounter,
                                  const HandOverPlace& place, const PostingAccounts& chart) {
  for (StatementLine& item : items) {
    item.konto1 = ResolvedImportAccount(chart, item.konto1);
    item.konto2 = ResolvedImportAccount(chart, item.konto2);
  }
  AddedLines added = AddStatementLines(lines, items, doc, lastLineNo, postingIdCounter);
  try {
    DocumentCompanionWrite list;
    list.file = place.listPath;
    // Runs inside the document's write, so the items leave the list together with the document
    // being stored: a failed write neither loses an item nor leaves an imported one to be added
    // twice. The items are captured by reference and must outlive the call below.
    list.write = [&items, name = sys::fileName(place.listPath)](db::MultiWrite& w) {
      for (const StatementLine& item : items) w.remove(name, db::Value(item.itemId));
    };
    WriteDocumentWhole(place.yearFolder, headers, lines, {}, &list);
  } catch (...) {
    // The failed write leaves the new lines in the open dataset, so they are taken back here. A
    // failure within AddStatementLines does not come this way, as it has already undone its own
    // work.
    TakeBackStatementLines(lines, added, lastLineNo, postingIdCounter);
    throw;
  }
  return added;
}

// ---- messages ------------------------------------------------------------------------------------------------------

namespace StagingTexts {

std::string CannotCreate(std::string_view error, std::string_view table) {
  return ConversionTexts::CannotCreate(error, table);
}

// Damage is tested first, so a damaged table gets its own message whatever kind the error has.
std::string ListFailure(const db::Error& error, std::string_view table, bool damaged) {
  if (damaged) return DamagedTableMessage(error.what(), table);
  if (error.kind() == db::Error::Kind::CannotCreate) return CannotCreate(error.what(), table);
  return db::tableFailureMessage(error, db::CannotOpenTable, table);
}

std::string BadAmount(std::string_view amount, text::AmountFault fault, std::string_view afterLastField) {
  // The first line says why; only a text that is no number gets the reader's explanation at the end.
  std::string text = AmountRefusedLine(amount, fault);
  // Added only when ReadStatementFile found text behind the last ";"; otherwise the hint about the
  // closing ";" would mislead.
  if (!afterLastField.empty())
    text += "\rTekst za ostatnim znakiem \";\" (\"" + std::string(afterLastField) +
            "\") nie jest czytany: każde pole, także ostatnie, kończy się znakiem \";\".";
  text += "\r\rPopraw kwotę w pliku i wczytaj go ponownie.\rLista pozycji pozostała bez zmian.";
  if (fault == text::AmountFault::NotANumber) text += "\r\r" + text::amountFaultText(fault);
  return text;
}

std::string BadDate(std::string_view date) {
  return (date.empty() ? std::string("Brak daty")
                       : "\"" + std::string(date) + "\" nie jest poprawną datą") +
         " (DD-MM-RRRR lub RRRR-MM-DD).\r\rPopraw datę w pliku i wczytaj go ponownie.\rLista pozycji pozostała bez "
         "zmian.";
}

std::string MissingDate(std::string_view docDate) {
  return "Brak daty importowanej transakcji\rProgram zapisze datę księgowania dowodu :" + std::string(docDate);
}

std::string DifferentDatesQuestion(std::string_view itemDate, std::string_view docDate) {
  return "Data importowanej transakcji : " + std::string(itemDate) +
         "\rData księgowania dowodu :" + std::string(docDate) +
         "\rCzy chcesz dodać transakcję z innego dnia niż data księgowania ?";
}

std::string KeepCheckingQuestion(std::string_view docDate) {
  return "Czy sprawdzać daty importowanych transakcji\rz datą księgowania dowodu : " + std::string(docDate) +
         "\rw następnych wystąpieniach ?\r\r   TAK- sprawdzaj daty\r   NIE- zignoruj różne daty- nie pokazuj tego "
         "komunikatu";
}

// The text promises that document and list are unchanged, which holds for an error raised by
// HandOverStatementItems, since it takes its lines back before passing the error on.
std::string ImportFailed(std::string_view error) {
  return std::string(error) + "\r\rImport do dowodu nie został wykonany: dowód i lista pozycji pozostały bez zmian.";
}

}  // namespace StagingTexts

}  // namespace imports
