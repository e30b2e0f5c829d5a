// The JPK_KR cross-check: integer-grosze sums by SQLite over the year's tables against the file's elements.
#include "JpkKrCheck.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <map>
#include <string_view>

namespace {

// A number text of the file as whole grosze, exactly: "-12.3" gives -1230 (a third decimal would be a fault of
// the file: it counts as a whole grosz more, so that the sums differ).
long long krGrosze(std::string_view text) {
  // The sign comes off first so that both parts add up as magnitudes; in "-0.50" the whole part
  // reads as 0, which cannot carry a minus, and the result would be +50 instead of -50.
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  long long whole = 0, fraction = 0;
  const std::size_t dot = text.find('.');
  // Reading stops at the dot or at the end of the text. An empty text leaves the whole part at 0,
  // so an empty element counts as 0 grosze.
  std::from_chars(text.data(), text.data() + (dot == std::string_view::npos ? text.size() : dot), whole);
  if (dot != std::string_view::npos) {
    const std::string_view f = text.substr(dot + 1);
    // A lone decimal stands for tens of grosze: "12.3" gives 1200 + 30, "12.34" gives 1200 + 30 +
    // 4.
    if (!f.empty()) fraction += (f[0] - '0') * 10;
    if (f.size() > 1) fraction += f[1] - '0';
    if (f.size() > 2) fraction += 1;
  }
  const long long g = whole * 100 + fraction;
  return negative ? -g : g;
}

// The text of "<Name>text</Name>" on a line, or nothing.
bool krElement(const std::string& line, std::string& name, std::string& value) {
  const std::size_t open = line.find('<');
  if (open == std::string::npos || line.compare(open, 2, "</") == 0) return false;
  const std::size_t close = line.find('>', open);
  // If the '>' was not found, the search from npos finds nothing either, so the test below covers
  // both cases. An opening tag alone on its line has no "</" after it and gives false, leaving
  // name and value as they were.
  const std::size_t end = line.find("</", close);
  if (close == std::string::npos || end == std::string::npos) return false;
  name = line.substr(open + 1, close - open - 1);
  value = line.substr(close + 1, end - close - 1);
  return true;
}

using KrAmounts = std::array<long long, 8>;  // the ZOiS amounts in the file's order

// The expected figures: headers is a count, the rest whole grosze. The number of keys in accounts
// is also the number of ZOiS entries the file must have.
struct KrSql {
  long long headers = 0, journal = 0, debit = 0, credit = 0;
  std::map<std::string, KrAmounts> accounts;
};

// The register is the main database and the posting lines are attached as n, so one statement can
// join them. The dates are compared as text, which follows the calendar as long as they are
// written "YYYY-MM-DD".
KrSql krSqlSums(const std::string& yearFolder, const std::string& from, const std::string& to) {
  KrSql s;
  sqlite3* h = nullptr;
  sqlite3_open_v2((yearFolder + "/Rejestrqj.db").c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_exec(h, ("ATTACH DATABASE '" + yearFolder + "/Notyqj.db' AS n").c_str(), nullptr, nullptr, nullptr);
  // Gives the single number of a query, or -1 when it cannot be prepared or yields no row. The
  // coalesce in the sums keeps an empty period at 0, distinct from that -1.
  const auto one = [&](const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    long long v = -1;
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
  };
  // In text order '00-00-00000-BO' is greater than '00', so the opening-balance document counts
  // among the headers, while numbers beginning with '99-' are above '99' and stay out.
  const std::string posted =
      "FROM Rejestrqj r WHERE r.KSIEGN = 1 AND r.DOWOD > '00' AND r.DOWOD < '99' AND r.DATAD >= '" + from +
      "' AND r.DATAD <= '" + to + "'";
  s.headers = one("SELECT count(*) " + posted);
  // Each amount is rounded to whole grosze before the summing, so the total is exact: 0.10 and
  // 0.20 add as 10 + 20 = 30, with no residue of doubles.
  s.journal = one("SELECT coalesce(sum(CAST(round(r.SUMAD * 100) AS INTEGER)), 0) " + posted);
  // Both dates must lie in the period, the header's DATAD and the line's own DATA; a line whose
  // document has no header drops out in the join.
  const std::string lines =
      " FROM n.Notyqj l JOIN Rejestrqj r ON r.DOWOD = l.DOWOD WHERE r.KSIEGN = 1 AND r.DATAD >= '" + from +
      "' AND r.DATAD <= '" + to + "' AND l.DATA >= '" + from + "' AND l.DATA <= '" + to + "'";
  const std::string grosze = "CAST(round(l.KWOTA * 100) AS INTEGER)";
  // The side depends on which account is filled in, so a line with both KONTO1 and KONTO2 counts
  // in the debit and in the credit.
  s.debit = one("SELECT coalesce(sum(" + grosze + "), 0)" + lines + " AND abs(l.KWOTA) > 0.001 AND l.KONTO1 <> ''");
  s.credit = one("SELECT coalesce(sum(" + grosze + "), 0)" + lines + " AND abs(l.KWOTA) > 0.001 AND l.KONTO2 <> ''");

  // Per account and side: the opening-balance document apart from the rest of the year.
  const std::string bo = "(l.DOWOD = '00-00-00000-BO')";
  sqlite3_stmt* st = nullptr;
  // A line with both accounts gives two rows, one per side. UNION ALL is needed because a plain
  // UNION would merge equal lines and lose their amounts. Zero amounts are not filtered here, so
  // an account touched by nothing else still calls for its entry.
  const std::string sql = "SELECT k, bo, sum(wn), sum(ma) FROM (SELECT l.KONTO1 AS k, " + bo + " AS bo, " + grosze +
                          " AS wn, 0 AS ma" + lines + " AND l.KONTO1 <> '' UNION ALL SELECT l.KONTO2, " + bo + ", 0, " +
                          grosze + lines + " AND l.KONTO2 <> '') GROUP BY k, bo";
  if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK)
    while (sqlite3_step(st) == SQLITE_ROW) {
      const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      // Symbols of up to three characters are not analytic accounts and get no expected entry.
      if (key.size() <= 3) continue;
      KrAmounts& a = s.accounts[key];
      // The comparison with the opening document comes back as 1 or 0: its sums go to slots 0 and
      // 1, those of the rest of the year to 2 and 3.
      const int at = sqlite3_column_int(st, 1) != 0 ? 0 : 2;
      a[static_cast<std::size_t>(at)] += sqlite3_column_int64(st, 2);
      a[static_cast<std::size_t>(at) + 1] += sqlite3_column_int64(st, 3);
    }
  sqlite3_finalize(st);
  sqlite3_close(h);
  // Slots 4 to 7 follow from the first four. An opening of 1000/0 with turnovers of 500/2000 gives
  // 1500/2000 with the opening, and so a balance of 0/500; equal sides leave both balances at 0.
  for (auto& [key, a] : s.accounts) {
    a[4] = a[0] + a[2];
    a[5] = a[1] + a[3];
    a[6] = a[4] >= a[5] ? a[4] - a[5] : 0;
    a[7] = a[4] >= a[5] ? 0 : a[5] - a[4];
  }
  return s;
}

}  // namespace

