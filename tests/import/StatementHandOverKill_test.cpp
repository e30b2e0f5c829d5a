// Kill tests of the statement hand-over: the marked items of the cash list and of the bank list become lines of
// the open document in the one write that deletes them from the list, run in a child process killed before
// every file operation of the table engine (tests/support/KillPoints.h). After each kill the next start's
// recovery runs and every item is in exactly one place - its list or the document - the chart's totals are the
// sums of the lines and the books agree.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BankConversion.h"
#include "BooksAgree.h"
#include "BooksCheck.h"
#include "JournalYear.h"
#include "KillPoints.h"
#include "PostingAccounts.h"
#include "StagingList.h"
#include "db/tablebuild.h"
#include "dbtest.h"
#include "qjTyp.h"

namespace {

namespace fs = std::filesystem;
using db::Value;
using qjtest::KillOutcome;

struct HandOverCase {
  const char* name;
  imports::StagingKind kind;
  const char* document;  // the open document
};

class StatementHandOverKill : public testing::TestWithParam<HandOverCase> {
 protected:
  // The list of the case with three items, two of them handed over.
  void makeList() {
    const HandOverCase& c = GetParam();
    if (c.kind == imports::StagingKind::Bank) {
      const db::TableDef layout = imports::StagingTableLayout();
      db::TableBuild build(qj.CompanyFolder, layout);
      const char* opis[] = {"PRZELEW ALFA", "PRZELEW BETA", "OPLATA"};
      for (int id = 1; id <= 3; ++id) {
        imports::StatementItem item;
        item.wyb = id == 3 ? 0 : 1;
        item.opis1 = opis[id - 1];
        item.kwota = 150.0;
        item.wnPrzychod = "130-";
        item.maRozchod = "200-DOMYSLNY";
        std::vector<Value> row = imports::ItemRow(id, item, layout);
        (void)build.appendRow(row);
      }
      ASSERT_TRUE(build.commit().empty());
    } else {
      std::vector<imports::FileItem> items;
      for (int id = 1; id <= 3; ++id) {
        imports::FileItem item;
        item.id = id;
        item.document = "KP" + std::to_string(id);
        item.dataTr = "31-03-2019";
        item.opis1 = "WPLATA " + std::to_string(id);
        imports::CashAccountRule(150.0, item.document, "100", item);
        items.push_back(item);
      }
      imports::ReplaceStagingList(qj.CompanyFolder, c.kind, items);
    }
  }

  std::vector<imports::StatementLine> handed() const {
    if (GetParam().kind == imports::StagingKind::Bank)
      return {{1, "130-", "200-DOMYSLNY", 150.0, "PRZELEW ALFA"}, {2, "130-", "200-DOMYSLNY", 150.0, "PRZELEW BETA"}};
    return {{1, "100-", "", 150.0, "KP1 / WPLATA 1"}, {2, "100-", "", 150.0, "KP2 / WPLATA 2"}};
  }

  std::string listFile() const { return imports::Variant(GetParam().kind).tableFile; }

  JournalYear year;
};

TEST_P(StatementHandOverKill, EveryItemIsInItsListOrInTheDocumentNeverBothNeverNeither) {
  const HandOverCase& c = GetParam();
  year.addHeader({{"DOWOD", Value(c.document)}, {"DATAD", Value("2019-03-31")}, {"TEKST", Value("WYCIĄG")}});
  year.addLine(c.document, "", "", 0.0);  // a new document's empty first line
  year.applyAll();
  makeList();
  year.select(c.document);
  qj.LastLineNo = 1;
  year.dm().cdsNotyT.first();
  ASSERT_EQ(BooksDisagreements(year.yearFolder()), std::vector<std::string>{});

  const std::string company = qj.CompanyFolder;
  const std::string start = company + ".start";
  fs::copy(company, start, fs::copy_options::recursive);
  const std::string listPath = fs::absolute(company + "/" + listFile()).string();
  const std::vector<imports::StatementLine> items = handed();

  // Where each handed item is: "list|document" counts.
  const auto places = [&] {
    std::vector<std::string> out;
    for (const imports::StatementLine& item : items) {
      const std::string inList = dbtest::rows(listPath, "SELECT COUNT(*) FROM " + db::tableNameOf(listFile()) +
                                                            " WHERE ID = " + std::to_string(item.itemId))
                                     .front();
      const std::string inDocument =
          year.stored("Notyqj.db", "SELECT COUNT(*) FROM Notyqj WHERE DOWOD = '" + std::string(c.document) +
                                       "' AND OPIS = '" + item.opis + "'");
      out.push_back(inList + "|" + inDocument);
    }
    return out;
  };

  const qjtest::KillFigures f = qjtest::killAtEveryOperation(
      {[&] {
         fs::remove_all(company);
         fs::copy(start, company, fs::copy_options::recursive);
       },
       [&] {
         int lastLineNo = 1, postingId = 100;
         imports::HandOverStatementItems(year.dm().cdsNotyRejT, year.dm().cdsNotyT, items, {c.document, "2019-03-31"},
                                         lastLineNo, postingId, {year.yearFolder(), listPath},
                                         PostingAccounts::OfChart(year.dm().cdsKontaT));
       },
       [&] {
         EXPECT_EQ(qjtest::unsoundTables(year.yearFolder()), std::vector<std::string>{});
         EXPECT_EQ(qjtest::unsoundTables(company), std::vector<std::string>{});
         EXPECT_EQ(qjtest::totalsApartFromLines(year.yearFolder()), std::vector<std::string>{});
         EXPECT_EQ(BooksDisagreements(year.yearFolder()), std::vector<std::string>{});
         // The item left on the list stays there whatever happens.
         EXPECT_EQ(dbtest::rows(listPath, "SELECT COUNT(*) FROM " + db::tableNameOf(listFile()) + " WHERE ID = 3"),
                   std::vector<std::string>{"1"});
         const std::vector<std::string> now = places();
         if (now == std::vector<std::string>{"0|1", "0|1"}) return KillOutcome::All;
         if (now == std::vector<std::string>{"1|0", "1|0"}) return KillOutcome::None;
         ADD_FAILURE() << "the items are at " << testing::PrintToString(now);
         return KillOutcome::Split;
       }},
      qjtest::KillStride(3));
  EXPECT_EQ(f.split, 0) << f.text();
  EXPECT_GT(f.all, 0);
  EXPECT_GT(f.none, 0);
}

INSTANTIATE_TEST_SUITE_P(Lists, StatementHandOverKill,
                         testing::Values(HandOverCase{"Cash", imports::StagingKind::Cash, "60-03-00004-KA"},
                                         HandOverCase{"Bank", imports::StagingKind::Bank, "30-03-00005-BA"}),
                         [](const testing::TestParamInfo<HandOverCase>& i) { return std::string(i.param.name); });

}  // namespace
