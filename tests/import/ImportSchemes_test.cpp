// The scheme tables of the reading windows over a real company folder: made with their rows when missing, a
// scheme loaded and saved, a missing row added with zeros, a table that cannot be made.
#include "ImportSchemes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CompanyYear.h"
#include "TempFolder.h"
#include "db/table.h"
#include "dbtest.h"
#include "sys/files.h"

namespace {

using imports::SchemeTable;

// The expected content of one freshly made table. The pointer refers to the table description that
// the imports functions return by reference, so a case holds no copy of it. Each string in rows is
// one record, its values joined by a bar.
struct MadeCase {
  const char* name;
  const SchemeTable* schemes;
  std::vector<std::string> rows;  // ID|Combo2|...
};

class SchemeTableMade : public testing::TestWithParam<MadeCase> {};

TEST_P(SchemeTableMade, WithItsRowsWhenMissing) {
  const MadeCase& c = GetParam();
  TempFolder company;
  db::Table t;
  EXPECT_EQ(imports::OpenSchemeTable(t, company.path(), *c.schemes), "");
  ASSERT_TRUE(t.isOpen());
  EXPECT_EQ(t.recordCount(), static_cast<int>(c.schemes->items.size()));
  // Closed first, so that the check below reads what reached the file and not what the open table
  // holds.
  t.close();
  const std::string path = company.file(c.schemes->fileName);
  // SELECT * also fixes the number and order of the columns, and ORDER BY ID makes the comparison
  // independent of the order in which the rows were stored.
  EXPECT_EQ(dbtest::rows(path, "SELECT * FROM " + db::tableNameOf(c.schemes->fileName) + " ORDER BY ID"), c.rows);
  EXPECT_EQ(dbtest::integrity(path), "ok");
}

// A row is the ID followed by one value per combo, and the combos start at Combo2: eight values
// for Bank mean Combo2 to Combo8, ten for Contractors mean Combo2 to Combo10. The lambda at the
// end turns the case name into the test name's suffix, so names must be unique and hold only
// characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Tables, SchemeTableMade,
    testing::Values(MadeCase{"Bank",
                             &imports::BankSchemes(),
                             {"0|0|0|0|0|0|0|0", "1|5|1|10|20|9|0|14", "2|1|4|0|0|5|0|3", "3|2|10|0|0|6|0|9",
                              "4|2|6|7|10|8|9|5", "5|1|8|9|10|4|0|7", "6|0|0|0|0|0|0|0", "7|1|16|0|0|6|0|0",
                              "8|1|6|7|0|9|0|0", "9|11|10|17|15|5|0|0", "10|0|0|0|0|0|0|0"}},
                    MadeCase{"Sales",
                             &imports::InvoiceSchemes(10),
                             {"0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0", "1|0|10|9|12|13|11|11|11|2|6|8|7|17|18|19|16",
                              "2|0|5|4|0|0|0|0|0|2|3|3|3|6|7|8|0", "3|0|0|5|0|6|0|0|0|1|3|0|0|7|0|8|5",
                              "4|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0"}},
                    MadeCase{"Purchases",
                             &imports::InvoiceSchemes(20),
                             {"0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0", "1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0",
                              "2|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0", "3|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0",
                              "4|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0"}},
                    MadeCase{
                        "Contractors",
                        &imports::ContractorSchemes(),
                        {"0|0|0|0|0|0|0|0|0|0", "1|0|0|0|0|0|0|0|0|0", "2|0|0|0|0|0|0|0|0|0", "3|0|0|0|0|0|0|0|0|0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SchemeTables, NamesAndItemsOfTheWindows) {
  EXPECT_EQ(imports::BankSchemes().fileName, "Bankimp30_szabl.db");
  EXPECT_EQ(imports::BankSchemes().items[7], "PayPal - płatności");
  EXPECT_EQ(imports::InvoiceSchemes(10).fileName, "Imp10_szabl.db");
  EXPECT_EQ(imports::InvoiceSchemes(20).fileName, "Imp20_szabl.db");
  // The trailing spaces belong to the item text and are compared too.
  EXPECT_EQ(imports::InvoiceSchemes(20).items.back(), "Inne     ");
  EXPECT_EQ(imports::ContractorSchemes().fileName, "ImpKontrahSzabl.db");
  EXPECT_EQ(imports::SchemeLayout(imports::ContractorSchemes()).fields.back().name, "Combo10");
}

TEST(SchemeTables, ASchemeIsLoadedSavedAndAMissingRowAddedWithZeros) {
  TempFolder company;
  const SchemeTable& bank = imports::BankSchemes();
  db::Table t;
  ASSERT_EQ(imports::OpenSchemeTable(t, company.path(), bank), "");
  // The result leaves out the ID: the stored row 4|2|6|7|10|8|9|5 gives the seven values from
  // Combo2 on.
  EXPECT_EQ(imports::LoadScheme(t, bank, 4), (std::vector<int>{2, 6, 7, 10, 8, 9, 5}));

  // A scheme saved from the combos is what the next opening loads.
  imports::SaveScheme(t, bank, 10, {3, 4, 0, 0, 7, 0, 12});
  // The same table object is opened again without a close in between, so OpenSchemeTable has to
  // cope with a table that is already open.
  ASSERT_EQ(imports::OpenSchemeTable(t, company.path(), bank), "");
  EXPECT_EQ(imports::LoadScheme(t, bank, 10), (std::vector<int>{3, 4, 0, 0, 7, 0, 12}));

  // A row lost from the table comes back with zeros; saving a scheme without its row writes nothing.
  ASSERT_TRUE(t.findKey({db::Value(6)}));
  // Removes the record the cursor stands on, which is why findKey has to succeed first.
  t.remove();
  imports::SaveScheme(t, bank, 6, {1, 1, 1, 1, 1, 1, 1});
  // Eleven rows were made and one removed. A count of 11 here would mean that the save had added
  // the row.
  EXPECT_EQ(t.recordCount(), 10);
  // The ones passed to the save above differ from the expected zeros, so a value that had slipped
  // through would show up here.
  EXPECT_EQ(imports::LoadScheme(t, bank, 6), std::vector<int>(7, 0));
  t.close();
  const std::string path = company.file(bank.fileName);
  EXPECT_EQ(dbtest::rows(path, "SELECT * FROM Bankimp30_szabl WHERE ID IN (6, 10) ORDER BY ID"),
            (std::vector<std::string>{"6|0|0|0|0|0|0|0", "10|3|4|0|0|7|0|12"}));
  EXPECT_EQ(dbtest::integrity(path), "ok");
}

// A scheme table emptied by a crash, cut short or overwritten keeps the user's schemes for a restore: it is named
// in the damaged-table message with the true reason and never made anew with the shipped schemes.
TEST(SchemeTables, AnEmptiedTableIsNamedAndNeverMadeAnew) {
  TempFolder company;
  const SchemeTable& bank = imports::BankSchemes();
  const std::string path = company.file(bank.fileName);
  {
    // The inner scope destroys this table before the file's bytes are taken as the sound copy.
    db::Table made;
    ASSERT_EQ(imports::OpenSchemeTable(made, company.path(), bank), "");
  }
  const std::string sound = sys::readFileBytes(path);
  ASSERT_GT(sound.size(), 4096u);
  for (const dbtest::Damage& d : dbtest::damagesOf(sound)) {
    SCOPED_TRACE(d.name);
    // Every pass writes a whole damaged image derived from the same sound bytes, so one damage
    // never builds on another.
    sys::writeFileBytes(path, d.bytes);
    db::Table t;
    EXPECT_EQ(imports::OpenSchemeTable(t, company.path(), bank),
              DamagedTableMessage(std::string("Nie można otworzyć zbioru Bankimp30_szabl.db: ") + d.reason,
                                  bank.fileName));
    EXPECT_FALSE(t.isOpen());
    // A refused opening must leave the file byte for byte as it was, or there would be nothing
    // left to restore from.
    EXPECT_EQ(sys::readFileBytes(path), d.bytes);
  }
  std::filesystem::remove(path);
}

TEST(SchemeTables, AnExistingTableKeepsItsRowsAndAChoiceOutsideTheColumnsIsNone) {
  TempFolder company;
  const SchemeTable& contractors = imports::ContractorSchemes();
  {
    db::Table t(company.path(), contractors.fileName);
    t.create(imports::SchemeLayout(contractors));
    t.open("");
    t.append();
    t.setField("ID", db::Value(2));
    // Each combo gets its own number except Combo3, which gets 40, a column the table does not
    // offer. Loading turns only that value into 0, giving 2, 0, 4 and so on up to 10.
    for (int k = 2; k <= 10; ++k) t.setField("Combo" + std::to_string(k), db::Value(k == 3 ? 40 : k));
    t.post();
  }
  db::Table t;
  ASSERT_EQ(imports::OpenSchemeTable(t, company.path(), contractors), "");
  // An existing table is not topped up with the missing schemes when it opens: the single row with
  // ID 2 stays alone.
  EXPECT_EQ(t.recordCount(), 1);
  EXPECT_EQ(imports::LoadScheme(t, contractors, 2), (std::vector<int>{2, 0, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(SchemeTables, ATableThatCannotBeMadeIsReportedAndLeftClosed) {
  TempFolder root;
  // The company folder's place is taken by a file.
  const std::string notAFolder = root.file("FIRMA");
  // The unnamed stream is destroyed at the end of the statement, so the file is written and closed
  // before the opening is tried.
  std::ofstream(notAFolder) << "x";
  db::Table t;
  const std::string message = imports::OpenSchemeTable(t, notAFolder, imports::InvoiceSchemes(20));
  EXPECT_FALSE(t.isOpen());
  const std::string tail = "\r\rProblem podczas próby utworzenia zbioru : Imp20_szabl.db";
  // Requires some text, the reason, ahead of the fixed ending. It also guards the subtraction
  // below, which is unsigned and would wrap around if the message were shorter than the tail.
  ASSERT_GT(message.size(), tail.size());
  EXPECT_EQ(message.substr(message.size() - tail.size()), tail);
}

}  // namespace
