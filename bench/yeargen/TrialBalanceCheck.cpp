// The trial-balance cross-check: one GROUP BY over the year's lines and headers through SQLite, the expected rows
// built from its sums, compared with Reja.db, Kontaqj.db and the summary sums.
#include "TrialBalanceCheck.h"
#include "text/numfmt.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <stdexcept>

namespace yeargen {

namespace {

// Debit and credit by class: index 0 is the opening-balance document, 1 the year before the
// period, 2 the period itself. The SQL below yields the same numbers.
struct Sums {
  double d[3] = {0, 0, 0}, c[3] = {0, 0, 0};
  void add(const Sums& s) {
    for (int k = 0; k < 3; ++k) {
      d[k] += s.d[k];
      c[k] += s.c[k];
    }
  }
};

// One expected or stored row in the order of LICZBA1 to LICZBA4: debit and credit sums, then the
// balance on the debit or the credit side.
struct Row {
  double l1 = 0, l2 = 0, l3 = 0, l4 = 0;
};

// The magnitudes are added, so that 100 and -100 do not cancel out. The limit lies under half a
// grosz: residues of double sums count as nothing, a single grosz does not.
bool nonZero(double d, double c) { return std::fabs(d) + std::fabs(c) > 0.004; }

double cents(double x) { return std::round(x * 100.0) / 100.0; }

// The balance goes to the larger side and the other stays 0: 150/200 gives 0/50, and equal sides
// give 0/0. Rounding removes the residue of the subtraction, as in 0.3 - 0.1.
Row row(double d, double c) {
  Row r{d, c, 0, 0};
  if (d >= c) r.l3 = cents(d - c);
  else r.l4 = cents(c - d);
  return r;
}

// A read-only connection that turns SQLite errors into exceptions. A statement from prepare
// belongs to the caller, who must finalize it before the Db goes out of scope, because
// sqlite3_close refuses a connection with open statements.
class Db {
 public:
  explicit Db(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &h_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
      throw std::runtime_error("cannot open " + path);
  }
  ~Db() { sqlite3_close(h_); }
  void attach(const std::string& path, const char* as) { exec("ATTACH DATABASE '" + path + "' AS " + as); }
  void exec(const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(h_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
      // The message is SQLite's own allocation: it is copied, then freed, before the throw leaves
      // the function.
      std::string e = err ? err : "?";
      sqlite3_free(err);
      throw std::runtime_error(e);
    }
  }
  sqlite3_stmt* prepare(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(h_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(h_));
    return s;
  }

