// The one reader of the books: the SQL over the header and line tables, built from a selection.
#include "BooksReader.h"

#include <algorithm>
#include <tuple>

#include "db/query.h"
#include "sys/paths.h"

namespace {

using Bindings = std::vector<std::pair<std::string, db::Value>>;

// Each of the two names serves as the table in the SQL and, with ".db" added, as the file that
// HasLines and HasHeaders look for.
constexpr const char* LinesTable = "Notyqj";
constexpr const char* HeadersTable = "Rejestrqj";

// The later of two lower bounds and the earlier of two upper bounds (empty: none).
std::string LaterOf(const std::string& a, const std::string& b) {
  // Bounds are compared as text, which orders dates correctly only when they are written year
  // first with padded months and days. An empty bound must be tested apart, because it sorts
  // before every date and EarlierOf would otherwise pick it.
  if (a.empty()) return b;
  if (b.empty()) return a;
  return std::max(a, b);
}
std::string EarlierOf(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return std::min(a, b);
}

// The conditions of a SELECT, joined by AND, with their bound values.
class Where {
 public:
  // The default form names its values :p0, :p1 and so on, and its text starts with " WHERE ",
  // ready to follow a FROM clause.
  Where() = default;
  // Positional: the values bound to ?1, ?2 ...; the text without " WHERE ".
  explicit Where(bool positional) : positional_(positional), first_(positional ? "" : " WHERE ") {}
  // Conditions of another clause of the same statement (a sub-select, a join's ON), written after `first` and
  // bound with this one's values.
  Where nested(const char* first) {
    // The nested object keeps its own text but adds its values to the outermost list, so keys stay
    // unique across the statement: after :p0 and :p1 outside, the first nested value is :p2. The
    // object it came from must stay alive and in place while the nested one is used.
    Where w(positional_);
    w.first_ = first;
    w.shared_ = &bindings();
    return w;
  }
  void add(std::string condition) {
    // The opening word is written only with the first condition, so a clause without conditions
    // stays empty and can be appended as it is.
    text_ += text_.empty() ? first_ : " AND ";
    text_ += condition;
  }
  std::string bind(const db::Value& value) {
    Bindings& all = bindings();
    // The key comes from the number of values already bound. Named keys start at :p0, positional
    // ones at ?1 because SQLite numbers parameters from 1. The caller puts the returned key in the
    // text and may use it more than once.
    std::string key = (positional_ ? "?" : ":p") + std::to_string(all.size() + (positional_ ? 1 : 0));
    all.emplace_back(key, value);
    return key;
  }
  const std::string& text() const { return text_; }
  Bindings& bindings() { return shared_ != nullptr ? *shared_ : bindings_; }

