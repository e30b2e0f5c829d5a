// The year generator at a few thousand lines: the same books for the same seed, the layouts of the program, and
// books an accountant would accept: every document balanced with its header's total and date, the chart and the
// contractors complete, the running totals equal to the posted lines, the VAT slots equal to the postings, the
// ledger journal and the snapshots holding the same postings. Files are read back straight through SQLite.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "BooksAgree.h"
#include "TempFolder.h"
#include "PlainNumbers.h"
#include "YearGenerator.h"
#include "db/dataset.h"
#include "db/packet.h"
#include "dbtest.h"
#include "qjTables.h"

namespace fs = std::filesystem;

namespace {

// Amounts are compared as whole cents, so sums stay exact integers. The rounding matters: 0.29 *
// 100 comes out just below 29 in floating point, and a plain cast would cut it to 28.
long long cents(const std::string& text) { return std::llround(testnum::plainDouble(text) * 100.0); }

// Cuts one dumped row at its '|' separators, so a field's index equals its column's place in the
// SELECT. A '|' inside a value would shift the fields after it. An empty row gives no fields.
std::vector<std::string> split(const std::string& row) {
  std::vector<std::string> out;
  std::stringstream s(row);
  std::string part;
  while (std::getline(s, part, '|')) out.push_back(part);
  // getline yields nothing after a final separator, so an empty last column would vanish: "a|"
  // gives just "a". The extra element keeps the field count equal to the column count.
  if (!row.empty() && row.back() == '|') out.emplace_back();
  return out;
}

// Every table the generator writes, dumped row by row.
std::string dump(const std::string& yearFolder) {
  std::string out;
  // Sorting by the first column keeps the storage order of the rows from deciding whether two
  // dumps match.
  for (const char* t : {"Rejestrqj", "Notyqj", "Kontaqj", "Kontsyntqj", "Klienciqj", "Konta_maski_gr", "Paramqj"})
    for (const auto& r : dbtest::rows(yearFolder + "/" + t + ".db", std::string("SELECT * FROM ") + t + " ORDER BY 1"))
      out += r + "\n";
  return out;
}

// The common starting point of the tests; each may override fields before calling generate.
// Expected values further down, such as 3000 lines and 60 contractors, repeat these numbers and
// must change with them.
yeargen::Options small(const std::string& root) {
  yeargen::Options o;
  o.root = root;
  o.lines = 3000;
  o.contractors = 60;
  o.seed = 42;
  return o;
}

}  // namespace

// Runs the generator in three separate folders and compares whole dumps. Since the folders differ,
// equal dumps for equal seeds also show that the root path does not leak into these tables.
TEST(YearGenerator, SameSeedSameBooksAnotherSeedOtherBooks) {
  TempFolder a, b, c;
  auto one = small(a.path()), two = small(b.path()), other = small(c.path());
  one.lines = two.lines = other.lines = 1200;
  const auto sa = yeargen::generate(one);
  const auto sb = yeargen::generate(two);
  // The seed is the one setting besides the root folder that differs from the first run, so a
  // changed dump can be put down to it.
  other.seed = 43;
  const auto sc = yeargen::generate(other);
  const std::string da = dump(sa.years[0].folder);
  EXPECT_EQ(da, dump(sb.years[0].folder));
  EXPECT_NE(da, dump(sc.years[0].folder));
  EXPECT_EQ(sa.years[0].folder, a.path() + "/FK/BENCH/2019");
}

