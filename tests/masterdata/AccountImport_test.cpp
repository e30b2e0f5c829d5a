// The import of accounts from another company's chart, on real table files: folded and reduced symbols, accounts
// already in the chart left alone, zero totals; the open year's own folder recognised in any spelling; a source
// that is no chart, a missing one and a damaged one stopping the import with the accounts added before kept.
#include "AccountImport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "TempFolder.h"
#include "db/table.h"
#include "db/transaction.h"
#include "dbtest.h"
#include "qjTables.h"

namespace {

namespace fs = std::filesystem;
using db::Value;
using AccountImportRows = std::vector<std::string>;

// The columns that differ between rows; writeChart fills the others itself. The text pointers own
// nothing, so the strings behind them must live until writeChart has returned.
struct Account {
  const char* symbol;
  const char* name;
  double wn;
  const char* grp;
};

// Creates a real chart file with one row per account. STANMA is half of STANWN, so 150.0 gives
// 75.0, and the dates and Nrmaski get fixed non-empty values; a row the import has reset can then
// be told from one it left alone.
void writeChart(const std::string& folder, const std::string& file, const std::vector<Account>& accounts) {
  fs::create_directories(folder);
  db::Table t(folder, file);
  t.create(qjTables::Kontaqj());
  t.open("");
  db::Transaction together(t);
  for (const auto& a : accounts) {
    t.append();
    t.setField("SYMBOL", Value(a.symbol));
    t.setField("NAZWA", Value(a.name));
    t.setField("STANWN", Value(a.wn));
    t.setField("STANMA", Value(a.wn / 2));
    t.setField("OSTDATA", Value("2018-12-31"));
    t.setField("OSTDOW", Value("80-12-00001"));
    t.setField("GRP", Value(a.grp));
    t.setField("Nrmaski", Value(2));
    t.post();
  }
  together.commit();
}

class AccountImport : public testing::Test {
 protected:
  AccountImport() {
    writeChart(year(), "Kontaqj.db", {{"100-", "KASA", 150.0, "01"}, {"201-AB", "DOSTAWCA AB", 50.0, "02"}});
    // Only the location is set here. The table stays closed, and the import is handed it in that
    // state.
    kontaT.setLocation(year(), "Kontaqj.db");
  }
  // Runs after each test, so an import that stopped on an error must also leave the chart file
  // sound. The table is closed before the file is checked.
  ~AccountImport() override {
    kontaT.close();
    EXPECT_EQ(dbtest::integrity(year() + "/Kontaqj.db"), "ok");
  }

  std::string year() const { return root.path() + "/FK/FIRMA/2019"; }
  // Reads the file itself rather than going through kontaT. Rows come back sorted by symbol with
  // the columns joined by "|", so expected lists must be in symbol order, not in order of
  // insertion.
  AccountImportRows chart(const std::string& columns = "SYMBOL") const {
    return dbtest::rows(year() + "/Kontaqj.db", "SELECT " + columns + " FROM Kontaqj ORDER BY SYMBOL");
  }