 private:
  bool positional_ = false;
  const char* first_ = " WHERE ";
  std::string text_;
  Bindings bindings_;
  // Null in an outermost object, which uses bindings_; a nested one points to the outermost list
  // and leaves its own empty.
  Bindings* shared_ = nullptr;
};

// The conditions a line and a header share: the rowid range, the period on `dateField`, the groups, the document.
void AddCommon(Where& w, const BooksSelection& s, const BooksFolder& folder, const std::string& alias,
               const char* dateField) {
  // The unary plus turns a column into an expression, which SQLite does not look up in an index.
  // The rowid range and the single document below use the bare alias, so they can still be found
  // through one.
  const std::string plain = s.scan ? "+" + alias : alias;  // "+": no index for this condition
  // Two zeros mean no range. The upper end is excluded, so neighbouring parts from RowRangesOf
  // never share a row.
  if (s.rowFirst != 0 || s.rowEnd != 0) {
    w.add(alias + "rowid >= " + w.bind(db::Value(s.rowFirst)));
    w.add(alias + "rowid < " + w.bind(db::Value(s.rowEnd)));
  }
  // The folder's period and the selection's are intersected. A side that both leave empty gets no
  // condition, and periods that do not overlap give no rows.
  const std::string from = LaterOf(folder.dateFrom, s.dateFrom), to = EarlierOf(folder.dateTo, s.dateTo);
  if (!from.empty()) w.add(plain + dateField + " >= " + w.bind(db::Value(from)));
  if (!to.empty()) w.add(plain + dateField + " <= " + w.bind(db::Value(to)));
  if (!s.groups.empty()) {
    // The groups are alternatives, so they are joined by OR inside one outer pair of brackets;
    // without it the AND of the other conditions would bind to single groups.
    std::string any;
    for (const BooksSelection::Numbers& g : s.groups) {
      const char* lo = g.exclusive ? " > " : " >= ";
      const char* hi = g.exclusive ? " < " : " <= ";
      any += any.empty() ? "(" : " OR ";
      any += "(" + plain + "DOWOD" + lo + w.bind(db::Value(g.from)) + " AND " + plain + "DOWOD" + hi +
             w.bind(db::Value(g.to)) + ")";
    }
    w.add(any + ")");
  }
  if (!s.document.empty()) w.add(alias + "DOWOD = " + w.bind(db::Value(s.document)));
}

// Lines whose KONTO1 or KONTO2 lies in one of the selection's account ranges: the alternatives, empty for none.
std::string AccountRanges(Where& w, const BooksSelection& s, const std::string& alias) {
  // Works on a copy, with the single from-to range put in front of the listed ones. The result has
  // no outer brackets, so a caller that joins it to other conditions by AND must add them, as
  // LineSql does.
  std::vector<std::pair<std::string, std::string>> ranges = s.accountRanges;
  if (!s.accountFrom.empty() || !s.accountTo.empty()) ranges.insert(ranges.begin(), {s.accountFrom, s.accountTo});
  std::string any;
  for (const auto& [from, to] : ranges) {
    // Each bound is bound once and its key used for both account fields, so one range gives two
    // BETWEEN tests but only two values.
    const std::string lo = w.bind(db::Value(from)), hi = w.bind(db::Value(to));
    for (const char* field : {"KONTO1", "KONTO2"}) {
      if (!any.empty()) any += " OR ";
      any += alias + field + " BETWEEN " + lo + " AND " + hi;
    }
  }
  return any;
}

// The conditions of the headers a selection takes: its period on DATAD (DATAR for the VAT register), its groups,
// its document, its contractor, posted only.
void AddHeaderConditions(Where& w, const BooksSelection& s, const BooksFolder& folder, const std::string& alias) {
  AddCommon(w, s, folder, alias, s.registerDate ? "DATAR" : "DATAD");
  if (!s.contractor.empty()) w.add(alias + "DSYMBOLKL = " + w.bind(db::Value(s.contractor)));
  if (s.postedOnly) w.add(alias + "KSIEGN = 1");
}

// The numbers of the headers `headers` takes in `folder`, as a sub-select bound with `w`.
std::string HeaderNumbers(Where& w, const BooksSelection& headers, const BooksFolder& folder) {
  // The sub-select has its own WHERE but shares the value list of w. Its columns need no alias,
  // because inside it a bare name is resolved against the header table first.
  Where sub = w.nested(" WHERE ");
  AddHeaderConditions(sub, headers, folder, "");
  return std::string("SELECT DOWOD FROM ") + HeadersTable + sub.text();
}

struct Sql {
  std::string text;
  Bindings bindings;
};

// The SELECT of the lines of one folder: `columns` the SELECT list, with the line table as "n" and the header
// joined as "h" when the columns or the order need it.
Sql LineSql(const BooksSelection& s, const BooksFolder& folder, const std::string& columns, bool headerJoin) {
  Where w;
  std::string from = std::string(" FROM ") + LinesTable + " n";
  // Sorting by the header's NRLPDATA needs a header, so this order joins strictly and drops lines
  // without one. Otherwise the join is a LEFT JOIN that keeps such lines with null header columns,
  // unless headerRequired is set.
  const bool headerOrder = s.order == BooksSelection::Order::HeaderOrder;
  if (headerOrder || headerJoin) {
    const bool inner = headerOrder || s.headerRequired;
    from += std::string(inner ? " JOIN " : " LEFT JOIN ") + HeadersTable + " h ON h.DOWOD = n.DOWOD";
    if (!headerOrder) {
      // The header of exactly the line's number dated in the read's dates.
      BooksSelection dated;
      dated.dateFrom = s.dateFrom;
      dated.dateTo = s.dateTo;
      // The dates stand in the ON clause, not in WHERE: in a LEFT JOIN a header outside them
      // leaves its line in the result with null header columns, where a WHERE condition would drop
      // the line. The leading " AND " continues the ON condition and is absent when there are no
      // dates.
      Where on = w.nested(" AND ");
      AddHeaderConditions(on, dated, folder, "h.");
      from += on.text();
    }
  }
  AddCommon(w, s, folder, "n.", "DATA");
  // The ranges come back joined by OR, so they are bracketed before being added to the AND chain.
  if (const std::string any = AccountRanges(w, s, "n."); !any.empty()) w.add("(" + any + ")");
  if (!s.accounts.empty()) {
    // One key per account, used in both IN lists: three accounts bind three values, not six.
    std::string list;
    for (const std::string& a : s.accounts) list += (list.empty() ? "" : ",") + w.bind(db::Value(a));
    w.add("(n.KONTO1 IN (" + list + ") OR n.KONTO2 IN (" + list + "))");
  }
  if (!s.debitAccount.empty()) w.add("n.KONTO1 = " + w.bind(db::Value(s.debitAccount)));
  if (!s.creditAccount.empty()) w.add("n.KONTO2 = " + w.bind(db::Value(s.creditAccount)));
  // A comparison with null is never true in SQL, so lines with a null NRTRANS have to be named
  // separately.
  if (s.untakenOnly) w.add("((n.NRTRANS < 0) OR n.NRTRANS IS NULL)");
  if (s.withAccount) w.add("((n.KONTO1 <> '') OR (n.KONTO2 <> ''))");
  // An optional value, so an id of 0 can be asked for; most text settings here use the empty
  // string for "not set".
  if (s.lineId) w.add("n.IDNOTY = " + w.bind(db::Value(*s.lineId)));
  if (!s.headerFrom.empty() || !s.headerTo.empty()) {
    // Dated both in the header's dates and in the read's.
    BooksSelection dated;
    dated.dateFrom = LaterOf(s.headerFrom, s.dateFrom);
    dated.dateTo = EarlierOf(s.headerTo, s.dateTo);
    // HeaderNumbers also applies the folder's own dates. NOCASE makes the number match regardless
    // of the case of ASCII letters.
    w.add("n.DOWOD COLLATE NOCASE IN (" + HeaderNumbers(w, dated, folder) + ")");
  }
  if (s.postedOnly) {
    // In header order the join is strict and undated, so the joined header can be tested directly.
    // In the other orders h may be missing or limited by date, so the posted numbers come from a
    // separate sub-select; the empty BooksFolder keeps dates out of it, and a posted header counts
    // whatever its date.
    if (headerOrder) {
      w.add("h.KSIEGN = 1");
    } else {
      BooksSelection posted;
      posted.postedOnly = true;
      w.add("n.DOWOD IN (" + HeaderNumbers(w, posted, BooksFolder{}) + ")");
    }
  }
  std::string order;
  switch (s.order) {
    case BooksSelection::Order::None: break;
    case BooksSelection::Order::File: order = " ORDER BY n.rowid"; break;
    case BooksSelection::Order::Number: order = " ORDER BY n.DOWOD"; break;
    case BooksSelection::Order::NumberLp: order = " ORDER BY n.DOWOD, n.LP"; break;
    case BooksSelection::Order::DateNumber: order = " ORDER BY n.DATA, n.DOWOD"; break;
    // LP orders the lines within a header, and rowid settles equal LP values so that the order is
    // repeatable.
    case BooksSelection::Order::HeaderOrder: order = " ORDER BY h.NRLPDATA, n.LP, n.rowid"; break;
  }
  // The value list is moved out only here, after the nested clauses have added their values to it.
  return {"SELECT " + columns + from + w.text() + order, std::move(w.bindings())};
}

Sql HeaderSql(const BooksSelection& s, const BooksFolder& folder, const std::string& columns) {
  Where w;
  AddHeaderConditions(w, s, folder, "");
  std::string order;
  switch (s.order) {
    case BooksSelection::Order::None: break;
    case BooksSelection::Order::File: order = " ORDER BY rowid"; break;
    // A header has no line number, so the orders that differ only in how they sort lines all
    // become the document number.
    case BooksSelection::Order::Number:
    case BooksSelection::Order::NumberLp:
    case BooksSelection::Order::HeaderOrder: order = " ORDER BY DOWOD"; break;
    case BooksSelection::Order::DateNumber:
      // With registerDate the sort uses DATAR, the same column that AddHeaderConditions limits.
      order = s.registerDate ? " ORDER BY DATAR, DOWOD" : " ORDER BY DATAD, NRLPDATA";
      break;
  }
  return {"SELECT " + columns + " FROM " + HeadersTable + w.text() + order, std::move(w.bindings())};
}

std::vector<BooksRowRange> RowRangesOf(const std::string& folder, const char* table, int parts) {
  // These starting values give an empty table a span of 0.
  long long lo = 0, hi = -1;
  // The two ends apart: SQLite finds a lone min() or max() of the rowid at once, but both in one SELECT scan the
  // whole table.
  auto end = [&](const char* order, long long& value) {
    db::ForwardQuery q(folder);
    q.setSql(std::string("SELECT rowid FROM ") + table + " ORDER BY rowid " + order + " LIMIT 1");
    q.open();
    if (!q.next()) return false;
    value = q.asInteger(0);
    return true;
  };
  // The last rowid is asked for only when a first one was found.
  if (end("ASC", lo)) end("DESC", hi);
  const long long span = hi - lo + 1;
  // Parts are limited so that each spans at least 8 rowids, with one part as the minimum. With 20
  // rowids and 4 parts asked for, 20 / 8 gives 2 parts.
  const int n = span <= 0 ? 1 : static_cast<int>(std::min<long long>(parts, std::max(1LL, span / 8)));
  std::vector<BooksRowRange> out;
  // Multiplying before dividing makes each end equal the next start and the last end hi + 1.
  // Rowids 1 to 20 in 2 parts give 1 to 11 and 11 to 21, upper ends excluded. Gaps in the rowids
  // make the parts uneven in rows but lose none.
  for (int p = 0; p < n; ++p) out.push_back({lo + std::max(0LL, span) * p / n, lo + std::max(0LL, span) * (p + 1) / n});
  // An empty table still gives one part, whose two zeros AddCommon reads as no rowid condition.
  if (span <= 0) out = {BooksRowRange{0, 0}};
  return out;
}

bool HasTable(const std::string& folder, const std::string& file) {
  return sys::fileExists(sys::resolvePath(sys::joinPath(folder, file)));
}

}  // namespace