// Reads the headers into a map by document number, adds the lines to their documents, then checks
// each document as a whole. The counts and the average at the end depend on both passes being
// complete.
TEST(YearGenerator, EveryDocumentBalancesWithItsHeader) {
  TempFolder dir;
  const auto s = yeargen::generate(small(dir.path()));
  const std::string y = s.years[0].folder;
  // The books' own invariants, as the program checks them after every write.
  EXPECT_EQ(BooksDisagreements(y), std::vector<std::string>{});
  for (const char* t : {"Rejestrqj", "Notyqj", "Kontaqj", "Kontsyntqj", "Klienciqj"})
    EXPECT_EQ(dbtest::integrity(y + "/" + t + ".db"), "ok") << t;

  // The layouts are the program's: the same fields in the same order.
  for (const char* t : {"Rejestrqj", "Notyqj", "Kontaqj"}) {
    const auto* def = qjTables::SharedTableByFileName(std::string(t) + ".db");
    // A fatal check, because def is dereferenced just below. The size check after it is fatal for
    // the same reason: the loop indexes def->fields by the number of columns read.
    ASSERT_NE(def, nullptr);
    const auto cols = dbtest::rows(y + "/" + t + ".db", std::string("SELECT name FROM pragma_table_info('") + t + "')");
    ASSERT_EQ(cols.size(), def->fields.size()) << t;
    for (std::size_t i = 0; i < cols.size(); ++i) EXPECT_EQ(cols[i], def->fields[i].name);
  }

  EXPECT_EQ(dbtest::rows(y + "/Notyqj.db", "SELECT count(*) FROM Notyqj"), std::vector<std::string>{"3000"});
  EXPECT_EQ(s.years[0].lines, 3000);
  // small() leaves the unposted setting alone, so the 20 documents expected here come from the
  // generator's own default.
  EXPECT_EQ(dbtest::rows(y + "/Rejestrqj.db", "SELECT count(*) FROM Rejestrqj WHERE KSIEGN = 0"),
            std::vector<std::string>{"20"});

  // What is gathered for one document, in cents: sumad comes from the header, debit and credit
  // from the lines. The dates are a set so that lines with differing dates show up as more than
  // one element.
  struct Doc {
    std::string date;
    long long sumad = 0, debit = 0, credit = 0;
    int lines = 0;
    std::set<std::string> dates;
  };
  std::map<std::string, Doc> docs;
  for (const auto& r : dbtest::rows(y + "/Rejestrqj.db", "SELECT DOWOD, DATAD, SUMAD FROM Rejestrqj")) {
    const auto f = split(r);
    docs[f[0]].date = f[1];
    docs[f[0]].sumad = cents(f[2]);
  }
  // The map is keyed by DOWOD, so a number used twice would collapse into one entry and leave the
  // map smaller than the reported count.
  ASSERT_EQ(static_cast<long long>(docs.size()), s.years[0].documents);
  int oneSided = 0, pairs = 0;
  std::map<std::string, int> groups;
  for (const auto& r : dbtest::rows(y + "/Notyqj.db", "SELECT DOWOD, DATA, KONTO1, KONTO2, KWOTA FROM Notyqj")) {
    const auto f = split(r);
    // Checked before the lookup below, since operator[] would quietly add an empty document for an
    // unknown number.
    ASSERT_TRUE(docs.count(f[0])) << "a line without its header: " << r;
    Doc& d = docs[f[0]];
    const long long k = cents(f[4]);
    EXPECT_GT(k, 0) << r;
    // The ceiling is in cents: 5,000,000 is 50,000.00.
    EXPECT_LE(k, 5'000'000) << r;
    // Catches fractions of a cent that cents() would round away: 12.345 gives about 1234.5, which
    // differs from any whole k.
    EXPECT_DOUBLE_EQ(testnum::plainDouble(f[4]) * 100.0, static_cast<double>(k)) << "whole cents: " << r;
    // KONTO1 is the debit side and KONTO2 the credit side, and a missing account reads as the text
    // NULL. A line with both adds its amount to each side; a one-sided line adds to one, so other
    // lines of the document must make up the difference.
    if (f[2] != "NULL") d.debit += k;
    if (f[3] != "NULL") d.credit += k;
    EXPECT_FALSE(f[2] == "NULL" && f[3] == "NULL") << r;
    (f[2] != "NULL" && f[3] != "NULL" ? pairs : oneSided)++;
    d.dates.insert(f[1]);
    ++d.lines;
  }
  int lineCount = 0;
  for (const auto& [number, d] : docs) {
    // The opening balance number has 14 characters, the others 15. The substr calls below rely on
    // the group standing at positions 0-1 and the month at 3-4.
    EXPECT_EQ(number.size(), number == "00-00-00000-BO" ? 14u : 15u) << number;
    EXPECT_EQ(d.debit, d.credit) << number << " does not balance";
    EXPECT_EQ(d.sumad, d.debit) << number << ": SUMAD is not the debit total";
    // Comparing with a set of one date fails for a stray date and also for a header without lines,
    // whose set is empty.
    EXPECT_EQ(d.dates, std::set<std::string>{d.date}) << number << ": DATAD differs from the lines' DATA";
    // The opening balance is held to the checks above but left out of the limits on lines, the
    // month rule, the groups and the average.
    if (number == "00-00-00000-BO") {
      EXPECT_EQ(d.date, "2019-01-01");
      continue;
    }
    EXPECT_GE(d.lines, 1);
    EXPECT_LE(d.lines, 4);
    EXPECT_EQ(d.date.substr(5, 2), number.substr(3, 2)) << "the number's month is the document's";
    lineCount += d.lines;
    ++groups[number.substr(0, 2)];
  }
  // The divisor is one less than the number of documents because the opening balance added nothing
  // to lineCount.
  const double average = static_cast<double>(lineCount) / static_cast<double>(docs.size() - 1);
  EXPECT_GT(average, 2.3);
  EXPECT_LT(average, 2.7);
  EXPECT_GT(oneSided, 50) << "some one-sided lines";
  EXPECT_GT(pairs, oneSided) << "mostly pairs";
  // The size must be checked before the loop below, as groups[g] inserts a zero entry for a
  // missing group and would hide its absence from the count.
  EXPECT_EQ(groups.size(), 6u) << "groups 10, 20, 30, 40, 60 and 80";
  for (const char* g : {"10", "20", "30", "40", "60", "80"}) EXPECT_GT(groups[g], 0) << g;
  // Every month holds documents.
  EXPECT_EQ(dbtest::rows(y + "/Rejestrqj.db", "SELECT count(DISTINCT substr(DATAD, 1, 7)) FROM Rejestrqj"),
            std::vector<std::string>{"12"});
}