  // Declared before kontaT, so it is destroyed after it and the folder outlives the table.
  TempFolder root;
  db::Table kontaT;
};

TEST_F(AccountImport, SymbolsAreFoldedAndReducedAndOnlyMissingAccountsEnterWithZeroTotals) {
  const std::string source = root.path() + "/FK/Inna Firma/2018";
  writeChart(source, "kontaQJ.db",
             {{"100-", "KASA INNA", 9.0, "09"},
              {"201-ab", "INNY DOSTAWCA", 9.0, "09"},      // folds to 201-AB: there already
              {"301-Łódź", "MAGAZYN ŁÓDŹ", 1200.0, "01"},  // 301-LODZ
              {"301-łodz", "DRUGI MAGAZYN", 1.0, "03"},    // the same symbol once folded: skipped
              {"402-01/x 1", "USŁUGI", 3.0, "04"},         // 402-01X1
              {"///", "BEZ SYMBOLU", 1.0, "04"},           // nothing is left of the symbol: skipped
              {"700-", "PRZYCHODY", 0.0, "05"}});
  const AccountImportResult r = ImportAccounts(kontaT, source + "/kontaQJ.db");
  // The streamed message is evaluated only when the expectation fails, which is when error holds a
  // value, so the dereference never meets an empty optional.
  EXPECT_FALSE(r.error.has_value()) << *r.error;
  EXPECT_EQ(r.added, 3);
  EXPECT_FALSE(kontaT.isOpen());
  // Existing accounts keep their own data: 100- stays KASA with 150.0, not KASA INNA with 9.0. New
  // ones take the name and group from the source, while 1200.0 becomes 0.0, the dates NULL and the
  // mask 0. Of the two spellings of 301-LODZ the first one read wins.
  EXPECT_EQ(chart("SYMBOL, NAZWA, STANWN, STANMA, OSTDATA, OSTDOW, GRP, Nrmaski"),
            (AccountImportRows{"100-|KASA|150.0|75.0|2018-12-31|80-12-00001|01|2",
                               "201-AB|DOSTAWCA AB|50.0|25.0|2018-12-31|80-12-00001|02|2",
                               "301-LODZ|MAGAZYN ŁÓDŹ|0.0|0.0|NULL|NULL|01|0", "402-01X1|USŁUGI|0.0|0.0|NULL|NULL|04|0",
                               "700-|PRZYCHODY|0.0|0.0|NULL|NULL|05|0"}));
  // A second import adds nothing.
  EXPECT_EQ(ImportAccounts(kontaT, source + "/kontaQJ.db").added, 0);
  EXPECT_EQ(chart().size(), 5u);
}

TEST_F(AccountImport, TheOpenYearsFolderIsRecognisedInAnySpelling) {
  fs::create_directories(root.path() + "/FK/FIRMA/2019/kopia");
  // The link shares no text with the year's path, so the case through /rok passes only if links
  // are resolved, not if the two paths are merely compared as strings.
  fs::create_directory_symlink(year(), root.path() + "/rok");
  const std::string r = root.path();
  const struct {
    std::string chosen;
    bool own;
  } cases[] = {{r + "/FK/FIRMA/2019/Kontaqj.db", true},
               {r + "/fk/firma/2019/KONTAQJ.DB", true},
               {r + "/FK/FIRMA/2019/../2019/./Kontaqj.db", true},
               {r + "/rok/Kontaqj.db", true},
               {r + "/FK/FIRMA/2018/Kontaqj.db", false},
               {r + "/FK/FIRMA/2019/kopia/Kontaqj.db", false},
               {r + "/FK/FIRMA/Kontaqj.db", false},
               {"Kontaqj.db", false}};
  // The lower-case path does not exist on a case-sensitive file system, so the match has to ignore
  // case by itself. A bare file name carries no folder and does not count as the open year.
  for (const auto& c : cases) EXPECT_EQ(ImportFromOpenYear(c.chosen, year()), c.own) << c.chosen;
  EXPECT_EQ(ImportFromOpenYear(r + "/FK/FIRMA/2019/Kontaqj.db", year() + "/"), true);
  EXPECT_EQ(FolderOfPath("/a/b/Kontaqj.db"), "/a/b/");
}

TEST_F(AccountImport, ASourceThatIsNoChartOrIsMissingStopsBeforeAnyAccount) {
  const std::string other = root.path() + "/FK/INNA/2019";
  fs::create_directories(other);
  {
    // A table of another layout under the chart's name.
    db::Table t(other, "Kontaqj.db");
    // The table is destroyed at the end of this block, before the import opens the same file.
    t.create(qjTables::Kontsyntqj());
  }
  AccountImportResult r = ImportAccounts(kontaT, other + "/Kontaqj.db");
  ASSERT_TRUE(r.error.has_value());
  EXPECT_EQ(r.added, 0);
  r = ImportAccounts(kontaT, root.path() + "/FK/BRAK/2019/Kontaqj.db");
  // An assertion rather than an expectation, because the next line dereferences the optional.
  ASSERT_TRUE(r.error.has_value());
  EXPECT_NE(r.error->find("Kontaqj.db"), std::string::npos) << *r.error;
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the import reads it.
  std::ofstream(other + "/tekst.db") << "to nie jest plik tabeli";
  EXPECT_TRUE(ImportAccounts(kontaT, other + "/tekst.db").error.has_value());
  EXPECT_EQ(chart(), (AccountImportRows{"100-", "201-AB"}));
  EXPECT_EQ(ImportErrorText("Błąd odczytu.", "Kontaqj.db", "/dane/Kontaqj.db"),
            "Błąd odczytu.\r\rProblem podczas próby zapisu do zbioru : Kontaqj.db\r\rMożna importować tylko z plików "
            "utworzonych w programach QJP,QJN.\rSprawdź poprawność wczytywanego zbioru : /dane/Kontaqj.db");
}

TEST_F(AccountImport, ADamagedSourceStopsWhereItFailsAndKeepsTheAccountsAddedBefore) {
  const std::string other = root.path() + "/FK/INNA/2019";
  std::vector<Account> accounts;
  std::vector<std::string> symbols;
  for (int i = 0; i < 4000; ++i) {
    char symbol[21];
    // Zero padding makes text order equal to numeric order, 402-00000 to 402-03999. The final loop
    // depends on this, since chart() sorts by symbol.
    std::snprintf(symbol, sizeof symbol, "402-%05d", i);
    symbols.push_back(symbol);
  }
  // A separate loop, because the accounts keep pointers into the strings. Growing the symbols
  // vector may move short strings and leave earlier pointers dangling, so it must be complete
  // first.
  for (const auto& s : symbols)
    accounts.push_back({s.c_str(), "KOSZTY RODZAJOWE WEDŁUG MIEJSC POWSTAWANIA", 1.0, "04"});
  writeChart(other, "Kontaqj.db", accounts);
  // The last pages of the file overwritten with noise.
  const std::string path = other + "/Kontaqj.db";
  const auto size = fs::file_size(path);
  {
    // Opening for both reading and writing keeps the existing content; output alone would truncate
    // the file.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    std::mt19937 noise(7);
    f.seekp(static_cast<std::streamoff>(size * 3 / 4));
    // Only the last quarter is overwritten: a file of 400000 bytes is damaged from byte 300000 on.
    // The start stays readable, so the import gets going and fails partway. The fixed seed gives
    // the same noise on each run.
    for (auto i = size * 3 / 4; i < size; ++i) f.put(static_cast<char>(noise()));
  }
  const AccountImportResult r = ImportAccounts(kontaT, path);
  ASSERT_TRUE(r.error.has_value());
  EXPECT_GT(r.added, 0);
  EXPECT_LT(r.added, 4000);
  // Every account counted is in the file, in the order of the source.
  const AccountImportRows file = chart();
  // The two accounts of the fixture plus those counted. A mismatch ends the test here, before the
  // loop could index past the end.
  ASSERT_EQ(file.size(), 2u + static_cast<std::size_t>(r.added));
  // 100- and 201-AB sort before the 402- symbols, hence the offset of 2: with 10 added, file[2] to
  // file[11] must equal symbols[0] to symbols[9].
  for (int i = 0; i < r.added; ++i)
    EXPECT_EQ(file[static_cast<std::size_t>(i) + 2], symbols[static_cast<std::size_t>(i)]);
}

}  // namespace