// ---- the fiscal year's folders ------------------------------------------------------------------------------

std::vector<BooksFolder> FiscalYearFolders(const BooksFiscalYear& year, const std::string& periodTo) {
  std::vector<BooksFolder> folders;
  // A fiscal year starting in month 4 has, in month 2, begun in the previous calendar year, so its
  // books lie in two folders. In month 5 the current folder alone holds it.
  const bool startedLastYear = year.currentMonth < year.fiscalStartMonth && !year.calendarFiscalYear;
  if (startedLastYear) {
    const std::string previous = std::to_string(year.currentYear - 1);
    // The older folder comes first, and the cursors read the folders in this order. It runs from
    // the previous opening balance date to the end of its calendar year.
    folders.push_back({sys::joinPath(year.companyFolder, previous), year.prevOpeningBalanceDate, previous + "-12-31"});
  }
  const bool fromJanuary = year.calendarFiscalYear || startedLastYear;
  // The current folder starts on the first of January when the fiscal year is the calendar year or
  // carries on from the previous folder; otherwise it starts at its opening balance date.
  folders.push_back({sys::joinPath(year.companyFolder, year.yearText),
                     fromJanuary ? year.yearText + "-01-01" : year.openingBalanceDate, periodTo});
  return folders;
}

std::vector<BooksFolder> FiscalPeriodFolders(const BooksFiscalYear& year, const std::string& periodFrom,
                                             const std::string& periodTo) {
  if (year.calendarFiscalYear) return {{sys::joinPath(year.companyFolder, year.yearText), periodFrom, periodTo}};
  std::vector<BooksFolder> folders;
  for (BooksFolder& f : FiscalYearFolders(year, periodTo)) {
    f.dateFrom = LaterOf(f.dateFrom, periodFrom);
    // A folder that ends before the period begins is left out: a period starting in the current
    // year drops the previous year's folder. The test is on text, so periodTo must be given; an
    // empty end would sort before the start and drop the current folder.
    if (f.dateFrom <= f.dateTo) folders.push_back(std::move(f));
  }
  return folders;
}

