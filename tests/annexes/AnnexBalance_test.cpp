// The shipped formula templates on generated years: for both shipped charts and a few seeds, a year of a few
// thousand lines that posts to every synthetic account of the chart (off-balance accounts among themselves) gets
// the four annex balance sheets from the books, set up from the program folder's SYSTEM templates. Each must
// balance within half a cent, and each side must equal what plain SQL over Notyqj.db gives when the accounts are
// placed as written down below - independently of the templates - by their synthetic accounts and the types of
// Kontsyntqj.db. The year itself is checked against the trial balance first.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "AnnexFromBooks.h"
#include "PlainNumbers.h"
#include "TempFolder.h"
#include "TrialBalanceCheck.h"
#include "TurnoverBalance.h"
#include "YearGenerator.h"
#include "db/dataset.h"
#include "db/table.h"
#include "dbtest.h"
#include "qjTyp.h"

namespace {

// Where the templates put an account group (a prefix of symbols).
enum class Placed {
  BySide,     // debit balance with the assets, credit balance with equity and liabilities
  NetAsset,   // debit minus credit balance in an asset (contra accounts, price deviations)
  NetEquity,  // credit minus debit balance in an equity position
};

struct Placement {
  const char* prefix;
  Placed placed;
};

// Every balance account of both charts, by the groups the templates use.
const std::vector<Placement> kBalanceAccounts = {
    {"01", Placed::BySide},     {"020", Placed::BySide},    {"030", Placed::BySide},    {"040", Placed::BySide},
    {"080", Placed::BySide},    {"100", Placed::BySide},    {"130", Placed::BySide},    {"134", Placed::BySide},
    {"135", Placed::BySide},    {"14", Placed::BySide},     {"200", Placed::BySide},    {"201", Placed::BySide},
    {"22", Placed::BySide},     {"23", Placed::BySide},     {"24", Placed::BySide},     {"300", Placed::BySide},
    {"310", Placed::BySide},    {"330", Placed::BySide},    {"600", Placed::BySide},    {"640", Placed::BySide},
    {"641", Placed::BySide},    {"642", Placed::BySide},    {"840", Placed::BySide},    {"851", Placed::BySide},
    {"071", Placed::NetAsset},  {"072", Placed::NetAsset},  {"073", Placed::NetAsset},  {"290", Placed::NetAsset},
    {"34", Placed::NetAsset},   {"390", Placed::NetAsset},  {"620", Placed::NetAsset},  {"800", Placed::NetEquity},
    {"801", Placed::NetEquity}, {"802", Placed::NetEquity}, {"803", Placed::NetEquity}, {"820", Placed::NetEquity},
    {"860", Placed::NetEquity},
};

double Cents(double x) { return std::round(x * 100.0) / 100.0; }

// Plain SQL over the year's Notyqj.db and Kontsyntqj.db.
class Books {
 public:
  explicit Books(std::string folder) : folder_(std::move(folder)) {}

  // The debit and credit turnovers of the accounts beginning with `prefix` (case-sensitive).
  std::pair<double, double> turnovers(const std::string& prefix) const {
    const std::string n = std::to_string(prefix.size());
    const auto r = dbtest::rows(folder_ + "/Notyqj.db",
                                "SELECT (SELECT total(KWOTA) FROM Notyqj WHERE substr(KONTO1, 1, " + n + ") = '" +
                                    prefix + "'), " + "(SELECT total(KWOTA) FROM Notyqj WHERE substr(KONTO2, 1, " + n +
                                    ") = '" + prefix + "')");
    const std::string& row = r.at(0);
    return {testnum::plainDouble(row.substr(0, row.find('|'))), testnum::plainDouble(row.substr(row.find('|') + 1))};
  }

  // Synthetic account -> its type.
  std::map<std::string, std::string> types() const {
    std::map<std::string, std::string> out;
    for (const std::string& r : dbtest::rows(folder_ + "/Kontsyntqj.db", "SELECT SSYMBOL, GRP FROM Kontsyntqj"))
      out[r.substr(0, r.find('|'))] = r.substr(r.find('|') + 1);
    return out;
  }

 private:
  std::string folder_;
};

// The two sides and the year's result as the placement above gives them.
struct Expected {
  double assets = 0, liabilities = 0;
  double result = 0;  // credit minus debit turnovers of the accounts of types 04 and 05, plus the balance of 860
  double equity = 0;  // the net equity accounts, 860 included, plus the result of the types 04 and 05
};

Expected ExpectedSides(const Books& books) {
  Expected e;
  double results = 0;  // the accounts of types 04 and 05
  for (const auto& [symbol, type] : books.types()) {
    if (type != "04" && type != "05") continue;
    const auto [d, c] = books.turnovers(symbol);
    results += c - d;
  }
  e.result = results;
  e.equity = results;
  e.liabilities = results;
  for (const Placement& p : kBalanceAccounts) {
    const auto [d, c] = books.turnovers(p.prefix);
    const double debit = d >= c ? Cents(d - c) : 0, credit = c > d ? Cents(c - d) : 0;
    switch (p.placed) {
      case Placed::BySide:
        e.assets += debit;
        e.liabilities += credit;
        break;
      case Placed::NetAsset: e.assets += debit - credit; break;
      case Placed::NetEquity:
        e.liabilities += credit - debit;
        e.equity += credit - debit;
        if (std::string(p.prefix) == "860") e.result += credit - debit;
        break;
    }
  }
  return e;
}

}  // namespace

