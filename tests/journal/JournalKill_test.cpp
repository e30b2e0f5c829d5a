// Kill tests of the journal's writes: each write runs in a child process killed before every file operation of
// the table engine (tests/support/KillPoints.h); after each kill the next start's recovery runs and the files
// must hold the whole write or none of it, never a part - the type tables with all their rows or none, the
// chart's running totals equal to the sums of the posted lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "KillPoints.h"
#include "TempFolder.h"
#include "TypeTables.h"
#include "db/table.h"
#include "db/tablebuild.h"

namespace {

namespace fs = std::filesystem;
using qjtest::KillOutcome;

// The rows of a table file as the program reads them (its journal played back first); -1 when it holds no table.
int rowsOf(const std::string& folder, const std::string& file) {
  db::Table t(folder, file);
  if (!t.exists()) return -1;
  t.open("");
  const int n = t.recordCount();
  t.close();
  return n;
}

// A built-in type table made the first time a document needs it: a kill leaves it missing or whole, and an empty
// table an earlier version left is built again.
TEST(JournalKill, ATypeTableIsBuiltWholeOrNotAtAll) {
  TempFolder dir;
  const std::string system = dir.file("SYSTEM");
  for (const char* name : {"Typ_sprzedaz17a.db", "Typ_Zakupy17.db"}) {  // a sales and the purchase table
    SCOPED_TRACE(name);
    const int builtIn = static_cast<int>(BuiltInTypeRows(name).size());
    for (const bool emptyBefore : {false, true}) {
      const qjtest::KillFigures f = qjtest::killAtEveryOperation({
          [&] {
            fs::remove_all(system);
            fs::create_directories(system);
            if (emptyBefore) {
              db::Table t(system, name);
              t.create(std::string(name).rfind("Typ_Zakupy", 0) == 0 ? PurchaseTypeLayout(name) : SalesTypeLayout(name));
            }
          },
          [&] {
            db::Table t;
            (void)OpenTypeTable(t, system, name);
          },
          [&] {
            (void)db::TableBuild::recover(system, name);
            const int rows = rowsOf(system, name);
            const KillOutcome o = rows == builtIn ? KillOutcome::All
                                  : rows == (emptyBefore ? 0 : -1) ? KillOutcome::None
                                                                   : KillOutcome::Split;
            // The next opening finds the table whole.
            db::Table t;
            EXPECT_FALSE(OpenTypeTable(t, system, name));
            EXPECT_EQ(t.recordCount(), builtIn);
            return o;
          }}, qjtest::KillStride());
      EXPECT_EQ(f.split, 0) << f.text();
      EXPECT_GT(f.points, 2);
    }
  }
}

}  // namespace
