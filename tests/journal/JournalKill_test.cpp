// Kill tests of the journal's writes: each write runs in a child process killed before every file operation of
// the table engine (tests/support/KillPoints.h); after each kill the next start's recovery runs and the files
// must hold the whole write or none of it, never a part - the type tables with all their rows or none, the
// chart's running totals equal to the sums of the posted lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "BooksAgree.h"
#include "BooksCheck.h"
#include "DocumentDelete.h"
#include "DocumentNumbering.h"
#include "DocumentPosting.h"
#include "DocumentWrite.h"
#include "JournalYear.h"
#include "KillPoints.h"
#include "OpeningBalanceImport.h"
#include "TempFolder.h"
#include "TypeTables.h"
#include "db/dataset.h"
#include "db/packet.h"
#include "db/table.h"
#include "db/tablebuild.h"
#include "dbtest.h"
#include "qjTyp.h"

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
      const qjtest::KillFigures f = qjtest::killAtEveryOperation(
          {[&] {
             fs::remove_all(system);
             fs::create_directories(system);
             if (emptyBefore) {
               db::Table t(system, name);
               t.create(std::string(name).rfind("Typ_Zakupy", 0) == 0 ? PurchaseTypeLayout(name)
                                                                      : SalesTypeLayout(name));
             }
           },
           [&] {
             db::Table t;
             (void)OpenTypeTable(t, system, name);
           },
           [&] {
             (void)db::TableBuild::recover(system, name);
             const int rows = rowsOf(system, name);
             const KillOutcome o = rows == builtIn                  ? KillOutcome::All
                                   : rows == (emptyBefore ? 0 : -1) ? KillOutcome::None
                                                                    : KillOutcome::Split;
             // The next opening finds the table whole.
             db::Table t;
             EXPECT_FALSE(OpenTypeTable(t, system, name));
             EXPECT_EQ(t.recordCount(), builtIn);
             return o;
           }},
          qjtest::KillStride());
      EXPECT_EQ(f.split, 0) << f.text();
      EXPECT_GT(f.points, 2);
    }
  }
}

// The opening balance imported over the lines the document had: one write takes the old lines off and brings the
// new ones with the totals they move, so a kill leaves the old lines or the new ones, the totals their sums.
TEST(JournalKill, TheOpeningBalanceImportReplacesTheLinesWholeWithTheirTotals) {
  constexpr const char* BO = "00-00-00000-BO";
  JournalYear y;
  y.addLine(BO, "130-01", "", 10.00, "STARY");
  y.addLine(BO, "", "201-01", 10.00, "STARY");
  y.setAccount("100-01", 0, 0);
  y.setAccount("130-01", 10.00, 0);
  y.setAccount("201-01", 0, 10.00);
  y.applyAll();
  ASSERT_EQ(qjtest::totalsApartFromLines(y.yearFolder()), std::vector<std::string>{});
  const std::string closing = qj.DataRoot + "WZOR/2018/BZ_2018.XML";
  fs::create_directories(fs::path(closing).parent_path());
  {
    db::PacketWriter out(closing, {db::str("Konto", 20), db::flt("Liczba3"), db::flt("Liczba4")});
    for (int k = 1; k <= 35; ++k) {
      const char* konto = k % 3 == 0 ? "201-01" : k % 3 == 1 ? "130-01" : "100-01";
      out.writeRow({db::Value(konto), db::Value(k % 3 == 0 ? 0.0 : k * 10.25), db::Value(k % 3 == 0 ? k * 7.5 : 0.0)});
    }
    out.finish();
  }
  const auto lines = [&] {
    return y.stored("Notyqj.db", std::string("SELECT COUNT(*) FROM Notyqj WHERE DOWOD = '") + BO + "'");
  };
  const std::string oldLines = lines();
  const std::string start = y.yearFolder() + ".start";
  fs::copy(y.yearFolder(), start, fs::copy_options::recursive);

  const qjtest::KillFigures f = qjtest::killAtEveryOperation(
      {[&] {
         fs::remove_all(y.yearFolder());
         fs::copy(start, y.yearFolder(), fs::copy_options::recursive);
       },
       [&] {
         // The document opened for editing, then the import as its button runs it.
         TDM& d = y.dm();
         y.select(BO);
         const auto quiet = [](const Notice&) {};
         TakeOffDocumentLines(d.cdsNotyT, d.cdsKontaT, BO, qj.DocDate, quiet);
         WriteDocumentWhole(y.yearFolder(), d.cdsNotyRejT, d.cdsNotyT);
         DeleteDocumentLines(d.cdsNotyT, quiet);
         db::Dataset bz;
         OpenClosingBalance(bz, closing);
         int lastLineNo = 0, postingId = qj.PostingIdCounter;
         ImportClosingBalanceLines(bz, d.cdsNotyT, d.cdsKontaT, {BO, qj.DocDate}, lastLineNo, postingId, quiet);
         WriteDocumentWhole(y.yearFolder(), d.cdsNotyRejT, d.cdsNotyT);
       },
       [&] {
         EXPECT_EQ(qjtest::unsoundTables(y.yearFolder(), {"Rejestrqj.db", "Notyqj.db", "Kontaqj.db"}),
                   std::vector<std::string>{});
         const auto apart = qjtest::totalsApartFromLines(y.yearFolder());
         EXPECT_EQ(apart, std::vector<std::string>{});
         EXPECT_EQ(BooksDisagreements(y.yearFolder()), std::vector<std::string>{});
         if (!apart.empty()) return KillOutcome::Split;
         const std::string now = lines();
         return now == "35" ? KillOutcome::All : now == oldLines ? KillOutcome::None : KillOutcome::Split;
       }},
      qjtest::KillStride());
  EXPECT_EQ(f.split, 0) << f.text();
  EXPECT_GT(f.none, 0);
  EXPECT_GT(f.all, 0);
}