 private:
  sqlite3* h_ = nullptr;
};

// A NULL column gives an empty text. The copy is needed because SQLite's pointer is valid just
// until the next step or finalize.
std::string text(sqlite3_stmt* s, int i) {
  const unsigned char* t = sqlite3_column_text(s, i);
  return t ? reinterpret_cast<const char*>(t) : "";
}

std::string amounts(const Row& r) {
  return text::strFixed(r.l1, 0, 3) + "/" + text::strFixed(r.l2, 0, 3) + " " + text::strFixed(r.l3, 0, 2) + "/" +
         text::strFixed(r.l4, 0, 2);
}

}  // namespace

// The expected rows are derived from the posting lines first, and Reja.db, the chart and the
// summary are then each held against them. Differences are collected rather than stopping at the
// first; an empty result means agreement.
std::vector<std::string> CrossCheckTrialBalance(const TrialBalanceCheck& check) {
  std::vector<std::string> diffs;
  const std::string y = std::to_string(check.year);
  const std::string folder = check.companyFolder + "/" + y;
  const std::string yearStart = y + "-01-01";

  // The sums per account and class, straight from the tables.
  std::map<std::string, Sums> accounts;
  {
    Db db(folder + "/Notyqj.db");
    db.attach(folder + "/Rejestrqj.db", "h");
    const std::string side =
        " FROM Notyqj l JOIN h.Rejestrqj r ON r.DOWOD = l.DOWOD WHERE r.KSIEGN = 1 AND r.DATAD >= ?1 AND "
        "r.DATAD <= ?3 AND l.DATA >= ?1 AND l.DATA <= ?3 AND ";
    // The opening document is tested first, or its date would put it in class 1 or 2. Otherwise
    // the header's date decides, not the line's: with a period from 2019-03-01, a document of
    // 2019-02-10 is class 1 and one of 2019-03-05 class 2.
    const std::string cls = "CASE WHEN l.DOWOD = '00-00-00000-BO' THEN 0 WHEN r.DATAD < ?2 THEN 1 ELSE 2 END";
    sqlite3_stmt* s =
        db.prepare("SELECT k, cls, sum(wn), sum(ma) FROM (SELECT l.KONTO1 AS k, l.KWOTA AS wn, 0.0 AS ma, " + cls +
                   " AS cls" + side + "l.KONTO1 <> '' UNION ALL SELECT l.KONTO2, 0.0, l.KWOTA, " + cls + side +
                   "l.KONTO2 <> '') GROUP BY k, cls");
    // The numbered parameters occur several times in the statement, and one binding serves all
    // places of the same number.
    sqlite3_bind_text(s, 1, yearStart.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, check.periodFrom.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 3, check.periodTo.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW) {
      Sums& a = accounts[text(s, 0)];
      const int k = sqlite3_column_int(s, 1);
      a.d[k] += sqlite3_column_double(s, 2);
      a.c[k] += sqlite3_column_double(s, 3);
    }
    sqlite3_finalize(s);
  }

  // The expected rows: accounts, synthetic accounts (3 characters) and groups (6 and 9 characters).
  std::map<std::string, Row> expected;  // KONTO|TEKST3 (|G for a group)
  // Writes the rows one key must have. The row of the year before the period is expected just when
  // the period has turnover as well; otherwise ROK alone carries it. An account gets its closing
  // row even when everything is zero, a synthetic account or group does not.
  auto summary = [&](const std::string& key, const Sums& s, bool account) {
    if (nonZero(s.d[0], s.c[0])) expected[key + "|B.O."] = row(s.d[0], s.c[0]);
    if (nonZero(s.d[2], s.c[2]) && nonZero(s.d[1], s.c[1])) expected[key + "|Pocz.m-ca"] = row(s.d[1], s.c[1]);
    if (nonZero(s.d[2], s.c[2])) expected[key + "|MIESIĄC"] = row(s.d[2], s.c[2]);
    if (nonZero(s.d[1] + s.d[2], s.c[1] + s.c[2])) expected[key + "|ROK"] = row(s.d[1] + s.d[2], s.c[1] + s.c[2]);
    const double td = s.d[0] + s.d[1] + s.d[2], tc = s.c[0] + s.c[1] + s.c[2];
    if (account) expected[key + "|B.Z."] = row(td, tc);
    else if (nonZero(td, tc)) expected[key + "|SYNT.B.Z."] = row(td, tc);
  };
  std::map<std::string, Sums> synthetic, groups;
  for (const auto& [a, s] : accounts) {
    summary(a, s, true);
    // The synthetic key is exactly three characters wide, so a shorter symbol such as "10" is
    // padded to "10 ".
    std::string k = a.substr(0, 3);
    k.resize(3, ' ');
    synthetic[k].add(s);
    // The dashes mark the levels: "201-01-05-1" adds to the groups "201-01" and "201-01-05", while
    // "201-01" itself belongs to no group.
    if (a.size() > 6 && a[6] == '-') groups[a.substr(0, 6)].add(s);
    if (a.size() > 9 && a[6] == '-' && a[9] == '-') groups[a.substr(0, 9)].add(s);
  }
  for (const auto& [k, s] : synthetic) summary(k, s, false);
  for (const auto& [k, s] : groups) {
    // The rows so far are set aside because summary writes into expected. The group's rows are
    // then moved over with "|G", which keeps a group "201-01" from overwriting an account of the
    // same symbol, and the second swap restores the full map.
    std::map<std::string, Row> before;
    before.swap(expected);
    summary(k, s, false);
    for (auto& [key, r] : expected) before[key + "|G"] = r;
    before.swap(expected);
  }

  // The rows of Reja.db.
  std::map<std::string, Row> actual;
  {
    Db db(check.companyFolder + "/Reja.db");
    sqlite3_stmt* s =
        db.prepare("SELECT KONTO, TEKST3, LICZBA1, LICZBA2, LICZBA3, LICZBA4, TEKST1 FROM Reja ORDER BY ID");
    // Finds split blocks: with rows of A, B, A in the order of ID, A is closed when B begins, so
    // its return is reported. The check depends on that ORDER BY.
    std::set<std::string> closed;  // accounts whose rows ended
    std::string current;
    while (sqlite3_step(s) == SQLITE_ROW) {
      const std::string konto = text(s, 0), kind = text(s, 1), name = text(s, 6);
      // The name prefix is what tells a group's rows from an account's with the same KONTO.
      const bool group = name.rfind(" PODSUMA GRUPY : ", 0) == 0;
      const std::string key = konto + "|" + kind + (group ? "|G" : "");
      // Tested before the assignment, since the map would silently keep just the later of two
      // rows.
      if (actual.count(key)) diffs.push_back("row twice: " + key);
      actual[key] = Row{sqlite3_column_double(s, 2), sqlite3_column_double(s, 3), sqlite3_column_double(s, 4),
                        sqlite3_column_double(s, 5)};
      const std::string owner = konto + (group ? "|G" : "");
      if (owner != current) {
        if (!current.empty()) closed.insert(current);
        if (closed.count(owner)) diffs.push_back("rows of " + konto + " not together");
        current = owner;
      }
    }
    sqlite3_finalize(s);
  }
  for (const auto& [key, r] : expected) {
    const auto it = actual.find(key);
    if (it == actual.end()) {
      diffs.push_back("missing row " + key + " " + amounts(r));
      continue;
    }
    const Row& a = it->second;
    // Half a grosz is the tolerance for each of the four numbers, because both sides come from
    // sums of doubles.
    if (std::fabs(a.l1 - r.l1) >= 0.005 || std::fabs(a.l2 - r.l2) >= 0.005 || std::fabs(a.l3 - r.l3) >= 0.005 ||
        std::fabs(a.l4 - r.l4) >= 0.005)
      diffs.push_back("row " + key + ": " + amounts(a) + " expected " + amounts(r));
  }
  // The loop above cannot see rows that nothing called for, so the stored rows are also looked up
  // among the expected ones.
  for (const auto& [key, r] : actual)
    if (!expected.count(key)) diffs.push_back("extra row " + key + " " + amounts(r));

  // The chart's running totals of every account filed.
  {
    Db db(folder + "/Kontaqj.db");
    sqlite3_stmt* s = db.prepare("SELECT SYMBOL, STANWN, STANMA FROM Kontaqj");
    std::set<std::string> seen;
    while (sqlite3_step(s) == SQLITE_ROW) {
      const std::string a = text(s, 0);
      const auto it = accounts.find(a);
      // Chart accounts without posted lines in the period are passed over; the reverse, an account
      // with lines but not in the chart, is caught after the loop.
      if (it == accounts.end()) continue;
      seen.insert(a);
      const Sums& x = it->second;
      // The chart's totals are compared with all three classes together, the opening included.
      const double td = x.d[0] + x.d[1] + x.d[2], tc = x.c[0] + x.c[1] + x.c[2];
      if (std::fabs(sqlite3_column_double(s, 1) - td) >= 0.005 ||
          std::fabs(sqlite3_column_double(s, 2) - tc) >= 0.005) {
        char b[200];
        std::snprintf(b, sizeof b, "chart %s: %s/%s expected %s/%s", a.c_str(),
                      text::strFixed(sqlite3_column_double(s, 1), 0, 2).c_str(),
                      text::strFixed(sqlite3_column_double(s, 2), 0, 2).c_str(), text::strFixed(td, 0, 2).c_str(),
                      text::strFixed(tc, 0, 2).c_str());
        diffs.push_back(b);
      }
    }
    sqlite3_finalize(s);
    for (const auto& [a, x] : accounts)
      if (!seen.count(a)) diffs.push_back("chart lacks " + a);
  }

  // The summary sums.
  std::map<std::string, double> sums;
  for (const auto& [a, x] : accounts) {
    sums["PBOWN"] += x.d[0];
    sums["PBOMA"] += x.c[0];
    sums["PPOCZWN"] += x.d[1];
    sums["PPOCZMA"] += x.c[1];
    sums["PMCWN"] += x.d[2];
    sums["PMCMA"] += x.c[2];
    const double td = x.d[0] + x.d[1] + x.d[2], tc = x.c[0] + x.c[1] + x.c[2];
    // Compared as text, "469-01" is below "470" and "490" is not, so account 490 stays out of
    // these sums and has its own pair.
    if (a[0] == '4' && a < "470") {
      sums["P4WN"] += td;
      sums["P4MA"] += tc;
    }
    if (a.compare(0, 3, "490") == 0) {
      sums["P490WN"] += td;
      sums["P490MA"] += tc;
    }
    if (a[0] == '5') {
      sums["P5WN"] += td;
      sums["P5MA"] += tc;
    }
  }
  for (const char* f :
       {"PBOWN", "PBOMA", "PPOCZWN", "PPOCZMA", "PMCWN", "PMCMA", "P4WN", "P4MA", "P490WN", "P490MA", "P5WN", "P5MA"}) {
    const auto it = check.summary.find(f);
    // A field absent from the summary becomes NAN, for which the comparison below is false and its
    // negation true, so it is reported; a plain test for >= 0.005 would let it pass.
    const double got = it == check.summary.end() ? NAN : it->second;
    // A name to which no account added is created here as 0, so the summary must hold 0 for it.
    if (!(std::fabs(got - sums[f]) < 0.005)) {
      char b[200];
      std::snprintf(b, sizeof b, "summary %s: %s expected %s", f, text::strFixed(got, 0, 2).c_str(),
                    text::strFixed(sums[f], 0, 2).c_str());
      diffs.push_back(b);
    }
  }
  return diffs;
}

}  // namespace yeargen