// Loads the chart with its stored totals, then recomputes those totals from the lines and compares
// account by account. The contractors are checked last against the same chart map.
TEST(YearGenerator, ChartContractorsAndRunningTotals) {
  TempFolder dir;
  const auto s = yeargen::generate(small(dir.path()));
  const std::string y = s.years[0].folder;
  std::map<std::string, std::pair<long long, long long>> chart;
  for (const auto& r : dbtest::rows(y + "/Kontaqj.db", "SELECT SYMBOL, NAZWA, STANWN, STANMA, GRP FROM Kontaqj")) {
    const auto f = split(r);
    EXPECT_NE(f[1], "NULL") << "every account has a name: " << r;
    EXPECT_NE(f[4], "NULL") << r;
    chart[f[0]] = {cents(f[2]), cents(f[3])};
  }
  // A symbol stored twice would overwrite its own entry and make the map smaller than the reported
  // number of accounts.
  EXPECT_EQ(static_cast<int>(chart.size()), s.accounts);
  std::set<std::string> synthetics;
  for (const auto& r : dbtest::rows(y + "/Kontsyntqj.db", "SELECT SSYMBOL, SNAZWA FROM Kontsyntqj")) {
    const auto f = split(r);
    EXPECT_NE(f[1], "NULL");
    synthetics.insert(f[0]);
  }
  EXPECT_GE(synthetics.size(), 20u);
  EXPECT_LE(synthetics.size(), 30u);
  for (const char* a : {"010", "100", "130", "200", "201", "220", "300", "400", "401", "402", "403", "404", "405",
                        "406", "407", "408", "409", "490", "500", "550", "700", "730", "750", "751", "800", "860"})
    EXPECT_TRUE(synthetics.count(a)) << a;
  // One symbol form per synthetic account, all three forms used.
  std::map<std::string, std::set<int>> forms;
  for (const auto& [symbol, totals] : chart) {
    EXPECT_TRUE(synthetics.count(symbol.substr(0, 3))) << symbol;
    // The form is told by the number of dashes: 330-04-0040 has two and 220-01-01-001 has three.
    // Each synthetic account must end up with a single count in its set.
    forms[symbol.substr(0, 3)].insert(static_cast<int>(std::count(symbol.begin(), symbol.end(), '-')));
  }
  std::set<int> used;
  for (const auto& [sss, f] : forms) {
    EXPECT_EQ(f.size(), 1u) << sss;
    used.insert(*f.begin());
  }
  EXPECT_EQ(used, (std::set<int>{1, 2, 3}));
  EXPECT_TRUE(chart.count("220-01-01-001"));
  EXPECT_TRUE(chart.count("330-04-0040"));

  // STANWN and STANMA are the totals of the posted lines.
  std::set<std::string> postedDocs;
  for (const auto& r : dbtest::rows(y + "/Rejestrqj.db", "SELECT DOWOD FROM Rejestrqj WHERE KSIEGN = 1"))
    postedDocs.insert(r);
  std::map<std::string, std::pair<long long, long long>> posted;
  for (const auto& r :
       dbtest::rows(y + "/Notyqj.db", "SELECT KONTO1, KONTO2, KWOTA, DOWOD FROM Notyqj ORDER BY IDNOTY")) {
    const auto f = split(r);
    // Lines of unposted documents are skipped because the stored running totals leave them out;
    // counting them would break the comparison below.
    if (!postedDocs.count(f[3])) continue;
    if (f[0] != "NULL") posted[f[0]].first += cents(f[2]);
    if (f[1] != "NULL") posted[f[1]].second += cents(f[2]);
    EXPECT_TRUE(f[0] == "NULL" || chart.count(f[0])) << "posted to an account outside the chart: " << f[0];
    EXPECT_TRUE(f[1] == "NULL" || chart.count(f[1])) << "posted to an account outside the chart: " << f[1];
  }
  // For an account without postings posted[symbol] creates a pair of zeros, so such an account
  // must hold zero on both sides.
  for (const auto& [symbol, totals] : chart) EXPECT_EQ(totals, posted[symbol]) << symbol;

  // Contractors: a valid NIP and both accounts in the chart.
  const auto contractors =
      dbtest::rows(y + "/Klienciqj.db", "SELECT SYMBOLKL, NIP, KONTODBIO, KONTOFIRM, MIASTO FROM Klienciqj");
  EXPECT_EQ(contractors.size(), 60u);
  for (const auto& r : contractors) {
    const auto f = split(r);
    std::string digits;
    for (char ch : f[1])
      if (ch != '-') digits += ch;
    // Fatal, because the checksum below reads digits 0 to 9 by index.
    ASSERT_EQ(digits.size(), 10u) << r;
    // Weights of the NIP check digit. For 1234563218 the weighted sum of the first nine digits is
    // 118, and 118 % 11 = 8 matches the last digit. A remainder of 10 can match no digit, so
    // 123456789 (sum 230) cannot begin a valid number.
    static constexpr int w[9] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
    int sum = 0;
    for (int i = 0; i < 9; ++i) sum += (digits[static_cast<std::size_t>(i)] - '0') * w[i];
    EXPECT_EQ(sum % 11, digits[9] - '0') << r;
    EXPECT_TRUE(chart.count(f[2]) && f[2].rfind("200-", 0) == 0) << r;
    EXPECT_TRUE(chart.count(f[3]) && f[3].rfind("201-", 0) == 0) << r;
  }
}

