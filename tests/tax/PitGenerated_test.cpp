// The load of a month over a generated year of a few thousand lines, checked against plain SQL sums over its
// posting lines: revenue and costs from 1 January to the month's end, every line whatever its document's status,
// and the partner's share of each to the grosz.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "BooksAgree.h"
#include "ParDll.h"
#include "PitMonth.h"
#include "TempFolder.h"
#include "Wfkproc.h"
#include "YearGenerator.h"

namespace {

// Reads one SQL aggregate over its own read-only connection, apart from the code under test, and
// returns it in whole grosze. Rounding comes after the multiplication because a binary double can
// land just under the cent: 0.29 * 100 gives 28.999..., which truncation would make 28. A query
// that fails or yields no row returns -1.
long long SqlCents(const std::string& yearFolder, const std::string& sql) {
  sqlite3* h = nullptr;
  sqlite3_open_v2((yearFolder + "/Notyqj.db").c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  long long v = -1;
  if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    v = std::llround(sqlite3_column_double(st, 0) * 100);
  sqlite3_finalize(st);
  sqlite3_close(h);
  return v;
}

TEST(PitGeneratedYear, RevenueAndCostsOfTheYearToDateAgreeWithTheLines) {
  TempFolder dir;
  yeargen::Options o;
  o.root = dir.path();
  o.lines = 3000;
  o.contractors = 40;
  o.unposted = 5;
  o.seed = 11;
  const yeargen::Summary books = yeargen::generate(o);
  // The generated books must agree with themselves first, so that a later difference points to the
  // load.
  for (const auto& y : books.years) EXPECT_EQ(BooksDisagreements(y.folder), std::vector<std::string>{});
  const std::string company = books.companyFolder;
  const std::string yearFolder = books.years.front().folder;
  const std::string year = std::to_string(books.years.front().year);
  const std::string paramFolder = dir.path() + "/FK/-PARAM-";
  std::filesystem::create_directories(paramFolder);

  db::Dataset cdsDll;
  NewParDllRecord(cdsDll);
  cdsDll.setField("NRMC", 6);
  cdsDll.setField("FOLDERNIP", "BENCH_7251801126");
  cdsDll.setField("NIPWSP", "7251801126");
  cdsDll.setField("UDZIAL", 33.33);
  cdsDll.setField("STCIT", 19.0);
  cdsDll.setField("SCIEZKABAZ", yearFolder);
  SaveParDll(cdsDll, paramFolder);
  // Loading June needs the partner's May record to exist, otherwise the month is refused. The key
  // is FOLDERNIP plus the two-digit month.
  BuildMissingPitTable(
      yearFolder, PitRecordLayout(PitKind::Pit5L),
      {{{"FOLDNIPMC", db::Value("BENCH_7251801126_05")}, {"NRMC", db::Value(5)}, {"K1NIP", db::Value("7251801126")}}});

  const WarningPrompt fail = [](const std::string& c, const std::string& t) { ADD_FAILURE() << c << ": " << t; };
  ResetPitStates();
  PitSession s(PitKind::Pit5L);
  PitUnitState& u = PitStateOf(PitKind::Pit5L);
  ASSERT_EQ(OpenPitWindow(s, u, {paramFolder, company, "BENCH", year, 6}, fail), PitOpening::Opened);
  // The formula rows exist only once the window has opened, and the load evaluates them, so they
  // are set between the two.
  for (auto [symb, formula] : {std::pair{"C1", "[OMA7]"}, std::pair{"C2", "[OWN4]"}}) {
    ASSERT_TRUE(s.Pit5FormT.findKey({db::Value(symb)}));
    s.Pit5FormT.edit();
    s.Pit5FormT.setField("FORMULA", formula);
    s.Pit5FormT.post();
  }
  const PitLoadResult r = LoadPitMonth(s, u, 6, fail);
  ASSERT_TRUE(r.printEnabled);

  const std::string period = " AND DATA >= '" + year + "-01-01' AND DATA <= '" + year + "-06-30'";
  // Credit side of the accounts starting with 7, the counterpart of [OMA7]; costs below take the
  // debit side, as [OWN4] does. With no matching line total() gives 0, not NULL, so the checks
  // above zero catch both an empty sum and a failed query.
  const long long revenue = SqlCents(yearFolder, "SELECT total(KWOTA) FROM Notyqj WHERE KONTO2 LIKE '7%'" + period);
  const long long costs = SqlCents(yearFolder, "SELECT total(KWOTA) FROM Notyqj WHERE KONTO1 LIKE '4%'" + period);
  ASSERT_GT(revenue, 0);
  ASSERT_GT(costs, 0);
  EXPECT_EQ(std::llround(u.CompanyRevenue * 100), revenue);
  EXPECT_EQ(std::llround(u.CompanyCosts * 100), costs);
  // The share is taken from the year-to-date total and rounded once, not line by line.
  EXPECT_EQ(s.Pit5T.field("K1PRZYCH").asFloat(), RoundAmount(-2, u.CompanyRevenue * 33.33 / 100));
  EXPECT_EQ(s.Pit5T.field("K1KOSZTY").asFloat(), RoundAmount(-2, u.CompanyCosts * 33.33 / 100));
  // Closing saves the loaded month and may warn, for instance of zero tax, so this prompt ignores
  // messages.
  ClosePitWindow(s, u, [](const std::string&, const std::string&) {});
}

}  // namespace