// The Del key on a linked purchase with its pair row: the posted sale unposted in a write of its own, then the
// purchase and the sale deleted in one write with their lines, invoice rows, pair row and month counters. A kill
// leaves the pair whole (the sale perhaps unposted) or gone whole, never one member without the other.
TEST(JournalKill, ALinkedPairIsDeletedWholeOrNotAtAll) {
  constexpr const char* Sale = "14-06- 0001-TEU";
  constexpr const char* Purchase = "20-06- 0001-WNT";
  JournalYear y;
  y.addHeader({{"DOWOD", Sale},
               {"DATAD", "2019-06-03"},
               {"KSIEG", "+"},
               {"KSIEGN", 1},
               {"DSTRANSPOZ", "WNT"},
               {"DSYMBOLKL", "ALFA"},
               {"DFAKTZ", "FV/UE/7"}});
  y.addHeader(
      {{"DOWOD", Purchase}, {"DATAD", "2019-06-03"}, {"KSIEG", "+"}, {"DSYMBOLKL", "ALFA"}, {"DFAKTZ", "FV/UE/7"}});
  for (const char* d : {Sale, Purchase}) {
    y.addLine(d, "", "", 0.0, "");  // a new document's starting line
    dbtest::appendRow(y.dm().cdsFakt_kontrahT, {{"Dowod", d}, {"DataD", "2019-06-03"}, {"Faktura", "FV/UE/7"}});
  }
  dbtest::appendRow(y.dm().cdsDok_wewnT, {{"Dowod", Sale}, {"DowodWewn", Purchase}, {"DelWewn", "+"}});
  y.applyAll();
  ASSERT_EQ(y.dm().cdsDok_wewnT.applyUpdates(0), 0);
  for (const int group : {14, 20}) {
    db::Table t(y.yearFolder(), "NrRejMc.db");
    t.open("");
    ReadRegisterCounter(t, group, 6);
    t.edit();
    t.setField(RegisterCounterField(6), 1);
    t.post();
    t.close();
  }
  const std::string start = y.yearFolder() + ".start";
  fs::copy(y.yearFolder(), start, fs::copy_options::recursive);

  // What the files hold of the pair: "headers|lines|invoice rows|pair rows|counters 14 and 20".
  const auto pair = [&] {
    const std::string in = std::string(" IN ('") + Sale + "', '" + Purchase + "')";
    return y.stored("Rejestrqj.db", "SELECT COUNT(*) FROM Rejestrqj WHERE DOWOD" + in) + "|" +
           y.stored("Notyqj.db", "SELECT COUNT(*) FROM Notyqj WHERE DOWOD" + in) + "|" +
           y.stored("Fakt_kontrahn.db", "SELECT COUNT(*) FROM Fakt_kontrahn WHERE Dowod" + in) + "|" +
           y.stored("Dok_wewn.db", "SELECT COUNT(*) FROM Dok_wewn") + "|" +
           y.stored("NrRejMc.db", "SELECT group_concat(" + RegisterCounterField(6) +
                                      ") FROM (SELECT * FROM NrRejMc WHERE GrDow IN (14, 20) ORDER BY GrDow)");
  };
  ASSERT_EQ(pair(), "2|2|2|1|1,1");

  const qjtest::KillFigures f = qjtest::killAtEveryOperation(
      {[&] {
         fs::remove_all(y.yearFolder());
         fs::copy(start, y.yearFolder(), fs::copy_options::recursive);
       },
       [&] {
         y.open();  // the journal read from the files the reset put back
         TDM& d = y.dm();
         y.select(Purchase);
         const DocumentDeletion purchase =
             DeletionOf(d.cdsNotyRejT, d.cdsNotyT, MonthCounterToLower(y.yearFolder(), "1", Purchase));
         y.select(Sale);
         d.cdsNotyRejT.edit();
         d.cdsNotyRejT.setField("KSIEGN", 0);
         d.cdsNotyRejT.post();
         if (d.cdsNotyRejT.applyUpdates(0) != 0) throw std::runtime_error("the sale was not unposted");
         const DocumentDeletion sale =
             DeletionOf(d.cdsNotyRejT, d.cdsNotyT, MonthCounterToLower(y.yearFolder(), "1", Sale));
         DeleteDocumentsWhole(y.yearFolder(), d.cdsNotyRejT, d.cdsNotyT, d.cdsFakt_kontrahT, d.cdsDok_wewnT,
                              {purchase, sale});
       },
       [&] {
         EXPECT_EQ(qjtest::unsoundTables(y.yearFolder()), std::vector<std::string>{});
         EXPECT_EQ(BooksDisagreements(y.yearFolder()), std::vector<std::string>{});
         const std::string now = pair();
         return now == "0|0|0|0|0,0" ? KillOutcome::All : now == "2|2|2|1|1,1" ? KillOutcome::None : KillOutcome::Split;
       }},
      qjtest::KillStride());
  EXPECT_EQ(f.split, 0) << f.text();
  EXPECT_GT(f.none, 0);
  EXPECT_GT(f.all, 0);
}

}  // namespace