// Compares each sales and purchase header with its own lines: the VAT is recomputed from the net
// amounts, then the gross and VAT totals are looked for on the accounts. Unposted documents are
// included, as neither query filters on KSIEGN.
TEST(YearGenerator, VatSlotsHoldTheSalesAndPurchasePostings) {
  TempFolder dir;
  const auto s = yeargen::generate(small(dir.path()));
  const std::string y = s.years[0].folder;
  // The fields are read by position below: 1 and 2 are the net and VAT sums, 3 to 8 the net and
  // VAT pairs of three slots, 9 to 12 the contractor, invoice and type columns. A column added in
  // the middle shifts them all.
  const auto headers = dbtest::rows(
      y + "/Rejestrqj.db",
      "SELECT DOWOD, D1NETTO22 + D1NETTO07 + D1NETTO05 + D1NETTO03 + D1NETTO00 + D1NETTOZW, "
      "D1VAT22 + D1VAT07 + D1VAT05 + D1VAT03, D1NETTO22, D1VAT22, D1NETTO07, D1VAT07, D1NETTO03, D1VAT03, DSYMBOLKL, "
      "DFAKTZ, DSTRANSPOZ, DZTYP FROM Rejestrqj WHERE DOWOD LIKE '10-%' OR DOWOD LIKE '20-%'");
  // Without a fair number of headers the loop below could pass having checked little or nothing.
  ASSERT_GT(headers.size(), 100u);
  std::map<std::string, std::vector<std::vector<std::string>>> linesOf;
  for (const auto& l : dbtest::rows(y + "/Notyqj.db", "SELECT KONTO1, KONTO2, KWOTA, DOWOD FROM Notyqj")) {
    auto g = split(l);
    linesOf[g[3]].push_back(g);
  }
  for (const auto& r : headers) {
    const auto f = split(r);
    const std::string doc = f[0];
    const bool sale = doc.rfind("10-", 0) == 0;
    const long long net = cents(f[1]), vat = cents(f[2]);
    // The slot names are not the rates applied: slot 22 is checked at 23%, 07 at 8% and 03 at 5%.
    // Adding 50 before the division rounds to the nearest cent: a net of 10.03 gives (1003 * 23 +
    // 50) / 100 = 231, or 2.31.
    EXPECT_EQ(cents(f[4]), (cents(f[3]) * 23 + 50) / 100) << r;
    EXPECT_EQ(cents(f[6]), (cents(f[5]) * 8 + 50) / 100) << r;
    EXPECT_EQ(cents(f[8]), (cents(f[7]) * 5 + 50) / 100) << r;
    EXPECT_NE(f[9], "NULL");
    EXPECT_NE(f[10], "NULL");
    EXPECT_EQ(sale ? f[11] : f[12], sale ? "000" : "2") << r;
    // The gross amount stands on the contractor's account, the VAT on 224 (sales) or 223 (purchases).
    long long gross = 0, vatPosted = 0;
    for (const auto& g : linesOf[doc]) {
      // The two kinds mirror each other: a sale debits the contractor and credits VAT, a purchase
      // credits the contractor and debits VAT. A missing account reads as NULL and matches neither
      // prefix.
      const std::string& contractorSide = sale ? g[0] : g[1];
      if (contractorSide.rfind(sale ? "200-" : "201-", 0) == 0) gross += cents(g[2]);
      if ((sale ? g[1] : g[0]).rfind(sale ? "224-" : "223-", 0) == 0) vatPosted += cents(g[2]);
    }
    EXPECT_EQ(gross, net + vat) << r;
    EXPECT_EQ(vatPosted, vat) << r;
  }
}