// The placement covers every synthetic account of the shipped chart once: each balance account (types 01 to 03)
// by exactly one group, no result (04, 05) or off-balance (06) account by any.
TEST(AnnexBalance, ThePlacementCoversEveryBalanceAccountOnce) {
  const std::map<std::string, std::string> types = Books(std::string(QJP_BIN_DIR) + "/FK/SYSTEM").types();
  ASSERT_GT(types.size(), 70u);
  for (const auto& [symbol, type] : types) {
    int groups = 0;
    for (const Placement& p : kBalanceAccounts) groups += symbol.rfind(p.prefix, 0) == 0;
    EXPECT_EQ(groups, type >= "01" && type <= "03" ? 1 : 0) << symbol << " of type " << type;
  }
}

namespace {

struct ChartSeed {
  const char* chart;
  std::uint64_t seed;
};

void PrintTo(const ChartSeed& c, std::ostream* os) { *os << c.chart << " seed " << c.seed; }

class AnnexBalance : public testing::TestWithParam<ChartSeed> {};

}  // namespace

TEST_P(AnnexBalance, EveryAnnexBalancesOnAGeneratedYear) {
  TempFolder dir;
  yeargen::Options o;
  o.root = dir.path();
  o.lines = 3000;
  o.contractors = 30;
  o.unposted = 3;
  o.seed = GetParam().seed;
  o.chartFile = std::string(QJP_BIN_DIR) + "/FK/SYSTEM/" + GetParam().chart;
  o.everySynthetic = true;
  const yeargen::Summary books = yeargen::generate(o);
  const std::string year = books.years.front().folder;

  // The year as the trial balance sees it: the cross-check finds no difference, and the closing balances of the
  // synthetic accounts add up to nothing.
  {
    AnalyticsYear y;
    y.CompanyFolder = books.companyFolder;
    y.YearText = "2019";
    y.CurrentYear = 2019;
    y.CurrentMonth = 12;
    y.OpeningBalanceDate = "2019-01-01";
    y.PrevOpeningBalanceDate = "2018-01-01";
    TurnoverBalanceInputs in;
    in.period = {"2019-01-01", "2019-12-31"};
    in.year = y;
    db::Dataset chart, summary;
    {
      db::Table t(year, "Kontaqj.db");
      chart.setProvider(t);
    }
    chart.open();
    AnalyticsPrompts quiet;  // the unposted documents are reported; nothing is asked
    quiet.warning = [](const std::string&, const std::string&) {};
    ASSERT_TRUE(RunTurnoverBalance(in, chart, {nullptr, &summary}, quiet).written);
    yeargen::TrialBalanceCheck check{books.companyFolder, 2019, "2019-01-01", "2019-12-31", {}};
    for (const char* f :
         {"PBOWN", "PBOMA", "PPOCZWN", "PPOCZMA", "PMCWN", "PMCMA", "P4WN", "P4MA", "P490WN", "P490MA", "P5WN", "P5MA"})
      check.summary[f] = summary.field(f).asFloat();
    const auto diffs = yeargen::CrossCheckTrialBalance(check);
    EXPECT_TRUE(diffs.empty()) << diffs.front();
    const auto closing = dbtest::rows(books.companyFolder + "/Reja.db",
                                      "SELECT total(LICZBA3), total(LICZBA4) FROM Reja WHERE TEKST3 = 'SYNT.B.Z.'");
    const std::string& c = closing.at(0);
    EXPECT_NEAR(testnum::plainDouble(c.substr(0, c.find('|'))), testnum::plainDouble(c.substr(c.find('|') + 1)), 0.005);
  }

  const Expected want = ExpectedSides(Books(year));
  ASSERT_GT(want.assets, 1000.0);
  EXPECT_NEAR(want.assets, want.liabilities, 0.005) << "the placement itself balances";

  ResetProgramState();
  RegisterAnnexLayouts();
  for (const AnnexDef* annex : AllAnnexes()) {
    SCOPED_TRACE(annex->annexNo);
    const annextest::BooksBalanceSheet sheet = annextest::BalanceSheetFromBooks(
        *annex, books.companyFolder, year, 2019, std::string(QJP_BIN_DIR) + "/FK/SYSTEM");
    EXPECT_EQ(sheet.outcome, AnnexImportOutcome::Printable);
    EXPECT_EQ(sheet.shown, std::vector<std::string>{"UWAGA "}) << "no formula message";

    const bool one = annex->annexNo == 1;
    const double assets = sheet.totals.at(one ? "CALA" : "CALCA"),
                 liabilities = sheet.totals.at(one ? "CALP" : "CALCP");
    EXPECT_NEAR(assets, liabilities, 0.005);
    EXPECT_NEAR(assets, want.assets, 0.005);
    EXPECT_NEAR(liabilities, want.liabilities, 0.005);
    switch (annex->annexNo) {
      case 1: EXPECT_NEAR(sheet.fields.at("PAVI"), want.result, 0.005); break;
      case 4: EXPECT_NEAR(sheet.fields.at("PA"), want.equity, 0.005); break;
      case 5: EXPECT_NEAR(sheet.fields.at("Pasywa_A_VI"), want.result, 0.005); break;
      case 6: EXPECT_NEAR(sheet.fields.at("PAIV"), want.result, 0.005); break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Charts, AnnexBalance,
                         testing::Values(ChartSeed{"Kontaqj1.db", 11}, ChartSeed{"Kontaqj1.db", 12},
                                         ChartSeed{"Kontaqj2.db", 21}, ChartSeed{"Kontaqj2.db", 22}),
                         [](const testing::TestParamInfo<ChartSeed>& i) {
                           return std::string(i.param.chart[7] == '1' ? "Extended" : "Simplified") +
                                  std::to_string(i.param.seed);
                         });