// ---- BooksReader --------------------------------------------------------------------------------------------

BooksReader::BooksReader(std::string yearFolder) : folders_{{std::move(yearFolder), {}, {}}} {}
BooksReader::BooksReader(std::vector<BooksFolder> folders) : folders_(std::move(folders)) {}

std::vector<BooksRowRange> BooksReader::LineRanges(const std::string& yearFolder, int parts) {
  return RowRangesOf(yearFolder, LinesTable, parts);
}
std::vector<BooksRowRange> BooksReader::HeaderRanges(const std::string& yearFolder, int parts) {
  return RowRangesOf(yearFolder, HeadersTable, parts);
}
bool BooksReader::HasHeaders(const std::string& yearFolder) {
  return HasTable(yearFolder, std::string(HeadersTable) + ".db");
}
bool BooksReader::HasLines(const std::string& yearFolder) {
  return HasTable(yearFolder, std::string(LinesTable) + ".db");
}

BooksReader::Lines BooksReader::lines(const BooksSelection& selection, unsigned columns) const {
  return Lines(*this, selection, columns);
}
BooksReader::Headers BooksReader::headers(const BooksSelection& selection, unsigned columns) const {
  return Headers(*this, selection, columns);
}

db::ForwardQuery BooksReader::headerFields(const std::string& fields, const BooksSelection& selection) const {
  // Reads the first folder only, so the reader must have at least one. The query is returned with
  // its text and values set but not opened.
  Sql sql = HeaderSql(selection, folders_.front(), fields);
  db::ForwardQuery q(folders_.front().yearFolder);
  q.setSql(std::move(sql.text));
  q.setBindings(std::move(sql.bindings));
  return q;
}