// Generates two years with the journal and snapshots, then counts the postings twice, from the
// journal text and from the snapshot packets, and expects the same number.
TEST(YearGenerator, YearsLedgerJournalAndSnapshots) {
  TempFolder dir;
  auto o = small(dir.path());
  o.lines = 1500;
  o.years = 2;
  o.snapshots = true;
  o.ledgerFile = dir.file("journal.ledger");
  const auto s = yeargen::generate(o);
  ASSERT_EQ(s.years.size(), 2u);
  EXPECT_EQ(s.years[1].folder, dir.path() + "/FK/BENCH/2020");
  EXPECT_EQ(
      dbtest::rows(s.years[1].folder + "/Rejestrqj.db", "SELECT DATAD FROM Rejestrqj WHERE DOWOD = '00-00-00000-BO'"),
      std::vector<std::string>{"2020-01-01"});
  EXPECT_NE(dump(s.years[0].folder), dump(s.years[1].folder));

  // The journal: one balanced transaction per posted document of both years.
  std::ifstream in(o.ledgerFile);
  std::string line;
  long long transactions = 0, balance = 0, postings = 0;
  while (std::getline(in, line)) {
    // A blank line closes a transaction, so the balance is checked and reset here. Lines that
    // begin with a space are postings; any other line starts a transaction and must open with a
    // date.
    if (line.empty()) {
      EXPECT_EQ(balance, 0) << "transaction " << transactions << " does not balance";
      balance = 0;
    } else if (line[0] == ' ') {
      // The amount follows the last pair of spaces, so single spaces within the account name do no
      // harm. Amounts are signed, which is why a balanced transaction sums to zero.
      const auto gap = line.rfind("  ");
      balance += cents(line.substr(gap + 2));
      ++postings;
    } else {
      ++transactions;
      EXPECT_TRUE(line.rfind("2019-", 0) == 0 || line.rfind("2020-", 0) == 0) << line;
    }
  }
  EXPECT_EQ(transactions, s.years[0].documents - s.years[0].unposted + s.years[1].documents - s.years[1].unposted);
  long long fromSnapshots = 0;
  for (const auto& y : s.years) {
    db::Dataset headers, lines;
    db::loadPacket(headers, y.folder + "/cdsNotyRejT.xml");
    db::loadPacket(lines, y.folder + "/cdsNotyT.xml");
    EXPECT_EQ(headers.recordCount(), y.documents);
    EXPECT_EQ(lines.recordCount(), y.lines);
    std::set<std::string> posted;
    // The posted numbers must be complete before the lines are walked, since a line is counted by
    // its document's KSIEGN.
    for (headers.first(); !headers.eof(); headers.next())
      if (headers.field("KSIEGN").asInteger() == 1) posted.insert(headers.field("DOWOD").asString());
    // Each filled account is one journal posting: a line with both accounts counts two, a
    // one-sided line one.
    for (lines.first(); !lines.eof(); lines.next())
      if (posted.count(lines.field("DOWOD").asString()))
        fromSnapshots += !lines.field("KONTO1").isNull() + !lines.field("KONTO2").isNull();
    for (const char* other : {"cdsKontaT.xml", "cdsKlienciT.xml"}) EXPECT_TRUE(fs::exists(y.folder + "/" + other));
  }
  EXPECT_EQ(postings, fromSnapshots);
}

