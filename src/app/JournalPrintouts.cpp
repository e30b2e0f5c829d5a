// The journal printouts: the range rule, the filters, the work tables and the report templates.
#include "JournalPrintouts.h"

#include <vector>

#include "BooksReader.h"
#include "QJ_DM.h"
#include "db/error.h"
#include "db/filter.h"
#include "db/table.h"
#include "db/transaction.h"
#include "report/CompanyHeader.h"
#include "text/encoding.h"
#include "text/polish.h"

namespace {

constexpr double BodyWidth = 190;  // A4 portrait within 10 mm margins
// Money cells of both reports share this mask, so the heads, rows and the sum line up on the
// decimals; the 0 before the point keeps amounts below 1 from starting with a bare separator.
constexpr const char* AmountMask = "# ### ### ##0.00";
// The three source names are pasted into report expressions and have to match the names under
// which the datasets reach the report. The sum in the footer of frxReport125 spells cdsNotyRejT
// out again, so a rename has to reach it too.
constexpr const char* HeaderSource = "cdsNotyRejT";
constexpr const char* MasterSource = "frxDBNotyRejMasterT";
constexpr const char* DetailSource = "frxDBNotyDetailT";

// Builds a report expression: Field(HeaderSource, "DOWOD") gives [cdsNotyRejT."DOWOD"].
std::string Field(const char* source, const char* field) { return "[" + std::string(source) + ".\"" + field + "\"]"; }

// One printed column, laid out from left to right. PageHeader uses only width, head and amount;
// frxReport125 also builds its row cells from the list, while frxReport126 places its cells by
// hand and leaves field null.
struct Column {
  double width;
  const char* head;
  const char* field;  // nullptr: the line of the printout
  bool amount = false;
};

// The page header: the company, its address, town and NIP, the code and title, the period, the column heads.
void PageHeader(report::Report& r, const std::vector<Column>& heads, double headHeight) {
  report::Band& h = r.pageHeader;
  // The heads start at 27, under the title lines, and 0.5 is left below them: a head height of 5.5
  // gives a band of 33.
  h.height = 27 + headHeight + 0.5;
  report::CompanyPageHeader(h, BodyWidth);
  h.text(0, 14, 30, 6, "WDR : [NrWDR]").size(10).makeBold();
  h.text(30, 14, BodyWidth - 30, 6, "[OPISWDR]").size(10).makeBold();
  h.text(0, 20, BodyWidth, 5, "za okres  :  [MIESODDO]").size(9);
  // x is the running left edge, so the widths have to add up to BodyWidth for the boxes to fill
  // the line; both callers' lists come to 190.
  double x = 0;
  for (const Column& c : heads) {
    report::TextObject& t = h.text(x, 27, c.width, headHeight, c.head).size(7.5).makeBold().box().shade();
    if (c.amount) t.right();
    x += c.width;
  }
}

void PageFooter(report::Report& r) { report::StandardPageFooter(r, BodyWidth, " Druk : [DataWydr]   [SystemPar]"); }

// Copies by field name, with both sides' indexes looked up once before the walk. Each field of the
// list except ID has to exist in the source query as well as in the target table.
void CopyRows(db::Dataset& from, db::Table& to, const std::vector<db::FieldDef>& fields) {
  std::vector<int> source, target;
  for (const db::FieldDef& f : fields) {
    // ID is an autoincrement field that the target numbers itself, and the queries passed in do
    // not select it.
    if (text::equalNoCase(f.name, "ID")) continue;
    source.push_back(from.fieldIndex(f.name));
    target.push_back(to.fieldIndex(f.name));
  }
  // One transaction spans the whole copy, and the commit comes only after the last row is posted.
  db::Transaction tx(to);
  for (from.first(); !from.eof(); from.next()) {
    to.append();
    for (std::size_t i = 0; i < source.size(); ++i) to.setField(target[i], from.field(source[i]));
    to.post();
  }
  tx.commit();
}

// Re-creates the work table in `folder`; when that fails, warns and empties the table that is there, so that
// rows of an earlier run never print again. Leaves it open.
void Recreate(db::Table& table, const db::TableDef& def, const WorkTableWarning& warn) {
  // Both steps sit in the try: a table that is created but cannot be opened also takes the
  // fallback below. An error in the fallback itself is not caught and reaches the caller.
  try {
    table.create(def);
    table.open();
    return;
  } catch (const db::Error&) {
    if (warn) warn(def.fileName);
  }
  table.open();
  db::Transaction tx(table);
  // There is no next() in the loop: it relies on remove() bringing the following row under the
  // cursor until the end is reached.
  for (table.first(); !table.eof();) table.remove();
  tx.commit();
}

}  // namespace