JpkKrCheck CheckJpkKrFile(const std::string& xmlFile, const std::string& yearFolder, int year) {
  return CheckJpkKrFile(xmlFile, yearFolder, std::to_string(year) + "-01-01", std::to_string(year) + "-12-31");
}

// The file is read line by line, so each element must stand on a line of its own and the ZOiS,
// Dziennik and KontoZapis tags must match their whole line, without indentation. A file that
// cannot be opened yields no lines and fails on the control counts, which stay at -1.
JpkKrCheck CheckJpkKrFile(const std::string& xmlFile, const std::string& yearFolder, const std::string& dateFrom,
                          const std::string& dateTo) {
  JpkKrCheck r;
  const KrSql sql = krSqlSums(yearFolder, dateFrom, dateTo);
  std::ifstream in(xmlFile, std::ios::binary);
  std::string line, name, value, key;
  static const char* zoisAmounts[8] = {"BilansOtwarciaWinien", "BilansOtwarciaMa", "ObrotyWinien", "ObrotyMa",
                                       "ObrotyWinienNarast",   "ObrotyMaNarast",   "SaldoWinien",  "SaldoMa"};
  KrAmounts amounts{};
  long long journal = 0, credit = 0, zoisCredit = 0;
  // Starting at -1 makes an absent control element differ even from a file with 0 rows.
  long long ctrlRows = -1, ctrlJournal = -1, ctrlZapis = -1, ctrlDebit = -1, ctrlCredit = -1;
  r.ok = true;
  const auto fail = [&](const std::string& w) {
    if (r.ok) r.why = w;
    r.ok = false;
  };
  const auto text = [](const KrAmounts& a) {
    std::string s;
    for (long long g : a) s += (s.empty() ? "" : " ") + std::to_string(g);
    return s;
  };
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "<ZOiS typ=\"G\">") {
      ++r.zoisEntries;
      // Cleared for each entry, so that an amount missing from it counts as 0 rather than as the
      // previous account's figure.
      amounts.fill(0);
    } else if (line == "</ZOiS>") {
      // The entry is judged at its closing tag, when KodKonta and the eight amounts have been
      // read.
      const auto a = sql.accounts.find(key);
      if (a == sql.accounts.end()) fail("ZOiS " + key + ": no posted lines");
      else if (a->second != amounts) fail("ZOiS " + key + ": " + text(amounts) + " expected " + text(a->second));
      r.zoisDebitGrosze += amounts[4];
      r.largestTurnoverGrosze = std::max({r.largestTurnoverGrosze, amounts[4], amounts[5]});
      zoisCredit += amounts[5];
    } else if (line == "<Dziennik typ=\"G\">") {
      ++r.journalRows;
    } else if (line == "<KontoZapis typ=\"G\">") {
      ++r.lineEntries;
    } else if (krElement(line, name, value)) {
      if (name == "KodKonta") key = value;
      for (std::size_t i = 0; i < 8; ++i)
        if (name == zoisAmounts[i]) amounts[i] = krGrosze(value);
      if (name == "DziennikKwotaOperacji") journal += krGrosze(value);
      if (name == "KwotaWinien") r.debitGrosze += krGrosze(value);
      if (name == "KwotaMa") credit += krGrosze(value);
      // Counts pass through the same reader as amounts: "120" gives 12000, and the division brings
      // back 120.
      if (name == "LiczbaWierszyDziennika") ctrlRows = krGrosze(value) / 100;
      if (name == "SumaKwotOperacji") ctrlJournal = krGrosze(value);
      if (name == "LiczbaWierszyKontoZapisj") ctrlZapis = krGrosze(value) / 100;
      if (name == "SumaWinien") ctrlDebit = krGrosze(value);
      if (name == "SumaMa") ctrlCredit = krGrosze(value);
    }
  }
  // The comparison by entry cannot see an account the file left out; the count does.
  if (r.zoisEntries != static_cast<long long>(sql.accounts.size()))
    fail("ZOiS entries " + std::to_string(r.zoisEntries) + ", accounts " + std::to_string(sql.accounts.size()));
  if (r.journalRows != sql.headers || ctrlRows != r.journalRows) fail("journal rows");
  if (ctrlJournal != journal || journal != sql.journal)
    fail("SumaKwotOperacji " + std::to_string(ctrlJournal) + ", rows " + std::to_string(journal) + ", SQL " +
         std::to_string(sql.journal));
  if (ctrlZapis != r.lineEntries) fail("KontoZapis count");
  if (ctrlDebit != r.debitGrosze || r.debitGrosze != sql.debit)
    fail("SumaWinien " + std::to_string(ctrlDebit) + ", lines " + std::to_string(r.debitGrosze) + ", SQL " +
         std::to_string(sql.debit));
  if (ctrlCredit != credit || credit != sql.credit)
    fail("SumaMa " + std::to_string(ctrlCredit) + ", lines " + std::to_string(credit) + ", SQL " +
         std::to_string(sql.credit));
  // The books balance: the ZOiS cumulative turnovers of both sides agree with the lines' sides.
  if (r.zoisDebitGrosze != sql.debit || zoisCredit != sql.credit) fail("ZOiS turnovers against the lines");
  return r;
}
