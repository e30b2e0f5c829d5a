// The books' reader over a small year: which lines and headers each kind of selection takes, the fiscal year's
// folders, a read over two folders in turn, and the condition of a cached table's provider.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BooksReader.h"
#include "TempFolder.h"
#include "db/query.h"
#include "dbtest.h"
#include "sys/paths.h"

namespace {

using db::Value;

// Headers: number, date, total, posted, day number; lines: id, number, date, Wn, Ma, amount, NRTRANS.
void BooksReaderYear(const std::string& folder, const std::string& year) {
  const auto h = [&](const char* dowod, const std::string& day, double sumad, int posted, int nr) {
    return dbtest::Row{{"DOWOD", dowod},          {"DATAD", year + day},   {"DATAR", year + day}, {"SUMAD", sumad},
                       {"KSIEGN", Value(posted)}, {"NRLPDATA", Value(nr)}, {"NRLP", Value(nr)}};
  };
  // The journal's header columns besides the test tables' usual ones.
  db::TableDef headers = dbtest::headers();
  headers.fields.push_back(db::str("DYSP", 10));
  headers.fields.push_back(db::str("TEKST", 40));
  dbtest::makeTable(folder, headers,
                    {h("10-01-00001", "-01-10", 100, 1, 2), h("20-02-00001", "-02-05", 50, 1, 3),
                     h("30-03-00001", "-03-20", 70, 0, 4), h("00-00-00000-BO", "-01-01", 10, 1, 1)});
  const auto l = [&](int id, const char* dowod, const std::string& day, const char* wn, const char* ma, double kwota,
                     Value nrtrans = Value()) {
    dbtest::Row r{{"IDNOTY", Value(id)}, {"DOWOD", dowod}, {"LP", Value(id)},   {"DATA", year + day},
                  {"KWOTA", kwota},      {"OPIS", "opis"}, {"NRTRANS", nrtrans}};
    if (*wn) r.push_back({"KONTO1", wn});
    if (*ma) r.push_back({"KONTO2", ma});
    return r;
  };
  dbtest::makeTable(folder, dbtest::lines(),
                    {l(1, "10-01-00001", "-01-10", "200-01", "700-01", 100, Value(-1)),
                     l(2, "20-02-00001", "-02-05", "400-01", "201-01", 50, Value(3)),
                     l(3, "30-03-00001", "-03-20", "130-01", "200-01", 70),
                     l(4, "00-00-00000-BO", "-01-01", "100-01", "", 10), l(5, "99-03-00001", "-03-21", "", "", 1)});
}

std::vector<long long> LineIds(const BooksReader& books, const BooksSelection& s) {
  std::vector<long long> ids;
  BooksReader::Lines lines = books.lines(s, LineId);
  while (lines.next()) ids.push_back(lines.id());
  return ids;
}

struct SelectionCase {
  const char* name;
  BooksSelection selection;
  std::vector<long long> lines;
};

TEST(BooksReader, EachSelectionTakesItsLines) {
  TempFolder dir;
  BooksReaderYear(dir.path(), "2019");
  const BooksReader books(dir.path());
  const auto with = [](auto set) {
    BooksSelection s;
    s.order = BooksSelection::Order::File;
    set(s);
    return s;
  };
  const std::vector<SelectionCase> cases = {
      {"every line", with([](BooksSelection&) {}), {1, 2, 3, 4, 5}},
      {"period", with([](BooksSelection& s) { s.dateFrom = "2019-01-02", s.dateTo = "2019-03-20"; }), {1, 2, 3}},
      {"account range on either side",
       with([](BooksSelection& s) { s.accountFrom = "200-", s.accountTo = "200-ZZ"; }),
       {1, 3}},
      {"two account ranges",
       with([](BooksSelection& s) {
         s.accountRanges = {{"100", "100-Z"}, {"201", "201-Z"}};
       }),
       {2, 4}},
      {"accounts",
       with([](BooksSelection& s) {
         s.accounts = {"700-01", "130-01"};
       }),
       {1, 3}},
      {"debit account", with([](BooksSelection& s) { s.debitAccount = "200-01"; }), {1}},
      {"groups inclusive",
       with([](BooksSelection& s) {
         s.groups = {{"10-*", "30-*"}};
       }),
       {1, 2}},
      {"groups exclusive",
       with([](BooksSelection& s) {
         s.groups = {{"10", "30", true}};
       }),
       {1, 2}},
      {"two groups",
       with([](BooksSelection& s) {
         s.groups = {{"00-*", "01-*"}, {"30-*", "39-*"}};
       }),
       {3, 4}},
      {"posted only", with([](BooksSelection& s) { s.postedOnly = true; }), {1, 2, 4}},
      {"untaken", with([](BooksSelection& s) { s.untakenOnly = true; }), {1, 3, 4, 5}},
      {"one document", with([](BooksSelection& s) { s.document = "20-02-00001"; }), {2}},
      {"one line", with([](BooksSelection& s) { s.lineId = 3; }), {3}},
      {"with an account", with([](BooksSelection& s) { s.withAccount = true; }), {1, 2, 3, 4}},
      {"headers of a month",
       with([](BooksSelection& s) { s.headerFrom = "2019-02-01", s.headerTo = "2019-02-28"; }),
       {2}},
      {"rowid range", with([](BooksSelection& s) { s.rowFirst = 2, s.rowEnd = 4; }), {2, 3}},
      {"by the headers' day numbers",
       with([](BooksSelection& s) { s.postedOnly = true, s.order = BooksSelection::Order::HeaderOrder; }),
       {4, 1, 2}},
      {"by number", with([](BooksSelection& s) { s.order = BooksSelection::Order::Number; }), {4, 1, 2, 3, 5}},
  };
  for (const SelectionCase& c : cases) EXPECT_EQ(LineIds(books, c.selection), c.lines) << c.name;

  // The rowid ranges cover the file without overlap.
  std::vector<long long> all;
  for (const BooksRowRange& r : BooksReader::LineRanges(dir.path(), 3)) {
    BooksSelection s;
    s.rowFirst = r.first;
    s.rowEnd = r.end;
    s.order = BooksSelection::Order::File;
    for (long long id : LineIds(books, s)) all.push_back(id);
  }
  EXPECT_EQ(all, (std::vector<long long>{1, 2, 3, 4, 5}));
}

TEST(BooksReader, HeadersAndJoinedHeadersAreTyped) {
  TempFolder dir;
  BooksReaderYear(dir.path(), "2019");
  const BooksReader books(dir.path());
  BooksSelection posted;
  posted.postedOnly = true;
  posted.order = BooksSelection::Order::DateNumber;
  BooksReader::Headers h = books.headers(posted, HeaderJournal);
  std::vector<std::string> numbers;
  while (h.next()) numbers.emplace_back(h.number());
  EXPECT_EQ(numbers, (std::vector<std::string>{"00-00-00000-BO", "10-01-00001", "20-02-00001"}));

  // The header of a line dated in the read's dates, left out when dated outside them.
  BooksSelection march;
  march.dateFrom = "2019-02-01";
  march.dateTo = "2019-03-31";
  march.order = BooksSelection::Order::File;
  BooksReader::Lines l = books.lines(march, LineNumber | LineHeader | LineDescription);
  ASSERT_TRUE(l.next());
  EXPECT_EQ(l.number(), "20-02-00001");
  EXPECT_TRUE(l.hasHeader());
  EXPECT_TRUE(l.headerPosted());
  EXPECT_EQ(l.headerDate(), "2019-02-05");
  EXPECT_EQ(l.description(), "opis");
  EXPECT_EQ(l.money(), Money::ofGrosze(5000));
  ASSERT_TRUE(l.next());
  EXPECT_FALSE(l.headerPosted());
  ASSERT_TRUE(l.next());
  EXPECT_FALSE(l.hasHeader());  // 99-03-00001 has none
  EXPECT_FALSE(l.next());

  // A dataset of whole lines with the invoice of their header, only lines that have one.
  db::Query q;
  BooksSelection sales;
  sales.debitAccount = "200-01";
  sales.headerRequired = true;
  books.LinesQuery(q, sales, LineInvoice);
  q.open();
  EXPECT_EQ(q.recordCount(), 1);
  EXPECT_EQ(q.field("DATAR").asString(), "2019-01-10");
  EXPECT_EQ(q.field("KWOTA").asFloat(), 100.0);
}

TEST(BooksReader, AFiscalYearAcrossTwoFoldersIsReadFolderAfterFolder) {
  TempFolder dir;
  const std::string company = dir.path();
  BooksReaderYear(sys::joinPath(company, "2018"), "2018");
  BooksReaderYear(sys::joinPath(company, "2019"), "2019");
  BooksFiscalYear y{company, "2019", 2019, 2, 3, false, "2019-03-01", "2018-03-01"};
  // February loaded, the fiscal year from March: March to December 2018, then January and February 2019.
  const std::vector<BooksFolder> folders = FiscalYearFolders(y, "2019-02-28");
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_EQ(folders[0].yearFolder, sys::joinPath(company, "2018"));
  EXPECT_EQ(folders[0].dateFrom, "2018-03-01");
  EXPECT_EQ(folders[0].dateTo, "2018-12-31");
  EXPECT_EQ(folders[1].dateFrom, "2019-01-01");
  EXPECT_EQ(folders[1].dateTo, "2019-02-28");
  std::vector<std::string> read;
  const BooksReader books(folders);
  BooksSelection file;
  file.order = BooksSelection::Order::File;
  BooksReader::Lines l = books.lines(file, LineDate);
  while (l.next()) read.push_back(std::string(l.date()));
  EXPECT_EQ(read, (std::vector<std::string>{"2018-03-20", "2018-03-21", "2019-01-10", "2019-02-05", "2019-01-01"}));

  // A period from the fiscal year's start reads both folders; one that starts in the loaded year reads it alone.
  EXPECT_EQ(FiscalPeriodFolders(y, "2018-03-01", "2019-02-28").size(), 2u);
  const std::vector<BooksFolder> loaded = FiscalPeriodFolders(y, "2019-01-15", "2019-02-28");
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].dateFrom, "2019-01-15");
  // A month at or after the fiscal year's first month, or a calendar fiscal year: the loaded folder alone.
  y.currentMonth = 4;
  EXPECT_EQ(FiscalYearFolders(y, "2019-04-30").size(), 1u);
  EXPECT_EQ(FiscalYearFolders(y, "2019-04-30")[0].dateFrom, "2019-03-01");
  y.calendarFiscalYear = true;
  EXPECT_EQ(FiscalPeriodFolders(y, "2019-02-01", "2019-02-28")[0].dateFrom, "2019-02-01");

  // The condition of a cached table's provider; without accounts no line.
  BooksSelection onAccounts;
  onAccounts.accountRanges = {{"200", "200-Z"}};
  const BooksReader::Condition c = BooksReader::LineCondition(onAccounts);
  EXPECT_EQ(c.text, "KONTO1 BETWEEN ?1 AND ?2 OR KONTO2 BETWEEN ?1 AND ?2");
  EXPECT_EQ(BooksReader::LineCondition({}).text, "0");
}

}  // namespace