// Starts from an existing chart file instead of a generated one. The resulting chart may hold that
// file's accounts plus contractor accounts under 200- and 201-, and no line may use an account
// outside it.
TEST(YearGenerator, ShippedChartTakesTheContractorAccounts) {
  TempFolder dir;
  auto o = small(dir.path());
  o.chartFile = std::string(QJP_BIN_DIR) + "/FK/SYSTEM/Kontaqj1.db";
  o.lines = 1000;
  const auto s = yeargen::generate(o);
  const std::string y = s.years[0].folder;
  std::set<std::string> chart;
  for (const auto& r : dbtest::rows(y + "/Kontaqj.db", "SELECT SYMBOL FROM Kontaqj")) chart.insert(r);
  std::set<std::string> shipped;
  for (const auto& r : dbtest::rows(o.chartFile, "SELECT SYMBOL FROM Kontaqj1")) shipped.insert(r);
  for (const auto& symbol : chart)
    EXPECT_TRUE(shipped.count(symbol) || symbol.rfind("200-", 0) == 0 || symbol.rfind("201-", 0) == 0) << symbol;
  EXPECT_EQ(chart.size() + 0u, static_cast<std::size_t>(s.accounts));
  EXPECT_TRUE(chart.count("200-0001"));
  // UNION merges both account columns without duplicates, so each symbol is looked up once; NULL
  // stands for the empty side of one-sided lines.
  for (const auto& r : dbtest::rows(y + "/Notyqj.db", "SELECT KONTO1 FROM Notyqj UNION SELECT KONTO2 FROM Notyqj"))
    EXPECT_TRUE(r == "NULL" || chart.count(r)) << r;
  // Balanced over the shipped chart too.
  EXPECT_EQ(dbtest::rows(y + "/Notyqj.db",
                         "SELECT sum(CASE WHEN KONTO1 IS NULL THEN 0 ELSE round(KWOTA * 100) END) - "
                         "sum(CASE WHEN KONTO2 IS NULL THEN 0 ELSE round(KWOTA * 100) END) FROM Notyqj"),
            std::vector<std::string>{"0.0"});
}