// Works on text of the form YYYY-MM-DD and checks the two ends independently. With 2019, 03 and 31
// loaded, a range from 2019-02-10 to 2020-01-15 keeps its start, has its end moved to 2019-03-31
// and counts one warning.
JournalRange CheckJournalRange(std::string_view yearText, std::string_view monthText, std::string_view daysInMonthText,
                               std::string_view dateFrom, std::string_view dateTo) {
  JournalRange r;
  r.dateFrom = dateFrom;
  r.dateTo = dateTo;
  const std::string month = std::string(yearText) + "-" + std::string(monthText) + "-";
  r.docDate = month + "01";
  // A start equal to the first day of the loaded month needs no year check; another start is taken
  // as given unless its first four characters differ from the year.
  if (r.docDate != r.dateFrom) {
    r.docDate = r.dateFrom;
    if (text::left(r.dateFrom, 4) != yearText) {
      r.dateFrom = std::string(yearText) + "-01-01";
      r.docDate = r.dateFrom;
      ++r.warnings;
    }
  }
  // The day count is pasted in as the day, so the last day of the month comes straight from
  // daysInMonthText.
  r.vatDate = month + std::string(daysInMonthText);
  if (r.vatDate != r.dateTo) {
    r.vatDate = r.dateTo;
    if (text::left(r.dateTo, 4) != yearText) {
      r.dateTo = month + std::string(daysInMonthText);
      r.vatDate = r.dateTo;
      ++r.warnings;
    }
  }
  return r;
}

// For 2019 and 03 the result is ([DATAD] = '2019-03*') AND ([KSIEGN] = 1); the month needs its
// leading zero to match the stored dates.
std::string MonthJournalFilter(std::string_view yearText, std::string_view monthText) {
  return "([DATAD] = " + db::quotePrefix(std::string(yearText) + "-" + std::string(monthText)) + ") AND ([KSIEGN] = 1)";
}

// Both bounds are inclusive. DATAD is text, and comparing it as text follows the calendar only
// because year, month and day stand in that order with fixed widths.
std::string OneJournalFilter(std::string_view from, std::string_view to, int journalNo) {
  return "[DATAD] >= " + db::quoteLiteral(from) + " and [DATAD] <= " + db::quoteLiteral(to) +
         " and [TRANSR] = " + std::to_string(journalNo) + " AND ([KSIEGN] = 1)";
}

std::string PostedListFilter(std::string_view from, std::string_view to) {
  return "[Datad] >= " + db::quoteLiteral(from) + " and [Datad] <= " + db::quoteLiteral(to) + " AND ([KSIEGN] = 1)";
}

// This list both creates the table and drives CopyRows, so a new field also has to be added to the
// column list of the header query in FillJournalWorkTables.
const db::TableDef& NotyrejaMasterDef() {
  static const db::TableDef def{
      "NotyrejaMaster.db",
      {db::autoinc("ID"), db::str("DOWOD", 15), db::flt("SUMAD"), db::str("DATAD", 10), db::str("TEKST", 50),
       db::str("DATAR", 10), db::str("DFAKTZ", 25), db::str("DYSP", 2), db::i32("NRLPDATA")},
      {}};
  return def;
}