void BooksReader::LinesQuery(db::Query& query, const BooksSelection& selection, unsigned columns,
                             const std::string& fields) const {
  // LineInvoice is the only flag looked at here; it adds the two header columns and the join they
  // need. Other columns are chosen through `fields`, where the line table is called n.
  const bool invoice = (columns & LineInvoice) != 0;
  // Limited to the line table, so a joined header does not add all its columns to the result.
  std::string list = fields.empty() ? "n.*" : fields;
  if (invoice) list += ", h.DFAKTZ, h.DATAR";
  Sql sql = LineSql(selection, folders_.front(), list, invoice);
  query.setFolder(folders_.front().yearFolder);
  query.setSql(std::move(sql.text));
  for (const auto& [key, value] : sql.bindings) query.bind(key, value);
}

BooksReader::Condition BooksReader::LineCondition(const BooksSelection& selection) {
  Where w(true);
  // With no account range the condition is "0", which takes no line. HeaderCondition does the
  // opposite and gives "1", every header, when nothing is limited.
  if (selection.accountRanges.empty() && selection.accountFrom.empty() && selection.accountTo.empty()) return {"0", {}};
  Condition c{AccountRanges(w, selection, ""), {}};
  // Values are copied in the order they were bound, so the first belongs to ?1, the second to ?2
  // and so on.
  for (const auto& binding : w.bindings()) c.values.push_back(binding.second);
  return c;
}

BooksReader::Condition BooksReader::HeaderCondition(const BooksSelection& selection) {
  Where w(true);
  // An empty BooksFolder adds no dates, so only the selection's own period counts.
  AddHeaderConditions(w, selection, BooksFolder{}, "");
  Condition c{w.text().empty() ? "1" : w.text(), {}};
  for (const auto& binding : w.bindings()) c.values.push_back(binding.second);
  return c;
}

void BooksReader::HeadersQuery(db::Query& query, const BooksSelection& selection, const std::string& fields) const {
  Sql sql = HeaderSql(selection, folders_.front(), fields);
  query.setFolder(folders_.front().yearFolder);
  query.setSql(std::move(sql.text));
  for (const auto& [key, value] : sql.bindings) query.bind(key, value);
}

// ---- the cursors --------------------------------------------------------------------------------------------

// The first folder is opened at the first call, the next one when a folder's rows end.
template <class Cursor>
bool BooksReader::NextRow(Cursor& cursor) {
  // No SQL runs before the first call, and a reader without folders ends at once.
  if (!cursor.started_) {
    cursor.started_ = true;
    if (cursor.reader_->folders_.empty()) return false;
    cursor.openFolder();
  }
  // A loop rather than a single test, because a folder may hold no matching row and the next must
  // then be tried too. The sort order holds within one folder; across folders the rows follow the
  // order of the folder list.
  while (!cursor.q_.next()) {
    cursor.q_.close();
    if (cursor.folder_ + 1 >= cursor.reader_->folders_.size()) return false;
    ++cursor.folder_;
    cursor.openFolder();
  }
  return true;
}

