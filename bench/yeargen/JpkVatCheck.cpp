// The JPK_VAT cross-check: a line reader over the file and SQL over the register.
#include "JpkVatCheck.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <fstream>

namespace {

// The text goes through a double, so it is rounded and not cut: 0.29 * 100 is slightly below 29 in
// binary and would be truncated to 28. A text that is no number leaves 0.
long long CentsOf(std::string_view text) {
  double x = 0;
  std::from_chars(text.data(), text.data() + text.size(), x);
  return std::llround(x * 100);
}

// The name and text of "<tns:Name>text</tns:Name>" on a line.
bool Element(const std::string& line, std::string& name, std::string& value) {
  // The 5 used below is the length of "<tns:". A closing tag begins with "</tns:" and does not
  // match, and a container's opening tag alone on its line fails for want of a "</" after it.
  const std::size_t open = line.find("<tns:");
  if (open == std::string::npos) return false;
  const std::size_t close = line.find('>', open);
  const std::size_t end = line.find("</", close);
  if (close == std::string::npos || end == std::string::npos) return false;
  name = line.substr(open + 5, close - open - 5);
  value = line.substr(close + 1, end - close - 1);
  return true;
}

struct SqlTotals {
  long long salesRows = 0, purchaseRows = 0, outputCents = 0, inputCents = 0;
};

// Computes the expected rows and taxes from the register alone. The expressions are built as SQL
// text from small pieces, and the work is done in integers inside SQLite.
SqlTotals SqlOf(const std::string& yearFolder, const std::string& from, const std::string& to, int proportion) {
  SqlTotals t;
  sqlite3* h = nullptr;
  if (sqlite3_open_v2((yearFolder + "/Rejestrqj.db").c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails, so it is closed here as well. The
    // totals stay 0, and a file with rows then differs from them.
    sqlite3_close(h);
    return t;
  }
  // A NULL column counts as 0. Without this, one NULL would make the whole sum of a row NULL, and
  // sum() would skip that row's other taxes too.
  const auto c = [](const char* field) {
    return std::string("CAST(round(coalesce(") + field + ", 0) * 100) AS INTEGER)";
  };
  const std::string period = " AND KSIEGN = 1 AND DATAR >= '" + from + "' AND DATAR <= '" + to + "'";
  const std::string sales = "FROM Rejestrqj WHERE substr(DOWOD, 1, 2) BETWEEN '10' AND '15'" + period;
  const std::string output = c("D1VAT03") + " + " + c("D1VAT07") + " + " + c("D1VAT22") +
                             " + CASE WHEN DSTRANSPOZ IN ('WNT','IMT','IMP','IMPa','WTT','DTUn','SPIN','ZWRK') THEN " +
                             c("DSPOZOSV") + " WHEN DSTRANSPOZ IN ('WNST','WNPS') THEN -" + c("DSPOZOSV") +
                             " ELSE 0 END";
  // A purchase's N and V in cents: corrections take DZWYLOPV alone; groups 20, 21 and 25 the proportion of
  // DZOPZWV rounded half away from zero in whole cents.
  const std::string type = "CAST(DZTYP AS INTEGER)";
  // Integer division in SQLite cuts towards zero, so the 50 is added to the magnitude and the sign
  // put back afterwards. At 50 percent, 1001 gives (50050 + 50) / 100 = 501 and -1001 gives -501;
  // without the second branch it would be -500.
  const std::string share = "(CASE WHEN " + c("DZOPZWV") + " >= 0 THEN (" + c("DZOPZWV") + " * " +
                            std::to_string(proportion) + " + 50) / 100 ELSE -((-" + c("DZOPZWV") + " * " +
                            std::to_string(proportion) + " + 50) / 100) END)";
  const std::string v = "(CASE WHEN " + type + " BETWEEN 5 AND 8 THEN " + c("DZWYLOPV") +
                        " WHEN substr(DOWOD, 1, 2) IN ('20','21','25') THEN " + c("DZWYLOPV") + " + " + share +
                        " ELSE " + c("DZWYLOPV") + " + " + c("DZOPZWV") + " END)";
  const std::string n =
      "(CASE WHEN " + type + " BETWEEN 5 AND 8 THEN 0 ELSE " + c("DZWYLOPN") + " + " + c("DZOPZWN") + " END)";
  // N and V are computed in the inner query so that the outer one can filter on them: a purchase
  // whose N + V is 0 counts neither as a row nor in the tax.
  const std::string purchases = "FROM (SELECT " + type + " AS t, " + n + " AS n, " + v +
                                " AS v FROM Rejestrqj WHERE substr(DOWOD, 1, 2) IN "
                                "('20','21','22','23','25','26','27')" +
                                period + ") WHERE n + v <> 0";
  // For types 5 to 8 the sign decides: type 7 takes V when it is not positive, the other three
  // when it is positive. With V = -300, type 7 gives -300 and type 5 gives 0.
  const std::string input =
      "CASE WHEN t NOT BETWEEN 5 AND 8 THEN v WHEN t = 7 THEN (CASE WHEN v <= 0 THEN v ELSE 0 END)"
      " WHEN v > 0 THEN v ELSE 0 END";
  const auto one = [&](const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    long long value = 0;
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      value = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return value;
  };
  t.salesRows = one("SELECT count(*) " + sales);
  t.outputCents = one("SELECT coalesce(sum(" + output + "), 0) " + sales);
  t.purchaseRows = one("SELECT count(*) " + purchases);
  t.inputCents = one("SELECT coalesce(sum(" + input + "), 0) " + purchases);
  sqlite3_close(h);
  return t;
}

}  // namespace

// One pass gathers the file's own sums and control values, then SqlOf gives the register's. The
// comparisons run from the file against itself to the file against SQL, and the first that fails
// is the one reported.
JpkVatCheck CheckJpkVatFile(const std::string& xmlFile, const std::string& yearFolder, const std::string& dateFrom,
                            const std::string& dateTo, int proportionPercent) {
  JpkVatCheck r;
  std::ifstream in(xmlFile, std::ios::binary);
  if (!in) {
    r.why = "no file";
    return r;
  }
  std::string line, name, value;
  // The row counts start at -1, so a missing one is noticed when there are rows; the taxes start
  // at 0, so a missing one passes if the rows add up to 0.
  long long ctrlSales = -1, ctrlPurchases = -1, ctrlOutput = 0, ctrlInput = 0;
  while (std::getline(in, line)) {
    // A search from the end limited to position 0 is a test of the line's beginning, so the row
    // tags must not be indented.
    if (line.rfind("<tns:SprzedazWiersz>", 0) == 0) ++r.salesRows;
    if (line.rfind("<tns:ZakupWiersz>", 0) == 0) ++r.purchaseRows;
    if (!Element(line, name, value)) continue;
    // The length of 4 makes the two digit reads below valid: "K_16" gives 1 * 10 + 6.
    if (name.size() == 4 && name.compare(0, 2, "K_") == 0) {
      const int k = (name[2] - '0') * 10 + (name[3] - '0');
      const long long cents = CentsOf(value);
      switch (k) {
        case 16:
        case 18:
        case 20:
        case 24:
        case 26:
        case 28:
        case 30:
        case 33:
        case 35:
        case 36:
        case 37: r.outputTaxCents += cents; break;
        // These two are subtracted from the output tax, as the formula of the file's total has it;
        // K_ numbers that no case lists take no part in either tax.
        case 38:
        case 39: r.outputTaxCents -= cents; break;
        case 44:
        case 46:
        case 47:
        case 48:
        case 49:
        case 50: r.inputTaxCents += cents; break;
        default: break;
      }
    } else if (name == "LiczbaWierszySprzedazy") {
      // A count is read as if it were an amount, "35" as 3500, and brought back by the division.
      ctrlSales = CentsOf(value) / 100;
    } else if (name == "PodatekNalezny") {
      ctrlOutput = CentsOf(value);
    } else if (name == "LiczbaWierszyZakupow") {
      ctrlPurchases = CentsOf(value) / 100;
    } else if (name == "PodatekNaliczony") {
      ctrlInput = CentsOf(value);
    }
  }
  const SqlTotals sql = SqlOf(yearFolder, dateFrom, dateTo, proportionPercent);
  const auto fail = [&](const std::string& why) {
    if (r.why.empty()) r.why = why;
  };
  // The control count is compared when the file has such rows; without them, the SQL comparison
  // below still tells whether there should have been some.
  if (r.salesRows > 0 && ctrlSales != r.salesRows) fail("LiczbaWierszySprzedazy");
  if (r.purchaseRows > 0 && ctrlPurchases != r.purchaseRows) fail("LiczbaWierszyZakupow");
  if (ctrlOutput != r.outputTaxCents) fail("PodatekNalezny against the rows");
  if (ctrlInput != r.inputTaxCents) fail("PodatekNaliczony against the rows");
  if (sql.salesRows != r.salesRows) fail("sales rows against SQL");
  if (sql.purchaseRows != r.purchaseRows) fail("purchase rows against SQL");
  if (sql.outputCents != r.outputTaxCents) fail("output tax against SQL");
  if (sql.inputCents != r.inputTaxCents) fail("input tax against SQL");
  r.ok = r.why.empty();
  return r;
}