// A document count takes the place of the line count: 400 documents are asked for although small()
// still sets 3000 lines. With unposted at 0, the opening balance and the 400 others must all be
// posted.
TEST(YearGenerator, DocumentsInsteadOfLines) {
  TempFolder dir;
  auto o = small(dir.path());
  o.documents = 400;
  o.unposted = 0;
  o.contractors = 0;  // the generated chart's own 200- and 201- accounts then
  const auto s = yeargen::generate(o);
  const std::string y = s.years[0].folder;
  EXPECT_EQ(s.years[0].documents, 401) << "the documents and the opening balance";
  EXPECT_EQ(dbtest::rows(y + "/Rejestrqj.db", "SELECT count(*) FROM Rejestrqj WHERE KSIEGN = 1"),
            std::vector<std::string>{"401"});
  EXPECT_EQ(dbtest::rows(y + "/Klienciqj.db", "SELECT count(*) FROM Klienciqj"), std::vector<std::string>{"0"});
  EXPECT_NE(
      dbtest::rows(y + "/Notyqj.db", "SELECT count(*) FROM Notyqj WHERE KONTO1 LIKE '200-%' OR KONTO2 LIKE '200-%'"),
      std::vector<std::string>{"0"});
  EXPECT_NE(dbtest::rows(y + "/Kontaqj.db", "SELECT count(*) FROM Kontaqj WHERE SYMBOL LIKE '200-%'"),
            std::vector<std::string>{"0"});
}

// Passes a mixed command line with an unknown flag in the middle. --keep must land in rest while
// --documents after it is still read, and the program's own name must not appear in rest.
TEST(YearGenerator, FlagsOfTheBenchmarks) {
  const char* argv[] = {"bench",    "--lines",  "5000",          "--seed",      "7",
                        "--years",  "3",        "--contractors", "5000",        "--snapshots",
                        "--ledger", "j.ledger", "--keep",        "--documents", "100000"};
  yeargen::Options o;
  std::vector<std::string> rest;
  std::string error;
  ASSERT_TRUE(yeargen::parseOptions(15, const_cast<char**>(argv), o, rest, error)) << error;
  EXPECT_EQ(o.lines, 5000);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.years, 3);
  EXPECT_EQ(o.contractors, 5000);
  EXPECT_TRUE(o.snapshots);
  EXPECT_EQ(o.ledgerFile, "j.ledger");
  EXPECT_EQ(o.documents, 100000);
  EXPECT_EQ(rest, std::vector<std::string>{"--keep"});
  // A number in exponent form is refused, and the message must name the flag it belonged to.
  const char* bad[] = {"bench", "--lines", "1e6"};
  EXPECT_FALSE(yeargen::parseOptions(3, const_cast<char**>(bad), o, rest, error));
  EXPECT_NE(error.find("--lines"), std::string::npos);
}