// The cursor keeps only the reader's address, so the reader must outlive it and not move. The
// selection is the cursor's own.
BooksReader::Lines::Lines(const BooksReader& reader, BooksSelection selection, unsigned columns)
    : reader_(&reader), selection_(std::move(selection)), columns_(columns) {}
BooksReader::Lines::Lines(Lines&&) noexcept = default;
BooksReader::Lines& BooksReader::Lines::operator=(Lines&&) noexcept = default;
BooksReader::Lines::~Lines() = default;

void BooksReader::Lines::openFolder() {
  std::string list = "n.KONTO1, n.KONTO2, n.KWOTA";
  // The two accounts and the amount are always read as columns 0 to 2, so the optional ones start
  // at 3.
  int next = 3;
  // Runs again for each folder, so the positions are cleared and worked out afresh.
  at_ = {};
  // Each wanted column is appended to the list and its position noted in the same step, which
  // keeps the two in agreement. With only LineId and LineDate, IDNOTY is column 3 and DATA column
  // 4. A column added to the list must also advance `next`.
  for (const auto& [flag, column, at] : {std::tuple{LineRowid, "n.rowid", &at_.rowid},
                                         {LineId, "n.IDNOTY", &at_.id},
                                         {LineNumber, "n.DOWOD", &at_.dowod},
                                         {LineDate, "n.DATA", &at_.data},
                                         {LineLp, "n.LP", &at_.lp}})
    if (columns_ & flag) {
      list += std::string(", ") + column;
      *at = next++;
    }
  if (columns_ & LineDescription) {
    list += ", n.OPIS";
    at_.opis = next++;
  }
  if (columns_ & LineSettlement) {
    list += ", n.ROZRACH, n.NRTRANS";
    at_.rozrach = next++;
    at_.nrtrans = next++;
  }
  // LineInvoice brings the three header columns as well. With that flag alone they are columns 3
  // to 5 and at_.invoice is 6; each position marks the first of its group.
  const bool header = (columns_ & (LineHeader | LineInvoice)) != 0;
  if (header) {
    list += ", h.DOWOD, h.DATAD, h.KSIEGN";
    at_.header = next;
    next += 3;
  }
  if (columns_ & LineInvoice) {
    list += ", h.DFAKTZ, h.DATAR";
    at_.invoice = next;
    next += 2;
  }
  // `header` must be true whenever the list names a column of h, or the statement would refer to a
  // table that is not joined.
  Sql sql = LineSql(selection_, reader_->folders_[folder_], list, header);
  q_.setFolder(reader_->folders_[folder_].yearFolder);
  q_.setSql(std::move(sql.text));
  q_.setBindings(std::move(sql.bindings));
  q_.setReadAhead(readAhead_);
  q_.open();
}

bool BooksReader::Lines::next() { return NextRow(*this); }

BooksReader::Headers::Headers(const BooksReader& reader, BooksSelection selection, unsigned columns)
    : reader_(&reader), selection_(std::move(selection)), columns_(columns) {}
BooksReader::Headers::Headers(Headers&&) noexcept = default;
BooksReader::Headers& BooksReader::Headers::operator=(Headers&&) noexcept = default;
BooksReader::Headers::~Headers() = default;

void BooksReader::Headers::openFolder() {
  std::string list = "rowid, DOWOD, DATAD, SUMAD";
  // The constant 1 holds the place of KSIEGN, so the status stays column 4 and reads as 1 without
  // the field being fetched.
  list += (columns_ & HeaderWithoutStatus) ? ", 1" : ", KSIEGN";
  if (columns_ & HeaderJournal) {
    list += ", DATAR, DYSP, TEKST, NRLPDATA, DFAKTZ";
    // Columns 0 to 4 are fixed and the journal adds five, which puts DFAKTZ at 9. The journal is
    // tested first because it already includes DFAKTZ; with HeaderInvoice alone the field is
    // column 5.
    invoice_ = 9;
  } else if (columns_ & HeaderInvoice) {
    list += ", DFAKTZ";
    invoice_ = 5;
  }
  Sql sql = HeaderSql(selection_, reader_->folders_[folder_], list);
  q_.setFolder(reader_->folders_[folder_].yearFolder);
  q_.setSql(std::move(sql.text));
  q_.setBindings(std::move(sql.bindings));
  q_.open();
}

bool BooksReader::Headers::next() { return NextRow(*this); }