// DowIdx is keyed on DOWOD, the field by which frxReport126 hangs the lines under their document.
// The field list is tied to the line query in the same way as the master's.
const db::TableDef& NotyDetailDef() {
  static const db::TableDef def{"NotyDetail.db",
                                {db::autoinc("ID"), db::str("DOWOD", 15), db::i32("LP"), db::str("DATA", 10),
                                 db::str("KONTO1", 20), db::str("KONTO2", 20), db::flt("KWOTA"), db::str("OPIS", 50)},
                                {{"DowIdx", {"DOWOD"}, false, true}}};
  return def;
}

JournalWorkTables FillJournalWorkTables(TDM& dm, const std::string& yearFolder, const std::string& companyFolder,
                                        const std::string& from, const std::string& to, const WorkTableWarning& warn) {
  JournalWorkTables result;
  // The data module's tables are closed before the work files are re-created, and nothing here
  // opens them again.
  dm.NotyRejMasterT.close();
  dm.NotyDetailT.close();

  db::Query& headers = dm.Qry125;
  headers.close();
  const BooksReader books(yearFolder);
  BooksSelection posted;  // the posted documents booked in the range, by day and number of the day
  posted.dateFrom = from;
  posted.dateTo = to;
  posted.postedOnly = true;
  posted.order = BooksSelection::Order::DateNumber;
  books.HeadersQuery(headers, posted, "DOWOD, SUMAD, DATAD, TEKST, DATAR, DFAKTZ, DYSP, NRLPDATA");
  headers.open();
  result.headers = headers.recordCount();
  // Returning here leaves both work tables with the rows of an earlier run, so the caller has to
  // look at headers before printing.
  if (result.headers == 0) {
    headers.close();
    return result;
  }
  {
    db::Table master(companyFolder, NotyrejaMasterDef().fileName);
    Recreate(master, NotyrejaMasterDef(), warn);
    CopyRows(headers, master, NotyrejaMasterDef().fields);
  }
  headers.close();

  db::Query& lines = dm.QryNoty;
  lines.close();
  // Unlike the header selection this one does not set postedOnly, and it goes by the date of the
  // line. Lines may therefore be copied, and counted in result.lines, whose document has no row in
  // the master table.
  BooksSelection dated;  // the lines with an account dated in the range, by document and LP
  dated.dateFrom = from;
  dated.dateTo = to;
  dated.withAccount = true;
  dated.order = BooksSelection::Order::NumberLp;
  books.LinesQuery(lines, dated, 0, "DOWOD, LP, DATA, KONTO1, KONTO2, KWOTA, OPIS");
  lines.open();
  result.lines = lines.recordCount();
  {
    db::Table detail(companyFolder, NotyDetailDef().fileName);
    Recreate(detail, NotyDetailDef(), warn);
    CopyRows(lines, detail, NotyDetailDef().fields);
  }
  lines.close();
  return result;
}

// One column list gives both the heads and the row cells, which keeps them aligned when a width
// changes.
report::Report frxReport125(bool yearNumbers) {
  report::Report r("Dziennik", report::Orientation::Portrait);
  const std::vector<Column> columns = {{12, yearNumbers ? "LP" : "Lp", yearNumbers ? "NRLPDATA" : nullptr},
                                       {30, "Dowód", "DOWOD"},
                                       {18, "Data", "DATAD"},
                                       {24, "Suma", "SUMAD", true},
                                       {60, "Tekst", "TEKST"},
                                       {32, "Faktura", "DFAKTZ"},
                                       {14, "Dysp", "DYSP"}};
  PageHeader(r, columns, 5.5);
  PageFooter(r);
  report::DataBand& rows = r.data(HeaderSource);
  rows.shadeEverySecondRow = true;
  report::Band& row = rows.addRow(5);
  double x = 0;
  for (const Column& c : columns) {
    const std::string content = c.field != nullptr ? Field(HeaderSource, c.field) : "[Line#]";
    // The number column is recognised in both variants: by the null field when lines are counted,
    // by NRLPDATA when the year's number is printed.
    const bool number = c.field == nullptr || std::string_view(c.field) == "NRLPDATA";
    // The number stands right-aligned with a gap before the document number.
    report::TextObject& t = row.text(x, 0, number || c.amount ? c.width - 2 : c.width, 5, content).size(7.5);
    if (c.amount) t.mask(AmountMask).right();
    if (number) t.right();
    // The step is the full width even where the text was made 2 narrower, so the next cell still
    // starts under its head.
    x += c.width;
  }
  report::Band& footer = rows.addFooter(7);
  footer.line(0, 0.5, BodyWidth, 0.5, 0.3);
  footer.text(0, 1, 60, 5, "Suma dowodów").size(8).makeBold();
  // Placed by hand under the Suma column: the widths before it, 12 + 30 + 18, give 60, and 24 less
  // the gap of 2 gives 22.
  footer.text(60, 1, 22, 5, "[SUM(cdsNotyRejT.\"SUMAD\")]").size(8).makeBold().mask(AmountMask).right();
  return r;
}

