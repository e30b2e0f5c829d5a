// The shared table layouts: each creates a table file holding exactly its fields and indexes, with the field
// counts the program relies on, and the keys behave as the windows expect.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "db/error.h"
#include "db/table.h"
#include "qjTables.h"

// Each layout goes through a real file: it is created in a temporary folder, its definition is
// read back from there, and that is compared with the layout in code, so a field or index lost or
// altered on the way fails under its file name.
TEST(qjTables, EachLayoutCreatesATableFileWithExactlyItsFieldsAndIndexes) {
  TempFolder dir;
  const std::pair<const char*, int> counts[] = {
      {"Rejestrqj.db", 40},    {"RejestrKlon.db", 40}, {"Notyqj.db", 10},        {"Kontaqj.db", 8},
      {"Kontsyntqj.db", 3},    {"Klienciqj.db", 21},   {"Paramqj.db", 23},       {"Miastau.db", 4},
      {"Dopisz.db", 1},        {"Dzienniqj.db", 2},    {"Konta_maski_gr.db", 3}, {"NrRejMc.db", 13},
      {"Fakt_kontrahn.db", 4}, {"Dok_wewn.db", 8},     {"Kprwlas.db", 25},       {"Lataksqj.db", 5},
      {"Uzytk_QJ.db", 27},     {"Operator.db", 3},     {"Skalapodqj.db", 7},     {"Konta_typ.db", 2},
      {"Konta_maski.db", 2},   {"Transroz.db", 10},    {"Rozlicz.db", 11},       {"Bdoch.db", 6},
      {"Bwyd.db", 6}};
  // Equal sizes make the list above complete: a layout added to the shared tables without a row
  // here stops the test, which the loop alone would not notice.
  ASSERT_EQ(qjTables::AllSharedTables().size(), std::size(counts));
  for (const auto& [file, count] : counts) {
    const db::TableDef* def = qjTables::SharedTableByFileName(file);
    ASSERT_NE(def, nullptr) << file;
    db::Table t(dir.path(), file);
    t.create(*def);
    const db::TableDef back = t.definition();
    EXPECT_EQ(static_cast<int>(back.fields.size()), count) << file;
    EXPECT_EQ(back.fields, def->fields) << file;
    EXPECT_EQ(back.indexes, def->indexes) << file;
    EXPECT_TRUE(back.primaryKey) << file;
    t.open();
    EXPECT_EQ(t.fieldCount(), count) << file;
  }
  // Lookup ignores case and accepts this name with a 2 before the extension; comparing addresses
  // shows it returns Kontaqj's own layout, not a copy. An unknown name gives null, so callers must
  // check.
  EXPECT_EQ(qjTables::SharedTableByFileName("KONTAQJ2.DB"), &qjTables::Kontaqj());
  EXPECT_EQ(qjTables::SharedTableByFileName("Reja.db"), nullptr);
}

TEST(qjTables, DocumentNumbersAreUniqueInHeadersAndSharedByPostingLines) {
  TempFolder dir;
  db::Table h(dir.path(), "Rejestrqj.db");
  h.create(qjTables::Rejestrqj());
  h.open();
  h.append();
  h.setField("NRLP", 0);
  h.setField("DOWOD", "00-00-00000-BO");
  h.post();
  h.append();
  // NRLP differs from the first row's, so only the repeated DOWOD can make the post throw.
  h.setField("NRLP", 1);
  h.setField("DOWOD", "00-00-00000-BO");
  EXPECT_THROW(h.post(), db::Error);
  h.cancel();

  db::Table l(dir.path(), "Notyqj.db");
  l.create(qjTables::Notyqj());
  // Opening on DOWODX makes findKey below search by document number instead of by line id.
  l.open("DOWODX");
  for (int id : {1, 2}) {
    l.append();
    l.setField("IDNOTY", id);
    l.setField("DOWOD", "10-03-00001/KOR");
    l.post();
  }
  // The lower-case key matches "/KOR", and of the two lines sharing the number the search stops on
  // the first, IDNOTY 1.
  EXPECT_TRUE(l.findKey({"10-03-00001/kor"}));
  EXPECT_EQ(l.field("IDNOTY").asInteger(), 1);
}

TEST(qjTables, YearKeysAreAnIntegerInTheYearsListAndTextInTheParameters) {
  TempFolder dir;
  db::Table years(dir.path(), "Lataksqj.db");
  years.create(qjTables::Lataksqj());
  years.open();
  years.append();
  years.setField("Rok", 2019);
  years.post();
  EXPECT_EQ(years.fields()[0].type, db::FieldType::Int32);
  EXPECT_TRUE(years.findKey({2019}));

  db::Table params(dir.path(), "Paramqj.db");
  params.create(qjTables::Paramqj());
  params.open();
  params.append();
  params.setField("ROK", "2019");
  params.post();
  // The comparison covers name, type and width, so ROK must stay the first field, as text of four
  // characters.
  EXPECT_EQ(params.fields()[0], db::str("ROK", 4));
  EXPECT_TRUE(params.findKey({"2019"}));
}