report::Report frxReport126(bool yearNumbers) {
  report::Report r("Dziennik z pozycjami", report::Orientation::Portrait);
  // The document row's heads over the line row's heads.
  const std::vector<Column> heads = {{12, "LP", nullptr},         {32, " Dowód ks.", nullptr},
                                     {18, "Data dow. ", nullptr}, {66, "Nagłówek dziennika", nullptr},
                                     {26, "Faktura", nullptr},    {24, "Suma dow. ", nullptr, true},
                                     {12, "Dysp", nullptr}};
  PageHeader(r, heads, 5.5);
  report::Band& h = r.pageHeader;
  const double y = 27 + 5.5;
  // PageHeader has set the height for a single row of heads, 33; this has to follow it to make
  // room for the second row, 32.5 + 5 + 0.5 = 38.
  h.height = y + 5 + 0.5;
  h.text(12, y, 12, 5, "LP").size(7).box();
  h.text(24, y, 32, 5, " Konto WN").size(7).box();
  h.text(56, y, 32, 5, " Konto MA").size(7).box();
  h.text(88, y, 28, 5, "Kwota ").size(7).box().right();
  h.text(116, y, BodyWidth - 116, 5, "  Opis").size(7).box();
  PageFooter(r);

  // The x positions below repeat the running sums of the head widths by hand (44, 62, 128, 154,
  // 178), so a changed width in heads means moving these cells too.
  report::DataBand& docs = r.data(MasterSource);
  report::Band& doc = docs.addRow(5.5);
  doc.text(0, 0.5, 11, 5, yearNumbers ? Field(MasterSource, "NRLPDATA") : "[Line#]").size(7.5).makeBold().right();
  doc.text(14, 0.5, 30, 5, Field(MasterSource, "DOWOD")).size(7.5).makeBold();
  doc.text(44, 0.5, 18, 5, Field(MasterSource, "DATAD")).size(7.5);
  doc.text(62, 0.5, 66, 5, Field(MasterSource, "TEKST")).size(7.5);
  doc.text(128, 0.5, 26, 5, Field(MasterSource, "DFAKTZ")).size(7.5);
  doc.text(154, 0.5, 24, 5, Field(MasterSource, "SUMAD")).size(7.5).makeBold().mask(AmountMask).right();
  doc.text(178, 0.5, 12, 5, Field(MasterSource, "DYSP")).size(7.5);
  doc.line(0, 0.3, BodyWidth, 0.3, 0.1);

  // The two DOWOD arguments tie the detail rows to the current document, so a line prints only
  // under a header with the same number.
  report::DataBand& lines = docs.addDetail(DetailSource, "DOWOD", "DOWOD");
  report::Band& line = lines.addRow(4.5);
  line.text(12, 0, 12, 4.5, Field(DetailSource, "LP")).size(7).right();
  line.text(25, 0, 31, 4.5, Field(DetailSource, "KONTO1")).size(7);
  line.text(57, 0, 31, 4.5, Field(DetailSource, "KONTO2")).size(7);
  line.text(88, 0, 28, 4.5, Field(DetailSource, "KWOTA")).size(7).mask(AmountMask).right();
  line.text(118, 0, BodyWidth - 118, 4.5, Field(DetailSource, "OPIS")).size(7);
  return r;
}
